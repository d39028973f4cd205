#pragma once
// TClientDataSet: the in-memory dataset whose content travels as a data packet.
//
// Define fields in FieldDefs (and the fields of a nested dataset in NestedFieldDefs), then
// CreateDataSet; or open it from a packet with SetData. Rows are edited through the dataset base
// (Append/Insert/Edit, field setters, Post, Delete). Data() is the binary packet of the current rows,
// XMLData() its XML form; SetData() opens from either (told apart by the magic).
//
// Changes since the last MergeChangeLog are logged (LogChanges) and come out of Delta() as a delta
// packet: inserted rows, modified rows after their original, deleted rows, in the order of their first
// change. The change log covers the top level; editing a nested dataset marks its master row modified,
// and the modified row then carries the nested dataset's current rows.
//
// Filter: Filtered with a Filter text of conditions `Field = 'text'` or `Field = number` joined by AND
// (field names may be written [Like This]), and/or OnFilterRecord. RecordCount, the cursor and Locate
// see the rows that pass. Data() and Delta() carry every row.
//
// Index and range: IndexFieldNames "A;B;C" shows the rows ordered by those fields, ascending (NULL
// first, texts by byte order, equal keys in stored order); "" shows the stored order. SetRange keeps
// only the rows whose leading index fields lie between the start and the end values, both included
// (fewer values than index fields compare only the leading ones); CancelRange lifts it. A row posted
// while indexed moves to its place and stays current; one posted outside the range leaves the view.
// Changing the index or closing the dataset lifts the range. Data() and Delta() keep the stored order.
#include "platform/data/DataPacket.h"
#include "platform/data/DataSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class TClientDataSet : public TDataSet {
public:
    TClientDataSet();
    ~TClientDataSet() override;

    // Creates the empty dataset from FieldDefs and opens it.
    void CreateDataSet();
    // The field definitions of the nested dataset of an ftDataSet field definition.
    TFieldDefs& NestedFieldDefs(const std::string& fieldName);
    // The nested dataset of an ftDataSet field: the rows of the current row's nested dataset. The
    // dataset belongs to this one; it moves to its first row whenever the master row changed.
    TClientDataSet& NestedDataSet(std::string_view fieldName);
    // Removes every row (and the change log).
    void EmptyDataSet();

    // Definitions and rows of any dataset: CopyStructure takes the source's field definitions (name,
    // type, size, precision, required); CopyDataSet does that, creates the dataset and appends every
    // row of the source (values by field name). The source returns to its row afterwards.
    void CopyStructure(const TDataSet& source);
    void CopyDataSet(TDataSet& source);

    // Packets. An inactive dataset gives an empty byte array; SetData of an empty array closes it.
    rtl::TBytes Data() const;
    void SetData(const rtl::TBytes& packet);
    void SetData(const packet::DataPacket& packet);
    std::string XMLData(packet::TXmlEncoding encoding = packet::TXmlEncoding::Escaped) const;
    void SetXMLData(const std::string& xml);
    // The current rows in the packet model (field descriptors with this dataset's flags).
    packet::DataPacket Packet() const;

    // Change log.
    bool LogChanges = true;
    int ChangeCount() const;
    rtl::TBytes Delta() const;
    packet::DataPacket DeltaPacket() const;
    void MergeChangeLog();

    // Filter.
    const std::string& Filter() const { return filterText_; }
    void SetFilter(const std::string& text); // EDatabaseError on a text it cannot parse
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);
    // Sets Accept to false to hide the current row. Reassign it while Filtered, then call Refresh.
    std::function<void(TDataSet&, bool& accept)> OnFilterRecord;
    // Evaluates the filter again (after OnFilterRecord changed).
    void Refresh();

    // Index and range (top-level datasets only).
    const std::string& IndexFieldNames() const { return indexText_; }
    void SetIndexFieldNames(const std::string& names); // EDatabaseError for a field it has not
    // The values are converted to the index fields' types. EDatabaseError without an index, or with
    // more values than index fields.
    void SetRange(const std::vector<rtl::Variant>& startValues, const std::vector<rtl::Variant>& endValues);
    void CancelRange();
    bool Ranged() const { return ranged_; }

    // The field descriptors of the dataset (with nested children), as the packet carries them.
    std::vector<packet::PacketField> Schema() const;

protected:
    ValueRef GetFieldData(int record, int field) const override;
    int GetRecordCount() const override;
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFields() override;
    void InternalPost(bool inserting, int record, std::vector<rtl::Variant>& buffer) override;
    void InternalDelete(int record) override;
    void InternalCancel() override;
    int PostedRecord(int record) const override;

private:
    struct RowLog {
        std::uint8_t Change = packet::rsUnmodified; // rsInserted or rsModified
        bool DetailsChanged = false;
        std::uint64_t Seq = 0;                      // order of the first change since the last merge
        std::unique_ptr<packet::PacketRow> Original; // a modified row's values at the last merge
    };
    struct Deleted {
        std::uint64_t Seq;
        packet::PacketRow Row;
    };
    struct Condition {
        std::string Name;
        int Field = -1;
        rtl::Variant Value; // text, or a number (Currency or Double)
    };
    struct NestedDefs;

    packet::PacketRows* Rows();
    const packet::PacketRows* Rows() const;
    int Actual(int record) const;      // visible row -> stored row
    int ActualInsert(int record) const;
    bool Accept(const std::vector<rtl::Variant>& values);
    bool Matches(const rtl::Variant& v, const Condition& c) const;
    void Refilter();
    bool FilterActive() const { return filtered_ && (!conditions_.empty() || OnFilterRecord); }
    void ResolveIndex();
    bool InRange(const std::vector<rtl::Variant>& values) const;
    int CompareRows(int a, int b) const; // stored rows by the index fields
    void SortView();
    void ParseFilter();
    void LoadPacket(packet::DataPacket&& packet);
    packet::PacketRows* CurrentDetails(std::size_t detail);
    void DetailChanging(); // a nested dataset of the current row is about to change
    void Touch(std::size_t actual); // logs the first change of a stored row
    std::vector<packet::PacketField> BuildSchema() const;
    bool IsDetail() const { return master_ != nullptr; }

    std::vector<packet::PacketField> schema_;   // fields of the open dataset
    packet::PacketRows rows_;
    std::vector<RowLog> log_;                    // parallel to rows_
    std::vector<Deleted> deleted_;
    std::uint64_t seq_ = 0;
    bool prepared_ = false;                      // schema_/rows_ set for the next InternalOpen
    std::vector<std::unique_ptr<NestedDefs>> nestedDefs_;

    // Nested datasets of the ftDataSet fields, and for a nested dataset its master.
    std::vector<std::unique_ptr<TClientDataSet>> details_;
    std::vector<int> detailFields_;              // field index of each nested dataset
    TClientDataSet* master_ = nullptr;
    std::size_t masterDetail_ = 0;
    const packet::PacketRows* lastDetailRows_ = nullptr;
    std::vector<packet::PacketRows> pending_;    // nested rows of the row being inserted

    // Filter state.
    std::string filterText_;
    bool filtered_ = false;
    std::vector<Condition> conditions_;
    bool viewActive_ = false;
    std::vector<int> view_;
    bool probing_ = false;
    int probeRecord_ = -1;

    // Index state: the fields of IndexFieldNames (resolved when open) and the range in their types.
    std::string indexText_;
    std::vector<int> indexFields_;
    bool ranged_ = false;
    std::vector<rtl::Variant> rangeStart_, rangeEnd_;
    int postedRecord_ = -1;                      // visible position of the row posted last
};

} // namespace data
