// E-ticket cancellation and no-boarding served by korvane-servidor, as a point of sale calls them over
// TCP and a web client over REST, against a local stand-in of the BPe service: the var protocol and
// key come back with the service's answer for the last ticket sent, the card refund and the records
// are written, and a refused no-boarding event leaves the seat.
#include "tests/db/cancelamentobpe/CancelamentoBPeMundo.h"

#include "platform/json/Marshal.h"
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/fakes/FakeBPeEventos.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <chrono>

using namespace cancelamentobpe;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

std::string Chave(int id) { return "412701123456780001906300" + N(id) + "1000000000001"; }
std::string Protocolo(int id) { return "1412700" + N(id) + "1"; }

const std::string kLimparBPe =
    "DELETE FROM BPeAgenteEvento WHERE MSGPA50_Id" + kFaixa + "; DELETE FROM PassagemEvento WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM BPe.Evento WHERE ChaveAcesso_Id" + kFaixa + "; DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id" + kFaixa + ";"
    " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id" + kFaixa + "; DELETE FROM BPe.ChaveAcesso WHERE Id" + kFaixa;

// A ticket of the world issued and authorised at the service, its bus boarded two minutes ago.
std::string Autorizado(int id)
{
    return " DELETE FROM VendaItemBPe WHERE Id = " + N(id) + ";"
           " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, ChaveAcesso) VALUES (" + N(id) + ", 9810001, " +
           N(id) + ", '" + Protocolo(id) + "', '" + Chave(id) + "');"
           " INSERT INTO BPe.ChaveAcesso (Id, TipoAmbiente, Chave) VALUES (" + N(id) + ", 2, '" + Chave(id) + "');"
           " INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES ('" + Protocolo(id) + "', " + N(id) + ");"
           " INSERT INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque, FusoHorario) VALUES (" + N(id) +
           ", UTC_TIMESTAMP() - INTERVAL 2 MINUTE, NULL);";
}

class CancelamentoBPePdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        servico_ = new fakes::FakeBPeEventos;
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        delete servico_;
        ExecRaw(kLimparBPe + ";" + kLimpar);
        bpeeventos::LimparParametros();
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente'");
    }
    void SetUp() override
    {
        ExecRaw(kLimparBPe + ";" + Mundo());
        bpeeventos::Parametros(servico_->UrlBase());
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente';"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N')");
        servico_->Limpar();
        servico_->Aceitar("cancelar");
        servico_->Aceitar("nao-embarcou");
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    static bj::value Sessao() { return json::Marshal(cancelamentobpe::Sessao()); }
    // A POST of a TSMVendas method with every argument in the body; status and answer.
    static std::pair<int, bj::value> Rest(const std::string& metodo, const bj::array& argumentos)
    {
        const auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22" + metodo + "%22/",
                                         Web(), json::Serialize(bj::object{{"_parameters", argumentos}}), 10s);
        return {r.Status, bj::parse(r.Body)};
    }

    static inline fakes::FakeBPeEventos* servico_ = nullptr;
    static inline e2e::Servidor* servidor_ = nullptr;
};

} // namespace

TEST_F(CancelamentoBPePdv, BothGenerationsOverTcpAndRest)
{
    ExecRaw(Bilhete{9810102}.Sql() + Vinculo(kPrincipal, 9810102, 2) + Bilhete{9810103}.Sql() + Autorizado(kPrincipal) +
            Autorizado(9810102) + Autorizado(9810103) +
            " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9810012, 9810003, 1)");
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The first generation over TCP: the var values are the service's answer for the child, sent last.
    const bj::value tcp =
        pdv.Execute("TSMVendas.BPe_EventoCancelamento", {kPrincipal, Sessao(), "P0", "C0", "passageiro desistiu"});
    EXPECT_EQ(bj::serialize(tcp), bj::serialize(bj::value{{"result", bj::array{fakes::FakeBPeEventos::Protocolo(), Chave(9810102)}}}));
    EXPECT_EQ(servico_->Quantos("cancelar"), 2);
    EXPECT_EQ(Situacao("9810101, 9810102"), "9810101:C:12,9810102:C:12");
    EXPECT_EQ(Registros(), (V{"9810101|9810901|9810001|passageiro desistiu", "9810102|9810901|9810001|passageiro desistiu"}));

    // The second generation over REST, for another ticket of the sale: the sale's cash back to the card.
    const auto [status, rest] =
        Rest("BPe_EventoCancelamento_V2", {9810103, Sessao(), "P0", "C0", "troca", kVenda, 100.5});
    ASSERT_EQ(status, 200) << bj::serialize(rest);
    // REST answers the first var value.
    EXPECT_EQ(bj::serialize(rest), bj::serialize(bj::value(fakes::FakeBPeEventos::Protocolo())));
    EXPECT_EQ(servico_->Quantos("cancelar"), 3);
    EXPECT_EQ(Situacao("9810103"), "9810103:C:12");
    EXPECT_EQ(Cartao(), V{"Devolução|9810012|9810001|100.5000"});

    // Without a session: a plain error, nothing sent.
    const bj::value semSessao = pdv.Execute("TSMVendas.BPe_EventoCancelamento_V2", {9810103, nullptr, "P0", "C0", "x", kVenda, 0});
    EXPECT_EQ(bj::serialize(semSessao), R"({"error":"Sessão não informada."})");
    EXPECT_EQ(servico_->Quantos("cancelar"), 3);
}

TEST_F(CancelamentoBPePdv, NoBoardingOverTcpAndRest)
{
    ExecRaw(Bilhete{9810104, "BPE", "01", "14"}.Sql() + Autorizado(kPrincipal) + Autorizado(9810104));
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.BPe_EventoNaoEmbarque", {kPrincipal, Sessao()})), R"({"result":[]})");
    EXPECT_EQ(servico_->Quantos("nao-embarcou"), 1);
    EXPECT_EQ(Situacao("9810101"), "9810101:N:-");

    // A refused event undoes the release.
    servico_->Recusar("nao-embarcou", "Rejeição: BP-e cancelado");
    const auto [status, rest] = Rest("BPe_EventoNaoEmbarque", {9810104, Sessao()});
    EXPECT_NE(status, 200);
    EXPECT_EQ(bj::serialize(rest),
              bj::serialize(bj::value{{"error", "Erro ao desmarcar (não embarque) passagem\r\n"
                                                "Não foi possível realizar o \"não embarque\" Rejeição: BP-e cancelado"}}));
    EXPECT_EQ(Situacao("9810104"), "9810104:N:14");
    EXPECT_TRUE(Historico(9810104).empty());
}
