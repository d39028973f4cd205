#pragma once
// Refund numbers: one draw for every kind of refund (manual confirmations, automatic refunds of
// substitutions). Numbers are unique among numbered refunds (the unique key on DevolucaoPassagem.Numero
// backs the rule) and do not depend on the agency or the company.
#include <cstdint>

namespace db {
class Connection;
}

namespace devolucao {

// The next refund number, in the caller's transaction on `conexao`: takes the lock row of
// DevolucaoNumeracao FOR UPDATE (created by the first draw) and answers one above both the row's last
// number and the highest number any refund holds; with neither, 0. The row keeps the number
// drawn, so a concurrent draw waits for the caller's commit or rollback and then draws after it.
std::int32_t ProximoNumeroDevolucao(db::Connection* conexao);

} // namespace devolucao
