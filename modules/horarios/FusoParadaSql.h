#pragma once
// A stop's time-zone offset as parts of the statement that reads a trip's stops, instead of a
// stored-function call per stop row: the same rules as Func_FusoSeccPadrao and Func_HoraPadraoSecc
// (the town's FusoHorario plus the difference of the lowest-numbered daylight-saving period of the
// town in force; 0 when the stop or its town is unknown), written out as correlated subqueries so
// that all stops are answered by the one statement. tests/db/horariotrecho keep the two forms equal.

#include <string>
#include <string_view>

namespace fusoparada {

// Minutes from standard to local time at stop `secc` (an Seccionamento.Id expression) at the
// standard-time moment `momentoPadrao`, as Func_FusoSeccPadrao.
inline std::string FusoPadrao(std::string_view secc, std::string_view momentoPadrao)
{
    return "IFNULL((SELECT IFNULL(FL.FusoHorario, 0) + IFNULL(FV.DiferencaFuso, 0)"
           " FROM Seccionamento FS JOIN Localidade FL ON FL.Id = FS.Localidade_Id"
           " LEFT JOIN HorarioVeraoLocalidade FVL ON FVL.Localidade_Id = FL.Id"
           " LEFT JOIN HorarioVerao FV ON FV.Id = FVL.HorarioVerao_Id AND CAST(" +
           std::string(momentoPadrao) +
           " AS DATETIME) BETWEEN TIMESTAMP(FV.DataInicial, FV.HoraInicial) AND TIMESTAMP(FV.DataFinal, FV.HoraFinal)"
           " WHERE FS.Id = " + std::string(secc) + " ORDER BY FV.Id IS NULL, FV.Id LIMIT 1), 0)";
}

// The local moment `momentoLocal` at stop `secc` taken to standard time, as Func_HoraPadraoSecc: each
// daylight-saving period is compared in standard time with its own difference.
inline std::string HoraPadrao(std::string_view secc, std::string_view momentoLocal)
{
    const std::string m = "CAST(" + std::string(momentoLocal) + " AS DATETIME)";
    return "(" + m + " - INTERVAL IFNULL((SELECT IFNULL(HL.FusoHorario, 0) + IFNULL(HV.DiferencaFuso, 0)"
           " FROM Seccionamento HS JOIN Localidade HL ON HL.Id = HS.Localidade_Id"
           " LEFT JOIN HorarioVeraoLocalidade HVL ON HVL.Localidade_Id = HL.Id"
           " LEFT JOIN HorarioVerao HV ON HV.Id = HVL.HorarioVerao_Id"
           " AND " + m + " - INTERVAL (IFNULL(HL.FusoHorario, 0) + HV.DiferencaFuso) MINUTE"
           " BETWEEN TIMESTAMP(HV.DataInicial, HV.HoraInicial) AND TIMESTAMP(HV.DataFinal, HV.HoraFinal)"
           " WHERE HS.Id = " + std::string(secc) + " ORDER BY HV.Id IS NULL, HV.Id LIMIT 1), 0) MINUTE)";
}

} // namespace fusoparada
