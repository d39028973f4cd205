// TSMVendas: what a sale is (confirmed, pending, of which type), the open sale of an agent to reuse,
// the sale of a ticket, the instalment exception of an agency and the tourism round trips of a sale.
// Tables read: Venda, VendaCancelamento, VendaPagamento, VendaItem, VendaItemECF, VendaItemBPe,
// VendaItemTerceiro, VendaParcelamentoExcecao(+Item), Usuarios, Pessoa, PessoaFisica, PessoaJuridica,
// Seccionamento, MyOrb.MSGPA50, the printed-form stock tables; routine Func_BilheteVenda_Id.
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/vendas/TipoVenda.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <memory>
#include <string>

namespace {

// An open sale of the kind the open-sale lists take: one of the four types, made by the point of
// sale (Sistema "ZGV"; NULL is another channel), never cancelled.
#define ZU_VENDA_ABERTA_LISTA                                                                            \
    " V.Confirmada = 0 AND V.Tipo IN ('Venda', 'Requisitada', 'Cliente com desconto', 'Televenda')"       \
    " AND V.Sistema = 'ZGV'"                                                                             \
    " AND NOT EXISTS (SELECT 1 FROM VendaCancelamento VC WHERE VC.Venda_Id = V.Id)"

// The ticket of a short identity, padded to the stored form by the statement.
#define ZU_PASSAGEM_CURTA                                                                                \
    " P.Codigo = LPAD(TRIM(:Codigo), 5, '0') AND P.Modelo = LPAD(TRIM(:Modelo), 10, ' ')"                 \
    " AND P.Serie = LPAD(TRIM(:Serie), 5, ' ') AND P.Bilhete = LPAD(TRIM(:Bilhete), 10, '0')"

const char* const kSqlVendaId = "SELECT Func_BilheteVenda_Id(:Empresa, :Modelo, :Serie, :Bilhete) AS Venda_Id";
const char* const kSqlConfirmada = "SELECT Confirmada FROM Venda WHERE Id = :Id";
const char* const kSqlTipo = "SELECT Tipo FROM Venda WHERE Id = :Id";

// The newest BPe item of the ticket, with its sale's state (NULL when the sale is gone).
const char* const kSqlPendentePassagem =
    "SELECT V.Confirmada FROM MyOrb.MSGPA50 P"
    " JOIN VendaItemBPe I ON I.MSGPA50_Id = P.Id"
    " LEFT JOIN Venda V ON V.Id = I.Venda_Id"
    " WHERE" ZU_PASSAGEM_CURTA " ORDER BY I.Id DESC LIMIT 1";

const char* const kSqlPendentePassagemUsuario =
    "SELECT U.Nome FROM MyOrb.MSGPA50 P"
    " JOIN VendaItemBPe I ON I.MSGPA50_Id = P.Id"
    " JOIN Venda V ON V.Id = I.Venda_Id"
    " JOIN Usuarios U ON U.IdUser = V.Usuarios_Id"
    " WHERE" ZU_PASSAGEM_CURTA " AND" ZU_VENDA_ABERTA_LISTA " ORDER BY V.Id DESC LIMIT 1";

const char* const kSqlPassagemCancelada =
    "SELECT 1 FROM VendaItemBPe I JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " WHERE I.Venda_Id = :Venda_Id AND P.SitBilh = 'C' LIMIT 1";

// A cancelled sale is never reused, though it may still read as not confirmed.
const char* const kSqlVendaEmAberto =
    "SELECT V.Id FROM Venda V JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " WHERE V.Confirmada = 0 AND V.Tipo = :Tipo AND S.Codigo = :Agencia_Codigo"
    "   AND V.Pessoa_Id_Vendedor = :Agente_Id AND V.Usuarios_Id = :Usuario_Id"
    "   AND NOT EXISTS (SELECT 1 FROM VendaCancelamento VC WHERE VC.Venda_Id = V.Id)"
    " ORDER BY V.Id DESC LIMIT 1";

// The exception's row is locked: its answer decides whether one more sale goes under it, so two
// sessions inside their transactions take turns (and the count reads the newest items).
const char* const kSqlParcelamentoExcecao =
    "SELECT E.Id, E.QtdMaxParcelas FROM VendaParcelamentoExcecao E"
    " WHERE E.Seccionamento_Id = :Agencia_Id AND E.Ativo = 1 AND E.DataExpiracao >= CURRENT_DATE"
    "   AND E.QtdMaxVendas > (SELECT COUNT(DISTINCT I.Venda_Id) FROM VendaParcelamentoExcecaoItem I"
    "                          WHERE I.VendaParcelamentoExcecao_Id = E.Id)"
    " ORDER BY E.Id LIMIT 1 FOR UPDATE";

const char* const kSqlPassagensBPe =
    "SELECT P.Codigo, P.Modelo, P.Serie, P.Bilhete FROM VendaItemBPe I"
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id WHERE I.Venda_Id = :Venda_Id ORDER BY I.Id";

// The ticket as an item of an open sale: fiscal-printer, BPe (identity as stored), printed form (its
// stock keys as given).
const char* const kSqlItemECFAberto =
    "SELECT 1 FROM VendaItemECF I JOIN Venda V ON V.Id = I.Venda_Id JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " WHERE V.Confirmada = 0 AND P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie"
    "   AND P.Bilhete = :Bilhete LIMIT 1";
const char* const kSqlItemBPeAberto =
    "SELECT 1 FROM VendaItemBPe I JOIN Venda V ON V.Id = I.Venda_Id JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " WHERE V.Confirmada = 0 AND P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie"
    "   AND P.Bilhete = :Bilhete LIMIT 1";
const char* const kSqlItemImpressoAberto =
    "SELECT 1 FROM VendaItem I JOIN Venda V ON V.Id = I.Venda_Id"
    " JOIN ProdutoIndividual ON ProdutoIndividual.Id = I.ProdutoIndividual_Id"
    " JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id"
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa"
    " JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id"
    " JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id"
    " JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id"
    " WHERE V.Confirmada = 0 AND PessoaEmpresa.Codigo = :Empresa AND ModeloImpresso.Codigo = :Modelo"
    "   AND SerieImpresso.Codigo = :Serie AND ProdutoIndividual.Numero = :Bilhete LIMIT 1";

const char* const kSqlVerificarVenda =
    "SELECT V.Id, V.Tipo, V.DataRegistro, V.HoraRegistro,"
    " IFNULL(Cli.Nome, 'CONSUMIDOR FINAL') AS Cliente_Nome,"
    " COALESCE(NULLIF(PF.CPF, ''), NULLIF(PJ.CNPJ, ''), '000.000.000-00') AS Cliente_Documento,"
    " (SELECT COUNT(*) FROM VendaItem I WHERE I.Venda_Id = V.Id) AS Passagens,"
    " (SELECT COUNT(*) FROM VendaItemECF I WHERE I.Venda_Id = V.Id) AS ECF,"
    " (SELECT COUNT(*) FROM VendaItemBPe I WHERE I.Venda_Id = V.Id) AS BPe"
    " FROM Venda V"
    " LEFT JOIN Pessoa Cli ON Cli.Id = V.Pessoa_Id_Cliente"
    " LEFT JOIN PessoaFisica PF ON PF.Pessoa_Id = Cli.Id"
    " LEFT JOIN PessoaJuridica PJ ON PJ.Pessoa_Id = Cli.Id"
    " WHERE" ZU_VENDA_ABERTA_LISTA
    "   AND V.Seccionamento_Id = :Agencia_Id AND V.Pessoa_Id_Vendedor = :Agente_Id AND V.Usuarios_Id = :Usuario_Id"
    "   AND NOT EXISTS (SELECT 1 FROM VendaPagamento VP WHERE VP.Venda_Id = V.Id AND VP.Tipo = 'Pagamento por Link')"
    " ORDER BY V.Id DESC";

// Per boarding-alighting pair of the sale's tourism-trip tickets: whether as many tickets of the
// sale travel the opposite way; the sale's row is 1 only when every pair is matched.
const char* const kSqlTurismoIdaEVolta =
    "SELECT MIN(CASE WHEN (SELECT COUNT(*) FROM VendaItemTerceiro T2 JOIN MyOrb.MSGPA50 P2 ON P2.Id = T2.MSGPA50_Id"
    "                      WHERE T2.Venda_Id = G.Venda_Id AND P2.CodEmb = G.CodEmb_Volta"
    "                        AND P2.Desemb = G.Desemb_Volta) = G.Qtd THEN 1 ELSE 0 END) AS IdaEVoltaOK"
    " FROM (SELECT T.Venda_Id, P.Desemb AS CodEmb_Volta, P.CodEmb AS Desemb_Volta, COUNT(*) AS Qtd"
    "         FROM VendaItemTerceiro T JOIN MyOrb.MSGPA50 P ON P.Id = T.MSGPA50_Id"
    "        WHERE T.Venda_Id = :Venda_Id GROUP BY T.Venda_Id, P.CodEmb, P.Desemb) G"
    " GROUP BY G.Venda_Id";

db::TParamValues Curta(const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                       const std::string& Bilhete)
{
    return {{"Codigo", Codigo}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}};
}

db::Connection* W() { return KorvaneServidor->ConexaoMysqlGravacao(); }
db::Connection* R() { return KorvaneServidor->ConexaoMysqlLeitura(); }

} // namespace

std::int32_t TSMVendas::Venda_Id(const std::string& pEmpresa, const std::string& pSerie, const std::string& pModelo,
                                 const std::string& pBilhete)
{
    const std::int32_t numero = rtl::StrToInt(pBilhete);
    return vendas::Consultar<std::int32_t>(
        W(), kSqlVendaId,
        {{"Empresa", pEmpresa}, {"Modelo", rtl::Trim(pModelo)}, {"Serie", rtl::Trim(pSerie)}, {"Bilhete", numero}},
        "Venda_Id");
}

bool TSMVendas::VendaConfirmada(std::int32_t iVenda_Id)
{
    return vendas::Consultar<std::int32_t>(W(), kSqlConfirmada, {{"Id", iVenda_Id}}, "Confirmada") == 1;
}

bool TSMVendas::VendaPendente(std::int32_t iVenda_Id) { return !VendaConfirmada(iVenda_Id); }

bool TSMVendas::VendaPendentePassagem(const std::string& sCodigo, const std::string& sModelo,
                                      const std::string& sSerie, const std::string& sBilhete)
{
    // No item, or an item whose sale is gone, reads 0: pending.
    return vendas::Consultar<std::int32_t>(W(), kSqlPendentePassagem, Curta(sCodigo, sModelo, sSerie, sBilhete),
                                           "Confirmada") != 1;
}

std::string TSMVendas::VendaPendentePassagemUsuario(const std::string& sCodigo, const std::string& sModelo,
                                                    const std::string& sSerie, const std::string& sBilhete)
{
    return vendas::Consultar<std::string>(W(), kSqlPendentePassagemUsuario, Curta(sCodigo, sModelo, sSerie, sBilhete),
                                          "Nome");
}

bool TSMVendas::ValidarVendaPassagemCancelada(std::int32_t pVenda_Id)
{
    return vendas::Existe(W(), kSqlPassagemCancelada, {{"Venda_Id", pVenda_Id}});
}

std::string TSMVendas::RetornaTipoVenda(std::int32_t pVenda_Id)
{
    return vendas::Consultar<std::string>(R(), kSqlTipo, {{"Id", pVenda_Id}}, "Tipo");
}

std::int32_t TSMVendas::VerificarVendaEmAberto(std::int32_t TipoVenda, const std::string& Agencia_Codigo,
                                               std::int32_t Agente_Id, std::int32_t Usuario_Id)
{
    return vendas::Consultar<std::int32_t>(W(), kSqlVendaEmAberto,
                                           {{"Tipo", vendas::NomeTipoVenda(TipoVenda)},
                                            {"Agencia_Codigo", Agencia_Codigo},
                                            {"Agente_Id", Agente_Id},
                                            {"Usuario_Id", Usuario_Id}},
                                           "Id");
}

std::int32_t TSMVendas::VerificaVendaParcelamentoExcecao(std::int32_t Agencia_Id,
                                                         rpc::Out<std::int32_t>& iVendaParcelamentoExcecao_Id)
{
    iVendaParcelamentoExcecao_Id = 0;
    db::Query q;
    q.SetConnection(W());
    q.SetSQL(kSqlParcelamentoExcecao);
    q.ParamByName("Agencia_Id").SetAsInteger(Agencia_Id);
    q.Open();
    if (q.IsEmpty()) return 0;
    iVendaParcelamentoExcecao_Id = q.FieldByName("Id").AsInteger();
    return q.FieldByName("QtdMaxParcelas").AsInteger();
}

bool TSMVendas::ExisteVendaConfirmada(std::int32_t pVenda_Id, rpc::Out<rtl::Variant>& pPassagens)
{
    if (!VendaConfirmada(pVenda_Id)) return false;
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao();
    q->SetSQL(kSqlPassagensBPe);
    q->ParamByName("Venda_Id").SetAsInteger(pVenda_Id);
    q->Open();
    pPassagens = KorvaneServidor->ResultOleVariantQuery(*q);
    return true;
}

bool TSMVendas::VerificarVendaItemTransferencia(const std::string& pEmpresa, const std::string& pModelo,
                                                const std::string& pSerie, const std::string& pBilhete)
{
    const db::TParamValues armazenada = {{"Empresa", pEmpresa},
                                         {"Modelo", PadL(pModelo, 10, U' ')},
                                         {"Serie", PadL(pSerie, 5, U' ')},
                                         {"Bilhete", StrZero(pBilhete, 10)}};
    if (vendas::Existe(W(), kSqlItemECFAberto, armazenada)) return true;
    if (vendas::Existe(W(), kSqlItemBPeAberto, armazenada)) return true;
    return vendas::Existe(W(), kSqlItemImpressoAberto,
                          {{"Empresa", pEmpresa}, {"Modelo", pModelo}, {"Serie", pSerie}, {"Bilhete", pBilhete}});
}

rtl::Variant TSMVendas::VerificarVenda(std::int32_t Agencia_Id, std::int32_t Agente_Id, std::int32_t Usuario_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(
        kSqlVerificarVenda, {{"Agencia_Id", Agencia_Id}, {"Agente_Id", Agente_Id}, {"Usuario_Id", Usuario_Id}});
}

rtl::Variant TSMVendas::VerificarAtendimentoViagemDeTurismoIdaEVolta(std::int32_t Venda_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlTurismoIdaEVolta, {{"Venda_Id", Venda_Id}});
}
