/*
 * Answers a client's provider calls: it looks up a registered provider by name, runs its query or
 * applies a delta, and carries rows and parameters as packets inside variants. Every call that
 * takes a provider name goes through Provider(), which raises for an unknown name and runs the
 * BeforeProviderCall hook first. The state kept between calls is each entry's Pending packet and
 * Next index: AS_GetRecords fills and advances them, and AS_ApplyUpdates drops them. Query
 * parameters live in the provider's DataSet, so values set by one call remain there for later
 * ones.
 */
#include "platform/rpc/ServerModule.h"

#include "platform/data/DataPacket.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/rpc/ProviderPackets.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <optional>

namespace rpc {

using data::packet::DataPacket;
using rtl::Variant;

namespace {

// RowRequest's kinds of information (the fetch options of the client dataset).
constexpr std::int32_t foDetails = 4;

Variant PacketVariant(const DataPacket& packet, std::int32_t options)
{
    // Tested before grXML, so UTF-8 wins when both bits are set; with neither, as with Options 0,
    // the packet is binary.
    if (options & grXMLUTF8)
        return Variant(data::packet::WriteXml(packet, data::packet::TXmlEncoding::Utf8));
    if (options & grXML)
        return Variant(data::packet::WriteXml(packet, data::packet::TXmlEncoding::Escaped));
    return Variant(data::packet::WriteBinary(packet));
}

// A packet sent as a variant: the bytes of a binary packet, or an XML text.
DataPacket PacketOf(const Variant& v)
{
    if (const std::string* xml = v.Get<std::string>())
        return data::packet::ReadXml(*xml);
    return data::packet::ReadPacket(v.AsBytes());
}

// Callers test this before PacketOf, so a null, an empty text and an empty byte array all mean
// "nothing sent" and never reach the packet readers.
bool NoPacket(const Variant& v)
{
    if (v.IsEmptyOrNull())
        return true;
    if (const std::string* s = v.Get<std::string>())
        return s->empty();
    if (const rtl::TBytes* b = v.Get<rtl::TBytes>())
        return b->empty();
    return false;
}

// Splits at semicolons, trims each name and drops empty ones: "A; B;" gives "A" and "B". At the
// last name find returns npos, which min cuts to the list size, so start then passes the end and
// the loop stops.
std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t semi = std::min(list.find(';', start), list.size());
        std::string name = rtl::Trim(list.substr(start, semi - start));
        if (!name.empty())
            out.push_back(std::move(name));
        start = semi + 1;
    }
    return out;
}

// Compares without case and skips nested dataset fields, which cannot serve as keys. The result
// also indexes a row's Values; -1 means not found and must be checked before the cast to size_t.
int FieldIndex(const std::vector<data::packet::PacketField>& fields, std::string_view name)
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].DataType != data::ftDataSet && rtl::SameText(fields[i].Name, name))
            return static_cast<int>(i);
    return -1;
}

} // namespace

struct TDSServerModule::Registered {
    std::string Name;
    // Not owned: the provider must outlive its registration.
    db::TDataSetProvider* Provider = nullptr;
    // A fetch handed out in parts (Count above 0): the packet and the first row not yet sent.
    std::optional<DataPacket> Pending;
    std::size_t Next = 0;
};

// Constructor and destructor are defined here because destroying the unique_ptr entries needs the
// complete Registered type.
TDSServerModule::TDSServerModule() = default;
TDSServerModule::~TDSServerModule() = default;

// Registering a name again, in any case, replaces the old entry together with its unfinished
// fetch, and moves the name to the end of the list.
void TDSServerModule::RegisterProvider(const std::string& name, db::TDataSetProvider* provider)
{
    UnRegisterProvider(name);
    auto r = std::make_unique<Registered>();
    r->Name = name;
    r->Provider = provider;
    providers_.push_back(std::move(r));
}

void TDSServerModule::UnRegisterProvider(std::string_view name)
{
    std::erase_if(providers_, [&](const auto& r) { return rtl::SameText(r->Name, name); });
}

db::TDataSetProvider* TDSServerModule::FindProvider(std::string_view name) const
{
    for (const auto& r : providers_)
        if (rtl::SameText(r->Name, name))
            return r->Provider;
    return nullptr;
}

std::vector<std::string> TDSServerModule::ProviderNames() const
{
    std::vector<std::string> names;
    for (const auto& r : providers_)
        names.push_back(r->Name);
    return names;
}

TDSServerModule::Registered& TDSServerModule::Provider(std::string_view name)
{
    for (const auto& r : providers_)
        if (r->Provider && rtl::SameText(r->Name, name)) {
            // The hook runs while r still refers into providers_, so it must not register or
            // unregister providers.
            BeforeProviderCall(*r->Provider);
            return *r;
        }
    throw rtl::Exception("Provider not exported: " + std::string(name));
}

void TDSServerModule::BeforeProviderCall(db::TDataSetProvider&) {}

rtl::Variant TDSServerModule::AS_GetProviderNames()
{
    std::vector<Variant> names;
    for (const std::string& n : ProviderNames())
        names.emplace_back(n);
    return rtl::VarArrayOf(std::move(names));
}

rtl::Variant TDSServerModule::AS_GetRecords(const std::string& ProviderName, std::int32_t Count,
                                            Out<std::int32_t>& RecsOut, std::int32_t Options,
                                            const std::string& /*CommandText*/, rtl::Variant& Params,
                                            rtl::Variant& OwnerData)
{
    Registered& r = Provider(ProviderName);
    db::Query* q = r.Provider->DataSet;
    // Otherwise the call continues the pending fetch, and the Params sent with it are not applied.
    if ((Options & grReset) || !r.Pending || Count == 0) {
        // Dropped before the query is touched, so if unpacking or fetching raises, the next call
        // starts afresh instead of continuing old rows.
        r.Pending.reset();
        if (q)
            UnpackParams(Params, q->Params());
        r.Pending = r.Provider->GetPacket(OwnerData);
        r.Next = 0;
    }
    DataPacket& all = *r.Pending;
    DataPacket out;
    out.Fields = all.Fields;
    const std::size_t left = all.Rows.size() - r.Next;
    // A negative Count takes all that is left, and 0 sends the fields without rows. With 5 rows
    // and Count 2, three calls send 2, 2 and 1, and the short third one ends the fetch; with 4
    // rows, a third call sends 0 and ends it.
    const std::size_t n = Count < 0 ? left : std::min(left, static_cast<std::size_t>(Count));
    // Rows are moved out of the pending packet, so those before Next are hollow and must not be
    // read again.
    out.Rows.assign(std::make_move_iterator(all.Rows.begin() + static_cast<std::ptrdiff_t>(r.Next)),
                    std::make_move_iterator(all.Rows.begin() + static_cast<std::ptrdiff_t>(r.Next + n)));
    r.Next += n;
    // A call that could not fill its count told the client the rows are over.
    if (Count <= 0 || n < static_cast<std::size_t>(Count))
        r.Pending.reset();
    RecsOut = static_cast<std::int32_t>(n);
    Params = q ? PackageParams(q->Params()) : rtl::Null;
    return PacketVariant(out, Options);
}

rtl::Variant TDSServerModule::AS_ApplyUpdates(const std::string& ProviderName, const rtl::Variant& Delta,
                                              std::int32_t MaxErrors, Out<std::int32_t>& ErrorCount,
                                              rtl::Variant& /*OwnerData*/)
{
    Registered& r = Provider(ProviderName);
    ErrorCount = 0;
    if (NoPacket(Delta))
        return rtl::Null;
    db::TApplyResult result = r.Provider->ApplyUpdates(PacketOf(Delta), MaxErrors);
    r.Pending.reset(); // the rows a fetch in parts would go on with may have changed
    ErrorCount = result.ErrorCount;
    if (result.Errors.empty())
        return rtl::Null;
    // Only failed updates produce a packet; a null answer means there was nothing to reconcile.
    return Variant(data::packet::WriteBinary(ReconcilePacket(result)));
}

rtl::Variant TDSServerModule::AS_GetParams(const std::string& ProviderName, rtl::Variant& /*OwnerData*/)
{
    Registered& r = Provider(ProviderName);
    return r.Provider->DataSet ? PackageParams(r.Provider->DataSet->Params()) : rtl::Null;
}

rtl::Variant TDSServerModule::AS_DataRequest(const std::string& ProviderName, const rtl::Variant& Data)
{
    Registered& r = Provider(ProviderName);
    return r.Provider->OnDataRequest ? r.Provider->OnDataRequest(*r.Provider, Data) : rtl::Null;
}

rtl::Variant TDSServerModule::AS_RowRequest(const std::string& ProviderName, const rtl::Variant& Row,
                                            std::int32_t RequestType, rtl::Variant& OwnerData)
{
    Registered& r = Provider(ProviderName);
    if (NoPacket(Row))
        return rtl::Null;
    const DataPacket asked = PacketOf(Row);
    // Uses a packet of its own, so a fetch in parts on the same provider keeps its position.
    DataPacket all = r.Provider->GetPacket(OwnerData);
    DataPacket out;
    out.Fields = all.Fields;
    if (asked.Rows.empty())
        return PacketVariant(out, 0);
    // The record is found by the provider's key fields (all the fields the client sent when the
    // provider names none).
    std::vector<std::string> keys = SplitNames(r.Provider->KeyFields);
    if (keys.empty())
        for (const auto& f : asked.Fields)
            if (f.DataType != data::ftDataSet)
                keys.push_back(f.Name);
    // A modified record's current values come last; a value it did not change is in its original.
    auto wanted = [&](std::size_t field) {
        // Searches from the last row back, where Empty means "unchanged" while Null counts as a
        // real value. For an original {7, "a"} followed by {Empty, "b"}, field 0 gives 7 and field
        // 1 gives "b".
        for (auto it = asked.Rows.rbegin(); it != asked.Rows.rend(); ++it)
            if (field < it->Values.size() && !it->Values[field].IsEmpty())
                return it->Values[field];
        return rtl::Null;
    };
    for (auto& row : all.Rows) {
        // Without any key nothing matches, rather than every row; the answer then has fields but
        // no rows.
        bool same = !keys.empty();
        for (const std::string& k : keys) {
            const int a = FieldIndex(asked.Fields, k), b = FieldIndex(all.Fields, k);
            if (a < 0 || b < 0 || !(wanted(static_cast<std::size_t>(a)) == row.Values[static_cast<std::size_t>(b)])) {
                same = false;
                break;
            }
        }
        if (!same)
            continue;
        // Only the detail rows go; the Details list keeps its number of entries.
        if (!(RequestType & foDetails))
            for (auto& d : row.Details)
                d.clear();
        out.Rows.push_back(std::move(row));
        break;
    }
    return PacketVariant(out, 0);
}

void TDSServerModule::AS_Execute(const std::string& ProviderName, const std::string& /*CommandText*/,
                                 rtl::Variant& Params, rtl::Variant& /*OwnerData*/)
{
    Registered& r = Provider(ProviderName);
    db::Query* q = r.Provider->DataSet;
    if (!q)
        throw rtl::EDatabaseError("Missing DataSet property");
    UnpackParams(Params, q->Params());
    q->ExecSQL();
    // Packed after the run, so the client gets the parameters as the query left them.
    Params = PackageParams(q->Params());
}

} // namespace rpc
