// The server class DSCAlp and the published methods of TSMAlp, with their parameter names (the wire
// contract with the point of sale). BuscarPassagemAtend and VerificarPassagemPendenteCX take a
// connection, which does not travel, and are not published.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Pessoa.h"
#include "modules/alp/uSMAlp.h"
#include "modules/alp/uSMAlpOO.h"

#include <boost/json/array.hpp>

void RegistrarSMAlp(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMAlp>(server)
        // Passengers
        .Method("CarregarPassageirosRequisitadaItinerario", &TSMAlp::CarregarPassageirosRequisitadaItinerario,
                {"AlpPassagem_Id"})
        .Method("InserirPassageirosAlp", &TSMAlp::InserirPassageirosAlp, {"cds", "AlpPassagem_Id", "Tipo"})
        .Method("CarregarPassageirosAlp", &TSMAlp::CarregarPassageirosAlp, {"AlpPassagem_Id", "Tipo"})
        .Method("CarregarPassageirosRequisitada", &TSMAlp::CarregarPassageirosRequisitada, {"Alp_Id"})
        .Method("VerificarIncluirPassageirosAlpReserva", &TSMAlp::VerificarIncluirPassageirosAlpReserva,
                {"Reserva_Id", "Nome", "Documento", "NumDoc", "OrgExp", "DataNascimento"})
        .Method("CarregarPassageiroWeb", &TSMAlp::CarregarPassageiroWeb, {"Itinerario_Id", "Nome", "CPF"})
        .Method("CarregarDadosPassageiroWeb", &TSMAlp::CarregarDadosPassageiroWeb, {"pALPPassagem_Id"})
        // Agencies and parts of an itinerary
        .Method("AlterarAgenciaEmitente", &TSMAlp::AlterarAgenciaEmitente, {"Alp_Id", "Seccionamento_Id"})
        .Method("AlterarAgenciaDestino", &TSMAlp::AlterarAgenciaDestino, {"Alp_Id", "Seccionamento_Id"})
        .Method("AlterarAgenciaEmitenteCP", &TSMAlp::AlterarAgenciaEmitenteCP, {"Alp_Id", "Seccionamento_Id"})
        .Method("AlterarAgenciaEmitenteDevolucacao", &TSMAlp::AlterarAgenciaEmitenteDevolucacao,
                {"Alp_Id", "Seccionamento_Id"})
        .Method("InserirAdicionais", &TSMAlp::InserirAdicionais, {"AlpPassagem_Id", "TipoAdicionalTarifa_Id", "Valor"})
        .Method("DeletarAdicionais", &TSMAlp::DeletarAdicionais, {"AlpPassagem_Id"})
        .Method("InserirDescontos", &TSMAlp::InserirDescontos, {"AlpPassagem_Id", "Tipo", "TipoTarifa", "Valor"})
        .Method("DeletarDescontos", &TSMAlp::DeletarDescontos, {"AlpPassagem_Id"})
        .Method("ExcluirAlpPassagemBPe", &TSMAlp::ExcluirAlpPassagemBPe, {"ALPPassagem_Id"})
        .Method("ExcluirAlpPassagemRequisicao", &TSMAlp::ExcluirAlpPassagemRequisicao, {"AlpPassagem_Id"})
        .Method("ExcluirVinculoCheckinALPPassagem", &TSMAlp::ExcluirVinculoCheckinALPPassagem, {"ALPPassagem_Id"})
        // Look-ups
        .Method("VerificaItinerarioAdicional", &TSMAlp::VerificaItinerarioAdicional, {"Id"})
        .Method("VerificaItinerarioDesconto", &TSMAlp::VerificaItinerarioDesconto, {"Id"})
        .Method("ExisteAlpPassagemEmitida", &TSMAlp::ExisteAlpPassagemEmitida, {"pAlpPassagem_Id"})
        .Method("ExisteAlpPassagemBPeAutorizado", &TSMAlp::ExisteAlpPassagemBPeAutorizado, {"ALPPassagem_Id"})
        .Method("VerificarCheckinALPPassagem", &TSMAlp::VerificarCheckinALPPassagem, {"ALPPassagem_Id"})
        .Method("ALPPassagemItinerarioTrechoFederal", &TSMAlp::ALPPassagemItinerarioTrechoFederal, {"iALPPassagem_Id"})
        .Method("ConsultarCreditoCliente", &TSMAlp::ConsultarCreditoCliente, {"AlpPAssagem_Id"})
        .Method("ConsultarPassagemEmitidaBpe", &TSMAlp::ConsultarPassagemEmitidaBpe, {"Alp_Id"})
        .Method("ConsultarPassagensEmitidasALP", &TSMAlp::ConsultarPassagensEmitidasALP, {"Alp_Id"})
        .Method("ALPFormasDePagamento", &TSMAlp::ALPFormasDePagamento, {"pAPL_Id"})
        .Method("VerificarCPFCNPJ_Coligada", &TSMAlp::VerificarCPFCNPJ_Coligada, {"Cliente_Id"})
        // Check-in
        .Method("CarregarDadosALPCheckIn", &TSMAlp::CarregarDadosALPCheckIn, {"pALP_Id"})
        .Method("CarregarDadosWEBCheckIn", &TSMAlp::CarregarDadosWEBCheckIn, {"pData", "pHorario", "pAgencia"})
        .Method("CarregarDadosWEBCheckIn_v2", &TSMAlp::CarregarDadosWEBCheckIn_v2,
                {"pData", "pHorario", "pAgencia", "pAlertaCheckIn"})
        .Method("AlterarStatusCheckIn", &TSMAlp::AlterarStatusCheckIn, {"pALP_Id", "pVenda_Id"})
        .Method("EmissaoWebChekin", &TSMAlp::EmissaoWebChekin,
                {"Alp_Id", "Venda_Id", "pSessao", "pImpresso", "TipoVoucherConfigurado", "pDados", "Layout", "ADadosECF",
                 "Resultado"})
        // Numbering, validity, fee and confirmation
        .Method("GerarNumero", &TSMAlp::GerarNumero, {"AlpTipo"})
        .Method("GerarNumeroEConfirmarALP", &TSMAlp::GerarNumeroEConfirmarALP,
                {"iALP_Id", "Seccionamento_Id", "sALP_Tipo", "Seccionamento_Codigo", "cValor"})
        .Method("CriarDataValidadeDaALP", &TSMAlp::CriarDataValidadeDaALP, {"Alp_Id"})
        .Method("CalculaDespesa", &TSMAlp::CalculaDespesa, {"Total"})
        .Method("ValorDefinidoContrato", &TSMAlp::ValorDefinidoContrato, {"AlpPassagem_Id"})
        .Method("ALPConfirmarVoltarPendente", &TSMAlp::ALPConfirmarVoltarPendente, {"pConfirmar", "pALP_Id", "pSessao"})
        .Method("ConcluiAlpManual", &TSMAlp::ConcluiAlpManual, {"Alp_Id"})
        .Method("VerificarImpresso", &TSMAlp::VerificarImpresso, {"FImpresso", "Agencia_Codigo"})
        .Method("InserirPassagemManual", &TSMAlp::InserirPassagemManual, {"AlpPassagem_Id", "Passagem_Id"})
        // ALP seats: itinerary reservation and attendance
        .Method("GravarReservaItinerario", &TSMAlp::GravarReservaItinerario,
                {"Alp_Id", "Reserva_Id", "Funcionario_Id", "Seccionamento_Codigo", "FContrato", "ConexaoViagem_Id",
                 "ConexaoEmbarque", "ConexaoDesembarque"})
        .Method("AlpVendaItemReserva_V2", &TSMAlp::AlpVendaItemReserva_V2,
                {"Alp_Id", "AlpPassagemReserva_Id", "Venda_Id", "Seccionamento_Codigo", "Funcionario_CodigoSAT",
                 "Terminal_Nome", "pImpresso", "TipoVoucherConfigurado"})
        .Method("AlpVendaItemReserva", &TSMAlp::AlpVendaItemReserva,
                {"Alp_Id", "AlpPassagemReserva_Id", "Venda_Id", "Seccionamento_Codigo", "Funcionario_CodigoSAT",
                 "Terminal_Nome", "pImpresso", "TipoVoucherConfigurado"})
        .Method("BuscarAtendimento", &TSMAlp::BuscarAtendimento,
                {"pId", "pNumero", "pAgenciaEmitente", "pAgenciaDestino", "pCliente", "pPassageiro", "pResponsavel", "pTipo",
                 "pEmissaoInicial", "pEmissaoFinal"})
        .Method("CarregarAtendimentoAlp", &TSMAlp::CarregarAtendimentoAlp,
                {"Alp_Id", "Venda_Id", "SomentePassagens", "Passagem", "Reserva"})
        .Method("BuscarPassagem", &TSMAlp::BuscarPassagem,
                {"Alp_Id", "Codigo", "Modelo", "Serie", "Bilhete", "AlpPassagem_Id", "MSGPA50_Id", "Venda", "Situacao"})
        .Method("ValidarPassagemItinerario", &TSMAlp::ValidarPassagemItinerario, {"Alp_Id", "Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("VerificarPassagemPendente", &TSMAlp::VerificarPassagemPendente, {"Alp_Id"})
        .Method("VerificarItinerarioPendente", &TSMAlp::VerificarItinerarioPendente, {"Alp_Id"})
        .Method("VerificaStatusAlp", &TSMAlp::VerificaStatusAlp, {"Alp_Id"})
        .Method("ValidarStatusALP", &TSMAlp::ValidarStatusALP, {"Alp_Id"})
        .Method("CarregarALP_Id", &TSMAlp::CarregarALP_Id, {"sCodigo", "sModelo", "sSerie", "sNumero"})
        .Method("VerificarReservaAlpTelevendaWeb", &TSMAlp::VerificarReservaAlpTelevendaWeb,
                {"Empresa", "Modelo", "Serie", "Bilhete"})
        // Refunds, contestation and card transactions
        .Method("InserirAlpDevolucao", &TSMAlp::InserirAlpDevolucao,
                {"Sessao", "iAPL_Id", "sSituacao", "sMotivo", "dDataOperacao", "dDataRegistro", "eCobrarValorDespesas"})
        .Method("DevolucaoPosterior", &TSMAlp::DevolucaoPosterior,
                {"Alp_Id", "Usuario_Id", "Funcionario_Id", "Seccionamento_Id", "Motivo", "DataHoraSeccionamento"})
        .Method("DevolucaoALPPorCancelamentoTEF", &TSMAlp::DevolucaoALPPorCancelamentoTEF,
                {"pALP_Id", "pAcertoTEF_Id", "pUsuario_Id", "pFuncionario_Id", "pSeccionamento_Id", "pComprovanteTEF", "pObs"})
        .Method("ValidarAntesDevolucao", &TSMAlp::ValidarAntesDevolucao, {"Alp_Id"})
        .Method("ALPContestarCompra", &TSMAlp::ALPContestarCompra, {"pContestada", "pALP_Id", "sMotivo", "pSessao"})
        .Method("InserirAlpTransacao", &TSMAlp::InserirAlpTransacao,
                {"pALP_Id", "pStatusRetorno", "pMsgRetorno", "pNumeroCartao"})
        .Method("AtualizarStatusTransacao", &TSMAlp::AtualizarStatusTransacao,
                {"ALP_Id", "Transacao_Id", "ClearSaleStatus", "ClearSaleMensagem"})
        .Method("ConsultarAnaliseAntiFraude", &TSMAlp::ConsultarAnaliseAntiFraude, {"pALP_Id"})
        .Method("VerificarRecebimentoTEF", &TSMAlp::VerificarRecebimentoTEF, {"Alp_Id"})
        .Method("ReimprimirComprovanteTEF", &TSMAlp::ReimprimirComprovanteTEF, {"Alp_Id", "Via"})
        .Method("CarregarPagamentoTEF", &TSMAlp::CarregarPagamentoTEF, {"ALP_Numero"})
        .Method("CarregarPagamentoTEF_Televenda", &TSMAlp::CarregarPagamentoTEF_Televenda, {"iTelevenda_Id"})
        // end of refunds, contestation and card transactions
        // Requisition vouchers
        .Method("GerarVoucherRequisitada", &TSMAlp::GerarVoucherRequisitada,
                {"AlpPassagem_Id", "Venda_Id", "Seccionamento_Codigo", "Funcionario_CodigoSAT", "Terminal_Nome", "pImpresso",
                 "TipoVoucherConfigurado"})
        // Counterpart, payment link, e-mails and prints
        .Method("GerarContraPartida", &TSMAlp::GerarContraPartida,
                {"pAlp_Id", "pFuncionario_Id", "pSeccionamento_Id", "pUsuario_Id", "pInformatizada", "pDataHora", "pImpresso"})
        .Method("ReciboContraPartida", &TSMAlp::ReciboContraPartida, {"Alp_Id"})
        .Method("GerarLinkDePagamento", &TSMAlp::GerarLinkDePagamento,
                {"iALP_Id", "iPessoa_Id", "sTipoALP", "sTelefone", "sEmail", "TotalPassagens"})
        .Method("GravarAlpPagamentoLink", &TSMAlp::GravarAlpPagamentoLink, {"cds"})
        .Method("CarregarAlpPagamentoLink", &TSMAlp::CarregarAlpPagamentoLink, {"pAlp_Id", "IncluirExpirado"})
        .Method("EnviarEmailClienteTelevenda", &TSMAlp::EnviarEmailClienteTelevenda, {"pAlp_Id"})
        .Method("EnviarEmailLinkPagamento", &TSMAlp::EnviarEmailLinkPagamento, {"pAlp_Id"})
        .Method("ImprimirConfirmacaoAlp", &TSMAlp::ImprimirConfirmacaoAlp, {"Alp_Id"})
        .Method("ImprimirConfirmacaoTelevenda", &TSMAlp::ImprimirConfirmacaoTelevenda, {"Alp_Id"})
        .Method("ImprimirConfirmacaoAlpRequisitada", &TSMAlp::ImprimirConfirmacaoAlpRequisitada, {"Alp_Id"})
        .Method("ImprimirDevolucaoAlp", &TSMAlp::ImprimirDevolucaoAlp, {"Alp_Id"})
        .Method("ImprimirDevolucaoTelevenda", &TSMAlp::ImprimirDevolucaoTelevenda, {"Alp_Id"})
        .Method("ImprimirHistoricoAlp", &TSMAlp::ImprimirHistoricoAlp, {"Alp_Id"})
        .Method("ImprimirHistoricoTelevenda", &TSMAlp::ImprimirHistoricoTelevenda, {"Alp_Id"})
        // end of counterpart, payment link, e-mails and prints
        ;
    // The folder's second server class, DSCAlpOO (TSMAlpOO), is published with it.
    PublicarSMAlpOO(server);
}
