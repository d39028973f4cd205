#pragma once
// TSMCarroTransito: the vehicle's passage at the stops of a trip. At each stop the agency types when
// the bus arrived and left, the passengers it brought, took on and carried away, and why it was late;
// one CarroTransito row per stop of a trip holds it. The module finds the stop in the trip, proposes
// the counts from the sold tickets, shows the vehicle, crew and next stop around the stop, checks the
// record against the neighbouring stops and the timetable, saves and deletes it, and answers the
// queries over these records (lists, pending records, a trip's timetable, the trips of a trip map).
//
// Conventions of every method:
//   - reads run on the calling session's read connection, writes on its write connection; each call
//     makes its own queries and frees them;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - "before" and "after" a stop mean a smaller or greater ViagemItem.TempoTotal on the same trip,
//     and only active items take part unless a method says otherwise; the stop is given by the
//     TempoTotal (T) that CarregarViagemItem returns;
//   - a look-up that finds nothing gives empty values; the checks raise their messages;
//   - neighbouring moments are compared in standard time (Func_HoraPadraoSecc of each stop);
//   - dates and times not recorded are stored as "0000-00-00" and "00:00:00" and read back as empty.
//
// Families, one source file each: the stop and its record (uSMCarroTransitoDigitacao.cpp), vehicle,
// crew and next stop (uSMCarroTransitoEscala.cpp), the checks before saving
// (uSMCarroTransitoVerificacao.cpp), the queries (uSMCarroTransitoConsultas.cpp). The server class
// and its published methods are registered in uSMCarroTransitoRegistro.cpp.
#include "platform/db/Params.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TDigitacaoCarro;
class TConsultaCarroTransito;
namespace db {
class Query;
}
namespace rpc {
template <class T>
class Out; // platform/rpc/Out.h
class TDSServer;
}

class TSMCarroTransito : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMCarroTransito";

    TSMCarroTransito();
    ~TSMCarroTransito() override;

    // The module owns no query, connection or client dataset between calls: nothing to close.
    void DSServerModuleDestroy();

    // ---- The stop and its record ---------------------------------------------------------------
    // The first active item of the trip at the stop, and whether it is the trip's first or last item
    // (over all items); raises "O seccionamento %s não pertence à viagem." when there is none.
    void CarregarViagemItem(std::int32_t Viagem_Id, const std::string& Seccionamento_Codigo,
                            rpc::Out<std::int32_t>& pViagemItem_Id, rpc::Out<std::int32_t>& pViagemItem_TempoTotal,
                            rpc::Out<bool>& pViagemItem_Primeiro, rpc::Out<bool>& pViagemItem_Ultimo);
    // The record typed at the item; an empty object when there is none.
    std::shared_ptr<TDigitacaoCarro> CarregarDigitacao(std::int32_t pViagemItem_Id, bool pViagemItem_Primeiro,
                                                       bool pViagemItem_Ultimo, const std::string& ViagemIntermediaria);
    // The passenger counts at the stop proposed from the trip's sold tickets.
    std::shared_ptr<TDigitacaoCarro> CarregarPassagens(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal,
                                                       const std::string& pSeccionamento_Codigo);
    // Saves the record of the stop: updates its row or inserts one (two sessions saving the same
    // stop's first record leave one row). The crew texts and the user are not used.
    void GravarDigitacao(const std::shared_ptr<TDigitacaoCarro>& pDigitacaoCarro, const std::string& MotoristaChegada,
                         const std::string& MotoristaSaida, const std::string& CobradorChegada,
                         const std::string& CobradorSaida, std::int32_t Usuario_Id);
    // Deletes the record whose Id is that of the packet's first record, in a transaction; a failure
    // rolls back and reaches the caller.
    void ExcluirDigitacao(const rtl::Variant& cds);
    void ExcluirDigitacaoPorId(std::int32_t CarroTransito_Id);

    // ---- Vehicle, crew and next stop around the stop -------------------------------------------
    std::string CarregarProximaParada(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal);
    void CarregarVeiculoChegada(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal,
                                rpc::Out<std::string>& pVeiculoCodio, rpc::Out<std::string>& pVeiculoPlaca);
    void CarregarVeiculoSaida(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal,
                              rpc::Out<std::string>& pVeiculoCodigo, rpc::Out<std::string>& pVeiculoPlaca);
    std::string CarregarCobradorChegada(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal);
    std::string CarregarCobradorSaida(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal);
    std::string CarregarMotoristaChegada(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal);
    std::string CarregarMotoristaSaida(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal,
                                       rpc::Out<std::string>& MotoristaSaidaCPF);

    // ---- Checks before saving (each failure raises) --------------------------------------------
    void VerificarSeccAnterior(bool VerificarDataHora, bool VerificarEscala, std::int32_t pViagem_Id,
                               std::int32_t pViagemItem_TempoTotal, rtl::TDateTime DataChegada,
                               rtl::TDateTime HoraChegada, const std::string& Seccionamento_Codigo,
                               const std::string& VeiculoChegada, const std::string& MotoristaChegada);
    void VerificarSeccPosterior(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal, rtl::TDateTime pDataSaida,
                                rtl::TDateTime pHoraSaida, const std::string& pSeccionamento_Codigo,
                                const std::string& pVeiculoSaida, const std::string& pMotoristaSaida);
    void VerificarAdicional(std::int32_t pViagem_Id, const std::string& pSeccionamento_Codigo,
                            rtl::TDateTime DataHoraSaida, const std::string& Motivo);

    // ---- Queries (data packets; no row gives an empty packet) ------------------------------------
    rtl::Variant CarregarCarroTransito(const std::shared_ptr<TConsultaCarroTransito>& ConsultaCarroTransito);
    rtl::Variant ConsultarDigitacaoPendentte(std::int32_t pSeccionamento_Id);
    rtl::Variant ConsultarTemposDeViagem(std::int32_t pViagem_Id, bool DigitacaoRequerida);
    rtl::Variant MapaViagemSetText(std::int32_t MapaViagem_Id);

private:
    // A query on the calling session's read (false) or write (true) connection, opened with the text.
    std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
};

// Registers the server class DSCCarroTransito (module TSMCarroTransito) and its published methods.
void RegistrarSMCarroTransito(rpc::TDSServer& server);
