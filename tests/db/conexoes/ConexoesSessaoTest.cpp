// The session connections of the service object and the SQL helpers on them, on the test database.
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/rpc/CallContext.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>

using namespace korvane::test;

namespace {

// The table and the procedure are made once for the suite, while the rows are put back before each
// test, so a test may change rows but must leave the schema as it is. The server object is the one
// ServicoDeTeste returns, so connections opened here stay in its maps until they are closed.
class ConexoesSessao : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        servidor = &ServicoDeTeste();
        // The drops clear what an interrupted run left. The procedure body is a single SELECT
        // without inner semicolons, so it can go in the same batch.
        ExecRaw("DROP TABLE IF EXISTS TesteConexao;"
                "CREATE TABLE TesteConexao (Id INT PRIMARY KEY, Nome VARCHAR(20));"
                "DROP PROCEDURE IF EXISTS Proc_TesteConexao;"
                "CREATE PROCEDURE Proc_TesteConexao(IN pId INT) SELECT Nome FROM TesteConexao WHERE Id = pId");
    }
    static void TearDownTestSuite()
    {
        ExecRaw("DROP TABLE IF EXISTS TesteConexao; DROP PROCEDURE IF EXISTS Proc_TesteConexao");
    }
    // Exactly two rows at the start: the update without a WHERE in the helpers test relies on
    // affecting more than one.
    void SetUp() override { ExecRaw("DELETE FROM TesteConexao; INSERT INTO TesteConexao VALUES (1,'um'),(2,'dois')"); }

    static TKorvaneServidor* servidor;
};

TKorvaneServidor* ConexoesSessao::servidor = nullptr;

TEST_F(ConexoesSessao, EachSessionKeepsItsOwnConnectionsUntilItCloses)
{
    // Counts are compared with this starting value, since the server object may already hold write
    // connections of other sessions.
    const int gravacao = servidor->QtdConexoesGravacao();
    db::Connection* a = nullptr;
    {
        rpc::ScopedCallSession s(nullptr, "1.2.3");
        a = servidor->ConexaoMysqlGravacao();
        EXPECT_EQ(servidor->ConexaoMysqlGravacao(), a);
        EXPECT_EQ(a->ConnectionName, "ZGV_Gravacao_1.2.3");
        // The read map is shared: whichever read connection comes first fixes the session's.
        EXPECT_EQ(servidor->ConexaoMysqlLeituraLocal()->ConnectionName, "ZGV_Leitura_local1.2.3");
        EXPECT_EQ(servidor->ConexaoMysqlLeitura()->ConnectionName, "ZGV_Leitura_local1.2.3");
    }
    {
        rpc::ScopedCallSession s(nullptr, "4.5.6");
        db::Connection* b = servidor->ConexaoMysqlGravacao();
        EXPECT_NE(b, a);
        EXPECT_EQ(b->ConnectionName, "ZGV_Gravacao_4.5.6");
        EXPECT_EQ(servidor->ConexaoMysqlLeitura()->ConnectionName, "ZGV_Leitura4.5.6");
        // Leaving the first scope did not close session 1.2.3, so its pointer is still good here;
        // it must not be used after FecharConexoesSessao below. Different thread ids show two real
        // server connections, not two objects over one.
        EXPECT_NE(b->ServerThreadId(), a->ServerThreadId());
    }
    EXPECT_EQ(servidor->QtdConexoesGravacao(), gravacao + 2);
    servidor->FecharConexoesSessao("1.2.3");
    EXPECT_EQ(servidor->QtdConexoesGravacao(), gravacao + 1);
    {
        // The two Close calls take no session name and act on the session of the current call, so
        // 4.5.6 has to be entered again.
        rpc::ScopedCallSession s(nullptr, "4.5.6");
        servidor->ConexaoMysqlGravacaoClose();
        servidor->ConexaoMysqlLeituraClose();
    }
    EXPECT_EQ(servidor->QtdConexoesGravacao(), gravacao);
}

TEST_F(ConexoesSessao, HelpersAnswerAsTheCallersExpect)
{
    rpc::ScopedCallSession s(nullptr, "7.8.9");
    db::Connection* c = servidor->ConexaoMysqlGravacao();
    // ExecuteSQL is true only when exactly one row was affected.
    EXPECT_FALSE(servidor->ExecuteSQL("UPDATE TesteConexao SET Nome = 'x'", c));
    // The values are bound, so the quote, semicolon and dashes arrive as plain text. One row
    // matches, hence true; row 2 keeps the 'x' of the update before, which the procedure reads
    // further down.
    EXPECT_TRUE(servidor->ExecuteSQL("UPDATE TesteConexao SET Nome = :Nome WHERE Id = :Id", c,
                                     {{"Nome", "O'Neil; --"}, {"Id", 1}}));
    EXPECT_EQ(servidor->Query_AsString("SELECT Nome FROM TesteConexao WHERE Id = :Id", {{"Id", 1}}), "O'Neil; --");
    EXPECT_EQ(servidor->Query_AsString("SELECT Nome FROM TesteConexao WHERE Id = 99"), "");

    servidor->ExecuteSQL("INSERT INTO TesteConexao VALUES (3, 'tres')", c);
    EXPECT_EQ(servidor->GetLastInsertId(c), 0); // no auto-increment key was generated

    auto q = servidor->GetDataSet("SELECT Id FROM TesteConexao ORDER BY Id", c);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_THROW(servidor->GetDataSet("SELECT Nada FROM TesteConexao", c), rtl::Exception);

    // The name is given in lower case and comes back in upper case; MySQL finds procedures
    // whatever the case.
    auto sp = servidor->GetStoredProc("proc_testeconexao");
    EXPECT_EQ(sp->StoredProcName(), "PROC_TESTECONEXAO");
    sp->ParamByName("pId").SetAsInteger(2);
    servidor->CallStoredProc(sp.get(), true);
    EXPECT_EQ(sp->FieldByName("Nome").AsString(), "x"); // renamed by the first update
    // A try block rather than EXPECT_THROW, because the start of the message is checked too. The
    // failure comes from fetching the procedure, before any call.
    try {
        servidor->GetStoredProc("Proc_Inexistente");
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Stored procedure error: ", 0), 0u) << e.what();
    }

    const double agora = servidor->GetDataHoraServidor();
    // Times are in days, so 1.0 / 24 / 60 allows one minute of difference.
    EXPECT_NEAR(agora, rtl::Now(), 1.0 / 24 / 60); // the database runs on this machine
    servidor->FecharConexoesSessao("7.8.9");
}

TEST_F(ConexoesSessao, TheLocalConnectionIsSharedAndNamesItsCharacterSet)
{
    // No call session is opened in this test: this connection belongs to none.
    db::Connection* local = servidor->ConexaoMysqlGravacaoLocal();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(servidor->ConexaoMysqlGravacaoLocal(), local);
    EXPECT_EQ(local->ConnectionName, "ZGV_Gravacao_Local");
    // The connection is shared, so the lock is held while it is used. The query is declared after
    // the lock and is therefore destroyed before the lock is released.
    std::lock_guard lock(servidor->LockConexaoLocal());
    db::Query q;
    q.SetConnection(local);
    q.Open("SELECT Nome FROM TesteConexao WHERE Id = 1");
    EXPECT_EQ(q.Fields(0).DataType(), data::ftWideString);
}

} // namespace
