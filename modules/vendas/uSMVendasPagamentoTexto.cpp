// TSMVendas: the text that tells how a ticket's sale was paid (printed on its documents), whether the
// first sale of a substitution chain was paid by credit card, a sale's payment rows, the personal
// discount coupon, the next computerised form an agent may use, the closing of a sale and the raw
// history line of a ticket.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Impresso.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/IdentidadePassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <string>
#include <vector>

namespace {

// Gathers how a ticket's or sale's payment is found, together with coupons, stock forms and sale
// closing. Each ticket lookup first resolves the ticket to a sale and then reads that sale's
// payments, which may sit in two sets of tables: settlement plans (VendaPlanoAcerto) or direct
// payments (VendaPagamento). The queries below are shared by the methods, and their parameter
// names must match the lists the methods pass. Gravacao asks the global server object for the
// write connection on each call, so reads made through it use the same connection as the writes.
db::Connection* Gravacao() { return KorvaneServidor->ConexaoMysqlGravacao(); }

// ---- payment texts ------------------------------------------------------------------------------

// The payment rows of the sales in the sub-select :Vendas stands for (outer joins from the sale: a
// sale without plans still gives one row, with no plan code).
#define ZU_LINHAS_PAGAMENTO(vendas)                                                                     \
    "SELECT PA.Planopagto_Id AS PlanoPagto_Id, PP.Descricao AS TipoPagamento, TEF.QtdParcela AS QtdParcelaTEF,"  \
    " TEF.CodigoAutorizacao"                                                                            \
    " FROM Venda V"                                                                                     \
    " LEFT JOIN VendaPlanoAcerto VPA ON VPA.Venda_Id = V.Id"                                            \
    " LEFT JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"                                           \
    " LEFT JOIN Planopagto PP ON PP.Id = PA.Planopagto_Id"                                              \
    " LEFT JOIN PlanoAcertoTEF PAT ON PAT.PlanoAcerto_Id = PA.Id"                                       \
    " LEFT JOIN AcertoTEF TEF ON TEF.Id = PAT.AcertoTEF_Id"                                             \
    " WHERE V.Id IN (" vendas ")"                                                                      \
    " ORDER BY V.Id, VPA.Id, PAT.Id"

// The stock form of company, model and series codes and number, as given.
#define ZU_FORMULARIO_ESTOQUE                                                                           \
    "SELECT PI.Id FROM ProdutoIndividual PI"                                                            \
    " JOIN Produto PR ON PR.Id = PI.Produto_Id"                                                         \
    " JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"                                     \
    " JOIN ProdutoImpresso PIm ON PIm.Produto_Id = PR.Id"                                               \
    " JOIN ModeloImpresso MI ON MI.Id = PIm.ModeloImpresso_Id"                                          \
    " JOIN SerieImpresso SI ON SI.Id = PIm.SerieImpresso_Id"                                            \
    " WHERE PE.Codigo = :Empresa AND MI.Codigo = :Modelo AND SI.Codigo = :Serie AND PI.Numero = :Numero"

// Used as the existence test that picks the path in FormasDePagamento. The same text is nested in
// the next query, so the test and the payment lookup cannot disagree about which form is meant.
const char* const kSqlFormularioEstoque = ZU_FORMULARIO_ESTOQUE;

// Goes from the stock form to its sale items, then to the payment rows of those sales. It takes
// the same four parameters as the form test. A form in stock that no sale item points to gives no
// rows, and so an empty text.
const char* const kSqlPagamentosFormulario =
    ZU_LINHAS_PAGAMENTO("SELECT VI.Venda_Id FROM VendaItem VI WHERE VI.ProdutoIndividual_Id IN (" ZU_FORMULARIO_ESTOQUE ")");

// The ticket of the identity as the payment text matches it: company code NULL or the padded code.
#define ZU_PASSAGEM_TEXTO                                                                               \
    "SELECT P.Id FROM MyOrb.MSGPA50 P WHERE (P.Codigo IS NULL OR P.Codigo = LPAD(:Empresa, 5, '0'))"   \
    " AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"

// Takes the oldest link when a ticket has several. LPAD brings the company code to five digits, so
// '45' is compared as '00045', while a ticket row with a NULL code matches on model, series and
// number alone.
const char* const kSqlVendaItemECF =
    "SELECT VIE.Venda_Id FROM VendaItemECF VIE WHERE VIE.MSGPA50_Id IN (" ZU_PASSAGEM_TEXTO ") ORDER BY VIE.Id LIMIT 1";

// Same lookup through the BPe link table. FormasDePagamento asks it only after the ECF link gave
// no sale.
const char* const kSqlVendaItemBPe =
    "SELECT VIB.Venda_Id FROM VendaItemBPe VIB WHERE VIB.MSGPA50_Id IN (" ZU_PASSAGEM_TEXTO ") ORDER BY VIB.Id LIMIT 1";

// Puts a single parameter where the sub-select would go, so the IN list holds just one sale and
// the column names stay those TextoDasFormas reads.
const char* const kSqlPagamentosVenda = ZU_LINHAS_PAGAMENTO(":Venda_Id");

// Looks at the ticket row itself and needs no sale. A match makes FormasDePagamento replace
// whatever text the payment rows gave.
const char* const kSqlTipoInternet =
    "SELECT 1 FROM MyOrb.MSGPA50 P WHERE (P.Codigo IS NULL OR P.Codigo = LPAD(:Empresa, 5, '0'))"
    " AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete AND P.TipoBilh = '15'";

// One step up a substitution chain: the principal of the type-3 link whose linked ticket is :Id.
const char* const kSqlPrincipalSubstituicao =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id AND Tipo = 3"
    " ORDER BY Id LIMIT 1";

// Falls back to Empresa when Codigo is NULL. Modelo and Serie are trimmed because the ticket
// writer stores them padded on the left with spaces, and the function receives the bare codes.
const char* const kSqlVendaDaPassagem =
    "SELECT Func_BilheteVenda_Id(IFNULL(Codigo, Empresa), TRIM(Modelo), TRIM(Serie), Bilhete) AS Venda_Id"
    " FROM MyOrb.MSGPA50 WHERE Id = :Id";

// The lowest link id counts as the first plan, so a sale paid with several plans is judged by that
// one alone.
const char* const kSqlPrimeiroPlano =
    "SELECT PA.Planopagto_Id FROM VendaPlanoAcerto VPA JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
    " WHERE VPA.Venda_Id = :Venda_Id ORDER BY VPA.Id LIMIT 1";

// Tells which set of payment tables describes the sale. The credit card check reads the direct
// payments only when this finds nothing.
const char* const kSqlTemPlano = "SELECT 1 FROM VendaPlanoAcerto WHERE Venda_Id = :Venda_Id";

// Matches when at least one item of the sale's payments is a credit operation, whatever its
// position, unlike the plan query, which looks at the first row only.
const char* const kSqlPagamentoCredito =
    "SELECT 1 FROM VendaPagamento VP JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " WHERE VP.Venda_Id = :Venda_Id AND VPI.Operacao = 'Crédito'";

// Gives one row per payment item, and one row for a payment without items. Valor belongs to the
// payment, not the item: a payment of 100.00 with two items comes back as two rows of 100.00 each,
// so a reader must not add up the rows. The constant '0' ids fill columns that direct payments
// have no value for. The wallet type is looked up only for 'Carteira digital' and comes from the
// first linked wallet item.
const char* const kSqlFormasDePagamentoVenda =
    "SELECT PE.Codigo AS Empresa_Codigo, '0' AS PlanoAcerto_Id, '0' AS Cheque_Id, '0' AS CartaoPOS_Id,"
    " '0' AS PlanoPagto_Id, VP.Tipo AS FormaDePagamento, VP.Valor, VP.Valor AS ValorPago, VPI.CartaoNumero,"
    " VPI.Operacao AS TipoCartao, VP.Tipo AS Descricao, VPI.QtdParcela, S.Codigo AS Agencia,"
    " IF(VP.Tipo = 'Carteira digital',"
    "    (SELECT I.Tipo FROM CarteiraDigitalItemVendaPagamento L JOIN CarteiraDigitalItem I ON I.Id = L.CarteiraDigitalItem_Id"
    "      WHERE L.VendaPagamento_Id = VP.Id ORDER BY L.Id LIMIT 1), NULL) AS CarteiraDigital_Tipo"
    " FROM VendaPagamento VP"
    " JOIN Venda V ON V.Id = VP.Venda_Id"
    " LEFT JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " LEFT JOIN PessoaEmpresa PE ON PE.Id = VP.PessoaEmpresa_Id"
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " WHERE VP.Venda_Id = :Venda_Id"
    " ORDER BY VP.Id, VPI.Id";

// ---- coupons ------------------------------------------------------------------------------------

const char* const kSqlNovoCupom = "SELECT Func_CalcularCupomDesconto() AS Cupom";

// The first five columns get fixed values and the other thirteen are bound by GerarCupomDesconto.
// Columns and values pair by position, so a new column must go into both lists at the same place.
const char* const kSqlGravarCupom =
    "INSERT INTO CupomDesconto (Emissor, Tipo, TipoDesconto, OpcaoEmissao, AplicarSobreDescontos, Cupom,"
    " Seccionamento_Id, Usuario_Id, Pessoa_Id, Percentagem, DescontoMaximoPermitido, Observacao,"
    " DataVigenciaInicial, DataVigenciaFinal, DataHoraRegistro, Confirmado, SomenteUnicaCompra, Passagem_Id)"
    " VALUES (5, 2, 2, 1, 1, :Cupom, :Seccionamento_Id, :Usuario_Id, :Pessoa_Id, :Percentagem,"
    " :DescontoMaximoPermitido, :Observacao, :DataVigenciaInicial, :DataVigenciaFinal, :DataHoraRegistro,"
    " :Confirmado, :SomenteUnicaCompra, :Passagem_Id)";

// Tests only that a coupon names the ticket; Confirmado and the validity dates play no part.
const char* const kSqlCupomDaPassagem = "SELECT 1 FROM CupomDesconto WHERE Passagem_Id = :Id";

// ---- computerised forms in stock ----------------------------------------------------------------

// The agent's usable computerised ticket forms at the agency, lowest company, model, series and number
// first; :Empresa and :SubTipo NULL match every company and subtype.
const char* const kSqlEstoqueInformatizado =
    "SELECT PE.Codigo AS Empresa_Codigo, MI.Codigo AS Modelo_Codigo, SI.Codigo AS Serie_Codigo, PI.Numero,"
    " PR.Id AS Produto_Id, PR.Codigo AS Produto_Codigo, PR.Descricao AS Produto_Descricao,"
    " EP.NomeUsual AS Empresa_Nome, S.Id AS Seccionamento_Id, S.Codigo AS Seccionamento_Codigo,"
    " S.Nome AS Seccionamento_Nome,"
    " Func_DataValidadeAIDF(PI.EntradaEstoque_Id, PR.Id, PI.Numero) AS DataValidade_AIDF,"
    " (SELECT PImp.Impressora FROM ProdutoImpressora PImp"
    "   JOIN Seccionamentopdv SP ON SP.Id = PImp.SeccionamentoPDV_Id"
    "   WHERE PImp.Produto_Id = PR.Id AND SP.Terminal = :Terminal ORDER BY PImp.Id LIMIT 1) AS Impressora"
    " FROM ProdutoIndividual PI"
    " JOIN Produto PR ON PR.Id = PI.Produto_Id"
    " JOIN Embalagem EM ON EM.Id = PR.Embalagem_Id"
    " JOIN ProdutoImpresso PIm ON PIm.Produto_Id = PR.Id"
    " JOIN ModeloImpresso MI ON MI.Id = PIm.ModeloImpresso_Id"
    " JOIN SerieImpresso SI ON SI.Id = PIm.SerieImpresso_Id"
    " JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"
    " LEFT JOIN Pessoa EP ON EP.Id = PE.Pessoa_Id"
    " JOIN Seccionamento S ON S.Id = PI.Seccionamento_Id"
    " JOIN PessoaFuncionario PF ON PF.Pessoa_Id = PI.Pessoa_Id_Funcionario"
    " WHERE PIm.Tipo = 'Passagem' AND PR.Tipo = 'Impresso' AND PR.Numerado = 1 AND EM.Divisivel = 1"
    "   AND PR.Consumivel = 0 AND PIm.Informatizado = 1 AND PI.Utilizado = 0 AND PI.Cancelado = 0"
    "   AND PI.Destruido = 0 AND PI.EmTransito = 0"
    "   AND S.Codigo = :Seccionamento AND PF.Codigo = :Funcionario"
    "   AND (:Empresa IS NULL OR PE.Codigo = :Empresa) AND (:SubTipo IS NULL OR PIm.SubTipo = :SubTipo)"
    " ORDER BY PE.Codigo, MI.Codigo, SI.Codigo, PI.Numero"
    " LIMIT 1";

// Turns an empty filter into SQL NULL, which the stock query reads as "match all". Passed as an
// empty string, it would be compared with the code column instead of switching the filter off.
rtl::Variant NuloSeVazio(const std::string& texto) { return texto.empty() ? rtl::Variant(rtl::NullTag{}) : rtl::Variant(texto); }

// The printed text of the payment rows, in their order.
std::string TextoDasFormas(db::Query& q)
{
    std::string texto;
    bool primeira = true;
    // Rewinds first, so the text covers all rows wherever the cursor stood.
    for (q.First(); !q.Eof(); q.Next()) {
        // The separator depends on the row's position, not on whether the row prints something.
        // Rows with plan codes 10, NULL and 39 therefore give "Dinheiro |  | PIX".
        if (!primeira) texto += " | ";
        primeira = false;
        // The outer joins return one row with a NULL plan code for a sale without plans. Skipping
        // it leaves the text of such a sale empty.
        if (q.FieldByName("PlanoPagto_Id").IsNull()) continue;
        switch (q.FieldByName("PlanoPagto_Id").AsInteger()) {
        case 10: texto += "Dinheiro"; break;
        // Three instalments print as "Cartão crédito 3x " with a closing space. Plan code 14 is
        // also what FormaDePagamentoPassagemVinculadaTEF compares with, so the two places must
        // change together.
        case 14: texto += "Cartão crédito " + q.FieldByName("QtdParcelaTEF").AsString() + "x "; break;
        case 15: texto += "Cartão débito"; break;
        case 39: texto += "PIX"; break;
        // A code not listed here adds no name, but its separator has already been written.
        default: break;
        }
    }
    return texto;
}

} // namespace

// ---- payment texts ----------------------------------------------------------------------------------

std::string TSMVendas::FormasDePagamento(const std::string& pEmpresa, const std::string& pModelo,
                                         const std::string& pSerie, const std::string& pBilhete)
{
    KorvaneServidor->InserirLog("FormasDePagamento - 7533");
    db::Connection* c = Gravacao();
    // Two forms of the same identity are kept: stock forms are matched by the codes as given, with
    // the number under Numero, while ticket rows are matched by the stored form, with the number
    // under Bilhete.
    const db::TParamValues formulario = {{"Empresa", pEmpresa}, {"Modelo", pModelo}, {"Serie", pSerie}, {"Numero", pBilhete}};
    const db::TParamValues passagem = vendas::IdentidadeArmazenada(pEmpresa, pModelo, pSerie, pBilhete);

    std::unique_ptr<db::Query> linhas;
    // The existence of the stock form alone decides the path. If the form exists but has no sale
    // item, the ECF and BPe links are not tried and the payment text stays empty.
    if (vendas::Existe(c, kSqlFormularioEstoque, formulario)) {
        linhas = KorvaneServidor->GetDataSet(kSqlPagamentosFormulario, c, formulario);
    } else {
        // Zero stands for "no sale" here, which is why it both triggers the BPe lookup and, if
        // still zero after it, skips the payment query.
        std::int32_t venda = vendas::Consultar<std::int32_t>(c, kSqlVendaItemECF, passagem, "Venda_Id");
        if (venda == 0) venda = vendas::Consultar<std::int32_t>(c, kSqlVendaItemBPe, passagem, "Venda_Id");
        if (venda != 0) linhas = KorvaneServidor->GetDataSet(kSqlPagamentosVenda, c, {{"Venda_Id", venda}});
    }
    // With no sale found there is no result set to walk, so the null pointer must be tested before
    // TextoDasFormas dereferences it.
    std::string texto = linhas ? TextoDasFormas(*linhas) : std::string();
    // Runs last and also when no payment rows were found, because it overrides the text instead of
    // adding to it.
    if (vendas::Existe(c, kSqlTipoInternet, passagem)) texto = "CARTÃO DE CRÉDITO WEB/TELEVENDA";
    return texto;
}

// Climbs from the given ticket to the head of its substitution chain and judges the sale of that
// head. If ticket C replaced B and B replaced A, a call with C looks at the sale of A. A ticket
// without such a link is its own head.
bool TSMVendas::FormaDePagamentoPassagemVinculadaTEF(std::int32_t pMSGPA50_Id)
{
    db::Connection* c = Gravacao();
    std::int32_t atual = pMSGPA50_Id;
    // The limit of ten steps makes the climb end even if the links form a circle.
    for (int passo = 0; passo < 10; ++passo) {
        const auto principal =
            vendas::Consultar<std::int32_t>(c, kSqlPrincipalSubstituicao, {{"Id", atual}}, "Passagem_Id_Principal");
        // Zero means that no principal was found, so atual already holds the head of the chain and
        // must not be overwritten.
        if (principal == 0) break;
        atual = principal;
    }
    const auto venda = vendas::Consultar<std::int32_t>(c, kSqlVendaDaPassagem, {{"Id", atual}}, "Venda_Id");
    // Plans take precedence: once the sale has one, the answer rests on the first plan being code
    // 14, and the direct payments are not consulted even if they hold a credit operation.
    if (vendas::Existe(c, kSqlTemPlano, {{"Venda_Id", venda}}))
        return vendas::Consultar<std::int32_t>(c, kSqlPrimeiroPlano, {{"Venda_Id", venda}}, "Planopagto_Id") == 14;
    // Reached only by sales without plans; a sale with neither plans nor a credit item answers
    // false.
    return vendas::Existe(c, kSqlPagamentoCredito, {{"Venda_Id", venda}});
}

rtl::Variant TSMVendas::PassagemFormaDePagamento(std::int32_t pPassagem_Id, std::int32_t pVenda_Id)
{
    // The stored procedure of the same name does the work; this method only passes both ids and
    // packs its result for the caller.
    return KorvaneServidor->ResultOleVariantMaster("CALL PassagemFormaDePagamento(:Passagem_Id, :Venda_Id)",
                                                   {{"Passagem_Id", pPassagem_Id}, {"Venda_Id", pVenda_Id}});
}

rtl::Variant TSMVendas::FormasDePagamentoVenda(std::int32_t pVenda_Id)
{
    // The query is ordered by payment and then by item, so the items of one payment stay together
    // in the packed result.
    auto q = KorvaneServidor->GetDataSet(kSqlFormasDePagamentoVenda, Gravacao(), {{"Venda_Id", pVenda_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// ---- coupons ----------------------------------------------------------------------------------------

bool TSMVendas::GerarCupomDesconto(std::shared_ptr<TCupomDesconto>& CupomDesconto)
{
    // The pointer is an in-out argument. A null one is filled with a new object, so the caller can
    // read the generated code afterwards.
    if (!CupomDesconto) CupomDesconto = std::make_shared<TCupomDesconto>();
    TCupomDesconto& cupom = *CupomDesconto;
    db::Connection* c = Gravacao();
    // The database function supplies the code, which replaces any value the caller had set. It
    // must be stored in the object before the insert, since the :Cupom binding below reads it from
    // there.
    cupom.CupomDesconto = vendas::Consultar<std::string>(c, kSqlNovoCupom, {}, "Cupom");
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(kSqlGravarCupom);
    q.ParamByName("Cupom").SetAsString(cupom.CupomDesconto);
    q.ParamByName("Seccionamento_Id").SetAsInteger(cupom.Seccionamento_Id);
    q.ParamByName("Usuario_Id").SetAsInteger(cupom.Usuario_Id);
    q.ParamByName("Pessoa_Id").SetAsInteger(cupom.Pessoa_Id);
    q.ParamByName("Percentagem").SetAsInteger(cupom.Percentagem);
    q.ParamByName("DescontoMaximoPermitido").SetAsCurrency(cupom.DescontoMaximoPermitido);
    q.ParamByName("Observacao").SetAsString(cupom.Observacao);
    q.ParamByName("DataVigenciaInicial").SetAsDate(cupom.DataVigenciaInicial);
    q.ParamByName("DataVigenciaFinal").SetAsDate(cupom.DataVigenciaFinal);
    q.ParamByName("DataHoraRegistro").SetAsDateTime(cupom.DataHoraRegistro);
    // Flags are stored as the numbers 1 and 0.
    q.ParamByName("Confirmado").SetAsInteger(cupom.Confirmado ? 1 : 0);
    q.ParamByName("SomenteUnicaCompra").SetAsInteger(cupom.SomenteUnicaCompra ? 1 : 0);
    q.ParamByName("Passagem_Id").SetAsInteger(cupom.Passagem_Id);
    q.ExecSQL();
    // True is the only value returned, so a caller learns of a failed insert through an exception
    // and not from the result.
    return true;
}

bool TSMVendas::ValidarPassagemComCupomDesconto(std::int32_t pPassagem_Id)
{
    // True means that the ticket already has a coupon, not that the coupon may be used.
    return vendas::Existe(Gravacao(), kSqlCupomDaPassagem, {{"Id", pPassagem_Id}});
}

// ---- printed forms ----------------------------------------------------------------------------------

bool TSMVendas::ExisteImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                               std::int32_t Numero, std::shared_ptr<TImpressoPersistent>& Impresso)
{
    // This overload accepts a null pointer and creates the object, because the overload it calls
    // takes a reference and the next line dereferences the pointer.
    if (!Impresso) Impresso = std::make_shared<TImpressoPersistent>();
    return ExisteImpresso(Empresa, Modelo, Serie, Numero, *Impresso);
}

// Proposes the first usable form without locking or marking it, so two sessions may be offered the
// same number. ImpressoInformatizadoLivre runs the same query with a lock.
std::shared_ptr<TImpresso> TSMVendas::EstoqueInformatizadoDisponivel(const std::shared_ptr<TSessao>& Sessao,
                                                                      const std::shared_ptr<TImpresso>& Impresso)
{
    // Stands in for a null session, so the query runs with that session's default values instead
    // of dereferencing null. It must outlive the reference declared next.
    const TSessao vazia;
    const TSessao& sessao = Sessao ? *Sessao : vazia;
    // When the caller passes a form, that same object is updated and returned; its Empresa_Codigo
    // and SubTipo serve as the filters.
    auto impresso = Impresso ? Impresso : std::make_shared<TImpresso>();
    // Makes two passes at most. A repeat is asked for only when the subtype is "Requisitada", and
    // it is changed to "Normal" first, so the second pass either finds a form or throws.
    for (bool repetir = true; repetir;) {
        repetir = false;
        KorvaneServidor->InserirLog("EstoqueInformatizadoDisponivel");
        auto q = KorvaneServidor->GetDataSet(kSqlEstoqueInformatizado, Gravacao(),
                                             {{"Terminal", std::to_string(sessao.Terminal_Id)},
                                              {"Seccionamento", sessao.Seccionamento_Codigo},
                                              {"Funcionario", sessao.Funcionario_Codigo},
                                              {"Empresa", NuloSeVazio(impresso->Empresa_Codigo)},
                                              {"SubTipo", NuloSeVazio(impresso->SubTipo)}});
        if (!q->IsEmpty()) {
            // The filter fields are overwritten with the form found, so an empty company on entry
            // holds the chosen company's code on return.
            impresso->Empresa_Codigo = q->FieldByName("Empresa_Codigo").AsString();
            impresso->Modelo_Codigo = q->FieldByName("Modelo_Codigo").AsString();
            impresso->Serie_Codigo = q->FieldByName("Serie_Codigo").AsString();
            impresso->Bilhete_Numero = q->FieldByName("Numero").AsInteger();
        } else if (rtl::SameText(impresso->SubTipo, "Requisitada")) {
            // The change is made on the caller's object, which keeps "Normal" afterwards and so
            // shows which subtype was really searched.
            impresso->SubTipo = "Normal";
            repetir = true;
        } else {
            throw rtl::Exception("Remessa de passagem não encontrada para o agente");
        }
    }
    return impresso;
}

// Picks the same form as the query above would and locks the rows it reads. The lock lasts until
// the transaction on the write connection ends, so the caller needs an open transaction that also
// covers marking the form as used. There is no fallback from "Requisitada" to "Normal" here.
bool TSMVendas::ImpressoInformatizadoLivre(const TSessao& Sessao, const std::string& Empresa, const std::string& SubTipo,
                                           TImpressoPersistent& Impresso)
{
    auto q = KorvaneServidor->GetDataSet(std::string(kSqlEstoqueInformatizado) + " FOR UPDATE", Gravacao(),
                                         {{"Terminal", std::to_string(Sessao.Terminal_Id)},
                                          {"Seccionamento", Sessao.Seccionamento_Codigo},
                                          {"Funcionario", Sessao.Funcionario_Codigo},
                                          {"Empresa", NuloSeVazio(Empresa)},
                                          {"SubTipo", NuloSeVazio(SubTipo)}});
    // An empty stock is reported as false instead of an exception, and Impresso keeps its previous
    // values.
    if (q->IsEmpty()) return false;
    Impresso.Empresa_Codigo = q->FieldByName("Empresa_Codigo").AsString();
    Impresso.Modelo_Codigo = q->FieldByName("Modelo_Codigo").AsString();
    Impresso.Serie_Codigo = q->FieldByName("Serie_Codigo").AsString();
    Impresso.Bilhete_Numero = q->FieldByName("Numero").AsInteger();
    return true;
}

// ---- sale closing and history -----------------------------------------------------------------------

void TSMVendas::FinalizarVenda(std::int32_t Venda_Id)
{
    // Only sets the flag: items and payments are not checked, and an id that matches no sale
    // changes no row.
    vendas::Executar(Gravacao(), "UPDATE Venda SET Confirmada = 1 WHERE Id = :Id", {{"Id", Venda_Id}});
}

// Numbered by the shared note numbering (host/uHistoricoPassagem.h): the ticket row is locked while
// the next order is taken, so notes written at once by several sessions never share a number.
void TSMVendas::HistoricoPassagem(std::int32_t Passagem_Id, const std::string& Texto)
{
    // A missing ticket id is logged and the note is dropped without an exception, so the operation
    // that wanted the note goes on.
    if (Passagem_Id == 0) {
        KorvaneServidor->InserirLog("Erro ao gravar histórico de passagem! Passagem_Id = 0");
        return;
    }
    host::AcrescentarHistoricoPassagem(*Gravacao(), Passagem_Id, Texto);
}
