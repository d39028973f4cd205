#pragma once
// What the ticket corrections of TSMManutencaoSuporte share: the ticket named by identity.
#include "platform/db/Params.h"

#include <cstdint>
#include <string>

namespace db {
class Connection;
}

namespace manutencao {

// The condition naming a MyOrb.MSGPA50 row (alias P) by :Empresa, :Modelo, :Serie, :Bilhete: the
// company code as given, the others padded by the database (blanks to 10 and 5, "0" to 10).
#define KORVANE_IDENTIDADE_P                                                                            \
    "P.Codigo = :Empresa AND P.Modelo = LPAD(:Modelo, 10, ' ') AND P.Serie = LPAD(:Serie, 5, ' ')"      \
    " AND P.Bilhete = LPAD(:Bilhete, 10, '0')"

// The identity's four values, for KORVANE_IDENTIDADE_P.
db::TParamValues Identidade(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                            const std::string& pBilhete);

// The id of the ticket named by identity, 0 when none; with paraAlterar the row is locked.
std::int32_t PassagemId(db::Connection* conexao, const std::string& pEmpresa, const std::string& pModelo,
                        const std::string& pSerie, const std::string& pBilhete, bool paraAlterar);

} // namespace manutencao
