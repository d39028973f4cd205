// Reference reads inside a scope: a marked read with the same text and values is sent once and
// answered alike afterwards; other values, an unmarked read, another connection or a read outside the
// scope go to the database each time.
#include "platform/db/Connection.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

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

// A pre-reader answers a marked read and its siblings from one statement; the siblings are then
// answered without a round trip with the rows a read of their own gives, an empty answer included; a
// read it did not guess is sent as usual, and the pre-reader is asked a bounded number of times.
TEST_F(LeiturasDeReferencia, LeiturasAntecipadasPorUmaSoInstrucao)
{
    const std::string sql = "SELECT Nome FROM TesteReferencia WHERE Codigo = :Codigo";
    const std::string lote = "SELECT L.Ordem, T.Nome FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (Ordem INT PATH '$[0]',"
                             " Codigo VARCHAR(10) PATH '$[1]')) AS L JOIN TesteReferencia T ON T.Codigo = L.Codigo";
    db::TEscopoLeiturasReferencia escopo;
    int pedidos = 0;
    db::DefinirAntecipador(sql, [&](const db::Query& lida) {
        ++pedidos;
        std::vector<std::unique_ptr<db::Query>> irmas;
        irmas.push_back(db::CopiaDaLeitura(lida));
        for (const char* codigo : {"A", "B", "C"}) {
            irmas.push_back(db::CopiaDaLeitura(lida));
            irmas.back()->ParamByName("Codigo").SetAsString(codigo);
        }
        std::string json = "[";
        std::vector<const db::Query*> leituras;
        for (std::size_t i = 0; i < irmas.size(); ++i) {
            json += (i ? ",[" : "[") + std::to_string(i) + "," + db::ValorJson(irmas[i]->ParamByName("Codigo")) + "]";
            leituras.push_back(irmas[i].get());
        }
        db::Query q;
        q.SetConnection(lida.GetConnection());
        q.SetSQL(lote);
        q.ParamByName("Lote").SetAsString(json + "]");
        db::GuardarPorPosicao(q, leituras);
    });
    gEnviados = 0;
    EXPECT_EQ(Nome(conn.get(), "B"), "Bruno");
    EXPECT_EQ(gEnviados, 1) << "the read and its siblings in one statement";
    gEnviados = 0;
    EXPECT_EQ(Nome(conn.get(), "A"), "Ana");
    EXPECT_EQ(Nome(conn.get(), "C"), "") << "an empty answer kept as one";
    EXPECT_EQ(gEnviados, 0);
    EXPECT_EQ(pedidos, 1);

    // A pair answered ahead opens from the kept rows without sending anything, or answers false.
    db::Query par;
    par.SetConnection(conn.get());
    par.SetSQL(sql);
    par.ParamByName("Codigo").SetAsString("A");
    gEnviados = 0;
    ASSERT_TRUE(par.AbrirSeGuardada());
    EXPECT_EQ(par.Fields(0).AsString(), "Ana");
    EXPECT_EQ(gEnviados, 0);

    // Reads it did not guess: each sent with its own batch, until the pre-reader was asked four times.
    gEnviados = 0;
    for (const char* codigo : {"D", "E", "F", "G", "H", "I"})
        EXPECT_EQ(Nome(conn.get(), codigo), "");
    EXPECT_EQ(pedidos, 4);
    EXPECT_EQ(gEnviados, 6) << "four batches, then two reads of their own";
    par.ParamByName("Codigo").SetAsString("J");
    gEnviados = 0;
    EXPECT_FALSE(par.AbrirSeGuardada());
    EXPECT_EQ(gEnviados, 0);
}

// A bound value as a batch's JSON text receives it: numbers, exact decimals, dates, times, escaped
// texts and NULL.
TEST(LeiturasAntecipadas, ValoresEmJson)
{
    db::TParam p("P");
    p.SetAsInteger(-7);
    EXPECT_EQ(db::ValorJson(p), "-7");
    p.SetAsCurrency(rtl::Currency::FromRaw(123456));
    EXPECT_EQ(db::ValorJson(p), "\"12.3456\"");
    p.SetAsDate(rtl::EncodeDate(2031, 3, 4));
    EXPECT_EQ(db::ValorJson(p), "\"2031-03-04\"");
    p.SetAsTime(rtl::TDateTime(rtl::EncodeDate(2031, 3, 4).Value + 0.5));
    EXPECT_EQ(db::ValorJson(p), "\"12:00:00.000000\"");
    p.SetAsString("Ag\xc3\xaancia \"1\"\\\n");
    EXPECT_EQ(db::ValorJson(p), "\"Ag\xc3\xaancia \\\"1\\\"\\\\\\u000a\"");
    p.Clear();
    EXPECT_EQ(db::ValorJson(p), "null");
}

} // namespace
