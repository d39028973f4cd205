// TSMAlp: an ALP's agencies, the additional charges, discounts and links of its itineraries, its
// passengers and the look-ups the point of sale makes while it shows or redeems an ALP. Tables: ALP,
// ALPPassagem, ALPPassagemAdicional, ALPPassagemDesconto, ALPPassagemBPe, AlpRequisicao,
// AlpPassagemCheckin, ALPPassagemEmitida, ALPPassagemReserva, ALPContraPartida, ALPDevolucao,
// AlpPassagemPassageiro, AlpRequisitadaPassageiro, PessoaCredito, AlpPagamento, PessoaColigada,
// PessoaJuridica, TipoAdicionalTarifa, ALPPlanoAcerto, PlanoAcerto, PlanoAcertoTEF, AcertoTEF,
// AlpTransacaoWeb, VendaItemBPe, VendaItem, Seccionamento, Localidade, UF, MyOrb.MSGPA50.
#include "common/ZuDialogs.h"
#include "common/uTipo/Pessoa.h"
#include "host/uSMContainer.h"
#include "modules/alp/uSMAlp.h"
#include "modules/alp/uSMAlpItens.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace {

// ---- Agencies and parts of an itinerary ----------------------------------------------------------
const char* const kSqlAgenciaEmitente = "UPDATE ALP SET Seccionamento_Id_AgenciaEmitente = :Agencia WHERE Id = :Alp_Id";
const char* const kSqlAgenciaDestino = "UPDATE ALP SET Seccionamento_Id_AgenciaDestino = :Agencia WHERE Id = :Alp_Id";
// Matched by ALP_Id and not by the row's own id, so every counterpart row of the ALP changes
// agency. The refund statement below works the same way.
const char* const kSqlAgenciaContraPartida =
    "UPDATE ALPContraPartida SET Seccionamento_Id_AgenciaEmitente = :Agencia WHERE ALP_Id = :Alp_Id";
const char* const kSqlAgenciaDevolucao =
    "UPDATE ALPDevolucao SET Seccionamento_Id_AgenciaEmitente = :Agencia WHERE ALP_Id = :Alp_Id";
// The extra charges and the discounts are rows hanging on an itinerary. Both are maintained by
// plain inserts and by a delete that clears all rows of the itinerary at once; there is no
// statement that edits a single one.
const char* const kSqlInserirAdicional =
    "INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES (:Id, :Tipo, :Valor)";
const char* const kSqlDeletarAdicionais = "DELETE FROM ALPPassagemAdicional WHERE ALPPassagem_Id = :Id";
const char* const kSqlInserirDesconto =
    "INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (:Id, :Tipo, :TipoTarifa, :Valor)";
const char* const kSqlDeletarDescontos = "DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id = :Id";
const char* const kSqlExcluirBPe = "DELETE FROM ALPPassagemBPe WHERE ALPPassagem_Id = :Id";
const char* const kSqlExcluirRequisicao = "DELETE FROM AlpRequisicao WHERE AlpPassagem_Id = :Id";
// The macro expands to literal text that the compiler joins to the rest of the statement, so its
// argument must be the table name as used here. The look-up kSqlCheckin uses the same condition,
// which makes the check and the removal agree on the rows they mean.
const char* const kSqlExcluirCheckin = "DELETE FROM AlpPassagemCheckin WHERE " ALP_CHECKIN_DO_ITINERARIO("AlpPassagemCheckin");

// ---- Look-ups ----------------------------------------------------------------------------------
const char* const kSqlAdicionais =
    "SELECT T.Descricao, A.Valor FROM ALPPassagemAdicional A"
    " LEFT JOIN TipoAdicionalTarifa T ON T.Id = A.TipoAdicionalTarifa_Id"
    " WHERE A.ALPPassagem_Id = :Id ORDER BY A.Id";
// Ordered by Id, so the discounts come back in the order of their ids on each call.
const char* const kSqlDescontos = "SELECT Tipo, Valor FROM ALPPassagemDesconto WHERE ALPPassagem_Id = :Id ORDER BY Id";
const char* const kSqlEmitida = "SELECT 1 FROM ALPPassagemEmitida WHERE ALPPassagem_Id = :Id AND Id > 0 LIMIT 1";
// NULL and 0 both mean "not authorised".
const char* const kSqlBPeAutorizado =
    "SELECT 1 FROM ALPPassagemBPe WHERE ALPPassagem_Id = :Id AND IFNULL(BPeEmitirAutorizacao, 0) <> 0 LIMIT 1";
const char* const kSqlCheckin =
    "SELECT 1 FROM AlpPassagemCheckin WHERE " ALP_CHECKIN_DO_ITINERARIO("AlpPassagemCheckin") " LIMIT 1";
// An agency without a town or state gives NULL, which never counts as a different state.
const char* const kSqlTrechoFederal =
    "SELECT UO.Sigla AS Origem, UD.Sigla AS Destino FROM ALPPassagem AP"
    " JOIN Seccionamento O ON O.Id = AP.Seccionamento_Id_Origem JOIN Localidade LO ON LO.Id = O.Localidade_Id"
    " JOIN UF UO ON UO.Id = LO.UF_Id"
    " JOIN Seccionamento D ON D.Id = AP.Seccionamento_Id_Destino JOIN Localidade LD ON LD.Id = D.Localidade_Id"
    " JOIN UF UD ON UD.Id = LD.UF_Id"
    " WHERE AP.Id = :Id";
// EXISTS marks a credit as used without joining AlpPagamento, so a credit spent in several
// payments is still listed once. The newest comes first, and the id settles equal times.
const char* const kSqlCreditos =
    "SELECT C.TipoOperacao, C.Valor, C.DataHoraRegistro, C.DataValidade, C.Mensagem,"
    " EXISTS (SELECT 1 FROM AlpPagamento P WHERE P.PessoaCredito_Id = C.Id) AS CreditoUtilizado"
    " FROM PessoaCredito C WHERE C.AlpPassagem_Id = :Id ORDER BY C.DataHoraRegistro DESC, C.Id DESC";
// The electronic-ticket items of the tickets issued from the ALP's itineraries.
#define ALP_ITENS_BPE_DA_ALP                                                                                      \
    " FROM ALPPassagem AP JOIN ALPPassagemEmitida E ON E.ALPPassagem_Id = AP.Id"                                \
    " JOIN VendaItemBPe B ON B.MSGPA50_Id = E.MSGPA50_Id WHERE AP.ALP_Id = :Alp_Id"
// One row per electronic-ticket item and not per sale: a sale with three tickets from this ALP is
// listed three times. The macro starts with a blank and contains :Alp_Id.
const char* const kSqlVendasBPe = "SELECT B.Venda_Id AS Id" ALP_ITENS_BPE_DA_ALP " ORDER BY B.Venda_Id, B.Id";
// The counts cover all items of the sales found, including those that do not come from this ALP: a
// sale of 4 electronic tickets, 2 of them from its itineraries, counts as 4. The aggregates give
// one row in any case, with Venda_Id NULL and zero tickets when nothing was issued. The CAST turns
// the decimal result of SUM into an integer.
const char* const kSqlPassagensEmitidas =
    "SELECT MAX(S.Venda_Id) AS Venda_Id,"
    " (SELECT CAST(IFNULL(SUM(Quantidade), 0) AS SIGNED) FROM ALPPassagem WHERE ALP_Id = :Alp_Id) AS Quantidade,"
    " (SELECT COUNT(*) FROM VendaItemBPe VB WHERE VB.Venda_Id IN (SELECT DISTINCT B.Venda_Id" ALP_ITENS_BPE_DA_ALP
    ")) AS QtdBPeEmitido,"
    " (SELECT COUNT(*) FROM VendaItem VI WHERE VI.Venda_Id IN (SELECT DISTINCT B.Venda_Id" ALP_ITENS_BPE_DA_ALP
    ")) AS QtdReserva"
    " FROM (SELECT DISTINCT B.Venda_Id" ALP_ITENS_BPE_DA_ALP ") S";
// A plan line's amount, or its card settlement's where the line has none (NULL).
const char* const kSqlFormasDePagamento =
    "SELECT IFNULL(PA.Valor, T.Valor) AS Valor, PA.Planopagto_Id AS PlanoPagto_Id"
    " FROM ALPPlanoAcerto AA JOIN PlanoAcerto PA ON PA.Id = AA.PlanoAcerto_Id"
    " LEFT JOIN PlanoAcertoTEF PT ON PT.PlanoAcerto_Id = PA.Id LEFT JOIN AcertoTEF T ON T.Id = PT.AcertoTEF_Id"
    " WHERE AA.ALP_Id = :Alp_Id"
    " UNION ALL"
    " SELECT W.Valor, IF(W.TipoPagamento = 'C', 14, 15) FROM AlpTransacaoWeb W JOIN ALP A ON A.Id = W.ALP_Id"
    " WHERE W.ALP_Id = :Alp_Id AND W.Situacao = 'CON' AND A.Tipo = 'Internet' AND A.Emissor = 'Travona'";
// The lowest C.Id wins among several related companies. The inner join passes over a related
// person without a PessoaJuridica row.
const char* const kSqlColigada =
    "SELECT J.CNPJ FROM PessoaColigada C JOIN PessoaJuridica J ON J.Pessoa_Id = C.Pessoa_Id_Coligada"
    " WHERE C.Pessoa_Id = :Id ORDER BY C.Id LIMIT 1";
// The first passenger by id stands for the whole itinerary in the two web look-ups that use this
// statement.
const char* const kSqlPrimeiroPassageiro =
    "SELECT Nome, CPF, NumDoc, Telefone FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = :Id ORDER BY Id LIMIT 1";

// ---- Passengers ----------------------------------------------------------------------------------
const char* const kSqlInserirRequisitado =
    "INSERT INTO AlpRequisitadaPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc, DataNascimento)"
    " VALUES (:AlpPassagem_Id, :CPF, :Nome, :OrgExp, :NumDoc, :DataNascimento)";
// Overwrites all five personal fields, so a field that is NULL in the packet clears the stored
// one. The itinerary is not touched, and a passenger therefore cannot be moved by this statement.
const char* const kSqlAtualizarRequisitado =
    "UPDATE AlpRequisitadaPassageiro SET CPF = :CPF, Nome = :Nome, OrgExp = :OrgExp, NumDoc = :NumDoc,"
    " DataNascimento = :DataNascimento WHERE Id = :Id";
// The two passenger tables have parallel statements with the same parameter names.
// InserirPassageirosAlp depends on this, as it fills a single list of values and then picks the
// statement; a column added to one pair has to be added to the other.
const char* const kSqlInserirPassageiro =
    "INSERT INTO AlpPassagemPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc, DataNascimento)"
    " VALUES (:AlpPassagem_Id, :CPF, :Nome, :OrgExp, :NumDoc, :DataNascimento)";
const char* const kSqlAtualizarPassageiro =
    "UPDATE AlpPassagemPassageiro SET CPF = :CPF, Nome = :Nome, OrgExp = :OrgExp, NumDoc = :NumDoc,"
    " DataNascimento = :DataNascimento WHERE Id = :Id";
// Both load statements return the same columns in the same order, so the reader can handle either
// table alike. The Id is included because InserirPassageirosAlp needs it to tell a stored
// passenger from a new one.
const char* const kSqlCarregarRequisitados =
    "SELECT Id, CPF, Nome, OrgExp, NumDoc, DataNascimento FROM AlpRequisitadaPassageiro"
    " WHERE AlpPassagem_Id = :Id ORDER BY Id";
const char* const kSqlCarregarPassageiros =
    "SELECT Id, CPF, Nome, OrgExp, NumDoc, DataNascimento FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = :Id ORDER BY Id";
// The passengers of every itinerary of the ALP from the table given, with the itinerary's leg.
std::string PassageirosDaAlp(const std::string& colunas, const std::string& tabela)
{
    // The columns must use the alias P, which the given table receives below. Itineraries without
    // passengers yield no rows because of the inner join. A missing agency leaves an empty text in
    // the leg and does not turn all of it NULL, and the leg is cut at 60 characters.
    return "SELECT " + colunas +
           ", LEFT(CONCAT(IFNULL(O.Codigo, ''), ' - ', IFNULL(O.Nome, ''), ' x ', IFNULL(D.Codigo, ''), ' - ',"
           " IFNULL(D.Nome, '')), 60) AS Trecho"
           " FROM ALPPassagem AP JOIN " +
           tabela +
           " P ON P.AlpPassagem_Id = AP.Id"
           " LEFT JOIN Seccionamento O ON O.Id = AP.Seccionamento_Id_Origem"
           " LEFT JOIN Seccionamento D ON D.Id = AP.Seccionamento_Id_Destino"
           " WHERE AP.ALP_Id = :Alp_Id ORDER BY AP.Id, P.Id";
}
// Id is left empty (typed as the column: an integer).
const std::string kSqlRequisitadosDaAlp = PassageirosDaAlp(
    "IF(FALSE, P.Id, NULL) AS Id, P.Nome, P.CPF, P.OrgExp, P.NumDoc, P.DataNascimento", "AlpRequisitadaPassageiro");
// This packet has no Id column, whereas the requisitioned one above has an empty one.
const std::string kSqlPassageirosDaAlp =
    PassageirosDaAlp("P.Nome, P.CPF, P.OrgExp, P.NumDoc, P.DataNascimento", "AlpPassagemPassageiro");
// The itinerary of a reserved ticket still tied to a "Televenda" ALP, locked while its passengers are
// looked at.
const char* const kSqlItinerarioTelevenda =
    "SELECT AP.Id FROM ALPPassagemReserva R JOIN ALPPassagem AP ON AP.Id = R.ALPPassagem_Id"
    " JOIN ALP A ON A.Id = AP.ALP_Id"
    " WHERE R.MSGPA50_Id = :Reserva_Id AND R.Cancelada = 0 AND A.Tipo = 'Televenda' ORDER BY R.Id LIMIT 1"
    " FOR UPDATE";
const char* const kSqlTemPassageiro = "SELECT 1 FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = :Id LIMIT 1";

// The comparison is exact, so any other text, including "requisitada" in small letters, selects
// the ordinary passenger table. Storing and loading both decide through this function and so use
// the same table.
bool Requisitada(const std::string& tipo) { return tipo == "Requisitada"; }

// A blank text as NULL, as the passenger columns keep an absent value.
rtl::Variant TextoOuNulo(const data::TField& f)
{
    if (f.IsNull()) return rtl::Variant(rtl::Null);
    return rtl::Variant(f.AsString());
}

} // namespace

namespace alpitens {

// Runs a statement on a write query and reports how many rows it touched. The methods below ignore
// that number, so an id that matches nothing passes without an error.
std::int64_t Executar(const char* sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
    return q->RowsAffected();
}

// Returns the query already open on its first row, and the caller owns it. The flag chooses
// between the write and the read query.
std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    auto q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    // The text has to be set before the parameters are assigned, because the parameter list
    // belongs to the statement.
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// The query lives until the end of this expression, and just its emptiness is used. That is why
// the statements meant for it select a constant and stop at one row.
bool Existe(bool gravacao, const char* sql, const db::TParamValues& params) { return !Abrir(gravacao, sql, params)->IsEmpty(); }

} // namespace alpitens

using alpitens::Abrir;
using alpitens::Executar;
using alpitens::Existe;

// A direct update by id. It does not check that the ALP or the agency exists beforehand.
void TSMAlp::AlterarAgenciaEmitente(std::int32_t Alp_Id, std::int32_t Seccionamento_Id)
{
    Executar(kSqlAgenciaEmitente, {{"Agencia", Seccionamento_Id}, {"Alp_Id", Alp_Id}});
}

void TSMAlp::AlterarAgenciaDestino(std::int32_t Alp_Id, std::int32_t Seccionamento_Id)
{
    Executar(kSqlAgenciaDestino, {{"Agencia", Seccionamento_Id}, {"Alp_Id", Alp_Id}});
}

// Changes the agency on the counterpart and leaves the ALP's own issuing agency as it is. An ALP
// without a counterpart is left unchanged.
void TSMAlp::AlterarAgenciaEmitenteCP(std::int32_t Alp_Id, std::int32_t Seccionamento_Id)
{
    Executar(kSqlAgenciaContraPartida, {{"Agencia", Seccionamento_Id}, {"Alp_Id", Alp_Id}});
}

void TSMAlp::AlterarAgenciaEmitenteDevolucacao(std::int32_t Alp_Id, std::int32_t Seccionamento_Id)
{
    Executar(kSqlAgenciaDevolucao, {{"Agencia", Seccionamento_Id}, {"Alp_Id", Alp_Id}});
}

// Adds a row and replaces nothing, so calling it twice for the same kind of charge inserts twice.
// To change the charges of an itinerary, clear them with DeletarAdicionais and insert the new set.
void TSMAlp::InserirAdicionais(std::int32_t AlpPassagem_Id, std::int32_t TipoAdicionalTarifa_Id, rtl::Currency Valor)
{
    Executar(kSqlInserirAdicional, {{"Id", AlpPassagem_Id}, {"Tipo", TipoAdicionalTarifa_Id}, {"Valor", Valor}});
}

void TSMAlp::DeletarAdicionais(std::int32_t AlpPassagem_Id) { Executar(kSqlDeletarAdicionais, {{"Id", AlpPassagem_Id}}); }

void TSMAlp::InserirDescontos(std::int32_t AlpPassagem_Id, const std::string& Tipo, const std::string& TipoTarifa,
                              rtl::Currency Valor)
{
    // Everything except the exact word "Cheia" is stored as "Líquida", an empty text included. The
    // print statements select discounts by these two words, so a third value would drop out of
    // their separate columns.
    const std::string tarifa = TipoTarifa == "Cheia" ? "Cheia" : "Líquida";
    Executar(kSqlInserirDesconto, {{"Id", AlpPassagem_Id}, {"Tipo", Tipo}, {"TipoTarifa", tarifa}, {"Valor", Valor}});
}

void TSMAlp::DeletarDescontos(std::int32_t AlpPassagem_Id) { Executar(kSqlDeletarDescontos, {{"Id", AlpPassagem_Id}}); }

void TSMAlp::ExcluirAlpPassagemBPe(std::int32_t ALPPassagem_Id) { Executar(kSqlExcluirBPe, {{"Id", ALPPassagem_Id}}); }

void TSMAlp::ExcluirAlpPassagemRequisicao(std::int32_t AlpPassagem_Id)
{
    Executar(kSqlExcluirRequisicao, {{"Id", AlpPassagem_Id}});
}

// Removes the rows that VerificarCheckinALPPassagem looks for, so that check answers false
// afterwards unless a new link is made.
void TSMAlp::ExcluirVinculoCheckinALPPassagem(std::int32_t ALPPassagem_Id)
{
    Executar(kSqlExcluirCheckin, {{"Id", ALPPassagem_Id}});
}

// A charge whose type is no longer registered is still returned, with NULL as its description.
rtl::Variant TSMAlp::VerificaItinerarioAdicional(std::int32_t Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlAdicionais, {{"Id", Id}});
}

rtl::Variant TSMAlp::VerificaItinerarioDesconto(std::int32_t Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlDescontos, {{"Id", Id}});
}

// This check and the two on authorisation and check-in ask the write connection, so they see rows
// that were just stored there.
bool TSMAlp::ExisteAlpPassagemEmitida(std::int32_t pAlpPassagem_Id) { return Existe(true, kSqlEmitida, {{"Id", pAlpPassagem_Id}}); }

bool TSMAlp::ExisteAlpPassagemBPeAutorizado(std::int32_t ALPPassagem_Id)
{
    return Existe(true, kSqlBPeAutorizado, {{"Id", ALPPassagem_Id}});
}

bool TSMAlp::VerificarCheckinALPPassagem(std::int32_t ALPPassagem_Id) { return Existe(true, kSqlCheckin, {{"Id", ALPPassagem_Id}}); }

// True when origin and destination lie in different states: SP to RJ is true, SP to SP is false.
// The joins of the statement are inner ones, so an agency without a town or state leaves no row
// and the answer is false.
bool TSMAlp::ALPPassagemItinerarioTrechoFederal(std::int32_t iALPPassagem_Id)
{
    auto q = Abrir(false, kSqlTrechoFederal, {{"Id", iALPPassagem_Id}});
    if (q->IsEmpty()) return false;
    return q->FieldByName("Origem").AsString() != q->FieldByName("Destino").AsString();
}

rtl::Variant TSMAlp::ConsultarCreditoCliente(std::int32_t AlpPAssagem_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlCreditos, {{"Id", AlpPAssagem_Id}});
}

rtl::Variant TSMAlp::ConsultarPassagemEmitidaBpe(std::int32_t Alp_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlVendasBPe, {{"Alp_Id", Alp_Id}});
}

// Meant to be read as a single summary row, unlike the list that ConsultarPassagemEmitidaBpe
// returns.
rtl::Variant TSMAlp::ConsultarPassagensEmitidasALP(std::int32_t Alp_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlPassagensEmitidas, {{"Alp_Id", Alp_Id}});
}

// The result joins the settlement lines of the ALP and its confirmed web transactions. UNION ALL
// is needed because two payments of 50.00 under the same plan are equal rows, and a plain UNION
// would merge them. The web part applies to Internet ALPs of one issuer and adds nothing for
// others.
rtl::Variant TSMAlp::ALPFormasDePagamento(std::int32_t pAPL_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlFormasDePagamento, {{"Alp_Id", pAPL_Id}});
}

// An empty text means that no related company with a PessoaJuridica row was found.
std::string TSMAlp::VerificarCPFCNPJ_Coligada(std::int32_t Cliente_Id)
{
    auto q = Abrir(false, kSqlColigada, {{"Id", Cliente_Id}});
    return q->IsEmpty() ? std::string() : q->FieldByName("CNPJ").AsString();
}

void TSMAlp::CarregarPassageiroWeb(std::int32_t Itinerario_Id, rpc::Out<std::string>& Nome, rpc::Out<std::string>& CPF)
{
    auto q = Abrir(true, kSqlPrimeiroPassageiro, {{"Id", Itinerario_Id}});
    // Without a passenger the two output values are not assigned here, so the caller should not
    // take them as cleared by this method.
    if (q->IsEmpty()) return;
    Nome = q->FieldByName("Nome").AsString();
    CPF = q->FieldByName("CPF").AsString();
}

std::shared_ptr<TPessoaPassageiro> TSMAlp::CarregarDadosPassageiroWeb(std::int32_t pALPPassagem_Id)
{
    // Created before the query so that both ways out return an object. An itinerary without
    // passengers gives one with its initial values and not a null pointer, so the caller has to
    // look at the fields.
    auto p = std::make_shared<TPessoaPassageiro>();
    auto q = Abrir(true, kSqlPrimeiroPassageiro, {{"Id", pALPPassagem_Id}});
    if (q->IsEmpty()) return p;
    p->Nome = q->FieldByName("Nome").AsString();
    p->CPF_CNPJ = q->FieldByName("CPF").AsString();
    p->RG_IE = q->FieldByName("NumDoc").AsString();
    p->Telefone = q->FieldByName("Telefone").AsString();
    return p;
}

// Stores a whole packet of passengers, inserting or updating row by row inside one transaction
// level. Passengers missing from the packet are not removed from the table.
void TSMAlp::InserirPassageirosAlp(const rtl::Variant& cds, std::int32_t AlpPassagem_Id, const std::string& Tipo)
{
    // Decided once for the packet, so its rows all go to the same table.
    const bool requisitada = Requisitada(Tipo);
    data::TClientDataSet pacote;
    if (!cds.IsEmptyOrNull()) pacote.SetData(cds.AsBytes());
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        // Confirmar comes after the last row, so a failure in the middle leaves this block without
        // it. The grouping relies on Executar's queries working on this same connection.
        db::NivelTransacao t(c);
        for (pacote.First(); !pacote.Eof(); pacote.Next()) {
            const data::TField& nascimento = pacote.FieldByName("DataNascimento");
            // These five values serve the insert and the update alike; the branch below adds the
            // one parameter in which they differ. DateOf drops a time of day from the birth date.
            db::TParamValues valores{
                {"CPF", TextoOuNulo(pacote.FieldByName("CPF"))},
                {"Nome", TextoOuNulo(pacote.FieldByName("Nome"))},
                {"OrgExp", TextoOuNulo(pacote.FieldByName("OrgExp"))},
                {"NumDoc", TextoOuNulo(pacote.FieldByName("NumDoc"))},
                {"DataNascimento", nascimento.IsNull() ? rtl::Variant(rtl::Null)
                                                       : rtl::Variant(rtl::DateOf(nascimento.AsDateTime()))}};
            // The Id decides what happens to a row: a blank one is inserted, "7" updates passenger
            // 7. Trim lets an Id made of blanks count as absent.
            const std::string id = rtl::Trim(pacote.FieldByName("Id").AsString());
            if (id.empty()) {
                valores.emplace_back("AlpPassagem_Id", AlpPassagem_Id);
                Executar(requisitada ? kSqlInserirRequisitado : kSqlInserirPassageiro, valores);
            } else {
                // The update finds the passenger by its Id alone, and the itinerary passed to the
                // method plays no part in it.
                valores.emplace_back("Id", rtl::StrToInt(id));
                Executar(requisitada ? kSqlAtualizarRequisitado : kSqlAtualizarPassageiro, valores);
            }
        }
        t.Confirmar();
    } catch (const std::exception& e) {
        // By this point t has been destroyed without Confirmar. Just the message of the original
        // exception is passed on.
        GerarErro(e.what());
    }
}

rtl::Variant TSMAlp::CarregarPassageirosAlp(std::int32_t AlpPassagem_Id, const std::string& Tipo)
{
    // On the write connection: the point of sale reads the passengers back right after storing them.
    return KorvaneServidor->ResultOleVariantMaster(Requisitada(Tipo) ? kSqlCarregarRequisitados : kSqlCarregarPassageiros,
                                                   {{"Id", AlpPassagem_Id}});
}

// Looks first for the passengers listed on the requisition and falls back to the ordinary ones if
// there are none. The two lists are not mixed: one requisitioned passenger is enough to leave the
// others out.
rtl::Variant TSMAlp::CarregarPassageirosRequisitada(std::int32_t Alp_Id)
{
    rtl::Variant pacote = KorvaneServidor->ResultOleVariant(kSqlRequisitadosDaAlp, {{"Alp_Id", Alp_Id}});
    data::TClientDataSet cds;
    // The packet is unpacked just to see whether it has rows; what goes back to the caller is the
    // packet as it was received.
    cds.SetData(pacote.AsBytes());
    if (!cds.IsEmpty()) return pacote;
    // If this list is empty too, the caller gets a packet without rows.
    return KorvaneServidor->ResultOleVariant(kSqlPassageirosDaAlp, {{"Alp_Id", Alp_Id}});
}

// Copies the passenger of a reserved ticket to the phone-sale itinerary it belongs to, provided
// the itinerary has no passenger yet.
void TSMAlp::VerificarIncluirPassageirosAlpReserva(std::int32_t Reserva_Id, const std::string& Nome,
                                                   const std::string& Documento, const std::string& NumDoc,
                                                   const std::string& OrgExp, rtl::TDateTime DataNascimento)
{
    // Opened before the look-up because the FOR UPDATE lock lasts as long as the transaction. Of
    // two calls for the same itinerary, the second waits for the first to finish and then finds
    // the passenger it stored; without the lock both could insert one.
    db::NivelTransacao t(KorvaneServidor->ConexaoMysqlGravacao());
    auto itinerario = Abrir(true, kSqlItinerarioTelevenda, {{"Reserva_Id", Reserva_Id}});
    // A cancelled reservation, or one of an ALP of another type, gives no row here, and nothing is
    // stored.
    if (!itinerario->IsEmpty()) {
        const std::int32_t id = itinerario->FieldByName("Id").AsInteger();
        // One passenger is enough to stop the insert, whoever it is, so data already on the
        // itinerary is not overwritten.
        if (!Existe(true, kSqlTemPassageiro, {{"Id", id}})) {
            // A date whose whole-day part is 0 means that none was given and is stored as NULL.
            // The cast cuts off the fraction, so a value of 0.75, a time without a day, counts as
            // none too.
            const rtl::Variant nascimento = static_cast<std::int64_t>(DataNascimento.Value) == 0
                                                ? rtl::Variant(rtl::Null)
                                                : rtl::Variant(rtl::DateOf(DataNascimento));
            // Documento goes into the CPF column and NumDoc into the column of its own name.
            Executar(kSqlInserirPassageiro, {{"AlpPassagem_Id", id}, {"CPF", Documento}, {"Nome", Nome},
                                             {"OrgExp", OrgExp}, {"NumDoc", NumDoc}, {"DataNascimento", nascimento}});
        }
    }
    // Reached in every case that raised no error, also when nothing was inserted, so the
    // transaction level is closed the same way each time.
    t.Confirmar();
}
