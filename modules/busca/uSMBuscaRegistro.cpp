// The server class DSCBusca and the published methods of TSMBusca, with their parameter names (the wire
// contract with the point of sale). The provider DSPBusca is reached through the provider calls every
// server class carries (AS_GetRecords with the SQL text as the owner data).
#include "host/ServerClasses.h"
#include "modules/busca/uSMBusca.h"

void RegistrarSMBusca(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMBusca>(server)
        .Method("ConsultarHistoricoPessoa", &TSMBusca::ConsultarHistoricoPessoa, {"CPF_CNPJ"});
}
