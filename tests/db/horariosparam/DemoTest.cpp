// The schedule search with plain arguments on the demo network as the seed files load it.
#include "modules/horarios/uSMHorarios.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horarioconexao/ConexaoTeste.h"
#include "tests/support/RedeDemo.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

class DemoBuscaParam : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kLimparRedeDemo);
        ExecRaw(kLimparTarifasDemo);
        for (const char* f : {"db/seed/ZGV/010_Localidades.sql", "db/seed/ZGV/020_Agencias.sql", "db/seed/ZGV/040_Rede.sql",
                              "db/seed/ZGV/050_Horarios.sql", "db/seed/ZGV/080_Tarifas.sql", "db/seed/ZGV/130_Descontos.sql",
                              "db/seed/ZGV/265_HorariosParam.sql"})
            ExecRaw(ReadText(SourcePath(f)));
    }
    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

TEST_F(DemoBuscaParam, TomorrowsTripsOfTheDemoLineWithTheirSeatLists)
{
    const rtl::TDateTime amanha = rtl::IncDay(rtl::Date(), 1);
    const std::vector<Linha> linhas = Linhas(horarios.CarregarHorariosParam_v3(
        "0002", "0005", "0002", "0005", amanha, "0002", 0, 7, true, false, "", "", rtl::TDateTime(0)));
    std::vector<std::string> viagens;
    for (const Linha& l : linhas)
        viagens.push_back(l.at("Viagem_Id") + " " + l.at("CategVisualizar") + " " + l.at("TarifaVisualizar"));
    ASSERT_EQ(viagens.size(), 3u) << ::testing::PrintToString(viagens);
    // 08:00, the extra 08:30 and 22:00.
    EXPECT_EQ(linhas[0].at("Viagem_Id"), "111");
    EXPECT_EQ(linhas[2].at("Viagem_Id"), "112");
    // Trip 111: seats 1, 2 and 40 with their own discounts.
    EXPECT_TRUE(std::regex_match(linhas[0].at("ListaDescontoPoltrona"),
                                 std::regex(R"(01=[0-9]+,[0-9]{2}&15,00;02=[0-9]+,[0-9]{2}&10,00;40=[0-9]+,[0-9]{2}&5,00)")))
        << linhas[0].at("ListaDescontoPoltrona");
    // Trip 112: 44 seats do not fit; the list ends after its last whole entry.
    const std::string lista = linhas[2].at("ListaDescontoPoltrona");
    EXPECT_LE(lista.size(), 700u);
    EXPECT_TRUE(std::regex_match(lista, std::regex(R"((\d\d=[0-9]+,\d\d&10,00;)*\d\d=[0-9]+,\d\d&10,00)"))) << lista;
    EXPECT_EQ(linhas[2].at("TarifaPromocional"), "1");
    // Entries of 15 characters: seats 01 to 43 fit, seat 44 would pass the 700.
    EXPECT_EQ(std::count(lista.begin(), lista.end(), ';'), 42);
    EXPECT_EQ(lista.substr(lista.size() - 15, 3), "43=");
}

} // namespace
