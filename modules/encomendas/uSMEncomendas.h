#pragma once
// TSMEncomendas: the parcels of the point of sale. A clerk registers a parcel with its legs, prices it
// by the kilometre tariff (a promotional fare between its ends, else the distance band less the
// sender's standing discount), applies an authorized discount, records the return and tracks parcels.
// Parcels, legs and returns travel as the transfer objects of common/uCLEncomenda.h or as data packets.
//
// Conventions of every method:
//   - each call makes its own queries on the calling session's connections and frees them; readers
//     use the read connection, writers the write connection;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - tariff money is exact to four decimals (rtl::Currency); a percentage P comes off an amount V as
//     V - round(V * P / 100) to four places, halves to even;
//   - the legs of a parcel are read in the order they were recorded (EncomendaExpedicao.Id): the
//     first gives the start of the itinerary, the last its end.
//
// Families, one source file each: the parcel writer and loaders (uSMEncomendasParcela.cpp), the
// tariff and the authorized discount (uSMEncomendasTarifa.cpp), the legs (uSMEncomendasExpedicao.cpp),
// returns and the cash date (uSMEncomendasDevolucao.cpp) and tracking (uSMEncomendasRastreio.cpp). The
// server class and its published methods are registered in uSMEncomendasRegistro.cpp.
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

class TEncomenda;
class TEncomendaDevolucao;
class TExpedicao;
class TSMPrincipal;

class TSMEncomendas : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMEncomendas";

    TSMEncomendas();
    ~TSMEncomendas() override;

    // ---- Parcel writer and loaders --------------------------------------------------------------
    // Stores the parcel in one transaction: an update when its Id is not 0, else an insert whose new
    // key comes back in Id. A registered addressee (Destinatario.Id not 0) is stored by id with the
    // three addressee texts NULL; otherwise by those texts with the id NULL. DataCaixa and
    // DescontoAutorizado_Id 0 are stored as NULL. Any failure rolls back and raises its own message;
    // an authorization that another parcel already carries raises "Desconto autorizado já utilizado.".
    void InserirAtualizarEncomenda(std::shared_ptr<TEncomenda>& Encomenda);
    // The same from the parcel's JSON form; a new parcel without a form of payment is stored with
    // "Dinheiro". pEncomenda_Id answers the parcel's id.
    void InserirEncomenda(const boost::json::value& pEncomendaJSON, rpc::Out<std::int32_t>& pEncomenda_Id);
    // The parcel with its return (when it has one) and its tariff computed afresh; an unknown id gives
    // a new parcel's defaults with the tariff of no legs.
    std::shared_ptr<TEncomenda> CarregarEncomenda(std::int32_t Encomenda_Id);
    boost::json::value CarregarEncomendaJSON(std::int32_t Encomenda_Id);

    // ---- Tariff and authorized discount ---------------------------------------------------------
    // The tariff of a stored parcel: its legs' kilometres, each leg once and as a whole number, the
    // promotional fare between the first leg's start and the last leg's end (either direction, active
    // rows only) without discount, else the band above the distance less the sender's discount.
    double CalcularTarifa(std::int32_t pEncomenda_Id);
    // The promotional fare between two agencies ("SIM") or the band above pKmTrecho ("NÃO").
    double ConsultarTarifa(std::int32_t pOrigem_Id, std::int32_t pDestino_Id, std::int32_t pKmTrecho,
                           rpc::Out<std::string>& pPromocional);
    // The kilometres of the first line itinerary between two agencies (either direction) that a leg
    // travels on; 0 when there is none.
    double ConsultarKmTrecho(std::int32_t pOrigem_Id, std::int32_t pDestino_Id);
    // Applies the authorization Codigo to the parcel (its discount off ValorTarifa) and stores it. The
    // checks, in order: confirmed and known, not yet used, for this sender, for this itinerary (the
    // legs' first start and last end). A failed check stores nothing.
    void VerificarCortesia(const std::string& Codigo, const std::shared_ptr<TEncomenda>& Encomenda,
                           const boost::json::value& JSONExpedicao);

    // ---- Legs -----------------------------------------------------------------------------------
    std::int32_t InserirExpedicao(const boost::json::value& pExpedicao);
    bool InserirExpedicaoDataSet(const rtl::Variant& pDataSet);
    boost::json::value CarregarExpedicao(std::int32_t pEncomenda_Id);
    rtl::Variant CarregarExpedicaoDataSet(std::int32_t pEncomenda_Id);
    bool ExcluirExpedicao(std::int32_t Expedicao_Id);

    // ---- Returns and cash date ------------------------------------------------------------------
    // Sets the parcel's cash date to the database's current date; false on any failure.
    bool AlterarDataCaixa(std::int32_t Encomenda_Id);
    // Whether the parcel may still be returned: no "Saída" movement and no pick-up; false on failure.
    bool VerificarDevolucao(std::int32_t Encomenda_Id);
    // Records the return in one transaction and checks it on the write connection before the commit:
    // true with the row stored, or "Erro ao devolver Encomenda." with nothing stored.
    bool DevolucaoEncomenda(const std::shared_ptr<TEncomendaDevolucao>& pDevolucao);
    // The same for the parcel, by its agent, now.
    bool DevolverEncomenda(const std::string& Motivo, const std::shared_ptr<TEncomenda>& Encomenda);
    // The return receipt's data; an empty return when the parcel has none.
    std::shared_ptr<TEncomendaDevolucao> ImprimirDevolucao(std::int32_t Encomenda_Id);

    // ---- Tracking -------------------------------------------------------------------------------
    // One row per leg of the parcels the filters select (0 or empty: no filter), newest first.
    rtl::Variant RastrearEncomenda(std::int32_t pEncomenda_Id, std::int32_t pCliente_Id, const std::string& pOrigem,
                                   const std::string& pDestino, rtl::TDateTime pData);

    // Sets the loaded parcel's ValorTarifa from its legs (fractions of a kilometre kept).
    void CalcularTarifaEncomenda(TEncomenda& Encomenda);

private:
    TSMPrincipal& SMPrincipal();
    std::unique_ptr<TSMPrincipal> FSMPrincipal;
};

// Registers DSCEncomendas (uSMEncomendasRegistro.cpp).
namespace rpc {
class TDSServer;
}
void RegistrarSMEncomendas(rpc::TDSServer& server);
