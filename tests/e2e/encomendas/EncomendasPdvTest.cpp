// A parcel registered, priced, discounted, listed and tracked by korvane-servidor as the point of sale
// calls it over TCP, and read back over REST, on the parcel tests' small world.
#include "common/uBaseObject.h"
#include "common/uCLEncomenda.h"
#include "orm/tbEncomenda.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/rpc/Convert.h"
#include "tests/db/encomendas/EncomendasMundo.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PacoteDelta.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

class EncomendasPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        encomendastest::Mundo();
        encomendastest::Trecho(1, 98001, 98002, "100");
        encomendastest::Trecho(2, 98002, 98003, "50");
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

TEST_F(EncomendasPdv, RegisterPriceDiscountListAndTrackOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    auto e = std::make_shared<TEncomenda>();
    e->AgenciaEmitente->_Id = 98001;
    e->AgenteEmitente->Id = 98003;
    e->Remetente->Id = 98001;
    e->Destinatario_Nome = "Ana";
    bj::value r = pdv.Execute("TSMEncomendas.InserirEncomenda", {TZuBaseObject::ObjetoParaJSON(e)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const int id = r.at("result").at(0).to_number<int>();
    ASSERT_GT(id, 0);
    for (auto perna : {Perna(98001, "9801", 98001, "9802", 98002, id), Perna(98002, "9802", 98002, "9803", 98003, id)}) {
        r = pdv.Execute("TSMEncomendas.InserirExpedicao", {perna});
        ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    }

    // 150 km: the 200 band, 15.00, less 7.5 % (1.125 -> 1.1250).
    r = pdv.Execute("TSMEncomendas.CalcularTarifa", {id});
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
    EXPECT_EQ(carregada->ValorTarifa, 13.875);
    EXPECT_EQ(carregada->AgenciaEmitente->_Descricao, "Agência A");

    r = pdv.Execute("TSMEncomendas.CarregarExpedicao", {id});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array legs = r.at("result").at(0).as_array(); // a copy: r is reused below
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0].at("fields").at("KmTrecho").to_number<double>(), 100);
    EXPECT_EQ(legs[1].at("fields").at("Seccionamento_Final").at("fields").at("_Codigo"), "9803");

    // The authorization: 20.00 at 15 %, stored with the parcel; a second use is refused.
    carregada->ValorTarifa = 20.00;
    r = pdv.Execute("TSMEncomendas.VerificarCortesia", {"98001", TZuBaseObject::ObjetoParaJSON(carregada), legs});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(korvane::test::ScalarRaw("SELECT CONCAT(ValorTarifa, '|', EncomendaDescontoAutorizado_Id) FROM Encomenda WHERE Id = " +
                                       std::to_string(id)),
              "17|98001");
    r = pdv.Execute("TSMEncomendas.VerificarCortesia", {"98001", TZuBaseObject::ObjetoParaJSON(carregada), legs});
    EXPECT_EQ(bj::serialize(r), R"({"error":"Desconto autorizado já utilizado."})");

    r = pdv.Execute("TSMEncomendas.RastrearEncomenda", {id, 0, "", "", 0});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(e2e::Bytes(r.at("result").at(0)));
    ASSERT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.FieldByName("Encomenda").AsInteger(), id);
    EXPECT_EQ(cds.FieldByName("Itinerario").AsString(), "Agência A X Agência C");
    EXPECT_EQ(cds.FieldByName("Remetente").AsString(), "Remetente Um");
    EXPECT_EQ(cds.FieldByName("Destinatario").AsString(), "Ana");
    EXPECT_EQ(cds.FieldByName("Confirmada").AsString(), "NÃO");
    EXPECT_EQ(cds.FieldByName("Saida").AsInteger(), 0);
    EXPECT_TRUE(cds.FieldByName("Agente").IsNull());
}

// A stored parcel of sender 98001 on the two legs A→B (100 km) and B→C (50 km); answers its id.
int ParcelaComPernas()
{
    ExecRaw("INSERT INTO Encomenda (Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Remetente,"
            " Pessoa_Nome_Destinatario, DataRegistro, HoraRegistro, ValorTarifa, FormaPagamento)"
            " VALUES (98001, 98003, 98001, 'Caio', '2027-01-09', '10:00:00', 42.5, 'Pix')");
    const std::string id = ScalarRaw("SELECT MAX(Id) FROM Encomenda");
    ExecRaw("INSERT INTO EncomendaExpedicao (Encomenda_Id, Viagem_Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES (" +
            id + ", 98001, 98001, 98002), (" + id + ", 98002, 98002, 98003)");
    return std::stoi(id);
}

// The point of sale fetches a parcel with its legs through the provider and sends a change packet
// that adds a leg.
TEST_F(EncomendasPdv, TheParcelProviderOverTcp)
{
    const int id = ParcelaComPernas();
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEncomendas.AS_GetProviderNames", {})), R"({"result":[["dtspEncomenda"]]})");

    const bj::array params = {bj::array{"ID", id}};
    bj::value r = pdv.Execute("TSMEncomendas.AS_GetRecords", {"dtspEncomenda", -1, 1, "", params, nullptr});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const rtl::TBytes pacote = rpc::BytesFromJson(r.at("result").as_array().back());
    data::TClientDataSet cds;
    cds.SetData(pacote);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Encomenda_Id").AsInteger(), id);
    EXPECT_EQ(cds.FieldByName("Pessoa_Nome_Destinatario").AsString(), "Caio");
    EXPECT_EQ(cds.FieldByName("FormaPagamento").AsString(), "Pix");
    EXPECT_EQ(cds.FieldByName("AgenciaEmitente_Codigo").AsString(), "9801");
    EXPECT_EQ(cds.FieldByName("Remetente_Nome").AsString(), "Remetente Um");
    EXPECT_EQ(cds.FieldByName("pId").AsLargeInt(), 0);
    data::TClientDataSet& pernas = cds.NestedDataSet("QExpedicao");
    ASSERT_EQ(pernas.RecordCount(), 2);
    pernas.Last();
    EXPECT_EQ(pernas.FieldByName("Viagem_Id").AsInteger(), 98002);
    EXPECT_EQ(pernas.FieldByName("SeccionamentoFinal_Nome").AsString(), "Agência C");
    EXPECT_EQ(pernas.FieldByName("KmTrecho").AsFloat(), 50);
    EXPECT_EQ(pernas.FieldByName("Transferido").AsString(), "NÃO");

    korvane::test::Delta d(data::packet::ReadBinary(pacote));
    d.Mestre(data::packet::rsUnmodified, {{"Encomenda_Id", id}});
    d.Detalhe("QExpedicao", data::packet::rsInserted,
              {{"Encomenda_Id", id}, {"Viagem_Id", 98001}, {"Seccionamento_Id_Inicial", 98003}, {"Seccionamento_Id_Final", 98001}});
    r = pdv.Execute("TSMEncomendas.AS_ApplyUpdates", {"dtspEncomenda", rpc::BytesToJson(data::packet::WriteBinary(d.Pacote())), -1, nullptr});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(r.at("result").at(0).to_number<int>(), 0) << bj::serialize(r); // ErrorCount
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Seccionamento_Id_Inicial ORDER BY Id) FROM EncomendaExpedicao WHERE Encomenda_Id = " +
                        std::to_string(id)),
              "98001,98002,98003");
}

// The entity module as the point of sale calls it: a new parcel stored with Execute over TCP, loaded
// over REST with its legs newest first, priced, and a refused store.
TEST_F(EncomendasPdv, TheEntityModuleOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    auto nova = std::make_shared<TCLEncomenda>();
    nova->SetSeccionamento_Id_AgenciaEmitente(98001);
    nova->SetPessoa_Id_AgenteEmitente(98003);
    nova->SetPessoa_Id_Remetente(98001);
    nova->SetPessoa_Nome_Destinatario("Duda");
    nova->SetCaixaTipo(4);
    bj::value r = pdv.Execute("TSMEncomendaOO.Execute", {TZuBaseObject::ObjetoParaJSON(nova)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    auto gravada = TZuBaseObject::JSONParaObjeto<TCLEncomenda>(r.at("result").at(0));
    ASSERT_TRUE(gravada);
    const int id = gravada->Id();
    ASSERT_GT(id, 0);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Pessoa_Nome_Destinatario, '|', CaixaTipo) FROM Encomenda WHERE Id = " + std::to_string(id)),
              "Duda|4");
    ExecRaw("INSERT INTO EncomendaExpedicao (Encomenda_Id, Viagem_Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES (" +
            std::to_string(id) + ", 98001, 98001, 98002), (" + std::to_string(id) + ", 98002, 98002, 98003)");

    auto rest = e2e::HttpExchange(servidor_->HttpPort, "GET", "/datasnap/rest/TSMEncomendaOO/CarregarEncomenda/" + std::to_string(id),
                                  Web(), "", 20s);
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    const bj::value j = bj::parse(rest.Body);
    EXPECT_EQ(j.at("type"), "tbEncomenda.TCLEncomenda");
    const auto& f = j.at("fields");
    EXPECT_EQ(f.at("FId").to_number<int>(), id);
    EXPECT_EQ(f.at("FPessoa_Nome_Destinatario"), "Duda");
    EXPECT_EQ(f.at("FAgenciaEmitente_Nome"), "Agência A");
    EXPECT_EQ(f.at("FCaixaTipo").to_number<int>(), 4);
    std::vector<std::string> finais;
    for (const auto& i : f.at("FExpedicao").at("fields").at("FItems").as_array())
        if (!i.is_null()) finais.push_back(bj::value_to<std::string>(i.at("fields").at("FSeccionamentoFinal_Codigo")));
    EXPECT_EQ(finais, (std::vector<std::string>{"9803", "9802"})); // newest first
    EXPECT_EQ(f.at("FEncomendaDevolucao").at("fields").at("FId").to_number<int>(), 0);

    // 150 km: the 200 band, 15.00, less the sender's 7.5 %.
    r = pdv.Execute("TSMEncomendaOO.CalcularTarifa", {id});
    EXPECT_EQ(r.at("result").at(0).to_number<double>(), 13.875) << bj::serialize(r);
    r = pdv.Execute("TSMEncomendaOO.VerificarDevolucao", {id});
    EXPECT_EQ(bj::serialize(r), R"({"result":[true]})");

    // A parcel that is not stored cannot be updated.
    gravada->SetId(987654);
    r = pdv.Execute("TSMEncomendaOO.Execute", {TZuBaseObject::ObjetoParaJSON(gravada)});
    EXPECT_EQ(bj::serialize(r), R"({"error":"Erro ao alterar!"})");
}

} // namespace
