// Load test of one agency look-up (TSMEvento.SeccionamentoSetText) at 1, 16 and 64 concurrent
// sessions, on five paths: the same prepared SELECT straight on MariaDB through Connector/C (direct),
// bench_peer_server (the peer: a server that answers this look-up and does only what the answer needs)
// and korvane-servidor, each over REST and over the framed TCP transport. Every session is a
// keep-alive connection of its own (REST keeps its dssession); connecting and a warm-up come before
// the clock. For each path it prints requests/s, p50/p99 latency, the CPU time per request of the
// program that answered, of the database and of this load driver, and korvane-servidor's ratio to
// the peer: one markdown table per level.
//
//   bench_evento_load [--requests N] [--sessions 1,16,64] [--paths direct,peer-rest,server-rest,peer-tcp,server-tcp]
//                     [--pin] [--quick] [--db-pid P] [--server-env NAME=VALUE]...
//
// --requests: per path and level (default 100000, 10000 at one session; --quick 20000 and 2000).
// The programs share the machine's CPUs, so the figures measure their contention as much as their
// cost; --pin gives the database, the server (and the peer) and this driver CPUs of their own and
// puts the database's threads back on every CPU afterwards. The database's process is read from
// KORVANE_DB_DIR/mysqld.pid (what scripts/db writes) or --db-pid; without it its CPU time is not
// shown and --pin refuses. --server-env sets a variable for korvane-servidor only (an allocator's
// LD_PRELOAD, GLIBC_TUNABLES, …).
//
// At start-up the peer's answers are compared byte for byte with the server's (REST body and TCP
// frame); the run stops when they differ.
//
// Needs the test database's settings (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/Carga.h"
#include "bench/peer/Consulta.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <mysql.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

const std::string kTarget = "/datasnap/rest/TSMEvento/SeccionamentoSetText/12//";
const std::string kExecute = R"({"execute":{"TSMEvento.SeccionamentoSetText":["12",""]}})";
const char* const kUser = carga::kUsuarioRest;
const char* const kPassword = carga::kSenhaRest;

// What one session does: set itself up (connect, first call), then `chamar` once per request;
// `chamar` returns false on a wrong answer. The session ends with `fechar`.
struct Sessao {
    std::function<bool()> chamar;
    std::function<void()> fechar = [] {};
};
using Abrir = std::function<Sessao(int indice)>;

Sessao Rest(int port)
{
    auto s = std::make_shared<carga::SessaoHttp>(port, kUser, kPassword);
    return {[s] {
                const auto& r = s->Get(kTarget);
                return r.result_int() == 200 && r.body().size() > 100 && r.body().front() == '[';
            },
            [s] { s->Fechar(); }};
}

Sessao Tcp(int port, int indice)
{
    auto q = std::make_shared<carga::Quadros>(port);
    if (q->Trocar(carga::Connect("CARGA-" + std::to_string(indice))).find("\"session\"") == std::string::npos)
        throw std::runtime_error("connect refused");
    return {[q] {
        const std::string& r = q->Trocar(kExecute);
        return r.size() > 100 && r.compare(0, 12, R"({"result":[[)") == 0;
    }};
}

// The statement on one direct connection, prepared once, every row fetched each time.
Sessao Direta()
{
    struct Estado {
        MYSQL* m = nullptr;
        MYSQL_STMT* st = nullptr;
        char codigo[5] = "0012";
        unsigned long codigoLen = 4;
        MYSQL_BIND param{};
        std::vector<MYSQL_BIND> cols = std::vector<MYSQL_BIND>(6);
        std::vector<std::vector<char>> bufs = std::vector<std::vector<char>>(6, std::vector<char>(256));
        std::vector<unsigned long> lens = std::vector<unsigned long>(6);
        std::vector<my_bool> nulls = std::vector<my_bool>(6);
        ~Estado()
        {
            if (st) mysql_stmt_close(st);
            if (m) mysql_close(m);
        }
    };
    auto e = std::make_shared<Estado>();
    const auto& db = korvane::test::TestDb();
    e->m = mysql_init(nullptr);
    mysql_optionsv(e->m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(e->m, db.host.c_str(), db.user.c_str(), db.password.c_str(), "ZGV",
                            static_cast<unsigned>(db.port), nullptr, CLIENT_FOUND_ROWS))
        throw std::runtime_error(mysql_error(e->m));
    e->st = mysql_stmt_init(e->m);
    if (mysql_stmt_prepare(e->st, carga::kSqlSeccionamento, std::strlen(carga::kSqlSeccionamento)))
        throw std::runtime_error(mysql_stmt_error(e->st));
    e->param.buffer_type = MYSQL_TYPE_STRING;
    e->param.buffer = e->codigo;
    e->param.length = &e->codigoLen;
    mysql_stmt_bind_param(e->st, &e->param);
    for (int c = 0; c < 6; ++c) {
        e->cols[c].buffer_type = MYSQL_TYPE_STRING;
        e->cols[c].buffer = e->bufs[c].data();
        e->cols[c].buffer_length = e->bufs[c].size();
        e->cols[c].length = &e->lens[c];
        e->cols[c].is_null = &e->nulls[c];
    }
    mysql_stmt_bind_result(e->st, e->cols.data());
    return {[e] {
        if (mysql_stmt_execute(e->st) || mysql_stmt_store_result(e->st)) return false;
        int rows = 0;
        while (mysql_stmt_fetch(e->st) == 0) ++rows;
        mysql_stmt_free_result(e->st);
        return rows == 1;
    }};
}

// One measured run: requests/s, latency percentiles (µs), the CPU time per request (µs) of the
// program that answered, the database and this driver, and the share of the machine's time stolen
// by the hypervisor.
struct Medida {
    double porSegundo = 0;
    double p50 = 0, p99 = 0;
    std::optional<double> programa, programaSistema, banco; // programaSistema: the kernel's part
    double cliente = 0;
    double steal = 0;
    int falhas = 0;
};

Medida Medir(int sessoes, int requests, int aquecimento, int pidPrograma, int pidBanco, const Abrir& abrir)
{
    // Every session connects and warms up first; the clock starts once all of them are ready, stops
    // once all are done, and the sessions close after it.
    std::latch pronto(sessoes + 1), acabou(sessoes + 1), fechar(1);
    std::atomic<int> falhas{0};
    std::vector<std::vector<std::uint32_t>> latencias(static_cast<std::size_t>(sessoes));
    std::vector<std::thread> threads;
    for (int s = 0; s < sessoes; ++s) {
        const int k = requests / sessoes + (s < requests % sessoes ? 1 : 0);
        threads.emplace_back([&, s, k] {
            auto& lat = latencias[static_cast<std::size_t>(s)];
            lat.reserve(static_cast<std::size_t>(k));
            std::optional<Sessao> sessao;
            try {
                sessao = abrir(s);
                for (int i = 0; i <= aquecimento; ++i) sessao->chamar();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "session %d: %s\n", s, e.what());
                sessao.reset();
            }
            pronto.arrive_and_wait();
            int minhas = sessao ? 0 : k;
            for (int i = 0; i < k && sessao; ++i) {
                const auto t0 = Clock::now();
                bool ok = false;
                try {
                    ok = sessao->chamar();
                } catch (const std::exception&) {
                }
                lat.push_back(static_cast<std::uint32_t>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count()));
                if (!ok) ++minhas;
            }
            falhas += minhas;
            acabou.arrive_and_wait();
            fechar.wait();
            try {
                if (sessao) sessao->fechar();
            } catch (const std::exception&) {
            }
        });
    }
    pronto.arrive_and_wait();
    const auto s0 = carga::CpuDoProcesso(pidPrograma), b0 = carga::CpuDoProcesso(pidBanco);
    const double c0 = carga::CpuDesteProcesso();
    const auto m0 = carga::TicksDaMaquina();
    const auto inicio = Clock::now();
    acabou.arrive_and_wait();
    const double segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
    const auto s1 = carga::CpuDoProcesso(pidPrograma), b1 = carga::CpuDoProcesso(pidBanco);
    const double c1 = carga::CpuDesteProcesso();
    const auto m1 = carga::TicksDaMaquina();
    fechar.count_down();
    for (auto& t : threads) t.join();

    Medida m;
    m.falhas = falhas;
    m.porSegundo = requests / segundos;
    const double us = 1e6 / requests;
    if (s0 && s1) {
        m.programa = (s1->Total() - s0->Total()) * us;
        m.programaSistema = (s1->sistema - s0->sistema) * us;
    }
    if (b0 && b1) m.banco = (b1->Total() - b0->Total()) * us;
    m.cliente = (c1 - c0) * us;
    if (m1.first > m0.first) m.steal = 100.0 * (m1.second - m0.second) / (m1.first - m0.first);
    std::vector<std::uint32_t> todas;
    for (auto& l : latencias) todas.insert(todas.end(), l.begin(), l.end());
    auto quantil = [&](double q) {
        if (todas.empty()) return 0.0;
        auto it = todas.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(todas.size() - 1));
        std::nth_element(todas.begin(), it, todas.end());
        return *it / 1000.0;
    };
    m.p50 = quantil(0.50);
    m.p99 = quantil(0.99);
    return m;
}

std::string Num(const std::optional<double>& v, const char* formato = "%.0f")
{
    char b[32];
    if (!v) return "-";
    std::snprintf(b, sizeof b, formato, *v);
    return b;
}

// "84 (44 kernel)"
std::string CpuPrograma(const Medida& m)
{
    if (!m.programa) return "-";
    return Num(m.programa) + " (" + Num(m.programaSistema) + " kernel)";
}

// The first difference between two answers, or "" when they are equal.
std::string Diferenca(const std::string& a, const std::string& b)
{
    if (a == b) return {};
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    const std::size_t de = i > 40 ? i - 40 : 0;
    return "they differ at byte " + std::to_string(i) + " (sizes " + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + "):\n  server: …" + a.substr(de, 80) + "\n  peer:   …" + b.substr(de, 80);
}

std::string RestBody(int port)
{
    auto r = e2e::Get(port, kTarget, {{"Authorization", e2e::Basic(kUser, kPassword)}});
    if (r.Status != 200) throw std::runtime_error("REST answer " + std::to_string(r.Status) + ": " + r.Body);
    return r.Body;
}

std::string TcpAnswer(int port)
{
    carga::Quadros q(port);
    q.Trocar(carga::Connect("CARGA-VERIFICA"));
    return q.Trocar(kExecute);
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<int> requestsInformado;
    std::vector<int> niveis{1, 16, 64};
    std::vector<std::string> caminhos{"direct", "peer-rest", "server-rest", "peer-tcp", "server-tcp"};
    std::vector<std::string> ambienteServidor;
    bool fixar = false, rapido = false;
    int pidInformado = 0;
    auto lista = [](const std::string& texto) {
        std::vector<std::string> v;
        std::stringstream ss(texto);
        for (std::string n; std::getline(ss, n, ',');) v.push_back(n);
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--pin") {
            fixar = true;
            continue;
        }
        if (a == "--quick") {
            rapido = true;
            continue;
        }
        if (i + 1 >= argc) a = "?";
        ++i;
        if (a == "--db-pid") {
            pidInformado = std::stoi(argv[i]);
        } else if (a == "--requests") {
            requestsInformado = std::stoi(argv[i]);
        } else if (a == "--sessions") {
            niveis.clear();
            for (const auto& n : lista(argv[i])) niveis.push_back(std::stoi(n));
        } else if (a == "--paths") {
            caminhos = lista(argv[i]);
        } else if (a == "--server-env") {
            ambienteServidor.emplace_back(argv[i]);
        } else {
            std::fprintf(stderr,
                         "usage: bench_evento_load [--requests N] [--sessions 1,16,64] [--paths "
                         "direct,peer-rest,server-rest,peer-tcp,server-tcp]\n"
                         "                         [--pin] [--quick] [--db-pid P] [--server-env NAME=VALUE]...\n");
            return 2;
        }
    }

    carga::SemearConsulta();
    std::unique_ptr<e2e::Servidor> servidor;
    {
        carga::Ambiente ambiente(ambienteServidor);
        servidor = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH);
    }
    if (!servidor->Process->Running()) {
        std::fprintf(stderr, "the server did not start:\n%s\n", servidor->Process->Stderr().c_str());
        return 1;
    }
    korvane::test::TempHome casaDoPar;
    const int parTcp = korvane::test::FreeServerPort(), parHttp = parTcp + 100;
    korvane::test::ServerProcess par(BENCH_PEER_SERVER_PATH,
                                     {"--http-port", std::to_string(parHttp), "--tcp-port", std::to_string(parTcp),
                                      "--user", kUser, "--password", kPassword},
                                     casaDoPar.Path());
    if (!korvane::test::WaitForText(casaDoPar.File("stdout.txt"), "ready", 10s)) {
        std::fprintf(stderr, "the peer did not start:\n%s\n", par.Stderr().c_str());
        return 1;
    }

    // The peer must answer what the server answers, byte for byte.
    {
        const std::string rs = RestBody(servidor->HttpPort), rp = RestBody(parHttp);
        const std::string ts = TcpAnswer(servidor->TcpPort), tp = TcpAnswer(parTcp);
        const std::string dr = Diferenca(rs, rp), dt = Diferenca(ts, tp);
        if (!dr.empty() || !dt.empty()) {
            if (!dr.empty()) std::fprintf(stderr, "REST bodies of the server and the peer: %s\n", dr.c_str());
            if (!dt.empty()) std::fprintf(stderr, "TCP answers of the server and the peer: %s\n", dt.c_str());
            return 1;
        }
        std::printf("The peer's answers equal the server's byte for byte: REST body %zu bytes, TCP frame %zu bytes.\n\n",
                    rs.size(), ts.size() + 4);
    }

    const int pidServidor = servidor->Process->Pid();
    const int pidPar = par.Pid();
    const int pidBanco = carga::PidDoBanco(pidInformado);

    // With --pin: a quarter of the CPUs (rounded up) for this program, the rest halved between the
    // database and the server (the peer on the server's). The database's threads go back to every
    // CPU on the way out.
    const int ncpu = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    struct Restaurar {
        int pid = 0;
        int ncpu = 0;
        ~Restaurar()
        {
            if (pid > 0) carga::Fixar(pid, carga::Cpus(0, ncpu));
        }
    } restaurar;
    std::string disposicao = "shared: all programs on the machine's " + std::to_string(ncpu) + " CPUs";
    if (fixar) {
        const int cli = (ncpu + 3) / 4, db = (ncpu - cli) / 2, srv = ncpu - cli - db;
        if (pidBanco <= 0 || db < 1 || srv < 1) {
            std::fprintf(stderr, "--pin needs at least 3 CPUs and the database's process (KORVANE_DB_DIR or --db-pid)\n");
            return 2;
        }
        restaurar.pid = pidBanco;
        restaurar.ncpu = ncpu;
        carga::Fixar(pidBanco, carga::Cpus(0, db));
        carga::Fixar(pidServidor, carga::Cpus(db, srv));
        carga::Fixar(pidPar, carga::Cpus(db, srv));
        const cpu_set_t proprios = carga::Cpus(db + srv, cli);
        sched_setaffinity(0, sizeof proprios, &proprios);
        disposicao = "pinned: database " + std::to_string(db) + " CPUs, server or peer " + std::to_string(srv) +
                     ", load driver " + std::to_string(cli);
    }
    carga::TerminarJunto([&] {
        if (restaurar.pid > 0) carga::Fixar(restaurar.pid, carga::Cpus(0, restaurar.ncpu));
        carga::Encerrar(pidServidor);
        carga::Encerrar(pidPar);
        std::error_code ec;
        std::filesystem::remove_all(servidor->Home.Path(), ec);
        std::filesystem::remove_all(casaDoPar.Path(), ec);
    });
    std::string ambiente;
    for (const auto& v : ambienteServidor) ambiente += (ambiente.empty() ? ", korvane-servidor with " : " ") + v;

    std::printf("Agency look-up TSMEvento.SeccionamentoSetText; %s%s.\n"
                "CPU µs/request: of the program that answered (server or peer), of the database and of this load\n"
                "driver. vs peer: korvane-servidor's throughput and p99 latency over the peer's on the same transport.\n",
                disposicao.c_str(), ambiente.c_str());

    const std::map<std::string, std::string> nomes{{"direct", "direct statement"},   {"peer-rest", "peer, REST"},
                                                   {"server-rest", "korvane, REST"}, {"peer-tcp", "peer, TCP"},
                                                   {"server-tcp", "korvane, TCP"}};
    for (int n : niveis) {
        const int requests = requestsInformado ? *requestsInformado : (rapido ? 20000 : 100000) / (n == 1 ? 10 : 1);
        const int aquecimento = std::max(20, std::min(200, requests / n / 10));
        std::printf("\n#### %d session%s, %d requests per path\n\n", n, n == 1 ? "" : "s", requests);
        std::printf("| path | requests/s | p50 µs | p99 µs | program CPU µs/req | database CPU µs/req | driver CPU µs/req "
                    "| vs peer: requests/s | vs peer: p99 | failed | steal |\n"
                    "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        std::map<std::string, Medida> medidas;
        for (const auto& c : caminhos) {
            Abrir abrir;
            int pid = 0;
            const bool doPar = c.starts_with("peer-");
            const int porta = c.ends_with("-rest") ? (doPar ? parHttp : servidor->HttpPort)
                                                   : (doPar ? parTcp : servidor->TcpPort);
            if (c == "direct") {
                abrir = [](int) { return Direta(); };
            } else if (c == "peer-rest" || c == "server-rest") {
                abrir = [porta](int) { return Rest(porta); };
                pid = doPar ? pidPar : pidServidor;
            } else if (c == "peer-tcp" || c == "server-tcp") {
                abrir = [porta](int i) { return Tcp(porta, i); };
                pid = doPar ? pidPar : pidServidor;
            } else {
                std::fprintf(stderr, "unknown path %s\n", c.c_str());
                return 2;
            }
            const Medida m = Medir(n, requests, aquecimento, pid, pidBanco, abrir);
            medidas[c] = m;
            std::optional<double> razao, razaoP99;
            const std::string par = c == "server-rest" ? "peer-rest" : c == "server-tcp" ? "peer-tcp" : "";
            if (auto it = medidas.find(par); it != medidas.end()) {
                razao = m.porSegundo / it->second.porSegundo;
                razaoP99 = m.p99 / it->second.p99;
            }
            std::printf("| %s | %.0f | %.0f | %.0f | %s | %s | %.0f | %s | %s | %d | %.0f%% |\n", nomes.at(c).c_str(),
                        m.porSegundo, m.p50, m.p99, CpuPrograma(m).c_str(), Num(m.banco).c_str(), m.cliente,
                        Num(razao, "%.2f×").c_str(), Num(razaoP99, "%.2f×").c_str(), m.falhas, m.steal);
            std::fflush(stdout);
        }
    }
    return 0;
}
