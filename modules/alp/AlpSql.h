#pragma once
// The ALP module's statements on a connection the caller names (the session's write connection, which
// holds the caller's transaction, as a rule), every value bound by name.
#include "host/uSMContainer.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <memory>

namespace alp {

inline std::unique_ptr<db::Query> Abrir(db::Connection* c, const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, c, params);
}

inline void Executar(db::Connection* c, const char* sql, const db::TParamValues& params)
{
    KorvaneServidor->ExecuteSQL(sql, c, params);
}

} // namespace alp
