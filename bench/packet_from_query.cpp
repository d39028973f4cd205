// Packing the rows of a query into a data packet: 10,000 rows x 10 mixed columns fetched through
// db::Query, then packed by ResultOleVariantQuery (the packet model: rows straight into the packet's
// rows and bytes), beside the same packing through a client dataset's edit cycle (Append, field
// values, Post, Data()). Reports rows/s and the cost of each packing as a ratio to the fetch itself.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/RatioReporter.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using korvane::test::TestDb;

constexpr int Rows = 10000;

const char* const kSelect = "SELECT Id, Nome, Valor, Taxa, Momento, Ativo, Quantidade, Preco, Codigo, Contador"
                            " FROM BenchPacote ORDER BY Id";

void CreateTable()
{
    korvane::test::ExecRaw(
        "DROP TABLE IF EXISTS BenchPacote;"
        "CREATE TABLE BenchPacote (Id INT AUTO_INCREMENT PRIMARY KEY, Nome VARCHAR(40), Valor DECIMAL(18,4),"
        " Taxa DECIMAL(15,6), Momento DATETIME, Ativo TINYINT(1), Quantidade SMALLINT, Preco FLOAT, Codigo CHAR(10),"
        " Contador INT UNSIGNED);"
        "SET SESSION max_recursive_iterations = 100000;"
        "INSERT INTO BenchPacote WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 10000)"
        " SELECT n, CONCAT('Passageiro numero ', n), n * 1.2345, n / 7, '2024-03-05 18:30:00' + INTERVAL n MINUTE,"
        " n % 2, n % 1000, n * 0.25, LPAD(n, 10, '0'), n * 3 FROM s");
}

struct Fixture {
    db::Connection conn{korvane::test::TestConnectionSettings()};
    db::Query q;
    TKorvaneServidor servidor;
    Fixture() { q.SetConnection(&conn); q.SetSQL(kSelect); }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

void Report(benchmark::State& state, std::size_t bytes = 0)
{
    state.counters["rows/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * Rows, benchmark::Counter::kIsRate);
    if (bytes) state.counters["packet_bytes"] = static_cast<double>(bytes);
}

// The fetch alone: every row read into the query.
void BM_Fetch(benchmark::State& state)
{
    Fixture& f = F();
    for (auto _ : state) {
        f.q.Open();
        benchmark::DoNotOptimize(f.q.RecordCount());
        f.q.Close();
    }
    Report(state);
}

// Fetch, then ResultOleVariantQuery (which closes the query).
void BM_FetchResultOleVariantQuery(benchmark::State& state)
{
    Fixture& f = F();
    std::size_t bytes = 0;
    for (auto _ : state) {
        f.q.Open();
        rtl::Variant v = f.servidor.ResultOleVariantQuery(f.q);
        bytes = v.AsBytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    Report(state, bytes);
}

// Fetch, then the same packet built through a client dataset's edit cycle, with the field
// definitions that ResultOleVariantQuery gives.
void BM_FetchClientDataSet(benchmark::State& state)
{
    Fixture& f = F();
    data::TFieldDefs defs;
    {
        f.q.Open();
        data::TClientDataSet modelo;
        modelo.SetData(f.servidor.ResultOleVariantQuery(f.q).AsBytes());
        for (int i = 0; i < modelo.FieldCount(); ++i)
            defs.Add(modelo.Fields(i).FieldName(), modelo.Fields(i).DataType(), modelo.Fields(i).Size());
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        f.q.Open();
        data::TClientDataSet cds;
        for (const data::TFieldDef& d : defs) cds.FieldDefs().Add(d);
        cds.CreateDataSet();
        cds.LogChanges = false;
        const int n = f.q.FieldCount();
        for (f.q.First(); !f.q.Eof(); f.q.Next()) {
            cds.Append();
            for (int i = 0; i < n; ++i) cds.Fields(i).SetValue(f.q.Fields(i).Value());
            cds.Post();
        }
        rtl::TBytes packet = cds.Data();
        bytes = packet.size();
        benchmark::DoNotOptimize(packet.data());
        f.q.Close();
    }
    Report(state, bytes);
}

BENCHMARK(BM_Fetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchResultOleVariantQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchClientDataSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The process formats of the service (decimal comma), under which the packets are built.
    rtl::TFormatSettings fs = rtl::TFormatSettings::Create();
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    rtl::SetFormatSettings(fs);
    CreateTable();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    korvane::test::ExecRaw("DROP TABLE IF EXISTS BenchPacote");

    // Packing alone is the difference to the fetch. Real time is the measure (the fetch's time is
    // mostly the database server's); the CPU time of this process is shown beside it.
    auto fetch = reporter.times.find("BM_Fetch");
    if (fetch != reporter.times.end() && fetch->second.first > 0 && fetch->second.second > 0) {
        const auto [real, cpu] = fetch->second;
        std::printf("fetch: %.2f ms, %.0f rows/s\n", real, Rows / real * 1000.0);
        for (const char* name : {"BM_FetchResultOleVariantQuery", "BM_FetchClientDataSet"}) {
            auto it = reporter.times.find(name);
            if (it == reporter.times.end()) continue;
            const double packing = it->second.first - real;
            const double packingCpu = it->second.second - cpu;
            std::printf("%s: packing alone %.2f ms, %.0f rows/s, %.2f of the fetch's real time"
                        " (CPU of this process: %.2f ms, %.2f of the fetch's)\n",
                        name, packing, packing > 0 ? Rows / packing * 1000.0 : 0.0, packing / real, packingCpu,
                        packingCpu / cpu);
        }
    }
    benchmark::Shutdown();
    return 0;
}
