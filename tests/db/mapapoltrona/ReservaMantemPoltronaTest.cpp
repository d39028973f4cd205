// The seat-holding condition the seat map and the free seats per leg write out in their statements
// (common/ZuReservaPoltronaSql.h) decides every ticket as the stored rule does: reservations boarding
// at stops of three time zones (and at a stop without a town, and at an unknown code), departing
// before and after each stop's local now or without a time, with no voucher tie, an active one, a
// cancelled one or both, on a trip with a vehicle recorded at one stop; and sales of any model.
#include "common/ZuReservaPoltronaSql.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

const char* const kLimpar = R"SQL(
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9520000 AND 9529999;
DELETE FROM ALPPassagemReserva WHERE MSGPA50_Id BETWEEN 9520000 AND 9529999;
DELETE FROM CarroTransito WHERE ViagemItem_Id = 9520001;
DELETE FROM ViagemItem WHERE Id = 9520001;
DELETE FROM ComplementoRota WHERE Id = 9520001;
DELETE FROM Seccionamento WHERE Id BETWEEN 9520001 AND 9520004;
DELETE FROM Localidade WHERE Id BETWEEN 9520001 AND 9520003;
DELETE FROM UF WHERE Id BETWEEN 9520001 AND 9520003;
)SQL";

// States at UTC-3, UTC-5 and UTC+0; stops R951..R953 in them, R954 without a town. The trip 9520001
// has its vehicle recorded at R952.
const char* const kRede = R"SQL(
INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (9520001, 'Zona A', 'ZA', -180), (9520002, 'Zona B', 'ZB', -300),
  (9520003, 'Zona C', 'ZC', 0);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9520001, 'Cidade A', 9520001), (9520002, 'Cidade B', 9520002),
  (9520003, 'Cidade C', 9520003);
INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (9520001, 'R951', 'Parada A', 9520001),
  (9520002, 'R952', 'Parada B', 9520002), (9520003, 'R953', 'Parada C', 9520003), (9520004, 'R954', 'Parada D', NULL);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (9520001, 9520002);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id) VALUES (9520001, 9520001, 9520001);
INSERT INTO CarroTransito (ViagemItem_Id) VALUES (9520001);
)SQL";

// Every combination of boarding stop, departure (minutes from now; NULL: no time) and voucher ties
// (0 none, 1 active, 2 cancelled, 3 both), as reservations; and a few sales.
const char* const kPassagens = R"SQL(
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic, HorPart,
  Poltrona, CodEmb, Desemb, SitBilh)
SELECT 9520000 + e.n * 100 + d.n * 10 + v.n, '00001', '00001', '   RESERVA', '    1', LPAD(9520000 + e.n * 100 + d.n * 10 + v.n, 10, '0'),
       CURRENT_DATE, IF(d.m IS NULL, NULL, DATE(NOW() + INTERVAL d.m MINUTE)), 'R95', '1', '08:00',
       IF(d.m IS NULL, NULL, TIME(NOW() + INTERVAL d.m MINUTE)), '01', e.c, 'R953', 'N'
  FROM (SELECT 1 AS n, 'R951' AS c UNION ALL SELECT 2, 'R952' UNION ALL SELECT 3, 'R953' UNION ALL SELECT 4, 'R954'
        UNION ALL SELECT 5, 'XXXX') e
  CROSS JOIN (SELECT 1 AS n, -400 AS m UNION ALL SELECT 2, -240 UNION ALL SELECT 3, -120 UNION ALL SELECT 4, -30
              UNION ALL SELECT 5, 90 UNION ALL SELECT 6, NULL) d
  CROSS JOIN (SELECT 0 AS n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) v;
INSERT INTO ALPPassagemReserva (MSGPA50_Id, NumAlp, Cancelada)
SELECT Id, 'A', 0 FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9520000 AND 9529999 AND MOD(Id, 10) IN (1, 3);
INSERT INTO ALPPassagemReserva (MSGPA50_Id, NumAlp, Cancelada)
SELECT Id, 'C', 1 FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9520000 AND 9529999 AND MOD(Id, 10) IN (2, 3);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic, HorPart,
  Poltrona, CodEmb, Desemb, SitBilh)
VALUES (9529001, '00001', '00001', '       BPE', '    1', '0009529001', CURRENT_DATE, CURRENT_DATE - INTERVAL 2 DAY, 'R95', '1',
        '08:00', '08:00', '02', 'R951', 'R953', 'N'),
       (9529002, '00001', '00001', NULL, '    1', '0009529002', CURRENT_DATE, NULL, 'R95', '1', '08:00', NULL, '03', 'R952',
        'R953', 'N'),
       (9529003, '00001', '00001', 'RESERVAS', '    1', '0009529003', CURRENT_DATE, CURRENT_DATE - INTERVAL 2 DAY, 'R95', '1',
        '08:00', '08:00', '04', 'R951', 'R953', 'N');
)SQL";

class ReservaMantemPoltrona : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(kLimpar);
        ExecRaw(kRede);
        ExecRaw(kPassagens);
    }
    void TearDown() override { ExecRaw(kLimpar); }
};

TEST_F(ReservaMantemPoltrona, TheStatementConditionDecidesEveryTicketAsTheStoredRule)
{
    const std::string juncao = zureserva::MantemPoltrona("p", "9520001", "");
    // One row per ticket: its id, then the stored rule's verdict and the condition's, as 0/1.
    const std::vector<std::string> linhas = ColumnRaw(
        "SELECT CONCAT(p.Id, ':', IF(TRIM(IFNULL(p.Modelo, '')) <> 'RESERVA' OR Func_ReservaMantemPoltrona(p.Id, 9520001), 1, 0),"
        " ':', IF(" + juncao + ", 1, 0)) FROM MyOrb.MSGPA50 p WHERE p.Id BETWEEN 9520000 AND 9529999 ORDER BY p.Id");
    ASSERT_EQ(linhas.size(), 5u * 6u * 4u + 3u);
    int mantem = 0;
    for (const auto& l : linhas) {
        const auto a = l.find(':');
        const std::string regra = l.substr(a + 1, 1), condicao = l.substr(a + 3, 1);
        EXPECT_EQ(condicao, regra) << "ticket " << l.substr(0, a);
        mantem += regra == "1";
    }
    // The cases reach both verdicts, each zone's boundary included: a reservation departing 2 h ago
    // still holds at the UTC-3 stop and no longer at the UTC+0 one; at the UTC-5 stop one of 4 h ago
    // holds, unless its voucher tie would keep it anyway.
    EXPECT_GT(mantem, 0);
    EXPECT_LT(mantem, static_cast<int>(linhas.size()));
    // The zone cases below read the database clock as UTC, as the test servers run.
    if (ScalarRaw("SELECT TIMESTAMPDIFF(MINUTE, UTC_TIMESTAMP(), NOW())") != "0") return;
    auto verdito = [&](int id) {
        return ScalarRaw("SELECT IF(" + juncao + ", 1, 0) FROM MyOrb.MSGPA50 p WHERE p.Id = " + std::to_string(id));
    };
    EXPECT_EQ(verdito(9520000 + 1 * 100 + 3 * 10), "1"); // R951 (UTC-3), 2 h ago, no tie
    EXPECT_EQ(verdito(9520000 + 3 * 100 + 3 * 10), "0"); // R953 (UTC+0), 2 h ago
    EXPECT_EQ(verdito(9520000 + 2 * 100 + 2 * 10), "1"); // R952 (UTC-5), 4 h ago
    EXPECT_EQ(verdito(9520000 + 4 * 100 + 3 * 10), "0"); // R954 (no town: the clock), 2 h ago
    EXPECT_EQ(verdito(9520000 + 3 * 100 + 6 * 10 + 1), "1"); // no time, active tie, no vehicle at R953
    EXPECT_EQ(verdito(9520000 + 2 * 100 + 6 * 10 + 1), "0"); // no time, active tie, vehicle at R952
    EXPECT_EQ(verdito(9520000 + 1 * 100 + 5 * 10 + 2), "0"); // ahead, but its only tie cancelled
    EXPECT_EQ(verdito(9520000 + 1 * 100 + 5 * 10 + 3), "1"); // ahead, one tie still active
}

} // namespace
