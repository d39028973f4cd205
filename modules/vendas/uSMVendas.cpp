// TSMVendas: life cycle.
#include "modules/vendas/uSMVendas.h"

TSMVendas::TSMVendas() = default;

TSMVendas::~TSMVendas() { DSServerModuleDestroy(); }

// Every query of the module belongs to one call and is freed by it, so there is nothing left open.
void TSMVendas::DSServerModuleDestroy() {}
