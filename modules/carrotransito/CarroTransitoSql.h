#pragma once
// SQL fragments of the timetable that several queries of the module share.

namespace carrotransito {

// The predicted arrival, in standard time, of the trip `Viagem` (schedule `Horario`) at its item
// `ViagemItem`: the departure at the schedule's reference agency taken to standard time, less the
// minutes from the start to the reference stop (its first item) and its stop time, plus the item's
// minutes from the start.
inline constexpr const char* kChegadaPadrao =
    "(Func_HoraPadraoSecc(Horario.Seccionamento_Id_Referencia, TIMESTAMP(Viagem.DataSaida, Viagem.HoraSaida))"
    " - INTERVAL IFNULL((SELECT Ref.TempoTotal + IFNULL(Ref.TempoParada, 0) FROM ViagemItem AS Ref"
    "   JOIN ComplementoRota AS RefRota ON RefRota.Id = Ref.ComplementoRota_Id"
    "   WHERE Ref.Viagem_Id = Viagem.Id AND RefRota.Seccionamento_Id = Horario.Seccionamento_Id_Referencia"
    "   ORDER BY Ref.TempoTotal, Ref.Id LIMIT 1), 0) MINUTE"
    " + INTERVAL IFNULL(ViagemItem.TempoTotal, 0) MINUTE)";

// The minutes of the reference item alone (0 when the trip does not stop at the reference agency).
inline constexpr const char* kTempoTotalReferencia =
    "IFNULL((SELECT Ref.TempoTotal FROM ViagemItem AS Ref"
    "   JOIN ComplementoRota AS RefRota ON RefRota.Id = Ref.ComplementoRota_Id"
    "   WHERE Ref.Viagem_Id = Viagem.Id AND RefRota.Seccionamento_Id = Horario.Seccionamento_Id_Referencia"
    "   ORDER BY Ref.TempoTotal, Ref.Id LIMIT 1), 0)";

} // namespace carrotransito
