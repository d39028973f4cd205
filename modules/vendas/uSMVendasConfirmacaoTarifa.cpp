// TSMVendas: the seat confirmations priced by the fare module, on the engine of ConfirmacaoTarifa.h.
#include "common/ZuDialogs.h"
#include "common/uTipo/Horario.h"
#include "modules/vendas/ConfirmacaoTarifa.h"
#include "modules/vendas/uSMVendas.h"

#include <memory>
#include <string>

namespace confirmacao {

namespace {

TGeracao FazerFast()
{
    TGeracao g;
    g.LinhaLog = "ConfirmarMarcacaoPoltronaFast - Utilizado";
    g.LerHabilitaPrecificacaoConexao = false; // a connection always gets its connection-rule fare run
    g.GravarOperacaoSimultanea = false;
    g.GravarSeguroViagem = false;
    g.Precificacao = TColunasPrecificacao::Nenhuma;
    g.ClasseTarifaria = false;
    return g;
}

} // namespace

const TGeracao GeracaoFast = FazerFast();

} // namespace confirmacao

bool TSMVendas::ConfirmarMarcacaoPoltronaFast(std::shared_ptr<THorarioConfirmarFast>& FHorarioConfirmar,
                                              rtl::Variant& FcdsPassagem, rpc::Out<std::string>& fMsg)
{
    using namespace confirmacao;
    return Executar(GeracaoFast, fMsg, [&] {
        if (!FHorarioConfirmar) GerarErro("Requisição de confirmação não informada.");
        TPedidoConfirmacao normal = Normalizar(*FHorarioConfirmar);
        TConfirmacaoTarifa motor(*this, GeracaoFast, normal);
        FcdsPassagem = motor.ConfirmarUmaPoltrona(FcdsPassagem);
    });
}
