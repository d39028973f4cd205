// Reference reads inside a scope: a marked read with the same text and values is sent once and
// answered alike afterwards; other values, an unmarked read, another connection or a read outside the
// scope go to the database each time.
#include "platform/db/Connection.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

using namespace korvane::test;

namespace {

std::atomic<int> gEnviados{0};
void Contar(const std::string&, const void*, unsigned) { ++gEnviados; }

class LeiturasDeReferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw("DROP TABLE IF EXISTS TesteReferencia;"
                "CREATE TABLE TesteReferencia (Codigo VARCHAR(10) PRIMARY KEY, Nome VARCHAR(60));"
                "INSERT INTO TesteReferencia VALUES ('A', 'Ana'), ('B', 'Bruno')");
        conn = OpenTestConnection();
        outra = OpenTestConnection();
        db::DefinirRastroSql(&Contar);
    }
    void TearDown() override
    {
        db::DefinirRastroSql(nullptr);
        conn.reset();
        outra.reset();
        ExecRaw("DROP TABLE IF EXISTS TesteReferencia");
    }

    // Opens the look-up of one code; answers the name ("" when none) and counts what was sent.
    std::string Nome(db::Connection* c, const std::string& codigo, bool marcada = true)
    {
        db::Query q;
        q.SetConnection(c);
        q.SetSQL("SELECT Nome FROM TesteReferencia WHERE Codigo = :Codigo");
        q.ParamByName("Codigo").SetAsString(codigo);
        q.SetLeituraDeReferencia(marcada);
        q.Open();
        return q.IsEmpty() ? std::string() : q.Fields(0).AsString();
    }

    std::unique_ptr<db::Connection> conn, outra;
};

TEST_F(LeiturasDeReferencia, UmaVezPorTextoValoresEConexaoDentroDoEscopo)
{
    {
        db::TEscopoLeiturasReferencia escopo;
        gEnviados = 0;
        EXPECT_EQ(Nome(conn.get(), "A"), "Ana");
        EXPECT_EQ(Nome(conn.get(), "A"), "Ana");
        EXPECT_EQ(gEnviados, 1) << "the same read is sent once";
        // A change of the rows during the scope is not seen by a kept read: the mark is for rows the
        // call does not change.
        ExecRaw("UPDATE TesteReferencia SET Nome = 'Ana Maria' WHERE Codigo = 'A'");
        EXPECT_EQ(Nome(conn.get(), "A"), "Ana");
        gEnviados = 0;
        EXPECT_EQ(Nome(conn.get(), "B"), "Bruno");
        EXPECT_EQ(Nome(conn.get(), "C"), "");
        EXPECT_EQ(Nome(conn.get(), "C"), "");
        EXPECT_EQ(gEnviados, 2) << "each value once, an empty answer kept too";
        gEnviados = 0;
        EXPECT_EQ(Nome(outra.get(), "A"), "Ana Maria");
        EXPECT_EQ(Nome(conn.get(), "B", false), "Bruno");
        EXPECT_EQ(gEnviados, 2) << "another connection and an unmarked read are sent";
        {
            db::TEscopoLeiturasReferencia dentro;
            gEnviados = 0;
            EXPECT_EQ(Nome(conn.get(), "B"), "Bruno");
            EXPECT_EQ(gEnviados, 0) << "an inner scope shares the outer one's reads";
        }
        gEnviados = 0;
        EXPECT_EQ(Nome(conn.get(), "B"), "Bruno");
        EXPECT_EQ(gEnviados, 0) << "the inner scope's end keeps the outer one's reads";
    }
    gEnviados = 0;
    EXPECT_EQ(Nome(conn.get(), "A"), "Ana Maria");
    EXPECT_EQ(Nome(conn.get(), "A"), "Ana Maria");
    EXPECT_EQ(gEnviados, 2) << "outside a scope every read is sent";
}

} // namespace
