// The server class DSCarteiraDigital and the published methods of TSMCarteiraDigital, with their
// parameter names (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/carteira/uSMCarteiraDigital.h"

void RegistrarSMCarteiraDigital(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMCarteiraDigital>(server, "TSMCarteiraDigital");
}
