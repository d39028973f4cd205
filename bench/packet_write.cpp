// Packing 10,000 rows of 10 mixed columns into a binary data packet: from the packet model, and
// through a client dataset's Data() (what a result routine returns). Reports rows/s.
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace data;
using data::packet::DataPacket;
using data::packet::PacketField;
using data::packet::PacketRow;

constexpr int Rows = 10000;

// For the ftBCD column the call passes 2 and 18, so Size carries the number of decimals and
// Precision the total digits; fields that need neither keep 0.
PacketField F(const char* name, TFieldType t, int size = 0, int precision = 0) {
    PacketField f;
    f.Name = name;
    f.DataType = t;
    f.Size = size;
    f.Precision = precision;
    return f;
}

// Values are matched to Fields by position, so the ten emplace_back calls must keep the order of
// the field list. Everything derives from i, which makes each run pack identical data.
DataPacket MakePacket() {
    DataPacket p;
    p.Fields = {F("Id", ftInteger),          F("Nome", ftString, 40),        F("Cidade", ftWideString, 30),
                F("Valor", ftCurrency),      F("Taxa", ftBCD, 2, 18),        F("Viagem", ftDate),
                F("Saida", ftDateTime),      F("Ativo", ftBoolean),          F("Poltrona", ftSmallint),
                F("Obs", ftString, 100)};
    p.Rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        PacketRow r;
        r.Values.reserve(10);
        r.Values.emplace_back(i + 1);
        r.Values.emplace_back("PASSAGEIRO " + std::to_string(i));
        r.Values.emplace_back(i % 7 == 0 ? "S\xC3\xA3o Jos\xC3\xA9 dos Campos" : "Curitiba");
        // Rises by one raw unit a row, from 1234500 to 1244499, so no two rows share a value.
        r.Values.emplace_back(rtl::Currency::FromRaw(1234500 + i));
        r.Values.emplace_back(rtl::Currency::FromRaw(45000));
        r.Values.emplace_back(rtl::TDateTime(45306 + i % 30));
        // The fraction is the time of day, .5 being noon; the day cycles through 30 consecutive
        // dates.
        r.Values.emplace_back(rtl::TDateTime(45306.5 + i % 30));
        r.Values.emplace_back(i % 2 == 0);
        // Stays within 1 to 46: i = 45 gives 46 and i = 46 starts again at 1.
        r.Values.emplace_back(i % 46 + 1);
        // Rows 0, 3, 6 and so on are null, 3,334 of the 10,000, so the null path is measured too.
        r.Values.emplace_back(i % 3 == 0 ? rtl::Null : rtl::Variant("Embarque na plataforma 3"));
        p.Rows.push_back(std::move(r));
    }
    return p;
}

void Report(benchmark::State& state, std::size_t bytes) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * Rows);
    // kIsRate divides the total by the elapsed time: 50 iterations count as 500,000 rows.
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * Rows,
                                                  benchmark::Counter::kIsRate);
    state.counters["packet_bytes"] = static_cast<double>(bytes);
}

void BM_WriteBinaryPacket(benchmark::State& state) {
    const DataPacket p = MakePacket();
    rtl::TBytes out;
    for (auto _ : state) {
        // Emptied each time so that the size reported after the loop is that of one packet.
        out.clear();
        packet::WriteBinary(p, out);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, out.size());
}
BENCHMARK(BM_WriteBinaryPacket)->Unit(benchmark::kMillisecond);

void BM_ClientDataSetData(benchmark::State& state) {
    TClientDataSet cds;
    // Loaded before the loop, so only Data() is timed.
    cds.SetData(MakePacket());
    rtl::TBytes out;
    for (auto _ : state) {
        out = cds.Data();
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, out.size());
}
BENCHMARK(BM_ClientDataSetData)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
