// The fare engine on the discount path: the leg fare, the effective rule and its discounted fare, the
// amount to pay, the per-seat discounts with the lowest seat total, the lists, a second pricing of the
// same request, and the failures (no fare, an unknown category, a database error after the leg fare).
#include "tests/db/motortarifa/MotorTarifaTeste.h"

#include "common/ZuLogFile.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <functional>

using namespace motortest;
using korvane::test::ExecRaw;
using rtl::Currency;

namespace {

Currency C(double v) { return Currency(v); }

class MotorDesconto : public MotorTeste {};

TEST_F(MotorDesconto, LegFareAndTheAmountToPayWithoutARule)
{
    auto t = Trecho();
    t->SetTarifaMax(C(500)); // kept when not 0
    ASSERT_TRUE(Precificar(t));
    EXPECT_EQ(t->Tarifa(), C(100));
    EXPECT_EQ(t->TarifaReferencial(), C(110));
    EXPECT_EQ(t->TaxaEmbarque(), C(5));
    EXPECT_EQ(t->LinhaTarifa(), "1001");
    // 100.00 of fare plus 5.00 of fee; the additional fare of 1.50 is listed further down but is
    // not part of this total.
    EXPECT_EQ(t->TarifaPagar(), C(105));
    EXPECT_EQ(t->TarifaItinerario(), C(105));
    EXPECT_EQ(t->TarifaMax(), C(500));
    EXPECT_FALSE(t->eTarifaPromocional());
    EXPECT_FALSE(t->ePrecificacao());
    EXPECT_EQ(t->TarifaPromocionalMsgVigencia(), "");
    // An entry is the category code, an equals sign and the amount to pay with a decimal comma.
    EXPECT_EQ(t->ListaTarifaCategoria(), "01=105,00");
    EXPECT_EQ(t->ListaTarifaPoltrona(), "");
    EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(100));
    EXPECT_EQ(t->TarifaCalculada()->TarifaReal(), C(100));
    ASSERT_EQ(t->AdicionalLista()->Count(), 1);
    EXPECT_EQ((*t->AdicionalLista())[0]->FDescricao, "Conveniência");
    EXPECT_EQ((*t->AdicionalLista())[0]->FValor, C(1.5));
}

// Without the benefit adjustments the discount path's category entry is written a second time.
TEST_F(MotorDesconto, WithoutBenefitsTheCategoryEntryIsWrittenTwice)
{
    auto t = Trecho();
    t->SeteCalcularBeneficios(false);
    ASSERT_TRUE(Precificar(t));
    EXPECT_EQ(t->ListaTarifaCategoria(), "01=105,00;01=105,00");
    EXPECT_EQ(t->TarifaPagar(), C(105));
}

TEST_F(MotorDesconto, TheEffectiveRuleAndItsDiscountedFare)
{
    struct Caso {
        const char* nome;
        // The values are, in order, the id, the fare type, the percentage, the progressive flag
        // and the fixed fare; trailing ones may be left out.
        Regra regra;
        // descontoValor is the leg fare less the promotional fare, independent of the percentage:
        // the full-fare rule gives 0 with 15 %, the fixed fare gives 100 - 70 = 30 with 0 %.
        double pagar, promocional, descontoValor, percentagem;
        bool promocao;
        const char* msg;
        double gravar; // the fare to record, as the regular benefit branch settles it
    } casos[] = {
        {"a net rule of 15 %: 85.00 plus the fee", {11, "Líquida", 15}, 90, 85, 15, 15, true, "Válido até 31/03", 85},
        {"a full-fare rule prints its discount apart", {12, "Cheia", 15}, 90, 100, 0, 15, true, "Válido até 31/03", 100},
        {"a fixed fare of 70.00", {13, "Líquida", 0, 0, 70}, 75, 70, 30, 0, true, "Válido até 31/03", 70},
        {"a negative percentage raises the fare: no validity message", {14, "Líquida", -10}, 115, 110, -10, -10, true, "",
         110},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Drops the answer of the case before, so that the rule search can only find the rule of
        // this case.
        ExecRaw("DELETE FROM MotorEco.Resposta");
        Responder(caso.regra);
        auto t = Trecho();
        ASSERT_TRUE(Precificar(t));
        EXPECT_EQ(t->Efetivo()->Id(), caso.regra.id);
        EXPECT_EQ(t->Efetivo()->TipoTarifa(), caso.regra.tipoTarifa);
        // The net rule pays 85 + 5 = 90. The full-fare rule also pays 90, reached as 100 + 5 - 15,
        // because its promotional fare stays at 100 and the discount is taken off the total.
        EXPECT_EQ(t->TarifaPagar(), C(caso.pagar));
        EXPECT_EQ(t->TarifaPromocional(), C(caso.promocional));
        EXPECT_EQ(t->DescontoValor(), C(caso.descontoValor));
        EXPECT_EQ(t->DescontoPercentagem(), C(caso.percentagem));
        EXPECT_EQ(t->eTarifaPromocional(), caso.promocao);
        EXPECT_EQ(t->TarifaPromocionalMsgVigencia(), caso.msg);
        EXPECT_EQ(t->TarifaItinerario(), t->TarifaPagar());
        // No maximum is set on this request, so it takes the amount to pay; the test above shows
        // that a maximum sent by the caller is kept.
        EXPECT_EQ(t->TarifaMax(), t->TarifaPagar());
        // The recorded fare excludes the fee and follows the promotional fare: 85 for the net
        // rule, but the full 100 for the full-fare rule, although both pay the same.
        EXPECT_EQ(t->TarifaCalculada()->TarifaGravar(), C(caso.gravar));
    }
}

// Seat 0 prices the whole trip, and each seat with a discount row gets its own total, fee
// included. A progressive rule is applied before the seat's percentage: 100 x 0.9 x 0.9 = 81, plus
// 5 is 86, a combined 19 %. A rule that is not progressive does not touch the seats: seat 7 costs
// 90 + 5 = 95 while the rule alone gives 75.
TEST_F(MotorDesconto, PerSeatDiscountsOfTheWholeTrip)
{
    struct Caso {
        const char* nome;
        Regra regra;
        std::initializer_list<std::pair<int, double>> poltronas;
        double menor;
        // Not necessarily the seat that costs menor. With 5 % on seat 1 and 10 % on seat 2, the
        // lowest total falls from 100 to 95 but the seat stays 1; when the rule's own total is the
        // lowest, a seat is still named.
        int menorPoltrona;
        const char* listaPoltrona;
        // The same entries as the seat list, with the effective percentage after an ampersand.
        const char* descontoPoltrona;
        const char* listaCategoria;
    } casos[] = {
        {"10 % on seat 3, 0 % on seat 4: the lowest at seat 3", {}, {{3, 10}, {4, 0}}, 95, 3,
         "03=95,00;04=105,00", "03=95,00&10,00;04=105,00&0,00", "01=105,00"},
        {"the first seat that set a lowest total is kept", {}, {{1, 5}, {2, 10}}, 95, 1,
         "01=100,00;02=95,00", "01=100,00&5,00;02=95,00&10,00", "01=105,00"},
        {"a progressive rule of 10 % and a seat of 10 % combine to 19 %", {21, "Líquida", 10, 1}, {{5, 10}}, 86, 5,
         "05=86,00", "05=86,00&19,00", "01=95,00"},
        {"a progressive rule and a seat without discount: the seat's own 0 %", {22, "Líquida", 10, 1}, {{6, 0}}, 95, 6,
         "06=105,00", "06=105,00&0,00", "01=95,00"},
        {"the rule's promotional total below every seat is the lowest", {23, "Líquida", 30}, {{7, 10}}, 75, 7,
         "07=95,00", "07=95,00&10,00", "01=75,00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ExecRaw("DELETE FROM MotorEco.Resposta");
        // A case whose rule is written as {} has no answer registered, so its seats are priced
        // from the plain leg fare.
        if (caso.regra.id) Responder(caso.regra);
        // The expected lists hold only the seats of the current case, so this call has to replace
        // the rows of the case before, not add to them.
        DescontosPoltrona(caso.poltronas);
        auto t = Trecho();
        ASSERT_TRUE(Precificar(t));
        EXPECT_EQ(t->TarifaMenorPreco(), C(caso.menor));
        EXPECT_EQ(t->MenorPoltrona(), caso.menorPoltrona);
        EXPECT_EQ(t->ListaTarifaPoltrona(), caso.listaPoltrona);
        EXPECT_EQ(t->DescontoPoltrona(), caso.descontoPoltrona);
        EXPECT_EQ(t->ListaTarifaCategoria(), caso.listaCategoria);
        EXPECT_TRUE(t->eTarifaPromocional());
    }
}

TEST_F(MotorDesconto, OneSeatTakesItsOwnRowOnly)
{
    DescontosPoltrona({{3, 10}, {4, 0}});
    // The three kinds of seat: one with a discount, one with a row of 0 %, and one without a row.
    for (int poltrona : {3, 4, 9}) {
        SCOPED_TRACE(poltrona);
        auto t = Trecho();
        t->SetPoltrona(poltrona);
        ASSERT_TRUE(Precificar(t));
        const bool desconto = poltrona == 3;
        // A row of 0 % still sets the promotional fare, to the full 100, whereas a seat without a
        // row leaves it at 0. Zero here means that no discount row was found, not a free seat.
        EXPECT_EQ(t->TarifaPromocional(), desconto ? C(90) : (poltrona == 4 ? C(100) : Currency()));
        EXPECT_EQ(t->DescontoValor(), desconto ? C(10) : Currency());
        EXPECT_EQ(t->PoltronaPercentagem(), desconto ? C(10) : Currency());
        EXPECT_EQ(t->TarifaMenorPreco(), Currency()); // a seat has no lowest total of the trip
        EXPECT_EQ(t->ListaTarifaPoltrona(), "");
        // The flag is set for all three seats, also at 0 % and without a row, so it does not tell
        // that the chosen seat is cheaper.
        EXPECT_TRUE(t->eTarifaPromocional());
    }
}

// The row for seat 3 exists, so the empty lists show that it was not used on this leg, not that
// there was nothing to read.
TEST_F(MotorDesconto, ALegWithResourceKilometresReadsNoSeatDiscounts)
{
    DescontosPoltrona({{3, 10}});
    auto t = Trecho();
    t->SetEmbarque_Codigo("0042");
    ASSERT_TRUE(Precificar(t));
    EXPECT_EQ(t->Tarifa(), C(80));
    EXPECT_EQ(t->DescontoRecurso(), C(8));
    // Only a value other than 0 matters here: it marks the leg as one with resource kilometres,
    // which is what the empty lists below depend on.
    EXPECT_NE(t->KmRecurso(), Currency());
    EXPECT_EQ(t->TarifaPagar(), C(80)); // no fee at 0042; the resource discount is the ticket's
    EXPECT_EQ(t->ListaTarifaPoltrona(), "");
    EXPECT_EQ(t->ListaTarifaCategoria(), "");
    EXPECT_FALSE(t->eTarifaPromocional());
}

// What the rule search receives: the leg, or the connection's journey, and NULL for missing dates.
TEST_F(MotorDesconto, WhatTheRuleSearchReceives)
{
    // Each expected string is one recorded call. The connection case replaces all four stop codes
    // of the leg, the seat field turns from NULL to 12, and the occupancy constant, sent in
    // capitals, arrives as the word Mínimo.
    struct Caso {
        const char* nome;
        std::function<void(TTarifaV1&)> ajustar;
        const char* esperado;
    } casos[] = {
        {"the leg as the request has it", [](TTarifaV1&) {},
         "Efetivo|2027-03-01|2027-03-10|1001|2027-03-10|08:00:00|Ida|0002|0005|0002|0005|0002|1|7|NULL|100.0000|0|0|0|"},
        {"dates of 0 and no direction go as NULL",
         [](TTarifaV1& t) {
             t.SetDataVenda(rtl::TDateTime(0));
             t.SetDataViagem(rtl::TDateTime(0));
             t.SetDataSaida(rtl::TDateTime(0));
             t.SetHoraSaida(rtl::TDateTime(0));
             t.SetHorario_Sentido("");
         },
         "Efetivo|NULL|NULL|1001|NULL|NULL|NULL|0002|0005|0002|0005|0002|1|7|NULL|100.0000|0|0|0|"},
        {"a connection's whole journey, a seat, a tied sale and the occupancy level",
         [](TTarifaV1& t) {
             t.SeteExclusivoConexao(true);
             t.SetConexao_Origem("0003");
             t.SetConexao_Destino("0042");
             t.SetConexao_Embarque("0003");
             t.SetConexao_Desembarque("0042");
             t.SetPoltrona(12);
             t.SeteVendaCasada(true);
             t.SetTipoAproveitamento("MLAPROVMINIMO");
         },
         "Efetivo|2027-03-01|2027-03-10|1001|2027-03-10|08:00:00|Ida|0003|0042|0003|0042|0002|1|7|12|100.0000|0|1|1|Mínimo"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Calls pile up in this table, so it is emptied before each case; the comparison with a
        // one-element vector then also proves that one pricing searches once.
        ExecRaw("DELETE FROM MotorEco.Chamada");
        auto t = Trecho();
        caso.ajustar(*t);
        ASSERT_TRUE(Precificar(t));
        EXPECT_EQ(Chamadas(), std::vector<std::string>{caso.esperado});
    }
}

// The callers price a request a second time: the additional fares stay one item each, while the
// discount path's per-seat and category lists grow, as they always have.
TEST_F(MotorDesconto, ASecondPricingOfTheSameRequest)
{
    DescontosPoltrona({{3, 10}});
    auto t = Trecho();
    ASSERT_TRUE(Precificar(t));
    // The second argument shuts out the outside service, as the callers' re-price does; the leg is
    // priced on the discount rules both times.
    ASSERT_TRUE(Precificar(t, false));
    EXPECT_EQ(t->AdicionalLista()->Count(), 1);
    EXPECT_EQ(t->ListaTarifaPoltrona(), "03=95,00;03=95,00");
    EXPECT_EQ(t->ListaTarifaCategoria(), "01=105,00;01=105,00");
    EXPECT_EQ(t->TarifaPagar(), C(105));
    // Amounts are set anew by the second pricing, so they do not double as the list entries do.
    EXPECT_EQ(t->TarifaMenorPreco(), C(95));
}

TEST_F(MotorDesconto, NoFareLeavesThePricesAsTheCallerSetThem)
{
    auto t = Trecho();
    t->SetEmbarque_Codigo("0003"); // 0003 x 0005 has no fare
    // Values no pricing of this leg would give, so that any write to them before the failure would
    // show.
    t->SetTarifaPagar(C(77));
    t->SetTarifa(C(66));
    // A missing fare is reported by the return value and MsgErro, not by an exception, and the
    // method stops before the rule search and the additional fares.
    EXPECT_FALSE(Precificar(t));
    EXPECT_EQ(t->MsgErro(), "Tarifa não disponível para origem x destino.");
    EXPECT_EQ(t->TarifaPagar(), C(77));
    EXPECT_EQ(t->Tarifa(), C(66));
    EXPECT_EQ(t->AdicionalLista()->Count(), 0);
    EXPECT_TRUE(Chamadas().empty());
}

TEST_F(MotorDesconto, ErrorsOfTheLegFareReachTheCallerUnchanged)
{
    // Unlike a missing fare, an unknown category or a missing parameter is thrown, and its message
    // arrives in full instead of being turned into the silent abort.
    auto t = Trecho();
    t->SetCategoria_Codigo("99");
    EXPECT_EQ(korvane::test::ErrorMessage([&] { Precificar(t); }), "Categoria não cadastrada: 99");
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'PedagioAdicionalIntegrado'");
    EXPECT_EQ(korvane::test::ErrorMessage([&] { Precificar(Trecho()); }),
              "Parametro não configurado: PedagioAdicionalIntegrado");
    // Later tests need this parameter to price at all. The checks above are EXPECT, not ASSERT, so
    // a mismatch does not skip the restore.
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', '0')");
}

// A database error after the leg fare: the caller sees the silent abort, the pricing log the cause.
// The rule search itself, on a rule of the database: 10 % on every leg of line 1001, the full fare shown
// and the discount printed apart.
TEST_F(MotorDesconto, TheDatabasesOwnRuleSearch)
{
    // Puts the database's own routine in place of the substitute that answers from
    // MotorEco.Resposta; the substitute has to be back before the next test.
    RecarregarRotina("Proc_ConsDesconto1");
    ExecRaw("DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha;"
            " INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, MsgPassagem, MsgVigencia, Canal)"
            " VALUES (1, 'Efetivo', 'Desconto linha 1001', 10, 'Cheia', 'Desconto de 10%', 'Vigência aberta', 'Todos');"
            " INSERT INTO DescontoRegraLinha (Id, DescontoRegra_Id, Linha_Id) VALUES (1, 1, 1)");
    auto t = Trecho();
    // The result is kept and checked only after the clean-up, since a failed ASSERT returns at
    // once and would leave the real routine and its rules in place.
    const bool ok = Precificar(t);
    ExecRaw(kSubstitutoRegra);
    ExecRaw("DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha;");
    ASSERT_TRUE(ok);
    EXPECT_EQ(t->Efetivo()->Id(), 1);
    EXPECT_EQ(t->Efetivo()->TipoTarifa(), "Cheia");
    EXPECT_FALSE(t->eDescontoProgressivo());
    EXPECT_EQ(t->TarifaPromocional(), C(100));
    // For a full-fare rule the discount is held here as an amount, 10 % of 100.00, while the
    // promotional fare stays whole.
    EXPECT_EQ(t->DescontoProgressivo()->DescEfetivo, C(10));
    EXPECT_EQ(t->TarifaPagar(), C(95)); // 100.00 + 5.00 less the 10.00 printed apart
    EXPECT_EQ(t->TarifaPromocionalMsgVigencia(), "Vigência aberta");
}

// A fixed clock for the log: the day gives the file name 06-03-27.txt and the full time opens the
// logged line.
rtl::TDateTime DiaDoLog() { return rtl::EncodeDateTime(2027, 3, 6, 11, 0, 0, 0); }

TEST_F(MotorDesconto, ADatabaseErrorEndsInTheSilentAbortWithItsCauseLogged)
{
    zulog::SetClock(&DiaDoLog);
    // The whole file is compared below, so lines left by an earlier run would break the match.
    ApagarArquivo("LogPrecificacao/06-03-27.txt");
    // Makes the substitute rule search fail, which happens after the leg fare has been read.
    ExecRaw("INSERT INTO MotorEco.Resposta (Falha) VALUES (1)");
    auto t = Trecho();
    try {
        Precificar(t);
        FAIL() << "no abort";
    } catch (const rtl::EAbort& e) {
        // The abort carries nothing of the cause; only the log has it.
        EXPECT_STREQ(e.what(), "Operation aborted");
        EXPECT_STREQ(e.ClassName(), "EAbort");
    }
    // Gives the log its normal clock back, or later tests would write under the fixed day.
    zulog::SetClock(nullptr);
    // Comparing the entire file also proves that the failure is logged once.
    EXPECT_EQ(LerArquivo("LogPrecificacao/06-03-27.txt"),
              "06/03/2027 11:00:00 | 665 - SMHorarios BuscarDescontoTarifa: regra indisponível\n");
}

} // namespace
