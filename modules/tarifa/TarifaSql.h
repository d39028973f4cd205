#pragma once
// Statements of the fare module shared with its benchmark, which runs them on the bare client.
namespace tarifasql {

// A sale is priced by the travel date while a rule by date of type 2 is in force on it.
inline constexpr const char* kVendaPorDataViagem =
    "SELECT 1 FROM RegrasPorData"
    "  JOIN RegrasPorDataVigencia ON RegrasPorDataVigencia.RegrasPorData_Id = RegrasPorData.Id"
    "  JOIN Vigencia ON Vigencia.Id = RegrasPorDataVigencia.Vigencia_Id"
    " WHERE RegrasPorData.Tipo = 2"
    "   AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= :DataViagem)"
    "   AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= :DataViagem2)"
    "   AND NOT EXISTS (SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)"
    " LIMIT 1";

} // namespace tarifasql
