#pragma once
// The statements of the leg fare look-up (TZuTarifa), shared with its benchmark, which runs them on
// the bare client.
namespace zutarifa {

inline constexpr const char* kSqlTarifa =
    "CALL Proc_ConsTarifaDS(:Linha, :Origem, :Destino, :Embarque, :Desembarque, :TipoVeiculo, :DataOperacao,"
    " :BuscarLinhaEstadual, :BuscarTarifaAdicional)";
inline constexpr const char* kSqlAdicional = "CALL Proc_ConsTarifaAdicional_DS(:Linha, :Origem, :Destino, :TipoVeiculo, :DataOperacao)";
inline constexpr const char* kSqlTipoVeiculo = "SELECT Id FROM TipoVeiculo WHERE CategoriaSAT = :CategoriaSAT";
inline constexpr const char* kSqlCategoria = "SELECT CategoriaSAT FROM TipoVeiculo WHERE Id = :Id";
// One row always: a section that is unknown or has no state gives NULL, read as an empty text.
inline constexpr const char* kSqlUF =
    "SELECT (SELECT UF.Sigla FROM Seccionamento"
    "          JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    "          JOIN UF ON UF.Id = Localidade.UF_Id"
    "         WHERE Seccionamento.Codigo = :Origem LIMIT 1) AS UF_Origem,"
    "       (SELECT UF.Sigla FROM Seccionamento"
    "          JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    "          JOIN UF ON UF.Id = Localidade.UF_Id"
    "         WHERE Seccionamento.Codigo = :Destino LIMIT 1) AS UF_Destino";

} // namespace zutarifa
