// The schedule search with plain arguments on a session, over the connection-search network: the
// fares each category gets from the database's routines, the per-seat discounts and their list, the
// travel date with its time of day, the connections dropped for a trip offered directly, and the
// failures that empty the answer.
#include "tests/db/horarioconexao/ConexaoTeste.h"
#include "tests/support/RotinaSubstituta.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Beside the network: line 6402 sells 0005 x 0004 for the double deck at 100.00 (no fee at 0005),
// and trip 211 gives 10 % off seat 1 and 20 % off seat 2.
const char* const kExtras = R"SQL(
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor)
  VALUES (2, 5, 4, 1, 1, 100.00);
INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem) VALUES (211, 1, 10), (211, 2, 20);
)SQL";

class BuscaParam : public ConexaoTeste {
protected:
    static void SetUpTestSuite()
    {
        ConexaoTeste::SetUpTestSuite();
        ExecRaw(kExtras);
    }

    static rtl::TDateTime Dia() { return rtl::EncodeDate(2027, 3, 1); }

    rtl::Variant Buscar(TSMHorarios& m, const char* origem, const char* destino, rtl::TDateTime data)
    {
        return m.CarregarHorariosParam_v3(origem, destino, origem, destino, data, "0002", 0, 7, true, false, "", "",
                                          rtl::TDateTime(0));
    }
    std::vector<Linha> V3(const char* origem, const char* destino, rtl::TDateTime data = Dia())
    {
        return Linhas(Buscar(horarios, origem, destino, data));
    }

    // The row of a schedule; fails the test when there is none.
    static Linha Do(const std::vector<Linha>& linhas, const std::string& horario)
    {
        for (const Linha& l : linhas)
            if (l.at("Horario_Id") == horario && l.at("Conexao_Id") == "0")
                return l;
        ADD_FAILURE() << "no row of schedule " << horario;
        return {};
    }
};

struct CasoTarifa {
    const char* origem;
    const char* destino;
    const char* horario;
    const char* tarifa;
    const char* tarifaMax;
    const char* visualizar;
    const char* categorias;
    const char* promocional;
    const char* lista;
};

TEST_F(BuscaParam, EachCategoryIsPricedByTheDatabaseRoutines)
{
    const CasoTarifa casos[] = {
        // 120.00 + 3.00 fee; seats 1 and 2 at 10 and 20 % off the fare, the fee added to each.
        {"0002", "0004", "21", "99,00", "123,00", "99,00", "06", "1", "01=111,00&10,00;02=99,00&20,00"},
        // Several fares: each category in turn, the texts joined by " / ", the last one's fare kept.
        // Schedule 22 leaves at the same time on the same line and direction, and the per-seat
        // routine knows a trip by exactly these: it gets trip 211's seats too, and its list holds
        // the entries of both categories (113.00 and 163.00 at 10 and 20 % off the fare).
        {"0002", "0004", "22", "131,00", "163,00", "91,00 / 131,00", "02,04", "1",
         "01=102,00&10,00;02=91,00&20,00;01=147,00&10,00;02=131,00&20,00"},
        // 10 and 20 % on 100.00 without any charge: 90.00 and 80.00, the lower one shown.
        {"0005", "0004", "21", "80,00", "100,00", "80,00", "06", "1", "01=90,00&10,00;02=80,00&20,00"},
        // No fare for these categories on the leg: the routine's answer is no "OK", the fare is 0.
        {"0005", "0004", "22", "0,00", "0,00", "0,00 / 0,00", "02,04", "0", ""},
    };
    for (const CasoTarifa& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " x " + c.destino + " schedule " + c.horario);
        const Linha l = Do(V3(c.origem, c.destino), c.horario);
        if (l.empty())
            continue;
        EXPECT_EQ(l.at("Tarifa"), c.tarifa);
        EXPECT_EQ(l.at("TarifaMax"), c.tarifaMax);
        EXPECT_EQ(l.at("TarifaVisualizar"), c.visualizar);
        EXPECT_EQ(l.at("CategVisualizar"), c.categorias);
        EXPECT_EQ(l.at("TarifaPromocional"), c.promocional);
        EXPECT_EQ(l.at("ListaDescontoPoltrona"), c.lista);
    }
}

TEST_F(BuscaParam, ALegOfALineResourceTakesNeitherRuleNorSeatDiscounts)
{
    // The resource of line 6402 (0002 x 0004) now lowers the fare by 10 %: 120.00 - 12.00 + 3.00.
    ExecRaw("UPDATE LinhaRecurso SET DescontoPercentual = 10 WHERE Id = 1;"
            " INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, Canal)"
            " VALUES (72001, 'Efetivo', 'Metade', 50, 'Líquida', 'Todos');");
    const std::vector<Linha> linhas = V3("0002", "0004");
    ExecRaw("UPDATE LinhaRecurso SET DescontoPercentual = 0 WHERE Id = 1; DELETE FROM DescontoRegra WHERE Id = 72001;");
    const Linha l = Do(linhas, "21");
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.at("Tarifa"), "111,00");
    EXPECT_EQ(l.at("TarifaMax"), "111,00");
    EXPECT_EQ(l.at("TarifaPromocional"), "0");
    EXPECT_EQ(l.at("ListaDescontoPoltrona"), "");
    EXPECT_EQ(Do(linhas, "22").at("TarifaVisualizar"), "102,00 / 147,00");
}

TEST_F(BuscaParam, AProgressiveRuleCombinesWithEachSeatsDiscount)
{
    struct Caso {
        const char* nome;
        bool progressiva;
        const char* tarifaMax;
        const char* lista;
        const char* tarifa;
    };
    // 0005 x 0004 at 100.00 with a rule of 10 % on line 6402: the fare without seat discounts is
    // 90.00; a rule with progressive steps adds its 10 % to each seat's (10 % and 20 % become 19 %
    // and 28 %), one without leaves the seat's own.
    const Caso casos[] = {
        {"progressive", true, "90,00", "01=81,00&19,00;02=72,00&28,00", "72,00"},
        {"plain", false, "90,00", "01=90,00&10,00;02=80,00&20,00", "80,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw("INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, MsgVigencia, Canal)"
                " VALUES (72002, 'Efetivo', 'Antecipada', 10, 'Cheia', 'Até domingo', 'Todos');"
                " INSERT INTO DescontoRegraLinha (DescontoRegra_Id, Linha_Id) VALUES (72002, 2);");
        if (c.progressiva)
            ExecRaw("INSERT INTO DescontoRegraProgressivo (DescontoRegra_Id, DiasAntecedencia, Percentagem)"
                    " VALUES (72002, 0, 10);");
        const Linha l = Do(V3("0005", "0004"), "21");
        ExecRaw("DELETE FROM DescontoRegra WHERE Id = 72002; DELETE FROM DescontoRegraLinha WHERE DescontoRegra_Id = 72002;"
                " DELETE FROM DescontoRegraProgressivo WHERE DescontoRegra_Id = 72002;");
        if (l.empty())
            continue;
        EXPECT_EQ(l.at("TarifaMax"), c.tarifaMax);
        EXPECT_EQ(l.at("ListaDescontoPoltrona"), c.lista);
        EXPECT_EQ(l.at("Tarifa"), c.tarifa);
        EXPECT_EQ(l.at("TarifaPromocional"), "1");
        EXPECT_EQ(l.at("TarifaPromocionalMsgVigencia"), "Até domingo");
    }
}

TEST_F(BuscaParam, TheRuleRoutineIsAskedPerCategoryWithNoSeatAndTheFareLessTheResourceDiscount)
{
    SubstituirPorGravador("Proc_ConsDesconto1");
    V3("0002", "0004");
    const std::vector<std::string> chamadas = ChamadasGravadas();
    RecarregarRotina("Proc_ConsDesconto1");
    ExecRaw("DROP TABLE ChamadaRotina");
    // Sale date today (no rule sells by the travel date), travel and departure dates, departure time,
    // direction, fare stops, agency, vehicle type of the category, employee, no seat (NULL), the fare,
    // not web-only, not a connection, not a joint sale, no kind of seat reuse.
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
    const std::string comum = "Efetivo|" + hoje + "|2027-03-01|6402|2027-03-01|16:00:00|Ida|0002|0004|0002|0004|0002|";
    EXPECT_EQ(chamadas, (std::vector<std::string>{comum + "1|0|NULL|120.0000|0|0|0|", comum + "2|0|NULL|110.0000|0|0|0|",
                                                  comum + "4|0|NULL|160.0000|0|0|0|"}));
}

TEST_F(BuscaParam, TheTravelDateKeepsItsTimeOfDay)
{
    const std::vector<Linha> linhas = V3("0002", "0004", rtl::EncodeDateTime(2027, 3, 1, 10, 30, 0, 0));
    const Linha l = Do(linhas, "21");
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.at("DataViagem"), "01/03/2027 10:30:00");
    // The travel date plus the 16:00 departure at the boarding stop.
    EXPECT_EQ(l.at("DataHoraViagem"), "02/03/2027 02:30:00");
    // The fare is the same as on the day asked without a time.
    EXPECT_EQ(l.at("Tarifa"), "99,00");
    EXPECT_EQ(Do(V3("0002", "0004"), "21").at("DataHoraViagem"), "01/03/2027 16:00:00");
}

TEST_F(BuscaParam, AConnectionStartingWithATripOfferedDirectlyIsDropped)
{
    // 0002 x 0005: connection 3 begins with trip 211, which the search also offers directly.
    std::vector<std::string> linhas;
    for (const Linha& l : V3("0002", "0005"))
        linhas.push_back(l.at("Horario_Id") + "/" + l.at("Viagem_Id") + "/" + l.at("Conexao_Id"));
    EXPECT_EQ(linhas, (std::vector<std::string>{"21/211/0", "22/221/0"}));

    // 0003 x 0004: no direct trip, both connections stay, without fares.
    const std::vector<Linha> conexoes = V3("0003", "0004");
    ASSERT_EQ(conexoes.size(), 2u);
    for (const Linha& l : conexoes) {
        EXPECT_EQ(l.at("Viagem_Id"), "111");
        EXPECT_NE(l.at("Conexao_Id"), "0");
        EXPECT_EQ(l.at("Tarifa"), "0,00");
        EXPECT_EQ(l.at("TarifaVisualizar"), "");
    }
}

TEST_F(BuscaParam, TheSeatListOfAFullBusEndsAfterItsLastWholeEntry)
{
    ExecRaw("DELETE FROM ViagemDescontoPoltrona WHERE Viagem_Id = 211;"
            " INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem)"
            " SELECT 211, seq, 10 FROM seq_1_to_46;");
    const Linha l = Do(V3("0002", "0004"), "21");
    ExecRaw("DELETE FROM ViagemDescontoPoltrona WHERE Viagem_Id = 211;"
            " INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem) VALUES (211, 1, 10), (211, 2, 20);");
    ASSERT_FALSE(l.empty());
    // 46 entries of 15 characters do not fit in 700: the list keeps seats 01 to 43 whole.
    const std::string lista = l.at("ListaDescontoPoltrona");
    EXPECT_LE(lista.size(), 700u);
    EXPECT_TRUE(std::regex_match(lista, std::regex(R"((\d\d=111,00&10,00;)*\d\d=111,00&10,00)"))) << lista;
    EXPECT_EQ(lista.substr(lista.size() - 15), "43=111,00&10,00");
    EXPECT_EQ(l.at("Tarifa"), "111,00");
}

TEST_F(BuscaParam, ARoutineFailureEmptiesTheAnswer)
{
    // The discounted-fare routine is called only under a rule: one of 5 % on line 6402 for it.
    ExecRaw("INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, Canal)"
            " VALUES (72003, 'Efetivo', 'Cinco', 5, 'Cheia', 'Todos');"
            " INSERT INTO DescontoRegraLinha (DescontoRegra_Id, Linha_Id) VALUES (72003, 2);");
    const char* const rotinas[] = {"Proc_ConsDesconto1", "Proc_ConsTarifaDesconto_DS", "Proc_ConsDescontoPoltrona"};
    for (const char* rotina : rotinas) {
        SCOPED_TRACE(rotina);
        SubstituirPorFalha(rotina);
        const rtl::Variant r = Buscar(horarios, "0002", "0004", Dia());
        RecarregarRotina(rotina);
        EXPECT_TRUE(r.IsEmpty());
    }
    ExecRaw("DELETE FROM DescontoRegra WHERE Id = 72003; DELETE FROM DescontoRegraLinha WHERE DescontoRegra_Id = 72003;");
    // Back in place, the same search answers again.
    EXPECT_EQ(V3("0002", "0004").size(), 2u);
}

TEST_F(BuscaParam, WithTheFareSearchSwitchedOffEveryRowComesWithoutFares)
{
    Parametro("HabilitarBuscaTarifaConsultaDeHorario", "N");
    TSMHorarios semTarifa;
    Parametro("HabilitarBuscaTarifaConsultaDeHorario", "S");
    const std::vector<Linha> linhas = Linhas(Buscar(semTarifa, "0002", "0004", Dia()));
    ASSERT_EQ(linhas.size(), 2u);
    for (const Linha& l : linhas) {
        EXPECT_EQ(l.at("Tarifa"), "0,00");
        EXPECT_EQ(l.at("TarifaVisualizar"), "");
        EXPECT_EQ(l.at("CategVisualizar"), "");
        EXPECT_EQ(l.at("ListaDescontoPoltrona"), "");
    }
}

TEST_F(BuscaParam, AnInvalidDirectionEmptiesTheAnswer)
{
    EXPECT_TRUE(horarios
                    .CarregarHorariosParam_v3("0002", "0004", "0002", "0004", Dia(), "0002", 0, 7, true, false, "",
                                              "Subida", rtl::TDateTime(0))
                    .IsEmpty());
    // "volta" in any case of letters is a direction: no row of it leaves 0002 for 0004.
    EXPECT_EQ(Linhas(horarios.CarregarHorariosParam_v3("0002", "0004", "0002", "0004", Dia(), "0002", 0, 7, true,
                                                       false, "", "VOLTA", rtl::TDateTime(0)))
                  .size(),
              0u);
}

} // namespace
