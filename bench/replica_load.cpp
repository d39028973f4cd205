// Load test of the agency look-up (TSMEvento.SeccionamentoSetText) over the point-of-sale TCP transport
// at 16 and 64 concurrent sessions, three ways on one machine and one database:
//   one      one korvane-servidor, every session on it (read connection on the primary);
//   two      two korvane-servidor processes, the sessions split between them (both on the primary);
//   replica  one korvane-servidor whose read connection is on a replica of the database
//            (scripts/db start-replica), every session on it.
// Each round measures the three in turn for the same time; the figures printed are the medians of the
// rounds, with the ratios two/one and replica/one side by side (on a machine shared with other work the
// ratio of neighbouring runs is steadier than the runs themselves).
//
//   bench_replica_load [--seconds S] [--rounds R] [--sessions 16,64]     (defaults 3, 3, 16,64)
//
// Needs the test database's settings (KORVANE_TEST_DB_*) and the replica's (KORVANE_TEST_DB_REPLICA_PORT,
// KORVANE_DB_REPLICA_DIR and scripts/db's KORVANE_DB_* as scripts/test exports them); it starts a fresh
// replica and stops it at the end.
#include "bench/Carga.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/Replica.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <latch>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

const std::string kExecute = R"({"execute":{"TSMEvento.SeccionamentoSetText":["12",""]}})";

bool RespostaCerta(const std::string& r) { return r.size() > 100 && r.compare(0, 12, R"({"result":[[)") == 0; }

// `sessoes` TCP sessions spread over the ports in turn, each calling the look-up for `duracao` once
// all are connected and warm; calls per second of them all (0 on a wrong answer).
double Medir(const std::vector<int>& portas, int sessoes, std::chrono::milliseconds duracao)
{
    std::vector<std::unique_ptr<carga::Quadros>> conexoes;
    for (int i = 0; i < sessoes; ++i) {
        auto q = std::make_unique<carga::Quadros>(portas[static_cast<std::size_t>(i) % portas.size()]);
        if (q->Trocar(carga::Connect("REPLICA-" + std::to_string(i))).find("\"session\"") == std::string::npos)
            return 0;
        for (int w = 0; w < 20; ++w)
            if (!RespostaCerta(q->Trocar(kExecute))) return 0;
        conexoes.push_back(std::move(q));
    }
    std::atomic<long> chamadas{0};
    std::atomic<bool> errada{false};
    std::latch largada(sessoes + 1);
    Clock::time_point fim;
    std::vector<std::thread> threads;
    for (int i = 0; i < sessoes; ++i)
        threads.emplace_back([&, i] {
            largada.arrive_and_wait();
            long n = 0;
            while (Clock::now() < fim) {
                if (!RespostaCerta(conexoes[static_cast<std::size_t>(i)]->Trocar(kExecute))) errada = true;
                ++n;
            }
            chamadas += n;
        });
    const auto inicio = Clock::now();
    fim = inicio + duracao;
    largada.arrive_and_wait();
    for (auto& t : threads) t.join();
    const double segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
    return errada ? 0 : static_cast<double>(chamadas) / segundos;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    int segundos = 3, rodadas = 3;
    std::vector<int> niveis{16, 64};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seconds") segundos = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--rounds") rodadas = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--sessions") {
            niveis.clear();
            std::stringstream s(argv[i + 1]);
            for (std::string n; std::getline(s, n, ',');) niveis.push_back(std::atoi(n.c_str()));
        } else {
            std::fprintf(stderr, "usage: bench_replica_load [--seconds S] [--rounds R] [--sessions 16,64]\n");
            return 2;
        }
    }

    carga::SemearConsulta();
    korvane::test::NovaReplica();
    if (!korvane::test::RetomarReplica()) {
        std::fprintf(stderr, "the replica did not catch up with the primary\n");
        return 1;
    }
    auto um = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH, "");
    auto dois = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH, "");
    auto replica = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH, "", 0, korvane::test::ReplicaPort());

    const auto duracao = std::chrono::milliseconds(1000L * segundos);
    std::printf("Agency look-up TSMEvento.SeccionamentoSetText over TCP, %d s per measure, median of %d rounds.\n\n",
                segundos, rodadas);
    std::printf("| sessions | one server calls/s | two servers calls/s | two / one | reads on the replica calls/s | replica / primary |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|\n");
    int status = 0;
    for (int n : niveis) {
        std::vector<double> a, b, c;
        for (int r = 0; r < rodadas; ++r) {
            a.push_back(Medir({um->TcpPort}, n, duracao));
            b.push_back(Medir({um->TcpPort, dois->TcpPort}, n, duracao));
            c.push_back(Medir({replica->TcpPort}, n, duracao));
        }
        const double ma = Mediana(a), mb = Mediana(b), mc = Mediana(c);
        if (ma == 0 || mb == 0 || mc == 0) status = 1;
        std::printf("| %d | %.0f | %.0f | %.2f | %.0f | %.2f |\n", n, ma, mb, ma > 0 ? mb / ma : 0, mc, ma > 0 ? mc / ma : 0);
        std::fflush(stdout);
    }
    um.reset();
    dois.reset();
    replica.reset();
    korvane::test::DesligarReplica();
    if (status) std::fprintf(stderr, "a measure had a wrong answer\n");
    return status;
}
