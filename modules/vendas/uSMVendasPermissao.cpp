// TSMVendas: the permission check of client actions, on the session's read connection.
#include "host/uSMContainer.h"
#include "modules/usuario/Permissao.h"
#include "modules/vendas/uSMVendas.h"

bool TSMVendas::VerificarPermissao(const std::string& Permissao, std::int32_t IdUser)
{
    return usuario::PermissaoConcedida(KorvaneServidor->ConexaoMysqlLeitura(), Permissao, IdUser);
}
