// TSMPagamento: life cycle. Every query belongs to one call and is freed by it.
#include "modules/pagamento/uSMPagamento.h"

#include "modules/pagamento/LogTEF.h"

TSMPagamento::TSMPagamento() = default;

TSMPagamento::~TSMPagamento() = default;

void TSMPagamento::GravarLogTEF(const std::string& Texto) { pagamento::GravarLogTEF(Texto); }
