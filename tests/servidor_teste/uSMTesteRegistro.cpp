// TSMTeste.Registro: the running server's server classes and published methods, with the wire type
// of every parameter and result, so that a test can call every method without knowing the modules.
#include "tests/servidor_teste/uSMTeste.h"

#include "host/uSMContainer.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"

#include <boost/json/array.hpp>

namespace {

boost::json::object TypeJson(const rpc::TDSParamType& t)
{
    boost::json::object o;
    o["Type"] = rpc::ParamKindName(t.Kind);
    if (!t.ClassName.empty())
        o["ClassName"] = t.ClassName;
    return o;
}

} // namespace

boost::json::array TSMTeste::Registro()
{
    namespace bj = boost::json;
    bj::array classes;
    rpc::TDSServer* server = KorvaneServidor->ServidorRemoto();
    if (!server)
        return classes;
    for (const rpc::TDSServerClass* cls : server->ServerClasses()) {
        bj::array methods;
        for (const rpc::TDSMethod* m : cls->Methods()) {
            bj::array params;
            for (const rpc::TDSMethodParam& p : m->Params()) {
                bj::object po = TypeJson(p.Type);
                po["Name"] = p.Name;
                po["Direction"] = static_cast<int>(p.Direction);
                params.push_back(std::move(po));
            }
            methods.push_back(bj::object{{"Name", m->Name()}, {"Params", std::move(params)},
                                         {"Result", TypeJson(m->ResultType())}});
        }
        classes.push_back(bj::object{{"ServerClass", cls->Name()},
                                     {"ModuleClass", cls->ModuleClassName()},
                                     {"Methods", std::move(methods)}});
    }
    return classes;
}
