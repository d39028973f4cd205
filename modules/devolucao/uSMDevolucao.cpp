// TSMDevolucao: the permission check of client actions, on the session's read connection.
#include "modules/devolucao/uSMDevolucao.h"

#include "host/uSMContainer.h"
#include "modules/usuario/Permissao.h"

bool TSMDevolucao::VerificarPermissao(const std::string& Permissao, std::int32_t User_Id)
{
    return usuario::PermissaoConcedida(KorvaneServidor->ConexaoMysqlLeitura(), Permissao, User_Id);
}
