// The dataset base over a small in-memory dataset: field conversions by type, the edit cycle and the
// cursor.
#include "tests/unit/dataaccess/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

using namespace data;
using rtl::Currency;
using rtl::Variant;
using korvane::test::MemDataSet;

namespace {

// One field of the given type holding one value.
struct OneValue {
    MemDataSet ds;
    // For the decimal types the size is the number of decimals, for strings the length.
    OneValue(TFieldType type, Variant v, int size = 0)
    {
        ds.FieldDefs().Add("F", type, size);
        // Goes straight into the storage before opening, past the setters, so the readers meet
        // exactly the variant given here.
        ds.rows.push_back({std::move(v)});
        ds.Open();
    }
    TField& f() { return ds.Fields(0); }
};

TEST(TField, AsStringFollowsTheFieldType)
{
    struct Case {
        TFieldType type;
        Variant value;
        int size;
        const char* text;
    };
    // The texts use a decimal comma and day/month/year order. 0.1 + 0.2 loses its binary residue
    // and gives "0,3", and a single is printed at its own precision. ftBCD drops trailing zeros
    // ("12,5") while ftFMTBcd pads to its scale ("12,50"). A value that rounds to zero loses its
    // minus sign, and a date-time at midnight prints no time.
    const Case cases[] = {
        {ftFloat, Variant(0.1 + 0.2), 0, "0,3"},
        {ftFloat, Variant(1e15), 0, "1E15"},
        {ftSingle, Variant(static_cast<double>(1.1f)), 0, "1,1"},
        {ftBCD, Variant(Currency(12.5)), 2, "12,5"},
        {ftCurrency, Variant(Currency(12.5)), 0, "12,50"},
        {ftFMTBcd, Variant(Currency(12.5)), 2, "12,50"},
        {ftFMTBcd, Variant(Currency(-0.001)), 2, "0,00"},
        {ftFMTBcd, Variant(1.1234567), 6, "1,123457"},
        {ftInteger, Variant(-42), 0, "-42"},
        {ftLargeint, Variant(1099511627776LL), 0, "1099511627776"},
        {ftBoolean, Variant(true), 0, "True"},
        {ftDateTime, Variant(rtl::EncodeDate(2024, 3, 5)), 0, "05/03/2024"},
        {ftDateTime, Variant(rtl::EncodeDateTime(2024, 3, 5, 18, 30, 0, 0)), 0, "05/03/2024 18:30:00"},
        {ftDate, Variant(rtl::EncodeDate(2024, 3, 5)), 0, "05/03/2024"},
        {ftTime, Variant(rtl::EncodeTime(7, 5, 0, 0)), 0, "07:05:00"},
        {ftString, rtl::Null, 10, ""},
    };
    for (const Case& c : cases) {
        // A new dataset per case, since type and size are fixed when it opens.
        OneValue one(c.type, c.value, c.size);
        EXPECT_EQ(one.f().AsString(), c.text) << FieldTypeName(c.type);
    }
    // The FMTBcd variant converts to the same text, as a packet's string field receives it.
    OneValue fmt(ftFMTBcd, Variant(Currency(12.5)), 2);
    EXPECT_EQ(rtl::VarToStr(fmt.f().Value()), "12,50");
}

TEST(TField, NumericReadersConvertTextsAndRound)
{
    OneValue texto(ftString, Variant("123"), 10);
    EXPECT_EQ(texto.f().AsInteger(), 123);
    EXPECT_EQ(texto.f().AsCurrency(), Currency(123));
    OneValue ruim(ftString, Variant("12a"), 10);
    try {
        // The message has to quote the offending text, so it is compared in full and not just by
        // type.
        ruim.f().AsInteger();
        FAIL();
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
    OneValue sim(ftString, Variant("Sim"), 10);
    // A text that is not recognised as true reads as False without raising; "Sim" is such a text,
    // "yes" is not.
    EXPECT_FALSE(sim.f().AsBoolean());
    OneValue yes(ftString, Variant("yes"), 10);
    EXPECT_TRUE(yes.f().AsBoolean());

    OneValue metade(ftFloat, Variant(2.5));
    EXPECT_EQ(metade.f().AsInteger(), 2); // ties to even
    // Raw 123456 is 12.3456. All four decimals must survive the trip through float and through
    // currency.
    OneValue valor(ftBCD, Variant(Currency::FromRaw(123456)), 4);
    EXPECT_DOUBLE_EQ(valor.f().AsFloat(), 12.3456);
    EXPECT_EQ(valor.f().AsCurrency().Raw(), 123456);

    OneValue blob(ftBlob, Variant(rtl::TBytes{1, 2}));
    // A blob has no integer reading at all, so this is a database error naming the field and the
    // type, not a conversion error.
    try {
        blob.f().AsInteger();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Cannot access field 'F' as type Integer");
    }
}

// Starts each test with an open, empty dataset in which Id alone is required. The five types cover
// the different ways a setter converts its input.
class EditCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.FieldDefs().Add("Id", ftInteger, 0, true);
        ds.FieldDefs().Add("Nome", ftString, 5);
        ds.FieldDefs().Add("Valor", ftFMTBcd, 2);
        ds.FieldDefs().Add("Curto", ftSmallint);
        ds.FieldDefs().Add("Ativo", ftBoolean);
        ds.Open();
    }
    MemDataSet ds;
};

TEST_F(EditCycle, SettersNormaliseIntoTheEditBuffer)
{
    try {
        // The dataset is still browsing, so there is no edit buffer to write to.
        ds.FieldByName("Nome").SetAsString("x");
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Dataset not in edit or insert mode");
    }
    ds.Append();
    ds.FieldByName("Id").SetAsString("7");
    ds.FieldByName("Nome").SetAsString("Joãozinho"); // cut to 5 characters
    EXPECT_THROW(ds.FieldByName("Valor").SetAsString("1.234,5"), rtl::EConvertError); // grouping is no number
    // Drops the pending row with its values, so nothing reaches the storage.
    ds.Cancel();
    EXPECT_TRUE(ds.IsEmpty());

    ds.Append();
    ds.FieldByName("Id").SetAsString("7");
    // The cut counts characters, not bytes: "Joãoz" is 5 characters but 6 bytes in UTF-8.
    ds.FieldByName("Nome").SetAsString("Joãozinho");
    // Stored at the field's scale of 2, which makes it 12,56.
    ds.FieldByName("Valor").SetAsString("12,555");
    // An empty text means NULL for a numeric field, not zero and not an error.
    ds.FieldByName("Curto").SetAsString("");
    ds.FieldByName("Ativo").SetAsString("t");
    // 70000 is above the 32767 a smallint can hold. The refused call leaves the buffer as it was,
    // so Curto is still NULL after the post.
    EXPECT_THROW(ds.FieldByName("Curto").SetAsInteger(70000), rtl::EDatabaseError);
    // Writing is stricter than reading: an unknown word raises here, while AsBoolean on a text
    // field gives False. Ativo keeps the True set from "t".
    EXPECT_THROW(ds.FieldByName("Ativo").SetAsString("talvez"), rtl::EDatabaseError);
    ds.Post();
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName("Nome").AsString(), "Joãoz");
    EXPECT_EQ(ds.FieldByName("Valor").AsString(), "12,56");
    // The storage is inspected directly to see that the text was converted on its way in and not
    // merely when read.
    EXPECT_EQ(ds.rows[0][2].VarType(), rtl::TVarType::varCurrency);
    EXPECT_TRUE(ds.FieldByName("Curto").IsNull());
    EXPECT_TRUE(ds.FieldByName("Ativo").AsBoolean());
    EXPECT_EQ(ds.rows[0][0].VarType(), rtl::TVarType::varInteger);
}

TEST_F(EditCycle, PostChecksRequiredFieldsAndRunsTheHooks)
{
    int before = 0, after = 0;
    ds.BeforePost = [&](TDataSet&) { ++before; };
    ds.AfterPost = [&](TDataSet&) { ++after; };
    ds.FieldByName("Id").DisplayLabel = "Código";
    ds.Append();
    ds.FieldByName("Nome").SetAsString("Ana");
    try {
        ds.Post();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Código' must have a value");
    }
    // The failed post keeps the insert open, so the missing Id can be filled in and the same row
    // posted.
    EXPECT_EQ(ds.State(), dsInsert);
    ds.FieldByName("Id").SetAsInteger(1);
    ds.Post();
    // BeforePost runs ahead of the required check and so counts the refused attempt too; AfterPost
    // counts just the successful one.
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 1);

    // The flag guards this one field; Nome can still be changed in the same edit.
    ds.FieldByName("Id").ReadOnly = true;
    ds.Edit();
    try {
        ds.FieldByName("Id").SetAsInteger(2);
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Código' cannot be modified");
    }
    ds.FieldByName("Nome").SetAsString("Bia");
    ds.Next(); // moving posts the edit
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.FieldByName("Nome").AsString(), "Bia");

    // Read-only on the dataset already blocks entering insert mode, before any field is touched.
    ds.SetReadOnly(true);
    try {
        ds.Append();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Cannot modify a read-only dataset");
    }
}

TEST_F(EditCycle, CursorInsertDeleteAndLocate)
{
    for (int i = 1; i <= 3; ++i) {
        ds.Append();
        // Ids 10, 20 and 30 leave a gap for the 15 inserted later.
        ds.FieldByName("Id").SetAsInteger(i * 10);
        ds.FieldByName("Valor").SetAsCurrency(Currency(i));
        ds.Post();
    }
    EXPECT_EQ(ds.RecNo(), 3);
    ds.First();
    EXPECT_TRUE(ds.Bof());
    // Moving before the first row is no error; the cursor stays on row 1.
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    EXPECT_EQ(ds.RecNo(), 1);
    // Moves to Id 20, so the insert lands between 10 and 20 and the new row gets RecNo 2.
    ds.Next();
    ds.Insert(); // before the current row
    ds.FieldByName("Id").SetAsInteger(15);
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 2);
    // The search value is a currency, compared with what the decimal field stores.
    EXPECT_TRUE(ds.Locate("Valor", Variant(Currency(3))));
    EXPECT_EQ(ds.FieldByName("Id").AsInteger(), 30);
    EXPECT_TRUE(ds.Locate("Id", Variant(15)));
    // After a delete the cursor rests on the row that moved up into the gap, here Id 20.
    ds.Delete();
    EXPECT_EQ(ds.FieldByName("Id").AsInteger(), 20);
    EXPECT_FALSE(ds.Locate("Id", Variant(15)));
    ds.Last();
    // With no row after the deleted one, the cursor falls back to the new last row.
    ds.Delete();
    EXPECT_EQ(ds.FieldByName("Id").AsInteger(), 20);
    // Ids 10 and 20 are left, so two deletes empty the dataset.
    ds.Delete();
    ds.Delete();
    EXPECT_TRUE(ds.Eof() && ds.Bof());
    try {
        ds.Delete();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Cannot perform this operation on an empty dataset");
    }
    ds.Edit(); // on an empty dataset: an insert
    EXPECT_EQ(ds.State(), dsInsert);
    ds.Cancel();
    ds.Close();
    // Closing discards the fields, so a lookup by name raises instead of returning a stale field.
    EXPECT_EQ(ds.FieldCount(), 0);
    EXPECT_THROW(ds.FieldByName("Id"), rtl::EDatabaseError);
}

} // namespace
