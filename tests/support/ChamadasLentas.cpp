/*
 * Loads a running server with two kinds of client threads and compares how the fast ones fare with
 * and without the slow ones. MedirChamadasLentas starts a Rapidos group that keeps calling
 * throughout, and uses its Medir switch to choose which stretch of time is recorded. It then holds
 * the slow sessions at a gate until all are connected, opens the gate, and samples the server's
 * thread count while they sleep. Resumir turns the latencies of each phase into percentiles.
 */
#include "tests/support/ChamadasLentas.h"

#include "tests/support/PdvClientes.h"
#include "tests/support/Processo.h"
#include "tests/support/RawClients.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace e2e {

using korvane::test::ThreadsDoProcesso;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// Sorts the caller's vector in place. With no successful calls the times stay 0 and only the
// failures are reported.
Latencias Resumir(std::vector<double>& ms, long falhas)
{
    Latencias l;
    l.Chamadas = static_cast<long>(ms.size());
    l.Falhas = falhas;
    if (ms.empty()) return l;
    std::sort(ms.begin(), ms.end());
    // Takes the sample at index q times the size, rounded down: for 50 samples, P50 is index 25
    // and P99 is index 49 (from 49.5), the slowest. The clamp would matter for q = 1.
    auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
    l.P50 = at(0.50);
    l.P99 = at(0.99);
    l.Max = ms.back();
    return l;
}

// Fast clients calling TSMTeste.Eco until `parar`, each on a connection of its own kept open.
class Rapidos {
public:
    Rapidos(int n, int tcpPort, int httpPort, const std::string& senha) : parar_(false)
    {
        // Even indexes use TCP and odd ones REST. Capturing by copy gives each thread its own
        // password string, independent of the caller's argument.
        for (int i = 0; i < n; ++i)
            threads_.emplace_back([=, this] { Cliente(i % 2 == 0, tcpPort, httpPort, senha); });
    }
    ~Rapidos() { Parar(); }
    // Turning it on discards what was recorded before, so each phase starts from zero; turning it
    // off keeps the results.
    void Medir(bool on)
    {
        std::lock_guard lock(mutex_);
        if (on) {
            ms_.clear();
            falhas_ = 0;
        }
        medindo_ = on;
    }
    Latencias Resultado()
    {
        std::lock_guard lock(mutex_);
        // Resumir sorts what it gets, so it works on a copy and ms_ stays in arrival order.
        std::vector<double> copia = ms_;
        return Resumir(copia, falhas_);
    }
    void Parar()
    {
        // Clients see the flag between calls, so joining can last as long as a call in progress.
        // The joinable check lets the destructor call this again after an explicit stop.
        parar_ = true;
        for (auto& t : threads_)
            if (t.joinable()) t.join();
    }

private:
    // Calls finishing outside a measured stretch are dropped, which keeps connection and warm-up
    // out of the figures. A failed call adds to the count but not to the latencies.
    void Registrar(double ms, bool ok)
    {
        std::lock_guard lock(mutex_);
        if (!medindo_) return;
        if (ok) ms_.push_back(ms);
        else ++falhas_;
    }
    void Cliente(bool tcp, int tcpPort, int httpPort, const std::string& senha)
    {
        try {
            std::unique_ptr<RawTcp> t;
            std::unique_ptr<KeepAliveHttp> h;
            if (tcp) {
                t = std::make_unique<RawTcp>(tcpPort);
                if (!t->Exchange(ConnectMessage(Pdv("RAPIDO", "")), 10s)) return;
            } else {
                h = std::make_unique<KeepAliveHttp>(httpPort, Basic("web", senha));
            }
            std::string body;
            while (!parar_) {
                const auto t0 = Clock::now();
                bool ok;
                if (tcp) {
                    auto r = t->Exchange(ExecuteMessage("TSMTeste.Eco", bj::array{"rapido"}), 10s);
                    ok = r && r->as_object().contains("result");
                } else {
                    ok = h->Get("/datasnap/rest/TSMTeste/Eco/rapido", body, 10s) == 200;
                }
                Registrar(std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), ok);
                // The client leaves after its first failed call, so it adds at most one failure
                // and no further load.
                if (!ok) return;
                std::this_thread::sleep_for(1ms); // a point of sale does not call back to back
            }
        } catch (...) {
            Registrar(0, false);
        }
    }

    std::atomic<bool> parar_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::vector<double> ms_;
    long falhas_ = 0;
    bool medindo_ = false;
};

} // namespace

ResultadoLentas MedirChamadasLentas(int tcpPort, int httpPort, int pid, const std::string& senha,
                                    const OpcoesLentas& opcoes)
{
    ResultadoLentas r;
    // Taken before any client of this scenario connects, as the baseline for the fall at the end.
    r.ThreadsAntes = ThreadsDoProcesso(pid);
    Rapidos rapidos(opcoes.Rapidos, tcpPort, httpPort, senha);
    std::this_thread::sleep_for(500ms); // connected and warm
    rapidos.Medir(true);
    std::this_thread::sleep_for(opcoes.Medida);
    r.Ocioso = rapidos.Resultado();

    // The slow sessions connect first, then all go into their calls together.
    std::atomic<long> concluidas{0}, falhas{0};
    // prontas counts the sessions that are connected and waiting; ja is the gate that releases
    // them together.
    std::atomic<int> prontas{0};
    std::atomic<bool> ja{false};
    std::vector<std::thread> lentas;
    const long ms = static_cast<long>(opcoes.Duracao.count());
    for (int i = 0; i < opcoes.Lentas; ++i) {
        // i is copied because the loop goes on changing it. The rest is captured by reference, so
        // these threads must be joined before the function returns.
        lentas.emplace_back([&, i] {
            try {
                std::unique_ptr<RawTcp> t;
                std::unique_ptr<KeepAliveHttp> h;
                std::string body;
                if (i % 2 == 0) {
                    t = std::make_unique<RawTcp>(tcpPort);
                    t->Exchange(ConnectMessage(Pdv("LENTO", "")), 10s);
                } else {
                    h = std::make_unique<KeepAliveHttp>(httpPort, Basic("web", senha));
                    h->Get("/datasnap/rest/TSMTeste/Eco/ola", body, 10s); // the session, before the slow call
                }
                ++prontas;
                while (!ja) std::this_thread::sleep_for(1ms);
                // The call sleeps for the whole duration by design, so the timeout adds 10 s to
                // it: 13 s with the default of 3 s.
                const auto limite = opcoes.Duracao + 10s;
                bool ok;
                if (t) {
                    auto a = t->Exchange(ExecuteMessage("TSMTeste.Dormir", bj::array{ms}), limite);
                    ok = a && a->as_object().contains("result");
                } else {
                    ok = h->Get("/datasnap/rest/TSMTeste/Dormir/" + std::to_string(ms), body, limite) == 200;
                }
                (ok ? concluidas : falhas)++;
            } catch (...) {
                ++falhas;
            }
        });
    }
    while (prontas < opcoes.Lentas) std::this_thread::sleep_for(1ms);
    // Clears the idle phase's samples just before the gate opens, so the second result starts with
    // the slow calls.
    rapidos.Medir(true);
    ja = true;
    const auto inicio = Clock::now();
    while (Clock::now() - inicio < opcoes.Duracao) {
        // Sampled about every 50 ms, so a shorter spike can be missed.
        r.ThreadsPico = std::max(r.ThreadsPico, ThreadsDoProcesso(pid));
        std::this_thread::sleep_for(50ms);
    }
    // Read before the joins, so fast calls made after the slow period do not improve the figures.
    r.ComLentas = rapidos.Resultado();
    rapidos.Medir(false);
    for (auto& t : lentas) t.join();
    rapidos.Parar();
    r.LentasConcluidas = concluidas;
    r.LentasFalhas = falhas;

    const auto fim = Clock::now();
    while (Clock::now() - fim < opcoes.EsperaThreads) {
        r.ThreadsDepois = ThreadsDoProcesso(pid);
        // Four threads above the baseline still count as fallen: from 20 before, 24 ends the wait.
        // Otherwise the loop runs until EsperaThreads and the last sample is kept.
        if (r.ThreadsDepois <= r.ThreadsAntes + 4) break;
        std::this_thread::sleep_for(250ms);
    }
    // When the count never falls, this comes out at about EsperaThreads, so it has to be read
    // together with ThreadsDepois.
    r.SegundosAteCair = std::chrono::duration<double>(Clock::now() - fim).count();
    return r;
}

} // namespace e2e
