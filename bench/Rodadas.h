#pragma once
// Rounds of a sale-road benchmark: each side (the server path, the same statements run directly, an
// older server) is run at 1 and at 16 sessions for a stretch of time, the sides interleaved, three
// rounds; each figure printed is the median of the rounds: per-call p50 and p99 (each call timed on
// its own), calls a second over the wall time, and the statements a call cost from the database's
// counters (bench/Contagem.h), and, for a side served by a process of its own, that process's CPU
// time a call (user and kernel, from /proc). A side's clients are opened before its stretch starts.
#include "bench/Contagem.h"
#include "bench/RastroSql.h"
#include "tests/support/Processo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

struct Lado {
    std::string nome;
    // One client of session k: the call it repeats (it owns what it needs).
    std::function<std::function<void()>(int k)> abrir;
    int pid = 0; // the server process of the side, whose CPU time is read; 0 when none
};

// The side of a call's captured statements replayed directly, a bare connection per session.
inline Lado LadoDireto(const std::vector<Comando>& comandos)
{
    return {"statements directly", [&comandos](int) {
                auto r = std::make_shared<Repeticao>();
                auto copia = std::make_shared<std::vector<Comando>>(comandos);
                return std::function<void()>([r, copia] { r->Executar(*copia); });
            }};
}

struct Medida {
    double p50 = 0, p99 = 0, porSegundo = 0, enviados = 0, comRotinas = 0, cpu = 0; // cpu: us a call
};

class Rodadas {
public:
    explicit Rodadas(std::vector<Lado> lados, std::vector<int> sessoes = {1, 16}, int rodadas = 3, double segundos = 2.0)
        : lados_(std::move(lados)), sessoes_(std::move(sessoes)), rodadas_(rodadas), segundos_(segundos)
    {
    }

    void Executar()
    {
        medidas_.assign(lados_.size() * sessoes_.size(), {});
        for (int r = 0; r < rodadas_; ++r)
            for (std::size_t s = 0; s < sessoes_.size(); ++s)
                for (std::size_t l = 0; l < lados_.size(); ++l)
                    medidas_[l * sessoes_.size() + s].push_back(Trecho(lados_[l], sessoes_[s]));
    }

    // The median of the rounds of a side at a number of sessions.
    Medida Mediana(const std::string& lado, int sessoes) const
    {
        for (std::size_t l = 0; l < lados_.size(); ++l)
            for (std::size_t s = 0; s < sessoes_.size(); ++s)
                if (lados_[l].nome == lado && sessoes_[s] == sessoes) return Medianas(medidas_[l * sessoes_.size() + s]);
        return {};
    }

    // For each number of sessions, side `lado` against side `base`: its p50 as a multiple of the base's
    // and its throughput as a share of the base's, `nome` naming the base in the line.
    void ImprimirRazoes(const std::string& base, const std::string& lado, const char* nome) const
    {
        for (int s : sessoes_) {
            const Medida b = Mediana(base, s), m = Mediana(lado, s);
            std::printf("module at %2d sessions: p50 %.2f x the %s one's, %.0f %% of the %s throughput\n", s,
                        m.p50 / std::max(1e-9, b.p50), nome, 100.0 * m.porSegundo / std::max(1.0, b.porSegundo), nome);
        }
    }

    // A line per side and number of sessions, and each side's ratio to the first side (the direct
    // statements).
    void Imprimir() const
    {
        std::printf("%-28s %8s %10s %10s %11s %10s %10s %9s %12s\n", "side (median of rounds)", "sessions", "p50 us",
                    "p99 us", "calls/s", "sent/call", "all/call", "p50/first", "cpu us/call");
        for (int s : sessoes_)
            for (const auto& lado : lados_) {
                const Medida m = Mediana(lado.nome, s), base = Mediana(lados_.front().nome, s);
                std::printf("%-28s %8d %10.1f %10.1f %11.1f %10.1f %10.1f %9.2f ", lado.nome.c_str(), s, m.p50, m.p99,
                            m.porSegundo, m.enviados, m.comRotinas, base.p50 > 0 ? m.p50 / base.p50 : 0.0);
                if (lado.pid > 0)
                    std::printf("%12.1f\n", m.cpu);
                else
                    std::printf("%12s\n", "-");
            }
    }

private:
    // Each client is opened, warmed (connections, prepared statements) and closed on its own thread,
    // so that what binds to a thread (a call session) stays with it; timing starts when all are open.
    Medida Trecho(const Lado& lado, int sessoes)
    {
        Latencias latencias;
        std::atomic<int> prontos{0};
        std::atomic<bool> comecar{false}, parar{false};
        std::atomic<long long> feitas{0};
        std::exception_ptr falha;
        std::mutex falhaMutex;
        std::vector<std::thread> threads;
        // Whatever this thread raises, the clients are stopped and joined first: a joinable thread
        // destroyed on the way out would end the program before the error is shown.
        struct Juntar {
            std::vector<std::thread>& threads;
            std::atomic<bool>& comecar;
            std::atomic<bool>& parar;
            ~Juntar()
            {
                parar = true;
                comecar = true;
                for (auto& t : threads)
                    if (t.joinable()) t.join();
            }
        } juntar{threads, comecar, parar};
        for (int k = 0; k < sessoes; ++k)
            threads.emplace_back([&, k] {
                try {
                    std::function<void()> chamada = lado.abrir(k);
                    chamada();
                    ++prontos;
                    while (!comecar.load()) std::this_thread::yield();
                    // This session's calls, handed over when it stops (or fails: the calls it made count).
                    Latencias::Gravador gravador;
                    struct Entregar {
                        Latencias& l;
                        Latencias::Gravador& g;
                        std::atomic<long long>& feitas;
                        ~Entregar()
                        {
                            l.Juntar(g);
                            feitas += static_cast<long long>(g.Chamadas());
                        }
                    } entregar{latencias, gravador, feitas};
                    while (!parar.load(std::memory_order_relaxed)) gravador.Medir(chamada);
                } catch (...) {
                    std::lock_guard<std::mutex> lock(falhaMutex);
                    if (!falha) falha = std::current_exception();
                    ++prontos;
                    parar = true;
                }
            });
        while (prontos.load() < sessoes) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ContadorComandos contador;
        const Comandos antes = contador.Ler();
        const auto cpuAntes = lado.pid > 0 ? korvane::test::CpuDoProcesso(lado.pid) : std::nullopt;
        latencias.Iniciar();
        comecar = true;
        for (int i = 0; i < static_cast<int>(segundos_ * 100) && !parar.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        parar = true;
        for (auto& t : threads) t.join();
        latencias.Terminar();
        const Comandos feitos = contador.Desde(antes);
        const auto cpuDepois = lado.pid > 0 ? korvane::test::CpuDoProcesso(lado.pid) : std::nullopt;
        if (falha) std::rethrow_exception(falha);
        const double n = static_cast<double>(std::max(1LL, feitas.load()));
        const double cpu = cpuAntes && cpuDepois ? (cpuDepois->Total() - cpuAntes->Total()) * 1e6 / n : 0.0;
        return {latencias.Percentil(0.50), latencias.Percentil(0.99), latencias.PorSegundo(),
                static_cast<double>(feitos.questions) / n, static_cast<double>(feitos.queries) / n, cpu};
    }

    static Medida Medianas(std::vector<Medida> v)
    {
        if (v.empty()) return {};
        auto mediana = [&](double Medida::*campo) {
            std::vector<double> x;
            for (const auto& m : v) x.push_back(m.*campo);
            std::sort(x.begin(), x.end());
            return x[x.size() / 2];
        };
        return {mediana(&Medida::p50),      mediana(&Medida::p99),        mediana(&Medida::porSegundo),
                mediana(&Medida::enviados), mediana(&Medida::comRotinas), mediana(&Medida::cpu)};
    }

    std::vector<Lado> lados_;
    std::vector<int> sessoes_;
    int rodadas_;
    double segundos_;
    std::vector<std::vector<Medida>> medidas_;
};

} // namespace bench
