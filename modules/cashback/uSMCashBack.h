#pragma once
// TSMCashBack: cash-back in the customer's digital wallet. It finds the cash-back rule of a leg,
// credits a ticket's cash-back as a wallet item of type "Cashback" with its link to the rule and the
// ticket, gives cash-back back when a ticket paid from the wallet is refunded or a sale is undone, and
// reports a wallet's cash-back balances and history. Clients reach it as DSCashBack; the sale and the
// refund modules create it in process in the same session and call it directly. It has no state.
//
// Conventions of every method:
//   - every value from the caller is bound as a statement parameter;
//   - each write runs in a level of its own on the session's write connection: a transaction, or a
//     savepoint inside the caller's transaction; a failure rolls back that level only and raises, so
//     an item is never left without its link;
//   - writes to one wallet are serialised by its CarteiraDigital row, taken FOR UPDATE first, and the
//     rows a write decides on are read with locking reads, so two sessions doing the same credit or
//     give-back at once leave it done once.
//
// Families: the rule look-up and the credit (uSMCashBackCredito.cpp), the give-backs
// (uSMCashBackEstorno.cpp), balances and history (uSMCashBackSaldo.cpp). The server class and its
// published methods are registered in uSMCashBackRegistro.cpp.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string_view>

class TCashBack;
class TConsCashBak;
class TGerarCashback;

class TSMCashBack : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMCashBack";

    TSMCashBack();
    ~TSMCashBack() override;

    // ---- Rule look-up and credit ---------------------------------------------------------------
    // The rule of the leg (Proc_ConsCashback) when an agency may grant it; CashBack is always a new
    // object, filled only when the result is true.
    bool ConsultarCashBack(std::shared_ptr<TConsCashBak>& pParam, rpc::Out<std::shared_ptr<TCashBack>>& CashBack);
    // Credits pParam.Valor, rounded to cents (a tie to the even cent), as the ticket's cash-back item
    // with its link; an item and link already there for the same request are reused. True when done.
    bool GerarCreditoDigitalCashBack(std::shared_ptr<TGerarCashback>& pParam);

    // ---- Give-backs ------------------------------------------------------------------------------
    // A ticket refund paid back from the wallet: each spent cash-back item of the refunded payments
    // comes back as a new item of the refunded amount, once per refund and item. AtivarTransacao is
    // kept for the callers; the method always writes in a level of its own.
    void EstornarCashback(bool AtivarTransacao, std::int32_t pDevolucao_Id, std::int32_t pSeccionamento_Id,
                          std::int32_t pUsuario_Id);
    // Undone sales (column Venda_Id of the packet): each spent cash-back item of a sale's wallet
    // payments not yet given back comes back as a new item of the payment's amount.
    void EstornarCreditoDigitalCashBack(const rtl::Variant& cdsCashback, bool AtivarTransacao,
                                        std::int32_t pSeccionamento_Id, std::int32_t pUsuario_Id);

    // ---- Balances and history (read connection) ------------------------------------------------
    // The four sums over the wallet's cash-back items registered in the period (dates inclusive).
    void ConsultarSaldoCashback(std::int32_t pCarteiraDigital_Id, rtl::TDateTime pDataInicial,
                                rtl::TDateTime pDataFinal, rpc::Out<rtl::Currency>& pValorUtilizado,
                                rpc::Out<rtl::Currency>& pValorVencido, rpc::Out<rtl::Currency>& pValorBloqueado,
                                rpc::Out<rtl::Currency>& pValorDisponivel);
    // The wallet's cash-back movements of the period as a data packet, with the available and blocked
    // balances registered before it.
    rtl::Variant ConsultarHistoricoCashback(std::int32_t pCarteiraDigital_Id, rtl::TDateTime pDataInicial,
                                            rtl::TDateTime pDataFinal,
                                            rpc::Out<rtl::Currency>& pSaldoDisponivelAnterior,
                                            rpc::Out<rtl::Currency>& pSaldoBloqueadoAnterior);
};

// Registers the server class DSCashBack (module TSMCashBack) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMCashBack(rpc::TDSServer& server);
