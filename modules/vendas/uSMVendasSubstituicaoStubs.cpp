// Empty steps of the substitution until their own files land.
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"

void TSMVendas::SubstituicaoDependentes(vendas::substituicao::TContexto&) {}
void TSMVendas::SubstituicaoSeguroAntigo(vendas::substituicao::TContexto&) {}
void TSMVendas::SubstituicaoSeguroNovo(vendas::substituicao::TContexto&) {}
void TSMVendas::SubstituicaoCobrancas(vendas::substituicao::TContexto&) {}
