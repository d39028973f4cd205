// The forced failure of tests/support: it fails the armed operation on the armed connection only,
// with its own text, and stops failing when disarmed or gone.
#include "host/uSMContainer.h"
#include "tests/support/DbConnection.h"
#include "tests/support/FalhaDeTeste.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

using namespace korvane::test;

namespace {

// Both schemas get a table of the same name, so a failure that leaked from one schema into the
// other would show.
constexpr std::array kEsquemas = {"ZGV", "MyOrb"};

class FalhaDeTesteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In MySQL, dropping a table also drops its triggers, so leftovers of an interrupted run
        // go with it. Each test starts from the rows (1, 10) and (2, 20).
        for (const char* e : kEsquemas)
            ExecRaw("DROP TABLE IF EXISTS AlvoDeFalha; CREATE TABLE AlvoDeFalha (Id INT PRIMARY KEY, Valor INT);"
                    "INSERT INTO AlvoDeFalha VALUES (1, 10), (2, 20)",
                    e);
    }
    void TearDown() override
    {
        for (const char* e : kEsquemas) ExecRaw("DROP TABLE IF EXISTS AlvoDeFalha", e);
    }

    // Each operation touches one row of its own (a deleted row is written first), so that every one
    // can run on both connections.
    static std::string Comando(Operacao op, const std::string& esquema, int id)
    {
        // The schema is always written out, so the statement does not depend on the connection's
        // current database.
        const std::string t = esquema + ".AlvoDeFalha";
        switch (op) {
        case Operacao::Insert: return "INSERT INTO " + t + " VALUES (" + std::to_string(100 + id) + ", 0)";
        case Operacao::Update: return "UPDATE " + t + " SET Valor = Valor + 1 WHERE Id = 1";
        case Operacao::Delete:
            // The row to delete is planted through ExecRaw, not through the connection under test;
            // otherwise an armed Insert there would break the Delete case before its own statement
            // ran.
            ExecRaw("INSERT INTO " + t + " VALUES (" + std::to_string(200 + id) + ", 0)");
            return "DELETE FROM " + t + " WHERE Id = " + std::to_string(200 + id);
        }
        return {};
    }
    // Runs on exactly the connection given, and lets the database exception reach the caller.
    static std::int64_t Rodar(db::Connection* c, const std::string& sql)
    {
        db::Query q;
        q.SetConnection(c);
        return q.ExecSQL(sql);
    }

    SessaoDeTeste sessao;
};

} // namespace

TEST_F(FalhaDeTesteTest, FailsTheArmedOperationOnTheArmedConnectionOnlyUntilDisarmed)
{
    db::Connection* modulo = KorvaneServidor->ConexaoMysqlGravacao();
    // A second connection serves as the control: it must be able to run the very operation that is
    // armed on the first.
    auto outra = OpenTestConnection();
    const std::array ops = {Operacao::Insert, Operacao::Update, Operacao::Delete};
    int id = 0;
    for (const char* esquema : kEsquemas) {
        const std::string tabela = std::string(esquema) + ".AlvoDeFalha";
        for (Operacao op : ops) {
            SCOPED_TRACE(tabela + " operação " + std::to_string(static_cast<int>(op)));
            // The ZGV pass gives the bare table name and the MyOrb pass the qualified one, so both
            // ways of naming the target are exercised.
            FalhaDeTeste falha(esquema == std::string("ZGV") ? "AlvoDeFalha" : tabela, op);
            falha.Armar(modulo);
            // Rounds count 1 to 6 and each call adds its own offset, so keys never collide: in
            // round 1 the armed insert uses 101, the other connection 121, the neighbouring schema
            // 131 and the disarmed one 141.
            ++id;
            try {
                Rodar(modulo, Comando(op, esquema, id));
                ADD_FAILURE() << "the armed statement ran";
            } catch (const db::EMySQLNativeException& e) {
                EXPECT_EQ(std::string(e.what()), falha.Texto());
                EXPECT_EQ(e.SQLState(), "45000");
            }
            // The text names the table without its schema, even when the target was given as
            // MyOrb.AlvoDeFalha.
            EXPECT_EQ(falha.Texto(), "Falha de teste em AlvoDeFalha (" +
                                         std::string(op == Operacao::Insert   ? "INSERT"
                                                     : op == Operacao::Update ? "UPDATE"
                                                                              : "DELETE") +
                                         ")");
            // The other operations on the same connection, and the same one on another connection, run.
            for (Operacao o : ops)
                if (o != op) EXPECT_NO_THROW(Rodar(modulo, Comando(o, esquema, id + 50)));
            EXPECT_NO_THROW(Rodar(outra.get(), Comando(op, esquema, id + 20)));
            // The same table in the other schema is not armed.
            const std::string vizinho = esquema == std::string("ZGV") ? "MyOrb" : "ZGV";
            EXPECT_NO_THROW(Rodar(modulo, Comando(op, vizinho, id + 30)));
            falha.Desarmar();
            EXPECT_NO_THROW(Rodar(modulo, Comando(op, esquema, id + 40)));
        }
    }
    // By now every failure has been disarmed and destroyed, and no trigger may remain in either
    // schema.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_NAME LIKE 'falha_de_teste%'"),
              "0");
}

TEST_F(FalhaDeTesteTest, AFailureInsideATransactionLeavesItsEarlierRowsToTheRollback)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    FalhaDeTeste falha("AlvoDeFalha", Operacao::Update);
    falha.Armar(c);
    // Opened only after arming, since creating a trigger in MySQL implicitly commits the
    // transaction open on that connection.
    c->StartTransaction();
    Rodar(c, "INSERT INTO AlvoDeFalha VALUES (3, 30)");
    EXPECT_THROW(Rodar(c, "UPDATE AlvoDeFalha SET Valor = 0 WHERE Id = 3"), db::EMySQLNativeException);
    c->Rollback();
    // The failed update undoes only itself; it is the rollback that removes row 3 and brings the
    // count back to 2.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlvoDeFalha"), "2");
    // A table name that is not a plain identifier is refused by the constructor, before anything
    // is armed.
    EXPECT_THROW(FalhaDeTeste("Alvo; DROP TABLE Venda", Operacao::Insert), std::invalid_argument);
}

TEST_F(FalhaDeTesteTest, AConditionNarrowsTheFailureToTheRowsItHoldsFor)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // The condition compares the row before and after the update: 10 to 5 does not satisfy it and
    // passes, 20 to 50 does and fails, which leaves "5,20".
    FalhaDeTeste falha("AlvoDeFalha", Operacao::Update, "NEW.Valor > OLD.Valor");
    falha.Armar(c);
    EXPECT_NO_THROW(Rodar(c, "UPDATE AlvoDeFalha SET Valor = 5 WHERE Id = 1"));
    EXPECT_THROW(Rodar(c, "UPDATE AlvoDeFalha SET Valor = 50 WHERE Id = 2"), db::EMySQLNativeException);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Valor ORDER BY Id) FROM AlvoDeFalha"), "5,20");
}
