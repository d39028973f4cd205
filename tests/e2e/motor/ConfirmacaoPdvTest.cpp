// The point of sale's seat confirmation served by korvane-servidor, over TCP as the point of sale
// calls it: the full packet sent, the answer decoded field by field (types, identity, "code - name"
// stop names, fares, fees, taxes, TarifaPadrao = TarifaTela, untouched fields null); over REST, whose
// answer is the first output alone (the request, as sent); one refusal per transport.
#include "tests/db/motor/ConfirmacaoTeste.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

namespace bj = boost::json;
using namespace std::chrono_literals;
using e2e::Basic;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;
using rtl::Currency;

namespace {

Currency C(double v) { return Currency(v); }

class ConfirmacaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ExecRaw(motortest::kRedeMotor);
        ExecRaw(motortest::kSubstitutoRegra);
        ExecRaw(motorconf::kRedeVenda);
        ExecRaw("DELETE FROM ControleSessaoDatasnap; DELETE FROM Seccionamentopdv;"
                " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebUser', 'web'), ('DataSnapWebPassword', 'Senha')");
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        korvane::test::RecarregarRotina("Proc_ConsDesconto1");
        ExecRaw("DROP DATABASE IF EXISTS MotorEco");
    }
    void SetUp() override { motorconf::ReiniciarNumeracao(); }

    // A BPe seat of company 00001 boarding at Campinas (the leg 0003 x 0005 is priced: 33.33, no
    // boarding fee there).
    static motorconf::Pedido Pedido()
    {
        auto p = motorconf::PedidoPadrao();
        p->Modelo_Codigo = "BPE";
        p->Embarque_Codigo = "0003";
        return p;
    }

    static e2e::RawHttpReply Post(const bj::value& pedido, const bj::value& pacote)
    {
        bj::object corpo;
        corpo["_parameters"] = bj::array{pedido, pacote};
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22ConfirmarMarcacaoPoltronaPDV%22/",
                                 {{"Authorization", Basic("web", "Senha")}}, bj::serialize(corpo), 20s);
    }

    // The answer row, field by field.
    static void ConferirLinha(const bj::value& pacote)
    {
        PacoteAberto r(pacote);
        ASSERT_EQ(r.Linhas(), 1);
        // types as the client defined them
        EXPECT_EQ(r.Tipo("TarifaTela"), data::ftCurrency);
        EXPECT_EQ(r.Tipo("ICMS"), data::ftFloat);
        EXPECT_EQ(r.Tipo("Bilhete_Numero"), data::ftInteger);
        // identity: the second series answer
        EXPECT_EQ(r["Bilhete_Empresa"].AsString(), "00001");
        EXPECT_EQ(r["Bilhete_Modelo"].AsString(), "BPE0002SP");
        EXPECT_EQ(r["Bilhete_Serie"].AsString(), "    1"); // as the ticket record stores it
        EXPECT_EQ(r["Bilhete_Numero"].AsInteger(), 1002);
        // trip and stops
        EXPECT_EQ(r["Viagem_Id"].AsInteger(), 100);
        EXPECT_EQ(r["Linha_Codigo"].AsString(), "1001");
        EXPECT_EQ(r["Origem_Nome"].AsString(), "0002 - São Paulo");
        EXPECT_EQ(r["Embarque_Nome"].AsString(), "0003 - Campinas");
        EXPECT_EQ(r["Destino_Nome"].AsString(), "0005 - Belo Horizonte");
        EXPECT_EQ(r["Desembarque_Nome"].AsString(), "0005 - Belo Horizonte");
        EXPECT_EQ(r["Poltrona"].AsInteger(), 4);
        // money
        EXPECT_EQ(r["TarifaReal"].AsCurrency(), C(33.33));
        EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(33.33));
        EXPECT_EQ(r["TarifaPadrao"].AsCurrency(), r["TarifaTela"].AsCurrency());
        EXPECT_EQ(r["TaxaEmbarque"].AsCurrency(), C(0));
        EXPECT_EQ(r["TaxaEmbarqueTemp"].AsCurrency(), C(0));
        EXPECT_DOUBLE_EQ(r["ICMS"].AsFloat(), 4.0);  // 12 % of 33.33 = 3.9996
        EXPECT_DOUBLE_EQ(r["Outros"].AsFloat(), 1.5); // 4.5 % of 33.33 = 1.49985
        EXPECT_FALSE(r["Registrada"].AsBoolean());
        EXPECT_EQ(r["Semaforo_Id"].AsInteger(), 75555);
        // what no confirmation touches comes back null
        EXPECT_EQ(r.NaoNulos(korvane::test::CamposIntocadosPassagem()), std::vector<std::string>{});
    }

    static inline e2e::Servidor* servidor_ = nullptr;
};

TEST_F(ConfirmacaoPdv, OverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value pedido = korvane::test::PedidoJson(Pedido());
    bj::value r = pdv.Execute("TSMVendas.ConfirmarMarcacaoPoltronaPDV",
                              {pedido, korvane::test::PacoteJson(korvane::test::PacotePassagem())});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& resposta = r.at("result").as_array(); // the request, the packet, fMsg, the result
    ASSERT_EQ(resposta.size(), 4u);
    ConferirLinha(resposta[1]);
    EXPECT_EQ(resposta[2], bj::value(""));
    EXPECT_EQ(resposta[3], bj::value(true));

    // A balance one cent short of the seat: itinerary value 100.00 less the additional 1.50, plus the
    // boarding fee 5.00 and the additional 1.50.
    auto curto = Pedido();
    curto->Embarque_Codigo = "0002";
    curto->Contrato->Id = 75020;
    curto->Contrato->Origem_Codigo = "0002";
    curto->Contrato->Destino_Codigo = "0005";
    curto->Contrato->Itinerario_Valor = C(100);
    curto->Contrato->Saldo = C(104.99);
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ConfirmarMarcacaoPoltronaPDV",
                                        {korvane::test::PedidoJson(curto),
                                         korvane::test::PacoteJson(korvane::test::PacotePassagem())})),
              R"({"error":"Saldo insuficiente."})");
}

TEST_F(ConfirmacaoPdv, OverRest)
{
    auto r = Post(korvane::test::PedidoJson(Pedido()), korvane::test::PacoteJson(korvane::test::PacotePassagem()));
    ASSERT_EQ(r.Status, 200) << r.Body;
    const bj::value corpo = bj::parse(r.Body);
    EXPECT_EQ(json::Marshal(json::Unmarshal<THorarioConfirmarFastPrecificacao>(corpo)),
              json::Marshal(json::Unmarshal<THorarioConfirmarFastPrecificacao>(korvane::test::PedidoJson(Pedido()))));
    EXPECT_EQ(motorconf::UltimoBilhete("00001", "BPE0002SP"), 1002);

    // A packet without TarifaTela fails in the point of sale's words.
    korvane::test::OpcoesPacotePassagem sem;
    sem.Sem = {"TarifaTela"};
    auto recusa = Post(korvane::test::PedidoJson(Pedido()), korvane::test::PacoteJson(korvane::test::PacotePassagem(sem)));
    EXPECT_EQ(recusa.Status, 500);
    EXPECT_EQ(bj::parse(recusa.Body).at("error"), bj::value("Field 'TarifaTela' not found"));
}

} // namespace
