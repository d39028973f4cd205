// TSMVendas: the list confirmations, which price every new marking of the point of sale's markings
// packet in one call, and the simultaneous-operation confirmations. The steps are the engine's
// (ConfirmacaoMarcacao.h); the list engine below overrides those whose list form differs.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/ConfirmacaoLista.h"
#include "modules/vendas/ConfirmacaoMarcacao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

namespace confirmacao {

namespace {

const char* const kLiquida = "Líquida";

db::Connection* W() { return KorvaneServidor->ConexaoMysqlGravacao(); }

TGeracao FazerLista(const char* linhaLog, bool classeTarifaria, bool segundaTentativa, bool operacaoSimultanea)
{
    TGeracao g;
    g.LinhaLog = linhaLog;
    g.LerHabilitaPrecificacaoConexao = false; // the list forms read PedagioAdicionalIntegrado instead
    g.GravarOperacaoSimultanea = operacaoSimultanea;
    g.GravarSeguroViagem = false;
    g.ClasseTarifaria = classeTarifaria;
    g.CriancaGratuita = false;
    g.SegundaTentativa = segundaTentativa;
    g.TarifaLista = true;
    g.DescontoConexaoLista = true;
    g.DescontoConexaoNaTarifa = false;
    g.PassageiroPasseParcial = true;
    return g;
}

} // namespace

const TGeracao GeracaoLista = FazerLista("ConfirmarMarcacaoPoltrona_v3 - Utilizado", false, true, false);
const TGeracao GeracaoListaClasseTarifaria = FazerLista("ConfirmarMarcacaoPoltrona_v3 - Utilizado", true, false, false);
const TGeracao GeracaoListaOperacaoSimultanea =
    FazerLista("ConfirmarMarcacaoSubstituicaoOperacaoSimultanea", true, false, true);

// The list engine of the first generations: the list walk over the pricing engine, with the steps
// whose list form differs.
class TConfirmacaoLista : public TPercursoLista<TConfirmacaoMarcacao> {
public:
    using TPercursoLista::TPercursoLista;

    void Passo01_Inicio() override
    {
        TConfirmacaoMarcacao::Passo01_Inicio();
        TParametro(W()).AsBoolean("PedagioAdicionalIntegrado"); // must exist; its value changes nothing
    }

    // A failure of the fare run comes out as a plain error with its message.
    void Passo18_Tarifa() override
    {
        try {
            CalcularTarifa(false, false);
        } catch (const std::exception& e) {
            throw rtl::Exception(e.what());
        }
    }

    void Passo23_ColunasDesconto() override
    {
        const TTarifaCalculadaV1& c = *Tarifa->TarifaCalculada();
        const TPedidoConfirmacao& p = Pedido;
        if (TemConexao()) {
            if (p.MelhorIdade || p.IdosoParcial) {
                Linha.Inteiro("Desconto_Id", Efetivo(*Tarifa).Id());
                Linha.Moeda("TarifaReal", c.TarifaReal());
            } else {
                PreencherDescontoConexao();
            }
            return;
        }
        if (p.MelhorIdade) {
            Linha.Texto("Tipo", "5");
            Linha.Moeda("TarifaPromocional", c.TarifaGravar());
            Linha.Texto("TarifaTipo", kLiquida);
            Linha.Texto("RecursoTipo", c.RecursoTipo()); // the packet must have it here
            Linha.Moeda("DescontoValor", c.DescontoValor());
            Linha.Moeda("DescontoPercentagem", TParametro(W()).AsCurrency("MelhorIdadeDescontoPercentual"));
            Linha.Texto("DescontoMsgPassagem", "Melhor idade");
            Linha.Moeda("TarifaReal", Tarifa->TarifaReferencial());
        } else {
            Linha.Moeda("TarifaReal", c.TarifaReal());
        }
        Linha.Inteiro("Desconto_Id", Efetivo(*Tarifa).Id());
        if (!p.AcaoPromocional && !p.MelhorIdade) {
            Linha.Moeda("TarifaPromocional", c.TarifaPromocional());
            Linha.Texto("TarifaTipo", c.TarifaTipo());
            Linha.Opcional("RecursoTipo", c.RecursoTipo());
            Linha.Moeda("DescontoValor", c.DescontoValor());
            Linha.Moeda("DescontoPercentagem", c.DescontoPercentual());
            Linha.Texto("DescontoMsgPassagem", c.DescontoMsgPassagem());
        }
        Linha.Moeda("DescontoBeneficio", c.DescontoBeneficio());
        Linha.Real("ValorTotalPago", 0.0);
    }

    void Passo28_29_Beneficios() override
    {
        const TTarifaCalculadaV1& c = *Tarifa->TarifaCalculada();
        const rtl::Currency gravar = c.TarifaGravar();
        const rtl::Currency zero{};
        const TPedidoConfirmacao& p = Pedido;
        auto zerar = [&] {
            Linha.Moeda("DescontoRecurso", zero);
            Linha.Moeda("DescontoEfetivo", zero);
            Linha.Moeda("DescontoAutorizado", zero);
            Linha.Real("ValorTotalPago", 0.0);
            Linha.Moeda("TarifaTela", zero);
        };
        if ((p.IdosoParcial || p.JovemParcial || p.EstudanteParcial || p.PasseDeficienteParcial) && !p.MelhorIdade) {
            Linha.Inteiro("Desconto_Id", Efetivo(*Tarifa).Id());
            Linha.Moeda("TarifaReal", gravar * 2);
            Linha.Moeda("TarifaPromocional", gravar);
            Linha.Texto("TarifaTipo", c.TarifaTipo());
            Linha.Moeda("DescontoValor", gravar);
            Linha.Moeda("DescontoPercentagem", rtl::Currency(50));
            Linha.Texto("DescontoMsgPassagem", "Idoso Parcial"); // whichever partial flag is set
            Linha.Moeda("DescontoBeneficio", gravar);
            zerar();
        }
        const bool gratuito = p.IdosoGratuito || p.Militar || p.Jovem || p.PasseDeficiente;
        if (gratuito && !p.MelhorIdade) {
            Linha.Moeda("TarifaReal", c.TarifaReal());
            Linha.Moeda("TarifaPromocional", c.TarifaPromocional());
            Linha.Texto("TarifaTipo", c.TarifaTipo());
            Linha.Moeda("DescontoValor", c.DescontoValor());
            Linha.Moeda("DescontoPercentagem", rtl::Currency(100));
            Linha.Texto("DescontoMsgPassagem", "Gratuidade");
            Linha.Moeda("DescontoBeneficio", c.TarifaReal() - c.DescontoValor());
            zerar();
        } else {
            Linha.Moeda("TarifaTela", gravar);
            Linha.Moeda("DescontoRecurso", c.DescontoRecurso());
            Linha.Moeda("DescontoEfetivo", c.DescontoEfetivo());
        }
    }

protected:
    // The contract balance must cover the seat amount times the number of new markings.
    void MarcacoesCarregadas(int Quantidade, bool /*VendaCasada*/) override { MultiplicadorSaldo = Quantidade; }
};

} // namespace confirmacao

bool TSMVendas::ConfirmarMarcacaoPoltrona(boost::json::value& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
                                          rtl::Variant& FcdsMarcacaoNova, rtl::Variant& FcdsMarcacaoConexao,
                                          rpc::Out<std::string>& fMsg, bool /*fVendaCasada*/, bool FIdaEVolta)
{
    return confirmacao::ConfirmarLista<THorarioConfirmar, confirmacao::TConfirmacaoLista>(
        *this, confirmacao::GeracaoLista, FHorarioConfirmar, FcdsPassagem, FcdsMarcacaoNova, FcdsMarcacaoConexao, fMsg,
        false, FIdaEVolta);
}

bool TSMVendas::ConfirmarMarcacaoPoltronaClasseTarifaria(boost::json::value& FHorarioConfirmar,
                                                         rtl::Variant& FcdsPassagem, rtl::Variant& FcdsMarcacaoNova,
                                                         rtl::Variant& FcdsMarcacaoConexao,
                                                         rpc::Out<std::string>& fMsg, bool /*fVendaCasada*/,
                                                         bool FIdaEVolta)
{
    return confirmacao::ConfirmarLista<THorarioConfirmarClasseTarifaria, confirmacao::TConfirmacaoLista>(
        *this, confirmacao::GeracaoListaClasseTarifaria, FHorarioConfirmar, FcdsPassagem, FcdsMarcacaoNova,
        FcdsMarcacaoConexao, fMsg, false, FIdaEVolta);
}

bool TSMVendas::ConfirmarMarcacaoSubstituicaoOperacaoSimultanea(boost::json::value& FHorarioConfirmar,
                                                                rtl::Variant& FcdsPassagem,
                                                                rtl::Variant& FcdsMarcacaoNova,
                                                                rtl::Variant& FcdsMarcacaoConexao,
                                                                rpc::Out<std::string>& fMsg, bool /*FVendaCadada*/,
                                                                bool FIdaEVolta)
{
    return confirmacao::ConfirmarLista<THorarioConfirmarFastPrecificacao, confirmacao::TConfirmacaoLista>(
        *this, confirmacao::GeracaoListaOperacaoSimultanea, FHorarioConfirmar, FcdsPassagem, FcdsMarcacaoNova,
        FcdsMarcacaoConexao, fMsg, false, FIdaEVolta);
}

bool TSMVendas::ConfirmarMarcacaoPoltronaOperacaoSimultanea(
    std::shared_ptr<THorarioConfirmarFastPrecificacao>& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
    rpc::Out<std::string>& fMsg)
{
    return confirmacao::Executar(confirmacao::GeracaoOperacaoSimultanea, fMsg, [&] {
        if (!FHorarioConfirmar) GerarErro("Requisição de confirmação não informada.");
        confirmacao::TPedidoConfirmacao normal = confirmacao::Normalizar(*FHorarioConfirmar);
        confirmacao::TConfirmacaoMarcacao motor(*this, confirmacao::GeracaoOperacaoSimultanea, normal);
        FcdsPassagem = motor.ConfirmarUmaPoltrona(FcdsPassagem);
    });
}
