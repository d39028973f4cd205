// The next-vacancy searches served by korvane-servidor on the test database, called as a point of sale
// calls them over TCP and as a web client over REST: the newer search's packet decoded field by field,
// the older search's date-time, and a seat-map refusal as the error answer.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/db/proximavaga/RedeProximaVaga.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using e2e::Basic;
using e2e::Encode;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// The web user's Authorization header goes with each REST request; the TCP sessions do without it
// and open with Connect(Pdv(...)).
const std::map<std::string, std::string> kWeb = {{"Authorization", Basic("web", "Senha")}};

// A packet as the wire carries it (an array of byte numbers): its fields as "name:type:size", then
// one line per row with the date-times as "yyyy-mm-dd hh:nn".
std::vector<std::string> Pacote(const bj::value& bytes)
{
    // Callers check for a result or a status of 200 first, because an error answer is an object
    // and not an array of numbers.
    rtl::TBytes b;
    for (const bj::value& n : bytes.as_array()) b.push_back(static_cast<std::uint8_t>(n.to_number<int>()));
    data::TClientDataSet cds;
    cds.SetData(b);
    std::string campos;
    for (int i = 0; i < cds.FieldCount(); ++i) {
        const auto& f = cds.Fields(i);
        campos += (i ? " " : "") + f.FieldName() + ":" + data::FieldTypeName(f.DataType()) + ":" + std::to_string(f.Size());
    }
    // The field line goes in before any row, so a packet without rows still gives one string, and
    // a test can tell "fields, no rows" from a missing packet.
    std::vector<std::string> out{campos};
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string linha;
        for (int i = 0; i < cds.FieldCount(); ++i) {
            const auto& f = cds.Fields(i);
            // The fixed mask leaves out seconds, so two departures within the same minute would
            // read alike here.
            linha += (i ? "|" : "") + (f.DataType() == data::ftDateTime ? rtl::FormatDateTime("yyyy-mm-dd hh:nn", f.AsDateTime())
                                                                         : f.AsString());
        }
        out.push_back(linha);
    }
    return out;
}

// One server and one load of the network serve the whole suite. Nothing is reloaded between tests,
// so a test that changed rows would alter what the later ones find; each test opens its own TCP
// session under its own station name.
class ProximaVagaNoServidor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The tables are emptied before the settings and the network go in, and the server starts
        // last, so the rows are there whenever it reads them.
        e2e::ResetTables();
        korvane::test::ExecRaw(korvane::test::kParametrosHorarios);
        proximavaga_teste::CarregarRede();
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    static inline Servidor* servidor_ = nullptr;
};

// The first two literals have no comma between them and join into one element, the field line. The
// rows are compared in order: they rise by departure (1, 3 and 4 May, 30 June) although the trip
// ids do not (74011, 74018, 74014, 74010).
const std::vector<std::string> kSenioresDeD = {
    "Viagem_Id:ftInteger:0 Horario_Id:ftInteger:0 DataHoraSaida:ftDateTime:0 Viagem_PrevisaoChegada:ftDateTime:0 "
    "Horario_Descricao:ftString:35 Linha_Codigo:ftString:8 Qtd_Disponivel:ftInteger:0",
    "74011|74001|2035-05-01 08:00|2035-05-01 08:00|Aurora x Cedro|P741|2",
    "74018|74001|2035-05-03 10:00|2035-05-03 10:00|Aurora x Cedro|P741|1",
    "74014|74001|2035-05-04 08:00|2035-05-04 08:00|Aurora x Cedro|P741|1",
    "74010|74001|2035-06-30 08:00|2035-06-30 08:00|Aurora x Cedro|P741|1",
};

} // namespace

TEST_F(ProximaVagaNoServidor, TheNewerPacketOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The kind is in capitals here and in mixed case in the REST call, and the date has a time
    // here and none there; both must give the same rows.
    bj::value r = pdv.Execute("TSMHorarios.VerificarHorarioProximaVaga_NEW",
                              {"2035-05-01 00:00:00.000", "7401", "7403", "7401", "IDOSO GRATUITO"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r).substr(0, 300);
    // Over TCP the packet is element 0 of "result"; over REST the body itself is the packet.
    EXPECT_EQ(Pacote(r.at("result").at(0)), kSenioresDeD);

    auto web = Get(servidor_->HttpPort,
                   "/datasnap/rest/TSMHorarios/VerificarHorarioProximaVaga_NEW/2035-05-01/7401/7403/7401/" +
                       Encode("Idoso gratuito"),
                   kWeb);
    ASSERT_EQ(web.Status, 200) << web.Body.substr(0, 300);
    EXPECT_EQ(Pacote(web.Json()), kSenioresDeD);

    // The return trip read from boarding to alighting; no kind: the fields alone.
    web = Get(servidor_->HttpPort, "/datasnap/rest/TSMHorarios/VerificarHorarioProximaVaga_NEW/2035-05-01/7403/7401/7401/Idoso",
              kWeb);
    ASSERT_EQ(web.Status, 200) << web.Body.substr(0, 300);
    EXPECT_EQ(Pacote(web.Json()), std::vector<std::string>{kSenioresDeD[0]});
    // Same stops and date as the request above, with the full kind: one trip comes back, so the
    // empty answer above was due to the kind "Idoso" and not to the direction.
    r = pdv.Execute("TSMHorarios.VerificarHorarioProximaVaga_NEW",
                    {"2035-05-01 00:00:00.000", "7403", "7401", "7401", "Idoso gratuito"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r).substr(0, 300);
    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(Pacote(r.at("result").at(0)),
              (std::vector<std::string>{kSenioresDeD[0], "74021|74002|2035-05-06 14:00|2035-05-06 14:00|Cedro x Aurora|P741|1"}));
}

TEST_F(ProximaVagaNoServidor, TheOlderDateTimeOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-02", "7")).as_object().contains("session"));
    struct Caso {
        const char* embarque;
        const char* tipo;
        const char* esperado;
    };
    // Only the boarding stop and the kind vary; the schedule, the date and the other two stops are
    // the same in each case.
    const Caso casos[] = {
        {"7402", "Idoso gratuito", "2035-05-04 09:00:00.000"},
        {"7401", "Deficiente", "2035-05-04 08:00:00.000"},
        {"7401", "Jovem", "1899-12-30 00:00:00.000"}, // none: the zero date-time
    };
    for (const Caso& c : casos) {
        // The whole answer is compared as text, which also fixes its shape: a single result, a
        // string with milliseconds. The schedule id goes as a number, the other arguments as
        // strings.
        EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.VerificarHorarioProximaVaga",
                                            {74001, "2035-05-01 00:00:00.000", c.embarque, "7403", "7401", c.tipo})),
                  std::string(R"({"result":[")") + c.esperado + R"("]})")
            << c.tipo;
        auto web = Get(servidor_->HttpPort,
                       std::string("/datasnap/rest/TSMHorarios/VerificarHorarioProximaVaga/74001/2035-05-01/") + c.embarque +
                           "/7403/7401/" + Encode(c.tipo),
                       kWeb);
        EXPECT_EQ(web.Status, 200) << c.tipo;
        // REST gives the same text as a bare JSON string, quoted but without the "result" wrapper.
        EXPECT_EQ(web.Body, std::string("\"") + c.esperado + "\"") << c.tipo;
    }
}

TEST_F(ProximaVagaNoServidor, ASeatMapRefusalIsTheErrorAnswer)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-03", "7")).as_object().contains("session"));
    // The older search meets the refusal through schedule 74005; the newer one below takes no
    // schedule and meets it from stop 7402 on the same date. In both, the error replaces the whole
    // answer.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.VerificarHorarioProximaVaga",
                                        {74005, "2035-05-01 00:00:00.000", "7402", "7403", "7401", "Idoso gratuito"})),
              R"({"error":"Mapa de poltronas não cadastrado: 74999"})");
    auto web = Get(servidor_->HttpPort,
                   "/datasnap/rest/TSMHorarios/VerificarHorarioProximaVaga_NEW/2035-05-01/7402/7403/7401/" +
                       Encode("Idoso gratuito"),
                   kWeb);
    // Both transports carry the same error object; REST adds the status 500.
    EXPECT_EQ(web.Status, 500);
    EXPECT_EQ(web.Body, R"({"error":"Mapa de poltronas não cadastrado: 74999"})");
}
