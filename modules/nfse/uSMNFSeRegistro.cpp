// The server class DSNFSe and the published methods of TSMNFSe, with their parameter names (the wire
// contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/nfse/uSMNFSe.h"

void RegistrarSMNFSe(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMNFSe>(server)
        .Method("CarregarDadosNFSePorPassagem", &TSMNFSe::CarregarDadosNFSePorPassagem, {"iPassagem_Id"})
        .Method("AlterarDadosNFSe", &TSMNFSe::AlterarDadosNFSe, {"Dados"});
}
