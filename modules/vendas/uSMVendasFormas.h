#pragma once
// The shapes the methods of TSMVendas take, written once:
//
//   - look-up: one statement, the named column of its first row, the type's empty value (0, "",
//     false, 0.00, no date) when there is no row or the column is NULL; Existe answers whether a row
//     exists;
//   - packet: the rows of a statement as one data packet, through the service's result routines
//     (KorvaneServidor->ResultOleVariant, ...Master, ...Conexao, ...Query); nothing to add here;
//   - own transaction: a level of the session's write connection (a transaction, or a savepoint when
//     the caller already holds one, so that a failure undoes this method's part alone), committed at
//     the end; on any exception the level is rolled back and the caught message is raised again
//     behind the method's prefix, also on the debug log;
//   - caller's transaction: no level of its own; statements run on the caller's connection, or on
//     the session's write connection when none is given, and failures reach the caller unchanged.
#include "host/uSMContainer.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vendas {

// The connection of a caller's-transaction method: the one given, else the session's write one.
inline db::Connection* ConexaoDoChamador(db::Connection* conexao)
{
    return conexao ? conexao : KorvaneServidor->ConexaoMysqlGravacao();
}

// Runs one writing statement on the connection; the rows it matched.
inline std::int64_t Executar(db::Connection* conexao, const std::string& sql, const db::TParamValues& params = {})
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), params);
    q.ExecSQL();
    return q.RowsAffected();
}

// Look-up shape: the column of the first row, T{} when there is none (or it is NULL).
template <class T>
T Consultar(db::Connection* conexao, const std::string& sql, const db::TParamValues& params, std::string_view coluna)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), params);
    q.Open();
    if (q.IsEmpty()) return T{};
    const auto& campo = q.FieldByName(coluna);
    if (campo.IsNull()) return T{};
    if constexpr (std::is_same_v<T, std::int32_t>)
        return campo.AsInteger();
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return campo.AsLargeInt();
    else if constexpr (std::is_same_v<T, std::string>)
        return campo.AsString();
    else if constexpr (std::is_same_v<T, bool>)
        return campo.AsBoolean();
    else if constexpr (std::is_same_v<T, rtl::Currency>)
        return campo.AsCurrency();
    else if constexpr (std::is_same_v<T, rtl::TDateTime>)
        return campo.AsDateTime();
    else
        static_assert(sizeof(T) == 0, "Consultar: a type without an empty value");
}

// Counting look-up: whether the statement returns a row.
inline bool Existe(db::Connection* conexao, const std::string& sql, const db::TParamValues& params)
{
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(sql);
    db::AssignParams(q.Params(), params);
    q.Open();
    return !q.IsEmpty();
}

// Own-transaction shape: corpo(conexao) inside a level of the session's write connection; on any
// exception "<prefixo><message>" goes to the debug log and is raised, the level rolled back.
template <class F>
auto TransacaoPropria(std::string_view prefixo, F&& corpo) -> std::invoke_result_t<F&, db::Connection*>
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::NivelTransacao nivel(conexao);
        if constexpr (std::is_void_v<std::invoke_result_t<F&, db::Connection*>>) {
            corpo(conexao);
            nivel.Confirmar();
        } else {
            auto resultado = corpo(conexao);
            nivel.Confirmar();
            return resultado;
        }
    } catch (const std::exception& e) {
        // The level is rolled back when it goes out of scope, before the message is written.
        const std::string texto = std::string(prefixo) + e.what();
        KorvaneServidor->InserirLog(texto);
        throw rtl::Exception(texto);
    }
}

} // namespace vendas
