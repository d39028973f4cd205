#pragma once
// The split of a refunded ticket over its sale's payments: one VendaPagamentoReembolso row per payment
// and amount, so that the finance side knows which payment gives back how much. The refund
// confirmations call it once per ticket inside their transaction, on the session's write connection;
// the payments come from Proc_ConsDevolucaoPagamento on that connection, which already subtracts what
// the refund's earlier tickets took in the same transaction and locks the payments while it reads.
//
// Modes (setting TipoSituacaoDevolucaoDinheiro): exactly "Solicitação" is request mode, where the
// whole amount (agency + invoice) is spread over any payment; any other value is kind mode, where the
// agency amount goes to the agency kinds and the invoice amount to "Cartão de crédito". Cash-back goes
// to "Cashback" payments in both. What no payment can take stays unattributed (online sales have no
// payment of their own).
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TContaReembolso;

namespace devolucao {

// The members of the family differ in what they write and book.
struct MembroRateio {
    bool GravaItem = false;           // writes DevolucaoPassagemItem_Id
    bool ReservaContaSolicitacao = false; // books the refund account on every row in request mode
    bool RecentePrimeiro = true;      // payments newest first (VendaPagamento_Id descending), then Ordem
                                      // and ValorDisponivel descending; else Ordem, ValorDisponivel descending
    bool SomenteModoTipo = false;     // kind mode whatever the setting says (the setting is not read)
    bool ReservaContaCredito = false; // in kind mode books the refund account on every "Cartão de crédito" row
};
inline constexpr MembroRateio kRateioV4{true, true};
inline constexpr MembroRateio kRateioV3{false, false};
// The automatic refunds of substitutions, one member per generation.
inline constexpr MembroRateio kRateioAutomatico{false, false, false, true, false};
inline constexpr MembroRateio kRateioAutomaticoV2{false, false, false, false, false};
inline constexpr MembroRateio kRateioAutomaticoV3{true, true, false, false, true};

// Receives the progress lines of a split (the automatic refunds write them into their day log).
using LogRateio = std::function<void(const std::string&)>;

// A payment that can still give money back (a row of Proc_ConsDevolucaoPagamento).
struct PagamentoDisponivel {
    std::int32_t VendaPagamento_Id = 0;
    std::string Tipo;
    rtl::Currency ValorDisponivel;
};

// An amount taken from a payment.
struct ParcelaRateio {
    std::int32_t VendaPagamento_Id = 0;
    rtl::Currency Valor;
    bool Fatura = false; // taken from the invoice amount in kind mode
};

// The amounts of one ticket to spread.
struct ValoresDevolver {
    rtl::Currency ViaAgencia;
    rtl::Currency ViaFatura;
    rtl::Currency Cashback;
};

// "Dinheiro", "Pix", "Cartão de débito", "Carteira digital" (the amount goes back at the agency): the
// upper-cased kind occurs within the upper-cased list; an empty kind is none.
bool TipoPagamentoAgencia(std::string_view tipo);
bool TipoPagamentoCredito(std::string_view tipo);   // "Cartão de crédito", without case
bool TipoPagamentoCashback(std::string_view tipo);  // "Cashback", without case

// The split itself over payments already in their order: each payment takes, in turn, as much of the
// remainders it may take as it has available. No row is zero or above the payment's available value.
// With `log`, each payment, each row and the remainder after it are described (amounts "#,##0.00").
std::vector<ParcelaRateio> RatearValores(const std::vector<PagamentoDisponivel>& pagamentos, bool solicitacao,
                                         const ValoresDevolver& valores, const LogRateio& log = nullptr);

// The ticket's payments from Proc_ConsDevolucaoPagamento on the session's write connection, in the
// member's order (MembroRateio::RecentePrimeiro).
std::vector<PagamentoDisponivel> PagamentosDaPassagem(std::int32_t Passagem_Id, bool recentePrimeiro = true);

// The two settings the split reads (TipoSituacaoDevolucaoDinheiro unless the member is kind mode only,
// and HabilitaDevolucaoContaReembolso for a member that books in the mode read), for a caller that
// splits several tickets in one call and reads them once.
struct ConfiguracaoRateio {
    bool Solicitacao = false;   // request mode
    bool ReservarConta = false; // rows book the refund account: every row in request mode, the invoice
                                // (card) rows in kind mode
};
ConfiguracaoRateio LerConfiguracaoRateio(const MembroRateio& membro);

// Writes the rows of the split of the given payments (the part shared by both entry points below).
void GravarRateio(const MembroRateio& membro, const ConfiguracaoRateio& configuracao,
                  const std::vector<PagamentoDisponivel>& pagamentos, std::int32_t DevolucaoPassagem_Id,
                  std::int32_t DevolucaoPassagemItem_Id, const ValoresDevolver& valores,
                  const std::shared_ptr<TContaReembolso>& ContaReembolso, const LogRateio& log = nullptr);

} // namespace devolucao

// Writes the split of one refunded ticket (refund DevolucaoPassagem_Id, item DevolucaoPassagemItem_Id)
// in the caller's transaction. In request mode with HabilitaDevolucaoContaReembolso, members that book
// need the refund account (a missing one raises the parameter message); each row written is handed to
// TSMPagamento.GravarVendaPagamentoReembolso with the account pointing at it (the third automatic
// member also books kind-mode card rows, and needs the account when it writes one). Database errors
// and the setting reader's messages propagate to the caller, which rolls back. With `log` the split
// describes itself line by line.
void RatearReembolsoPagamentos(const devolucao::MembroRateio& membro, std::int32_t DevolucaoPassagem_Id,
                               std::int32_t DevolucaoPassagemItem_Id, std::int32_t Passagem_Id,
                               rtl::Currency DevolverViaAgencia, rtl::Currency DevolverViaFatura,
                               rtl::Currency TotalCashback, const std::shared_ptr<TContaReembolso>& ContaReembolso,
                               const devolucao::LogRateio& log = nullptr);

// The same with the settings already read (LerConfiguracaoRateio), for the confirmations of several
// tickets: the payments are read here as above.
void RatearReembolsoPagamentos(const devolucao::MembroRateio& membro, const devolucao::ConfiguracaoRateio& configuracao,
                               std::int32_t DevolucaoPassagem_Id, std::int32_t DevolucaoPassagemItem_Id,
                               std::int32_t Passagem_Id, const devolucao::ValoresDevolver& valores,
                               const std::shared_ptr<TContaReembolso>& ContaReembolso);
