/*
 * Tests a client dataset that insists on non-empty text in required fields, along with the
 * routines that copy, pack and render datasets. Most cases fill a plain client dataset through
 * MakeSource, whose second row breaks that rule on purpose, and then load, append or render it.
 * Where rows are copied or shown, the tests also check which row a cursor stands on afterwards,
 * because walking a dataset moves its cursor. Refusals are compared by message text through
 * ErrorMessage or by exception type.
 */
#include "common/ZuClientDataSet.h"

#include "common/ZuDBMisc.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

using namespace data;
using korvane::test::ErrorMessage;

namespace {

// Codigo, Nome (required), Obs; rows (1, "Ana", "a"), (2, "", "b"), (3, "Caio", NULL). The second row
// holds an empty text in the required field, which the plain client dataset accepts.
void MakeSource(TClientDataSet& src) {
    src.FieldDefs().Add("Codigo", ftInteger);
    src.FieldDefs().Add("Nome", ftString, 20, true);
    src.FieldDefs().Add("Obs", ftString, 10);
    src.CreateDataSet();
    const std::vector<std::tuple<int, const char*, rtl::Variant>> rows = {
        {1, "Ana", "a"}, {2, "", "b"}, {3, "Caio", rtl::Null}};
    for (const auto& [c, n, o] : rows) {
        src.Append();
        src.FieldByName("Codigo").SetAsInteger(c);
        src.FieldByName("Nome").SetAsString(n);
        src.FieldByName("Obs").SetValue(o);
        src.Post();
    }
}

} // namespace

TEST(ZuClientDataSet, PostRequiresANonEmptyTextInARequiredField) {
    TZuClientDataSet cds;
    cds.FieldDefs().Add("Nome", ftWideString, 20, true);
    cds.CreateDataSet();
    // Set after creation so that the message below can prove it quotes the label and not the field
    // name.
    cds.FieldByName("Nome").DisplayLabel = "Nome do cliente";
    cds.Append();
    // The empty text is assigned explicitly, so the check has to catch more than an untouched
    // field.
    cds.FieldByName("Nome").SetAsString("");
    EXPECT_EQ(ErrorMessage([&] { cds.Post(); }), "Field 'Nome do cliente' must have a value");
    // The refused post left the row pending, so it can be completed without another Append. The
    // escapes are the UTF-8 bytes of "João".
    cds.FieldByName("Nome").SetAsString("Jo\xC3\xA3o");
    bool before = false;
    cds.BeforePost = [&](TDataSet&) { before = true; };
    cds.Post();
    EXPECT_TRUE(before);
    EXPECT_EQ(cds.RecordCount(), 1);
}

TEST(ZuClientDataSet, LoadFromDataSetStopsAtTheFirstRowWithAnEmptyRequiredText) {
    TClientDataSet src;
    MakeSource(src);
    // Parked on a row other than the one that fails, so the last check can tell a restored cursor
    // from one left at row 2.
    src.Locate("Codigo", 3);
    TZuClientDataSet cds;
    EXPECT_EQ(ErrorMessage([&] { cds.LoadFromDataSet(src); }), "Field 'Nome' must have a value");
    EXPECT_EQ(cds.RecordCount(), 1); // the row posted before stays
    // Row 2 was being inserted when its post failed; the browse state shows that no half-filled
    // row stays pending.
    EXPECT_EQ(cds.State(), dsBrowse);
    EXPECT_EQ(src.FieldByName("Codigo").AsInteger(), 3); // the source is back on its row
}

TEST(ZuClientDataSet, LoadFromDataSetCopiesDefinitionsAndRows) {
    TClientDataSet src;
    MakeSource(src);
    // Row 2 needs a name here, otherwise the load would stop after the first row as in the test
    // above.
    src.Locate("Codigo", 2);
    src.Edit();
    src.FieldByName("Nome").SetAsString("Bia");
    src.Post();
    TZuClientDataSet cds;
    cds.LoadFromDataSet(src);
    // Three rows were appended, yet the cursor ends on the first.
    EXPECT_EQ(cds.RecNo(), 1);
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(cds.FieldByName("Nome").Size(), 20);
    EXPECT_TRUE(cds.FieldByName("Nome").Required);
    cds.Last();
    EXPECT_EQ(cds.FieldByName("Nome").AsString(), "Caio");
    EXPECT_TRUE(cds.FieldByName("Obs").IsNull());
}

TEST(ZuClientDataSet, AppendDataSetCopiesOnlyTheFieldsOfTheSameName) {
    TClientDataSet src;
    MakeSource(src);
    TZuClientDataSet cds;
    // The order differs from the source, Nome is missing and Extra is new, so a copy by position
    // would put values in the wrong fields.
    cds.FieldDefs().Add("Obs", ftString, 10);
    cds.FieldDefs().Add("Codigo", ftInteger);
    cds.FieldDefs().Add("Extra", ftInteger);
    cds.CreateDataSet();
    // One row exists beforehand, so the expected count is 1 + 3 = 4 and appending can be told from
    // replacing.
    cds.Append();
    cds.FieldByName("Codigo").SetAsInteger(0);
    cds.Post();
    cds.First();
    cds.AppendDataSet(src);
    EXPECT_EQ(cds.RecordCount(), 4);
    EXPECT_EQ(cds.RecNo(), 1); // back to the remembered row
    cds.Last();
    EXPECT_EQ(cds.FieldByName("Codigo").AsInteger(), 3);
    EXPECT_TRUE(cds.FieldByName("Obs").IsNull());
    EXPECT_TRUE(cds.FieldByName("Extra").IsNull());
    // Steps back from Codigo 3 to Codigo 2, a row whose Obs is not NULL, to show that values are
    // copied as well as NULLs.
    cds.Prior();
    EXPECT_EQ(cds.FieldByName("Obs").AsString(), "b");
}

TEST(ZuClientDataSet, ForceValueWritesAReadOnlyFieldAndKeepsItReadOnly) {
    TZuClientDataSet cds;
    cds.FieldDefs().Add("Id", ftInteger);
    cds.FieldDefs().Add("Total", ftCurrency);
    cds.CreateDataSet();
    cds.FieldByName("Total").ReadOnly = true;
    cds.Append();
    // The ordinary setter is refused first, which proves the flag is in force before ForceValue
    // gets past it.
    EXPECT_THROW(cds.FieldByName("Total").SetAsCurrency(rtl::Currency(1)), rtl::EDatabaseError);
    // Raw currency counts ten-thousandths, so 123400 is 12.34.
    cds.ForceValue("Total", rtl::Currency::FromRaw(123400));
    cds.Post();
    EXPECT_EQ(cds.FieldByName("Total").AsCurrency().Raw(), 123400);
    EXPECT_TRUE(cds.FieldByName("Total").ReadOnly);
}

TEST(ZuClientDataSet, SaveToFieldAndLoadFromFieldKeepRowsAndFields) {
    TClientDataSet src;
    MakeSource(src);
    TZuClientDataSet cds;
    cds.FieldDefs().Add("Codigo", ftInteger);
    // Not required here, unlike in the source: the empty name of row 2 would otherwise be refused
    // while appending.
    cds.FieldDefs().Add("Nome", ftString, 20);
    cds.FieldDefs().Add("Obs", ftString, 10);
    cds.CreateDataSet();
    cds.AppendDataSet(src);

    TClientDataSet store;
    store.FieldDefs().Add("Formato", ftInteger);
    store.FieldDefs().Add("Pacote", ftBlob);
    store.FieldDefs().Add("Texto", ftMemo);
    store.CreateDataSet();
    // Makes one store row per format. The binary packet goes into the blob only and the XML ones
    // into blob and memo, which gives 1 + 2 + 2 = 5 packets to read back.
    for (TDataPacketFormat f : {dfBinary, dfXML, dfXMLUTF8}) {
        store.Append();
        store.FieldByName("Formato").SetAsInteger(f);
        cds.SaveToField(store.FieldByName("Pacote"), f);
        if (f != dfBinary) cds.SaveToField(store.FieldByName("Texto"), f);
        store.Post();
    }
    // Through the store's own packet too, as it would travel.
    TClientDataSet travelled;
    travelled.SetData(store.Data());
    travelled.First();
    while (!travelled.Eof()) {
        for (const char* field : {"Pacote", "Texto"}) {
            // Texto stays NULL in the binary row.
            if (travelled.FieldByName(field).IsNull()) continue;
            TZuClientDataSet back;
            // Neither a format nor field definitions are given, so both have to come from the
            // packet itself.
            back.LoadFromField(travelled.FieldByName(field));
            ASSERT_EQ(back.FieldCount(), 3);
            EXPECT_EQ(back.FieldByName("Nome").Size(), 20);
            EXPECT_EQ(back.RecordCount(), 3);
            EXPECT_EQ(back.Data(), cds.Data()) << "format " << travelled.FieldByName("Formato").AsInteger();
        }
        travelled.Next();
    }
    TZuClientDataSet bad;
    // On the new row Pacote is still NULL, which is the first refused input; four bytes that form
    // no packet are the second.
    store.Append();
    EXPECT_THROW(bad.LoadFromField(store.FieldByName("Pacote")), rtl::EDatabaseError);
    store.FieldByName("Pacote").SetAsBytes({'n', 'o', 'p', 'e'});
    EXPECT_THROW(bad.LoadFromField(store.FieldByName("Pacote")), rtl::EDatabaseError);
}

TEST(ZuClientDataSet, ExisteCampoCdsComparesDisplayNames) {
    TZuClientDataSet cds;
    cds.FieldDefs().Add("Nome", ftString, 10);
    cds.CreateDataSet();
    EXPECT_TRUE(ExisteCampoCDS(cds, "Nome"));
    // Case matters in this lookup.
    EXPECT_FALSE(ExisteCampoCDS(cds, "nome"));
    cds.FieldByName("Nome").DisplayLabel = "Passageiro";
    EXPECT_TRUE(ExisteCampoCDS(cds, "Passageiro"));
}

TEST(ZuDataSetDlg, RendersTheDatasetAsATextTable) {
    TClientDataSet src;
    MakeSource(src);
    src.FieldDefs(); // the dialog shows display names
    src.FieldByName("Obs").DisplayLabel = "Observa\xC3\xA7\xC3\xA3o";
    // The table has to list all rows although the cursor starts in the middle, and the cursor must
    // be back on Codigo 2 afterwards.
    src.Locate("Codigo", 2);
    std::string shown;
    EXPECT_TRUE(TZuDataSetDlg::ClassExecute(&src, 500, 300, "Dlg", [&](const std::string& t) { shown = t; }));
    // A column is as wide as its longest heading or value, counted in characters: "Observação"
    // takes 10 although it has 12 bytes, so its rule is 10 + 2 dashes. NULL and empty text both
    // show as blanks.
    EXPECT_EQ(shown, "Dlg\n"
                     "+--------+------+------------+\n"
                     "| Codigo | Nome | Observa\xC3\xA7\xC3\xA3o |\n"
                     "+--------+------+------------+\n"
                     "| 1      | Ana  | a          |\n"
                     "| 2      |      | b          |\n"
                     "| 3      | Caio |            |\n"
                     "+--------+------+------------+\n"
                     "3 registro(s)\n");
    EXPECT_EQ(src.FieldByName("Codigo").AsInteger(), 2);
    // A dialog built directly starts with the same size that was passed above and with no text.
    TZuDataSetDlg dlg;
    EXPECT_EQ(dlg.Width, 500);
    EXPECT_EQ(dlg.Height, 300);
    EXPECT_EQ(dlg.Text(), "");
}
