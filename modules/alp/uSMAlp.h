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
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Connection;
}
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
    std::unique_ptr<TSMEvento> FSMevento;
};

// Registers the server class DSCAlp (module TSMAlp) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMAlp(rpc::TDSServer& server);
