// The seat plan leg by leg served by korvane-servidor on the demo's three-stop trip (trip 73001 of
// db/seed/ZGV/270_VagasTrecho.sql with the tickets of db/seed/MyOrb/270_VagasTrecho.sql), called as a
// point of sale calls it over TCP and as a web client over REST, the plan packet decoded field by field.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace bj = boost::json;
using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ReadText;
using korvane::test::SourcePath;

namespace {

// Empties the tables so that rows left by other suites cannot mix with the seeds or clash with
// their keys. The last two deletes name the MyOrb schema because the whole text runs on the
// default connection.
const char* const kLimpar = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Seccionamentopdv; DELETE FROM SeccionamentoAgenciadora;
DELETE FROM SeccionamentoCartaoZucard; DELETE FROM TaxaEmbarque; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa;
DELETE FROM Pais; DELETE FROM Regiao; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade;
DELETE FROM LocalidadeCEP; DELETE FROM Bairro; DELETE FROM LocalidadeBairro; DELETE FROM Logradouro;
DELETE FROM LocalidadeLogradouro; DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM Linha;
DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo;
DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem; DELETE FROM MapaPoltronaTipoVeiculo; DELETE FROM MapaPoltronaEspaco;
DELETE FROM Veiculo; DELETE FROM Horario; DELETE FROM HorarioItem; DELETE FROM HorarioItemDetalhe; DELETE FROM Viagem;
DELETE FROM ViagemItem; DELETE FROM ViagemVeiculo; DELETE FROM ViagemVeiculoCancel; DELETE FROM HorarioCota;
DELETE FROM HorarioCotaItem; DELETE FROM HorarioCotaVigencia; DELETE FROM ViagemCamaMotorista;
DELETE FROM ViagemCamaMotoristaTrecho; DELETE FROM HorarioCamaMotorista; DELETE FROM HorarioCamaMotoristaTrecho;
DELETE FROM TipoBilhete; DELETE FROM VendaBilhete; DELETE FROM VendaBilheteSeccionamento;
DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero; DELETE FROM HorarioPoltronaEspecial;
DELETE FROM HorarioPoltronaEspecialNumero; DELETE FROM ALPPassagemReserva; DELETE FROM HorarioVerao;
DELETE FROM HorarioVeraoLocalidade;
DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento
)SQL";

const char* const kParametros =
    "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),"
    " ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N')";

// One server and one seeded trip serve the whole suite. The tests only query the plan, so they can
// run in any order.
class VagasTrechoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha"
        ExecRaw(kLimpar);
        // The scripts run in the order listed, the general ones first and the trip's own script
        // last.
        for (const char* f : {"db/seed/ZGV/010_Localidades.sql", "db/seed/ZGV/020_Agencias.sql",
                              "db/seed/ZGV/040_Rede.sql", "db/seed/ZGV/270_VagasTrecho.sql"})
            ExecRaw(ReadText(SourcePath(f)));
        // The tickets live in the other schema, hence the second argument. They decide which seats
        // are free on each leg.
        ExecRaw(ReadText(SourcePath("db/seed/MyOrb/270_VagasTrecho.sql")), "MyOrb");
        ExecRaw(kParametros);
        // Started after the seeds and settings are written, so its first query already finds the
        // complete trip.
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }

    static inline Servidor* servidor_ = nullptr;
};

struct Decodificado {
    std::string Campos;
    std::vector<std::string> Linhas;
};

// Decodes a packet sent as a JSON array of byte values. Campos describes each field as
// "name:type:size ", and Linhas holds one text per record with its non-null fields in layout
// order.
Decodificado Decodificar(const bj::value& v)
{
    rtl::TBytes bytes;
    for (const auto& b : v.as_array()) bytes.push_back(static_cast<std::uint8_t>(b.to_number<int>()));
    data::TClientDataSet cds;
    cds.SetData(bytes);
    Decodificado d;
    for (int i = 0; i < cds.FieldCount(); ++i)
        d.Campos += cds.Fields(i).FieldName() + ":" + data::FieldTypeName(cds.Fields(i).DataType()) + ":" +
                    std::to_string(cds.Fields(i).Size()) + " ";
    for (cds.First(); !cds.Eof(); cds.Next()) {
        std::string linha;
        // Null fields are left out, so comparing a whole line also proves which fields are null: a
        // seat column that unexpectedly held a value would show up as an extra "NN=..." entry.
        for (int i = 0; i < cds.FieldCount(); ++i)
            if (!cds.Fields(i).IsNull())
                linha += (linha.empty() ? "" : "; ") + cds.Fields(i).FieldName() + "=" + cds.Fields(i).AsString();
        d.Linhas.push_back(linha);
    }
    return d;
}

// Spells the layout out by hand instead of asking the module, so a change there makes the test
// fail. Eleven fixed fields are followed by one three-character column per seat: 44 seats give 55
// fields.
std::string CamposDoPlano(int poltronas)
{
    std::string s = "Embarque_Codigo:ftString:4 Embarque_Nome:ftString:50 Desembarque_Codigo:ftString:4 "
                    "Desembarque_Nome:ftString:50 KmEmbarque:ftFloat:0 KmDesembarque:ftFloat:0 Poltrona:ftString:2 "
                    "Ordem:ftInteger:0 Qtd:ftInteger:0 Trecho:ftInteger:0 DataHoraSaida:ftDateTime:0 ";
    // Seat names have at least two digits: 1 becomes "01" and 10 stays "10".
    for (int p = 1; p <= poltronas; ++p) s += std::string(p < 10 ? "0" : "") + std::to_string(p) + ":ftString:3 ";
    return s;
}

// The two legs of 0002 to 0041 in travel order. Each leg starts where the one before ends, in stop
// and in distance: 0 to 95, then 95 to 160. No seat column is listed, so all 44 must be null.
std::vector<std::string> PlanoEsperado()
{
    // The trip leaves tomorrow, so the departure texts are worked out at run time. A TDateTime
    // counts days, with the time as a fraction: 14:00 adds 14/24 and 15:30 adds 15.5/24 to the
    // date.
    const auto amanha = rtl::IncDay(rtl::Date(), 1);
    const auto hora = [&](int h, int m) {
        return rtl::DateTimeToStr(rtl::TDateTime{amanha.Value + rtl::EncodeTime(h, m, 0, 0).Value});
    };
    return {"Embarque_Codigo=0002; Embarque_Nome=Rodoviária do Tietê; Desembarque_Codigo=0003; "
            "Desembarque_Nome=Rodoviária de Campinas; KmEmbarque=0; KmDesembarque=95; Poltrona=05; Ordem=1; Qtd=44; "
            "Trecho=1; DataHoraSaida=" + hora(14, 0),
            "Embarque_Codigo=0003; Embarque_Nome=Rodoviária de Campinas; Desembarque_Codigo=0041; "
            "Desembarque_Nome=Rodoviária de Mogi Mirim; KmEmbarque=95; KmDesembarque=160; Poltrona=07; Ordem=2; "
            "Qtd=44; Trecho=2; DataHoraSaida=" + hora(15, 30)};
}

// Returns a copy of the array, so it outlives the temporary reply that callers pass in. If
// "result" is absent, the EXPECT first records the start of the reply, then at() throws and ends
// the test.
bj::array Resultado(const bj::value& resposta)
{
    EXPECT_TRUE(resposta.as_object().contains("result")) << bj::serialize(resposta).substr(0, 300);
    return resposta.at("result").as_array();
}

const char* const kUmTrecho =
    "Só é possível utilizar essa consulta onde o intervalo entre a origem e o destino possua mais de um trecho!";

TEST_F(VagasTrechoPdv, PlanOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const auto tcp = Resultado(pdv.Execute("TSMHorarios.ConsultarVagasTrechoATrecho", {73001, false, "0002", "0041", 0}));
    ASSERT_EQ(tcp.size(), 1u);
    const auto plano = Decodificar(tcp.at(0));
    // The vehicle has 44 seats, so the layout must run from column 01 to column 44.
    EXPECT_EQ(plano.Campos, CamposDoPlano(44));
    EXPECT_EQ(plano.Linhas, PlanoEsperado());

    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMHorarios/ConsultarVagasTrechoATrecho/73001/false/0002/0041/0",
                 Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    const auto rest = Decodificar(r.Json());
    EXPECT_EQ(rest.Campos, plano.Campos);
    EXPECT_EQ(rest.Linhas, plano.Linhas);

    // The reuse class keeps 05 and 07: each fills its free stretch exactly.
    const auto aproveitamento =
        Resultado(pdv.Execute("TSMHorarios.ConsultarVagasTrechoATrecho", {73001, false, "0002", "0041", 2}));
    // Only the last argument differs from the first call, 2 instead of 0, and the rows must be the
    // same.
    EXPECT_EQ(Decodificar(aproveitamento.at(0)).Linhas, PlanoEsperado());
}

// The refusal is tried on both single legs, 0002 to 0003 over TCP and 0003 to 0041 over REST. The
// whole run, 0002 to 0041, has two legs and is accepted in the test above.
TEST_F(VagasTrechoPdv, OneLegApartIsRefusedOnBoth)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const auto tcp = pdv.Execute("TSMHorarios.ConsultarVagasTrechoATrecho", {73001, true, "0002", "0003", 0});
    ASSERT_TRUE(tcp.as_object().contains("error")) << bj::serialize(tcp);
    // The text is searched for inside the serialized reply, which works with its accents because
    // Boost.JSON writes UTF-8 unescaped.
    EXPECT_EQ(bj::serialize(tcp).find(kUmTrecho) != std::string::npos, true) << bj::serialize(tcp);

    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMHorarios/ConsultarVagasTrechoATrecho/73001/true/0003/0041/0",
                 Web());
    EXPECT_NE(r.Body.find(kUmTrecho), std::string::npos) << r.Body;
}

// This call takes just the trip and the two stops. Its layout has nine fixed fields before the
// seats: one KmPercurso replaces the two distances, and there is no departure time.
TEST_F(VagasTrechoPdv, OlderGenerationOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const auto tcp =
        Resultado(pdv.Execute("TSMHorarios.ConsultarVagasDisponiveisNaViagemTrechoATrecho", {73001, "0002", "0041"}));
    const auto d = Decodificar(tcp.at(0));
    std::string campos = "Embarque_Codigo:ftString:4 Embarque_Nome:ftString:50 Desembarque_Codigo:ftString:4 "
                         "Desembarque_Nome:ftString:50 KmPercurso:ftFloat:0 Poltrona:ftString:2 Ordem:ftInteger:0 "
                         "Qtd:ftInteger:0 Trecho:ftInteger:0 ";
    for (int p = 1; p <= 44; ++p) campos += std::string(p < 10 ? "0" : "") + std::to_string(p) + ":ftString:3 ";
    EXPECT_EQ(d.Campos, campos);
    // 05 runs the first leg only; then the free seats of the leg where that run ends.
    EXPECT_EQ(d.Linhas, (std::vector<std::string>{
                            "Embarque_Codigo=0002; Embarque_Nome=Rodoviária do Tietê; Desembarque_Codigo=0003; "
                            "Desembarque_Nome=Rodoviária de Campinas; Poltrona=05; Ordem=0; Qtd=1; Trecho=0",
                            "Embarque_Codigo=0003; Embarque_Nome=Rodoviária de Campinas; Desembarque_Codigo=0041; "
                            "Desembarque_Nome=Rodoviária de Mogi Mirim; Poltrona=07; Ordem=2; Qtd=1; Trecho=1"}));

    auto r = Get(servidor_->HttpPort,
                 "/datasnap/rest/TSMHorarios/ConsultarVagasDisponiveisNaViagemTrechoATrecho/73001/0002/0041", Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    // The TCP rows, already checked against literals, serve as the expected value, so both
    // transports must give the same plan.
    EXPECT_EQ(Decodificar(r.Json()).Linhas, d.Linhas);
}

} // namespace
