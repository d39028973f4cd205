// TSMImpressos: the stock-side checks of a printed form — validity, subtype, sale block, the printer of
// a product at a terminal and the agency holding a form. Tables: Produto, PessoaEmpresa,
// ProdutoImpresso, ModeloImpresso, SerieImpresso, ProdutoIndividual, ProdutoImpressora, Seccionamento,
// EntradaEstoque, EntradaEstoqueItem, EstornoEntradaEstoque.
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <string>

namespace {

// The two ZU_ macros are string literals joined to the text at compile time. When several products
// match the three codes, the lowest product Id and then the lowest ProdutoImpresso Id decide the
// answer.
const char* const kSqlBloquearVenda =
    "SELECT ProdutoImpresso.BloquearVenda FROM Produto" ZU_PRODUTO_IMPRESSO " WHERE" ZU_CODIGOS_IMPRESSO
    " ORDER BY Produto.Id, ProdutoImpresso.Id LIMIT 1";

const char* const kSqlImpressoraDoProduto =
    "SELECT ProdutoImpressora.Id, ProdutoImpressora.Impressora FROM ProdutoImpressora"
    " JOIN Produto ON Produto.Id = ProdutoImpressora.Produto_Id" ZU_PRODUTO_IMPRESSO
    " WHERE ProdutoImpressora.SeccionamentoPDV_Id = :Terminal AND" ZU_CODIGOS_IMPRESSO
    " ORDER BY ProdutoImpressora.Id";

// The inner join on Seccionamento means a form that no agency holds gives no row, so
// SeccionamentoDisponivelImpresso answers false for it, just as for an unknown number.
const char* const kSqlAgenciaDoImpresso =
    "SELECT Seccionamento.Codigo, Seccionamento.Nome FROM ProdutoIndividual"
    " JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id" ZU_PRODUTO_IMPRESSO
    " JOIN Seccionamento ON Seccionamento.Id = ProdutoIndividual.Seccionamento_Id"
    " WHERE" ZU_CODIGOS_IMPRESSO " AND ProdutoIndividual.Numero = :Numero"
    " ORDER BY ProdutoIndividual.Id LIMIT 1";

// The names here must match the placeholders of the SQL constants above. The list is returned by
// value so that callers can append what their own query needs besides, such as Terminal or Numero.
db::TParamValues Codigos(const std::string& Empresa, const std::string& Modelo, const std::string& Serie)
{
    return {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}};
}

} // namespace

void TSMImpressos::MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                           const std::string& Serie, std::int32_t Numero, bool Utilizado)
{
    // The estoque:: qualifier is essential: without it the name would resolve to this method and
    // call itself for ever. The same holds for ValidadeImpresso below.
    estoque::MarcarImpressoUtilizado(Empresa, Modelo, Serie, Numero, Utilizado);
}

bool TSMImpressos::ValidadeImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                    std::int32_t Numero)
{
    return estoque::ValidadeImpresso(Empresa, Modelo, Serie, Numero);
}

std::string TSMImpressos::VerificarSubTipoImpresso(const std::string& Empresa, const std::string& Modelo,
                                                   const std::string& Serie)
{
    return estoque::SubTipoImpresso(Empresa, Modelo, Serie);
}

bool TSMImpressos::ImpressoBloqueadoVenda(const std::string& Empresa, const std::string& Modelo, const std::string& Serie)
{
    auto q = KorvaneServidor->GetDataSet(kSqlBloquearVenda, KorvaneServidor->ConexaoMysqlLeitura(),
                                         Codigos(Empresa, Modelo, Serie));
    // A missing product and a NULL flag both count as not blocked; the value must be exactly 1 to
    // block the sale. The emptiness test has to come first, since the field is read from the
    // current row.
    return !q->IsEmpty() && !q->Fields(0).IsNull() && q->Fields(0).AsInteger() == 1;
}

void TSMImpressos::VerificarProdutoImpressora(std::int32_t Terminal_Id, const std::string& Empresa,
                                              const std::string& Serie, const std::string& Modelo)
{
    // This method receives Serie before Modelo while Codigos takes Modelo before Serie. Both are
    // strings, so a swap here would compile and silently look up the wrong form.
    db::TParamValues valores = Codigos(Empresa, Modelo, Serie);
    valores.push_back({"Terminal", Terminal_Id});
    auto q = KorvaneServidor->GetDataSet(kSqlImpressoraDoProduto, KorvaneServidor->ConexaoMysqlGravacao(), valores);
    // The exception is the sole negative answer; a normal return means that at least one printer
    // is registered for the product at this terminal.
    if (q->IsEmpty())
        throw rtl::Exception("Impressora não cadastrada\r\r SERIE: " + Serie + " MODELO: " + Modelo + " EMPRESA: " + Empresa);
}

// Electronic tickets, fiscal coupons and vouchers have no stock record. A number that is not an
// integer names no form either: False, as for a form without a record.
bool TSMImpressos::SeccionamentoDisponivelImpresso(const std::string& pEmpresa, const std::string& pModelo,
                                                   const std::string& pSerie, const std::string& pBilhete,
                                                   rpc::Out<std::string>& sSeccionamento_Codigo,
                                                   rpc::Out<std::string>& sSeccionamento_Nome)
{
    // Both outputs are cleared before the first test, so each early return of false leaves them
    // empty instead of holding the caller's old values.
    sSeccionamento_Codigo = std::string();
    sSeccionamento_Nome = std::string();
    const std::string modelo = rtl::Trim(pModelo);
    // A model shorter than three characters is taken whole. The printer models built by
    // kSqlImpressoras start with ECF, so agency 0123 with sequence 4 gives ECF012304, which stops
    // here before any query runs.
    const std::string prefixo = modelo.substr(0, 3);
    if (pModelo == "VOUCHER" || prefixo == "BPE" || prefixo == "ECF") return false;
    std::int32_t numero = 0;
    if (!rtl::TryStrToInt(rtl::Trim(pBilhete), numero)) return false;
    db::TParamValues valores = Codigos(pEmpresa, modelo, rtl::Trim(pSerie));
    valores.push_back({"Numero", numero});
    auto q = KorvaneServidor->GetDataSet(kSqlAgenciaDoImpresso, KorvaneServidor->ConexaoMysqlGravacao(), valores);
    if (q->IsEmpty()) return false;
    sSeccionamento_Codigo = q->FieldByName("Codigo").AsString();
    sSeccionamento_Nome = q->FieldByName("Nome").AsString();
    return true;
}
