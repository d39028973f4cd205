// The wire contract of TSMPagamento: every published method with its parameters (direction, name,
// type) and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "modules/pagamento/uSMPagamento.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <string>
#include <vector>

namespace {

// By family, beside the provider calls every server module publishes; compared in the order the server
// lists them all (by name, without regard to case).
const char* const kContrato[] = {
    "DevolucaoVendaZuCard(iVenda_Id: int32, vValor: currency): bool",
    // Instalments and payment deletion
    "ExcluirVendaPagamento(pParametros: object): bool",
    "ExisteConfiguracoresDeParcelamento(iVenda_Id: int32, pAgencia_Codigo: string, pDataVenda: datetime, out pValorMinimo: currency, out pParcelaMaxima: int32): bool",
    "FormaPagamentoCartaoCredito(iFormaPagamento: int32): variant",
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
    // Payment forms of a sale
    "RetornarFormasDePagamento(pVenda_Id: int32): variant",
    "SituacaoPagamento(iVendaPagamento_Id: int32): variant",
    "VendaPagamento(pVenda_Id: int32): variant",
    "ValidarFormasDePagamentoDaVenda(iVenda_Id: int32, out cValorVenda: currency, out cValorFormas: currency, out cDiferenca: currency): bool",
    "VendaLinkDePagamento(iVenda_Id: int32): bool",
    "VendaPIX(iVenda_Id: int32): bool",
    // Payment forms and payment queries
    "ConsFormaPagamento(dDataVenda: datetime, iSeccionamento_Id: int32, sSistema: string, sOperacao: string): variant",
    "ConsFormaPagamento_V2(dDataVenda: datetime, iSeccionamento_Id: int32, sSistema: string, sOperacao: string, vValor: currency): variant",
    "ConsultarVendaPagamento(pPassagem_Id: int32, pVenda_Id: int32): variant",
    "CarregarLinkDePagamento(iVenda_Id: int32): variant",
    "CarregarPagamentoTransacaoCartao(iVenda_Id: int32, out eTelevenda: bool): variant",
    "ConsultarAnaliseAntiFraude(iVenda_Id: int32): bool",
    "BuscarCVVDigitado(URL: string, Usuario: string, Senha: string, Ramal: string, TipoChamada: string): string",
    // Sale confirmation and apportionment
    "AplicarResiduoDePagamentoNoUltimoItem(pVenda_Id: int32): void",
    "ConfirmarPagamento(pVenda_Id: int32, pValorDesconto: currency, pDescontoPercentual: currency,"
    " pValorAcrescimo: currency, eMultiEmpresa: bool, pEmpresaCodigo: string, pDescontoMsg: string): bool",
    "ConfirmarVenda(pVenda_Id: int32): bool",
    "ConfirmarVendaPagamento_Id(ADados: object): bool",
    // Payment link and anti-fraud analysis
    "DadosLinkDePagamento(iVenda_Id: int32, iPessoa_Id: int32, sPessoaTelefone: string, sPessoaEmail: string,"
    " dValorTotal: currency, eSubstituicao: bool, iPassagem_Id: int32, temMulta: bool): variant",
    "GerarLinkDePagamento(iVenda_Id: int32, iPessoa_Id: int32, sPessoaTelefone: string, sPessoaEmail: string,"
    " dValorTotal: currency): variant",
    "GerarLinkDePagamentoSubstituicao(iVenda_Id: int32, iPessoa_Id: int32, sPessoaTelefone: string,"
    " sPessoaEmail: string, dValorTotal: currency, iPassagem_Id: int32, temMulta: bool): variant",
    "EnviarAnaliseAntiFraude(Parametros: object): bool",
};

TEST(PagamentoRegistro, PublishedMethodsMatchTheGoldenList)
{
    std::string classe;
    const std::vector<std::string> publicados =
        korvane::test::ContratoPublicado(&RegistrarSMPagamento, "TSMPagamento", classe);
    EXPECT_EQ(classe, "DSPagamento");
    std::vector<std::string> esperados = korvane::test::MetodosDoProvider();
    // The server's order (by name, without regard to case) over the provider calls and the module's own
    // methods together, so the golden list may keep its families together.
    esperados.insert(esperados.end(), std::begin(kContrato), std::end(kContrato));
    std::sort(esperados.begin(), esperados.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    EXPECT_EQ(publicados, esperados);
}

} // namespace
