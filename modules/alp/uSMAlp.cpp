// TSMAlp: life cycle. The module owns a look-up module, and the queries and the provider of the ALP
// record (uSMAlpCadastro.cpp).
#include "modules/alp/uSMAlp.h"

#include "modules/evento/uSMEvento.h"

TSMAlp::TSMAlp() : FSMevento(std::make_unique<TSMEvento>())
{
    MontarProviderAlp();
    RegisterProvider("dspAlp", &dspAlp);
    DSServerModuleCreate();
}

TSMAlp::~TSMAlp() { DSServerModuleDestroy(); }
