#pragma once
// The check of the SQL text a client hands to TSMBusca's provider. One linear pass over the text,
// reading it as MariaDB does (quoted texts and identifiers with their escapes, the three comment
// forms), accepts exactly one SELECT statement (WITH … SELECT, or in parentheses) with nothing after
// it but an optional ';', blanks and comments; it refuses the INTO forms (OUTFILE, DUMPFILE,
// variables), the locking clauses (FOR UPDATE, LOCK IN SHARE MODE) and executable comments ("/*!",
// "/*M!"), whose text the server would run. A reserved word after a '.' is a column name, as the
// server reads it. The backslash counts as an escape inside quotes, so the connection that runs the
// text must not use NO_BACKSLASH_ESCAPES (uSMBusca.cpp clears it).
//
// What the text may read is the database account's business (a SELECT-only account that cannot see
// the users' passwords or the parameters): the check does not look at names.
#include <string>

namespace busca {

// The statement without its trailing ';' and blanks; raises rtl::Exception with
// "Consulta não permitida: " and the reason otherwise.
std::string VerificarConsultaLivre(const std::string& sql);

} // namespace busca
