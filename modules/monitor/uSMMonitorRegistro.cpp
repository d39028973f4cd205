// The server class DSCMonitor and the published methods of TSMMonitor (the wire contract with the
// monitoring program).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/monitor/uSMMonitor.h"

#include <boost/json.hpp>

// Binds each published name to its member function. The quoted text is what callers use, so a C++
// method can be renamed freely while changing the text breaks the monitoring program. The empty
// braces fit methods that take no parameters; a new probe has to be added to this chain to be
// published.
void RegistrarSMMonitor(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMMonitor>(server)
        .Method("Ativo", &TSMMonitor::Ativo, {})
        .Method("RetornaTempoAtivo", &TSMMonitor::RetornaTempoAtivo, {})
        .Method("RetornaBancoGravacao", &TSMMonitor::RetornaBancoGravacao, {})
        .Method("RetornaBancoLeitura", &TSMMonitor::RetornaBancoLeitura, {})
        .Method("RetornaDadosVersao", &TSMMonitor::RetornaDadosVersao, {})
        .Method("RetornaQtConexaoGravacao", &TSMMonitor::RetornaQtConexaoGravacao, {})
        .Method("RetornaQtConexaoLeitura", &TSMMonitor::RetornaQtConexaoLeitura, {})
        .Method("RetornaUsuariosConectados", &TSMMonitor::RetornaUsuariosConectados, {})
        .Method("RetornaVersoesConectadas", &TSMMonitor::RetornaVersoesConectadas, {})
        .Method("TesteBancoDados", &TSMMonitor::TesteBancoDados, {});
}
