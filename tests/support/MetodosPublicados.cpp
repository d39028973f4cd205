/*
 * Registers a module on a throwaway server and turns the methods of its class into sorted
 * signature texts, and completes a golden list with the provider calls so that the two can be
 * compared element by element. Both lists go through the same string sort, so registration order
 * does not matter, while a repeated entry stays repeated and shows up as a difference.
 */
#include "tests/support/MetodosPublicados.h"

#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rpc/Session.h"

#include <algorithm>

namespace korvane::test {

namespace {

// The text must match the golden lists character for character, spaces included. A parameter that
// is neither InOut nor Out gets no prefix, and a method without parameters gives "Nome(): " and
// its result type.
std::string Assinatura(const rpc::TDSMethod& m)
{
    std::string s = m.Name() + "(";
    for (std::size_t i = 0; i < m.Params().size(); ++i) {
        const rpc::TDSMethodParam& p = m.Params()[i];
        if (i) s += ", ";
        if (p.Direction == rpc::TDSParamDirection::InOut) s += "var ";
        if (p.Direction == rpc::TDSParamDirection::Out) s += "out ";
        s += p.Name + ": " + rpc::ParamKindName(p.Type.Kind);
    }
    return s + "): " + rpc::ParamKindName(m.ResultType().Kind);
}

} // namespace

std::vector<std::string> MetodosPublicados(const std::function<void(rpc::TDSServer&)>& registrar,
                                           const std::string& moduleClass, std::string& serverClass)
{
    // Declared before the server that is built on it, so it is destroyed after it.
    rpc::TDSSessionManager sessions;
    rpc::TDSServer server(sessions);
    registrar(server);
    std::vector<std::string> publicados;
    // An unknown moduleClass is no error here: serverClass becomes empty and the list comes back
    // empty, leaving the comparison to the caller. The class pointer is used only while the local
    // server lives; the result holds copied text.
    const rpc::TDSServerClass* cls = server.FindServerClass(moduleClass);
    serverClass = cls ? cls->Name() : std::string();
    if (cls)
        for (const rpc::TDSMethod* m : cls->Methods()) publicados.push_back(Assinatura(*m));
    std::sort(publicados.begin(), publicados.end());
    return publicados;
}

// Works on its own copy of the list. Nothing is deduplicated, so passing a list that already names
// an AS_ call yields that line twice.
std::vector<std::string> ComChamadasDoProvider(std::vector<std::string> metodos)
{
    for (const char* chamada : {
             "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
             "AS_DataRequest(ProviderName: string, Data: variant): variant",
             "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
             "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
             "AS_GetProviderNames(): variant",
             "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
             "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
         })
        metodos.emplace_back(chamada);
    std::sort(metodos.begin(), metodos.end());
    return metodos;
}

} // namespace korvane::test
