// The stops' local times in the leg-by-leg seat plan: stops in several time zones with daylight-saving
// periods at their edges, and the statement's time-zone parts against the stored functions over a grid
// of stops and moments.
#include "modules/horarios/FusoParadaSql.h"
#include "tests/db/horariotrecho/VagasTrechoTeste.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trecho_teste;
using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using korvane::test::SessaoDeTeste;

namespace {

// Towns 9720001..9720004 and their daylight-saving periods; stop 905 keeps no town.
const char* const kLimparFusos = R"SQL(
UPDATE Seccionamento SET Localidade_Id = NULL WHERE Id BETWEEN 901 AND 905;
DELETE FROM HorarioVeraoLocalidade WHERE Id BETWEEN 9720001 AND 9720099;
DELETE FROM HorarioVerao WHERE Id BETWEEN 9720001 AND 9720099;
DELETE FROM Localidade WHERE Id BETWEEN 9720001 AND 9720099;
)SQL";

// 901 at -60, 902 at 0 with a period (+60) that ends a second before the bus leaves it, 903 at -120
// with two periods in force when the bus leaves it (the lower-numbered one, +60, counts), 904 a town
// without an offset, 905 no town. Moments are tomorrow's, in standard time unless said.
const char* const kZonas = R"SQL(
INSERT INTO Localidade (Id, Nome, FusoHorario) VALUES (9720001, 'Fuso A', -60), (9720002, 'Fuso B', 0),
  (9720003, 'Fuso C', -120), (9720004, 'Fuso D', NULL);
UPDATE Seccionamento SET Localidade_Id = CASE Id WHEN 901 THEN 9720001 WHEN 902 THEN 9720002
  WHEN 903 THEN 9720003 WHEN 904 THEN 9720004 END WHERE Id BETWEEN 901 AND 904;
INSERT INTO HorarioVerao (Id, DataInicial, HoraInicial, DataFinal, HoraFinal, DiferencaFuso) VALUES
  (9720001, CURRENT_DATE, '00:00', CURRENT_DATE + INTERVAL 1 DAY, '09:29:59', 60),
  (9720002, CURRENT_DATE + INTERVAL 1 DAY, '10:00', CURRENT_DATE + INTERVAL 2 DAY, '00:00', 60),
  (9720003, CURRENT_DATE + INTERVAL 1 DAY, '09:00', CURRENT_DATE + INTERVAL 2 DAY, '00:00', 120);
INSERT INTO HorarioVeraoLocalidade (Id, Localidade_Id, HorarioVerao_Id) VALUES
  (9720001, 9720002, 9720001), (9720002, 9720003, 9720002), (9720003, 9720003, 9720003);
)SQL";

// The reference stop 901 in a period (+60) that starts when the trip leaves it, compared in standard
// time (08:00 local at -60 + 60 is 08:00).
const char* const kVeraoNaReferencia = R"SQL(
INSERT INTO HorarioVerao (Id, DataInicial, HoraInicial, DataFinal, HoraFinal, DiferencaFuso) VALUES
  (9720004, CURRENT_DATE + INTERVAL 1 DAY, '08:00', CURRENT_DATE + INTERVAL 2 DAY, '00:00', 60);
INSERT INTO HorarioVeraoLocalidade (Id, Localidade_Id, HorarioVerao_Id) VALUES (9720004, 9720001, 9720004);
)SQL";

// Every seat of trip 1 sold from 9001 to 9005 but 05, 07, 09 and 11, each free on one leg only, so
// that the plan boards at every stop but the last.
std::vector<TVenda> UmaPoltronaPorTrecho()
{
    auto v = TodasMenos({5, 7, 9, 11}, "9001", "9005");
    for (TVenda t : std::vector<TVenda>{{"05", "9002", "9005"},
                                        {"07", "9001", "9002"},
                                        {"07", "9003", "9005"},
                                        {"09", "9001", "9003"},
                                        {"09", "9004", "9005"},
                                        {"11", "9001", "9004"}})
        v.push_back(t);
    return v;
}

class FusoParadas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CarregarRede();
        Vender("08:00", UmaPoltronaPorTrecho());
    }
    static void TearDownTestSuite() { ExecRaw(kLimparFusos); }
    void SetUp() override { ExecRaw(kLimparFusos); }

    // "boarding seat hh:mm" per leg of trip 1 from 9001 to 9005.
    std::vector<std::string> Saidas()
    {
        auto cds = Abrir(horarios.ConsultarVagasTrechoATrecho(1, false, "9001", "9005", 0));
        const rtl::TDateTime amanha = rtl::IncDay(rtl::Date(), 1);
        std::vector<std::string> out;
        for (cds->First(); !cds->Eof(); cds->Next()) {
            const rtl::TDateTime saida = cds->FieldByName("DataHoraSaida").AsDateTime();
            const std::string dia = rtl::DateOf(saida).Value == amanha.Value ? "" : "(other day) ";
            out.push_back(cds->FieldByName("Embarque_Codigo").AsString() + " " +
                          cds->FieldByName("Poltrona").AsString() + " " + dia + rtl::FormatDateTime("hh:nn:ss", saida));
        }
        return out;
    }

    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

TEST_F(FusoParadas, EachStopLeavesAtItsOwnLocalTime)
{
    const struct {
        const char* nome;
        std::string sql;
        std::vector<std::string> saidas;
    } casos[] = {
        {"no town anywhere", "", {"9001 05 08:00:00", "9002 07 08:30:00", "9003 09 09:00:00", "9004 11 09:30:00"}},
        // 08:00 local at 9001 is 09:00 standard: 9002 leaves at 09:30 standard (its period has ended),
        // 9003 at 10:00 standard, -120 + 60, 9004 at 10:30 with a town without an offset.
        {"zones", kZonas, {"9001 05 08:00:00", "9002 07 09:30:00", "9003 09 09:00:00", "9004 11 10:30:00"}},
        // The reference stop in its period: 08:00 local is 08:00 standard; 9002 leaves at 08:30 standard
        // inside its period (+60), 9003 at 09:00 standard, when only its second period (+120) has begun.
        {"reference in summer time", std::string(kZonas) + kVeraoNaReferencia,
         {"9001 05 08:00:00", "9002 07 09:30:00", "9003 09 09:00:00", "9004 11 09:30:00"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kLimparFusos);
        if (!c.sql.empty()) ExecRaw(c.sql);
        EXPECT_EQ(Saidas(), c.saidas);
    }
}

// The two time-zone parts of the stops' statement give what Func_FusoSeccPadrao and Func_HoraPadraoSecc
// give, for every stop (with a town in a period, out of one, without offset, without town; an unknown
// and a NULL stop) at moments on and around each period's edges, shifted by whole hours.
TEST_F(FusoParadas, StatementPartsEqualTheStoredFunctions)
{
    ExecRaw(std::string(kZonas) + kVeraoNaReferencia);
    const std::string paradas = "SELECT 901 AS Id UNION ALL SELECT 902 UNION ALL SELECT 903 UNION ALL SELECT 904"
                                " UNION ALL SELECT 905 UNION ALL SELECT 9720999 UNION ALL SELECT NULL";
    const std::string momentos =
        "SELECT b.Momento + INTERVAL s.seq SECOND + INTERVAL h.Horas HOUR AS Momento FROM ("
        " SELECT TIMESTAMP(DataInicial, HoraInicial) AS Momento FROM HorarioVerao WHERE Id BETWEEN 9720001 AND 9720099"
        " UNION SELECT TIMESTAMP(DataFinal, HoraFinal) FROM HorarioVerao WHERE Id BETWEEN 9720001 AND 9720099"
        " UNION SELECT CURRENT_DATE + INTERVAL 1 DAY + INTERVAL 8 HOUR) b"
        " JOIN (SELECT -1 AS seq UNION ALL SELECT 0 UNION ALL SELECT 1) s"
        " JOIN (SELECT -3 AS Horas UNION ALL SELECT -2 UNION ALL SELECT -1 UNION ALL SELECT 0 UNION ALL SELECT 1"
        "       UNION ALL SELECT 2 UNION ALL SELECT 3) h";
    const std::string grade = "SELECT P.Id, M.Momento, Func_FusoSeccPadrao(P.Id, M.Momento) AS FusoFuncao, " +
                              fusoparada::FusoPadrao("P.Id", "M.Momento") +
                              " AS FusoSql, Func_HoraPadraoSecc(P.Id, M.Momento) AS HoraFuncao, " +
                              fusoparada::HoraPadrao("P.Id", "M.Momento") + " AS HoraSql FROM (" + paradas +
                              ") P JOIN (" + momentos + ") M";
    const auto diferentes = ColumnRaw("SELECT CONCAT_WS(' ', IFNULL(Id, 'NULL'), Momento, FusoFuncao, FusoSql, HoraFuncao,"
                                      " HoraSql) FROM (" + grade + ") G WHERE NOT (FusoFuncao <=> FusoSql)"
                                      " OR NOT (HoraFuncao <=> HoraSql)");
    EXPECT_EQ(diferentes, std::vector<std::string>{});
    // The grid reaches every offset the towns can give, in and out of their periods.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(DISTINCT FusoFuncao ORDER BY FusoFuncao) FROM (" + grade + ") G"),
              "-120,-60,0,60");
    // 7 stops, 6 distinct edges, 3 seconds around each, 7 shifts.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM (" + grade + ") G"), std::to_string(7 * 6 * 3 * 7));
}

} // namespace
