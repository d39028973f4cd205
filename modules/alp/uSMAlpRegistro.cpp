// The server class DSCAlp and the published methods of TSMAlp, with their parameter names (the wire
// contract with the point of sale). BuscarPassagemAtend and VerificarPassagemPendenteCX take a
// connection, which does not travel, and are not published.
#include "host/ServerClasses.h"
#include "modules/alp/uSMAlp.h"

void RegistrarSMAlp(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMAlp>(server)
        // Passengers
        .Method("CarregarPassageirosRequisitadaItinerario", &TSMAlp::CarregarPassageirosRequisitadaItinerario,
                {"AlpPassagem_Id"});
}
