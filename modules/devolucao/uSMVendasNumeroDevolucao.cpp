// TSMVendas: the refund number for a refund the sales module writes itself (the first substitution
// generation's inline refund on a company change), from the one draw that numbers every refund, so
// that it takes its turn under the same lock row as the confirmations and the automatic refunds.
#include "modules/devolucao/NumeracaoDevolucao.h"
#include "modules/vendas/uSMVendas.h"

std::int32_t TSMVendas::NumeroDevolucao(db::Connection* Conexao)
{
    return devolucao::ProximoNumeroDevolucao(Conexao);
}
