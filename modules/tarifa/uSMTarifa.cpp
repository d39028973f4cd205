#include "modules/tarifa/uSMTarifa.h"

TSMTarifa::TSMTarifa() = default;

TSMTarifa::~TSMTarifa() { DSServerModuleDestroy(); }

// Every query and fare component of the module belongs to one call and is freed by it, so there is
// nothing left open.
void TSMTarifa::DSServerModuleDestroy() {}
