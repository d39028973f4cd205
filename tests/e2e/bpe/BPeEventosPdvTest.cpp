// The BPe events served by korvane-servidor: a web client over REST and a point of sale over TCP
// cancel an authorised ticket (the var values carry the service's answer), send the no-boarding event
// and the seat change, and ask the status of a key, against a local stand-in of the service.
#include "tests/fakes/FakeBPe.h"
#include "tests/fakes/FakeBPeEventos.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::QuotedRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

const char* const kParametros = "('BPeTipoAmbiente', 'ApiBPeHostProducao', 'ApiBPeHostHomologacao', 'DataEmbarqueParaCancelamentoBPe')";

class BPeEventosPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        servico_ = new fakes::FakeBPeEventos;
        status_ = new fakes::FakeBPe;
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        delete status_;
        delete servico_;
        servidor_ = nullptr;
    }
    void SetUp() override { Limpar(); }
    void TearDown() override
    {
        Limpar();
        ExecRaw(std::string("DELETE FROM Parametro WHERE Nome IN ") + kParametros);
    }
    static void Limpar()
    {
        ExecRaw("DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00559';"
                " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 55901 AND 55999;"
                " DELETE FROM VendaItemBPe WHERE Id BETWEEN 55901 AND 55999;"
                " DELETE FROM BPeAgenteEvento WHERE MSGPA50_Id BETWEEN 55901 AND 55999;"
                " DELETE FROM PassagemEvento WHERE MSGPA50_Id BETWEEN 55901 AND 55999;"
                " DELETE FROM BPe.Evento WHERE ChaveAcesso_Id BETWEEN 55901 AND 55999;"
                " DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id BETWEEN 55901 AND 55999;"
                " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id BETWEEN 55901 AND 55999;"
                " DELETE FROM BPe.ChaveAcesso WHERE Id BETWEEN 55901 AND 55999");
    }
    static void Parametros(const std::string& url)
    {
        ExecRaw(std::string("DELETE FROM Parametro WHERE Nome IN ") + kParametros +
                "; INSERT INTO Parametro (Nome, Valor) VALUES ('BPeTipoAmbiente', '2'),"
                " ('ApiBPeHostProducao', 'https://127.0.0.1:9/'), ('ApiBPeHostHomologacao', " + QuotedRaw(url) +
                "), ('DataEmbarqueParaCancelamentoBPe', '30/12/1899')");
    }
    static std::string Chave(int id) { return "412701123456780001906300100000" + std::to_string(id) + "100000001"; }
    static std::string Protocolo(int id) { return "14127000" + std::to_string(id) + "01"; }
    // An authorised ticket whose bus left two minutes ago.
    static void Bilhete(int id)
    {
        const std::string i = std::to_string(id);
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete) VALUES (" + i +
                ", '00559', '00559', '       BPE', '  559', '00000" + i + "');"
                " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, ChaveAcesso) VALUES (" + i + ", 559, " +
                i + ", " + QuotedRaw(Protocolo(id)) + ", " + QuotedRaw(Chave(id)) + ");"
                " INSERT INTO BPe.ChaveAcesso (Id, TipoAmbiente, Chave) VALUES (" + i + ", 2, " + QuotedRaw(Chave(id)) + ");"
                " INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES (" + QuotedRaw(Protocolo(id)) + ", " + i + ");"
                " INSERT INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque) VALUES (" + i +
                ", UTC_TIMESTAMP() - INTERVAL 2 MINUTE)");
    }
    static bj::value Rest(const std::string& caminho)
    {
        auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMBPe/" + caminho, {{"Authorization", Basic("web", "Senha")}});
        EXPECT_EQ(r.Status, 200) << r.Body;
        return bj::parse(r.Body);
    }
    static inline fakes::FakeBPeEventos* servico_ = nullptr;
    static inline fakes::FakeBPe* status_ = nullptr;
    static inline Servidor* servidor_ = nullptr;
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
