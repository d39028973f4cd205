/*
 * Creates the TSMPrincipal helper on first use and keeps it for the module's lifetime.
 */
#include "modules/encomendas/uSMEncomendas.h"

#include "modules/principal/uSMPrincipal.h"

TSMEncomendas::TSMEncomendas() = default;

// Defined here because destroying the unique_ptr needs the complete TSMPrincipal type.
TSMEncomendas::~TSMEncomendas() = default;

TSMPrincipal& TSMEncomendas::SMPrincipal()
{
    if (!FSMPrincipal) FSMPrincipal = std::make_unique<TSMPrincipal>();
    return *FSMPrincipal;
}
