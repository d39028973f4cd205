// The published methods of TSMAgencia with their parameter names, directions and types: the wire
// contract with the point of sale. A method added, dropped or renamed by mistake fails here.
#include "modules/agencia/uSMAgencia.h"
#include "tests/support/ContratoPublicado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;

// Holds the published methods against a written list with one signature per method, both sides
// sorted so that only the content counts. A deliberate change to a published method, be it a new
// parameter, another type or a new name, therefore goes together with the same change in the list
// below. The assertions look at signatures alone: none of them says anything about what a method
// returns or which rows it reads, so a method can pass here and still give a wrong answer.
TEST(AgenciaRegistro, PublishedMethodsOfDSCAgencia)
{
    // Starts empty and gets its value from the call below, which hands back two things: the
    // signatures as its return value and the published class name through this argument. If the
    // call left it untouched, the check of the name would fail on the empty text.
    std::string classe;
    // The registration function itself is passed in, so the signatures come from the module's own
    // registration and not from a second copy kept for the tests. They are compared as plain text
    // later on, which makes the notation part of the comparison: the colon and blank before a
    // type, the comma and blank between parameters, and "void" for a method without a result. A
    // change to that notation in the helper would make the entries here differ although no method
    // had changed.
    std::vector<std::string> publicados = ContratoPublicado(&RegistrarSMAgencia, "TSMAgencia", classe);
    // The name given is TSMAgencia and the name expected back is DSCAgencia: the implementing
    // class and the published class are called differently. The end-to-end helpers address a
    // remote call by class and method, as "classe.metodo" over TCP and as a path with both names
    // over REST, so another published name would affect all the methods at once even with every
    // signature unchanged. EXPECT_EQ lets the test go on, so a wrong class name and a wrong list
    // show up in the same run.
    EXPECT_EQ(classe, "DSCAgencia");
    // Sorting makes the order of registration irrelevant, so registrations can be regrouped
    // without touching this test. Nothing removes duplicates: a signature registered twice stays
    // as two equal neighbours, the list is one longer than expected and the comparison fails. The
    // order is by character code, with capitals before small letters, so "AS_RowRequest" comes
    // before "AjustarEmbarquesBloqueados" because "S" (83) is below "j" (106).
    std::sort(publicados.begin(), publicados.end());
    // An entry is the method's name, its parameters in declared order as "name: type", and the
    // result type. "out" or "var" stands in front of a parameter that carries a value back:
    // RegistrarComissaoMovimento returns a bool and also a text in "out MsgRetorno". Similar
    // methods are not alike in detail, so copy entries with care. Sentido is a string in
    // RelatorioEstatisticaEncomendas but an int32 in RelatorioEstatisticaPassageiros, and the two
    // take Horario and Linha_Codigo in opposite order. Case counts too: ListarPassagensPorVenda
    // has pVenda_id, ListarRemarcacaoPorVenda has pVenda_Id.
    std::vector<std::string> esperados = {
        "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
        "AS_DataRequest(ProviderName: string, Data: variant): variant",
        "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
        "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
        "AS_GetProviderNames(): variant",
        "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
        "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
        "AjustarEmbarquesBloqueados(): void",
        "ConsEscalaViagemMotorista(pViagem_id: int32, pViagemItemID_Origem: int32, pViagemItemID_Destino: int32): variant",
        "ConsMotorista(pViagem_id: int32, pViagemItemID_Origem: int32, pViagemItemID_Destino: int32): variant",
        "ConsMotoristaDupla(pViagem_id: int32): variant",
        "ConsResumoViagem(pViagem_id: int32): variant",
        "ConsVeiculo(pViagem_id: int32): variant",
        "ConsultaEmbarqueAgencia(Dados: object): variant",
        "ConsultaEmbarqueAgenciaBagagem(ADados: object): variant",
        "ConsultaEmbarqueAgenciaBagagemItem(iEmbarque_Id: int32, iPassagem_Id: int32): variant",
        "ConsultaVoucherConfigurado(Dados: object): variant",
        "ConsultarDesembarqueEtiquetaBagagem(sCodigoDesembarque: string, sEmpresa: string, sModelo: string, sSerie: string, iNumero: int32): variant",
        "ExcluirEtiquetaEmbarqueAgencia(ADados: object): bool",
        "FecharEmbarque(Embarque_Id: int32, Usuario_Id: int32): void",
        "GravarEmbarque(Agencia_Id: int32, Viagem_Id: int32, Usuario_Id: int32): int32",
        "GravarEmbarqueSituacao(Embarque_Id: int32, Usuario_Id: int32, Situacao: string): void",
        "InformarEtiquetaDesembarqueAgencia(iEmbarqueItemBagagem_Id: int32, iDesembarqueUsuario_Id: int32, dDesembarqueDataHora: datetime): bool",
        "InformarEtiquetaEmbarqueAgencia(ADados: object): bool",
        "ListarEmbarques(pUsuario_Id: int32, pDataInicial: datetime, pDataFinal: datetime): variant",
        "QuantidadeDeEtiquetasEmbarqueAgencia(ADados: object): int32",
        "RelatorioEstatisticaEncomendas(AgenciaEmitente_Codigo: string, Linha_Codigo: string, Sentido: string, Horario: string, DataSaida: datetime, SomenteDestaAgencia: bool): variant",
        "RelatorioEstatisticaPassageiros(AgenciaEmitente_Codigo: string, Horario: string, Linha_Codigo: string, Sentido: int32, DataSaida: datetime, SomenteEmbarque: bool, SomenteNoOnibus: bool, MostrarPassagemEstadual: bool, MostrarReservas: bool): variant",
        "RelatorioListaEncomendas(AgenciaEmitente_Codigo: string, Linha_Codigo: string, Sentido: string, Horario: string, DataSaida: datetime, SomenteDestaAgencia: bool): variant",
        "RelatorioListaPassageiros(AgenciaEmitente_Codigo: string, Horario: string, DataSaida: datetime, Linha_Codigo: string, Sentido: int32, NumeroMapa: string, Carro: string, Motorista_Codigo: string, Motorista_Nome: string, SomenteEmbarque: bool, SomenteNoOnibus: bool, MostrarReservas: bool, MostrarPassagemEstadual: bool, AgenciaEmitente: bool, ImprimeTarifa: bool, CodigoEmbarqueDestino: bool, UsuarioSeccionamento_Id: int32): variant",
        "RelatorioListaPassageirosNew(AgenciaEmitente_Codigo: string, Horario: string, DataSaida: datetime, Linha_Codigo: string, Sentido: int32, NumeroMapa: string, Carro: string, Motorista_Codigo: string, Motorista_Nome: string, SomenteEmbarque: bool, SomenteNoOnibus: bool, MostrarReservas: bool, MostrarPassagemEstadual: bool, AgenciaEmitente: bool, ImprimeTarifa: bool, ImprimeTelefone: bool, CodigoEmbarqueDestino: bool, MostrarOrigemDestino: bool, MostrarTiposDePassagens: bool, UsuarioSeccionamento_Id: int32): variant",
        "VerificarNaoEmbarques(): variant",
        "VerificarNaoEmbarquesFiltro(pDataInicial: datetime, pDataFinal: datetime): variant",
        "VerificarPermissao(Permissao: string, IdUser: int32): bool",
        // Digital wallet
        "ConfirmarSaqueCarteiraDigital(cdsDados: variant, CarteiraDigital_Id: int32, Seccionamento_Id: int32, Usuario_Id: int32): bool",
        "ConsultarExtratoCarteiraDigital(Pessoa_Id: int32, Opcao: int32): variant",
        "ImprimirExtratoCarteiraDigital(Pessoa_Id: int32): variant",
        // Partner closings
        "VerificarFechamentoParceiro(pDados: object): int32",
        "RegistrarFechamentoParceiroItem(pDados: object): void",
        "AtualizarFechamentoParceiroItem(pDados: object): void",
        "AtualizarFechamentoParceiro(pDados: object): void",
        "VerificarSaldoAnteriorFechamentoParceiro(pFechamentoParceiro_Id: int32): void",
        "ConsultarFechamentoParceiro(pDados: object): variant",
        "ConsultarFechamentoParceiroItem(pDados: object): variant",
        "ConsultarFechamentoParceiroBoletoGerado(pDados: object): variant",
        "VerificarSeccionamentoGlobusParceiro(pAgencia_Codigo: string): variant",
        // Commissions
        "ProcessarComissaoMovimento(pSeccionamento_Id: int32, DataFechamento: datetime): variant",
        "RegistrarComissaoMovimento(ComissaoMovimento: variant, Sessao: object, out MsgRetorno: string): bool",
        "ExisteProcessamentoComissao(pSeccionamento_Id: int32, pDataInicial: datetime, pDataFinal: datetime, out pMsg: string): bool",
        "ConsultarComissaoMovimento(pEmpresa_Id: int32, pSeccionamento_Id: int32, DataFechamentoInicial: datetime, DataFechamentoFinal: datetime): variant",
        "VerificarComissaoMovimento(pEmpresa_Id: int32, pSeccionamento_Id: int32, DataFechamento: datetime): variant",
        "ComissaoMovimentoRegistrarValorPago(pComissaoMovimento_Id: int32, pFechamentoParceiroItem_Id: int32, pUsuario_Id: int32, pComissaoValorAPagar: currency): void",
        "RetornaComissaoPagaFechamentoParceiroItem(pFechamentoParceiroItem_Id: int32): currency",
        // Agent settlement
        "ConsultarExtrato(var pConsultarExtrato: object): variant",
        "ConsultarExtratoTransacaoZucardDinheiro(var pConsultarExtrato: object): variant",
        "ValorVendaEmDinheiroAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): currency",
        "ValorVendaEmCreditoDigitalAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): currency",
        "ValorVendaEmCartaoZuMaisAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): currency",
        "ValorDevolucaoSubstituicaoAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): currency",
        "QuantidadePassagemSubstituidaAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime, Cobrador: bool): int32",
        "SeccionamentoExpiraReserva(Codigo: string): int32",
        "ValorMovimentoOcorrencia(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): currency",
        "VerificarBilhetesComAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarALPAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarALPDinheiro(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarCartoesPagamentoPorLink(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarCartoesPOSAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarCartoesTEFAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarCartoesTEFAgenteCancelamento(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarChequesAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPIXTEFAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPIXTEFAgenteCancelamento(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarDescontoAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarEncomendaAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarCartoesTEFCobrador(Agencia_Codigo: string, Agente_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPlanosDeAcerto(pPlanoAcerto_Id: int32): variant",
        "ListarMovtoCartao(Agencia_Codigo: string, Agencia_Tipo: string, Sigla_UF: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarMovtoCartao_v2(Agencia_Codigo: string, Sigla_UF: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarOcorrenciaAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime, Tipo: string): variant",
        // Agent cash-up: tickets, refunds, re-markings and substitutions
        "ListarPassagemAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime, Cobrador: bool, ApenasCanceladas: bool): variant",
        "ListarPassagemCobrador(Agencia_Codigo: string, Agente_Codigo: string, DataInicio: datetime, DataFim: datetime, MostrarPassSemDataCaixa: bool, Viagem_Id: int32): variant",
        "ListarPassagemCobradorVenda(Venda_Id: int32): variant",
        "ListarPassagemVinculoAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPassagemVinculoPorPassagem(pPassagem_Id: int32): variant",
        "ListarPassagensPorVenda(pVenda_id: int32): variant",
        "ListarPassagensPorVenda_v2(pVenda_id: int32, pSomenteBilhetesNormais: bool): variant",
        "ListarVendas(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPassagemDevolucao(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPassagemDevolucaoCredito(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPassagemDevolucaoDinheiro(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPassagemDevolucaoSCDEmitido(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPassagemDevolucaoSCDBaixado(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarPassagemDevolucaoSolicitacao(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime, eAgrupar: bool): variant",
        "ListarRemarcacaoAgente(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarRemarcacaoPorVenda(pVenda_Id: int32): variant",
        "ListarSubstituicaoPorVenda(pVenda_Id: int32): variant",
        "ListarVendaSubstituicao(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarVendaSubstituicaoIsenta(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
        "ListarVendaSubstituicaoRequisitada(Agencia_Codigo: string, Agente_Codigo: string, Empresa_Codigo: string, DataInicio: datetime, DataFim: datetime): variant",
    };
    // The list above is grouped by subject, not by name: ConfirmarSaqueCarteiraDigital stands
    // after VerificarPermissao, for example. It needs the same sort as the published side, or the
    // two would differ in order with equal content. A new entry can therefore go wherever it fits
    // its group. Where one name begins another, the shorter comes first, since "(" (40) is below
    // "_" (95) and the letters: "ListarMovtoCartao(" sorts before "ListarMovtoCartao_v2(".
    std::sort(esperados.begin(), esperados.end());
    // Vectors are equal only with the same size and equal strings at every position, so this one
    // check covers an added, a dropped, a renamed and a retyped method. A single int32 turned into
    // a string is enough to fail it. GoogleTest prints just the first 32 elements of a long
    // container, so when the difference lies further down the alphabet, say in one of the
    // Verificar methods, the message shows that the lists differ but not the entry that does;
    // comparing the sorted lists separately finds it.
    EXPECT_EQ(publicados, esperados);
}
