#pragma once
// TSMPrincipal: the main session module of the point of sale. One instance per client session; other
// modules create one for a call when they need one of its answers.
//
// Conventions: the module keeps no query or connection between calls; the shared business facts it
// answers are those of the service object (KorvaneServidor), asked in the calling session.
#include "platform/rpc/Session.h"

#include <string>

class TSMPrincipal : public rpc::TDSServerModule {
public:
    TSMPrincipal();
    ~TSMPrincipal() override;

    // Nothing is held between calls: nothing to close.
    void DSServerModuleDestroy();

    // ---- Boarding-fee tickets -----------------------------------------------------------------------
    // Whether the company has an active electronic turnstile at the agency that counts (the issuing
    // agency or the boarding agency, by the parameter HabilitarCatracaEletronicaEmitente).
    bool VerificarEmissaoTaxaVirtual(const std::string& pEmpresa, const std::string& pAgenciaEmbarque,
                                     const std::string& pAgenciaEmitente);
};

// Registers the server class DSCPrincipal (module TSMPrincipal) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPrincipal(rpc::TDSServer& server);
