// TSMPagamento: life cycle. Every query belongs to one call and is freed by it.
#include "modules/pagamento/uSMPagamento.h"

TSMPagamento::TSMPagamento() = default;

TSMPagamento::~TSMPagamento() = default;
