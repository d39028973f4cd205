#pragma once
// Settings of the test database and small helpers shared by the db and e2e tests.
// scripts/test starts a throwaway MariaDB and passes its connection in
// KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD and _SOCKET. KORVANE_TEST_DB_READ_PORT, when set, is
// the port the servers' read connection goes to (a replica of the test database), else the same port.
#include <string>
#include <vector>

namespace korvane::test {

struct DbSettings {
    std::string host;
    int port = 0;
    int readPort = 0; // the read connection's port
    std::string user;
    std::string password;
    std::string socket;
    // The free-query provider's SELECT-only account (scripts/db makes it): KORVANE_TEST_DB_BUSCA_USER
    // and _PASSWORD, by default scripts/db's korvane_busca.
    std::string buscaUser;
    std::string buscaPassword;
};

// The test database's settings; aborts the test program with a clear message when they are missing.
const DbSettings& TestDb();

// Runs one or more statements (separated by ';') on a fresh connection to the given schema.
void ExecRaw(const std::string& sql, const std::string& schema = "ZGV");

// First column of every row of a query, as text ("NULL" for NULL).
std::vector<std::string> ColumnRaw(const std::string& sql, const std::string& schema = "ZGV");

// First column of the first row, or "" when there is no row.
std::string ScalarRaw(const std::string& sql, const std::string& schema = "ZGV");

// A text as a SQL literal for the raw helpers: 'O''Brien' (backslashes doubled).
std::string QuotedRaw(const std::string& text);

// Path of a file below the project's source folder.
std::string SourcePath(const std::string& relative);

// Runs a routine file of db/routines/ZGV as the schema loader does (its DELIMITER lines dropped), to
// put a routine back after a test's stand-in took its place.
void RecarregarRotina(const std::string& nome);

} // namespace korvane::test
