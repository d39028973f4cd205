#pragma once
// The parameters (rows of the table Parametro) that hold a password, a token or a key: the server
// reads them, a client never does (TSMEvento.Parametro and TSMTarifa.OutrosTributos refuse them).
// Only the names listed, and the names that contain one of the listed words, are refused, so a
// setting whose name merely speaks of one (TempoVencSenha, a count of days) is served.
//
// The lists live in uParametrosReservados.cpp. Each outside service's credential parameters (its
// token, key, password, authorization header) are added there when the module that calls the
// service arrives; a name that carries an authorization header (APIv4Authorization, …) is caught by
// its word.
#include "platform/db/Params.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

// The reserved names.
const std::vector<std::string_view>& ParametrosReservados();
// The words that make any name that contains them reserved.
const std::vector<std::string_view>& PalavrasReservadas();

// A condition for a statement on Parametro, true when the column (a reference to Parametro.Nome)
// holds one of the reserved names or contains one of the reserved words. The database compares them
// under the column's collation, as it compares a name looked up in that column (without regard to
// case, accents or trailing blanks), so whatever spelling finds a reserved row is caught. The names
// and patterns are bound: their values are added to `params`.
std::string CondicaoParametroReservado(std::string_view coluna, db::TParamValues& params);

// Raises "Parametro reservado ao servidor: <Nome>".
[[noreturn]] void GerarErroParametroReservado(const std::string& Nome);

// The rule for a client that reads a table by naming it, its column and the columns of a structured
// filter (the main module's SQL component wrappers). The same credentials as above stay with the
// server:
//   - a column whose name (after its table's dot) begins with "Senha", without regard to case (the
//     users' and people's reversible passwords, softphone accounts), is refused with
//     "Coluna reservada ao servidor: <coluna>";
//   - a table of the database server's own schemas (mysql, information_schema, performance_schema,
//     sys) is refused with "Tabela reservada ao servidor: <tabela>";
//   - on the parameter table (Parametro, with or without its schema) the reserved rows are left out:
//     the answer is the condition " AND NOT (…)" to add, its values bound into `params`; for any other
//     table it is empty.
// The names must already be plain identifiers.
std::string RestricaoLeituraCliente(const std::string& tabela, const std::vector<std::string>& colunas,
                                    db::TParamValues& params);

} // namespace host
