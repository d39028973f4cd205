#pragma once
// The wire contract of a server module as its registration publishes it: one signature per method,
// "Nome(out a: int32, var b: variant, c: string): bool", in the order the server lists them. The
// registration tests compare it with a golden list.
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rpc/Session.h"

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

// The signatures of the module class's methods after registrar has run on a server of its own;
// serverClass receives the server class name ("" when the module class was not registered).
inline std::vector<std::string> ContratoPublicado(void (*registrar)(rpc::TDSServer&), const std::string& moduleClass,
                                                  std::string& serverClass)
{
    rpc::TDSSessionManager sessoes;
    rpc::TDSServer servidor{sessoes};
    registrar(servidor);
    std::vector<std::string> out;
    const rpc::TDSServerClass* classe = servidor.FindServerClass(moduleClass);
    serverClass = classe ? classe->Name() : std::string();
    if (classe)
        for (const rpc::TDSMethod* m : classe->Methods()) out.push_back(Assinatura(*m));
    return out;
}

} // namespace korvane::test
