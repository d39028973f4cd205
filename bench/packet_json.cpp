// What the JSON array-of-numbers form of a data packet costs beside its raw bytes, for the agency
// look-up's packet (one row) and for a packet of about 1 MB: the answer's size, and the time to write
// it as the server does (a JSON tree of the bytes, then serialised), straight into the text
// (bench/peer/JsonBytes.h, what the peer does), and to copy the raw bytes.
#include "bench/RatioReporter.h"
#include "bench/peer/JsonBytes.h"
#include "platform/data/DataPacket.h"
#include "platform/rpc/Convert.h"

#include <benchmark/benchmark.h>
#include <boost/json/value.hpp>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace data;
using data::packet::PacketField;
using data::packet::PacketRows;

PacketField F(const char* name, TFieldType t, int size = 0)
{
    PacketField f;
    f.Name = name;
    f.DataType = t;
    f.Size = size;
    return f;
}

// The look-up's fields with `rows` rows of its agency.
rtl::TBytes Pacote(std::size_t rows)
{
    const std::vector<PacketField> fields{F("Id", ftInteger),          F("Nome", ftString, 60),
                                          F("Codigo", ftString, 10),   F("Localidade", ftString, 60),
                                          F("UF", ftString, 2),        F("Pais", ftString, 60)};
    PacketRows r(rows);
    for (std::size_t i = 0; i < rows; ++i)
        r[i].Values = {rtl::Variant(static_cast<int>(12 + i)), rtl::Variant("Rodoviária de Curitiba"),
                       rtl::Variant("0012"), rtl::Variant("Curitiba"), rtl::Variant("PR"), rtl::Variant("Brasil")};
    rtl::TBytes out;
    data::packet::WriteBinary(fields, r, false, out);
    return out;
}

const rtl::TBytes& PacoteConsulta()
{
    static const rtl::TBytes p = Pacote(1);
    return p;
}

const rtl::TBytes& PacoteGrande()
{
    static const rtl::TBytes p = Pacote((1u << 20) / 56);
    return p;
}

const rtl::TBytes& Escolher(const benchmark::State& state) { return state.range(0) ? PacoteGrande() : PacoteConsulta(); }

void BM_ArvoreJson(benchmark::State& state)
{
    const rtl::TBytes& p = Escolher(state);
    for (auto _ : state) {
        std::string s = rpc::SerializeJson(rpc::BytesToJson(p));
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.size()));
}

void BM_JsonDireto(benchmark::State& state)
{
    const rtl::TBytes& p = Escolher(state);
    std::string s;
    for (auto _ : state) {
        s.clear();
        carga::AppendJsonArray(s, p);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.size()));
}

void BM_CopiaBytes(benchmark::State& state)
{
    const rtl::TBytes& p = Escolher(state);
    std::string s;
    for (auto _ : state) {
        s.assign(reinterpret_cast<const char*>(p.data()), p.size());
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.size()));
}

// Argument 0: the look-up's packet; 1: the packet of about 1 MB.
BENCHMARK(BM_ArvoreJson)->Arg(0)->Arg(1);
BENCHMARK(BM_JsonDireto)->Arg(0)->Arg(1);
BENCHMARK(BM_CopiaBytes)->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (int arg : {0, 1}) {
        const rtl::TBytes& p = arg ? PacoteGrande() : PacoteConsulta();
        std::string json;
        carga::AppendJsonArray(json, p);
        if (json != rpc::SerializeJson(rpc::BytesToJson(p))) {
            std::fprintf(stderr, "the direct writer and the JSON tree give different texts\n");
            return 1;
        }
        const std::string sufixo = "/" + std::to_string(arg);
        auto t = [&](const char* nome) {
            auto it = reporter.times.find(nome + sufixo);
            return it == reporter.times.end() ? 0.0 : it->second.second;
        };
        const double arvore = t("BM_ArvoreJson"), direto = t("BM_JsonDireto"), copia = t("BM_CopiaBytes");
        std::printf("%s packet, %zu bytes: as JSON %zu bytes (%.2f× the bytes); JSON tree + serialise %.1f µs, "
                    "straight into the text %.1f µs (%.1f× faster), copying the bytes %.3f µs\n",
                    arg ? "1 MB" : "look-up", p.size(), json.size(), static_cast<double>(json.size()) / p.size(),
                    arvore / 1000, direto / 1000, direto > 0 ? arvore / direto : 0.0, copia / 1000);
    }
    return 0;
}
