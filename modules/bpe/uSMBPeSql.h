#pragma once
// One statement of a TSMBPe method on the calling session's connection (write unless told), its
// values bound by name; the caller owns the query.
#include "host/uSMContainer.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <memory>

namespace bpe::sql {

enum class Conexao { Gravacao, Leitura };

inline std::unique_ptr<db::Query> Preparar(const char* sql, const db::TParamValues& params, Conexao conexao)
{
    std::unique_ptr<db::Query> q;
    if (conexao == Conexao::Leitura) {
        q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(sql);
    } else {
        q = KorvaneServidor->CriarADQueryGravacao(sql);
    }
    db::AssignParams(q->Params(), params);
    return q;
}

inline std::unique_ptr<db::Query> Abrir(const char* sql, const db::TParamValues& params = {},
                                        Conexao conexao = Conexao::Gravacao)
{
    auto q = Preparar(sql, params, conexao);
    q->Open();
    return q;
}

inline void Executar(const char* sql, const db::TParamValues& params = {})
{
    Preparar(sql, params, Conexao::Gravacao)->ExecSQL();
}

} // namespace bpe::sql
