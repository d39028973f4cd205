// TSMVendas: the permission check of client actions, on the session's read connection.
#include "host/uPermissao.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"

bool TSMVendas::VerificarPermissao(const std::string& Permissao, std::int32_t IdUser)
{
    return host::PermissaoConcedida(KorvaneServidor->ConexaoMysqlLeitura(), Permissao, IdUser);
}
