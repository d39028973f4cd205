// Resident memory of korvane-servidor around calls with large answers, under several allocators.
// For each allocator a fresh server (the test build, korvane-servidor-teste) on the test database:
// its resident memory once K sessions are connected (idle), after N calls of TSMTeste.Eco with an
// argument of S bytes (it answers the argument, so every answer is about S bytes), after some
// seconds without calls,
// and the same once more for a second round. Prints one markdown row per allocator, with the calls/s
// of each round.
//
//   bench_answer_memory [--calls N] [--sessions K] [--size S] [--idle SECONDS] [--rest]
//                       [--allocators glibc,mmap-threshold,arena-max,trim,jemalloc,jemalloc-bg,mimalloc]
//
// Defaults: 200 calls over 8 sessions of the TCP transport, 1 MB, 10 s. --rest calls over REST
// (POST …/%22Eco%22/ with the argument as the body) instead. The allocators:
//   glibc           the system's malloc as it is
//   mmap-threshold  glibc with GLIBC_TUNABLES=glibc.malloc.mmap_threshold=262144 (a fixed threshold:
//                   every block of 256 KB or more is its own mapping, given back when freed)
//   arena-max       glibc with GLIBC_TUNABLES=glibc.malloc.arena_max=2
//   trim            glibc with bench_trim_shim preloaded: malloc_trim(0) after every free of 256 KB or more
//   jemalloc        LD_PRELOAD of libjemalloc.so.2 (skipped when not installed)
//   jemalloc-bg     the same with MALLOC_CONF=background_thread:true (frees while idle)
//   mimalloc        LD_PRELOAD of libmimalloc.so.2 (skipped when not installed)
//
// Needs the test database's settings (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/Carga.h"
#include "bench/peer/Consulta.h"
#include "tests/support/ServerProcess.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

struct Alocador {
    std::string nome;
    std::vector<std::string> ambiente;
    std::string biblioteca; // must exist, else the allocator is skipped
};

std::vector<Alocador> Alocadores()
{
    const std::string jemalloc = "/usr/lib/x86_64-linux-gnu/libjemalloc.so.2";
    const std::string mimalloc = "/usr/lib/x86_64-linux-gnu/libmimalloc.so.2";
    return {
        {"glibc", {}, ""},
        {"mmap-threshold", {"GLIBC_TUNABLES=glibc.malloc.mmap_threshold=262144"}, ""},
        {"arena-max", {"GLIBC_TUNABLES=glibc.malloc.arena_max=2"}, ""},
        {"trim", {"LD_PRELOAD=" BENCH_TRIM_SHIM_PATH}, BENCH_TRIM_SHIM_PATH},
        {"jemalloc", {"LD_PRELOAD=" + jemalloc}, jemalloc},
        {"jemalloc-bg", {"LD_PRELOAD=" + jemalloc, "MALLOC_CONF=background_thread:true"}, jemalloc},
        {"mimalloc", {"LD_PRELOAD=" + mimalloc}, mimalloc},
    };
}

// One session's large call: the answer's size, 0 when it is not the echo expected.
class Chamador {
public:
    Chamador(int porta, bool rest, int indice) : rest_(rest)
    {
        if (rest) {
            http_ = std::make_unique<carga::SessaoHttp>(porta + 100, carga::kUsuarioRest, carga::kSenhaRest);
            http_->Get("/datasnap/rest/TSMEvento/Seccionamento_UF/0012");
        } else {
            tcp_ = std::make_unique<carga::Quadros>(porta);
            tcp_->Trocar(carga::Connect("MEMORIA-" + std::to_string(indice)));
            tcp_->Trocar(R"({"execute":{"TSMEvento.Seccionamento_UF":["0012"]}})");
        }
    }
    std::size_t Chamar(const std::string& argumento)
    {
        if (rest_) {
            const auto& r = http_->Get("/datasnap/rest/TSMTeste/%22Eco%22/", "\"" + argumento + "\"");
            return r.result_int() == 200 && r.body().size() > argumento.size() ? r.body().size() : 0;
        }
        const std::string& r = tcp_->Trocar(R"({"execute":{"TSMTeste.Eco":[")" + argumento + "\"]}}");
        return r.compare(0, 10, R"({"result":)") == 0 && r.size() > argumento.size() ? r.size() : 0;
    }

private:
    bool rest_;
    std::unique_ptr<carga::SessaoHttp> http_;
    std::unique_ptr<carga::Quadros> tcp_;
};

struct Rodada {
    double porSegundo = 0;
    int falhas = 0;
    bool parou = false; // a call did not come back in time
};

// N calls spread over the sessions, all at once; gives up after `limite`.
Rodada Rodar(std::vector<std::unique_ptr<Chamador>>& sessoes, int chamadas, const std::string& argumento,
             std::chrono::seconds limite)
{
    std::atomic<int> feitas{0}, falhas{0}, prontas{0};
    const auto inicio = Clock::now();
    std::vector<std::thread> threads;
    const int k = static_cast<int>(sessoes.size());
    for (int s = 0; s < k; ++s)
        threads.emplace_back([&, s] {
            const int minhas = chamadas / k + (s < chamadas % k ? 1 : 0);
            for (int i = 0; i < minhas; ++i) {
                try {
                    if (sessoes[static_cast<std::size_t>(s)]->Chamar(argumento) == 0) ++falhas;
                } catch (const std::exception&) {
                    ++falhas;
                }
                ++feitas;
            }
            ++prontas;
        });
    Rodada r;
    while (prontas < k && Clock::now() - inicio < limite) std::this_thread::sleep_for(5ms);
    r.porSegundo = feitas / std::chrono::duration<double>(Clock::now() - inicio).count();
    r.falhas = falhas;
    if (prontas < k) {
        // A stalled answer: the threads stay blocked; the program ends after printing.
        r.parou = true;
        for (auto& t : threads) t.detach();
        std::fprintf(stderr, "stalled: %d of %d calls answered after %llds\n", feitas.load(), chamadas,
                     static_cast<long long>(limite.count()));
        return r;
    }
    for (auto& t : threads) t.join();
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    int chamadas = 200, sessoes = 8, ociosoS = 10;
    std::size_t tamanho = 1u << 20;
    bool rest = false;
    std::vector<std::string> escolhidos;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rest") {
            rest = true;
        } else if (i + 1 < argc && a == "--calls") {
            chamadas = std::stoi(argv[++i]);
        } else if (i + 1 < argc && a == "--sessions") {
            sessoes = std::stoi(argv[++i]);
        } else if (i + 1 < argc && a == "--size") {
            tamanho = std::stoul(argv[++i]);
        } else if (i + 1 < argc && a == "--idle") {
            ociosoS = std::stoi(argv[++i]);
        } else if (i + 1 < argc && a == "--allocators") {
            std::stringstream ss(argv[++i]);
            for (std::string n; std::getline(ss, n, ',');) escolhidos.push_back(n);
        } else {
            std::fprintf(stderr, "usage: bench_answer_memory [--calls N] [--sessions K] [--size S] [--idle SECONDS] [--rest]\n"
                                 "                           [--allocators glibc,mmap-threshold,arena-max,trim,jemalloc,jemalloc-bg,mimalloc]\n");
            return 2;
        }
    }
    carga::SemearConsulta();
    const std::string argumento(tamanho, 'x');

    // The server of the allocator being measured, for Ctrl-C and for a stalled call.
    std::mutex mutex;
    e2e::Servidor* atual = nullptr;
    auto encerrar = [&] {
        std::lock_guard lock(mutex);
        if (!atual) return;
        carga::Encerrar(atual->Process->Pid());
        std::error_code ec;
        std::filesystem::remove_all(atual->Home.Path(), ec);
    };
    carga::TerminarJunto(encerrar);

    std::printf("korvane-servidor's resident memory (MB) around %d calls with answers of %zu bytes over %d %s sessions;\n"
                "idle: %d s without calls. calls/s of each round.\n\n",
                chamadas, tamanho, sessoes, rest ? "REST" : "TCP", ociosoS);
    std::printf("| allocator | connected | after round 1 | idle | after round 2 | idle | round 1 calls/s | round 2 calls/s |\n"
                "|---|---:|---:|---:|---:|---:|---:|---:|\n");
    std::fflush(stdout);
    for (const Alocador& a : Alocadores()) {
        if (!escolhidos.empty() && std::find(escolhidos.begin(), escolhidos.end(), a.nome) == escolhidos.end()) continue;
        struct stat st{};
        if (!a.biblioteca.empty() && stat(a.biblioteca.c_str(), &st) != 0) {
            std::printf("| %s | not installed | | | | | | |\n", a.nome.c_str());
            continue;
        }
        std::unique_ptr<e2e::Servidor> servidor;
        {
            carga::Ambiente ambiente(a.ambiente);
            servidor = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_TESTE_PATH);
        }
        {
            std::lock_guard lock(mutex);
            atual = servidor.get();
        }
        const int pid = servidor->Process->Pid();
        std::vector<std::unique_ptr<Chamador>> chamadores;
        try {
            for (int s = 0; s < sessoes; ++s) chamadores.push_back(std::make_unique<Chamador>(servidor->TcpPort, rest, s));
        } catch (const std::exception& e) {
            // E.g. a preloaded allocator the server's build refuses (a sanitizer's runtime must come first).
            std::printf("| %s | did not start: %s | | | | | | |\n", a.nome.c_str(), e.what());
            std::fflush(stdout);
            std::lock_guard lock(mutex);
            atual = nullptr;
            servidor.reset();
            continue;
        }
        std::this_thread::sleep_for(1s);
        const double conectado = carga::RssDoProcesso(pid);
        double rss[4] = {};
        Rodada rodadas[2];
        for (int r = 0; r < 2; ++r) {
            rodadas[r] = Rodar(chamadores, chamadas, argumento, 120s);
            if (rodadas[r].parou) {
                std::printf("| %s | %.0f | stalled | | | | | |\n", a.nome.c_str(), conectado);
                std::fflush(stdout);
                encerrar();
                std::_Exit(1);
            }
            rss[2 * r] = carga::RssDoProcesso(pid);
            std::this_thread::sleep_for(std::chrono::seconds(ociosoS));
            rss[2 * r + 1] = carga::RssDoProcesso(pid);
        }
        std::printf("| %s | %.0f | %.0f | %.0f | %.0f | %.0f | %.0f | %.0f |%s\n", a.nome.c_str(), conectado, rss[0], rss[1],
                    rss[2], rss[3], rodadas[0].porSegundo, rodadas[1].porSegundo,
                    rodadas[0].falhas + rodadas[1].falhas ? " failed calls" : "");
        std::fflush(stdout);
        chamadores.clear();
        std::lock_guard lock(mutex);
        atual = nullptr;
        servidor.reset();
    }
    return 0;
}
