// The SQL component against the test database.
#include "common/ZuDBMisc.h"
#include "tests/support/DbConnection.h"

#include <gtest/gtest.h>

using namespace korvane::test;
using rtl::Currency;

namespace {

// Runs TZuDBMisc's one-value queries, existence checks, aggregates and updates against two small
// tables, one of them left empty. Some tests change rows, so the tables are rebuilt before each
// test. The connection is new each time too, which the last test relies on for its insert id and
// temporary table.
class ZuDBMisc : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ids 1 to 3 share A = 1 and Id 4 has A = 2, which gives the filtered counts below. Row 3
        // has a null Nome and Valor, row 2 a quote inside its name.
        ExecRaw("DROP TABLE IF EXISTS TesteMisc; DROP TABLE IF EXISTS TesteMiscVazia;"
                "CREATE TABLE TesteMisc (Id INT PRIMARY KEY, Nome VARCHAR(40), A INT, Grande BIGINT,"
                " Valor DECIMAL(18,4), Momento TIMESTAMP NULL);"
                "CREATE TABLE TesteMiscVazia (Nome VARCHAR(40), Valor DECIMAL(18,4));"
                "INSERT INTO TesteMisc VALUES (1, 'Ana', 1, 1099511627776, 10.5, '2024-03-05 18:30:00'),"
                " (2, 'O''Brien', 1, NULL, 20.25, NULL), (3, NULL, 1, -1, NULL, NULL), (4, 'Zé', 2, 7, 1, NULL)");
        conn = OpenTestConnection();
        misc.SetConnection(conn.get());
    }
    void TearDown() override { ExecRaw("DROP TABLE IF EXISTS TesteMisc; DROP TABLE IF EXISTS TesteMiscVazia"); }

    // Owns the connection; misc gets a plain pointer to it. Members are destroyed in reverse
    // order, so misc goes first.
    std::unique_ptr<db::Connection> conn;
    TZuDBMisc misc;
};

TEST_F(ZuDBMisc, NoRowGivesZeroAndIsNullTellsItApart)
{
    EXPECT_EQ(misc.AsInteger("SELECT A FROM TesteMisc WHERE Id = 99"), 0);
    // IsNull is true both for a missing row and, as the next line shows, for a null column in a
    // row that exists.
    EXPECT_TRUE(misc.IsNull("SELECT A FROM TesteMisc WHERE Id = 99"));
    EXPECT_TRUE(misc.IsNull("Nome", "TesteMisc", "Id = 3"));
    EXPECT_FALSE(misc.IsNull("A", "TesteMisc", "Id = 3"));
    EXPECT_EQ(misc.AsString("Nome", "TesteMisc", "Id = 3"), "");
    EXPECT_EQ(misc.AsString("SELECT Nome FROM TesteMisc WHERE Id = %d", {4}), "Zé");
    EXPECT_EQ(misc.AsString("Nome", "TesteMisc", ""), "Ana"); // first row of the whole table
    EXPECT_EQ(misc.AsString("'x'", "", "Id = 1"), "x");       // the filter goes with no table
}

TEST_F(ZuDBMisc, BoundFormsCarryOutsideValues)
{
    EXPECT_EQ(misc.AsInteger("SELECT Id FROM TesteMisc WHERE Nome = :Nome", {{"Nome", "O'Brien"}}), 2);
    EXPECT_TRUE(misc.Exists("SELECT 1 FROM TesteMisc WHERE Nome = :N AND A = :A", {{"N", "Zé"}, {"A", 2}}));
    // The bound text stays one value, which no name equals. Pasted into the SQL it would read Nome
    // = 'x' OR '1'='1' and match all rows.
    EXPECT_FALSE(misc.Exists("TesteMisc", "Nome = :N", {{"N", "x' OR '1'='1"}}));
    EXPECT_EQ(misc.Count("TesteMisc", "A = :A", {{"A", 1}}), 3);
    EXPECT_EQ(misc.Execute("UPDATE TesteMisc SET Valor = :V WHERE Id = :Id", {{"V", Currency(0.1)}, {"Id", 3}}), 1);
    EXPECT_EQ(misc.AsCurrency("SELECT Valor FROM TesteMisc WHERE Id = :Id", {{"Id", 3}}), Currency(0.1));
}

TEST_F(ZuDBMisc, ExistsCountAndAggregates)
{
    EXPECT_FALSE(misc.Exists("TesteMisc", "Id = 5"));
    EXPECT_TRUE(misc.Exists("TesteMisc", "A = 1"));
    EXPECT_TRUE(misc.Exists("SELECT 1 FROM TesteMisc WHERE Id = %d", {4}));
    EXPECT_FALSE(misc.Exists("SELECT 1 FROM TesteMisc WHERE Id = 40"));
    EXPECT_EQ(misc.Count("", "TesteMisc", "A = 1"), 3);
    // Counting a column skips its nulls: Nome is null in row 3, so 3 of the 4 rows count.
    EXPECT_EQ(misc.Count("Nome", "TesteMisc", ""), 3);
    EXPECT_EQ(misc.Count("TesteMisc"), 4);
    // 10.5 + 20.25, with the null of row 3 ignored.
    EXPECT_EQ(misc.SumAsCurrency("Valor", "TesteMisc", "A = 1"), Currency(30.75));
    // SQL gives NULL, not 0, for a SUM over no rows; the component turns it into zero, and the MAX
    // below into empty text.
    EXPECT_EQ(misc.SumAsCurrency("Valor", "TesteMiscVazia", ""), Currency());
    EXPECT_EQ(misc.MaxAsString("Nome", "TesteMiscVazia", ""), "");
    EXPECT_EQ(misc.MaxAsString("Nome", "TesteMisc", ""), "Zé");
    EXPECT_EQ(misc.MinAsInteger("Id", "TesteMisc", "A = 2"), 4);
    // (1 + 2 + 3 + 4) / 4 = 2.5, so the average of an integer column must not come back as an
    // integer.
    EXPECT_DOUBLE_EQ(misc.AvgAsFloat("Id", "TesteMisc", ""), 2.5);
    EXPECT_EQ(misc.Execute("UPDATE TesteMisc SET A = 1 WHERE A = 1"), 3); // matched, though unchanged
}

TEST_F(ZuDBMisc, Int64DatesAndServerValues)
{
    EXPECT_EQ(misc.AsInt64("Grande", "TesteMisc", "Id = 1"), 1099511627776LL);
    misc.Execute("UPDATE TesteMisc SET A = -1 WHERE Id = 3");
    EXPECT_EQ(misc.AsInt64("A", "TesteMisc", "Id = 3"), -1); // an INT column, sign-extended
    EXPECT_EQ(misc.AsDate("Momento", "TesteMisc", "Id = 1"), rtl::EncodeDate(2024, 3, 5));
    EXPECT_NEAR(misc.AsTime("Momento", "TesteMisc", "Id = 1"), rtl::EncodeTime(18, 30, 0, 0), 1e-9);
    EXPECT_EQ(misc.MaxAsDate("Momento", "TesteMisc", ""), rtl::EncodeDate(2024, 3, 5));
    EXPECT_EQ(misc.UserName(), TestDb().user);
    EXPECT_GT(misc.DateTime().Value, misc.Date().Value);
    EXPECT_EQ(misc.Date(), rtl::Date());

    // The server keeps this id per connection, so 0 holds only while nothing has been inserted on
    // this one.
    EXPECT_EQ(misc.LastInsertId(), 0);
    // A temporary table is visible to its own connection alone and disappears with it, so TearDown
    // need not drop it.
    misc.Execute("CREATE TEMPORARY TABLE TesteAuto (Id INT AUTO_INCREMENT PRIMARY KEY, X INT)");
    misc.Execute("INSERT INTO TesteAuto (X) VALUES (1), (2)");
    // The two-row insert took ids 1 and 2, so this row gets 3.
    misc.Execute("INSERT INTO TesteAuto (X) VALUES (3)");
    EXPECT_EQ(misc.LastInsertId(), 3);
}

} // namespace
