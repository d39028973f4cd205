// The trip checks of the schedules module in their five generations, on the small test network of the
// trip check (line 1001, trip 11 on 2027-03-01 08:00, category 06). The situations of the network are
// moved ten years back so that the newer generations, which take the database clock as the reference
// date, see them in force whatever the day the tests run.
#include "platform/rtl/DateTime.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>

using namespace korvane::test;
using rtl::EncodeDate;
using rtl::EncodeDateTime;

namespace {

const char* const kSituacoesNoPassado = R"SQL(
UPDATE HorarioSituacao SET DataSituacao = DataSituacao - INTERVAL 10 YEAR;
UPDATE ViagemSituacao SET DataSituacao = DataSituacao - INTERVAL 10 YEAR;
)SQL";

class VerificacaoHorario : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kParametrosHorarios);
        ExecRaw(kRede);
        ExecRaw(kSituacoesNoPassado);
    }

    // The older generations on line 1001 from 0002 to 0005, category 06.
    std::string Antiga(bool restricao, rtl::TDateTime saida, const std::string& metodo = "hvDataSaida",
                       bool podeBloqueado = false, rtl::TDateTime dataAtual = EncodeDate(2027, 3, 1),
                       const std::string& sentido = "Ida")
    {
        auto f = restricao ? &TSMHorarios::VerificarHorarioRestricao : &TSMHorarios::VerificarHorario;
        return (horarios.*f)("1001", "0002", "0005", "", "", sentido, "06", metodo, saida, dataAtual, 0, podeBloqueado, 0);
    }

    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

const rtl::TDateTime kTrip11 = EncodeDateTime(2027, 3, 1, 8, 0, 0, 0);
const rtl::TDateTime kTrip113 = EncodeDateTime(2027, 3, 4, 8, 0, 0, 0); // concluded
const rtl::TDateTime kTrip111 = EncodeDateTime(2027, 3, 2, 8, 0, 0, 0); // blocked
const rtl::TDateTime kTrip112 = EncodeDateTime(2027, 3, 3, 8, 0, 0, 0); // cancelled

// The text a call answers, or "raised: " and the message of what it raises.
template <class F>
std::string Resposta(F&& f)
{
    try {
        const std::string r = f();
        return r.empty() ? "ok" : r;
    } catch (const std::exception& e) {
        return std::string("raised: ") + e.what();
    }
}

} // namespace

TEST_F(VerificacaoHorario, TheOlderGenerationsTakeTheCallersLegDateAndSwitches)
{
    struct Caso {
        const char* nome;
        std::string resposta;
        const char* esperado;
    };
    const Caso casos[] = {
        {"a regular trip", Resposta([&] { return Antiga(false, kTrip11); }), "ok"},
        // Only the restriction generation turns the trip's advice into a refusal.
        {"advice, plain check", Resposta([&] { return Antiga(false, kTrip11); }), "ok"},
        {"advice, restriction check", Resposta([&] { return Antiga(true, kTrip11); }),
         "raised: Atenção: venda com restrição."},
        {"blocked trip", Resposta([&] { return Antiga(false, kTrip111); }), "Viagem bloqueada."},
        {"concluded trip", Resposta([&] { return Antiga(false, kTrip113); }), "Viagem concluída."},
        {"concluded trip, may sell", Resposta([&] { return Antiga(false, kTrip113, "hvDataSaida", true); }), "ok"},
        {"no reference date", Resposta([&] { return Antiga(false, kTrip11, "hvDataSaida", false, rtl::TDateTime(0)); }),
         "raised: Data de referência indefinida na verificação do horário."},
        {"unknown direction", Resposta([&] { return Antiga(false, kTrip11, "hvDataSaida", false, EncodeDate(2027, 3, 1), "Norte"); }),
         "raised: Valor inválido para a propriedade 'Sentido'."},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.resposta, c.esperado) << c.nome;

    // Any other method text, another letter case included, searches by travel date, which these
    // generations do not set: the trip is not found.
    for (const char* metodo : {"", "hvDataViagem", "HVDATASAIDA"}) EXPECT_NE(Antiga(false, kTrip11, metodo), "") << metodo;

    // The connection reaches the check: a restriction of direct sales does not refuse a connection leg.
    const rtl::TDateTime trip21 = EncodeDateTime(2027, 3, 1, 18, 0, 0, 0);
    EXPECT_EQ(Resposta([&] {
                  return horarios.VerificarHorario("2001", "0005", "0006", "", "", "Ida", "02", "hvDataSaida", trip21,
                                                   EncodeDate(2027, 3, 1), 0, false, 0);
              }),
              "raised: Venda bloqueada neste trecho.");
    EXPECT_EQ(horarios.VerificarHorario("2001", "0005", "0006", "", "", "Ida", "02", "hvDataSaida", trip21,
                                        EncodeDate(2027, 3, 1), 0, false, 1),
              "");
}

TEST_F(VerificacaoHorario, TheNewerGenerationsRewriteTheLegByTheLinesResource)
{
    // Line 1001 sells its inner legs as the run 0002 x 0005: the passenger's stops become boarding and
    // alighting.
    std::string origem = "0003", destino = "0041", embarque, desembarque;
    EXPECT_EQ(horarios.VerificarHorario_NEW(origem, destino, embarque, desembarque, "1001", "Ida", "06", "hvDataSaida",
                                            kTrip11, 0, false, false),
              "");
    EXPECT_EQ(origem, "0002");
    EXPECT_EQ(destino, "0005");
    EXPECT_EQ(embarque, "0003");
    EXPECT_EQ(desembarque, "0041");
}

TEST_F(VerificacaoHorario, BlockedTripsFollowEachGenerationsSwitch)
{
    auto nova = [&](int geracao, rtl::TDateTime saida, bool podeBloqueado) {
        std::string o = "0002", d = "0005", e, s, categoria = "06";
        return Resposta([&] {
            switch (geracao) {
            case 1: return horarios.VerificarHorario_NEW(o, d, e, s, "1001", "Ida", categoria, "hvDataSaida", saida, 0, false, false);
            case 2: return horarios.VerificarHorario_NEW_V2(o, d, e, s, "1001", "Ida", categoria, "hvDataSaida", saida, 0, false, false);
            default: return horarios.VerificarHorario_SM(o, d, e, s, "1001", "Ida", categoria, "hvDataSaida", saida, 0, false, false, podeBloqueado);
            }
        });
    };
    struct Caso {
        int geracao;
        bool podeBloqueado;
        const char* concluida;
    };
    // _NEW never sells a concluded trip, _NEW_V2 always may, _SM as the caller says.
    const Caso casos[] = {{1, true, "Viagem concluída."}, {2, false, "ok"}, {3, false, "Viagem concluída."}, {3, true, "ok"}};
    for (const Caso& c : casos) {
        EXPECT_EQ(nova(c.geracao, kTrip113, c.podeBloqueado), c.concluida) << c.geracao << c.podeBloqueado;
        EXPECT_EQ(nova(c.geracao, kTrip11, c.podeBloqueado), "ok") << c.geracao;
    }

    // VerificaRestricao reaches the check.
    std::string o = "0002", d = "0005", e, s;
    EXPECT_EQ(ErrorMessage([&] { horarios.VerificarHorario_NEW(o, d, e, s, "1001", "Ida", "06", "hvDataSaida", kTrip11, 0, true, false); }),
              "Atenção: venda com restrição.");
}

TEST_F(VerificacaoHorario, ACategoryOtherThanTheMixedMapsSellsTheSeatInItsOwnCategory)
{
    // Trip 13 (12:00) runs a mixed map: seats 1 and 2 executivo (02), from seat 3 leito (04).
    const rtl::TDateTime trip13 = EncodeDateTime(2027, 3, 1, 12, 0, 0, 0);
    struct Caso {
        int geracao;
        std::int32_t poltrona;
        const char* categoria;
        const char* resposta;
        const char* categoriaDepois;
    };
    const Caso casos[] = {
        {2, 3, "06", "ok", "04"},
        {3, 1, "06", "ok", "02"},
        {2, 1, "02", "ok", "02"}, // passes: left as given
        {3, 3, "04", "ok", "04"},
    };
    for (const Caso& c : casos) {
        std::string o = "0002", d = "0005", e, s, categoria = c.categoria;
        const std::string r =
            c.geracao == 2
                ? horarios.VerificarHorario_NEW_V2(o, d, e, s, "1001", "Ida", categoria, "hvDataSaida", trip13, c.poltrona, false, false)
                : horarios.VerificarHorario_SM(o, d, e, s, "1001", "Ida", categoria, "hvDataSaida", trip13, c.poltrona, false, false, false);
        EXPECT_EQ(r.empty() ? "ok" : r, c.resposta) << c.geracao << "/" << c.poltrona;
        EXPECT_EQ(categoria, c.categoriaDepois) << c.geracao << "/" << c.poltrona;
    }

    // Any other failure answers its message and hands back the category as given: a category other
    // than the schedule's on a trip whose map agrees with its schedule, a cancelled trip.
    std::string o = "0002", d = "0005", e, s, categoria = "02";
    EXPECT_EQ(horarios.VerificarHorario_NEW_V2(o, d, e, s, "1001", "Ida", categoria, "hvDataSaida", kTrip112, 1, false, false),
              "A categoria do horário é diferente.");
    EXPECT_EQ(categoria, "02");
    categoria = "06";
    EXPECT_EQ(horarios.VerificarHorario_SM(o, d, e, s, "1001", "Ida", categoria, "hvDataSaida", kTrip112, 1, false, false, false),
              "Viagem cancelada.");
    EXPECT_EQ(categoria, "06");
    // _NEW does not handle the category: the refusal comes back.
    o = "0002", d = "0005", e.clear(), s.clear();
    EXPECT_EQ(horarios.VerificarHorario_NEW(o, d, e, s, "1001", "Ida", "06", "hvDataSaida", trip13, 3, false, false),
              "A categoria do horário é diferente.");
}
