/*
 * Turns parameters into variant arrays and back, and builds the packet that tells a client which
 * records an apply could not write. PackageParams and UnpackParams handle the same pair layout in
 * opposite directions. ReconcilePacket first groups the delta's rows into numbered master records,
 * then looks up each error's record number there and puts the error values in front of the rows
 * found. The functions share no state.
 */
#include "platform/rpc/ProviderPackets.h"

#include "platform/rtl/Exceptions.h"

namespace rpc {

using data::packet::DataPacket;
using data::packet::PacketField;
using data::packet::PacketRow;
using rtl::Variant;

rtl::Variant PackageParams(const db::TParams& params)
{
    if (params.Count() == 0)
        return rtl::Null;
    std::vector<Variant> pairs;
    pairs.reserve(static_cast<std::size_t>(params.Count()));
    for (int i = 0; i < params.Count(); ++i) {
        const db::TParam& p = params[i];
        // An unassigned value travels as Null, so each pair has two elements and the receiver
        // cannot tell unassigned from Null.
        pairs.push_back(rtl::VarArrayOf({Variant(p.Name()), p.Value().IsEmpty() ? rtl::Null : p.Value()}));
    }
    return rtl::VarArrayOf(std::move(pairs));
}

void UnpackParams(const rtl::Variant& packed, db::TParams& params)
{
    if (packed.IsEmptyOrNull())
        return;
    // This has to come before the array check below, which would raise for an empty text.
    if (const std::string* s = packed.Get<std::string>(); s && s->empty())
        return;
    auto invalid = [] { throw rtl::EConvertError("Invalid provider parameters: [name, value] pairs expected"); };
    if (!packed.IsVarArray())
        invalid();
    for (const Variant& pair : packed.Elements()) {
        // Pairs are checked as they are reached, so those ahead of an invalid one have already
        // been set when it raises.
        if (!pair.IsVarArray() || pair.Elements().size() < 2 || !pair.Elements()[0].Get<std::string>())
            invalid();
        if (db::TParam* p = params.FindParam(*pair.Elements()[0].Get<std::string>()))
            p->SetValue(pair.Elements()[1]);
    }
}

namespace {

// Must equal the number of fields ErrorFields puts first and of values ErrorValues returns,
// because ReconcilePacket sizes its blank rows with it.
constexpr std::size_t kErrorFields = 6;

std::vector<PacketField> ErrorFields(const std::vector<PacketField>& deltaFields)
{
    auto field = [](const char* name, data::TFieldType type, int size = 0) {
        PacketField f;
        f.Name = name;
        f.DataType = type;
        f.Size = size;
        return f;
    };
    std::vector<PacketField> fields{field("ERROR_RECORDNO", data::ftLongWord),
                                    field("ERROR_RESPONSE", data::ftLongWord),
                                    field("ERROR_MESSAGE", data::ftString, 255),
                                    field("ERROR_CONTEXT", data::ftString, 255),
                                    field("ERROR_CATEGORY", data::ftLongWord),
                                    field("ERROR_CODE", data::ftLongWord)};
    fields.insert(fields.end(), deltaFields.begin(), deltaFields.end());
    return fields;
}

std::vector<Variant> ErrorValues(const db::TUpdateError& e)
{
    // Same order as in ErrorFields; the texts are cut to the 255 declared there. Response,
    // category and code are always 0.
    return {Variant(static_cast<long long>(e.RecNo)), Variant(0LL), Variant(e.Message.substr(0, 255)),
            Variant(e.DataSetName.substr(0, 255)), Variant(0LL), Variant(0LL)};
}

// The delta rows of each master record, numbered as the provider numbers them: an original with
// its modification is one record, an unchanged master row (it only carries nested changes) none.
std::vector<std::vector<std::size_t>> MasterRecords(const DataPacket& delta)
{
    std::vector<std::vector<std::size_t>> records;
    const auto& rows = delta.Rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Without the nested-changes flag a row is classed by its own change alone.
        const std::uint8_t st = rows[i].Status & static_cast<std::uint8_t>(~data::packet::rsDetailUpdates);
        if (st == data::packet::rsUnmodified)
            continue;
        // Rows original, modified, inserted give {0,1} and {2}, so record 2 is row 2. An original
        // in last place forms a record by itself.
        if (st == data::packet::rsOriginal && i + 1 < rows.size()) {
            records.push_back({i, i + 1});
            ++i;
        } else {
            records.push_back({i});
        }
    }
    return records;
}

} // namespace

data::packet::DataPacket ReconcilePacket(const db::TApplyResult& result)
{
    const DataPacket& delta = result.Delta;
    DataPacket out;
    out.Delta = true;
    out.Fields = ErrorFields(delta.Fields);
    const std::size_t details = data::packet::DetailCount(delta.Fields);
    const auto records = MasterRecords(delta);
    for (const db::TUpdateError& e : result.Errors) {
        const std::vector<Variant> error = ErrorValues(e);
        // RecNo counts from 1. A master error whose number matches no record gets a blank row like
        // a nested one.
        const bool master = e.DataSetName.empty() && e.RecNo >= 1 && static_cast<std::size_t>(e.RecNo) <= records.size();
        if (master) {
            for (std::size_t index : records[static_cast<std::size_t>(e.RecNo) - 1]) {
                PacketRow row = delta.Rows[index];
                row.Values.insert(row.Values.begin(), error.begin(), error.end());
                out.Rows.push_back(std::move(row));
            }
            continue;
        }
        PacketRow row;
        row.Values = error;
        // With 4 delta fields the row grows from 6 values to 10, the last 4 Null, to match
        // out.Fields.
        row.Values.resize(kErrorFields + delta.Fields.size(), rtl::Null);
        row.Details.resize(details);
        out.Rows.push_back(std::move(row));
    }
    return out;
}

} // namespace rpc
