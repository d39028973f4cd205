// The schedule search packet served by korvane-servidor, over TCP as the point of sale calls it and
// over REST with the request as a JSON object in the body: the 115 fields decoded by name, type and
// size against the module's layout, a direct and a connection row of the connection network
// (tests/db/horarioconexao/RedeConexao.h), and an invalid direction answering an empty result on both.
#include "common/uTipo/Horario.h"
#include "modules/horarios/LayoutBusca.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "tests/db/horarioconexao/RedeConexao.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/e2e/horarioconexao/ConferirPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

using e2e::Bytes;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Sends the same search requests over TCP and REST and holds both answers to one set of expected
// rows, so the two channels must agree. Pedido builds and marshals the request, and Conferir
// checks the size of the module's layout before handing the packet to the shared comparison. The
// connection network is loaded before the server starts and removed after it stops. kVazio just
// fills the base's template parameter: the set-up here replaces the base's and does not execute
// it.
const char* const kVazio = "";

class HorarioBuscaPdv : public e2e::EventoNoServidor<kVazio> {
protected:
    // Hides the base's set-up without calling it, so its steps are repeated in order: clean
    // tables, rows, server. servidor_ is still the base's member, which the base's tear-down
    // deletes.
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        korvane::test::ExecRaw(korvane::test::kRedeConexao);
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kVazio>::TearDownTestSuite();
        korvane::test::ExecRaw(korvane::test::kRedeConexaoFim);
    }
    static e2e::RawHttpReply Post(const std::string& corpo)
    {
        // The request object is the entire body, with no argument in the path and no array around
        // it.
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMHorarios/%22CarregarHorariosParam%22/",
                                 Web(), corpo, 60s);
    }
};

using e2e::Valores;

void Conferir(const bj::value& pacote, const Valores& valores)
{
    data::TFieldDefs layout;
    horarios::DefinirCamposBusca(layout);
    // The packet is compared with the layout the module itself defines, so a field dropped there
    // would vanish from both sides unnoticed; the literal count catches that. On a mismatch ASSERT
    // leaves this helper alone, and the calling test goes on.
    ASSERT_EQ(layout.Count(), 115);
    e2e::Conferir(pacote, &horarios::DefinirCamposBusca, valores);
}

// The request of a point of sale at agency 0002 by user 7, in the platform's object form.
bj::value Pedido(const char* origem, const char* destino, const char* sentido = "")
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 7;
    // The agency is given by id and by code, and the two must name the same one.
    s->Seccionamento_Id = 2;
    s->Seccionamento_Codigo = "0002";
    auto p = std::make_shared<TConsHorarioParam>();
    p->SetOrigem(origem);
    p->SetDestino(destino);
    // Boarding and alighting points repeat origin and destination, so the search covers the whole
    // stretch asked for.
    p->SetEmbarque(origem);
    p->SetDesembarque(destino);
    // A fixed date, so the trips and fares expected below do not depend on the day the tests run.
    p->SetDataViagem(rtl::EncodeDate(2027, 3, 1));
    p->SetHorario_Sentido(sentido);
    p->SetSessao(s);
    p->SetMostrarTarifa(true);
    return json::Marshal<TConsHorarioParam>(p);
}

// One inner map for each row, naming just the fields whose values are pinned; amounts are text
// with a decimal comma. The Pix price is the fare less 5%: 123,00 x 0,95 = 116,85. Schedule 22 has
// two categories at different prices, so TarifaVisualizar shows both, 113,00 | 163,00.
const Valores kDiretos = {
    {{"Horario_Id", "21"}, {"Viagem_Id", "211"}, {"Conexao_Id", "0"}, {"Linha_Codigo", "6402"}, {"Sentido", "Ida"},
     {"Tarifa", "123,00"}, {"TarifaVisualizar", "123,00"}, {"ListaTarifaCategoria", "06=123,00;06=123,00"},
     {"CategVisualizar", "DD"}, {"DescontoForma_Pix", "116,85"}, {"CashBack_Ativo", "True"},
     {"Fidelidade_Ativo", "True"}, {"ClasseTarifaria_Descricao", "Classe Rio"}, {"KmTotal", "430,00"}},
    {{"Horario_Id", "22"}, {"TarifaVisualizar", "113,00 | 163,00"}, {"ListaTarifaCategoria", "02=113,00;04=163,00"}}};
// For a connection Tarifa stays 0,00 and TarifaVisualizar carries the total: connection 1 is
// 105,00 + 123,00 = 228,00, the same total the connection search gives.
const Valores kConexoes = {
    {{"Conexao_Id", "1"}, {"Tarifa", "0,00"}, {"TarifaVisualizar", "228,00"},
     {"ListaTarifaCategoria", "02=228,00;06=228,00;04=228,00"}},
    {{"Conexao_Id", "2"}, {"TarifaVisualizar", "268,00"}}};

TEST_F(HorarioBuscaPdv, DirectAndConnectionRowsOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    bj::value diretos = pdv.Execute("TSMHorarios.CarregarHorariosParam", {Pedido("0002", "0004")});
    ASSERT_TRUE(diretos.as_object().contains("result")) << bj::serialize(diretos);
    Conferir(diretos.at("result").at(0), kDiretos);

    // Same request but for the origin: from 0003 the expected rows are connections, from 0002
    // direct trips.
    bj::value conexoes = pdv.Execute("TSMHorarios.CarregarHorariosParam", {Pedido("0003", "0004")});
    ASSERT_TRUE(conexoes.as_object().contains("result")) << bj::serialize(conexoes);
    Conferir(conexoes.at("result").at(0), kConexoes);

    // An invalid direction: no error, an empty result.
    bj::value vazio = pdv.Execute("TSMHorarios.CarregarHorariosParam", {Pedido("0002", "0004", "Subida")});
    ASSERT_TRUE(vazio.as_object().contains("result")) << bj::serialize(vazio);
    // The result array keeps its one element, which is null, not a packet without rows.
    EXPECT_TRUE(vazio.at("result").at(0).is_null()) << bj::serialize(vazio);
}

TEST_F(HorarioBuscaPdv, TheRequestObjectOverRest)
{
    auto diretos = Post(bj::serialize(Pedido("0002", "0004")));
    ASSERT_EQ(diretos.Status, 200) << diretos.Body;
    Conferir(bj::parse(diretos.Body), kDiretos);

    auto conexoes = Post(bj::serialize(Pedido("0003", "0004")));
    ASSERT_EQ(conexoes.Status, 200) << conexoes.Body;
    Conferir(bj::parse(conexoes.Body), kConexoes);

    auto vazio = Post(bj::serialize(Pedido("0002", "0004", "Subida")));
    ASSERT_EQ(vazio.Status, 200) << vazio.Body;
    // The REST form of the same empty answer: status 200 and a body that is just null.
    EXPECT_TRUE(bj::parse(vazio.Body).is_null()) << vazio.Body;
}

} // namespace
