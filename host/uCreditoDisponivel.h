#pragma once
// The one rule of a spendable wallet credit, used by every spender (the sale payments, the agency
// withdrawal), the wallet's lists and the cash-back balance.
//
// A credit (CarteiraDigitalItem, alias I) is spendable when its Utilizado is "Não" (the column
// ignores case and accents: "NÃO" counts), its DataValidade is the database's today or later (a
// credit without a validity is not spendable) and, for a "Cashback" credit, it has an active
// cash-back detail (CarteiraDigitalItemCashback.Ativo = 1); other kinds need no detail.
//
// A locking read (travar) locks the credits it returns, their wallet and their detail, and reads
// them as committed, whatever the transaction read before: the detail's subquery carries a lock of
// its own, since the lock of an outer SELECT does not reach a nested one. The writers of a wallet's
// credits take the wallet's row first (TravarCarteiraDigital), then its credits.
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// How a selection reads its rows: a plain read, or a locking read (FOR UPDATE) for a spender.
enum class LeituraCredito { Simples, Travada };

// The spendable condition on a credit aliased I, for a WHERE or a CASE.
std::string CondicaoCreditoDisponivel(LeituraCredito leitura);

// Which credits a selection looks at: the person's (parameter :Pessoa_Id) or one credit of a wallet
// (:CarteiraDigital_Id, :CarteiraDigitalItem_Id).
enum class EscopoCredito { Pessoa, Credito };

// The spendable credits of the scope, in the order a payment spends them (latest validity first,
// then as registered), one row per credit, with `colunas` as the select list. Aliases: CD the wallet,
// I the credit, L its first active cash-back detail (NULL when it has none). Parameter
// :SomenteCashback 1 keeps only "Cashback" credits, 0 every kind.
std::string SelecaoCreditosDisponiveis(const std::string& colunas, EscopoCredito escopo, LeituraCredito leitura);

// A spendable credit as a locking read returned it, with what a leftover credit copies from it.
struct CreditoDisponivel {
    std::int32_t CarteiraDigital_Id = 0;
    std::int32_t CarteiraDigitalItem_Id = 0;
    std::string Tipo;
    rtl::Currency Valor;
    rtl::Variant Referencia_Id;
    rtl::Variant DataValidade;
    // The first active cash-back detail; Detalhe_Id 0 when the credit has none.
    std::int32_t Detalhe_Id = 0;
    rtl::Variant Cashback_Id;
    rtl::Variant Passagem_Id;
    rtl::Variant Percentual;
};

// Takes a wallet's row FOR UPDATE on the session's write connection; false when there is no such
// wallet.
bool TravarCarteiraDigital(std::int32_t CarteiraDigital_Id);

// The person's wallets, then their spendable credits, locked on the session's write connection, in
// spending order; only "Cashback" credits with somenteCashback.
std::vector<CreditoDisponivel> TravarCreditosDaPessoa(std::int32_t Pessoa_Id, bool somenteCashback);

// The wallet, then the credit of it, locked on the session's write connection; none when the credit
// is not a spendable credit of that wallet.
std::optional<CreditoDisponivel> TravarCreditoDaCarteira(std::int32_t CarteiraDigital_Id,
                                                         std::int32_t CarteiraDigitalItem_Id);

} // namespace host
