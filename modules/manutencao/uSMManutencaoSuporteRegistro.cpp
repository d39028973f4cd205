// The server class DSManutencaoSuporte and the published methods of TSMManutencaoSuporte, with their
// parameter names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/manutencao/uSMManutencaoSuporte.h"

// Publishes the support corrections by tying, for each method, a call name to a member function
// and a list of parameter names. Each list whose method body is in this document follows the order
// of that method's C++ parameters. The names are plain strings, so renaming a C++ parameter leaves
// the published name as it was, while editing a string changes what callers see.
// VincularPassagemSubstituicao shows why order matters: its first four names identify the old
// ticket and the next four the new one, all strings in C++, so exchanging the groups would still
// compile. MudarEstadoDaVenda is not listed; ConfirmarVendaPendente and VoltarVendaPendente lead
// to it.
void RegistrarSMManutencaoSuporte(rpc::TDSServer& server)
{
    // Held by reference because the two chains below are separate statements that must add to the
    // same class object; with a plain auto they would work on a local copy instead. The split only
    // groups the methods by subject, so a new one can join either chain. Taking a member's address
    // runs nothing: permission checks and transactions happen inside the methods when they are
    // called. A name stays listed even where the method ignores its value, as with eRemarcacao,
    // which VincularPassagemSubstituicao discards; dropping it would leave ten names for eleven
    // parameters. An empty list is given for the two CarregarPassagensWeb methods and for
    // CarregarUFsHabilitadas.
    auto& classe = host::CreateServerClass<TSMManutencaoSuporte>(server);
    // Ticket corrections
    classe
        .Method("CarregarDadosPassagem", &TSMManutencaoSuporte::CarregarDadosPassagem,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "sNome", "sDoumento", "sOrgExp", "sSituacao"})
        .Method("AlterarDadosPassageiro", &TSMManutencaoSuporte::AlterarDadosPassageiro,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pNome", "pDocumento", "pTipo", "pUsuario_Id"})
        .Method("AlterarSitBilhete", &TSMManutencaoSuporte::AlterarSitBilhete,
                {"iUsuario_Id", "iPassagem_Id", "sSitBilh"})
        .Method("AlterarSituacaoBilhete", &TSMManutencaoSuporte::AlterarSituacaoBilhete,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pSituacao", "pUsuario_Id"})
        .Method("AlterarTipoBilhete", &TSMManutencaoSuporte::AlterarTipoBilhete,
                {"iUsuario_Id", "iPassagem_Id", "sTipoBilhete"})
        .Method("AlterarBPe_Para_Voucher", &TSMManutencaoSuporte::AlterarBPe_Para_Voucher, {"iPassagem_Id"})
        .Method("VoltarPoltronaMarcada", &TSMManutencaoSuporte::VoltarPoltronaMarcada,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pUsuario_Id"})
        .Method("CarregarDadosPassagemComplemento", &TSMManutencaoSuporte::CarregarDadosPassagemComplemento,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("CarregarDadosPassagemDataCaixa", &TSMManutencaoSuporte::CarregarDadosPassagemDataCaixa,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("AlterarDataCaixaPassagem", &TSMManutencaoSuporte::AlterarDataCaixaPassagem,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "dDataCaixa", "eNull", "iUsuario_Id"})
        .Method("CarregarDadosRemarcacaoDataCaixa", &TSMManutencaoSuporte::CarregarDadosRemarcacaoDataCaixa,
                {"pRemarcacao_Id", "pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("AlterarDataCaixaRemarcacao", &TSMManutencaoSuporte::AlterarDataCaixaRemarcacao,
                {"pRemarcacao_Id", "pEmpresa", "pModelo", "pSerie", "pBilhete", "dDataCaixa", "eNull", "pUsuario_Id"})
        .Method("CarregarDadosPassagemVinculo", &TSMManutencaoSuporte::CarregarDadosPassagemVinculo,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "pVendaSubstituicao_Id"})
        .Method("AlterarDataCaixaVendaSubstituicao", &TSMManutencaoSuporte::AlterarDataCaixaVendaSubstituicao,
                {"pVendaSubstituicao_Id", "pDataCaixa", "pUsuario_Id"})
        .Method("CarregarDadosImpresso", &TSMManutencaoSuporte::CarregarDadosImpresso,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "bUtilizado", "bCancelado", "bDestruido", "bExtraviado",
                 "bEmTransito"})
        .Method("AlterarDadosProdutoIndividual", &TSMManutencaoSuporte::AlterarDadosProdutoIndividual,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "bUtilizado", "bCancelado", "bDestruido", "bExtraviado",
                 "bEmTransito", "pUsuario_Id"})
        .Method("CarregarPassagensWebCancelar", &TSMManutencaoSuporte::CarregarPassagensWebCancelar, {})
        .Method("CarregarPassagensWebEmitidasBPE", &TSMManutencaoSuporte::CarregarPassagensWebEmitidasBPE, {})
        .Method("AtualizarPassagemWebCancelar", &TSMManutencaoSuporte::AtualizarPassagemWebCancelar,
                {"iPassagem_Id"})
        .Method("ConsultarBilhetesDuplicados", &TSMManutencaoSuporte::ConsultarBilhetesDuplicados,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete"})
        .Method("CarregarPassagemVinculada", &TSMManutencaoSuporte::CarregarPassagemVinculada,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "ePrincipal"})
        .Method("VincularPassagemSubstituicao", &TSMManutencaoSuporte::VincularPassagemSubstituicao,
                {"pEmpresaSub", "pModeloSub", "pSerieSub", "pBilheteSub", "pEmpresaNova", "pModeloNova",
                  "pSerieNova", "pBilheteNova", "pValor", "eRemarcacao", "iUsuario_Id"});
    // Sales, payments and settings corrections
    classe.Method("ConfirmarVendaPendente", &TSMManutencaoSuporte::ConfirmarVendaPendente, {"pVenda_Id", "pUsuario_Id"})
        .Method("VoltarVendaPendente", &TSMManutencaoSuporte::VoltarVendaPendente, {"pVenda_Id", "pUsuario_Id"})
        .Method("GerarNumeroDeVendaPorPassagem", &TSMManutencaoSuporte::GerarNumeroDeVendaPorPassagem,
                {"iPassagem_Id", "iUsuario_Id"})
        .Method("CarregarFormasDePagamentoDaVenda", &TSMManutencaoSuporte::CarregarFormasDePagamentoDaVenda,
                {"pVenda_Id"})
        .Method("ExcluirFormaDePagamentoDaVenda", &TSMManutencaoSuporte::ExcluirFormaDePagamentoDaVenda,
                {"pVendaPlanoAcerto_Id", "iUsuario_Id"})
        .Method("AlterarCodigoAutorizacaoTEF", &TSMManutencaoSuporte::AlterarCodigoAutorizacaoTEF,
                {"pCodigoAnterior", "pCodigoNovo", "pUsuario_Id", "sMsg"})
        .Method("ConsultarPassagensPorCodigoAutorizacaoTEF",
                &TSMManutencaoSuporte::ConsultarPassagensPorCodigoAutorizacaoTEF, {"pCodigo", "pData", "pUsuario_Id"})
        .Method("GerarNumeroEConfirmarALP", &TSMManutencaoSuporte::GerarNumeroEConfirmarALP, {"iALP_Id", "sTipo"})
        .Method("AtualizarContraPartida", &TSMManutencaoSuporte::AtualizarContraPartida,
                {"iALP_Id", "iAgente_Id", "iAgencia_Id"})
        .Method("CarregarUFsHabilitadas", &TSMManutencaoSuporte::CarregarUFsHabilitadas, {})
        .Method("HabilitarDesabilitarModoContingenciaUF", &TSMManutencaoSuporte::HabilitarDesabilitarModoContingenciaUF,
                {"pUF_CodigoIBGE", "pHabilitar"})
        .Method("CarregarUsuariosAtivosPorAgencia", &TSMManutencaoSuporte::CarregarUsuariosAtivosPorAgencia,
                {"pCodAgencia"})
        .Method("ClonarPassagemEmitidaEmReserva", &TSMManutencaoSuporte::ClonarPassagemEmitidaEmReserva,
                {"iPassagem_Id", "iPassagemComplemento_Id", "iALPPassagemEmitida_Id", "iALPassagem_Id"});
}
