// The server class DSCDevolucao and the published methods of TSMDevolucao, with their parameter
// names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/devolucao/uSMDevolucao.h"

void RegistrarSMDevolucao(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMDevolucao>(server)
        .Method("VerificarPermissao", &TSMDevolucao::VerificarPermissao, {"Permissao", "User_Id"});
}
