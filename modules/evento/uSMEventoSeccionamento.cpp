// TSMEvento: the agencies family.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/evento/EventoFiltro.h"
#include "modules/evento/uSMEvento.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace {

// Shared by the lookups that refuse an unknown agency, Seccionamento_Tipo and
// Seccionamento_BloqueioReservaPoltrona; %s receives the code as the caller sent it.
const char* const kSeccionamentoNaoCadastrado = "Seccionamento não cadastrado ou indisponivel: %s";

// The agency's town's state: Seccionamento → Localidade → UF.
const std::string kJoinUF = " FROM Seccionamento"
                            " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
                            " JOIN UF ON UF.Id = Localidade.UF_Id";

// Intermediation switched on and, when it has an end date, in force today (both ends included).
const std::string kIntermediacaoVigente =
    " WHERE Codigo = :Codigo AND IntermediacaoAtiva = 1"
    " AND (IntermediacaoVigenciaDataFinal IS NULL"
    " OR CURRENT_DATE BETWEEN IntermediacaoVigenciaDataInicial AND IntermediacaoVigenciaDataFinal)";

} // namespace

// Returns 0 for an unknown code instead of raising an error, so a caller has to test for 0 before
// using the result as a key.
std::int32_t TSMEvento::Seccionamento_Id(const std::string& Codigo)
{
    auto q = Abrir(R, "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo", {{"Codigo", Codigo}});
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

// Unlike Seccionamento_Id, an unknown code is an error here, because no tipo could stand for "not
// found". The field is read straight after the check, which relies on GerarErroFmt leaving the
// method.
std::string TSMEvento::Seccionamento_Tipo(const std::string& Codigo)
{
    auto q = Abrir(R, "SELECT Tipo FROM Seccionamento WHERE Codigo = :Codigo", {{"Codigo", Codigo}});
    if (q->IsEmpty()) GerarErroFmt(kSeccionamentoNaoCadastrado, {Codigo});
    return q->FieldByName("Tipo").AsString();
}

std::int32_t TSMEvento::Seccionamento_BloqueioReservaPoltrona(const std::string& Codigo)
{
    // The IF reduces the column to exactly 0 or 1: NULL, like any value other than 1, comes out as
    // 0.
    auto q = Abrir(R, "SELECT IF(BloquearReservaPoltrona = 1, 1, 0) AS Bloqueio FROM Seccionamento WHERE Codigo = :Codigo",
                   {{"Codigo", Codigo}});
    if (q->IsEmpty()) GerarErroFmt(kSeccionamentoNaoCadastrado, {Codigo});
    return q->FieldByName("Bloqueio").AsInteger();
}

// The strict lookup of the state. The joins are inner ones, so an agency whose town or state is
// missing raises the same error as an unknown code. The tax methods that start from agency codes
// depend on this to stop before they calculate with an empty state.
std::string TSMEvento::Seccionamento_UF(const std::string& Codigo)
{
    auto q = Abrir(R, "SELECT UF.Sigla" + kJoinUF + " WHERE Seccionamento.Codigo = :Codigo", {{"Codigo", Codigo}});
    if (q->IsEmpty()) GerarErroFmt("UF não cadastrada ou indisponivel: %s", {Codigo});
    return q->FieldByName("Sigla").AsString();
}

// The lenient twin of Seccionamento_UF: same joins, but an empty string instead of an error when
// no state is found. Exchanging one for the other changes what callers see for a bad code.
std::string TSMEvento::SeccionamentoUF(const std::string& Codigo)
{
    auto q = Abrir(R, "SELECT UF.Sigla" + kJoinUF + " WHERE Seccionamento.Codigo = :Secc_Codigo",
                   {{"Secc_Codigo", Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Sigla").AsString();
}

std::int32_t TSMEvento::Seccionamento_TimeZone(const std::string& Codigo)
{
    auto q = Abrir(W, "SELECT UF.TimeZone" + kJoinUF + " WHERE Seccionamento.Codigo = :Codigo", {{"Codigo", Codigo}});
    // 0 stands for "no agency or state found" and cannot be told apart from a stored 0.
    return q->IsEmpty() ? 0 : q->FieldByName("TimeZone").AsInteger();
}

rtl::TDateTime TSMEvento::Seccionamento_DataHora(const std::string& Codigo)
{
    // The inner SELECT turns the code into an id and yields NULL when no agency matches. It stands
    // where a single value is expected, so it counts on Codigo being unique: two matching rows
    // would make the statement fail.
    auto q = Abrir(W,
                   "SELECT Func_HoraLocalSecc((SELECT Id FROM Seccionamento WHERE Codigo = :Codigo), CURRENT_TIMESTAMP)"
                   " AS DataHora",
                   {{"Codigo", Codigo}});
    // The application server's own clock is only the fallback for a query that returns no row;
    // otherwise the time is derived from the database's CURRENT_TIMESTAMP.
    return q->IsEmpty() ? rtl::Now() : q->FieldByName("DataHora").AsDateTime();
}

std::int32_t TSMEvento::Seccionamento_Fuso(const std::string& Codigo)
{
    // Passes the current moment as well as the agency, as Seccionamento_DataHora does, so the
    // offset is asked for now and not as a fixed property of the agency.
    auto q = Abrir(W,
                   "SELECT Func_FusoSeccLocal((SELECT Id FROM Seccionamento WHERE Codigo = :Codigo), CURRENT_TIMESTAMP)"
                   " AS Fuso",
                   {{"Codigo", Codigo}});
    return q->IsEmpty() ? 0 : q->FieldByName("Fuso").AsInteger();
}

rtl::Variant TSMEvento::SeccionamentoSetText(const std::string& Text, const std::string& Filtro)
{
    // LerFiltro splits the filter into SQL text and the values for its placeholders. Both halves
    // have to reach the query: the text alone would leave placeholders without values.
    evento::TFiltroEstruturado filtro = evento::LerFiltro(Filtro);
    // The typed text goes through StrZero with width 4 before it is compared. The other lookups by
    // code bind their argument as received and so need it in its stored form.
    db::TParamValues params{{"Codigo", StrZero(Text, 4)}};
    params.insert(params.end(), filtro.Parametros.begin(), filtro.Parametros.end());
    // The filter's SQL is glued directly behind :Codigo, so it has to bring its own leading space
    // and AND. It can refer to any table joined here, which makes the table names part of what
    // filters depend on. An agency with a gap anywhere between town and country yields no row.
    return KorvaneServidor->ResultOleVariant(
        "SELECT Seccionamento.Id, Seccionamento.Nome, Seccionamento.Codigo, Localidade.Nome AS Localidade,"
        " UF.Sigla AS UF, Pais.Nome AS Pais"
        " FROM Seccionamento"
        " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
        " JOIN UF ON UF.Id = Localidade.UF_Id"
        " JOIN PaisRegiao ON PaisRegiao.Id = UF.PaisRegiao_Id"
        " JOIN Pais ON Pais.Id = PaisRegiao.Pais_Id"
        " WHERE Seccionamento.Codigo = :Codigo" +
            filtro.Sql,
        params);
}

// An unknown agency counts as not blocked; only a stored 1 blocks.
bool TSMEvento::SeccionamentoBloqueadoVendaGratuidade(const std::string& sCodigo)
{
    auto q = Abrir(R, "SELECT BloquearVendaGratuidade FROM Seccionamento WHERE Codigo = :Codigo", {{"Codigo", sCodigo}});
    return !q->IsEmpty() && q->FieldByName("BloquearVendaGratuidade").AsInteger() == 1;
}

// Takes the agency's id, not its code as SeccionamentoBloqueadoVendaGratuidade does. An id without
// a row gives false.
bool TSMEvento::AgenciaBloqueadaVendaDinheiro(std::int32_t iSeccionamento_Id)
{
    auto q = Abrir(W, "SELECT BloquearVendaDinheiro FROM Seccionamento WHERE Id = :Seccionamento_Id",
                   {{"Seccionamento_Id", iSeccionamento_Id}});
    return !q->IsEmpty() && q->FieldByName("BloquearVendaDinheiro").AsInteger() == 1;
}

bool TSMEvento::AgenciaAtendeZuCARD(const std::string& sSeccionamento_Codigo)
{
    // Only existence matters, so the first active link is enough and LIMIT 1 ends the search
    // there.
    auto q = Abrir(W,
                   "SELECT SeccionamentoCartaoZucard.Id FROM SeccionamentoCartaoZucard"
                   " JOIN Seccionamento ON Seccionamento.Id = SeccionamentoCartaoZucard.Seccionamento_Id"
                   " WHERE Seccionamento.Codigo = :Seccionamento_Codigo AND SeccionamentoCartaoZucard.Ativo = 1 LIMIT 1",
                   {{"Seccionamento_Codigo", sSeccionamento_Codigo}});
    return !q->IsEmpty();
}

bool TSMEvento::VerificarIntermediacaoAtiva(const std::string& Seccionamento_Codigo)
{
    // EXISTS returns one row holding 0 or 1, so the value decides and an unknown agency gives 0.
    // Without an end date the start date is not looked at; with an end date, a NULL start makes
    // BETWEEN fail and the intermediation is not in force.
    auto q = Abrir(W, "SELECT EXISTS(SELECT 1 FROM Seccionamento" + kIntermediacaoVigente + ") AS TemIntermediacao",
                   {{"Codigo", Seccionamento_Codigo}});
    return !q->IsEmpty() && q->FieldByName("TemIntermediacao").AsInteger() == 1;
}

// Applies the same condition as VerificarIntermediacaoAtiva, so the type is empty whenever that
// method answers false. The text comes back in upper case, and callers should compare it that way.
std::string TSMEvento::VerificarIntermediacaoTipoTrecho(const std::string& Seccionamento_Codigo)
{
    auto q = Abrir(W, "SELECT UPPER(IntermediacaoTipoTrecho) AS IntermediacaoTipoTrecho FROM Seccionamento" +
                          kIntermediacaoVigente,
                   {{"Codigo", Seccionamento_Codigo}});
    return q->IsEmpty() ? std::string() : q->FieldByName("IntermediacaoTipoTrecho").AsString();
}

bool TSMEvento::VerificarSeEmiteTaxaEmbarque(std::int32_t pSeccionamento_Id)
{
    // A single TaxaEmbarque row for the agency is enough; its contents are not examined.
    auto q = Abrir(R, "SELECT Id FROM TaxaEmbarque WHERE Seccionamento_id = :Seccionamento_Id LIMIT 1",
                   {{"Seccionamento_Id", pSeccionamento_Id}});
    return !q->IsEmpty();
}

// Returns 1 for Norte, 2 for Sul and 3 for the rest. VerificaRegraPorDataVigente compares these
// numbers with TipoBloqueio, so they must change together.
std::int32_t TSMEvento::VerificarSeccionamentoRegiao(std::int32_t Seccionamento_Id)
{
    // The region of the state of the agency's administration agency's town.
    auto q = Abrir(R,
                   "SELECT Regiao.Nome FROM Seccionamento"
                   " JOIN Seccionamento AS Administracao ON Administracao.Id = Seccionamento.Seccionamento_Id_Administracao"
                   " JOIN Localidade ON Localidade.Id = Administracao.Localidade_Id"
                   " JOIN UF ON UF.Id = Localidade.UF_Id"
                   " JOIN Regiao ON Regiao.Id = UF.Regiao_Id"
                   " WHERE Seccionamento.Id = :Seccionamento_Id",
                   {{"Seccionamento_Id", Seccionamento_Id}});
    // An unknown agency, or one without an administration agency, drops out of the inner joins and
    // is treated like the remaining regions.
    if (q->IsEmpty()) return 3;
    const std::string regiao = q->FieldByName("Nome").AsString();
    if (rtl::SameText(regiao, "Norte")) return 1;
    if (rtl::SameText(regiao, "Sul")) return 2;
    return 3;
}

std::string TSMEvento::PessaEmpresaSeccionamentoEmitente(const std::string& sSeccionamento_Codigo)
{
    // The company of the agency's newest selling agreement, else the company of its issuing person.
    auto q = Abrir(R,
                   "SELECT CONCAT(PessoaEmpresa.Codigo, ' - ', Pessoa.NomeUsual) AS PessoaEmpresa"
                   " FROM SeccionamentoAgenciadora"
                   " JOIN Seccionamento ON Seccionamento.Id = SeccionamentoAgenciadora.Seccionamento_Id"
                   " JOIN PessoaEmpresa ON PessoaEmpresa.Id = SeccionamentoAgenciadora.Pessoa_Id_Empresa"
                   " JOIN Pessoa ON Pessoa.Id = PessoaEmpresa.Pessoa_Id"
                   " WHERE Seccionamento.Codigo = :Seccionamento_Codigo"
                   " ORDER BY SeccionamentoAgenciadora.Id DESC LIMIT 1",
                   {{"Seccionamento_Codigo", sSeccionamento_Codigo}});
    // The highest Id counts as the newest agreement. Once one is found, the issuing person is not
    // consulted.
    if (!q->IsEmpty()) return q->FieldByName("PessoaEmpresa").AsString();

    // The issuing person only yields a result if that person also has a PessoaEmpresa row. The
    // text has the same "code - name" form as above, so callers need not know which query
    // answered.
    q = Abrir(R,
              "SELECT CONCAT(PessoaEmpresa.Codigo, ' - ', Pessoa.NomeUsual) AS PessoaEmpresa"
              " FROM Seccionamento"
              " JOIN Pessoa ON Pessoa.Id = Seccionamento.Pessoa_Id_Emitente"
              " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
              " WHERE Seccionamento.Codigo = :Seccionamento_Codigo LIMIT 1",
              {{"Seccionamento_Codigo", sSeccionamento_Codigo}});
    if (!q->IsEmpty()) return q->FieldByName("PessoaEmpresa").AsString();

    // No return follows, so the method depends on this call raising the error and not coming back.
    GerarErroRemoto("\r\rA configuração da empresa emitente do voucher ainda\r"
                    "não foi feita para esta agência.\r\rInforme o comercial sobre este problema!");
}
