#pragma once
// What the families of TSMEncomendas share: queries on the session's connections, the four-decimal
// discount, and the statements that more than one family runs.
#include "platform/db/Params.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <string>

namespace data {
class TField;
}
namespace db {
class Query;
}

namespace encomendas {

constexpr bool W = true;  // the session's write connection
constexpr bool R = false; // its read connection

// A query on the session's write or read connection, opened with its parameters bound.
std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
// A statement on the write connection; answers the rows it affected.
std::int64_t Executar(const std::string& sql, const db::TParamValues& params);

// The statement on the write connection: true when it ran, false when it failed (the error is not
// passed on).
bool Executou(const std::string& sql, const db::TParamValues& params);

// A date or time field's value, 0 for NULL.
rtl::TDateTime DataOuZero(const data::TField& f);

// V less V x P / 100 rounded to four places, halves to even.
rtl::Currency ComDesconto(rtl::Currency valor, rtl::Currency percentual);

// The leg's kilometres for its line and agency codes (NULL when the line does not run them).
extern const char* const kKmTrecho;
// "SIM" when a transfer row of the leg names a trip, else "NÃO" (a leg with several transfer rows
// stays one row).
extern const char* const kTransferido;

} // namespace encomendas
