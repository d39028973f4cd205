#pragma once
// The queries of TSMHorarios: each call makes its own on the calling session's read or write
// connection, with every value bound, and frees it when it returns.
#include "platform/db/Params.h"

#include <cstdint>
#include <memory>
#include <string>

namespace db {
class Query;
}

namespace horarios {

inline constexpr bool Leitura = false;  // the session's read connection
inline constexpr bool Gravacao = true;  // the session's write connection

// A query with its text and values assigned, not yet opened (a caller may still type a parameter,
// e.g. SetAsDate or SetAsTime for a DATE or TIME column).
std::unique_ptr<db::Query> Preparar(bool gravacao, const std::string& sql, const db::TParamValues& params = {});
// The same, opened.
std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params = {});

// Whether the trip carries a sale restriction for agencies on the leg (any seat, direct or connection
// sale), as the restriction routine reports it on the session's write connection.
bool ViagemComRestricaoVendaAgencia(std::int32_t Viagem_Id, const std::string& Origem, const std::string& Destino,
                                    const std::string& Embarque, const std::string& Desembarque);

} // namespace horarios
