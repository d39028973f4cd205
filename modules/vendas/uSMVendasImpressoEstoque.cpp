// TSMVendas: the stock records around a sale that the point of sale asks for — a product's subtype and
// number range, the printer rows of a product per terminal, a terminal's id, the campaign text of a
// ticket kind — and the published forms of the form check. Tables: Produto, PessoaEmpresa,
// ProdutoImpresso, ModeloImpresso, SerieImpresso, ProdutoImpressora, Seccionamentopdv, Seccionamento,
// VendaBilhete, TipoBilhete.
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Comum.h"
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// The two ZU_ macros add the join to the ProdutoImpresso rows and the filter on the :Empresa,
// :Modelo and :Serie values that IntervaloImpresso binds. There is no LIMIT, so a product with
// several number ranges returns one row for each, in the order of their ids.
const char* const kSqlIntervalo =
    "SELECT ProdutoImpresso.NumeroInicial, ProdutoImpresso.NumeroFinal FROM Produto" ZU_PRODUTO_IMPRESSO
    " WHERE" ZU_CODIGOS_IMPRESSO " ORDER BY ProdutoImpresso.Id";

// The parameter names match those of the insert below, so one value list serves both statements;
// :Id is the extra one and picks the row.
const char* const kSqlAtualizarImpressora =
    "UPDATE ProdutoImpressora SET Produto_Id = :Produto_Id, SeccionamentoPDV_Id = :SeccionamentoPDV_Id,"
    " Impressora = :Impressora WHERE Id = :Id";

// No Id among the columns: the caller passes 0 for a new row, and that 0 must not reach the table.
const char* const kSqlInserirImpressora =
    "INSERT INTO ProdutoImpressora (Produto_Id, SeccionamentoPDV_Id, Impressora)"
    " VALUES (:Produto_Id, :SeccionamentoPDV_Id, :Impressora)";

// The printer rows of a terminal for the products of company, model and series.
const char* const kSqlImpressorasDoTerminal =
    "SELECT ProdutoImpressora.Impressora, ProdutoImpressora.Produto_Id FROM ProdutoImpressora"
    " JOIN Produto ON Produto.Id = ProdutoImpressora.Produto_Id" ZU_PRODUTO_IMPRESSO
    " WHERE ProdutoImpressora.SeccionamentoPDV_Id = :Terminal AND" ZU_CODIGOS_IMPRESSO
    " ORDER BY ProdutoImpressora.Id";

// MAX settles a terminal name that occurs more than once in the same Seccionamento: of the ids 4
// and 9 it gives 9. As an aggregate without GROUP BY it also returns one row when nothing matches,
// with a NULL Id.
const char* const kSqlTerminal =
    "SELECT MAX(Seccionamentopdv.Id) AS Id FROM Seccionamentopdv"
    " JOIN Seccionamento ON Seccionamento.Id = Seccionamentopdv.Seccionamento_Id"
    " WHERE Seccionamento.Codigo = :Codigo AND Seccionamentopdv.Terminal = :Terminal";

// Of the confirmed sales of the kind whose message is marked for printing, the one with the
// highest id supplies the text; older messages are ignored.
const char* const kSqlMensagemPromocional =
    "SELECT VendaBilhete.BilheteMensagem FROM VendaBilhete"
    " JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
    " WHERE TipoBilhete.Codigo = :TipoBilhete AND VendaBilhete.Confirmado = 1"
    "   AND VendaBilhete.ImprimirBilheteMensagem = 1"
    " ORDER BY VendaBilhete.Id DESC LIMIT 1";

} // namespace

// Pointer form of the check: it settles null pointers and leaves the work to the overload that
// takes the objects themselves.
void TSMVendas::VerificarImpresso(const std::string& Agencia_Codigo, const std::string& Empresa,
                                  const std::string& Modelo, const std::string& Serie, std::int32_t Bilhete,
                                  bool BilheteIdoso, std::shared_ptr<TImpressoPersistent>& FImpresso,
                                  const std::shared_ptr<TSessao>& FSessao)
{
    // FImpresso is a reference to the caller's pointer, so a form created here is what the caller
    // holds afterwards. An existing one is passed on and filled in place.
    if (!FImpresso) FImpresso = std::make_shared<TImpressoPersistent>();
    // Stands in for a null session, since the other overload takes an object and dereferencing the
    // null pointer would be undefined.
    const TSessao vazia;
    VerificarImpresso(Agencia_Codigo, Empresa, Modelo, Serie, Bilhete, BilheteIdoso, *FImpresso,
                      FSessao ? *FSessao : vazia);
}

std::string TSMVendas::VerificarSubTipoImpresso(const std::string& Empresa, const std::string& Modelo,
                                                const std::string& Serie)
{
    return estoque::SubTipoImpresso(Empresa, Modelo, Serie);
}

// The result carries every range of the product, not just the current one; choosing among them is
// left to the caller.
rtl::Variant TSMVendas::IntervaloImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie)
{
    return KorvaneServidor->ResultOleVariant(kSqlIntervalo, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}});
}

// The back office's printer screen writes and reads on: a failing statement is only logged.
bool TSMVendas::InserirAtualizarProdutoImpressora(std::int32_t Id, std::int32_t Produto_id,
                                                  std::int32_t SeccionamentoPDV_Id, const std::string& Impressora)
{
    db::TParamValues valores{{"Produto_Id", Produto_id}, {"SeccionamentoPDV_Id", SeccionamentoPDV_Id},
                             {"Impressora", Impressora}};
    // Only the update has an :Id placeholder, so the value joins the list just for a nonzero Id.
    // This test and the choice of statement below must stay in step.
    if (Id != 0) valores.push_back({"Id", Id});
    try {
        vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), Id != 0 ? kSqlAtualizarImpressora : kSqlInserirImpressora,
                         valores);
    } catch (const std::exception& e) {
        // The exception ends here, so the result is true in either case and the log entry is the
        // one trace of a statement that failed.
        KorvaneServidor->InserirLog(std::string("Erro ao gravar impressora do produto: ") + e.what());
    }
    return true;
}

// The printer name compares exactly (the column's collation would ignore case).
bool TSMVendas::VerificarDuplicacao(std::int32_t Terminal, std::int32_t Produto_Id, const std::string& Empresa,
                                    const std::string& Modelo, const std::string& Serie, const std::string& Impressora)
{
    // Reads on the read connection, while InserirAtualizarProdutoImpressora writes on the write
    // connection.
    auto q = KorvaneServidor->GetDataSet(kSqlImpressorasDoTerminal, KorvaneServidor->ConexaoMysqlLeitura(),
                                         {{"Terminal", Terminal}, {"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}});
    // False means the printer is already registered for this product at the terminal. The NULL
    // tests come first so that a row without product or printer does not match a Produto_Id of 0
    // or an empty name.
    for (q->First(); !q->Eof(); q->Next())
        if (!q->FieldByName("Produto_Id").IsNull() && q->FieldByName("Produto_Id").AsInteger() == Produto_Id &&
            !q->FieldByName("Impressora").IsNull() && q->FieldByName("Impressora").AsString() == Impressora)
            return false;
    return true;
}

// Both names are needed, because a terminal name is looked up within its Seccionamento.
// VerificarImpressoDisponivel calls this to turn its terminal name into the id its procedure
// takes.
std::int32_t TSMVendas::BuscaTerminal_Id(const std::string& Seccionamento_Codigo, const std::string& Terminal_Nome)
{
    return vendas::Consultar<std::int32_t>(KorvaneServidor->ConexaoMysqlLeitura(), kSqlTerminal,
                                           {{"Codigo", Seccionamento_Codigo}, {"Terminal", Terminal_Nome}}, "Id");
}

std::string TSMVendas::MensagemDeImpressaoAcaoPromocional(const std::string& pTipoBilhete)
{
    return vendas::Consultar<std::string>(KorvaneServidor->ConexaoMysqlGravacao(), kSqlMensagemPromocional,
                                          {{"TipoBilhete", pTipoBilhete}}, "BilheteMensagem");
}
