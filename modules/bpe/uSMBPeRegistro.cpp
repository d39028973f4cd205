// The server class DSCBPe of TSMBPe and its published methods, with their parameter names (the wire
// contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "host/uEventoBPe.h"
#include "host/uSituacaoBPe.h"
#include "modules/bpe/uClassBPe.h"
#include "modules/bpe/uSMBPe.h"
#include "platform/rtl/Exceptions.h"

#include <string>

namespace {

// Valid for status 100 and 102; not valid only when the service gave another status; anything else
// (no answer, a time-out, an error answer, a key that is not sent) is no answer.
host::TSituacaoBPe ConsultaSituacaoBPe(const std::string& chave, std::string& motivo)
{
    TSMBPe bpe;
    bpe.ZuBPE().SetTempoLeituraMs(host::TempoConsultaSituacaoBPe());
    try {
        if (bpe.BPe_Status(chave)) return host::TSituacaoBPe::Valido;
    } catch (const rtl::EAbort&) {
        motivo = "tempo de resposta esgotado";
        return host::TSituacaoBPe::SemResposta;
    }
    if (bpe.ZuBPE().Resposta.CodigoStatus >= 100) return host::TSituacaoBPe::NaoValido;
    motivo = bpe.ZuBPE().Resposta.Motivo;
    return host::TSituacaoBPe::SemResposta;
}

} // namespace

void RegistrarSMBPe(rpc::TDSServer& server)
{
    // The sales module asks the status of a ticket's key before it removes the ticket from an open
    // sale: on a module instance of the calling session made for the call.
    host::DefinirConsultaSituacaoBPe(ConsultaSituacaoBPe);
    // The sales module sends its events through the host, each on a module instance made for the call.
    host::DefinirEventosBPe({
        [](std::int32_t Passagem_Id, std::string& Protocolo, std::string& ChaveAcesso) {
            TSMBPe bpe;
            bpe.BPe_EnviarEventoDeCancelamento(Passagem_Id, Protocolo, ChaveAcesso);
        },
        [](std::int32_t Passagem_Id) {
            TSMBPe bpe;
            bpe.BPe_EnviarEventoDeNaoEmbarque(Passagem_Id);
        },
        [](const std::shared_ptr<TSessao>& Sessao, std::int32_t Passagem_Id, std::int32_t Poltrona) {
            TSMBPe bpe;
            bpe.BPe_EnviarEventoAlterarPoltrona(Sessao, Passagem_Id, Poltrona);
        },
    });
    host::CreateServerClass<TSMBPe>(server)
        // Numbering, ticket identity and additional information
        .Method("BPe_GerarNumero", &TSMBPe::BPe_GerarNumero, {"MAC", "CNPJ", "Serie"})
        .Method("BPe_AtualizarSerieNumeroBilheteBPe", &TSMBPe::BPe_AtualizarSerieNumeroBilheteBPe,
                {"iPassagem_Id", "iSerie", "iNumero"})
        .Method("BPe_CarregarSerieBilheteBPe", &TSMBPe::BPe_CarregarSerieBilheteBPe,
                {"iPassagem_Id", "sEmpresa", "sModelo", "sSerie", "sNumero"})
        .Method("BPe_DadosPassagem", &TSMBPe::BPe_DadosPassagem,
                {"iPassagem_Id", "AEmpresa", "AModelo", "ASerie", "ABilhete"})
        .Method("BPe_ConsEmpresaEmitente", &TSMBPe::BPe_ConsEmpresaEmitente,
                {"pEmpresa_Codigo", "pSeccionamento_Codigo"})
        .Method("BPe_ConsultarVendaItem", &TSMBPe::BPe_ConsultarVendaItem, {"Modelo", "Serie", "Bilhete"})
        .Method("BPe_GravaInformacaoAdicional", &TSMBPe::BPe_GravaInformacaoAdicional,
                {"pPassagem_Id", "pInfoAdicionalFisco", "pInfoAdicionalContribuinte"})
        .Method("BPe_ExisteInformacaoComplementar", &TSMBPe::BPe_ExisteInformacaoComplementar, {"pPassagem_Id"})
        // The outside agent's queue (GravarBPeAgenteEvento is asked in process: not published)
        .Method("GravarBPeAgenteVoucher", &TSMBPe::GravarBPeAgenteVoucher, {"pPassagem_Id", "sJSON"})
        .Method("ExisteBPeAgenteEventoNaoEmbarque", &TSMBPe::ExisteBPeAgenteEventoNaoEmbarque, {"pPassagem_Id"})
        .Method("ExcluirBPeAgenteEventoNaoEmbarque", &TSMBPe::ExcluirBPeAgenteEventoNaoEmbarque, {"pPassagem_Id"})
        // Look-ups and checks around a BPe document (DataHoraBanco and GravarPassagemEvento are asked
        // in process: not published)
        .Method("RetornaCodigoInstalacaoANTT", &TSMBPe::RetornaCodigoInstalacaoANTT, {"pSeccionamento_Codigo"})
        .Method("RetornaPrefixoSGP", &TSMBPe::RetornaPrefixoSGP, {"pCodigoLinha", "pCategoria"})
        .Method("VerificaBilheteIntransferivel", &TSMBPe::VerificaBilheteIntransferivel, {"pPassagem_Id"})
        .Method("VerificaTipoBilheteAcompanhante", &TSMBPe::VerificaTipoBilheteAcompanhante, {"pPassagem_Id"})
        .Method("RetornaDadosBeneficioPassageiro", &TSMBPe::RetornaDadosBeneficioPassageiro, {"pPassagem_Id"})
        .Method("BPe_LimparDadosVendaItemBPe", &TSMBPe::BPe_LimparDadosVendaItemBPe, {"iVendaItemBPe_Id"})
        .Method("BPe_RetornaInformacaoAdicional", &TSMBPe::BPe_RetornaInformacaoAdicional,
                {"pPassagem_Id", "pInfoAdicionalFisco", "pInfoAdicionalContribuinte"})
        // Whether a ticket becomes a BPe (EmpresaEmiteBPe is asked in process: not published)
        .Method("VerificaEmissaoBPeImpressao", &TSMBPe::VerificaEmissaoBPeImpressao, {"Sessao", "pPassagem_Id"})
        .Method("VerificaEmissaoBPePassagem", &TSMBPe::VerificaEmissaoBPePassagem,
                {"pCodigo", "pModelo", "pSerie", "pBilhete"})
        // BPe events and status
        .Method("BPe_EnviarEventoDeCancelamento", &TSMBPe::BPe_EnviarEventoDeCancelamento,
                {"Passagem_Id", "Protocolo", "ChaveAcesso"})
        .Method("BPe_EnviarEventoDeNaoEmbarque", &TSMBPe::BPe_EnviarEventoDeNaoEmbarque, {"Passagem_Id"})
        .Method("BPe_EnviarEventoDeNaoEmbarqueApi", &TSMBPe::BPe_EnviarEventoDeNaoEmbarqueApi, {"Passagem_Id"})
        .Method("BPe_EnviarEventoAlterarPoltrona", &TSMBPe::BPe_EnviarEventoAlterarPoltrona,
                {"Sessao", "Passagem_Id", "Poltrona"})
        .Method("BPe_Status", &TSMBPe::BPe_Status, {"pChaveAcesso"})
        .Method("BPe_TemEventoAssociado", &TSMBPe::BPe_TemEventoAssociado, {"pChaveAcesso", "pTipoEvento"})
        // Emission flow
        .Method("GerarEmissaoBPe", &TSMBPe::GerarEmissaoBPe,
                {"fcds_ole", "fcdsPagamento_ole", "DadosEmisao", "Dados", "DadosBPe", "Sessao", "eReimpressao",
                 "eRetransmitir", "AProtocolo", "AChaveAcesso", "ABPeTipoEvento", "Imprimir"})
        // BPe ticket and payment packets
        .Method("BPe_CarregarDadosPassagem", &TSMBPe::BPe_CarregarDadosPassagem,
                {"iPassagem_Id", "fcds", "fcdsPagamento"})
        .Method("BPe_CarregarDadosPassagemPagamentoRateio", &TSMBPe::BPe_CarregarDadosPassagemPagamentoRateio,
                {"iPassagem_Id", "fcds", "fcdsPagamento"})
        // Voucher to BPe
        .Method("BPe_GerarEmissaoFisco", &TSMBPe::BPe_GerarEmissaoFisco,
                {"iVoucher_Id", "Sessao", "iBPe_Id", "sMsgRetorno"});
}
