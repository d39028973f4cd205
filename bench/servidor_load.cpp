// Load test of korvane-servidor: the test build of the server (korvane-servidor-teste) started on the
// test database in a temporary home, then driven by bench_rpc_load with idle point-of-sale TCP
// sessions and active REST clients calling the trivial method TSMTeste.Eco. bench_rpc_load prints
// calls/s, p50/p99 latency and the server process's thread count and resident memory.
//
//   bench_servidor_load [--idle N] [--clients M] [--calls K]      (defaults 1000, 64, 50000)
//
// Needs the test database's settings (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int main(int argc, char** argv)
{
    std::string idle = "1000", clients = "64", calls = "50000";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--idle") idle = argv[i + 1];
        else if (a == "--clients") clients = argv[i + 1];
        else if (a == "--calls") calls = argv[i + 1];
        else {
            std::fprintf(stderr, "usage: bench_servidor_load [--idle N] [--clients M] [--calls K]\n");
            return 2;
        }
    }

    // A thousand sessions need more descriptors than the usual soft limit; the server inherits it.
    rlimit lim{};
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0) {
        lim.rlim_cur = lim.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &lim);
    }

    const std::string password = "SenhaDeCarga";
    korvane::test::ExecRaw("DELETE FROM Parametro WHERE Nome IN ('DataSnapWebUser', 'DataSnapWebPassword'); "
                           "INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebUser', 'web'), "
                           "('DataSnapWebPassword', '" + password + "')");

    korvane::test::TempHome home;
    const int port = korvane::test::FreeServerPort();
    const std::string exe = KORVANE_SERVIDOR_TESTE_PATH;
    korvane::test::WriteText(home.File(fs::path(exe).stem().string() + ".ini"), korvane::test::TestDbIni(port));
    korvane::test::ServerProcess server(exe, {"--home", home.Path()}, home.Path());
    if (!korvane::test::WaitForText(home.ServiceLogFile(), "Servidor DataSnap iniciado com sucesso.", 15s)) {
        std::fprintf(stderr, "the server did not start:\n%s%s\n", korvane::test::ReadText(home.ServiceLogFile()).c_str(),
                     server.Stderr().c_str());
        return 1;
    }
    std::printf("korvane-servidor-teste: pid %d, TCP %d, HTTP %d\n", server.Pid(), port, port + 100);

    const std::string driver = (fs::read_symlink("/proc/self/exe").parent_path() / "bench_rpc_load").string();
    std::vector<std::string> args = {driver,        "--host",     "127.0.0.1",        "--tcp-port",
                                     std::to_string(port), "--http-port", std::to_string(port + 100),
                                     "--class",     "TSMTeste",   "--method",         "Eco",
                                     "--args",      "abc",        "--user",           "web",
                                     "--password",  password,     "--pid",            std::to_string(server.Pid()),
                                     "--idle",      idle,         "--clients",        clients,
                                     "--calls",     calls,        "--client-threads", "4"};
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, driver.c_str(), nullptr, nullptr, cargs.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", driver.c_str());
        return 1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);

    server.Signal(SIGTERM);
    auto exit = server.WaitExit(20s);
    std::printf("server stopped: %s\n", exit && *exit == 0 ? "cleanly" : "with an error");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
