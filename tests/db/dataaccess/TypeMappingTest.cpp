// Field types, sizes and values of every column type, as the query maps them from the metadata.
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/DbConnection.h"

#include <gtest/gtest.h>

using namespace korvane::test;
using namespace data;

namespace {

// Builds one table with a column per tested type, then opens queries on it and checks the fields
// that come back: first type, size and precision, then converted values, then nulls. Two rows feed
// the tests: the first fills all columns, the second sets Inteiro alone and leaves the rest null.
// The suite creates the table once and the tests only read it, so they can run in any order. A
// test that writes to the table would break that.
class TypeMapping : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The unsigned samples lie above the signed range of the same width: 200 over 127, 60000
        // over 32767, 4000000000 over 2147483647. A mapping that loses the sign information would
        // therefore show up as a wrong value. Inteiro is named in the second INSERT because it is
        // NOT NULL and has no default. The leading DROP clears a table left by an interrupted run.
        ExecRaw("DROP TABLE IF EXISTS TesteTipos;"
                "CREATE TABLE TesteTipos ("
                " Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,"
                " Flag TINYINT(1), Pequeno TINYINT, PequenoU TINYINT UNSIGNED,"
                " Curto SMALLINT, CurtoU SMALLINT UNSIGNED, Medio MEDIUMINT, Inteiro INT NOT NULL,"
                " InteiroU INT UNSIGNED, Grande BIGINT, GrandeU BIGINT UNSIGNED,"
                " Valor DECIMAL(18,4), Preco DECIMAL(10,2), Taxa DECIMAL(15,6), Total DECIMAL(20,2),"
                " Simples FLOAT, Duplo DOUBLE, Dia DATE, Hora TIME, Momento DATETIME, Carimbo TIMESTAMP NULL,"
                " Sigla CHAR(3), Nome VARCHAR(40), Obs TEXT, Dados BLOB, Chave BINARY(4), Bits VARBINARY(8),"
                " Ano YEAR);"
                "INSERT INTO TesteTipos (Flag, Pequeno, PequenoU, Curto, CurtoU, Medio, Inteiro, InteiroU, Grande,"
                " GrandeU, Valor, Preco, Taxa, Total, Simples, Duplo, Dia, Hora, Momento, Carimbo, Sigla, Nome, Obs,"
                " Dados, Chave, Bits, Ano) VALUES (1, -5, 200, -300, 60000, -100000, -7, 4000000000,"
                " 1099511627776, 5, 1234.5678, 12.50, 1.123456, 99.5, 1.1, 0.1, '2024-03-05', '18:30:15',"
                " '2024-03-05 18:30:00', '2024-03-05 18:30:00', 'AB ', 'São João', 'texto longo',"
                " X'00FF', X'01020304', X'0A0B', 2024);"
                "INSERT INTO TesteTipos (Inteiro) VALUES (0)");
    }
    static void TearDownTestSuite() { ExecRaw("DROP TABLE IF EXISTS TesteTipos"); }
};

struct Expected {
    const char* column;
    TFieldType narrow; // on a connection that names no character set
    TFieldType wide;   // on one that does
    // Number of decimals for the decimal types, declared length for character and binary columns
    // of fixed or limited length, 0 for the rest.
    int size;
    // Total digits of a decimal; 0 means the test does not check it.
    int precision;
};

// One entry per table column, so a new column needs a line here too. Decimals split by shape:
// (18,4) and (10,2) map to ftBCD, while six decimals in Taxa or 20 digits in Total lead to
// ftFMTBcd. TINYINT(1) is boolean, plain TINYINT is not. GrandeU has the same type as its signed
// twin. The narrow and wide types differ just for Sigla, Nome and Obs.
const Expected kColumns[] = {
    {"Id", ftAutoInc, ftAutoInc, 0, 0},          {"Flag", ftBoolean, ftBoolean, 0, 0},
    {"Pequeno", ftShortint, ftShortint, 0, 0},   {"PequenoU", ftByte, ftByte, 0, 0},
    {"Curto", ftSmallint, ftSmallint, 0, 0},     {"CurtoU", ftWord, ftWord, 0, 0},
    {"Medio", ftInteger, ftInteger, 0, 0},       {"Inteiro", ftInteger, ftInteger, 0, 0},
    {"InteiroU", ftLongWord, ftLongWord, 0, 0},  {"Grande", ftLargeint, ftLargeint, 0, 0},
    {"GrandeU", ftLargeint, ftLargeint, 0, 0},   {"Valor", ftBCD, ftBCD, 4, 18},
    {"Preco", ftBCD, ftBCD, 2, 10},              {"Taxa", ftFMTBcd, ftFMTBcd, 6, 15},
    {"Total", ftFMTBcd, ftFMTBcd, 2, 20},        {"Simples", ftSingle, ftSingle, 0, 0},
    {"Duplo", ftFloat, ftFloat, 0, 0},           {"Dia", ftDate, ftDate, 0, 0},
    {"Hora", ftTime, ftTime, 0, 0},              {"Momento", ftDateTime, ftDateTime, 0, 0},
    {"Carimbo", ftTimeStamp, ftTimeStamp, 0, 0}, {"Sigla", ftFixedChar, ftFixedWideChar, 3, 0},
    {"Nome", ftString, ftWideString, 40, 0},     {"Obs", ftMemo, ftWideMemo, 0, 0},
    {"Dados", ftBlob, ftBlob, 0, 0},             {"Chave", ftBytes, ftBytes, 4, 0},
    {"Bits", ftVarBytes, ftVarBytes, 8, 0},      {"Ano", ftWord, ftWord, 0, 0},
};

TEST_F(TypeMapping, EveryColumnTypeOnBothKindsOfConnection)
{
    for (bool wide : {false, true}) {
        // The character set belongs to the connection, so each pass opens its own. The query is
        // declared after it and is destroyed first, while the connection it points to still
        // exists.
        auto conn = OpenTestConnection(wide);
        db::Query q;
        q.SetConnection(conn.get());
        q.Open("SELECT * FROM TesteTipos ORDER BY Id");
        // The loop below looks columns up by name and would not notice one missing from kColumns;
        // comparing the counts does.
        ASSERT_EQ(q.FieldCount(), static_cast<int>(std::size(kColumns)));
        for (const Expected& e : kColumns) {
            SCOPED_TRACE(std::string(e.column) + (wide ? " (wide)" : ""));
            TField& f = q.FieldByName(e.column);
            // Comparing names instead of enum values makes a failure print readable types.
            EXPECT_STREQ(FieldTypeName(f.DataType()), FieldTypeName(wide ? e.wide : e.narrow));
            EXPECT_EQ(f.Size(), e.size);
            if (e.precision) {
                EXPECT_EQ(f.Precision(), e.precision);
            }
        }
        EXPECT_TRUE(q.FieldByName("Id").ReadOnly);
        // Id is NOT NULL as well, but the server generates it, so the user need not supply it.
        // Inteiro has no such source and stays required.
        EXPECT_FALSE(q.FieldByName("Id").Required);
        EXPECT_TRUE(q.FieldByName("Inteiro").Required);
        EXPECT_FALSE(q.FieldByName("Nome").Required);
    }
}

TEST_F(TypeMapping, ExpressionsTakeMySqlResultTypes)
{
    auto conn = OpenTestConnection();
    db::Query q;
    q.SetConnection(conn.get());
    // The aggregates run over 12.50 and a null Preco. MySQL widens the SUM of a DECIMAL(10,2) to
    // 32 digits, which moves S to ftFMTBcd, while MAX keeps the column's own shape and stays
    // ftBCD. SUM of a DOUBLE stays a double.
    q.Open("SELECT COUNT(*) AS N, SUM(Preco) AS S, SUM(Duplo) AS D, MAX(Preco) AS M, NOW() AS Agora, "
           "CURRENT_DATE AS Hoje, 'abc' AS Txt FROM TesteTipos");
    EXPECT_EQ(q.FieldByName("N").DataType(), ftLargeint);
    EXPECT_EQ(q.FieldByName("S").DataType(), ftFMTBcd);
    EXPECT_EQ(q.FieldByName("S").Size(), 2);
    EXPECT_EQ(q.FieldByName("D").DataType(), ftFloat);
    EXPECT_EQ(q.FieldByName("M").DataType(), ftBCD);
    EXPECT_EQ(q.FieldByName("Agora").DataType(), ftDateTime);
    EXPECT_EQ(q.FieldByName("Hoje").DataType(), ftDate);
    EXPECT_EQ(q.FieldByName("Txt").DataType(), ftString);
    EXPECT_EQ(q.FieldByName("Txt").Size(), 3);
    // COUNT(*) includes the row whose other columns are null, hence 2, while the sum skips its
    // null.
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("S").AsString(), "12,50");
    EXPECT_EQ(q.FieldByName("S").AsCurrency(), rtl::Currency(12.5));
}

TEST_F(TypeMapping, ValuesConvertAsTheirFieldTypes)
{
    auto conn = OpenTestConnection();
    db::Query q;
    q.SetConnection(conn.get());
    q.Open("SELECT * FROM TesteTipos ORDER BY Id");
    // Row order matters: Id ascending puts the filled row first, and the checks below read it
    // without moving the cursor.
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_TRUE(q.FieldByName("Flag").AsBoolean());
    EXPECT_EQ(q.FieldByName("Flag").AsString(), "True");
    EXPECT_EQ(q.FieldByName("Pequeno").AsInteger(), -5);
    EXPECT_EQ(q.FieldByName("PequenoU").AsInteger(), 200);
    EXPECT_EQ(q.FieldByName("Curto").AsInteger(), -300);
    EXPECT_EQ(q.FieldByName("CurtoU").AsInteger(), 60000);
    EXPECT_EQ(q.FieldByName("Medio").AsInteger(), -100000);
    EXPECT_EQ(q.FieldByName("Inteiro").AsInteger(), -7);
    EXPECT_EQ(q.FieldByName("Inteiro").AsLargeInt(), -7);
    // 4000000000 does not fit a signed 32-bit integer, so this column is read through the 64-bit
    // accessor.
    EXPECT_EQ(q.FieldByName("InteiroU").AsLargeInt(), 4000000000LL);
    EXPECT_EQ(q.FieldByName("Grande").AsLargeInt(), 1099511627776LL);
    // Raw holds the amount in ten-thousandths: 1234.5678 becomes 12345678.
    EXPECT_EQ(q.FieldByName("Valor").AsCurrency().Raw(), 12345678);
    EXPECT_EQ(q.FieldByName("Valor").AsString(), "1234,5678");
    EXPECT_EQ(q.FieldByName("Preco").AsString(), "12,5");   // BCD: general format
    EXPECT_EQ(q.FieldByName("Total").AsString(), "99,50");  // FMTBcd keeps its scale
    EXPECT_EQ(q.FieldByName("Taxa").AsString(), "1,123456");
    EXPECT_EQ(q.FieldByName("Total").Value().AsString(), "99,50");
    // As a single, 1.1 is really about 1.10000002; the text must be cut to the digits a single can
    // hold, not those of a double.
    EXPECT_EQ(q.FieldByName("Simples").AsString(), "1,1");
    EXPECT_EQ(q.FieldByName("Duplo").AsString(), "0,1");
    EXPECT_EQ(q.FieldByName("Dia").AsDateTime(), rtl::EncodeDate(2024, 3, 5));
    EXPECT_EQ(q.FieldByName("Dia").AsString(), "05/03/2024");
    EXPECT_DOUBLE_EQ(q.FieldByName("Hora").AsDateTime(), rtl::EncodeTime(18, 30, 15, 0));
    EXPECT_EQ(q.FieldByName("Momento").AsString(), "05/03/2024 18:30:00");
    EXPECT_DOUBLE_EQ(q.FieldByName("Carimbo").AsDateTime(), rtl::EncodeDateTime(2024, 3, 5, 18, 30, 0, 0));
    // Inserted as 'AB ' into a CHAR(3); the trailing blank does not come back.
    EXPECT_EQ(q.FieldByName("Sigla").AsString(), "AB");
    EXPECT_EQ(q.FieldByName("Nome").AsString(), "São João");
    EXPECT_EQ(q.FieldByName("Obs").AsString(), "texto longo");
    // The value starts with a zero byte, so reading it as a zero-terminated string would give
    // nothing.
    EXPECT_EQ(q.FieldByName("Dados").AsBytes(), (rtl::TBytes{0x00, 0xFF}));
    EXPECT_EQ(q.FieldByName("Chave").AsBytes(), (rtl::TBytes{1, 2, 3, 4}));
    EXPECT_EQ(q.FieldByName("Ano").AsInteger(), 2024);
    // Text that is no number raises an error; the 0 in the next test is reserved for nulls.
    EXPECT_THROW(q.FieldByName("Nome").AsInteger(), rtl::EConvertError);
}

TEST_F(TypeMapping, NullsGiveZeroEmptyAndFalse)
{
    auto conn = OpenTestConnection();
    db::Query q;
    q.SetConnection(conn.get());
    q.Open("SELECT * FROM TesteTipos ORDER BY Id");
    // Moves to the second row, the one with nulls.
    q.Last();
    // Starts at 1 to pass over Id, which has a value in both rows; Inteiro is skipped below for
    // the same reason.
    for (int i = 1; i < q.FieldCount(); ++i) {
        TField& f = q.Fields(i);
        if (f.FieldName() == "Inteiro")
            continue;
        SCOPED_TRACE(f.FieldName());
        EXPECT_TRUE(f.IsNull());
        EXPECT_TRUE(f.Value().IsNull());
        EXPECT_EQ(f.AsString(), "");
        // Binary fields are checked for null and empty text but not through the number and boolean
        // accessors.
        if (!IsBinaryType(f.DataType())) {
            EXPECT_EQ(f.AsInteger(), 0);
            EXPECT_EQ(f.AsCurrency(), rtl::Currency());
            EXPECT_FALSE(f.AsBoolean());
        }
    }
}

} // namespace
