#pragma once
// What the methods of TSMEmbarqueVirtual share: statements on the session's write connection and a
// level of their own on it.
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace embarque {

// A query on the write connection with its text and values, opened.
inline std::unique_ptr<db::Query> Abrir(const char* sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// A statement on the write connection; the rows it matched.
inline std::int64_t Executar(const char* sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
    return q->RowsAffected();
}

// A level of its own on the session's write connection (a transaction, or a savepoint inside the
// caller's).
class Nivel : public db::NivelTransacao {
public:
    Nivel() : db::NivelTransacao(KorvaneServidor->ConexaoMysqlGravacao()) {}
};

// Locks the ticket's row (MyOrb.MSGPA50) until the level ends: the fee writes of one ticket run one
// after the other. A ticket that is not there locks nothing.
inline void TravarPassagem(std::int32_t Passagem_Id)
{
    Abrir("SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE", {{"Id", Passagem_Id}});
}

} // namespace embarque
