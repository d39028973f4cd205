// TSMAgencia: the permission check of client actions, on the session's write connection.
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"
#include "modules/usuario/Permissao.h"

bool TSMAgencia::VerificarPermissao(const std::string& Permissao, std::int32_t IdUser)
{
    return usuario::PermissaoConcedida(KorvaneServidor->ConexaoMysqlGravacao(), Permissao, IdUser);
}
