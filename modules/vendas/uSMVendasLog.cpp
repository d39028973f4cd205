// TSMVendas.Log: one stamped line appended to a text log of the caller's choice (the automatic refunds'
// day log and the substitutions'). The process-wide TLog writer serialises the appends of every
// thread per file.
#include "common/Logs.Register.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"

#include <exception>
#include <string>

void TSMVendas::Log(const std::string& pMensagem, const std::string& pArquivo)
{
    try {
        if (!TLog::Instance()->WriteLog(pArquivo, pMensagem, true, false, true))
            KorvaneServidor->InserirLog("TSMVendas.Log: " + pArquivo + " não pôde ser criado");
    } catch (const std::exception& e) {
        // A busy or broken log file never fails the operation that writes to it.
        KorvaneServidor->InserirLog("TSMVendas.Log: " + pArquivo + ": " + e.what());
    }
}
