#pragma once
// The slow-call scenario: clients making fast calls on a server, first alone, then while many other
// sessions (half over TCP, half over REST) are each inside a call that sleeps, standing for calls
// that wait on outside services. Measures the fast calls' latency in both phases and the server's
// thread count before, at the peak and once the slow calls are over. Shared by the end-to-end test
// and the benchmark.
#include <chrono>
#include <string>

namespace e2e {

struct OpcoesLentas {
    int Rapidos = 64;                               // clients of fast calls (half TCP, half REST)
    int Lentas = 200;                               // sessions inside a slow call at once
    std::chrono::milliseconds Duracao{3000};        // of each slow call
    std::chrono::milliseconds Medida{3000};         // of the idle phase's measurement
    std::chrono::milliseconds EsperaThreads{15000}; // for the thread count to fall back
};

struct Latencias {
    long Chamadas = 0, Falhas = 0;
    double P50 = 0, P99 = 0, Max = 0; // ms
};

struct ResultadoLentas {
    Latencias Ocioso;      // fast calls on the otherwise idle server
    Latencias ComLentas;   // fast calls while the slow ones run
    long LentasConcluidas = 0, LentasFalhas = 0;
    int ThreadsAntes = 0, ThreadsPico = 0, ThreadsDepois = 0;
    double SegundosAteCair = 0; // from the end of the slow calls to the thread count back near its start
};

// The server at tcpPort/httpPort (the test build, with TSMTeste) and its process id; REST with the
// web user "web" and password `senha`.
ResultadoLentas MedirChamadasLentas(int tcpPort, int httpPort, int pid, const std::string& senha,
                                    const OpcoesLentas& opcoes);

} // namespace e2e
