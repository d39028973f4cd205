// The server class DSCAgencia and the published methods of TSMAgencia, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/agencia/uSMAgencia.h"

// Publishes the methods of TSMAgencia to remote callers by building one server class on the given
// server. Each entry ties a published name to a pointer to the member function that answers it and
// to the list of its parameter names. The published name is in each case spelled like the member,
// so renaming a member in C++ alone leaves the published string as it was, and changing the string
// alters what callers must ask for. Nothing is executed here beyond the registration itself; the
// members run later, when a call arrives. The entries are grouped by subject, from permissions and
// boardings to refunds and substitutions.
void RegistrarSMAgencia(rpc::TDSServer& server)
{
    // The whole table is one chained expression, closed by the semicolon after the last entry, so
    // a new entry goes before it. Names stand in the order of the member's parameters, and being
    // plain strings, two swapped names still compile. Near-twins differ:
    // RelatorioListaPassageirosNew lists 20 names and RelatorioListaPassageiros 17, so position 16
    // is ImprimeTelefone in the first and CodigoEmbarqueDestino in the second. The settlement
    // lists mostly begin with agency, agent and company, but ListarCartoesTEFCobrador and
    // ListarPassagemCobrador have no Empresa_Codigo. An empty list, as for VerificarNaoEmbarques,
    // marks a method without parameters.
    host::CreateServerClass<TSMAgencia>(server)
        // Permissions
        .Method("VerificarPermissao", &TSMAgencia::VerificarPermissao, {"Permissao", "IdUser"})
        // Boardings
        .Method("GravarEmbarque", &TSMAgencia::GravarEmbarque, {"Agencia_Id", "Viagem_Id", "Usuario_Id"})
        .Method("FecharEmbarque", &TSMAgencia::FecharEmbarque, {"Embarque_Id", "Usuario_Id"})
        .Method("GravarEmbarqueSituacao", &TSMAgencia::GravarEmbarqueSituacao,
                {"Embarque_Id", "Usuario_Id", "Situacao"})
        .Method("AjustarEmbarquesBloqueados", &TSMAgencia::AjustarEmbarquesBloqueados, {})
        .Method("ConsultaEmbarqueAgencia", &TSMAgencia::ConsultaEmbarqueAgencia, {"Dados"})
        .Method("ConsultaVoucherConfigurado", &TSMAgencia::ConsultaVoucherConfigurado, {"Dados"})
        .Method("ListarEmbarques", &TSMAgencia::ListarEmbarques, {"pUsuario_Id", "pDataInicial", "pDataFinal"})
        // Baggage tags
        .Method("InformarEtiquetaEmbarqueAgencia", &TSMAgencia::InformarEtiquetaEmbarqueAgencia, {"ADados"})
        .Method("ExcluirEtiquetaEmbarqueAgencia", &TSMAgencia::ExcluirEtiquetaEmbarqueAgencia, {"ADados"})
        .Method("InformarEtiquetaDesembarqueAgencia", &TSMAgencia::InformarEtiquetaDesembarqueAgencia,
                {"iEmbarqueItemBagagem_Id", "iDesembarqueUsuario_Id", "dDesembarqueDataHora"})
        .Method("QuantidadeDeEtiquetasEmbarqueAgencia", &TSMAgencia::QuantidadeDeEtiquetasEmbarqueAgencia, {"ADados"})
        .Method("ConsultaEmbarqueAgenciaBagagem", &TSMAgencia::ConsultaEmbarqueAgenciaBagagem, {"ADados"})
        .Method("ConsultaEmbarqueAgenciaBagagemItem", &TSMAgencia::ConsultaEmbarqueAgenciaBagagemItem,
                {"iEmbarque_Id", "iPassagem_Id"})
        .Method("ConsultarDesembarqueEtiquetaBagagem", &TSMAgencia::ConsultarDesembarqueEtiquetaBagagem,
                {"sCodigoDesembarque", "sEmpresa", "sModelo", "sSerie", "iNumero"})
        // Non-boarding check
        .Method("VerificarNaoEmbarques", &TSMAgencia::VerificarNaoEmbarques, {})
        .Method("VerificarNaoEmbarquesFiltro", &TSMAgencia::VerificarNaoEmbarquesFiltro, {"pDataInicial", "pDataFinal"})
        // Trip reports and trip operation
        .Method("RelatorioListaPassageirosNew", &TSMAgencia::RelatorioListaPassageirosNew,
                {"AgenciaEmitente_Codigo", "Horario", "DataSaida", "Linha_Codigo", "Sentido", "NumeroMapa", "Carro",
                 "Motorista_Codigo", "Motorista_Nome", "SomenteEmbarque", "SomenteNoOnibus", "MostrarReservas",
                 "MostrarPassagemEstadual", "AgenciaEmitente", "ImprimeTarifa", "ImprimeTelefone",
                 "CodigoEmbarqueDestino", "MostrarOrigemDestino", "MostrarTiposDePassagens", "UsuarioSeccionamento_Id"})
        .Method("RelatorioListaPassageiros", &TSMAgencia::RelatorioListaPassageiros,
                {"AgenciaEmitente_Codigo", "Horario", "DataSaida", "Linha_Codigo", "Sentido", "NumeroMapa", "Carro",
                 "Motorista_Codigo", "Motorista_Nome", "SomenteEmbarque", "SomenteNoOnibus", "MostrarReservas",
                 "MostrarPassagemEstadual", "AgenciaEmitente", "ImprimeTarifa", "CodigoEmbarqueDestino",
                 "UsuarioSeccionamento_Id"})
        .Method("RelatorioEstatisticaPassageiros", &TSMAgencia::RelatorioEstatisticaPassageiros,
                {"AgenciaEmitente_Codigo", "Horario", "Linha_Codigo", "Sentido", "DataSaida", "SomenteEmbarque",
                 "SomenteNoOnibus", "MostrarPassagemEstadual", "MostrarReservas"})
        .Method("RelatorioListaEncomendas", &TSMAgencia::RelatorioListaEncomendas,
                {"AgenciaEmitente_Codigo", "Linha_Codigo", "Sentido", "Horario", "DataSaida", "SomenteDestaAgencia"})
        .Method("RelatorioEstatisticaEncomendas", &TSMAgencia::RelatorioEstatisticaEncomendas,
                {"AgenciaEmitente_Codigo", "Linha_Codigo", "Sentido", "Horario", "DataSaida", "SomenteDestaAgencia"})
        .Method("ConsMotorista", &TSMAgencia::ConsMotorista,
                {"pViagem_id", "pViagemItemID_Origem", "pViagemItemID_Destino"})
        .Method("ConsMotoristaDupla", &TSMAgencia::ConsMotoristaDupla, {"pViagem_id"})
        .Method("ConsResumoViagem", &TSMAgencia::ConsResumoViagem, {"pViagem_id"})
        .Method("ConsVeiculo", &TSMAgencia::ConsVeiculo, {"pViagem_id"})
        .Method("ConsEscalaViagemMotorista", &TSMAgencia::ConsEscalaViagemMotorista,
                {"pViagem_id", "pViagemItemID_Origem", "pViagemItemID_Destino"})
        // Digital wallet
        .Method("ConfirmarSaqueCarteiraDigital", &TSMAgencia::ConfirmarSaqueCarteiraDigital,
                {"cdsDados", "CarteiraDigital_Id", "Seccionamento_Id", "Usuario_Id"})
        .Method("ConsultarExtratoCarteiraDigital", &TSMAgencia::ConsultarExtratoCarteiraDigital, {"Pessoa_Id", "Opcao"})
        .Method("ImprimirExtratoCarteiraDigital", &TSMAgencia::ImprimirExtratoCarteiraDigital, {"Pessoa_Id"})
        // Partner closings
        .Method("VerificarFechamentoParceiro", &TSMAgencia::VerificarFechamentoParceiro, {"pDados"})
        .Method("RegistrarFechamentoParceiroItem", &TSMAgencia::RegistrarFechamentoParceiroItem, {"pDados"})
        .Method("AtualizarFechamentoParceiroItem", &TSMAgencia::AtualizarFechamentoParceiroItem, {"pDados"})
        .Method("AtualizarFechamentoParceiro", &TSMAgencia::AtualizarFechamentoParceiro, {"pDados"})
        .Method("VerificarSaldoAnteriorFechamentoParceiro", &TSMAgencia::VerificarSaldoAnteriorFechamentoParceiro,
                {"pFechamentoParceiro_Id"})
        .Method("ConsultarFechamentoParceiro", &TSMAgencia::ConsultarFechamentoParceiro, {"pDados"})
        .Method("ConsultarFechamentoParceiroItem", &TSMAgencia::ConsultarFechamentoParceiroItem, {"pDados"})
        .Method("ConsultarFechamentoParceiroBoletoGerado", &TSMAgencia::ConsultarFechamentoParceiroBoletoGerado, {"pDados"})
        .Method("VerificarSeccionamentoGlobusParceiro", &TSMAgencia::VerificarSeccionamentoGlobusParceiro, {"pAgencia_Codigo"})
        // Commissions
        .Method("ProcessarComissaoMovimento", &TSMAgencia::ProcessarComissaoMovimento, {"pSeccionamento_Id", "DataFechamento"})
        .Method("RegistrarComissaoMovimento", &TSMAgencia::RegistrarComissaoMovimento,
                {"ComissaoMovimento", "Sessao", "MsgRetorno"})
        .Method("ExisteProcessamentoComissao", &TSMAgencia::ExisteProcessamentoComissao,
                {"pSeccionamento_Id", "pDataInicial", "pDataFinal", "pMsg"})
        .Method("ConsultarComissaoMovimento", &TSMAgencia::ConsultarComissaoMovimento,
                {"pEmpresa_Id", "pSeccionamento_Id", "DataFechamentoInicial", "DataFechamentoFinal"})
        .Method("VerificarComissaoMovimento", &TSMAgencia::VerificarComissaoMovimento,
                {"pEmpresa_Id", "pSeccionamento_Id", "DataFechamento"})
        .Method("ComissaoMovimentoRegistrarValorPago", &TSMAgencia::ComissaoMovimentoRegistrarValorPago,
                {"pComissaoMovimento_Id", "pFechamentoParceiroItem_Id", "pUsuario_Id", "pComissaoValorAPagar"})
        .Method("RetornaComissaoPagaFechamentoParceiroItem", &TSMAgencia::RetornaComissaoPagaFechamentoParceiroItem,
                {"pFechamentoParceiroItem_Id"})
        // Agent settlement lists
        .Method("ListarALPAgente", &TSMAgencia::ListarALPAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarALPDinheiro", &TSMAgencia::ListarALPDinheiro,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarCartoesPagamentoPorLink", &TSMAgencia::ListarCartoesPagamentoPorLink,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarCartoesPOSAgente", &TSMAgencia::ListarCartoesPOSAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarCartoesTEFAgente", &TSMAgencia::ListarCartoesTEFAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarCartoesTEFCobrador", &TSMAgencia::ListarCartoesTEFCobrador,
                {"Agencia_Codigo", "Agente_Codigo", "DataInicio", "DataFim"})
        .Method("ListarCartoesTEFAgenteCancelamento", &TSMAgencia::ListarCartoesTEFAgenteCancelamento,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarChequesAgente", &TSMAgencia::ListarChequesAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPIXTEFAgente", &TSMAgencia::ListarPIXTEFAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPIXTEFAgenteCancelamento", &TSMAgencia::ListarPIXTEFAgenteCancelamento,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarDescontoAgente", &TSMAgencia::ListarDescontoAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarEncomendaAgente", &TSMAgencia::ListarEncomendaAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPlanosDeAcerto", &TSMAgencia::ListarPlanosDeAcerto, {"pPlanoAcerto_Id"})
        .Method("ListarMovtoCartao", &TSMAgencia::ListarMovtoCartao,
                {"Agencia_Codigo", "Agencia_Tipo", "Sigla_UF", "DataInicio", "DataFim"})
        .Method("ListarMovtoCartao_v2", &TSMAgencia::ListarMovtoCartao_v2,
                {"Agencia_Codigo", "Sigla_UF", "DataInicio", "DataFim"})
        .Method("ListarOcorrenciaAgente", &TSMAgencia::ListarOcorrenciaAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim", "Tipo"})
        // Agent settlement totals and checks
        .Method("ValorVendaEmDinheiroAgente", &TSMAgencia::ValorVendaEmDinheiroAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ValorVendaEmCreditoDigitalAgente", &TSMAgencia::ValorVendaEmCreditoDigitalAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ValorVendaEmCartaoZuMaisAgente", &TSMAgencia::ValorVendaEmCartaoZuMaisAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ValorDevolucaoSubstituicaoAgente", &TSMAgencia::ValorDevolucaoSubstituicaoAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("QuantidadePassagemSubstituidaAgente", &TSMAgencia::QuantidadePassagemSubstituidaAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim", "Cobrador"})
        .Method("SeccionamentoExpiraReserva", &TSMAgencia::SeccionamentoExpiraReserva, {"Codigo"})
        .Method("ValorMovimentoOcorrencia", &TSMAgencia::ValorMovimentoOcorrencia,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("VerificarBilhetesComAgente", &TSMAgencia::VerificarBilhetesComAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        // Cash statements
        .Method("ConsultarExtrato", &TSMAgencia::ConsultarExtrato, {"pConsultarExtrato"})
        .Method("ConsultarExtratoTransacaoZucardDinheiro", &TSMAgencia::ConsultarExtratoTransacaoZucardDinheiro,
                {"pConsultarExtrato"})
        // Agent cash-up: tickets, refunds, re-markings and substitutions
        .Method("ListarPassagemAgente", &TSMAgencia::ListarPassagemAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim", "Cobrador",
                 "ApenasCanceladas"})
        .Method("ListarPassagemCobrador", &TSMAgencia::ListarPassagemCobrador,
                {"Agencia_Codigo", "Agente_Codigo", "DataInicio", "DataFim", "MostrarPassSemDataCaixa", "Viagem_Id"})
        .Method("ListarPassagemCobradorVenda", &TSMAgencia::ListarPassagemCobradorVenda, {"Venda_Id"})
        .Method("ListarPassagemVinculoAgente", &TSMAgencia::ListarPassagemVinculoAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPassagemVinculoPorPassagem", &TSMAgencia::ListarPassagemVinculoPorPassagem, {"pPassagem_Id"})
        .Method("ListarPassagensPorVenda", &TSMAgencia::ListarPassagensPorVenda, {"pVenda_id"})
        .Method("ListarPassagensPorVenda_v2", &TSMAgencia::ListarPassagensPorVenda_v2,
                {"pVenda_id", "pSomenteBilhetesNormais"})
        .Method("ListarVendas", &TSMAgencia::ListarVendas,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPassagemDevolucao", &TSMAgencia::ListarPassagemDevolucao,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPassagemDevolucaoCredito", &TSMAgencia::ListarPassagemDevolucaoCredito,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPassagemDevolucaoDinheiro", &TSMAgencia::ListarPassagemDevolucaoDinheiro,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPassagemDevolucaoSCDEmitido", &TSMAgencia::ListarPassagemDevolucaoSCDEmitido,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPassagemDevolucaoSCDBaixado", &TSMAgencia::ListarPassagemDevolucaoSCDBaixado,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarPassagemDevolucaoSolicitacao", &TSMAgencia::ListarPassagemDevolucaoSolicitacao,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim", "eAgrupar"})
        .Method("ListarRemarcacaoAgente", &TSMAgencia::ListarRemarcacaoAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarRemarcacaoPorVenda", &TSMAgencia::ListarRemarcacaoPorVenda, {"pVenda_Id"})
        .Method("ListarSubstituicaoPorVenda", &TSMAgencia::ListarSubstituicaoPorVenda, {"pVenda_Id"})
        // Refund receipt
        .Method("ImprimirDevolucao", &TSMAgencia::ImprimirDevolucao, {"Devolucao_Id"})
        .Method("ListarVendaSubstituicao", &TSMAgencia::ListarVendaSubstituicao,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarVendaSubstituicaoIsenta", &TSMAgencia::ListarVendaSubstituicaoIsenta,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ListarVendaSubstituicaoRequisitada", &TSMAgencia::ListarVendaSubstituicaoRequisitada,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"});
}
