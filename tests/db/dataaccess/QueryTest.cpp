// Statements through Query and StoredProc against the test database: bound parameters, result sets,
// routines, transactions, found rows, the statement cache and reconnection.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/support/DbConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <stdexcept>

using namespace korvane::test;
using rtl::Currency;

namespace {

// Gives each test a freshly made table of three rows, a connection of its own and a query bound to
// it. ExecRaw and ScalarRaw take no connection from the fixture, so tests use them to change or
// check rows from outside, seeing what was really committed.
class QueryDb : public ::testing::Test {
protected:
    // The table is made before the connection is opened, so the tests start with no statement run
    // on conn.
    void SetUp() override
    {
        // Dropping first clears what an aborted run left. Tests rely on the ids the new table
        // hands out (Ana 1, Bruno 2, Caio 3), on the sum of 60 and on two rows in group 1. Bruno's
        // Apelido is 'Ana' on purpose, so that a search in both name columns finds two people. Dia
        // stays NULL.
        ExecRaw("DROP TABLE IF EXISTS TesteQuery;"
                "CREATE TABLE TesteQuery (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Nome VARCHAR(60),"
                " Apelido VARCHAR(60), Valor DECIMAL(18,4), Dia DATETIME, Grupo INT);"
                "INSERT INTO TesteQuery (Nome, Apelido, Valor, Grupo) VALUES"
                " ('Ana', 'Aninha', 10, 1), ('Bruno', 'Ana', 20, 1), ('Caio', 'Cacau', 30, 2)");
        conn = OpenTestConnection();
        q.SetConnection(conn.get());
    }
    // The query holds a plain pointer to the connection, so it is closed while that still exists.
    // The connection goes before the DROP: a transaction left open by a failed test would keep a
    // lock on the table and make the DROP wait.
    void TearDown() override
    {
        q.Close();
        conn.reset();
        ExecRaw("DROP TABLE IF EXISTS TesteQuery");
    }

    std::unique_ptr<db::Connection> conn;
    db::Query q;
};

// Parameter names ignore case, so :Quem and :quem are one entry in Params, set here under a third
// spelling. Bruno matches only through Apelido, so his row shows that the second mark received the
// value too.
TEST_F(QueryDb, ParameterUsedTwiceBindsTheSameValue)
{
    q.SetSQL("SELECT Nome FROM TesteQuery WHERE Nome = :Quem OR Apelido = :quem ORDER BY Id");
    ASSERT_EQ(q.Params().Count(), 1);
    q.ParamByName("QUEM").SetAsString("Ana");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("Nome").AsString(), "Ana");
    q.Next();
    EXPECT_EQ(q.FieldByName("nome").AsString(), "Bruno");
}

TEST_F(QueryDb, QuoteAndSemicolonStayAValue)
{
    // The text holds a quote, a statement end, a comment mark and something that looks like a
    // parameter. Bound as a value it is never parsed, so it comes back unchanged and the table
    // still exists, with 3 + 1 rows.
    const std::string hostile = "O'Brien'; DROP TABLE TesteQuery; -- :Outro";
    q.SetSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES (:Nome, 9)");
    q.ParamByName("Nome").SetAsString(hostile);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 1);
    q.SetSQL("SELECT Nome FROM TesteQuery WHERE Grupo = 9");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), hostile);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery"), "4");
}

TEST_F(QueryDb, TypedParametersRoundTripExactly)
{
    q.SetSQL("INSERT INTO TesteQuery (Nome, Valor, Dia, Grupo) VALUES (:Nome, :Valor, :Dia, :Grupo)");
    q.ParamByName("Nome").SetAsString("São Paulo");
    // A raw Currency counts ten-thousandths, so 12345678901234 stands for 1234567890.1234, which
    // fills all four decimals of the column.
    q.ParamByName("Valor").SetAsCurrency(Currency::FromRaw(12345678901234LL)); // 1 234 567 890,1234
    q.ParamByName("Dia").SetAsDateTime(rtl::EncodeDateTime(2024, 2, 29, 23, 59, 58, 0));
    q.ParamByName("Grupo").SetValue(rtl::Variant(7));
    q.ExecSQL();
    // Read back as text made by the server, so a mistake in sending cannot be hidden by the
    // opposite mistake in Query's own reading.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Nome, '|', Valor, '|', Dia) FROM TesteQuery WHERE Grupo = 7"),
              "São Paulo|1234567890.1234|2024-02-29 23:59:58");

    q.SetSQL("SELECT Valor, Dia FROM TesteQuery WHERE Grupo = :G AND Valor = :V");
    q.ParamByName("G").SetAsInteger(7);
    // The type is set after the value, and it makes the comma text travel as a decimal. Sent as
    // plain text, the server would stop reading at the comma, compare with 1234567890 and find no
    // row.
    q.ParamByName("V").SetValue(rtl::Variant("1234567890,1234")); // a text under the decimal comma
    q.ParamByName("V").DataType = data::ftBCD;
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("Valor").AsCurrency().Raw(), 12345678901234LL);

    // Clear binds NULL, which counts as a given value: the statement runs, and since all rows have
    // a name the null-safe comparison matches none. The parameter of the next statement was never
    // touched, and that one is refused.
    q.SetSQL("SELECT COUNT(*) FROM TesteQuery WHERE Nome <=> :N");
    q.ParamByName("N").Clear();
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
    q.SetSQL("SELECT :Nunca");
    EXPECT_THROW(q.Open(), rtl::EDatabaseError); // a parameter never given a value or type
}

// The 3 is made of two rows that already hold 1 and Caio, who moves from group 2. Counting only
// changed rows would give 1, and code that takes 0 for "no such row" would misread an update that
// changes nothing.
TEST_F(QueryDb, RowsAffectedCountsMatchedRows)
{
    // Grupo 1 already holds 1: with CLIENT_FOUND_ROWS the unchanged rows count too.
    EXPECT_EQ(q.ExecSQL("UPDATE TesteQuery SET Grupo = 1 WHERE Grupo IN (1, 2)"), 3);
    EXPECT_EQ(q.ExecSQL("UPDATE TesteQuery SET Grupo = 1 WHERE Id = -1"), 0);
    EXPECT_EQ(q.ExecSQL("DELETE FROM TesteQuery WHERE Nome = 'Caio'"), 1);
}

TEST_F(QueryDb, CursorLocateAndMissingField)
{
    q.Open("SELECT Id, Nome, Valor FROM TesteQuery ORDER BY Id");
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 1);
    // With loCaseInsensitive "caio" finds Caio, and a successful search moves the cursor to the
    // row found.
    EXPECT_TRUE(q.Locate("Nome", rtl::Variant("caio"), data::loCaseInsensitive));
    EXPECT_EQ(q.RecNo(), 3);
    // Several fields are separated by semicolons and take their values in the same order.
    // loPartialKey accepts the beginning of a text, so "Bru" finds Bruno. The cursor stood on row
    // 3 and the match is row 2, so the search does not merely go forward from the current row.
    EXPECT_TRUE(q.Locate("Nome;Valor", {rtl::Variant("Bru"), rtl::Variant(20)}, data::loPartialKey));
    EXPECT_EQ(q.RecNo(), 2);
    // A search without result answers false and leaves the cursor where it was.
    EXPECT_FALSE(q.Locate("Nome", rtl::Variant("Zé")));
    EXPECT_EQ(q.RecNo(), 2);
    // Stepping past the last row sets Eof but the fields keep showing that row, so a loop must
    // test Eof rather than the field values.
    q.Last();
    q.Next();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.FieldByName("Nome").AsString(), "Caio");
    try {
        q.FieldByName("Inexistente");
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Inexistente' not found");
    }
    // Rows opened from a SELECT cannot be edited; the attempt raises a fixed text, compared here
    // word for word.
    try {
        q.Edit();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Cannot modify a read-only dataset");
    }
}

// Repeats are found without regard to case and numbered in order, each keeping the spelling of the
// select list: Id, Id, Nome, ID become Id, Id_1, Nome, ID_2. The plain name stays with the first
// column. The join pairs each row with the next id, so Id_1 must be Id + 1, which proves that the
// two names reach different columns.
TEST_F(QueryDb, RepeatedColumnNamesGetASuffix)
{
    q.Open("SELECT a.Id, b.Id, a.Nome, b.Id AS ID FROM TesteQuery a JOIN TesteQuery b ON b.Id = a.Id + 1 ORDER BY a.Id");
    ASSERT_EQ(q.FieldCount(), 4);
    EXPECT_EQ(q.Fields(0).FieldName(), "Id");
    EXPECT_EQ(q.Fields(1).FieldName(), "Id_1");
    EXPECT_EQ(q.Fields(3).FieldName(), "ID_2");
    EXPECT_EQ(q.FieldByName("Id_1").AsInteger(), q.FieldByName("Id").AsInteger() + 1);
}

TEST_F(QueryDb, DriverErrorsKeepTheirTextAndNumber)
{
    try {
        q.Open("SELECT Nada FROM TesteQuery");
        FAIL();
    } catch (const db::EMySQLNativeException& e) {
        EXPECT_EQ(e.ErrorCode(), 1054u);
        // rfind with position 0 tests only the beginning, because the server's wording after "in"
        // is not the same everywhere.
        EXPECT_EQ(std::string(e.what()).rfind("Unknown column 'Nada' in ", 0), 0u) << e.what(); // the server's text
        EXPECT_STREQ(e.ClassName(), "EMySQLNativeException");
    }
    // The handler runs before the exception reaches the caller and is told which kind of component
    // failed, here the text TFDQuery, along with the error. Id 1 is taken by Ana, hence the
    // duplicate key.
    std::string seen;
    conn->OnError = [&](const std::string& initiator, const db::EMySQLNativeException& e) {
        seen = initiator + " - " + e.Message();
    };
    EXPECT_THROW(q.ExecSQL("INSERT INTO TesteQuery (Id) VALUES (1)"), db::EMySQLNativeException);
    EXPECT_EQ(seen, "TFDQuery - Duplicate entry '1' for key 'PRIMARY'");
}

TEST_F(QueryDb, RefusedLoginRaisesOnceWithTheDriversText)
{
    // Starting from the working settings leaves the password as the only reason for the login to
    // fail.
    auto settings = TestConnectionSettings();
    settings.Password = "senha-errada";
    db::Connection bad(settings);
    int events = 0;
    bad.OnError = [&](const std::string& initiator, const db::EMySQLNativeException&) {
        ++events;
        EXPECT_EQ(initiator, "TFDQuery");
    };
    db::Query q2;
    q2.SetConnection(&bad); // a query opens its closed connection
    try {
        q2.Open("SELECT 1");
        FAIL();
    } catch (const db::EMySQLNativeException& e) {
        EXPECT_EQ(e.ErrorCode(), 1045u);
        EXPECT_NE(std::string(e.what()).find("Access denied"), std::string::npos);
    }
    // Both the query and its connection take part in the failed opening, yet the handler must be
    // told just once, and the connection must not count as open afterwards.
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(bad.Connected());
}

TEST_F(QueryDb, RepeatedStatementIsPreparedOnce)
{
    // Reads the server's count of prepares for the current session, so it has to go through the
    // connection under test. Column 1 is the counter's value, column 0 its name.
    auto prepares = [&] {
        db::Query s;
        s.SetConnection(conn.get());
        s.Open("SHOW SESSION STATUS LIKE 'Com_stmt_prepare'");
        return s.Fields(1).AsInteger();
    };
    int before = prepares();
    // SetSQL and Close are called in every round, so the reuse cannot come from the query staying
    // open: the same text is found again. Three runs raise the counter by 1, and the counter
    // reading itself adds nothing between the two calls.
    for (int i = 0; i < 3; ++i) {
        q.SetSQL("SELECT Nome FROM TesteQuery WHERE Id = :Id");
        q.ParamByName("Id").SetAsInteger(i + 1);
        q.Open();
        q.Close();
    }
    EXPECT_EQ(prepares() - before, 1);
}

// A prepared statement keeps its result's columns between executions: a table changed under it gives
// the new columns (a read is prepared again and run once more), a longer value than the last
// execution's comes whole, and rows already read keep the columns they were read with.
TEST_F(QueryDb, ARepeatedStatementFollowsItsTableAndItsValues)
{
    const std::string sql = "SELECT * FROM TesteQuery WHERE Id = :Id";
    // Shares text and connection with q below, and stays open across the change of the table so
    // that its rows can be checked at the end.
    db::Query antes;
    antes.SetConnection(conn.get());
    antes.SetSQL(sql);
    antes.ParamByName("Id").SetAsInteger(1);
    antes.Open();
    ASSERT_EQ(antes.FieldCount(), 6);

    // Longer than the 60 characters the column had when the statement was first prepared, so a
    // kept buffer of the old size would cut it.
    const std::string longo(150, 'x');
    ExecRaw("ALTER TABLE TesteQuery MODIFY Nome VARCHAR(200), ADD COLUMN Extra INT NOT NULL DEFAULT 7;"
            "UPDATE TesteQuery SET Nome = '" + longo + "' WHERE Id = 2");
    struct Caso {
        int id;
        std::string nome;
    };
    // Long, short and long again: the first round meets the changed table, the second would show
    // remains of the longer value, the third would show a buffer shrunk by the short one. Seven
    // columns are the six original ones plus Extra.
    for (const Caso& c : {Caso{2, longo}, Caso{1, "Ana"}, Caso{2, longo}}) {
        q.SetSQL(sql);
        q.ParamByName("Id").SetAsInteger(c.id);
        q.Open();
        ASSERT_EQ(q.FieldCount(), 7) << c.id;
        EXPECT_EQ(q.FieldByName("Nome").AsString(), c.nome);
        EXPECT_EQ(q.FieldByName("Nome").Size(), 200);
        EXPECT_EQ(q.FieldByName("Extra").AsInteger(), 7);
        q.Close();
    }
    EXPECT_EQ(antes.FieldCount(), 6);
    EXPECT_EQ(antes.FieldByName("Nome").AsString(), "Ana");
    EXPECT_EQ(antes.FieldByName("Apelido").AsString(), "Aninha");

    // A statement that writes has run when its result turns out changed: it fails once and is not run
    // again; the connection stays usable and the next run has the new columns.
    auto inserir = [&](const std::string& nome) {
        // RETURNING makes a write give a result set, so its columns too can change between two
        // runs.
        q.SetSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES (:Nome, 5) RETURNING *");
        q.ParamByName("Nome").SetAsString(nome);
        q.Open();
        const int campos = q.FieldCount();
        q.Close();
        return campos;
    };
    EXPECT_EQ(inserir("Dora"), 7);
    ExecRaw("ALTER TABLE TesteQuery ADD COLUMN Outra INT NOT NULL DEFAULT 9");
    try {
        inserir("Edu");
        FAIL() << "the changed result was not reported";
    } catch (const db::EMySQLNativeException& e) {
        // 2057 is the client library's error for a result whose columns no longer match those the
        // statement was prepared with.
        EXPECT_EQ(e.ErrorCode(), 2057u);
    }
    EXPECT_EQ(inserir("Fabi"), 8);
    q.Open("SELECT COUNT(*) AS N FROM TesteQuery WHERE Grupo = 5");
    // Dora, Edu and Fabi make 3. Edu's row was written although his run raised, so a caller that
    // repeats the insert after this error would store it twice; an automatic second run would have
    // given 4.
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
}

// Values larger than what a statement keeps between executions (sent and fetched), then small ones,
// on the same statement.
TEST_F(QueryDb, LargeAndSmallValuesAlternateOnOneStatement)
{
    // 100 KiB and three characters alternate, so a length or buffer kept from the run before would
    // show in the next. The last round checks that an empty text comes back empty after a large
    // one. LENGTH counts bytes, which equals size() as the texts are plain ASCII.
    const std::string grande(100 * 1024, 'g');
    for (const std::string& texto : {grande, std::string("abc"), grande, std::string()}) {
        q.SetSQL("SELECT :Texto AS T, LENGTH(:Texto) AS N");
        q.ParamByName("Texto").SetAsString(texto);
        q.Open();
        EXPECT_EQ(q.FieldByName("T").AsString(), texto);
        EXPECT_EQ(q.FieldByName("N").AsInteger(), static_cast<int>(texto.size()));
        q.Close();
    }
}

// Adds stored routines to the same table, each made for one behaviour: several results, a table
// filled by the routine, output parameters, an error after a result, and a function.
class RoutinesDb : public QueryDb {
protected:
    void SetUp() override
    {
        QueryDb::SetUp();
        // Each routine is dropped before it is created, since creating one that exists fails.
        // Proc_TesteRotina puts its rows in a temporary table named like itself and drops the
        // former one first, so repeated calls do not add up. The UPDATE in Proc_TesteDuplo changes
        // nothing and is there for its row count.
        ExecRaw("DROP PROCEDURE IF EXISTS Proc_TesteDuplo;"
                "CREATE PROCEDURE Proc_TesteDuplo(IN pGrupo INT) BEGIN"
                " SELECT Nome FROM TesteQuery WHERE Grupo = pGrupo ORDER BY Id;"
                " SELECT COUNT(*) AS Total, SUM(Valor) AS Soma FROM TesteQuery;"
                " UPDATE TesteQuery SET Grupo = Grupo WHERE Grupo = pGrupo; END;"
                "DROP PROCEDURE IF EXISTS Proc_TesteRotina;"
                "CREATE PROCEDURE Proc_TesteRotina(IN pMinimo DECIMAL(18,4)) BEGIN"
                " DROP TEMPORARY TABLE IF EXISTS Proc_TesteRotina;"
                " CREATE TEMPORARY TABLE Proc_TesteRotina (Nome VARCHAR(60), Mensagem VARCHAR(100));"
                " INSERT INTO Proc_TesteRotina SELECT Nome, NULL FROM TesteQuery WHERE Valor >= pMinimo; END;"
                "DROP PROCEDURE IF EXISTS Proc_TesteSaida;"
                "CREATE PROCEDURE Proc_TesteSaida(IN pA INT, OUT pTexto VARCHAR(20), INOUT pValor DECIMAL(10,2))"
                " BEGIN SET pTexto = CONCAT('n=', pA); SET pValor = pValor * 2; END;"
                "DROP PROCEDURE IF EXISTS Proc_TesteErro;"
                "CREATE PROCEDURE Proc_TesteErro() BEGIN SELECT 1 AS Um;"
                " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falha na rotina: poltrona ocupada'; END;"
                "DROP FUNCTION IF EXISTS Func_TesteDobro;"
                "CREATE FUNCTION Func_TesteDobro(p INT) RETURNS INT DETERMINISTIC RETURN p * 2");
    }
    void TearDown() override
    {
        // The base goes first and closes the test's connection, so nothing of the test is still
        // running when the routines are dropped.
        QueryDb::TearDown();
        ExecRaw("DROP PROCEDURE IF EXISTS Proc_TesteDuplo; DROP PROCEDURE IF EXISTS Proc_TesteRotina;"
                "DROP PROCEDURE IF EXISTS Proc_TesteSaida; DROP FUNCTION IF EXISTS Func_TesteDobro;"
                "DROP PROCEDURE IF EXISTS Proc_TesteErro");
    }
};

TEST_F(RoutinesDb, CallWithSeveralResultSets)
{
    // Twice: the second run reads each result set with the columns the first one kept.
    for (int vez = 0; vez < 2; ++vez) {
        q.SetSQL("CALL Proc_TesteDuplo(:Grupo);");
        q.ParamByName("Grupo").SetAsInteger(1);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 2);
        EXPECT_EQ(q.FieldByName("Nome").AsString(), "Ana");
        // Moving on replaces the fields: Nome is gone, and FindField answers null for it where
        // FieldByName would raise.
        ASSERT_TRUE(q.NextRecordSet());
        EXPECT_EQ(q.FindField("Nome"), nullptr);
        EXPECT_EQ(q.FieldByName("Total").AsInteger(), 3);
        // Exact decimals are read as text with a decimal comma and the column's four places: 10 +
        // 20 + 30 gives 60,0000.
        EXPECT_EQ(q.FieldByName("Soma").AsString(), "60,0000");
        // What follows the second result is only the UPDATE's outcome, which is no result set, so
        // the answer is false and the query is closed.
        EXPECT_FALSE(q.NextRecordSet());
        EXPECT_FALSE(q.Active());
    }
    // The same CALL run as a command reads its results too and leaves the connection usable.
    q.ExecSQL();
    // The count is that of the routine's closing UPDATE: two rows of group 1 matched, though none
    // changed.
    EXPECT_EQ(q.RowsAffected(), 2);
    q.Open("SELECT 1 AS Um");
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
}

TEST_F(RoutinesDb, ErrorAfterAResultSetLeavesTheConnectionUsable)
{
    // The routine sends a row before it fails, and Open must report the failure rather than hand
    // out that row. The second round shows that nothing of the first was left unread on the
    // connection.
    for (int i = 0; i < 2; ++i) {
        try {
            q.Open("CALL Proc_TesteErro()");
            FAIL();
        } catch (const db::EMySQLNativeException& e) {
            EXPECT_STREQ(e.what(), "Falha na rotina: poltrona ocupada");
            // 1644 is the server's number for an error raised by SIGNAL.
            EXPECT_EQ(e.ErrorCode(), 1644u);
        }
        EXPECT_FALSE(q.Active());
        // TIME values are durations counted in days and may exceed one day or be negative: 25:30
        // is 25.5 / 24 = 1.0625.
        q.Open("SELECT TIME('25:30:00') AS Duracao, TIME('-01:00:00') AS Antes");
        EXPECT_DOUBLE_EQ(q.Fields(0).AsFloat(), 25.5 / 24);
        EXPECT_DOUBLE_EQ(q.Fields(1).AsFloat(), -1.0 / 24);
    }
}

TEST_F(RoutinesDb, RoutineFillsATableReadOnTheSameConnection)
{
    db::StoredProc sp;
    sp.SetConnection(conn.get());
    // The name is given in capitals, yet the routine is found, and its parameter keeps the
    // spelling it was declared with. DECIMAL(18,4) becomes ftBCD.
    sp.SetStoredProcName("PROC_TESTEROTINA");
    sp.Prepare();
    ASSERT_EQ(sp.Params().Count(), 1);
    EXPECT_EQ(sp.Params()[0].Name(), "pMinimo");
    EXPECT_EQ(sp.Params()[0].DataType, data::ftBCD);
    // A minimum of 20 lets in Bruno and Caio; the later one of 30 leaves Caio alone.
    sp.ParamByName("pMinimo").SetAsCurrency(Currency(20));
    sp.ExecProc();
    q.Open("SELECT Nome, Mensagem FROM Proc_TesteRotina ORDER BY Nome");
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("Nome").AsString(), "Bruno");
    EXPECT_TRUE(q.FieldByName("Mensagem").IsNull());
    // Run again with another value: the next read sees the new rows.
    sp.ParamByName("pMinimo").SetAsCurrency(Currency(30));
    sp.ExecProc();
    // Open on a query that is already open would not show the new rows, so it is closed first and
    // the same text runs again, over a table that was dropped and made anew in between.
    q.Close();
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    // Another connection has no such table.
    auto other = OpenTestConnection();
    // Temporary tables belong to the connection that made them, so the routine and the query
    // reading its rows must share one.
    db::Query q2;
    q2.SetConnection(other.get());
    EXPECT_THROW(q2.Open("SELECT * FROM Proc_TesteRotina"), db::EMySQLNativeException);
}

TEST_F(RoutinesDb, OutputParametersAndFunctions)
{
    db::StoredProc sp;
    sp.SetConnection(conn.get());
    sp.SetStoredProcName("Proc_TesteSaida");
    sp.Prepare(); // the parameters come from the routine's metadata
    sp.ParamByName("pA").SetAsInteger(5);
    EXPECT_EQ(sp.Params().Count(), 3);
    // An INOUT parameter is given a value before the call and read under the same name after it:
    // 1.25 doubled is 2.50. pTexto is only an output and needs no value.
    sp.ParamByName("pValor").SetAsCurrency(Currency(1.25));
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName("pTexto").AsString(), "n=5");
    EXPECT_EQ(sp.ParamByName("pValor").AsCurrency(), Currency(2.5));

    db::StoredProc fn;
    fn.SetConnection(conn.get());
    fn.SetStoredProcName("FUNC_TESTEDOBRO");
    fn.Prepare();
    fn.ParamByName("p").SetAsInteger(21);
    fn.ExecProc();
    // A function's value arrives in a parameter named Result, beside its declared ones.
    EXPECT_EQ(fn.ParamByName("Result").AsInteger(), 42);

    db::StoredProc missing;
    missing.SetConnection(conn.get());
    missing.SetStoredProcName("Proc_NaoExiste");
    // An unknown routine is refused at Prepare, before any parameter could be set.
    EXPECT_THROW(missing.Prepare(), rtl::EDatabaseError);
}

TEST_F(QueryDb, TransactionRolledBackOnException)
{
    try {
        conn->StartTransaction();
        q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Temporário', 5)");
        // A nested level is a savepoint: its rollback keeps the outer work.
        conn->StartTransaction();
        q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Interno', 5)");
        conn->Rollback();
        EXPECT_TRUE(conn->InTransaction());
        // Read on the same connection, inside the open transaction: the outer row is visible, the
        // one of the inner level is gone.
        q.Open("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 5");
        EXPECT_EQ(q.Fields(0).AsInteger(), 1);
        throw std::runtime_error("falha no meio da venda");
    } catch (const std::runtime_error&) {
        // Only one level is left here, so this Rollback ends the whole transaction and not just a
        // savepoint.
        conn->Rollback();
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 5"), "0");

    conn->StartTransaction();
    q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Gravado', 6)");
    conn->Commit();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 6"), "1");
}

TEST_F(QueryDb, KilledConnectionIsReopenedOutsideATransaction)
{
    int lost = 0;
    conn->OnLost = [&] { ++lost; };
    auto before = conn->ServerThreadId();
    // The server closes the session while the client still believes it is open; the loss is
    // noticed at the next statement.
    ExecRaw("KILL CONNECTION " + std::to_string(before));
    q.Open("SELECT COUNT(*) FROM TesteQuery"); // retried on a fresh connection
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    EXPECT_EQ(lost, 1);
    EXPECT_NE(conn->ServerThreadId(), before);

    // A cached statement survives the reconnection too.
    ExecRaw("KILL CONNECTION " + std::to_string(conn->ServerThreadId()));
    // The prepared statement died with the old session, so running the same text again has to
    // prepare it anew.
    q.Close();
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);

    // OnRecover may refuse the retry.
    conn->OnRecover = [] { return db::RecoverAction::Fail; };
    // With the answer Fail no new attempt is made and the loss itself reaches the caller.
    ExecRaw("KILL CONNECTION " + std::to_string(conn->ServerThreadId()));
    q.Close();
    try {
        q.Open();
        FAIL();
    } catch (const db::EMySQLNativeException& e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.ErrorCode() << " " << e.what();
    }
}

TEST_F(QueryDb, AWriteLostWhileRunningIsNotRunAgain)
{
    // The connection dies while the server runs the statement: a read is run again on a fresh
    // connection, a write is not (it may have been applied), so it is never applied twice.
    auto killDuringSleep = [this] {
        // The id is read before the thread starts, so the thread never touches the connection the
        // test is using. Calling the lambda again later picks up the id of the reopened session.
        const std::string id = std::to_string(conn->ServerThreadId());
        return std::thread([id] {
            // 300 ms is enough for the statement to have begun and well short of its one-second
            // sleep, so the kill falls in the middle of it.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ExecRaw("KILL CONNECTION " + id);
        });
    };
    std::thread killer = killDuringSleep();
    EXPECT_NO_THROW(q.Open("SELECT SLEEP(1) AS Pausa"));
    // Joining is required before killer is assigned again: assigning to a thread that is still
    // joinable ends the program.
    killer.join();

    killer = killDuringSleep();
    try {
        // SLEEP gives 0 when it runs to its end, so an undisturbed or repeated run would insert
        // the row. The count of 0 below therefore also shows that there was no second run.
        q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) SELECT 'Uma vez', 9 FROM DUAL WHERE SLEEP(1) = 0");
        ADD_FAILURE() << "a write lost while running was retried";
    } catch (const db::EMySQLNativeException& e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.ErrorCode() << " " << e.what();
    }
    killer.join();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 9"), "0");
    q.ExecSQL("DELETE FROM TesteQuery WHERE Grupo = 9"); // the connection works again
}

TEST_F(QueryDb, KilledConnectionFailsInsideATransaction)
{
    conn->StartTransaction();
    q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Perdido', 8)");
    ExecRaw("KILL CONNECTION " + std::to_string(conn->ServerThreadId()));
    EXPECT_THROW(q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Depois', 8)"), db::EMySQLNativeException);
    // No later statement of the lost transaction runs on a fresh connection, and Commit fails.
    EXPECT_THROW(q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Solto', 8)"), db::EMySQLNativeException);
    // The lost transaction stays open on the client's side until the caller ends it. That is what
    // keeps 'Solto' from being stored on its own on a new session.
    EXPECT_TRUE(conn->InTransaction());
    // Commit must raise, since the server has already discarded 'Perdido', but it does end the
    // transaction, so the next StartTransaction begins at the outer level.
    EXPECT_THROW(conn->Commit(), db::EMySQLNativeException);
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 8"), "0");

    // Rollback of a lost transaction succeeds, and the connection works again afterwards.
    conn->StartTransaction();
    ExecRaw("KILL CONNECTION " + std::to_string(conn->ServerThreadId()));
    EXPECT_THROW(q.ExecSQL("UPDATE TesteQuery SET Grupo = 3"), db::EMySQLNativeException);
    // Rolling back asks for what the loss already did, so it has nothing to report.
    EXPECT_NO_THROW(conn->Rollback());
    q.Open("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 3");
    EXPECT_EQ(q.Fields(0).AsInteger(), 0);
}

// A deadlock ends the transaction on the server. A step that swallows the error (here inside a level
// of its own, as the form marking does) must not let the statements after it run outside the
// transaction: they raise, the commit raises, and nothing of the transaction stays.
TEST_F(QueryDb, ADeadlockEndsTheTransactionEvenWhenAStepSwallowsIt)
{
    auto outra = OpenTestConnection();
    db::Query b;
    b.SetConnection(outra.get());
    // The other transaction weighs more, so that InnoDB picks this connection's as the victim.
    outra->StartTransaction();
    for (int i = 0; i < 40; ++i)
        b.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Outra', 4)");
    // Takes row 2; this connection takes row 1 just below. Each then asks for the other's row,
    // which closes the circle.
    b.ExecSQL("UPDATE TesteQuery SET Apelido = 'B' WHERE Id = 2");

    conn->StartTransaction();
    q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Antes', 7)");
    q.ExecSQL("UPDATE TesteQuery SET Apelido = 'A' WHERE Id = 1");
    // b would block the test while it waits, so it runs in a thread of its own. Until the join,
    // only that thread may use b.
    std::thread espera([&] {
        try {
            b.ExecSQL("UPDATE TesteQuery SET Apelido = 'B' WHERE Id = 1");
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the other transaction failed: " << e.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the other waits for row 1
    unsigned codigo = 0;
    conn->StartTransaction(); // the step's own level
    try {
        // This request completes the deadlock. InnoDB ends the transaction that changed fewer
        // rows: 2 here against 41 in the other.
        q.ExecSQL("UPDATE TesteQuery SET Apelido = 'A' WHERE Id = 2");
    } catch (const db::EMySQLNativeException& e) {
        codigo = e.ErrorCode();
    }
    try {
        // The savepoint vanished with the transaction, so whether this Rollback raises is left
        // open; what counts is how the statements after it behave.
        conn->Rollback(); // the step swallows the error and goes on
    } catch (const std::exception&) {
    }
    // The victim's end frees row 1 and lets the other update finish. The join comes before Commit
    // because both use that connection, and before the ASSERT, whose early return would destroy a
    // running thread.
    espera.join();
    outra->Commit();
    ASSERT_EQ(codigo, 1213u) << "the deadlock did not reach this connection";

    try {
        q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Depois', 7)");
        ADD_FAILURE() << "a statement ran after the transaction ended";
    } catch (const db::EMySQLNativeException& e) {
        // No new deadlock happens here: the statement is refused with the number of the error that
        // ended the transaction, so the cause is still known to a caller who missed it.
        EXPECT_EQ(e.ErrorCode(), 1213u);
    }
    EXPECT_TRUE(conn->InTransaction());
    EXPECT_THROW(conn->Commit(), db::EMySQLNativeException);
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 7"), "0");
    // The surviving transaction's value is the one stored.
    EXPECT_EQ(ScalarRaw("SELECT Apelido FROM TesteQuery WHERE Id = 1"), "B");

    // The connection serves the next transaction.
    conn->StartTransaction();
    q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Nova', 7)");
    conn->Commit();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 7"), "1");
}

// A lock-wait time-out ends only the statement unless the server rolls back on time-outs
// (innodb_rollback_on_timeout): the transaction goes on, or is lost, as the server says.
TEST_F(QueryDb, ALockWaitTimeOutEndsTheTransactionOnlyWhenTheServerRolledItBack)
{
    // The setting belongs to the server and cannot be assumed, so the test reads it and checks the
    // matching outcome.
    const bool rollbackOnTimeout = ScalarRaw("SELECT @@innodb_rollback_on_timeout") == "1";
    auto outra = OpenTestConnection();
    db::Query b;
    b.SetConnection(outra.get());
    outra->StartTransaction();
    b.ExecSQL("UPDATE TesteQuery SET Apelido = 'B' WHERE Id = 2");

    // Shortens the wait on this session to one second; with the server's usual setting the test
    // would stand still far longer.
    q.ExecSQL("SET SESSION innodb_lock_wait_timeout = 1");
    conn->StartTransaction();
    q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Antes', 7)");
    try {
        q.ExecSQL("UPDATE TesteQuery SET Apelido = 'A' WHERE Id = 2");
        ADD_FAILURE() << "no time-out";
    } catch (const db::EMySQLNativeException& e) {
        EXPECT_EQ(e.ErrorCode(), 1205u);
    }
    outra->Rollback();
    if (rollbackOnTimeout) {
        EXPECT_THROW(q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Depois', 7)"),
                     db::EMySQLNativeException);
        EXPECT_THROW(conn->Commit(), db::EMySQLNativeException);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 7"), "0");
    } else {
        q.ExecSQL("INSERT INTO TesteQuery (Nome, Grupo) VALUES ('Depois', 7)");
        conn->Commit();
        // 'Antes' and 'Depois' make 2: the time-out undid only the statement that waited, and the
        // work before it was committed.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TesteQuery WHERE Grupo = 7"), "2");
    }
    q.ExecSQL("SET SESSION innodb_lock_wait_timeout = DEFAULT");
}

} // namespace
