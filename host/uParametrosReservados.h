#pragma once
// The parameters (rows of the table Parametro) that hold a password, a token or a key: the server
// reads them, a client never does (TSMEvento.Parametro refuses them). Only the names listed are
// refused, so a setting whose name merely speaks of one (TempoVencSenha, a count of days) is served.
//
// The list lives in uParametrosReservados.cpp. Each outside service's credential parameters (its
// token, key, password, authorization header) are added there when the module that calls the
// service arrives.
#include "platform/db/Params.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// The reserved names.
const std::vector<std::string_view>& ParametrosReservados();

// A condition for a statement on Parametro, true when the column (a reference to Parametro.Nome)
// holds one of the reserved names. The database compares them under the column's collation, as it
// compares a name looked up in that column (without regard to case, accents or trailing blanks), so
// whatever spelling finds a reserved row is caught. The names are bound: their values are added to
// `params`.
std::string CondicaoParametroReservado(std::string_view coluna, db::TParamValues& params);

} // namespace host
