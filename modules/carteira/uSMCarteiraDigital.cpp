// TSMCarteiraDigital: life cycle. Every query belongs to one call and is freed by it.
#include "modules/carteira/uSMCarteiraDigital.h"

TSMCarteiraDigital::TSMCarteiraDigital() = default;

TSMCarteiraDigital::~TSMCarteiraDigital() = default;
