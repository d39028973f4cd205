#pragma once
// The trip-operation look-ups of the agency module: the crew of a trip (drivers with their duty,
// order and previous duty, and the fare collectors), the double crews, the trip summary, the vehicles
// along the route, and the driver roster of one duty leg. All run on the calling session's read
// connection and return client-dataset data packets; the TSMAgencia methods of the same names
// publish them.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace agencia {

// One row of the crew list.
struct Tripulante {
    std::int32_t Ordem = 0;
    std::string SeccCodigoOrigem, SeccOrigem, SeccCodigoDestino, SeccDestino;
    std::optional<std::int32_t> Pessoa_id_Motorista;
    std::optional<std::string> Codigo, CodigoSAT, Motorista;
    std::string Tipo, Situacao, Alternancia;
    std::optional<std::int32_t> ViagemItem_id_Origem, ViagemItem_id_Destino;
    std::optional<rtl::TDateTime> dtJornadaAnterior, hrEntradaJornadaAnterior, hrSaidaJornadaAnterior;
    std::int32_t proximo = 0;
    std::int32_t tempoDirigindo = 0;
};

// The crew of a trip in the order of the list: drivers by duty order, drivers who only travel to
// take over after them, and at least two collector rows.
std::vector<Tripulante> Tripulacao(std::int32_t Viagem_Id);

// The two stop ids do not narrow the list: the whole crew of the trip is returned.
rtl::Variant ConsMotorista(std::int32_t pViagem_id, std::int32_t pViagemItemID_Origem, std::int32_t pViagemItemID_Destino);
rtl::Variant ConsMotoristaDupla(std::int32_t pViagem_id);
rtl::Variant ConsResumoViagem(std::int32_t pViagem_id);
rtl::Variant ConsVeiculo(std::int32_t pViagem_id);
rtl::Variant ConsEscalaViagemMotorista(std::int32_t pViagem_id, std::int32_t pViagemItemID_Origem,
                                       std::int32_t pViagemItemID_Destino);

// A stop of the trip with its local times, as the roster reads it.
struct ParadaEscala {
    std::int32_t id = 0;
    std::string CodigoSecc, NomeSecc;
    std::optional<rtl::TDateTime> ChegadaLocal, SaidaLocal;
    std::int32_t TempoParada = 0;
};

// One row of the roster.
struct LinhaEscala {
    std::int32_t id = 0;
    std::string CodigoSecc, NomeSecc;
    std::optional<std::int32_t> OrdemMotorista;
    std::string MatriculaMotoristaDirigindo, NomeMotoristaDirigindo;
    std::optional<rtl::TDateTime> ChegadaLocal, SaidaLocal;
    std::optional<std::int32_t> tempoParada;
};

// The roster of a leg from its stops (route order), its crew (already filtered to the leg) and the
// driving interval in minutes (positive). Pure: the database look-ups are the caller's.
std::vector<LinhaEscala> MontarEscala(const std::vector<ParadaEscala>& paradas, std::vector<Tripulante> tripulacao,
                                      std::int32_t origem, std::int32_t destino, std::int32_t intervalo);

} // namespace agencia
