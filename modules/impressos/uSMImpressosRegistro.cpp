// The server class DSCImpressos and the published methods of TSMImpressos, with their parameter names
// (the wire contract with the point of sale).
#include "common/uTipo/ImpressoraFiscal.h"
#include "host/ServerClasses.h"
#include "modules/impressos/uSMImpressos.h"

void RegistrarSMImpressos(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMImpressos>(server)
        // Printed-form stock
        .Method("MarcarImpressoUtilizado", &TSMImpressos::MarcarImpressoUtilizado,
                {"Empresa", "Modelo", "Serie", "Numero", "Utilizado"})
        // Fiscal printers
        .Method("SerieECF", &TSMImpressos::SerieECF, {"pSeccionamento_Codigo", "pEmpresa", "pPDV"});
}
