#pragma once
// A named lock (GET_LOCK) on one connection, held for the scope and released on every way out. It
// serialises work that no row can lock: a row about to be inserted, or an outside exchange. MariaDB
// counts a name taken twice by one connection, so a nested scope holding the same name passes.
#include "platform/db/Connection.h"

#include <string>

namespace db {

class TravaNomeada {
public:
    // Waits up to `esperaSegundos` for `nome` within the connection's database (the name is followed by
    // "@" and the database's, and cut to the 64 characters a lock name holds: longer names sharing
    // their first characters then only take turns). Obtida() is false when the wait ran out or the
    // lock itself failed.
    TravaNomeada(Connection* conexao, std::string nome, int esperaSegundos);
    ~TravaNomeada();
    TravaNomeada(const TravaNomeada&) = delete;
    TravaNomeada& operator=(const TravaNomeada&) = delete;

    bool Obtida() const { return obtida_; }

private:
    Connection* conexao_;
    std::string nome_;
    bool obtida_ = false;
};

} // namespace db
