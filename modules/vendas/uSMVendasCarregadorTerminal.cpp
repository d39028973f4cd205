// TSMVendas: the terminal of an agency, registered on its first call, the printer products of a
// terminal, and the agency with the centralising CNPJ of a company in its state. Tables: Seccionamento,
// Seccionamentopdv (one row per agency and terminal: its unique key), ProdutoImpressora, Produto,
// PessoaEmpresa, ProdutoImpresso, ModeloImpresso, SerieImpresso, PessoaEndereco, Localidade, UF,
// cnpjcentralizador, PessoaJuridica, Pessoa.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"

#include <string>

namespace {

const char* const kSqlTerminal =
    "SELECT S.Id AS Secc_Id, S.Codigo, S.Nome, PDV.Id AS PDV_Id, PDV.Terminal"
    " FROM Seccionamentopdv PDV JOIN Seccionamento S ON S.Id = PDV.Seccionamento_Id"
    " WHERE S.Codigo = :Codigo AND PDV.Terminal = :Terminal";

// The agency is looked up by the insert itself: an agency code that names no agency inserts nothing.
// Two sessions registering one terminal at once meet on the unique key: the second leaves the row
// of the first as it is.
const char* const kSqlRegistrarTerminal =
    "INSERT INTO Seccionamentopdv (Seccionamento_Id, Terminal)"
    " SELECT S.Id, :Terminal FROM Seccionamento S WHERE S.Codigo = :Codigo"
    " ON DUPLICATE KEY UPDATE Seccionamentopdv.Id = Seccionamentopdv.Id";

const char* const kSqlProdutosImpressora =
    "SELECT PI.Id, PI.SeccionamentoPDV_Id, PI.Produto_Id, PR.Codigo AS Produto_Codigo,"
    " PR.Descricao AS Produto_Descricao, PE.Codigo AS Empresa_Codigo, MI.Codigo AS ModeloImpresso_Codigo,"
    " SI.Codigo AS SerieImpresso_Codigo, PI.Impressora"
    " FROM ProdutoImpressora PI"
    " LEFT JOIN Produto PR ON PR.Id = PI.Produto_Id"
    " LEFT JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"
    " LEFT JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id"
    " LEFT JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id"
    " LEFT JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id"
    " WHERE PI.SeccionamentoPDV_Id = :SeccionamentoPDV_Id ORDER BY PI.Impressora";

// The agency's address is the first one of its person; the company side is optional.
const char* const kSqlCNPJCentralizador =
    "SELECT CONCAT(S.Codigo, ' - ', S.Nome) AS AgenciaAutorizada_Nome,"
    " CONCAT_WS(', ', E.Logradouro, E.Numero, E.Bairro) AS AgenciaAutorizada_Endereco,"
    " CONCAT(L.Nome, ' - ', U.Sigla) AS AgenciaAutorizada_Localidade, PJ.CNPJ AS EmpresaEmitenteJuridica_CNPJ,"
    " PP.Nome AS RazaoSocial, PP.NomeUsual AS NomeFantasia"
    " FROM Seccionamento S"
    " LEFT JOIN PessoaEndereco E ON E.Id = (SELECT MIN(X.Id) FROM PessoaEndereco X WHERE X.Pessoa_Id = S.Pessoa_Id)"
    " LEFT JOIN Localidade L ON L.Id = S.Localidade_Id LEFT JOIN UF U ON U.Id = L.UF_Id"
    " LEFT JOIN PessoaEmpresa PE ON PE.Codigo = :Empresa"
    " LEFT JOIN cnpjcentralizador CC ON CC.PessoaEmpresa_Id = PE.Id AND CC.UF_Id = L.UF_Id"
    " LEFT JOIN PessoaJuridica PJ ON PJ.Id = CC.PessoaJuridica_Id"
    " LEFT JOIN Pessoa PP ON PP.Id = PJ.Pessoa_Id"
    " WHERE S.Codigo = :Agencia LIMIT 1";

} // namespace

rtl::Variant TSMVendas::CarregarDadosCNPJCentralizadorAgencia(const std::string& pEmpresa, const std::string& pAgencia)
{
    return KorvaneServidor->ResultOleVariant(kSqlCNPJCentralizador, {{"Empresa", pEmpresa}, {"Agencia", pAgencia}});
}

rtl::Variant TSMVendas::CarregarProdutoImpressora(const std::string& Codigo, const std::string& Terminal)
{
    const db::TParamValues chave{{"Codigo", Codigo}, {"Terminal", Terminal}};
    if (!vendas::Existe(KorvaneServidor->ConexaoMysqlLeitura(), kSqlTerminal, chave))
        vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlRegistrarTerminal, chave);
    return KorvaneServidor->ResultOleVariant(kSqlTerminal, chave);
}

rtl::Variant TSMVendas::CarregarDadosProdutoImpressora(std::int32_t SeccionamentoPDV_Id)
{
    return KorvaneServidor->ResultOleVariant(kSqlProdutosImpressora, {{"SeccionamentoPDV_Id", SeccionamentoPDV_Id}});
}
