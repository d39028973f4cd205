// The server class DSCPrincipal and the published methods of TSMPrincipal, with their parameter names
// (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/principal/uSMPrincipal.h"

void RegistrarSMPrincipal(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMPrincipal>(server, "TSMPrincipal")
        // Boarding-fee tickets
        .Method("VerificarEmissaoTaxaVirtual", &TSMPrincipal::VerificarEmissaoTaxaVirtual,
                {"pEmpresa", "pAgenciaEmbarque", "pAgenciaEmitente"});
}
