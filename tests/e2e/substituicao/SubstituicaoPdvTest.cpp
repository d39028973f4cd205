// The ticket substitution served by korvane-servidor: a point of sale over TCP substitutes with the
// fifth generation, a web client over REST with the fourth; each sends the request, contract and
// (V5) refund account as objects and the fiscal printer's counters as the var argument, and gets the
// var, the three out values and True back.
#include "platform/json/Marshal.h"
#include "tests/db/substituicao/SubstituicaoTestMundo.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// A second pair for the second client: old ticket 9740203 of sale 9740001, new ticket 9740204 of sale
// 9740003.
const std::string kDados = Mundo() + ";" + Bilhete(9740203, "2027-03-10", "15:00:00", "BIA", "456") +
                           Bilhete(9740204, "2027-03-12", "15:00:00", "BIA", "456") +
                           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9740003, 9740001, 'Venda', 0);"
                           " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9740001, 9740203), (9740003, 9740204)";

class SubstituicaoPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        ExecRaw(kLimpar);
    }

    static bj::array Argumentos(int antiga, int nova, int venda, bool quinta)
    {
        auto ecf = std::make_shared<TZuDadosECF>();
        ecf->SetPDV(3);
        bj::array a{json::Marshal(Pedido(antiga, nova, venda)), false, json::Marshal(ecf),
                    json::Marshal(std::make_shared<TContrato>())};
        if (quinta) a.push_back(json::Marshal(std::make_shared<TContaReembolso>()));
        return a;
    }

    // The old ticket's situation, its type-3 link, its refund's agency amount and the new sale's state.
    static std::string Gravado(int antiga, int venda)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', P.SitBilh,"
                         " (SELECT COUNT(*) FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Principal = P.Id AND V.Tipo = 3),"
                         " (SELECT D.ValorRestituirViaAgencia FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I"
                         "   ON I.DevolucaoPassagem_Id = D.Id WHERE I.MSGPA50_Id = P.Id),"
                         " (SELECT Confirmada FROM Venda WHERE Id = " + N(venda) + "))"
                         " FROM MyOrb.MSGPA50 P WHERE P.Id = " + N(antiga));
    }
};

} // namespace

TEST_F(SubstituicaoPdv, BothGenerationsOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Over TCP: the var counters, the three outs, then True.
    const bj::value r = pdv.Execute("TSMVendas.ConfirmarSubstituicaoDePassagem_V5", Argumentos(kAntiga, kNova, kVendaNova, true));
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& saidas = r.at("result").as_array();
    ASSERT_EQ(saidas.size(), 5u) << bj::serialize(r);
    auto ecf = json::Unmarshal<TZuDadosECF>(saidas[0]);
    ASSERT_TRUE(ecf) << bj::serialize(r);
    EXPECT_EQ(ecf->PDV(), 3);
    EXPECT_EQ(saidas[1].as_string(), "");
    EXPECT_EQ(saidas[2].as_string(), "");
    EXPECT_EQ(saidas[3].to_number<int>(), 0); // months before departure: no type
    EXPECT_TRUE(saidas[4].as_bool());
    EXPECT_EQ(Gravado(kAntiga, kVendaNova), "D|1|30.5500|1");

    // A second substitution of the same old ticket: the unprefixed refusal.
    const bj::value segunda =
        pdv.Execute("TSMVendas.ConfirmarSubstituicaoDePassagem_V5", Argumentos(kAntiga, 9740204, 9740003, true));
    ASSERT_TRUE(segunda.as_object().contains("error")) << bj::serialize(segunda);
    EXPECT_EQ(std::string(segunda.at("error").as_string()), kDuplicada);

    // Over REST: the fourth generation by a web client.
    const auto web = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                       "/datasnap/rest/TSMVendas/%22ConfirmarSubstituicaoDePassagem_V4%22/", Web(),
                                       json::Serialize(bj::object{{"_parameters", Argumentos(9740203, 9740204, 9740003, false)}}),
                                       10s);
    ASSERT_EQ(web.Status, 200) << web.Body;
    EXPECT_EQ(Gravado(9740203, 9740003), "D|1|30.5500|1");
}
