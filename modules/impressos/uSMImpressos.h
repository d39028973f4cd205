#pragma once
// TSMImpressos: the printed-forms module. For now only the stock flag that the baggage tags move:
// MarcarImpressoUtilizado on the session's write connection. One instance per client session; the
// agency module creates one for a call and frees it.
//
// Conventions: the values are bound as statement parameters; the stock update itself is the sales
// module's (TSMVendas::MarcarImpressoUtilizado), given the write connection.
#include "platform/rpc/Session.h"

#include <cstdint>
#include <string>
#include <string_view>

class TSMImpressos : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMImpressos";

    TSMImpressos();
    ~TSMImpressos() override;

    // Sets or clears the used flag of the stock form; a failure is logged, never raised.
    void MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero, bool Utilizado);
};

// Registers the server class DSCImpressos (module TSMImpressos) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMImpressos(rpc::TDSServer& server);
