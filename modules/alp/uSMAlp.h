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
// against one ALP take turns, and count the issued tickets with a locking read (the latest committed
// rows, not the transaction's snapshot).
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>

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
};

// Registers the server class DSCAlp (module TSMAlp) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMAlp(rpc::TDSServer& server);
