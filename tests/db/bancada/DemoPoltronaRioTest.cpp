// The per-seat promotional price between São Paulo and Rio de Janeiro as the seed files load it,
// through the schedule search with plain arguments.
#include "modules/horarios/uSMHorarios.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/horarioconexao/ConexaoTeste.h"
#include "tests/support/RedeDemo.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvane::test;

namespace {

class DemoPoltronaRio : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kLimparRedeDemo);
        ExecRaw(kLimparTarifasDemo);
        ExecRaw("DELETE FROM ClasseTarifaria; DELETE FROM ClasseTarifariaLinha; DELETE FROM Fidelidade;"
                " DELETE FROM FormaPagamento; DELETE FROM FormaPagamentoDesconto;");
        for (const char* f : {"db/seed/ZGV/010_Localidades.sql", "db/seed/ZGV/020_Agencias.sql", "db/seed/ZGV/040_Rede.sql",
                              "db/seed/ZGV/050_Horarios.sql", "db/seed/ZGV/080_Tarifas.sql", "db/seed/ZGV/130_Descontos.sql",
                              "db/seed/ZGV/230_Conexoes.sql", "db/seed/ZGV/260_HorariosBusca.sql",
                              "db/seed/ZGV/280_DescontoPoltronaRio.sql"})
            ExecRaw(ReadText(SourcePath(f)));
        // A searching user with a profile of its own (other suites replace the seeded users).
        ExecRaw("DELETE FROM Usuarios WHERE IdUser IN (79001, 79002);"
                "INSERT INTO Usuarios (IdUser, Login, Perfil) VALUES (79001, 'perfil.rio', 0), (79002, 'caixa.rio', 79001);");
    }
    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

TEST_F(DemoPoltronaRio, TheTenOClockTripInTwoDaysIsPricedAtItsCheapestSeat)
{
    const rtl::TDateTime dia = rtl::IncDay(rtl::Date(), 2);
    const std::vector<Linha> linhas = Linhas(horarios.CarregarHorariosParam_v3(
        "0002", "0004", "0002", "0004", dia, "0002", 0, 79002, true, false, "", "", rtl::TDateTime(0)));
    bool achou = false;
    for (const Linha& l : linhas) {
        if (l.at("Viagem_Id") == "71121") {
            achou = true;
            // 110.00 less 10 and 20 %, each with the 5.25 boarding fee and the 3.60 insurance.
            EXPECT_EQ(l.at("ListaDescontoPoltrona"), "01=107,85&10,00;02=96,85&20,00");
            EXPECT_EQ(l.at("Tarifa"), "96,85");
            EXPECT_EQ(l.at("TarifaPromocional"), "1");
        } else {
            // The other trips of the day keep their fare without a seat list.
            EXPECT_EQ(l.at("ListaDescontoPoltrona"), "") << l.at("Viagem_Id");
        }
    }
    EXPECT_TRUE(achou) << linhas.size() << " rows";
}

} // namespace
