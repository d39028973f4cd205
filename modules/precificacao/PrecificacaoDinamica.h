#pragma once
// The dynamic paths of the fare engine and its benefit adjustments, as the engine calls them. The
// outside-service path and the own-rule path price one seat or the whole trip and fill the per-seat and
// per-category lists; the benefit adjustment then settles the fare to record for the passenger's
// benefit, in the variant of the path that priced the leg.
//
// Amounts rounded to cents take the exact value of the expression and round it once, a tie to the even
// cent; the percent of an amount is R(amount × pct / 100) on the exact product.
#include "platform/rtl/Currency.h"

#include <memory>

class TConsPrecificacaoV2;
class TSMPrecificacao;
class TTarifaV1;

namespace precificacao {

// R(valor × pct / 100), from the exact product.
rtl::Currency PercentualDe(rtl::Currency valor, rtl::Currency pct);
// R(valor / 2), from the exact half (101.25 -> 50.62).
rtl::Currency MetadeDe(rtl::Currency valor);

// The path that priced the leg, which picks the variant of each benefit step.
enum class Caminho { VedidIrir, Propria, Desconto };

// The outside-service path. Returns false when there is no usable outside price: Tarifa, TarifaCalc,
// TarifaReferencial and TarifaPrecificada of the request are then 0 and nothing else of it was priced
// (the caller answers true, and the callers price again without the service). True when the leg was
// priced and its benefits adjusted.
bool PrecificarVedidIrir(TSMPrecificacao& modulo, TTarifaV1& tarifa,
                         std::shared_ptr<TConsPrecificacaoV2>& consPrecificacao);

// The own-rule path. Returns false, with the request untouched, when the rule look-up fails (logged to
// the pricing day log as "BuscarRegraPrecificacao: " + the message) or finds no rule: the leg then goes
// on the discount path. True when the leg was priced and its benefits adjusted.
// With geracaoAnterior (the earlier published method) the benefit adjustment keeps that method's
// differences.
bool PrecificarRegraPropria(TSMPrecificacao& modulo, TTarifaV1& tarifa,
                            std::shared_ptr<TConsPrecificacaoV2>& consPrecificacao, bool geracaoAnterior = false);

// The benefit and promotional-action adjustment of the fare to record. The earlier published method
// (geracaoAnterior) differs in the promotional action with the action's own discount (on the own rule
// it takes the outside path's bases; on every path it leaves the four included components and ends
// with TarifaReal = Tarifa, TarifaPromocional = TG) and, on the discount rules, in the regular branch
// (with a progressive fare TarifaPromocional = Tarifa; with a net fare DescontoPercentual is left
// alone), which also replaces the action that keeps the age-band discounts.
void AjustarBeneficios(TSMPrecificacao& modulo, TTarifaV1& tarifa, Caminho caminho, bool geracaoAnterior = false);

} // namespace precificacao
