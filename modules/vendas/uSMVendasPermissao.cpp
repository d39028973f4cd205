// TSMVendas: the permission check of client actions, on the session's read connection.
#include "host/uSMContainer.h"
#include "modules/vendas/Permissao.h"
#include "modules/vendas/uSMVendas.h"

bool TSMVendas::VerificarPermissao(const std::string& Permissao, std::int32_t IdUser)
{
    return vendas::PermissaoConcedida(KorvaneServidor->ConexaoMysqlLeitura(), Permissao, IdUser);
}
