#pragma once
// The legacy ticket identity in its stored form, from the short form the point of sale sends: model
// padded with blanks to 10, series with blanks to 5, number with "0" to 10; the company code as given.
#include "common/ZuUtils.h"
#include "platform/db/Params.h"

#include <string>

namespace vendas {

inline db::TParamValues IdentidadeArmazenada(const std::string& Empresa, const std::string& Modelo,
                                             const std::string& Serie, const std::string& Bilhete)
{
    return {{"Empresa", Empresa},
            {"Modelo", PadL(Modelo, 10, U' ')},
            {"Serie", PadL(Serie, 5, U' ')},
            {"Bilhete", PadL(Bilhete, 10, U'0')}};
}

} // namespace vendas
