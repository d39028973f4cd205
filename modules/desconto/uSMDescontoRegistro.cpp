// The server class DSCDesconto and the published methods of TSMDesconto, with their parameter names
// (the wire contract with the point of sale). BuscarRegraTarifa is not published.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/desconto/uSMDesconto.h"

void RegistrarSMDesconto(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMDesconto>(server, "TSMDesconto");
}
