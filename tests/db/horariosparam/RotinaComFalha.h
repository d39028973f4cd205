#pragma once
// A stored procedure put aside for a test: a stand-in with the same parameters that fails on every
// call, until the routine is loaded again from its file.
#include "tests/support/TestEnv.h"

#include <string>

namespace korvane::test {

inline void SubstituirPorFalha(const std::string& rotina)
{
    const std::string criar = ScalarRaw(
        "SELECT CONCAT('CREATE PROCEDURE ', SPECIFIC_NAME, '(', (SELECT GROUP_CONCAT(CONCAT(PARAMETER_NAME, ' ',"
        " DTD_IDENTIFIER) ORDER BY ORDINAL_POSITION) FROM information_schema.PARAMETERS P"
        " WHERE P.SPECIFIC_SCHEMA = R.ROUTINE_SCHEMA AND P.SPECIFIC_NAME = R.SPECIFIC_NAME), ')')"
        " FROM information_schema.ROUTINES R WHERE ROUTINE_SCHEMA = DATABASE() AND SPECIFIC_NAME = " +
        QuotedRaw(rotina));
    ExecRaw("DROP PROCEDURE " + rotina + ";" + criar +
            " BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rotina indisponível'; END");
}

} // namespace korvane::test
