// The published methods of TSMVendas and TSMImpressos with their parameter names, directions and
// types: the wire contract with the point of sale. A method added, dropped or renamed by mistake
// fails here.
#include "modules/impressos/uSMImpressos.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// The sorted contract of a module, and its golden list: its own methods and the provider calls that
// every server module publishes.
std::vector<std::string> Ordenado(std::vector<std::string> v)
{
    // Both sides of a comparison pass through this sort, so the order in which a module registers
    // its methods does not matter. Duplicates stay in, so a method published twice makes the lists
    // differ in length. The order is by character code: "AS_" comes before "AcertoTEF", and
    // "AcertoTEF(" before "AcertoTEF_PorEmpresa(", since '(' is lower than '_'. The parameter is a
    // copy, so the caller's list keeps its order.
    std::sort(v.begin(), v.end());
    return v;
}

// Takes only a module's own methods and adds the seven provider calls, so these are written once
// for both modules. A change to one of their signatures therefore fails both comparisons of the
// test below.
std::vector<std::string> ComChamadasDoProvider(std::vector<std::string> proprios)
{
    // Appending at the end is enough, because the sort afterwards puts each entry in its place.
    // The texts are compared character by character: spaces, upper and lower case, parameter names
    // and the type after each colon all count.
    proprios.insert(proprios.end(), {
            "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
            "AS_DataRequest(ProviderName: string, Data: variant): variant",
            "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
            "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
            "AS_GetProviderNames(): variant",
            "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
            "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
    });
    return Ordenado(proprios);
}

} // namespace

// Each entry is one whole signature: name, parameters in order, then the result after the last
// colon, with void where nothing is returned. A parameter marked var travels both ways, one marked
// out only comes back, and one without a mark only goes in. Similar methods can differ in a single
// type: ConfirmarMarcacaoPoltrona takes FHorarioConfirmar as json, while
// ConfirmarMarcacaoPoltronaFast takes it as object. An intended change to a published method needs
// the same change in this list.
TEST(VendasRegistro, PublishedMethodsOfDSCVendasAndDSCImpressos)
{
    // Filled by ContratoPublicado with the class name under which the module is published. Both
    // calls below share this one variable, so each name must be checked before the next call
    // replaces it.
    std::string classe;
    // The whole lists are compared at once, so a missing method, an extra one and a changed
    // signature all fail this single check. A renamed parameter shows up as one text missing and
    // another one added. The entries are grouped by subject for the reader only; a new one may go
    // into any group, since the helper sorts them before the comparison.
    EXPECT_EQ(Ordenado(ContratoPublicado(&RegistrarSMVendas, "TSMVendas", classe)),
              ComChamadasDoProvider({
                  "VerificarPermissao(Permissao: string, IdUser: int32): bool",
                  // Ticket records
                  "GravarVendaItemReservaPublic(Venda: int32, Reserva: int32): void",
                  "BuscarPassagemConfirmacao(Empresa: string, Modelo: string, Serie: string, Bilhete: string): variant",
                  // Seat-marking checks and the special seats of a departure
                  "HorarioMarcarPoltronaFast(var FHorarioMarcarPoltrona: json, out fMsg: string): bool",
                  "HorarioMarcarPoltrona_V2(var FHorarioMarcarPoltrona: json, out fMsg: string): bool",
                  "VerificarPoltronaEspecial(Linha_Codigo: string, Sentido: string, TipoGratuidade: string, CodOrigem: string, CodDestino: string, DataSaida: datetime, HoraSaida: datetime, QtdOfertada: int32): bool",
                  "VerificaPoltronaEspecialPorTipoBilhete(Linha_Codigo: string, Sentido: string, TipoBilhete: string, CodOrigem: string, CodDestino: string, DataSaida: datetime, HoraSaida: datetime, QtdOfertada: int32): bool",
                  // Ticket series, issuer and ticket look-ups
                  "BPe_CalcularSerieBilheteUF(Agencia: string, Empresa: string, Modelo: string, UF: string): object",
                  "VerificarEmpresaEmitenteBPe(Empresa_Codigo: string, Seccionamento_Codigo: string): bool",
                  "VerificarPassagem(Empresa: string, Modelo: string, Serie: string, Bilhete: string): variant",
                  "VendaPorDataViagemVigencia(DataViagem: datetime): bool",
                  // Seat confirmations priced by the fare module
                  "ConfirmarMarcacaoPoltronaFast(var FHorarioConfirmar: object, var FcdsPassagem: variant, out fMsg: string): bool",
                  // Seat confirmation at the point of sale
                  "ConfirmarMarcacaoPoltronaPDV(var FJSONHorarioConfirmar: json, var FcdsPassagem: variant, out fMsg: string): bool",
                  // Card-operator postings of a sale
                  "ZucardVendaTransacaoCartao(iTipo: string, iSeccionamento_Id: int32, iVenda_Id: int32, iALP_Id: int32, iDevolucaoPassagem_Id: int32, cValor: currency, iObservacao: string): void",
                  "VendaCartaoZuCARD(iVenda_Id: int32, out vValor: currency): bool",
                  "CancelamentoCartaoZuCARD(iSeccionamento_Id: int32, iVenda_Id: int32, iALP_Id: int32, cValor: currency): void",
                  // List and simultaneous-operation confirmations
                  "ConfirmarMarcacaoPoltrona(var FHorarioConfirmar: json, var FcdsPassagem: variant, var FcdsMarcacaoNova: variant, var FcdsMarcacaoConexao: variant, out fMsg: string, fVendaCasada: bool, FIdaEVolta: bool): bool",
                  "ConfirmarMarcacaoPoltronaClasseTarifaria(var FHorarioConfirmar: json, var FcdsPassagem: variant, var FcdsMarcacaoNova: variant, var FcdsMarcacaoConexao: variant, out fMsg: string, fVendaCasada: bool, FIdaEVolta: bool): bool",
                  "ConfirmarMarcacaoSubstituicaoOperacaoSimultanea(var FHorarioConfirmar: json, var FcdsPassagem: variant, var FcdsMarcacaoNova: variant, var FcdsMarcacaoConexao: variant, out fMsg: string, FVendaCadada: bool, FIdaEVolta: bool): bool",
                  "ConfirmarMarcacaoPoltronaOperacaoSimultanea(var FHorarioConfirmar: object, var FcdsPassagem: variant, out fMsg: string): bool",
                  // Dynamic-pricing seat confirmations
                  "ConfirmarMarcacaoPoltronaFastPrecificacao(var FHorarioConfirmar: object, var FcdsPassagem: variant, out fMsg: string): bool",
                  "ConfirmarMarcacaoPoltronaFastPrecificacaoV2(var FHorarioConfirmar: object, var FcdsPassagem: variant, out fMsg: string): bool",
                  "ConfirmarMarcacaoPoltronaFastPrecificacaoV3(var FHorarioConfirmar: object, var FcdsPassagem: variant, out fMsg: string): bool",
                  // List confirmation priced by the fare module
                  "ConfirmarMarcacaoPoltrona_v3(var FHorarioConfirmar: json, var FcdsPassagem: variant, var FcdsMarcacaoNova: variant, var FcdsMarcacaoConexao: variant, out fMsg: string, fVendaCasada: bool, FIdaEVolta: bool): bool",
                  // Legacy settlement records
                  "GravarAcertoTEFAposConfirmarTransacao(var TEF: object, iVenda_Id: int32, sEmpresa: string): bool",
                  "GravarAcertoTEFAposConfirmarTransacaoNew(var TEF: object): void",
                  "AcertoTEF_PorEmpresa(pEmpresa: string, pAcerto: json, out Resultado: int32): bool",
                  "AcertoTEF(pAcerto: json, out Resultado: int32): bool",
                  "VendaConfirmadaPlanoAcerto(pVenda_Id: int32, pSeccionamento_Id: int32, pValorVenda: double): bool",
                  "VendaConfirmadaPlanoAcertoNEW(pVenda_Id: int32, pSeccionamento_Id: int32, pValorVenda: double, out pDados: variant): bool",
                  "ALPTelevendaConfirmadaPlanoAcerto(pALP_Id: int32, pSeccionamento_Id: int32, pValorVenda: double, out pDados: variant): bool",
                  // Card records and receipts of the payment forms
                  "CarregarCaixaCartao(pSeccionamento_Id: int32): variant",
                  "CarregarComprovanteTEF(pVenda_Id: int32): variant",
                  "TransacaoTEFNSU(pVenda_Id: int32): variant",
                  "ProcessarCaixaCartao(pAcertoTEF_Id: int32, pAgencia: string): void",
                  "IncluirVendaParcelamentoExcecaoItem(iVendaParcelamentoExcecao_Id: int32, iVenda_Id: int32): bool",
                  // Loyalty transaction and payment check of a sale
                  "GravarTransacaoFidelidade(Venda_Id: int32): void",
                  "ValidarVendaPagamento(pVenda_Id: int32): bool",
                  // Travel insurance
                  "CarregarSeguroViagemPorPassagem(iPassagem_Id: int32): variant",
                  "CarregarSeguroViagemImpressao(iPassagem_Id: int32): variant",
              }));
    // The name seen by the caller differs from the "TSMVendas" passed in. This check has to stand
    // before the next ContratoPublicado call, which writes to the same variable.
    EXPECT_EQ(classe, "DSCVendas");
    // One method of its own and the seven provider calls make eight entries in all. Utilizado is
    // an input like the others and the result is void, so the caller gets no value back.
    EXPECT_EQ(Ordenado(ContratoPublicado(&RegistrarSMImpressos, "TSMImpressos", classe)),
              ComChamadasDoProvider(
                  {"MarcarImpressoUtilizado(Empresa: string, Modelo: string, Serie: string, Numero: int32, Utilizado: bool): void"}));
    // The variable still held "DSCVendas" before the second call, so this also shows that the call
    // replaced the name and did not leave the old one standing.
    EXPECT_EQ(classe, "DSCImpressos");
}
