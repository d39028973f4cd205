// TSMBPe: the look-ups that feed a BPe document (an agency's ANTT installation code, a line's prefix in
// the concession system, the passenger's benefit text), the ticket-type checks, the clearing of a sale
// item's BPe outcome, the stored additional information of a ticket, the database's time and the
// events recorded on a ticket.
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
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

// The passenger's person and the ticket's type; then the person with the benefit the type names,
// newest person first (one statement per benefit, none built from input).
const char* const kSqlPessoaPassagem =
    "SELECT P.TipoBilh, C.Pessoa_Id FROM MyOrb.MSGPA50 P JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.Id = :Id LIMIT 1";
#define KORVANE_BENEFICIO(juncao, numero)                                                                         \
    "SELECT IFNULL(Pe.Nome, '') AS Nome, IFNULL(F.RG, '') AS RG, IFNULL(F.CPF, '') AS CPF,"                          \
    " IFNULL(" numero ", '') AS Numero FROM Pessoa Pe " juncao " JOIN PessoaFisica F ON F.Pessoa_Id = Pe.Id"          \
    " WHERE Pe.Id = :Pessoa_Id ORDER BY Pe.Id DESC LIMIT 1"
const char* const kSqlBeneficioPasse =
    KORVANE_BENEFICIO("JOIN PessoaPasse B ON B.Pessoa_Id_Beneficiario = Pe.Id AND B.Confirmado = 1", "B.Numero");
const char* const kSqlBeneficioJovem = KORVANE_BENEFICIO("JOIN PessoaJovem B ON B.Pessoa_Id = Pe.Id", "B.NISNumero");
const char* const kSqlBeneficioIdoso =
    KORVANE_BENEFICIO("JOIN PessoaIdoso B ON B.Pessoa_Id = Pe.Id", "B.NumeroDocumento");
#undef KORVANE_BENEFICIO

const char* const kSqlGravarEvento =
    "INSERT INTO PassagemEvento (MSGPA50_Id, Usuario_Id, Agencia_Id, Tipo) VALUES (:MSGPA50_Id, :Usuario_Id, :Agencia_Id, :Tipo)";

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

std::string TSMBPe::RetornaDadosBeneficioPassageiro(std::int32_t pPassagem_Id)
{
    auto passagem = Abrir(kSqlPessoaPassagem, {{"Id", pPassagem_Id}});
    if (passagem->IsEmpty()) return {};
    const std::string tipo = passagem->FieldByName("TipoBilh").AsString();
    const char* sql = TextoNaLista(tipo, {"06", "22"}) ? kSqlBeneficioPasse
                      : IgualTexto(tipo, "10")         ? kSqlBeneficioJovem
                                                       : kSqlBeneficioIdoso;
    auto q = Abrir(sql, {{"Pessoa_Id", passagem->FieldByName("Pessoa_Id").AsInteger()}});
    if (q->IsEmpty()) return {};
    const std::string rg = q->FieldByName("RG").AsString();
    const std::string cpf = q->FieldByName("CPF").AsString();
    const std::string numero = q->FieldByName("Numero").AsString();
    std::string texto = "Passageiro: " + q->FieldByName("Nome").AsString();
    if (!rg.empty()) texto += " RG: " + rg;
    texto += "\r\n";
    if (!cpf.empty()) texto += " CPF: " + cpf;
    if (!numero.empty()) texto += " Benefício: " + numero;
    return texto;
}

rtl::TDateTime TSMBPe::DataHoraBanco()
{
    return Abrir("SELECT CURRENT_TIMESTAMP")->Fields(0).AsDateTime();
}

void TSMBPe::GravarPassagemEvento(const TSessao& Sessao, std::int32_t Passagem_Id, const std::string& Tipo)
{
    Executar(kSqlGravarEvento, {{"MSGPA50_Id", Passagem_Id},
                                {"Usuario_Id", Sessao.Usuario_Id},
                                {"Agencia_Id", Sessao.Seccionamento_Id},
                                {"Tipo", Tipo}});
}
