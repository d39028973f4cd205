#pragma once
// The statement of the parameter reader (TParametro), shared with the benchmarks that run a call's
// statements on the bare client.
namespace parametrosql {

// One row for the name: its value, whether the setting is restricted to some agencies, and whether
// the agency of the code is one of them.
inline constexpr const char* kSqlParametro =
    "SELECT P.Valor, "
    "       EXISTS (SELECT 1 FROM ParametroSeccionamento PS "
    "               WHERE PS.Parametro_Id = P.Id) AS ExisteSeccionamento, "
    "       EXISTS (SELECT 1 FROM ParametroSeccionamento PS "
    "               JOIN Seccionamento S ON S.Id = PS.Seccionamento_Id "
    "               WHERE PS.Parametro_Id = P.Id AND S.Codigo = :Seccionamento_Codigo) AS SeccionamentoOk "
    "FROM Parametro P "
    "WHERE P.Nome = :Nome";

} // namespace parametrosql
