// TSMPrincipal: life cycle and the answers forwarded to the service object.
#include "modules/principal/uSMPrincipal.h"

#include "host/uSMContainer.h"

TSMPrincipal::TSMPrincipal() = default;

TSMPrincipal::~TSMPrincipal() { DSServerModuleDestroy(); }

void TSMPrincipal::DSServerModuleDestroy() {}

bool TSMPrincipal::VerificarEmissaoTaxaVirtual(const std::string& pEmpresa, const std::string& pAgenciaEmbarque,
                                               const std::string& pAgenciaEmitente)
{
    return KorvaneServidor->VerificarEmissaoTaxaVirtual(pEmpresa, pAgenciaEmbarque, pAgenciaEmitente);
}
