// The two pricing server classes served by korvane-servidor on the test database, called as a point
// of sale calls them over TCP and as a web client calls them over REST: the seat-space packet, the
// rule look-up's object and the outside pricing service with prices and with an error.
#include "common/uTipo/Tarifa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "tests/fakes/FakePrecificacao.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>

namespace bj = boost::json;
using namespace std::chrono_literals;
using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;

namespace {

// Trip 100 of schedule 10 on a four-seat map: a panoramic seat, a comfort seat, a women's seat and a
// normal one; rule 1 prices the schedule. Agency 3 ("001") is the test tables' own.
const std::string kDados = R"SQL(
DELETE FROM Pessoa; DELETE FROM Linha; DELETE FROM Horario; DELETE FROM Viagem; DELETE FROM MapaPoltrona;
DELETE FROM MapaPoltronaItem; DELETE FROM MapaPoltronaEspaco; DELETE FROM HorarioPoltronaEspecial;
DELETE FROM HorarioPoltronaEspecialNumero; DELETE FROM ViagemPoltronaEspecial; DELETE FROM ViagemPoltronaEspecialNumero;
DELETE FROM Precificacao.Precificacao; DELETE FROM Precificacao.PrecificacaoAproveitamento;
DELETE FROM Precificacao.PrecificacaoPoltrona;
)SQL" + korvane::test::Cenario().Agencia(2, "0002", "São Paulo").Agencia(5, "0005", "Belo Horizonte").Sql() + R"SQL(
INSERT INTO Pessoa (Id, NomeUsual) VALUES (1, 'Viação Korvane');
)SQL" + korvane::test::Cenario()
      .Linha(1, "1001", 1)
      .Horario(10, "08:00:00").Com("MapaPoltrona_Id", 1)
      .Viagem(100, "2027-03-10").Com("MapaPoltrona_Id", 1)
      .Sql() + R"SQL(
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (1, 'Quatro');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna) VALUES (1, 1, 1, 1), (1, 2, 1, 2), (1, 3, 2, 1), (1, 4, 2, 2);
INSERT INTO MapaPoltronaEspaco (MapaPoltrona_Id, Poltrona, Tipo) VALUES (1, 1, 'Espaço panorâmico'), (1, 2, 'Espaço confort');
INSERT INTO HorarioPoltronaEspecial (Id, Horario_Id, Tipo, Quantidade) VALUES (1, 10, 'Espaço mulher', 1);
INSERT INTO HorarioPoltronaEspecialNumero (HorarioPoltronaEspecial_Id, Poltrona) VALUES (1, 3);
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaLogErrorFormatacao', '0');
INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id, Preco, PrecoEspacoPanoramico,
  PrecoEspacoMulher) VALUES (1, 'Manhã', 'Própria', 'Aproveitamento', 10, 80, 12, 5);
INSERT INTO Precificacao.PrecificacaoAproveitamento (Precificacao_Id, Tipo, Preco) VALUES
  (1, 'Ótimo', 95), (1, 'Bom', 90), (1, 'Médio', 85), (1, 'Mínimo', 70);
INSERT INTO Precificacao.PrecificacaoPoltrona (Precificacao_Id, Poltrona, Percentagem) VALUES (1, 4, -10);
)SQL";

// Common start of the REST addresses; a call adds the server class, the method and, for simple
// inputs, the arguments as further segments.
const std::string kRest = "/datasnap/rest/";

// The suite shares one server and one fake of the outside pricing service. The fake keeps its
// canned answer and its list of requests from test to test; only the last test calls that service,
// which is why it can expect exactly two requests.
class PrecificacaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The order is fixed: base tables, the pricing data, the fake, the parameter with the
        // fake's address, and then the server. The address can be stored only once the fake
        // exists.
        e2e::ResetTables();
        korvane::test::ExecRaw(kDados);
        fake_ = new fakes::FakePrecificacao();
        korvane::test::ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('PrecificacaoVedidIrirURL', " +
                               korvane::test::QuotedRaw(fake_->UrlBase()) + ")");
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // The server goes first, so that it cannot call a fake that is already gone.
        delete servidor_;
        delete fake_;
        servidor_ = nullptr;
        fake_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }

    // The request of the leg on trip 100, as the point of sale sends it.
    static bj::value Pedido()
    {
        // The ids, codes and dates have to agree with kDados: trip 100 runs on 10 March 2027 on
        // schedule 10, which leaves at 08:00. DataViagem carries the day alone and ViagemData the
        // day with the departure time. Fixed dates keep the answer independent of the day of the
        // run.
        auto c = std::make_shared<TConsPrecificacaoV2>();
        // Differs on purpose from the rule's price of 80, so the checks can tell which of the two
        // the server took as base.
        c->SetTarifaBase(rtl::Currency(100));
        c->SetDataVenda(rtl::EncodeDateTime(2027, 3, 1, 9, 0, 0, 0));
        c->SetVendaData(rtl::EncodeDateTime(2027, 3, 1, 9, 0, 0, 0));
        c->SetDataViagem(rtl::EncodeDateTime(2027, 3, 10, 0, 0, 0, 0));
        c->SetViagemData(rtl::EncodeDateTime(2027, 3, 10, 8, 0, 0, 0));
        c->SetViagem_Id(100);
        c->SetHorario_Id(10);
        c->SetLinha_Id(1);
        c->SetAgencia_Id(3);
        c->SetOrigem_Codigo("0002");
        c->SetDestino_Codigo("0005");
        c->SetEmbarque_Codigo("0002");
        c->SetDesembarque_Codigo("0005");
        return json::Marshal(c);
    }

    // A REST POST of the method itself with its one input in the body.
    static e2e::RawHttpReply Post(const std::string& classe, const std::string& metodo, const bj::value& corpo)
    {
        // %22 is an encoded double quote. By the DataSnap REST convention a POST to a bare method
        // name is directed to a method with the prefix "update"; the quotes make the name count as
        // it stands.
        return e2e::HttpExchange(servidor_->HttpPort, "POST", kRest + classe + "/%22" + metodo + "%22/", Web(),
                                 bj::serialize(corpo), 20s);
    }

    // Both pointers are owned by the suite: created in SetUpTestSuite, deleted and set back to
    // null in TearDownTestSuite.
    static inline e2e::Servidor* servidor_ = nullptr;
    static inline fakes::FakePrecificacao* fake_ = nullptr;
};

// The packet travels as a JSON array of numbers, one for each byte. The cast keeps the low eight
// bits, so 255 and -1 would both give 0xFF. A value that is not an array makes as_array throw,
// which fails the test.
rtl::TBytes Bytes(const bj::value& v)
{
    rtl::TBytes out;
    for (const auto& b : v.as_array()) out.push_back(static_cast<std::uint8_t>(b.to_number<int>()));
    return out;
}

// The seat-space packet of trip 100, field by field.
void ConferirPacoteDeEspacos(const bj::value& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(Bytes(pacote));
    ASSERT_EQ(cds.FieldCount(), 2);
    EXPECT_EQ(cds.Fields(0).FieldName(), "Poltrona");
    EXPECT_EQ(cds.Fields(0).DataType(), data::ftInteger);
    EXPECT_EQ(cds.Fields(1).FieldName(), "Tipo");
    EXPECT_EQ(cds.Fields(1).DataType(), data::ftString);
    EXPECT_EQ(cds.Fields(1).Size(), 30);
    // Indexed by seat number less one. Seats 1 and 2 get their kind from the seat map, seat 3 from
    // the special seats of schedule 10, and seat 4 stands in neither table, so it is "Normal".
    const char* const tipos[] = {"Espaço panorâmico", "Espaço confort", "Espaço mulher", "Normal"};
    // Must hold before the loop, which uses the row number as an index into the four names.
    ASSERT_EQ(cds.RecordCount(), 4);
    int i = 0;
    for (cds.First(); !cds.Eof(); cds.Next(), ++i) {
        EXPECT_EQ(cds.FieldByName("Poltrona").AsInteger(), i + 1);
        EXPECT_EQ(cds.FieldByName("Tipo").AsString(), tipos[i]);
    }
}

// The rule look-up's answer: the absolute band prices turned into differences from the base.
void ConferirRegra(const bj::value& objeto)
{
    auto c = json::Unmarshal<TConsPrecificacaoV2>(objeto);
    // Stops here on a null object, since the checks below read through the pointer.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Precificacao_Id(), 1);
    // Comes from the rule's entry for seat 4, the one with -10 percent.
    EXPECT_TRUE(c->TemDescontoPoltrona());
    // The rule's own price replaces the 100 sent in the request and is the base for the band
    // differences.
    EXPECT_EQ(c->TarifaPrecificada(), rtl::Currency(80));
    // Worked from the rule's rows with base 80: "Ótimo" is 95 - 80 = 15 and "Mínimo" is 70 - 80 =
    // -10. The rule has no row for the band PrecoApNenhum, which stays 0.
    EXPECT_EQ(c->PrecoApOtimo(), rtl::Currency(15));
    EXPECT_EQ(c->PrecoApMinimo(), rtl::Currency(-10));
    EXPECT_EQ(c->PrecoApNenhum(), rtl::Currency(0));
    // The seat-space amounts are returned as stored, 12 and 5, without taking the base off.
    EXPECT_EQ(c->PrecoEspacoPanoramico(), rtl::Currency(12));
    EXPECT_EQ(c->PrecoEspacoMulher(), rtl::Currency(5));
    // rfind with position 0 can match only at the very start, so this checks how the text begins
    // and leaves the rest free to change.
    EXPECT_EQ(c->MemoriaDeCalculo().rfind("Regra 1 (Manhã), forma Aproveitamento, base 80,00.", 0), 0u)
        << c->MemoriaDeCalculo();
}

TEST_F(PrecificacaoPdv, SeatSpacesAndTheRuleOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    bj::value espacos = pdv.Execute("TSMPrecificacao.PrecificacaoPoltronaTipo", {100, 2});
    ASSERT_TRUE(espacos.as_object().contains("result")) << bj::serialize(espacos);
    ConferirPacoteDeEspacos(espacos.at("result").at(0));
    // Asks for seat 3 alone and has to agree with the third row of the packet checked above.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrecificacao.ConsPrecificacaoPoltronaTipo", {100, 2, 3})),
              R"({"result":["Espaço mulher"]})");

    bj::value regra = pdv.Execute("TSMPrecificacao.BuscarRegraPrecificacao", {Pedido()});
    ASSERT_TRUE(regra.as_object().contains("result")) << bj::serialize(regra);
    ConferirRegra(regra.at("result").at(0));
    // A plain yes or no for the same request that has just found rule 1.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrecificacao.VerificaSeExistePrecificacao", {Pedido()})),
              R"({"result":[true]})");
}

TEST_F(PrecificacaoPdv, SeatSpacesAndTheRuleOverRest)
{
    // Plain numbers fit in the path of a GET; the rule look-up below takes a whole object and is
    // therefore posted in the body.
    auto espacos = Get(servidor_->HttpPort, kRest + "TSMPrecificacao/PrecificacaoPoltronaTipo/100/2", Web());
    ASSERT_EQ(espacos.Status, 200) << espacos.Body;
    ConferirPacoteDeEspacos(espacos.Json());

    auto regra = Post("TSMPrecificacao", "BuscarRegraPrecificacao", Pedido());
    ASSERT_EQ(regra.Status, 200) << regra.Body;
    // The REST body is the object itself, with no "result" array around it as there is over TCP.
    ConferirRegra(bj::parse(regra.Body));
}

TEST_F(PrecificacaoPdv, OutsideServiceWithPricesAndWithAnErrorOverBothTransports)
{
    // The service gives its prices as text, with a decimal comma or with no decimals: "120,50" has
    // to become 120.5 and "131" to become 131.
    fake_->ResponderPrecos({{"Executivo", "120,50"}, {"Espaço Confort", "131"}});
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-02", "7")).as_object().contains("session"));
    bj::value r = pdv.Execute("TSMPrecificacaoVedidIrir.BuscarRegraPrecificacaoVedidIrir", {Pedido()});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    auto tcp = json::Unmarshal<TConsPrecificacaoV2>(r.at("result").at(0));
    EXPECT_EQ(tcp->PrecoCategoriaExecutivo(), rtl::Currency(120.5));
    EXPECT_EQ(tcp->PrecoEspacoConfort(), rtl::Currency(131));
    // A category that the service did not name keeps the price 0.
    EXPECT_EQ(tcp->PrecoCategoriaConvencional(), rtl::Currency(0));

    auto rest = Post("TSMPrecificacaoVedidIrir", "BuscarRegraPrecificacaoVedidIrir", Pedido());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(json::Unmarshal<TConsPrecificacaoV2>(bj::parse(rest.Body))->PrecoCategoriaExecutivo(),
              rtl::Currency(120.5));
    // One request for the TCP call and one for the REST call. The ASSERT also guards the index on
    // the next line.
    ASSERT_EQ(fake_->Pedidos().size(), 2u);
    // The request holds only the line's id, 1, yet the service receives the code "1001", so the
    // server has to look the code up first.
    EXPECT_EQ(fake_->Pedidos()[1].Valor("line"), "1001");

    // From here on the fake answers with status 500. The caller gets one fixed message in place of
    // the service's reply: over TCP as an error object, over REST as the same object with status
    // 500.
    fake_->ResponderCorpo("{}", 500);
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrecificacaoVedidIrir.BuscarRegraPrecificacaoVedidIrir", {Pedido()})),
              R"({"error":"RD: Falha ao carregar tarifa."})");
    auto erro = Post("TSMPrecificacaoVedidIrir", "BuscarRegraPrecificacaoVedidIrir", Pedido());
    EXPECT_EQ(erro.Status, 500);
    EXPECT_EQ(erro.Body, R"({"error":"RD: Falha ao carregar tarifa."})");
    // One line per failed call in the server's log of the service.
    std::ifstream in(servidor_->Home.File("log/PrecificacaoVedidIrir.txt"));
    std::string linha;
    int linhas = 0;
    // If the log file is absent the loop does not run and the count stays 0, so the last check
    // fails instead of passing unnoticed.
    while (std::getline(in, linha)) {
        ++linhas;
        EXPECT_NE(linha.find(" HTTP Error: 500 Internal Server Error"), std::string::npos) << linha;
    }
    // Two failed calls, one over each transport, give two lines; the successful calls earlier in
    // this test must not have added one.
    EXPECT_EQ(linhas, 2);
}

} // namespace
