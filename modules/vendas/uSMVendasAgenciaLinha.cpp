// TSMVendas: look-ups of agencies (id, name, state, road station, API key), of a state's tax base
// reduction, and of lines (type, company, connection of a trip, line resource, the line and prefix
// of a leg). Tables read: Seccionamento, Localidade, UF, PaisRegiao, Linha, HorarioConexaoTrecho;
// routines Proc_VerificarRecurso_DS, Proc_ConsPrefixoLinhaTrecho (and its result table).
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/evento/uSMEvento.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Answers small questions about agencies, states and lines, mostly by running one fixed statement
// with named parameters through the helpers Consultar, Existe or Executar. The statements go over
// one of two connections of the server object, R() for reading and W() for writing, and each
// method picks its own, so a plain look-up may run on the write connection. Some answers are
// delegated to the main module, the event module or the company look-ups of this class. The prefix
// look-up is the one that needs two statements in a fixed order on one connection.
const char* const kSqlSeccionamentoId = "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo";
const char* const kSqlSeccionamentoNome = "SELECT Nome FROM Seccionamento WHERE Codigo = :Codigo";
const char* const kSqlSiglaUF =
    "SELECT UF.Sigla FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id JOIN UF ON UF.Id = L.UF_Id"
    " WHERE S.Codigo = :Codigo";
// The comma pairs the two agencies freely and the WHERE pins each to one code, so a row comes back
// only when both ends lie in state RO. A leg wholly inside another state yields none.
const char* const kSqlTrechoEstadual =
    "SELECT 1 FROM Seccionamento O JOIN Localidade LO ON LO.Id = O.Localidade_Id JOIN UF UO ON UO.Id = LO.UF_Id,"
    " Seccionamento D JOIN Localidade LD ON LD.Id = D.Localidade_Id JOIN UF UD ON UD.Id = LD.UF_Id"
    " WHERE O.Codigo = :Origem AND D.Codigo = :Destino AND UO.Sigla = 'RO' AND UD.Sigla = 'RO'";
const char* const kSqlRodoviario = "SELECT eRodoviaria FROM Seccionamento WHERE Id = :Id";
// Where a trip has several flagged connections, the one with the lowest Id wins.
const char* const kSqlHorarioConexao =
    "SELECT HorarioConexao_Id FROM HorarioConexaoTrecho WHERE Viagem_Id = :Viagem_Id AND EmitirDescto = 1"
    " ORDER BY Id LIMIT 1";
const char* const kSqlRecurso = "CALL Proc_VerificarRecurso_DS(:Linha_Codigo, :Embarque_Codigo, :Desembarque_Codigo)";
const char* const kSqlApiKey = "SELECT ApiKey FROM Seccionamento WHERE Codigo = :Codigo";
// IFNULL covers the rate alone: the additional text can still be NULL, and a state without a row
// gives no row rather than a rate of 0.
const char* const kSqlReducaoBase =
    "SELECT IFNULL(AliquotaReducaoBaseCalculo, 0) AS AliquotaReducaoBaseCalculo, InformacaoAdicionalReducaoBaseCalculo"
    " FROM UF WHERE Sigla = :Sigla ORDER BY Id LIMIT 1";
const char* const kSqlPrefixo =
    "CALL Proc_ConsPrefixoLinhaTrecho(:Viagem_Id, :Origem_Id, :Destino_Id, :Categoria_Codigo, :Passagem_Tipo)";
const char* const kSqlPrefixoResultado = "SELECT Linha_Id, Linha_Prefixo FROM Proc_ConsPrefixoLinhaTrecho";

// The passenger type of a ticket-type description: the first word that holds the description (case
// ignored); "Normal" when none does, the empty description included.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTiposPassagem = {{
    {"NORMAL", "Normal"},
    {"IDOSO GRATUITO", "Idoso"},
    {"IDOSO PARCIAL", "Idoso parcial"},
    {"JOVEM", "Jovem"},
    {"JOVEM PARCIAL", "Jovem parcial"},
    {"PASSE DEFICIENTE", "Deficiente"},
}};

std::string TipoPassagem(const std::string& descricao)
{
    // Table order settles a partial description: "IDOSO" stops at "IDOSO GRATUITO" and gives
    // "Idoso", "PARCIAL" gives "Idoso parcial". "JOVEM PARCIAL" passes "JOVEM", which is too short
    // to hold it, and reaches its own entry.
    for (const auto& [palavra, tipo] : kTiposPassagem)
        if (ContemTexto(descricao, palavra)) return std::string(tipo);
    // A description longer than the table's words also ends here: "IDOSO GRATUITO 2" is held by
    // none of them.
    return "Normal";
}

db::Connection* W() { return KorvaneServidor->ConexaoMysqlGravacao(); }
db::Connection* R() { return KorvaneServidor->ConexaoMysqlLeitura(); }

} // namespace

std::int32_t TSMVendas::SeccionamentoId(const std::string& Codigo)
{
    return vendas::Consultar<std::int32_t>(R(), kSqlSeccionamentoId, {{"Codigo", Codigo}}, "Id");
}

std::string TSMVendas::SeccionamentoNome(const std::string& Codigo)
{
    // Runs on the write connection, unlike SeccionamentoId, so it also sees a name changed in that
    // connection's still open transaction.
    return vendas::Consultar<std::string>(W(), kSqlSeccionamentoNome, {{"Codigo", Codigo}}, "Nome");
}

std::string TSMVendas::SiglaUFSeccionamento(const std::string& Codigo)
{
    return vendas::Consultar<std::string>(R(), kSqlSiglaUF, {{"Codigo", Codigo}}, "Sigla");
}

bool TSMVendas::VerificarTrechoEstadual(const std::string& Origem, const std::string& Destino)
{
    // An unknown code, or an agency without a locality, drops out of the inner joins and makes the
    // answer false.
    return vendas::Existe(R(), kSqlTrechoEstadual, {{"Origem", Origem}, {"Destino", Destino}});
}

std::string TSMVendas::CalcTipLin(const std::string& Origem, const std::string& Destino)
{
    return SMPrincipal().CalcTipLin(Origem, Destino);
}

bool TSMVendas::VerificarRodoviario(std::int32_t Seccionamento_Id)
{
    return vendas::Consultar<bool>(R(), kSqlRodoviario, {{"Id", Seccionamento_Id}}, "eRodoviaria");
}

std::string TSMVendas::VerificarEmpresaLinha(const std::string& Linha) { return EmpresaLinha(Linha).Codigo; }

std::string TSMVendas::VerificarEmpresaAnteriorLinha(const std::string& Linha)
{
    return EmpresaAnteriorLinha(Linha).Codigo;
}

std::int32_t TSMVendas::Viagem_IdHorarioConexao(std::int32_t Viagem_Id)
{
    // A trip without a flagged connection has no row, which Consultar turns into 0 for an integer.
    return vendas::Consultar<std::int32_t>(R(), kSqlHorarioConexao, {{"Viagem_Id", Viagem_Id}}, "HorarioConexao_Id");
}

bool TSMVendas::VerificarRecurso(const std::string& xLinha_Codigo, const std::string& xOrigem_Codigo,
                                 const std::string& xDestino_Codigo)
{
    // The routine answers by returning a row or not; the columns of that row are not looked at.
    return vendas::Existe(W(), kSqlRecurso,
                          {{"Linha_Codigo", xLinha_Codigo},
                           {"Embarque_Codigo", xOrigem_Codigo},
                           {"Desembarque_Codigo", xDestino_Codigo}});
}

std::int32_t TSMVendas::BuscarViagemMotivoTipo_Id(const std::string& Descricao)
{
    TSMEvento evento;
    return evento.ViagemMotivoTipo_Id(Descricao);
}

std::string TSMVendas::SeccionamentoApiKey(const std::string& Codigo)
{
    // The key is the agency's own secret: only a session of one of its terminals is told it.
    const std::string agencia = KorvaneServidor->SeccionamentoCodigoSessao();
    // The empty test comes first so that a session without an agency cannot match an empty Codigo.
    // The comparison is exact: a code with other padding gets the empty answer too.
    if (agencia.empty() || agencia != Codigo) return {};
    return vendas::Consultar<std::string>(R(), kSqlApiKey, {{"Codigo", Codigo}}, "ApiKey");
}

rtl::Variant TSMVendas::ConsultarUFReducaoBaseCalculoICMS(const std::string& Sigla)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlReducaoBase, {{"Sigla", Sigla}});
}

rtl::Variant TSMVendas::ConsultarPrefixoLinhaTrecho(std::int32_t Viagem_Id, std::int32_t Origem_Id,
                                                    std::int32_t Destino_Id, const std::string& Categoria_Codigo,
                                                    const std::string& TipoBilhete_Descricao)
{
    // The routine fills a table of its name on the connection; the next statement there reads it.
    db::Connection* conexao = W();
    // The routine is given the passenger type, not the ticket type's description: "IDOSO GRATUITO"
    // is sent as "Idoso".
    vendas::Executar(conexao, kSqlPrefixo,
                     {{"Viagem_Id", Viagem_Id},
                      {"Origem_Id", Origem_Id},
                      {"Destino_Id", Destino_Id},
                      {"Categoria_Codigo", Categoria_Codigo},
                      {"Passagem_Tipo", TipoPassagem(TipoBilhete_Descricao)}});
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(kSqlPrefixoResultado);
    q.Open();
    // The query is local and ends with this method, so its rows have to be in the variant by the
    // time it returns.
    return KorvaneServidor->ResultOleVariantQuery(q);
}
