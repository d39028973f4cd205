// TSMPrecificacao: the benefit and promotional-action adjustment of the fare engine. After a path has
// set the fare to record (TarifaCalculada.TarifaGravar, "TG" below), exactly one branch settles it and
// the parts the ticket records beside it, in this order of precedence: a promotional ticket-sale action,
// a partial pass for people with disabilities, the senior benefits, the youth and student half fares,
// or none. Each branch has a variant per path: outside service, own rule, discount rules.
#include "common/ZuListaPreco.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/precificacao/PrecificacaoDinamica.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/data/ClientDataSet.h"

#include <string>

namespace precificacao {

namespace {

using rtl::Currency;

// Compared exactly, accent and case included, with the rule's fare type, and also written as the
// type of fares that are already net.
const char* const kLiquida = "Líquida";

// value = numerador / denominador ten-thousandths, to cents, a tie to the even cent.
Currency CentavosDe(__int128 numerador, __int128 denominador)
{
    // Moves the sign to the numerator, because the remainder and tie tests below assume a positive
    // scale.
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    // One cent is 100 ten-thousandths, so dividing by a hundred times the denominator gives whole
    // cents, and the return multiplies by 100 to get back to raw units.
    const __int128 escala = denominador * 100;
    __int128 q = numerador / escala;
    const __int128 resto = numerador % escala;
    const __int128 dobro = (resto < 0 ? -resto : resto) * 2;
    if (dobro > escala || (dobro == escala && q % 2 != 0)) q += numerador < 0 ? -1 : 1;
    return Currency::FromRaw(static_cast<std::int64_t>(q * 100));
}

} // namespace

// 12.5 percent of 80.00 is 800,000 × 125,000 / 10^6 = 100,000 ten-thousandths, that is 10.00. A
// negative percentage gives a negative amount, which the own rule's seat discounts depend on.
Currency PercentualDe(Currency valor, Currency pct)
{
    // valor × pct / 100 in ten-thousandths is valor.raw × pct.raw / 10^6.
    return CentavosDe(static_cast<__int128>(valor.Raw()) * pct.Raw(), 1'000'000);
}

// Ties go to the even cent: 10.05 halves to 5.025 and becomes 5.02, and 10.03 halves to 5.015 and
// also becomes 5.02. Two halves therefore need not add up to the original fare.
Currency MetadeDe(Currency valor) { return CentavosDe(valor.Raw(), 2); }

namespace {

// Works for the length of one AjustarBeneficios call. It holds references into the request and
// changes the request in place, so it must not outlive it.
class Ajuste {
public:
    // Dereferences TarifaCalculada, Efetivo and DescontoProgressivo at once, so the request must
    // already own all three.
    Ajuste(TSMPrecificacao& modulo, TTarifaV1& t, Caminho caminho, bool anterior)
        : modulo_(modulo), t_(t), tc_(*t.TarifaCalculada()), ef_(*t.Efetivo()), dp_(*t.DescontoProgressivo()),
          caminho_(caminho), dinamico_(caminho != Caminho::Desconto), anterior_(anterior)
    {
    }

    void Executar()
    {
        // With benefits switched off, the dynamic paths keep the figures they have just set, while
        // the discount path still has to fill the recorded parts.
        if (!t_.eCalcularBeneficios()) {
            if (!dinamico_) SemDescontoDeFaixaEtaria();
        } else if (t_.eAcaoPromocional()) {
            AcaoPromocional();
        } else if (t_.ePasseDeficienteParcial()) {
            tc_.SetDescontoRecurso(MetadeDe(t_.DescontoRecurso()));
            // A dynamic path halves the price it has already put in TarifaGravar; the discount
            // path halves the full Tarifa instead.
            tc_.SetTarifaGravar(MetadeDe(dinamico_ ? tc_.TarifaGravar() : t_.Tarifa()));
        } else if (t_.eIdosoParcial() || t_.eMelhorIdade()) {
            Idoso();
        } else if (t_.eJovemParcial() || t_.eEstudanteParcial()) {
            MeiaTarifa();
        } else {
            Regular();
        }
    }

private:
    Currency TG() const { return tc_.TarifaGravar(); }
    void SetTG(Currency v) { tc_.SetTarifaGravar(v); }
    // Zero stands for "not set" in these fares, so a real price of 0 also gives way to the
    // alternative. A negative value is kept.
    static Currency OuSenao(Currency v, Currency alternativa) { return v != Currency() ? v : alternativa; }
    bool Liquida() const { return ef_.TipoTarifa() == kLiquida; }

    void Regular()
    {
        if (dinamico_) {
            RegularDinamico();
            return;
        }
        // A non-zero progressive fare is the discounted fare of the rule. With Tarifa 100 and a
        // progressive fare of 80, the real fare is 100 and the recorded fare 80; the promotional
        // fare is 80 too, or 100 for the earlier method.
        if (dp_.Tarifa != Currency()) {
            tc_.SetTarifaReal(t_.Tarifa());
            SetTG(dp_.Tarifa);
            tc_.SetTarifaPromocional(anterior_ ? t_.Tarifa() : dp_.Tarifa);
        } else {
            tc_.SetTarifaReal(ArredondarCentavosMetadePar(t_.Tarifa()));
            SetTG(ArredondarCentavosMetadePar(t_.Tarifa()));
            tc_.SetTarifaPromocional(ArredondarCentavosMetadePar(OuSenao(t_.TarifaPromocional(), t_.Tarifa())));
            tc_.SetDescontoRecurso(ArredondarCentavosMetadePar(t_.DescontoRecurso()));
            tc_.SetDescontoEfetivo(ArredondarCentavosMetadePar(dp_.DescEfetivo));
            tc_.SetTarifaTipo(ef_.TipoTarifa());
        }
        // Runs after both branches above because a net rule overrides their recorded fare with the
        // rounded promotional fare and shows the discount amount as the benefit.
        if (Liquida()) {
            tc_.SetDescontoValor(t_.DescontoValor());
            if (!anterior_) tc_.SetDescontoPercentual(t_.DescontoPercentagem());
            SetTG(ArredondarCentavosMetadePar(t_.TarifaPromocional()));
            tc_.SetDescontoBeneficio(t_.DescontoValor());
        }
    }

    // The dynamic price is both the real and the recorded fare here, each rounded to cents from
    // the same TarifaGravar. An action that permits age-band discounts also ends here on the
    // dynamic paths.
    void RegularDinamico()
    {
        tc_.SetTarifaTipo(ef_.TipoTarifa());
        tc_.SetTarifaReal(ArredondarCentavosMetadePar(TG()));
        SetTG(ArredondarCentavosMetadePar(TG()));
        tc_.SetTarifaPromocional(ArredondarCentavosMetadePar(t_.TarifaPromocional()));
        tc_.SetDescontoRecurso(ArredondarCentavosMetadePar(t_.DescontoRecurso()));
        tc_.SetDescontoEfetivo(ArredondarCentavosMetadePar(dp_.DescEfetivo));
        tc_.SetDescontoBeneficio(t_.DescontoValor());
        if (Liquida()) {
            tc_.SetDescontoValor(t_.DescontoValor());
            SetTG(ArredondarCentavosMetadePar(TG()));
        }
    }

    // The discount path when the passenger's own age-band discounts stay or no benefit applies.
    void SemDescontoDeFaixaEtaria()
    {
        tc_.SetTarifaTipo(ef_.TipoTarifa());
        tc_.SetTarifaReal(OuSenao(t_.TarifaPromocional(), t_.Tarifa()));
        SetTG(OuSenao(t_.TarifaCalc(), t_.Tarifa()));
        tc_.SetTarifaReferencial(t_.TarifaReferencial());
        std::string lista = t_.ListaTarifaCategoria();
        // The entry takes the amount to pay that CalcularTarifaPagar stored, or the lowest seat
        // total when that amount is 0.
        ListaPrecoAdicionar(lista, ListaPrecoChaveCategoria(t_.Categoria_Codigo()),
                            OuSenao(t_.TarifaItinerario(), t_.TarifaMenorPreco()));
        t_.SetListaTarifaCategoria(lista);
    }

    void AcaoPromocional()
    {
        data::TClientDataSet acao;
        const rtl::Variant pacote = KorvaneServidor->VendaBilheteAcaoPromocional(t_.AcaoPromocional_Id());
        acao.SetData(pacote.AsBytes());
        // An id that brings no row leaves the fare exactly as the path set it; the other benefit
        // branches are not tried.
        if (acao.IsEmpty()) return;
        auto inteiro = [&](const char* campo) { return acao.FieldByName(campo).AsInteger(); };

        // An action that permits age-band discounts does not apply its own discount: the fare is
        // settled as it would be without the action.
        if (inteiro("PermitirDescontoFaixaEtaria") != 0) {
            if (dinamico_) RegularDinamico();
            else if (anterior_) Regular(); // no entry in ListaTarifaCategoria
            else SemDescontoDeFaixaEtaria();
            return;
        }

        // The same field is an amount of money when DescontoTipo is 1 and a percentage otherwise.
        const Currency v = acao.FieldByName("DescontoValor").AsCurrency();
        const bool aplicarDesconto = inteiro("PermitirAplicarDesconto") == 1;
        Currency baseDesconto, baseTarifa;
        // The earlier method takes the outside path's bases on the own rule.
        const Caminho bases = anterior_ && caminho_ == Caminho::Propria ? Caminho::VedidIrir : caminho_;
        switch (bases) {
        // The two bases can differ here: the percentage is taken from the outside price but
        // subtracted from another fare. With an outside price of 80, a Tarifa of 100 and 10
        // percent, the discount is 8.00 and the recorded fare 92.00.
        case Caminho::VedidIrir:
            baseDesconto = TG();
            baseTarifa = aplicarDesconto ? t_.Tarifa() : t_.TarifaCalc();
            break;
        case Caminho::Propria:
            // Stored before the discount is taken. The assignments further down skip this case, so
            // the real and promotional fares keep the price from before the action.
            tc_.SetTarifaReal(TG());
            tc_.SetTarifaPromocional(TG());
            baseDesconto = baseTarifa = TG();
            break;
        case Caminho::Desconto:
            baseDesconto = baseTarifa = aplicarDesconto ? t_.Tarifa() : t_.TarifaCalc();
            break;
        }
        if (inteiro("DescontoTipo") == 1) {
            SetTG(ArredondarCentavosMetadePar(baseDesconto - v));
            tc_.SetDescontoValor(v);
        } else {
            tc_.SetDescontoValor(PercentualDe(baseDesconto, v));
            tc_.SetDescontoPercentual(v);
            SetTG(ArredondarCentavosMetadePar(baseTarifa - tc_.DescontoValor()));
        }
        // An action that does not permit the rule's discount also removes the resource and
        // effective discounts from the ticket.
        tc_.SetDescontoRecurso(aplicarDesconto ? ArredondarCentavosMetadePar(t_.DescontoRecurso()) : Currency());
        tc_.SetDescontoEfetivo(aplicarDesconto ? ArredondarCentavosMetadePar(dp_.DescEfetivo) : Currency());

        // The action's price includes these components (the earlier method leaves them).
        if (!anterior_) {
            if (inteiro("IncluirTaxaEmbarque") == 1) t_.SetTaxaEmbarque(Currency());
            if (inteiro("IncluirSeguro") == 1) t_.SetSeguro(Currency());
            if (inteiro("IncluirPedagio") == 1) t_.SetPedagio(Currency());
            if (inteiro("IncluirOutros") == 1) t_.SetBalsa(Currency());
        }

        // The promotional fare has to be copied here, after TarifaGravar has received the action's
        // discount.
        if (caminho_ == Caminho::VedidIrir || anterior_) {
            tc_.SetTarifaReal(t_.Tarifa());
            tc_.SetTarifaPromocional(TG());
        } else if (caminho_ == Caminho::Desconto) {
            tc_.SetTarifaReal(t_.TarifaCalc());
            tc_.SetTarifaPromocional(TG());
        }
        tc_.SetTarifaTipo(kLiquida);
        tc_.SetRecursoTipo(kLiquida);
        tc_.SetDescontoMsgPassagem(acao.FieldByName("BilheteMensagem").AsString());
    }

    // Asks the module whether the departure falls within the senior timetable of the line; without
    // a session the agency id is 0.
    bool HorarioMelhorIdade()
    {
        return modulo_.HorarioMelhorIdade(t_.Linha_Codigo(), t_.Sessao() ? t_.Sessao()->Seccionamento_Id : 0,
                                          rtl::TimeOf(t_.HoraSaida()), t_.DataSaida());
    }

    // Has three outcomes: half the reference fare for a partial senior on the discount rules, half
    // the fare when the timetable check fails, and otherwise the configured percentage. The first
    // two return early and skip the common assignments at the end.
    void Idoso()
    {
        if (!dinamico_ && !t_.eMelhorIdade()) {
            // A partial senior fare on the discount rules is half the reference fare.
            tc_.SetTarifaReal(t_.TarifaReferencial());
            SetTG(MetadeDe(t_.TarifaReferencial()));
            tc_.SetDescontoRecurso(MetadeDe(t_.DescontoRecurso()));
            tc_.SetDescontoBeneficio(t_.DescontoValor());
            return;
        }
        if (!HorarioMelhorIdade()) {
            SetTG(MetadeDe(dinamico_ ? TG() : t_.TarifaReferencial()));
            tc_.SetDescontoRecurso(MetadeDe(t_.DescontoRecurso()));
            if (!dinamico_) tc_.SetDescontoBeneficio(t_.DescontoValor());
            return;
        }

        const Currency percentual = Parametro().AsCurrency("MelhorIdadeDescontoPercentual");
        // This case takes no percentage off the fare, although the configured percentage is still
        // recorded at the end.
        if (t_.eIdosoConexaoEstadual()) {
            tc_.SetDescontoRecurso(ArredondarCentavosMetadePar(t_.DescontoRecurso()));
            tc_.SetDescontoEfetivo(ArredondarCentavosMetadePar(dp_.DescEfetivo));
            if (!dinamico_) {
                SetTG(ArredondarCentavosMetadePar(t_.TarifaCalc()));
                tc_.SetDescontoBeneficio(t_.DescontoValor());
            }
        } else {
            tc_.SetDescontoEfetivo(Currency());
            if (dinamico_) SetTG(ArredondarCentavosMetadePar(TG()));
            else SetTG(ArredondarCentavosMetadePar(OuSenao(dp_.Tarifa, OuSenao(tc_.TarifaReal(), t_.Tarifa()))));
            tc_.SetDescontoRecurso(ArredondarCentavosMetadePar(t_.DescontoRecurso()));
            tc_.SetDescontoEfetivo(ArredondarCentavosMetadePar(dp_.DescEfetivo));
            if (dinamico_) {
                tc_.SetTarifaTipo(ef_.TipoTarifa());
                tc_.SetDescontoBeneficio(t_.DescontoValor());
            }
            if (tc_.DescontoRecurso() != Currency()) {
                // The reduced TarifaGravar serves just as the base of the percentage. With a fare
                // of 100, a resource discount of 10, a TarifaCalc of 100 and 50 percent, the base
                // is 90, the discount 45.00 and the recorded fare 100 − 45 = 55.00.
                if (tc_.DescontoRecurso() > Currency()) SetTG(TG() - tc_.DescontoRecurso());
                tc_.SetDescontoValor(PercentualDe(TG(), percentual));
                SetTG(ArredondarCentavosMetadePar(t_.TarifaCalc()) - tc_.DescontoValor());
            } else {
                // The effective discount comes off before the percentage and goes back on
                // afterwards, unless the rule is net. With a fare of 100, an effective discount of
                // 20 and 50 percent, 80 becomes 40 and then 60; a net rule stays at 40.
                SetTG(TG() - tc_.DescontoEfetivo());
                tc_.SetDescontoValor(PercentualDe(TG(), percentual));
                SetTG(TG() - tc_.DescontoValor());
                if (!Liquida()) {
                    SetTG(TG() + tc_.DescontoEfetivo());
                } else {
                    tc_.SetDescontoValor(t_.DescontoValor());
                    tc_.SetDescontoEfetivo(Currency());
                }
            }
            if (!dinamico_) tc_.SetDescontoBeneficio(t_.DescontoValor());
        }

        // Must follow the calculation above, since the real and promotional fares take the final
        // TarifaGravar.
        if (t_.eMelhorIdade()) tc_.SetTarifaReal(TG());
        tc_.SetTarifaPromocional(TG());
        tc_.SetTarifaTipo(ef_.TipoTarifa());
        tc_.SetRecursoTipo(t_.TipoRecurso());
        tc_.SetDescontoPercentual(percentual);
        tc_.SetDescontoMsgPassagem(std::string());
        if (dinamico_) tc_.SetDescontoBeneficio(t_.DescontoValor());
    }

    // Halves the price set by a dynamic path. On the discount path it halves the progressive fare
    // when there is one, so a fare of 100 reduced to 80 is recorded as 40.
    void MeiaTarifa()
    {
        if (dinamico_) {
            tc_.SetTarifaTipo(kLiquida);
            SetTG(MetadeDe(TG()));
        } else {
            SetTG(MetadeDe(OuSenao(dp_.Tarifa, t_.Tarifa())));
        }
        tc_.SetDescontoRecurso(MetadeDe(t_.DescontoRecurso()));
        tc_.SetDescontoEfetivo(MetadeDe(dp_.DescEfetivo));
        if (dinamico_) tc_.SetDescontoBeneficio(t_.DescontoValor());
    }

    TSMPrecificacao& modulo_;
    TTarifaV1& t_;
    TTarifaCalculadaV1& tc_;
    TZuDescontoRegra& ef_;
    TDesctoProgressivo& dp_;
    Caminho caminho_;
    // True for the outside service and the own rule, where TarifaGravar already holds a price on
    // entry.
    bool dinamico_;
    bool anterior_; // the earlier method: its differences are marked where they apply
};

} // namespace

// Must run once per pricing and last: the dynamic branches read TarifaGravar as input and write it
// back, so a second run would halve or discount the fare again.
void AjustarBeneficios(TSMPrecificacao& modulo, TTarifaV1& tarifa, Caminho caminho, bool geracaoAnterior)
{
    Ajuste(modulo, tarifa, caminho, geracaoAnterior).Executar();
}

} // namespace precificacao
