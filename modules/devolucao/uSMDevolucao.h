#pragma once
// TSMDevolucao: the refunds module. For now it holds the permission check of client actions that the
// refund screens ask, on the session's read connection (the rule in host/uPermissao.h).
// One instance per client session.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
class TDSServer;
}
class TSessao;

class TSMDevolucao : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMDevolucao";

    // Whether the user may use the action `Permissao`, under the user's own profile; a user without a
    // profile raises "não foi possível determinar o perfil do Usuário!" and "Tente novamente por
    // favor." on two lines.
    bool VerificarPermissao(const std::string& Permissao, std::int32_t User_Id);

    // ---- Refund split: what a ticket's payments can still give back (uSMDevolucaoPagamentos.cpp;
    // the split itself in RateioReembolso.h) ----------------------------------------------------------
    // On the read connection, summed by payment kind: cash, PIX and debit card into ValorDinheiro,
    // credit card into ValorCredito, cash-back into ValorCashback, the digital wallet into
    // ValorCarteiraDigital. Failures raise "Erro ao verificar total de pagamento a devolver
    // disponível: " + the message.
    void ConsultarPagamentosDisponiveis(std::int32_t pPassagem_Id, rpc::Out<rtl::Currency>& ValorDinheiro,
                                        rpc::Out<rtl::Currency>& ValorCredito, rpc::Out<rtl::Currency>& ValorCashback,
                                        rpc::Out<rtl::Currency>& ValorCarteiraDigital);
    // ---- end of the refund split ------------------------------------------------------------------------

    // ---- Refund follow-up: reversal, balance payout, protocol and type (uSMDevolucaoAcompanhamento.cpp),
    // request e-mail and payout receipt (uSMDevolucaoRecibos.cpp; statements in ReciboDevolucaoSql.h) ----
    // Reverses a refund in one transaction: its tickets (and the ticket each links as principal) back to
    // "N" with a history text, and a reversal row. A refund already reversed is refused under the
    // refund's row lock.
    bool EstornarDevolucao(std::int32_t pDevolucao_Id, std::int32_t pNumero, const std::string& pObs,
                           const std::shared_ptr<TSessao>& Sessao);
    // Records that the agency of Sessao paid the refund's balance today; a balance already paid or
    // already in a cash-up is refused. Of two payouts at once one pays, the other hears the refusal.
    bool DevolverSaldoCliente(std::int32_t pDevolucao_Id, const std::shared_ptr<TSessao>& Sessao);
    // Queues the refund request e-mail in the outbox; a refund without items queues nothing.
    bool GerarEmailDevolucao(std::int32_t pDevolucao_Id);
    // The balance-payout receipt packet of the refund's latest balance row (read connection).
    rtl::Variant ImprimirReciboPagamento(std::int32_t pDevolucao_Id);
    // The refund's protocol text; empty when it has none or there is no such refund.
    std::string ProtocoloDevolucao(std::int32_t pDevolucao_Id);
    // The description of a refund type open to agencies; else "Tipo de devolução não disponível.".
    std::string TipoDeDevolucao(std::int32_t pTipo_Id);
    // ---- end of the refund follow-up --------------------------------------------------------------------
};

void RegistrarSMDevolucao(rpc::TDSServer& server);
