#pragma once
// Statement texts shared by the schedule search and the trip check (internal to common/).

#include <string>

namespace zuhorario {

// The newest situation row (highest Id) dated on or before :DataRef of a schedule and of a trip.
#define ZU_HORARIO_SITUACOES                                                                                        \
    "SELECT"                                                                                                        \
    " (SELECT Situacao FROM HorarioSituacao WHERE Horario_Id = :Horario_Id AND DataSituacao <= :DataRef"             \
    "   ORDER BY Id DESC LIMIT 1) AS Horario_Situacao,"                                                             \
    " (SELECT TipoBloqueio FROM HorarioSituacao WHERE Horario_Id = :Horario_Id AND DataSituacao <= :DataRef"         \
    "   ORDER BY Id DESC LIMIT 1) AS Horario_TipoBloqueio,"                                                         \
    " (SELECT Situacao FROM ViagemSituacao WHERE Viagem_Id = :Viagem_Id AND DataSituacao <= :DataRef"                \
    "   ORDER BY Id DESC LIMIT 1) AS Viagem_Situacao,"                                                              \
    " (SELECT TipoBloqueio FROM ViagemSituacao WHERE Viagem_Id = :Viagem_Id AND DataSituacao <= :DataRef"            \
    "   ORDER BY Id DESC LIMIT 1) AS Viagem_TipoBloqueio"

inline constexpr const char* kSituacoes = ZU_HORARIO_SITUACOES;

// The same with whether the schedule is paralysed on :DataSaida.
inline constexpr const char* kSituacoesParalisacao =
    ZU_HORARIO_SITUACOES ","
    " EXISTS(SELECT 1 FROM HorarioParalisacao WHERE Horario_Id = :Horario_Id"
    "   AND :DataSaida BETWEEN DataInicial AND DataFinal) AS Horario_Paralisado";

#undef ZU_HORARIO_SITUACOES

// A trip or schedule kind that is run outside the timetable: it skips the schedule's own checks.
bool TipoExtra(const std::string& tipo);

} // namespace zuhorario
