#pragma once
// A call beside its own statements (or any sides of one comparison), the way the sale-road benchmarks
// measure it: every side at every level of sessions (1 and 16 by default), each level repeated in
// rounds where the sides take turns, and the medians of the rounds printed. Per run: each call's own
// time (p50/p99, a Latencias::Gravador per session merged after the run), the calls a second over the run's wall time, and the statements a call
// from the database's counters (ContadorComandos; the database is the benchmark's alone). Every session
// opens before the clock and its first calls warm it up; the counters are read around the measured
// stretch only.
#include "bench/Contagem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <latch>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// One side: `abrir(sessao)` opens a session (on the thread that will use it) and gives the call it
// makes; the call returns false on a wrong answer.
struct Lado {
    std::string nome;
    std::function<std::function<bool()>(int sessao)> abrir;
};

struct Comparacao {
    std::vector<int> niveis{1, 16};
    int rodadas = 3;
    double segundos = 1.5;  // each run, per side and level
    int aquecimento = 3;     // calls per session before the clock
    long long viagens = 0;   // > 0: statements are also shown per trip
};

namespace detail {

struct Corrida {
    double p50 = 0, p99 = 0, porSegundo = 0;
    double enviados = 0, comRotinas = 0; // statements a call
    long long chamadas = 0;
    int falhas = 0;
};

inline Corrida Correr(const Lado& lado, int sessoes, const Comparacao& c, ContadorComandos& contador)
{
    Latencias lat;
    std::latch pronto(sessoes + 1), largar(1);
    std::atomic<bool> parar{false};
    std::atomic<int> falhas{0};
    std::atomic<long long> chamadas{0};
    std::vector<std::thread> threads;
    for (int s = 0; s < sessoes; ++s)
        threads.emplace_back([&, s] {
            std::function<bool()> chamar;
            try {
                chamar = lado.abrir(s);
                for (int i = 0; i < c.aquecimento; ++i)
                    if (!chamar()) ++falhas;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s, session %d: %s\n", lado.nome.c_str(), s, e.what());
                chamar = nullptr;
                ++falhas;
            }
            pronto.arrive_and_wait();
            largar.wait();
            Latencias::Gravador gravador; // this session's calls, handed over when it stops
            long long minhas = 0;
            while (chamar && !parar.load(std::memory_order_relaxed)) {
                bool ok = false;
                gravador.Medir([&] {
                    try {
                        ok = chamar();
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "%s: %s\n", lado.nome.c_str(), e.what());
                    }
                });
                ++minhas;
                if (!ok) {
                    ++falhas;
                    break;
                }
            }
            lat.Juntar(gravador);
            chamadas += minhas;
        });
    pronto.arrive_and_wait();
    const Comandos antes = contador.Ler();
    lat.Iniciar();
    largar.count_down();
    std::this_thread::sleep_for(std::chrono::duration<double>(c.segundos));
    parar = true;
    for (auto& t : threads) t.join();
    lat.Terminar();
    const Comandos feitos = contador.Desde(antes);
    Corrida r;
    r.chamadas = chamadas;
    r.falhas = falhas;
    r.p50 = lat.Percentil(0.50);
    r.p99 = lat.Percentil(0.99);
    r.porSegundo = lat.PorSegundo();
    const double n = static_cast<double>(std::max(1LL, r.chamadas));
    r.enviados = static_cast<double>(feitos.questions) / n;
    r.comRotinas = static_cast<double>(feitos.queries) / n;
    return r;
}

inline double Mediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

} // namespace detail

// Runs the comparison and prints one markdown table: per level, each side's medians and its ratios to
// the first side (time of one call at p50, throughput). Returns false when a call failed.
inline bool Comparar(const std::string& titulo, const std::vector<Lado>& lados, const Comparacao& c = {})
{
    ContadorComandos contador;
    bool ok = true;
    std::printf("\n#### %s\n\n%d rounds of %.1f s per side and level, the sides in turn; medians.\n\n", titulo.c_str(),
                c.rodadas, c.segundos);
    std::printf("| side | sessions | p50 µs | p99 µs | calls/s | statements a call (sent / with routines)%s "
                "| p50 vs %s | calls/s vs %s | failed |\n|---|---:|---:|---:|---:|---:|%s---:|---:|---:|\n",
                c.viagens > 0 ? " | a trip" : "", lados.front().nome.c_str(), lados.front().nome.c_str(),
                c.viagens > 0 ? "---:|" : "");
    for (int n : c.niveis) {
        std::vector<std::vector<detail::Corrida>> corridas(lados.size());
        for (int r = 0; r < c.rodadas; ++r)
            for (std::size_t i = 0; i < lados.size(); ++i) corridas[i].push_back(detail::Correr(lados[i], n, c, contador));
        auto mediana = [&](std::size_t i, double detail::Corrida::*campo) {
            std::vector<double> v;
            for (const auto& x : corridas[i]) v.push_back(x.*campo);
            return detail::Mediana(v);
        };
        for (std::size_t i = 0; i < lados.size(); ++i) {
            int falhas = 0;
            for (const auto& x : corridas[i]) falhas += x.falhas;
            ok = ok && falhas == 0;
            const double p50 = mediana(i, &detail::Corrida::p50), rps = mediana(i, &detail::Corrida::porSegundo);
            const double p50d = mediana(0, &detail::Corrida::p50), rpsd = mediana(0, &detail::Corrida::porSegundo);
            const double env = mediana(i, &detail::Corrida::enviados), rot = mediana(i, &detail::Corrida::comRotinas);
            std::string viagem;
            if (c.viagens > 0) {
                char b[64];
                std::snprintf(b, sizeof b, " %.2f / %.2f |", env / static_cast<double>(c.viagens),
                              rot / static_cast<double>(c.viagens));
                viagem = b;
            }
            std::printf("| %s | %d | %.0f | %.0f | %.0f | %.1f / %.1f |%s %.2f× | %.0f%% | %d |\n", lados[i].nome.c_str(), n,
                        p50, mediana(i, &detail::Corrida::p99), rps, env, rot, viagem.c_str(), p50d > 0 ? p50 / p50d : 0,
                        rpsd > 0 ? 100 * rps / rpsd : 0, falhas);
        }
        std::fflush(stdout);
    }
    return ok;
}

} // namespace bench
