#pragma once
// SQL shared by the agency's trip look-ups, and the read-connection query helper.
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <memory>
#include <string>

namespace agencia {

// The stops of every trip with their standard arrival and departure, from the schedule's reference
// agency: its local departure taken to standard time (Func_HoraPadraoSecc), less the reference stop's
// running and stop minutes, plus the stop's running minutes; departure = arrival + the stop's minutes.
// Columns: Id, Viagem_Id, ComplementoRota_Id, Seccionamento_Id, TempoTotal, TempoParada, Ativa,
// ChegadaPadrao, SaidaPadrao. A local time is the standard one plus Func_FusoSeccPadrao of the stop's
// agency at that moment. The restriction is a condition on ViagemItem that picks the stops needed.
inline std::string ParadasPadrao(const char* restricao)
{
    return std::string(
               "SELECT Base.*, Base.ChegadaPadrao + INTERVAL Base.TempoParada MINUTE AS SaidaPadrao FROM ("
               " SELECT ViagemItem.Id, ViagemItem.Viagem_Id, ViagemItem.ComplementoRota_Id, ComplementoRota.Seccionamento_Id,"
               " ViagemItem.TempoTotal, IFNULL(ViagemItem.TempoParada, 0) AS TempoParada, ViagemItem.Ativa,"
               " Func_HoraPadraoSecc(Horario.Seccionamento_Id_Referencia, TIMESTAMP(Viagem.DataSaida, Viagem.HoraSaida))"
               "  - INTERVAL IFNULL((SELECT Referencia.TempoTotal + IFNULL(Referencia.TempoParada, 0)"
               "      FROM ViagemItem AS Referencia"
               "      JOIN ComplementoRota AS RotaReferencia ON RotaReferencia.Id = Referencia.ComplementoRota_Id"
               "      WHERE Referencia.Viagem_Id = Viagem.Id"
               "      AND RotaReferencia.Seccionamento_Id = Horario.Seccionamento_Id_Referencia LIMIT 1), 0) MINUTE"
               "  + INTERVAL IFNULL(ViagemItem.TempoTotal, 0) MINUTE AS ChegadaPadrao"
               " FROM ViagemItem"
               " JOIN Viagem ON Viagem.Id = ViagemItem.Viagem_Id"
               " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
               " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
               " WHERE ") + restricao + ") AS Base";
}

// The crew list's statements (bound value :Viagem_Id): the trip's duties that are not cancelled, the
// previous duty of each of its drivers, and its collectors.
extern const char* const kMotoristas;
std::string JornadasAnteriores();
extern const char* const kCobradores;

// Opens a statement on the calling session's read connection with its values bound.
std::unique_ptr<db::Query> AbrirLeitura(const std::string& sql, const db::TParamValues& params);

} // namespace agencia
