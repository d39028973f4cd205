#include "modules/desconto/uSMDesconto.h"

#include "common/ZuDialogs.h"

TSMDesconto::TSMDesconto() = default;

TSMDesconto::~TSMDesconto() { DSServerModuleDestroy(); }

// Every query of the module belongs to one call and is freed by it, so there is nothing left open.
void TSMDesconto::DSServerModuleDestroy() {}

