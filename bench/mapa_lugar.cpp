// The loading of the demo's 46-seat double-deck trip (tomorrow's 08:00 trip of line 1001: eight
// stops, a bus change, about thirty tickets, quotas, a driver bed, special seats) through
// TZuMapaLugarMyOrb::Executar, beside the same statements with the same values sent straight through
// Connector/C, and the ratio of the two. The statements are taken from the server's general log of
// one Executar (the texts as prepared, with their placeholders filled in with the values Executar
// bound, which follow from the demo's published ids). Loads the demo rows (db/seed) into the test database (KORVANE_TEST_DB_HOST, _PORT,
// _USER, _PASSWORD) and empties its ZGV and MyOrb tables first.
#include "bench/RatioReporter.h"
#include "common/ZuMapaLugarMyOrb.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::TestDb;

std::vector<std::string> statements; // one Executar, in the order the server received them

void CarregarDemo()
{
    std::string limpar;
    for (const auto& t : ColumnRaw("SELECT CONCAT(table_schema, '.', table_name) FROM information_schema.tables"
                                   " WHERE table_schema IN ('zgv', 'myorb') AND table_type = 'BASE TABLE'"))
        limpar += "DELETE FROM " + t + ";";
    ExecRaw(limpar);
    for (const char* schema : {"ZGV", "MyOrb"}) {
        std::vector<std::filesystem::path> arquivos;
        for (const auto& e : std::filesystem::directory_iterator(korvane::test::SourcePath("db/seed/") + schema))
            arquivos.push_back(e.path());
        std::sort(arquivos.begin(), arquivos.end());
        for (const auto& f : arquivos) {
            std::ifstream in(f);
            std::stringstream s;
            s << in.rdbuf();
            ExecRaw(s.str(), schema);
        }
    }
}

void Preparar(TZuMapaLugarMyOrb& mapa, db::Connection& c)
{
    mapa.Connection = &c;
    mapa.Agencia = "0002";
    mapa.Embarque = "0002";
    mapa.Desembarque = "0005";
    mapa.DataViagem = rtl::IncDay(rtl::Date(), 1);
    mapa.SetViagem_Id(111);
}

// Runs Executar once with the general log on and keeps the statements of that connection.
void CapturarComandos()
{
    db::Connection c(korvane::test::TestConnectionSettings());
    c.Open();
    TZuMapaLugarMyOrb mapa;
    Preparar(mapa, c);
    mapa.Executar(); // prepares the statements
    ExecRaw("TRUNCATE mysql.general_log; SET GLOBAL log_output = 'TABLE'; SET GLOBAL general_log = 1");
    mapa.Executar();
    ExecRaw("SET GLOBAL general_log = 0");
    const auto textos = ColumnRaw("SELECT argument FROM mysql.general_log WHERE thread_id = " +
                                  std::to_string(c.ServerThreadId()) + " AND command_type = 'Execute' ORDER BY event_time");
    // The values of the placeholders, statement by statement: trip 111 of schedule 1, vehicle type
    // 1, seat map 1 (and the seats of the bus V1004, map 4), company 00001, line 1001, agency 0002,
    // the quota seats 9 and 10 of agency 0004, driver bed 1, the leg 0002-0005.
    const std::string amanha = "'" + rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), 1)) + "'";
    const std::vector<std::vector<std::string>> valores = {
        {"111"}, {"1"}, {"1"}, {"1"}, {"1"}, {"1"}, {"111"}, {"111"}, {"1"}, {"1"}, {"1"}, {"1"}, {"1"}, {"1"}, {"4"},
        {"1"}, {"'00001'", "'1001'", "'1'", amanha, "'08:00:00'"}, {"1", amanha, amanha, "'0002'", "'0002'"},
        {"1", amanha, amanha, "'0002'", "9"}, {"1", amanha, amanha, "'0002'", "10"}, {"111"}, {"1"},
        {amanha.substr(0, 11) + " 00:00:00'", "'0002'", "111"}, {"111"}, {"111", "'0002'", "'0005'"}};
    if (textos.size() != valores.size())
        throw std::runtime_error("Executar ran " + std::to_string(textos.size()) + " statements");
    for (std::size_t i = 0; i < textos.size(); ++i) {
        std::string sql;
        std::size_t v = 0;
        for (char ch : textos[i])
            if (ch == '?' && v < valores[i].size())
                sql += valores[i][v++];
            else
                sql += ch;
        if (v != valores[i].size()) throw std::runtime_error("placeholders of " + textos[i]);
        statements.push_back(sql);
    }
    std::printf("Executar: %d seats, %d markings, %zu statements\n", mapa.MapaPoltrona->ItemLista->Count(),
                mapa.MarcacaoLista->Count(), statements.size());
}

void BM_ConnectorC(benchmark::State& state)
{
    const auto& t = TestDb();
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, t.host.c_str(), t.user.c_str(), t.password.c_str(), "ZGV",
                            static_cast<unsigned>(t.port), nullptr, CLIENT_FOUND_ROWS | CLIENT_MULTI_RESULTS))
        throw std::runtime_error(mysql_error(m));
    for (auto _ : state) {
        long long total = 0;
        for (const auto& sql : statements) {
            if (mysql_real_query(m, sql.data(), sql.size())) throw std::runtime_error(mysql_error(m));
            do {
                if (MYSQL_RES* r = mysql_store_result(m)) {
                    const unsigned n = mysql_num_fields(r);
                    while (MYSQL_ROW row = mysql_fetch_row(r)) {
                        const unsigned long* len = mysql_fetch_lengths(r);
                        for (unsigned i = 0; i < n; ++i) total += static_cast<long long>(len[i]) + (row[i] != nullptr);
                    }
                    mysql_free_result(r);
                }
            } while (mysql_next_result(m) == 0);
        }
        benchmark::DoNotOptimize(total);
    }
    mysql_close(m);
}

void BM_Executar(benchmark::State& state)
{
    db::Connection c(korvane::test::TestConnectionSettings());
    c.Open();
    TZuMapaLugarMyOrb mapa;
    Preparar(mapa, c);
    for (auto _ : state) {
        mapa.Executar();
        benchmark::DoNotOptimize(mapa.MapaPoltrona->ItemLista->Count());
    }
}

BENCHMARK(BM_ConnectorC)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Executar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CarregarDemo();
    CapturarComandos();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto direto = reporter.times.find("BM_ConnectorC");
    const auto executar = reporter.times.find("BM_Executar");
    if (direto != reporter.times.end() && executar != reporter.times.end() && direto->second.first > 0)
        std::printf("BM_Executar / BM_ConnectorC: %.2f real time\n", executar->second.first / direto->second.first);
    benchmark::Shutdown();
    return 0;
}
