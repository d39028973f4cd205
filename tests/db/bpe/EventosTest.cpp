// The events of an authorised BPe against the database and a local stand-in of the service: the
// cancellation's time rules, the tickets it leaves alone, a refusal answered by the no-boarding
// event, the no-boarding event queued before departure and sent after it, the seat change that clears
// the queue, one cancellation when many sessions cancel one ticket at once, the status of a key and
// the sale item's event type.
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/bpe/uSMBPe.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/fakes/FakeBPe.h"
#include "tests/fakes/FakeBPeEventos.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::QuotedRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;
namespace bj = boost::json;

namespace {

const char* const kSemErro = "(sem erro)";

// Tickets 55801..55899 of company 00558 (tests/db/bpe/BilhetesEventos.h) and the module's parameters
// with the service's address.
class BPeEventos : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        kBilhetes.Limpar();
        Parametros("30/12/1899");
    }
    void TearDown() override
    {
        kBilhetes.Limpar();
        bpeeventos::LimparParametros();
    }
    void Parametros(const std::string& corte) { bpeeventos::Parametros(servico_.UrlBase(), corte); }
    static std::string Chave(int id) { return bpeeventos::Bilhetes::Chave(id); }
    static std::string Protocolo(int id) { return bpeeventos::Bilhetes::Protocolo(id); }
    static void Bilhete(int id, const std::string& embarque, const std::string& protocolo = "default",
                        bool contingencia = false)
    {
        kBilhetes.Bilhete(id, embarque, protocolo, contingencia);
    }
    static inline const bpeeventos::Bilhetes kBilhetes{"00558", 55801, 55899, 558};
    static void Evento(int id, const std::string& tipo)
    {
        ExecRaw("INSERT INTO BPe.Evento (ChaveAcesso_Id, TipoEvento) VALUES (" + std::to_string(id) + ", " +
                QuotedRaw(tipo) + ")");
    }
    static V Historico(int id)
    {
        return ColumnRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '00558' AND CBILHET = '00000" +
                         std::to_string(id) + "' ORDER BY Id");
    }
    // The cancellation with out values that show whether they were written.
    struct Cancelamento {
        std::string erro, protocolo = "P0", chave = "C0";
    };
    static Cancelamento Cancelar(TSMBPe& bpe, int id)
    {
        Cancelamento c;
        c.erro = Mensagem([&] { bpe.BPe_EnviarEventoDeCancelamento(id, c.protocolo, c.chave); });
        return c;
    }

    fakes::FakeBPeEventos servico_;
    korvane::test::SessaoDeTeste sessao_;
};

const std::string kLimite24h = "Erro ao realizar cancelamento: Evento de não embarque não enviado. Data e hora "
                               "ultrapassou o limite permitido.";

} // namespace

// The time rules of the cancellation: the zero cut-off date allows 900 s after boarding; a cut-off
// ahead sends a trip boarding before it whatever time has passed, and not one boarding after it; a
// past cut-off refuses past 24 h with a history row; a cut-off that is not a date fails the call.
TEST_F(BPeEventos, CancellationTimeRules)
{
    struct Caso {
        const char* corte;
        const char* embarque;
        bool enviado;
        std::string erro;
    };
    const Caso casos[] = {
        {"30/12/1899", "UTC_TIMESTAMP() - INTERVAL 10 MINUTE", true, kSemErro},
        {"30/12/1899", "UTC_TIMESTAMP() - INTERVAL 16 MINUTE", false, kSemErro},
        {"30/12/1899", "NULL", false, kSemErro}, // no BPe at the service
        {"01/01/2099", "UTC_TIMESTAMP() - INTERVAL 3 DAY", true, kSemErro},
        {"01/01/2099", "'2099-06-01 10:00:00'", false, kSemErro},
        {"01/01/2020", "UTC_TIMESTAMP() - INTERVAL 23 HOUR", true, kSemErro},
        {"01/01/2020", "UTC_TIMESTAMP() - INTERVAL 25 HOUR", false, kLimite24h},
        {"amanhã", "UTC_TIMESTAMP() - INTERVAL 5 MINUTE", false, "Erro ao realizar cancelamento: 'amanhã' is not a valid date"},
        {"", "UTC_TIMESTAMP() - INTERVAL 5 MINUTE", false, "Erro ao realizar cancelamento: '' is not a valid date"},
    };
    int id = 55801;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.corte) + " " + k.embarque);
        Parametros(k.corte);
        Bilhete(id, k.embarque);
        servico_.Limpar();
        TSMBPe bpe;
        const Cancelamento c = Cancelar(bpe, id);
        EXPECT_EQ(c.erro, k.erro);
        EXPECT_EQ(servico_.Quantos("cancelar"), k.enviado ? 1 : 0);
        EXPECT_EQ(servico_.Quantos("nao-embarcou"), 0);
        if (k.enviado) {
            EXPECT_EQ(c.protocolo, fakes::FakeBPeEventos::Protocolo());
            EXPECT_EQ(c.chave, Chave(id));
            const bj::value corpo = bj::parse(servico_.Pedidos().at(0).Corpo);
            EXPECT_EQ(corpo.at("chave_acesso").as_string(), Chave(id));
            EXPECT_EQ(corpo.at("justificativa").as_string(), "Passageiro desistiu da compra.");
            EXPECT_EQ(bj::serialize(corpo.at("protocolo")), Protocolo(id));
        } else {
            EXPECT_EQ(c.protocolo, "P0");
            EXPECT_EQ(c.chave, "C0");
        }
        const V historico = Historico(id);
        if (k.erro == kSemErro) {
            EXPECT_TRUE(historico.empty());
        } else {
            // The error's own history row; the 24 h rule writes its row before it.
            ASSERT_FALSE(historico.empty());
            const std::string& ultimo = historico.back();
            EXPECT_EQ(ultimo.rfind("Operação.....: Erro ao executar cancelamento BP-E\r\nData e hora..: ", 0), 0u) << ultimo;
            EXPECT_NE(ultimo.find(" ( Servidor ) \r\nErro.........: " + k.erro.substr(31)), std::string::npos) << ultimo;
            if (k.erro == kLimite24h) {
                ASSERT_EQ(historico.size(), 2u);
                const std::string& regra = historico[0];
                EXPECT_EQ(regra.rfind("Operação.....: Evento de não embarque BP-e\r\nData e hora..: ", 0), 0u) << regra;
                EXPECT_NE(regra.find(" ( Servidor ) \r\nDescrição....: Evento de não embarque não autorizado. \r\n"
                                     "               Data/hora do evento ultrapassou as 24horas \r\n"
                                     "               da data/hora do embarque. \r\n"),
                          std::string::npos)
                    << regra;
            } else {
                EXPECT_EQ(historico.size(), 1u);
            }
        }
        ++id;
    }
}

// Tickets the cancellation leaves alone: nothing sent, the out values as given, no history.
TEST_F(BPeEventos, CancellationOfTicketsThatCannotBeCancelled)
{
    const std::string embarque = "UTC_TIMESTAMP() - INTERVAL 1 MINUTE";
    Bilhete(55811, embarque, "default", true); // contingency
    Bilhete(55812, embarque, "'   '");         // blank protocol
    Bilhete(55813, embarque, "NULL");          // never authorised
    Bilhete(55814, embarque);
    Evento(55814, "CANCELAMENTO");
    Bilhete(55815, embarque);
    Evento(55815, "ALTERACAO_POLTRONA");
    Evento(55815, "nao_embarque"); // the newest event counts, case ignored
    Bilhete(55816, embarque);
    ExecRaw("DELETE FROM MyOrb.MSGPA50 WHERE Id = 55816"); // a sale item without its ticket
    TSMBPe bpe;
    for (int id : {55811, 55812, 55813, 55814, 55815, 55816, 55899}) {
        SCOPED_TRACE(id);
        const Cancelamento c = Cancelar(bpe, id);
        EXPECT_EQ(c.erro, kSemErro);
        EXPECT_EQ(c.protocolo + " " + c.chave, "P0 C0");
        EXPECT_TRUE(Historico(id).empty());
    }
    EXPECT_TRUE(servico_.Pedidos().empty());

    // An older cancellation followed by another event is not the newest: the ticket is sent.
    Bilhete(55817, embarque);
    Evento(55817, "CANCELAMENTO");
    Evento(55817, "ALTERACAO_POLTRONA");
    EXPECT_EQ(Cancelar(bpe, 55817).erro, kSemErro);
    EXPECT_EQ(servico_.Quantos("cancelar"), 1);
}

// A refused cancellation sends the no-boarding event: the out values carry its answer; both refused
// raise with the no-boarding's motive.
TEST_F(BPeEventos, RefusedCancellationSendsNoBoarding)
{
    servico_.Recusar("cancelar", "Rejeição: prazo de cancelamento superado");
    Bilhete(55821, "UTC_TIMESTAMP() - INTERVAL 5 MINUTE");
    TSMBPe bpe;
    const Cancelamento c = Cancelar(bpe, 55821);
    EXPECT_EQ(c.erro, kSemErro);
    EXPECT_EQ(servico_.Quantos("cancelar"), 1);
    EXPECT_EQ(servico_.Quantos("nao-embarcou"), 1);
    EXPECT_EQ(c.protocolo, fakes::FakeBPeEventos::Protocolo());
    EXPECT_EQ(c.chave, Chave(55821));
    const V historico = Historico(55821);
    ASSERT_EQ(historico.size(), 1u);
    EXPECT_EQ(historico[0].rfind("Operação.....: Embarque não realizado BP-e\r\nData e hora..: ", 0), 0u) << historico[0];
    const std::string fim = " ( Servidor ) \r\nProtocolo....: " + Protocolo(55821) + "\r\nChave acesso.: " + Chave(55821);
    EXPECT_EQ(historico[0].substr(historico[0].size() - fim.size()), fim);

    servico_.Recusar("nao-embarcou", "Rejeição: evento duplicado");
    Bilhete(55822, "UTC_TIMESTAMP() - INTERVAL 5 MINUTE");
    const Cancelamento d = Cancelar(bpe, 55822);
    EXPECT_EQ(d.erro, "Erro ao realizar cancelamento: Evento de cancelamento e evento de não embarque não realizado! "
                      "Rejeição: evento duplicado");
    EXPECT_EQ(d.protocolo + " " + d.chave, "P0 C0");
    ASSERT_EQ(Historico(55822).size(), 1u);
    EXPECT_NE(Historico(55822)[0].find("Erro ao executar cancelamento BP-E"), std::string::npos);
}

// The no-boarding event: queued for the agent with its history row while the bus has not left, sent
// at once after; a ticket without protocol queues nothing (the agent would get no valid body); one
// with a no-boarding event sends nothing; the Api form always sends at once.
TEST_F(BPeEventos, NoBoardingQueuedBeforeDepartureSentAfter)
{
    Bilhete(55831, "UTC_TIMESTAMP() + INTERVAL 2 DAY");
    Bilhete(55832, "UTC_TIMESTAMP() - INTERVAL 1 HOUR");
    Bilhete(55833, "UTC_TIMESTAMP() + INTERVAL 2 DAY", "NULL");
    Bilhete(55834, "UTC_TIMESTAMP() - INTERVAL 1 HOUR");
    Evento(55834, "NAO_EMBARQUE");
    Bilhete(55835, "UTC_TIMESTAMP() + INTERVAL 2 DAY");
    Evento(55835, "NAO_EMBARQUE");
    TSMBPe bpe;

    bpe.BPe_EnviarEventoDeNaoEmbarque(55831);
    EXPECT_TRUE(servico_.Pedidos().empty());
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Evento, ' ', ChaveAcesso, ' ', JSON) FROM BPeAgenteEvento WHERE MSGPA50_Id = 55831"),
              (V{"Não embarque " + Chave(55831) + " " + TSMBPe::CorpoEventoNaoEmbarque(Chave(55831), Protocolo(55831))}));
    ASSERT_EQ(Historico(55831).size(), 1u);
    EXPECT_NE(Historico(55831)[0].find("Embarque não realizado BP-e"), std::string::npos);

    bpe.BPe_EnviarEventoDeNaoEmbarque(55832);
    ASSERT_EQ(servico_.Quantos("nao-embarcou"), 1);
    const bj::value corpo = bj::parse(servico_.Pedidos().at(0).Corpo);
    EXPECT_EQ(corpo.at("chave_acesso").as_string(), Chave(55832));
    EXPECT_EQ(corpo.at("justificativa").as_string(), "Passageiro nao compareceu ao embarque.");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeAgenteEvento WHERE MSGPA50_Id = 55832"), "0");
    EXPECT_EQ(Historico(55832).size(), 1u);

    servico_.Limpar();
    bpe.BPe_EnviarEventoDeNaoEmbarque(55833); // no protocol
    bpe.BPe_EnviarEventoDeNaoEmbarque(55834); // the event exists
    bpe.BPe_EnviarEventoDeNaoEmbarque(55899); // no sale item
    EXPECT_TRUE(servico_.Pedidos().empty());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeAgenteEvento WHERE MSGPA50_Id IN (55833, 55834)"), "0");
    EXPECT_TRUE(Historico(55833).empty());
    EXPECT_TRUE(Historico(55834).empty());

    // The Api form: no look at the events, no queue.
    bpe.BPe_EnviarEventoDeNaoEmbarqueApi(55835);
    EXPECT_EQ(servico_.Quantos("nao-embarcou"), 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeAgenteEvento WHERE MSGPA50_Id = 55835"), "0");
    servico_.Recusar("nao-embarcou", "Rejeição: BP-e cancelado");
    EXPECT_EQ(Mensagem([&] { bpe.BPe_EnviarEventoDeNaoEmbarqueApi(55835); }),
              "Não foi possível realizar o \"não embarque\" Rejeição: BP-e cancelado");
    EXPECT_EQ(Historico(55835).size(), 1u);
}

// The seat change: sent with the seat, clears every queued event of the ticket, history row and a
// ticket event of the session's user and agency; a cancellation does not stop it, a no-boarding
// event does; a refusal raises.
TEST_F(BPeEventos, SeatChangeClearsTheQueue)
{
    Bilhete(55841, "UTC_TIMESTAMP() + INTERVAL 2 DAY");
    Evento(55841, "CANCELAMENTO");
    Bilhete(55842, "UTC_TIMESTAMP() + INTERVAL 2 DAY");
    Evento(55842, "NAO_EMBARQUE");
    auto sessao = std::make_shared<TSessao>();
    sessao->Usuario_Id = 558;
    sessao->Seccionamento_Id = 559;
    TSMBPe bpe;
    bpe.BPe_EnviarEventoDeNaoEmbarque(55841);
    bpe.GravarBPeAgenteEvento(55841, "Outro", Chave(55841), "{}");
    ASSERT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeAgenteEvento WHERE MSGPA50_Id = 55841"), "2");

    bpe.BPe_EnviarEventoAlterarPoltrona(sessao, 55841, 12);
    ASSERT_EQ(servico_.Quantos("alterar-poltrona"), 1);
    const bj::value corpo = bj::parse(servico_.Pedidos().at(0).Corpo);
    EXPECT_EQ(corpo.at("poltrona").as_int64(), 12);
    EXPECT_EQ(corpo.at("chave_acesso").as_string(), Chave(55841));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeAgenteEvento WHERE MSGPA50_Id = 55841"), "0");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Usuario_Id, ' ', Agencia_Id, ' ', Tipo) FROM PassagemEvento WHERE MSGPA50_Id = 55841"),
              (V{"558 559 1"}));
    const V historico = Historico(55841);
    ASSERT_EQ(historico.size(), 2u);
    EXPECT_EQ(historico[1].rfind("Operação.....: Alteração de poltrona BP-e\r\nData e hora..: ", 0), 0u);
    EXPECT_NE(historico[1].find(" ( Servidor ) \r\nProtocolo....: " + Protocolo(55841) + "\r\nChave acesso.: " +
                                Chave(55841) + "\r\nPoltrona.....: 12"),
              std::string::npos)
        << historico[1];

    servico_.Limpar();
    bpe.BPe_EnviarEventoAlterarPoltrona(sessao, 55842, 13); // the passenger did not board
    bpe.BPe_EnviarEventoAlterarPoltrona(sessao, 55899, 13); // no sale item
    EXPECT_TRUE(servico_.Pedidos().empty());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemEvento WHERE MSGPA50_Id IN (55842, 55899)"), "0");

    servico_.Recusar("alterar-poltrona", "Rejeição: poltrona ocupada");
    ExecRaw("DELETE FROM BPe.Evento WHERE ChaveAcesso_Id = 55842");
    EXPECT_EQ(Mensagem([&] { bpe.BPe_EnviarEventoAlterarPoltrona(sessao, 55842, 13); }),
              "Não foi possível realizar o \"alterar poltrona\" Rejeição: poltrona ocupada");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemEvento WHERE MSGPA50_Id = 55842"), "0");
}

// Eight sessions cancelling one ticket at once: one cancellation reaches the service, the others find
// it recorded and send nothing (no no-boarding event either); also when each runs inside a
// transaction of its own caller.
TEST_F(BPeEventos, EightSessionsCancellingOneTicketSendOneCancellation)
{
    servico_.Aceitar("cancelar", 200);
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao ? "in a transaction" : "autocommit");
        const int id = transacao ? 55852 : 55851;
        Bilhete(id, "UTC_TIMESTAMP() - INTERVAL 2 MINUTE");
        servico_.Limpar();
        const auto respostas = korvane::test::AoMesmoTempo<TSMBPe>(8, "bpe-eventos", [&](TSMBPe& bpe, int) {
            db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
            if (transacao) {
                conexao->StartTransaction();
                KorvaneServidor->GetDataSet("SELECT COUNT(*) FROM BPe.Evento", conexao); // the snapshot starts here
            }
            std::string protocolo, chave;
            bpe.BPe_EnviarEventoDeCancelamento(id, protocolo, chave);
            if (transacao) conexao->Commit();
        });
        EXPECT_EQ(respostas, V(8, kSemErro));
        EXPECT_EQ(servico_.Quantos("cancelar"), 1);
        EXPECT_EQ(servico_.Quantos("nao-embarcou"), 0);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPe.Evento WHERE ChaveAcesso_Id = " + std::to_string(id)), "1");
        // Every lock given back: another connection takes it at once.
        EXPECT_EQ(ScalarRaw("SELECT IS_FREE_LOCK('korvane.bpe.eventos." + std::to_string(id) + "')"), "1");
    }
}

// The status of a key (100 and 102 true, 101 false; a key that is not digits is not sent) and
// whether a sale item has that key and event type.
TEST_F(BPeEventos, StatusAndAssociatedEvent)
{
    fakes::FakeBPe fake;
    TSMBPe bpe;
    bpe.ZuBPE().URL = fake.UrlBase();
    const struct {
        fakes::RespostaBPe resposta;
        bool ativo;
    } casos[] = {{fakes::RespostaBPe::Status100, true}, {fakes::RespostaBPe::Status101, false},
                 {fakes::RespostaBPe::Status102, true}};
    for (const auto& k : casos) {
        fake.Responder(k.resposta);
        EXPECT_EQ(bpe.BPe_Status(Chave(55861)), k.ativo);
    }
    ASSERT_EQ(fake.Pedidos().size(), 3u);
    EXPECT_EQ(fake.Pedidos()[0].Caminho(), "/bpe.v2/consultar/situacao/" + Chave(55861));
    fake.Responder(fakes::RespostaBPe::Status100);
    EXPECT_FALSE(bpe.BPe_Status("../certificados"));
    EXPECT_FALSE(bpe.BPe_Status(""));
    EXPECT_EQ(fake.Pedidos().size(), 3u);

    Bilhete(55861, "NULL");
    ExecRaw("UPDATE VendaItemBPe SET TipoEvento = 2 WHERE Id = 55861");
    Bilhete(55862, "NULL"); // TipoEvento NULL
    EXPECT_TRUE(bpe.BPe_TemEventoAssociado(Chave(55861), 2));
    EXPECT_FALSE(bpe.BPe_TemEventoAssociado(Chave(55861), 1));
    EXPECT_FALSE(bpe.BPe_TemEventoAssociado(Chave(55862), 0));
    EXPECT_FALSE(bpe.BPe_TemEventoAssociado("", 2));
}
