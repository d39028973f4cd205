// Local and standard time of an agency's locality: the fixed offset, daylight-saving periods (one in
// force among several), the filter by agency id or code.
#include "common/ZuFusoHorario.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace korvane::test;
using rtl::EncodeDateTime;
using rtl::TDateTime;

namespace {

// Manaus 60 minutes behind standard time, with two daylight-saving periods of +60: the one of last
// summer, linked first, and the one of this summer. Campinas has no offset, Porto Velho -60 and no
// period.
const std::string kDados = R"SQL(
DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM HorarioVerao; DELETE FROM HorarioVeraoLocalidade;
INSERT INTO Localidade (Id, Nome, UF_Id, FusoHorario) VALUES (1, 'Manaus', NULL, -60), (2, 'Campinas', NULL, NULL),
  (3, 'Porto Velho', NULL, -60);
)SQL" + korvane::test::Cenario()
      .Agencia(8, "0008", "Rodoviária de Manaus").Com("Localidade_Id", 1)
      .Agencia(3, "0003", "Rodoviária de Campinas").Com("Localidade_Id", 2)
      .Agencia(10, "0010", "Rodoviária de Porto Velho").Com("Localidade_Id", 3)
      .Sql() + R"SQL(
INSERT INTO HorarioVerao (Id, Descricao, DataInicial, HoraInicial, DataFinal, HoraFinal, DiferencaFuso) VALUES
  (1, 'Verão passado', '2025-11-02', '00:00:00', '2026-02-22', '00:00:00', 60),
  (2, 'Verão', '2026-11-01', '00:00:00', '2027-02-21', '00:00:00', 60);
INSERT INTO HorarioVeraoLocalidade (Id, Localidade_Id, HorarioVerao_Id) VALUES (1, 1, 1), (2, 1, 2);
)SQL";

TDateTime Em(int ano, int mes, int dia, int hora, int minuto)
{
    return EncodeDateTime(ano, mes, dia, hora, minuto, 0, 0);
}

// A date-time is a fraction of a day held as a double, so a computed 11:00 may lie a hair below it
// and would be cut to 10:59:59. Half a millisecond is added before decoding to prevent this.
// Comparing texts also makes a failure readable.
std::string Texto(TDateTime t)
{
    int a, m, d, h, n, s, ms;
    rtl::DecodeDateTime(TDateTime(t + 0.5 / rtl::MSecsPerDay), a, m, d, h, n, s, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", a, m, d, h, n, s);
    return buf;
}

class FusoHorario : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kDados); }
    void SetUp() override
    {
        conexao = OpenTestConnection();
        // The converter gets a plain pointer and does not own the connection. The connection is
        // declared before it below, so it is destroyed after it.
        fuso.FConnection = conexao.get();
    }

    std::unique_ptr<db::Connection> conexao;
    TZuFusoHorarioSecc fuso;
};

struct Caso {
    const char* nome;
    const char* agencia;
    TDateTime dada;
    bool padraoParaLocal; // HoraLocal of a standard time, else HoraPadrao of a local time
    // The whole difference in minutes, period included: Manaus has -60 outside a period and -60 +
    // 60 = 0 within one. A standard time plus this value gives the local time; a local time minus
    // this value gives the standard time.
    std::int32_t fuso;
    TDateTime esperada;
};

TEST_F(FusoHorario, ConvertsByTheOffsetAndThePeriodInForce)
{
    // Both ends of a period belong to it: 21 February 00:00 still has offset 0, while 00:01 has
    // -60 and becomes 23:01 of the day before. At the start the local clock jumps from 23:00 to
    // 00:00, so 00:15 local exists only within the period, and 22:30 local lies before it and
    // gives 23:30 standard time.
    const Caso casos[] = {
        {"fixed offset only", "0010", Em(2026, 12, 1, 12, 0), true, -60, Em(2026, 12, 1, 11, 0)},
        {"fixed offset only, back", "0010", Em(2026, 12, 1, 11, 0), false, -60, Em(2026, 12, 1, 12, 0)},
        {"outside both periods", "0008", Em(2026, 6, 1, 12, 0), true, -60, Em(2026, 6, 1, 11, 0)},
        {"second of two periods in force", "0008", Em(2026, 12, 1, 12, 0), true, 0, Em(2026, 12, 1, 12, 0)},
        {"first of two periods in force", "0008", Em(2026, 1, 10, 12, 0), true, 0, Em(2026, 1, 10, 12, 0)},
        {"local time in the period", "0008", Em(2026, 12, 1, 12, 0), false, 0, Em(2026, 12, 1, 12, 0)},
        {"end of the period is inside", "0008", Em(2027, 2, 21, 0, 0), true, 0, Em(2027, 2, 21, 0, 0)},
        {"a minute after the end", "0008", Em(2027, 2, 21, 0, 1), true, -60, Em(2027, 2, 20, 23, 1)},
        {"start of the period is inside", "0008", Em(2026, 11, 1, 0, 0), true, 0, Em(2026, 11, 1, 0, 0)},
        {"local time only the period has", "0008", Em(2026, 11, 1, 0, 15), false, 0, Em(2026, 11, 1, 0, 15)},
        {"local time before the period", "0008", Em(2026, 10, 31, 22, 30), false, -60, Em(2026, 10, 31, 23, 30)},
        {"locality without offset", "0003", Em(2026, 12, 1, 12, 0), true, 0, Em(2026, 12, 1, 12, 0)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // One converter serves all cases, so an offset kept from the previous agency or date would
        // show up in the next case.
        fuso.SetSecc_Codigo(c.agencia);
        if (c.padraoParaLocal) {
            EXPECT_EQ(fuso.FusoHoraPadrao(c.dada), c.fuso);
            EXPECT_EQ(Texto(fuso.HoraLocal(c.dada)), Texto(c.esperada));
        } else {
            EXPECT_EQ(fuso.FusoHoraLocal(c.dada), c.fuso);
            EXPECT_EQ(Texto(fuso.HoraPadrao(c.dada)), Texto(c.esperada));
        }
    }
}

// Filtering by id and by code exclude each other: setting one clears the other, back to 0 or to
// the empty text.
TEST_F(FusoHorario, TheLastSetterDecidesTheFilter)
{
    const TDateTime t = Em(2026, 6, 1, 12, 0);
    fuso.SetSecc_Id(3);
    EXPECT_EQ(fuso.Secc_Id(), 3);
    EXPECT_EQ(fuso.Secc_Codigo(), "");
    // Id 3 is Campinas, which has no offset stored; that counts as 0.
    EXPECT_EQ(fuso.FusoHoraPadrao(t), 0);

    fuso.SetSecc_Codigo("0008");
    EXPECT_EQ(fuso.Secc_Id(), 0);
    EXPECT_EQ(fuso.Secc_Codigo(), "0008");
    EXPECT_EQ(fuso.FusoHoraPadrao(t), -60);

    fuso.SetSecc_Id(10);
    // Manaus and Porto Velho both have -60 in June, so the offset alone would not show the change
    // of agency; the cleared code does.
    EXPECT_EQ(fuso.Secc_Codigo(), "");
    EXPECT_EQ(fuso.FusoHoraLocal(t), -60);
}

TEST_F(FusoHorario, AnUnknownAgencyDoesNotConvert)
{
    const TDateTime t = Em(2026, 12, 1, 12, 0);
    // An agency that is not found gives offset 0 and no error, so a caller cannot tell it from a
    // locality without offset.
    fuso.SetSecc_Id(999);
    EXPECT_EQ(fuso.FusoHoraPadrao(t), 0);
    EXPECT_EQ(fuso.FusoHoraLocal(t), 0);
    // The code is a bound value: a quote in it finds no agency and changes nothing of the statement.
    fuso.SetSecc_Codigo("0008' OR '1'='1");
    EXPECT_EQ(fuso.FusoHoraPadrao(t), 0);
    EXPECT_EQ(Texto(fuso.HoraLocal(t)), Texto(t));
}

TEST_F(FusoHorario, NoFilterIsRefused)
{
    // A new converter on which neither setter was called. It does get a connection, so the refusal
    // can only be about the filter.
    TZuFusoHorarioSecc semFiltro;
    semFiltro.FConnection = conexao.get();
    // Pass 0 asks from standard time, pass 1 from local time; both must refuse with the same text.
    for (int sentido = 0; sentido < 2; ++sentido) {
        try {
            sentido ? semFiltro.FusoHoraLocal(Em(2026, 1, 1, 0, 0)) : semFiltro.FusoHoraPadrao(Em(2026, 1, 1, 0, 0));
            // Reached only when the call did not throw. It records the failure and lets the loop
            // go on to the other direction.
            ADD_FAILURE() << "no refusal";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Nenhum parâmetro informado para filtragem.");
        }
    }
}

} // namespace
