// Where the session connections come from: one pool under a cap, connections given back by a
// session and reset before another session takes them, one slow connect that holds up nobody else,
// and no connection outside a session.
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rpc/CallContext.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/IniFiles.h"
#include "tests/fakes/TcpFakes.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace korvane::test;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

std::string Scalar(db::Connection* c, const std::string& sql)
{
    db::Query q;
    q.SetConnection(c);
    q.Open(sql);
    return q.Fields(0).AsString();
}

class PoolConexoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        servidor = &ServicoDeTeste();
        servidor->PoolConexoes().FecharOciosas();
        servidor->PoolConexoes().SetMaximo(0);
    }
    void TearDown() override
    {
        servidor->PoolConexoes().SetMaximo(0);
        EscreverIniDeTeste();
    }
    TKorvaneServidor* servidor = nullptr;
};

TEST_F(PoolConexoes, NoConnectionOutsideASession)
{
    rpc::ScopedCallSession fora(nullptr, "");
    TKorvaneServidor& s = *servidor;
    const std::string recusa = "Conexão com o banco de dados pedida fora de uma sessão DataSnap.";
    EXPECT_EQ(ErrorMessage([&] { s.ConexaoMysqlGravacao(); }), recusa);
    EXPECT_EQ(ErrorMessage([&] { s.ConexaoMysqlLeitura(); }), recusa);
    EXPECT_EQ(ErrorMessage([&] { s.ConexaoMysqlLeituraLocal(); }), recusa);
}

// A session gets back the connection it gave, as it left it; another session gets it reset, with
// nothing of the first left on it.
TEST_F(PoolConexoes, AConnectionGivenBackIsResetForAnotherSession)
{
    std::uint64_t id = 0;
    {
        rpc::ScopedCallSession a(nullptr, "11.1.1");
        db::Connection* c = servidor->ConexaoMysqlGravacao();
        id = c->ServerThreadId();
        Scalar(c, "SELECT @marca := 'da sessão A'");
        db::Query q;
        q.SetConnection(c);
        q.ExecSQL("CREATE TEMPORARY TABLE TempSessaoA (Id INT)");
    }
    servidor->FecharConexoesSessao("11.1.1"); // back to the pool
    EXPECT_EQ(servidor->PoolConexoes().Ociosas(), 1);
    {
        rpc::ScopedCallSession b(nullptr, "22.2.2");
        db::Connection* c = servidor->ConexaoMysqlGravacao();
        EXPECT_EQ(c->ServerThreadId(), id) << "the warm connection is taken";
        EXPECT_EQ(c->ConnectionName, "ZGV_Gravacao_22.2.2");
        EXPECT_EQ(Scalar(c, "SELECT COALESCE(@marca, 'nada')"), "nada");
        db::Query q;
        q.SetConnection(c);
        EXPECT_THROW(q.Open("SELECT COUNT(*) FROM TempSessaoA"), std::exception);
    }
    servidor->FecharConexoesSessao("22.2.2");
}

// Between two calls of an HTTP session its connection waits in the pool; the same session takes
// it back untouched (its variables are still there), and a connection with a transaction open
// stays with its session.
TEST_F(PoolConexoes, AnHttpSessionGivesItsConnectionsBackAfterACall)
{
    auto sessao = rpc::TDSSessionManager::Instance().CreateSession(rpc::ProtocolHttp);
    {
        rpc::ScopedCallSession s(sessao.get(), sessao->Name());
        Scalar(servidor->ConexaoMysqlLeitura(), "SELECT @visto := 42");
    }
    const int leitura = servidor->QtdConexoesLeitura();
    servidor->LiberarConexoesDaChamada(*sessao);
    EXPECT_EQ(servidor->QtdConexoesLeitura(), leitura - 1);
    {
        rpc::ScopedCallSession s(sessao.get(), sessao->Name());
        EXPECT_EQ(Scalar(servidor->ConexaoMysqlLeitura(), "SELECT @visto"), "42");
        servidor->ConexaoMysqlGravacao()->StartTransaction();
    }
    const int gravacao = servidor->QtdConexoesGravacao();
    servidor->LiberarConexoesDaChamada(*sessao);
    EXPECT_EQ(servidor->QtdConexoesGravacao(), gravacao) << "kept: a transaction is open";
    {
        rpc::ScopedCallSession s(sessao.get(), sessao->Name());
        servidor->ConexaoMysqlGravacao()->Rollback();
    }
    rpc::TDSSessionManager::Instance().CloseSession(sessao->Name());
    servidor->FecharConexoesSessao(sessao->Name());
}

// A session that keeps coming back keeps its connection in the session map between calls, marked
// idle; after a while idle it goes to the pool, still claimed by the session, and at the cap another
// session may have it (reset) rather than be refused.
TEST_F(PoolConexoes, ASessionThatComesBackKeepsItsConnectionUntilIdleOrNeeded)
{
    auto sessao = rpc::TDSSessionManager::Instance().CreateSession(rpc::ProtocolHttp);
    sessao->CountCall();
    sessao->CountCall(); // its second call
    std::uint64_t id = 0;
    {
        rpc::ScopedCallSession s(sessao.get(), sessao->Name());
        id = servidor->ConexaoMysqlLeitura()->ServerThreadId();
    }
    const int leitura = servidor->QtdConexoesLeitura();
    servidor->LiberarConexoesDaChamada(*sessao);
    EXPECT_EQ(servidor->QtdConexoesLeitura(), leitura) << "kept in the map between calls";
    EXPECT_EQ(servidor->PoolConexoes().Ociosas(), 0);

    // At the cap another session's need sends the idle one back to the pool, where it is taken, reset.
    servidor->PoolConexoes().SetMaximo(servidor->PoolConexoes().Total());
    {
        SessaoDeTeste outra;
        db::Connection* c = servidor->ConexaoMysqlLeitura();
        EXPECT_EQ(c->ServerThreadId(), id);
        EXPECT_EQ(c->ConnectionName, "ZGV_Leitura" + outra.Nome());
    }
    EXPECT_EQ(servidor->QtdConexoesLeitura(), leitura - 1) << "the first session holds none now";
    rpc::TDSSessionManager::Instance().CloseSession(sessao->Name());
    servidor->FecharConexoesSessao(sessao->Name());
}

// Under the cap, an idle connection of the other kind makes room; with none, the call is refused
// with a clear message and nothing is left counted. The shared local connection, once open, counts
// under the same cap.
TEST_F(PoolConexoes, TheCapRefusesWithAClearMessage)
{
    ASSERT_NE(servidor->ConexaoMysqlGravacaoLocal(), nullptr);
    const int local = servidor->PoolConexoes().Total();
    ASSERT_EQ(local, 1) << "the local connection alone, no session connection left by the tests before";
    servidor->PoolConexoes().SetMaximo(3);
    {
        SessaoDeTeste a;
        servidor->ConexaoMysqlGravacao();
        servidor->ConexaoMysqlLeitura();
        {
            SessaoDeTeste b;
            EXPECT_EQ(ErrorMessage([&] { servidor->ConexaoMysqlGravacao(); }),
                      "Limite de 3 conexões com o banco de dados atingido.");
        }
        EXPECT_EQ(servidor->PoolConexoes().Total(), 3);
    } // a's connections go idle
    SessaoDeTeste c;
    servidor->ConexaoMysqlGravacao(); // the idle write one
    servidor->ConexaoMysqlLeitura();  // the idle read one
    EXPECT_EQ(servidor->PoolConexoes().Total(), 3);
    EXPECT_EQ(servidor->PoolConexoes().Ociosas(), 0);
}

// A database that accepts and never answers holds up only the session that waits on it: meanwhile
// another session finds its read connection in the same map and a third opens a connection, and the
// one that waited gets the driver's error with nothing left in the map.
TEST_F(PoolConexoes, ASlowConnectHoldsUpNoOtherSession)
{
    SessaoDeTeste pronta;
    servidor->ConexaoMysqlLeitura();

    fakes::BuracoNegro mudo;
    rtl::TIniFile ini(host::IniFilePath());
    ini.WriteInteger("ConfigPadrao", "PortaLeitura", mudo.Porta());
    ini.WriteInteger("ConfigPadrao", "TempoLimiteConexaoBanco", 3);

    const int leitura = servidor->QtdConexoesLeitura();
    auto esperando = std::async(std::launch::async, [&] {
        rpc::ScopedCallSession s(nullptr, "33.3.3");
        return ErrorMessage([&] { servidor->ConexaoMysqlLeitura(); });
    });
    std::this_thread::sleep_for(300ms);
    const auto t0 = Clock::now();
    EXPECT_EQ(Scalar(servidor->ConexaoMysqlLeitura(), "SELECT 1"), "1");
    {
        SessaoDeTeste outra;
        EXPECT_EQ(Scalar(servidor->ConexaoMysqlGravacao(), "SELECT 2"), "2");
    }
    EXPECT_LT(Clock::now() - t0, 1500ms);
    EXPECT_EQ(esperando.wait_for(0ms), std::future_status::timeout) << "the slow connect was still waiting";
    const std::string erro = esperando.get();
    EXPECT_NE(erro.find("handshake"), std::string::npos) << erro;
    EXPECT_EQ(servidor->QtdConexoesLeitura(), leitura);
}

} // namespace
