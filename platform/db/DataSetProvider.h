#pragma once
// TDataSetProvider: hands the rows of a query (with nested detail queries) to a client as one data
// packet, and applies the client's delta packet to the database.
//
// Fetch: the master query is opened (unless open) and every row is packed; for each master row
// each detail query is opened with its parameters taken from the master fields of the same name
// (or, when the master has no such field, from the master query's parameter of that name) and its
// rows become the row's nested dataset, a field named as given to AddDetail.
//
// Apply: one transaction on the master query's connection. Each record of the delta (an insert, a
// modification with its original, a delete; nested rows with a change of their own too) fires
// BeforeUpdateRecord; unless the event applied it, the provider runs the INSERT, UPDATE or DELETE
// for the record's table, rows found by their key fields alone, every value bound. A record's
// statements run under a savepoint: a failed record leaves nothing behind and counts as an error.
// AfterUpdateRecord follows a record that succeeded. With MaxErrors -1 every record is tried;
// otherwise the provider stops and rolls everything back once the errors exceed MaxErrors, and
// commits what succeeded when they do not.
//
// Only fields of the source query are written: a delta field the query does not have is ignored, so
// the client never names a column. Identifiers are quoted.
#include "platform/data/DataPacket.h"
#include "platform/db/Query.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {

enum TUpdateKind { ukModify, ukInsert, ukDelete };

namespace provider_detail {
struct Applier;
}

// What the provider knows of one dataset it serves: the master, or a nested detail.
class TProviderDataSet {
public:
    TProviderDataSet() = default;
    TProviderDataSet(const TProviderDataSet&) = delete;
    TProviderDataSet& operator=(const TProviderDataSet&) = delete;
    virtual ~TProviderDataSet() = default;

    Query* DataSet = nullptr;
    // The table that applied changes go to ("PessoaPasse" or "ZGV.PessoaPasse"); empty: the rows of
    // this dataset are not written back (a change to them is a record error).
    std::string TableName;
    // Key fields, ';'-separated: the WHERE of updates and deletes.
    std::string KeyFields;
    // Fields sent to the client but never written back, ';'-separated. Read-only query fields (an
    // auto-increment key) are never written either.
    std::string NoUpdateFields;
    // A field whose table column has another name ("Observacao" -> "Obs").
    void SetOrigin(const std::string& fieldName, const std::string& column);

    // A detail query nested under this dataset as the field `fieldName`.
    TProviderDataSet& AddDetail(const std::string& fieldName, Query* query);

    struct Detail {
        std::string FieldName;
        std::unique_ptr<TProviderDataSet> Source;
    };
    const std::vector<Detail>& Details() const { return details_; }
    std::string ColumnOf(const std::string& fieldName) const;

private:
    std::vector<Detail> details_;
    std::vector<std::pair<std::string, std::string>> origins_;
};

// One record of a delta, as the update events see it.
class TDeltaRecord {
public:
    TUpdateKind UpdateKind() const { return kind_; }
    // "" for the master dataset, else the nested field the record belongs to.
    const std::string& DataSetName() const { return dataSetName_; }
    const TProviderDataSet& Source() const { return *source_; }
    // The master record of a nested record (nullptr at the top level).
    TDeltaRecord* Master() const { return master_; }
    // 1-based position of the record among the records of its delta level.
    int RecNo() const { return recNo_; }

    int FieldCount() const { return static_cast<int>(fields_->size()); }
    const std::string& FieldName(int i) const;
    int FindField(std::string_view name) const; // case-insensitive; -1 when absent
    // The value before the change (Null for an insert).
    rtl::Variant OldValue(std::string_view name) const;
    // The value after the change; Unassigned when a modification did not change it (and for a delete).
    rtl::Variant NewValue(std::string_view name) const;
    // NewValue when it is assigned, else OldValue.
    rtl::Variant Value(std::string_view name) const;
    // Sets the value the provider writes (an update rule may fill a key or an id).
    void SetNewValue(std::string_view name, const rtl::Variant& value);

private:
    friend struct provider_detail::Applier;
    int Index(std::string_view name) const; // EDatabaseError "Field 'X' not found"

    TUpdateKind kind_ = ukModify;
    std::string dataSetName_;
    const TProviderDataSet* source_ = nullptr;
    TDeltaRecord* master_ = nullptr;
    int recNo_ = 0;
    const std::vector<data::packet::PacketField>* fields_ = nullptr;
    data::packet::PacketRow* old_ = nullptr; // original row (modify, delete)
    data::packet::PacketRow* new_ = nullptr; // new row (modify, insert)
};

struct TUpdateError {
    std::string DataSetName; // "" for the master
    int RecNo = 0;
    TUpdateKind UpdateKind = ukModify;
    std::string Message;
};

struct TApplyResult {
    int ErrorCount = 0;
    bool RolledBack = false;
    std::vector<TUpdateError> Errors;
    // The delta as applied: values the update events set (ids, keys) are in its rows.
    data::packet::DataPacket Delta;
};

class TDataSetProvider : public TProviderDataSet {
public:
    // Runs before a fetch with the client's owner data (the event may set the query up).
    std::function<void(TDataSetProvider&, rtl::Variant& ownerData)> BeforeGetRecords;
    // Runs before each record is applied; setting `applied` skips the provider's own statement.
    std::function<void(TDataSetProvider&, TDeltaRecord&, TUpdateKind, bool& applied)> BeforeUpdateRecord;
    // Runs after a record was applied.
    std::function<void(TDataSetProvider&, TDeltaRecord&, TUpdateKind)> AfterUpdateRecord;
    // The isolation of a transaction the apply opens itself (none open on the connection); inside a
    // caller's transaction the apply is a savepoint at the caller's level. ReadCommitted suits update
    // events that lock a master row and then read its details for update: a read that finds no row
    // then locks nothing, instead of the gap every new master's details go to.
    enum class TApplyIsolation { Default, ReadCommitted };
    TApplyIsolation ApplyIsolation = TApplyIsolation::Default;
    // Answers a client's free-form request (the remote interface's DataRequest); without it the
    // answer is Null.
    std::function<rtl::Variant(TDataSetProvider&, const rtl::Variant& input)> OnDataRequest;

    // The rows as a binary data packet.
    rtl::TBytes GetRecords();
    rtl::TBytes GetRecords(rtl::Variant& ownerData);
    data::packet::DataPacket GetPacket(rtl::Variant& ownerData);

    // Applies a delta packet (binary or XML).
    TApplyResult ApplyUpdates(const rtl::TBytes& delta, int maxErrors);
    TApplyResult ApplyUpdates(data::packet::DataPacket delta, int maxErrors);
    // As the remote interface has it: the errors counted in errorCount.
    TApplyResult ApplyUpdates(const rtl::TBytes& delta, int maxErrors, int& errorCount);
};

} // namespace db
