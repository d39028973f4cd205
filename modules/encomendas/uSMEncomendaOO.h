#pragma once
// TSMEncomendaOO: the parcels of the point of sale as entities (orm/tbEncomenda*.h) instead of transfer
// objects. A parcel loads through the entity persistence with its legs (newest first) and its return
// (always present, Id 0 when there is none) and is stored through it; the tariff, authorized discount,
// leg, return and cash-date operations are those of TSMEncomendas (uSMEncomendas.h) in entity form,
// sharing its statements (EncomendasComum.h). The module has no state and no design-time queries.
//
// Families, one source file each: loading and storing a parcel (uSMEncomendaOOParcela.cpp) and the
// operations on it (uSMEncomendaOOOperacoes.cpp). The server class DSEncomendaOO and its published
// methods are registered in uSMEncomendaOORegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TCLEncomenda;
class TCLEncomendaDevolucao;

class TSMEncomendaOO : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMEncomendaOO";

    // ---- Loading and storing a parcel -----------------------------------------------------------
    // The parcel by id with its stored ValorTarifa, its legs newest first and its return; an unknown
    // id gives an empty parcel (Id 0) without legs and with an empty return.
    std::shared_ptr<TCLEncomenda> CarregarEncomenda(std::int32_t pId);
    // Stores the parcel's own row (an update when its Id is not 0, else an insert whose key comes back
    // in the entity) in one transaction with its change history; the legs and the return are not
    // written. Failures raise their message ("Erro ao alterar!", "Erro ao cadastrar!"); an
    // authorization that another parcel carries raises "Desconto autorizado já utilizado.".
    void Execute(std::shared_ptr<TCLEncomenda>& pEncomenda);

    // ---- Operations -----------------------------------------------------------------------------
    // As TSMEncomendas.CalcularTarifa.
    double CalcularTarifa(std::int32_t pEncomenda_Id);
    // Applies the authorization to the parcel as TSMEncomendas.VerificarCortesia does, with the sender
    // from Pessoa_Id_Remetente and the itinerary from the entity's own legs (the item at position 0
    // gives the start, every item the end, absent items skipped); then stores it with Execute.
    void VerificarCortesia(const std::string& pCodigo, const std::shared_ptr<TCLEncomenda>& pEncomenda);
    // The legs of a packet (agency codes in SeccInicial_Codigo and SeccFinal_Codigo): whether the last
    // statement changed exactly one row; true for an empty packet.
    bool InserirExpedicaoDataSet(const rtl::Variant& pDataSet);
    // True when exactly one leg was deleted; database errors are raised.
    bool ExcluirExpedicao(std::int32_t pExpedicao_Id);
    // Whether the parcel may still be returned: no "Saída" movement and no pick-up; false on failure.
    bool VerificarDevolucao(std::int32_t pEncomenda_Id);
    // Records the return in one read-committed transaction, checked on the write connection: true with
    // its row, else an error with nothing stored. The session's connection settings stay as they were.
    bool DevolucaoEncomenda(const std::shared_ptr<TCLEncomendaDevolucao>& pDevolucao);
    // Sets the parcel's cash date to the date part of pDataCaixa (0: none, NULL); false on failure.
    bool AlterarDataCaixa(std::int32_t pEncomenda_Id, rtl::TDateTime pDataCaixa);
    // The active packaging models, by model.
    rtl::Variant CarregarEmbalagens();
};

// Publishes DSEncomendaOO (uSMEncomendaOORegistro.cpp); RegistrarSMEncomendas, the folder's one
// registration, calls it.
namespace rpc {
class TDSServer;
}
void PublicarSMEncomendaOO(rpc::TDSServer& server);
