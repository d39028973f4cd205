#include "modules/encomendas/uSMEncomendas.h"

#include "modules/principal/uSMPrincipal.h"

TSMEncomendas::TSMEncomendas()
{
    MontarProvider();
    RegisterProvider("dtspEncomenda", &dtspEncomenda);
    DSServerModuleCreate();
}

TSMEncomendas::~TSMEncomendas() { DSServerModuleDestroy(); }

TSMPrincipal& TSMEncomendas::SMPrincipal()
{
    if (!FSMPrincipal) FSMPrincipal = std::make_unique<TSMPrincipal>();
    return *FSMPrincipal;
}
