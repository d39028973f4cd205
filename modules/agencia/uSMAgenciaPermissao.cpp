// TSMAgencia: the permission check of client actions, on the session's write connection.
#include "host/uPermissao.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"

bool TSMAgencia::VerificarPermissao(const std::string& Permissao, std::int32_t IdUser)
{
    return host::PermissaoConcedida(KorvaneServidor->ConexaoMysqlGravacao(), Permissao, IdUser);
}
