#pragma once
// The searches' benchmarks side by side: one REST call timed at 1 and 16 sessions on the server under
// test and, when KORVANE_SERVIDOR_ANTIGO names another build of korvane-servidor, on that one in the
// same run, beside the call's own statements replayed directly; three repetitions interleaved (new,
// old, direct, then again), the medians printed, with the statements a call and a trip costs from the
// database's own counters.
#include "bench/Carga.h"
#include "bench/Contagem.h"
#include "bench/RastroSql.h"
#include "tests/support/PdvClientes.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace bench {

struct Medida {
    double p50 = 0, p99 = 0, porSegundo = 0; // µs, µs, calls a second
    double enviados = 0, comRotinas = 0;     // statements a call
};

// `sessoes` threads, each on a session of its own, making `chamadas` calls of `f(indice)` (after one
// call each that is not measured); statements counted over the measured stretch. Each thread opens
// and warms its own session, all at once, and the stretch starts when all are warm: sessions warmed
// one after another would sit idle for the others' calls, which on a long call outlasts the server's
// keep-alive time and closes the first ones before they are measured.
template <class Preparar, class Chamar>
Medida Medir(int sessoes, int chamadas, Preparar preparar, Chamar chamar)
{
    using Estado = decltype(preparar());
    Latencias lat;
    std::atomic<int> prontos{0};
    std::atomic<bool> comecar{false}, falhou{false};
    // A failed call ends its thread; the first failure is raised here once all threads are joined (an
    // exception left to escape a thread would end the program without its message).
    std::exception_ptr falha;
    std::mutex falhaMutex;
    std::vector<std::thread> threads;
    for (int i = 0; i < sessoes; ++i)
        threads.emplace_back([&] {
            bool pronto = false;
            try {
                Estado estado = preparar();
                chamar(estado);
                pronto = true;
                ++prontos;
                while (!comecar.load()) std::this_thread::yield();
                Latencias::Gravador gravador; // this session's calls, handed over when it is done
                for (int k = 0; k < chamadas && !falhou.load(); ++k)
                    gravador.Medir([&] { chamar(estado); });
                lat.Juntar(gravador);
            } catch (...) {
                std::lock_guard<std::mutex> lock(falhaMutex);
                if (!falha) falha = std::current_exception();
                falhou = true;
                if (!pronto) ++prontos;
            }
        });
    while (prontos.load() < sessoes) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ContadorComandos contador;
    const Comandos antes = contador.Ler();
    lat.Iniciar();
    comecar = true;
    for (auto& t : threads) t.join();
    if (falha) std::rethrow_exception(falha);
    lat.Terminar();
    const Comandos feitos = contador.Desde(antes);
    const double n = static_cast<double>(sessoes) * chamadas;
    return {lat.Percentil(0.50), lat.Percentil(0.99), lat.PorSegundo(), static_cast<double>(feitos.questions) / n,
            static_cast<double>(feitos.queries) / n};
}

// A REST call on a server: POST `corpo` to `alvo` (GET when empty); fails on any status but 200 or
// a null answer.
inline Medida MedirRest(int porta, const std::string& alvo, const std::string& corpo, int sessoes, int chamadas)
{
    return Medir(
        sessoes, chamadas, [&] { return std::make_unique<carga::SessaoHttp>(porta, "web", "Senha"); },
        [&](std::unique_ptr<carga::SessaoHttp>& http) {
            const auto& r = http->Get(alvo, corpo);
            if (r.result_int() != 200 || r.body() == "null")
                throw std::runtime_error("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 200));
        });
}

// The captured statements replayed directly, each session on a bare connection of its own.
inline Medida MedirDireto(std::vector<Comando>& comandos, int sessoes, int chamadas)
{
    return Medir(
        sessoes, chamadas, [] { return std::make_unique<Repeticao>(); },
        [&](std::unique_ptr<Repeticao>& r) { r->Executar(comandos); });
}

inline Medida Mediana(std::vector<Medida> v)
{
    auto med = [&](auto campo) {
        std::vector<double> x;
        for (const Medida& m : v) x.push_back(m.*campo);
        std::sort(x.begin(), x.end());
        return x[x.size() / 2];
    };
    return {med(&Medida::p50), med(&Medida::p99), med(&Medida::porSegundo), med(&Medida::enviados),
            med(&Medida::comRotinas)};
}

// The servers compared: this build's, and the old one when KORVANE_SERVIDOR_ANTIGO is set.
struct Servidores {
    std::unique_ptr<e2e::Servidor> novo, antigo;
    Servidores()
    {
        novo = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH);
        if (const char* a = std::getenv("KORVANE_SERVIDOR_ANTIGO"); a && *a)
            antigo = std::make_unique<e2e::Servidor>(a);
    }
};

inline void ImprimirCabecalho()
{
    std::printf("%-28s %-7s %4s %11s %11s %9s %9s %9s %8s %8s %7s\n", "case", "side", "sess", "p50 ms", "p99 ms",
                "calls/s", "sent/call", "all/call", "sent/trip", "all/trip", "x direct");
}

inline void ImprimirLinha(const std::string& caso, const char* lado, int sessoes, const Medida& m, int viagens,
                          const Medida& direto)
{
    const double v = viagens > 0 ? viagens : 1;
    std::printf("%-28s %-7s %4d %11.2f %11.2f %9.1f %9.1f %9.1f %8.2f %8.2f %7.2f\n", caso.c_str(), lado, sessoes,
                m.p50 / 1000, m.p99 / 1000, m.porSegundo, m.enviados, m.comRotinas, m.enviados / v, m.comRotinas / v,
                direto.p50 > 0 ? m.p50 / direto.p50 : 0.0);
}

// One case: the new server, the old one (when there is one) and the direct statements at 1 and 16
// sessions, three repetitions interleaved; answers the medians at 1 session of the new and the old.
inline std::pair<Medida, Medida> CompararCaso(Servidores& s, const std::string& caso, const std::string& alvo,
                                              const std::string& corpo, std::vector<Comando>& comandos, int viagens,
                                              int chamadas)
{
    std::pair<Medida, Medida> umaSessao;
    for (const int sessoes : {1, 16}) {
        std::vector<Medida> novo, antigo, direto;
        const int n = std::max(1, sessoes == 1 ? chamadas : chamadas / 4);
        for (int rep = 0; rep < 3; ++rep) {
            novo.push_back(MedirRest(s.novo->HttpPort, alvo, corpo, sessoes, n));
            if (s.antigo)
                antigo.push_back(MedirRest(s.antigo->HttpPort, alvo, corpo, sessoes, n));
            direto.push_back(MedirDireto(comandos, sessoes, n));
        }
        const Medida d = Mediana(direto), mn = Mediana(novo);
        ImprimirLinha(caso, "new", sessoes, mn, viagens, d);
        Medida ma;
        if (s.antigo) {
            ma = Mediana(antigo);
            ImprimirLinha(caso, "old", sessoes, ma, viagens, d);
        }
        ImprimirLinha(caso, "direct", sessoes, d, viagens, d);
        if (s.antigo)
            std::printf("%-28s new/old time at %d sessions: p50 %.3f, calls/s %.2fx\n", caso.c_str(), sessoes,
                        ma.p50 > 0 ? mn.p50 / ma.p50 : 0.0, ma.porSegundo > 0 ? mn.porSegundo / ma.porSegundo : 0.0);
        std::fflush(stdout);
        if (sessoes == 1)
            umaSessao = {mn, ma};
    }
    return umaSessao;
}

} // namespace bench
