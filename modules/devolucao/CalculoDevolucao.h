#pragma once
// The amounts of one ticket's refund once its facts are read: the fine, the check that the sale's
// payments can still give the amount back, the cash-back part and the split between what the agency
// pays back and what goes back through the invoice or card. No database here: the eligibility check
// reads the facts and the payments and hands them over.
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devolucao {

// One payment of the ticket's sale with what it can still give back, in the order the payment
// routine lists them (that order is the walk's Ordem).
struct TPagamentoDisponivel {
    std::string Tipo;
    rtl::Currency Valor;
    std::int32_t VendaPagamento_Id = 0;
};

// Which pool a payment type feeds (types compared without case): "Cartão de crédito" the invoice;
// a piece of "Cartão de débito,Carteira digital,Dinheiro,Pix" the agency; "Cashback" the cash-back.
enum class TPoolPagamento { Nenhum, Agencia, Fatura, Cashback };
TPoolPagamento PoolDoTipo(const std::string& Tipo);

struct TEntradaDevolucao {
    rtl::Currency TotalPago;        // packet's TotalPago (boarding fee and insurance voucher applied)
    rtl::Currency BaseMulta;        // fare + intermediation + service fee
    bool CobrarMulta = false;
    bool DireitoArrependimento = false;
    std::optional<rtl::Currency> TotalOnline; // the online-sale total, when the ticket has one
    rtl::Currency AgenciaInicial;   // online-sale total of the first ticket of the substitution chain
    std::vector<TPagamentoDisponivel> Pagamentos;
    // Amounts of the sale's payments already taken by the other tickets of the same refund.
    rtl::Currency JaViaAgencia, JaViaFatura, JaCashback;
    bool HabilitaDevolucaoSCD = false;
    bool Solicitacao = false;       // TipoSituacaoDevolucaoDinheiro is "Solicitação": agency share to invoice
    bool Requisitada = false;       // ticket type "02": everything via invoice
};

struct TValoresDevolucao {
    rtl::Currency Multa;
    rtl::Currency TotalDevolver;
    std::optional<rtl::Currency> TotalCashback; // none when no cash-back applies
    rtl::Currency DevolverViaAgencia;
    rtl::Currency DevolverViaFatura;
    bool Credito = false;                       // DevolverViaFatura > 0
};

inline constexpr const char* kMsgPagamentosInsuficientes =
    "O total de pagamentos disponíveis para devolução não é suficiente para completar a transação.";

// The fine and the total to refund, the availability check (kMsgPagamentosInsuficientes, raised as
// it is: the caller adds its prefix), the cash-back part and the split.
TValoresDevolucao CalcularValoresDevolucao(const TEntradaDevolucao& e);

} // namespace devolucao
