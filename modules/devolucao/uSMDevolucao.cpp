// TSMDevolucao: the permission check of client actions, on the session's read connection.
#include "modules/devolucao/uSMDevolucao.h"

#include "host/uPermissao.h"
#include "host/uSMContainer.h"

bool TSMDevolucao::VerificarPermissao(const std::string& Permissao, std::int32_t User_Id)
{
    return host::PermissaoConcedida(KorvaneServidor->ConexaoMysqlLeitura(), Permissao, User_Id);
}
