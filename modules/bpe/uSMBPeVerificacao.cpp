// TSMBPe: the look-ups that feed a BPe document (an agency's ANTT installation code, a line's prefix in
// the concession system, the passenger's benefit text), the ticket-type checks, the clearing of a sale
// item's BPe outcome and the stored additional information of a ticket.
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"

#include <string>

using bpe::sql::Abrir;
using bpe::sql::Executar;

namespace {

const char* const kSqlCodigoANTT = "SELECT CodigoInstalacaoANTT FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1";
const char* const kSqlPrefixoSGP =
    "SELECT P.Prefixo FROM PrefixoLinha P"
    " JOIN Linha L ON L.Id = P.Linha_Id"
    " JOIN VeiculoPoderConcedente V ON V.Id = P.VeiculoPoderConcedente_Id"
    " JOIN TipoVeiculo T ON T.Id = V.TipoVeiculo_Id"
    " WHERE L.Codigo = :Linha AND T.CategoriaSAT = :Categoria AND P.Ativo = 1"
    " LIMIT 1";
const char* const kSqlIntransferivel =
    "SELECT T.Intransferivel FROM MyOrb.MSGPA50 P JOIN TipoBilhete T ON T.Codigo = P.TipoBilh WHERE P.Id = :Id LIMIT 1";
// The companion of a disabled-pass holder: a type "06" ticket whose passenger's name is not the name
// of the person of its complement. A complement person 0 or NULL is no holder.
const char* const kSqlAcompanhante =
    "SELECT P.NomePass, Pe.Nome FROM MyOrb.MSGPA50 P"
    " JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN Pessoa Pe ON Pe.Id = C.Pessoa_Id"
    " WHERE P.Id = :Id AND P.TipoBilh = '06' AND C.Pessoa_Id <> 0 LIMIT 1";
const char* const kSqlLimparVendaItem =
    "UPDATE VendaItemBPe SET DataHoraContingencia = NULL, ChaveAcesso = NULL, Protocolo = NULL,"
    " DataHoraAutorizacao = NULL, Processado = NULL WHERE Id = :Id";
const char* const kSqlInformacaoAdicional =
    "SELECT InformacoesAdicionaisFisco, InformacoesAdicionaisContribuinte FROM ZGV.BPeComplemento"
    " WHERE Passagem_Id = :Passagem_Id ORDER BY Id LIMIT 1";

} // namespace

std::string TSMBPe::RetornaCodigoInstalacaoANTT(const std::string& pSeccionamento_Codigo)
{
    auto q = Abrir(kSqlCodigoANTT, {{"Codigo", pSeccionamento_Codigo}});
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString(); // NULL reads as empty
}

std::string TSMBPe::RetornaPrefixoSGP(const std::string& pCodigoLinha, const std::string& pCategoria)
{
    auto q = Abrir(kSqlPrefixoSGP, {{"Linha", pCodigoLinha}, {"Categoria", pCategoria}});
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

std::int32_t TSMBPe::VerificaBilheteIntransferivel(std::int32_t pPassagem_Id)
{
    auto q = Abrir(kSqlIntransferivel, {{"Id", pPassagem_Id}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger(); // NULL reads as 0
}

std::int32_t TSMBPe::VerificaTipoBilheteAcompanhante(std::int32_t pPassagem_Id)
{
    auto q = Abrir(kSqlAcompanhante, {{"Id", pPassagem_Id}});
    if (q->IsEmpty()) return 0;
    // A holder without a person row has no name: any passenger name differs from it.
    return q->FieldByName("NomePass").AsString() != q->FieldByName("Nome").AsString() ? 1 : 0;
}

void TSMBPe::BPe_LimparDadosVendaItemBPe(std::int32_t iVendaItemBPe_Id)
{
    Executar(kSqlLimparVendaItem, {{"Id", iVendaItemBPe_Id}});
}

void TSMBPe::BPe_RetornaInformacaoAdicional(std::int32_t pPassagem_Id, rpc::Out<std::string>& pInfoAdicionalFisco,
                                            rpc::Out<std::string>& pInfoAdicionalContribuinte)
{
    pInfoAdicionalFisco = pInfoAdicionalContribuinte = std::string();
    auto q = Abrir(kSqlInformacaoAdicional, {{"Passagem_Id", pPassagem_Id}}, bpe::sql::Conexao::Leitura);
    if (q->IsEmpty()) return;
    pInfoAdicionalFisco = q->Fields(0).AsString();
    pInfoAdicionalContribuinte = q->Fields(1).AsString();
}
