/*
 * Keeps a table in memory as packet rows and serves it to the dataset cursor, with a change log, a
 * filter, an index and a range. CreateDataSet and LoadPacket fill schema_ and rows_ and set
 * prepared_, without which InternalOpen refuses; opening then rebuilds the field definitions and
 * one child dataset per dataset field. A child stores no rows itself: Rows() fetches them from the
 * master's current record, and its changes are noted on the top-level row. log_ runs parallel to
 * rows_, so both must grow and shrink at the same position. While a filter or an index is active,
 * view_ lists the visible row numbers and Actual() translates cursor records through it.
 */
#include "platform/data/ClientDataSet.h"

#include "platform/data/DataPacketCodec.h"
#include "platform/data/FieldNames.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <unordered_set>

namespace data {

using packet::PacketField;
using packet::PacketRow;
using packet::PacketRows;
using rtl::Variant;

namespace {

[[noreturn]] void DatabaseError(const std::string& msg) { throw rtl::EDatabaseError(msg); }

// Same kind and same value (the stored values of one field always share their kind).
bool SameValue(const Variant& a, const Variant& b) {
    // Unassigned and NULL are different kinds, so they count as a change here although
    // CompareValues ranks them equal. Past this test each Get asks for the kind the value has.
    if (a.VarType() != b.VarType()) return false;
    switch (a.VarType()) {
    case rtl::TVarType::varEmpty:
    case rtl::TVarType::varNull: return true;
    case rtl::TVarType::varBoolean: return *a.Get<bool>() == *b.Get<bool>();
    case rtl::TVarType::varInteger: return *a.Get<std::int32_t>() == *b.Get<std::int32_t>();
    case rtl::TVarType::varInt64: return *a.Get<std::int64_t>() == *b.Get<std::int64_t>();
    case rtl::TVarType::varDouble: return *a.Get<double>() == *b.Get<double>();
    case rtl::TVarType::varCurrency: return *a.Get<rtl::Currency>() == *b.Get<rtl::Currency>();
    case rtl::TVarType::varString: return *a.Get<std::string>() == *b.Get<std::string>();
    case rtl::TVarType::varDate: return a.Get<rtl::TDateTime>()->Value == b.Get<rtl::TDateTime>()->Value;
    case rtl::TVarType::varBytes: return *a.Get<rtl::TBytes>() == *b.Get<rtl::TBytes>();
    case rtl::TVarType::varArray: return a == b;
    }
    return false;
}

bool IsTextField(TFieldType t) { return IsStringType(t) || IsMemoType(t); }

template <class T> int Order(const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Order of two values of one field as the index sorts them: NULL first, then by value (texts and
// bytes by byte order). Values of one field share their kind; mixed numbers compare as numbers.
int CompareValues(const Variant& a, const Variant& b) {
    bool an = a.IsEmptyOrNull(), bn = b.IsEmptyOrNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (a.VarType() == b.VarType()) {
        switch (a.VarType()) {
        case rtl::TVarType::varBoolean: return Order(*a.Get<bool>(), *b.Get<bool>());
        case rtl::TVarType::varInteger: return Order(*a.Get<std::int32_t>(), *b.Get<std::int32_t>());
        case rtl::TVarType::varInt64: return Order(*a.Get<std::int64_t>(), *b.Get<std::int64_t>());
        case rtl::TVarType::varDouble: return Order(*a.Get<double>(), *b.Get<double>());
        // Currency is ordered by its scaled integer, so no rounding enters the comparison.
        case rtl::TVarType::varCurrency: return Order(a.Get<rtl::Currency>()->Raw(), b.Get<rtl::Currency>()->Raw());
        case rtl::TVarType::varString: return Order(*a.Get<std::string>(), *b.Get<std::string>());
        case rtl::TVarType::varDate: return Order(a.Get<rtl::TDateTime>()->Value, b.Get<rtl::TDateTime>()->Value);
        case rtl::TVarType::varBytes: return Order(*a.Get<rtl::TBytes>(), *b.Get<rtl::TBytes>());
        default: break;
        }
    }
    auto numeric = [](const Variant& v) {
        switch (v.VarType()) {
        case rtl::TVarType::varInteger:
        case rtl::TVarType::varInt64:
        case rtl::TVarType::varDouble:
        case rtl::TVarType::varCurrency:
        case rtl::TVarType::varDate: return true;
        default: return false;
        }
    };
    if (numeric(a) && numeric(b)) return Order(a.AsExtended(), b.AsExtended());
    // Last resort for kinds that cannot be compared as numbers: the integer 10 sorts before the
    // text "9", because the texts "10" and "9" are compared by bytes.
    return Order(rtl::VarToStr(a), rtl::VarToStr(b));
}

// Lexicographic order of the first `n` index values of a row against a key.
int CompareKey(const std::vector<Variant>& row, const std::vector<int>& fields, const std::vector<Variant>& key) {
    // The key's length sets how many index fields count: with a two-field index, the key {5} ties
    // with every row whose first field is 5, and an empty key ties with every row.
    for (std::size_t k = 0; k < key.size(); ++k)
        if (int c = CompareValues(row[static_cast<std::size_t>(fields[k])], key[k])) return c;
    return 0;
}


// Fields stays empty for a dataset field, since a definition knows nothing of its children;
// BuildSchema fills it.
PacketField FieldOfDef(const TFieldDef& d) {
    PacketField f;
    f.Name = d.Name;
    f.DataType = d.DataType;
    f.Size = d.Size;
    f.Precision = d.Precision;
    if (d.Required) f.Attributes |= packet::faRequired;
    return f;
}

// The read-only mark and the nested fields have no place in a definition. InternalInitFields takes
// the first back from schema_, and nestedDefs_ carries the second.
TFieldDef DefOfField(const PacketField& f) {
    TFieldDef d;
    d.Name = f.Name;
    d.DataType = f.DataType;
    d.Size = f.Size;
    d.Precision = f.Precision;
    d.Required = f.Required();
    return d;
}

// Each nested level is checked with its own set of names, so a detail may repeat a name of its
// master, but "Id" and "ID" side by side in one level are refused.
void CheckFields(const std::vector<PacketField>& fields) {
    // The names met so far, in capitals (SameText's rule): one look-up a field instead of a
    // comparison with every earlier one (a point of sale's packet has some hundred and fifty).
    std::unordered_set<std::string> vistos;
    vistos.reserve(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].Name.empty()) DatabaseError("Field name missing");
        if (!vistos.insert(rtl::UpperCase(fields[i].Name)).second)
            DatabaseError("Duplicate field name '" + fields[i].Name + "'");
        packet::detail::PacketTypeOf(fields[i]); // refuses a type the packet cannot carry
        if (fields[i].DataType == ftDataSet) CheckFields(fields[i].Fields);
    }
}

// FMTBcd and BCD values as the dataset holds them (a packet may give either kind).
void NormaliseDecimalValues(const std::vector<PacketField>& fields, PacketRows& rows) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const PacketField& f = fields[k];
        // A FMTBcd of size 4 is held as Currency, one of size 6 as double, so that more than four
        // decimals are not cut off.
        bool toCurrency = f.DataType == ftBCD || (f.DataType == ftFMTBcd && f.Size <= 4);
        bool toDouble = f.DataType == ftFMTBcd && f.Size > 4;
        if (!toCurrency && !toDouble) continue;
        for (PacketRow& r : rows) {
            Variant& v = r.Values[k];
            if (toCurrency) {
                // Get gives null for any other kind, so NULLs and values already in the right kind
                // pass unchanged.
                if (const double* d = v.Get<double>()) v = Variant(rtl::Currency(*d));
            } else if (const rtl::Currency* c = v.Get<rtl::Currency>()) {
                v = Variant(c->ToDouble());
            }
        }
    }
}

// Rows read from a packet become the dataset's current rows (a delta's row states are not kept).
void ClearRowStates(PacketRows& rows) {
    for (PacketRow& r : rows) {
        r.Status = packet::rsUnmodified;
        for (PacketRows& d : r.Details) ClearRowStates(d);
    }
}

} // namespace

// Defs describes one level, which a caller can fill by hand; Tree is what still knows the levels
// below it.
struct TClientDataSet::NestedDefs {
    std::string Name;
    TFieldDefs Defs;
    std::vector<PacketField> Tree; // the complete nested structure, when known (packet or copy)
};

// Constructor and destructor stand here because NestedDefs is complete only in this file, and
// destroying the pointers in nestedDefs_ needs the complete type.
TClientDataSet::TClientDataSet() = default;
TClientDataSet::~TClientDataSet() = default;

// ---- definitions ---------------------------------------------------------------------------------

TFieldDefs& TClientDataSet::NestedFieldDefs(const std::string& fieldName) {
    // Finds the entry or creates it. The reference survives later additions, because each entry
    // has its own heap block, but not CopyStructure or InternalOpen, which clear the list.
    for (auto& n : nestedDefs_)
        if (rtl::SameText(n->Name, fieldName)) return n->Defs;
    nestedDefs_.push_back(std::make_unique<NestedDefs>());
    nestedDefs_.back()->Name = fieldName;
    return nestedDefs_.back()->Defs;
}

// Builds the packet structure from the definitions and refuses an empty or invalid one before any
// row exists.
std::vector<PacketField> TClientDataSet::BuildSchema() const {
    std::vector<PacketField> schema;
    for (const TFieldDef& d : FieldDefs()) {
        PacketField f = FieldOfDef(d);
        if (d.DataType == ftDataSet) {
            const NestedDefs* nd = nullptr;
            for (const auto& n : nestedDefs_)
                if (rtl::SameText(n->Name, d.Name)) nd = n.get();
            if (!nd || (nd->Defs.Count() == 0 && nd->Tree.empty()))
                DatabaseError("Nested dataset field '" + d.Name + "' has no field definitions");
            // Without definitions of its own the level is taken whole from Tree. Otherwise the
            // definitions decide which fields exist, and Tree only supplies the children of
            // dataset fields one level further down.
            if (nd->Defs.Count() == 0) {
                f.Fields = nd->Tree;
            } else {
                for (const TFieldDef& c : nd->Defs) {
                    PacketField cf = FieldOfDef(c);
                    if (c.DataType == ftDataSet) {
                        auto it = std::find_if(nd->Tree.begin(), nd->Tree.end(),
                                               [&](const PacketField& t) { return rtl::SameText(t.Name, c.Name); });
                        if (it == nd->Tree.end())
                            DatabaseError("Nested dataset field '" + c.Name + "' has no field definitions");
                        cf.Fields = it->Fields;
                    }
                    f.Fields.push_back(std::move(cf));
                }
            }
        }
        schema.push_back(std::move(f));
    }
    if (schema.empty()) DatabaseError("Cannot create a dataset without fields");
    CheckFields(schema);
    return schema;
}

// Required and ReadOnly can be changed on the open fields, so the stored schema is copied and
// brought up to date with them before it goes into a packet.
std::vector<PacketField> TClientDataSet::Schema() const {
    std::vector<PacketField> s = schema_;
    if (Active()) {
        for (int i = 0; i < FieldCount() && i < static_cast<int>(s.size()); ++i) {
            const TField& f = Fields(i);
            auto& a = s[static_cast<std::size_t>(i)].Attributes;
            // Both marks are cleared first, so that one switched off on the field also disappears
            // from the copy.
            a = static_cast<std::uint16_t>(a & ~(packet::faRequired | packet::faReadonly));
            if (f.Required) a |= packet::faRequired;
            if (f.ReadOnly) a |= packet::faReadonly;
        }
    }
    return s;
}

void TClientDataSet::CreateDataSet() {
    if (IsDetail()) DatabaseError("A nested dataset is created with its master");
    Close();
    // The definitions have to be read before Open, which clears them and rebuilds them from
    // schema_. If BuildSchema throws, the dataset stays closed.
    schema_ = BuildSchema();
    rows_.clear();
    prepared_ = true;
    Open();
    // Filter and index settings outlive a close, so they are applied again to the new dataset.
    Refilter();
}

void TClientDataSet::CopyStructure(const TDataSet& source) {
    Close();
    FieldDefs().Clear();
    nestedDefs_.clear();
    const auto* cds = dynamic_cast<const TClientDataSet*>(&source);
    std::vector<PacketField> tree = cds ? cds->Schema() : std::vector<PacketField>{};
    // An open source is described by its live fields, which may differ from its definitions; a
    // closed one has only the definitions.
    if (source.Active()) {
        for (int i = 0; i < source.FieldCount(); ++i) {
            const TField& f = source.Fields(i);
            TFieldDef& d = FieldDefs().Add(f.FieldName(), f.DataType(), f.Size(), f.Required);
            d.Precision = f.Precision();
        }
    } else {
        for (const TFieldDef& d : source.FieldDefs()) FieldDefs().Add(d);
    }
    for (const PacketField& f : tree) {
        if (f.DataType != ftDataSet) continue;
        TFieldDefs& nd = NestedFieldDefs(f.Name);
        for (const PacketField& c : f.Fields) nd.Add(DefOfField(c));
        // back() is the entry NestedFieldDefs has just added: the list was cleared above, and
        // CheckFields lets no duplicate name into a schema.
        nestedDefs_.back()->Tree = f.Fields;
    }
}

// Copies by walking the source's cursor, so rows hidden by the source's filter are left out. The
// rows arrive through Post and, with LogChanges on, stand in the change log as inserted.
void TClientDataSet::CopyDataSet(TDataSet& source) {
    CopyStructure(source);
    CreateDataSet();
    if (!source.Active()) return;
    auto* cds = dynamic_cast<TClientDataSet*>(&source);
    std::vector<TField*> from(static_cast<std::size_t>(FieldCount()), nullptr);
    // Fields are paired by name once, before the loop; one the source lacks stays null and is
    // skipped for every row.
    for (int i = 0; i < FieldCount(); ++i) from[static_cast<std::size_t>(i)] = source.FindField(Fields(i).FieldName());
    int saved = source.RecNo();
    source.DisableControls();
    try {
        source.First();
        while (!source.Eof()) {
            Append();
            for (int i = 0; i < FieldCount(); ++i) {
                TField* s = from[static_cast<std::size_t>(i)];
                if (!s) continue;
                if (Fields(i).DataType() == ftDataSet) {
                    if (!cds) continue;
                    // A detail's number is its field's place in detailFields_: with dataset fields
                    // at 2 and 4, field 4 is detail 1. Source and copy are looked up separately,
                    // as their field positions may differ.
                    std::size_t d = static_cast<std::size_t>(
                        std::find(detailFields_.begin(), detailFields_.end(), i) - detailFields_.begin());
                    auto sd = std::find(cds->detailFields_.begin(), cds->detailFields_.end(), s->Index());
                    if (sd == cds->detailFields_.end()) continue;
                    const PacketRows* rows =
                        cds->CurrentDetails(static_cast<std::size_t>(sd - cds->detailFields_.begin()));
                    // This row is still being inserted, so CurrentDetails(d) is a list in
                    // pending_, which Post moves into the new row.
                    if (rows) *CurrentDetails(d) = *rows;
                    continue;
                }
                Fields(i).SetValue(s->Value());
            }
            Post();
            source.Next();
        }
    } catch (...) {
        // A half-filled row is dropped before the source gets its position and its controls back;
        // the rows already posted remain.
        if (State() == dsInsert) Cancel();
        source.SetRecNo(saved);
        source.EnableControls();
        throw;
    }
    source.SetRecNo(saved);
    source.EnableControls();
    First();
}

void TClientDataSet::EmptyDataSet() {
    CheckActive();
    Cancel();
    if (IsDetail()) {
        if (PacketRows* rows = Rows()) {
            // Must come before the clear: it copies the top-level row, details included, as the
            // original for the delta.
            master_->DetailChanging();
            rows->clear();
        }
    } else {
        // The log goes with the rows, so emptying a top-level dataset leaves no deletions for the
        // delta.
        rows_.clear();
        log_.clear();
        deleted_.clear();
        view_.clear();
    }
    ResetCursor();
}

// ---- open and close ------------------------------------------------------------------------------

void TClientDataSet::InternalOpen() {
    if (!prepared_) DatabaseError("Missing data provider or data packet");
    // Used up at once, so a later Open needs a new CreateDataSet or LoadPacket.
    prepared_ = false;
    FieldDefs().Clear();
    nestedDefs_.clear();
    for (const PacketField& f : schema_) {
        FieldDefs().Add(DefOfField(f));
        if (f.DataType == ftDataSet) {
            TFieldDefs& nd = NestedFieldDefs(f.Name);
            for (const PacketField& c : f.Fields) nd.Add(DefOfField(c));
            nestedDefs_.back()->Tree = f.Fields;
        }
    }
    // A nested dataset keeps no log of its own. Here log_ gets its one entry per row, the pairing
    // that all later indexing relies on.
    if (!IsDetail()) {
        log_.clear();
        log_.resize(rows_.size());
        deleted_.clear();
    }
}

void TClientDataSet::InternalInitFields() {
    details_.clear();
    detailFields_.clear();
    for (int i = 0; i < FieldCount(); ++i) {
        const PacketField& pf = schema_[static_cast<std::size_t>(i)];
        if (pf.Attributes & packet::faReadonly) Fields(i).ReadOnly = true;
        if (pf.DataType != ftDataSet) continue;
        // The links, the schema and prepared_ have to be set before the child's Open, which runs
        // this same method for the levels below it.
        auto d = std::make_unique<TClientDataSet>();
        d->master_ = this;
        // Taken before the push_back below, so it equals the child's own position in details_ and
        // the index CurrentDetails expects.
        d->masterDetail_ = details_.size();
        d->schema_ = pf.Fields;
        d->prepared_ = true;
        d->Open();
        details_.push_back(std::move(d));
        detailFields_.push_back(i);
    }
}

void TClientDataSet::InternalClose() {
    // Destroys the child datasets, so a reference obtained from NestedDataSet must not be used
    // after a close.
    details_.clear();
    detailFields_.clear();
    pending_.clear();
    view_.clear();
    viewActive_ = false;
    // The range ends with the data, while filter text, filtered_ and indexText_ stay for the next
    // opening.
    ranged_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    lastDetailRows_ = nullptr;
    if (!IsDetail()) {
        rows_.clear();
        log_.clear();
        deleted_.clear();
    }
}

void TClientDataSet::LoadPacket(packet::DataPacket&& p) {
    if (IsDetail()) DatabaseError("A nested dataset is loaded with its master");
    // Checked before Close, so a packet with bad fields leaves the current data open and
    // untouched.
    CheckFields(p.Fields);
    Close();
    schema_ = std::move(p.Fields);
    rows_ = std::move(p.Rows);
    ClearRowStates(rows_);
    NormaliseDecimalValues(schema_, rows_);
    prepared_ = true;
    Open();
    Refilter();
}

void TClientDataSet::SetData(const rtl::TBytes& bytes) {
    // Empty bytes close the dataset, the counterpart of Data(), which returns empty bytes for a
    // closed one.
    if (bytes.empty()) {
        Close();
        return;
    }
    LoadPacket(packet::ReadPacket(bytes));
}

void TClientDataSet::SetData(const packet::DataPacket& p) {
    packet::DataPacket copy = p;
    LoadPacket(std::move(copy));
}

void TClientDataSet::SetXMLData(const std::string& xml) {
    if (xml.empty()) {
        Close();
        return;
    }
    LoadPacket(packet::ReadXml(xml));
}

// ---- packets -------------------------------------------------------------------------------------

rtl::TBytes TClientDataSet::Data() const {
    rtl::TBytes out;
    if (!Active()) return out;
    // Stands in for the missing list when a nested dataset's master has no current record; the
    // packet then has its fields and no rows.
    static const PacketRows none;
    // These are the stored rows: neither the filter, the range nor the index order affects what is
    // written.
    const PacketRows* rows = Rows();
    packet::WriteBinary(Schema(), rows ? *rows : none, false, out);
    return out;
}

std::string TClientDataSet::XMLData(packet::TXmlEncoding encoding) const {
    if (!Active()) return {};
    static const PacketRows none;
    const PacketRows* rows = Rows();
    return packet::WriteXml(Schema(), rows ? *rows : none, false, encoding);
}

packet::DataPacket TClientDataSet::Packet() const {
    CheckActive();
    packet::DataPacket p;
    p.Fields = Schema();
    if (const PacketRows* rows = Rows()) p.Rows = *rows;
    for (PacketRow& r : p.Rows) r.Status = packet::rsUnmodified;
    return p;
}

// ---- change log ----------------------------------------------------------------------------------

int TClientDataSet::ChangeCount() const {
    // Counts rows, not edits: one row posted twice and another deleted give 2. A row inserted and
    // then deleted counts for nothing, since InternalDelete does not record it.
    int n = static_cast<int>(deleted_.size());
    for (const RowLog& l : log_)
        if (l.Change != packet::rsUnmodified) ++n;
    return n;
}

// Makes the present values the new starting point: later deltas are measured from here, and
// nothing before it can be reported any more.
void TClientDataSet::MergeChangeLog() {
    for (RowLog& l : log_) {
        l.Change = packet::rsUnmodified;
        l.DetailsChanged = false;
        l.Original.reset();
    }
    deleted_.clear();
}

// Merges the deleted rows with the changed ones and writes them in the order of Seq. A deleted or
// inserted row gives one packet row, a modified one gives two: the original and the changes.
packet::DataPacket TClientDataSet::DeltaPacket() const {
    CheckActive();
    packet::DataPacket p;
    p.Fields = Schema();
    p.Delta = true;
    struct Entry {
        std::uint64_t Seq;
        bool Deleted;
        std::size_t Index;
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < deleted_.size(); ++i) entries.push_back({deleted_[i].Seq, true, i});
    for (std::size_t i = 0; i < log_.size(); ++i)
        if (log_[i].Change != packet::rsUnmodified) entries.push_back({log_[i].Seq, false, i});
    // Seq of a modified row is that of its first change, because Touch does not renew it; further
    // edits do not move the row back in the delta.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Seq < b.Seq; });
    for (const Entry& e : entries) {
        if (e.Deleted) {
            PacketRow r = deleted_[e.Index].Row;
            r.Status = packet::rsDeleted;
            p.Rows.push_back(std::move(r));
            continue;
        }
        const RowLog& l = log_[e.Index];
        const PacketRow& cur = rows_[e.Index];
        if (l.Change == packet::rsInserted) {
            PacketRow r = cur;
            r.Status = packet::rsInserted;
            p.Rows.push_back(std::move(r));
            continue;
        }
        // Original is set whenever Change is rsModified, since Touch writes both together.
        PacketRow orig = *l.Original;
        orig.Status = packet::rsOriginal;
        PacketRow mod;
        mod.Status = packet::rsModified;
        mod.Values.resize(cur.Values.size());
        for (std::size_t k = 0; k < cur.Values.size(); ++k) {
            if (schema_[k].DataType == ftDataSet) {
                // For a dataset field NULL says that its rows follow in Details, and Unassigned
                // that they did not change.
                mod.Values[k] = l.DetailsChanged ? rtl::Null : rtl::Unassigned;
                continue;
            }
            // Unassigned means "not changed", so a value that became empty has to be written as
            // NULL. From (7, "A") to (7, "B") the modified row is (Unassigned, "B").
            if (!SameValue(cur.Values[k], orig.Values[k])) mod.Values[k] = cur.Values[k].IsEmpty() ? rtl::Null : cur.Values[k];
        }
        if (l.DetailsChanged) mod.Details = cur.Details;
        p.Rows.push_back(std::move(orig));
        p.Rows.push_back(std::move(mod));
    }
    return p;
}

rtl::TBytes TClientDataSet::Delta() const { return packet::WriteBinary(DeltaPacket()); }

// Keeps the row as it was before its first change, so it must be called before anything is written
// to the row or its details.
void TClientDataSet::Touch(std::size_t actual) {
    if (IsDetail() || !LogChanges) return;
    RowLog& l = log_[actual];
    // An inserted row stays inserted when it is edited, and a modified one keeps its first
    // original, not the state between two edits.
    if (l.Change != packet::rsUnmodified) return;
    l.Original = std::make_unique<PacketRow>(rows_[actual]);
    l.Change = packet::rsModified;
    l.Seq = ++seq_;
}

// ---- rows ----------------------------------------------------------------------------------------

PacketRows* TClientDataSet::Rows() { return master_ ? master_->CurrentDetails(masterDetail_) : &rows_; }

const PacketRows* TClientDataSet::Rows() const {
    return master_ ? master_->CurrentDetails(masterDetail_) : &rows_;
}

// Translates a cursor record into an index of the stored rows. With view_ = {4, 0, 2}, record 1 is
// row 0 and record 3 gives -1. Without a view the number comes back unchecked, so callers compare
// it with the row count.
int TClientDataSet::Actual(int record) const {
    if (probing_) return probeRecord_;
    if (viewActive_) return record >= 0 && record < static_cast<int>(view_.size()) ? view_[static_cast<std::size_t>(record)] : -1;
    return record;
}

// A new row goes in front of the stored row shown at that record; a record outside the view puts
// it after the last stored row.
int TClientDataSet::ActualInsert(int record) const {
    const PacketRows* rows = Rows();
    int n = rows ? static_cast<int>(rows->size()) : 0;
    if (!viewActive_) return std::clamp(record, 0, n);
    if (record >= 0 && record < static_cast<int>(view_.size())) return view_[static_cast<std::size_t>(record)];
    return n;
}

PacketRows* TClientDataSet::CurrentDetails(std::size_t detail) {
    if (!Active()) return nullptr;
    std::size_t count = packet::DetailCount(schema_);
    // The master's new row is not stored yet, so its detail rows are collected in pending_ until
    // InternalPost moves them into it.
    if (State() == dsInsert) {
        if (pending_.size() < count) pending_.resize(count);
        return &pending_[detail];
    }
    PacketRows* rows = Rows();
    int actual = Actual(CurrentRecord());
    if (!rows || actual < 0 || actual >= static_cast<int>(rows->size())) return nullptr;
    PacketRow& row = (*rows)[static_cast<std::size_t>(actual)];
    // A stored row may hold fewer detail lists than the schema has dataset fields, and the index
    // below needs them all. The pointer returned holds only until the rows or their lists change.
    if (row.Details.size() < count) row.Details.resize(count);
    return &row.Details[detail];
}

void TClientDataSet::DetailChanging() {
    if (State() == dsInsert) return; // the rows wait in pending_ for the master's post
    int actual = Actual(CurrentRecord());
    if (actual < 0) return;
    // A middle level has no log, so the call climbs until it reaches the top-level row.
    if (IsDetail()) {
        master_->DetailChanging();
        return;
    }
    Touch(static_cast<std::size_t>(actual));
    // An inserted row needs no mark: the delta writes it whole, with its details.
    if (LogChanges && log_[static_cast<std::size_t>(actual)].Change == packet::rsModified)
        log_[static_cast<std::size_t>(actual)].DetailsChanged = true;
}

TClientDataSet& TClientDataSet::NestedDataSet(std::string_view fieldName) {
    TField& f = FieldByName(fieldName);
    if (f.DataType() != ftDataSet) DatabaseError("Field '" + f.FieldName() + "' is not a dataset field");
    auto it = std::find(detailFields_.begin(), detailFields_.end(), f.Index());
    TClientDataSet& d = *details_[static_cast<std::size_t>(it - detailFields_.begin())];
    const PacketRows* now = d.Rows();
    // A different list means that the master stands on another record, so the child's cursor
    // starts again. This happens only here, which is why the child should be fetched again after
    // the master moves. A child in edit or insert is left as it is.
    if (now != d.lastDetailRows_) {
        d.lastDetailRows_ = now;
        if (d.State() == dsBrowse) d.ResetCursor();
    }
    return d;
}

ValueRef TClientDataSet::GetFieldData(int record, int field) const {
    const PacketRows* rows = Rows();
    int actual = Actual(record);
    // A record or field out of reach reads as NULL instead of raising an error, as does a nested
    // dataset without a master record.
    if (!rows || actual < 0 || actual >= static_cast<int>(rows->size())) return ValueRef::Null();
    const PacketRow& row = (*rows)[static_cast<std::size_t>(actual)];
    if (field < 0 || field >= static_cast<int>(row.Values.size())) return ValueRef::Null();
    return ValueRef::Of(row.Values[static_cast<std::size_t>(field)]);
}

int TClientDataSet::GetRecordCount() const {
    // While Refilter tests the rows there is no view yet, so the cursor has to see all stored
    // rows.
    if (probing_) return static_cast<int>(rows_.size());
    if (viewActive_) return static_cast<int>(view_.size());
    const PacketRows* rows = Rows();
    return rows ? static_cast<int>(rows->size()) : 0;
}

void TClientDataSet::InternalPost(bool inserting, int record, std::vector<Variant>& buffer) {
    PacketRows* rows = Rows();
    if (!rows) DatabaseError("Cannot modify a nested dataset without a master record");
    // The rows of a dataset field live in Details; its place among the values is always NULL.
    for (std::size_t k = 0; k < schema_.size() && k < buffer.size(); ++k)
        if (schema_[k].DataType == ftDataSet) buffer[k] = rtl::Null;
    // Decided before anything is stored, because the code below moves the values out of buffer. A
    // rejected row is still stored and logged; it is only missing from the view.
    const bool accepted = !viewActive_ || ((!FilterActive() || Accept(buffer)) && InRange(buffer));
    // Comes before the rows change, so that the master's original still has the old details.
    if (IsDetail()) master_->DetailChanging();
    postedRecord_ = record;
    if (inserting) {
        int actual = ActualInsert(record);
        PacketRow row;
        row.Values = std::move(buffer);
        std::size_t count = packet::DetailCount(schema_);
        if (count) {
            row.Details = std::move(pending_);
            // Dataset fields whose rows were never asked for during the insert still get their
            // empty list.
            row.Details.resize(count);
        }
        pending_.clear();
        rows->insert(rows->begin() + actual, std::move(row));
        if (!IsDetail()) {
            RowLog l;
            if (LogChanges) {
                l.Change = packet::rsInserted;
                l.Seq = ++seq_;
            }
            log_.insert(log_.begin() + actual, std::move(l));
        }
        if (viewActive_) {
            // Rows from the insertion point on have moved up by one. Inserting at record 1 of {0,
            // 2, 3} stores the row at index 2, shifts the view to {0, 3, 4} and then gives {0, 2,
            // 3, 4}.
            for (int& v : view_)
                if (v >= actual) ++v;
            if (accepted) view_.insert(view_.begin() + std::clamp(record, 0, static_cast<int>(view_.size())), actual);
            if (!indexFields_.empty()) {
                SortView();
                auto at = std::find(view_.begin(), view_.end(), actual);
                // The index may have put the row elsewhere, and the cursor has to follow it there.
                // A row the filter hides is not found and keeps the record number it was posted
                // with.
                if (at != view_.end()) postedRecord_ = static_cast<int>(at - view_.begin());
            }
        }
        return;
    }
    int actual = Actual(record);
    if (actual < 0 || actual >= static_cast<int>(rows->size())) DatabaseError("Record not found");
    PacketRow& row = (*rows)[static_cast<std::size_t>(actual)];
    bool changed = false;
    for (std::size_t k = 0; k < row.Values.size() && k < buffer.size() && !changed; ++k)
        changed = !SameValue(row.Values[k], buffer[k]);
    // A post that changes no value leaves no trace in the log.
    if (changed) {
        // Copies the old values before the loop below overwrites them.
        Touch(static_cast<std::size_t>(actual));
        for (std::size_t k = 0; k < row.Values.size() && k < buffer.size(); ++k)
            if (schema_[k].DataType != ftDataSet) row.Values[k] = std::move(buffer[k]);
    }
    // view_ is addressed by record and rows by actual; here only the view loses its entry.
    if (viewActive_ && !accepted) view_.erase(view_.begin() + record);
    if (viewActive_ && accepted && changed && !indexFields_.empty()) {
        SortView();
        // The search cannot fail: actual was read from view_ and sorting only reorders it.
        postedRecord_ = static_cast<int>(std::find(view_.begin(), view_.end(), actual) - view_.begin());
    }
}

int TClientDataSet::PostedRecord(int record) const {
    if (!viewActive_ || indexFields_.empty()) return record;
    int n = static_cast<int>(view_.size());
    // The posted row may have been the last one visible and have left the view: position 3 in a
    // view now of three rows becomes 2.
    return n == 0 ? record : std::min(postedRecord_, n - 1);
}

void TClientDataSet::InternalDelete(int record) {
    PacketRows* rows = Rows();
    int actual = Actual(record);
    if (!rows || actual < 0 || actual >= static_cast<int>(rows->size())) DatabaseError("Record not found");
    auto at = static_cast<std::size_t>(actual);
    if (IsDetail()) {
        // A row inserted since the last merge disappears without a deletion entry, because the
        // delta's receiver never knew it.
        master_->DetailChanging();
    } else if (LogChanges && log_[at].Change != packet::rsInserted) {
        RowLog& l = log_[at];
        // A row edited before its deletion is recorded with its original values, the ones by which
        // the receiver knows it.
        deleted_.push_back({++seq_, l.Original ? std::move(*l.Original) : (*rows)[at]});
    }
    rows->erase(rows->begin() + actual);
    if (!IsDetail()) log_.erase(log_.begin() + actual);
    if (viewActive_) {
        view_.erase(view_.begin() + record);
        // Rows behind the deleted one move down: deleting record 1 of {4, 0, 2} removes row 0,
        // leaves {4, 2} and turns it into {3, 1}.
        for (int& v : view_)
            if (v > actual) --v;
    }
}

// Drops the detail rows collected for an insert that is not posted; otherwise the next inserted
// row would receive them.
void TClientDataSet::InternalCancel() { pending_.clear(); }

// ---- filter --------------------------------------------------------------------------------------

namespace {

// Reads conditions of the form Name = Value one piece at a time; i is the position of the next
// unread character, and an error stops the whole filter.
struct FilterParser {
    std::string_view s;
    std::size_t i = 0;

    [[noreturn]] void Error() const {
        DatabaseError("Filter expression incorrectly formatted: " + std::string(s));
    }
    // The cast keeps bytes above 127 from turning negative and passing for blanks.
    void Blank() {
        while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    }
    std::string Name() {
        Blank();
        std::string n;
        // Brackets allow names with blanks, '=' or quotes in them; a bare name ends at the first
        // of these.
        if (i < s.size() && s[i] == '[') {
            auto end = s.find(']', i + 1);
            if (end == std::string_view::npos) Error();
            n = std::string(s.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            while (i < s.size() && static_cast<unsigned char>(s[i]) > ' ' && s[i] != '=' && s[i] != '\'') n += s[i++];
        }
        if (n.empty()) Error();
        return n;
    }
    Variant Value() {
        Blank();
        if (i < s.size() && s[i] == '\'') {
            std::string v;
            ++i;
            for (;;) {
                if (i >= s.size()) Error();
                if (s[i] == '\'') {
                    // Two quotes in a row stand for one within the text: 'a''b' gives a'b.
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        v += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s[i++];
            }
            return Variant(std::move(v));
        }
        // Anything unquoted must be a number and runs to the next blank, so "N=5 AND M=6" is read
        // and "N=5AND M=6" is refused.
        std::size_t start = i;
        while (i < s.size() && static_cast<unsigned char>(s[i]) > ' ') ++i;
        packet::detail::Decimal d;
        if (!packet::detail::ParseDecimal(s.substr(start, i - start), d)) Error();
        return packet::detail::DecimalToVariant(d);
    }
};

} // namespace

// Reads the text without looking at the fields, so a filter can be set on a closed dataset;
// Refilter resolves the names. A blank text gives no conditions.
void TClientDataSet::ParseFilter() {
    conditions_.clear();
    FilterParser p{filterText_};
    p.Blank();
    if (p.i >= p.s.size()) return;
    for (;;) {
        Condition c;
        c.Name = p.Name();
        p.Blank();
        if (p.i >= p.s.size() || p.s[p.i] != '=') p.Error();
        ++p.i;
        c.Value = p.Value();
        conditions_.push_back(std::move(c));
        p.Blank();
        if (p.i >= p.s.size()) break;
        // AND needs a blank behind it, so both "A=1 ANDB=2" and a trailing "A=1 AND" are errors.
        if (p.s.size() - p.i < 4 || !rtl::SameText(p.s.substr(p.i, 3), "AND") ||
            static_cast<unsigned char>(p.s[p.i + 3]) > ' ')
            p.Error();
        p.i += 3;
    }
}

void TClientDataSet::SetFilter(const std::string& text) {
    std::string old = filterText_;
    filterText_ = text;
    try {
        ParseFilter();
    } catch (...) {
        // ParseFilter has already cleared the conditions, so the old text is parsed again to
        // restore them before the error goes on to the caller.
        filterText_ = old;
        ParseFilter();
        throw;
    }
    if (filtered_) Refilter();
}

void TClientDataSet::SetFiltered(bool on) {
    if (filtered_ == on) return;
    filtered_ = on;
    Refilter();
}

void TClientDataSet::Refresh() { Refilter(); }

// Needs c.Field, which Refilter resolves beforehand.
bool TClientDataSet::Matches(const Variant& v, const Condition& c) const {
    // NULL matches no condition, not even one that asks for the empty text.
    if (v.IsEmptyOrNull()) return false;
    TFieldType t = schema_[static_cast<std::size_t>(c.Field)].DataType;
    if (const std::string* lit = c.Value.Get<std::string>()) {
        if (const std::string* s = v.Get<std::string>()) return *s == *lit;
        return rtl::VarToStr(v) == *lit;
    }
    // On a text field an unquoted number is compared as text, so the stored "05" does not match 5.
    if (IsTextField(t)) return rtl::VarToStr(v) == rtl::VarToStr(c.Value);
    if (const rtl::Currency* lit = c.Value.Get<rtl::Currency>()) {
        if (const rtl::Currency* x = v.Get<rtl::Currency>()) return *x == *lit;
        if (const std::int32_t* x = v.Get<std::int32_t>()) return rtl::Currency(*x) == *lit;
        if (const std::int64_t* x = v.Get<std::int64_t>())
            return lit->Raw() % rtl::Currency::Scale == 0 && lit->Raw() / rtl::Currency::Scale == *x;
    }
    return v.AsExtended() == c.Value.AsExtended();
}

bool TClientDataSet::Accept(const std::vector<Variant>& values) {
    // The event is asked only about rows that meet all the text conditions.
    for (const Condition& c : conditions_)
        if (!Matches(values[static_cast<std::size_t>(c.Field)], c)) return false;
    if (OnFilterRecord) {
        bool accept = true;
        OnFilterRecord(*this, accept);
        return accept;
    }
    return true;
}

void TClientDataSet::Refilter() {
    // The old view goes first, so every early return leaves the stored rows unfiltered.
    view_.clear();
    viewActive_ = false;
    if (!Active() || IsDetail()) return;
    CheckBrowseMode();
    // Field positions can differ from one opening to the next, so the names are looked up each
    // time; an unknown name raises an error here.
    for (Condition& c : conditions_) c.Field = FieldByName(c.Name).Index();
    ResolveIndex();
    const bool filtering = FilterActive();
    if (filtering || !indexFields_.empty()) {
        // The filter event reads the fields of the row being tested: the cursor points at it.
        struct Probe {
            bool& flag;
            // Clears the flag even when OnFilterRecord throws; otherwise every read would stay on
            // the probed row.
            ~Probe() { flag = false; }
        } probe{probing_};
        probing_ = true;
        ResetCursor();
        // Collected apart from view_, so an error halfway leaves no partial view in force.
        std::vector<int> view;
        for (std::size_t r = 0; r < rows_.size(); ++r) {
            probeRecord_ = static_cast<int>(r);
            if ((!filtering || Accept(rows_[r].Values)) && InRange(rows_[r].Values)) view.push_back(static_cast<int>(r));
        }
        probing_ = false;
        view_ = std::move(view);
        viewActive_ = true;
        SortView();
    }
    ResetCursor();
}

// ---- index and range -----------------------------------------------------------------------------

void TClientDataSet::ResolveIndex() {
    indexFields_.clear();
    for (const std::string& name : SplitFieldNames(indexText_)) indexFields_.push_back(FieldByName(name).Index());
}

void TClientDataSet::SetIndexFieldNames(const std::string& names) {
    if (IsDetail()) DatabaseError("A nested dataset cannot be indexed");
    if (Active()) {
        CheckBrowseMode();
        // Done before any setting changes, so an unknown name leaves the old index and range in
        // place.
        for (const std::string& name : SplitFieldNames(names)) FieldByName(name); // refuses an unknown field
    }
    if (names != indexText_) {
        // Range values belong to the old index's fields, so another index drops them, while
        // setting the same names again keeps them.
        ranged_ = false;
        rangeStart_.clear();
        rangeEnd_.clear();
    }
    indexText_ = names;
    if (Active()) Refilter();
}

void TClientDataSet::SetRange(const std::vector<Variant>& startValues, const std::vector<Variant>& endValues) {
    CheckActive();
    CheckBrowseMode();
    if (indexFields_.empty()) DatabaseError("No index currently active");
    // Fewer values than index fields are allowed: the range then looks only at the leading fields.
    if (startValues.size() > indexFields_.size() || endValues.size() > indexFields_.size())
        DatabaseError("Too many range values for the index '" + indexText_ + "'");
    auto convert = [&](const std::vector<Variant>& values) {
        std::vector<Variant> out;
        // Values are brought to the field's own kind so that CompareValues compares like with
        // like, and does not fall back to comparing a number and a text as texts.
        for (std::size_t k = 0; k < values.size(); ++k)
            out.push_back(values[k].IsEmptyOrNull() ? Variant(rtl::Null)
                                                    : Fields(indexFields_[k]).Normalize(values[k]));
        return out;
    };
    rangeStart_ = convert(startValues);
    rangeEnd_ = convert(endValues);
    ranged_ = true;
    Refilter();
}

void TClientDataSet::CancelRange() {
    if (!ranged_) return;
    ranged_ = false;
    rangeStart_.clear();
    rangeEnd_.clear();
    if (Active()) Refilter();
}

bool TClientDataSet::InRange(const std::vector<Variant>& values) const {
    if (!ranged_) return true;
    // Both ends belong to the range, and an end without values is open: {5} to {5} keeps all rows
    // whose first index field is 5, {3} to {} those from 3 up. As NULL sorts first, a range
    // without start values includes it.
    return CompareKey(values, indexFields_, rangeStart_) >= 0 && CompareKey(values, indexFields_, rangeEnd_) <= 0;
}

int TClientDataSet::CompareRows(int a, int b) const {
    const auto& ra = rows_[static_cast<std::size_t>(a)].Values;
    const auto& rb = rows_[static_cast<std::size_t>(b)].Values;
    for (int f : indexFields_)
        if (int c = CompareValues(ra[static_cast<std::size_t>(f)], rb[static_cast<std::size_t>(f)])) return c;
    // Equal rows fall back to their stored order. std::sort does not preserve it by itself, so
    // without this their order could change from one sort to the next.
    return Order(a, b);
}

void TClientDataSet::SortView() {
    // Without an index the view stays in the stored order in which Refilter collected it.
    if (indexFields_.empty()) return;
    std::sort(view_.begin(), view_.end(), [this](int a, int b) { return CompareRows(a, b) < 0; });
}

} // namespace data
