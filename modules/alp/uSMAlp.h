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
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TImpressoPersistent;
class TSessao;

namespace db {
class Connection;
}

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
};


// Registers the server class DSCAlp (module TSMAlp) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMAlp(rpc::TDSServer& server);
