// The server class DSCAlpOO and the published methods of TSMAlpOO, with their parameter names (the wire
// contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/alp/uSMAlpOO.h"
#include "orm/tbAlp.h"

void PublicarSMAlpOO(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMAlpOO>(server)
        .Method("CarregarAlp", &TSMAlpOO::CarregarAlp, {"pId"})
        .Method("Execute", &TSMAlpOO::Execute, {"pAlp"});
}
