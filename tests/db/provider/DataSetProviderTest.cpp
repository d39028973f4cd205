/*
 * Takes orders with nested items out of two real tables as a packet, changes them in a client
 * dataset or by hand, and has the provider write the delta back. The fixture builds tables,
 * queries and provider anew for each test, and the results are mostly read straight from the
 * tables. ApplyUpdates goes record by record, with an event before and one after the write. The
 * events that run SQL use the fixture's own connection, so their writes share the transaction of
 * the records and they can read the last generated id. The number given to ApplyUpdates is how
 * many errors are accepted before the whole delta is rolled back, with -1 for no limit.
 */
#include "platform/data/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace korvane::test;
using data::TClientDataSet;
using data::packet::DataPacket;
using data::packet::PacketField;
using data::packet::PacketRow;

namespace {

// Orders with their items; the provider serves the orders with the items nested.
class ProviderDb : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are dropped first in case an earlier run ended before TearDown. Criado is
        // left out of the master query on purpose of the insert test: its default can only show up
        // if the provider does not mention the column.
        ExecRaw("DROP TABLE IF EXISTS ProvItem; DROP TABLE IF EXISTS ProvPedido;"
                "CREATE TABLE ProvPedido (Id INT AUTO_INCREMENT PRIMARY KEY, Cliente VARCHAR(40) NOT NULL,"
                " Obs VARCHAR(100), Total DECIMAL(18,4), Data DATE, Criado VARCHAR(10) DEFAULT 'padrao');"
                "CREATE TABLE ProvItem (Id INT AUTO_INCREMENT PRIMARY KEY, Pedido_Id INT NOT NULL,"
                " Descricao VARCHAR(40), Valor DECIMAL(18,2));"
                "INSERT INTO ProvPedido (Id, Cliente, Obs, Total, Data) VALUES"
                " (1, 'S\xC3\xA3o Jo\xC3\xA3o', 'primeiro', 150.5, '2024-01-15'), (2, 'Ana', NULL, 0, NULL);"
                "INSERT INTO ProvItem (Id, Pedido_Id, Descricao, Valor) VALUES"
                " (10, 1, 'Passagem', 140.50), (11, 1, 'Taxa', 10), (12, 2, 'Seguro', 0)");
        conn = OpenTestConnection();
        master.SetConnection(conn.get());
        // Id is served as Pedido_Id, the name of the parameter in the detail query, and that
        // shared name is what ties the items to their order.
        master.SetSQL("SELECT Id AS Pedido_Id, Cliente, Obs AS Observacao, Total, Data FROM ProvPedido ORDER BY Id");
        itens.SetConnection(conn.get());
        itens.SetSQL("SELECT Id, Pedido_Id, Descricao, Valor FROM ProvItem WHERE Pedido_Id = :Pedido_Id ORDER BY Id");
        provider.DataSet = &master;
        provider.TableName = "ProvPedido";
        // Keys are named as the dataset names them, not as the table does. The origins below lead
        // back to the columns, with or without the table in front: Pedido_Id to ProvPedido.Id,
        // Observacao to Obs.
        provider.KeyFields = "Pedido_Id";
        provider.SetOrigin("Pedido_Id", "ProvPedido.Id");
        provider.SetOrigin("Observacao", "Obs");
        // The detail needs no origins, since its field names are the column names. AddDetail
        // returns a reference, so the settings go to the provider's own entry.
        db::TProviderDataSet& d = provider.AddDetail("QItens", &itens);
        d.TableName = "ProvItem";
        d.KeyFields = "Id";
    }
    void TearDown() override { ExecRaw("DROP TABLE IF EXISTS ProvItem; DROP TABLE IF EXISTS ProvPedido"); }

    // The provider's packet in a client dataset, as the point of sale holds it.
    void Fetch(TClientDataSet& cds) {
        cds.SetData(provider.GetRecords());
        // Empties the change log, so a later Delta() holds just the edits made by the test.
        cds.MergeChangeLog();
    }

    // Members are destroyed in reverse order: the provider goes first, then the queries it points
    // to, and the connection they use goes last.
    std::unique_ptr<db::Connection> conn;
    db::Query master, itens;
    db::TDataSetProvider provider;
};

} // namespace

TEST_F(ProviderDb, GetRecordsNestsTheDetailRowsOfEachMasterRow) {
    TClientDataSet cds;
    Fetch(cds);
    ASSERT_EQ(cds.RecordCount(), 2);
    // Five columns of the master query plus QItens, which comes last at index 5.
    EXPECT_EQ(cds.FieldCount(), 6);
    EXPECT_EQ(cds.Fields(5).DataType(), data::ftDataSet);
    EXPECT_EQ(cds.FieldByName("Cliente").AsString(), "S\xC3\xA3o Jo\xC3\xA3o");
    // A Currency keeps four decimals in a whole number, so 150.5 is 1505000.
    EXPECT_EQ(cds.FieldByName("Total").AsCurrency().Raw(), 1505000);
    TClientDataSet& itensCds = cds.NestedDataSet("QItens");
    ASSERT_EQ(itensCds.RecordCount(), 2);
    itensCds.Last();
    EXPECT_EQ(itensCds.FieldByName("Descricao").AsString(), "Taxa");
    // The nested dataset follows the current master row: order 1 had two items, order 2 has one.
    cds.Next();
    EXPECT_EQ(cds.NestedDataSet("QItens").RecordCount(), 1);
    EXPECT_FALSE(master.Active()); // the provider closes what it opened

    // Without master rows the nested dataset still describes its fields.
    ExecRaw("DELETE FROM ProvPedido");
    DataPacket empty = data::packet::ReadBinary(provider.GetRecords());
    EXPECT_TRUE(empty.Rows.empty());
    ASSERT_EQ(empty.Fields.size(), 6u);
    // The four fields are those of the detail query. A client can thus add items to its first
    // order even when it received no rows.
    EXPECT_EQ(empty.Fields[5].Fields.size(), 4u);
}

TEST_F(ProviderDb, BeforeGetRecordsReceivesTheOwnerData) {
    provider.BeforeGetRecords = [&](db::TDataSetProvider&, rtl::Variant& owner) {
        // The event runs before the provider opens the master, so the query can still be replaced.
        // The new one keeps the alias Pedido_Id, which the detail query needs for its parameter.
        master.Close();
        master.SetSQL("SELECT Id AS Pedido_Id, Cliente FROM ProvPedido WHERE Cliente = :Cliente");
        master.ParamByName("Cliente").SetValue(owner);
    };
    rtl::Variant owner("Ana");
    DataPacket p = data::packet::ReadBinary(provider.GetRecords(owner));
    ASSERT_EQ(p.Rows.size(), 1u);
    EXPECT_EQ(*p.Rows[0].Values[0].Get<std::int32_t>(), 2);
}

TEST_F(ProviderDb, AppliesInsertsChangesAndDeletesByKeyWithBoundValues) {
    TClientDataSet cds;
    Fetch(cds);
    cds.First();
    cds.Edit();
    // Quotes and SQL inside the text must come back unchanged in the table, which holds if the
    // value is bound and not pasted into the statement.
    cds.FieldByName("Cliente").SetAsString("O'Brien\"; DROP TABLE ProvPedido; --");
    // A cleared field is a change to NULL and is written, unlike Total, which is not touched and
    // stays out of the UPDATE.
    cds.FieldByName("Observacao").Clear();
    cds.Post();
    cds.Next();
    cds.Delete();
    cds.Append();
    cds.FieldByName("Cliente").SetAsString("Nova");
    cds.FieldByName("Total").SetAsCurrency(rtl::Currency::FromRaw(123456));
    // Day 45306 is 2024-01-15 and .75 is 18:00; the DATE column keeps the day alone.
    cds.FieldByName("Data").SetAsDateTime(rtl::TDateTime(45306.75));
    cds.Post();

    db::TApplyResult r = provider.ApplyUpdates(cds.Delta(), 0);
    EXPECT_EQ(r.ErrorCount, 0) << (r.Errors.empty() ? "" : r.Errors[0].Message);
    EXPECT_FALSE(r.RolledBack);
    EXPECT_EQ(ScalarRaw("SELECT Cliente FROM ProvPedido WHERE Id = 1"), "O'Brien\"; DROP TABLE ProvPedido; --");
    EXPECT_EQ(ScalarRaw("SELECT COALESCE(Obs, 'NULL') FROM ProvPedido WHERE Id = 1"), "NULL");
    EXPECT_EQ(ScalarRaw("SELECT Total FROM ProvPedido WHERE Id = 1"), "150.5000"); // not changed, not written
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProvPedido WHERE Id = 2"), "0");
    // The insert leaves out the read-only key and the NULL columns, so defaults apply.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Total, ' ', Data, ' ', Criado) FROM ProvPedido WHERE Cliente = 'Nova'"),
              "12.3456 2024-01-15 padrao");
}

TEST_F(ProviderDb, ARecordThatFindsNoRowIsAnError) {
    TClientDataSet cds;
    Fetch(cds);
    // The row disappears after it was fetched, so the UPDATE by key matches nothing. That has to
    // be reported, not taken as success.
    ExecRaw("DELETE FROM ProvPedido WHERE Id = 1");
    cds.First();
    cds.Edit();
    cds.FieldByName("Cliente").SetAsString("X");
    cds.Post();
    // Starts at -1 so that the 1 checked below must have been written by the call.
    int errors = -1;
    db::TApplyResult r = provider.ApplyUpdates(cds.Delta(), -1, errors);
    EXPECT_EQ(errors, 1);
    ASSERT_EQ(r.Errors.size(), 1u);
    EXPECT_EQ(r.Errors[0].Message, "Record not found or changed by another user");
    EXPECT_EQ(r.Errors[0].RecNo, 1);
    EXPECT_EQ(r.Errors[0].UpdateKind, db::ukModify);
}

TEST_F(ProviderDb, MaxErrorsDecidesBetweenCommitAndRollback) {
    // Three records: Ana's change fails in the event, the insert and the change of order 1 succeed.
    auto makeDelta = [&] {
        // Each call fetches again, so the delta starts from what the tables hold at that moment.
        TClientDataSet cds;
        Fetch(cds);
        cds.First();
        cds.Edit();
        cds.FieldByName("Cliente").SetAsString("Um");
        cds.Post();
        cds.Next();
        cds.Edit();
        cds.FieldByName("Cliente").SetAsString("Recusado");
        cds.Post();
        cds.Append();
        cds.FieldByName("Cliente").SetAsString("Tres");
        cds.Post();
        return cds.Delta();
    };
    int before = 0, after = 0;
    provider.BeforeUpdateRecord = [&](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind, bool&) {
        ++before;
        // A rule that writes and then refuses: its write must not stay.
        db::Query q;
        q.SetConnection(conn.get());
        // The order number 99 does not exist, so counting its items counts the event's writes that
        // stayed.
        q.ExecSQL("INSERT INTO ProvItem (Pedido_Id, Descricao) VALUES (99, 'regra')");
        if (rec.Value("Cliente").AsString() == "Recusado") throw rtl::Exception("Cliente recusado.");
    };
    provider.AfterUpdateRecord = [&](db::TDataSetProvider&, db::TDeltaRecord&, db::TUpdateKind) { ++after; };

    rtl::TBytes delta = makeDelta();
    // The limit is 0, so Ana's failure ends the run and takes back order 1 as well, with both rows
    // written by the event. The insert is never reached.
    db::TApplyResult r = provider.ApplyUpdates(delta, 0);
    EXPECT_TRUE(r.RolledBack);
    EXPECT_EQ(r.ErrorCount, 1);
    EXPECT_EQ(r.Errors[0].Message, "Cliente recusado.");
    EXPECT_EQ(before, 2); // stopped at the first error
    EXPECT_EQ(ScalarRaw("SELECT Cliente FROM ProvPedido WHERE Id = 1"), "S\xC3\xA3o Jo\xC3\xA3o");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProvItem WHERE Pedido_Id = 99"), "0");

    before = after = 0;
    // The same bytes can be applied again because the rollback left the tables as the delta
    // expects them. With no limit the run goes on to the insert, and only the refused record is
    // lost.
    r = provider.ApplyUpdates(delta, -1);
    EXPECT_FALSE(r.RolledBack);
    EXPECT_EQ(r.ErrorCount, 1);
    EXPECT_EQ(before, 3);
    // The after event is not called for the record that was refused.
    EXPECT_EQ(after, 2);
    EXPECT_EQ(ScalarRaw("SELECT Cliente FROM ProvPedido WHERE Id = 1"), "Um");
    EXPECT_EQ(ScalarRaw("SELECT Cliente FROM ProvPedido WHERE Id = 2"), "Ana");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProvPedido WHERE Cliente = 'Tres'"), "1");
    // The event wrote three rows. The one written before the refusal was undone together with its
    // record, so each record can be undone without the others.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProvItem WHERE Pedido_Id = 99"), "2"); // the two records that succeeded

    EXPECT_EQ(provider.ApplyUpdates(makeDelta(), 1).RolledBack, false); // one error is within the limit
}

TEST_F(ProviderDb, EventsMayApplyARecordThemselvesAndSetValues) {
    TClientDataSet cds;
    Fetch(cds);
    cds.Append();
    cds.FieldByName("Cliente").SetAsString("Evento");
    cds.Post();
    cds.First();
    cds.Delete();
    provider.BeforeUpdateRecord = [&](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind, bool& applied) {
        // Setting applied tells the provider that the record is dealt with: no DELETE is sent, and
        // it does not count as an error.
        if (kind == db::ukDelete) applied = true; // the rule keeps the row
        // Set before the write, the value becomes part of the INSERT. It goes by the dataset's
        // name, Observacao, and reaches the column Obs.
        if (kind == db::ukInsert) rec.SetNewValue("Observacao", "preenchido pela regra");
    };
    provider.AfterUpdateRecord = [&](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind) {
        if (kind != db::ukInsert) return;
        db::Query q;
        q.SetConnection(conn.get());
        // LAST_INSERT_ID() belongs to a connection, so it must be asked on the one that did the
        // insert and before another insert follows there.
        q.Open("SELECT LAST_INSERT_ID()");
        // After the write this changes no table. It fills the delta that ApplyUpdates returns,
        // where the client can learn the new id.
        rec.SetNewValue("Pedido_Id", q.Fields(0).AsInteger());
    };
    db::TApplyResult r = provider.ApplyUpdates(cds.Delta(), 0);
    ASSERT_EQ(r.ErrorCount, 0) << r.Errors[0].Message;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProvPedido WHERE Id = 1"), "1");
    EXPECT_EQ(ScalarRaw("SELECT Obs FROM ProvPedido WHERE Cliente = 'Evento'"), "preenchido pela regra");
    // The generated id travels back in the applied delta.
    std::string id = ScalarRaw("SELECT Id FROM ProvPedido WHERE Cliente = 'Evento'");
    bool found = false;
    for (const PacketRow& row : r.Delta.Rows)
        if (row.Status == data::packet::rsInserted) {
            found = true;
            EXPECT_EQ(row.Values[0].AsString(), id);
        }
    // Without this the loop would also pass if the returned delta had no inserted row.
    EXPECT_TRUE(found);
}

TEST_F(ProviderDb, NestedChangesGoToTheDetailTableWithLinksFromTheMaster) {
    // A fetched packet serves as the base because it already describes the fields; the flag and
    // the rows are then set by hand.
    DataPacket delta = data::packet::ReadBinary(provider.GetRecords());
    delta.Delta = true;
    const std::size_t nv = delta.Fields.size();
    auto itemRow = [&](rtl::Variant id, rtl::Variant pedido, rtl::Variant desc, rtl::Variant valor, std::uint8_t st) {
        PacketRow r;
        r.Status = st;
        r.Values = {id, pedido, desc, valor};
        return r;
    };
    // Order 1 unchanged, its item 11 changed and item 10 deleted, one item added without its link.
    PacketRow o1 = delta.Rows[0];
    // The order itself is not written. The second flag says that there are changes below it, so
    // its items are still visited.
    o1.Status = data::packet::rsUnmodified | data::packet::rsDetailUpdates;
    // A change takes two rows, the original followed by the modified one, where Unassigned stands
    // for a field left alone. The deleted item carries NULL for Valor although the table has
    // 140.50: it is still found, because the key Id is enough.
    o1.Details[0] = {itemRow(11, 1, "Taxa", rtl::Currency(10), data::packet::rsOriginal),
                     itemRow(rtl::Unassigned, rtl::Unassigned, "Taxa de embarque", rtl::Unassigned, data::packet::rsModified),
                     itemRow(10, 1, "Passagem", rtl::Null, data::packet::rsDeleted),
                     itemRow(rtl::Null, rtl::Null, "Bagagem", rtl::Currency(5), data::packet::rsInserted)};
    // A new order whose id the event fills: its new item takes it.
    PacketRow o3;
    o3.Status = data::packet::rsInserted;
    o3.Values.assign(nv, rtl::Null);
    o3.Values[1] = "Terceiro";
    // Details has one list of rows for each nested dataset, here just QItens.
    o3.Details = {{itemRow(rtl::Null, rtl::Null, "Item novo", rtl::Currency(1), data::packet::rsInserted)}};
    delta.Rows = {o1, o3};
    // A field the query does not have is never written, whatever its name.
    PacketField evil;
    evil.Name = "Id` = 0; DROP TABLE ProvItem; --";
    evil.DataType = data::ftInteger;
    delta.Fields[5].Fields.push_back(evil);
    // Each item row needs a value for the added field to match the field list. The 7 is on the
    // modified row, so there the unknown field really arrives as a change.
    for (auto* rows : {&delta.Rows[0].Details[0], &delta.Rows[1].Details[0]})
        for (PacketRow& r : *rows) r.Values.push_back(r.Status == data::packet::rsModified ? rtl::Variant(7) : rtl::Null);

    provider.AfterUpdateRecord = [&](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind) {
        // Master() is set for an item and empty for an order. Only a new order gets its id here,
        // before its items are applied, so that they can take the link from it.
        if (kind != db::ukInsert || rec.Master()) return;
        db::Query q;
        q.SetConnection(conn.get());
        q.Open("SELECT LAST_INSERT_ID()");
        rec.SetNewValue("Pedido_Id", q.Fields(0).AsInteger());
    };
    std::vector<std::string> seen;
    provider.BeforeUpdateRecord = [&](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind, bool&) {
        seen.push_back(rec.DataSetName() + ":" + std::to_string(rec.RecNo()));
    };
    db::TApplyResult r = provider.ApplyUpdates(delta, 0);
    ASSERT_EQ(r.ErrorCount, 0) << r.Errors[0].Message;
    // The original and modified rows count as one record, so item 11 is number 1, the deletion 2
    // and the insertion 3. Order 1 raises no event and is not counted, which makes the new order
    // number 1 of the master, with an empty dataset name. Numbering starts again for its own
    // items.
    EXPECT_EQ(seen, (std::vector<std::string>{"QItens:1", "QItens:2", "QItens:3", ":1", "QItens:1"}));
    EXPECT_EQ(ScalarRaw("SELECT Descricao FROM ProvItem WHERE Id = 11"), "Taxa de embarque");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProvItem WHERE Id = 10"), "0");
    EXPECT_EQ(ScalarRaw("SELECT Pedido_Id FROM ProvItem WHERE Descricao = 'Bagagem'"), "1");
    std::string novo = ScalarRaw("SELECT Id FROM ProvPedido WHERE Cliente = 'Terceiro'");
    EXPECT_EQ(ScalarRaw("SELECT Pedido_Id FROM ProvItem WHERE Descricao = 'Item novo'"), novo);
    // Three items at the start, one deleted and two added; the item of order 2, which is not in
    // the delta, stays.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProvItem"), "4");
}

TEST_F(ProviderDb, RefusesADeltaWithoutItsModifiedRowAndNeedsKeys) {
    DataPacket delta = data::packet::ReadBinary(provider.GetRecords());
    delta.Delta = true;
    delta.Rows.resize(1);
    // An original row must be followed by its modified row. Here the delta itself is broken, so
    // the call throws instead of listing an error for one record.
    delta.Rows[0].Status = data::packet::rsOriginal;
    EXPECT_THROW(provider.ApplyUpdates(delta, 0), rtl::EDatabaseError);

    // Without a key there is nothing to find the row by. This is reported for the record, and the
    // count below shows that no order was deleted.
    provider.KeyFields = "";
    delta.Rows[0].Status = data::packet::rsDeleted;
    db::TApplyResult r = provider.ApplyUpdates(delta, -1);
    ASSERT_EQ(r.ErrorCount, 1);
    EXPECT_EQ(r.Errors[0].Message, "Unable to find record. No key specified");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ProvPedido"), "2");
}
