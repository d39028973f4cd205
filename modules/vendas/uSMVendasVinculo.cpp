// TSMVendas: ticket links. MyOrb.PassagemVinculo ties a principal ticket to a linked one by type
// (3 substitution, 8 a substitution still in process, 9 other revenue, 10 issue, 11 travel insurance,
// ...), PassagemVendaCasada the outbound and return tickets of a combined sale; the excess-baggage
// pairs (ExcessoBagagem) are listed with the links. Writers run in the caller's transaction on the
// write connection; every value is bound.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace {

// The pair gets its type-8 link only when it has none (a second call adds nothing). The principal
// ticket's row is locked first, so that sessions linking the same ticket at once take turns and each
// reads the links the one before it committed.
const char* const kTravarPrincipal = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Principal FOR UPDATE";
const char* const kVinculoSubstituicao =
    "SELECT Id FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Principal = :Principal AND Passagem_Id_Vinculada = :Vinculada AND Tipo = 8 LIMIT 1 FOR UPDATE";
const char* const kVincularSubstituicao =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
    " VALUES (:Principal, :Vinculada, 8)";

const char* const kSubstituicaoNova =
    "SELECT 1 FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Passagem_Id AND Tipo = 8 LIMIT 1";

// In process: the ticket is the linked ticket of a type-8 link and of no link of another type.
#define ZU_PROCESSANDO                                                                                        \
    "SELECT P.Id,"                                                                                            \
    " (EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Vinculada = P.Id AND V.Tipo = 8)"    \
    "  AND NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Vinculada = P.Id AND V.Tipo <> 8))" \
    "  AS Processando"                                                                                        \
    " FROM MyOrb.MSGPA50 P"

const char* const kProcessandoPorEmpresa =
    ZU_PROCESSANDO " WHERE P.Empresa = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
                   " ORDER BY P.Id LIMIT 1";
const char* const kProcessandoPorCodigo =
    ZU_PROCESSANDO " WHERE P.Codigo = :Codigo AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
                   " ORDER BY P.Id LIMIT 1";

// A NULL situation is no situation: not in force.
const char* const kSituacaoNormal = "SELECT 1 FROM MyOrb.MSGPA50 WHERE Id = :Id AND SitBilh = 'N'";

// The first substitution or issue link of which the ticket is the linked one, with its principal's
// situation (a principal without record is no link).
const char* const kPrincipalDaPassagem =
    "SELECT V.Passagem_Id_Principal, P.SitBilh FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
    " WHERE V.Passagem_Id_Vinculada = :Id AND V.Tipo IN (3, 10) ORDER BY V.Id LIMIT 1";

// The return ticket decides what is stored: read locked, so that a ticket committed after the
// caller's transaction began is seen (its note locks the row anyway).
const char* const kPassagemPorIdentidade =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Id LIMIT 1 FOR UPDATE";

const char* const kInserirVendaCasada =
    "INSERT INTO PassagemVendaCasada (Passagem_Id_Ida, Passagem_Id_Volta) VALUES (:Ida, :Volta)";

const char* const kVendaCasada =
    "SELECT 1 FROM PassagemVendaCasada WHERE Passagem_Id_Ida = :Id OR Passagem_Id_Volta = :Id LIMIT 1";

// Type 9 shows the ticket-type description of the principal, else of the linked ticket, when it
// speaks of a fine ("multa", any case). Only links whose two tickets exist with a known ticket type
// are listed; the excess-baggage pairs come after the links.
const char* const kVinculosTipos =
    "SELECT V.Id, V.Passagem_Id_Principal, V.Passagem_Id_Vinculada,"
    " CASE V.Tipo WHEN 1 THEN 'Ida e volta' WHEN 2 THEN 'Criança' WHEN 3 THEN 'Substituição'"
    "  WHEN 4 THEN 'Contingência' WHEN 5 THEN 'Tarnelo' WHEN 6 THEN 'Substituição Reserva'"
    "  WHEN 7 THEN 'Atendimento' WHEN 8 THEN 'Processamento'"
    "  WHEN 9 THEN CASE WHEN LOCATE('multa', LOWER(TP.Descricao)) > 0"
    "                   THEN CONCAT('Outras receitas (', LOWER(TP.Descricao), ')')"
    "                   WHEN LOCATE('multa', LOWER(TV.Descricao)) > 0"
    "                   THEN CONCAT('Outras receitas (', LOWER(TV.Descricao), ')')"
    "                   ELSE 'Outras receitas' END"
    "  WHEN 10 THEN 'Emissão' WHEN 11 THEN 'Seguro viagem' WHEN 12 THEN 'Passe Acompanhante'"
    "  ELSE '' END AS TipoVinculo,"
    " CASE V.TipoSubstituicao WHEN 1 THEN 'Remarcação' WHEN 2 THEN 'Transferência'"
    "  WHEN 3 THEN 'Remarcação e Transferência' ELSE '' END AS TipoSubstituicao"
    " FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 PP ON PP.Id = V.Passagem_Id_Principal"
    " JOIN TipoBilhete TP ON TP.Codigo = PP.TipoBilh"
    " JOIN MyOrb.MSGPA50 PV ON PV.Id = V.Passagem_Id_Vinculada"
    " JOIN TipoBilhete TV ON TV.Codigo = PV.TipoBilh"
    " WHERE (V.Passagem_Id_Principal = :Id OR V.Passagem_Id_Vinculada = :Id) AND V.Tipo <> 8"
    " UNION"
    " SELECT E.Id, E.Passagem_Id_Bilhete, E.Passagem_Id_Excesso, 'Excesso de bagagem', ''"
    " FROM ExcessoBagagem E WHERE E.Passagem_Id_Bilhete = :Id OR E.Passagem_Id_Excesso = :Id"
    " ORDER BY TipoVinculo = 'Excesso de bagagem', Id";

// The set of tickets travels as one bound JSON array of ids.
#define ZU_CONJUNTO "JSON_TABLE(:Conjunto, '$[*]' COLUMNS (Id INT PATH '$')) AS Conjunto"

// Every ticket tied to a ticket of the set: by a link of any type in either direction, or by an
// excess-baggage pair on either side.
const char* const kVizinhos =
    "SELECT V.Passagem_Id_Vinculada AS Id FROM " ZU_CONJUNTO
    " JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Principal = Conjunto.Id"
    " UNION SELECT V.Passagem_Id_Principal FROM " ZU_CONJUNTO
    " JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Vinculada = Conjunto.Id"
    " UNION SELECT E.Passagem_Id_Bilhete FROM " ZU_CONJUNTO
    " JOIN ExcessoBagagem E ON E.Passagem_Id_Excesso = Conjunto.Id"
    " UNION SELECT E.Passagem_Id_Excesso FROM " ZU_CONJUNTO
    " JOIN ExcessoBagagem E ON E.Passagem_Id_Bilhete = Conjunto.Id";

const char* const kPassagensDoConjunto =
    "SELECT 0 AS Numero, P.Id AS Passagem_Id, P.Codigo AS Empresa, P.Modelo, P.Serie, P.Bilhete,"
    " T.Descricao AS TipoBilhete, P.Venda,"
    " CASE P.SitBilh WHEN 'D' THEN 'Devolvida' WHEN 'E' THEN 'Emitida' WHEN 'N' THEN 'Normal'"
    "  WHEN 'C' THEN 'Cancelada' ELSE P.SitBilh END AS SitBilh"
    " FROM " ZU_CONJUNTO
    " JOIN MyOrb.MSGPA50 P ON P.Id = Conjunto.Id"
    " JOIN TipoBilhete T ON T.Codigo = P.TipoBilh"
    " ORDER BY P.Id";

std::unique_ptr<db::Query> Ler(const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlGravacao(), params);
}

bool Processando(const char* sql, const db::TParamValues& identidade)
{
    auto q = Ler(sql, identidade);
    if (q->IsEmpty()) GerarErro("Passagem não encontrada");
    return q->FieldByName("Processando").AsInteger() != 0;
}

std::string ListaJson(const std::set<std::int32_t>& ids)
{
    std::string json = "[";
    for (std::int32_t id : ids) {
        if (json.size() > 1) json += ',';
        json += std::to_string(id);
    }
    return json + "]";
}

} // namespace

// A level of the caller's transaction (a savepoint), or a transaction of its own when the caller holds
// none, so that the lock lasts until the link is written.
bool TSMVendas::VincularPassagemSubstituicao(std::int32_t pPassagem_Id_Principal, std::int32_t pPassagem_Id_Vinculada)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    const db::TParamValues par{{"Principal", pPassagem_Id_Principal}, {"Vinculada", pPassagem_Id_Vinculada}};
    db::NivelTransacao nivel(conexao);
    Ler(kTravarPrincipal, {{"Principal", pPassagem_Id_Principal}});
    if (Ler(kVinculoSubstituicao, par)->IsEmpty()) KorvaneServidor->ExecuteSQL(kVincularSubstituicao, conexao, par);
    nivel.Confirmar();
    return true;
}

bool TSMVendas::PassagemVinculoSubstituicaoNova(std::int32_t pPassagem_Id)
{
    return !Ler(kSubstituicaoNova, {{"Passagem_Id", pPassagem_Id}})->IsEmpty();
}

bool TSMVendas::VerificaVinculoProcessando(const std::string& Empresa, const std::string& Modelo,
                                           const std::string& Serie, const std::string& Bilhete)
{
    return Processando(kProcessandoPorEmpresa,
                       {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}});
}

bool TSMVendas::VerificaVinculoProcessando_v2(const std::string& Codigo, const std::string& Modelo,
                                              const std::string& Serie, const std::string& Bilhete)
{
    return Processando(kProcessandoPorCodigo, {{"Codigo", StrZero(rtl::Trim(Codigo), 5)},
                                               {"Modelo", PadL(rtl::Trim(Modelo), 10, U' ')},
                                               {"Serie", PadL(rtl::Trim(Serie), 5, U' ')},
                                               {"Bilhete", StrZero(rtl::Trim(Bilhete), 10)}});
}

bool TSMVendas::ValidaSituacaoPassagemSubstituida(std::int32_t pPassagem_Id_Principal)
{
    return !Ler(kSituacaoNormal, {{"Id", pPassagem_Id_Principal}})->IsEmpty();
}

bool TSMVendas::VerificaSeExistePassagemVinculo(std::int32_t pPassagem_Id)
{
    std::int32_t atual = pPassagem_Id;
    for (int vinculo = 0; vinculo < 3; ++vinculo) {
        auto q = Ler(kPrincipalDaPassagem, {{"Id", atual}});
        if (q->IsEmpty()) return false;
        // Only "D" passes the question on; any other situation, NULL included, is a principal in force.
        if (q->FieldByName("SitBilh").AsString() != "D") return true;
        atual = q->FieldByName("Passagem_Id_Principal").AsInteger();
    }
    return false;
}

void TSMVendas::VincularVendaCasada(std::int32_t pPassagem_Id_Ida, const std::string& pEmpresa,
                                    const std::string& pModelo, const std::string& pSerie, const std::string& pBilhete,
                                    const std::shared_ptr<TSessao>& pSessao)
{
    const TSessao& sessao = ParametroInformado(pSessao, "pSessao");
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    auto volta = Ler(kPassagemPorIdentidade, {{"Codigo", pEmpresa},
                                              {"Modelo", PadL(pModelo, 10, U' ')},
                                              {"Serie", PadL(pSerie, 5, U' ')},
                                              {"Bilhete", pBilhete}});
    const std::int32_t volta_Id = volta->IsEmpty() ? 0 : volta->FieldByName("Id").AsInteger();
    KorvaneServidor->ExecuteSQL(kInserirVendaCasada, conexao, {{"Ida", pPassagem_Id_Ida}, {"Volta", volta_Id}});

    THistoricoPassagem nota(pPassagem_Id_Ida, "Passagem venda casada ( volta em aberto )", sessao.Seccionamento_Codigo,
                            sessao.Seccionamento_Nome, sessao.Funcionario_CodigoSAT, sessao.Usuario_Login,
                            sessao.Funcionario_NomeUsual, "",
                            "Id Ida.......: " + std::to_string(pPassagem_Id_Ida) + "\r\n" +
                                "Id Volta.....: " + std::to_string(volta_Id));
    RegistrarHistoricoPassagem(conexao, nota);
    nota.Passagem_Id = volta_Id; // nothing is written for a return ticket not found (0)
    RegistrarHistoricoPassagem(conexao, nota);
}

bool TSMVendas::VerificarVendaCasada(std::int32_t pPassagem_Id)
{
    auto q = KorvaneServidor->GetDataSet(kVendaCasada, KorvaneServidor->ConexaoMysqlLeitura(), {{"Id", pPassagem_Id}});
    return !q->IsEmpty();
}

rtl::Variant TSMVendas::VinculosTiposPassagem(std::int32_t iPassagem_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kVinculosTipos, {{"Id", iPassagem_Id}});
}

// The closure grows one pass at a time, each pass asking for the neighbours of the whole set, until a
// pass brings no ticket the set lacks; membership is on whole ids, so a cycle ends the walk.
rtl::Variant TSMVendas::VinculosPassagem(std::int32_t iPassagem_Id)
{
    std::set<std::int32_t> conjunto{iPassagem_Id};
    for (bool cresceu = true; cresceu;) {
        cresceu = false;
        auto q = Ler(kVizinhos, {{"Conjunto", ListaJson(conjunto)}});
        for (q->First(); !q->Eof(); q->Next())
            if (!q->FieldByName("Id").IsNull() && conjunto.insert(q->FieldByName("Id").AsInteger()).second) cresceu = true;
    }
    return KorvaneServidor->ResultOleVariantMaster(kPassagensDoConjunto, {{"Conjunto", ListaJson(conjunto)}});
}
