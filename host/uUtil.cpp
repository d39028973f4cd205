/*
 * Answers small questions about lines and agencies from the database, and holds two helpers that
 * write: one for ticket history, one for client datasets. The look-ups share one path: a constant
 * SQL text and its named values go to Leitura, which returns an open query, and the caller turns
 * its first row, or all its rows, into plain strings. A missing row becomes empty text or false
 * rather than an error; only the history writer raises one.
 */
#include "host/uUtil.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"

#include <memory>

namespace {

constexpr const char* kSqlEmpresaLinha =
    "SELECT PessoaEmpresa.Codigo, Pessoa.Nome FROM Linha"
    "  JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id"
    "  JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
    " WHERE Linha.Codigo = :Linha_Codigo LIMIT 1";
// Differs from the statement above only in joining on EmpresaAnterior_Id. The joins are inner, so
// a line whose previous company is NULL gives no row, and the caller gets both fields empty.
constexpr const char* kSqlEmpresaAnteriorLinha =
    "SELECT PessoaEmpresa.Codigo, Pessoa.Nome FROM Linha"
    "  JOIN Pessoa ON Pessoa.Id = Linha.EmpresaAnterior_Id"
    "  JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
    " WHERE Linha.Codigo = :Linha_Codigo LIMIT 1";
constexpr const char* kSqlOrigemDestinoLinha =
    "SELECT Origem.Nome AS Origem, Destino.Nome AS Destino FROM Linha"
    "  JOIN Seccionamento Origem ON Origem.Id = Linha.SeccionamentoOrigem_Id"
    "  JOIN Seccionamento Destino ON Destino.Id = Linha.SeccionamentoDestino_Id"
    " WHERE Linha.Codigo = :Linha_Codigo LIMIT 1";
// The LinhaKmTempo join both selects the direction and supplies the order, so an agency of the
// route with no kilometre row for that direction is left out.
constexpr const char* kSqlAgenciasRotaLinha =
    "SELECT Seccionamento.Codigo FROM Linha"
    "  JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Linha.Id"
    "  JOIN ComplementoRota ON ComplementoRota.Rota_Id = ItinerarioLinhaRota.Rota_Id"
    "  JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    "  JOIN LinhaKmTempo ON LinhaKmTempo.Sentido = :Sentido"
    "   AND LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id"
    "   AND LinhaKmTempo.ComplementoRota_Id = ComplementoRota.Id"
    " WHERE Linha.Codigo = :Linha_Codigo"
    " ORDER BY LinhaKmTempo.KmPercurso";
// EXISTS makes this return one row, holding 1 or 0, even for an unknown agency code. The states
// are compared by Sigla, not by Id.
constexpr const char* kSqlTrechoEstadual =
    "SELECT EXISTS(SELECT * FROM Seccionamento Origem"
    "  JOIN Localidade LocOrigem ON LocOrigem.Id = Origem.Localidade_Id"
    "  JOIN Uf UfOrigem ON UfOrigem.Id = LocOrigem.Uf_Id"
    "  JOIN Seccionamento Destino ON Destino.Codigo = :Destino_Codigo"
    "  JOIN Localidade LocDestino ON LocDestino.Id = Destino.Localidade_Id"
    "  JOIN Uf UfDestino ON UfDestino.Id = LocDestino.Uf_Id"
    " WHERE Origem.Codigo = :Origem_Codigo AND UfOrigem.Sigla = UfDestino.Sigla) AS ESTADUAL";
constexpr const char* kSqlNomeSeccionamento = "SELECT Nome FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1";

// Returns the query already open on its first row, owned by the caller. The names in valores must
// match the parameters of the statement. KorvaneServidor is used unchecked, so a call needs the
// server container in place.
std::unique_ptr<db::Query> Leitura(const char* sql, const db::TParamValues& valores)
{
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), valores);
    q->Open();
    return q;
}

// The statement passed in must take Linha_Codigo and return Codigo and Nome, as both company
// statements do.
TDadosEmpresa Empresa(const char* sql, const std::string& linha)
{
    auto q = Leitura(sql, {{"Linha_Codigo", linha}});
    if (q->IsEmpty()) return {};
    return {q->FieldByName("Codigo").AsString(), q->FieldByName("Nome").AsString()};
}

// The names of the line's origin and destination agencies; both empty for no such line.
std::pair<std::string, std::string> PontasLinha(const std::string& linha)
{
    auto q = Leitura(kSqlOrigemDestinoLinha, {{"Linha_Codigo", linha}});
    if (q->IsEmpty()) return {};
    return {q->FieldByName("Origem").AsString(), q->FieldByName("Destino").AsString()};
}

} // namespace

TDadosEmpresa EmpresaLinha(const std::string& Linha_Codigo) { return Empresa(kSqlEmpresaLinha, Linha_Codigo); }

TDadosEmpresa EmpresaAnteriorLinha(const std::string& Linha_Codigo)
{
    return Empresa(kSqlEmpresaAnteriorLinha, Linha_Codigo);
}

std::string OrigemDestinoLinha(const std::string& Linha_Codigo)
{
    const auto [origem, destino] = PontasLinha(Linha_Codigo);
    return origem + " x " + destino;
}

std::string OrigemDestinoLinhaTexto(const std::string& Linha_Codigo, std::int32_t Sentido)
{
    auto [origem, destino] = PontasLinha(Linha_Codigo);
    // For a line from A to B, direction 1 gives "Origem.: A - Destino: B" and direction 2 gives
    // "Origem.: B - Destino: A".
    if (Sentido != 1) std::swap(origem, destino);
    return "Origem.: " + origem + " - Destino: " + destino;
}

std::string AgenciasRotaLinha(const std::string& Linha_Codigo, const std::string& Sentido)
{
    auto q = Leitura(kSqlAgenciasRotaLinha, {{"Linha_Codigo", Linha_Codigo}, {"Sentido", Sentido}});
    std::string codigos;
    // The bar follows each code, the last one included: agencies 10 and 25 give "10|25|". Code
    // that splits the text gets an empty last piece.
    for (q->First(); !q->Eof(); q->Next()) codigos += q->FieldByName("Codigo").AsString() + "|";
    return codigos;
}

bool TrechoEstadual(const std::string& Origem_Codigo, const std::string& Destino_Codigo)
{
    auto q = Leitura(kSqlTrechoEstadual, {{"Origem_Codigo", Origem_Codigo}, {"Destino_Codigo", Destino_Codigo}});
    return !q->IsEmpty() && q->FieldByName("ESTADUAL").AsInteger() == 1;
}

std::string NomeSeccionamento(const std::string& Codigo)
{
    auto q = Leitura(kSqlNomeSeccionamento, {{"Codigo", Codigo}});
    return PadR(q->IsEmpty() ? std::string() : q->FieldByName("Nome").AsString(), 30, U' ');
}

rtl::TDateTime DataHoraServidor()
{
    auto q = KorvaneServidor->CriarADQueryGravacao();
    q->Open("SELECT CURRENT_TIMESTAMP AS DATA");
    // This SELECT has no table and so always gives one row, which is why there is no empty test.
    return q->FieldByName("DATA").AsDateTime();
}

void RegistrarHistoricoPassagem(db::Connection* conexao, const THistoricoPassagem& historico)
{
    if (historico.Passagem_Id == 0) return;
    // The clock is read on the caller's connection, so the time in the note comes from the server
    // that stores it.
    db::Query relogio;
    relogio.SetConnection(conexao);
    relogio.Open("SELECT CURRENT_TIMESTAMP AS DATA");
    const std::string texto = host::TextoHistoricoPassagem(historico, relogio.FieldByName("DATA").AsDateTime());
    // A false return means that the ticket was not found. The error is raised inside the caller's
    // transaction, which the caller has to end.
    if (!host::AcrescentarHistoricoPassagem(*conexao, historico.Passagem_Id, texto))
        GerarErroFmt("Passagem não encontrada no sistema: %d", {historico.Passagem_Id});
}

void PreencherClientDataSet(db::Query& query, data::TDataSet& cds)
{
    // A query that is already open goes on from where it stands: on row 3 of 5, three rows are
    // appended. It is left at its end, so a second call with the same open query adds nothing.
    if (!query.Active()) query.Open();
    while (!query.Eof()) {
        cds.Append();
        for (int i = 0; i < cds.FieldCount(); ++i) {
            data::TField& destino = cds.Fields(i);
            // The dataset's fields drive the copy: each needs a query column of its name, and
            // further query columns are ignored.
            destino.SetValue(query.FieldByName(destino.FieldName()).Value());
        }
        cds.Post();
        query.Next();
    }
}
