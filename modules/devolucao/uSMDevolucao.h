#pragma once
// TSMDevolucao: the refunds module. For now it holds the permission check of client actions that the
// refund screens ask, on the session's read connection (the rule in host/uPermissao.h).
// One instance per client session.
#include "platform/rpc/Session.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rpc {
class TDSServer;
}

class TSMDevolucao : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMDevolucao";

    // Whether the user may use the action `Permissao`, under the user's own profile; a user without a
    // profile raises "não foi possível determinar o perfil do Usuário!" and "Tente novamente por
    // favor." on two lines.
    bool VerificarPermissao(const std::string& Permissao, std::int32_t User_Id);
};

void RegistrarSMDevolucao(rpc::TDSServer& server);
