#pragma once
// What the writers of the legacy ticket record share: the binding of a column by its NULL rule and
// the failure of the writing statement, logged and raised as "Erro na classe: <class>" CR LF
// "Erro: <message>" (a second record of a stored identity named by its parts).
#include "host/uSMContainer.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>
#include <string_view>

namespace vendas::gravacao {

inline bool DataZero(rtl::TDateTime d) { return d.Value == 0; }

inline void Nulo(db::Query& q, const char* nome, data::TFieldType tipo)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = tipo;
    p.Clear();
}

inline void Texto(db::Query& q, const char* nome, const std::string& valor, bool nuloSeVazio)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    if (nuloSeVazio && valor.empty())
        p.Clear();
    else
        p.SetAsString(valor);
}

inline void DataHora(db::Query& q, const char* nome, rtl::TDateTime valor, bool nuloSeZero)
{
    if (nuloSeZero && DataZero(valor))
        Nulo(q, nome, data::ftDateTime);
    else
        q.ParamByName(nome).SetAsDateTime(valor);
}

// The date part; NULL for the zero date.
inline void Data(db::Query& q, const char* nome, rtl::TDateTime valor)
{
    if (DataZero(valor))
        Nulo(q, nome, data::ftDate);
    else
        q.ParamByName(nome).SetAsDate(rtl::DateOf(valor));
}

inline void Hora(db::Query& q, const char* nome, rtl::TDateTime valor, bool presente)
{
    if (presente)
        q.ParamByName(nome).SetAsTime(rtl::TimeOf(valor));
    else
        Nulo(q, nome, data::ftTime);
}

inline void Inteiro(db::Query& q, const char* nome, std::int32_t valor, bool nuloSeMenorQueUm)
{
    if (nuloSeMenorQueUm && valor < 1)
        Nulo(q, nome, data::ftInteger);
    else
        q.ParamByName(nome).SetAsInteger(valor);
}

// Runs the insert or update of a ticket row; a failure is logged and raised in the writers' form.
inline void ExecutarGravacao(db::Query& q, const std::string& codigo, const std::string& modelo,
                             const std::string& serie, const std::string& bilhete)
{
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        // A second record of an identity that is already stored: the unique key on the four parts refuses it.
        const auto* m = dynamic_cast<const db::EMySQLNativeException*>(&e);
        const bool repetida = m && m->ErrorCode() == 1062 &&
                              std::string_view(m->what()).find("IX_MSGPA50_Identidade") != std::string_view::npos;
        const std::string causa = repetida ? "Passagem já gravada: empresa " + codigo + ", modelo " + rtl::Trim(modelo) +
                                                 ", série " + rtl::Trim(serie) + ", bilhete " + bilhete
                                           : std::string(e.what());
        const std::string texto = std::string("Erro na classe: ") + rtl::ExceptionClassName(e) + "\r\nErro: " + causa;
        KorvaneServidor->InserirLog(texto);
        throw rtl::Exception(texto);
    }
}

} // namespace vendas::gravacao
