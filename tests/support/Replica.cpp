/*
 * Drives the replica database server of the tests by running the scripts/db shell script and
 * reading its output. Starting, stopping and querying all pass through one helper that throws when
 * the script fails, while a missing environment setting ends the program with status 2. Lag is
 * made by stopping the replica's SQL thread, and ended by starting it and waiting for the
 * primary's position.
 */
#include "tests/support/Replica.h"
#include "tests/support/TestEnv.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace korvane::test {

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    if (v && *v) return v;
    std::fprintf(stderr, "missing %s: run the tests through scripts/test (it names the replica)\n", name);
    std::exit(2);
}

// scripts/db with one command (the environment of scripts/test names both instances); its output.
std::string Db(const std::string& argumentos)
{
    const std::string comando = "bash '" + SourcePath("scripts/db") + "' " + argumentos + " 2>&1";
    FILE* p = ::popen(comando.c_str(), "r");
    if (!p) throw std::runtime_error("popen failed: " + comando);
    std::string saida;
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) saida.append(buf.data(), n);
    const int status = ::pclose(p);
    if (status != 0) throw std::runtime_error("scripts/db " + argumentos + " failed:\n" + saida);
    while (!saida.empty() && (saida.back() == '\n' || saida.back() == '\r')) saida.pop_back();
    return saida;
}

// A statement for the replica's client. Every text given is the tests' own, never outside input.
std::string NaReplica(const std::string& sql) { return Db("replica-client -N -e \"" + sql + "\""); }

} // namespace

int ReplicaPort()
{
    // Read once, at the first call; a later change of the environment has no effect.
    static const int porta = std::atoi(Env("KORVANE_TEST_DB_REPLICA_PORT").c_str());
    return porta;
}

void NovaReplica()
{
    // Called only for its check: a missing setting ends the program before a server is stopped or
    // a folder removed.
    ReplicaPort();
    std::error_code ec;
    // The server must be down before its data folder goes, and the folder gone before the start
    // that fills it again.
    Db("stop-replica");
    std::filesystem::remove_all(Env("KORVANE_DB_REPLICA_DIR"), ec);
    Db("start-replica");
}

void DesligarReplica() { Db("stop-replica"); }
void LigarReplica() { Db("start-replica"); }

void AtrasarReplica() { NaReplica("STOP SLAVE SQL_THREAD"); }

bool RetomarReplica(std::chrono::seconds timeout)
{
    NaReplica("START SLAVE SQL_THREAD");
    // The position is taken at this moment, so writes made later are not waited for.
    const std::string posicao = ScalarRaw("SELECT @@gtid_binlog_pos");
    // MASTER_GTID_WAIT answers 0 once the position is applied and -1 on time-out.
    return NaReplica("SELECT MASTER_GTID_WAIT('" + posicao + "', " + std::to_string(timeout.count()) + ")") == "0";
}

// The statement travels inside double quotes on a shell command line, so it must not contain
// double quotes, backticks or dollar signs.
std::string ScalarReplica(const std::string& sql)
{
    const std::string saida = NaReplica(sql);
    return saida.substr(0, saida.find('\n'));
}

} // namespace korvane::test
