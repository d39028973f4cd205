/*
 * Reads the test database's settings from the environment once per program and runs raw SQL for
 * the tests. Every helper call opens its own connection from those settings and closes it on
 * return, so session variables and open transactions don't carry over from one call to the next.
 * Database errors are thrown as std::runtime_error, while a missing required variable ends the
 * whole program. Putting a routine back turns its file into plain SQL and sends it down the same
 * path as any other statement.
 */
#include "tests/support/TestEnv.h"

#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace korvane::test {

namespace {

std::string Env(const char* name, const char* fallback = nullptr)
{
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as missing, so an empty KORVANE_TEST_DB_HOST ends
    // the program just as an unset one does.
    if (v && *v) return v;
    if (fallback) return fallback;
    std::fprintf(stderr, "missing %s: run the tests through scripts/test (it starts the test database)\n", name);
    std::exit(2);
}

struct MysqlCloser {
    void operator()(MYSQL* m) const { mysql_close(m); }
};
using MysqlPtr = std::unique_ptr<MYSQL, MysqlCloser>;

MysqlPtr Connect(const std::string& schema)
{
    const auto& db = TestDb();
    MysqlPtr m(mysql_init(nullptr));
    // CLIENT_MULTI_STATEMENTS is what lets ExecRaw send several statements in one string; without
    // it the server rejects the text after the first ";".
    unsigned long flags = CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS | CLIENT_FOUND_ROWS;
    mysql_optionsv(m.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m.get(), db.host.c_str(), db.user.c_str(), db.password.c_str(), schema.c_str(),
                            static_cast<unsigned>(db.port), nullptr, flags))
        throw std::runtime_error(std::string("test database: ") + mysql_error(m.get()));
    return m;
}

void Check(MYSQL* m, int rc, const std::string& sql)
{
    if (rc != 0) throw std::runtime_error(std::string(mysql_error(m)) + " in: " + sql);
}

} // namespace

const DbSettings& TestDb()
{
    static const DbSettings settings = [] {
        DbSettings s;
        s.host = Env("KORVANE_TEST_DB_HOST");
        s.port = std::atoi(Env("KORVANE_TEST_DB_PORT").c_str());
        s.readPort = std::atoi(Env("KORVANE_TEST_DB_READ_PORT", "0").c_str());
        // 0 means no separate read port: with KORVANE_TEST_DB_PORT at 3307 and no read port given,
        // readPort becomes 3307 too.
        if (s.readPort == 0) s.readPort = s.port;
        s.user = Env("KORVANE_TEST_DB_USER");
        s.password = Env("KORVANE_TEST_DB_PASSWORD", "");
        s.socket = Env("KORVANE_TEST_DB_SOCKET", "");
        s.buscaUser = Env("KORVANE_TEST_DB_BUSCA_USER", "korvane_busca");
        s.buscaPassword = Env("KORVANE_TEST_DB_BUSCA_PASSWORD", "korvane_busca");
        return s;
    }();
    return settings;
}

void ExecRaw(const std::string& sql, const std::string& schema)
{
    auto m = Connect(schema);
    Check(m.get(), mysql_real_query(m.get(), sql.data(), sql.size()), sql);
    // Each result must be taken before the next one can be read, and an error in a later statement
    // only shows while stepping. mysql_next_result gives 0 for another result, -1 at the end and a
    // positive number on error, so the loop stops on both of the last two and mysql_errno
    // afterwards tells them apart.
    do {
        // A null result is normal for a statement without rows, such as an INSERT; it is an error
        // only when the statement has columns.
        if (MYSQL_RES* r = mysql_store_result(m.get())) mysql_free_result(r);
        else if (mysql_field_count(m.get()) != 0) Check(m.get(), 1, sql);
    } while (mysql_next_result(m.get()) == 0);
    if (mysql_errno(m.get()) != 0) Check(m.get(), 1, sql);
}

std::vector<std::string> ColumnRaw(const std::string& sql, const std::string& schema)
{
    auto m = Connect(schema);
    Check(m.get(), mysql_real_query(m.get(), sql.data(), sql.size()), sql);
    std::vector<std::string> out;
    MYSQL_RES* r = mysql_store_result(m.get());
    if (!r) {
        if (mysql_field_count(m.get()) != 0) Check(m.get(), 1, sql); // rows were due but did not come
        return out;
    }
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* len = mysql_fetch_lengths(r);
        // The length comes from the server, so a value with a zero byte inside is kept whole.
        out.push_back(row[0] ? std::string(row[0], len[0]) : std::string("NULL"));
    }
    mysql_free_result(r);
    return out;
}

std::string ScalarRaw(const std::string& sql, const std::string& schema)
{
    auto rows = ColumnRaw(sql, schema);
    return rows.empty() ? std::string() : rows.front();
}

std::string QuotedRaw(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\') out += c;
        out += c;
    }
    return out + "'";
}

std::string SourcePath(const std::string& relative)
{
    return std::string(KORVANE_SOURCE_DIR) + "/" + relative;
}

void RecarregarRotina(const std::string& nome)
{
    std::ifstream in(SourcePath("db/routines/ZGV/" + nome + ".sql"));
    std::stringstream texto;
    std::string linha;
    while (std::getline(in, linha)) {
        // DELIMITER is a command of the mysql client that the server doesn't know. The "$$" goes
        // as well, so "END$$" is sent as "END"; the semicolons inside the body need no delimiter,
        // as the server parses the body as one statement.
        if (linha.rfind("DELIMITER", 0) == 0) continue;
        const auto fim = linha.find("$$");
        if (fim != std::string::npos) linha.erase(fim, 2);
        texto << linha << '\n';
    }
    ExecRaw(texto.str());
}

} // namespace korvane::test
