// The ticket cancellation served by korvane-servidor, against a local stand-in of the BPe service: a
// point of sale over TCP cancels an authorised e-ticket issued from a voucher (the var protocol and
// key come back from the service, which hears of the e-ticket only), a web client over REST cancels a
// ticket with its child (no e-ticket: the var values as sent) and writes a cancellation record.
#include "common/uTipo/Comum.h"
#include "platform/json/Marshal.h"
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/db/cancelamento/CancelamentoMundo.h"
#include "tests/e2e/bpe/ServidorBPe.h"
#include "tests/fakes/FakeBPeEventos.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using e2e::Pdv;
using e2e::TcpClient;
using namespace cancelamentotest;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// Access key and protocol of the e-ticket 9800011 at the service: boarding two minutes ago.
const std::string kChave = "4127011234567800019063001000" + std::to_string(9800011) + "100000001";
const std::string kProtocolo = "141270098000111";

const char* const kLimparBPe =
    "DELETE FROM BPe.Evento WHERE ChaveAcesso_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM BPe.ChaveAcesso WHERE Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM BPeAgenteEvento WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999;"
    " DELETE FROM PassagemEvento WHERE MSGPA50_Id BETWEEN 9800000 AND 9809999;";

std::string Dados()
{
    return std::string(kLimparBPe) + Mundo() +
           " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, ChaveAcesso) VALUES (9800011, 9800011, 9800011, '" +
           kProtocolo + "', '" + kChave + "');"
           " INSERT INTO BPe.ChaveAcesso (Id, TipoAmbiente, Chave) VALUES (9800011, 2, '" + kChave + "');"
           " INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES ('" + kProtocolo + "', 9800011);"
           " INSERT INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque, FusoHorario)"
           " VALUES (9800011, UTC_TIMESTAMP() - INTERVAL 2 MINUTE, NULL);";
}

class CancelamentoPdv : public e2ebpe::SuiteBPe {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        servico_ = new fakes::FakeBPeEventos;
        IniciarServidor();
    }
    static void TearDownTestSuite()
    {
        PararServidor();
        delete servico_;
        ExecRaw(std::string(kLimparBPe) + kLimpar);
        bpeeventos::LimparParametros();
    }
    void SetUp() override
    {
        ExecRaw(Dados());
        bpeeventos::Parametros(servico_->UrlBase());
        servico_->Limpar();
    }

    // The arguments of ConfirmarCancelamentoDePassagem as a point of sale builds them.
    static bj::array Argumentos(int passagem)
    {
        return bj::array{passagem, json::Marshal(Sessao()), "P0", "C0", "desistência", 9800001, 12.5};
    }

    static inline fakes::FakeBPeEventos* servico_ = nullptr;
};

} // namespace

TEST_F(CancelamentoPdv, AnETicketOverTcpGetsTheServicesProtocolAndKey)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value r = pdv.Execute("TSMVendas.ConfirmarCancelamentoDePassagem", Argumentos(9800011));
    EXPECT_EQ(bj::serialize(r), bj::serialize(bj::value{{"result", bj::array{fakes::FakeBPeEventos::Protocolo(), kChave, true}}}));
    EXPECT_EQ(servico_->Quantos("cancelar"), 1);
    EXPECT_EQ(Situacoes("9800011, 9800012, 9800013, 9800014, 9800016"),
              "9800011:C 9800012:C 9800013:C 9800014:C 9800016:C");
    EXPECT_EQ(Registros(), (V{"9800011|9800001|9800001|desistência", "9800012|9800001|9800001|desistência"}));

    // Once more: already cancelled, nothing sent, the values as given.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.ConfirmarCancelamentoDePassagem", Argumentos(9800011))),
              R"({"result":["P0","C0",true]})");
    EXPECT_EQ(servico_->Quantos("cancelar"), 1);

    // A ticket that does not exist: the prefixed refusal, as the error.
    const bj::value falta = pdv.Execute("TSMVendas.ConfirmarCancelamentoDePassagem", Argumentos(9800098));
    ASSERT_TRUE(falta.as_object().contains("error")) << bj::serialize(falta);
    EXPECT_EQ(std::string(falta.at("error").as_string()),
              "Erro ao cancelar passagem: Passagem não encontrada para cancelamento: 9800098");
}

TEST_F(CancelamentoPdv, ATicketAndARecordOverRest)
{
    const auto cancelar = e2e::HttpExchange(
        servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22ConfirmarCancelamentoDePassagem%22/", Web(),
        json::Serialize(bj::object{{"_parameters", Argumentos(9800001)}}), 10s);
    ASSERT_EQ(cancelar.Status, 200) << cancelar.Body;
    // Its sale item carries no protocol: the service is not called and the protocol comes back as sent
    // (REST answers the first value).
    EXPECT_EQ(cancelar.Body, R"("P0")");
    EXPECT_EQ(servico_->Quantos("cancelar"), 0);
    EXPECT_EQ(Situacoes("9800001, 9800002, 9800004, 9800005"), "9800001:C 9800002:C 9800004:C 9800005:C");

    const auto gravar = e2e::HttpExchange(
        servidor_->HttpPort, "POST", "/datasnap/rest/TSMVendas/%22GravarPassagemCancelamento%22/", Web(),
        json::Serialize(bj::object{{"_parameters", bj::array{9800041, json::Marshal(Sessao(9800007, 9800002)), "balcão"}}}),
        10s);
    ASSERT_EQ(gravar.Status, 200) << gravar.Body;
    EXPECT_EQ(Registros(), (V{"9800001|9800001|9800001|desistência", "9800002|9800001|9800001|desistência",
                              "9800041|9800007|9800002|balcão"}));
    EXPECT_EQ(ColumnRaw("SELECT status FROM Embarque_Eletronico.embarque WHERE id_passagem = 9800041 ORDER BY id"),
              (V{"Normal", "Cancelado"}));
}
