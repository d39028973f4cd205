// Temporary stand-in of the insurance cancellation step until the cancellation steps land.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/rtl/Exceptions.h"

// Records the cancellation of a voucher's insurance policy at most once: it takes the voucher's
// first policy by Id, returns without writing when there is none or it is already cancelled, and
// otherwise inserts one row.
void TSMVendas::CancelamentoSeguroViagem(std::int32_t Voucher_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Locks the policy row, so a second session waits here before it looks for an existing
    // cancellation.
    const std::int32_t seguro = vendas::Consultar<std::int32_t>(
        c, "SELECT Id FROM SeguroViagemPassagem WHERE Passagem_Id = :Id ORDER BY Id LIMIT 1 FOR UPDATE",
        {{"Id", Voucher_Id}}, "Id");
    if (seguro == 0 ||
        vendas::Existe(c, "SELECT 1 FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = :Id",
                       {{"Id", seguro}}))
        return;
    try {
        vendas::Executar(c, "INSERT INTO SeguroViagemPassagemCancelamento (SeguroViagemPassagem_Id) VALUES (:Id)",
                         {{"Id", seguro}});
    } catch (const rtl::EDatabaseError& e) {
        GerarErro(std::string("Erro ao inserir cancelamento do seguro viagem: ") + e.what());
    }
}
