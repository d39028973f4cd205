#pragma once
// What the writing methods of TSMCashBack share: the wallet lock and statements on the session's
// write connection (each write runs in a db::NivelTransacao of its own).
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace cashback {

// A query on the write connection with its text.
inline std::unique_ptr<db::Query> Gravacao(const char* sql)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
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
