// The next trips with a free special-pass place, called in process on a session against the
// network of RedeProximaVaga.h: which kind a text selects, which passes use up a place, the date
// windows of both searches, the answer of the older search and the packet of the newer one.
#include "common/ZuMapaLugarMyOrb.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/db/proximavaga/RedeProximaVaga.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvane::test;

namespace {

rtl::TDateTime Em(int ano, int mes, int dia, int hora = 0) { return rtl::EncodeDateTime(ano, mes, dia, hora, 0, 0, 0); }

std::string Texto(rtl::TDateTime d) { return d.Value == 0 ? "zero" : rtl::FormatDateTime("yyyy-mm-dd hh:nn", d); }

class ProximaVaga : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(kParametrosHorarios);
        proximavaga_teste::CarregarRede();
    }

    std::string Antiga(std::int32_t horario, rtl::TDateTime saida, const std::string& embarque,
                       const std::string& desembarque, const std::string& tipo)
    {
        return Texto(horarios.VerificarHorarioProximaVaga(horario, saida, embarque, desembarque, "7401", tipo));
    }
    // "trip:free" of every row of the newer search's packet, in its order.
    std::vector<std::string> Nova(rtl::TDateTime saida, const std::string& embarque, const std::string& desembarque,
                                  const std::string& tipo)
    {
        auto cds = Abrir(horarios.VerificarHorarioProximaVaga_NEW(saida, embarque, desembarque, "7401", tipo));
        std::vector<std::string> out;
        for (cds->First(); !cds->Eof(); cds->Next())
            out.push_back(cds->FieldByName("Viagem_Id").AsString() + ":" + cds->FieldByName("Qtd_Disponivel").AsString());
        return out;
    }

    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

using Linhas = std::vector<std::string>;

} // namespace

// The kind is chosen ignoring case among "Idoso gratuito", "Deficiente" and "Jovem" (the older search
// knows no youth kind); a senior or disabled pass uses up a place only at a fare of exactly 0, type
// "22" never, a youth pass at any fare; a trip with more passes than its quota is passed over.
TEST_F(ProximaVaga, TheKindAndThePassesThatUseUpAPlace)
{
    const rtl::TDateTime d = Em(2035, 5, 1);
    struct Caso {
        const char* tipo;
        const char* antiga; // the older search on schedule 74001
        Linhas nova;        // the newer one from 7401 to 7403
    };
    const Caso casos[] = {
        // 74012: the free pass on 7402-7403 fills its one place (the paid pass and the "22" do not);
        // 74013: -1; 74018 is no normal trip, so only the newer search lists it.
        {"Idoso gratuito", "2035-05-04 08:00", {"74011:2", "74018:1", "74014:1", "74010:1"}},
        {"IDOSO GRATUITO", "2035-05-04 08:00", {"74011:2", "74018:1", "74014:1", "74010:1"}},
        // The newer search's own group condition keeps senior-quota trips, but no kind is selected.
        {"Idoso", "zero", {}},
        // 74014: a free "22" and a paid "06" leave its one place.
        {"Deficiente", "2035-05-04 08:00", {"74014:1"}},
        {"deficiente", "2035-05-04 08:00", {"74014:1"}},
        // 74013: one paid youth pass of two places; 74014: one of one.
        {"Jovem", "zero", {"74013:1"}},
        {"JOVEM", "zero", {"74013:1"}},
        {"", "zero", {}},
        {"Idoso gratuito ", "zero", {}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Antiga(74001, d, "7401", "7403", c.tipo), c.antiga) << c.tipo;
        EXPECT_EQ(Nova(d, "7401", "7403", c.tipo), c.nova) << c.tipo;
    }
}

// The older search walks the later normal trips of the schedule in date order without a limit and
// answers the first trip with a place, as it reaches the boarding stop.
TEST_F(ProximaVaga, TheOlderSearchAnswersTheFirstLaterTripWithAPlace)
{
    struct Caso {
        std::int32_t horario;
        rtl::TDateTime saida;
        const char *embarque, *desembarque, *esperado;
    };
    const Caso casos[] = {
        // 74011 leaves on the day asked (with places) and is never examined, at any hour.
        {74001, Em(2035, 5, 1), "7401", "7403", "2035-05-04 08:00"},
        {74001, Em(2035, 4, 30, 23), "7401", "7403", "2035-05-01 08:00"},
        // The arrival at the boarding stop; the pass of 74012 on 7402-7403 counts for every leg.
        {74001, Em(2035, 5, 1), "7402", "7403", "2035-05-04 09:00"},
        {74001, Em(2035, 5, 1), "7401", "7402", "2035-05-04 08:00"},
        // No 60-day limit; nothing after the last trip.
        {74001, Em(2035, 5, 4), "7401", "7403", "2035-06-30 08:00"},
        {74001, Em(2035, 7, 1), "7401", "7403", "zero"},
        // 74031 has a place but no longer calls at 7402: the walk ends there, 74032 is not reached.
        {74003, Em(2035, 5, 1), "7402", "7403", "zero"},
        {74003, Em(2035, 5, 1), "7401", "7403", "2035-05-02 20:00"},
        {999999, Em(2035, 5, 1), "7401", "7403", "zero"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Antiga(c.horario, c.saida, c.embarque, c.desembarque, "Idoso gratuito"), c.esperado)
            << c.horario << " " << Texto(c.saida) << " " << c.embarque;
}

// The newer search reads the trips from the departure date to 60 days (5,184,000 s) later, dates
// compared as days from midnight.
TEST_F(ProximaVaga, TheNewerSearchReadsSixtyDays)
{
    struct Caso {
        rtl::TDateTime saida;
        Linhas esperado;
    };
    const Caso casos[] = {
        // At midnight the day itself and the 60th day are both read, the 61st not.
        {Em(2035, 5, 1), {"74011:2", "74018:1", "74014:1", "74010:1"}},
        // Later on the day, the day itself is left out; the 60th day is still in.
        {Em(2035, 5, 1, 10), {"74018:1", "74014:1", "74010:1"}},
        {Em(2035, 5, 2), {"74018:1", "74014:1", "74010:1", "74016:1"}},
        {Em(2035, 7, 2), {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(Nova(c.saida, "7401", "7403", "Idoso gratuito"), c.esperado) << Texto(c.saida);
}

// The packet: its fields, one row per trip although its line has two matching itineraries, the stops
// read from boarding to alighting in both directions, the arrival at the boarding stop.
TEST_F(ProximaVaga, TheNewerPacketListsEachTripOnceBoardingToAlighting)
{
    auto cds = Abrir(horarios.VerificarHorarioProximaVaga_NEW(Em(2035, 5, 1), "7401", "7403", "7401", "Idoso gratuito"));
    std::vector<std::string> campos;
    for (int i = 0; i < cds->FieldCount(); ++i) {
        const auto& f = cds->Fields(i);
        campos.push_back(f.FieldName() + ":" + data::FieldTypeName(f.DataType()) + ":" + std::to_string(f.Size()));
    }
    EXPECT_EQ(campos, (std::vector<std::string>{"Viagem_Id:ftInteger:0", "Horario_Id:ftInteger:0",
                                                "DataHoraSaida:ftDateTime:0", "Viagem_PrevisaoChegada:ftDateTime:0",
                                                "Horario_Descricao:ftString:35", "Linha_Codigo:ftString:8",
                                                "Qtd_Disponivel:ftInteger:0"}));
    ASSERT_EQ(cds->RecordCount(), 4);
    ASSERT_TRUE(cds->Locate("Viagem_Id", rtl::Variant(74018)));
    EXPECT_EQ(cds->FieldByName("Horario_Id").AsInteger(), 74001);
    EXPECT_EQ(Texto(cds->FieldByName("DataHoraSaida").AsDateTime()), "2035-05-03 10:00");
    EXPECT_EQ(Texto(cds->FieldByName("Viagem_PrevisaoChegada").AsDateTime()), "2035-05-03 10:00");
    EXPECT_EQ(cds->FieldByName("Horario_Descricao").AsString(), "Aurora x Cedro");
    EXPECT_EQ(cds->FieldByName("Linha_Codigo").AsString(), "P741");

    // The return schedule's trip from 7403: its line's itinerary runs the other way.
    cds = Abrir(horarios.VerificarHorarioProximaVaga_NEW(Em(2035, 5, 1), "7403", "7401", "7401", "Idoso gratuito"));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("Viagem_Id").AsInteger(), 74021);
    EXPECT_EQ(cds->FieldByName("Horario_Id").AsInteger(), 74002);
    EXPECT_EQ(cds->FieldByName("Horario_Descricao").AsString(), "Cedro x Aurora");
    EXPECT_EQ(Texto(cds->FieldByName("Viagem_PrevisaoChegada").AsDateTime()), "2035-05-06 14:00");

    // Stops that are no first and last stop of an itinerary: the fields, no rows.
    cds = Abrir(horarios.VerificarHorarioProximaVaga_NEW(Em(2035, 5, 1), "7403", "7402", "7401", "Idoso gratuito"));
    EXPECT_EQ(cds->FieldCount(), 7);
    EXPECT_EQ(cds->RecordCount(), 0);
}

// A trip whose seat map is missing ends either search with the loader's text; without a kind no map
// is loaded, and the session's seat map keeps the last trip examined.
TEST_F(ProximaVaga, ASeatMapRefusalEndsTheCallAndTheMapKeepsTheLastTrip)
{
    const rtl::TDateTime d = Em(2035, 5, 1);
    EXPECT_EQ(ErrorMessage([&] { horarios.VerificarHorarioProximaVaga(74005, d, "7402", "7403", "7401", "Idoso gratuito"); }),
              "Mapa de poltronas não cadastrado: 74999");
    EXPECT_EQ(ErrorMessage([&] { horarios.VerificarHorarioProximaVaga_NEW(d, "7402", "7403", "7401", "Idoso gratuito"); }),
              "Mapa de poltronas não cadastrado: 74999");

    EXPECT_EQ(Antiga(74001, d, "7402", "7403", "Idoso gratuito"), "2035-05-04 09:00");
    EXPECT_EQ(horarios.FMapaLugar->Viagem_Id(), 74014);
    EXPECT_EQ(horarios.FMapaLugar->Embarque, "7402");
    // No kind: nothing is loaded, so neither the missing map nor another trip is reached.
    EXPECT_EQ(Antiga(74005, d, "7401", "7403", "Jovem"), "zero");
    EXPECT_EQ(Nova(d, "7402", "7403", "Idoso"), Linhas{});
    EXPECT_EQ(horarios.FMapaLugar->Viagem_Id(), 74014);
    EXPECT_EQ(horarios.FMapaLugar->Embarque, "7402");

    // Without the exact "Deficiente" no group condition applies: every trip is examined.
    EXPECT_EQ(Nova(d, "7401", "7403", "deficiente"), Linhas{"74014:1"});
    EXPECT_EQ(horarios.FMapaLugar->Viagem_Id(), 74010); // the last in arrival order
    EXPECT_EQ(horarios.FMapaLugar->Embarque, "7401");
}
