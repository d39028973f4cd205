// The connection search served by korvane-servidor, over TCP as the point of sale calls it and over
// REST as a web client does (which gets the first output alone): the legs packets of both generations and of the list, and the totals,
// decoded field by field against the module's layouts (name, type, size) and the values of the connection
// network of the database tests (tests/db/horarioconexao/RedeConexao.h).
#include "common/uTipo/Comum.h"
#include "modules/horarios/LayoutConexao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "tests/db/horarioconexao/RedeConexao.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/e2e/horarioconexao/ConferirPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// Asks for connection 1 of the test network through three searches of TSMHorarios and decodes each
// packet against the module's layout and shared expected values. Over TCP the first two searches
// give the totals at index 0 and the legs at index 1; REST returns the first output alone, so
// their legs are checked over TCP. Ids that are not numbers must fail on both channels. The
// fixture loads the network itself, and kVazio is there just to fill the base's template
// parameter.
const char* const kVazio = "";

class ConexaoPdv : public e2e::EventoNoServidor<kVazio> {
protected:
    // Takes the place of the base's set-up, which is not called; servidor_ therefore has to be
    // assigned here, for the tests and for the base's tear-down.
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        korvane::test::ExecRaw(korvane::test::kRedeConexao);
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // Stops the server before the network's rows are taken out, so none is running on
        // half-removed data.
        e2e::EventoNoServidor<kVazio>::TearDownTestSuite();
        korvane::test::ExecRaw(korvane::test::kRedeConexaoFim);
    }
};

using e2e::Conferir;
using e2e::Valores;
using horarios::DefinirCamposConexao;
using horarios::DefinirCamposConexaoV2;
using horarios::DefinirCamposListaConexao;
using horarios::DefinirCamposTotalizacao;

bj::value SessaoPdv()
{
    // The second generation takes this whole session object where the first takes just the agency
    // code "0002"; both describe the same agency.
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 7;
    s->Seccionamento_Id = 2;
    s->Seccionamento_Codigo = "0002";
    return json::Marshal<TSessao>(s);
}

const Valores kV1 = {{{"Ordem", "1"}, {"Viagem_Id", "111"}, {"Tarifa", "95,00"}, {"ListaTarifaCategoria", "02=95,00"}},
                     {{"Ordem", "2"}, {"Viagem_Id", "211"}, {"Tarifa", "123,00"}, {"ListaTarifaCategoria", "06=123,00"}}};
// The total is the sum of the two legs above: 95,00 + 123,00 = 218,00.
const Valores kV1Totais = {{{"TarifaConexao", "218,00"}, {"TempoTotalConexao", "450"}, {"KmTotalConexao", "525,00"}}};
// Three rows for two legs: schedule 11 is the first leg, and 21 and 22 are alternatives for the
// second. The first leg costs 105,00 here against 95,00 in the first generation, so the two sets
// of values cannot be swapped.
const Valores kV2 = {{{"Horario_Id", "11"}, {"Tarifa", "105,00"}, {"TarifaVisualizar", "105,00"}},
                     {{"Horario_Id", "21"}, {"Tarifa", "123,00"}, {"ListaTarifaCategoria", "06=123,00;06=123,00"},
                      {"DescontoForma_Pix", "116,85"}, {"CashBack_Ativo", "True"}},
                     {{"Horario_Id", "22"}, {"TarifaVisualizar", "113,00 | 163,00"}}};
// 105,00 + 123,00 = 228,00: the second leg counts once, with the fare of schedule 21, and the
// alternative 22 is not added.
const Valores kV2Totais = {{{"TarifaConexao", "228,00"}, {"TempoTotalConexao", "450"}}};
// The two rows frame the route: the first leg boards at 0003 and the second ends at 0004.
const Valores kLista = {{{"Ordem", "1"}, {"Embarque_Codigo", "0003"}, {"Tarifa", "0,00"}},
                        {{"Ordem", "2"}, {"Desembarque_Codigo", "0004"}, {"Categoria_Codigo", "06"}}};

TEST_F(ConexaoPdv, LegsAndTotalsOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The closing null holds the place of the var argument that the server fills with the totals.
    // The TCP answer lists var arguments before the function's result, hence the indexes below.
    bj::value v1 = pdv.Execute("TSMHorarios.CarregarHorariosConexao", {"1", "0003", "0004", "0003", "0004", "0002", nullptr});
    ASSERT_TRUE(v1.as_object().contains("result")) << bj::serialize(v1);
    // The var argument (the totals), then the result.
    Conferir(v1.at("result").at(0), DefinirCamposTotalizacao, kV1Totais);
    Conferir(v1.at("result").at(1), DefinirCamposConexao, kV1);

    bj::value v2 =
        pdv.Execute("TSMHorarios.CarregarHorariosConexao_V2", {"1", "0003", "0004", "0003", "0004", SessaoPdv(), nullptr});
    ASSERT_TRUE(v2.as_object().contains("result")) << bj::serialize(v2);
    Conferir(v2.at("result").at(0), DefinirCamposTotalizacao, kV2Totais);
    Conferir(v2.at("result").at(1), DefinirCamposConexaoV2, kV2);

    bj::value lista = pdv.Execute("TSMHorarios.CarregarListaHorariosConexao", {"1", "0003", "0004", "0003", "0004"});
    ASSERT_TRUE(lista.as_object().contains("result")) << bj::serialize(lista);
    // This search has no var argument, so its legs are the first output, at index 0.
    Conferir(lista.at("result").at(0), DefinirCamposListaConexao, kLista);

    // A connection id that is not a number fails each call with the conversion error.
    for (const auto& [metodo, argumentos] : std::vector<std::pair<const char*, bj::array>>{
             {"TSMHorarios.CarregarHorariosConexao", {"1a", "0003", "0004", "", "", "0002", nullptr}},
             {"TSMHorarios.CarregarHorariosConexao_V2", {"1a", "0003", "0004", "", "", SessaoPdv(), nullptr}},
             {"TSMHorarios.CarregarListaHorariosConexao", {"1a", "0003", "0004", "", ""}}}) {
        // "1a" starts with a digit: the id must be refused as a whole, not read as 1.
        bj::value erro = pdv.Execute(metodo, argumentos);
        ASSERT_TRUE(erro.as_object().contains("error")) << metodo << " " << bj::serialize(erro);
        // Looks for the message inside the serialized answer, leaving free the text each method
        // may put around it.
        EXPECT_NE(bj::serialize(erro).find("'1a' is not a valid integer value"), std::string::npos) << bj::serialize(erro);
    }
}

// A web client gets the first output of a call alone: the totals of both generations, the legs of
// the list.
TEST_F(ConexaoPdv, LegsAndTotalsOverRest)
{
    const std::string base = "/datasnap/rest/TSMHorarios/";
    // The word null as the last path segment stands for the var argument, as nullptr does over
    // TCP.
    auto v1 = Get(servidor_->HttpPort, base + "CarregarHorariosConexao/1/0003/0004/0003/0004/0002/null", Web());
    ASSERT_EQ(v1.Status, 200) << v1.Body;
    Conferir(v1.Json(), DefinirCamposTotalizacao, kV1Totais);

    // The session goes as JSON inside a path segment and has to be encoded, as its quotes and
    // braces may not stand there as they are.
    auto v2 = Get(servidor_->HttpPort,
                  base + "CarregarHorariosConexao_V2/1/0003/0004/0003/0004/" + e2e::Encode(bj::serialize(SessaoPdv())) + "/null",
                  Web());
    ASSERT_EQ(v2.Status, 200) << v2.Body;
    Conferir(v2.Json(), DefinirCamposTotalizacao, kV2Totais);

    auto lista = Get(servidor_->HttpPort, base + "CarregarListaHorariosConexao/1/0003/0004/0003/0004", Web());
    ASSERT_EQ(lista.Status, 200) << lista.Body;
    // The first output of the list is its legs, so REST and TCP are held to the same kLista.
    Conferir(lista.Json(), DefinirCamposListaConexao, kLista);

    for (const std::string alvo : {base + "CarregarHorariosConexao/abc/0003/0004/0003/0004/0002/null",
                                   base + "CarregarHorariosConexao_V2/abc/0003/0004/0003/0004/" +
                                       e2e::Encode(bj::serialize(SessaoPdv())) + "/null",
                                   base + "CarregarListaHorariosConexao/abc/0003/0004/0003/0004"}) {
        auto erro = Get(servidor_->HttpPort, alvo, Web());
        // Not fatal, so the remaining targets are still tried when one fails; alvo tells which it
        // was.
        EXPECT_NE(erro.Status, 200) << alvo;
        EXPECT_NE(erro.Body.find("'abc' is not a valid integer value"), std::string::npos) << erro.Body;
    }
}

} // namespace
