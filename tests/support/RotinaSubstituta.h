#pragma once
// A stored procedure put aside for a test by a stand-in with the same parameters, until the routine
// is loaded again from its file (RecarregarRotina): one that fails on every call, or one that writes
// each call's arguments to the table ChamadaRotina and answers no row.
#include "tests/support/TestEnv.h"

#include <string>
#include <vector>

namespace korvane::test {

namespace detalhe {

// "SELECT CONCAT(<head>, <one text per parameter, joined by sep>, <tail>)" over the routine's parameters.
inline std::string PorParametro(const std::string& rotina, const std::string& porParametro, const std::string& sep)
{
    return ScalarRaw("SELECT GROUP_CONCAT(" + porParametro + " ORDER BY ORDINAL_POSITION SEPARATOR " + QuotedRaw(sep) +
                     ") FROM information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = DATABASE() AND SPECIFIC_NAME = " +
                     QuotedRaw(rotina));
}

inline void Substituir(const std::string& rotina, const std::string& corpo)
{
    const std::string parametros = PorParametro(rotina, "CONCAT(PARAMETER_NAME, ' ', DTD_IDENTIFIER)", ", ");
    ExecRaw("DROP PROCEDURE " + rotina + "; CREATE PROCEDURE " + rotina + "(" + parametros + ") BEGIN " + corpo + " END");
}

} // namespace detalhe

inline void SubstituirPorFalha(const std::string& rotina)
{
    detalhe::Substituir(rotina, "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'rotina indisponível';");
}

// Arguments joined by "|", NULL written as "NULL".
inline void SubstituirPorGravador(const std::string& rotina)
{
    ExecRaw("DROP TABLE IF EXISTS ChamadaRotina;"
            " CREATE TABLE ChamadaRotina (Id INT AUTO_INCREMENT PRIMARY KEY, Texto VARCHAR(1000))");
    const std::string valores = detalhe::PorParametro(rotina, "CONCAT('IFNULL(', PARAMETER_NAME, ', ''NULL'')')", ", ");
    detalhe::Substituir(rotina, "INSERT INTO ChamadaRotina (Texto) VALUES (CONCAT_WS('|', " + valores +
                                    ")); SELECT NULL AS Nada FROM DUAL WHERE FALSE;");
}

inline std::vector<std::string> ChamadasGravadas()
{
    return ColumnRaw("SELECT Texto FROM ChamadaRotina ORDER BY Id");
}

} // namespace korvane::test
