// The seat-map packets of the schedules module served by korvane-servidor on the demo trip (tomorrow's
// 08:00 trip 111 of db/seed/ZGV/040_Rede.sql with the tickets of db/seed/MyOrb/040_Passagens.sql),
// called as a point of sale calls them over TCP (every packet decoded field by field, with the var and
// out values) and as a web client calls them over REST (which answers with the first value alone).
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/PacoteDeJson.h"
#include "tests/support/RedeDemo.h"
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
using korvane::test::ScalarRaw;
using korvane::test::SourcePath;

namespace {

const char* const kParametros =
    "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),"
    " ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N')";

class MapaPoltronaPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha"
        ExecRaw(korvane::test::kLimparRedeDemo);
        for (const char* f : {"db/seed/ZGV/010_Localidades.sql", "db/seed/ZGV/020_Agencias.sql",
                              "db/seed/ZGV/040_Rede.sql", "db/seed/ZGV/090_Precificacao.sql"})
            ExecRaw(ReadText(SourcePath(f)));
        ExecRaw(ReadText(SourcePath("db/seed/MyOrb/040_Passagens.sql")), "MyOrb");
        ExecRaw(kParametros);
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    static std::string Amanha() { return rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), 1)); }

    static inline Servidor* servidor_ = nullptr;
};

std::unique_ptr<data::TClientDataSet> Pacote(const bj::value& v) { return e2e::PacoteDeJson(v); }

// Every row as "Campo=valor" of its non-null fields, and the field list as "Nome:tipo:tamanho".
struct Decodificado {
    std::string Campos;
    std::vector<std::string> Linhas;
};
Decodificado Decodificar(const bj::value& v)
{
    auto cds = Pacote(v);
    Decodificado d;
    for (int i = 0; i < cds->FieldCount(); ++i)
        d.Campos += cds->Fields(i).FieldName() + ":" + data::FieldTypeName(cds->Fields(i).DataType()) + ":" +
                    std::to_string(cds->Fields(i).Size()) + " ";
    for (cds->First(); !cds->Eof(); cds->Next()) {
        std::string linha;
        for (int i = 0; i < cds->FieldCount(); ++i)
            if (!cds->Fields(i).IsNull())
                linha += (linha.empty() ? "" : "; ") + cds->Fields(i).FieldName() + "=" + cds->Fields(i).AsString();
        d.Linhas.push_back(linha);
    }
    return d;
}

std::string Linha(const Decodificado& d, const std::string& prefixo)
{
    for (const auto& l : d.Linhas)
        if (l.rfind(prefixo, 0) == 0) return l;
    return "(none)";
}

// The packets of the demo trip from 0002 to 0005 for agency 0002, as every generation shares them.
void ConferirMapa(const bj::array& r)
{
    // Floor 1: seats 1..12 three to a line; floor 2: 13..45 four to a line (the bus taken at 0042 has
    // no seat 46, so the leg across it loses it).
    const auto andar1 = Decodificar(r.at(0));
    EXPECT_EQ(andar1.Campos, "Coluna1:ftInteger:0 Coluna2:ftInteger:0 Coluna3:ftInteger:0 Coluna4:ftInteger:0 ");
    EXPECT_EQ(andar1.Linhas, (std::vector<std::string>{"Coluna1=1; Coluna2=2; Coluna3=3", "Coluna1=4; Coluna2=5; Coluna3=6",
                                                       "Coluna1=7; Coluna2=8; Coluna3=9",
                                                       "Coluna1=10; Coluna2=11; Coluna3=12"}));
    const auto andar2 = Decodificar(r.at(1));
    ASSERT_EQ(andar2.Linhas.size(), 9u);
    EXPECT_EQ(andar2.Linhas[0], "Coluna1=13; Coluna2=14; Coluna3=15; Coluna4=16");
    EXPECT_EQ(andar2.Linhas[8], "Coluna1=45");

    // Situations, one per seat of the map shown.
    const auto situacao = Decodificar(r.at(3));
    ASSERT_EQ(situacao.Linhas.size(), 45u);
    for (const char* esperado : {
             "Poltrona=1; Situacao=; Categoria=06",              // free: no situation name
             "Poltrona=12; Situacao=mlCamaMotorista; Categoria=06", // driver bed 0002-0042
             "Poltrona=9; Situacao=mlCota; Categoria=06",        // quota of agency 0004
             "Poltrona=13; Situacao=mlEspacoMulher; Categoria=06",
             "Poltrona=41; Situacao=mlPassJovem; Categoria=06",
             "Poltrona=42; Situacao=mlPassIdoso; Categoria=06",
             "Poltrona=44; Situacao=mlPassAcoesPromocionais; Categoria=06",
             "Poltrona=40; Situacao=mlVendida; Categoria=06",
         }) {
        const std::string seat = std::string(esperado).substr(0, std::string(esperado).find(';') + 1);
        EXPECT_EQ(Linha(situacao, seat), esperado);
    }
}

// Markings with their names, counters and lists (the prefix is up to the seat).
void ConferirMarcacoes(const Decodificado& m, const std::string& amanha)
{
    const std::string data = amanha.substr(8, 2) + "/" + amanha.substr(5, 2) + "/" + amanha.substr(0, 4);
    // The free youth, seniors and disabled passenger count up in marking order.
    auto campos = [](const std::string& l, std::initializer_list<const char*> nomes) {
        std::string out;
        for (const char* n : nomes) {
            const std::string chave = std::string(n) + "=";
            auto p = l.find("; " + chave);
            if (p == std::string::npos && l.rfind(chave, 0) != 0) continue;
            p = p == std::string::npos ? 0 : p + 2;
            auto fim = l.find("; ", p);
            out += (out.empty() ? "" : " | ") + l.substr(p, fim == std::string::npos ? std::string::npos : fim - p);
        }
        return out;
    };
    auto porPoltrona = [&](int poltrona) {
        for (const auto& l : m.Linhas)
            if (l.find("Poltrona=" + std::to_string(poltrona) + ";") != std::string::npos &&
                l.find("Ordenacao=1") != std::string::npos)
                return l;
        return std::string("(none)");
    };
    const auto contadores = {"TipoMarcacao", "QtdPoltronaMarcadaJovem", "PoltronaEspecialJovem",
                             "QtdPoltronaMarcadaIdoso", "PoltronaEspecialIdoso", "QtdPoltronaMarcadaDeficiente",
                             "PoltronaEspecialDeficiente", "ExpiraReserva"};
    EXPECT_EQ(campos(porPoltrona(41), contadores),
              "TipoMarcacao=Passagem | QtdPoltronaMarcadaJovem=1 | PoltronaEspecialJovem=41, ");
    EXPECT_EQ(campos(porPoltrona(42), contadores),
              "TipoMarcacao=Passagem | QtdPoltronaMarcadaIdoso=1 | PoltronaEspecialIdoso=42, ");
    EXPECT_EQ(campos(porPoltrona(43), contadores),
              "TipoMarcacao=Passagem | QtdPoltronaMarcadaDeficiente=1 | PoltronaEspecialDeficiente=43, ");
    EXPECT_EQ(campos(porPoltrona(44), contadores),
              "TipoMarcacao=Passagem | QtdPoltronaMarcadaIdoso=2 | PoltronaEspecialIdoso=42, 44, ");
    EXPECT_EQ(campos(porPoltrona(45), contadores), "TipoMarcacao=Reserva | ExpiraReserva=" + data + " 08:00:00");
    EXPECT_EQ(campos(porPoltrona(21), {"Embarque_Codigo", "Embarque_Nome", "Desembarque_Nome", "Agencia_Nome",
                                       "Passageiro_Nome", "Bilhete", "Modelo", "Serie"}),
              "Embarque_Codigo=0002 | Embarque_Nome=Rodoviária do Tietê | Desembarque_Nome=Rodoviária de Pouso Alegre | "
              "Agencia_Nome=Rodoviária do Tietê | Passageiro_Nome=PASSAGEIRO 21 | Bilhete=0000001021 | Modelo=BPE | "
              "Serie=1");
}

bj::array Resultado(const bj::value& resposta)
{
    EXPECT_TRUE(resposta.as_object().contains("result")) << bj::serialize(resposta).substr(0, 300);
    return resposta.at("result").as_array();
}

TEST_F(MapaPoltronaPdv, CarregarMapaPoltronaOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const std::string dataSaida = Amanha() + " 00:00:00.000";
    const auto tcp = Resultado(pdv.Execute("TSMHorarios.CarregarMapaPoltrona",
                                           {nullptr, nullptr, nullptr, nullptr, 0, 111, dataSaida.c_str(), "0002", "0005",
                                            "0002", 0, 0, "05=10%"}));
    ASSERT_EQ(tcp.size(), 5u); // the four packets and the map id
    ConferirMapa(tcp);
    EXPECT_EQ(tcp.at(4).to_number<int>(), 1);
    const auto m = Decodificar(tcp.at(2));
    ConferirMarcacoes(m, Amanha());
    // The discount row of seat 5 comes after the markings.
    EXPECT_EQ(m.Linhas.back(), "Ordenacao=2; TipoMarcacao=Passagem; Poltrona=5; PoltronaTarifaDesconto=10%");

    auto r = Get(servidor_->HttpPort,
                 "/datasnap/rest/TSMHorarios/CarregarMapaPoltrona/null/null/null/null/0/111/" + Amanha() +
                     "/0002/0005/0002/0/0/" + e2e::Encode("05=10%"),
                 Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    // REST answers with the first value alone (the service's result format): floor 1, as over TCP.
    const auto rest = Decodificar(r.Json());
    EXPECT_EQ(rest.Campos, Decodificar(tcp.at(0)).Campos);
    EXPECT_EQ(rest.Linhas, Decodificar(tcp.at(0)).Linhas);
}

TEST_F(MapaPoltronaPdv, OperacaoSimultaneaOverTcpAndRest)
{
    const std::string multiplicador = ScalarRaw(
        "SELECT IFNULL(Func_ConsMultiplicadorBeneficioHorario(1, 2, 5), 1)");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const std::string dataSaida = Amanha() + " 00:00:00.000";
    const auto tcp = Resultado(pdv.Execute("TSMHorarios.CarregarMapaPoltronaOperacaoSimultanea",
                                           {nullptr, nullptr, nullptr, nullptr, nullptr, 0, 111, dataSaida.c_str(),
                                            dataSaida.c_str(), "0002", "0005", "0002", true, 0, 0, ""}));
    ASSERT_EQ(tcp.size(), 7u); // five packets, the map id, the multiplier
    ConferirMapa(tcp);
    ConferirMarcacoes(Decodificar(tcp.at(2)), Amanha());
    EXPECT_EQ(tcp.at(5).to_number<int>(), 1);
    EXPECT_EQ(std::to_string(tcp.at(6).to_number<int>()), multiplicador);

    // The space packet: every seat of the trip's map with its seat space.
    const auto espaco = Decodificar(tcp.at(4));
    EXPECT_EQ(espaco.Campos, "Poltrona:ftInteger:0 Tipo:ftString:30 ");
    ASSERT_EQ(espaco.Linhas.size(), 46u);
    EXPECT_EQ(espaco.Linhas[0], "Poltrona=1; Tipo=Normal");
    EXPECT_EQ(espaco.Linhas[12], "Poltrona=13; Tipo=Espaço mulher");
    EXPECT_EQ(espaco.Linhas[16], "Poltrona=17; Tipo=Espaço panorâmico");

    auto r = Get(servidor_->HttpPort,
                 "/datasnap/rest/TSMHorarios/CarregarMapaPoltronaOperacaoSimultanea/null/null/null/null/null/0/111/" +
                     Amanha() + "/" + Amanha() + "/0002/0005/0002/false/0/0//",
                 Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(Decodificar(r.Json()).Linhas, Decodificar(tcp.at(0)).Linhas);
}

TEST_F(MapaPoltronaPdv, VacanciesOfTheDemoTripOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The free youth on seat 41 rides the whole route against a youth quota of 2: one seat left on
    // each of the seven legs.
    const auto r = Resultado(pdv.Execute("TSMHorarios.ConsultarVagasDisponiveisNaViagem", {111, "Jovem"}));
    ASSERT_EQ(r.size(), 1u);
    const auto v = Decodificar(r.at(0));
    ASSERT_EQ(v.Linhas.size(), 7u);
    const char* const paradas[] = {"0002", "0003", "0041", "0042", "0043", "0044", "0045", "0005"};
    for (std::size_t i = 0; i < v.Linhas.size(); ++i) {
        SCOPED_TRACE(paradas[i]);
        EXPECT_NE(v.Linhas[i].find("; EmbarqueCodigo=" + std::string(paradas[i]) + ";"), std::string::npos) << v.Linhas[i];
        EXPECT_NE(v.Linhas[i].find("; DesembarqueCodigo=" + std::string(paradas[i + 1]) + ";"), std::string::npos);
        EXPECT_NE(v.Linhas[i].find("; DataViagem="), std::string::npos);
        EXPECT_NE(v.Linhas[i].find("; Tipo=Jovem; QtdDisponivel=1"), std::string::npos) << v.Linhas[i];
    }
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMHorarios.ConsultarVagasDisponiveisNaViagem", {111, "Deficiente"})),
              R"({"error":"No momento não foi possível determinar nenhuma vaga disponível."})");
}

} // namespace
