// The server class DSPagamento and the published methods of TSMPagamento, with their parameter names
// (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/pagamento/uSMPagamento.h"

void RegistrarSMPagamento(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMPagamento>(server, "TSMPagamento");
}
