// The fare engine served by korvane-servidor, called as a point of sale calls it over TCP and as a web
// client over REST: both generations on the discount path with a rule and per-seat discounts, the
// returned fields and lists one by one, and the silent abort as the client sees it.
#include "common/uTipo/Tarifa.h"
#include "platform/json/Marshal.h"
#include "tests/db/motortarifa/MotorTarifaTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

namespace bj = boost::json;
using namespace std::chrono_literals;
using e2e::Basic;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using rtl::Currency;

namespace {

// Post puts the class, then the method between %22 (an encoded double quote) after this prefix, so
// the earlier method is reached at /datasnap/rest/TSMPrecificacao/%22BuscarTarifaDesconto%22/.
const std::string kRest = "/datasnap/rest/";

Currency C(double v) { return Currency(v); }

class MotorTarifaPdv : public ::testing::Test {
protected:
    // The database is prepared before the server process is created, so the server starts on
    // finished tables. One process then serves the whole suite; only the rule's answers and the
    // seat discounts are set again for each test.
    static void SetUpTestSuite()
    {
        ExecRaw(motortest::kRedeMotor);
        ExecRaw(motortest::kSubstitutoRegra);
        ExecRaw("DELETE FROM ControleSessaoDatasnap; DELETE FROM Seccionamentopdv;");
        korvane::test::Cenario().Agencia(9, "001", "Agência Centro").AcessoPdv().Gravar();
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // The server goes before the routine is reloaded and MotorEco is dropped, so it cannot be
        // working on them meanwhile. If the setup failed before creating it, the pointer is still
        // null and the delete does nothing.
        delete servidor_;
        servidor_ = nullptr;
        motortest::RecarregarRotina("Proc_ConsDesconto1");
        // The rows are deleted before the counter is reset because MySQL does not take
        // AUTO_INCREMENT below the highest Id still in the table.
        ExecRaw("DROP DATABASE IF EXISTS MotorEco; DELETE FROM LinhaRecurso; ALTER TABLE LinhaRecurso AUTO_INCREMENT = 1;");
    }
    void SetUp() override
    {
        // The silent-abort test adds a row with Falha = 1, which would otherwise stay for
        // whichever test runs next, so the answers are emptied before the normal one is set up.
        ExecRaw("DELETE FROM MotorEco.Resposta");
        motortest::Responder({11, "Líquida", 15});
        // Seat 3 gets 10 off and seat 4 nothing. On the fare of 100 this gives 90 for seat 3, the
        // lowest price ConferirTrecho expects, while the rule's 15 gives 85.
        motortest::DescontosPoltrona({{3, 10}, {4, 0}});
    }

    // The credentials travel with each request, so no session is opened first. The body is either
    // an object with "_parameters" holding several arguments or, for a single argument, that
    // object itself.
    static e2e::RawHttpReply Post(const std::string& metodo, const std::string& corpo)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", kRest + "TSMPrecificacao/%22" + metodo + "%22/",
                                 {{"Authorization", Basic("web", "Senha")}}, corpo, 20s);
    }

    static inline e2e::Servidor* servidor_ = nullptr;
};

std::shared_ptr<TTarifaV2> Anterior()
{
    // The same leg in the earlier request: the two share every field they both have.
    auto v1 = json::Marshal(motortest::Trecho());
    // This must stay a reference: the new "type" has to land in v1 itself, which is what gets
    // decoded below. On a copy the request would keep the tag of the current generation.
    bj::object& o = v1.as_object();
    o["type"] = "uTipo.TTarifaV2";
    return json::Unmarshal<TTarifaV2>(v1);
}

// What both generations answer for the leg, field by field.
template <class T>
void ConferirTrecho(const T& t)
{
    EXPECT_EQ(t.Tarifa(), C(100));
    EXPECT_EQ(t.TarifaCalc(), C(100));
    EXPECT_EQ(t.TarifaReferencial(), C(110));
    EXPECT_EQ(t.TaxaEmbarque(), C(5));
    EXPECT_EQ(t.Seguro(), Currency());
    EXPECT_EQ(t.Pedagio(), Currency());
    EXPECT_EQ(t.Balsa(), Currency());
    EXPECT_EQ(t.Adicional(), C(1.5));
    EXPECT_EQ(t.LinhaTarifa(), "1001");
    EXPECT_EQ(t.KmTotal(), C(585));
    // The two discounts are each taken from 100 and not stacked: the fare to pay is 100 - 10 = 90
    // from seat 3, the promotional fare 100 - 15 = 85 from the rule. Stacking them would give 75
    // or 76.50.
    EXPECT_EQ(t.TarifaPagar(), C(90));
    EXPECT_EQ(t.TarifaItinerario(), C(90));
    EXPECT_EQ(t.TarifaMax(), C(90));
    EXPECT_EQ(t.TarifaPromocional(), C(85));
    EXPECT_TRUE(t.eTarifaPromocional());
    EXPECT_EQ(t.TarifaPromocionalMsgVigencia(), "Válido até 31/03");
    EXPECT_EQ(t.DescontoValor(), C(15));
    EXPECT_EQ(t.TarifaMenorPreco(), C(90));
    EXPECT_EQ(t.MenorPoltrona(), 3);
    EXPECT_EQ(t.PoltronaPercentagem(), Currency());
    EXPECT_FALSE(t.ePrecificacao());
    EXPECT_EQ(t.Precificacao_Id(), 0);
    // The seat prices include the boarding tax of 5 but not the additional of 1.50: seat 3 is 100
    // - 10 + 5 = 95 and seat 4 is 100 + 5 = 105. Seats have two digits and amounts a decimal
    // comma.
    EXPECT_EQ(t.ListaTarifaPoltrona(), "03=95,00;04=105,00");
    // The same prices, each followed by "&" and the seat's discount; a seat without one still
    // shows 0,00.
    EXPECT_EQ(t.DescontoPoltrona(), "03=95,00&10,00;04=105,00&0,00");
    // Unlike the seat lists, the category price leaves the boarding tax out: 90, not 95.
    EXPECT_EQ(t.ListaTarifaCategoria(), "01=90,00");
    EXPECT_EQ(t.ListaTarifaPrecificada(), "");
    EXPECT_EQ(t.ListaPrecoApOtimo(), "");
    // An ASSERT here leaves only this helper, not the calling test. It guards the dereferences
    // that follow, and the caller goes on with its own checks.
    ASSERT_TRUE(t.Efetivo());
    EXPECT_EQ(t.Efetivo()->Id(), 11);
    EXPECT_EQ(t.Efetivo()->Descricao(), "Promoção");
    EXPECT_EQ(t.Efetivo()->TipoTarifa(), "Líquida");
    EXPECT_EQ(t.Efetivo()->Percentagem(), C(15));
    EXPECT_EQ(t.Efetivo()->MsgPassagem(), "Boa viagem");
    ASSERT_TRUE(t.DescontoProgressivo());
    EXPECT_EQ(t.DescontoProgressivo()->Tarifa, Currency()); // a rule that is not progressive: the seats clear it
    EXPECT_EQ(t.DescontoProgressivo()->DescEfetivo, Currency());
    ASSERT_TRUE(t.AdicionalLista());
    ASSERT_EQ(t.AdicionalLista()->Count(), 1);
    EXPECT_EQ((*t.AdicionalLista())[0]->FId, 1);
    EXPECT_EQ((*t.AdicionalLista())[0]->FDescricao, "Conveniência");
    EXPECT_EQ((*t.AdicionalLista())[0]->FValor, C(1.5));
    ASSERT_TRUE(t.TarifaCalculada());
    // The fare to record follows the rule (85), not the seat price (90) that TarifaPagar answers.
    EXPECT_EQ(t.TarifaCalculada()->TarifaGravar(), C(85));
    EXPECT_EQ(t.TarifaCalculada()->TarifaReal(), C(100));
}

TEST_F(MotorTarifaPdv, BothGenerationsOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    bj::value r = pdv.Execute("TSMPrecificacao.BuscarTarifaDescontoV1", {json::Marshal(motortest::Trecho()), true});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& saida = r.at("result").as_array();
    // The priced request comes first and the success flag second. The earlier method answers the
    // same pair although it is sent a single argument.
    ASSERT_EQ(saida.size(), 2u);
    EXPECT_EQ(saida[1], bj::value(true));
    auto atual = json::Unmarshal<TTarifaV1>(saida[0]);
    ASSERT_TRUE(atual);
    ConferirTrecho(*atual);
    // The percentage is checked outside ConferirTrecho because the generations differ here: the
    // current method fills in 15.
    EXPECT_EQ(atual->DescontoPercentagem(), C(15));
    EXPECT_FALSE(atual->ePrecificacaoVedidIrir());
    EXPECT_EQ(atual->ListaPoltrona(), "");

    bj::value a = pdv.Execute("TSMPrecificacao.BuscarTarifaDesconto", {json::Marshal(Anterior())});
    ASSERT_TRUE(a.as_object().contains("result")) << bj::serialize(a);
    ASSERT_EQ(a.at("result").as_array().size(), 2u);
    EXPECT_EQ(a.at("result").at(1), bj::value(true));
    auto anterior = json::Unmarshal<TTarifaV2>(a.at("result").at(0));
    ASSERT_TRUE(anterior);
    ConferirTrecho(*anterior);
    EXPECT_EQ(anterior->DescontoPercentagem(), Currency()); // the earlier method leaves it as sent
}

TEST_F(MotorTarifaPdv, BothGenerationsOverRest)
{
    bj::array parametros{json::Marshal(motortest::Trecho()), true};
    auto r = Post("BuscarTarifaDescontoV1", bj::serialize(bj::object{{"_parameters", parametros}}));
    ASSERT_EQ(r.Status, 200) << r.Body;
    // The REST answer is the first output: the priced request.
    auto atual = json::Unmarshal<TTarifaV1>(bj::parse(r.Body));
    ASSERT_TRUE(atual);
    ConferirTrecho(*atual);

    // The only argument is posted bare, without the "_parameters" wrapper that the two-argument
    // call above needs.
    auto a = Post("BuscarTarifaDesconto", bj::serialize(json::Marshal(Anterior())));
    ASSERT_EQ(a.Status, 200) << a.Body;
    auto anterior = json::Unmarshal<TTarifaV2>(bj::parse(a.Body));
    ASSERT_TRUE(anterior);
    ConferirTrecho(*anterior);
}

TEST_F(MotorTarifaPdv, NoFareAndTheSilentAbortAsTheClientSeesThem)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-02", "7")).as_object().contains("session"));
    auto semTarifa = motortest::Trecho();
    // Only the boarding point changes. A missing fare is an ordinary answer, with "result"
    // present, the flag false and the text in MsgErro, whereas the abort below arrives as "error".
    semTarifa->SetEmbarque_Codigo("0003");
    bj::value r = pdv.Execute("TSMPrecificacao.BuscarTarifaDescontoV1", {json::Marshal(semTarifa), true});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(r.at("result").at(1), bj::value(false));
    EXPECT_EQ(json::Unmarshal<TTarifaV1>(r.at("result").at(0))->MsgErro(), "Tarifa não disponível para origem x destino.");

    ExecRaw("INSERT INTO MotorEco.Resposta (Falha) VALUES (1)");
    bj::value erro = pdv.Execute("TSMPrecificacao.BuscarTarifaDescontoV1", {json::Marshal(motortest::Trecho()), true});
    ASSERT_TRUE(erro.as_object().contains("error")) << bj::serialize(erro);
    EXPECT_EQ(erro.at("error"), bj::value("Operation aborted"));
    bj::array parametros{json::Marshal(motortest::Trecho()), true};
    auto rest = Post("BuscarTarifaDescontoV1", bj::serialize(bj::object{{"_parameters", parametros}}));
    EXPECT_EQ(rest.Status, 500);
    EXPECT_NE(rest.Body.find("Operation aborted"), std::string::npos) << rest.Body;
    // The client must see just the generic abort text; the detail of the failed rule may not
    // appear in the answer.
    EXPECT_EQ(rest.Body.find("regra indisponível"), std::string::npos) << rest.Body;
}

} // namespace
