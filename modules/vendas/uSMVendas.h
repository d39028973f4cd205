#pragma once
// TSMVendas: the sales module. For now its frame: the permission check of client actions that the
// sale steps ask before they act, and the stock flag of a printed form on a connection the caller
// holds (so that a caller's transaction carries it). One instance per client session; other
// modules create instances of their own in the same session and call its methods directly.
//
// Conventions of every method:
//   - each call makes its own query on the calling session's read connection, or on the connection
//     it is given, and frees it;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - messages are raised through the framework's error routines and reach the client unchanged.
//
// Families, one source file each: permissions (uSMVendasPermissao.cpp, with the rule shared with the
// agency module in host/uPermissao.h), printed forms (uSMVendasImpresso.cpp). The server class and its
// published methods are registered in uSMVendasRegistro.cpp.
#include "platform/rpc/Out.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <boost/json/fwd.hpp>

#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TAcertoTEFNew;
class TLayout;
class TContrato;
class TVendaPassagemAberta_v3;
class TSMDesconto;
class TSMEvento;
namespace vendas::cancelamento {
struct TTextos;
}
namespace vendas::substituicao {
struct TContexto;
}
class TVendaSubstituicaoV3;
class TVendaCancelamento;
class TVendaSubstituicao;
class TVendaSubstituicaoV2;
class TSMHorarios;
class TSMPrincipal;
class TSMTarifa;
class TBPe_Bilhete;
class THorarioConfirmarFast;
class THistoricoPassagem;
class THorarioConfirmarFastPrecificacao;
class THorarioConfirmarFastPrecificacaoV2;
class THorarioConfirmarFastPrecificacaoV3;
class TImpressoPersistent;
class TCupomDesconto;
class TCartaoPOS;
class TZuDadosECF;
class TNFSeDados;
class TDadosPassageiro;
class TImpresso;
class TMSGPA50;
class TDadosPassageiro;
class TMSGPA50_v2;
class TDadosChaveAcesso;
class TMSGPA50Complemento;
class TSessao;
class TCheque;
class TContaReembolso;
class TDetalhePassagem;
class TContrato;
class TDetalhePassagem;
namespace seguro {
struct TClienteHttp;
enum class TIdStatus;
enum class TWorkMode;
}
namespace rtl {
class TStringList;
}
namespace db {
class Connection;
class Query;
}

class TSMVendas : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMVendas";

    TSMVendas();
    ~TSMVendas() override;

    // ---- Life and owned modules (uSMVendas.cpp) ---------------------------------------------------
    // The module owns one look-up, discount, fare, schedule and main module, each created with no
    // owner in the calling session the first time a method asks for it, so an instance made on the
    // spot for one call costs only what that call uses; DSServerModuleDestroy frees them in the order
    // evento, desconto, tarifa, horarios, principal (each field cleared before its object goes).
    // The person module is not held: it uses this module (the pass confirmation writes its ticket
    // through GravarMSGP50), so the two cannot hold each other.
    void DSServerModuleCreate();
    void DSServerModuleDestroy();
    TSMEvento& SMEvento();
    TSMDesconto& SMDesconto();
    TSMTarifa& SMTarifa();
    TSMHorarios& SMHorario();
    TSMPrincipal& SMPrincipal();
    // Which owned modules exist now (evento, desconto, tarifa, horarios, principal), for the tests of
    // the module's life.
    int ModulosCriados() const;

    // Set by the manual pre-paid-voucher sale confirmation; false after creation.
    bool FAtendimentoAlpManual = false;
    // The contract of a requisitioned sale, set by its confirmation. Not owned: never freed here.
    TContrato* FContrato = nullptr;

    // ---- Permissions (read connection) ------------------------------------------------------------
    bool VerificarPermissao(const std::string& Permissao, std::int32_t IdUser);

    // ---- Printed forms ---------------------------------------------------------------------------
    // Sets the used flag of the stock form of company, trimmed model, trimmed series and number on
    // the given connection. A failure is logged and answered false; a caller that must keep its own
    // writes in step with the stock takes the message from Erro and raises it. Not published: a
    // connection does not travel.
    bool MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero, db::Connection* Conexao, bool Utilizado,
                                 std::string* Erro = nullptr);
    // Marks the form used (through MarcarImpressoUtilizado) only when a legacy ticket record of its
    // identity exists on the connection (company "0"-padded to 5 or NULL, model and series blank-padded,
    // number "0"-padded); never raises, a failure is logged. Not published.
    void MarcarImpressoComoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                     std::int32_t Numero, db::Connection* Conexao);

    // ---- Ticket records (uSMVendasPassagem.cpp) ------------------------------------------------------
    // Inserts the legacy ticket row when MSGP50.Id is 0, else updates the row of that Id, and writes
    // the history note, all on Conexao inside the caller's transaction; Passagem_Id receives the
    // row's id. A seat "00" (open date) empties Poltrona and Linha of MSGP50. Not published: a
    // connection does not travel.
    void GravarMSGP50(TMSGPA50& MSGP50, THistoricoPassagem& Historico, std::int32_t& Passagem_Id,
                      db::Connection* Conexao);
    // The history notes of a substitution: on the old ticket and on the new one, each naming the
    // other ticket's identity (write connection, inside the caller's transaction). A ticket without a
    // row gets no note; its identity reads empty in the other's.
    void GravarHistoricoSubstituicaoPassagem(std::int32_t iPassagem_Id_Antiga, std::int32_t iPassagem_Id_Nova,
                                             const std::string& sOperacao, const std::string& sSeccionamento_Codigo,
                                             const std::string& sSeccionamento_Nome,
                                             const std::string& sFuncionario_CodigoSAT,
                                             const std::string& sFuncionario_NomeUsual);
    // ---- Sale records (uSMVendasVenda.cpp) ----------------------------------------------------------
    // Opens a sale of the type number (1 "Venda", 2 "Requisitada", 3 "Cliente com desconto",
    // 4 "Televenda", 5 "Cobrador", 6 "Remarcação", 7 "Substituição") for the agency, agent and user,
    // stamped with the agency's local time, in a transaction of its own; the new Venda.Id. Any failure
    // is rolled back and raised as "Erro ao gravar venda: " + its message.
    std::int32_t GravarVenda(std::int32_t TipoVenda, std::int32_t Agencia, std::int32_t Agente, std::int32_t Usuario);
    // The same for a sale the issuing agency makes for a requesting one (stamped in the issuer's time).
    std::int32_t GravarVendaOutraAgencia(std::int32_t TipoVenda, std::int32_t Agencia_Solicitante,
                                         std::int32_t Agencia_Emitente, std::int32_t Agente_Solicitante,
                                         std::int32_t Agente_Emitente, std::int32_t Usuario);
    // The items of a sale, in the caller's transaction on the write connection (or on pConexao):
    // a printed form (once per sale and form, except a model beginning with "ECF"; the ticket found by
    // the line's company and the short identity, 0 when none; a number that is not one raises first),
    // an electronic ticket or voucher and a fiscal-printer ticket (by record id, or by the identity as
    // stored, model and series padded here; a BPe by identity fails as "Erro ao vincular venda item
    // BPE: "), a reservation (by id, or by the identity of its printed form) and a tourism-trip ticket.
    void GravarVendaItem(std::int32_t Venda, const std::string& Empresa, const std::string& Modelo,
                         const std::string& Serie, const std::string& Bilhete);
    void GravarVendaItemBPe(std::int32_t pVenda_Id, const std::string& pEmpresa, const std::string& pModelo,
                            const std::string& pSerie, const std::string& pBilhete, std::int32_t pMSGPA50_Id);
    void GravarVendaItemECF(std::int32_t pVenda_Id, const std::string& pEmpresa, const std::string& pModelo,
                            const std::string& pSerie, const std::string& pBilhete, std::int32_t pMSGPA50_Id);
    void GravarVendaItemReserva(std::int32_t Venda, std::int32_t Reserva, db::Connection* pConexao);
    void GravarVendaItemReservaPublic(std::int32_t Venda, std::int32_t Reserva);
    void GravarVendaItemReservaImpresso(std::int32_t Venda, const std::string& Empresa, const std::string& Modelo,
                                        const std::string& Serie, const std::string& Bilhete);
    void GravarVendaItemTerceiro(std::int32_t Venda_Id, std::int32_t MSGPA50_Id, db::Connection* pConexao);
    // ECFItem.Id of the printer with that serial number at the agency of that code; 0 when none.
    // Not published (the confirmation and the post-sale operations ask it in process).
    std::int32_t BuscarECFItem_Id(const std::string& NumeroSerie, const std::string& Seccionamento);

    // The ticket of the identity in any situation (company code as stored; model, series and number
    // short, padded here), with its first linked ticket; an empty packet when there is none.
    rtl::Variant BuscarPassagemConfirmacao(const std::string& Empresa, const std::string& Modelo,
                                           const std::string& Serie, const std::string& Bilhete);

    // ---- Seat-marking checks (uSMVendasMarcacao.cpp) -----------------------------------------------
    // Whether a seat may be marked for a ticket of a special kind (senior, youth, student, child,
    // disabled or free pass, military, promotional action) on a trip, for the selling agency, now. The
    // request is a THorarioMarcarPoltronaFast (THorarioMarcarPoltrona_V2) in the JSON object form; it
    // comes back unchanged. A hard refusal raises; a soft verdict answers false with its text in fMsg;
    // acceptance answers true with fMsg empty or "MelhorIdade". "TipoBilheteJovemParcial" and
    // "PodeMarcarEstudanteParcial" come with false: they tell the point of sale which partial ticket the
    // seat may be sold as. The checks only read: the quota is held where the ticket is written.
    bool HorarioMarcarPoltronaFast(boost::json::value& FHorarioMarcarPoltrona, rpc::Out<std::string>& fMsg);
    bool HorarioMarcarPoltrona_V2(boost::json::value& FHorarioMarcarPoltrona, rpc::Out<std::string>& fMsg);
    // Whether a schedule of the line leaving at the time of Horario sells senior ("Melhor Idade")
    // tickets and the senior rule by date is in force for the agency on the date of DataViagem (write
    // connection). No such schedule: false with Msg empty; a schedule without the rule in force: false
    // with the rule's text in Msg. Not published: the seat confirmation calls it in process.
    bool VerificarHorarioMelhorIdade(const std::string& Linha_Codigo, std::int32_t Seccionamento_Id,
                                     rtl::TDateTime Horario, rtl::TDateTime DataViagem, std::string& Msg);

    // ---- Special seats of a departure (uSMVendasPoltronaEspecial.cpp) ------------------------------
    // True while a seat of the gratuity kind (of the ticket type) is free on the departure of line,
    // direction, date of DataSaida and time of HoraSaida, against the offered quantity; the rule is the
    // stored function's (Func_VerificaPoltronaEspecial, Func_VerificaPoltronaEspecialPorTipoBilhete),
    // asked on the write connection. False when it answers no row.
    bool VerificarPoltronaEspecial(const std::string& Linha_Codigo, const std::string& Sentido,
                                   const std::string& TipoGratuidade, const std::string& CodOrigem,
                                   const std::string& CodDestino, rtl::TDateTime DataSaida, rtl::TDateTime HoraSaida,
                                   std::int32_t QtdOfertada);
    bool VerificaPoltronaEspecialPorTipoBilhete(const std::string& Linha_Codigo, const std::string& Sentido,
                                                const std::string& TipoBilhete, const std::string& CodOrigem,
                                                const std::string& CodDestino, rtl::TDateTime DataSaida,
                                                rtl::TDateTime HoraSaida, std::int32_t QtdOfertada);

    // ---- Ticket series, issuer and ticket look-ups (uSMVendasServicos.cpp) -------------------------
    // The BPe series and next number of a company at an agency (the host's routine: model "BPE"
    // becomes "BPE" + agency + UF; every call advances the counter). Empty fields when the company,
    // agency and model have no numbering.
    std::unique_ptr<TBPe_Bilhete> BPe_CalcularSerieBilheteUF(const std::string& Agencia, const std::string& Empresa,
                                                             const std::string& Modelo, const std::string& UF);
    // Whether the company has a BPe issuer at the stop (Func_EmpresaBpe above 0). An empty company or
    // stop raises.
    bool VerificarEmpresaEmitenteBPe(const std::string& Empresa_Codigo, const std::string& Seccionamento_Codigo);
    // The legacy ticket of the identity as stored (company, padded model, series and number), with its
    // customer's contacts and its discount sums by type (NULL for a type without rows), as a data
    // packet of the write connection; empty when there is none.
    rtl::Variant VerificarPassagem(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                   const std::string& Bilhete);
    // The same rows as an opened dataset on the write connection, for the sale steps that read the
    // ticket in process. Not published.
    std::unique_ptr<db::Query> VerificarPassagemDataSet(const std::string& Empresa, const std::string& Modelo,
                                                        const std::string& Serie, const std::string& Bilhete);
    // Whether the sale is priced by the travel date (the fare module's rule by date).
    bool VendaPorDataViagemVigencia(rtl::TDateTime DataViagem);

    // ---- Ticket numbers: BPe, voucher, tourism and reservation (uSMVendasNumeracao.cpp) ------------
    // The same numbering without the state: model "BPE" becomes "BPE" + agency. Both forms answer the
    // series and number as the ticket record stores them; every call advances the counter, inside
    // the caller's transaction when one is open.
    std::unique_ptr<TBPe_Bilhete> BPe_CalcularSerieBilhete(const std::string& Agencia, const std::string& Empresa,
                                                           const std::string& Modelo);
    // The reservation series and number of the ticket's company at its selling agency (CodAgExt),
    // from the "RESERVA" counter, on the connection given; fills passagem.Serie and passagem.Bilhete.
    // No counter leaves them as they were. Not published: the reservation confirmation calls it.
    void CalcularSerieBilheteReserva(TDetalhePassagem& passagem, db::Connection& Conexao);
    // The next reservation number of an operator at a company (series "99999" of model "RESERVA"):
    // one counter per company and operator, started from the largest stored number + 1, or from the
    // user id followed by "01" when the operator has none. Each call takes a number of its own; a
    // number taken and never stored is not handed out again, unless the caller's transaction that
    // took it rolls back (the counter moves with it).
    std::int32_t GerarNumBilheteReserva(const std::string& Empresa, const std::string& Funcionario_CodigoSAT,
                                        std::int32_t Usuario_Id);
    // The company that issues vouchers for the agency (the host's rule, which raises its own message
    // when there is none). Not published.
    std::string CodigoEmpresaVoucher(const std::string& sSeccionamento_Codigo);
    // Whether a trip at pDataHoraViagem is sold as a voucher at the agency: more whole minutes away
    // from the agency's local time, before or after, than its TempoEmissaoVoucher. False when the
    // agency has no limit (NULL) or does not exist.
    bool AgenciaEmiteVoucher(const std::string& sAgencia_Codigo, rtl::TDateTime pDataHoraViagem);
    // Whether the fiscal-printer ticket of the identity (padded here to the stored form; the number
    // read as an integer) exists without a seat (NULL); a seat, even "00", or no ticket gives false.
    bool BilheteECFEmAberto(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                            const std::string& pBilhete);

    // ---- Seat confirmations priced by the fare module (uSMVendasConfirmacaoTarifa.cpp) -------------
    // The one marked seat of the request object into the client's priced-seat packet, priced by
    // TSMTarifa.BuscarTarifaDesconto_v2; the benefit fares, the connection discount and the contract
    // change the working fare, which the row shows (TarifaTela) and taxes. The request comes back
    // with what the steps wrote into its printed form and contract. A refusal raises with its message
    // alone; the packet then stays as sent.
    bool ConfirmarMarcacaoPoltronaFast(std::shared_ptr<THorarioConfirmarFast>& FHorarioConfirmar,
                                       rtl::Variant& FcdsPassagem, rpc::Out<std::string>& fMsg);

    // ---- Seat confirmation at the point of sale (uSMVendasConfirmacao.cpp, ConfirmacaoMarcacao.h) ----
    // Prices the one marked seat of the request (a THorarioConfirmarFastPrecificacao in the JSON
    // object form) into the client's priced-seat packet: on success FcdsPassagem holds exactly that
    // row. A refusal raises with its message alone; the packet then stays as sent. Nothing is written
    // apart from the ticket-series counter.
    bool ConfirmarMarcacaoPoltronaPDV(boost::json::value& FJSONHorarioConfirmar, rtl::Variant& FcdsPassagem,
                                      rpc::Out<std::string>& fMsg);
    // Refuses a pass that already has QtdMaxPasseLivreNormal or more tickets with a seat on the day of
    // Saida (kind "Normal", write connection). Shared by every confirmation; not published.
    void VerificarQuantidadePasseLivre(std::int32_t PessoaPasse_Id, rtl::TDateTime Saida);
    // ---- Card-operator (ZuCard) postings of a sale (uSMVendasZuCard.cpp) ---------------------------
    // A posting of iTipo with the agency's first active credential that has a token, in the caller's
    // transaction, at the agency's local time; nothing when cValor is 0. Empty texts and ids of 0
    // are written as NULL.
    void ZucardVendaTransacaoCartao(const std::string& iTipo, std::int32_t iSeccionamento_Id, std::int32_t iVenda_Id,
                                    std::int32_t iALP_Id, std::int32_t iDevolucaoPassagem_Id, rtl::Currency cValor,
                                    const std::string& iObservacao);
    // The sale's card-operator balance ("Venda" less "Devolução" postings) in vValor; false, with
    // vValor untouched, when the sale has no "Venda" posting.
    bool VendaCartaoZuCARD(std::int32_t iVenda_Id, rpc::Out<rtl::Currency>& vValor);
    // A "Cancelamento" posting with the agency's first credential, active or not, in the caller's
    // transaction; nothing when cValor is 0.
    void CancelamentoCartaoZuCARD(std::int32_t iSeccionamento_Id, std::int32_t iVenda_Id, std::int32_t iALP_Id,
                                  rtl::Currency cValor);

    // ---- Printed-form check before a confirmation (uSMVendasImpresso.cpp) ---------------------------
    // The printed-form product of company, model and series (Produto.Tipo "Impresso") with its stock
    // record of that number when there is one; false, the object untouched, when there is no product.
    // Otherwise the object gets the identity from the arguments and the product's and record's state.
    bool ExisteImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                        std::int32_t Numero, TImpressoPersistent& Impresso);
    // Whether the form is expired: the validity date of the first confirmed, not reversed stock entry
    // of the product whose range holds the number has come (from the first moment of that day).
    bool ValidadeImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                          std::int32_t Numero);
    // Loads the form into FImpresso and raises when it may not be confirmed for the agency and the
    // session's user; the refusals come in a fixed order (see the source). Not published: the seat
    // confirmations call it in process.
    void VerificarImpresso(const std::string& Agencia_Codigo, const std::string& Empresa, const std::string& Modelo,
                           const std::string& Serie, std::int32_t Bilhete, bool BilheteIdoso,
                           TImpressoPersistent& FImpresso, const TSessao& FSessao);

    // ---- List and simultaneous-operation confirmations (uSMVendasConfirmacaoLista.cpp) ----------------
    // Price every "Nova" marking of the markings packet (FcdsMarcacaoConexao when DadosHorario.Conexao_Id
    // is not 0, else FcdsMarcacaoNova), by direction and seat, into the client's priced-seat packet; the
    // ticket number runs over the markings. On success FcdsPassagem holds one row per marking and
    // FcdsMarcacaoNova the markings packet that was read. A refusal raises with its message alone and
    // leaves the packets as sent. fVendaCasada (FVendaCadada) is not read.
    bool ConfirmarMarcacaoPoltrona(boost::json::value& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
                                   rtl::Variant& FcdsMarcacaoNova, rtl::Variant& FcdsMarcacaoConexao,
                                   rpc::Out<std::string>& fMsg, bool fVendaCasada, bool FIdaEVolta);
    bool ConfirmarMarcacaoPoltronaClasseTarifaria(boost::json::value& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
                                                  rtl::Variant& FcdsMarcacaoNova, rtl::Variant& FcdsMarcacaoConexao,
                                                  rpc::Out<std::string>& fMsg, bool fVendaCasada, bool FIdaEVolta);
    bool ConfirmarMarcacaoSubstituicaoOperacaoSimultanea(boost::json::value& FHorarioConfirmar,
                                                         rtl::Variant& FcdsPassagem, rtl::Variant& FcdsMarcacaoNova,
                                                         rtl::Variant& FcdsMarcacaoConexao,
                                                         rpc::Out<std::string>& fMsg, bool FVendaCadada,
                                                         bool FIdaEVolta);
    // One seat of a simultaneous operation: the request arrives as an object and comes back; a
    // connection seat always gets the connection rule; eOperacaoSimultanea is not written.
    bool ConfirmarMarcacaoPoltronaOperacaoSimultanea(std::shared_ptr<THorarioConfirmarFastPrecificacao>& FHorarioConfirmar,
                                                     rtl::Variant& FcdsPassagem, rpc::Out<std::string>& fMsg);
    // ---- Wallet credits (uSMVendasCarteira.cpp) ------------------------------------------------------
    // Not published: the refund and substitution confirmations call them in process, inside their own
    // transaction on the session's write connection.
    // Credits pTotalCredito of kind pCarteiraDigitalItemTipo ("Devolução") to the customer's wallet, in
    // the caller's transaction: a wallet in state "Normal" (or a new one) gets a "Normal" state row and
    // the credit; a wallet in any other state gets nothing. A failure is written to the debug log and
    // raised unchanged.
    void GravarCreditoCarteiraDigital(std::int32_t pCliente_Id, std::int32_t pUsuario_Id,
                                      std::int32_t pAgenciaEmitente_Id, std::int32_t pReferencia_Id,
                                      const std::string& pCarteiraDigitalItemTipo, rtl::Currency pTotalCredito,
                                      rtl::TDateTime pDataValidade);
    // Credits the cash-back of each ticket row of pDados (Cashback_Id other than 0 and a passenger's
    // CPF) to the wallet of the ticket's customer through the cash-back module, valid for 12 calendar
    // months from the agency's date; rows without ticket, customer or an unblocked wallet are skipped.
    // iVenda_Id is not used. Always true; a credit refused stops the walk.
    bool VerificarEIncluirCashbackVenda(std::int32_t iVenda_Id, const rtl::Variant& pDados, const TSessao& FSessao);

    // ---- Dynamic-pricing seat confirmations (uSMVendasConfirmacaoPrecificacao.cpp) ------------------
    // Three generations of the single-seat confirmation of the point of sale, each with its request
    // object (in and out: the printed-form identity goes back in FImpresso). They price one marked seat
    // into the priced-seat packet FcdsPassagem, which comes back holding that one row. The first two
    // price again without the outside pricing service when the first fare run leaves no leg fare.
    bool ConfirmarMarcacaoPoltronaFastPrecificacao(std::shared_ptr<THorarioConfirmarFastPrecificacao>& FHorarioConfirmar,
                                                   rtl::Variant& FcdsPassagem, rpc::Out<std::string>& fMsg);
    bool ConfirmarMarcacaoPoltronaFastPrecificacaoV2(
        std::shared_ptr<THorarioConfirmarFastPrecificacaoV2>& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
        rpc::Out<std::string>& fMsg);
    bool ConfirmarMarcacaoPoltronaFastPrecificacaoV3(
        std::shared_ptr<THorarioConfirmarFastPrecificacaoV3>& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
        rpc::Out<std::string>& fMsg);

    // ---- List confirmation priced by the fare module (uSMVendasConfirmacaoTarifaLista.cpp) ----------
    // Prices every "Nova" marking (FcdsMarcacaoConexao when DadosHorario.Conexao_Id is not 0, else
    // FcdsMarcacaoNova), by direction and seat, with the fare module; the ticket number runs over the
    // markings. fVendaCasada makes the discount search a combined sale when there are exactly two
    // markings; FIdaEVolta gives each marking its own printed form. On success FcdsPassagem holds one
    // row per marking and FcdsMarcacaoNova the markings read; a failure in any row returns no row and
    // leaves the packets as sent.
    bool ConfirmarMarcacaoPoltrona_v3(boost::json::value& FHorarioConfirmar, rtl::Variant& FcdsPassagem,
                                      rtl::Variant& FcdsMarcacaoNova, rtl::Variant& FcdsMarcacaoConexao,
                                      rpc::Out<std::string>& fMsg, bool fVendaCasada, bool FIdaEVolta);

    // ---- Legacy settlement records (uSMVendasAcerto.cpp) ---------------------------------------------
    // Payment plan lines (PlanoAcerto, plans 10 cash, 14 credit, 15 debit, 39 PIX), their card records
    // (AcertoTEF) and links to a sale, voucher or parcel. Writers: one transaction on the session's
    // write connection. A card number is stored as its first four characters, a blank, the fifth and
    // sixth and "** **** ****"; QtdParcela 0 is stored as 1; a network, brand, group or subgroup code
    // that its table lacks is stored as id 1.
    // The card record of the transaction (the sale's record of the same value, agency and receipt NSU
    // when there is one), a new plan line (15 debit, 14 credit) and its links to the card record and to
    // iVenda_Id. Always True; failures raise the bare error.
    bool GravarAcertoTEFAposConfirmarTransacao(std::shared_ptr<TAcertoTEFNew>& TEF, std::int32_t iVenda_Id,
                                               const std::string& sEmpresa);
    // A new card record only; PIX ("CARDSE") and wallet transactions without card number, as debit,
    // with an AcertoTEFPIX row.
    void GravarAcertoTEFAposConfirmarTransacaoNew(std::shared_ptr<TAcertoTEFNew>& TEF);
    // A JSON array of TAcerto, all or nothing: True with Resultado 1000; any failure raises "Erro ao
    // finalizar acerto: " + the error, Resultado 0.
    bool AcertoTEF_PorEmpresa(const std::string& pEmpresa, const boost::json::value& pAcerto,
                              rpc::Out<std::int32_t>& Resultado);
    // Kept for old clients: writes nothing and answers False.
    bool AcertoTEF(const boost::json::value& pAcerto, rpc::Out<std::int32_t>& Resultado);
    // True when the sale belongs to the agency and its plan lines (its payments when it has none) add
    // up to pValorVenda at cents.
    bool VendaConfirmadaPlanoAcerto(std::int32_t pVenda_Id, std::int32_t pSeccionamento_Id, double pValorVenda);
    // True with the sale's payments and their card detail in pDados when the sale of the agency has any.
    bool VendaConfirmadaPlanoAcertoNEW(std::int32_t pVenda_Id, std::int32_t pSeccionamento_Id, double pValorVenda,
                                       rpc::Out<rtl::Variant>& pDados);
    // True with the voucher's card records (one per NSU), else its plan lines, in pDados.
    bool ALPTelevendaConfirmadaPlanoAcerto(std::int32_t pALP_Id, std::int32_t pSeccionamento_Id, double pValorVenda,
                                           rpc::Out<rtl::Variant>& pDados);

    // ---- Card records and receipts of the payment forms (uSMVendasCartao.cpp) ------------------------
    // Write connection, no transaction of their own.
    // The agency's card records not yet taken into a card cash closing, with brand and group.
    rtl::Variant CarregarCaixaCartao(std::int32_t pSeccionamento_Id);
    // The receipts of the sale's credit and debit card payments, cut to 800 characters.
    rtl::Variant CarregarComprovanteTEF(std::int32_t pVenda_Id);
    // The card items of the sale's payments confirmed and never cancelled, one row per confirmation.
    rtl::Variant TransacaoTEFNSU(std::int32_t pVenda_Id);
    // Kept for old clients: does nothing.
    void ProcessarCaixaCartao(std::int32_t pAcertoTEF_Id, const std::string& pAgencia);
    // Places the sale under the instalment exception unless it is under one already; always True.
    bool IncluirVendaParcelamentoExcecaoItem(std::int32_t iVendaParcelamentoExcecao_Id, std::int32_t iVenda_Id);
    // ---- Loyalty transaction of a sale (uSMVendasFidelidade.cpp) ----------------------------------
    // Records the sale's paying tickets whose passenger has a CPF as one TransacaoFidelidade header
    // with one "pending" item per ticket (types listed in TipoBilheteNaoPontuaFidelidade, tickets not
    // in force and fares of 0 left out; each ticket once whichever item tables list it). Nothing
    // without such a ticket. Runs as a level of the caller's transaction on the write connection, or
    // in a transaction of its own when called directly; a failure undoes its own rows and raises
    // "Erro ao gravar dados da transação do Fidelidade".
    void GravarTransacaoFidelidade(std::int32_t Venda_Id);

    // ---- Payment check of a sale (uSMVendasValidacaoPagamento.cpp) --------------------------------
    // False for a sale whose first ticket is of type "15". A sale with legacy settlement lines passes
    // when they add up to more than 0; otherwise its payments must cover its tickets
    // (Func_VendaValorTotalPassagens) and every link payment be "Aprovado". A sale that fails ends
    // with the silent abort ("Operation aborted"). Write connection; database errors pass unchanged.
    bool ValidarVendaPagamento(std::int32_t pVenda_Id);

    // ---- Travel insurance (uSMVendasSeguro.cpp, uSMVendasSeguroVaiSeguro.cpp, uSMVendasSeguroImpressao.cpp,
    // with the request settings and logs of SeguroViagem.h) ------------------------------------------
    // The policy of an insurance ticket (a "VOUCHER" ticket linked to the travel ticket by a
    // PassagemVinculo of Tipo 11), one SeguroViagemPassagem row per insurance ticket. The two writers
    // are not published (a connection does not travel): the ticket-issue and substitution operations
    // call them in their own transaction on the session's write connection, which they pass.
    // The oldest free certificate of the company's stock; nothing is written when the ticket has a
    // policy already. Always true; every failure raises "Erro ao inserir dados do seguro viagem
    // certificado/passagem: " followed by its message, an empty stock included.
    bool GravarSeguroViagemCertificado(std::int32_t iPassagem_Id, db::Connection* pConexao);
    // Registers the passenger with the outside insurer and stores the operation, ticket and document
    // link it answers. A ticket with a policy already answers true without any request; nothing is
    // written unless the insurer answers success. Every failure raises.
    bool GravarSeguroViagemVaiSeguro(std::int32_t iPassagem_Id, std::int32_t iPessoa_Id, rtl::Currency cValorSeguro,
                                     db::Connection* pConexao);
    // The policies of the latest insurance ticket of a travel ticket, cancelled ones included, with
    // their certificate, cancellation time and print template; an empty packet when there is none.
    rtl::Variant CarregarSeguroViagemPorPassagem(std::int32_t iPassagem_Id);
    // The print data of the active policies of an insurance ticket, with the QR-code link of the sale
    // for a certificate template that asks for it; Null when the ticket has no active policy.
    rtl::Variant CarregarSeguroViagemImpressao(std::int32_t iPassagem_Id);
    // The insurer token from the sales API; "" when none was obtained (the failure is logged). Not
    // published.
    std::string Insurance_Auth_Token();
    // The insurer's error body as a readable text for the operator, and the label of one field key.
    std::string ProcessarJsonErro(const std::string& JsonErroString);
    std::string ObterNomeAmigavelCampo(const std::string& ChaveTecnica);
    // One tagged entry of the insurer HTTP log (heroseguros/http_yyyy_mm_dd.txt); never fails.
    void LogHTTP(const std::string& ATag, const std::string& AContent);
    // One line of the QR-code day log (QRCode/dd-mm-yy.txt); a failure of the file reaches the caller.
    void GravarLog(const std::string& sMsg);
    // Event handlers for an HTTP client of the module; no request of the module attaches them.
    void OnIdHTTPStatus(const seguro::TClienteHttp& ASender, seguro::TIdStatus AStatus, const std::string& AStatusText);
    void OnIdHTTPWork(const seguro::TClienteHttp& ASender, seguro::TWorkMode AWorkMode, std::int64_t AWorkCount);
    void OnIdHTTPRedirect(const seguro::TClienteHttp& ASender, std::string& dest, std::int32_t& NumRedirect,
                          bool& Handled, std::string& VMethod);
    // The connect and read time-outs of the insurance requests (60000 ms each; tests shorten them).
    static void DefinirTemposSeguro(long conexaoMs, long leituraMs);
    // ---- Sale queries (uSMVendasConsulta.cpp) ------------------------------------------------------
    // One statement each; the rows go back as a data packet (an empty packet when none). Contracts are
    // usable while "Aprovado" and valid until today or without end (ValidoAte NULL).
    // The customer's "Passagem Requisitada" contracts usable at the agency (a contract with
    // ContratoSeccionamento rows only at the agencies listed there), by number; read connection.
    rtl::Variant ConsultarContratoRequisitada(std::int32_t Cliente_Id, std::int32_t Seccionamento_Id);
    // The customer's "Cliente com desconto" contracts, at any agency; read connection.
    rtl::Variant ConsultarContratoCliente(std::int32_t Cliente_Id);
    // The requisitioned contract behind the voucher (contract, requisition and itinerary) into Contrato
    // (write connection): Id, Numero, Requisicao_Id, and Itinerario_Id when the voucher has one. Without
    // a contract Id, Numero and Requisicao_Id become 0 and Itinerario_Id keeps its value.
    void ConsultarContratoRequisitadaAlp(std::shared_ptr<TContrato>& Contrato, std::int32_t Alp_Id);
    // One row, JaExiste: whether an approved "Passagem Requisitada" contract of the customer has a
    // requisition of that manual number; read connection.
    rtl::Variant ConsultarNumCupomDescto(std::int32_t Cliente_Id, const std::string& NumCupomDescto);
    // The sale's fiscal coupons not cancelled (COO, CCF, NumeroECF); read connection.
    rtl::Variant ConsultarCupomFiscalVenda(std::int32_t pVenda_Id);
    // The POS card payments (cheques) still pending of the agency's sales made by the user and of its
    // vouchers issued by the user's employee, both halves in one packet; read connection.
    rtl::Variant ConsultarPOSPendente(const std::string& pAgencia, std::int32_t pUsuario_Id);
    rtl::Variant ConsultarChequePendente(const std::string& pAgencia, std::int32_t pUsuario_Id);
    // The certificate of that number whose insured ticket has the number as given (not padded), with
    // its insurance voucher and the policy's latest cancellation; write connection.
    rtl::Variant ConsultarCertificadoSeguroViagem(std::int32_t iCertificadoNumero, const std::string& sNumeroBilhete);
    // The confirmed sales of the agency and seller, newest first; Venda_Id, Cliente_Id and DataRegistro
    // (its date) narrow the list only when not 0; write connection.
    rtl::Variant ConsultarVenda(std::int32_t Venda_Id, std::int32_t Cliente_Id, const std::string& Agencia_Codigo,
                                const std::string& Agente_CodigoSAT, rtl::TDateTime DataRegistro);
    // One row per payment item of the sale with the sale's header columns; empty without payments.
    rtl::Variant DadosDaVenda(std::int32_t pVenda_Id);

    // ---- Date-time and discount helpers (uSMVendasAuxiliar.cpp) -----------------------------------
    // The agency's local date-time now (the service's routine; zero for an agency it does not know).
    rtl::TDateTime DataHoraSeccionamento(std::int32_t Agencia);
    // Writes the ticket's discount receipt lines "Recurso", "Efetivo" and "Limite" (in that order, each
    // also when 0) on the write connection, inside the caller's transaction: it opens none. Autorizado,
    // CupomDesconto and Cupom are not used. A failure is logged as "Erro ao buscar desconto passagem: "
    // and raised with its message.
    void DescontoPassagem(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                          const std::string& Bilhete, const std::string& Agencia, const std::string& UsuarioSAT,
                          const std::string& Nome, const std::string& Telefone, rtl::TDateTime DataHora,
                          bool ReciboManual, double Recurso, double Efetivo, double Autorizado, double limite,
                          double CupomDesconto, const std::string& Cupom);

    // ---- Ticket links (uSMVendasVinculo.cpp) ---------------------------------------------------------
    // MyOrb.PassagemVinculo (Tipo 1..12; 8 a substitution in process), PassagemVendaCasada and the
    // excess-baggage pairs. The writers run in the caller's transaction on the write connection.
    // Adds the type-8 link of the pair unless it exists, with the principal ticket's row locked (a level
    // of the caller's transaction, or a transaction of its own); always true.
    bool VincularPassagemSubstituicao(std::int32_t pPassagem_Id_Principal, std::int32_t pPassagem_Id_Vinculada);
    // Whether the ticket is the linked ticket of a type-8 link.
    bool PassagemVinculoSubstituicaoNova(std::int32_t pPassagem_Id);
    // Whether the ticket of the identity (company of the line, as stored) is the linked ticket of a
    // type-8 link and of no other; "Passagem não encontrada" when there is no such ticket.
    bool VerificaVinculoProcessando(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                    const std::string& Bilhete);
    // The same by issuing company, each part trimmed and padded here.
    bool VerificaVinculoProcessando_v2(const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                                       const std::string& Bilhete);
    // Whether the ticket is in force ("N"); false for any other situation or no ticket.
    bool ValidaSituacaoPassagemSubstituida(std::int32_t pPassagem_Id_Principal);
    // Whether the ticket descends, by links of type 3 or 10, from a principal not refunded; a refunded
    // principal passes the question on to its own principal, three links at most.
    bool VerificaSeExistePassagemVinculo(std::int32_t pPassagem_Id);
    // Records the combined sale of the outbound ticket and the return ticket of the identity (company
    // and number as stored, model and series padded; 0 when absent) with a history note on each.
    void VincularVendaCasada(std::int32_t pPassagem_Id_Ida, const std::string& pEmpresa, const std::string& pModelo,
                             const std::string& pSerie, const std::string& pBilhete,
                             const std::shared_ptr<TSessao>& pSessao);
    // Whether the ticket is outbound or return of a combined sale; read connection.
    bool VerificarVendaCasada(std::int32_t pPassagem_Id);
    // The ticket's links (type 8 left out) with their names, then its excess-baggage pairs.
    rtl::Variant VinculosTiposPassagem(std::int32_t iPassagem_Id);
    // Every ticket connected to the ticket by links or excess-baggage pairs, itself included, by id.
    rtl::Variant VinculosPassagem(std::int32_t iPassagem_Id);

    // ---- Ticket satellite records and the electronic-ticket record writer (uSMVendasSatelites.cpp,
    // uSMVendasBPePassagem.cpp) -----------------------------------------------------------------------
    // Rows keyed by the ticket's id beside MyOrb.MSGPA50. The writers open no transaction (except the
    // re-marking receipt) and run on the connection given, or on the session's write connection, inside
    // the caller's transaction. The one-row-per-ticket tables (complement, toll) are written by one
    // upsert on their unique key, so sessions writing one ticket at once leave one row; the others lock
    // the ticket's row before they look.
    // The complement of Complemento.MSGPA50_Id (nothing for an id below 1): fare type "Líquida" and no
    // discount message when DescontoPercentagem is 0 (the object keeps that change); amounts rounded
    // to the even cent; ICMS and the other taxes computed on the ticket row's base (read on the
    // session's write connection; no row gives zeros). Failures are logged and raised.
    void GravarMSGP50Complemento(TMSGPA50Complemento& Complemento, db::Connection* Conexao);
    // The ticket's price component: pValor not 0 writes (pTipo, pValor, pReferencia) into its first
    // row or a new one; pValor 0 copies the "Desconto à vista" of the principal ticket it is linked
    // to, when above 0; otherwise nothing.
    void GravarMSGPA50Componente(std::int32_t pPassagem_Id, rtl::Currency pValor, const std::string& pTipo,
                                 rtl::Currency pReferencia);
    // The integrated toll of the ticket, zero included: one row per ticket with the last value.
    void GravarMSGPA50PedagioIntegrado(std::int32_t MSGPA50_Id, rtl::Currency Valor, db::Connection* Conexao);
    // The ticket's alternative boarding agency (by code); always True.
    bool InformarEmbarqueAlternativo(std::int32_t iPassagem_Id, const std::string& sEmbarque_Codigo);
    // Overwrites the amounts of a requisitioned ticket (four decimals). True, also for an id without a
    // row; a database error is raised.
    bool GravarTarifaRequisitada(std::int32_t Passagem_Id, double Tarifa, double Seguro, double TaxaEmbarque,
                                 double Balsa, double Pedagio);
    // The re-marking receipt in a transaction of its own; the new Id. PassReimpressa 0 when the agency
    // code occurs in the setting SeccNaoCobraRemarcacaoPass (an empty code never does), else 1.
    std::int32_t GravarVendaRemarcacao(const std::string& Seccionamento_Codigo, std::int32_t Venda_Id,
                                       std::int32_t Passagem_Id, std::int32_t Pessoa_Id, rtl::Currency Valor);
    // Links the pre-paid voucher ticket (its id as text) to the contract's requisition and itinerary.
    void GravarAlpRequisicao(std::shared_ptr<TContrato>& Contrato, const std::shared_ptr<TSessao>& Sessao,
                             const std::string& AlpPassagem_Id);
    // The electronic-ticket writer: inserts (Id 0) or updates the ticket row on Conexao, the keying
    // date and time from the database clock; after an insert also the complement, the history note,
    // the BPe sale item, the discount receipt and the net-discount row. Not published.
    void BPe_GravarPassagem(TMSGPA50_v2& MSGP50, THistoricoPassagem& Historico, std::int32_t& Passagem_Id,
                            db::Connection* Conexao);
    // The BPe sale item of the sale and ticket unless that pair has one. Not published.
    void BPe_GravarVendaItem(std::int32_t Venda_Id, std::int32_t MSGPA50_Id, db::Connection* pConexao);
    // The BPe sale item of a ticket the caller's transaction has just inserted: no item of it can
    // exist, so there is no look (a locking read of the missing pair would hold the index gap at the
    // end of the sale items, which every other session's new item needs). Not published.
    void BPe_GravarVendaItemNovo(std::int32_t Venda_Id, std::int32_t MSGPA50_Id, db::Connection* pConexao);
    // ---- Seat and ticket checks; sale, agency and line look-ups (uSMVendasVerificacao.cpp,
    // uSMVendasVendaSituacao.cpp, uSMVendasAgenciaLinha.cpp) -----------------------------------------
    // Seat check of one ticket detail on the caller's connection (Proc_VerificarPoltrona through
    // TZuVerificaPoltrona): the refusal is raised unchanged; the seat "00" (open date) runs nothing; a
    // seat that is no number raises the conversion error. The detail's own lock does not refuse it.
    void VerificarPoltronaPassagem(const TDetalhePassagem& Passagem, db::Connection* Conexao);
    // Trip check of one ticket detail on the caller's connection (TZuHorarioVerifica by departure
    // date, reference date today, Conexao_Id 0 for a direct trip): raises the check's MsgErro.
    void VerificarHorarioPassagem(const TDetalhePassagem& Passagem, db::Connection* Conexao,
                                  std::int32_t Conexao_Id);
    // Deletes the detail's seat lock on the caller's connection (a lock already gone is no error); any
    // failure raises "Semaforo Id: <id> não foi liberado".
    void LiberarSemaforoPoltrona(const TDetalhePassagem& Passagem, db::Connection* Conexao);
    // The seat check on the write connection, then the refresh of the detail's own lock (date, time,
    // "ZGV"); a refusal reaches the client and leaves the lock as it was.
    void VerificarPoltronaSemaforoEAtualiza(const std::shared_ptr<TDetalhePassagem>& Reserva);
    // One row of counts of the special-type tickets in force on the departure (write connection):
    // QtdDeficiente, QtdJovem, QtdIdoso, QtdJovemParcial, QtdMilitar, QtdEstudanteParcial; zeros when none.
    rtl::Variant QtdPoltronasEspeciaisPorTipo(const std::string& Linha_Codigo, const std::string& Sentido,
                                              rtl::TDateTime DataSaida, rtl::TDateTime HoraSaida);

    // Sales. An open sale: Confirmada 0. The open-sale lists take the types "Venda", "Requisitada",
    // "Cliente com desconto" and "Televenda", of Sistema "ZGV", without a cancellation.
    // The sale of a ticket (Func_BilheteVenda_Id: company as stored, model and series trimmed, the
    // number as an integer; series before model); 0 when none. A number that is no number raises.
    std::int32_t Venda_Id(const std::string& pEmpresa, const std::string& pSerie, const std::string& pModelo,
                          const std::string& pBilhete);
    bool VendaConfirmada(std::int32_t iVenda_Id); // false for an unknown sale
    bool VendaPendente(std::int32_t iVenda_Id);   // true for an unknown sale
    // The short identity (padded here) of a ticket whose BPe sale item belongs to a sale not confirmed,
    // or that has no such sale.
    bool VendaPendentePassagem(const std::string& sCodigo, const std::string& sModelo, const std::string& sSerie,
                               const std::string& sBilhete);
    // The user's name of the open sale (of the lists' kind) that holds the ticket as BPe item; "" when none.
    std::string VendaPendentePassagemUsuario(const std::string& sCodigo, const std::string& sModelo,
                                             const std::string& sSerie, const std::string& sBilhete);
    // Whether a BPe ticket of the sale is cancelled ("C").
    bool ValidarVendaPassagemCancelada(std::int32_t pVenda_Id);
    std::string RetornaTipoVenda(std::int32_t pVenda_Id); // read connection; "" when none
    // The newest open, not cancelled sale of the type number (as GravarVenda numbers them) at the agency
    // of that code, of that seller and user; 0 when none. Write connection: its answer is reused for
    // writing.
    std::int32_t VerificarVendaEmAberto(std::int32_t TipoVenda, const std::string& Agencia_Codigo,
                                        std::int32_t Agente_Id, std::int32_t Usuario_Id);
    // The agency's active, unexpired instalment exception with room for another sale (its row locked
    // for the caller's transaction): its QtdMaxParcelas, and its Id in iVendaParcelamentoExcecao_Id;
    // 0 and 0 when none.
    std::int32_t VerificaVendaParcelamentoExcecao(std::int32_t Agencia_Id,
                                                  rpc::Out<std::int32_t>& iVendaParcelamentoExcecao_Id);
    // True with the BPe tickets' identities in pPassagens when the sale is confirmed; otherwise false.
    bool ExisteVendaConfirmada(std::int32_t pVenda_Id, rpc::Out<rtl::Variant>& pPassagens);
    // Whether the ticket is an item of an open sale: fiscal-printer or BPe item (identity padded here),
    // else a printed-form item by its stock keys as given.
    bool VerificarVendaItemTransferencia(const std::string& pEmpresa, const std::string& pModelo,
                                         const std::string& pSerie, const std::string& pBilhete);
    // The agent's open sales at the agency (lists' kind, not paid by link), newest first, with the
    // customer and the number of items of each kind.
    rtl::Variant VerificarVenda(std::int32_t Agencia_Id, std::int32_t Agente_Id, std::int32_t Usuario_Id);
    // One row per sale, IdaEVoltaOK: 1 when every boarding-alighting pair of the sale's tourism-trip
    // tickets has as many tickets the opposite way; read connection.
    rtl::Variant VerificarAtendimentoViagemDeTurismoIdaEVolta(std::int32_t Venda_Id);

    // Agencies and lines. The empty value when nothing is found.
    std::int32_t SeccionamentoId(const std::string& Codigo);                 // read connection
    std::string SeccionamentoNome(const std::string& Codigo);                // write connection
    std::string SiglaUFSeccionamento(const std::string& Codigo);             // read connection
    bool VerificarTrechoEstadual(const std::string& Origem, const std::string& Destino); // both in "RO"
    // The line type of the main module's rule: "2" one state, "3" two states, "4" two countries, "" unknown.
    std::string CalcTipLin(const std::string& Origem, const std::string& Destino);
    bool VerificarRodoviario(std::int32_t Seccionamento_Id);
    std::string VerificarEmpresaLinha(const std::string& Linha);
    std::string VerificarEmpresaAnteriorLinha(const std::string& Linha);
    // The connection of the trip's first leg that carries the connection discount; 0 when none.
    std::int32_t Viagem_IdHorarioConexao(std::int32_t Viagem_Id);
    // Whether the line runs the leg as part of a line resource (Proc_VerificarRecurso_DS).
    bool VerificarRecurso(const std::string& xLinha_Codigo, const std::string& xOrigem_Codigo,
                          const std::string& xDestino_Codigo);
    std::int32_t BuscarViagemMotivoTipo_Id(const std::string& Descricao);
    // The agency's API key, only to a session of a terminal of that same agency; "" to anyone else.
    std::string SeccionamentoApiKey(const std::string& Codigo);
    // The state's base-reduction rate (0 when NULL) and text, first row of the abbreviation.
    rtl::Variant ConsultarUFReducaoBaseCalculoICMS(const std::string& Sigla);
    // Linha_Id and Linha_Prefixo of a leg (Proc_ConsPrefixoLinhaTrecho and its result table), the
    // ticket-type description mapped to the passenger type the routine takes. Not published.
    rtl::Variant ConsultarPrefixoLinhaTrecho(std::int32_t Viagem_Id, std::int32_t Origem_Id, std::int32_t Destino_Id,
                                             const std::string& Categoria_Codigo,
                                             const std::string& TipoBilhete_Descricao);

    // ---- Ticket look-ups, packets and updates; payment texts, coupons, forms in stock and history
    // (uSMVendasPassagemConsulta.cpp, uSMVendasPagamentoTexto.cpp) ------------------------------------
    // Identities: "as stored" is the record's own form; "short" is padded here (model and series with
    // blanks to 10 and 5, number with "0" to 10). Packets run on the write connection unless said.
    // The normal ticket of the identity (company as stored, the rest short) that has a complement row
    // and whose boarding and alighting agencies have a state, with the search screen's columns, the
    // cancelling limit (TempoCancelarPassagem minutes), the sale's counts and cash-back; empty when
    // none. Any failure: "Erro ao buscar passagem: " + its message.
    rtl::Variant BuscarPassagem(const std::string& Empresa_Codigo, const std::string& Modelo, const std::string& Serie,
                                const std::string& Bilhete);
    // The normal ticket of the four stored values, with its discounts and the cancelling limit.
    rtl::Variant VerificarReservaVendaPassagem(const std::string& Empresa, const std::string& Modelo,
                                               const std::string& Serie, const std::string& Bilhete);
    // BuscarPassagemConfirmacao's fields (without the linked ticket) for the ticket of that id.
    rtl::Variant BuscarPassagemConfirmacaoPorID(const std::string& MSGPA50_Id);
    // The ticket whose issuing or line company is the code (the rest short), with the complement's
    // amounts and persons and its first insurance (type 11) and first links; on Conexao (the write
    // connection when null). Not published: a connection does not travel.
    rtl::Variant CarregarPassagemPorIdentificacao(const std::string& Empresa, const std::string& Modelo,
                                                  const std::string& Serie, const std::string& Bilhete,
                                                  db::Connection* Conexao);
    // A ticket's display data (identity as stored; every join outer).
    rtl::Variant BuscarDadosDaPassagem(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                       const std::string& Bilhete);
    // A reservation record (short identity); "Erro ao buscar reserva: " + the message on failure.
    rtl::Variant BuscarReserva(const std::string& Empresa_Codigo, const std::string& Modelo, const std::string& Serie,
                               const std::string& Bilhete);
    // The baggage tags of the ticket's boardings, or of the ticket it carries excess baggage for.
    rtl::Variant CarregarListaBagagensPorPassagem(std::int32_t iPassagem_Id);
    // Single values; the empty value when there is no row.
    std::string Poltrona(std::int32_t Id); // read connection
    rtl::Currency ValorTarifaPassagem(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                      const std::string& pBilhete);
    // Sum of the discount rows (identity as MyOrb.DescontoItem stores it) but "Autorizado"; read connection.
    rtl::Currency TotalDescontoAplicadoPassagem(const std::string& Empresa, const std::string& Modelo,
                                                const std::string& Serie, const std::string& Bilhete);
    // The name of the ticket's type (some by whether the fare is 0); a number that is none raises.
    std::string VerificarTipoDeBilhete(const std::string& pEmpresa, const std::string& pModelo,
                                       const std::string& pSerie, const std::string& pBilhete);
    bool TipoBilheteIdoso(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                          const std::string& pBilhete);
    bool VerificarEmbarquePassagem(const std::string& Empresa_Codigo, const std::string& Modelo,
                                   const std::string& Serie, const std::string& Bilhete);
    bool VerificarReservaAlpWeb(const std::string& Empresa_Codigo, const std::string& Modelo, const std::string& Serie,
                                const std::string& Bilhete);
    bool VerificaSeExistePassagemComponente(std::int32_t iPassagem_Id, const std::string& sTipo);
    // Whether the vehicle of the ticket's trip is typed in at its boarding stop and leaves within an hour.
    bool ValidarPassagemCarroEmTransito(std::int32_t iPassagem_Id);
    std::int32_t RetornaNumeroCCE(std::int32_t pPassagem_Id);
    std::int32_t RetornaNumeroCRE(std::int32_t pPassagem_Id);
    std::int32_t RetornaNumeroDAV(std::int32_t pPassagem_Id);
    // The schedule of the ticket's first confirmed trip.
    std::int32_t CarregarHorarioId(std::int32_t pPassagem_Id);
    // Ticket types that take no fare-class markup (some only with fare 0). Asked in process.
    static bool TipoBilheteSemClasseTarifaria(const std::string& TipoBilh, rtl::Currency Tarifa);
    bool TipoBilheteAcaoPromocional(const std::string& pTipoBilhete);
    std::int32_t TipoBilheteAcaoPromocional_Id(const std::string& pTipoBilhete);
    std::string TipoBilheteAcaoPromocional_Codigo(std::int32_t pId);
    std::string TipoBilheteAcaoPromocional_TipoDescontoBPe(const std::string& pTipoBilhete);
    rtl::Variant VendaBilheteAcaoPromocional(std::int32_t pId);
    // Updates in the caller's transaction on the write connection; failures reach the caller.
    bool NaoCobrarAdicionais(std::int32_t Passagem_Id);
    // The cash discount: pPercentual % of the fare (row locked), to the cent half away from zero, off
    // the fare and the complement's amounts, recorded as a "Desconto à vista" component.
    void ReduzirTarifaPassagem(std::int32_t pPassagem_Id, rtl::Currency pPercentual);
    void AlterarDadosPassageiro(const std::shared_ptr<TMSGPA50>& pMSGP50,
                                const std::shared_ptr<THistoricoPassagem>& pHistorico);
    // Own transaction: passenger fields and note ("Erro ao atualizar dados do passageiro: "), then the
    // birth date when not 0 ("Erro ao atualizar complemento do passageiro: "); all or nothing.
    void AlterarDadosPassageiroPassagem(const std::shared_ptr<TDadosPassageiro>& pDados,
                                        const std::shared_ptr<THistoricoPassagem>& pHistorico);
    void AtualizarDataHora(std::int32_t Passagem_Id, rtl::TDateTime DataHora);
    // The printed text of how the ticket's sale was paid (" | " between rows; a ticket of type "15"
    // always "CARTÃO DE CRÉDITO WEB/TELEVENDA").
    std::string FormasDePagamento(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                  const std::string& pBilhete);
    // Whether the first sale of the ticket's substitution chain (ten links up at most) took a credit card.
    bool FormaDePagamentoPassagemVinculadaTEF(std::int32_t pMSGPA50_Id);
    rtl::Variant PassagemFormaDePagamento(std::int32_t pPassagem_Id, std::int32_t pVenda_Id);
    rtl::Variant FormasDePagamentoVenda(std::int32_t pVenda_Id);
    // A personal coupon (Emissor 5, Tipo 2) with a new code, in the caller's transaction; true.
    bool GerarCupomDesconto(std::shared_ptr<TCupomDesconto>& CupomDesconto);
    bool ValidarPassagemComCupomDesconto(std::int32_t pPassagem_Id);
    // The published form of ExisteImpresso (the object travels in and out).
    bool ExisteImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                        std::int32_t Numero, std::shared_ptr<TImpressoPersistent>& Impresso);
    // The next computerised form the session's agent holds at its agency (company and subtype of the
    // object when set), into the object; "Requisitada" retried once as "Normal"; "Remessa de passagem
    // não encontrada para o agente" when none.
    std::shared_ptr<TImpresso> EstoqueInformatizadoDisponivel(const std::shared_ptr<TSessao>& Sessao,
                                                              const std::shared_ptr<TImpresso>& Impresso);
    // Not published: the lowest of those forms (company and subtype, when empty, any), its stock rows
    // locked until the caller's transaction ends; company, model, series and number into Impresso.
    // False, Impresso untouched, when none.
    bool ImpressoInformatizadoLivre(const TSessao& Sessao, const std::string& Empresa, const std::string& SubTipo,
                                    TImpressoPersistent& Impresso);
    void FinalizarVenda(std::int32_t Venda_Id);
    // The text as the ticket's next history line, in the caller's transaction (nothing for an unknown
    // ticket; id 0 writes a debug line only).
    void HistoricoPassagem(std::int32_t Passagem_Id, const std::string& Texto);
    // ---- end of ticket look-ups and payment texts --------------------------------------------------
    // ---- Vouchers, reservations and the re-marking fee clean-up (uSMVendasVoucher.cpp,
    // uSMVendasReserva.cpp) ----------------------------------------------------------------------------
    // A voucher is a "VOUCHER" ticket row beside a ticket, tied to it by a PassagemVinculo of a type
    // (9 other revenue, 10 issue, 11 travel insurance; 3 substitution beside an insurance). The writers
    // run on the session's write connection inside the caller's transaction and open none; the ticket's
    // row is locked first, so two callers for one ticket and link type leave one voucher.
    // The other-revenue voucher: the ticket's existing voucher of that link type when it has one (its id
    // in pVoucher_Id, nothing written), else a new one of model, series and number given (padded here),
    // its link, history note and complement. pVoucher_Id is 0 on entry and stays 0 when the ticket does
    // not exist. True whenever it returns; failures raise "Erro ao gravar o VOUCHER Outras Receitas: ".
    bool GravarVOUCHEROutrasReceitas(std::int32_t pPassagem_Id, const std::string& pPassagem_Empresa,
                                     const std::string& pPassagem_Modelo, const std::string& pPassagem_Serie,
                                     const std::string& pPassagem_Bilhete, const std::string& pTipoBilhete,
                                     rtl::Currency pValorTarifa, rpc::Out<std::int32_t>& pVoucher_Id,
                                     const std::string& pAgencia_Codigo, const std::string& pFuncionario_CodigoSAT,
                                     std::int32_t pTipoPassagemVinculo);
    // The insurance voucher (type "27", link 11, and 3 too for a substitution) with its certificate and
    // BPe sale item; the fee voucher (type "25", link 9) after the ticket's previous one is removed.
    // The voucher number is the agency's "VOUCHER" counter: without one nothing is written. A failure
    // raises "Erro! " CR CR + its message.
    void GravarVoucherSeguroViagem(const std::shared_ptr<TSessao>& pSessao, const std::string& pEmpresaCodigo,
                                   std::int32_t pPassagem_Id, std::int32_t pVenda_Id, rtl::Currency pValorSeguro,
                                   bool eSubstituicao);
    // The same with the agency and employee given; FornecedorSeguroViagem 1 takes a certificate, any
    // other value registers the passenger (pPessoa_Id) with the outside insurer.
    void GravarVoucherSeguroViagemSubstituicao(const std::string& pSeccionamento_Codigo,
                                               const std::string& pFuncionarioCodigoSAT,
                                               const std::string& pEmpresaCodigo, std::int32_t pPessoa_Id,
                                               std::int32_t pPassagem_Id, std::int32_t pVenda_Id,
                                               rtl::Currency pValorSeguro, bool eSubstituicao);
    void GravarVoucherTaxaRemarcacao(const std::shared_ptr<TSessao>& pSessao, const std::string& pEmpresaCodigo,
                                     std::int32_t pPassagem_Id, std::int32_t pVenda_Id, rtl::Currency pValor);
    // The computerised / fiscal-printer voucher of a ticket sold on a printed form or a fiscal printer:
    // a copy of the ticket row ("E") and of its complement, linked voucher -> ticket by type 10, with
    // a note on each and its BPe sale item. A ticket with its voucher already, or no ticket, writes
    // nothing. True whenever it returns; failures (an agency without a voucher number included) raise
    // "Erro ao gerar VOUCHER informatizado / ecf: ".
    bool GravarVOUCHERInformatizadoECF(std::int32_t pPassagem_Id, std::int32_t pVenda_Id);
    // Removes the ticket's re-marking fee voucher (its first link of type 9): every link to it, its row
    // and its BPe sale items; nothing without such a link. "Erro ao excluir taxa de remarcação: ".
    void ExcluirTaxaRemarcacao(std::int32_t pPassagem_Id_Principal);
    // Reserves the detail's seat in one transaction: trip check, retirement of the seat's still-valid
    // reservations, the reservation's number, seat check, the record ("04") and the release of the
    // seat lock; the retired reservations are linked (type 6) to the new record. The detail comes back
    // numbered with MSGPA50_Id (and an ALP tele-sale one priced). Any failure undoes everything and
    // raises "5219 ConfirmarReserva - " + message + " " + class + trace.
    void ConfirmarReserva(std::shared_ptr<TDetalhePassagem>& Reserva);
    // The reservation record and its complement on the connection given (caller's transaction); an ALP
    // tele-sale reservation is priced first. Not published: a connection does not travel.
    void GravarReserva(TDetalhePassagem& Reserva, db::Connection* Conexao);
    // Retires the still-valid reservations of the detail's seat ("S"), each linked (type 6) to the
    // record of the detail's identity (0 when it has none) with a history note. Not published.
    void SubstituirReserva(const TDetalhePassagem& Reserva, db::Connection* Conexao);
    // The same, for a caller whose transaction locked the departure's trip row before its first read:
    // the reservations are found by a plain read (reservation writers lock that row too, so the read
    // sees each one committed) and locked by id, without holding the seat's index range, where other
    // trips' new tickets are inserted. Not published.
    void SubstituirReservaDaViagemTravada(const TDetalhePassagem& Reserva, db::Connection* Conexao);
    // ---- Sale and ticket loaders (uSMVendasCarregadorVenda.cpp, uSMVendasCarregadorECF.cpp,
    // uSMVendasCarregadorTerminal.cpp, uSMVendasCarregadorPassageiro.cpp, uSMVendasCarregadorEmbarque.cpp,
    // uSMVendasCarregadorConfirmacao.cpp) ----------------------------------------------------------------
    // What a sale or a ticket holds, read back for the point of sale. They only read (on the session's
    // write connection unless said otherwise), except CarregarProdutoImpressora.
    // The fiscal-printer ticket record: exactly 88 fields at their widths, one record for the ticket of
    // the identity (company as Codigo or NULL, the rest padded here) or none; always true.
    bool CarregarDadosImpressaoECF(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                   const std::string& pBilhete, rpc::Out<rtl::Variant>& pDados,
                                   std::int32_t pVenda_Id);
    // The fiscal-printer sale item of the ticket of that identity, with its amounts.
    rtl::Variant CarregarDadosPassagemECF(const std::string& pEmpresa, const std::string& pModelo,
                                          const std::string& pSerie, const std::string& pBilhete);
    // The tickets of a sale from its printed-form, fiscal-printer, BPe and other-agency items, 66
    // columns a row, in sale-item order.
    rtl::Variant CarregarPassagensDaVenda(std::int32_t Venda_Id);
    // The sale's BPe tickets in force as rows of the priced-seat packet, to take an open sale up again.
    rtl::Variant CarregarDadosVendaPendentePDV(std::int32_t iVenda_Id);
    // The stored routines' ticket lists of a sale (Proc_ConsVendaItem1, Proc_ConsPassagemCancelamento).
    rtl::Variant CarregarPassagens(std::int32_t Venda_Id);
    rtl::Variant CarregarPassagensCancelamento(std::int32_t Venda_Id);
    // The sale's cancelled BPe tickets with their access key and protocol.
    rtl::Variant CarregarPassagensCanceladas(std::int32_t pVenda_Id);
    // One row per passenger person of the sale's BPe tickets with the share of a partial payment.
    rtl::Variant CarregarPassagensVendaPorCliente(std::int32_t AVenda_Id, rtl::Currency APagamentoParcial);
    // The sale's voucher tickets with the ticket linked to each.
    rtl::Variant CarregarVendaPassagensVoucherPendentes(std::int32_t iVenda_Id);
    // The tickets linked to a principal ticket, with the link's type.
    rtl::Variant CarregarPassagem50(std::int32_t pPassagem_Id);
    // The terminal of an agency, registered first when missing (one row per agency and terminal); an
    // agency code that names no agency registers nothing and answers the empty packet. Read connection.
    rtl::Variant CarregarProdutoImpressora(const std::string& Codigo, const std::string& Terminal);
    // The agency of that code (name, address, town) with the centralising CNPJ of the company in the
    // agency's state, the company side empty when it has none. Read connection.
    rtl::Variant CarregarDadosCNPJCentralizadorAgencia(const std::string& pEmpresa, const std::string& pAgencia);
    // The printer products of a terminal, by printer. Read connection.
    rtl::Variant CarregarDadosProdutoImpressora(std::int32_t SeccionamentoPDV_Id);
    // The passenger fields of the ticket of the object's identity; "Dados do passageiro não
    // encontrado..." when there is none, and, with VerificarPassagemWEB, a refusal for the ticket of an
    // internet voucher.
    void CarregarDadosPassageiro(std::shared_ptr<TMSGPA50>& pMSGP50, bool VerificarPassagemWEB);
    void CarregarDadosPassageiroPassagem(std::shared_ptr<TDadosPassageiro>& pDados, bool VerificarPassagemWEB);
    // The baggage records of a label (company, model, series and number as given) with their boarding
    // session and ticket; the boarding records of a ticket, or of its principal ticket when it has none.
    rtl::Variant CarregarDadosBagagem(const std::string& sEmpresa_Codigo, const std::string& sModelo,
                                      const std::string& sSerie, const std::string& sNumero);
    rtl::Variant CarregarEmbarquePorPassagem(std::int32_t iPassagem_Id);
    // The legacy ticket whose Codigo or Empresa is pEmpresa (model, series and number padded here),
    // read on pConexao (the write connection when null) into a new object the caller owns: Id 0 when
    // there is none. A failure is written to the debug log and raised. Not published.
    std::unique_ptr<TMSGPA50> CarregarPassagemConfirmacao(const std::string& pEmpresa, const std::string& pModelo,
                                                          const std::string& pSerie, const std::string& pBilhete,
                                                          db::Connection* pConexao);
    // ---- end of the sale and ticket loaders -------------------------------------------------------
    // ---- Fast ticket confirmation (uSMVendasConfirmacaoFast.cpp, uSMVendasConfirmacaoFastPassos.cpp,
    // ConfirmacaoFast.h) ------------------------------------------------------------------------------
    // The priced seats of a sale become sold tickets in one transaction on the write connection: per
    // row the trip check of a dated row, the ticket written or refreshed with its satellites, the seat
    // lock released, a reservation of the seat substituted, the form used, links, vouchers, insurance,
    // loyalty and fare class; one commit. Never raises: False with Msg (the refusals collected, then the
    // message, a blank and the error's class) after a rollback. pVenda_Id stays 0; pPassagem_Id is the
    // last new record written (untouched when none); pSeccionamentoUFEmiteBPe is not used.
    bool ConfirmarPassagemFast(const rtl::Variant& Passagem, const std::shared_ptr<TSessao>& Sessao,
                               std::int32_t FVenda_Id, rpc::Out<std::string>& Msg, rpc::Out<std::int32_t>& pVenda_Id,
                               rpc::Out<std::int32_t>& pPassagem_Id, bool pSeccionamentoUFEmiteBPe);
    // The lock, trip, seat and reservation steps of one ticket detail, in the caller's transaction on
    // its connection; the first refusal reaches the caller unchanged. Not published.
    void ConfirmarPassagem(TDetalhePassagem& Passagem, db::Connection* Conexao);
    // ---- Ticket confirmation, generations 3 and 2 (uSMVendasConfirmacaoGeracao.cpp, on the fast
    // confirmation's engine and writers) --------------------------------------------------------------
    // The priced seats of the packet with a TConfirmacaoParam (JSON object): per row a new ticket, or the
    // completion of an open-date ticket whose printed form is flagged used; sale mode (ctVenda, the
    // client's Venda_Id) or confirmation mode (ctConfirmacao: the agent's open sale, or a new header,
    // and type "07"). One transaction; never raises: False with Msg after a rollback. pVenda_Id starts
    // as Venda_Id and follows the sale of every new ticket in confirmation mode; pPassagem_Id is the
    // last new record (v2: in sale mode only). Passagem is a var parameter of the point of sale's
    // contract: it goes back as it came. pSeccionamentoUFEmiteBPe is not used.
    bool ConfirmarPassagem_v3(rtl::Variant& Passagem, const boost::json::value& pConfirmacaoJSON,
                              rpc::Out<std::string>& Msg, rpc::Out<std::int32_t>& pVenda_Id,
                              rpc::Out<std::int32_t>& pPassagem_Id, bool pSeccionamentoUFEmiteBPe);
    bool ConfirmarPassagem_v2(rtl::Variant& Passagem, const boost::json::value& pConfirmacaoJSON,
                              rpc::Out<std::string>& Msg, rpc::Out<std::int32_t>& pVenda_Id,
                              rpc::Out<std::int32_t>& pPassagem_Id);
    // ---- Sale confirmation (uSMVendasConfirmacaoVenda.cpp) ------------------------------------------
    // Closes a sale whose tickets are recorded, in one transaction on the session's write connection
    // that first locks the sale's row (confirmations of one sale take turns). Per row of the packet:
    // the ticket reloaded (by its identity, else by its electronic sale item), "Item da venda
    // cancelado ou substituído." for "C" or "S", the requisition steps ("14", or "02" without ALP: they
    // need the call's contract) and the pending-ticket row (PassagemTemp, once per identity), the record
    // rewritten with its history note, the alternative boarding, the ALP link (a failure only logged)
    // and, for a fiscal-printer ticket outside network mode, the counters (CCF + n, COO + 2n - 1). Then
    // the header confirmed at the agency's time unless the sale has a payment link, a PIX sale's
    // electronic tickets renumbered under EmpresaVoucherPix with their history copied, the ALP's
    // pending check and the loyalty transaction, once per sale. True whenever it returns; any failure
    // rolls everything back and raises its message. Id is 1000 when it ends, also when it raises;
    // FTotalDesconto is never written.
    bool ConfirmarValidarVenda(const rtl::Variant& Passagem, std::int32_t FVenda_Id, const std::string& Linha_Descricao,
                               const std::shared_ptr<TSessao>& Sessao, std::int32_t AlpId,
                               rpc::Out<double>& FTotalDesconto, rpc::Out<std::int32_t>& Id,
                               std::shared_ptr<TZuDadosECF>& ADadosECF);
    // The same for an ALP service, with empty fiscal-printer data.
    void ConfirmarVendaAtendimento(const rtl::Variant& Passagem, std::int32_t FVenda_Id,
                                   const std::string& Linha_Descricao, const std::shared_ptr<TSessao>& Sessao,
                                   std::int32_t AlpId, rpc::Out<double>& FTotalDesconto);
    // The same for a requisitioned sale: Contrato is the call's requisition contract (FContrato, cleared
    // when the call ends, also on failure); TotalDesconto stays as given.
    void ConfirmarVendaRequisitada(const rtl::Variant& Passagem, std::int32_t FVenda_Id,
                                   const std::string& Linha_Descricao, const std::shared_ptr<TSessao>& Sessao,
                                   std::int32_t AlpId, const std::shared_ptr<TContrato>& Contrato,
                                   double& TotalDesconto, std::shared_ptr<TZuDadosECF>& ADadosECF);
    // The header confirmed at the agency's local time, in the caller's transaction when there is one;
    // "Erro ao atualizar venda: " + the cause.
    void ConfirmarVendaSeccionamento(std::int32_t pVenda_Id, std::int32_t pAgencia_Id);
    // Only Confirmada = 1; an unknown sale changes nothing; database errors pass unchanged.
    void ConfirmarVenda_Id(std::int32_t pVenda_Id);
    // Completes a POS card record (company, network, brand, kind, document); always True.
    bool ConfirmarPOSPendente(const std::shared_ptr<TCartaoPOS>& Dados);
    // ---- end of the sale confirmation ---------------------------------------------------------------
    // ---- BPe helpers: issue checks, the reprint check and the access key (uSMVendasBPeVerificacao.cpp) -
    // Whether a BPe is issued, by the database's BPe-issue rules (Func_ConsConfigEmitirBPeTipoBilhete,
    // the five-argument Func_ConsConfigEmitirBPe, Func_ConsConfigEmitirBPeViagem for agency and trip,
    // Func_ConsConfigEmitirBPeEmbarque); no row is false. Write connection; errors propagate.
    bool VerificaSeEmiteBPe(std::int32_t Agencia_Id, std::int32_t Viagem_Id, const std::string& TipoBilhete_Codigo,
                            rtl::Currency Tarifa);
    bool VerificaSeEmiteBPeEmbarqueTipoBilhete(std::int32_t Agencia_Id, std::int32_t Embarque_Id, std::int32_t Viagem_Id,
                                               const std::string& TipoBilhete_Codigo, rtl::Currency Tarifa);
    bool VerificaSeEmitiBPe(std::int32_t Agencia_Id, std::int32_t Viagem_Id);
    bool VerificaSeEmitiBPeEmbarque(std::int32_t Agencia_Id, std::int32_t Embarque_Id, std::int32_t Viagem_Id);
    // Whether the BPe of the ticket (short identity) may be printed again: a "VOUCHER" always (AVenda_Id
    // its sale, 0 without a sale item); else with pRetransmitir, or a contingency ticket, or a processed
    // one with a protocol. AVenda_Id is set only when the answer is true.
    bool BPe_VerificarEReimprimir(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                  const std::string& pBilhete, rpc::Out<std::int32_t>& AVenda_Id, bool pRetransmitir);
    // Records the access key on the ticket's BPe sale items (ChaveAcessoZGV; none is no error), then fills
    // vChaveAcesso from the ticket row and its company's usual name (a null object is made first); a
    // missing ticket leaves it as it came. No transaction of its own: the caller's, on the write
    // connection. A seat that is no number raises the conversion error after the update.
    void IncluirChaveAcesso(std::int32_t pPassagem_Id, const std::string& sChaveAcesso,
                            std::shared_ptr<TDadosChaveAcesso>& vChaveAcesso);
    // ---- Requisitioned sales: contracts, itineraries and voucher requisitions (uSMVendasRequisitada.cpp).
    // On the read connection (ValidarAlpRequisicao on the write one, in the caller's transaction).
    // A valid contract is of type "Passagem Requisitada" or "Cliente com desconto", "Aprovado" and
    // valid today (ValidoAte NULL or not past); a counted pending ticket is a PassagemTemp row "Normal".
    // The valid contract's state, one row (none otherwise): terms, what it has (value, itineraries,
    // states, passenger quotas), its pending and voucher totals, the four-digit Combinacao and its balance.
    rtl::Variant VerificarContratoRequisitada(std::int32_t Contrato_Id);
    // The contract's non-partial itineraries still open (used by passenger quotas and live vouchers), by
    // origin code.
    rtl::Variant BuscarContratoRequisitadaItinerario(std::int32_t Contrato_Id);
    // The same for customer contracts, used by passenger quotas and this month's pending tickets.
    rtl::Variant BuscarContratoClienteItinerario(std::int32_t Contrato_Id);
    // Every ordered pair of the contract's states (a state with itself included), by first state.
    rtl::Variant BuscarContratoRequisitadaUF(std::int32_t Contrato_Id);
    // 1 when the agency may sell under contracts on the date (a third-party or tourism agency with no
    // contract rows or an active one covering the date; any other agency); 0 otherwise and for an
    // unknown code.
    std::int32_t VerificarSeccionamentoContrato(const std::string& Codigo, rtl::TDateTime DataOperacao);
    // Contrato.Id := the contract of the voucher's requisition; the object untouched without one.
    void CarregarContratoRequisitada(std::shared_ptr<TContrato>& Contrato, std::int32_t Alp_Id);
    // Links each ticket line of a "Requisitada" voucher to its requisition once (AlpRequisicao); the
    // voucher row is locked first; a voucher without lines or requisition, or of another type, links
    // nothing.
    void ValidarAlpRequisicao(std::int32_t Alp_id);
    // ---- Open-ticket typing: the requisition of a contract sale and the reservation's log entry
    // (uSMVendasDigitacao.cpp), on the write connection in the caller's transaction, if any ----
    // Opens the contract's requisition ("Normal", confirmed, at the session's agency and agent, today)
    // and sets Contrato.Requisicao_Id; a contract that has one is left as it is. AlpPassagem_Id is not used.
    void GravarRequisicao(std::shared_ptr<TContrato>& Contrato, const std::shared_ptr<TSessao>& Sessao,
                          const std::string& AlpPassagem_Id);
    // The system-log entry of a reservation confirmation, for the user of the employee with that SAT
    // code; nothing without such a user. pPassagem_Id is not used.
    void GravarReservarHistorico(rtl::TDateTime pDataHoraExpiracao, rtl::TDateTime pDataHoraSaida,
                                 const std::string& pSeccionamentoCodigo, const std::string& pSeccionamentoNome,
                                 const std::string& pUsuarioCodSAT, const std::string& pUsuarioNome,
                                 const std::string& pLinha, std::int32_t pPassagem_Id);
    // ---- Open-ticket typing: completing the typed record (uSMVendasDigitacao.cpp) ---------------------
    // Completes the open-date ticket in place: the line resource's ends, the direction, the operating
    // company, the employee's RMD type, the outward ticket of the same sale it returns from, and
    // (unless TemExcesso) the fare, discounts, taxes (to the cent, half away from zero) and totals.
    // Raises on a line blocked for sales here (before any fare is searched) and on a fare not found;
    // steps done before a refusal stay done.
    void CompletarDigitacao_v3(std::shared_ptr<TVendaPassagemAberta_v3>& pPA);
    // ---- BPe helpers: a voucher's BPe undone and open-date vouchers (uSMVendasBPeVoucher.cpp) ---------
    // The BPe issued for a voucher turned back, in one transaction on the write connection: the ticket
    // renamed to the identity given (padded by the database) and cancelled, its issue link (type 10)
    // and its sale items deleted, the voucher back in force ("N"); then one line in the day's file
    // EmissaoBPe/dd-mm-yy.txt. True. A failure rolls back, goes to the debug log and is raised as
    // "Erro ao converter BP-e para voucher: " + message; a file that cannot be written after the commit
    // only goes to the debug log (the answer stays true: the changes are made).
    bool AtualizarPassagemVoucher(const std::string& sError, std::int32_t pPassagem_Id, const std::string& sCodigo,
                                  const std::string& sModelo, const std::string& sSerie, const std::string& sBilhete);
    // pQtdPassagem open-date voucher tickets from the template, in one transaction on the write
    // connection: each numbered in the agency's "VOUCHER" series of the template's company (a
    // requisitioned "02" keeps its issuing company), the i-th passenger of the ALP requisition when it
    // has one, a history note, written by BPe_GravarPassagem. The template keeps the last ticket's
    // identity and passenger. No number refuses the call: nothing is written. A failure rolls back and
    // raises "SMVendas.ConfirmarPassagemEmAberto_Voucher - " + message + " " + the error's class.
    void BPe_ConfirmarPassagemEmAberto_Voucher(const std::shared_ptr<TMSGPA50_v2>& pMSGP50,
                                               const std::shared_ptr<TSessao>& pSessao, std::int32_t pQtdPassagem,
                                               std::int32_t iALPPassagem_Id);
    // ---- end of the BPe helpers ---------------------------------------------------------------------
    // ---- Print data of a sale (uSMVendasImpressaoVenda.cpp; fields in ImpressaoVendaCampos.h) -----------
    // The ticket packet, the payment packet (each payment apportioned over the sale's BPe tickets) and
    // one layout per ticket on a computerised form, in one transaction on the session's write
    // connection. False with the refusal in pMsg when the sale is not confirmed, unless ALP_Id is -1,
    // which confirms it first (that confirmation stays). A failure rolls back and raises
    // "Erro ao imprimir venda: " + the message. Layout is always replaced by a new array.
    bool ImprimirVendaPassagemFormaPagamentoRateio(std::int32_t Venda_Id, std::int32_t ALP_Id, std::int32_t Terminal_Id,
                                                   rpc::Out<rtl::Variant>& pDados, rpc::Out<rtl::Variant>& pPagamento,
                                                   boost::json::array& Layout, rpc::Out<std::string>& pMsg);
    // ---- Single-ticket print data, discount receipt, reprint, card-settlement print data and tourism
    // voucher (uSMVendasImpressaoPassagem.cpp, uSMVendasReimpressao.cpp, uSMVendasImpressaoTEF.cpp) -----
    // One record of 63 fields (ImpressaoPassagemCampos.h) per form item of the sale, with the sale's
    // payment description (lines joined by " | "; a free ticket keeps the last paying ticket's), the
    // receipts of the last payment line and, for a computerised form, the flat layout and its printer
    // settings. A form item without its ticket fails with "Erro ao gerar layout de impressão!
    // Quantidade de itens..."; a sale without form items gives the fields and no record. Reads only.
    rtl::Variant ImprimirPassagem_NEW(std::int32_t Venda_Id, std::int32_t Terminal_Id);
    // One row per discount item of a ticket of the sale: its BPe tickets when it has any, else its
    // fiscal-printer tickets, else its forms; "Lages/SC, 5 de Março de 2024" as the receipt's place and
    // date. A sale without discounts gives an empty packet (write connection).
    rtl::Variant ImprimirReciboDesconto(std::int32_t Venda_Id);
    // The reprint layout of one ticket of a confirmed sale ("/R" in DescricaoSAT), on the write
    // connection: the sale's payment lines (the web or phone-sale text for a kind "15") and the tax
    // texts of the boarding agency for a paying Tarifa, the kind of gratuity for a free one. A sale
    // missing or not confirmed fails with "Venda não confirmada!"; a ticket not found leaves Layout nil.
    // Agencia and pSubistituicao are accepted and not used. True.
    bool GerarReImpressaoVenda(const std::string& Agencia, const std::string& Empresa, const std::string& Modelo,
                               const std::string& Serie, const std::string& Bilhete, std::int32_t Venda_Id,
                               std::int32_t Terminal_Id, rpc::Out<std::shared_ptr<TLayout>>& Layout, double Tarifa,
                               bool pSubistituicao);
    // The tourism trip voucher of a sale (uSMVendasVoucherTurismo.cpp): one row of 21 columns per
    // other-company ticket whose stops, sale agency and seller exist, by departure, seat and passenger;
    // "CONSUMIDOR FINAL" for a sale without a customer; TotalPago over every such ticket of the sale.
    // Read connection; a sale without them gives the columns and no row.
    rtl::Variant ImprimirVoucherDeViagemDeTurismo(std::int32_t Venda_Id);
    // The sale print data by card settlement (uSMVendasImpressaoTEF.cpp, the engine of the sale print):
    // the results, refusal, transaction and Layout handling of ImprimirVendaPassagemFormaPagamentoRateio,
    // but the payment lines are the sale's settlement plans (else its whole payments), written by the
    // first ticket record's pass only. The first generation: 171 ticket fields with the older issuer
    // fields from Proc_ConsVendaBPe2, the boarding-fee module only, no promotional free-ticket reason;
    // _v2: the 176 ticket fields of the sale print. Both: 17 payment fields.
    bool ImprimirVendaPassagemTEF(std::int32_t Venda_Id, std::int32_t ALP_Id, std::int32_t Terminal_Id,
                                  rpc::Out<rtl::Variant>& pDados, rpc::Out<rtl::Variant>& pPagamento,
                                  boost::json::array& Layout, rpc::Out<std::string>& pMsg);
    bool ImprimirVendaPassagemTEF_v2(std::int32_t Venda_Id, std::int32_t ALP_Id, std::int32_t Terminal_Id,
                                     rpc::Out<rtl::Variant>& pDados, rpc::Out<rtl::Variant>& pPagamento,
                                     boost::json::array& Layout, rpc::Out<std::string>& pMsg);
    // ---- end of the single-ticket print data --------------------------------------------------------
    // ---- Ticket clones and open-date tickets (uSMVendasClone.cpp, uSMVendasEmAberto.cpp) -----------
    // A copy of the ticket of the origin identity (each part trimmed, then padded by the database) under
    // the destination identity, on the caller's connection inside its transaction: the sale date and
    // time are the database's now, an interstate toll under PedagioAdicionalIntegrado is folded into
    // the fare (a looked-up one too) and recorded beside the copy. No link, complement, note or sale
    // item. A missing source raises "Passagem não encontrada no sistema."; any failure reaches the
    // caller unchanged. Not published: a connection does not travel.
    void ClonarPassagem(const std::string& pEmpresaOrigem, const std::string& pSerieOrigem,
                        const std::string& pModeloOrigem, const std::string& pBilheteOrigem,
                        const std::string& pEmpresaDestino, const std::string& pSerieDestino,
                        const std::string& pModeloDestino, const std::string& pBilheteDestino,
                        db::Connection* pConexao);
    // The sold ticket copied as ticket type pTipoBilhete under the destination identity, in one
    // transaction on the write connection: a child "08" pays nothing (fare, toll, insurance, boarding
    // fee, ferry and excess baggage 0), any other type keeps the amounts; a link of type 2 from the
    // source, a history note, the source's complement, and a sale item of the kind the sale pVenda_Id
    // already holds (a printed form, marked used; a BPe item; a fiscal-printer item; none). True. A
    // missing source, an identity already recorded or any other failure rolls back and raises
    // "Erro ao clonar passagem tipo bilhete: " + message.
    bool ClonarPassagemTipoBilhete(std::int32_t pPassagem_Id, std::int32_t pVenda_Id, const std::string& pTipoBilhete,
                                   const std::string& pEmpresaDestino, const std::string& pModeloDestino,
                                   const std::string& pSerieDestino, const std::string& pBilheteDestino);
    // The customer of the sale; 0 when it has none or there is no such sale (write connection).
    std::int32_t ClienteIdVenda(std::int32_t iVenda_Id);
    // An open-date ticket recorded from the point of sale's ticket object, in one transaction on the
    // write connection: the legacy record (inserted, or updated when it exists), its history note,
    // the printed form marked used and its sale item (not for a fiscal-printer model), the discount
    // receipt and, in the second generation, its complement and one net-discount row. The second
    // generation finds an existing record by the object's identity (locked, so that calls for one
    // identity take turns and update one record); the first updates only when the object carries an
    // Id. MSGPA50_Id and the object's Id are the record's id. A failure rolls back and raises
    // "4174 ConfirmarPassagemEmAberto - " + message + " " + the error's class + where it was raised.
    void ConfirmarPassagemEmAberto_v2(const std::shared_ptr<TMSGPA50_v2>& pMSGP50,
                                      const std::shared_ptr<TSessao>& pSessao, rpc::Out<std::int32_t>& MSGPA50_Id);
    void ConfirmarPassagemEmAberto(const std::shared_ptr<TMSGPA50>& pMSGP50, const std::shared_ptr<TSessao>& pSessao,
                                   rpc::Out<std::int32_t>& MSGPA50_Id);
    // ---- end of the ticket clones and open-date tickets ---------------------------------------------
    // ---- Print layout from form templates (uSMVendasLayout.cpp, TokenMaiusculo.h) -----------------
    // The layout of the ticket of company, model, series and number on its computerised form, from the
    // template of its product whose number range holds the number (codes compared as given), printed
    // fields only, by top then left position. All read on the session's write connection.
    // The layout object, owned by the caller; the sale print asks it in process with its payment
    // descriptions (first one first), the ICMS and other-tax texts ("rate;amount;", or empty) and the
    // reprint mark. Never raises: nil when no layout could be built (no template, no ticket, a tax text
    // that is no number), else the fields built so far; a field that fails is logged and left out; the
    // printer is empty when the terminal has none.
    void GerarLayoutImpressao_NEW(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                  const std::string& Bilhete, std::int32_t Terminal_Id,
                                  rpc::Out<std::shared_ptr<TLayout>>& LayoutImpressao,
                                  const rtl::TStringList& pTipoPagamento, const std::string& pICMS,
                                  const std::string& pOutros, bool bReimpressao);
    // The published form: the payment descriptions as a JSON array of texts (or a text, one a line).
    void GerarLayoutImpressao_NEW(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                  const std::string& Bilhete, std::int32_t Terminal_Id,
                                  rpc::Out<std::shared_ptr<TLayout>>& LayoutImpressao,
                                  const boost::json::value& pTipoPagamento, const std::string& pICMS,
                                  const std::string& pOutros, bool bReimpressao);
    // The flat layout string (one "value_top_left_prefix_suffix_size_bold_italic_underline@" record a
    // field, nothing escaped), the printer (lowest id), lines per page, height and width. Fails with
    // "Formulário não disponivel para esse modelo e série.", "Bilhete não encontrado." or
    // "Impressora não cadastrada ou indisponível."; a field that fails is logged and left out.
    void GerarLayoutImpressao(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                              const std::string& Bilhete, std::int32_t Terminal_Id, rpc::Out<std::string>& Layout,
                              rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                              rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                              const std::string& pTipoPagamento, const std::string& pICMS, const std::string& pOutros);
    // The same for a special pass holder's ticket: the pass's number and end date as fields, the printer
    // of the highest id, and any field error fails the call.
    void GerarLayoutImpressaoPasse(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                   const std::string& Bilhete, std::int32_t Terminal_Id, rpc::Out<std::string>& Layout,
                                   rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                   rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                   std::int32_t PessoaPasse_Id);
    // The token routine (TokenMaiusculo.h): the text before the first separator, upper-cased, moved from
    // Origem into Destino; an empty Origem leaves Destino as it was. Not published.
    void ExtrairTokenMaiusculo(std::string& Origem, char Separador, std::string& Destino);
    // ---- end of the print layout --------------------------------------------------------------------
    // ---- Printed-form stock records and checks (uSMVendasImpressoEstoque.cpp) ----------------------
    // The published form of VerificarImpresso (the object travels in and out; no session: no grants).
    void VerificarImpresso(const std::string& Agencia_Codigo, const std::string& Empresa, const std::string& Modelo,
                           const std::string& Serie, std::int32_t Bilhete, bool BilheteIdoso,
                           std::shared_ptr<TImpressoPersistent>& FImpresso, const std::shared_ptr<TSessao>& FSessao);
    // ProdutoImpresso.SubTipo of the product of company, model and series; "" when none matches.
    std::string VerificarSubTipoImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie);
    // Packet of NumeroInicial, NumeroFinal of the product's ProdutoImpresso rows.
    rtl::Variant IntervaloImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie);
    // Updates printer row Id (non-zero) or inserts one (Id 0), on the write connection; a failing
    // statement is logged and ignored: always true.
    bool InserirAtualizarProdutoImpressora(std::int32_t Id, std::int32_t Produto_id, std::int32_t SeccionamentoPDV_Id,
                                           const std::string& Impressora);
    // False when a printer row of terminal Terminal (a Seccionamentopdv id) for a product of company,
    // model and series has Produto_Id and exactly that printer name; true otherwise.
    bool VerificarDuplicacao(std::int32_t Terminal, std::int32_t Produto_Id, const std::string& Empresa,
                             const std::string& Modelo, const std::string& Serie, const std::string& Impressora);
    // The highest Seccionamentopdv id of the agency and terminal name; 0 when none.
    std::int32_t BuscaTerminal_Id(const std::string& Seccionamento_Codigo, const std::string& Terminal_Nome);
    // BilheteMensagem of the latest confirmed VendaBilhete of that ticket kind that prints its text;
    // "" when none (write connection).
    std::string MensagemDeImpressaoAcaoPromocional(const std::string& pTipoBilhete);
    // ---- end of the printed-form stock records --------------------------------------------------------
    // ---- The computerised forms an agent may use (uSMVendasImpressoDisponivel.cpp) ------------------
    // The result set of Proc_EstoqueInformatizadoDisponivel1 for the agency, agent, company and subtype,
    // at the terminal of that name at the agency (its Seccionamentopdv id as text), on the write connection.
    rtl::Variant VerificarImpressoDisponivel(const std::string& Seccionamento, const std::string& Funcionario,
                                             const std::string& Terminal, const std::string& Empresa, const std::string& SubTipo);

    // ---- Sale deletion while open (uSMVendasExclusao.cpp) ------------------------------------------
    // Each deletion of a sale or of its ticket locks the sale's row and refuses a confirmed sale
    // ("Não é possível excluir uma venda já confirmada!"), in its own failure shape.
    // One ticket out of an open sale (short identity: company of five, model and series unpadded, number
    // with or without zeros), with its side rows; VendaItem_Id 0 finds its item in an open sale, a given
    // one must be this ticket's. A key with a BPe in force (or no status answer from the BPe service,
    // which is asked before the transaction) refuses; "9999" in CodAgExt keeps the ticket record (and its
    // satellites). A printed-form or fiscal ticket takes its computerised voucher with it; any other
    // principal goes back to "N". The refusals before the transaction (no ticket, the BPe's, a BPe
    // series) raise their text; any failure inside it raises "ExcluirItem - " + message + " " + class +
    // trace after a rollback: the sale stays whole.
    void ExcluirItem(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                     const std::string& TipoBilh, const std::string& Numero, std::int32_t VendaItem_Id);
    // The sale's items, payments, invoice requests, substitution (and its link), re-marking and the rest,
    // then the sale itself; the tickets stay. True; failures raise "Erro ao excluir venda: " + message.
    bool ExcluirVenda(std::int32_t Venda_Id);
    // The same, but false with the reason in pMsg (nothing deleted) for a confirmed sale or when any BPe
    // item of the sale is emitted (the module's one emitted test).
    bool ExcluirVenda_v2(std::int32_t Venda_Id, rpc::Out<std::string>& pMsg);
    // One discount line not yet in a cash closing, with the history note (none when Historico is null);
    // failures raise "Erro ao excluir desconto item: " + message.
    void ExcluirDescontoItem(std::int32_t DescontoItem_Id, const std::shared_ptr<THistoricoPassagem>& Historico);
    // One use of an instalment exception by its Id; the printer assignments of a product at a terminal.
    // Caller's transaction on the write connection.
    bool ExcluirVendaParcelamentoExcecaoItem(std::int32_t iVendaParcelamentoExcecao_id);
    void ExcluirProdutoImpressora(std::int32_t Produto_Id, std::int32_t SeccionamentoPDV_Id);
    // ---- end of the sale deletion ------------------------------------------------------------------
    // ---- Refund to a refund account (uSMVendasContaReembolso.cpp) ------------------------------------
    // Whether a sale can be refunded to a customer's refund account: it has a payment that is not a
    // credit card nor a credit link (nor cash when cash refunds are settled as "Devolução"); a sale with
    // only such payments cannot; a sale without payments answers for the sale of the ticket it replaced,
    // at most 10 substitutions back (read connection).
    bool ValidarPagamentoContaReembolso(std::int32_t pVenda_Id);
    // ---- end of the refund to a refund account ----------------------------------------------------------
    // ---- Automatic refunds of substitutions (modules/devolucao/uSMVendasDevolucaoAutomatica.cpp) -----
    // The refund of a substituted ticket with no operator step: one refund of one item (Automatica 1),
    // the amounts split over the sale's payments, the ticket "D" and its history, returned confirmed and
    // numbered (the one refund number draw). The ticket row is locked first; a ticket id with no row is
    // refused with "Passagem não encontrada ou indisponível no sistema.". With eTransacao the method
    // commits or rolls back a transaction of its own; without it the writes join the caller's
    // transaction (a savepoint, undone alone on failure), and the caller's commit keeps them. The first
    // generation never opens its own transaction and raises the database's errors unchanged.
    std::int32_t GerarDevolucaoPassagemAutomatica(std::int32_t pDevolucaoPassagemTipo_Id, std::int32_t pAgenciaEmitente_Id,
                                                  std::int32_t pAgenteEmitente_Id, std::int32_t pUsuario_Id,
                                                  std::int32_t pPassagem_Id, const std::string& pObs,
                                                  bool pDevolverTaxaEmbarque, rtl::Currency pValorRestituirViaAgencia,
                                                  rtl::Currency pValorRestituirViaFatura);
    // Situacao "SCD" (HabilitaDevolucaoSCD and an agency amount: release date after PrazoBaixaSCD days, an
    // SCD identifier on the item, the cash-back kept until the write-off), else "Solicitação" with an
    // invoice amount, else "Devolução" (the cash-back reversed). Every step goes to the day log
    // DevolucaoAutomatica/dd-mm-yy.txt; a log that cannot be written never fails the refund. Failures
    // raise "Problemas ao gerar passagem automática: " + message.
    std::int32_t GerarDevolucaoPassagemAutomatica_V2(std::int32_t pDevolucaoPassagemTipo_Id, std::int32_t pAgenciaEmitente_Id,
                                                     std::int32_t pAgenteEmitente_Id, std::int32_t pUsuario_Id,
                                                     std::int32_t pPassagem_Id, const std::string& pObs,
                                                     bool pDevolverTaxaEmbarque, rtl::Currency pValorRestituirViaAgencia,
                                                     rtl::Currency pValorRestituirViaFatura, rtl::Currency pValorCashback,
                                                     bool eTransacao);
    // As V2; the split writes the item id and books pContaReembolso (HabilitaDevolucaoContaReembolso) on
    // request-mode rows and kind-mode card rows, leaving in it the last row booked. The header is inserted
    // with pConfirmada and ends confirmed all the same.
    std::int32_t GerarDevolucaoPassagemAutomatica_V3(std::int32_t pDevolucaoPassagemTipo_Id, std::int32_t pAgenciaEmitente_Id,
                                                     std::int32_t pAgenteEmitente_Id, std::int32_t pUsuario_Id,
                                                     std::int32_t pPassagem_Id, const std::string& pObs,
                                                     bool pDevolverTaxaEmbarque, rtl::Currency pValorRestituirViaAgencia,
                                                     rtl::Currency pValorRestituirViaFatura, rtl::Currency pValorCashback,
                                                     std::shared_ptr<TContaReembolso>& pContaReembolso, bool pConfirmada,
                                                     bool eTransacao);
    // Not published. Appends "yyyy-mm-dd hh:nn:ss - " + pMensagem as one line to pArquivo, creating the
    // file and its folder; appends of all threads to one file take turns. Never raises: a line that
    // cannot be written is reported to the debug log.
    void Log(const std::string& pMensagem, const std::string& pArquivo);
    // ---- end of the automatic refunds -----------------------------------------------------------------

    // ---- Ticket substitution (uSMVendasSubstituicao*.cpp; state in Substituicao.h) -------------------
    // The old ticket linked to the new one, refunded and settled, the new sale confirmed, in one
    // transaction on the write connection; the old e-ticket's BPe event after the commit.
    // VendaSubstituicao.PassagemVinculo_Id receives the new link's id; oBPeTipoEvento the substitution
    // type (0 none, 1 re-marking, 2 transfer, 3 both); oProtocolo and oChaveAcesso come back empty.
    // True when done; every failure raises (inside the transaction with the substitution's prefix).
    bool ConfirmarSubstituicaoDePassagem_V5(const std::shared_ptr<TVendaSubstituicaoV3>& VendaSubstituicao, bool eECF,
                                            std::shared_ptr<TZuDadosECF>& ADadosECF, rpc::Out<std::string>& oProtocolo,
                                            rpc::Out<std::string>& oChaveAcesso, rpc::Out<std::int32_t>& oBPeTipoEvento,
                                            const std::shared_ptr<TContrato>& pContrato,
                                            const std::shared_ptr<TContaReembolso>& pContaReembolso);
    bool ConfirmarSubstituicaoDePassagem_V4(const std::shared_ptr<TVendaSubstituicaoV3>& VendaSubstituicao, bool eECF,
                                            std::shared_ptr<TZuDadosECF>& ADadosECF, rpc::Out<std::string>& oProtocolo,
                                            rpc::Out<std::string>& oChaveAcesso, rpc::Out<std::int32_t>& oBPeTipoEvento,
                                            const std::shared_ptr<TContrato>& pContrato);
    // The steps the engine calls inside its transaction (not published; they raise on failure).
    void SubstituicaoContadoresECF(vendas::substituicao::TContexto& c, TZuDadosECF& ADadosECF); // step 10
    void SubstituicaoDependentes(vendas::substituicao::TContexto& c);                          // step 14
    void SubstituicaoSeguroAntigo(vendas::substituicao::TContexto& c);                         // step 15
    void SubstituicaoSeguroNovo(vendas::substituicao::TContexto& c);                           // step 16
    void SubstituicaoCobrancas(vendas::substituicao::TContexto& c);                            // step 18

    // ---- Older substitution generations (uSMVendasSubstituicao.cpp, uSMVendasSubstituicaoV1.cpp) -----
    // The same engine with other switches. V3 and V2: the type-3 link without a type, the first form
    // of the automatic refund, the old e-ticket's cancellation event after the commit (failures
    // logged); oBPeTipoEvento is not written. V3 reads the cash-back rule and asks the payment link
    // before confirming the sale. A missing contract, cash-back rule (V3) or, with eECF, fiscal-printer
    // data is refused before anything is written, as is (inside the transaction) a cancelled or
    // refunded old ticket.
    bool ConfirmarSubstituicaoDePassagem_V3(const std::shared_ptr<TVendaSubstituicaoV2>& VendaSubstituicao, bool eECF,
                                            std::shared_ptr<TZuDadosECF>& ADadosECF, rpc::Out<std::string>& oProtocolo,
                                            rpc::Out<std::string>& oChaveAcesso, rpc::Out<std::int32_t>& oBPeTipoEvento,
                                            const std::shared_ptr<TContrato>& pContrato);
    bool ConfirmarSubstituicaoDePassagem_V2(const std::shared_ptr<TVendaSubstituicao>& VendaSubstituicao, bool eECF,
                                            std::shared_ptr<TZuDadosECF>& ADadosECF, rpc::Out<std::string>& oProtocolo,
                                            rpc::Out<std::string>& oChaveAcesso, rpc::Out<std::int32_t>& oBPeTipoEvento,
                                            const std::shared_ptr<TContrato>& pContrato);
    // The first generation: an issue link (10), the old ticket "S" (or, on a company change, refunded
    // inline and "D"), the e-mail, the new ticket's history, the sale confirmed and its re-marking and
    // substitution rows, in one transaction; after the commit the old e-ticket's cancellation, whose
    // failure is raised with the substitution's prefix although the substitution stays.
    bool ConfirmarSubstituicaoDePassagem(const std::shared_ptr<TVendaSubstituicao>& VendaSubstituicao, bool eECF,
                                         std::shared_ptr<TZuDadosECF>& ADadosECF);
    // The first generation's own steps, inside the engine's transaction after its link (not published).
    void SubstituicaoPrimeiraGeracao(vendas::substituicao::TContexto& c, bool eECF, TZuDadosECF* ADadosECF);
    // After its commit: whether the old ticket's cancellation event is to be sent.
    bool SubstituicaoEventoPrimeiraGeracao(vendas::substituicao::TContexto& c);
    // The next refund number, from the one draw of every refund (modules/devolucao), in the caller's
    // transaction on Conexao.
    std::int32_t NumeroDevolucao(db::Connection* Conexao);
    // ---- Ticket cancellation (uSMVendasCancelamento.cpp) ------------------------------------------------
    // Published. The ticket with everything that hangs on it cancelled in one transaction, cancellation
    // records written, then the BPe cancellation events of the ticket, its child and its pass companion
    // (sProtocolo and sChaveAcesso: those of the last event sent). iVenda_Id and vValor are not used.
    // True, or raises; a ticket already cancelled changes nothing.
    bool ConfirmarCancelamentoDePassagem(std::int32_t Passagem_Id, const std::shared_ptr<TSessao>& pSessao,
                                         std::string& sProtocolo, std::string& sChaveAcesso, const std::string& sMotivo,
                                         std::int32_t iVenda_Id, rtl::Currency vValor);

    // ---- Ticket cancellation steps shared by the cancellation flows (uSMVendasCancelamentoPassos.cpp) --
    // Each runs on the session's write connection inside the caller's transaction and raises on failure.
    // The single-ticket step: the ticket "C" with its history, its discount receipt (with a history
    // line), courtesy authorisation, generated coupons and coupon uses removed.
    void CancelamentoPassagemIndividual(std::int32_t Passagem_Id, const TSessao& Sessao,
                                        const vendas::cancelamento::TTextos& Textos);
    // The insurance of a travel-insurance voucher ticket cancelled (once).
    void CancelamentoSeguroViagem(std::int32_t Voucher_Id);
    // The ticket's sale item "canceled" in the online sales channel, when the channel confirmed it.
    void CancelamentoStatusCanal(std::int32_t Passagem_Id);
    // Published. The ticket's cancellation record (one per ticket: a second call overwrites user,
    // agency and reason) and its virtual boarding fee cancelled; opens no transaction.
    void GravarPassagemCancelamento(std::int32_t MSGPA50_Id, const std::shared_ptr<TSessao>& pSessao,
                                    const std::string& pObs);

    // ---- Boarding confirmation (uSMVendasEmbarqueConfirmacao.cpp) --------------------------------------
    // Published. The boarding session's rows (Passagem_Id, ConfirmarEmbarque, Poltrona, Modelo,
    // Usuario_Id; a row without seat is skipped): confirmed, a boarding item (unless the ticket or its
    // emission principal has one), the cash-back released, the seat given, the child-seat tickets boarded
    // too; undone, items and seats cleared along the ticket's links, the cash-back blocked and an active
    // travel-insurance voucher cancelled. Then the session closed once, in its agency's local time. A
    // session held by another user is refused before anything is written; any other failure rolls the
    // call back behind "Erro ao realizar a confirmação de embarque!\r".
    void ConfirmarEmbarquePassagens(const rtl::Variant& Passagem, std::int32_t Embarque_Id,
                                    const std::shared_ptr<TSessao>& pSessao);
    // Published. Rows (Passagem_Id, EmbarqueRealizado) with 1: the ticket's complement flagged boarded
    // (created when missing) and a history line; other rows ignored. One transaction, the same prefix.
    void ConfirmarEmbarqueAgencia(const rtl::Variant& Passagem, const std::shared_ptr<TSessao>& pSessao);
    // ---- E-ticket cancellation and no-boarding (uSMVendasCancelamentoBPe.cpp) -------------------------
    // Published. The ticket and its child-seat tickets cancelled and committed, then their BPe
    // cancellation events (sProtocolo/sChaveAcesso: those of the last event sent), then their
    // cancellation records; raises "Erro ao cancelar passagem BP-e" + the cause.
    void BPe_EventoCancelamento(std::int32_t Passagem_Id, const std::shared_ptr<TSessao>& pSessao,
                                std::string& sProtocolo, std::string& sChaveAcesso, const std::string& sMotivo);
    // Published. Also the tickets issued from it and its channel status; the cash of sale iVenda_Id
    // back to the agency's branded card once; records inside the transaction, events after it.
    void BPe_EventoCancelamento_V2(std::int32_t Passagem_Id, const std::shared_ptr<TSessao>& pSessao,
                                   std::string& sProtocolo, std::string& sChaveAcesso, const std::string& sMotivo,
                                   std::int32_t iVenda_Id, rtl::Currency vValor);
    // Published. The seat of a ticket whose passenger did not board released (with its child-seat and
    // pass-companion tickets), its boarding item unlinked and the no-boarding events sent, in one
    // transaction; raises "Erro ao desmarcar (não embarque) passagem\r\n" + the cause.
    void BPe_EventoNaoEmbarque(std::int32_t Passagem_Id, const std::shared_ptr<TSessao>& pSessao);
    // Whether a no-boarding at Agora (agency local time) comes a whole day or more after Partida.
    static bool NaoEmbarqueForaDoPrazo(rtl::TDateTime Partida, rtl::TDateTime Agora);
    // ---- Transfer and re-marking of tickets to another trip (uSMVendasTransferencia.cpp) -----------------
    // Every packet row's ticket (and its linked ticket) moves to the row's trip and seat, or none does:
    // one transaction on the write connection with the seat locks deleted. The transfer also refuses a
    // ticket with travel insurance, holds it to the new trip's fare floor unless
    // actMarcarPassagemTarifaMaior, and sends a BPe ticket's seat-change event before the commit; its
    // failures are raised behind "3488 ConfirmarOperacaoTransferirPassagem - ". The re-marking accepts a
    // blocked trip, refuses excess baggage and does not use its last four flags and dates.
    void ConfirmarOperacaoTransferirPassagem(const rtl::Variant& Passagem, const std::shared_ptr<TSessao>& Sessao,
                                             bool actMarcarPassagemTarifaMaior, bool TipoBilheteParcial,
                                             rtl::TDateTime DataViagem, rtl::TDateTime DataVenda,
                                             const std::string& Autorizacao);
    void ConfirmarOperacaoRemarcarPassagem(const rtl::Variant& Passagem, const std::shared_ptr<TSessao>& Sessao,
                                           bool actMarcarPassagemTarifaMaior, bool TipoBilheteIdosoParcial,
                                           rtl::TDateTime DataViagem, rtl::TDateTime DataVenda,
                                           const std::string& Autorizacao);

    // ---- Single-ticket cancellation flows (uSMVendasCancelamentoIndividual.cpp) ----------------------
    // No BPe event. The identity family finds the ticket by company code as sent and model, series and
    // number padded, raising "Passagem não encontrada no sistema." when none; each flow but
    // CancelarPassagemReservaBPe runs in one transaction and raises its prefix + the cause.
    // Published. The ticket, then its child-seat tickets, with the simple step; the ticket's printed form
    // of its company cancelled; after the commit the records of the ticket and the last child.
    void CancelarPassagemIndividual(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                    const std::string& pBilhete, const std::shared_ptr<TSessao>& pSessao,
                                    const std::string& sMotivo);
    // Published. Children, the vouchers it was issued from, the ticket and their channel status, the
    // records inside the transaction, then the printed form. iVenda_Id and vValor are not used.
    void CancelarPassagemIndividual_V2(const std::string& pEmpresa, const std::string& pModelo,
                                       const std::string& pSerie, const std::string& pBilhete,
                                       const std::shared_ptr<TSessao>& pSessao, const std::string& sMotivo,
                                       std::int32_t iVenda_Id, rtl::Currency vValor);
    // Published. The ticket and its children with the records, no printed form.
    void CancelarPassagemECFEmAberto(const std::string& pEmpresa, const std::string& pModelo,
                                     const std::string& pSerie, const std::string& pBilhete,
                                     const std::shared_ptr<TSessao>& pSessao, const std::string& sMotivo);
    // Published. The ticket by id, its children and the vouchers it was issued from, with the full
    // single-ticket step; its confirmed ECF sale item "canceled" online. True when done.
    bool CancelamentoECFTaluro(std::int32_t iVenda_Id, std::int32_t iPassagem_Id, rtl::Currency cValor,
                               const std::shared_ptr<TSessao>& FSessao);
    // Published. No transaction: false when the ticket's first BPe sale item has an access key; else every
    // ticket of the identity (company NULL or padded to five) "C" and true.
    bool CancelarPassagemReservaBPe(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                                    const std::string& pBilhete);
    // Published. The ticket "C" with the caller's history note.
    void CancelarReserva(std::int32_t Passagem_Id, const std::shared_ptr<THistoricoPassagem>& Historico);
    // Published. Deletes an insurance voucher ("27") of a sale not yet confirmed, by identity as sent.
    bool CancelarSeguroViagemPDV(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 const std::string& Bilhete);
    // The simple step: situation "C" and one history line; discounts and coupons stay.
    void CancelamentoPassagemSimples(std::int32_t Passagem_Id, const TSessao& Sessao, const std::string& Operacao);

    // ---- Un-marking (uSMVendasDesmarcacao.cpp) ------------------------------------------------------
    // Published. The ticket made open (or, PassNaoEmbarcada, seat only cleared) with its first child's
    // seat, the ticket issued from it, the disabled-pass companions and the insurance voucher, in one
    // transaction; raises "Erro ao desmarcar passagem " + the cause. The delay permission is asked of
    // the session's logged-in user.
    void DesmarcarPassagem_New(const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                               const std::string& Bilhete, const std::string& IdosoMotivo, bool PassNaoEmbarcada,
                               const std::shared_ptr<TSessao>& pSessao);
    // Whether un-marking at Agora (boarding agency's local time) comes after the trip start Partida.
    static bool DesmarcacaoComAtraso(rtl::TDateTime Partida, rtl::TDateTime Agora);

    // ---- Sale cancellation flows (uSMVendasCancelamentoVenda.cpp) -------------------------------------
    // Each runs in one transaction on the session's write connection and rolls back on any failure.
    // Published. Every ticket of the sale (fiscal-printer items, printed forms, e-tickets) "C" with
    // its child-seat tickets, the vouchers it was issued from and its insurance voucher, with history
    // lines and cancellation records; the e-tickets' BPe events follow the commit, failures ignored.
    bool CancelamentoPassagensViaTEF(std::int32_t pVenda_Id, const std::shared_ptr<TSessao>& pSessao);
    // Published. The sale's VendaCancelamento row (one per sale), its tickets "C" with records and
    // history, its printed forms cancelled in stock, its POS card slips and cheques cancelled. Every
    // ticket row is checked first (an item of the sale, no ECF ticket still valid); the BPe events
    // follow the commit, failures ignored.
    bool CancelarVenda(std::int32_t pVenda_Id, std::int32_t pUsuario_Id, const rtl::Variant& DadosPassagem,
                       const rtl::Variant& DadosPagamento, const std::string& pMotivo);
    // Published. The vouchers of an on-board sale "C" with records and history, the other payments of
    // their sale cancelled, and the cash of each sale once back to the agency's branded card.
    void CancelarVendaEmbarcada(std::int32_t pVenda_Id, const std::shared_ptr<TSessao>& pSessao);
    // Published. An unfinished sale abandoned: its e-ticket items "C", a VendaCancelamento row, the
    // sale flagged confirmed; a confirmed sale is refused. Progress in CancelamentoItem/dd-mm-yy.txt.
    bool CancelarVendaPDV(std::shared_ptr<TVendaCancelamento>& ADados);
    // Published. One ticket of an unfinished sale removed with its sale items and complement (a
    // computerised printed form back to stock); the BPe status of its key is asked first.
    void CancelarItemPDV(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                         const std::string& TipoBilh, const std::string& Numero, std::int32_t VendaItem_Id);

    // ---- Published log forwarders (uSMVendasLogPublicado.cpp) -----------------------------------------
    void LogArquivo(const std::string& Operacao, const std::string& Texto, const std::string& Usuario_Login);
    void LogBanco(const std::string& Sistema, const std::string& Operacao, const std::string& Texto,
                  const std::string& Mensagem, std::int32_t Atualizado, std::int32_t Usuario_Id);
    void LogHistorico(const std::string& Operacao, const std::string& Entidade, const std::string& Atributo,
                      const std::string& Valor, std::int32_t Chave, std::int32_t Tipo, std::int32_t Usuario_Id);

    // ---- Voucher exchange (uSMVendasSubstituicaoVoucher.cpp) -----------------------------------------
    // The voucher of the identity (company, series, model, number, as the point of sale sends them)
    // exchanged for the document AImpresso: a copy of its row under the document's identity, linked
    // to it, with its complement and discounts, and the document as an item of pVenda_Id, in one
    // transaction on the write connection. The first generation links by type 10 and marks the voucher
    // "E" (with the integrated toll, the clean-up of links whose ticket is gone and the payment-link
    // test before confirming the sale); _V2 links by type 3, marks it "S" and writes the sale's
    // VendaSubstituicao row, with no sale item when eBPe. ADadosECF: the printer's data of an "ECF"
    // document. iPassagem_Nova_Id receives the new ticket's id. True when done; every failure raises,
    // inside the transaction as "Erro ao gravar a substituição de passagem " + its message.
    bool ConfirmarSubstituicaoDePassagemVoucher(const std::string& pEmpresa, const std::string& pSerie,
                                                const std::string& pModelo, const std::string& pBilhete,
                                                const std::string& pAgencia, const std::string& pAgenteCodigoSAT,
                                                const std::shared_ptr<TImpressoPersistent>& AImpresso,
                                                std::int32_t pVenda_Id, bool eBPe,
                                                const std::shared_ptr<TZuDadosECF>& ADadosECF,
                                                rpc::Out<std::int32_t>& iPassagem_Nova_Id);
    bool ConfirmarSubstituicaoDePassagemVoucher_V2(const std::string& pEmpresa, const std::string& pSerie,
                                                   const std::string& pModelo, const std::string& pBilhete,
                                                   const std::string& pAgencia, const std::string& pAgenteCodigoSAT,
                                                   const std::shared_ptr<TImpressoPersistent>& AImpresso,
                                                   std::int32_t pVenda_Id, bool eBPe,
                                                   const std::shared_ptr<TZuDadosECF>& ADadosECF,
                                                   rpc::Out<std::int32_t>& iPassagem_Nova_Id,
                                                   const std::shared_ptr<TNFSeDados>& ADadosNFSe);

    // ---- Substitution look-ups and clean-ups (uSMVendasSubstituicaoConsultas.cpp) ----------------------
    // Whether the voucher (identity trimmed, then padded; or its id) was exchanged (link 10) for a
    // ticket whose electronic ticket is issued; that ticket's id and stored identity in the outs
    // (empty strings otherwise).
    bool ExisteEmissaoVoucher(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                              const std::string& pBilhete, rpc::Out<std::string>& pEmpresaBPe,
                              rpc::Out<std::string>& pModeloBPe, rpc::Out<std::string>& pSerieBPe,
                              rpc::Out<std::string>& pBilheteBPe, rpc::Out<std::int32_t>& pPassagem_Id);
    bool ExisteEmissaoVoucherId(std::int32_t pVoucher_Id, rpc::Out<std::string>& pEmpresaBPe,
                                rpc::Out<std::string>& pModeloBPe, rpc::Out<std::string>& pSerieBPe,
                                rpc::Out<std::string>& pBilheteBPe, rpc::Out<std::int32_t>& pPassagem_Id);
    // Whether a ticket of the ticket's chain was substituted by a ticket sold within
    // MaxAntRemarcarPassagem minutes of its departure; false without the setting or the ticket.
    bool ExisteRemarcacao(std::int32_t pPassagem_id);
    // Whether the ticket's boarding, alighting, direction and category are exactly those given.
    bool VerificarPassagemVinculoEhSimilar(std::int32_t pPassagem_Id_Principal, const std::string& Embarque_Codigo,
                                           const std::string& Desembarque_Codigo, const std::string& Sentido,
                                           const std::string& Categoria);
    // Always false.
    bool ExistePassagemEmAberto(std::int32_t iPassagem_Id);
    // Removes the insurance voucher of the ticket's latest type-11 link (insurance row, links to it,
    // BPe sale items, its row); nothing without such a link. Opens no transaction.
    void ExcluirSeguroViagemSubstituicao(std::int32_t pPassagem_Id_Principal);

    // ---- Issuing agency, pending cheques, internet payments (uSMVendasAgenciaEmissora.cpp,
    // uSMVendasChequePendente.cpp, uSMVendasPagamentoInternet.cpp) --------------------------------------
    // Published. The ticket's issuing agency (CodAgExt) set to pAgencia_Codigo with its history line,
    // one level of the write connection (a savepoint inside a caller's transaction); a code that names
    // no agency is refused before anything is written; database errors unchanged.
    void AlterarAgenciaEmitentePassagem(std::int32_t pPassagem_Id, const std::string& pAgencia_Codigo,
                                        const std::shared_ptr<TSessao>& pSessao);
    // Published. The voucher tickets of the embarked sale (and the "EMB" ticket issued from each) moved to
    // the agency, their sales too, and the cash of those sales (each sale once) moved between the two
    // agencies' branded cards; one transaction, "Erro ao atualizar a agência emitente da venda: " + cause.
    void AlterarAgenciaEmitenteVendaEmbarcada(std::int32_t pVenda_Id, const std::string& pAgencia_Codigo,
                                              const std::shared_ptr<TSessao>& pSessao);
    // Published. Completes the cheque Dados.Id (company, bank, drawer, branch, account, post-date,
    // note); true, also when no cheque has that id.
    bool ConfirmarChequePendente(const std::shared_ptr<TCheque>& Dados);
    // Published. Packet of the payments still pending of the internet sales with a customer
    // (iCliente_Id 0: every customer) whose tickets were sold between the two dates, newest sale first.
    rtl::Variant ConsultarPagamentoPendenteInternet(std::int32_t iCliente_Id, rtl::TDateTime DataInicial,
                                                    rtl::TDateTime DataFinal);
    // Published. Asks the sales API for the payment's status; "Aprovado" or "Confirmado" confirms its sale
    // and answers true; a failed request is logged to log/ConfirmarVendaWeb.txt and answers false.
    bool ConfirmarPagamentoVendaInternet(std::int32_t iPagamento_Id);
    // The payment-status request's time-outs and CA file (empty: the system's store); for tests.
    static void DefinirRequisicaoPagamentoInternet(long conexaoMs, long leituraMs, const std::string& caFile);
    // ---- Undo of substitutions and e-ticket processing (uSMVendasDesfazer.cpp; journal in DiarioOperacao.h)
    // One transaction each on the write connection; none deletes a ticket whose e-ticket is issued.
    // The substitution of the request undone (its link id written back into it); failures raise
    // "Erro ao desfazer a substituição de passagem " + the reason. eECF and ADadosECF are not used.
    bool DesfazerSubstituicaoDePassagem(const std::shared_ptr<TVendaSubstituicao>& VendaSubstituicao, bool eECF,
                                        std::shared_ptr<TZuDadosECF>& ADadosECF);
    bool DesfazerSubstituicaoDePassagem_V2(const std::shared_ptr<TVendaSubstituicaoV2>& VendaSubstituicao, bool eECF,
                                           std::shared_ptr<TZuDadosECF>& ADadosECF);
    bool DesfazerSubstituicaoDePassagem_V3(const std::shared_ptr<TVendaSubstituicaoV3>& VendaSubstituicao, bool eECF,
                                           std::shared_ptr<TZuDadosECF>& ADadosECF);
    // The whole sale of a substitution or exchange and its new ticket; failures raise "Erro ao excluir
    // venda: " + the reason. _v2: false with the reason in pMsg, nothing changed, when the e-ticket is issued.
    bool DesfazerProcessoSubstituicaoEmissaoBPe(std::int32_t iVenda_Id);
    bool DesfazerProcessoSubstituicaoEmissaoBPe_v2(std::int32_t iVenda_Id, rpc::Out<std::string>& pMsg);
    // A voucher exchange (link 10) of the new ticket undone; the outs carry the voucher's stored identity.
    bool DesfazerBPeTemporario(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                               const std::string& pBilhete, rpc::Out<std::string>& pEmpresaVoucher,
                               rpc::Out<std::string>& pModeloVoucher, rpc::Out<std::string>& pSerieVoucher,
                               rpc::Out<std::string>& pBilheteVoucher);
    // A new ticket whose only link is one in processing (type 8) deleted, its sale when left empty;
    // _v2 matches the stored (padded) identity.
    bool DesfazerVinculoProcessando(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                    const std::string& Bilhete);
    bool DesfazerVinculoProcessando_v2(const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                                       const std::string& Bilhete);
    // ---- end of the undo ----------------------------------------------------------------------------------

    // ---- Sale back to pending (uSMVendasVendaPendente.cpp) --------------------------------------------
    // Confirmada := 0 on the sale, with no check and no permission (sale flows call it), after the
    // debug-log line "Voltar venda pendente: " + id; the change and its LogSistema row ("Voltar venda
    // pendente", the session's logged-in user) are one level of the write connection.
    void VoltarVendaPendente(std::int32_t pVenda_Id);

private:
    // The database server's clock (write connection).
    rtl::TDateTime DataHoraBanco();

    // No-boarding steps (uSMVendasCancelamentoBPe.cpp), on the write connection inside the caller's
    // transaction: one valid ticket's seat released with its history (its type and passenger
    // returned), and the boarding item of the voucher a ticket was issued from unlinked.
    struct TBilheteNaoEmbarque {
        std::string TipoBilh;
        std::int32_t Pessoa_Id = 0;
    };
    TBilheteNaoEmbarque NaoEmbarquePassagem(std::int32_t Passagem_Id, const TSessao& Sessao);
    void DesvincularEmbarquePassagem(std::int32_t Passagem_Id);

    std::unique_ptr<TSMEvento> FSMevento;
    std::unique_ptr<TSMDesconto> FSMDesconto;
    std::unique_ptr<TSMTarifa> FSMTarifa;
    std::unique_ptr<TSMHorarios> FSMHorario;
    std::unique_ptr<TSMPrincipal> FSMPrincipal;
};



// Registers the server class DSCVendas (module TSMVendas) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMVendas(rpc::TDSServer& server);
