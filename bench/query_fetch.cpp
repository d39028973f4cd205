// Fetch of 10,000 rows x 10 mixed columns through db::Query beside the same fetch through bare
// Connector/C prepared statements, and the ratio of the two; then a one-row look-up by key the way a
// call makes it (a new query, its text, a parameter, open, read, close) beside the bare statement
// prepared and bound once, where the layer's cost a statement shows rather than its cost a row.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/RatioReporter.h"
#include "platform/db/Query.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using korvane::test::TestDb;

// Shared by the three fetch benchmarks, so that they read the same rows and columns.
const char* const kSelect =
    "SELECT Id, Nome, Valor, Taxa, Momento, Ativo, Quantidade, Preco, Codigo, Grande FROM BenchFetch";

// Drops what an interrupted run left, then fills ids 1 to 10000 from a recursive query. The
// iteration limit is a session setting, so it must be set in the same batch as the insert, and
// above 10,000 for the series to be complete. Row 7 gets Valor 8.6415, Ativo 1, Codigo
// '0000000007' and Grande 7000021; the last Grande, 10000030000, no longer fits 32 bits.
void CreateTable()
{
    korvane::test::ExecRaw(
        "DROP TABLE IF EXISTS BenchFetch;"
        "CREATE TABLE BenchFetch (Id INT PRIMARY KEY, Nome VARCHAR(40), Valor DECIMAL(18,4), Taxa DECIMAL(15,6),"
        " Momento DATETIME, Ativo TINYINT(1), Quantidade SMALLINT, Preco DOUBLE, Codigo CHAR(10), Grande BIGINT);"
        "SET SESSION max_recursive_iterations = 100000;"
        "INSERT INTO BenchFetch WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 10000)"
        " SELECT n, CONCAT('Passageiro numero ', n), n * 1.2345, n / 7, '2024-03-05 18:30:00' + INTERVAL n MINUTE,"
        " n % 2, n % 1000, n * 0.5, LPAD(n, 10, '0'), n * 1000003 FROM s");
}

// A bare Connector/C session on the test database.
MYSQL* ConectarBare()
{
    // The character set has to be chosen before connecting. The caller owns the returned handle
    // and closes it.
    const auto& t = TestDb();
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, t.host.c_str(), t.user.c_str(), t.password.c_str(), "ZGV",
                            static_cast<unsigned>(t.port), nullptr, CLIENT_FOUND_ROWS))
        throw std::runtime_error(mysql_error(m));
    return m;
}

// The statement is prepared once, but metadata, buffers and binding are made anew in each
// iteration and so count in the time.
void BM_BareConnectorC(benchmark::State& state)
{
    MYSQL* m = ConectarBare();
    MYSQL_STMT* st = mysql_stmt_init(m);
    my_bool on = 1;
    // Makes mysql_stmt_store_result work out the longest value of each column. Without it
    // max_length stays 0 and the text buffers below would have a single byte.
    mysql_stmt_attr_set(st, STMT_ATTR_UPDATE_MAX_LENGTH, &on);
    if (mysql_stmt_prepare(st, kSelect, std::strlen(kSelect)))
        throw std::runtime_error(mysql_stmt_error(st));
    for (auto _ : state) {
        mysql_stmt_execute(st);
        mysql_stmt_store_result(st);
        // Taken after the result is stored, when max_length is filled in.
        MYSQL_RES* meta = mysql_stmt_result_metadata(st);
        unsigned n = mysql_num_fields(meta);
        MYSQL_FIELD* f = mysql_fetch_fields(meta);
        std::vector<MYSQL_BIND> b(n);
        std::vector<std::vector<char>> buf(n);
        std::vector<unsigned long> len(n);
        std::vector<my_bool> isNull(n);
        for (unsigned i = 0; i < n; ++i) {
            std::memset(&b[i], 0, sizeof b[i]);
            // Integers, doubles and datetimes are fetched in their own binary form, and MYSQL_TIME
            // is the largest of these, so one size serves them all. DECIMAL and the character
            // columns arrive as text; the extra byte keeps the buffer from being empty, as the
            // loop below reads its first byte.
            switch (f[i].type) {
            case MYSQL_TYPE_LONG: case MYSQL_TYPE_TINY: case MYSQL_TYPE_SHORT: case MYSQL_TYPE_LONGLONG:
            case MYSQL_TYPE_DOUBLE: case MYSQL_TYPE_DATETIME:
                b[i].buffer_type = f[i].type;
                buf[i].resize(sizeof(MYSQL_TIME));
                break;
            default:
                b[i].buffer_type = MYSQL_TYPE_STRING;
                buf[i].resize(f[i].max_length + 1);
            }
            b[i].buffer = buf[i].data();
            b[i].buffer_length = buf[i].size();
            // The library writes through these addresses at each fetch, so the vectors must not be
            // resized once bound.
            b[i].length = &len[i];
            b[i].is_null = &isNull[i];
        }
        mysql_stmt_bind_result(st, b.data());
        long long sum = 0;
        // Using the length and first byte of each value gives the loop a result, which
        // DoNotOptimize then keeps from being discarded.
        while (mysql_stmt_fetch(st) == 0)
            for (unsigned i = 0; i < n; ++i)
                sum += static_cast<long long>(len[i]) + buf[i][0];
        benchmark::DoNotOptimize(sum);
        mysql_free_result(meta);
        mysql_stmt_free_result(st);
    }
    mysql_stmt_close(st);
    mysql_close(m);
    // Counts rows, so 10000 must follow the number that CreateTable inserts.
    state.SetItemsProcessed(state.iterations() * 10000);
}

// Connecting and setting the text stay outside the timing; opening, reading and closing are
// inside. The query is declared after the connection and is therefore destroyed before it.
void BM_Query(benchmark::State& state)
{
    db::Connection conn(korvane::test::TestConnectionSettings());
    db::Query q;
    q.SetConnection(&conn);
    q.SetSQL(kSelect);
    for (auto _ : state) {
        q.Open();
        long long sum = 0;
        const int fields = q.FieldCount();
        for (; !q.Eof(); q.Next())
            for (int i = 0; i < fields; ++i) {
                // Looks at the value's text size and kind without a typed accessor, so the
                // conversions stay out of this measurement.
                data::ValueRef v = q.Fields(i).Data();
                sum += static_cast<long long>(v.s.size()) + static_cast<long long>(v.kind);
            }
        benchmark::DoNotOptimize(sum);
        q.Close();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// The same, reading every value through its typed accessor (conversions included).
void BM_QueryTypedAccess(benchmark::State& state)
{
    db::Connection conn(korvane::test::TestConnectionSettings());
    db::Query q;
    q.SetConnection(&conn);
    q.SetSQL(kSelect);
    for (auto _ : state) {
        q.Open();
        // The fields are looked up by name once after each opening, not once a row; the same
        // references then serve for every row as Next moves on.
        data::TField& id = q.FieldByName("Id");
        data::TField& nome = q.FieldByName("Nome");
        data::TField& valor = q.FieldByName("Valor");
        data::TField& momento = q.FieldByName("Momento");
        long long sum = 0;
        rtl::Currency total;
        for (; !q.Eof(); q.Next()) {
            sum += id.AsInteger() + static_cast<long long>(nome.AsString().size());
            total += valor.AsCurrency();
            sum += static_cast<long long>(momento.AsDateTime().Value);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(total);
        q.Close();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}

// BM_QueryOneRow writes the same statement with :Id for the question mark; the column lists have
// to stay equal.
const char* const kLookup = "SELECT Id, Nome, Valor, Momento, Codigo, Grande FROM BenchFetch WHERE Id = ?";

void BM_BareOneRow(benchmark::State& state)
{
    MYSQL* m = ConectarBare();
    MYSQL_STMT* st = mysql_stmt_init(m);
    if (mysql_stmt_prepare(st, kLookup, std::strlen(kLookup)))
        throw std::runtime_error(mysql_stmt_error(st));
    // The parameter is bound by address, so changing id is enough to look up another row without
    // binding again.
    long long id = 0;
    MYSQL_BIND param{};
    param.buffer_type = MYSQL_TYPE_LONGLONG;
    param.buffer = &id;
    mysql_stmt_bind_param(st, &param);
    constexpr unsigned n = 6;
    std::vector<MYSQL_BIND> b(n);
    // All six columns are fetched as text. The longest name in the table, "Passageiro numero
    // 10000", has 23 characters, so 64 bytes are enough.
    std::vector<std::vector<char>> buf(n, std::vector<char>(64));
    std::vector<unsigned long> len(n);
    std::vector<my_bool> isNull(n);
    for (unsigned i = 0; i < n; ++i) {
        b[i].buffer_type = MYSQL_TYPE_STRING;
        b[i].buffer = buf[i].data();
        b[i].buffer_length = buf[i].size();
        b[i].length = &len[i];
        b[i].is_null = &isNull[i];
    }
    mysql_stmt_bind_result(st, b.data());
    long long sum = 0;
    for (auto _ : state) {
        // Goes 1, 2, up to 9999 and then back to 1. All these ids exist, so each look-up finds its
        // row.
        id = 1 + (id % 9999);
        if (mysql_stmt_execute(st) || mysql_stmt_store_result(st))
            throw std::runtime_error(mysql_stmt_error(st));
        while (mysql_stmt_fetch(st) == 0)
            for (unsigned i = 0; i < n; ++i)
                sum += static_cast<long long>(len[i]) + buf[i][0];
        mysql_stmt_free_result(st);
    }
    benchmark::DoNotOptimize(sum);
    mysql_stmt_close(st);
    mysql_close(m);
}

// The connection is kept, but the query object is built and destroyed in every iteration: that
// cost for each statement is what this benchmark adds to the comparison.
void BM_QueryOneRow(benchmark::State& state)
{
    db::Connection conn(korvane::test::TestConnectionSettings());
    long long id = 0;
    long long sum = 0;
    for (auto _ : state) {
        id = 1 + (id % 9999);
        db::Query q;
        q.SetConnection(&conn);
        q.SetSQL("SELECT Id, Nome, Valor, Momento, Codigo, Grande FROM BenchFetch WHERE Id = :Id");
        q.ParamByName("Id").SetAsLargeInt(id);
        q.Open();
        for (int i = 0; i < q.FieldCount(); ++i)
            sum += static_cast<long long>(q.Fields(i).Data().s.size());
        q.Close();
    }
    benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_BareConnectorC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Query)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryTypedAccess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOneRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryOneRow)->Unit(benchmark::kMicrosecond);

} // namespace

// The table exists just for the run. Each layer benchmark is paired with its bare counterpart, and
// the bare fetch serves two of them.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CreateTable();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    korvane::test::ExecRaw("DROP TABLE IF EXISTS BenchFetch");
    for (const auto& [name, bareName] : {std::pair{"BM_Query", "BM_BareConnectorC"},
                                         std::pair{"BM_QueryTypedAccess", "BM_BareConnectorC"},
                                         std::pair{"BM_QueryOneRow", "BM_BareOneRow"}}) {
        auto bare = reporter.times.find(bareName);
        auto it = reporter.times.find(name);
        // A pair is passed over when a filter left one of the two out, and the checks for zero
        // keep the divisions valid.
        if (bare != reporter.times.end() && it != reporter.times.end() && bare->second.first > 0 &&
            bare->second.second > 0)
            std::printf("%s / %s: %.2f real time, %.2f CPU time of this process\n", name, bareName,
                        it->second.first / bare->second.first, it->second.second / bare->second.second);
    }
    benchmark::Shutdown();
    return 0;
}
