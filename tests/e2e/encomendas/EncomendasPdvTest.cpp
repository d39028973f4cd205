// A parcel registered, priced, discounted, listed and tracked by korvane-servidor as the point of sale
// calls it over TCP, and read back over REST, on the parcel tests' small world.
#include "common/uBaseObject.h"
#include "common/uCLEncomenda.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/encomendas/EncomendasMundo.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

// The parcel world is built once, since a single scenario runs on it.
class EncomendasPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Mundo() comes before the two stretches and the discounts, which refer to its agencies
        // and customer. The stretches of 100 and 50 km add up to the 150 km that the price is
        // worked out from.
        e2e::ResetTables();
        encomendastest::Mundo();
        encomendastest::Trecho(1, 98001, 98002, "100");
        encomendastest::Trecho(2, 98002, 98003, "50");
        // Two separate discounts for the same customer: 7.5 % is applied by CalcularTarifa, while
        // the authorization of 15 % covers the route 98001 to 98003 and is used through
        // VerificarCortesia.
        ExecRaw("INSERT INTO EncomendaClienteDesconto (Pessoa_Id, Percentual) VALUES (98001, 7.5);"
                "INSERT INTO EncomendaDescontoAutorizado (Id, Percentual, Pessoa_Id_Cliente, Seccionamento_Id_Inicial,"
                " Seccionamento_Id_Final, Confirmada) VALUES (98001, 15, 98001, 98001, 98003, 1)");
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        encomendastest::Limpar();
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    static inline e2e::Servidor* servidor_ = nullptr;
};

// Builds one leg of the parcel's route as the JSON that InserirExpedicao takes. The two section
// objects are filled without being created here, so it relies on a new TExpedicao already owning
// them.
bj::value Perna(int viagem, const char* de, int deId, const char* ate, int ateId, int encomenda)
{
    auto x = std::make_shared<TExpedicao>();
    x->Encomenda_Id = encomenda;
    x->Viagem_Id = viagem;
    x->Seccionamento_Inicial->_Id = deId;
    x->Seccionamento_Inicial->_Codigo = de;
    x->Seccionamento_Final->_Id = ateId;
    x->Seccionamento_Final->_Codigo = ate;
    return TZuBaseObject::ObjetoParaJSON(x);
}

// Each step depends on the one before: the id from the insertion feeds every later call, the legs
// must exist before the price is asked for, and the loaded parcel is what the authorization is
// tried on.
TEST_F(EncomendasPdv, RegisterPriceDiscountListAndTrackOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Only the agency, the agent, the sender and the recipient's name are set. The payment form
    // "Dinheiro" read back further down is thus a default and not something sent here.
    auto e = std::make_shared<TEncomenda>();
    e->AgenciaEmitente->_Id = 98001;
    e->AgenteEmitente->Id = 98003;
    e->Remetente->Id = 98001;
    e->Destinatario_Nome = "Ana";
    bj::value r = pdv.Execute("TSMEncomendas.InserirEncomenda", {TZuBaseObject::ObjetoParaJSON(e)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The new id is the first element of the result. The test stops if it isn't positive, as
    // nothing after it would make sense.
    const int id = r.at("result").at(0).to_number<int>();
    ASSERT_GT(id, 0);
    // The first leg ends at 98002, where the second begins, so together they span 98001 to 98003,
    // the route of the authorization.
    for (auto perna : {Perna(98001, "9801", 98001, "9802", 98002, id), Perna(98002, "9802", 98002, "9803", 98003, id)}) {
        r = pdv.Execute("TSMEncomendas.InserirExpedicao", {perna});
        ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    }

    // 150 km: the 200 band, 15.00, less 7.5 % (1.125 -> 1.1250).
    r = pdv.Execute("TSMEncomendas.CalcularTarifa", {id});
    // 15.00 less 1.125 is 13.875, which a double holds exactly, so plain equality is enough here.
    EXPECT_EQ(r.at("result").at(0).to_number<double>(), 13.875) << bj::serialize(r);
    auto rest = e2e::HttpExchange(servidor_->HttpPort, "GET", "/datasnap/rest/TSMEncomendas/CalcularTarifa/" + std::to_string(id),
                                  Web(), "", 20s);
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(bj::parse(rest.Body).to_number<double>(), 13.875);

    rest = e2e::HttpExchange(servidor_->HttpPort, "GET",
                             "/datasnap/rest/TSMEncomendas/CarregarEncomendaJSON/" + std::to_string(id), Web(), "", 20s);
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    auto carregada = TZuBaseObject::JSONParaObjeto<TEncomenda>(bj::parse(rest.Body));
    ASSERT_TRUE(carregada);
    EXPECT_EQ(carregada->Id, id);
    EXPECT_EQ(carregada->FormaPagamento, "Dinheiro");
    // The parcel was sent without a price, yet loading it gives the value that CalcularTarifa
    // returned.
    EXPECT_EQ(carregada->ValorTarifa, 13.875);
    EXPECT_EQ(carregada->AgenciaEmitente->_Descricao, "Agência A");

    r = pdv.Execute("TSMEncomendas.CarregarExpedicao", {id});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array legs = r.at("result").at(0).as_array(); // a copy: r is reused below
    ASSERT_EQ(legs.size(), 2u);
    // KmTrecho was not set in Perna; the 100 comes from the stretch registered in the setup.
    EXPECT_EQ(legs[0].at("fields").at("KmTrecho").to_number<double>(), 100);
    EXPECT_EQ(legs[1].at("fields").at("Seccionamento_Final").at("fields").at("_Codigo"), "9803");

    // The authorization: 20.00 at 15 %, stored with the parcel; a second use is refused.
    carregada->ValorTarifa = 20.00;
    r = pdv.Execute("TSMEncomendas.VerificarCortesia", {"98001", TZuBaseObject::ObjetoParaJSON(carregada), legs});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // The 15 % is taken from the 20.00 in the object sent: 20 less 3 is 17. Starting from the
    // earlier 13.875 it would be 11.79375. The authorization's id is stored beside the price,
    // which marks it as used.
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT CONCAT(ValorTarifa, '|', EncomendaDescontoAutorizado_Id) FROM Encomenda WHERE Id = " +
                                       std::to_string(id)),
              "17|98001");
    // The arguments are exactly those of the call before, so the refusal can come only from what
    // that call stored.
    r = pdv.Execute("TSMEncomendas.VerificarCortesia", {"98001", TZuBaseObject::ObjetoParaJSON(carregada), legs});
    EXPECT_EQ(bj::serialize(r), R"({"error":"Desconto autorizado já utilizado."})");

    r = pdv.Execute("TSMEncomendas.RastrearEncomenda", {id, 0, "", "", 0});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(e2e::Bytes(r.at("result").at(0)));
    // There are two records, as many as the legs. The checks below read the current one, which is
    // the first after SetData, and its itinerary names the ends of the whole route, A and C, not
    // those of one leg.
    ASSERT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.FieldByName("Encomenda").AsInteger(), id);
    EXPECT_EQ(cds.FieldByName("Itinerario").AsString(), "Agência A X Agência C");
    EXPECT_EQ(cds.FieldByName("Remetente").AsString(), "Remetente Um");
    EXPECT_EQ(cds.FieldByName("Destinatario").AsString(), "Ana");
    // Confirmada is delivered as display text and not as a Boolean, and Agente must be null, which
    // an empty string would not satisfy.
    EXPECT_EQ(cds.FieldByName("Confirmada").AsString(), "NÃO");
    EXPECT_EQ(cds.FieldByName("Saida").AsInteger(), 0);
    EXPECT_TRUE(cds.FieldByName("Agente").IsNull());
}

} // namespace
