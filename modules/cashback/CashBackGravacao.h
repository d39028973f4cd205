#pragma once
// What the writing methods of TSMCashBack share: statements on the session's write connection (each
// write runs in a db::NivelTransacao of its own). The wallet lock is host::TravarCarteiraDigital.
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

} // namespace cashback
