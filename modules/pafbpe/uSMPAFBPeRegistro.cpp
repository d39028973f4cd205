// The server class DSPAFBPe and the published methods of TSMPAFBPe, with their parameter names (the
// wire contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/pafbpe/uSMPAFBPe.h"

#include <string>
#include <vector>

void RegistrarSMPAFBPe(rpc::TDSServer& server)
{
    const std::vector<std::string> periodo = {"FAgencia", "FEmpresa_Codigo", "FDataInicial", "FDataFinal", "IdPAF"};
    host::CreateServerClass<TSMPAFBPe>(server)
        // Registers of a period at an agency
        .Method("PAFBPe_A2", &TSMPAFBPe::PAFBPe_A2, periodo)
        .Method("PAFBPe_D2", &TSMPAFBPe::PAFBPe_D2, periodo)
        .Method("PAFBPe_D3", &TSMPAFBPe::PAFBPe_D3, periodo)
        .Method("PAFBPe_F2", &TSMPAFBPe::PAFBPe_F2, periodo)
        .Method("PAFBPe_F3", &TSMPAFBPe::PAFBPe_F3, periodo)
        .Method("PAFBPe_F4", &TSMPAFBPe::PAFBPe_F4, periodo)
        .Method("PAFBPe_J1", &TSMPAFBPe::PAFBPe_J1, periodo)
        .Method("PAFBPe_J2", &TSMPAFBPe::PAFBPe_J2, periodo)
        .Method("PAFBPe_L2", &TSMPAFBPe::PAFBPe_L2, periodo)
        .Method("PAFBPe_M2", &TSMPAFBPe::PAFBPe_M2, periodo)
        .Method("PAFBPe_T2", &TSMPAFBPe::PAFBPe_T2, periodo)
        .Method("W4", &TSMPAFBPe::W4, periodo)
        // The P2 price table
        .Method("PAFBPe_P2", &TSMPAFBPe::PAFBPe_P2, {"pEmpresa", "pUF"})
        // Reports
        .Method("CupomDeEmbarque", &TSMPAFBPe::CupomDeEmbarque,
                {"FAgencia", "FIdTerminal", "FDataInicial", "FDataFinal", "AGratuito", "AFiltroLinha", "AEmpresa_Codigo"})
        .Method("VendasIdentificadasPorCNPJ_CPF", &TSMPAFBPe::VendasIdentificadasPorCNPJ_CPF,
                {"FAgencia", "FDocumento", "FMes", "FAno", "sEmpresa"});
}
