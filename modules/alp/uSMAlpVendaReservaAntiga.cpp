// TSMAlp, older generation of the conversion of ALP reservations (AlpVendaItemReserva): how it prices
// a fare-less reservation (the fare service, then the discount search on it) and the complement of the
// new ticket (the fare-and-discount search of the second generation). The frame is in
// uSMAlpVendaReserva.cpp.
#include "common/ZuDesconto.h"
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Tarifa.h"
#include "modules/alp/AlpVendaReserva.h"
#include "modules/desconto/uSMDesconto.h"
#include "modules/evento/uSMEvento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <string>

namespace alp {

namespace {

// Numerador / Denominador raw currency units (1/10000) rounded to the cent, half away from zero.
rtl::Currency CentavosDe(__int128 numerador, __int128 denominador)
{
    // The sign is set aside and put back at the end because integer division truncates toward
    // zero. Working on magnitudes makes halves move away from zero for negative amounts too.
    const bool negativo = (numerador < 0) != (denominador < 0);
    if (numerador < 0) numerador = -numerador;
    if (denominador < 0) denominador = -denominador;
    const __int128 passo = denominador * 100; // a cent is 100 raw units
    // Adding half a step before dividing turns truncation into rounding: raw 123450 over 1
    // (12.3450) gives (246900 + 100) / 200 = 1235 cents, so 12.35. The divisor must not be zero;
    // the callers here pass 2 and 1000000.
    const __int128 centavos = (2 * numerador + passo) / (2 * passo);
    return rtl::Currency::FromRaw(static_cast<std::int64_t>((negativo ? -centavos : centavos) * 100));
}

// Two halves need not add up to the whole: 10.01 gives 5.005, which becomes 5.01.
rtl::Currency Metade(rtl::Currency v) { return CentavosDe(v.Raw(), 2); }

} // namespace

rtl::Currency Centavos(rtl::Currency v) { return ArredondarCentavosMetadeLongeDoZero(v); }

// Rounds once, after the exact 128-bit product: 12.5% of 87.35 is 10.91875, returned as 10.92.
rtl::Currency PercentualCentavos(rtl::Currency Base, rtl::Currency Percentual)
{
    // Base × Percentual / 100 in raw units is Base.Raw × Percentual.Raw / (10000 × 100).
    return CentavosDe(static_cast<__int128>(Base.Raw()) * Percentual.Raw(), static_cast<__int128>(1000000));
}

// A "Líquida" rule lowers Tarifa itself; other rules leave Tarifa alone and report the discount in
// Efetivo. A positive percentage is settled first and returns, so the fixed amounts count when
// there is none. With a fare of 100.00, Recurso 10.00 and 20%, Líquida gives Tarifa 82.00 and
// Efetivo zero, and another type gives Tarifa 100.00 and Efetivo 20.00.
TPrecoReserva TarifaAntiga(rtl::Currency Tarifa, rtl::Currency Recurso, const TRegraEfetiva& Regra, bool Idoso)
{
    const rtl::Currency zero;
    TPrecoReserva p;
    p.Tarifa = Tarifa;
    p.Recurso = Centavos(Recurso);
    // Taken on the fare less Recurso, and skipped when the rule has a ValorTarifa. The Líquida
    // branches below subtract this amount from the fare.
    if (Regra.ValorTarifa == zero) p.Efetivo = PercentualCentavos(p.Tarifa - p.Recurso, Regra.Percentagem);
    // Halving comes before the rule is applied, and each amount is rounded on its own. In the
    // Líquida example 100.00, 10.00 and 18.00 become 50.00, 5.00 and 9.00, and the final fare is
    // 41.00.
    if (Idoso) {
        p.Tarifa = Metade(p.Tarifa);
        p.Recurso = Metade(p.Recurso);
        p.Efetivo = Metade(p.Efetivo);
    }
    const bool liquida = Regra.TipoTarifa == "Líquida";
    if (Regra.Percentagem > zero) {
        if (liquida) {
            p.Tarifa = p.Tarifa - p.Efetivo;
            p.Efetivo = zero;
        } else {
            // Replaces the earlier amount: here the base is the fare, already halved for Idoso,
            // without taking Recurso off.
            p.Efetivo = PercentualCentavos(p.Tarifa, Regra.Percentagem);
        }
        return p;
    }
    if (liquida) {
        if (Regra.ValorLiquido > zero) {
            // The fixed amount is not halved: a fare halved to 50.00 with ValorLiquido 15.00 ends
            // at 35.00. There is no return here, so ValorCheio can still fill Efetivo.
            p.Tarifa = p.Tarifa - Regra.ValorLiquido;
        } else {
            p.Tarifa = p.Tarifa - p.Efetivo;
            p.Efetivo = zero;
            return p;
        }
    }
    if (Regra.ValorCheio > zero) p.Efetivo = Regra.ValorCheio;
    return p;
}

// With TarifaReal 80.00, Tarifa 75.00, KmRecurso zero and 10%, the base is 80.00 and the discount
// 8.00. TarifaPromocional is then 72.00 if both types are "Líquida", 67.00 if just TipoEfetivo is,
// and 80.00 otherwise. DescontoValor is filled in all three cases, even where it is not
// subtracted.
TComplementoAntigo ComplementoAntigo(rtl::Currency TarifaReal, rtl::Currency Tarifa, rtl::Currency KmRecurso,
                                     const std::string& TipoEfetivo, rtl::Currency Percentagem,
                                     const std::string& TipoProgressivo, const std::string& MsgPassagem)
{
    const rtl::Currency zero;
    TComplementoAntigo c;
    c.TarifaReal = TarifaReal;
    c.DescontoPercentagem = Percentagem;
    const rtl::Currency base = KmRecurso > zero ? Tarifa : TarifaReal;
    c.DescontoValor = PercentualCentavos(base, Percentagem);
    if (TipoEfetivo == "Líquida")
        c.TarifaPromocional = TipoProgressivo == "Líquida" ? base - c.DescontoValor : Centavos(Tarifa) - c.DescontoValor;
    else
        c.TarifaPromocional = base;
    c.DescontoMsgPassagem = MsgPassagem;
    return c;
}

namespace {

// A NULL column becomes the default date, so callers can pass the result to DateOf and TimeOf
// without a check of their own.
rtl::TDateTime Data(const db::Query& q, const char* campo)
{
    return q.FieldByName(campo).IsNull() ? rtl::TDateTime() : q.FieldByName(campo).AsDateTime();
}

std::string Texto(const db::Query& q, const char* campo) { return q.FieldByName(campo).AsString(); }

} // namespace

// Two services run in sequence: the fare found by the first, less its FDescontoRecurso, is the
// amount the discount search works on. TarifaAntiga then combines both results.
TPrecoReserva PrecificarReservaAntiga(const db::Query& r, bool Idoso)
{
    TSMEvento evento;
    const std::int32_t tipoVeiculo = evento.TipoVeiculo_Id(Texto(r, "Categ"));
    const rtl::TDateTime viagem = rtl::DateOf(Data(r, "Viagem"));
    // This date serves both as the operation date of the fare request and as the sale date of the
    // discount search, so both look up the same day.
    const rtl::TDateTime operacao = DataOperacaoReserva(Data(r, "Viagem"), rtl::DateOf(Data(r, "Venda")));

    auto pedido = std::make_shared<TTarifaClass>();
    pedido->FLinha = Texto(r, "Linha");
    pedido->FDataOperacao = operacao;
    pedido->FOrigem = Texto(r, "CodOrig");
    pedido->FDestino = Texto(r, "CodDes");
    pedido->FEmbarque = Texto(r, "CodEmb");
    pedido->FDesembarque = Texto(r, "Desemb");
    pedido->FCategoria = Texto(r, "Categ");
    pedido->FTipoVeiculo = tipoVeiculo;
    pedido->FBuscarLinhaEstadual = true;
    pedido->FBuscarAdicionalLista = true;
    TSMTarifa smTarifa;
    rpc::Out<std::shared_ptr<TTarifaClass>> resposta;
    if (!smTarifa.BuscarTarifa(pedido, resposta))
        GerarErro(*resposta && !(*resposta)->FMsgErro.empty() ? (*resposta)->FMsgErro : pedido->FMsgErro);
    // The answer may be empty, and then the request object itself is read as the result. The
    // reference points into an object held by resposta or pedido, so both must live until the end
    // of the method.
    const TTarifaClass& tarifa = *resposta ? **resposta : *pedido;

    auto busca = std::make_shared<TDescontoBusca>();
    busca->Tipos = "dtEfetivo";
    busca->DataVenda = operacao;
    busca->DataViagem = viagem;
    busca->Linha_Codigo = pedido->FLinha;
    busca->Horario_Sentido = Texto(r, "Sentido");
    busca->DataSaida = rtl::DateOf(Data(r, "Saida"));
    busca->HoraSaida = rtl::TimeOf(Data(r, "HorInic"));
    busca->Origem_Codigo = pedido->FOrigem;
    busca->Destino_Codigo = pedido->FDestino;
    busca->Embarque_Codigo = pedido->FEmbarque;
    busca->Desembarque_Codigo = pedido->FDesembarque;
    // A seat that is blank or not a number is searched as 0.
    busca->Poltrona = rtl::StrToIntDef(Texto(r, "Poltrona"), 0);
    busca->TipoVeiculo_Id = tipoVeiculo;
    busca->Tarifa = tarifa.FTarifa - tarifa.FDescontoRecurso;
    TSMDesconto desconto;
    desconto.Buscar(busca);
    TRegraEfetiva regra;
    // The search hands its result back inside busca. When no rule was found, regra keeps its
    // defaults and TarifaAntiga still runs, so rounding and the Idoso halving apply either way.
    if (busca->Efetivo) {
        regra.TipoTarifa = busca->Efetivo->TipoTarifa();
        regra.Percentagem = busca->Efetivo->Percentagem();
        regra.ValorTarifa = busca->Efetivo->ValorTarifa();
        regra.ValorLiquido = busca->Efetivo->ValorLiquido();
        regra.ValorCheio = busca->Efetivo->ValorCheio();
    }

    TPrecoReserva p = TarifaAntiga(tarifa.FTarifa, tarifa.FDescontoRecurso, regra, Idoso);
    // Set after TarifaAntiga, so insurance, boarding fee and additionals are not touched by the
    // Idoso halving.
    p.Seguro = tarifa.FSeguro;
    p.TaxaEmbarque = tarifa.FTaxaEmbarque;
    SomarAdicionais(tarifa.FAdicional, tarifa.FAdicionalLista.get(), p.Balsa, p.Pedagio);
    return p;
}

// The service fills the same object it receives, so request and result are both t. The rule types
// and the percentage are picked out of it and ComplementoAntigo does the arithmetic.
TComplementoAntigo PrecificarComplementoAntigo(const db::Query& r)
{
    auto t = std::make_shared<TTarifaDesconto_v2>();
    try {
        TSMEvento evento;
        t->Linha_Codigo = Texto(r, "Linha");
        t->DataViagem = Data(r, "Viagem");
        t->DataVenda = Data(r, "Venda");
        t->DataSaida = rtl::DateOf(Data(r, "Saida"));
        t->HoraSaida = rtl::TimeOf(Data(r, "HorInic"));
        t->Categoria_Codigo = Texto(r, "Categ");
        t->TipoVeiculo_Id = evento.TipoVeiculo_Id(t->Categoria_Codigo);
        t->BuscarLinhaEstadual = true;
        t->BuscarAdicionalLista = false;
        t->MarcacaoIdosoParcial = false;
        t->MelhorIdade = false;
        t->MostrarMsgErro = true;
        t->Origem_Codigo = Texto(r, "CodOrig");
        t->Destino_Codigo = Texto(r, "CodDes");
        t->Embarque_Codigo = Texto(r, "CodEmb");
        t->Desembarque_Codigo = Texto(r, "Desemb");
        t->Horario_Sentido = Texto(r, "Sentido");
        t->Agencia_Codigo = Texto(r, "CodAgExt");
        t->Funcionario_Id = 0;
        // Identifies the ticket of the row being converted. DescontoAutorizado and DescontoBusca
        // are not assigned here, so a new TTarifaDesconto_v2 has to bring both with it.
        TTarifaDescontoAutorizado& autorizado = *t->DescontoAutorizado;
        autorizado.Empresa_Codigo = Texto(r, "Codigo");
        autorizado.Modelo_Codigo = Texto(r, "Modelo");
        autorizado.Serie_Codigo = Texto(r, "Serie");
        autorizado.Bilhete_Codigo = Texto(r, "Bilhete");
        TDescontoBusca& busca = *t->DescontoBusca;
        busca.Tipos = "dtEfetivo";
        busca.Agencia_Codigo = t->Agencia_Codigo;
        busca.Horario_Sentido = t->Horario_Sentido;
        busca.TipoVeiculo_Id = t->TipoVeiculo_Id;
        busca.TipoAproveitamento = "mlAprovMedio";
        // With a blank seat the field is left as the object created it, unlike the reservation
        // search above, which sets 0.
        if (!Texto(r, "Poltrona").empty()) busca.Poltrona = rtl::StrToIntDef(Texto(r, "Poltrona"), 0);
        TSMTarifa smTarifa;
        if (!smTarifa.BuscarTarifaDesconto_v2(t)) GerarErro("Erro ao consultar tarifa desconto: " + t->MsgErro);
    } catch (const std::exception& e) {
        GerarErro(e.what());
    }
    // Either discount may be absent after the search. An absent rule is passed on as an empty type
    // and a zero percentage, which makes TarifaPromocional equal to the base fare.
    const TZuDescontoRegra* efetivo = t->DescontoBusca ? t->DescontoBusca->Efetivo.get() : nullptr;
    const TDesctoEfetivo* progressivo =
        t->DescontoProgressivo && t->DescontoProgressivo->DesctoEfetivo ? t->DescontoProgressivo->DesctoEfetivo.get() : nullptr;
    return ComplementoAntigo(t->TarifaReal, t->Tarifa, t->KmRecurso, efetivo ? efetivo->TipoTarifa() : std::string(),
                             efetivo ? efetivo->Percentagem() : rtl::Currency(),
                             progressivo ? progressivo->TipoTarifa : std::string(), t->DescontoMsgPassagem);
}

} // namespace alp
