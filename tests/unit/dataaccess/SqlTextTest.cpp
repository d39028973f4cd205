// Named parameters of SQL texts and the column type table, without a database.
#include "platform/db/Params.h"
#include "platform/db/TypeMapping.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(PreprocessSql, NamedParametersBecomePlaceholders)
{
    struct Case {
        const char* sql;
        const char* text;
        // Distinct names in order of first appearance, compared without case; the first spelling
        // is kept.
        std::vector<std::string> names;
        // One index into names per question mark, in text order. With A, Nome and a the marks are
        // 0, 1, 0, so the third placeholder takes the value of A again.
        std::vector<int> marks;
    };
    // Colons inside quotes, backticks and comments stay as they are, including after a doubled or
    // escaped quote. "::" yields one literal colon and ":=" is kept. "--" opens a comment only
    // when a blank follows, so 1--:E still has a parameter. A trailing semicolon and the blanks
    // around it are cut, and names may contain accented letters.
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :Nome OR C = :a", "SELECT * FROM T WHERE A = ? AND B = ? OR C = ?",
         {"A", "Nome"}, {0, 1, 0}},
        {"SELECT ':X', \":Y\", `c:z`, 'it''s :W', 'a\\':V' FROM T", "SELECT ':X', \":Y\", `c:z`, 'it''s :W', 'a\\':V' FROM T",
         {}, {}},
        {"SELECT 1 -- :A\nFROM T # :B\nWHERE x = /* :C */ :D", "SELECT 1 -- :A\nFROM T # :B\nWHERE x = /* :C */ ?",
         {"D"}, {0}},
        {"SELECT a::b, @v := 1, '10:30', 1--:E", "SELECT a:b, @v := 1, '10:30', 1--?", {"E"}, {0}},
        {"CALL Proc_X(:Linha, :Data_Ini);  \r\n", "CALL Proc_X(?, ?)", {"Linha", "Data_Ini"}, {0, 1}},
        {"SELECT :Descrição", "SELECT ?", {"Descrição"}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        db::PreparedText p = db::PreprocessSql(c.sql);
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.names, c.names);
        EXPECT_EQ(p.marks, c.marks);
    }
}

TEST(TParams, LookupIgnoresCaseAndTypedSettersFixTheType)
{
    db::TParams ps;
    ps.Add("Codigo");
    ps.ParamByName("CODIGO").SetAsCurrency(rtl::Currency(1.5));
    EXPECT_EQ(ps[0].DataType, data::ftCurrency);
    // Clearing removes the value but not the type, so a NULL is still sent as currency; read as an
    // integer it gives 0.
    ps[0].Clear();
    EXPECT_TRUE(ps[0].IsNull());
    EXPECT_EQ(ps[0].DataType, data::ftCurrency);
    EXPECT_EQ(ps[0].AsInteger(), 0);
    try {
        ps.ParamByName("Outro");
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Parameter 'Outro' not found");
    }
}

TEST(MapColumn, DecimalsAndIntegersFollowTheFormatLimits)
{
    using db::ColumnType;
    struct Case {
        ColumnType type;
        unsigned flags;
        // For decimals the length includes the point and, if signed, the sign: DECIMAL(18,4) has
        // 18 + 2 = 20. The unsigned case has no sign, so 11 stands for 10 digits.
        unsigned long length;
        unsigned decimals;
        data::TFieldType expected;
        int size;
    };
    const Case cases[] = {
        {ColumnType::NewDecimal, 0, 20, 4, data::ftBCD, 4},     // DECIMAL(18,4)
        {ColumnType::NewDecimal, 0, 21, 4, data::ftFMTBcd, 4},  // DECIMAL(19,4)
        {ColumnType::NewDecimal, 0, 12, 5, data::ftFMTBcd, 5},  // DECIMAL(10,5)
        {ColumnType::NewDecimal, db::kUnsignedFlag, 11, 2, data::ftBCD, 2},
        {ColumnType::Tiny, 0, 1, 0, data::ftBoolean, 0},
        {ColumnType::Tiny, db::kUnsignedFlag, 3, 0, data::ftByte, 0},
        {ColumnType::Long, db::kUnsignedFlag | db::kAutoIncrementFlag, 10, 0, data::ftAutoInc, 0},
        {ColumnType::LongLong, db::kAutoIncrementFlag, 20, 0, data::ftLargeint, 0},
    };
    for (const Case& c : cases) {
        db::ColumnMeta m;
        m.type = c.type;
        m.flags = c.flags;
        m.length = c.length;
        m.decimals = c.decimals;
        m.charsetnr = db::kBinaryCharset;
        db::MappedColumn col = db::MapColumn("C", m, false);
        EXPECT_EQ(col.def.DataType, c.expected) << static_cast<int>(c.type) << " " << c.length;
        EXPECT_EQ(col.def.Size, c.size);
    }
    db::ColumnMeta text;
    text.type = db::ColumnType::VarString;
    // The length is in bytes: 160000 bytes at up to 4 per character are 40000 characters, too many
    // for a string field.
    text.length = 40000 * 4;
    text.charsetnr = 45;
    text.mbmaxlen = 4;
    EXPECT_EQ(db::MapColumn("T", text, true).def.DataType, data::ftWideMemo); // beyond 32767 characters
}

} // namespace
