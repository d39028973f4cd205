// The list confirmation served by korvane-servidor: a point of sale sends its request, its full
// priced-seat packet and its markings (TSMVendas.ConfirmarMarcacaoPoltrona), over REST and over TCP.
// Over TCP the answer carries every output and is decoded field by field; over REST the host's result
// hook answers the first output only (the request). A refused list answers its message alone on either
// transport.
#include "platform/rpc/Convert.h"
#include "platform/json/Marshal.h"
#include "tests/db/lista/ListaTeste.h"
#include "tests/db/motortarifa/MotorTarifaTeste.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

using e2e::Basic;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;
using namespace listatest;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const std::vector<Marcacao> kMarcacoes = {{"Nova", "Volta", 2}, {"Reservada", "Ida", 1}, {"Nova", "Ida", 3}};

class ConfirmacaoListaPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        ExecRaw(motortest::kRedeMotor);
        ExecRaw(motortest::kSubstitutoRegra);
        ExecRaw(kRedeVenda);
        // The network empties the settings: the web user of the REST calls again.
        ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebUser', 'web'), ('DataSnapWebPassword', 'Senha')");
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        korvane::test::RecarregarRotina("Proc_ConsDesconto1");
        ExecRaw("DROP DATABASE IF EXISTS MotorEco");
    }
    void SetUp() override { ReiniciarEstoque(); }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }

    static bj::array Argumentos()
    {
        return bj::array{json::Marshal(Pedido()), korvane::test::PacoteJson(korvane::test::PacotePassagem()),
                         korvane::test::PacoteJson(PacoteMarcacoes(kMarcacoes)),
                         korvane::test::PacoteJson(PacoteMarcacoes({})), false, false};
    }

    static Servidor* servidor_;
};

Servidor* ConfirmacaoListaPdv::servidor_ = nullptr;

// The answer [request, priced-seat packet, markings, connection markings, fMsg, result], decoded.
void ConfereResposta(const bj::array& r)
{
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[5], bj::value(true));
    EXPECT_EQ(r[4], bj::value(""));
    PacoteAberto p(r[1]);
    ASSERT_EQ(p.Linhas(), 2);
    // Every field of the client's packet comes back with its type.
    for (const auto& c : korvane::test::CamposPassagem()) EXPECT_EQ(p.Tipo(c.Nome), c.Tipo) << c.Nome;
    const struct {
        int poltrona, bilhete, semaforo;
        const char* sentido;
    } linhas[] = {{3, 1000, 76503, "Ida"}, {2, 1001, 76502, "Volta"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        p.Linha(i);
        EXPECT_EQ(p["Poltrona"].AsInteger(), linhas[i].poltrona);
        EXPECT_EQ(p["Marcacao_Sentido"].AsString(), linhas[i].sentido);
        EXPECT_EQ(p["Semaforo_Id"].AsInteger(), linhas[i].semaforo);
        EXPECT_EQ(p["Bilhete_Empresa"].AsString(), "00001");
        EXPECT_EQ(p["Bilhete_Modelo"].AsString(), "RODOV");
        EXPECT_EQ(p["Bilhete_Serie"].AsString(), "A");
        EXPECT_EQ(p["Bilhete_Numero"].AsInteger(), linhas[i].bilhete);
        EXPECT_EQ(p["Viagem_Id"].AsInteger(), 100);
        EXPECT_EQ(p["Linha_Codigo"].AsString(), "1001");
        EXPECT_EQ(p["Prefixo"].AsString(), "SP-BH");
        EXPECT_EQ(p["Origem_Nome"].AsString(), "0002 - São Paulo");
        EXPECT_EQ(p["Embarque_Nome"].AsString(), "0002 - São Paulo");
        EXPECT_EQ(p["Destino_Nome"].AsString(), "0005 - Belo Horizonte");
        EXPECT_EQ(p["Desembarque_Nome"].AsString(), "0005 - Belo Horizonte");
        EXPECT_EQ(p["DataHoraViagem"].AsDateTime().Value, kViagem.Value);
        EXPECT_EQ(p["TarifaTela"].AsCurrency(), rtl::Currency(100));
        EXPECT_EQ(p["TarifaPadrao"].AsCurrency(), p["TarifaTela"].AsCurrency());
        EXPECT_EQ(p["TarifaReal"].AsCurrency(), rtl::Currency(100));
        EXPECT_EQ(p["TaxaEmbarque"].AsCurrency(), rtl::Currency(5));
        EXPECT_EQ(p["TaxaEmbarqueTemp"].AsCurrency(), rtl::Currency(5));
        EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), 12.0);
        EXPECT_DOUBLE_EQ(p["Outros"].AsFloat(), 4.5);
        EXPECT_EQ(p["MotivoViagem"].AsString(), "Lazer");
        EXPECT_FALSE(p["Registrada"].AsBoolean());
        EXPECT_EQ(p.NaoNulos(korvane::test::CamposIntocadosPassagem()), std::vector<std::string>{});
        EXPECT_TRUE(p.Nulo("SeguroViagem"));
        EXPECT_TRUE(p.Nulo("eOperacaoSimultanea"));
    }
    // The markings come back as they were read, all three rows in their order.
    PacoteAberto m(r[2]);
    ASSERT_EQ(m.Linhas(), 3);
    EXPECT_EQ(m["Poltrona"].AsInteger(), 2);
}

const char* const kCancelado =
    "Operação não permitida porque o impresso está cancelado.\rEmpresa: 00001, Modelo: RODOV, Série: A, Número: 1001.";

} // namespace

TEST_F(ConfirmacaoListaPdv, AListIsConfirmedOverRestAndOverTcp)
{
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22ConfirmarMarcacaoPoltrona%22/",
                               Web(), bj::serialize(bj::object{{"_parameters", Argumentos()}}), 20s);
    // The host's REST result hook answers the first output alone: the request, as it was sent.
    ASSERT_EQ(r.Status, 200) << r.Body;
    const bj::value corpo = bj::parse(r.Body);
    EXPECT_EQ(corpo.at("type"), bj::value("uTipo.THorarioConfirmar"));
    const bj::value& campos = corpo.at("fields");
    EXPECT_EQ(campos.at("Bilhete_Inicial"), bj::value(1000));
    EXPECT_EQ(campos.at("Modelo_Codigo"), bj::value("RODOV"));
    EXPECT_EQ(campos.at("FImpresso").at("fields").at("Bilhete_Numero"), bj::value(0)); // not the call's object

    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value t = pdv.Execute("TSMVendas.ConfirmarMarcacaoPoltrona", Argumentos());
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    ConfereResposta(t.at("result").as_array());
}

TEST_F(ConfirmacaoListaPdv, ARefusedListAnswersItsMessageOnEitherTransport)
{
    ExecRaw("UPDATE Produto SET ControlaEstoque = 1 WHERE Id = 76000;"
            "INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Cancelado) VALUES"
            " (76000, 76000, 1000, 2, 0), (76001, 76000, 1001, 2, 1)");
    auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22ConfirmarMarcacaoPoltrona%22/",
                               Web(), bj::serialize(bj::object{{"_parameters", Argumentos()}}), 20s);
    EXPECT_NE(r.Status, 200);
    EXPECT_EQ(bj::parse(r.Body), (bj::value{{"error", kCancelado}})) << r.Body;

    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    EXPECT_EQ(pdv.Execute("TSMVendas.ConfirmarMarcacaoPoltrona", Argumentos()), (bj::value{{"error", kCancelado}}));
}
