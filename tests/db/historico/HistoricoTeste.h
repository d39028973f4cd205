#pragma once
// What the ticket-history tests share: sold tickets in the legacy record (ids 55001-55009, company
// 00001, model BPE, series 1), and the notes of a ticket read back in order.
#include "tests/support/TestEnv.h"

#include <string>
#include <vector>

namespace historicotest {

// Empties the history and writes the tickets anew.
inline void PrepararPassagens()
{
    korvane::test::ExecRaw(
        "DELETE FROM MSATA63; DELETE FROM MSGPA50;"
        "INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh) VALUES"
        " (55001, '00001', '00001', '       BPE', '    1', '0000055001', 'N'),"
        " (55002, '00001', '00001', '       BPE', '    1', '0000055002', 'N'),"
        " (55003, '00001', '00001', '       BPE', '    1', '0000055003', 'N'),"
        " (55004, '00001', '00001', '       BPE', '    1', '0000055004', 'N')",
        "MyOrb");
}

// The orders of a ticket's notes, in the order they were written.
inline std::vector<std::string> Ordens(int passagem)
{
    return korvane::test::ColumnRaw("SELECT IFNULL(cOrdem, 'NULL') FROM MSATA63 WHERE cBilhet = LPAD(" +
                                        std::to_string(passagem) + ", 10, '0') ORDER BY Id",
                                    "MyOrb");
}

inline std::string UltimaNota(int passagem)
{
    return korvane::test::ScalarRaw("SELECT mOp FROM MSATA63 WHERE cBilhet = LPAD(" + std::to_string(passagem) +
                                        ", 10, '0') ORDER BY Id DESC LIMIT 1",
                                    "MyOrb");
}

// Stored notes with the given orders for a ticket, written directly.
inline void NotasExistentes(int passagem, const std::vector<std::string>& ordens)
{
    for (const auto& o : ordens)
        korvane::test::ExecRaw("INSERT INTO MSATA63 (cCodigo, cMod, cSerie, cBilhet, cOrdem, mOp) VALUES ('00001',"
                               " '       BPE', '    1', LPAD(" + std::to_string(passagem) + ", 10, '0'), " +
                                   korvane::test::QuotedRaw(o) + ", 'anterior')",
                               "MyOrb");
}

} // namespace historicotest
