#pragma once
// What the writing methods of TSMCashBack share: a level of their own on the session's write
// connection, the wallet lock, and statements on that connection.
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace cashback {

// A transaction, or a savepoint inside the caller's; Confirmar commits it, and leaving the scope
// without that rolls back this level alone.
class NivelProprio {
public:
    explicit NivelProprio(db::Connection* conexao) : conexao_(conexao) { conexao_->StartTransaction(); }
    ~NivelProprio()
    {
        if (!aberto_) return;
        try {
            conexao_->Rollback();
        } catch (const std::exception&) {
            // The error that brought us here is the one the caller hears about.
        }
    }
    NivelProprio(const NivelProprio&) = delete;
    NivelProprio& operator=(const NivelProprio&) = delete;

    void Confirmar()
    {
        conexao_->Commit(); // a failed commit leaves the level to the destructor's rollback
        aberto_ = false;
    }

private:
    db::Connection* conexao_;
    bool aberto_ = true;
};

// A query on the write connection with its text.
inline std::unique_ptr<db::Query> Gravacao(const char* sql)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao();
    q->SetSQL(sql);
    return q;
}

// Takes the wallet's row FOR UPDATE: the writes of one wallet's items run one after the other.
// False when there is no such wallet.
inline bool TravarCarteira(std::int32_t CarteiraDigital_Id)
{
    auto q = Gravacao("SELECT Id FROM CarteiraDigital WHERE Id = :Id FOR UPDATE");
    q->ParamByName("Id").SetAsInteger(CarteiraDigital_Id);
    q->Open();
    return !q->IsEmpty();
}

} // namespace cashback
