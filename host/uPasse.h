#pragma once
// Free passes as more than one module reads them (people, look-ups, sales): the SQL texts of the pass
// with its names, the two validity rules as conditions over a row of Vigencia (joined under that
// name), and the check that a pass covers a stop. The arguments of the rules are SQL expressions of
// the callers' own texts (parameter names or CURRENT_DATE), never values.
#include <cstdint>
#include <string>

namespace host {

// The columns of a pass from PessoaPasse_Id to Situacao (its current situation), and the tables they
// come from: the institution's and the beneficiary's persons and the beneficiary's natural-person
// row, inner joins (a pass whose beneficiary has no natural-person row is not served).
extern const char* const kColunasPasse;
extern const char* const kOrigemPasse;

// The period overlaps the new one from `inicio` to `fim`: a missing start reads as 0001-01-01 and a
// missing end as 9999-12-31, the new start or end lies inside the period or the period's start or end
// lies inside the new one, bounds included. A cancelled period never overlaps.
std::string CondicaoSobreposicao(const std::string& inicio, const std::string& fim);

// The period is current: not cancelled, started (or open towards the past) and not ended (or open
// towards the future) on the database's date.
std::string CondicaoVigente();

// Raises unless the pass covers the stop `Codigo` as its `Tipo` ("Embarque", "Desembarque",
// "Origem", ...): a digital free pass covers every stop; a pass that lists a stop of the stop's state
// covers only its listed stops of that state; otherwise it covers the stops of its listed states. An
// unknown pass covers none. Reads on the session's read connection, the stop's state on its write one.
void VerificarTrechosPasse(std::int32_t PessoaPasse_Id, const std::string& Codigo, const std::string& Tipo);

} // namespace host
