#pragma once
// Statement helpers of the ALP items, passengers and check-in families (uSMAlpItens.cpp): every value
// bound, on the calling session's write connection unless a helper takes gravacao false (read).
#include "platform/db/Params.h"

#include <cstdint>
#include <memory>
#include <string>

namespace db {
class Query;
}

// The check-in rows of the itinerary in :Id, of the table or alias given. A row written without
// ALPPassagem_Id (NULL) belongs to the itinerary of its ALPPassagemItinerario_Id.
#define ALP_CHECKIN_DO_ITINERARIO(t)                                                                             \
    "(" t ".ALPPassagem_Id = :Id OR (" t ".ALPPassagem_Id IS NULL AND " t ".ALPPassagemItinerario_Id = :Id))"

namespace alpitens {

// Runs the statement on the write connection; the rows it matched.
std::int64_t Executar(const char* sql, const db::TParamValues& params);
// The statement opened on the write (gravacao) or read connection.
std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
// Whether the statement gives a row.
bool Existe(bool gravacao, const char* sql, const db::TParamValues& params);

} // namespace alpitens
