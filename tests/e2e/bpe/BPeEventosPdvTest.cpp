// The BPe events served by korvane-servidor: a web client over REST and a point of sale over TCP
// cancel an authorised ticket (the var values carry the service's answer), send the no-boarding event
// and the seat change, and ask the status of a key, against a local stand-in of the service.
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/fakes/FakeBPe.h"
#include "tests/e2e/bpe/ServidorBPe.h"
#include "tests/fakes/FakeBPeEventos.h"

#include <string>

using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

class BPeEventosPdv : public e2ebpe::SuiteBPe {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        servico_ = new fakes::FakeBPeEventos;
        status_ = new fakes::FakeBPe;
        IniciarServidor();
    }
    static void TearDownTestSuite()
    {
        PararServidor();
        delete status_;
        delete servico_;
    }
    void SetUp() override { kBilhetes.Limpar(); }
    void TearDown() override
    {
        kBilhetes.Limpar();
        bpeeventos::LimparParametros();
    }
    static void Parametros(const std::string& url) { bpeeventos::Parametros(url); }
    static std::string Chave(int id) { return bpeeventos::Bilhetes::Chave(id); }
    // An authorised ticket whose bus left two minutes ago.
    static void Bilhete(int id) { kBilhetes.Bilhete(id, "UTC_TIMESTAMP() - INTERVAL 2 MINUTE"); }
    // Tickets 55901..55999 of company 00559.
    static inline const bpeeventos::Bilhetes kBilhetes{"00559", 55901, 55999, 559};
    static inline fakes::FakeBPeEventos* servico_ = nullptr;
    static inline fakes::FakeBPe* status_ = nullptr;
};

} // namespace

TEST_F(BPeEventosPdv, EventsOverRestAndTcp)
{
    Parametros(servico_->UrlBase());
    servico_->Limpar();
    Bilhete(55901);
    Bilhete(55902);
    Bilhete(55903);
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The cancellation: the var values come back with the service's protocol and key.
    const bj::value tcp = pdv.Execute("TSMBPe.BPe_EnviarEventoDeCancelamento", {55901, "P0", "C0"});
    EXPECT_EQ(bj::serialize(tcp), bj::serialize(bj::value{{"result", bj::array{fakes::FakeBPeEventos::Protocolo(), Chave(55901)}}}));
    // A second one finds the event recorded: nothing sent, the values as given.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.BPe_EnviarEventoDeCancelamento", {55901, "P0", "C0"})),
              R"({"result":["P0","C0"]})");
    // REST answers the first value.
    EXPECT_EQ(bj::serialize(Rest("BPe_EnviarEventoDeCancelamento/55902/P0/C0")),
              bj::serialize(bj::value(fakes::FakeBPeEventos::Protocolo())));
    EXPECT_EQ(servico_->Quantos("cancelar"), 2);

    // No-boarding and seat change: the bus has left, so both go at once.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.BPe_EnviarEventoAlterarPoltrona", {nullptr, 55903, 21})),
              R"({"result":[]})");
    EXPECT_EQ(servico_->Quantos("alterar-poltrona"), 1);
    Rest("BPe_EnviarEventoDeNaoEmbarque/55903");
    EXPECT_EQ(servico_->Quantos("nao-embarcou"), 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00559' AND CBILHET = '0000055903'"), "2");

    // A refusal reaches the caller as the error.
    servico_->Recusar("nao-embarcou", "Rejeição: BP-e cancelado");
    const bj::value recusa = pdv.Execute("TSMBPe.BPe_EnviarEventoDeNaoEmbarqueApi", {55903});
    EXPECT_NE(bj::serialize(recusa).find("Não foi possível realizar o \\\"não embarque\\\" Rejeição: BP-e cancelado"),
              std::string::npos)
        << bj::serialize(recusa);
    servico_->Aceitar("nao-embarcou");
}

TEST_F(BPeEventosPdv, StatusOverRestAndTcp)
{
    Parametros(status_->UrlBase());
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    status_->Responder(fakes::RespostaBPe::Status100);
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.BPe_Status", {Chave(55911)})), R"({"result":[true]})");
    status_->Responder(fakes::RespostaBPe::Status101);
    EXPECT_EQ(bj::serialize(Rest("BPe_Status/" + Chave(55911))), "false");
    status_->Responder(fakes::RespostaBPe::Status102);
    EXPECT_EQ(bj::serialize(Rest("BPe_Status/" + Chave(55911))), "true");
}
