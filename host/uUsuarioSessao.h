#pragma once
// The user logged in on the calling session. The login keeps the user's id among the session's named
// values; permission checks read it from there and never from a user id the client sends in its
// packets. A client cannot set the value through its connection properties: the connect event drops
// any property of that name.
#include <cstdint>

namespace rpc {
class TDSSession;
}

namespace host {

// Records Usuario_Id as the calling session's logged-in user (nothing outside a call).
void GuardarUsuarioLogado(std::int32_t Usuario_Id);

// The calling session's logged-in user; 0 outside a call or before a login.
std::int32_t UsuarioLogado();

// Drops the value from a session, so that only a login sets it.
void EsquecerUsuarioLogado(rpc::TDSSession& Sessao);

} // namespace host
