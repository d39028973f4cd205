// The wire contract of TSMPagamento: every published method with its parameters (direction, name,
// type) and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/pagamento/uSMPagamento.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// In the order the server lists them (by name, without regard to case), after the provider calls
// every server module publishes.
const char* const kContrato[] = {
    // Payment link (DadosLinkDePagamento sorts before DevolucaoVendaZuCard)
    "DadosLinkDePagamento(iVenda_Id: int32, iPessoa_Id: int32, sPessoaTelefone: string, sPessoaEmail: string,"
    " dValorTotal: currency, eSubstituicao: bool, iPassagem_Id: int32, temMulta: bool): variant",
    "DevolucaoVendaZuCard(iVenda_Id: int32, vValor: currency): bool",
    // Anti-fraud analysis
    "EnviarAnaliseAntiFraude(Parametros: object): bool",
    // Payment link
    "GerarLinkDePagamento(iVenda_Id: int32, iPessoa_Id: int32, sPessoaTelefone: string, sPessoaEmail: string,"
    " dValorTotal: currency): variant",
    "GerarLinkDePagamentoSubstituicao(iVenda_Id: int32, iPessoa_Id: int32, sPessoaTelefone: string,"
    " sPessoaEmail: string, dValorTotal: currency, iPassagem_Id: int32, temMulta: bool): variant",
    // Sale payment writers
    "GerarPagamento(pPagamento: json, out Resultado: int32): bool",
    "GerarPagamento_Empresa(pPagamento: json, out Resultado: int32): bool",
    "GerarPagamento_EmpresaV2(pPagamento: json, out Resultado: int32): bool",
    "GerarPagamentoDinheiro(iVenda_Id: int32, iUsuario_Id: int32, cValor: currency): bool",
    "GerarPagamentoDinheiro_Empresa(iVenda_Id: int32, iUsuario_Id: int32, iEmpresa_Id: int32, cValor: currency): bool",
    "GravarEncomendaPagamento(pEncomenda_Id: int32, cTipo: string, vValor: currency): bool",
    // Terminal transactions
    "GravarTransacaoTEF(var pVendaPagamento: object): void",
    "GravarTransacaoTEF_Empresa(var pVendaPagamento: object): void",
    "GravarTransacaoTEFManual(var pVendaPagamento: object): void",
    "GravarTransacaoTEFManual_Empresa(var pVendaPagamento: object): void",
};

TEST(PagamentoRegistro, PublishedMethodsMatchTheGoldenList)
{
    std::string classe;
    const std::vector<std::string> publicados =
        korvane::test::ContratoPublicado(&RegistrarSMPagamento, "TSMPagamento", classe);
    EXPECT_EQ(classe, "DSPagamento");
    std::vector<std::string> esperados = korvane::test::MetodosDoProvider();
    esperados.insert(esperados.end(), std::begin(kContrato), std::end(kContrato));
    EXPECT_EQ(publicados, esperados);
}

} // namespace
