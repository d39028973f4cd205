#pragma once
// The final walk of the schedule search with plain arguments.
#include <cstdint>
#include <vector>

namespace data {
class TDataSet;
}

namespace horarios {

// Deletes every connection row (Conexao_Id above 0) whose first trip (Viagem_Id) is one of the direct
// trips of the same search, so that a connection starting with a trip offered directly is not
// offered. A trip id of 0 (a schedule whose trip is not yet made) never matches. The list is sorted
// once, then searched per row.
void RemoverConexoesDeViagensDiretas(data::TDataSet& registro, std::vector<std::int32_t> viagensDiretas);

} // namespace horarios
