#pragma once
// What a failed call must leave as it was: each table's rows and a digest of their values.
#include "tests/support/TestEnv.h"

#include <string>
#include <vector>

namespace falhasvenda {

// "Tabela=rows:digest" per table, in the given order ("ausente" for a table the schema lacks).
// `tabelas` holds "Tabela" (schema ZGV) or "Esquema.Tabela".
inline std::string Foto(const std::vector<std::string>& tabelas)
{
    using korvane::test::QuotedRaw;
    using korvane::test::ScalarRaw;
    std::string foto;
    for (const std::string& t : tabelas) {
        const auto ponto = t.find('.');
        const std::string esquema = ponto == std::string::npos ? "ZGV" : t.substr(0, ponto);
        const std::string nome = ponto == std::string::npos ? t : t.substr(ponto + 1);
        const std::string colunas = ScalarRaw(
            "SELECT IFNULL(GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''-'')') ORDER BY ORDINAL_POSITION), '')"
            " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = " + QuotedRaw(esquema) + " AND TABLE_NAME = " +
            QuotedRaw(nome));
        foto += t + "=" +
                (colunas.empty() ? std::string("ausente")
                                 : ScalarRaw("SELECT CONCAT(COUNT(*), ':', IFNULL(SUM(CRC32(CONCAT_WS('|', " + colunas +
                                             "))), 0)) FROM " + t)) +
                "\n";
    }
    return foto;
}

} // namespace falhasvenda
