// TSMTarifa: the leg fare (BuscarTarifa) and the fare of a leg with its discount, in the two
// generations the callers use (BuscarTarifaDesconto, BuscarTarifaDesconto_v2), and the discounted fare
// of a given discount (CalcularTarifaDesconto).
#include "common/ZuDesconto.h"
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "modules/tarifa/VendaPorData.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <string>

namespace {

const char* const kPrecificacao = "Precificação";

// The leg and the switches every fare method hands the component.
struct Trecho {
    std::string linha, origem, destino, embarque, desembarque, categoria;
    std::int32_t tipoVeiculo = 0;
    rtl::TDateTime dataOperacao;
    bool buscarLinhaEstadual = false;
    bool buscarAdicionalLista = false;
    bool mostrarMsgErro = true;
};

// A component on the session's write connection, set up for the leg: the vehicle-type id, when
// given, is set after the category, so the id decides.
std::unique_ptr<TZuTarifa> NovoComponente(const Trecho& t)
{
    auto c = std::make_unique<TZuTarifa>();
    c->SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    c->Linha = t.linha;
    c->Origem = t.origem;
    c->Destino = t.destino;
    c->Embarque = t.embarque;
    c->Desembarque = t.desembarque;
    c->DataOperacao = t.dataOperacao;
    c->SetCategoria(t.categoria);
    if (t.tipoVeiculo != 0) c->SetTipoVeiculo(t.tipoVeiculo);
    c->BuscarLinhaEstadual = t.buscarLinhaEstadual;
    c->BuscarAdicionalLista = t.buscarAdicionalLista;
    c->PedagioAdicionalIntegrado = Parametro().AsBoolean("PedagioAdicionalIntegrado");
    c->MostrarMsgErro = t.mostrarMsgErro;
    return c;
}

// The component's additional fares as new items the caller owns.
std::shared_ptr<json::TObjectList<TTarifaAdicional>> CopiarAdicionais(const TZuTarifa& c)
{
    auto lista = std::make_shared<json::TObjectList<TTarifaAdicional>>();
    for (const auto& item : c.AdicionalLista()) {
        auto novo = std::make_shared<TTarifaAdicional>();
        novo->FId = item->Id;
        novo->FDescricao = item->Descricao;
        novo->FValor = item->Valor;
        lista->Add(std::move(novo));
    }
    return lista;
}

// The leg of a discount request (either generation: the fields have the same names).
template <class P>
Trecho TrechoDoPedido(const P& p, rtl::TDateTime dataOperacao)
{
    Trecho t;
    t.linha = p.Linha_Codigo;
    t.origem = p.Origem_Codigo;
    t.destino = p.Destino_Codigo;
    t.embarque = p.Embarque_Codigo;
    t.desembarque = p.Desembarque_Codigo;
    t.categoria = p.Categoria_Codigo;
    t.tipoVeiculo = p.TipoVeiculo_Id;
    t.dataOperacao = dataOperacao;
    t.buscarLinhaEstadual = p.BuscarLinhaEstadual;
    t.buscarAdicionalLista = p.BuscarAdicionalLista;
    t.mostrarMsgErro = p.MostrarMsgErro;
    return t;
}

// The outputs both generations copy from a found fare.
template <class P>
void CopiarSaidas(const TZuTarifa& c, P& p)
{
    p.TarifaCalc = c.TarifaCalc();
    p.Tarifa = c.Tarifa();
    p.Seguro = c.Seguro();
    p.TaxaEmbarque = c.TaxaEmbarque();
    p.Adicional = c.Adicional();
    p.Pedagio = c.Pedagio();
    p.Balsa = c.Balsa();
    p.DescontoRecurso = c.DescontoRecurso();
    p.KmTotal = c.KmTotal();
    p.KmRecurso = c.KmRecurso();
    p.LinhaTarifa = c.LinhaTarifa();
    p.MsgErro = c.MsgErro();
    if (p.Adicional > rtl::Currency() && p.BuscarAdicionalLista) p.AdicionalLista = CopiarAdicionais(c);
}

// The discount search's input from the request: the leg, or with a connection its two ends as both
// trip ends and stops (and the rule then has to be one for connections).
template <class P>
TDescontoBusca& PrepararBusca(P& p)
{
    if (!p.DescontoBusca) p.DescontoBusca = std::make_shared<TDescontoBusca>();
    TDescontoBusca& b = *p.DescontoBusca;
    b.ExclusivoConexao = p.Conexao_Exclusivo;
    if (p.TemConexao) {
        b.Origem_Codigo = b.Embarque_Codigo = p.Conexao_Origem;
        b.Destino_Codigo = b.Desembarque_Codigo = p.Conexao_Destino;
        b.ExclusivoConexao = true;
    } else {
        b.Origem_Codigo = p.Origem_Codigo;
        b.Destino_Codigo = p.Destino_Codigo;
        b.Embarque_Codigo = p.Embarque_Codigo;
        b.Desembarque_Codigo = p.Desembarque_Codigo;
    }
    b.DataVenda = p.DataVenda;
    b.DataViagem = p.DataViagem;
    b.DataSaida = p.DataSaida;
    b.HoraSaida = p.HoraSaida;
    b.Linha_Codigo = p.Linha_Codigo;
    b.Tarifa = p.Tarifa - p.DescontoRecurso;
    if (p.TipoVeiculo_Id != 0) b.TipoVeiculo_Id = p.TipoVeiculo_Id;
    return b;
}

// The effective rule the search left, or none.
template <class P>
const TZuDescontoRegra* Efetivo(const P& p)
{
    return p.DescontoBusca && p.DescontoBusca->Efetivo ? p.DescontoBusca->Efetivo.get() : nullptr;
}

template <class P>
std::string TipoEfetivo(const P& p)
{
    const TZuDescontoRegra* e = Efetivo(p);
    return e ? e->TipoTarifa() : std::string();
}

// The discount computation's input: the fare and resource discount to cents, and the rule when
// `comRegra`; answers whether the rule was copied (the computation then runs).
template <class P, class D>
bool PrepararCalculo(P& p, std::shared_ptr<D>& dp, bool comRegra)
{
    if (!dp) dp = std::make_shared<D>();
    dp->Tarifa = rtl::Currency(Arredondar(p.Tarifa.ToExtended(), 2));
    dp->DescRecurso = rtl::Currency(Arredondar(p.DescontoRecurso.ToExtended(), 2));
    dp->DescEfetivo = rtl::Currency();
    if (!comRegra) return false;
    const TZuDescontoRegra& e = *Efetivo(p);
    if (!dp->DesctoEfetivo) dp->DesctoEfetivo = std::make_shared<TDesctoEfetivo>();
    TDesctoEfetivo& d = *dp->DesctoEfetivo;
    d.TipoTarifa = e.TipoTarifa();
    d.Percentagem = e.Percentagem();
    d.ValorTarifa = e.ValorTarifa();
    d.ValorLiquido = e.ValorLiquido();
    d.ValorCheio = e.ValorCheio();
    p.Descto_TipoTarifa = e.TipoTarifa();
    p.Descto_Percentagem = e.Percentagem();
    return true;
}

// 100 minus the share of `parte` in `todo`, in percent, cut to 3 places.
rtl::Currency PercentualCortado(rtl::Currency parte, rtl::Currency todo)
{
    return rtl::Currency(Truncar(100.0L - parte.ToExtended() / todo.ToExtended() * 100.0L, 3));
}

// The split of a line-resource discount into the second generation's result fields.
void DividirRecurso(const TZuTarifa& c, TTarifaDesconto_v2& p)
{
    const rtl::Currency zero;
    p.Tarifa = c.Tarifa();
    p.TipoTarifa = p.TipoRecurso;
    if (rtl::SameText(p.TipoRecurso, "Líquida")) {
        const rtl::Currency antes = c.TarifaAntesDoRecurso();
        p.TarifaReal = antes;
        p.TarifaPromocional = p.Tarifa;
        p.DescontoValor = antes - p.Tarifa;
        if (antes > zero) p.DescontoPercentagem = PercentualCortado(p.Tarifa, antes);
        p.DescontoMsgPassagem = "TARIFA PROMOCIONAL";
    } else if (rtl::SameText(p.TipoRecurso, "Cheia")) {
        p.TarifaReal = p.Tarifa;
        p.DescontoValor = p.DescontoRecurso;
        if (p.Tarifa > zero) p.DescontoPercentagem = PercentualCortado(p.Tarifa - p.DescontoRecurso, p.Tarifa);
    }
}

// A failure of a step, raised again as a new failure with its message.
[[noreturn]] void Relancar(const std::exception& e) { throw rtl::Exception(e.what()); }

} // namespace

bool TSMTarifa::VendaPorDataViagemVigencia(rtl::TDateTime DataViagem)
{
    return tarifa::VendaPorDataViagemVigencia(DataViagem);
}

bool TSMTarifa::BuscarTarifa(const std::shared_ptr<TTarifaClass>& TarifaIn,
                             rpc::Out<std::shared_ptr<TTarifaClass>>& TarifaOut)
{
    TarifaOut = std::make_shared<TTarifaClass>();
    try {
        const TTarifaClass& in = ParametroInformado(TarifaIn, "TarifaIn");
        Trecho t;
        t.linha = in.FLinha;
        t.origem = in.FOrigem;
        t.destino = in.FDestino;
        t.embarque = in.FEmbarque;
        t.desembarque = in.FDesembarque;
        t.categoria = in.FCategoria;
        t.tipoVeiculo = in.FTipoVeiculo;
        t.dataOperacao = in.FDataOperacao;
        t.buscarLinhaEstadual = in.FBuscarLinhaEstadual;
        t.buscarAdicionalLista = in.FBuscarAdicionalLista;
        t.mostrarMsgErro = true;
        std::unique_ptr<TZuTarifa> c = NovoComponente(t);
        c->Homologacao = false;
        if (!c->Busca()) return false;

        TTarifaClass& out = **TarifaOut;
        out.FTarifaCalc = c->TarifaCalc();
        out.FTarifa = c->Tarifa();
        out.FSeguro = c->Seguro();
        out.FTaxaEmbarque = c->TaxaEmbarque();
        out.FAdicional = c->Adicional();
        out.FPedagio = c->Pedagio();
        out.FBalsa = c->Balsa();
        out.FDescontoRecurso = c->DescontoRecurso();
        out.FKmTotal = c->KmTotal();
        out.FKmRecurso = c->KmRecurso();
        out.FLinhaTarifa = c->LinhaTarifa();
        out.FMsgErro = c->MsgErro();
        if (c->Adicional() > rtl::Currency() || in.FBuscarAdicionalLista) out.FAdicionalLista = CopiarAdicionais(*c);
        return true;
    } catch (const std::exception&) {
        // Whatever failed, the caller gets an empty result and no message.
        TarifaOut = std::make_shared<TTarifaClass>();
        return false;
    }
}

bool TSMTarifa::BuscarTarifaDesconto(std::shared_ptr<TTarifaDesconto>& pTarifaDesconto)
{
    TTarifaDesconto& p = ParametroInformado(pTarifaDesconto, "pTarifaDesconto");
    bool encontrada = true;
    if (!p.TemConexao) {
        std::unique_ptr<TZuTarifa> c;
        try {
            const bool porViagem = p.DataViagem.Value != 0 && VendaPorDataViagemVigencia(p.DataViagem);
            c = NovoComponente(TrechoDoPedido(p, porViagem ? p.DataViagem : p.DataVenda));
            encontrada = c->Busca();
            if (encontrada) CopiarSaidas(*c, p);
        } catch (const std::exception& e) {
            // The component's own message when it has one (a failed look-up), else the failure's.
            throw rtl::Exception(c && !c->MsgErro().empty() ? c->MsgErro() : std::string(e.what()));
        }
    }

    try {
        if (p.KmRecurso == rtl::Currency() && (p.MelhorIdade || !p.MarcacaoIdosoParcial)) {
            PrepararBusca(p);
            // A failed search leaves the request as it was; the fare stands without a rule.
            try {
                TSMDesconto desconto;
                desconto.BuscarDescontoTarifa(pTarifaDesconto);
            } catch (const std::exception&) {
            }
        }
        if (p.MelhorIdade || (!p.TemConexao && !p.MarcacaoIdosoParcial)) {
            if (PrepararCalculo(p, p.DescontoProgressivo, !TipoEfetivo(p).empty())) {
                TSMDesconto desconto;
                desconto.CalcularDesconto(p.DescontoProgressivo);
            }
        }
    } catch (const std::exception& e) {
        Relancar(e);
    }
    return encontrada;
}

bool TSMTarifa::BuscarTarifaDesconto_v2(std::shared_ptr<TTarifaDesconto_v2>& pTarifaDesconto)
{
    TTarifaDesconto_v2& p = ParametroInformado(pTarifaDesconto, "pTarifaDesconto");
    const rtl::Currency zero;
    bool encontrada = true;
    try {
        if (!p.TemConexao) {
            const bool porViagem = p.DataViagem.Value != 0 && VendaPorDataViagemVigencia(p.DataViagem);
            std::unique_ptr<TZuTarifa> c = NovoComponente(TrechoDoPedido(p, porViagem ? p.DataViagem : p.DataVenda));
            encontrada = c->Busca();
            if (encontrada) {
                CopiarSaidas(*c, p);
                p.TarifaReferencial = c->TarifaReferencial();
                p.TipoRecurso = c->TipoRecurso();
                p.TarifaReal = p.Tarifa;
                p.TarifaPromocional = p.DescontoValor = p.DescontoBeneficio = p.DescontoPercentagem = zero;
                p.TipoTarifa.clear();
                p.DescontoMsgPassagem.clear();
                if (p.KmRecurso > zero) DividirRecurso(*c, p);
            }
        }

        if (p.KmRecurso == zero && (p.MelhorIdade || !p.MarcacaoIdosoParcial)) {
            PrepararBusca(p);
            TSMDesconto desconto;
            desconto.BuscarDescontoTarifa_v2(pTarifaDesconto);
        }

        const std::string tipo = TipoEfetivo(p);
        const bool precificacao = rtl::SameText(tipo, kPrecificacao);
        if (p.MelhorIdade || (!p.TemConexao && !p.MarcacaoIdosoParcial)) {
            if (PrepararCalculo(p, p.DescontoProgressivo, !tipo.empty() && !precificacao)) {
                TSMDesconto desconto;
                desconto.CalcularDesconto_v2(p.DescontoProgressivo);
            }
        }

        if (!tipo.empty()) {
            const TZuDescontoRegra& e = *Efetivo(p);
            if (precificacao) {
                // The search always answers a pricing rule, priced 0 on a leg without a dynamic
                // rule: only a price above 0 replaces the fare.
                if (e.ValorTarifa() > zero) p.Tarifa = e.ValorTarifa();
            } else if (p.DescontoProgressivo) {
                const TDesctoProgressivo_v2& dp = *p.DescontoProgressivo;
                p.TipoTarifa = tipo;
                p.Tarifa = dp.Tarifa;
                p.TarifaReal = dp.TarifaReal;
                p.TarifaPromocional = dp.TarifaPromocional;
                p.DescontoValor = dp.DesctoEfetivoValor;
                p.DescontoEfetivo = dp.DescEfetivo;
                p.DescontoPercentagem = e.Percentagem();
                p.DescontoMsgPassagem = tipo == "Cheia" ? std::string() : e.MsgPassagem();
            }
        }
    } catch (const std::exception& e) {
        Relancar(e);
    }
    return encontrada;
}

void TSMTarifa::CalcularTarifaDesconto(std::shared_ptr<TDesctoProgressivo>& Desconto)
{
    // The discount module's computation: the same routine, inputs and reading of its row.
    TSMDesconto desconto;
    desconto.CalcularDesconto(Desconto);
}
