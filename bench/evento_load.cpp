// Load test of one agency look-up: korvane-servidor on the test database, called over REST by 1, 16
// and 64 concurrent sessions (each a keep-alive connection that keeps its dssession), beside the
// same SELECT run straight on MariaDB through Connector/C with as many connections. Prints
// requests/s of both, their ratio, and the CPU time each program spent per request (server,
// database, load driver) with the share of the machine the hypervisor took (steal).
//
//   bench_evento_load [--requests N] [--sessions 1,16,64] [--pin] [--db-pid P]
//
// Default 100000 requests per level (much fewer measure mostly the warm-up). The three programs
// share the machine's CPUs, so the figures measure their contention as much as the server's cost;
// --pin gives the database, the server and the load driver CPUs of their own (as if each had its
// own host) and puts the database's threads back on every CPU afterwards. The database's process is read from KORVANE_DB_DIR/mysqld.pid (what
// scripts/db writes) or --db-pid; without it its CPU time is not shown and --pin leaves it alone.
//
// Needs the test database's settings (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <mysql.h>

#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <latch>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// The statement of TSMEvento.SeccionamentoSetText without a Filtro.
const char* const kSql =
    "SELECT Seccionamento.Id, Seccionamento.Nome, Seccionamento.Codigo, Localidade.Nome AS Localidade,"
    " UF.Sigla AS UF, Pais.Nome AS Pais"
    " FROM Seccionamento"
    " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    " JOIN UF ON UF.Id = Localidade.UF_Id"
    " JOIN PaisRegiao ON PaisRegiao.Id = UF.PaisRegiao_Id"
    " JOIN Pais ON Pais.Id = PaisRegiao.Pais_Id"
    " WHERE Seccionamento.Codigo = ?";
const char* const kTarget = "/datasnap/rest/TSMEvento/SeccionamentoSetText/12//";

void Dados()
{
    korvane::test::ExecRaw(
        "DELETE FROM Parametro WHERE Nome IN ('DataSnapWebUser', 'DataSnapWebPassword');"
        "INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebUser', 'carga'), ('DataSnapWebPassword', 'SenhaDeCarga');"
        "DELETE FROM Pais; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento;"
        "INSERT INTO Pais VALUES (1, 'Brasil'); INSERT INTO PaisRegiao VALUES (1, 1, 'Brasil');"
        "INSERT INTO UF (Id, Nome, Sigla, TimeZone, Pais_Id, PaisRegiao_Id) VALUES (1, 'Paraná', 'PR', -180, 1, 1);"
        "INSERT INTO Localidade VALUES (1, 'Curitiba', 1);"
        "INSERT INTO Seccionamento (Id, Codigo, Nome, Tipo, Localidade_Id) VALUES"
        " (12, '0012', 'Rodoviária de Curitiba', 'Agência Própria', 1)");
}

// One REST session: a keep-alive connection that authenticates with Basic on its first call and
// sends the Pragma's dssession afterwards. The connection and that first call come before `pronto`.
void SessaoRest(int port, int requests, std::atomic<int>& falhas, std::latch& pronto)
{
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    socket.set_option(tcp::no_delay(true));
    beast::flat_buffer buffer;
    std::string sessao;
    auto chamar = [&] {
        http::request<http::empty_body> req{http::verb::get, kTarget, 11};
        req.set(http::field::host, "127.0.0.1");
        if (sessao.empty()) req.set(http::field::authorization, e2e::Basic("carga", "SenhaDeCarga"));
        else req.set(http::field::pragma, "dssession=" + sessao);
        http::write(socket, req);
        http::response<http::string_body> res;
        http::read(socket, buffer, res);
        if (res.result_int() != 200 || res.body().size() < 100) ++falhas;
        if (sessao.empty()) {
            std::string pragma(res[http::field::pragma]);
            auto a = pragma.find("dssession="), b = pragma.find(',');
            if (a != std::string::npos) sessao = pragma.substr(a + 10, b == std::string::npos ? b : b - a - 10);
        }
    };
    chamar();
    pronto.arrive_and_wait();
    for (int i = 0; i < requests; ++i) chamar();
}

// The same statement on one direct connection, prepared once (before `pronto`), every row fetched
// each time.
void SessaoDireta(int requests, std::atomic<int>& falhas, std::latch& pronto)
{
    const auto& db = korvane::test::TestDb();
    MYSQL* m = mysql_init(nullptr);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, db.host.c_str(), db.user.c_str(), db.password.c_str(), "ZGV",
                            static_cast<unsigned>(db.port), nullptr, CLIENT_FOUND_ROWS))
        throw std::runtime_error(mysql_error(m));
    MYSQL_STMT* st = mysql_stmt_init(m);
    if (mysql_stmt_prepare(st, kSql, std::strlen(kSql))) throw std::runtime_error(mysql_stmt_error(st));
    char codigo[] = "0012";
    unsigned long codigoLen = 4;
    MYSQL_BIND param{};
    param.buffer_type = MYSQL_TYPE_STRING;
    param.buffer = codigo;
    param.length = &codigoLen;
    mysql_stmt_bind_param(st, &param);
    std::vector<MYSQL_BIND> cols(6);
    std::vector<std::vector<char>> bufs(6, std::vector<char>(256));
    std::vector<unsigned long> lens(6);
    std::vector<my_bool> nulls(6);
    for (int c = 0; c < 6; ++c) {
        cols[c].buffer_type = MYSQL_TYPE_STRING;
        cols[c].buffer = bufs[c].data();
        cols[c].buffer_length = bufs[c].size();
        cols[c].length = &lens[c];
        cols[c].is_null = &nulls[c];
    }
    mysql_stmt_bind_result(st, cols.data());
    pronto.arrive_and_wait();
    for (int i = 0; i < requests; ++i) {
        if (mysql_stmt_execute(st) || mysql_stmt_store_result(st)) {
            ++falhas;
            continue;
        }
        int rows = 0;
        while (mysql_stmt_fetch(st) == 0) ++rows;
        if (rows != 1) ++falhas;
        mysql_stmt_free_result(st);
    }
    mysql_stmt_close(st);
    mysql_close(m);
}

// CPU seconds (user + system) a process has used, from /proc/<pid>/stat; nullopt when unreadable.
std::optional<double> CpuDoProcesso(int pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    if (pid <= 0 || !std::getline(f, linha)) return std::nullopt;
    // The fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream in(linha.substr(linha.rfind(')') + 2));
    std::string campo;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> campo; ++i) {
        if (i == 14) utime = std::stoull(campo);
        if (i == 15) stime = std::stoull(campo);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double CpuDesteProcesso()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(r.ru_utime) + s(r.ru_stime);
}

// Total and stolen ticks of the machine, from /proc/stat.
std::pair<double, double> TicksDaMaquina()
{
    std::ifstream f("/proc/stat");
    std::string cpu;
    double total = 0, steal = 0, v = 0;
    f >> cpu;
    for (int i = 0; i < 8 && f >> v; ++i) {
        total += v;
        if (i == 7) steal = v;
    }
    return {total, steal};
}

// Puts every thread of a process on the given CPUs (threads created later inherit their creator's).
void Fixar(int pid, const cpu_set_t& cpus)
{
    DIR* d = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (!d) return;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') sched_setaffinity(std::atoi(e->d_name), sizeof cpus, &cpus);
    closedir(d);
}

cpu_set_t Cpus(int primeira, int quantas)
{
    cpu_set_t s;
    CPU_ZERO(&s);
    for (int i = primeira; i < primeira + quantas; ++i) CPU_SET(i, &s);
    return s;
}

int PidDoBanco(int informado)
{
    if (informado > 0) return informado;
    const char* dir = std::getenv("KORVANE_DB_DIR");
    if (!dir) return 0;
    std::ifstream f(std::string(dir) + "/mysqld.pid");
    int pid = 0;
    f >> pid;
    return pid;
}

// Requests/s of one run, and the CPU time per request (µs) of the server, the database and this
// program, with the share of the machine's time stolen by the hypervisor.
struct Medida {
    double porSegundo = 0;
    std::optional<double> servidor, banco;
    double cliente = 0;
    double steal = 0;
};

template <class Fn>
Medida Medir(int sessoes, int requests, int pidServidor, int pidBanco, Fn sessao)
{
    // Every session connects first; the clock starts once all of them are ready.
    std::latch pronto(sessoes + 1);
    std::vector<std::thread> threads;
    for (int s = 0; s < sessoes; ++s)
        threads.emplace_back([&, s] { sessao(requests / sessoes + (s < requests % sessoes ? 1 : 0), pronto); });
    pronto.arrive_and_wait();
    const auto s0 = CpuDoProcesso(pidServidor), b0 = CpuDoProcesso(pidBanco);
    const double c0 = CpuDesteProcesso();
    const auto m0 = TicksDaMaquina();
    const auto inicio = Clock::now();
    for (auto& t : threads) t.join();
    const double segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
    const auto s1 = CpuDoProcesso(pidServidor), b1 = CpuDoProcesso(pidBanco);
    const auto m1 = TicksDaMaquina();
    Medida m;
    m.porSegundo = requests / segundos;
    const double us = 1e6 / requests;
    if (s0 && s1) m.servidor = (*s1 - *s0) * us;
    if (b0 && b1) m.banco = (*b1 - *b0) * us;
    m.cliente = (CpuDesteProcesso() - c0) * us;
    if (m1.first > m0.first) m.steal = 100.0 * (m1.second - m0.second) / (m1.first - m0.first);
    return m;
}

std::string Us(const std::optional<double>& v)
{
    char b[32];
    if (!v) return "-";
    std::snprintf(b, sizeof b, "%.0f", *v);
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    int requests = 100000;
    std::vector<int> niveis{1, 16, 64};
    bool fixar = false;
    int pidInformado = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pin") {
            fixar = true;
            continue;
        }
        if (i + 1 >= argc) a = "?";
        ++i;
        if (a == "--db-pid") {
            pidInformado = std::stoi(argv[i]);
        } else if (a == "--requests") {
            requests = std::stoi(argv[i]);
        } else if (a == "--sessions") {
            niveis.clear();
            std::stringstream ss(argv[i]);
            for (std::string n; std::getline(ss, n, ',');) niveis.push_back(std::stoi(n));
        } else {
            std::fprintf(stderr, "usage: bench_evento_load [--requests N] [--sessions 1,16,64] [--pin] [--db-pid P]\n");
            return 2;
        }
    }

    Dados();
    e2e::Servidor servidor(KORVANE_SERVIDOR_PATH);
    if (!servidor.Process->Running()) {
        std::fprintf(stderr, "the server did not start:\n%s\n", servidor.Process->Stderr().c_str());
        return 1;
    }

    const int pidServidor = servidor.Process->Pid();
    const int pidBanco = PidDoBanco(pidInformado);

    // With --pin: a quarter of the CPUs (rounded up) for this program, the rest halved between the
    // database and the server. The database's threads go back to every CPU on the way out.
    const int ncpu = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    struct Restaurar {
        int pid = 0;
        int ncpu = 0;
        ~Restaurar()
        {
            if (pid > 0) Fixar(pid, Cpus(0, ncpu));
        }
    } restaurar;
    std::string disposicao = "all programs share the machine's " + std::to_string(ncpu) + " CPUs";
    if (fixar) {
        const int cli = (ncpu + 3) / 4, db = (ncpu - cli) / 2, srv = ncpu - cli - db;
        if (pidBanco <= 0 || db < 1 || srv < 1) {
            std::fprintf(stderr, "--pin needs at least 3 CPUs and the database's process (KORVANE_DB_DIR or --db-pid)\n");
            return 2;
        }
        restaurar.pid = pidBanco;
        restaurar.ncpu = ncpu;
        Fixar(pidBanco, Cpus(0, db));
        Fixar(pidServidor, Cpus(db, srv));
        const cpu_set_t proprios = Cpus(db + srv, cli);
        sched_setaffinity(0, sizeof proprios, &proprios);
        disposicao = "pinned: database " + std::to_string(db) + " CPUs, server " + std::to_string(srv) +
                     ", load driver " + std::to_string(cli);
    }

    std::printf("agency look-up TSMEvento.SeccionamentoSetText, %d requests per level, %s\n", requests,
                disposicao.c_str());
    std::printf("CPU time per request in microseconds: over REST of the server, the database and this driver;\n"
                "direct of the database and this driver. steal: the machine's time taken by the hypervisor.\n");
    std::printf("%8s %10s %10s %6s %6s %8s %8s %8s %8s %8s %6s\n", "sessions", "REST/s", "direct/s", "ratio", "failed",
                "srv_us", "db_us", "drv_us", "db_us", "drv_us", "steal");
    for (int n : niveis) {
        std::atomic<int> falhas{0};
        auto rest = [&](int k, std::latch& pronto) { SessaoRest(servidor.HttpPort, k, falhas, pronto); };
        auto direto = [&](int k, std::latch& pronto) { SessaoDireta(k, falhas, pronto); };
        // A short warm-up of both, then the measured runs.
        Medir(n, n * 20, 0, 0, rest);
        Medir(n, n * 20, 0, 0, direto);
        falhas = 0;
        const Medida r = Medir(n, requests, pidServidor, pidBanco, rest);
        const Medida d = Medir(n, requests, pidServidor, pidBanco, direto);
        std::printf("%8d %10.0f %10.0f %5.0f%% %6d %8s %8s %8.0f %8s %8.0f %5.0f%%\n", n, r.porSegundo,
                    d.porSegundo, 100.0 * r.porSegundo / d.porSegundo, falhas.load(), Us(r.servidor).c_str(),
                    Us(r.banco).c_str(), r.cliente, Us(d.banco).c_str(), d.cliente, (r.steal + d.steal) / 2);
        std::fflush(stdout);
    }
    return 0;
}
