#pragma once
// A calling session with a logged-in user, for tests that run module methods directly: a real
// session object under the current call's name (so the call keeps its connections), holding the
// user as the login leaves it. The previous calling session comes back when the object goes.
#include "host/uUsuarioSessao.h"
#include "platform/rpc/CallContext.h"
#include "platform/rpc/Session.h"

#include <cstdint>
#include <memory>
#include <string>

namespace korvane::test {

class SessaoLogada {
public:
    explicit SessaoLogada(std::int32_t Usuario_Id)
        : sessao_(sessoes_.NewSession("tcp/ip")), escopo_(sessao_.get(), std::string(rpc::CurrentSessionName()))
    {
        if (Usuario_Id != 0) host::GuardarUsuarioLogado(Usuario_Id);
    }
    SessaoLogada(const SessaoLogada&) = delete;
    SessaoLogada& operator=(const SessaoLogada&) = delete;
    rpc::TDSSession& Sessao() { return *sessao_; }

private:
    rpc::TDSSessionManager sessoes_;
    std::shared_ptr<rpc::TDSSession> sessao_;
    rpc::ScopedCallSession escopo_;
};

} // namespace korvane::test
