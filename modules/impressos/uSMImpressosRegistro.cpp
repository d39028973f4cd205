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
        .Method("ValidadeImpresso", &TSMImpressos::ValidadeImpresso, {"Empresa", "Modelo", "Serie", "Numero"})
        .Method("VerificarSubTipoImpresso", &TSMImpressos::VerificarSubTipoImpresso, {"Empresa", "Modelo", "Serie"})
        .Method("ImpressoBloqueadoVenda", &TSMImpressos::ImpressoBloqueadoVenda, {"Empresa", "Modelo", "Serie"})
        .Method("VerificarProdutoImpressora", &TSMImpressos::VerificarProdutoImpressora,
                {"Terminal_Id", "Empresa", "Serie", "Modelo"})
        .Method("SeccionamentoDisponivelImpresso", &TSMImpressos::SeccionamentoDisponivelImpresso,
                {"pEmpresa", "pModelo", "pSerie", "pBilhete", "sSeccionamento_Codigo", "sSeccionamento_Nome"})
        // Fiscal printers
        .Method("SerieECF", &TSMImpressos::SerieECF, {"pSeccionamento_Codigo", "pEmpresa", "pPDV"});
}
