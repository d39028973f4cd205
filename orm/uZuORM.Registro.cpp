// The start-up registration of the entity classes, unit by unit in the order the units start: each
// description is built and checked here, before the service serves anything.
#include "orm/tbAlp.h"
#include "orm/tbBaixaEstoque.Item.h"
#include "orm/tbBaixaEstoque.h"
#include "orm/tbDevolucao.Cancel.h"
#include "orm/tbDevolucao.Item.h"
#include "orm/tbDevolucao.Passagem.h"
#include "orm/tbDevolucao.Saldo.h"
#include "orm/tbDevolucao.h"
#include "orm/tbEncomenda.Devolucao.h"
#include "orm/tbEncomenda.Expedicao.h"
#include "orm/tbEncomenda.h"
#include "orm/tbRemessaEstoque.Item.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.Item.h"
#include "orm/tbRemessaEstoqueCob.Viagem.h"
#include "orm/tbRemessaEstoqueCob.h"

namespace orm {

void RegistrarEntidades()
{
    // Refunds.
    TRegistrarEntidade::Register<TCLDevolucaoCancel>();
    TRegistrarEntidade::Register<TCLDevolucaoPassagem>();
    TRegistrarEntidade::Register<TCLDevolucaoPassagemItem>();
    TRegistrarEntidade::Register<TCLDevolucaoSaldo>();
    TRegistrarEntidade::Register<TCLDevolucao>();
    // Stock remittances and write-offs (the write-off reversal's data is a plain class, not registered).
    TRegistrarEntidade::Register<TCLRemessaEstoqueItem>();
    TRegistrarEntidade::Register<TCLRemessaEstoque>();
    TRegistrarEntidade::Register<TCLRemessaEstoqueCobItem>();
    TRegistrarEntidade::Register<TCLRemessaEstoqueCobViagem>();
    TRegistrarEntidade::Register<TCLRemessaEstoqueCob>();
    TRegistrarEntidade::Register<TCLBaixaEstoqueItem>();
    TRegistrarEntidade::Register<TCLBaixaEstoque>();
    // Vouchers and parcels.
    TRegistrarEntidade::Register<TCLAlp>();
    TRegistrarEntidade::Register<TCLExpedicao>();
    TRegistrarEntidade::Register<TCLEncomendaDevolucao>();
    TRegistrarEntidade::Register<TCLEncomenda>();
}

} // namespace orm
