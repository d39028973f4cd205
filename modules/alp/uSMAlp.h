#pragma once
// TSMAlp: the pre-paid travel voucher (ALP) module. For now what the sale confirmation asks of it: the
// itinerary an issued ticket belongs to, the check that no itinerary still has tickets to issue, and
// the passengers of a requisitioned itinerary. One instance per client session; the sales module
// creates one for a step and frees it.
//
// Conventions: every value from the caller is bound as a statement parameter; the two methods that
// take a connection run on it, inside the caller's transaction, so that they see its uncommitted
// tickets, and are not published (a connection does not travel); messages reach the caller unchanged.
//
// Pending quantity of an itinerary: ALPPassagem.Quantidade less its ALPPassagemEmitida tickets in force
// (MSGPA50.SitBilh "N"). Both methods on a connection first lock the ALP row, so that two sales issuing
// against one ALP take turns. They count the issued tickets with plain reads (a locking read would
// lock the gaps of the links' indexes, where two sales of different ALPs would deadlock): the count is
// the latest when the caller's transaction took the ALP row's lock before its first read, as the
// sale confirmation does.
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
// Items, passengers, check-in and look-ups
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"

#include <memory>

#include <boost/json/fwd.hpp>
// end of items, passengers, check-in and look-ups

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TImpressoPersistent;
class TZuDadosECF;
class TContrato; // ALP seats
class TSessao;

namespace db {
class Connection;
}
class TPessoaPassageiro; // items, passengers, check-in and look-ups
class TSMEvento;

class TSMAlp : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMAlp";

    TSMAlp();
    ~TSMAlp() override;

    // ---- Attendance: ticket match and pending check (uSMAlpAtendimento.cpp) -------------------------
    // The pending itinerary (with a boarding and alighting row) of the ALP that the ticket of the
    // identity (company "0"-padded to 5, model and series blank-padded to 10 and 5, number "0"-padded
    // to 10) matches: all four agency codes equal (origin, destination, boarding, alighting), or any
    // itinerary when the ticket's model begins with "BPE" and the series given has 3 characters; the
    // last match in itinerary order wins. Fills AlpPassagem_Id, MSGPA50_Id, Venda (the sale date) and
    // Situacao (SitBilh). No ticket: "Bilhete não encontrado. Verifique a digitação."; no match:
    // "Passagem não confere com os dados desta ALP." with the ticket's four codes.
    void BuscarPassagemAtend(std::int32_t Alp_Id, const std::string& Codigo, const std::string& Modelo,
                             const std::string& Serie, const std::string& Bilhete, db::Connection* Conexao,
                             std::int32_t& AlpPassagem_Id, std::int32_t& MSGPA50_Id, rtl::TDateTime& Venda,
                             std::string& Situacao);
    // Raises "Existem itinerários pendentes nesta ALP." while an itinerary of an ALP that is not of
    // Tipo "Internet" has tickets to issue: Quantidade less its tickets in force less its
    // ALPPassagemViarota rows, leaving out the routes of the other ticketing system (origin and
    // destination agencies both with SeccionamentoViarota.ConsultarViarota 1). An unknown ALP passes.
    void VerificarPassagemPendenteCX(std::int32_t Alp_Id, db::Connection* Conexao);

    // ---- Passengers (uSMAlpPassageiros.cpp) -----------------------------------------------------------
    // The requisition passengers of the itinerary (AlpRequisitadaPassageiro) as a packet of Id (left
    // empty), Nome, CPF, OrgExp, DataNascimento, NumDoc; when it has none, its AlpPassagemPassageiro
    // rows with Nome, CPF, OrgExp, NumDoc. Read connection.
    rtl::Variant CarregarPassageirosRequisitadaItinerario(std::int32_t AlpPassagem_Id);

    // ---- Numbering, validity, fee and confirmation (uSMAlpConfirmacao.cpp) ---------------------------
    // Kinds with a number series: "Agência", "Televenda", "Requisitada", "Remessa"; any other kind
    // ("Internet") is numbered 0. A number is unique within its kind (ALP.NumeroSerie); the counter
    // row of the kind (AlpNumeracao) is locked from the numbering until the commit, and a number is
    // never below the kind's highest ALP number plus one.
    // The number the next ALP of that kind would receive (0 for a kind without a series or without
    // any ALP); writes nothing.
    std::int32_t GerarNumero(const std::string& AlpTipo);
    // Numbers and confirms the ALP in one transaction: its row locked first; the number of its own
    // kind (the row's Tipo, which sALP_Tipo names); a "Venda" posting of cValor with the confirming
    // agency's active card-operator terminal when the ALP has a cash plan (PlanoPagto 10) and no such
    // posting yet; Numero, DataRegistro and HoraRegistro (the local time of agency Seccionamento_Id)
    // and Confirmada 1. An ALP that already has a number keeps it; one already confirmed and
    // numbered (or confirmed, of a kind without a series) is left as it is, so that a retried call
    // never renumbers a printed voucher. True. A failure rolls back and raises "Erro ao confirmar e
    // gerar número da ALP: " + id + CR LF + the message.
    bool GerarNumeroEConfirmarALP(std::int32_t iALP_Id, std::int32_t Seccionamento_Id, const std::string& sALP_Tipo,
                                  const std::string& Seccionamento_Codigo, rtl::Currency cValor);
    // The latest local departure date of the ALP's itineraries (Func_ViagemSaidaLocal at the origin);
    // when it lies more than PrazoValidadeALP days after now (time of day included), DataValidade
    // becomes that date plus one day; otherwise nothing changes.
    void CriarDataValidadeDaALP(std::int32_t Alp_Id);
    // The highest ValorTaxa of the ALPDespesa bands whose ValorTeto is at or below Total; 0 when none.
    rtl::Currency CalculaDespesa(rtl::Currency Total);
    // The contract price of the itinerary's leg: the PassagemRequisitadaItinerario row of the contract
    // of the ALP's requisition with the itinerary's origin and destination (the first); 0 when none.
    rtl::Currency ValorDefinidoContrato(std::int32_t AlpPassagem_Id);
    // One change-history row (entity "ALP", attribute "Confirmada", value "1" or "0") by the session's
    // user; the ALP itself is not changed. True.
    bool ALPConfirmarVoltarPendente(bool pConfirmar, std::int32_t pALP_Id, const std::shared_ptr<TSessao>& pSessao);
    // Spends the pre-printed form of a manual ALP in one transaction: the form's stock row locked,
    // its state checked by VerificarImpresso against the issuing agency, marked used, and the mark
    // read back: a form that is not marked used raises, so a form is never spent twice.
    void ConcluiAlpManual(std::int32_t Alp_Id);
    // The checks of a voucher form, in order: kind "Alp"; not used; with neither stock control nor a
    // stock record it passes; in stock, not cancelled, not lost or destroyed, not in transit, held
    // by agency Agencia_Codigo. The first that fails raises its message.
    void VerificarImpresso(std::shared_ptr<TImpressoPersistent>& FImpresso, const std::string& Agencia_Codigo);
    // Links the ticket to the itinerary as issued, unless the ticket is linked already (one row per
    // ticket, also when two calls link it at once).
    void InserirPassagemManual(std::int32_t AlpPassagem_Id, std::int32_t Passagem_Id);
    // ==== Items, passengers, check-in and look-ups ===================================================
    // Statements on the session's write connection unless a method says "read connection". Only
    // InserirPassageirosAlp and the two writers below that read before they write run a transaction of
    // their own; the others are one statement each, and their database errors reach the caller with
    // the database's message.

    // ---- Agencies and parts of an itinerary (uSMAlpItens.cpp) ---------------------------------------
    // The ALP's issuing or destination agency; the issuing agency of its counterpart rows, of its refund
    // rows.
    void AlterarAgenciaEmitente(std::int32_t Alp_Id, std::int32_t Seccionamento_Id);
    void AlterarAgenciaDestino(std::int32_t Alp_Id, std::int32_t Seccionamento_Id);
    void AlterarAgenciaEmitenteCP(std::int32_t Alp_Id, std::int32_t Seccionamento_Id);
    void AlterarAgenciaEmitenteDevolucacao(std::int32_t Alp_Id, std::int32_t Seccionamento_Id);
    // One additional charge of the itinerary; all of them deleted.
    void InserirAdicionais(std::int32_t AlpPassagem_Id, std::int32_t TipoAdicionalTarifa_Id, rtl::Currency Valor);
    void DeletarAdicionais(std::int32_t AlpPassagem_Id);
    // One discount of the itinerary, its TipoTarifa stored as "Cheia" when given "Cheia" and as
    // "Líquida" for any other text; all of them deleted.
    void InserirDescontos(std::int32_t AlpPassagem_Id, const std::string& Tipo, const std::string& TipoTarifa,
                          rtl::Currency Valor);
    void DeletarDescontos(std::int32_t AlpPassagem_Id);
    // The itinerary's electronic-ticket authorisations, requisition links, check-in rows deleted.
    void ExcluirAlpPassagemBPe(std::int32_t ALPPassagem_Id);
    void ExcluirAlpPassagemRequisicao(std::int32_t AlpPassagem_Id);
    void ExcluirVinculoCheckinALPPassagem(std::int32_t ALPPassagem_Id);

    // ---- Look-ups (uSMAlpItens.cpp) ---------------------------------------------------------------
    // Packets, read connection: Descricao and Valor of each additional charge of the itinerary; Tipo
    // and Valor of each discount.
    rtl::Variant VerificaItinerarioAdicional(std::int32_t Id);
    rtl::Variant VerificaItinerarioDesconto(std::int32_t Id);
    // Whether the itinerary has a ticket issued, an authorised electronic-ticket issue (the column
    // neither NULL nor 0), a check-in row.
    bool ExisteAlpPassagemEmitida(std::int32_t pAlpPassagem_Id);
    bool ExisteAlpPassagemBPeAutorizado(std::int32_t ALPPassagem_Id);
    bool VerificarCheckinALPPassagem(std::int32_t ALPPassagem_Id);
    // Read connection: the states (UF.Sigla of the agency's town) of the itinerary's origin and
    // destination differ; false when the itinerary, or either state, is not found.
    bool ALPPassagemItinerarioTrechoFederal(std::int32_t iALPPassagem_Id);
    // Read connection: the itinerary's customer credits (TipoOperacao, Valor, DataHoraRegistro,
    // DataValidade, Mensagem, CreditoUtilizado 1 when a payment uses it), newest first.
    rtl::Variant ConsultarCreditoCliente(std::int32_t AlpPAssagem_Id);
    // Read connection: the Id of the sale of each electronic-ticket item of a ticket issued from the ALP.
    rtl::Variant ConsultarPassagemEmitidaBpe(std::int32_t Alp_Id);
    // Read connection, one row over those sales: Venda_Id (the newest; NULL without any), Quantidade
    // (the ALP's seats), QtdBPeEmitido (their electronic-ticket items), QtdReserva (their sale items).
    rtl::Variant ConsultarPassagensEmitidasALP(std::int32_t Alp_Id);
    // Read connection: Valor and PlanoPagto_Id of each settlement plan of the ALP, then of each
    // confirmed web payment of an "Internet" ALP issued by "Travona" (14 credit "C", else 15).
    rtl::Variant ALPFormasDePagamento(std::int32_t pAPL_Id);
    // Read connection: the CNPJ of the customer's affiliated company; empty when none.
    std::string VerificarCPFCNPJ_Coligada(std::int32_t Cliente_Id);
    // Nome and CPF of the itinerary's first passenger; both empty when it has none.
    void CarregarPassageiroWeb(std::int32_t Itinerario_Id, rpc::Out<std::string>& Nome, rpc::Out<std::string>& CPF);
    // The itinerary's first passenger as a registration (Nome, CPF_CNPJ, RG_IE, Telefone); an empty one
    // when it has none.
    std::shared_ptr<TPessoaPassageiro> CarregarDadosPassageiroWeb(std::int32_t pALPPassagem_Id);

    // ---- Passengers (uSMAlpItens.cpp) ---------------------------------------------------------------
    // Passenger packet: Id, CPF, Nome, OrgExp, NumDoc, DataNascimento; the table is
    // AlpRequisitadaPassageiro for Tipo "Requisitada", AlpPassagemPassageiro for any other kind.
    // In one transaction, row by row: a blank Id inserts into the itinerary, any other updates that
    // passenger; none is deleted. A failure rolls every row back and raises its message.
    void InserirPassageirosAlp(const rtl::Variant& cds, std::int32_t AlpPassagem_Id, const std::string& Tipo);
    // The itinerary's passengers of the kind's table as a passenger packet.
    rtl::Variant CarregarPassageirosAlp(std::int32_t AlpPassagem_Id, const std::string& Tipo);
    // Read connection: the requisition passengers of every itinerary of the ALP (Id left empty, Nome,
    // CPF, OrgExp, NumDoc, DataNascimento, Trecho "origin code - name x destination code - name"); when
    // it has none, the same columns but Id from the itineraries' ordinary passengers.
    rtl::Variant CarregarPassageirosRequisitada(std::int32_t Alp_Id);
    // For a reserved ticket (legacy ticket id) held by an itinerary of a "Televenda" ALP that has no
    // passenger yet, that passenger (CPF = Documento; DataNascimento 0: NULL). Anything else writes
    // nothing. The itinerary row is locked while it is checked, so two reservations of one itinerary
    // insert one passenger.
    void VerificarIncluirPassageirosAlpReserva(std::int32_t Reserva_Id, const std::string& Nome,
                                               const std::string& Documento, const std::string& NumDoc,
                                               const std::string& OrgExp, rtl::TDateTime DataNascimento);

    // ---- Check-in (uSMAlpCheckin.cpp) ---------------------------------------------------------------
    // Proc_CarregarALPCheckin of the ALP (write connection).
    rtl::Variant CarregarDadosALPCheckIn(std::int32_t pALP_Id);
    // Proc_CarregarWEBCheckin (read connection): the date-time, the time (NULL when its time of day is
    // 0), the agency code and 0.
    rtl::Variant CarregarDadosWEBCheckIn(rtl::TDateTime pData, rtl::TDateTime pHorario, const std::string& pAgencia);
    // Proc_CarregarWEBCheckin_v2 (write connection): the date-time, the time (NULL with the alert or
    // when its time of day is 0), the agency code and the alert as 1 or 0.
    rtl::Variant CarregarDadosWEBCheckIn_v2(rtl::TDateTime pData, rtl::TDateTime pHorario, const std::string& pAgencia,
                                            bool pAlertaCheckIn);
    // Status 1 on one check-in row of each itinerary of the ALP, then the sale confirmed, in one
    // transaction. Always false: the point of sale relies on it.
    bool AlterarStatusCheckIn(std::int32_t pALP_Id, std::int32_t pVenda_Id);

    // ---- Check-in issue (uSMAlpEmissaoCheckin.cpp) -------------------------------------------------
    // Issues the ALP's still valid reserved tickets (SitBilh "N", departure not past at the boarding
    // agency, not yet issued) as tickets of the check-in sale Venda_Id, in one transaction on the write
    // connection under the ALP row's lock, while a printed-form leg of the ALP is still pending for the
    // sale. Each ticket's identity, with k its position from 1: the fiscal printer's (pImpresso's model
    // starting "ECF", number + k - 1), an electronic series (parameter BPeHabilitado_Seccionamento of
    // the session's agency: "BPE" when the company issues them at the origin or boarding agency, else
    // "VOUCHER"), the clerk's lowest free computerised form (locked), or pImpresso's form (number + k -
    // 1). The ticket row rewritten (TipoBilh "11" elderly, "03", "12", "15" by kind; Tipo "8" when
    // TipoVoucherConfigurado, else NULL), its discount receipt, its sale item by kind, its issued link
    // and, for a fiscal-printer ticket outside network mode, the counters (COO, CCF, GRG, GNF + k).
    // Then the pending check and, when the ALP has no counterpart yet, the counterpart dated at the
    // session's agency, its history notes and the reservations released. A kind without ticket type
    // is refused before any write. After the commit, the sale's print data into pDados and Layout;
    // Resultado 1000 and True. A repeated call writes nothing and prints again. pImpresso missing:
    // "Dados do impresso não informado!". Any failure rolls back what is not yet committed and raises
    // "Erro ao emitir check-in " + the message.
    bool EmissaoWebChekin(std::int32_t Alp_Id, std::int32_t Venda_Id, const std::shared_ptr<TSessao>& pSessao,
                          const std::shared_ptr<TImpressoPersistent>& pImpresso, bool TipoVoucherConfigurado,
                          rpc::Out<rtl::Variant>& pDados, boost::json::array& Layout,
                          std::shared_ptr<TZuDadosECF>& ADadosECF, rpc::Out<std::int32_t>& Resultado);
    // ==== end of items, passengers, check-in and look-ups ==============================================
    // ==== ALP seats: itinerary reservation and attendance (uSMAlpReservaItinerario.cpp, uSMAlpAtendimentoBusca.cpp) ====
    // A reserved ticket (MyOrb.MSGPA50 Reserva_Id) becomes an itinerary of the ALP, in one transaction on
    // the write connection: its leg priced by the fare engine; the fare is half the real fare (4
    // decimals) for an elderly ALP, else the contract's itinerary value less insurance, additional fares
    // and toll (boarding fee 0), else the real fare plus or less the contract's percentage (to the cent),
    // else the fare to record for category "03", else the real fare. Writes the itinerary, its
    // requisition link (contract Id > 0), boarding stops, resource discount, additional fares, the link to
    // the ticket and the passenger (AlpRequisitadaPassageiro for a "Requisitada" ALP, whose ticket also
    // takes the itinerary's fare, boarding fee and insurance; AlpPassagemPassageiro otherwise). The ticket
    // row is locked first, and a ticket already linked (not cancelled) to an itinerary is refused:
    // "Esta reserva já está vinculada a um itinerário de ALP.". Funcionario_Id, Seccionamento_Codigo and
    // the three connection arguments are accepted and not used. Any failure rolls back and raises its
    // message ("Erro ao buscar tarifa precificação: " + the engine's when the leg has no fare).
    void GravarReservaItinerario(std::int32_t Alp_Id, std::int32_t Reserva_Id, std::int32_t Funcionario_Id,
                                 const std::string& Seccionamento_Codigo, const std::shared_ptr<TContrato>& FContrato,
                                 std::int32_t ConexaoViagem_Id, const std::string& ConexaoEmbarque,
                                 const std::string& ConexaoDesembarque);
    // The open reservations of the ALP (AlpPassagemReserva_Id <= 0: all of them; else that one) issued as
    // sold tickets of sale Venda_Id on the form pImpresso (its company, model, series and number), in
    // one transaction on the write connection: each reserved ticket copied onto the form under the
    // line's company, its fare, fees and type set, discount receipts written or moved, the pricing
    // audit and the integrated toll recorded, the sale item and the complement written, the reservation
    // pointed at the new ticket (link type 7, reserved ticket "S"), and for an "Agência" ALP the
    // agency's intermediation share. The ALP row is locked first and everything is read under it: two
    // conversions of one ALP take turns and the second finds nothing open. Refused before any write: a
    // form without company ("Erro ao tentar converter reserva em passagem "Empresa em branco"! Tente
    // novamente!"), id 0 with several open reservations (they would share one form identity), an ALP
    // kind without a ticket type. Nothing pending for the sale writes nothing. Any failure after the
    // first refusal rolls back and raises "Erro ao converter reserva em passagem atendimento" + CR LF +
    // its message. TipoVoucherConfigurado has no effect.
    void AlpVendaItemReserva_V2(std::int32_t Alp_Id, std::int32_t AlpPassagemReserva_Id, std::int32_t Venda_Id,
                                const std::string& Seccionamento_Codigo, const std::string& Funcionario_CodigoSAT,
                                const std::string& Terminal_Nome, const std::shared_ptr<TImpressoPersistent>& pImpresso,
                                bool TipoVoucherConfigurado);
    // The older generation of AlpVendaItemReserva_V2, same arguments, locks and refusals: the new ticket
    // under the form's company (copy, receipts, sale item, form spent), found by its issuing code with
    // the form's values, Tipo "8" when TipoVoucherConfigurado (else NULL), no issuing-code update; a
    // fare-less reservation priced by the fare service and the discount search (an elderly ALP pays
    // half), the complement of the fare-and-discount search; no integrated toll, no pricing audit, no
    // intermediation.
    void AlpVendaItemReserva(std::int32_t Alp_Id, std::int32_t AlpPassagemReserva_Id, std::int32_t Venda_Id,
                             const std::string& Seccionamento_Codigo, const std::string& Funcionario_CodigoSAT,
                             const std::string& Terminal_Nome, const std::shared_ptr<TImpressoPersistent>& pImpresso,
                             bool TipoVoucherConfigurado);
    // Attendance (uSMAlpAtendimentoBusca.cpp), on the write connection; nothing is written.
    // The ALPs of kind pTipo ready for attendance (confirmed, not contested, valid today or later, no
    // counterpart, no refund, with a customer; an "Internet" one only with a reserved ticket), filtered
    // by each argument that is not blank (pAgenciaDestino ignored for "Internet"; dates "dd/mm/yyyy";
    // pCliente a CPF or CNPJ; one name prefix: pResponsavel the collector, else pPassageiro a passenger
    // of a "Requisitada" or "Internet" ALP). Packet Tipo, Id, Numero, Emissao, Cliente, Passageiro,
    // AgenciaEmitente, Contrato_Id; null when none.
    rtl::Variant BuscarAtendimento(const std::string& pId, const std::string& pNumero, const std::string& pAgenciaEmitente,
                                   const std::string& pAgenciaDestino, const std::string& pCliente,
                                   const std::string& pPassageiro, const std::string& pResponsavel, const std::string& pTipo,
                                   const std::string& pEmissaoInicial, const std::string& pEmissaoFinal);
    // One ALP for attendance: Passagem its itineraries (without customer credit) with amounts and the
    // seats sale Venda_Id (or the sale of its BPe tickets) has not issued; Reserva its open reserved
    // tickets; the result the ALP's row when it is confirmed without counterpart (empty otherwise), null
    // with SomentePassagens.
    rtl::Variant CarregarAtendimentoAlp(std::int32_t Alp_Id, std::int32_t Venda_Id, bool SomentePassagens,
                                        rpc::Out<rtl::Variant>& Passagem, rpc::Out<rtl::Variant>& Reserva);
    // The earlier match: the first pending itinerary with all four agency codes of the ticket.
    // "Bilhete não encontrado. Verifique a digitação." / "Passagem não confere com os dados desta ALP."
    void BuscarPassagem(std::int32_t Alp_Id, const std::string& Codigo, const std::string& Modelo, const std::string& Serie,
                        const std::string& Bilhete, std::int32_t& AlpPassagem_Id, std::int32_t& MSGPA50_Id,
                        rpc::Out<rtl::TDateTime>& Venda, rpc::Out<std::string>& Situacao);
    // For an "Agência" or "Internet" ALP with pending itineraries: the ticket must have all four agency
    // codes of one of them, as the matches require; else "Itinerário não confere com intinerário
    // pendente.".
    void ValidarPassagemItinerario(std::int32_t Alp_Id, const std::string& Codigo, const std::string& Modelo,
                                   const std::string& Serie, const std::string& Bilhete);
    // VerificarPassagemPendenteCX on the write connection, after the debug line.
    void VerificarPassagemPendente(std::int32_t Alp_Id);
    // "As passagens desta ALP já foram emitidas." when its tickets in force reach its seats.
    void VerificarItinerarioPendente(std::int32_t Alp_Id);
    // Refunded, then confirmed: may no longer be edited. Refunded, then contested: may not be attended.
    void VerificaStatusAlp(std::int32_t Alp_Id);
    void ValidarStatusALP(std::int32_t Alp_Id);
    // The ALP whose reservation (not cancelled) holds the ticket of that key (0 when none); 1 or 0.
    std::int32_t CarregarALP_Id(const std::string& sCodigo, const std::string& sModelo, const std::string& sSerie,
                                const std::string& sNumero);
    std::int32_t VerificarReservaAlpTelevendaWeb(const std::string& Empresa, const std::string& Modelo,
                                                 const std::string& Serie, const std::string& Bilhete);
    // ==== end of ALP seats ===========================================================================
    // ==== Refunds, contestation and card transactions (uSMAlpDevolucao.cpp) ===========================
    // Each writer locks the ALP row first. User ids recorded are the session's logged-in user (the one
    // the client names only outside a login).
    // Refund in one transaction: a counterpart refuses with ValidarAntesDevolucao's text; the reserved
    // tickets "C"; False when the ALP already has a refund; else the ALPDevolucao row and, when the
    // issuing agency has an active card-operator terminal, a "Devolução" posting of the ALP's cash +
    // debit + PIX plans less 2.00 with the fee (nothing at 0 or less). A failure rolls back and raises
    // "Erro ao devolver ALP: " + the message.
    bool InserirAlpDevolucao(const std::shared_ptr<TSessao>& Sessao, std::int32_t iAPL_Id, const std::string& sSituacao,
                             const std::string& sMotivo, rtl::TDateTime dDataOperacao, rtl::TDateTime dDataRegistro,
                             bool eCobrarValorDespesas);
    // ValidarAntesDevolucao, then Proc_AlpTelevenda_Devolucao with the ALP's receipt code (its card
    // settlement's AcertoTEF.Codigo above 0, else its AlpRecebimento code).
    void DevolucaoPosterior(std::int32_t Alp_Id, std::int32_t Usuario_Id, std::int32_t Funcionario_Id,
                            std::int32_t Seccionamento_Id, const std::string& Motivo, rtl::TDateTime DataHoraSeccionamento);
    // Refund after a cancelled card transaction, one transaction: the ALPDevolucao row (database date
    // and time), the reserved tickets "D" with a history note each. A failure (a second refund among
    // them) rolls back, is logged and raises "Erro ao devolver ALP: " + the message.
    void DevolucaoALPPorCancelamentoTEF(std::int32_t pALP_Id, std::int32_t pAcertoTEF_Id, std::int32_t pUsuario_Id,
                                        std::int32_t pFuncionario_Id, std::int32_t pSeccionamento_Id,
                                        const std::string& pComprovanteTEF, const std::string& pObs);
    // Raises while a ticket issued from the ALP is in force, or when it has a counterpart.
    void ValidarAntesDevolucao(std::int32_t Alp_Id);
    // One transaction: the open reserved tickets cancelled through TSMVendas.CancelarReserva with a
    // history note, Contestada 1, the ALPContestada row and the change-history row. True; a failure
    // rolls back and raises "Erro ao contestar ALP " + the message.
    bool ALPContestarCompra(bool pContestada, std::int32_t pALP_Id, const std::string& sMotivo,
                            const std::shared_ptr<TSessao>& pSessao);
    // A card transaction of the ALP, its number stored masked (first six and last four digits); its id.
    std::int32_t InserirAlpTransacao(std::int32_t pALP_Id, const std::string& pStatusRetorno,
                                     const std::string& pMsgRetorno, const std::string& pNumeroCartao);
    void AtualizarStatusTransacao(std::int32_t ALP_Id, std::int32_t Transacao_Id, const std::string& ClearSaleStatus,
                                  const std::string& ClearSaleMensagem);
    // True when a transaction of the ALP has a status the payment module accepts
    // (pagamento::StatusAntiFraudeAceito).
    bool ConsultarAnaliseAntiFraude(std::int32_t pALP_Id);
    // Read connection. Passes with a payment receipt or a card settlement; else "Problemas no retorno do
    // sistema TEF.".
    void VerificarRecebimentoTEF(std::int32_t Alp_Id);
    // Read connection: the customer ("Cliente") or establishment ("Estabelecimento") copies of the ALP's
    // card settlements then web payments, each followed by two CR LF; empty for another Via. A row
    // without a first copy raises "Comprovante TEF não encontrado.".
    std::string ReimprimirComprovanteTEF(std::int32_t Alp_Id, const std::string& Via);
    // Packets: the card settlements of the confirmed ALPs of that number; of one ALP by id.
    rtl::Variant CarregarPagamentoTEF(std::int32_t ALP_Numero);
    rtl::Variant CarregarPagamentoTEF_Televenda(std::int32_t iTelevenda_Id);
    // ==== end of refunds, contestation and card transactions =========================================
    // ==== Requisition vouchers (uSMAlpVoucherRequisitada.cpp) =======================================
    // One transaction, the itinerary row locked first: one voucher ticket ("02", "N") per seat still to
    // issue (its quantity less its issued tickets in force), numbered pImpresso.Bilhete_Numero + k, with
    // the next passenger of its list (empty name and document past the end), linked to the itinerary as
    // issued, an item of sale Venda_Id by the form's kind and a complement row priced once. None left:
    // "As passagens desta ALP já foram emitidas."; an unknown itinerary writes nothing. A failure rolls
    // back and raises "Erro ao emitir voucher no atendimento" + CR LF + the message.
    void GerarVoucherRequisitada(std::int32_t AlpPassagem_Id, std::int32_t Venda_Id, const std::string& Seccionamento_Codigo,
                                 const std::string& Funcionario_CodigoSAT, const std::string& Terminal_Nome,
                                 const std::shared_ptr<TImpressoPersistent>& pImpresso, bool TipoVoucherConfigurado);
    // ==== end of requisition vouchers ================================================================
    // ==== Counterpart, payment link, e-mails and prints (uSMAlpContraPartida.cpp, uSMAlpLinkPagamento.cpp,
    // uSMAlpEmail.cpp, uSMAlpImpressao.cpp) ============================================================
    // Closes the ALP in one transaction on the write connection: its row locked first (two sessions
    // closing one ALP give one counterpart), "Existem itinerários pendentes nesta ALP." while an
    // itinerary has tickets to issue, nothing more when it has a counterpart already. Writes the
    // counterpart (dated by the database server's clock; pDataHora is not used), for a manual one its
    // form row (the form marked used), a history note on each reserved ticket signed by the logged-in
    // user (pUsuario_Id only without a login), a "Devolução" card-operator posting of ValorDinheiro less
    // ValorDespesa at the destination agency's active terminal (a confirmed ALP with cash), and releases
    // the reservations. An unknown ALP: "ALP não encontrada."; a manual one without form: "Dados do
    // impresso não informado!". A failure rolls back and raises its own message.
    void GerarContraPartida(std::int32_t pAlp_Id, std::int32_t pFuncionario_Id, std::int32_t pSeccionamento_Id,
                            std::int32_t pUsuario_Id, bool pInformatizada, rtl::TDateTime pDataHora,
                            std::shared_ptr<TImpressoPersistent>& pImpresso);
    // The counterpart receipt (write connection): one row per issued ticket (SitBilh N, S or E) of the
    // itineraries without customer credit and not of the other system's routes; empty without a
    // counterpart.
    rtl::Variant ReciboContraPartida(std::int32_t Alp_Id);
    // Asks the payment-link service for a link (POST PagamentoPorLinkURL/zgv/pagamento/link/<id>):
    // instalments 1..n (n the whole part of TotalPassagens over ValorParcelaMinimaTEF, at most
    // QtdParcelaMaximaTEF; "[1]" below 2). A packet of ALP_Id, LinkCurto, Link, ClienteId, ClienteCelular
    // (digits), ClienteEmail, DataHoraCriacao, DataHoraExpiracao, CodigoEstabelecimento; empty when the
    // answer's "retorno" is null or empty. A minimum of 0 or less, a missing header setting: "Falha ao
    // carregar parametro!\r" + the cause. An HTTP error: "Erro ao gerar o link de pagamento.\r\n" + the
    // body, also appended to log/LinkPagamento.txt. Nothing is stored.
    rtl::Variant GerarLinkDePagamento(std::int32_t iALP_Id, std::int32_t iPessoa_Id, const std::string& sTipoALP,
                                      const std::string& sTelefone, const std::string& sEmail,
                                      rtl::Currency TotalPassagens);
    // Stores the packet's first link unless a link with its LinkCurto is stored already.
    void GravarAlpPagamentoLink(const rtl::Variant& cds);
    // Read connection: the ALP's stored links with the customer's contacts; only those not expired
    // unless IncluirExpirado.
    rtl::Variant CarregarAlpPagamentoLink(std::int32_t pAlp_Id, bool IncluirExpirado);
    // Queue one customer e-mail in EnviarEmail (write connection), composed from the templates in the
    // home folder's EmailAlp/ with every data value HTML-escaped; sender EmailAlpRemetente, company texts
    // from the EmailAlp* settings. The phone-sale confirmation ("Compra via televenda nº " + number) with
    // the card receipt, and the payment-link invitation ("Falta pouco para você concluir sua compra")
    // with the ALP's latest link. An ALP that does not exist or has no customer queues nothing.
    void EnviarEmailClienteTelevenda(std::int32_t pAlp_Id);
    void EnviarEmailLinkPagamento(std::int32_t pAlp_Id);
    // Print packets (read connection), one read statement each; an unknown ALP or one of another kind
    // gives an empty packet. Confirmation vouchers: a row per itinerary (and boarding row; the
    // phone-sale and requisitioned ones also per discount row of Tipo "Recurso", "Efetivo" or
    // "Limite"), the ALP-wide totals on every row; the agency and phone-sale ones carry the card
    // receipts as P1 ... P51 (the first 51 lines; one blank for an empty line and past the last).
    // The elderly passages total sums several discount or additional rows of an itinerary.
    rtl::Variant ImprimirConfirmacaoAlp(std::int32_t Alp_Id);
    rtl::Variant ImprimirConfirmacaoTelevenda(std::int32_t Alp_Id);
    rtl::Variant ImprimirConfirmacaoAlpRequisitada(std::int32_t Alp_Id);
    // Refund receipts: only ALPs with a refund, of Tipo "Agência"/"Internet" or "Televenda".
    rtl::Variant ImprimirDevolucaoAlp(std::int32_t Alp_Id);
    rtl::Variant ImprimirDevolucaoTelevenda(std::int32_t Alp_Id);
    // History sheets: the ALP row (Situacao "Devolvida", "Concluída", "Confirmada", "Não confirmada"),
    // its itinerary rows and its issued tickets' rows, duplicates collapsed.
    rtl::Variant ImprimirHistoricoAlp(std::int32_t Alp_Id);
    rtl::Variant ImprimirHistoricoTelevenda(std::int32_t Alp_Id);
    // ==== end of counterpart, payment link, e-mails and prints =========================================
    // ---- The ALP record: the provider dspAlp (uSMAlpCadastro.cpp, rules in uSMAlpCadastroRegras.cpp) ----
    // dspAlp serves the ALP of parameter ID (ADQALP) with its details nested in the row: ADQAlpManual,
    // ADQItinerario (each itinerary with its ADQReserva), ADQContraPartida (with its
    // ADQContraPartidaManual), ADQValidade, ADQDevolucao, ADQPassagem and ADQContestada. The point of
    // sale edits them as client datasets and sends a delta back; looked-up and calculated columns are
    // sent, never written; columns named otherwise than their table's go to the table's names. An ALP
    // whose agencies or issuing employee are missing is not returned (inner joins).
    //
    // Around each record of a delta (one transaction; a failed record leaves nothing behind):
    //   - an ALP delete, and any delete nested under it, is refused while an itinerary of the ALP has a
    //     reservation: "É necessário desmarcar a(s) reserva(s) desta alp antes de exclui-la";
    //   - an itinerary delete first removes its AlpPassagemRecurso, AlpPassagemDesconto,
    //     AlpPassagemAdicional, AlpPassagemPassageiro and AlpPassagemReserva rows;
    //   - a new ALP, itinerary or reservation gets its id in pId (and in Id, which its new details
    //     take as their link);
    //   - an inserted or modified itinerary keeps at most one "Limite" discount (following its posted
    //     DescontoLimite and DescontoLimite_Tipo), adds a "Recurso" discount of the posted DescontoRecurso
    //     when the itinerary is new or that field changed, and stores its boarding and alighting
    //     agencies in AlpPassagemRecurso. "Posted" is the value after the change: a field a modify row
    //     leaves unchanged keeps the value the client fetched.
    // Derived amounts (AlpValores.h): TotalPassagens (Func_ALPValor_TotalPassagens), Total, QtdItinerario
    // on the ALP row; Adicional and Total on each itinerary.
    db::Query ADQALP, ADQAlpManual, ADQItinerario, ADQReserva, ADQContraPartida, ADQContraPartidaManual,
        ADQValidade, ADQDevolucao, ADQPassagem, ADQContestada;
    db::TDataSetProvider dspAlp;
    // Binds the ten queries to the calling session's write connection (at creation and before every
    // provider call: a session may hold another connection between calls).
    void DSServerModuleCreate();
    // Closes every query.
    void DSServerModuleDestroy();
    // One change-history row through the service's history writer, with these values; nothing else.
    // Not published: the history names the user who made a change, which a client must not write.
    void LogHistorico(const std::string& Operacao, const std::string& Entidade, const std::string& Atributo,
                      const std::string& Valor, std::int32_t Chave, std::int32_t Tipo, std::int32_t Usuario);

    // The owned look-up module (created with the module). The module holds no TSMPessoa: the person
    // module uses the sales module, which uses this one.
    TSMEvento& SMEvento() { return *FSMevento; }

protected:
    void BeforeProviderCall(db::TDataSetProvider& provider) override;

private:
    void MontarProviderAlp();
    std::vector<db::Query*> ConsultasCadastro();
    void dspAlpBeforeUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind);
    void dspAlpAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind);
    void RegrasItinerario(db::TDeltaRecord& rec, db::TUpdateKind kind);
    // ALP seats: the conversion of reservations into sold tickets, both generations on one frame.
    enum class TGeracaoReserva { Antiga, V2 };
    void ConverterReservas(TGeracaoReserva Geracao, std::int32_t Alp_Id, std::int32_t AlpPassagemReserva_Id,
                           std::int32_t Venda_Id, const std::string& Seccionamento_Codigo,
                           const std::string& Funcionario_CodigoSAT, const std::string& Terminal_Nome,
                           const std::shared_ptr<TImpressoPersistent>& pImpresso, bool TipoVoucherConfigurado);
    // The complement row of a ticket issued from a reservation (row of the reservation query).
    void ComplementoReserva(TGeracaoReserva Geracao, const db::Query& r, std::int32_t Novo_Id, rtl::Currency Tarifa,
                            rtl::Currency TaxaEmb, rtl::Currency Pedagio, rtl::Currency Balsa, rtl::Currency Seguro);
    std::unique_ptr<TSMEvento> FSMevento;
};


// Registers the server class DSCAlp (module TSMAlp) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMAlp(rpc::TDSServer& server);
