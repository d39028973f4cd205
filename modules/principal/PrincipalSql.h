#pragma once
// Statement parts the main module's families share.
#include <string>

namespace principal {

// True when the agency (the outer query's Seccionamento) may work on :DataOperacao by its contracts:
// any agency that is not outsourced or a travel agency; one of those without any contract; or one
// with a contract "Ativo" that began by the day and still runs :DiaLimite calendar days later.
inline const std::string kCondicaoContratoSeccionamento =
    "IF(Seccionamento.Tipo IN ('Agência Terceirizada', 'Agência de Turismo'),"
    " (NOT EXISTS(SELECT * FROM SeccionamentoContrato WHERE Seccionamento_Id = Seccionamento.Id))"
    " OR EXISTS(SELECT * FROM SeccionamentoContrato"
    " WHERE Seccionamento_Id = Seccionamento.Id AND Situacao = 'Ativo'"
    " AND DataInicial <= :DataOperacao AND DataFinal >= DATE_ADD(:DataOperacao, INTERVAL :DiaLimite DAY)),"
    " 1)";

} // namespace principal
