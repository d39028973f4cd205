#pragma once
// A MySQL connection over MariaDB Connector/C: settings, auto-commit, transactions (nested ones as
// savepoints), CLIENT_FOUND_ROWS (RowsAffected counts matched rows), utf8mb4 on the wire, a cache of
// server-side prepared statements, and automatic reconnection: a statement that fails because the
// server went away is retried once on a fresh connection when no transaction is open.
// A transaction that the server ends while it is open here (the connection lost, a deadlock, a
// lock-wait time-out when the server rolls back on time-outs) is marked lost: every later statement
// of it raises the error that ended it, and so does its Commit, so that no statement of it runs
// outside it, even when a step swallowed the first error.
// A connection is used by one thread at a time.
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {

// An error of the database or of the driver: the driver's message text unchanged, and its number.
class EMySQLNativeException : public rtl::EDatabaseError {
public:
    EMySQLNativeException(const std::string& message, unsigned errorCode, std::string sqlState = {})
        : rtl::EDatabaseError(message), errorCode_(errorCode), sqlState_(std::move(sqlState))
    {
    }
    const char* ClassName() const override { return "EMySQLNativeException"; }
    unsigned ErrorCode() const { return errorCode_; }
    const std::string& SQLState() const { return sqlState_; }
    // The server went away (gone, lost, killed, shut down): the kind of error a reconnection repairs.
    bool IsConnectionLost() const;
    // The connection was lost after a writing statement reached the server: it may have run, so it
    // is not run again on a fresh connection.
    bool MayHaveRun() const { return mayHaveRun_; }
    void SetMayHaveRun() { mayHaveRun_ = true; }

private:
    unsigned errorCode_;
    std::string sqlState_;
    bool mayHaveRun_ = false;
};

struct ConnectionSettings {
    std::string Server = "127.0.0.1";
    std::string Database;
    std::string UserName;
    std::string Password;
    int Port = 3306;
    // Set on a connection whose definition names a character set: its text columns are wide strings.
    bool CharacterSetNamed = false;
    int ConnectTimeoutSeconds = 15;
};

enum class RecoverAction { Retry, Fail };

// A trace of the prepared statements every connection runs, for benchmarks that replay the statements
// of a call on the bare client: called on the running thread with the statement text as prepared ("?"
// placeholders) and its parameter binds (a MYSQL_BIND array of `count`), just before it executes.
// Process-wide; none by default. The binds' buffers live only for the call.
using TRastroSql = void (*)(const std::string& sql, const void* binds, unsigned count);
void DefinirRastroSql(TRastroSql rastro);
// Beside it, what each traced statement answered, called on the same thread right after the statement
// ran: the first row of its first result set as texts (none when it has no rows; NULL as ""), and
// the id its insert generated (0 when none). Process-wide; none by default.
using TRastroResposta = void (*)(const std::vector<std::string>& primeiraLinha, std::uint64_t idGerado);
void DefinirRastroResposta(TRastroResposta rastro);

namespace detail {
struct Execution;
}

class Connection {
public:
    Connection();
    explicit Connection(ConnectionSettings settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ConnectionSettings Settings; // read when the connection opens
    std::string ConnectionName;

    void Open();    // raises EMySQLNativeException when the server refuses
    void Close();   // rolls back an open transaction
    bool Connected() const;

    // A nested call sets a savepoint. With leituraConfirmada an outermost transaction runs at READ
    // COMMITTED: each statement reads the latest committed rows and searches take no gap locks; a
    // nested call keeps the level of the transaction it is in.
    void StartTransaction(bool leituraConfirmada = false);
    void Commit();           // of the innermost level; a transaction the server lost raises
    void Rollback();         // of the innermost level; never fails for a lost connection
    bool InTransaction() const;
    // A transaction is open on the server, whether through StartTransaction or a statement of its own
    // ("START TRANSACTION", "BEGIN", auto-commit turned off).
    bool ServerInTransaction() const;
    // Gives the server session back as new (transaction rolled back, temporary tables, variables,
    // locks and prepared statements gone), for another user of the connection. False, with the
    // connection closed, when the server refused.
    bool Reset();

    // Events. OnError sees every database error before it is raised, with the class name of the object
    // that ran the statement ("TFDQuery", "TFDStoredProc", "TFDConnection"). OnLost tells that the
    // server went away; OnRecover decides whether to reconnect and retry (default: retry).
    std::function<void(const std::string& initiator, const EMySQLNativeException& e)> OnError;
    std::function<void()> OnLost;
    std::function<RecoverAction()> OnRecover;

    // For the data-access layer: runs one statement ('?' placeholders) with the given values and
    // collects every result set; `wantRows` false discards rows of result sets other than OUT values.
    void Execute(const std::string& sql, const std::vector<const TParam*>& params, detail::Execution& out,
                 const char* initiator, bool wantRows = true);
    // Prepares a statement into the cache (raises when the server refuses it).
    void Prepare(const std::string& sql, const char* initiator);
    // Number of statements in the cache (diagnostics and tests).
    int CachedStatementCount() const;
    // The server's id of the current session (SELECT CONNECTION_ID()); 0 when closed.
    std::uint64_t ServerThreadId() const;

    struct Impl; // opaque

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace db
