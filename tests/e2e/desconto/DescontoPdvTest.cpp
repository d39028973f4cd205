// The discount module served by korvane-servidor on the demo data: the per-seat discounts of demo
// trip 111 as a point of sale asks for them over TCP and a web client over REST, the packet decoded
// field by field.
#include "common/ZuDesconto.h"
#include "common/uTipo/Desconto.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

// The demo line, its trip 111 tomorrow and the rows of the demo discount seed.
const std::string kDados =
    "DELETE FROM Linha; DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM DescontoRegra;"
    "DELETE FROM DescontoRegraLinha; DELETE FROM ViagemDescontoPoltrona;"
    + korvane::test::Cenario()
          .Agencia(2, "0002", "São Paulo")
          .Agencia(5, "0005", "Belo Horizonte")
          .Linha(1, "1001", 1)
          .Horario(1, "08:00")
          .Viagem(111, korvane::test::DiasDeHoje{1})
          .Sql();

class DescontoPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void SetUpTestSuite()
    {
        std::ifstream seed(korvane::test::SourcePath("db/seed/ZGV/130_Descontos.sql"));
        std::stringstream texto;
        texto << seed.rdbuf();
        e2e::EventoNoServidor<kDados>::SetUpTestSuite();
        korvane::test::ExecRaw(texto.str());
    }
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kDados>::TearDownTestSuite();
        korvane::test::ExecRaw("DELETE FROM Linha; DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM DescontoRegra;"
                               "DELETE FROM DescontoRegraLinha; DELETE FROM ViagemDescontoPoltrona;");
    }
};

// The request of the seat map for trip 111 of line 1001 (tomorrow 08:00, "Ida"), 0002 x 0005.
bj::value Pedido(const std::string& sentido = "Ida")
{
    const double amanha = std::stod(korvane::test::ScalarRaw("SELECT DATEDIFF(CURRENT_DATE + INTERVAL 1 DAY, '1899-12-30')"));
    auto b = std::make_shared<TDescontoBusca>();
    b->DataVenda = rtl::TDateTime(amanha - 1);
    b->DataViagem = rtl::TDateTime(amanha + 8.0 / 24);
    b->Linha_Codigo = "1001";
    b->DataSaida = rtl::TDateTime(amanha);
    b->HoraSaida = rtl::TDateTime(8.0 / 24);
    b->Horario_Sentido = sentido;
    b->Origem_Codigo = b->Embarque_Codigo = b->Agencia_Codigo = "0002";
    b->Destino_Codigo = b->Desembarque_Codigo = "0005";
    b->TipoVeiculo_Id = 1;
    return json::Marshal<TDescontoBusca>(b);
}

// The packet of the demo trip: one row, each field with its name, type and value.
// The outputs come in order: the request (a var argument), then the packet.
void ConferirPacote(const bj::value& resposta)
{
    ASSERT_TRUE(resposta.as_object().contains("result")) << bj::serialize(resposta);
    EXPECT_EQ(resposta.at("result").at(0).at("type"), "uTipo.TDescontoBusca");
    data::TClientDataSet cds;
    cds.SetData(Bytes(resposta.at("result").at(1)));
    struct Campo {
        const char* nome;
        data::TFieldType tipo;
        const char* valor;
    };
    const Campo esperado[] = {{"Viagem_Id", data::ftInteger, "111"},
                              {"Desconto_Tipo", data::ftString, "Efetivo"},
                              {"Quantidade", data::ftInteger, "3"},
                              {"Desconto_Poltrona", data::ftString, "01=15,00;02=10,00;40=5,00"}};
    ASSERT_EQ(cds.FieldCount(), 4);
    ASSERT_EQ(cds.RecordCount(), 1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(esperado[i].nome);
        EXPECT_EQ(cds.Fields(i).FieldName(), esperado[i].nome);
        EXPECT_EQ(cds.Fields(i).DataType(), esperado[i].tipo);
        EXPECT_EQ(cds.Fields(i).AsString(), esperado[i].valor);
    }
}

TEST_F(DescontoPdv, DescontosPorPoltronaPorTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    ConferirPacote(pdv.Execute("TSMDesconto.ListaDescontoPorPoltrona", {Pedido()}));

    // The other direction has no such trip: an empty packet with the same fields.
    bj::value vazio = pdv.Execute("TSMDesconto.ListaDescontoPorPoltrona", {Pedido("Volta")});
    data::TClientDataSet cds;
    cds.SetData(Bytes(vazio.at("result").at(1)));
    EXPECT_EQ(cds.FieldCount(), 4);
    EXPECT_EQ(cds.RecordCount(), 0);
}

// A web client gets the first output of a call alone (the service's REST format): here the request it
// sent, with the call run; the packet travels to the point of sale over TCP.
TEST_F(DescontoPdv, DescontosPorPoltronaPorRest)
{
    const std::string texto = bj::serialize(Pedido());
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMDesconto/ListaDescontoPorPoltrona/" + e2e::Encode(texto), Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    auto b = json::Unmarshal<TDescontoBusca>(r.Json());
    EXPECT_EQ(b->Linha_Codigo, "1001");
    EXPECT_EQ(b->Horario_Sentido, "Ida");

}

// The demo rules over TCP: 10 % effective and 30 % limit on a leg of line 1001.
TEST_F(DescontoPdv, RegrasDaLinhaDemoPorTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value efetivo = pdv.Execute("TSMDesconto.BuscarRegra", {"Efetivo", nullptr, Pedido()});
    ASSERT_TRUE(efetivo.as_object().contains("result")) << bj::serialize(efetivo);
    bj::value limite = pdv.Execute("TSMDesconto.BuscarRegra", {"Limite", nullptr, efetivo.at("result").at(1)});
    ASSERT_TRUE(limite.as_object().contains("result")) << bj::serialize(limite);
    auto b = json::Unmarshal<TDescontoBusca>(limite.at("result").at(1));
    EXPECT_EQ(efetivo.at("result").as_array().size(), 2u); // the two var arguments, no result
    EXPECT_EQ(b->Efetivo->Id(), 1);
    EXPECT_EQ(b->Efetivo->Percentagem(), rtl::Currency(10));
    EXPECT_EQ(b->Limite->Id(), 2);
    EXPECT_EQ(b->Limite->Percentagem(), rtl::Currency(30));
}

} // namespace
