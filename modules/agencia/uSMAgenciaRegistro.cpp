// The server class DSCAgencia and the published methods of TSMAgencia, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/agencia/uSMAgencia.h"

void RegistrarSMAgencia(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMAgencia>(server, "TSMAgencia")
        // Permissions
        .Method("VerificarPermissao", &TSMAgencia::VerificarPermissao, {"Permissao", "IdUser"})
        // Boardings
        .Method("GravarEmbarque", &TSMAgencia::GravarEmbarque, {"Agencia_Id", "Viagem_Id", "Usuario_Id"})
        .Method("FecharEmbarque", &TSMAgencia::FecharEmbarque, {"Embarque_Id", "Usuario_Id"})
        .Method("GravarEmbarqueSituacao", &TSMAgencia::GravarEmbarqueSituacao, {"Embarque_Id", "Usuario_Id", "Situacao"})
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
        .Method("ConsMotorista", &TSMAgencia::ConsMotorista, {"pViagem_id", "pViagemItemID_Origem", "pViagemItemID_Destino"})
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
        // Agent settlement lists
        .Method("ListarOcorrenciaAgente", &TSMAgencia::ListarOcorrenciaAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim", "Tipo"})
        // Agent settlement totals and checks
        .Method("ValorVendaEmDinheiroAgente", &TSMAgencia::ValorVendaEmDinheiroAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ValorVendaEmCreditoDigitalAgente", &TSMAgencia::ValorVendaEmCreditoDigitalAgente,
                {"Agencia_Codigo", "Agente_Codigo", "Empresa_Codigo", "DataInicio", "DataFim"})
        .Method("ValorVendaEmCartaoZuMaisAgente", &TSMAgencia::ValorVendaEmCartaoZuMaisAgente,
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
                {"pConsultarExtrato"});
}
