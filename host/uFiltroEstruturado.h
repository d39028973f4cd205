#pragma once
// The optional `Filtro` of the look-ups (TSMEvento) and of the SQL component wrappers (TSMPrincipal): an
// extra restriction that a client adds to a statement's conditions. It is never run as statement text. It is read as a structured restriction whose values
// become bound parameters, and any other text is refused:
//
//   - empty (or blanks): no restriction;
//   - the agency restriction that FiltroSetor hands out, with the agency id and the user id put in
//     place of "<Seccionamento_Id>" and "<Usuario_Id>" (both whole numbers), at most once (inside
//     a quoted text it is only text);
//   - conditions on plain column references (Tabela.Coluna or Coluna) joined by AND:
//       ref = | <> | != | < | > | <= | >= literal,   ref [NOT] LIKE 'text',
//       ref IS [NOT] NULL,   ref [NOT] IN (literal, …)
//     where a literal is a quoted text ('' for a quote inside) or a number;
//   - both, joined by AND; a leading AND is accepted.
// It is read by a hand-written scanner in one pass (no regular expressions, no recursion), and a text
// longer than 8 KB is refused unread.
#include "platform/db/Params.h"

#include <string>
#include <vector>

namespace host {

struct TFiltroEstruturado {
    std::string Sql;               // " AND (…)" with ":FiltroN" parameters, or empty
    db::TParamValues Parametros;   // the values of those parameters
    // Every column the restriction names, as written (the agency restriction's column included), so
    // that a caller can refuse columns a client may not read.
    std::vector<std::string> Colunas;
};

// Raises "Filtro não aceito: <texto>" for a text of any other form (a text over the length limit
// echoed as TextoParaMensagem gives it).
TFiltroEstruturado LerFiltro(const std::string& filtro);

// The agency restriction with its three placeholders: "<CampoSeccionamento_Id>" (three times),
// "<Seccionamento_Id>" and "<Usuario_Id>" (twice).
const std::string& ModeloFiltroSetor();

// A plain column reference: letters, digits and underscores, with at most one dot between two names,
// each name at most 64 characters (the longest the database takes).
bool ReferenciaDeColunaValida(const std::string& texto);

// An outside text as a refusal echoes it: whole up to 200 characters, else its first 200 followed by
// "…"; a NUL shown as "\0" (rpc::EchoText, the one cut of every echo).
std::string TextoParaMensagem(const std::string& texto);

} // namespace host
