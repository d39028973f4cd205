/*
 * Checks TClientDataSet through its public calls: editing, navigation, filters, the change log,
 * packets in binary and XML form, copying and nested datasets. Most tests start from the three
 * rows MakePeople posts and compare the visible rows through Names, which moves the cursor, so a
 * test has to position itself again before it edits. What the change log holds is checked by
 * decoding Delta with packet::ReadBinary and comparing rows and their states.
 */
#include "PacketTestSupport.h"

#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

using namespace data;
using namespace packettest;
using korvane::test::ErrorMessage;

namespace {

// Id, Nome (required), Valor; rows 1 Ana 10.50, 2 Bia 20, 3 Caio NULL.
void MakePeople(TClientDataSet& cds) {
    cds.FieldDefs().Add("Id", ftInteger);
    cds.FieldDefs().Add("Nome", ftString, 30, true);
    cds.FieldDefs().Add("Valor", ftCurrency);
    cds.CreateDataSet();
    struct P {
        int id;
        const char* nome;
        rtl::Variant valor;
    };
    // Raw money has four implied decimals, so 105000 is 10.50. Each Post is logged as an insert,
    // so callers receive a dataset with a ChangeCount of 3, not a merged one.
    for (const P& p : {P{1, "Ana", rtl::Currency::FromRaw(105000)}, P{2, "Bia", rtl::Currency(20)}, P{3, "Caio", rtl::Null}}) {
        cds.Append();
        cds.FieldByName("Id").SetAsInteger(p.id);
        cds.FieldByName("Nome").SetAsString(p.nome);
        cds.FieldByName("Valor").SetValue(p.valor);
        cds.Post();
    }
}

// Walks from First to Eof, so it sees what the filter lets through and leaves the cursor at the
// end.
std::vector<std::string> Names(TClientDataSet& cds) {
    std::vector<std::string> out;
    cds.First();
    while (!cds.Eof()) {
        out.push_back(cds.FieldByName("Nome").AsString());
        cds.Next();
    }
    return out;
}

} // namespace

TEST(ClientDataSet, EditsNavigatesAndLocates) {
    TClientDataSet cds;
    MakePeople(cds);
    EXPECT_EQ(cds.RecordCount(), 3);
    EXPECT_EQ(Names(cds), (std::vector<std::string>{"Ana", "Bia", "Caio"}));

    cds.First();
    EXPECT_TRUE(cds.Bof());
    cds.Next();
    cds.Insert(); // before Bia
    cds.FieldByName("Id").SetAsInteger(4);
    cds.FieldByName("Nome").SetAsString("Duda");
    cds.Post();
    // RecNo counts from 1: Duda took place 2 and Bia moved to 3.
    EXPECT_EQ(cds.RecNo(), 2);
    EXPECT_EQ(Names(cds), (std::vector<std::string>{"Ana", "Duda", "Bia", "Caio"}));

    ASSERT_TRUE(cds.Locate("Nome", "bia", loCaseInsensitive));
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 2);
    EXPECT_EQ(cds.FieldByName("Valor").AsCurrency(), rtl::Currency(20));
    // The same change is made twice, first cancelled and then posted. Cancel must bring back 20;
    // Post must keep raw 255000, which is 25.50.
    cds.Edit();
    cds.FieldByName("Valor").SetAsCurrency(rtl::Currency::FromRaw(255000));
    cds.Cancel();
    EXPECT_EQ(cds.FieldByName("Valor").AsCurrency(), rtl::Currency(20));
    cds.Edit();
    cds.FieldByName("Valor").SetAsCurrency(rtl::Currency::FromRaw(255000));
    cds.Post();
    EXPECT_EQ(cds.FieldByName("Valor").AsCurrency().Raw(), 255000);

    // Field names split by semicolons pair with the values by position, and both must match.
    ASSERT_TRUE(cds.Locate("Id;Nome", {1, "Ana"}));
    cds.Delete();
    EXPECT_EQ(cds.RecordCount(), 3);
    // Deleting the first row makes the one after it current, so no move is needed to read Duda.
    EXPECT_EQ(cds.FieldByName("Nome").AsString(), "Duda");
    EXPECT_FALSE(cds.Locate("Id", 1));

    // Last sets Eof at once, yet the last row stays current and can be read.
    cds.Last();
    EXPECT_TRUE(cds.Eof());
    EXPECT_EQ(cds.FieldByName("Nome").AsString(), "Caio");
    EXPECT_TRUE(cds.FieldByName("Valor").IsNull());

    cds.EmptyDataSet();
    EXPECT_EQ(cds.RecordCount(), 0);
    EXPECT_TRUE(cds.IsEmpty());
    EXPECT_EQ(cds.ChangeCount(), 0);
}

TEST(ClientDataSet, PostRefusesARequiredFieldWithoutValue) {
    TClientDataSet cds;
    MakePeople(cds);
    // The message must show the label, not the field name. Valor is empty too but is not required,
    // so Nome is the one reported.
    cds.FieldByName("Nome").DisplayLabel = "Nome do passageiro";
    cds.Append();
    cds.FieldByName("Id").SetAsInteger(9);
    EXPECT_EQ(ErrorMessage([&] { cds.Post(); }), "Field 'Nome do passageiro' must have a value");
    EXPECT_EQ(cds.State(), dsInsert); // the row was not stored
    cds.Cancel();
    EXPECT_EQ(cds.RecordCount(), 3);
}

TEST(ClientDataSet, FiltersByTextAndByEvent) {
    TClientDataSet cds;
    MakePeople(cds);
    cds.SetFilter("Nome = 'Bia' AND Valor = 20");
    EXPECT_EQ(cds.RecordCount(), 3); // not filtered yet
    cds.SetFiltered(true);
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(Names(cds), (std::vector<std::string>{"Bia"}));

    // With Filtered on, a new text takes effect at once, with no second SetFiltered. 10.5 matches
    // the stored money 10.50.
    cds.SetFilter("Valor = 10.5");
    EXPECT_EQ(Names(cds), (std::vector<std::string>{"Ana"}));
    cds.SetFilter("[Id] = 3");
    EXPECT_EQ(Names(cds), (std::vector<std::string>{"Caio"}));
    // Ana exists but is filtered out, and Locate searches only the visible rows.
    EXPECT_FALSE(cds.Locate("Nome", "Ana"));

    // A row posted while filtered stays only when it passes.
    cds.SetFilter("Valor = 7");
    EXPECT_EQ(cds.RecordCount(), 0);
    cds.Append();
    cds.FieldByName("Id").SetAsInteger(5);
    cds.FieldByName("Nome").SetAsString("Eva");
    cds.FieldByName("Valor").SetAsCurrency(rtl::Currency(7));
    cds.Post();
    cds.Append();
    cds.FieldByName("Id").SetAsInteger(6);
    cds.FieldByName("Nome").SetAsString("Fabio");
    cds.FieldByName("Valor").SetAsCurrency(rtl::Currency(8));
    cds.Post();
    EXPECT_EQ(Names(cds), (std::vector<std::string>{"Eva"}));

    cds.SetFilter("");
    // Filtered is still on, so the handler now decides, once Refresh has run it over the rows. The
    // Ids are 1, 2, 3, 5 and 6, and the even ones are Bia and Fabio.
    cds.OnFilterRecord = [](TDataSet& ds, bool& accept) { accept = ds.FieldByName("Id").AsInteger() % 2 == 0; };
    cds.Refresh();
    EXPECT_EQ(Names(cds), (std::vector<std::string>{"Bia", "Fabio"}));
    cds.SetFiltered(false);
    // Three first rows plus Eva and Fabio: Fabio was stored although the filter hid him on
    // posting.
    EXPECT_EQ(cds.RecordCount(), 5);

    // Filtered is off here, so the text is checked when it is set, not when it is first applied.
    EXPECT_THROW(cds.SetFilter("Nome ~ 'x'"), rtl::EDatabaseError);
    EXPECT_THROW(cds.SetFilter("Nome = 'x' OR Id = 1"), rtl::EDatabaseError);
    EXPECT_EQ(cds.Filter(), ""); // a refused text leaves the filter as it was
}

TEST(ClientDataSet, DeltaLogsInsertsChangesAndDeletesSinceTheLastMerge) {
    TClientDataSet cds;
    MakePeople(cds);
    EXPECT_EQ(cds.ChangeCount(), 3);
    // Clears the three inserts from MakePeople, so that the edits below are logged as changes to
    // existing rows.
    cds.MergeChangeLog();
    EXPECT_EQ(cds.ChangeCount(), 0);

    cds.Locate("Id", 2);
    cds.Edit();
    // Clear writes Null, which the delta must keep apart from Unassigned, its mark for a field
    // that did not change.
    cds.FieldByName("Valor").Clear();
    cds.FieldByName("Nome").SetAsString("Beatriz");
    cds.Post();
    cds.Edit(); // a second change of the same row keeps its original
    cds.FieldByName("Nome").SetAsString("Bea");
    cds.Post();
    cds.Append();
    cds.FieldByName("Id").SetAsInteger(7);
    cds.FieldByName("Nome").SetAsString("Gil");
    cds.Post();
    cds.Locate("Id", 1);
    cds.Delete();
    cds.Append(); // inserted and deleted again: no trace
    cds.FieldByName("Id").SetAsInteger(8);
    cds.FieldByName("Nome").SetAsString("Hugo");
    cds.Post();
    cds.Delete();
    cds.Locate("Id", 3); // edited without a change: no trace
    cds.Edit();
    cds.FieldByName("Nome").SetAsString("Caio");
    cds.Post();

    DataPacket delta = packet::ReadBinary(cds.Delta());
    EXPECT_TRUE(delta.Delta);
    // Bia was edited twice but gives one pair: the row as it was at the merge, then the final
    // values. Id is Unassigned because it did not change, while Valor is Null because it was
    // cleared. Hugo and Caio must not appear.
    ExpectSameRows(delta.Rows, {Row({2, "Bia", rtl::Currency(20)}, packet::rsOriginal),
                                Row({rtl::Unassigned, "Bea", rtl::Null}, packet::rsModified),
                                Row({7, "Gil", rtl::Null}, packet::rsInserted),
                                Row({1, "Ana", rtl::Currency::FromRaw(105000)}, packet::rsDeleted)});
    // The original and modified rows count as one change, so four delta rows make three changes.
    EXPECT_EQ(cds.ChangeCount(), 3);

    cds.MergeChangeLog();
    EXPECT_TRUE(packet::ReadBinary(cds.Delta()).Rows.empty());
    // Data carries the current rows, unmodified.
    ExpectSameRows(packet::ReadBinary(cds.Data()).Rows,
                   {Row({2, "Bea", rtl::Null}), Row({3, "Caio", rtl::Null}), Row({7, "Gil", rtl::Null})});
}

TEST(ClientDataSet, DataAndXmlDataReopenTheSameDataset) {
    TClientDataSet cds;
    MakePeople(cds);
    // Three ways through a packet: binary, XML in the default encoding and XML in UTF-8.
    for (int form = 0; form < 3; ++form) {
        TClientDataSet copy;
        if (form == 0) copy.SetData(cds.Data());
        if (form == 1) copy.SetXMLData(cds.XMLData());
        if (form == 2) copy.SetXMLData(cds.XMLData(packet::TXmlEncoding::Utf8));
        ASSERT_TRUE(copy.Active());
        EXPECT_EQ(copy.FieldCount(), 3);
        EXPECT_EQ(copy.FieldByName("Nome").Size(), 30);
        EXPECT_TRUE(copy.FieldByName("Nome").Required);
        EXPECT_EQ(copy.FieldByName("Valor").DataType(), ftCurrency);
        EXPECT_EQ(Names(copy), (std::vector<std::string>{"Ana", "Bia", "Caio"}));
        copy.First();
        EXPECT_EQ(copy.FieldByName("Valor").AsCurrency().Raw(), 105000);
        // The source still has three logged inserts, but a loaded packet starts with an empty log.
        EXPECT_EQ(copy.ChangeCount(), 0);
    }
    TClientDataSet closed;
    EXPECT_TRUE(closed.Data().empty());
    // A refused packet must leave the dataset closed, not half loaded.
    EXPECT_THROW(closed.SetData(rtl::TBytes{1, 2, 3}), rtl::EDatabaseError);
    EXPECT_FALSE(closed.Active());
    EXPECT_EQ(ErrorMessage([&] { closed.Open(); }), "Missing data provider or data packet");
}

TEST(ClientDataSet, CopiesDefinitionsAndRowsFromAnyDataset) {
    TClientDataSet source;
    MakePeople(source);
    // Parks the source on its second row, so a copy that walks the source without restoring its
    // place would show.
    source.Locate("Id", 2);
    TClientDataSet copy;
    copy.CopyDataSet(source);
    EXPECT_EQ(source.FieldByName("Id").AsInteger(), 2); // the source keeps its row
    EXPECT_EQ(copy.FieldByName("Nome").Size(), 30);
    EXPECT_TRUE(copy.FieldByName("Nome").Required);
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"Ana", "Bia", "Caio"}));
    ExpectSameRows(packet::ReadBinary(copy.Data()).Rows, packet::ReadBinary(source.Data()).Rows);
}

TEST(ClientDataSet, NestedDatasetsHoldTheRowsOfTheirMasterRow) {
    TClientDataSet cds;
    cds.FieldDefs().Add("Venda", ftInteger);
    cds.FieldDefs().Add("Itens", ftDataSet);
    // The nested columns have to be defined before CreateDataSet, which refuses a dataset field
    // without any.
    cds.NestedFieldDefs("Itens").Add("Seq", ftInteger);
    cds.NestedFieldDefs("Itens").Add("Descricao", ftWideString, 40);
    cds.CreateDataSet();
    for (int venda = 1; venda <= 2; ++venda) {
        cds.Append();
        cds.FieldByName("Venda").SetAsInteger(venda);
        TClientDataSet& itens = cds.NestedDataSet("Itens"); // rows wait for the master's post
        // Sale 1 gets one item and sale 2 gets two, so rows attached to the wrong master change
        // the counts below.
        for (int seq = 1; seq <= venda; ++seq) {
            itens.Append();
            itens.FieldByName("Seq").SetAsInteger(seq);
            itens.FieldByName("Descricao").SetAsString("Item " + std::to_string(venda) + "." + std::to_string(seq));
            itens.Post();
        }
        cds.Post();
    }
    cds.MergeChangeLog();

    TClientDataSet back;
    back.SetData(cds.Data());
    back.First();
    EXPECT_EQ(back.NestedDataSet("Itens").RecordCount(), 1);
    back.Next();
    // Belongs to the current master row, here sale 2 after First and Next.
    TClientDataSet& itens = back.NestedDataSet("Itens");
    ASSERT_EQ(itens.RecordCount(), 2);
    itens.Last();
    EXPECT_EQ(itens.FieldByName("Descricao").AsString(), "Item 2.2");

    // A change in a nested dataset marks its master row modified.
    itens.Edit();
    itens.FieldByName("Descricao").SetAsString("Trocado");
    itens.Post();
    DataPacket delta = packet::ReadBinary(back.Delta());
    ASSERT_EQ(delta.Rows.size(), 2u);
    EXPECT_EQ(delta.Rows[0].Status, packet::rsOriginal);
    // Details[0] is the first dataset field, [1] its second row and Values[1] the Descricao
    // column.
    EXPECT_TRUE(SameVariant(delta.Rows[0].Details[0][1].Values[1], "Item 2.2"));
    EXPECT_EQ(delta.Rows[1].Status, packet::rsModified);
    // Venda itself did not change, so it is Unassigned even though the row counts as modified.
    EXPECT_TRUE(SameVariant(delta.Rows[1].Values[0], rtl::Unassigned));
    EXPECT_TRUE(SameVariant(delta.Rows[1].Details[0][1].Values[1], "Trocado"));

    // Venda is an integer field and has no nested dataset to give.
    EXPECT_THROW(back.NestedDataSet("Venda"), rtl::EDatabaseError);
    TClientDataSet noDefs;
    noDefs.FieldDefs().Add("Itens", ftDataSet);
    EXPECT_THROW(noDefs.CreateDataSet(), rtl::EDatabaseError);
}

TEST(ClientDataSet, RefusesDefinitionsThePacketCannotCarry) {
    TClientDataSet cds;
    cds.FieldDefs().Add("A", ftInteger);
    cds.FieldDefs().Add("a", ftString, 5);
    // Names are compared without regard to case, and the message quotes the later spelling.
    EXPECT_EQ(ErrorMessage([&] { cds.CreateDataSet(); }), "Duplicate field name 'a'");
    TClientDataSet odd;
    odd.FieldDefs().Add("X", ftCursor);
    EXPECT_THROW(odd.CreateDataSet(), rtl::EDatabaseError);
    TClientDataSet none;
    EXPECT_THROW(none.CreateDataSet(), rtl::EDatabaseError);
}
