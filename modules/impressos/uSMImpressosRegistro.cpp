// The server class DSCImpressos and the published methods of TSMImpressos, with their parameter names
// (the wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/impressos/uSMImpressos.h"

void RegistrarSMImpressos(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMImpressos>(server)
        // Printed-form stock
        .Method("MarcarImpressoUtilizado", &TSMImpressos::MarcarImpressoUtilizado,
                {"Empresa", "Modelo", "Serie", "Numero", "Utilizado"});
}
