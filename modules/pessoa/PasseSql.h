#pragma once
// SQL texts of free passes shared by the module's families: the pass with its names, and the two
// validity rules as conditions over a row of Vigencia (joined under that name). The arguments of the
// rules are SQL expressions of this module's own texts (parameter names or CURRENT_DATE), never values.
#include <string>

namespace pessoa {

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

} // namespace pessoa
