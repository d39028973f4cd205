// TSMPrincipal: life cycle and the answers forwarded to the service object.
#include "modules/principal/uSMPrincipal.h"

#include "host/uSMContainer.h"

TSMPrincipal::TSMPrincipal()
{
    MontarDSPParametro();
    RegisterProvider("DSPParametro", &DSPParametro);
}

TSMPrincipal::~TSMPrincipal() { DSServerModuleDestroy(); }

void TSMPrincipal::DSServerModuleDestroy()
{
    // Each query has its own try, so a failure to close the first does not leave the second open.
    // Nothing may escape, because the destructor calls this and an exception leaving a destructor
    // ends the process.
    for (db::Query* q : {&QParametro, &QSeccionmanento})
        try {
            q->Close();
        } catch (...) {
        }
}

bool TSMPrincipal::VerificarEmissaoTaxaVirtual(const std::string& pEmpresa, const std::string& pAgenciaEmbarque,
                                               const std::string& pAgenciaEmitente)
{
    return KorvaneServidor->VerificarEmissaoTaxaVirtual(pEmpresa, pAgenciaEmbarque, pAgenciaEmitente);
}
