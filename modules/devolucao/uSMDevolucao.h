#pragma once
// TSMDevolucao: the refunds module. For now it holds the permission check of client actions that the
// refund screens ask, on the session's read connection (the rule in host/uPermissao.h).
// One instance per client session.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace rpc {
class TDSServer;
template <class T>
class Out; // platform/rpc/Out.h
}
class TCLDevolucao; // orm/tbDevolucao.h
class TContaReembolso;
class TDevolucaoPassagemV2;
class TSessao; // common/uTipo/Comum.h

class TSMDevolucao : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMDevolucao";

    // Whether the user may use the action `Permissao`, under the user's own profile; a user without a
    // profile raises "não foi possível determinar o perfil do Usuário!" and "Tente novamente por
    // favor." on two lines.
    bool VerificarPermissao(const std::string& Permissao, std::int32_t User_Id);

    // ---- Refund eligibility and amounts (uSMDevolucaoElegibilidade.cpp, uSMDevolucaoVerificacoes.cpp) ----
    // Whether the ticket of that identity (or every leg of its multi-leg sale) may be refunded and for
    // how much: the refusal rules in order (each raises its message), then one packet row per ticket
    // with the fare parts, the fine, the amount to refund and its split (PacoteDevolucao.h).
    // DevolverViaAgencia, DevolverViaFatura and TotalEmCashback: what the other tickets of the same
    // refund already take of the sale's payments. The out flags come back false (the packet carries
    // them); cdsCashback receives an empty packet with the one field Venda_Id.
    rtl::Variant VerificarPassagem(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                   const std::string& pBilhete, rpc::Out<bool>& TemPagtoCartaoCredito,
                                   rpc::Out<bool>& TemPagtoCupomDesconto, bool CobrarMulta, bool DevolverTaxaEmbarque,
                                   rtl::Currency DevolverViaAgencia, rtl::Currency DevolverViaFatura,
                                   rtl::Currency TotalEmCashback, std::shared_ptr<TSessao>& pSessao,
                                   rtl::Variant& cdsCashback);
    // The second generation: 58 fields, other regret channels, the free youth and disability passes,
    // the SCD permission for internet tickets, and with ePermitirGerarDevolucao the agency share
    // stays with the agency under "Solicitação".
    rtl::Variant VerificarPassagemV1(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                     const std::string& pBilhete, rpc::Out<bool>& TemPagtoCartaoCredito,
                                     rpc::Out<bool>& TemPagtoCupomDesconto, bool CobrarMulta, bool DevolverTaxaEmbarque,
                                     rtl::Currency DevolverViaAgencia, rtl::Currency DevolverViaFatura,
                                     rtl::Currency TotalEmCashback, std::shared_ptr<TSessao>& pSessao,
                                     rtl::Variant& cdsCashback, bool ePermitirGerarDevolucao);
    // The problem tickets of a stored refund (cancelled, refunded, or with a flag), and the same with
    // the marked-trip flag for tickets whose trip is marked.
    rtl::Variant VerificarPassagens(std::int32_t pDevolucao_Id);
    rtl::Variant VerificarPassagensMarcadas(std::int32_t pDevolucao_Id);
    // The round-trip pair of each ticket id (JSON array of ids as text): outward then return ticket.
    rtl::Variant VerificarVendaCasada(const std::string& pPassagens);

    // ---- Refund confirmation (uSMDevolucaoConfirmacao.cpp; the generations in GeracaoDevolucao.h) ----
    // The refund of the tickets of cdsDados (the rows of the eligibility packet) in one transaction of
    // the session's write connection: header, items, the tickets "D" with their history notes and
    // linked tickets, insurance, the split over the sale's payments, requisition credit, branded-card
    // row, number, fine vouchers, wallet credit and cash-back reversal; the request e-mail and the BPe
    // cancellation events after the commit. The rows' tickets are locked in ascending id before the
    // duplicate check; a ticket no longer "N" under the lock is refused. Result: the refund's id. Any
    // failure before the commit leaves nothing and raises "Erro ao gravar a devolução de passagem: " +
    // its message. cdsCashback is not read.
    std::int32_t ConfirmarDevolucaoPassagemV4(const rtl::Variant& cdsDados, const rtl::Variant& cdsCashback,
                                              const std::shared_ptr<TSessao>& pSessao,
                                              const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2,
                                              const std::shared_ptr<TContaReembolso>& pContaReembolso);
    std::int32_t ConfirmarDevolucaoPassagemV3(const rtl::Variant& cdsDados, const rtl::Variant& cdsCashback,
                                              const std::shared_ptr<TSessao>& pSessao,
                                              const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2);
    std::int32_t ConfirmarDevolucaoPassagemV2(const rtl::Variant& cdsDados, const std::shared_ptr<TSessao>& pSessao,
                                              const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2);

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

    // ---- SCD cash vouchers (uSMDevolucaoSCD.cpp) ------------------------------------------------------
    // An SCD item: an item of a confirmed refund in situation "SCD", not to the digital wallet, with a
    // cash amount above 0. The look-ups run on the read connection and raise the database's errors.
    // The SCD items of one ticket when pPassagem_Id > 0, else of the refund pDevolucaoPassagem_Id.
    rtl::Variant ConsultarDevolucaoItemSCD(std::int32_t pDevolucaoPassagem_Id, std::int32_t pPassagem_Id);
    // The SCD items whose identifier is pLocalizador, with whether each is written off.
    rtl::Variant VerificarSCD(const std::string& pLocalizador);
    // The print data of one SCD item's receipt.
    rtl::Variant ImpressaoReciboSCD(std::int32_t pDevolucaoPassagemItem_Id);
    // Whether an open reprint authorisation exists for the ticket (write connection).
    bool VerificarAutorizacaoImpressaoSCD(std::int32_t pPassagem_Id);
    // Uses one open reprint authorisation of the ticket and writes the reprint history entry, in one
    // transaction; never raises: false with pMsg ("Este documento SCD já foi impresso." when none is
    // open, or "Erro ao reimprimir SCD: " + the message).
    bool ConfirmarAutorizacaoImpressaoSCD(std::int32_t pPassagem_Id, const std::shared_ptr<TSessao>& pSessao,
                                          rpc::Out<std::string>& pMsg);
    // Records the payout of one SCD item at agency pSeccionamento_Id, dated by the agency's local date,
    // reverses the refund's cash-back and writes the history entry, in one transaction under the
    // item's lock; the release date is the point of sale's to check. Never raises: false with pMsg for
    // an item already paid out ("Este documento SCD já foi baixado.", also for the loser of two payouts
    // at once), an item that is not an SCD item of a live refund, an amount above the voucher's, or
    // "Erro ao baixar SCD: " + the message; nothing is written then.
    bool ConfirmarBaixaSCD(std::int32_t pDevolucaoPassagemItem_Id, std::int32_t pSeccionamento_Id,
                           std::int32_t pPassagem_Id, rtl::Currency pValor, const std::shared_ptr<TSessao>& pSessao,
                           rpc::Out<std::string>& pMsg);
    // ---- end of the SCD cash vouchers ------------------------------------------------------------------
    // ---- Refunds prepared as entities (uSMDevolucaoPreparada.cpp) and the confirmation of a stored
    // refund with its look-ups (uSMDevolucaoArmazenada.cpp, uSMDevolucaoConsultas.cpp) ----------------
    // The item entity (with its fare view FPassagem) of the ticket for the refund pDevolucao_Id (0: a
    // new one), as JSON; the refusal rules in order raise their messages; nothing is written.
    boost::json::value DevolucaoPassagemItem(std::int32_t pDevolucao_Id, const std::string& pEmpresa,
                                             const std::string& pSerie, const std::string& pModelo,
                                             const std::string& pBilhete, bool pDevolverTaxaEmbarque,
                                             bool pCobrarComissao, const std::shared_ptr<TSessao>& pSessao);
    // The refund entity with its items (newest first, the fine per the header's flag), its latest
    // reversal and latest balance row, as JSON; an unknown id gives an empty header.
    boost::json::value CarregarDevolucao(std::int32_t pId);
    // Saves the header entity: a new one unconfirmed and without a number (its new key written back);
    // an existing one keeps its stored number and confirmation. Items are not saved here.
    void Execute(std::shared_ptr<TCLDevolucao>& pDevolucao);
    // Saves the item rows of the packet in one transaction; true when the last row written was one
    // row. Items of a confirmed or reversed refund, and item keys of another refund, are refused.
    bool ExecuteItens(rtl::Variant& pDados);
    // Removes the ticket from the stored, unconfirmed refund; true when one item row went.
    bool ExcluirItemDevolucao(std::int32_t pDevolucao_Id, std::int32_t pMSGPA50_Id);
    // Confirms the refund stored beforehand: agency gate, tickets "D", totals, requisition credit,
    // cash-out, number, in one transaction; the BPe events after the commit. ePagamentoPrazo: the
    // refund is paid later ("Solicitação"). A refund already confirmed or reversed is refused.
    bool ConfirmarDevolucaoPassagem(std::int32_t pDevolucao_Id, const std::shared_ptr<TSessao>& pSessao,
                                    bool pSolicitacao, rpc::Out<bool>& ePagamentoPrazo);
    // Whether the refund is confirmed and numbered.
    bool DevolucaoConfirmada(std::int32_t pDevolucao_Id);
    // The number of the confirmed, live refund that holds the ticket; empty when none (read connection).
    std::string DevolucaoNumero(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                const std::string& pBilhete);
    // Moves the refund to another issuing agency; true when the refund exists.
    bool AlterarAgenciaEmitente(std::int32_t pDevolucao_Id, std::int32_t pAgencia_Id);
    // Binds the refund to a cash date (0: none); true.
    bool AlterarDataCaixa(std::int32_t pDevolucao_Id, rtl::TDateTime pDataCaixa);
    // The refund packets: by id, and by the filter's dates and optional fields.
    rtl::Variant CarregarDevolucaoPassagemPorId(std::int32_t pId);
    rtl::Variant CarregarDevolucaoPassagemV2(const std::shared_ptr<TDevolucaoPassagemV2>& pDevolucaoPassagemV2);
    // The ticket itself when it is the principal of a travel-insurance link (type 11); else no row.
    rtl::Variant CarregarSeguroViagemCrianca(std::int32_t pId);
    // ---- end of the prepared and stored refunds ----------------------------------------------------------
};

void RegistrarSMDevolucao(rpc::TDSServer& server);
