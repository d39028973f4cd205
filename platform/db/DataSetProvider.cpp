/*
 * Packs the rows of a query and its nested detail queries into a data packet, and turns a delta
 * packet back into database statements. Fetching is a recursion in Pack, which reopens the detail
 * queries for each master row and fills in the field descriptions along the way. Applying runs
 * through Applier: Level groups delta rows into records, Record puts one record under its own
 * transaction level, Generated writes its statement, and Nested calls Level again for the detail
 * rows. Both directions rely on one layout, in which a row's Details follow the order of its
 * dataset-typed fields.
 */
#include "platform/db/DataSetProvider.h"

#include "platform/data/FieldNames.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

namespace db {

using data::packet::DataPacket;
using data::packet::PacketField;
using data::packet::PacketRow;
using data::packet::PacketRows;
using rtl::Variant;

namespace {

[[noreturn]] void DatabaseError(const std::string& msg) { throw rtl::EDatabaseError(msg); }

bool InList(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return rtl::SameText(n, name); });
}

// `name` with backticks; a schema-qualified table name is quoted part by part.
std::string QuoteIdentifier(std::string_view name) {
    std::string out;
    std::size_t start = 0;
    for (;;) {
        auto dot = name.find('.', start);
        std::string_view part = name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Even an empty part writes two backticks, so a non-empty `out` means an earlier part is
        // already there. ZGV.PessoaPasse becomes `ZGV`.`PessoaPasse`.
        if (!out.empty()) out += '.';
        out += '`';
        for (char c : part) {
            // A backtick inside a name is doubled, otherwise it would end the quoted identifier
            // early.
            if (c == '`') out += '`';
            out += c;
        }
        out += '`';
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

// A field's current value as the packet holds it (decimals as exact '.' texts).
Variant ValueOf(const data::TField& f) {
    data::ValueRef r = f.Data();
    switch (r.kind) {
    case data::ValueRef::Kind::Null: return rtl::Null;
    case data::ValueRef::Kind::Boolean: return Variant(r.b);
    case data::ValueRef::Kind::Integer:
        // Fields declared as large or unsigned integers give a 64-bit variant even for small
        // values, so the variant type does not change from row to row. Other integer fields give
        // an int while the value fits: 7 stays 32-bit, 3000000000 falls through to the 64-bit
        // return.
        if (f.DataType() == data::ftLargeint || f.DataType() == data::ftLongWord) return Variant(static_cast<long long>(r.i));
        if (r.i >= INT32_MIN && r.i <= INT32_MAX) return Variant(static_cast<int>(r.i));
        return Variant(static_cast<long long>(r.i));
    case data::ValueRef::Kind::Float: return Variant(r.d);
    case data::ValueRef::Kind::Currency: return Variant(rtl::Currency::FromRaw(r.i));
    case data::ValueRef::Kind::DateTime: return Variant(rtl::TDateTime(r.d));
    case data::ValueRef::Kind::Text: return Variant(std::string(r.s));
    case data::ValueRef::Kind::Bytes: return Variant(rtl::TBytes(r.s.begin(), r.s.end()));
    }
    return rtl::Null;
}

// The result follows the query's field order, which Pack relies on when it stores the value of
// field i at Values[i].
std::vector<PacketField> FieldsOf(const data::TDataSet& q) {
    std::vector<PacketField> fields;
    for (int i = 0; i < q.FieldCount(); ++i) {
        const data::TField& f = q.Fields(i);
        PacketField pf;
        pf.Name = f.FieldName();
        pf.DataType = f.DataType();
        pf.Size = f.Size();
        pf.Precision = f.Precision();
        if (f.Required) pf.Attributes |= data::packet::faRequired;
        if (f.ReadOnly) pf.Attributes |= data::packet::faReadonly;
        fields.push_back(std::move(pf));
    }
    return fields;
}

// A detail query's parameters from the master's current row: the master field of the same name,
// else the master query's parameter of that name.
void SetDetailParams(Query& detail, const Query& master) {
    // A master field wins over a master parameter of the same name, even when the field is NULL. A
    // parameter found in neither place keeps the value it already had.
    for (int i = 0; i < detail.Params().Count(); ++i) {
        TParam& p = detail.Params()[i];
        if (const data::TField* f = master.FindField(p.Name()))
            p.SetValue(ValueOf(*f));
        else if (const TParam* mp = master.Params().FindParam(p.Name()))
            p.SetValue(mp->Value());
    }
}

Query& QueryOf(const TProviderDataSet& src, const std::string& what) {
    if (!src.DataSet) DatabaseError("Missing DataSet property" + (what.empty() ? std::string() : " of " + what));
    return *src.DataSet;
}

// Opens `src` (a detail with its parameters from `master`'s current row) and packs its rows; with
// `describe` it also fills `fields`.
void Pack(const TProviderDataSet& src, const Query* master, std::vector<PacketField>& fields, bool describe,
          PacketRows& rows, const std::string& name) {
    Query& q = QueryOf(src, name);
    // Remembers whether this call did the opening, so that a master query the caller had already
    // open is still open afterwards, though no longer on the row it stood on.
    bool opened = false;
    if (master) {
        // A detail is reopened for every master row, because its result depends on the parameters
        // set between Close and Open.
        q.Close();
        SetDetailParams(q, *master);
        q.Open();
        opened = true;
    } else if (!q.Active()) {
        q.Open();
        opened = true;
    }
    const auto& details = src.Details();
    // The query's own fields come first and the details after them. With 5 query fields and 2
    // details, fields 0 to 4 are the query's and 5 and 6 are datasets; a row then has 7 Values,
    // the last two Null, and 2 Details.
    const std::size_t own = static_cast<std::size_t>(q.FieldCount());
    if (describe) {
        fields = FieldsOf(q);
        for (const auto& d : details) {
            PacketField nf;
            nf.Name = d.FieldName;
            nf.DataType = data::ftDataSet;
            fields.push_back(std::move(nf));
        }
    }
    // Marks the details whose fields are filled in. Without `describe` they all start as done,
    // since an earlier call has described them; otherwise the first master row describes them and
    // later rows add only data.
    std::vector<bool> described(details.size(), !describe);
    // A query that was already open may stand on any row, so packing starts from the first.
    q.First();
    while (!q.Eof()) {
        PacketRow row;
        row.Values.resize(own + details.size(), rtl::Null);
        for (std::size_t i = 0; i < own; ++i) row.Values[i] = ValueOf(q.Fields(static_cast<int>(i)));
        row.Details.resize(details.size());
        for (std::size_t d = 0; d < details.size(); ++d) {
            // The recursion reads its parameters from q's current row, so it has to run before
            // q.Next().
            Pack(*details[d].Source, &q, fields[own + d].Fields, !described[d], row.Details[d], details[d].FieldName);
            described[d] = true;
        }
        rows.push_back(std::move(row));
        q.Next();
    }
    // A detail never opened (no master rows) still describes its fields.
    for (std::size_t d = 0; d < details.size(); ++d) {
        if (described[d]) continue;
        PacketRows none;
        // Run for the field descriptions alone: the rows go into `none` and are dropped.
        Pack(*details[d].Source, &q, fields[own + d].Fields, true, none, details[d].FieldName);
    }
    if (opened) q.Close();
}

} // namespace

// ---- TProviderDataSet ---------------------------------------------------------------------------

void TProviderDataSet::SetOrigin(const std::string& fieldName, const std::string& column) {
    // One origin is kept per field, compared without case; setting it again replaces the column.
    for (auto& o : origins_)
        if (rtl::SameText(o.first, fieldName)) {
            o.second = column;
            return;
        }
    origins_.emplace_back(fieldName, column);
}

std::string TProviderDataSet::ColumnOf(const std::string& fieldName) const {
    for (const auto& o : origins_) {
        if (!rtl::SameText(o.first, fieldName)) continue;
        // Only the part after the last dot is used, so an origin of "P.Obs" gives "Obs". A field
        // without an origin is its own column.
        auto dot = o.second.rfind('.');
        return dot == std::string::npos ? o.second : o.second.substr(dot + 1);
    }
    return fieldName;
}

TProviderDataSet& TProviderDataSet::AddDetail(const std::string& fieldName, Query* query) {
    Detail d;
    d.FieldName = fieldName;
    // The source lives on the heap, so the reference returned below stays valid when further
    // details make the vector grow. The query itself is held as a plain pointer and is not owned.
    d.Source = std::make_unique<TProviderDataSet>();
    d.Source->DataSet = query;
    details_.push_back(std::move(d));
    return *details_.back().Source;
}

// ---- TDeltaRecord -------------------------------------------------------------------------------

const std::string& TDeltaRecord::FieldName(int i) const { return fields_->at(static_cast<std::size_t>(i)).Name; }

int TDeltaRecord::FindField(std::string_view name) const {
    for (std::size_t i = 0; i < fields_->size(); ++i)
        if (rtl::SameText((*fields_)[i].Name, name)) return static_cast<int>(i);
    return -1;
}

int TDeltaRecord::Index(std::string_view name) const {
    int i = FindField(name);
    if (i < 0) DatabaseError("Field '" + std::string(name) + "' not found");
    return i;
}

Variant TDeltaRecord::OldValue(std::string_view name) const {
    // The name is checked before the row, so an unknown field raises an error even for an insert,
    // which has no old row. NewValue does the same for a delete.
    int i = Index(name);
    return old_ ? old_->Values[static_cast<std::size_t>(i)] : rtl::Null;
}

Variant TDeltaRecord::NewValue(std::string_view name) const {
    int i = Index(name);
    return new_ ? new_->Values[static_cast<std::size_t>(i)] : rtl::Unassigned;
}

Variant TDeltaRecord::Value(std::string_view name) const {
    Variant v = NewValue(name);
    // Unassigned and Null differ here: a field changed to NULL gives Null, and only an untouched
    // one falls back to its old value.
    return v.IsEmpty() ? OldValue(name) : v;
}

void TDeltaRecord::SetNewValue(std::string_view name, const Variant& value) {
    int i = Index(name);
    if (!new_) DatabaseError("Cannot set a new value of a deleted record");
    // Writes straight into the delta row, which Generated reads and the apply result returns.
    // Unassigned is stored as Null because in a new row it would mean "not changed", and an update
    // would leave the column out.
    new_->Values[static_cast<std::size_t>(i)] = value.IsEmpty() ? rtl::Null : value;
}

// ---- fetch --------------------------------------------------------------------------------------

DataPacket TDataSetProvider::GetPacket(Variant& ownerData) {
    if (BeforeGetRecords) BeforeGetRecords(*this, ownerData);
    DataPacket p;
    Pack(*this, nullptr, p.Fields, true, p.Rows, "");
    return p;
}

rtl::TBytes TDataSetProvider::GetRecords(Variant& ownerData) { return data::packet::WriteBinary(GetPacket(ownerData)); }

rtl::TBytes TDataSetProvider::GetRecords() {
    Variant none;
    return GetRecords(none);
}

// ---- apply --------------------------------------------------------------------------------------

namespace provider_detail {

// What Level works out once for each delta field, at the same index as the packet's field list and
// the rows' Values. A field the source query lacks keeps Key and Updatable false, so it appears in
// no SET, column list or WHERE.
struct FieldInfo {
    bool Nested = false;
    bool Known = false;     // the source query has the field
    bool Updatable = false; // written by generated statements
    bool Key = false;
    std::string Column;
    data::TFieldType Type = data::ftUnknown;
    const TProviderDataSet* Detail = nullptr; // nested: the detail source
};

// The state shared by all levels of one ApplyUpdates call. `stop` is tested by the loops of Level
// and Nested, so setting it at any depth ends the whole walk. Queries in `opened` stay open until
// the call ends, because a detail level may be entered again for the next master record and then
// finds its query active.
struct Applier {
    TDataSetProvider& provider;
    Connection& connection;
    TApplyResult& result;
    int maxErrors;
    bool stop = false;
    std::vector<Query*> opened; // queries opened to learn their fields

    void Level(const TProviderDataSet& src, const std::string& name, const std::vector<PacketField>& fields,
               PacketRows& rows, TDeltaRecord* master);
    void Record(const TProviderDataSet& src, TDeltaRecord& rec, const std::vector<FieldInfo>& info);
    void Nested(PacketRow* row, const std::vector<PacketField>& fields, const std::vector<FieldInfo>& info,
                TDeltaRecord& master);
    void Generated(const TProviderDataSet& src, TDeltaRecord& rec, const std::vector<FieldInfo>& info);
};

void Applier::Level(const TProviderDataSet& src, const std::string& name, const std::vector<PacketField>& fields,
                    PacketRows& rows, TDeltaRecord* master) {
    Query& q = QueryOf(src, name);
    if (!q.Active()) {
        q.Open();
        opened.push_back(&q);
    }
    const std::vector<std::string> keys = data::SplitFieldNames(src.KeyFields);
    const std::vector<std::string> noUpdate = data::SplitFieldNames(src.NoUpdateFields);
    std::vector<FieldInfo> info(fields.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        FieldInfo& fi = info[k];
        const PacketField& pf = fields[k];
        fi.Type = pf.DataType;
        if (pf.DataType == data::ftDataSet) {
            fi.Nested = true;
            for (const auto& d : src.Details())
                if (rtl::SameText(d.FieldName, pf.Name)) fi.Detail = d.Source.get();
            continue;
        }
        const data::TField* qf = q.FindField(pf.Name);
        fi.Known = qf != nullptr;
        if (!qf) continue;
        fi.Column = src.ColumnOf(qf->FieldName());
        // Key and Updatable are independent: a read-only or excluded key, such as an
        // auto-increment id, still identifies the row in the WHERE although it is never written.
        fi.Key = InList(keys, pf.Name);
        fi.Updatable = !qf->ReadOnly && !InList(noUpdate, pf.Name);
    }

    // Counts records, not rows: an original with its modification is one, and an unmodified row
    // takes no number. The rows original, modified, unmodified, inserted give records 1 and 2, and
    // these numbers appear in the errors.
    int recNo = 0;
    for (std::size_t i = 0; i < rows.size() && !stop;) {
        PacketRow& r = rows[i];
        // The detail flag is masked out so that a row is classified by its own state, whether or
        // not its nested rows changed.
        const std::uint8_t st = r.Status & static_cast<std::uint8_t>(~data::packet::rsDetailUpdates);
        TDeltaRecord rec;
        rec.dataSetName_ = name;
        rec.source_ = &src;
        rec.master_ = master;
        rec.fields_ = &fields;
        if (st == data::packet::rsOriginal) {
            // A modification is two neighbouring rows, old values first and changes second. The
            // pair is checked before rows[i + 1] is used, and `i` then moves on by two.
            if (i + 1 >= rows.size() || !(rows[i + 1].Status & data::packet::rsModified))
                DatabaseError("Invalid delta: an original row without its modification");
            rec.kind_ = ukModify;
            rec.old_ = &r;
            rec.new_ = &rows[i + 1];
            i += 2;
        } else if (st == data::packet::rsInserted) {
            rec.kind_ = ukInsert;
            rec.new_ = &r;
            ++i;
        } else if (st == data::packet::rsDeleted) {
            rec.kind_ = ukDelete;
            rec.old_ = &r;
            ++i;
        } else if (st == data::packet::rsUnmodified) {
            // An unchanged master row only carries changes of its nested rows.
            rec.kind_ = ukModify;
            rec.old_ = &r;
            // Such a row goes straight to its nested rows: it fires no update events, runs no
            // statement and opens no savepoint of its own. Its record exists so that nested
            // records can reach their master's values.
            Nested(&r, fields, info, rec);
            ++i;
            continue;
        } else {
            DatabaseError("Invalid delta: row state " + std::to_string(r.Status));
        }
        rec.recNo_ = ++recNo;
        // A new nested row takes its link fields from its master (a master key filled by the events).
        if (rec.kind_ == ukInsert && master) {
            // The detail query's parameter names show the link: with a parameter :IdPai, an IdPai
            // field present in both records is copied down. The master has run its events and
            // statement by now, so a key set there is seen. A value the nested row already holds
            // is kept.
            for (int p = 0; p < q.Params().Count(); ++p) {
                const std::string& link = q.Params()[p].Name();
                if (rec.FindField(link) < 0 || master->FindField(link) < 0) continue;
                if (rec.Value(link).IsEmptyOrNull()) rec.SetNewValue(link, master->Value(link));
            }
        }
        Record(src, rec, info);
    }
}

void Applier::Nested(PacketRow* row, const std::vector<PacketField>& fields, const std::vector<FieldInfo>& info,
                     TDeltaRecord& master) {
    if (!row || row->Details.empty()) return;
    std::size_t d = 0;
    for (std::size_t k = 0; k < fields.size() && !stop; ++k) {
        if (!info[k].Nested) continue;
        // The counter moves on for every dataset field, including those skipped below; otherwise
        // later fields would be paired with the wrong nested rows.
        PacketRows& nested = row->Details[d++];
        bool changes = std::any_of(nested.begin(), nested.end(),
                                   [](const PacketRow& r) { return r.Status != data::packet::rsUnmodified; });
        if (!changes) continue;
        if (!info[k].Detail) {
            result.Errors.push_back({fields[k].Name, 0, ukModify, "Nested dataset '" + fields[k].Name +
                                                                      "' has no detail to apply its changes to"});
            // A negative maxErrors never stops the walk. With 0 the first error stops it; with 2,
            // the third does.
            if (maxErrors >= 0 && static_cast<int>(result.Errors.size()) > maxErrors) stop = true;
            continue;
        }
        Level(*info[k].Detail, fields[k].Name, fields[k].Fields, nested, &master);
    }
}

void Applier::Record(const TProviderDataSet& src, TDeltaRecord& rec, const std::vector<FieldInfo>& info) {
    connection.StartTransaction(); // a savepoint: a failed record leaves nothing behind
    try {
        const std::vector<PacketField>& fields = *rec.fields_;
        // Nested rows of a deleted master go first, while the master row still exists. For inserts
        // and modifications they follow the master's statement, so a new master row is there
        // before its details.
        if (rec.kind_ == ukDelete) Nested(rec.old_, fields, info, rec);
        bool applied = false;
        if (provider.BeforeUpdateRecord) provider.BeforeUpdateRecord(provider, rec, rec.kind_, applied);
        if (!applied) Generated(src, rec, info);
        if (provider.AfterUpdateRecord) provider.AfterUpdateRecord(provider, rec, rec.kind_);
        if (rec.kind_ != ukDelete) Nested(rec.new_, fields, info, rec);
        // A nested record that fails is caught and logged by its own Record call, so its master
        // still commits. The reverse does not hold: if the master fails, this level's rollback
        // also undoes nested records that had succeeded.
        connection.Commit();
    } catch (const std::exception& e) {
        connection.Rollback();
        result.Errors.push_back({rec.dataSetName_, rec.recNo_, rec.kind_, e.what()});
        if (maxErrors >= 0 && static_cast<int>(result.Errors.size()) > maxErrors) stop = true;
    }
}

void Applier::Generated(const TProviderDataSet& src, TDeltaRecord& rec, const std::vector<FieldInfo>& info) {
    if (src.TableName.empty()) DatabaseError("Unable to resolve record. Table name not found");
    const std::string table = QuoteIdentifier(src.TableName);
    std::string sql;
    std::vector<Variant> values;
    std::vector<data::TFieldType> types;
    // Stores the value with its field type and returns the matching placeholder. The number is the
    // count after the push, so the first is :P1, which is why the binding loop below names its
    // parameters i + 1.
    auto bind = [&](const Variant& v, data::TFieldType t) {
        values.push_back(v);
        types.push_back(t);
        std::string placeholder(":P");
        placeholder += std::to_string(values.size());
        return placeholder;
    };
    // Reads the old row, so it serves updates and deletes only. Matching on old key values lets an
    // update change the key itself. An update calls it after building SET, so numbering continues:
    // SET `Obs` = :P1 WHERE `Id` = :P2.
    auto where = [&]() {
        std::string w;
        for (std::size_t k = 0; k < info.size(); ++k) {
            if (!info[k].Key) continue;
            const Variant old = rec.old_->Values[k];
            w += w.empty() ? " WHERE " : " AND ";
            // In SQL a comparison with NULL is never true, so a null key value needs IS NULL to
            // find its row.
            if (old.IsEmptyOrNull()) w += QuoteIdentifier(info[k].Column) + " IS NULL";
            else w += QuoteIdentifier(info[k].Column) + " = " + bind(old, info[k].Type);
        }
        // Without this stop the statement would have no WHERE and would touch the whole table.
        if (w.empty()) DatabaseError("Unable to find record. No key specified");
        return w;
    };
    switch (rec.kind_) {
    case ukInsert: {
        std::string cols, vals;
        for (std::size_t k = 0; k < info.size(); ++k) {
            if (!info[k].Updatable) continue;
            const Variant& v = rec.new_->Values[k];
            if (v.IsEmptyOrNull()) continue; // the column keeps its default
            if (!cols.empty()) {
                cols += ", ";
                vals += ", ";
            }
            cols += QuoteIdentifier(info[k].Column);
            vals += bind(v, info[k].Type);
        }
        // When no field has a value both lists are empty, and MySQL takes "() VALUES ()" as a row
        // of defaults.
        sql = "INSERT INTO " + table + " (" + cols + ") VALUES (" + vals + ")";
        break;
    }
    case ukModify: {
        std::string set;
        for (std::size_t k = 0; k < info.size(); ++k) {
            if (!info[k].Updatable) continue;
            const Variant& v = rec.new_->Values[k];
            if (v.IsEmpty()) continue; // not changed
            set += set.empty() ? "" : ", ";
            set += QuoteIdentifier(info[k].Column) + " = " + (v.IsNull() ? std::string("NULL") : bind(v, info[k].Type));
        }
        // No statement runs, yet the record counts as applied: Record still fires
        // AfterUpdateRecord and goes on to the nested rows.
        if (set.empty()) return; // nothing that is written back changed
        sql = "UPDATE " + table + " SET " + set;
        sql += where();
        break;
    }
    case ukDelete: sql = "DELETE FROM " + table + where(); break;
    }
    Query stmt;
    stmt.SetConnection(&connection);
    stmt.SetSQL(sql);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string name("P");
        name += std::to_string(i + 1);
        TParam& p = stmt.ParamByName(name);
        // A date variant does not tell a date, a time and a date-time apart, so the field type
        // from the delta picks the setter.
        switch (types[i]) {
        case data::ftDate: p.SetAsDate(values[i].AsDateTime()); break;
        case data::ftTime: p.SetAsTime(values[i].AsDateTime()); break;
        default: p.SetValue(values[i]);
        }
    }
    stmt.ExecSQL();
    // Throwing makes Record roll back and log an error for a row that is no longer found, instead
    // of passing over it silently.
    if (rec.kind_ != ukInsert && stmt.RowsAffected() == 0)
        DatabaseError("Record not found or changed by another user");
}

} // namespace provider_detail

using provider_detail::Applier;

TApplyResult TDataSetProvider::ApplyUpdates(DataPacket delta, int maxErrors) {
    Query& q = QueryOf(*this, "");
    Connection* c = q.GetConnection();
    if (!c) DatabaseError("Missing Connection property");
    TApplyResult result;
    // The delta is moved into the result before the walk, because records point into these rows
    // and values set by events must end up in what the caller gets back.
    result.Delta = std::move(delta);
    Applier a{*this, *c, result, maxErrors, false, {}};
    // Must come before StartTransaction, since MySQL refuses this statement while a transaction is
    // in progress.
    if (ApplyIsolation == TApplyIsolation::ReadCommitted && !c->InTransaction()) {
        // SET TRANSACTION sets the next transaction's level alone; the session keeps its own.
        Query nivel;
        nivel.SetConnection(c);
        nivel.SetSQL("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
        nivel.ExecSQL();
    }
    c->StartTransaction();
    auto closeOpened = [&] {
        for (Query* oq : a.opened) oq->Close();
    };
    try {
        a.Level(*this, "", result.Delta.Fields, result.Delta.Rows, nullptr);
    } catch (...) {
        // Reached by errors that no record caught, such as a malformed top-level delta or a query
        // that cannot be opened. They undo everything and go to the caller whatever maxErrors is.
        c->Rollback();
        closeOpened();
        throw;
    }
    closeOpened();
    result.ErrorCount = static_cast<int>(result.Errors.size());
    // Past the limit, records that succeeded are undone too, and the caller still receives the
    // errors and the delta. One error with maxErrors 0 rolls back; ten errors with -1 commit the
    // rest.
    if (maxErrors >= 0 && result.ErrorCount > maxErrors) {
        c->Rollback();
        result.RolledBack = true;
    } else {
        c->Commit();
    }
    return result;
}

TApplyResult TDataSetProvider::ApplyUpdates(const rtl::TBytes& delta, int maxErrors) {
    return ApplyUpdates(data::packet::ReadPacket(delta), maxErrors);
}

TApplyResult TDataSetProvider::ApplyUpdates(const rtl::TBytes& delta, int maxErrors, int& errorCount) {
    TApplyResult r = ApplyUpdates(delta, maxErrors);
    errorCount = r.ErrorCount;
    return r;
}

} // namespace db
