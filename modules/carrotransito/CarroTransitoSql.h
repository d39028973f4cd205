#pragma once
// SQL of the timetable that several queries of the module (and its benchmark) share.
#include <string>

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

// The timetable of a trip (:Viagem_Id), one row per active stop in the order of the line's distance
// table, with what was recorded there and the latest boarding of the trip at the stop's agency; with
// :DigitacaoRequerida = 1 only the stops that must type their records.
inline std::string SqlTemposDeViagem()
{
    const std::string saidaPadrao = std::string(kChegadaPadrao) + " + INTERVAL IFNULL(ViagemItem.TempoParada, 0) MINUTE";
    return
        std::string("SELECT Seccionamento.Codigo, Seccionamento.Nome,"
                    " IFNULL(ViagemItem.TempoTotal, 0) - ") + kTempoTotalReferencia + " AS TempoTotal,"
        " " + kChegadaPadrao + " + INTERVAL Func_FusoSeccPadrao(Seccionamento.Id, " + kChegadaPadrao + ") MINUTE"
        "   AS ChegadaLocal,"
        " Func_FusoSeccPadrao(Seccionamento.Id, " + kChegadaPadrao + ") AS FusoChegada,"
        " IFNULL(ViagemItem.TempoParada, 0) AS TempoParada,"
        " " + saidaPadrao + " + INTERVAL Func_FusoSeccPadrao(Seccionamento.Id, " + saidaPadrao + ") MINUTE AS SaidaLocal,"
        " Func_FusoSeccPadrao(Seccionamento.Id, " + saidaPadrao + ") AS FusoSaida,"
        " IF(CarroTransito.DataChegada IS NULL OR CarroTransito.DataChegada = '0000-00-00', NULL,"
        "    TIMESTAMP(CarroTransito.DataChegada, CarroTransito.HoraChegada)) AS DataHoraChegada,"
        " IF(CarroTransito.DataSaida IS NULL OR CarroTransito.DataSaida = '0000-00-00', NULL,"
        "    TIMESTAMP(CarroTransito.DataSaida, CarroTransito.HoraSaida)) AS DataHoraSaida,"
        " IF(IFNULL(CarroTransito.DataChegada, '0000-00-00') <> '0000-00-00'"
        "    AND IFNULL(CarroTransito.DataSaida, '0000-00-00') <> '0000-00-00', 'Sim', 'Não') AS TempoParadaCarro,"
        " IF(CarroTransito.Importado = 1, 'Sim', 'Não') AS Importado,"
        " Embarque.DataHoraAbertura, Embarque.DataHoraFechamento,"
        " UsuarioAbriu.Nome AS UsuarioAbriu_Nome, UsuarioFechou.Nome AS UsuarioFechou_Nome,"
        " (SELECT EmbarqueSituacao.Situacao FROM EmbarqueSituacao WHERE EmbarqueSituacao.Embarque_Id = Embarque.Id"
        "   ORDER BY EmbarqueSituacao.Id DESC LIMIT 1) AS situacao,"
        " Embarque.Tipo"
        " FROM Viagem"
        " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
        " JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id AND ViagemItem.Ativa = 1"
        " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
        " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
        " LEFT JOIN CarroTransito ON CarroTransito.ViagemItem_Id = ViagemItem.Id"
        // The latest boarding of the trip at the stop's agency.
        " LEFT JOIN Embarque ON Embarque.Id = (SELECT MAX(e.Id) FROM Embarque AS e"
        "   WHERE e.Viagem_Id = Viagem.Id AND e.Agencia_Id = Seccionamento.Id)"
        " LEFT JOIN Usuarios AS UsuarioAbriu ON UsuarioAbriu.IdUser = Embarque.UsuarioAbertura_Id"
        " LEFT JOIN Usuarios AS UsuarioFechou ON UsuarioFechou.IdUser = Embarque.UsuarioFechamento_Id"
        " WHERE Viagem.Id = :Viagem_Id AND (:DigitacaoRequerida = 0 OR Seccionamento.DigitacaoCarroRequerida = 1)"
        " ORDER BY (SELECT MIN(LinhaKmTempo.KmPercurso) FROM LinhaKmTempo"
        "   JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Id = LinhaKmTempo.ItinerarioLinhaRota_Id"
        "   WHERE ItinerarioLinhaRota.Linha_Id = Horario.Linha_Id AND LinhaKmTempo.Sentido = Horario.Sentido"
        "    AND LinhaKmTempo.ComplementoRota_Id = ViagemItem.ComplementoRota_Id),"
        "  ViagemItem.TempoTotal, ViagemItem.Id";
}

} // namespace carrotransito
