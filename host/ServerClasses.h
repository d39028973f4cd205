#pragma once
// The server classes of the DataSnap server: the 37 names the point of sale addresses, each handing
// the server one server-method module class (life cycle "Session": one module instance per client
// session, created on the session's first call of the class and destroyed with the session).
//
// How a module joins the server
// -----------------------------
// host does not know the modules; each module gives a registration function, and the program
// (app/Modulos.cpp, the only place that knows every layer) lists them. When the service object is
// created, CriarServidorDataSnap calls every listed function with the new server. A module whose
// function is not listed is simply not served. For TSMEvento (modules/evento/uSMEvento.h/.cpp):
//
//   // uSMEvento.h
//   namespace rpc { class TDSServer; }
//   class TSMEvento : public rpc::TDSServerModule {
//   public:
//       static constexpr std::string_view ClassName = "TSMEvento";
//       ...
//   };
//   void RegistrarSMEvento(rpc::TDSServer& server);
//
//   // uSMEventoRegistro.cpp
//   #include "host/ServerClasses.h"
//   void RegistrarSMEvento(rpc::TDSServer& server)
//   {
//       host::CreateServerClass<TSMEvento>(server)
//           .Method("Seccionamento_Id", &TSMEvento::Seccionamento_Id, {"Codigo"})
//           .Method(...);
//   }
//
//   // app/Modulos.cpp: add &RegistrarSMEvento to the list.
//
// CreateServerClass reads the module class name from the type (M::ClassName) and the server class
// name ("DSCEvento") from the table below, so a registration cannot pair a type with another's name. Parameter directions and types come from the member
// functions' signatures (platform/rpc/ServerClass.h). A module without a default constructor passes
// a factory.
#include "platform/rpc/ServerClass.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rpc {
class TDSServer;
}

namespace host {

struct TServerClassInfo {
    std::string_view ServerClass; // e.g. "DSCEvento"
    std::string_view ModuleClass; // e.g. "TSMEvento"
};

// The 37 server classes, in the order of the server's form.
const std::array<TServerClassInfo, 37>& ServerClassTable();

// The table's entry of a module class (compared without case); nullptr when it is not there.
const TServerClassInfo* FindServerClassInfo(std::string_view moduleClass);
// Its server class name; "" when it is not in the table.
std::string_view ServerClassName(std::string_view moduleClass);

// A module's registration function.
using TModuleRegistration = void (*)(rpc::TDSServer& server);

// The registrations that the service object runs when it creates its server; set by the program
// before the service object is created.
void SetModuleRegistrations(std::vector<TModuleRegistration> registrations);
const std::vector<TModuleRegistration>& ModuleRegistrations();

// Raises std::logic_error for a module class that is not in the table.
[[noreturn]] void ThrowUnknownModuleClass(std::string_view moduleClass);

// The server classes that server serves, in the table's order (the start-up log names them).
std::vector<std::string_view> ServedServerClasses(const rpc::TDSServer& server);
// That list as the log line: "Classes servidas: DSCPrincipal, DSCAgencia, … (21 de 37)"; with none,
// "Classes servidas: nenhuma (0 de 37)".
std::string ServedClassesLine(const rpc::TDSServer& server);

// Creates the server class of module class M (named by M::ClassName) under the table's server class
// name.
template <class M>
rpc::TDSServerClassOf<M>& CreateServerClass(rpc::TDSServer& server,
                                            std::function<std::shared_ptr<M>()> factory = nullptr)
{
    constexpr std::string_view moduleClass = M::ClassName;
    const TServerClassInfo* info = FindServerClassInfo(moduleClass);
    if (!info)
        ThrowUnknownModuleClass(moduleClass);
    return rpc::TDSServerClass::Create<M>(server, std::string(info->ServerClass), std::string(info->ModuleClass),
                                          std::move(factory));
}

} // namespace host
