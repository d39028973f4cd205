// The server class DSReportsGenerator and the published methods of TSMReportsGenerator (the wire
// contract with the point of sale).
#include "host/ServerClasses.h"
#include "modules/reports/uSMReportsGenerator.h"

#include <boost/json.hpp>

void RegistrarSMReportsGenerator(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMReportsGenerator>(server)
        // Report definitions
        .Method("BuscarConfiguracaoRelatorio", &TSMReportsGenerator::BuscarConfiguracaoRelatorio, {"Relatorio_Numero"})
        .Method("BuscarConfiguracaoCampos", &TSMReportsGenerator::BuscarConfiguracaoCampos, {"Relatorio_Codigo"});
}
