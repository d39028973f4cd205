/*
 * Keeps the logged-in user's id as text under one name in the calling session, written at login,
 * read back as a number and removable from a given session.
 */
#include "host/uUsuarioSessao.h"

#include "platform/rpc/CallContext.h"
#include "platform/rpc/Session.h"

#include <charconv>
#include <string>

namespace host {

namespace {

const char* const kUsuarioLogado = "KorvaneUsuarioLogado_Id";

} // namespace

void GuardarUsuarioLogado(std::int32_t Usuario_Id)
{
    if (rpc::TDSSession* s = rpc::CurrentSession()) s->PutData(kUsuarioLogado, std::to_string(Usuario_Id));
}

std::int32_t UsuarioLogado()
{
    const rpc::TDSSession* s = rpc::CurrentSession();
    if (!s) return 0;
    const std::string valor = s->GetData(kUsuarioLogado);
    std::int32_t id = 0;
    // The whole text must be a number that fits: "12" gives 12, while "12x", an empty text or an
    // overflow gives 0, the same as no login.
    const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), id);
    return erro == std::errc() && fim == valor.data() + valor.size() ? id : 0;
}

void EsquecerUsuarioLogado(rpc::TDSSession& Sessao)
{
    Sessao.RemoveData(kUsuarioLogado);
}

} // namespace host
