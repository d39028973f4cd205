#pragma once
// TSMPagamento: the payments of a sale. The point of sale sends a sale's payments at its end and reports
// each card or PIX transaction of its terminal; they become VendaPagamento rows with their card detail
// VendaPagamentoItem. One instance per client session; other modules create their own in process.
//
// Conventions of every method:
//   - the writers run in one transaction on the calling session's write connection, or in the caller's
//     when a method says so; readers use the read connection;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - messages are raised through the framework's error routines and reach the client unchanged.
//
// Families, one source file each; the server class and its published methods are registered in
// uSMPagamentoRegistro.cpp.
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

class TFormaPagamentoPDV;
class TVendaPagamento;
class TVendaPagamentoEmpresa;
class TVendaPagamentoExcluida;
class TContaReembolso;
class TAnaliseAntiFraude;

class TSMPagamento : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMPagamento";

    TSMPagamento();
    ~TSMPagamento() override;

    // ---- Card (TEF) transaction records and card-operator postings ------------------------------
    // One entry of the daily TEF log (modules/pagamento/LogTEF.h); the payment writers log through it.
    // Card-operator postings are written with the routines of modules/pagamento/TransacaoCartaoZuCard.h.
    void GravarLogTEF(const std::string& Texto);
    // The card-operator refund of a sale, in one transaction: a "Devolução" of its cash payments (of
    // its "Venda" postings when it has none) less what was already refunded with the credential its
    // postings name, written whatever the amount; and, for a BPe sale that replaced a ticket, the
    // replaced sale's cash once. Nothing when the sale has no "Venda" posting. vValor is not used.
    bool DevolucaoVendaZuCard(std::int32_t iVenda_Id, rtl::Currency vValor);

    // Terminal transactions (uSMPagamentoTEF.cpp), each in one transaction; the request comes back with
    // the payment and item ids used and, where "CC"/"CD" are normalised, the stored type. A value of 0
    // is refused before anything is written; any other failure rolls back, is logged and is raised
    // under the method's prefix.
    // Always a new payment, item and situation ("Cancelado" for a cancellation).
    void GravarTransacaoTEF(std::shared_ptr<TVendaPagamento>& pVendaPagamento);
    // A cancellation of a known item adds its receipt and the "Cancelado" situation once; a payment
    // reported again with the same transaction data gets its missing situation and the duplicate log;
    // anything else is a new payment of the company.
    void GravarTransacaoTEF_Empresa(std::shared_ptr<TVendaPagamentoEmpresa>& pVendaPagamento);
    // A hand-typed transaction: the day's payment row of that type and amount at the agency (or a new
    // one) gets the item, unless the terminal data were already recorded that day ("Já existe uma
    // transação informada!"); a cash payment of the amount registered that day is replaced (with its
    // card-operator refund); a system log row and an e-mail go with it.
    void GravarTransacaoTEFManual(std::shared_ptr<TVendaPagamento>& pVendaPagamento);
    void GravarTransacaoTEFManual_Empresa(std::shared_ptr<TVendaPagamentoEmpresa>& pVendaPagamento);

    // The duplicate-payment log: five entries in PagamentoDuplicado/dd-mm-yy.txt, the payment and its
    // item as statement texts, the card number masked and the receipts left out.
    void GravarLogPagamentoDuplicado(const TVendaPagamentoEmpresa& pVendaPagamento);
    // The user's name, "Usuário não encontrado" when there is none (read connection).
    std::string NomeUsuario(std::int32_t Usuario_Id);

    // ---- Sale payment writers (uSMPagamentoGerar.cpp, uSMPagamentoDinheiro.cpp) -------------------
    // A sale's payments as a JSON array of payment objects, written in one transaction: True with
    // Resultado 1000 when the whole array was written; any failure rolls everything back, logs and
    // raises "Erro ao finalizar acerto: " + the error. Resultado stays 0 until the end.
    //   GerarPagamento: TVendaPagamento elements, no company; the wallet credit named by the element.
    //   GerarPagamento_Empresa: TVendaPagamentoEmpresa elements, the company written and matched.
    //   GerarPagamento_EmpresaV2: as _Empresa, the passenger's own wallet spent in its order, then the
    //   payments spread over the tickets (Proc_RegistrarRateioPagamentoPassagem).
    bool GerarPagamento(const boost::json::value& pPagamento, rpc::Out<std::int32_t>& Resultado);
    bool GerarPagamento_Empresa(const boost::json::value& pPagamento, rpc::Out<std::int32_t>& Resultado);
    bool GerarPagamento_EmpresaV2(const boost::json::value& pPagamento, rpc::Out<std::int32_t>& Resultado);
    // A cash payment added by hand, with its card-operator posting, its system-log row and its e-mail,
    // in one transaction; a failure raises "Erro ao gerar pahamento em dinheiro: " + the error.
    bool GerarPagamentoDinheiro(std::int32_t iVenda_Id, std::int32_t iUsuario_Id, rtl::Currency cValor);
    bool GerarPagamentoDinheiro_Empresa(std::int32_t iVenda_Id, std::int32_t iUsuario_Id, std::int32_t iEmpresa_Id,
                                        rtl::Currency cValor);
    // The payment of a parcel, written once; a later call for at most the paid amount writes nothing,
    // one for more is refused. Runs in the caller's transaction, if any.
    bool GravarEncomendaPagamento(std::int32_t pEncomenda_Id, const std::string& cTipo, rtl::Currency vValor);

    // ---- Payment forms of a sale (uSMPagamentoFormas.cpp) -----------------------------------------
    // Write connection, no transaction of their own, so callers inside one see their own rows.
    // One packet row per settlement line of the sale (plan texts for 10, 14, 15 and 39) or, when it has
    // none, per sale payment and card detail; empty for a sale without either.
    rtl::Variant RetornarFormasDePagamento(std::int32_t pVenda_Id);
    // The situation history of a payment.
    rtl::Variant SituacaoPagamento(std::int32_t iVendaPagamento_Id);
    // The sale's payments with card detail, company, agency and the kind of wallet credit spent.
    rtl::Variant VendaPagamento(std::int32_t pVenda_Id);
    // The fares and taxes of the sale's normal tickets, its payments and the difference; always True,
    // a failure raises "Erro ao validar valores da venda e formas de pagamento: " + the error.
    bool ValidarFormasDePagamentoDaVenda(std::int32_t iVenda_Id, rpc::Out<rtl::Currency>& cValorVenda,
                                         rpc::Out<rtl::Currency>& cValorFormas, rpc::Out<rtl::Currency>& cDiferenca);
    // True when the sale has a "PIX" payment.
    bool VendaPIX(std::int32_t iVenda_Id);
    // True when the sale has a payment-link row or a "Pagamento por link" payment.
    bool VendaLinkDePagamento(std::int32_t iVenda_Id);

    // ---- Payment forms and payment queries (uSMPagamentoConsulta.cpp) ----------------------------
    // Readers; nothing is written. Card numbers are answered masked (first six and last four digits).
    // The forms the agency may offer on the sale's day for the system and operation (the rows that
    // Proc_ConsFormaPagamento, or Proc_ConsFormaPagamento2 with the sale value, leaves on the connection).
    rtl::Variant ConsFormaPagamento(rtl::TDateTime dDataVenda, std::int32_t iSeccionamento_Id, const std::string& sSistema,
                                    const std::string& sOperacao);
    rtl::Variant ConsFormaPagamento_V2(rtl::TDateTime dDataVenda, std::int32_t iSeccionamento_Id,
                                       const std::string& sSistema, const std::string& sOperacao, rtl::Currency vValor);
    // The sale's payment lines with their card detail and agency, and, when pPassagem_Id replaced a
    // ticket, a line naming the replaced ticket with the smaller of the two paid values.
    rtl::Variant ConsultarVendaPagamento(std::int32_t pPassagem_Id, std::int32_t pVenda_Id);
    // The sale's payment links with the client's id, first telephone and e-mail.
    rtl::Variant CarregarLinkDePagamento(std::int32_t iVenda_Id);
    // The card details of a confirmed sale (read connection); eTelevenda is always false.
    rtl::Variant CarregarPagamentoTransacaoCartao(std::int32_t iVenda_Id, rpc::Out<bool>& eTelevenda);
    // True when an analysis row of the sale has the status "APR", "PAV", "ERR" or "APQ".
    bool ConsultarAnaliseAntiFraude(std::int32_t iVenda_Id);
    // The card code a caller typed: a form POST (user, password, the extension as "dst" for
    // "Recebimento", else "src") to URL + "/crmlistcallsclient", http or https only, answered within
    // 60 s; the first non-empty "tag" of the answer's "arrayreturn", empty when none. The code and the
    // credentials are written nowhere. An HTTP error status raises "Erro ao consultar informação do
    // CVV: " + the status.
    std::string BuscarCVVDigitado(const std::string& URL, const std::string& Usuario, const std::string& Senha,
                                  const std::string& Ramal, const std::string& TipoChamada);
    // The call centre's time-out (tests lower it).
    static void DefinirTempoCentralTelefonica(long ms);

    // ---- Sale confirmation and apportionment (uSMPagamentoConfirmacao.cpp) -----------------------
    // A surcharge given at the till is spread over the sale's tickets (Proc_VendaRateioDoTotal) into
    // VendaPagamentoAcrescimo; otherwise a discount is spread into the tickets' fares, complements and
    // taxes (ICMS and other taxes rounded to the cent, halves to the even cent). A discount share above
    // its ticket's fare is refused, so no fare goes negative. Each ends with the residue below. One
    // transaction; any failure rolls everything back and is raised under the method's prefix.
    //   ConfirmarVendaPagamento_Id: marks the sale confirmed unless it has a payment link or spans
    //   several companies (then only the company's tickets are spread); "Erro ao confirmar venda e
    //   pagamentos: ".
    //   ConfirmarPagamento: the spread and the residue from plain arguments, never confirming the
    //   sale; "Erro ao confirmar pagamentos: ".
    //   ConfirmarVenda: confirmation and residue, nothing at all for a sale with a payment link;
    //   "Erro ao confirmar venda: ".
    // A repeated confirmation spreads its amount again.
    bool ConfirmarVendaPagamento_Id(const std::shared_ptr<TFormaPagamentoPDV>& ADados);
    bool ConfirmarPagamento(std::int32_t pVenda_Id, rtl::Currency pValorDesconto, rtl::Currency pDescontoPercentual,
                            rtl::Currency pValorAcrescimo, bool eMultiEmpresa, const std::string& pEmpresaCodigo,
                            const std::string& pDescontoMsg);
    bool ConfirmarVenda(std::int32_t pVenda_Id);
    // The cents between what was paid (less surcharges) and what the sale's voucher tickets are worth
    // (less the tickets they replaced), when within 0.02 either way, go onto the fare of the sale's last
    // eligible ticket; the figures go to the service log. Runs inside the caller's transaction (its
    // own when there is none); a failure raises "Erro ao aplicar residuo de pagamento sobre o último
    // item da venda!".
    void AplicarResiduoDePagamentoNoUltimoItem(std::int32_t pVenda_Id);
    // ---- Instalments and payment deletion (uSMPagamentoParcelas.cpp) -----------------------------
    // The instalment rule of a sale: of the rules of this system in force, linked to the agency of
    // that code and to a line of the sale's tickets and valid on the sale's date, the one with most
    // instalments (then the smallest minimum). True with its minimum and instalment count; false,
    // the out values untouched, when none applies. Database errors raise "Erro ao buscar
    // configurações de parcelamento: " + the error.
    bool ExisteConfiguracoresDeParcelamento(std::int32_t iVenda_Id, const std::string& pAgencia_Codigo,
                                            rtl::TDateTime pDataVenda, rpc::Out<rtl::Currency>& pValorMinimo,
                                            rpc::Out<std::int32_t>& pParcelaMaxima);
    // The instalment table of a credit-card payment form (QtdParcela, AcrescimoPorcentagem,
    // TipoJuros) by instalment count, as a packet.
    rtl::Variant FormaPagamentoCartaoCredito(std::int32_t iFormaPagamento);
    // A user deletes one payment of a sale (named by id and exact amount), in one transaction: a
    // card-operator "Devolução" posting when the sale has postings, the deletion record, the delete,
    // a system-log row and the e-mail. The payment row is locked first, so two sessions deleting the
    // same payment record it once. Any failure rolls everything back and raises "Erro ao excluir
    // formas de pagamento: " + the error. True otherwise.
    bool ExcluirVendaPagamento(const std::shared_ptr<TVendaPagamentoExcluida>& pParametros);

    // ---- Refund accounts (uSMPagamentoReembolso.cpp) ---------------------------------------------
    // Not published: the refund confirmations call it in process, inside their own transaction on
    // the session's write connection, right after writing the refund share. Points the share to the
    // customer's refund account with these data, creating the account (and its link to the customer)
    // when the customer has none such; nothing when no key or account number is given or the share's
    // payment goes back to the card or credit link it came from. Failures raise with the statement's
    // prefix and leave the caller's transaction to decide.
    void GravarVendaPagamentoReembolso(std::shared_ptr<TContaReembolso>& ContaReembolso);
    // Whether the payment of a refund share is refunded to an account (not to its credit card or
    // credit payment link; not cash when TipoSituacaoDevolucaoDinheiro is "Devolução").
    bool PagamentoExigeContaReembolso(std::int32_t VendaPagamentoReembolso_Id);
    // ---- Payment link and anti-fraud analysis (uSMPagamentoLink.cpp, uSMPagamentoAntiFraude.cpp) ---
    // The outside payment-link service opens a card payment for a sale (or for the new sale of a
    // ticket substitution); its answer comes back as a packet of one row (none when it names no link).
    // Nothing is stored. A refusal raises "Falha ao gerar link de pagamento!\r\n" + the reason; a
    // transport failure "Request Error " + its cause.
    rtl::Variant DadosLinkDePagamento(std::int32_t iVenda_Id, std::int32_t iPessoa_Id, const std::string& sPessoaTelefone,
                                      const std::string& sPessoaEmail, rtl::Currency dValorTotal, bool eSubstituicao,
                                      std::int32_t iPassagem_Id, bool temMulta);
    rtl::Variant GerarLinkDePagamento(std::int32_t iVenda_Id, std::int32_t iPessoa_Id, const std::string& sPessoaTelefone,
                                      const std::string& sPessoaEmail, rtl::Currency dValorTotal);
    rtl::Variant GerarLinkDePagamentoSubstituicao(std::int32_t iVenda_Id, std::int32_t iPessoa_Id,
                                                  const std::string& sPessoaTelefone, const std::string& sPessoaEmail,
                                                  rtl::Currency dValorTotal, std::int32_t iPassagem_Id, bool temMulta);
    // The buyer, card and trips of a sale sent to the outside anti-fraud service, in one transaction
    // held over the request: the analysis row (Transacao_Id) keeps the service's status and
    // recommendation; True when the status is "aprovado". An HTTP error status keeps the row empty and
    // answers False; any other failure leaves no row and raises "Erro ao analisar anti fraude: " + it.
    bool EnviarAnaliseAntiFraude(const std::shared_ptr<TAnaliseAntiFraude>& Parametros);

    // The time-out of each outside-service call above (connection, and the longest silence of the
    // answer), 60000 ms unless a test lowers it; and the CA file that verifies their TLS peers (empty:
    // the system's store).
    static void DefinirServicosExternos(long tempoMs, const std::string& caFile = {});
};

// Registers the server class DSPagamento (module TSMPagamento) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMPagamento(rpc::TDSServer& server);
