// The seat-marking check served by korvane-servidor, with the request in the platform's object form:
// over TCP as the point of sale calls it (the request back, fMsg and the result), and over REST, which
// answers with the first output alone (the request) or the refusal.
#include "common/uTipo/Horario.h"
#include "platform/json/Marshal.h"
#include "tests/db/vendas/MarcacaoDados.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

class MarcacaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        marcacaotest::ReiniciarTabelas();
        korvane::test::ExecRaw("DELETE FROM ControleSessaoDatasnap; DELETE FROM Seccionamentopdv;"
                               "INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1');"
                               "INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebUser', 'web'),"
                               " ('DataSnapWebPassword', 'Senha')");
        marcacaotest::Bilhete(1, "11", "0"); // one of the two senior seats taken
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    // A free senior marking of one seat of tomorrow's 08:00 departure, at agency 0002; seats 07 and 08
    // are the senior ones.
    static std::shared_ptr<THorarioMarcarPoltronaFast> Idoso(int poltrona)
    {
        auto p = std::make_shared<THorarioMarcarPoltronaFast>();
        TDadosConsultaHorario_V2& h = *p->DadosHorario;
        h.DataHoraInicial = h.DataHoraSaida = h.DataHoraViagem = marcacaotest::Partida();
        h.Linha_Codigo = "1001";
        h.Sentido = "Ida";
        h.Viagem_Id = 1;
        h.Categoria = "06";
        h.PoltronaEspecialIdoso = h.PoltronaEspecialJovem = 2;
        p->Embarque_Codigo = p->Origem_Codigo = "0002";
        p->Desembarque_Codigo = p->Destino_Codigo = "0003";
        p->PoltronaEspecialIdosoIdent = "07,08";
        p->QuantidadePoltronaIdosoIdentDisp = 2;
        p->QuantidadePoltronaMarcadaNova = 1;
        p->MultiplicadorBeneficioOperacaoSimultanea = 1;
        p->PoltronaSelecionada = poltrona;
        p->Sessao->Seccionamento_Id = 2;
        p->Sessao->Seccionamento_Codigo = "0002";
        p->TiposDeBilhetes->IdosoGratuito = true;
        return p;
    }

    // A request as it came back, in the form the test wrote it (the wire writes a whole double as 0).
    static bj::value Normal(const bj::value& v) { return json::Marshal(json::Unmarshal<THorarioMarcarPoltronaFast>(v)); }

    static e2e::RawHttpReply Post(const bj::value& pedido)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22HorarioMarcarPoltronaFast%22/",
                                 {{"Authorization", Basic("web", "Senha")}}, bj::serialize(pedido), 20s);
    }

    static inline Servidor* servidor_ = nullptr;
};

} // namespace

TEST_F(MarcacaoPdv, FreeSeniorMarkingOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // On a senior seat: accepted, the request back as sent.
    const bj::value pedido = json::Marshal(Idoso(7));
    bj::value r = pdv.Execute("TSMVendas.HorarioMarcarPoltronaFast", {pedido});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& resposta = r.at("result").as_array(); // the request, fMsg, the result
    ASSERT_EQ(resposta.size(), 3u);
    EXPECT_EQ(Normal(resposta[0]), pedido);
    EXPECT_EQ(resposta[1], bj::value(""));
    EXPECT_EQ(resposta[2], bj::value(true));

    // Both senior seats taken: a soft verdict.
    marcacaotest::Bilhete(2, "11", "0");
    r = pdv.Execute("TSMVendas.HorarioMarcarPoltronaFast", {pedido});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(r.at("result").at(1), bj::value("Já foram marcadas todas poltronas especiais disponíveis para este horário."));
    EXPECT_EQ(r.at("result").at(2), bj::value(false));
    korvane::test::ExecRaw("DELETE FROM MyOrb.MSGPA50 WHERE Id = 2");

    // Another seat: refused.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.HorarioMarcarPoltronaFast", {json::Marshal(Idoso(9))})),
              R"({"error":"A poltrona 9 não está disponível para esta operação.\rMarque primeiramente todas as poltronas obrigatórias."})");
}

TEST_F(MarcacaoPdv, FreeSeniorMarkingOverRest)
{
    const bj::value pedido = json::Marshal(Idoso(7));
    auto r = Post(pedido);
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(Normal(bj::parse(r.Body)), pedido);

    auto recusa = Post(json::Marshal(Idoso(9)));
    EXPECT_EQ(recusa.Status, 500);
    EXPECT_EQ(bj::parse(recusa.Body).at("error"),
              bj::value("A poltrona 9 não está disponível para esta operação.\rMarque primeiramente todas as poltronas "
                        "obrigatórias."));

    auto estudante = Idoso(7);
    estudante->TiposDeBilhetes->IdosoGratuito = false;
    estudante->TiposDeBilhetes->Estudante = true;
    marcacaotest::Parametro("HabilitarAtendimentoDeEstudante", "N");
    auto semEstudante = Post(json::Marshal(estudante));
    marcacaotest::Parametro("HabilitarAtendimentoDeEstudante", "S");
    EXPECT_EQ(semEstudante.Status, 500);
    EXPECT_EQ(bj::parse(semEstudante.Body).at("error"), bj::value("Atendimento de \"Estudante\" não autorizado!"));
}
