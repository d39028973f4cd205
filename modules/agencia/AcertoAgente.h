#pragma once
// The agent settlement lists and totals of TSMAgencia share one way of building and running their
// statements: the caller's agency, agent, company and period are the filters; the optional ones are
// written into the statement text only when they apply, and every value is bound as a parameter.
//
// A statement names its optional filters with markers that Montar expands:
//   {agente:EXPR}   " AND EXPR = :Agente_Codigo" when the agent filter applies, else nothing;
//   {empresa:EXPR}  " AND EXPR = :Empresa_Codigo" when the company filter applies, else nothing;
//   {agencia:EXPR}  " AND EXPR = :Agencia_Codigo" when the agency code, trimmed, is not empty (the
//                   lists whose agency filter is optional);
//   {seagente:SQL}  SQL as written when the agent filter applies (a join or EXISTS test of its own);
//   {seempresa:SQL} the same for the company filter.
// The agency, when required, and the period are written in the text as :Agencia_Codigo,
// :DataInicio and :DataFim. The period's bounds are bound as dates (their date part).
// A code filter applies when the code is not empty; a member that tests its codes trimmed (the
// default) takes an all-blank code for no filter, one that tests them untrimmed filters on blanks.
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>
#include <string_view>

namespace db {
class Query;
}

class AcertoAgente {
public:
    AcertoAgente() = delete;

    // The filters of one call, as the point of sale sends them.
    struct Filtro {
        std::string Agencia_Codigo;
        std::string Agente_Codigo;
        std::string Empresa_Codigo;
        rtl::TDateTime DataInicio;
        rtl::TDateTime DataFim;
    };

    // How a member tests its optional codes.
    enum class Codigo { Aparado, Literal };

    // One list: its statement, its failure prefix (nullptr: the failure reaches the client as raised)
    // and how it tests the agent and company codes.
    struct Lista {
        std::string Sql;
        const char* Prefixo = nullptr;
        Codigo Agente = Codigo::Aparado;
        Codigo Empresa = Codigo::Aparado;
    };

    // True when a code filter applies to the code.
    static bool Aplica(const std::string& codigo, Codigo teste);
    // The statement text with the markers expanded for the filters.
    static std::string Montar(std::string_view sql, const Filtro& filtro, Codigo agente = Codigo::Aparado,
                              Codigo empresa = Codigo::Aparado);
    // The values of the filter parameters that the expanded text names, then the extra ones.
    static db::TParamValues Valores(const std::string& sql, const Filtro& filtro, const db::TParamValues& extra = {});

    // Runs the list on the calling session's read connection and packs every row as the server's
    // ResultOleVariant does; a database error reads "Erro ao transportar ResultOleVariant: " and the
    // message, behind the list's prefix when it has one.
    static rtl::Variant Listar(const Lista& lista, const Filtro& filtro, const db::TParamValues& extra = {});
    // The same statement opened on a new query of the read connection, for the members that read
    // their rows themselves (totals, fixed packets). The caller frees the query.
    static std::unique_ptr<db::Query> Abrir(const Lista& lista, const Filtro& filtro,
                                            const db::TParamValues& extra = {});
};
