// Fast calls beside slow ones: korvane-servidor-teste on the test database, 64 clients making fast
// calls (TSMTeste.Eco, half over TCP, half over REST with keep-alive), first alone, then while 200
// other sessions (half TCP, half REST) are each inside a 3-second call (TSMTeste.Dormir, standing
// for calls that wait on outside services). Prints the fast calls' p50/p99 in both phases, side by
// side, and the server's thread count before, at the peak and after the slow calls end.
//
//   bench_chamadas_lentas [--fast N] [--slow M] [--ms D] [--max-threads T]
//
// --max-threads sets MaxThreadsChamadas (the cap of threads lent to calls; default the server's,
// 256): a cap below the number of slow calls shows what a fixed set of helpers would do.
// Needs the test database's settings (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "tests/support/ChamadasLentas.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    e2e::OpcoesLentas o;
    std::string maxThreads;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--fast") o.Rapidos = std::atoi(argv[i + 1]);
        else if (a == "--slow") o.Lentas = std::atoi(argv[i + 1]);
        else if (a == "--ms") o.Duracao = std::chrono::milliseconds(std::atoi(argv[i + 1]));
        else if (a == "--max-threads") maxThreads = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: bench_chamadas_lentas [--fast N] [--slow M] [--ms D] [--max-threads T]\n");
            return 2;
        }
    }
    rlimit lim{};
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0) {
        lim.rlim_cur = lim.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &lim);
    }
    e2e::ResetTables();
    e2e::Servidor server(KORVANE_SERVIDOR_TESTE_PATH, maxThreads.empty() ? "" : "MaxThreadsChamadas=" + maxThreads + "\n");
    auto r = e2e::MedirChamadasLentas(server.TcpPort, server.HttpPort, server.Process->Pid(), "Senha", o);
    std::printf("%d fast clients, %d slow calls of %lld ms%s\n\n", o.Rapidos, o.Lentas,
                static_cast<long long>(o.Duracao.count()),
                maxThreads.empty() ? "" : (", MaxThreadsChamadas=" + maxThreads).c_str());
    std::printf("| fast calls | calls | failures | p50 ms | p99 ms | max ms |\n|---|---|---|---|---|---|\n");
    std::printf("| alone | %ld | %ld | %.2f | %.2f | %.2f |\n", r.Ocioso.Chamadas, r.Ocioso.Falhas, r.Ocioso.P50,
                r.Ocioso.P99, r.Ocioso.Max);
    std::printf("| beside the slow calls | %ld | %ld | %.2f | %.2f | %.2f |\n\n", r.ComLentas.Chamadas,
                r.ComLentas.Falhas, r.ComLentas.P50, r.ComLentas.P99, r.ComLentas.Max);
    std::printf("slow calls done %ld, failed %ld; server threads: %d before, %d at the peak, %d %.1f s after they "
                "ended\n",
                r.LentasConcluidas, r.LentasFalhas, r.ThreadsAntes, r.ThreadsPico, r.ThreadsDepois, r.SegundosAteCair);
    return r.LentasFalhas == 0 && r.ComLentas.Falhas == 0 ? 0 : 1;
}
