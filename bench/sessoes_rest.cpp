// What live sessions cost the server: session-less REST calls (each leaves a session for the
// session time-out) in three blocks, the median call and a fresh TCP connect of each block side by
// side (the last block's within 1.2× of the first's), the resident memory per idle session, and the
// time the server takes to stop with that many sessions alive (within 5 s).
//
//   bench_sessoes_rest [--block N] [--sessions TOTAL] [--threads T]
//
// Defaults: blocks of 10 000 calls over 8 keep-alive connections, 100 000 sessions at the stop.
// Needs the test database's settings (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/Carga.h"
#include "bench/peer/Consulta.h"

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// A keep-alive HTTP connection whose every call carries the credentials and no session: each call
// opens a session of its own on the server.
class SemSessao {
public:
    explicit SemSessao(int port) : socket_(io_), basic_(e2e::Basic(carga::kUsuarioRest, carga::kSenhaRest))
    {
        socket_.connect({carga::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        socket_.set_option(carga::tcp::no_delay(true));
    }
    bool Chamar()
    {
        namespace http = carga::http;
        http::request<http::empty_body> req{http::verb::get, "/datasnap/rest/TSMEvento/Seccionamento_UF/0012", 11};
        req.set(http::field::host, "127.0.0.1");
        req.set(http::field::authorization, basic_);
        http::write(socket_, req);
        http::response<http::string_body> res;
        http::read(socket_, buffer_, res);
        return res.result_int() == 200 && res.body() == "\"PR\"";
    }

private:
    carga::asio::io_context io_;
    carga::tcp::socket socket_;
    carga::beast::flat_buffer buffer_;
    std::string basic_;
};

double Mediana(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Bloco {
    double medianaMs = 0;
    int falhas = 0;
};

// `chamadas` session-less calls over the connections at once; the median of each call's time.
Bloco Rodar(std::vector<std::unique_ptr<SemSessao>>& conexoes, int chamadas)
{
    std::vector<std::vector<double>> tempos(conexoes.size());
    std::atomic<int> falhas{0};
    std::vector<std::thread> threads;
    const int k = static_cast<int>(conexoes.size());
    for (int c = 0; c < k; ++c)
        threads.emplace_back([&, c] {
            const int minhas = chamadas / k + (c < chamadas % k ? 1 : 0);
            auto& t = tempos[static_cast<std::size_t>(c)];
            t.reserve(static_cast<std::size_t>(minhas));
            for (int i = 0; i < minhas; ++i) {
                const auto t0 = Clock::now();
                bool ok = false;
                try {
                    ok = conexoes[static_cast<std::size_t>(c)]->Chamar();
                } catch (const std::exception&) {
                }
                t.push_back(Ms(Clock::now() - t0));
                if (!ok) ++falhas;
            }
        });
    for (auto& t : threads) t.join();
    std::vector<double> todos;
    for (auto& t : tempos) todos.insert(todos.end(), t.begin(), t.end());
    return {Mediana(std::move(todos)), falhas.load()};
}

// The median time of a fresh point of sale's TCP connect message, over `vezes` connects.
double ConnectTcp(int port, int vezes)
{
    std::vector<double> t;
    for (int i = 0; i < vezes; ++i) {
        const auto t0 = Clock::now();
        carga::Quadros q(port);
        q.Trocar(carga::Connect("SESSOES-" + std::to_string(i)));
        t.push_back(Ms(Clock::now() - t0));
    }
    return Mediana(std::move(t));
}

} // namespace

int main(int argc, char** argv)
{
    int bloco = 10000, total = 100000, threads = 8;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 < argc && a == "--block") bloco = std::stoi(argv[++i]);
        else if (i + 1 < argc && a == "--sessions") total = std::stoi(argv[++i]);
        else if (i + 1 < argc && a == "--threads") threads = std::stoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_sessoes_rest [--block N] [--sessions TOTAL] [--threads T]\n");
            return 2;
        }
    }
    carga::SemearConsulta();
    std::mutex mutex;
    e2e::Servidor* atual = nullptr;
    carga::TerminarJunto([&] {
        std::lock_guard lock(mutex);
        if (atual && atual->Process->Running()) carga::Encerrar(atual->Process->Pid());
    });
    auto servidor = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH);
    {
        std::lock_guard lock(mutex);
        atual = servidor.get();
    }
    const int pid = servidor->Process->Pid();
    std::vector<std::unique_ptr<SemSessao>> conexoes;
    for (int c = 0; c < threads; ++c) conexoes.push_back(std::make_unique<SemSessao>(servidor->HttpPort));
    Rodar(conexoes, threads * 20); // warm: the pool's connections, the caches
    const double rssInicio = carga::RssDoProcesso(pid);
    int sessoes = threads * 20;

    std::printf("Session-less REST calls (each leaves a session) over %d connections, in blocks of %d; a fresh TCP\n"
                "connect after each block (median of 50).\n\n"
                "| block | sessions alive after | median call ms | median TCP connect ms | failed |\n"
                "|---|---:|---:|---:|---:|\n",
                threads, bloco);
    std::fflush(stdout);
    std::vector<Bloco> blocos;
    std::vector<double> connects;
    for (int b = 0; b < 3; ++b) {
        blocos.push_back(Rodar(conexoes, bloco));
        sessoes += bloco;
        connects.push_back(ConnectTcp(servidor->TcpPort, 50));
        std::printf("| %d | %d | %.3f | %.3f | %d |\n", b + 1, sessoes, blocos.back().medianaMs, connects.back(),
                    blocos.back().falhas);
        std::fflush(stdout);
    }
    const double razao = blocos[0].medianaMs > 0 ? blocos[2].medianaMs / blocos[0].medianaMs : 0;
    const double razaoTcp = connects[0] > 0 ? connects[2] / connects[0] : 0;
    std::printf("\nlast block / first block: call %.2f×, TCP connect %.2f× (goal: at most 1.2×) %s\n", razao, razaoTcp,
                razao <= 1.2 && razaoTcp <= 1.2 ? "ok" : "OVER");

    int falhas = 0;
    const auto t0 = Clock::now();
    while (sessoes < total) {
        const int n = std::min(bloco, total - sessoes);
        falhas += Rodar(conexoes, n).falhas;
        sessoes += n;
    }
    const double segundos = std::chrono::duration<double>(Clock::now() - t0).count();
    std::this_thread::sleep_for(1s);
    const double rssFim = carga::RssDoProcesso(pid);
    std::printf("\n%d sessions alive (%d failed calls; the last %d calls at %.0f calls/s); resident memory %.0f MB -> "
                "%.0f MB: %.2f KB per idle session\n",
                sessoes, falhas, sessoes - 3 * bloco - threads * 20, (sessoes - 3 * bloco - threads * 20) / segundos,
                rssInicio, rssFim, (rssFim - rssInicio) * 1024.0 / std::max(1, sessoes - threads * 20));

    conexoes.clear();
    const auto parada = Clock::now();
    servidor->Process->Signal(SIGTERM);
    auto status = servidor->Process->WaitExit(120s);
    const double paradaS = std::chrono::duration<double>(Clock::now() - parada).count();
    std::printf("stop with %d sessions alive: %.2f s, status %s (goal: within 5 s) %s\n", sessoes, paradaS,
                status ? std::to_string(*status).c_str() : "still running after 120 s",
                status && paradaS <= 5 ? "ok" : "OVER");
    {
        std::lock_guard lock(mutex);
        atual = nullptr;
    }
    return 0;
}
