// The third dynamic-pricing confirmation served by korvane-servidor on the fare engine's small network,
// called as a point of sale calls it: over TCP the request, the priced-seat packet, fMsg and the
// result come back, and the packet is read field by field; over REST the answer is the first output
// alone, the request with the printed-form identity. One refusal per transport.
#include "common/uTipo/Horario.h"
#include "platform/json/Marshal.h"
#include "tests/db/dinamica/DinamicaDados.h"
#include "tests/db/motortarifa/MotorTarifaTeste.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;
using korvane::test::PacoteJson;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

const char* const kMetodo = "ConfirmarMarcacaoPoltronaFastPrecificacaoV3";

class ConfirmacaoPrecificacaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        ExecRaw(motortest::kRedeMotor);
        ExecRaw(motortest::kSubstitutoRegra);
        ExecRaw(dinamicatest::kRedeVenda);
        ExecRaw("DELETE FROM Seccionamentopdv;"
                " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebUser', 'web'), ('DataSnapWebPassword', 'Senha')");
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
        korvane::test::RecarregarRotina("Proc_ConsDesconto1");
        ExecRaw("DROP DATABASE IF EXISTS MotorEco");
    }

    // Seat 3 with the fare class 3.3333 %.
    static bj::value Pedido(const std::string& embarque = "0002")
    {
        auto p = dinamicatest::Pedido<THorarioConfirmarFastPrecificacaoV3>();
        p->Embarque_Codigo = embarque;
        p->ClasseTarifaria_Id = 7;
        p->ClasseTarifaria_Descricao = "Janela";
        p->ClasseTarifaria_Tipo = "Acréscimo";
        p->ClasseTarifaria_Percentual = rtl::Currency(3.3333);
        return korvane::test::PedidoJson(p);
    }
    // The request as it came back, in the form the test wrote it (the wire writes a whole double as 0).
    static bj::value Normal(const bj::value& v)
    {
        return json::Marshal(json::Unmarshal<THorarioConfirmarFastPrecificacaoV3>(v));
    }

    static e2e::RawHttpReply Post(const bj::value& pedido, const bj::array& pacote)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST",
                                 std::string("/datasnap/rest/TSMVendas/%22") + kMetodo + "%22/",
                                 {{"Authorization", Basic("web", "Senha")}},
                                 bj::serialize(bj::object{{"_parameters", bj::array{pedido, pacote}}}), 20s);
    }

    static inline Servidor* servidor_ = nullptr;
};

} // namespace

TEST_F(ConfirmacaoPrecificacaoPdv, TheFullPacketOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    const bj::value pedido = Pedido();
    const bj::value r = pdv.Execute(std::string("TSMVendas.") + kMetodo, {pedido, PacoteJson(korvane::test::PacotePassagem())});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& resposta = r.at("result").as_array(); // the request, the packet, fMsg, the result
    ASSERT_EQ(resposta.size(), 4u);
    EXPECT_EQ(resposta[2], bj::value(""));
    EXPECT_EQ(resposta[3], bj::value(true));

    // The request back, with the printed-form identity of the seat.
    const auto volta = json::Unmarshal<THorarioConfirmarFastPrecificacaoV3>(resposta[0]);
    ASSERT_TRUE(volta && volta->FImpresso);
    EXPECT_EQ(volta->FImpresso->Empresa_Codigo, "00001");
    EXPECT_EQ(volta->FImpresso->Modelo_Codigo, "RODOV");
    EXPECT_EQ(volta->FImpresso->Bilhete_Numero, 78100);
    EXPECT_EQ(volta->Origem_Codigo, "0002");

    PacoteAberto p(resposta[1]);
    ASSERT_EQ(p.Linhas(), 1);
    // Types as the point of sale defined them.
    for (const auto& c : korvane::test::CamposPassagem()) EXPECT_EQ(p.Tipo(c.Nome), c.Tipo) << c.Nome;

    const std::pair<const char*, const char*> textos[] = {
        {"Empresa_Codigo", "00001"}, {"Linha_Codigo", "1001"}, {"Linha_Descricao", "São Paulo - Belo Horizonte"},
        {"Prefixo", "SP-BH"}, {"Sentido", "Ida"}, {"Marcacao_Sentido", "Ida"}, {"Categoria_Codigo", "01"},
        {"Origem_Codigo", "0002"}, {"Destino_Codigo", "0005"}, {"Embarque_Codigo", "0002"},
        {"Desembarque_Codigo", "0005"}, {"Origem_Nome", "0002 - São Paulo"}, {"Destino_Nome", "0005 - Belo Horizonte"},
        {"Embarque_Nome", "0002 - São Paulo"}, {"Desembarque_Nome", "0005 - Belo Horizonte"},
        {"MotivoViagem", "Lazer"}, {"Bilhete_Empresa", "00001"}, {"Bilhete_Modelo", "RODOV"}, {"Bilhete_Serie", "A"},
        {"ClasseTarifaria_Descricao", "Janela"}, {"ClasseTarifaria_Tipo", "Acréscimo"},
        {"Tipo", ""}, {"DescontoMsgPassagem", ""},
    };
    for (const auto& [campo, valor] : textos) EXPECT_EQ(p[campo].AsString(), valor) << campo;
    const std::pair<const char*, int> inteiros[] = {{"Viagem_Id", 100},          {"Poltrona", 3},
                                                    {"Bilhete_Numero", 78100},   {"Semaforo_Id", 78003},
                                                    {"ClasseTarifaria_Id", 7}};
    for (const auto& [campo, valor] : inteiros) EXPECT_EQ(p[campo].AsInteger(), valor) << campo;
    EXPECT_EQ(p["DataHoraSaida"].AsDateTime().Value, dinamicatest::kViagem.Value);
    EXPECT_EQ(p["DataHoraViagem"].AsDateTime().Value, dinamicatest::kViagem.Value);
    EXPECT_EQ(p["DataVenda"].AsDateTime().Value,
              rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(9, 15, 0, 0)).Value);
    EXPECT_FALSE(p["Registrada"].AsBoolean());

    // Money to the ten-thousandth: the fare 100.00 with the fare class's 3.3333 shown and kept, the
    // boarding fee 5.00 and the additional fare 1.50 of the leg.
    const std::pair<const char*, double> moedas[] = {
        {"TarifaReal", 100},      {"TarifaPromocional", 100},      {"DescontoValor", 0},
        {"TarifaTela", 103.3333}, {"TarifaPadrao", 103.3333},      {"ClasseTarifaria_Percentual", 3.3333},
        {"ClasseTarifaria_ValorAcrescimo", 3.3333},                {"TaxaEmbarque", 5},
        {"TaxaEmbarqueTemp", 5},  {"Seguro", 0},                   {"Adicional", 1.5},
        {"AdicionalTemp", 1.5},
        {"DescontoAutorizado", 0}, {"DescontoLimite", 0},
    };
    for (const auto& [campo, valor] : moedas) EXPECT_EQ(p[campo].AsCurrency(), rtl::Currency(valor)) << campo;
    EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), 12.40);
    EXPECT_DOUBLE_EQ(p["Outros"].AsFloat(), 4.65);
    EXPECT_DOUBLE_EQ(p["SeguroViagem"].AsFloat(), 0);
    EXPECT_DOUBLE_EQ(p["ValorTotalPago"].AsFloat(), 0);

    // Left alone: the pass holder's fields of a seat without a pass, TarifaGravar of a full fare, the
    // simultaneous operation and every field the point of sale keeps for itself.
    for (const char* campo : {"Passageiro_Nome", "Pessoa_Id", "TarifaGravar", "eOperacaoSimultanea"})
        EXPECT_TRUE(p.Nulo(campo)) << campo;
    EXPECT_EQ(p.NaoNulos(korvane::test::CamposIntocadosPassagem()), std::vector<std::string>{});

    // A refusal: the message alone.
    const bj::value recusa = pdv.Execute(std::string("TSMVendas.") + kMetodo,
                                         {pedido, PacoteJson(korvane::test::PacotePassagem({.Sem = {"SeguroViagem"}}))});
    EXPECT_EQ(bj::serialize(recusa), R"({"error":"Field 'SeguroViagem' not found"})");
}

TEST_F(ConfirmacaoPrecificacaoPdv, TheRequestBackOverRest)
{
    const bj::value pedido = Pedido();
    auto r = Post(pedido, PacoteJson(korvane::test::PacotePassagem()));
    ASSERT_EQ(r.Status, 200) << r.Body;
    const auto volta = json::Unmarshal<THorarioConfirmarFastPrecificacaoV3>(bj::parse(r.Body));
    ASSERT_TRUE(volta && volta->FImpresso && volta->DadosHorario);
    EXPECT_EQ(volta->FImpresso->Serie_Codigo, "A");
    EXPECT_EQ(volta->FImpresso->Bilhete_Numero, 78100);
    EXPECT_EQ(volta->DadosHorario->Viagem_Id, 100);
    // Apart from the identity written into FImpresso, the request comes back as sent.
    auto enviado = json::Unmarshal<THorarioConfirmarFastPrecificacaoV3>(pedido);
    *enviado->FImpresso = *volta->FImpresso;
    EXPECT_EQ(Normal(bj::parse(r.Body)), json::Marshal(enviado));

    // A request without an object: a plain error.
    auto recusa = Post(bj::value(nullptr), PacoteJson(korvane::test::PacotePassagem()));
    EXPECT_EQ(recusa.Status, 500);
    EXPECT_EQ(bj::parse(recusa.Body).at("error"), bj::value("Requisição de confirmação não informada."));
}
