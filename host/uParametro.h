#pragma once
// TParametro: the typed reader of the run-time settings of the table Parametro. A setting is read
// by name and, where it may differ per agency, by agency code: a setting with rows in
// ParametroSeccionamento applies only to the agencies listed and reads as empty elsewhere (the form
// without a code reads with an empty code). Nothing is cached; every read goes to the database: inside
// a call whose session holds its write connection on that connection, otherwise over the service's
// shared local connection, under its lock.
//
// A name that is not configured raises "Parametro não configurado: <name>". The typed readers
// convert under the process-wide formats (decimal comma, "dd/mm/yyyy"); an empty or malformed text
// raises the runtime's conversion error, whose message names the text.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <string>

// "Parametro não configurado: <name>": the setting does not exist (its class is the plain Exception
// the clients see; the type lets a caller tell it from a database failure).
class EParametroNaoConfigurado : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

namespace db {
class Connection;
}

class TParametro {
public:
    // Reads on the calling session's write connection when it holds one, else over the service's
    // shared local connection under its lock; given a connection (a session's own, which its call holds),
    // reads on it. The rules are the same either way.
    explicit TParametro(db::Connection* Conexao = nullptr) : FConexao(Conexao) {}

    std::string AsString(const std::string& Nome, const std::string& Seccionamento_Codigo);
    std::string AsString(const std::string& Nome);

    // True when the untrimmed text is "S", "Sim", "True" or "1", ignoring case.
    bool AsBoolean(const std::string& Nome, const std::string& Seccionamento_Codigo);
    bool AsBoolean(const std::string& Nome);

    // The trimmed text, strictly converted.
    std::int32_t AsInteger(const std::string& Nome, const std::string& Seccionamento_Codigo);
    std::int32_t AsInteger(const std::string& Nome);
    rtl::Currency AsCurrency(const std::string& Nome, const std::string& Seccionamento_Codigo);
    rtl::Currency AsCurrency(const std::string& Nome);
    double AsFloat(const std::string& Nome, const std::string& Seccionamento_Codigo);
    double AsFloat(const std::string& Nome);
    rtl::TDateTime AsDate(const std::string& Nome, const std::string& Seccionamento_Codigo);
    rtl::TDateTime AsDate(const std::string& Nome);
    rtl::TDateTime AsTime(const std::string& Nome, const std::string& Seccionamento_Codigo);
    rtl::TDateTime AsTime(const std::string& Nome);
    rtl::TDateTime AsDateTime(const std::string& Nome, const std::string& Seccionamento_Codigo);
    rtl::TDateTime AsDateTime(const std::string& Nome);

private:
    db::Connection* FConexao;
};

// The process-wide reader, created on first use.
TParametro& Parametro();
