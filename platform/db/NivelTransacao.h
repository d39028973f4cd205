#pragma once
// A level of a connection's transaction held by a scope: a transaction, or a savepoint inside the
// caller's. Confirmar commits the level; leaving the scope without it rolls back this level alone,
// so a writer that fails inside a caller's transaction undoes only its own part.
#include "platform/db/Connection.h"

#include <exception>

namespace db {

class NivelTransacao {
public:
    // leituraConfirmada: a new transaction runs at READ COMMITTED (Connection::StartTransaction).
    explicit NivelTransacao(Connection* conexao, bool leituraConfirmada = false) : conexao_(conexao)
    {
        conexao_->StartTransaction(leituraConfirmada);
    }
    ~NivelTransacao()
    {
        if (!aberto_) return;
        try {
            conexao_->Rollback();
        } catch (const std::exception&) {
            // The error that brought us here is the one the caller hears about.
        }
    }
    NivelTransacao(const NivelTransacao&) = delete;
    NivelTransacao& operator=(const NivelTransacao&) = delete;

    void Confirmar()
    {
        conexao_->Commit(); // a failed commit leaves the level to the destructor's rollback
        aberto_ = false;
    }

private:
    Connection* conexao_;
    bool aberto_ = true;
};

} // namespace db
