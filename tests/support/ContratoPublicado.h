#pragma once
// The wire contract of a server class as its registration publishes it: one signature per method,
// "Nome(out a: int32, var b: variant, c: string): bool". The contract test (tests/unit/contrato)
// compares them with each module's golden file.
#include "platform/rpc/ServerClass.h"

#include <string>
#include <vector>

namespace korvane::test {

inline std::string Assinatura(const rpc::TDSMethod& m)
{
    std::string s = m.Name() + "(";
    for (std::size_t i = 0; i < m.Params().size(); ++i) {
        const rpc::TDSMethodParam& p = m.Params()[i];
        if (i) s += ", ";
        if (p.Direction == rpc::TDSParamDirection::Out) s += "out ";
        if (p.Direction == rpc::TDSParamDirection::InOut) s += "var ";
        s += p.Name + ": " + rpc::ParamKindName(p.Type.Kind);
    }
    return s + "): " + rpc::ParamKindName(m.ResultType().Kind);
}

// The provider calls that every server class publishes, as signatures, in the server's order.
inline std::vector<std::string> MetodosDoProvider()
{
    return {
        "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
        "AS_DataRequest(ProviderName: string, Data: variant): variant",
        "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
        "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
        "AS_GetProviderNames(): variant",
        "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
        "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
    };
}

} // namespace korvane::test
