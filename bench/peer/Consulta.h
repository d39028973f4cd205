#pragma once
// The agency look-up of the load test: the statement of TSMEvento.SeccionamentoSetText without a
// Filtro (the server's text with its :Codigo as a placeholder) and the credentials the test seeds.
namespace carga {

inline const char* const kSqlSeccionamento =
    "SELECT Seccionamento.Id, Seccionamento.Nome, Seccionamento.Codigo, Localidade.Nome AS Localidade,"
    " UF.Sigla AS UF, Pais.Nome AS Pais"
    " FROM Seccionamento"
    " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    " JOIN UF ON UF.Id = Localidade.UF_Id"
    " JOIN PaisRegiao ON PaisRegiao.Id = UF.PaisRegiao_Id"
    " JOIN Pais ON Pais.Id = PaisRegiao.Pais_Id"
    " WHERE Seccionamento.Codigo = ?";

// The REST user the load tests seed (Parametro DataSnapWebUser and DataSnapWebPassword).
inline const char* const kUsuarioRest = "carga";
inline const char* const kSenhaRest = "SenhaDeCarga";

} // namespace carga
