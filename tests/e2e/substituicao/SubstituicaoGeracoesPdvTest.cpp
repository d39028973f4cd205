// The third generation served by korvane-servidor, as an older point of sale calls it: the request
// as a TVendaSubstituicaoV2 carrying its TCashBack, the fiscal printer's counters as the var argument,
// the contract as an object; over TCP with a cash-back rule, over REST by a web client, and a request
// without its cash-back rule refused before anything is written.
#include "platform/json/Marshal.h"
#include "tests/db/substituicao/GeracoesTestMundo.h"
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

// A second pair for the web client: old ticket 9860401 of sale 9740001, new ticket 9860402 of sale
// 9860403.
const std::string kDadosGeracoes =
    Mundo() + ";" + kLimparGeracoes + ";" + Bilhete(9860401, "2027-03-10", "15:00:00", "BIA", "456") +
    Bilhete(9860402, "2027-03-12", "15:00:00", "BIA", "456") +
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9860403, 9740001, 'Venda', 0);"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9740001, 9860401), (9860403, 9860402)";

class SubstituicaoGeracoesPdv : public e2e::EventoNoServidor<kDadosGeracoes> {
protected:
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDadosGeracoes>::TearDownTestSuite();
        ExecRaw(kLimparGeracoes + ";" + kLimpar);
    }

    static bj::array Argumentos(const std::shared_ptr<TVendaSubstituicaoV2>& pedido)
    {
        auto ecf = std::make_shared<TZuDadosECF>();
        ecf->SetPDV(4);
        return bj::array{json::Marshal(pedido), false, json::Marshal(ecf), json::Marshal(std::make_shared<TContrato>())};
    }

    // The old ticket's situation, its links of type 3 without a substitution type, its refund's agency
    // amount and the new sale's state.
    static std::string Gravado(int antiga, int venda)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', P.SitBilh,"
                         " (SELECT COUNT(*) FROM MyOrb.PassagemVinculo V WHERE V.Passagem_Id_Principal = P.Id AND V.Tipo = 3"
                         "   AND V.TipoSubstituicao IS NULL),"
                         " (SELECT D.ValorRestituirViaAgencia FROM DevolucaoPassagem D JOIN DevolucaoPassagemItem I"
                         "   ON I.DevolucaoPassagem_Id = D.Id WHERE I.MSGPA50_Id = P.Id),"
                         " (SELECT Confirmada FROM Venda WHERE Id = " + N(venda) + "))"
                         " FROM MyOrb.MSGPA50 P WHERE P.Id = " + N(antiga));
    }
};

} // namespace

TEST_F(SubstituicaoGeracoesPdv, TheThirdGenerationOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Over TCP with the sale's cash-back rule: the var counters, the three outs (the type untouched),
    // then True; the new ticket's cash-back credited to its passenger.
    auto pedido = PedidoAntigo<TVendaSubstituicaoV2>();
    pedido->RestituirCarteiraDigital = false;
    pedido->Cashback->SetId(9740001);
    pedido->Cashback->SetDescricao("Volta");
    pedido->Cashback->SetValor(C("4.5"));
    const bj::value r = pdv.Execute("TSMVendas.ConfirmarSubstituicaoDePassagem_V3", Argumentos(pedido));
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& saidas = r.at("result").as_array();
    ASSERT_EQ(saidas.size(), 5u) << bj::serialize(r);
    auto ecf = json::Unmarshal<TZuDadosECF>(saidas[0]);
    ASSERT_TRUE(ecf) << bj::serialize(r);
    EXPECT_EQ(ecf->PDV(), 4);
    EXPECT_EQ(saidas[1].as_string(), "");
    EXPECT_EQ(saidas[2].as_string(), "");
    EXPECT_EQ(saidas[3].to_number<int>(), 0);
    EXPECT_TRUE(saidas[4].as_bool());
    EXPECT_EQ(Gravado(kAntiga, kVendaNova), "D|1|30.5500|1");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Tipo, '|', Valor) FROM CarteiraDigitalItem WHERE Referencia_Id = 9740202"),
              V{"Cashback|4.5000"});

    // Over REST: a request without its cash-back rule is refused and writes nothing; with it, done.
    auto web = PedidoAntigo<TVendaSubstituicaoV2>(9860401, 9860402, 9860403);
    bj::array semRegra = Argumentos(web);
    semRegra[0].as_object()["fields"].as_object()["Cashback"] = nullptr;
    const auto recusa = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                          "/datasnap/rest/TSMVendas/%22ConfirmarSubstituicaoDePassagem_V3%22/", Web(),
                                          json::Serialize(bj::object{{"_parameters", semRegra}}), 10s);
    EXPECT_NE(recusa.Body.find("Cashback da venda não informado!"), std::string::npos) << recusa.Body;
    EXPECT_EQ(Gravado(9860401, 9860403), "N|0|0");

    const auto feito = e2e::HttpExchange(servidor_->HttpPort, "POST",
                                         "/datasnap/rest/TSMVendas/%22ConfirmarSubstituicaoDePassagem_V3%22/", Web(),
                                         json::Serialize(bj::object{{"_parameters", Argumentos(web)}}), 10s);
    ASSERT_EQ(feito.Status, 200) << feito.Body;
    EXPECT_EQ(Gravado(9860401, 9860403), "D|1|30.5500|1");
}
