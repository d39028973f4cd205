#pragma once
// The wire contract of a server class as its registration tests compare it with a golden list: one
// text per published method, "Name(dir name: type, ...): result", in the order the server lists them.
// The data provider's calls (AS_…), which every server class carries from the platform, are left out.
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"

#include <string>
#include <vector>

namespace korvane::test {

inline std::string AssinaturaDoMetodo(const rpc::TDSMethod& m)
{
    std::string s = m.Name() + "(";
    for (std::size_t i = 0; i < m.Params().size(); ++i) {
        const auto& p = m.Params()[i];
        if (i) s += ", ";
        if (p.Direction == rpc::TDSParamDirection::Out) s += "out ";
        if (p.Direction == rpc::TDSParamDirection::InOut) s += "var ";
        s += p.Name + ": " + rpc::ParamKindName(p.Type.Kind);
    }
    return s + "): " + rpc::ParamKindName(m.ResultType().Kind);
}

inline std::vector<std::string> ContratoDaClasse(const rpc::TDSServerClass& classe)
{
    std::vector<std::string> out;
    for (const rpc::TDSMethod* m : classe.Methods())
        if (m->Name().rfind("AS_", 0) != 0) out.push_back(AssinaturaDoMetodo(*m));
    return out;
}

} // namespace korvane::test
