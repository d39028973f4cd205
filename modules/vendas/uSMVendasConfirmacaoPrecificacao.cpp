// TSMVendas: the dynamic-pricing single-seat confirmations. Each generation is a row of switches of
// the confirmation engine (ConfirmacaoMarcacao.h); the request arrives as an object, and what the
// steps write into its nested objects (FImpresso, Contrato) goes back with it.
#include "common/ZuDialogs.h"
#include "common/uTipo/Horario.h"
#include "modules/vendas/ConfirmacaoMarcacao.h"
#include "modules/vendas/uSMVendas.h"

namespace {

template <class T>
bool ConfirmarPedidoObjeto(TSMVendas& Vendas, const confirmacao::TGeracao& Geracao,
                           const std::shared_ptr<T>& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
                           rpc::Out<std::string>& fMsg)
{
    return confirmacao::Executar(Geracao, fMsg, [&] {
        // A JSON null request arrives as no object.
        if (!FHorarioConfirmar) GerarErro("Requisição de confirmação não informada.");
        confirmacao::TPedidoConfirmacao normal = confirmacao::Normalizar(*FHorarioConfirmar);
        confirmacao::TConfirmacaoMarcacao motor(Vendas, Geracao, normal);
        FcdsPassagem = motor.ConfirmarUmaPoltrona(FcdsPassagem);
    });
}

} // namespace

bool TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacao(
    std::shared_ptr<THorarioConfirmarFastPrecificacao>& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
    rpc::Out<std::string>& fMsg)
{
    return ConfirmarPedidoObjeto(*this, confirmacao::GeracaoFastPrecificacao, FHorarioConfirmar, FcdsPassagem, fMsg);
}

bool TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacaoV2(
    std::shared_ptr<THorarioConfirmarFastPrecificacaoV2>& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
    rpc::Out<std::string>& fMsg)
{
    return ConfirmarPedidoObjeto(*this, confirmacao::GeracaoFastPrecificacaoV2, FHorarioConfirmar, FcdsPassagem, fMsg);
}

bool TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacaoV3(
    std::shared_ptr<THorarioConfirmarFastPrecificacaoV3>& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
    rpc::Out<std::string>& fMsg)
{
    return ConfirmarPedidoObjeto(*this, confirmacao::GeracaoFastPrecificacaoV3, FHorarioConfirmar, FcdsPassagem, fMsg);
}
