// The server class DSCVendas and the published methods of TSMVendas, with their parameter names (the
// wire contract with the point of sale). MarcarImpressoUtilizado takes a connection, which does not
// travel, and is not published; nor is VerificarHorarioMelhorIdade, which the sale steps call in process.
#include "common/uCLVendaPassagemAberta.h"
#include "common/uClassDetalhePassagem.h"
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "host/uHistoricoPassagem.h"
#include "common/uTipo.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/VendasParaAlp.h" // ALP seats
#include "common/uLayoutImpressao.h"

#include <boost/json/value.hpp>

// Publishes the sales methods on the given server in one chained expression, so a new entry goes
// before the final semicolon. A method of TSMVendas left out of the chain stays callable in
// process but is not published here. Successive generations, such as ConfirmarPassagem_v2 and
// ConfirmarPassagem_v3, are separate entries under their own names; removing or renaming one
// breaks the callers that still use that name. To change a signature without breaking them, add
// another entry, as the chain does for GerarDevolucaoPassagemAutomatica_V2, whose list adds
// pValorCashback and eTransacao.
void RegistrarSMVendas(rpc::TDSServer& server)
{
    // Runs before the class is created, so the ALP reservation conversion has its sales calls in
    // place by the time the methods below are published. Dropping this line would leave the chain
    // compiling and the methods published, but without that installation.
    InstalarVendasParaAlp(); // ALP seats: the sales calls of the ALP reservation conversion
    // The texts in braces name the parameters by position and must follow the C++ declaration:
    // VerificarPermissao(Permissao, IdUser) is listed as "Permissao", "IdUser". Order differs
    // between methods, so do not copy a list unchecked: VerificarPassagem has Modelo before Serie,
    // Venda_Id has pSerie before pModelo. Keep the spelling and prefixes, since fVendaCasada and
    // FVendaCadada are distinct names in the contract. ExisteImpresso, VerificarImpresso and
    // GerarLayoutImpressao_NEW are overloaded, so a static_cast picks the published form; if that
    // signature changes, the cast must change with it.
    host::CreateServerClass<TSMVendas>(server)
        // Permissions
        .Method("VerificarPermissao", &TSMVendas::VerificarPermissao, {"Permissao", "IdUser"})
        // Logs written for the point of sale: the application's text log, LogSistema, the change history
        .Method("LogArquivo", &TSMVendas::LogArquivo, {"Operacao", "Texto", "Usuario_Login"})
        .Method("LogBanco", &TSMVendas::LogBanco, {"Sistema", "Operacao", "Texto", "Mensagem", "Atualizado", "Usuario_Id"})
        .Method("LogHistorico", &TSMVendas::LogHistorico,
                {"Operacao", "Entidade", "Atributo", "Valor", "Chave", "Tipo", "Usuario_Id"})
        // Ticket records (GravarMSGP50 takes a connection and is not published)
        .Method("GravarHistoricoSubstituicaoPassagem", &TSMVendas::GravarHistoricoSubstituicaoPassagem,
                {"iPassagem_Id_Antiga", "iPassagem_Id_Nova", "sOperacao", "sSeccionamento_Codigo",
                 "sSeccionamento_Nome", "sFuncionario_CodigoSAT", "sFuncionario_NomeUsual"})
        // Ticket clones and open-date tickets (ClonarPassagem takes a connection and is not published)
        .Method("ClonarPassagemTipoBilhete", &TSMVendas::ClonarPassagemTipoBilhete,
                {"pPassagem_Id", "pVenda_Id", "pTipoBilhete", "pEmpresaDestino", "pModeloDestino", "pSerieDestino",
                 "pBilheteDestino"})
        .Method("ClienteIdVenda", &TSMVendas::ClienteIdVenda, {"iVenda_Id"})
        .Method("ConfirmarPassagemEmAberto_v2", &TSMVendas::ConfirmarPassagemEmAberto_v2,
                {"pMSGP50", "pSessao", "MSGPA50_Id"})
        .Method("ConfirmarPassagemEmAberto", &TSMVendas::ConfirmarPassagemEmAberto, {"pMSGP50", "pSessao", "MSGPA50_Id"})
        // Sale records (GravarVendaItemReserva and GravarVendaItemTerceiro take a connection,
        // BuscarECFItem_Id is asked in process: not published)
        // Sale confirmation
        .Method("ConfirmarValidarVenda", &TSMVendas::ConfirmarValidarVenda,
                {"Passagem", "FVenda_Id", "Linha_Descricao", "Sessao", "AlpId", "FTotalDesconto", "Id", "ADadosECF"})
        .Method("ConfirmarVendaAtendimento", &TSMVendas::ConfirmarVendaAtendimento,
                {"Passagem", "FVenda_Id", "Linha_Descricao", "Sessao", "AlpId", "FTotalDesconto"})
        .Method("ConfirmarVendaRequisitada", &TSMVendas::ConfirmarVendaRequisitada,
                {"Passagem", "FVenda_Id", "Linha_Descricao", "Sessao", "AlpId", "Contrato", "TotalDesconto",
                 "ADadosECF"})
        .Method("ConfirmarVendaSeccionamento", &TSMVendas::ConfirmarVendaSeccionamento, {"pVenda_Id", "pAgencia_Id"})
        .Method("ConfirmarVenda_Id", &TSMVendas::ConfirmarVenda_Id, {"pVenda_Id"})
        .Method("ConfirmarPOSPendente", &TSMVendas::ConfirmarPOSPendente, {"Dados"})
        .Method("GravarVenda", &TSMVendas::GravarVenda, {"TipoVenda", "Agencia", "Agente", "Usuario"})
        .Method("GravarVendaOutraAgencia", &TSMVendas::GravarVendaOutraAgencia,
                {"TipoVenda", "Agencia_Solicitante", "Agencia_Emitente", "Agente_Solicitante", "Agente_Emitente",
                 "Usuario"})
        .Method("GravarVendaItem", &TSMVendas::GravarVendaItem, {"Venda", "Empresa", "Modelo", "Serie", "Bilhete"})
        .Method("GravarVendaItemBPe", &TSMVendas::GravarVendaItemBPe,
                {"pVenda_Id", "pEmpresa", "pModelo", "pSerie", "pBilhete", "pMSGPA50_Id"})
        .Method("GravarVendaItemECF", &TSMVendas::GravarVendaItemECF,
                {"pVenda_Id", "pEmpresa", "pModelo", "pSerie", "pBilhete", "pMSGPA50_Id"})
        .Method("GravarVendaItemReservaPublic", &TSMVendas::GravarVendaItemReservaPublic, {"Venda", "Reserva"})
        .Method("GravarVendaItemReservaImpresso", &TSMVendas::GravarVendaItemReservaImpresso,
                {"Venda", "Empresa", "Modelo", "Serie", "Bilhete"})
        .Method("BuscarPassagemConfirmacao", &TSMVendas::BuscarPassagemConfirmacao,
                {"Empresa", "Modelo", "Serie", "Bilhete"})
        // Seat-marking checks and the special seats of a departure
        .Method("HorarioMarcarPoltronaFast", &TSMVendas::HorarioMarcarPoltronaFast, {"FHorarioMarcarPoltrona", "fMsg"})
        .Method("HorarioMarcarPoltrona_V2", &TSMVendas::HorarioMarcarPoltrona_V2, {"FHorarioMarcarPoltrona", "fMsg"})
        .Method("VerificarPoltronaEspecial", &TSMVendas::VerificarPoltronaEspecial,
                {"Linha_Codigo", "Sentido", "TipoGratuidade", "CodOrigem", "CodDestino", "DataSaida", "HoraSaida",
                 "QtdOfertada"})
        .Method("VerificaPoltronaEspecialPorTipoBilhete", &TSMVendas::VerificaPoltronaEspecialPorTipoBilhete,
                {"Linha_Codigo", "Sentido", "TipoBilhete", "CodOrigem", "CodDestino", "DataSaida", "HoraSaida",
                 "QtdOfertada"})
        // Ticket series, issuer and ticket look-ups (VerificarPassagemDataSet answers a dataset and is
        // not published)
        .Method("BPe_CalcularSerieBilheteUF", &TSMVendas::BPe_CalcularSerieBilheteUF,
                {"Agencia", "Empresa", "Modelo", "UF"})
        .Method("VerificarEmpresaEmitenteBPe", &TSMVendas::VerificarEmpresaEmitenteBPe,
                {"Empresa_Codigo", "Seccionamento_Codigo"})
        .Method("VerificarPassagem", &TSMVendas::VerificarPassagem, {"Empresa", "Modelo", "Serie", "Bilhete"})
        .Method("VendaPorDataViagemVigencia", &TSMVendas::VendaPorDataViagemVigencia, {"DataViagem"})
        // Ticket numbers (CalcularSerieBilheteReserva and CodigoEmpresaVoucher are not published)
        .Method("BPe_CalcularSerieBilhete", &TSMVendas::BPe_CalcularSerieBilhete, {"Agencia", "Empresa", "Modelo"})
        .Method("GerarNumBilheteReserva", &TSMVendas::GerarNumBilheteReserva,
                {"Empresa", "Funcionario_CodigoSAT", "Usuario_Id"})
        .Method("AgenciaEmiteVoucher", &TSMVendas::AgenciaEmiteVoucher, {"sAgencia_Codigo", "pDataHoraViagem"})
        .Method("BilheteECFEmAberto", &TSMVendas::BilheteECFEmAberto, {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        // Seat and ticket checks; sale, agency and line look-ups (the seat, trip and lock steps of a
        // confirmation take a connection, and the agency name, state, state-leg, trip-reason and
        // leg-prefix look-ups are asked in process: not published)
        .Method("VerificarPoltronaSemaforoEAtualiza", &TSMVendas::VerificarPoltronaSemaforoEAtualiza, {"Reserva"})
        .Method("QtdPoltronasEspeciaisPorTipo", &TSMVendas::QtdPoltronasEspeciaisPorTipo,
                {"Linha_Codigo", "Sentido", "DataSaida", "HoraSaida"})
        .Method("Venda_Id", &TSMVendas::Venda_Id, {"pEmpresa", "pSerie", "pModelo", "pBilhete"})
        .Method("VendaConfirmada", &TSMVendas::VendaConfirmada, {"iVenda_Id"})
        .Method("VendaPendente", &TSMVendas::VendaPendente, {"iVenda_Id"})
        .Method("VendaPendentePassagem", &TSMVendas::VendaPendentePassagem, {"sCodigo", "sModelo", "sSerie", "sBilhete"})
        .Method("VendaPendentePassagemUsuario", &TSMVendas::VendaPendentePassagemUsuario,
                {"sCodigo", "sModelo", "sSerie", "sBilhete"})
        .Method("ValidarVendaPassagemCancelada", &TSMVendas::ValidarVendaPassagemCancelada, {"pVenda_Id"})
        .Method("RetornaTipoVenda", &TSMVendas::RetornaTipoVenda, {"pVenda_Id"})
        .Method("VerificarVendaEmAberto", &TSMVendas::VerificarVendaEmAberto,
                {"TipoVenda", "Agencia_Codigo", "Agente_Id", "Usuario_Id"})
        .Method("VerificaVendaParcelamentoExcecao", &TSMVendas::VerificaVendaParcelamentoExcecao,
                {"Agencia_Id", "iVendaParcelamentoExcecao_Id"})
        .Method("ExisteVendaConfirmada", &TSMVendas::ExisteVendaConfirmada, {"pVenda_Id", "pPassagens"})
        .Method("VerificarVendaItemTransferencia", &TSMVendas::VerificarVendaItemTransferencia,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("VerificarVenda", &TSMVendas::VerificarVenda, {"Agencia_Id", "Agente_Id", "Usuario_Id"})
        .Method("VerificarAtendimentoViagemDeTurismoIdaEVolta", &TSMVendas::VerificarAtendimentoViagemDeTurismoIdaEVolta,
                {"Venda_Id"})
        .Method("SeccionamentoId", &TSMVendas::SeccionamentoId, {"Codigo"})
        .Method("CalcTipLin", &TSMVendas::CalcTipLin, {"Origem", "Destino"})
        .Method("VerificarRodoviario", &TSMVendas::VerificarRodoviario, {"Seccionamento_Id"})
        .Method("VerificarEmpresaLinha", &TSMVendas::VerificarEmpresaLinha, {"Linha"})
        .Method("VerificarEmpresaAnteriorLinha", &TSMVendas::VerificarEmpresaAnteriorLinha, {"Linha"})
        .Method("Viagem_IdHorarioConexao", &TSMVendas::Viagem_IdHorarioConexao, {"Viagem_Id"})
        .Method("VerificarRecurso", &TSMVendas::VerificarRecurso, {"xLinha_Codigo", "xOrigem_Codigo", "xDestino_Codigo"})
        .Method("SeccionamentoApiKey", &TSMVendas::SeccionamentoApiKey, {"Codigo"})
        .Method("ConsultarUFReducaoBaseCalculoICMS", &TSMVendas::ConsultarUFReducaoBaseCalculoICMS, {"Sigla"})
        // Seat confirmations priced by the fare module
        .Method("ConfirmarMarcacaoPoltronaFast", &TSMVendas::ConfirmarMarcacaoPoltronaFast,
                {"FHorarioConfirmar", "FcdsPassagem", "fMsg"})
        // Seat confirmation
        .Method("ConfirmarMarcacaoPoltronaPDV", &TSMVendas::ConfirmarMarcacaoPoltronaPDV,
                {"FJSONHorarioConfirmar", "FcdsPassagem", "fMsg"})
        // Card-operator postings of a sale
        .Method("ZucardVendaTransacaoCartao", &TSMVendas::ZucardVendaTransacaoCartao,
                {"iTipo", "iSeccionamento_Id", "iVenda_Id", "iALP_Id", "iDevolucaoPassagem_Id", "cValor", "iObservacao"})
        .Method("VendaCartaoZuCARD", &TSMVendas::VendaCartaoZuCARD, {"iVenda_Id", "vValor"})
        .Method("CancelamentoCartaoZuCARD", &TSMVendas::CancelamentoCartaoZuCARD,
                {"iSeccionamento_Id", "iVenda_Id", "iALP_Id", "cValor"})
        // List and simultaneous-operation confirmations
        .Method("ConfirmarMarcacaoPoltrona", &TSMVendas::ConfirmarMarcacaoPoltrona,
                {"FHorarioConfirmar", "FcdsPassagem", "FcdsMarcacaoNova", "FcdsMarcacaoConexao", "fMsg", "fVendaCasada",
                 "FIdaEVolta"})
        .Method("ConfirmarMarcacaoPoltronaClasseTarifaria", &TSMVendas::ConfirmarMarcacaoPoltronaClasseTarifaria,
                {"FHorarioConfirmar", "FcdsPassagem", "FcdsMarcacaoNova", "FcdsMarcacaoConexao", "fMsg", "fVendaCasada",
                 "FIdaEVolta"})
        .Method("ConfirmarMarcacaoSubstituicaoOperacaoSimultanea",
                &TSMVendas::ConfirmarMarcacaoSubstituicaoOperacaoSimultanea,
                {"FHorarioConfirmar", "FcdsPassagem", "FcdsMarcacaoNova", "FcdsMarcacaoConexao", "fMsg", "FVendaCadada",
                 "FIdaEVolta"})
        .Method("ConfirmarMarcacaoPoltronaOperacaoSimultanea", &TSMVendas::ConfirmarMarcacaoPoltronaOperacaoSimultanea,
                {"FHorarioConfirmar", "FcdsPassagem", "fMsg"})
        // Dynamic-pricing seat confirmations
        .Method("ConfirmarMarcacaoPoltronaFastPrecificacao", &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacao,
                {"FHorarioConfirmar", "FcdsPassagem", "fMsg"})
        .Method("ConfirmarMarcacaoPoltronaFastPrecificacaoV2", &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacaoV2,
                {"FHorarioConfirmar", "FcdsPassagem", "fMsg"})
        .Method("ConfirmarMarcacaoPoltronaFastPrecificacaoV3", &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacaoV3,
                {"FHorarioConfirmar", "FcdsPassagem", "fMsg"})
        // List confirmation priced by the fare module
        .Method("ConfirmarMarcacaoPoltrona_v3", &TSMVendas::ConfirmarMarcacaoPoltrona_v3,
                {"FHorarioConfirmar", "FcdsPassagem", "FcdsMarcacaoNova", "FcdsMarcacaoConexao", "fMsg", "fVendaCasada",
                 "FIdaEVolta"})
        // Legacy settlement records
        .Method("GravarAcertoTEFAposConfirmarTransacao", &TSMVendas::GravarAcertoTEFAposConfirmarTransacao,
                {"TEF", "iVenda_Id", "sEmpresa"})
        .Method("GravarAcertoTEFAposConfirmarTransacaoNew", &TSMVendas::GravarAcertoTEFAposConfirmarTransacaoNew, {"TEF"})
        .Method("AcertoTEF_PorEmpresa", &TSMVendas::AcertoTEF_PorEmpresa, {"pEmpresa", "pAcerto", "Resultado"})
        .Method("AcertoTEF", &TSMVendas::AcertoTEF, {"pAcerto", "Resultado"})
        .Method("VendaConfirmadaPlanoAcerto", &TSMVendas::VendaConfirmadaPlanoAcerto,
                {"pVenda_Id", "pSeccionamento_Id", "pValorVenda"})
        .Method("VendaConfirmadaPlanoAcertoNEW", &TSMVendas::VendaConfirmadaPlanoAcertoNEW,
                {"pVenda_Id", "pSeccionamento_Id", "pValorVenda", "pDados"})
        .Method("ALPTelevendaConfirmadaPlanoAcerto", &TSMVendas::ALPTelevendaConfirmadaPlanoAcerto,
                {"pALP_Id", "pSeccionamento_Id", "pValorVenda", "pDados"})
        // Card records and receipts of the payment forms
        .Method("CarregarCaixaCartao", &TSMVendas::CarregarCaixaCartao, {"pSeccionamento_Id"})
        .Method("CarregarComprovanteTEF", &TSMVendas::CarregarComprovanteTEF, {"pVenda_Id"})
        .Method("TransacaoTEFNSU", &TSMVendas::TransacaoTEFNSU, {"pVenda_Id"})
        .Method("ProcessarCaixaCartao", &TSMVendas::ProcessarCaixaCartao, {"pAcertoTEF_Id", "pAgencia"})
        .Method("IncluirVendaParcelamentoExcecaoItem", &TSMVendas::IncluirVendaParcelamentoExcecaoItem,
                {"iVendaParcelamentoExcecao_Id", "iVenda_Id"})
        // Loyalty transaction and payment check of a sale
        .Method("GravarTransacaoFidelidade", &TSMVendas::GravarTransacaoFidelidade, {"Venda_Id"})
        .Method("ValidarVendaPagamento", &TSMVendas::ValidarVendaPagamento, {"pVenda_Id"})
        // Travel insurance: the two reads of the point of sale (the writers take a connection; the
        // token, the error text, the logs and the HTTP handlers serve the module itself)
        .Method("CarregarSeguroViagemPorPassagem", &TSMVendas::CarregarSeguroViagemPorPassagem, {"iPassagem_Id"})
        .Method("CarregarSeguroViagemImpressao", &TSMVendas::CarregarSeguroViagemImpressao, {"iPassagem_Id"})
        // Sale queries
        .Method("ConsultarContratoRequisitada", &TSMVendas::ConsultarContratoRequisitada,
                {"Cliente_Id", "Seccionamento_Id"})
        .Method("ConsultarContratoCliente", &TSMVendas::ConsultarContratoCliente, {"Cliente_Id"})
        .Method("ConsultarContratoRequisitadaAlp", &TSMVendas::ConsultarContratoRequisitadaAlp, {"Contrato", "Alp_Id"})
        .Method("ConsultarNumCupomDescto", &TSMVendas::ConsultarNumCupomDescto, {"Cliente_Id", "NumCupomDescto"})
        .Method("ConsultarCupomFiscalVenda", &TSMVendas::ConsultarCupomFiscalVenda, {"pVenda_Id"})
        .Method("ConsultarPOSPendente", &TSMVendas::ConsultarPOSPendente, {"pAgencia", "pUsuario_Id"})
        .Method("ConsultarChequePendente", &TSMVendas::ConsultarChequePendente, {"pAgencia", "pUsuario_Id"})
        .Method("ConsultarCertificadoSeguroViagem", &TSMVendas::ConsultarCertificadoSeguroViagem,
                {"iCertificadoNumero", "sNumeroBilhete"})
        .Method("ConsultarVenda", &TSMVendas::ConsultarVenda,
                {"Venda_Id", "Cliente_Id", "Agencia_Codigo", "Agente_CodigoSAT", "DataRegistro"})
        .Method("DadosDaVenda", &TSMVendas::DadosDaVenda, {"pVenda_Id"})
        // Date-time and discount helpers (DataHoraBanco serves the module itself)
        .Method("DataHoraSeccionamento", &TSMVendas::DataHoraSeccionamento, {"Agencia"})
        .Method("DescontoPassagem", &TSMVendas::DescontoPassagem,
                {"Empresa", "Modelo", "Serie", "Bilhete", "Agencia", "UsuarioSAT", "Nome", "Telefone", "DataHora",
                 "ReciboManual", "Recurso", "Efetivo", "Autorizado", "limite", "CupomDesconto", "Cupom"})
        // Sale and ticket loaders
        .Method("CarregarDadosImpressaoECF", &TSMVendas::CarregarDadosImpressaoECF,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pDados", "pVenda_Id"})
        .Method("CarregarDadosPassagemECF", &TSMVendas::CarregarDadosPassagemECF,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("CarregarPassagensDaVenda", &TSMVendas::CarregarPassagensDaVenda, {"Venda_Id"})
        .Method("CarregarDadosVendaPendentePDV", &TSMVendas::CarregarDadosVendaPendentePDV, {"iVenda_Id"})
        .Method("CarregarPassagens", &TSMVendas::CarregarPassagens, {"Venda_Id"})
        .Method("CarregarPassagensCancelamento", &TSMVendas::CarregarPassagensCancelamento, {"Venda_Id"})
        .Method("CarregarPassagensCanceladas", &TSMVendas::CarregarPassagensCanceladas, {"pVenda_Id"})
        .Method("CarregarPassagensVendaPorCliente", &TSMVendas::CarregarPassagensVendaPorCliente,
                {"AVenda_Id", "APagamentoParcial"})
        .Method("CarregarVendaPassagensVoucherPendentes", &TSMVendas::CarregarVendaPassagensVoucherPendentes,
                {"iVenda_Id"})
        .Method("CarregarPassagem50", &TSMVendas::CarregarPassagem50, {"pPassagem_Id"})
        .Method("CarregarProdutoImpressora", &TSMVendas::CarregarProdutoImpressora, {"Codigo", "Terminal"})
        .Method("CarregarDadosProdutoImpressora", &TSMVendas::CarregarDadosProdutoImpressora, {"SeccionamentoPDV_Id"})
        .Method("CarregarDadosPassageiro", &TSMVendas::CarregarDadosPassageiro, {"pMSGP50", "VerificarPassagemWEB"})
        .Method("CarregarDadosPassageiroPassagem", &TSMVendas::CarregarDadosPassageiroPassagem,
                {"pDados", "VerificarPassagemWEB"})
        .Method("CarregarDadosBagagem", &TSMVendas::CarregarDadosBagagem,
                {"sEmpresa_Codigo", "sModelo", "sSerie", "sNumero"})
        .Method("CarregarEmbarquePorPassagem", &TSMVendas::CarregarEmbarquePorPassagem, {"iPassagem_Id"})
        .Method("CarregarDadosCNPJCentralizadorAgencia", &TSMVendas::CarregarDadosCNPJCentralizadorAgencia,
                {"pEmpresa", "pAgencia"})
        // end of the sale and ticket loaders
        // Ticket links
        .Method("VincularPassagemSubstituicao", &TSMVendas::VincularPassagemSubstituicao,
                {"pPassagem_Id_Principal", "pPassagem_Id_Vinculada"})
        .Method("PassagemVinculoSubstituicaoNova", &TSMVendas::PassagemVinculoSubstituicaoNova, {"pPassagem_Id"})
        .Method("VerificaVinculoProcessando", &TSMVendas::VerificaVinculoProcessando,
                {"Empresa", "Modelo", "Serie", "Bilhete"})
        .Method("VerificaVinculoProcessando_v2", &TSMVendas::VerificaVinculoProcessando_v2,
                {"Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("ValidaSituacaoPassagemSubstituida", &TSMVendas::ValidaSituacaoPassagemSubstituida,
                {"pPassagem_Id_Principal"})
        .Method("VerificaSeExistePassagemVinculo", &TSMVendas::VerificaSeExistePassagemVinculo, {"pPassagem_Id"})
        .Method("VincularVendaCasada", &TSMVendas::VincularVendaCasada,
                {"pPassagem_Id_Ida", "pEmpresa", "pModelo", "pSerie", "pBilhete", "pSessao"})
        .Method("VerificarVendaCasada", &TSMVendas::VerificarVendaCasada, {"pPassagem_Id"})
        .Method("VinculosTiposPassagem", &TSMVendas::VinculosTiposPassagem, {"iPassagem_Id"})
        .Method("VinculosPassagem", &TSMVendas::VinculosPassagem, {"iPassagem_Id"})
        // Ticket satellite records (the complement, toll, electronic-ticket and BPe item writers take a
        // connection and are not published)
        .Method("GravarMSGPA50Componente", &TSMVendas::GravarMSGPA50Componente,
                {"pPassagem_Id", "pValor", "pTipo", "pReferencia"})
        .Method("InformarEmbarqueAlternativo", &TSMVendas::InformarEmbarqueAlternativo,
                {"iPassagem_Id", "sEmbarque_Codigo"})
        .Method("GravarTarifaRequisitada", &TSMVendas::GravarTarifaRequisitada,
                {"Passagem_Id", "Tarifa", "Seguro", "TaxaEmbarque", "Balsa", "Pedagio"})
        .Method("GravarVendaRemarcacao", &TSMVendas::GravarVendaRemarcacao,
                {"Seccionamento_Codigo", "Venda_Id", "Passagem_Id", "Pessoa_Id", "Valor"})
        .Method("GravarAlpRequisicao", &TSMVendas::GravarAlpRequisicao, {"Contrato", "Sessao", "AlpPassagem_Id"})
        // Ticket look-ups, packets and updates (CarregarPassagemPorIdentificacao takes a connection and
        // TipoBilheteSemClasseTarifaria is asked in process: not published)
        .Method("BuscarPassagem", &TSMVendas::BuscarPassagem, {"Empresa_Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("VerificarReservaVendaPassagem", &TSMVendas::VerificarReservaVendaPassagem,
                {"Empresa", "Modelo", "Serie", "Bilhete"})
        .Method("BuscarPassagemConfirmacaoPorID", &TSMVendas::BuscarPassagemConfirmacaoPorID, {"MSGPA50_Id"})
        .Method("BuscarDadosDaPassagem", &TSMVendas::BuscarDadosDaPassagem, {"Empresa", "Modelo", "Serie", "Bilhete"})
        .Method("BuscarReserva", &TSMVendas::BuscarReserva, {"Empresa_Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("CarregarListaBagagensPorPassagem", &TSMVendas::CarregarListaBagagensPorPassagem, {"iPassagem_Id"})
        .Method("Poltrona", &TSMVendas::Poltrona, {"Id"})
        .Method("ValorTarifaPassagem", &TSMVendas::ValorTarifaPassagem, {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("TotalDescontoAplicadoPassagem", &TSMVendas::TotalDescontoAplicadoPassagem,
                {"Empresa", "Modelo", "Serie", "Bilhete"})
        .Method("VerificarTipoDeBilhete", &TSMVendas::VerificarTipoDeBilhete, {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("TipoBilheteIdoso", &TSMVendas::TipoBilheteIdoso, {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("VerificarEmbarquePassagem", &TSMVendas::VerificarEmbarquePassagem,
                {"Empresa_Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("VerificarReservaAlpWeb", &TSMVendas::VerificarReservaAlpWeb, {"Empresa_Codigo", "Modelo", "Serie", "Bilhete"})
        .Method("VerificaSeExistePassagemComponente", &TSMVendas::VerificaSeExistePassagemComponente,
                {"iPassagem_Id", "sTipo"})
        .Method("ValidarPassagemCarroEmTransito", &TSMVendas::ValidarPassagemCarroEmTransito, {"iPassagem_Id"})
        .Method("RetornaNumeroCCE", &TSMVendas::RetornaNumeroCCE, {"pPassagem_Id"})
        .Method("RetornaNumeroCRE", &TSMVendas::RetornaNumeroCRE, {"pPassagem_Id"})
        .Method("RetornaNumeroDAV", &TSMVendas::RetornaNumeroDAV, {"pPassagem_Id"})
        .Method("CarregarHorarioId", &TSMVendas::CarregarHorarioId, {"pPassagem_Id"})
        .Method("TipoBilheteAcaoPromocional", &TSMVendas::TipoBilheteAcaoPromocional, {"pTipoBilhete"})
        .Method("TipoBilheteAcaoPromocional_Id", &TSMVendas::TipoBilheteAcaoPromocional_Id, {"pTipoBilhete"})
        .Method("TipoBilheteAcaoPromocional_Codigo", &TSMVendas::TipoBilheteAcaoPromocional_Codigo, {"pId"})
        .Method("TipoBilheteAcaoPromocional_TipoDescontoBPe", &TSMVendas::TipoBilheteAcaoPromocional_TipoDescontoBPe,
                {"pTipoBilhete"})
        .Method("VendaBilheteAcaoPromocional", &TSMVendas::VendaBilheteAcaoPromocional, {"pId"})
        .Method("NaoCobrarAdicionais", &TSMVendas::NaoCobrarAdicionais, {"Passagem_Id"})
        .Method("ReduzirTarifaPassagem", &TSMVendas::ReduzirTarifaPassagem, {"pPassagem_Id", "pPercentual"})
        .Method("AlterarDadosPassageiro", &TSMVendas::AlterarDadosPassageiro, {"pMSGP50", "pHistorico"})
        .Method("AlterarDadosPassageiroPassagem", &TSMVendas::AlterarDadosPassageiroPassagem, {"pDados", "pHistorico"})
        .Method("AtualizarDataHora", &TSMVendas::AtualizarDataHora, {"Passagem_Id", "DataHora"})
        // Payment texts, coupons, printed forms and history
        .Method("FormasDePagamento", &TSMVendas::FormasDePagamento, {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("FormaDePagamentoPassagemVinculadaTEF", &TSMVendas::FormaDePagamentoPassagemVinculadaTEF, {"pMSGPA50_Id"})
        .Method("PassagemFormaDePagamento", &TSMVendas::PassagemFormaDePagamento, {"pPassagem_Id", "pVenda_Id"})
        .Method("FormasDePagamentoVenda", &TSMVendas::FormasDePagamentoVenda, {"pVenda_Id"})
        .Method("GerarCupomDesconto", &TSMVendas::GerarCupomDesconto, {"CupomDesconto"})
        .Method("ValidarPassagemComCupomDesconto", &TSMVendas::ValidarPassagemComCupomDesconto, {"pPassagem_Id"})
        .Method("ExisteImpresso",
                static_cast<bool (TSMVendas::*)(const std::string&, const std::string&, const std::string&, std::int32_t,
                                                std::shared_ptr<TImpressoPersistent>&)>(&TSMVendas::ExisteImpresso),
                {"Empresa", "Modelo", "Serie", "Numero", "Impresso"})
        // Printed-form stock records and checks
        .Method("VerificarImpresso",
                static_cast<void (TSMVendas::*)(const std::string&, const std::string&, const std::string&,
                                                const std::string&, std::int32_t, bool,
                                                std::shared_ptr<TImpressoPersistent>&, const std::shared_ptr<TSessao>&)>(
                    &TSMVendas::VerificarImpresso),
                {"Agencia_Codigo", "Empresa", "Modelo", "Serie", "Bilhete", "BilheteIdoso", "FImpresso", "FSessao"})
        .Method("ValidadeImpresso", &TSMVendas::ValidadeImpresso, {"Empresa", "Modelo", "Serie", "Numero"})
        .Method("VerificarSubTipoImpresso", &TSMVendas::VerificarSubTipoImpresso, {"Empresa", "Modelo", "Serie"})
        .Method("IntervaloImpresso", &TSMVendas::IntervaloImpresso, {"Empresa", "Modelo", "Serie"})
        .Method("InserirAtualizarProdutoImpressora", &TSMVendas::InserirAtualizarProdutoImpressora,
                {"Id", "Produto_id", "SeccionamentoPDV_Id", "Impressora"})
        .Method("VerificarDuplicacao", &TSMVendas::VerificarDuplicacao,
                {"Terminal", "Produto_Id", "Empresa", "Modelo", "Serie", "Impressora"})
        .Method("BuscaTerminal_Id", &TSMVendas::BuscaTerminal_Id, {"Seccionamento_Codigo", "Terminal_Nome"})
        .Method("VerificarImpressoDisponivel", &TSMVendas::VerificarImpressoDisponivel,
                {"Seccionamento", "Funcionario", "Terminal", "Empresa", "SubTipo"})
        .Method("MensagemDeImpressaoAcaoPromocional", &TSMVendas::MensagemDeImpressaoAcaoPromocional, {"pTipoBilhete"})
        .Method("EstoqueInformatizadoDisponivel", &TSMVendas::EstoqueInformatizadoDisponivel, {"Sessao", "Impresso"})
        .Method("FinalizarVenda", &TSMVendas::FinalizarVenda, {"Venda_Id"})
        .Method("HistoricoPassagem", &TSMVendas::HistoricoPassagem, {"Passagem_Id", "Texto"})
        // Vouchers, reservations and the re-marking fee clean-up (GravarReserva and SubstituirReserva
        // take a connection and are not published)
        .Method("GravarVOUCHEROutrasReceitas", &TSMVendas::GravarVOUCHEROutrasReceitas,
                {"pPassagem_Id", "pPassagem_Empresa", "pPassagem_Modelo", "pPassagem_Serie", "pPassagem_Bilhete",
                 "pTipoBilhete", "pValorTarifa", "pVoucher_Id", "pAgencia_Codigo", "pFuncionario_CodigoSAT",
                 "pTipoPassagemVinculo"})
        .Method("GravarVoucherSeguroViagem", &TSMVendas::GravarVoucherSeguroViagem,
                {"pSessao", "pEmpresaCodigo", "pPassagem_Id", "pVenda_Id", "pValorSeguro", "eSubstituicao"})
        .Method("GravarVoucherSeguroViagemSubstituicao", &TSMVendas::GravarVoucherSeguroViagemSubstituicao,
                {"pSeccionamento_Codigo", "pFuncionarioCodigoSAT", "pEmpresaCodigo", "pPessoa_Id", "pPassagem_Id",
                 "pVenda_Id", "pValorSeguro", "eSubstituicao"})
        .Method("GravarVoucherTaxaRemarcacao", &TSMVendas::GravarVoucherTaxaRemarcacao,
                {"pSessao", "pEmpresaCodigo", "pPassagem_Id", "pVenda_Id", "pValor"})
        .Method("GravarVOUCHERInformatizadoECF", &TSMVendas::GravarVOUCHERInformatizadoECF, {"pPassagem_Id", "pVenda_Id"})
        .Method("ExcluirTaxaRemarcacao", &TSMVendas::ExcluirTaxaRemarcacao, {"pPassagem_Id_Principal"})
        // Print data of a sale
        .Method("ImprimirVendaPassagemFormaPagamentoRateio", &TSMVendas::ImprimirVendaPassagemFormaPagamentoRateio,
                {"Venda_Id", "ALP_Id", "Terminal_Id", "pDados", "pPagamento", "Layout", "pMsg"})
        // Single-ticket print data, discount receipt, reprint, card-settlement print data, tourism voucher
        .Method("ImprimirPassagem_NEW", &TSMVendas::ImprimirPassagem_NEW, {"Venda_Id", "Terminal_Id"})
        .Method("ImprimirReciboDesconto", &TSMVendas::ImprimirReciboDesconto, {"Venda_Id"})
        .Method("GerarReImpressaoVenda", &TSMVendas::GerarReImpressaoVenda,
                {"Agencia", "Empresa", "Modelo", "Serie", "Bilhete", "Venda_Id", "Terminal_Id", "Layout", "Tarifa",
                 "pSubistituicao"})
        .Method("ImprimirVoucherDeViagemDeTurismo", &TSMVendas::ImprimirVoucherDeViagemDeTurismo, {"Venda_Id"})
        .Method("ImprimirVendaPassagemTEF", &TSMVendas::ImprimirVendaPassagemTEF,
                {"Venda_Id", "ALP_Id", "Terminal_Id", "pDados", "pPagamento", "Layout", "pMsg"})
        .Method("ImprimirVendaPassagemTEF_v2", &TSMVendas::ImprimirVendaPassagemTEF_v2,
                {"Venda_Id", "ALP_Id", "Terminal_Id", "pDados", "pPagamento", "Layout", "pMsg"})
        .Method("ConfirmarReserva", &TSMVendas::ConfirmarReserva, {"Reserva"})
        // Fast ticket confirmation (ConfirmarPassagem takes a connection and is not published)
        .Method("ConfirmarPassagemFast", &TSMVendas::ConfirmarPassagemFast,
                {"Passagem", "Sessao", "FVenda_Id", "Msg", "pVenda_Id", "pPassagem_Id", "pSeccionamentoUFEmiteBPe"})
        // Print layout from form templates (the in-process form of GerarLayoutImpressao_NEW, with the
        // payment descriptions as a string list, and ExtrairTokenMaiusculo are not published)
        .Method("GerarLayoutImpressao_NEW",
                static_cast<void (TSMVendas::*)(const std::string&, const std::string&, const std::string&,
                                                const std::string&, std::int32_t,
                                                rpc::Out<std::shared_ptr<TLayout>>&, const boost::json::value&,
                                                const std::string&, const std::string&, bool)>(
                    &TSMVendas::GerarLayoutImpressao_NEW),
                {"Empresa", "Modelo", "Serie", "Bilhete", "Terminal_Id", "LayoutImpressao", "pTipoPagamento", "pICMS",
                 "pOutros", "bReimpressao"})
        .Method("GerarLayoutImpressao", &TSMVendas::GerarLayoutImpressao,
                {"Empresa", "Modelo", "Serie", "Bilhete", "Terminal_Id", "Layout", "Impressora", "LPP", "Altura",
                 "Largura", "pTipoPagamento", "pICMS", "pOutros"})
        .Method("GerarLayoutImpressaoPasse", &TSMVendas::GerarLayoutImpressaoPasse,
                {"Empresa", "Modelo", "Serie", "Bilhete", "Terminal_Id", "Layout", "Impressora", "LPP", "Altura",
                 "Largura", "PessoaPasse_Id"})
        // Ticket confirmation, generations 3 and 2
        .Method("ConfirmarPassagem_v3", &TSMVendas::ConfirmarPassagem_v3,
                {"Passagem", "pConfirmacaoJSON", "Msg", "pVenda_Id", "pPassagem_Id", "pSeccionamentoUFEmiteBPe"})
        .Method("ConfirmarPassagem_v2", &TSMVendas::ConfirmarPassagem_v2,
                {"Passagem", "pConfirmacaoJSON", "Msg", "pVenda_Id", "pPassagem_Id"})
        // BPe helpers: issue checks, the reprint check and the access key
        .Method("VerificaSeEmiteBPe", &TSMVendas::VerificaSeEmiteBPe,
                {"Agencia_Id", "Viagem_Id", "TipoBilhete_Codigo", "Tarifa"})
        .Method("VerificaSeEmiteBPeEmbarqueTipoBilhete", &TSMVendas::VerificaSeEmiteBPeEmbarqueTipoBilhete,
                {"Agencia_Id", "Embarque_Id", "Viagem_Id", "TipoBilhete_Codigo", "Tarifa"})
        .Method("VerificaSeEmitiBPe", &TSMVendas::VerificaSeEmitiBPe, {"Agencia_Id", "Viagem_Id"})
        .Method("VerificaSeEmitiBPeEmbarque", &TSMVendas::VerificaSeEmitiBPeEmbarque,
                {"Agencia_Id", "Embarque_Id", "Viagem_Id"})
        .Method("BPe_VerificarEReimprimir", &TSMVendas::BPe_VerificarEReimprimir,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "AVenda_Id", "pRetransmitir"})
        .Method("IncluirChaveAcesso", &TSMVendas::IncluirChaveAcesso, {"pPassagem_Id", "sChaveAcesso", "vChaveAcesso"})
        // BPe helpers: a voucher's BPe undone and open-date vouchers
        .Method("AtualizarPassagemVoucher", &TSMVendas::AtualizarPassagemVoucher,
                {"sError", "pPassagem_Id", "sCodigo", "sModelo", "sSerie", "sBilhete"})
        .Method("BPe_ConfirmarPassagemEmAberto_Voucher", &TSMVendas::BPe_ConfirmarPassagemEmAberto_Voucher,
                {"pMSGP50", "pSessao", "pQtdPassagem", "iALPPassagem_Id"})
        // Sale deletion while open
        .Method("ExcluirItem", &TSMVendas::ExcluirItem, {"Empresa", "Modelo", "Serie", "TipoBilh", "Numero", "VendaItem_Id"})
        .Method("ExcluirVenda", &TSMVendas::ExcluirVenda, {"Venda_Id"})
        .Method("ExcluirVenda_v2", &TSMVendas::ExcluirVenda_v2, {"Venda_Id", "pMsg"})
        .Method("ExcluirDescontoItem", &TSMVendas::ExcluirDescontoItem, {"DescontoItem_Id", "Historico"})
        .Method("ExcluirVendaParcelamentoExcecaoItem", &TSMVendas::ExcluirVendaParcelamentoExcecaoItem,
                {"iVendaParcelamentoExcecao_id"})
        .Method("ExcluirProdutoImpressora", &TSMVendas::ExcluirProdutoImpressora, {"Produto_Id", "SeccionamentoPDV_Id"})
        // Requisitioned sales: contracts, itineraries and voucher requisitions
        .Method("VerificarContratoRequisitada", &TSMVendas::VerificarContratoRequisitada, {"Contrato_Id"})
        .Method("BuscarContratoRequisitadaItinerario", &TSMVendas::BuscarContratoRequisitadaItinerario, {"Contrato_Id"})
        .Method("BuscarContratoClienteItinerario", &TSMVendas::BuscarContratoClienteItinerario, {"Contrato_Id"})
        .Method("BuscarContratoRequisitadaUF", &TSMVendas::BuscarContratoRequisitadaUF, {"Contrato_Id"})
        .Method("VerificarSeccionamentoContrato", &TSMVendas::VerificarSeccionamentoContrato, {"Codigo", "DataOperacao"})
        .Method("CarregarContratoRequisitada", &TSMVendas::CarregarContratoRequisitada, {"Contrato", "Alp_Id"})
        .Method("ValidarAlpRequisicao", &TSMVendas::ValidarAlpRequisicao, {"Alp_id"})
        // Refund to a refund account
        .Method("ValidarPagamentoContaReembolso", &TSMVendas::ValidarPagamentoContaReembolso, {"pVenda_Id"})
        // Automatic refunds of substitutions
        .Method("GerarDevolucaoPassagemAutomatica", &TSMVendas::GerarDevolucaoPassagemAutomatica,
                {"pDevolucaoPassagemTipo_Id", "pAgenciaEmitente_Id", "pAgenteEmitente_Id", "pUsuario_Id", "pPassagem_Id",
                 "pObs", "pDevolverTaxaEmbarque", "pValorRestituirViaAgencia", "pValorRestituirViaFatura"})
        .Method("GerarDevolucaoPassagemAutomatica_V2", &TSMVendas::GerarDevolucaoPassagemAutomatica_V2,
                {"pDevolucaoPassagemTipo_Id", "pAgenciaEmitente_Id", "pAgenteEmitente_Id", "pUsuario_Id", "pPassagem_Id",
                 "pObs", "pDevolverTaxaEmbarque", "pValorRestituirViaAgencia", "pValorRestituirViaFatura", "pValorCashback",
                 "eTransacao"})
        .Method("GerarDevolucaoPassagemAutomatica_V3", &TSMVendas::GerarDevolucaoPassagemAutomatica_V3,
                {"pDevolucaoPassagemTipo_Id", "pAgenciaEmitente_Id", "pAgenteEmitente_Id", "pUsuario_Id", "pPassagem_Id",
                 "pObs", "pDevolverTaxaEmbarque", "pValorRestituirViaAgencia", "pValorRestituirViaFatura", "pValorCashback",
                 "pContaReembolso", "pConfirmada", "eTransacao"})
        // Ticket substitution
        .Method("ConfirmarSubstituicaoDePassagem_V5", &TSMVendas::ConfirmarSubstituicaoDePassagem_V5,
                {"VendaSubstituicao", "eECF", "ADadosECF", "oProtocolo", "oChaveAcesso", "oBPeTipoEvento", "pContrato",
                 "pContaReembolso"})
        .Method("ConfirmarSubstituicaoDePassagem_V4", &TSMVendas::ConfirmarSubstituicaoDePassagem_V4,
                {"VendaSubstituicao", "eECF", "ADadosECF", "oProtocolo", "oChaveAcesso", "oBPeTipoEvento", "pContrato"})
        // Boarding confirmation
        .Method("ConfirmarEmbarquePassagens", &TSMVendas::ConfirmarEmbarquePassagens, {"Passagem", "Embarque_Id", "pSessao"})
        .Method("ConfirmarEmbarqueAgencia", &TSMVendas::ConfirmarEmbarqueAgencia, {"Passagem", "pSessao"})
        // E-ticket cancellation and no-boarding
        .Method("BPe_EventoCancelamento", &TSMVendas::BPe_EventoCancelamento,
                {"Passagem_Id", "pSessao", "sProtocolo", "sChaveAcesso", "sMotivo"})
        .Method("BPe_EventoCancelamento_V2", &TSMVendas::BPe_EventoCancelamento_V2,
                {"Passagem_Id", "pSessao", "sProtocolo", "sChaveAcesso", "sMotivo", "iVenda_Id", "vValor"})
        .Method("BPe_EventoNaoEmbarque", &TSMVendas::BPe_EventoNaoEmbarque, {"Passagem_Id", "pSessao"})
        // Ticket substitution: the older generations
        .Method("ConfirmarSubstituicaoDePassagem_V3", &TSMVendas::ConfirmarSubstituicaoDePassagem_V3,
                {"VendaSubstituicao", "eECF", "ADadosECF", "oProtocolo", "oChaveAcesso", "oBPeTipoEvento", "pContrato"})
        .Method("ConfirmarSubstituicaoDePassagem_V2", &TSMVendas::ConfirmarSubstituicaoDePassagem_V2,
                {"VendaSubstituicao", "eECF", "ADadosECF", "oProtocolo", "oChaveAcesso", "oBPeTipoEvento", "pContrato"})
        .Method("ConfirmarSubstituicaoDePassagem", &TSMVendas::ConfirmarSubstituicaoDePassagem,
                {"VendaSubstituicao", "eECF", "ADadosECF"})
        // Undo of substitutions and e-ticket processing
        .Method("DesfazerSubstituicaoDePassagem", &TSMVendas::DesfazerSubstituicaoDePassagem,
                {"VendaSubstituicao", "eECF", "ADadosECF"})
        .Method("DesfazerSubstituicaoDePassagem_V2", &TSMVendas::DesfazerSubstituicaoDePassagem_V2,
                {"VendaSubstituicao", "eECF", "ADadosECF"})
        .Method("DesfazerSubstituicaoDePassagem_V3", &TSMVendas::DesfazerSubstituicaoDePassagem_V3,
                {"VendaSubstituicao", "eECF", "ADadosECF"})
        .Method("DesfazerProcessoSubstituicaoEmissaoBPe", &TSMVendas::DesfazerProcessoSubstituicaoEmissaoBPe, {"iVenda_Id"})
        .Method("DesfazerProcessoSubstituicaoEmissaoBPe_v2", &TSMVendas::DesfazerProcessoSubstituicaoEmissaoBPe_v2,
                {"iVenda_Id", "pMsg"})
        .Method("DesfazerBPeTemporario", &TSMVendas::DesfazerBPeTemporario,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pEmpresaVoucher", "pModeloVoucher", "pSerieVoucher",
                 "pBilheteVoucher"})
        .Method("DesfazerVinculoProcessando", &TSMVendas::DesfazerVinculoProcessando, {"Empresa", "Modelo", "Serie", "Bilhete"})
        .Method("DesfazerVinculoProcessando_v2", &TSMVendas::DesfazerVinculoProcessando_v2,
                {"Codigo", "Modelo", "Serie", "Bilhete"})
        // Voucher exchange
        .Method("ConfirmarSubstituicaoDePassagemVoucher", &TSMVendas::ConfirmarSubstituicaoDePassagemVoucher,
                {"pEmpresa", "pSerie", "pModelo", "pBilhete", "pAgencia", "pAgenteCodigoSAT", "AImpresso", "pVenda_Id",
                 "eBPe", "ADadosECF", "iPassagem_Nova_Id"})
        .Method("ConfirmarSubstituicaoDePassagemVoucher_V2", &TSMVendas::ConfirmarSubstituicaoDePassagemVoucher_V2,
                {"pEmpresa", "pSerie", "pModelo", "pBilhete", "pAgencia", "pAgenteCodigoSAT", "AImpresso", "pVenda_Id",
                 "eBPe", "ADadosECF", "iPassagem_Nova_Id", "ADadosNFSe"})
        // Substitution look-ups and clean-ups (ExcluirTaxaRemarcacao is published with the vouchers)
        .Method("ExisteEmissaoVoucher", &TSMVendas::ExisteEmissaoVoucher,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pEmpresaBPe", "pModeloBPe", "pSerieBPe", "pBilheteBPe",
                 "pPassagem_Id"})
        .Method("ExisteEmissaoVoucherId", &TSMVendas::ExisteEmissaoVoucherId,
                {"pVoucher_Id", "pEmpresaBPe", "pModeloBPe", "pSerieBPe", "pBilheteBPe", "pPassagem_Id"})
        .Method("ExisteRemarcacao", &TSMVendas::ExisteRemarcacao, {"pPassagem_id"})
        .Method("VerificarPassagemVinculoEhSimilar", &TSMVendas::VerificarPassagemVinculoEhSimilar,
                {"pPassagem_Id_Principal", "Embarque_Codigo", "Desembarque_Codigo", "Sentido", "Categoria"})
        .Method("ExistePassagemEmAberto", &TSMVendas::ExistePassagemEmAberto, {"iPassagem_Id"})
        .Method("ExcluirSeguroViagemSubstituicao", &TSMVendas::ExcluirSeguroViagemSubstituicao,
                {"pPassagem_Id_Principal"})
        // Issuing agency, pending cheques and internet payments
        .Method("AlterarAgenciaEmitentePassagem", &TSMVendas::AlterarAgenciaEmitentePassagem,
                {"pPassagem_Id", "pAgencia_Codigo", "pSessao"})
        .Method("AlterarAgenciaEmitenteVendaEmbarcada", &TSMVendas::AlterarAgenciaEmitenteVendaEmbarcada,
                {"pVenda_Id", "pAgencia_Codigo", "pSessao"})
        .Method("ConfirmarChequePendente", &TSMVendas::ConfirmarChequePendente, {"Dados"})
        .Method("ConsultarPagamentoPendenteInternet", &TSMVendas::ConsultarPagamentoPendenteInternet,
                {"iCliente_Id", "DataInicial", "DataFinal"})
        .Method("ConfirmarPagamentoVendaInternet", &TSMVendas::ConfirmarPagamentoVendaInternet, {"iPagamento_Id"})
        // Sale back to pending
        .Method("VoltarVendaPendente", &TSMVendas::VoltarVendaPendente, {"pVenda_Id"})
        // Open-ticket typing: requisition and reservation history
        .Method("GravarRequisicao", &TSMVendas::GravarRequisicao, {"Contrato", "Sessao", "AlpPassagem_Id"})
        .Method("GravarReservarHistorico", &TSMVendas::GravarReservarHistorico,
                {"pDataHoraExpiracao", "pDataHoraSaida", "pSeccionamentoCodigo", "pSeccionamentoNome",
                 "pUsuarioCodSAT", "pUsuarioNome", "pLinha", "pPassagem_Id"})
        // Transfer and re-marking of tickets to another trip
        .Method("ConfirmarOperacaoTransferirPassagem", &TSMVendas::ConfirmarOperacaoTransferirPassagem,
                {"Passagem", "Sessao", "actMarcarPassagemTarifaMaior", "TipoBilheteParcial", "DataViagem", "DataVenda",
                 "Autorizacao"})
        .Method("ConfirmarOperacaoRemarcarPassagem", &TSMVendas::ConfirmarOperacaoRemarcarPassagem,
                {"Passagem", "Sessao", "actMarcarPassagemTarifaMaior", "TipoBilheteIdosoParcial", "DataViagem",
                 "DataVenda", "Autorizacao"})
        // Open-ticket typing: completing the typed record
        .Method("CompletarDigitacao_v3", &TSMVendas::CompletarDigitacao_v3, {"pPA"})
        // Ticket cancellation and its record
        .Method("ConfirmarCancelamentoDePassagem", &TSMVendas::ConfirmarCancelamentoDePassagem,
                {"Passagem_Id", "pSessao", "sProtocolo", "sChaveAcesso", "sMotivo", "iVenda_Id", "vValor"})
        .Method("GravarPassagemCancelamento", &TSMVendas::GravarPassagemCancelamento, {"MSGPA50_Id", "pSessao", "pObs"})
        // Single-ticket cancellation flows
        .Method("CancelarPassagemIndividual", &TSMVendas::CancelarPassagemIndividual,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pSessao", "sMotivo"})
        .Method("CancelarPassagemIndividual_V2", &TSMVendas::CancelarPassagemIndividual_V2,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pSessao", "sMotivo", "iVenda_Id", "vValor"})
        .Method("CancelarPassagemECFEmAberto", &TSMVendas::CancelarPassagemECFEmAberto,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pSessao", "sMotivo"})
        .Method("CancelamentoECFTaluro", &TSMVendas::CancelamentoECFTaluro,
                {"iVenda_Id", "iPassagem_Id", "cValor", "FSessao"})
        .Method("CancelarPassagemReservaBPe", &TSMVendas::CancelarPassagemReservaBPe,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("CancelarReserva", &TSMVendas::CancelarReserva, {"Passagem_Id", "Historico"})
        .Method("CancelarSeguroViagemPDV", &TSMVendas::CancelarSeguroViagemPDV, {"Empresa", "Modelo", "Serie", "Bilhete"})
        // Un-marking
        .Method("DesmarcarPassagem_New", &TSMVendas::DesmarcarPassagem_New,
                {"Codigo", "Modelo", "Serie", "Bilhete", "IdosoMotivo", "PassNaoEmbarcada", "pSessao"})
        // Sale cancellation flows
        .Method("CancelamentoPassagensViaTEF", &TSMVendas::CancelamentoPassagensViaTEF, {"pVenda_Id", "pSessao"})
        .Method("CancelarVenda", &TSMVendas::CancelarVenda,
                {"pVenda_Id", "pUsuario_Id", "DadosPassagem", "DadosPagamento", "pMotivo"})
        .Method("CancelarVendaEmbarcada", &TSMVendas::CancelarVendaEmbarcada, {"pVenda_Id", "pSessao"})
        .Method("CancelarVendaPDV", &TSMVendas::CancelarVendaPDV, {"ADados"})
        .Method("CancelarItemPDV", &TSMVendas::CancelarItemPDV,
                {"Empresa", "Modelo", "Serie", "TipoBilh", "Numero", "VendaItem_Id"});
}
