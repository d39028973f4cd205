#pragma once
// TDSServerModule: the base of the server-method modules (TSM* classes), with the provider
// interface of a DataSnap server module. A module registers its dataset providers by name (usually
// when it is created); the server class of a module derived from this class publishes, beside the
// module's own methods, the seven provider calls through which a client dataset fetches and edits
// the providers' rows, over REST and TCP like any other method:
//
//   AS_GetProviderNames()                                  the registered names (a variant array)
//   AS_GetRecords(ProviderName, Count, out RecsOut, Options, CommandText, var Params, var OwnerData)
//                                                          a data packet
//   AS_ApplyUpdates(ProviderName, Delta, MaxErrors, out ErrorCount, var OwnerData)
//                                                          the records that failed, Null when none
//   AS_GetParams(ProviderName, var OwnerData)              the dataset's parameters, Null when none
//   AS_DataRequest(ProviderName, Data)                     the provider's OnDataRequest answer
//   AS_RowRequest(ProviderName, Row, RequestType, var OwnerData)
//                                                          the current values of one record
//   AS_Execute(ProviderName, CommandText, var Params, var OwnerData)
//
// Wire forms: a data packet is a byte array (binary packet), or a text when XML was asked for;
// Params is a variant array of [name, value] pairs (further elements of a pair are ignored); owner
// data is any variant and comes back as the provider's events left it.
//
// Count: -1 all the records left, 0 the fields only, n at most n records; records continue where
// the previous call stopped until Options asks for a reset. Options: 1 metadata (always included),
// 2 reset, 4 XML, 8 XML in UTF-8. CommandText is ignored: a client never changes a provider's
// statement. A name that no provider of the module has raises "Provider not exported: <name>".
// A module class need not derive from this class: the registry keeps module instances by their
// own type, and such a module has no provider calls.
#include "platform/rpc/Out.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class TDataSetProvider;
}

namespace rpc {

// GetRecords options, as the client dataset sends them.
enum TGetRecordOption : std::int32_t { grMetaData = 1, grReset = 2, grXML = 4, grXMLUTF8 = 8 };

class TDSServerModule {
public:
    TDSServerModule();
    virtual ~TDSServerModule();
    TDSServerModule(const TDSServerModule&) = delete;
    TDSServerModule& operator=(const TDSServerModule&) = delete;

    // Makes a provider of the module reachable under `name` (compared without case); the module
    // keeps the pointer, the provider must outlive it or be unregistered. A second provider under
    // the same name replaces the first.
    void RegisterProvider(const std::string& name, db::TDataSetProvider* provider);
    void UnRegisterProvider(std::string_view name);
    // The provider of that name; nullptr when there is none.
    db::TDataSetProvider* FindProvider(std::string_view name) const;
    std::vector<std::string> ProviderNames() const;

    // ---- The provider calls (published by every server class of a module derived from this) ----
    rtl::Variant AS_GetProviderNames();
    rtl::Variant AS_GetRecords(const std::string& ProviderName, std::int32_t Count, Out<std::int32_t>& RecsOut,
                               std::int32_t Options, const std::string& CommandText, rtl::Variant& Params,
                               rtl::Variant& OwnerData);
    rtl::Variant AS_ApplyUpdates(const std::string& ProviderName, const rtl::Variant& Delta, std::int32_t MaxErrors,
                                 Out<std::int32_t>& ErrorCount, rtl::Variant& OwnerData);
    rtl::Variant AS_GetParams(const std::string& ProviderName, rtl::Variant& OwnerData);
    rtl::Variant AS_DataRequest(const std::string& ProviderName, const rtl::Variant& Data);
    rtl::Variant AS_RowRequest(const std::string& ProviderName, const rtl::Variant& Row, std::int32_t RequestType,
                               rtl::Variant& OwnerData);
    void AS_Execute(const std::string& ProviderName, const std::string& CommandText, rtl::Variant& Params,
                    rtl::Variant& OwnerData);

protected:
    // Runs at the start of every provider call, once the provider is found and before it is used: a
    // module binds the provider's queries to the calling session's connections here, since the
    // connection a session holds may change between its calls.
    virtual void BeforeProviderCall(db::TDataSetProvider& provider);

private:
    struct Registered;
    Registered& Provider(std::string_view name);
    std::vector<std::unique_ptr<Registered>> providers_;
};

} // namespace rpc
