#pragma once
// The statement shapes of the sales, payments and settings corrections: one statement on a connection,
// every value bound. A look-up answers the first column of the first row, 0 or "" when there is no
// row or the value is NULL.
#include "host/uSMContainer.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <cstdint>
#include <string>

namespace suporte {

// A writing statement; the rows its WHERE matched.
inline std::int64_t Executar(db::Connection* c, const std::string& sql, const db::TParamValues& params = {})
{
    db::Query q;
    q.SetConnection(c);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), params);
    q.ExecSQL();
    return q.RowsAffected();
}

inline bool Existe(db::Connection* c, const std::string& sql, const db::TParamValues& params)
{
    return !KorvaneServidor->GetDataSet(sql, c, params)->IsEmpty();
}

inline std::int32_t Inteiro(db::Connection* c, const std::string& sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->GetDataSet(sql, c, params);
    return q->IsEmpty() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInteger();
}

inline std::string Texto(db::Connection* c, const std::string& sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->GetDataSet(sql, c, params);
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

} // namespace suporte
