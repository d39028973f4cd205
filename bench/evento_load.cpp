// Load test of one agency look-up (TSMEvento.SeccionamentoSetText) at 1, 16 and 64 concurrent
// sessions, on five paths: the same prepared SELECT straight on MariaDB through Connector/C (direct),
// bench_peer_server (the peer: a server that answers this look-up and does only what the answer needs)
// and korvane-servidor, each over REST and over the framed TCP transport. Every session is a
// keep-alive connection of its own (REST keeps its dssession); connecting and a warm-up come before
// the clock. For each path it prints requests/s, p50/p99 latency, the CPU time per request of the
// program that answered, of the database and of this load driver, and korvane-servidor's ratio to
// the peer: one markdown table per level.
//
//   bench_evento_load [--requests N] [--rounds R] [--sessions 1,16,64] [--pin] [--quick] [--db-pid P]
//                     [--paths direct,peer-rest,server-rest,peer-tcp,server-tcp] [--variant 'LABEL NAME=VALUE …']...
//                     [--binary 'LABEL PATH']...
//
// --requests: per path and level (default 100000, 10000 at one session; --quick 20000 and 2000).
// --rounds: every level measures the paths R times, one after the other in turn, and prints the
// medians (on a busy machine the ratio of neighbouring runs is steadier than the runs themselves).
// The programs share the machine's CPUs, so the figures measure their contention as much as their
// cost; --pin gives the database, the servers (and the peer) and this driver CPUs of their own and
// puts the database's threads back on every CPU afterwards. The database's process is read from
// KORVANE_DB_DIR/mysqld.pid (what scripts/db writes) or --db-pid; without it its CPU time is not
// shown and --pin refuses. --variant starts one more korvane-servidor with the variables given (an
// allocator's LD_PRELOAD, GLIBC_TUNABLES, …; a word ini:Key=Value is a line of its INI file instead,
// ini:ArenasMemoria=8 say) under its label; --binary one more from another build
// (an older tree's korvane-servidor, to set before and after side by side in one run); the server
// paths run on each of them.
//
// At start-up the peer's answers are compared byte for byte with every server's (REST body and TCP
// frame); the run stops when they differ.
//
// Needs the test database's settings (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/Binarios.h"
#include "bench/Carga.h"
#include "bench/Contagem.h"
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
    double rss = 0;  // MB, of the answering program after the run
    double anon = 0; // MB of it that is its own (anonymous), not pages of files it maps
    double comandos = 0; // statements a request, from the database's counters
};

Medida Medir(int sessoes, int requests, int aquecimento, int pidPrograma, int pidBanco, const Abrir& abrir,
             bench::ContadorComandos& contador)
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
    const bench::Comandos antes = contador.Ler();
    const auto s0 = carga::CpuDoProcesso(pidPrograma), b0 = carga::CpuDoProcesso(pidBanco);
    const double c0 = carga::CpuDesteProcesso();
    const auto m0 = carga::TicksDaMaquina();
    const auto inicio = Clock::now();
    acabou.arrive_and_wait();
    const double segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
    const auto s1 = carga::CpuDoProcesso(pidPrograma), b1 = carga::CpuDoProcesso(pidBanco);
    const double c1 = carga::CpuDesteProcesso();
    const auto m1 = carga::TicksDaMaquina();
    const bench::Comandos feitos = contador.Desde(antes);
    fechar.count_down();
    for (auto& t : threads) t.join();

    Medida m;
    m.comandos = static_cast<double>(feitos.questions) / requests;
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

// A korvane-servidor of the run: its label in the tables and the variables it was started with.
struct Variante {
    std::string rotulo;
    std::vector<std::string> ambiente;
    std::string ini; // lines added to its INI file
    std::string binario = KORVANE_SERVIDOR_PATH;
    std::unique_ptr<e2e::Servidor> servidor;
};

// "jemalloc LD_PRELOAD=/usr/lib/x86_64-linux-gnu/libjemalloc.so.2 MALLOC_CONF=…": a label, then variables.
Variante LerVariante(const std::string& texto)
{
    Variante v;
    std::stringstream ss(texto);
    ss >> v.rotulo;
    for (std::string w; ss >> w;) {
        if (w.starts_with("ini:")) v.ini += w.substr(4) + "\n";
        else v.ambiente.push_back(w);
    }
    if (v.rotulo.empty() || v.rotulo.find('=') != std::string::npos)
        throw std::invalid_argument("--variant needs a label before its variables: " + texto);
    return v;
}

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::optional<double> Mediana(const std::vector<Medida>& ms, std::optional<double> Medida::*campo)
{
    std::vector<double> v;
    for (const auto& m : ms)
        if (m.*campo) v.push_back(*(m.*campo));
    if (v.empty()) return std::nullopt;
    return Mediana(v);
}

double Mediana(const std::vector<Medida>& ms, double Medida::*campo)
{
    std::vector<double> v;
    for (const auto& m : ms) v.push_back(m.*campo);
    return Mediana(v);
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<int> requestsInformado;
    std::vector<int> niveis{1, 16, 64};
    std::vector<std::string> caminhos{"direct", "peer-rest", "server-rest", "peer-tcp", "server-tcp"};
    std::vector<Variante> variantes;
    bool fixar = false, rapido = false;
    int pidInformado = 0, rodadas = 1;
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
        } else if (a == "--rounds") {
            rodadas = std::max(1, std::stoi(argv[i]));
        } else if (a == "--sessions") {
            niveis.clear();
            for (const auto& n : lista(argv[i])) niveis.push_back(std::stoi(n));
        } else if (a == "--paths") {
            caminhos = lista(argv[i]);
        } else if (a == "--variant") {
            variantes.push_back(LerVariante(argv[i]));
        } else if (a == "--binary") {
            const bench::Binario b = bench::LerBinario(argv[i]);
            variantes.push_back(Variante{b.rotulo, {}, "", b.caminho, nullptr});
        } else {
            std::fprintf(stderr,
                         "usage: bench_evento_load [--requests N] [--rounds R] [--sessions 1,16,64]\n"
                         "                         [--paths direct,peer-rest,server-rest,peer-tcp,server-tcp]\n"
                         "                         [--pin] [--quick] [--db-pid P] [--variant 'LABEL NAME=VALUE …']...\n"
                         "                         [--binary 'LABEL PATH']...\n");
            return 2;
        }
    }
    for (const auto& c : caminhos)
        if (c != "direct" && c != "peer-rest" && c != "server-rest" && c != "peer-tcp" && c != "server-tcp") {
            std::fprintf(stderr, "unknown path %s\n", c.c_str());
            return 2;
        }
    if (std::none_of(variantes.begin(), variantes.end(), [](const Variante& v) { return v.binario == KORVANE_SERVIDOR_PATH; }))
        variantes.insert(variantes.begin(), Variante{"korvane", {}, "", KORVANE_SERVIDOR_PATH, nullptr});

    carga::SemearConsulta();
    for (auto& v : variantes) {
        carga::Ambiente ambiente(v.ambiente);
        v.servidor = std::make_unique<e2e::Servidor>(v.binario, v.ini);
        if (!v.servidor->Process->Running()) {
            std::fprintf(stderr, "the server %s did not start:\n%s\n", v.rotulo.c_str(),
                         v.servidor->Process->Stderr().c_str());
            return 1;
        }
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

    // The peer must answer what every server answers, byte for byte.
    const std::string rp = RestBody(parHttp), tp = TcpAnswer(parTcp);
    for (const auto& v : variantes) {
        const std::string rs = RestBody(v.servidor->HttpPort), ts = TcpAnswer(v.servidor->TcpPort);
        const std::string dr = Diferenca(rs, rp), dt = Diferenca(ts, tp);
        if (!dr.empty() || !dt.empty()) {
            if (!dr.empty()) std::fprintf(stderr, "REST bodies of %s and the peer: %s\n", v.rotulo.c_str(), dr.c_str());
            if (!dt.empty()) std::fprintf(stderr, "TCP answers of %s and the peer: %s\n", v.rotulo.c_str(), dt.c_str());
            return 1;
        }
    }
    std::printf("The peer's answers equal the server's byte for byte: REST body %zu bytes, TCP frame %zu bytes.\n\n",
                rp.size(), tp.size() + 4);

    const int pidPar = par.Pid();
    const int pidBanco = carga::PidDoBanco(pidInformado);

    // With --pin: a quarter of the CPUs (rounded up) for this program, the rest halved between the
    // database and the servers (the peer on theirs). The database's threads go back to every CPU on
    // the way out.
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
        for (const auto& v : variantes) carga::Fixar(v.servidor->Process->Pid(), carga::Cpus(db, srv));
        carga::Fixar(pidPar, carga::Cpus(db, srv));
        const cpu_set_t proprios = carga::Cpus(db + srv, cli);
        sched_setaffinity(0, sizeof proprios, &proprios);
        disposicao = "pinned: database " + std::to_string(db) + " CPUs, server or peer " + std::to_string(srv) +
                     ", load driver " + std::to_string(cli);
    }
    carga::TerminarJunto([&] {
        if (restaurar.pid > 0) carga::Fixar(restaurar.pid, carga::Cpus(0, restaurar.ncpu));
        std::error_code ec;
        for (const auto& v : variantes) {
            carga::Encerrar(v.servidor->Process->Pid());
            std::filesystem::remove_all(v.servidor->Home.Path(), ec);
        }
        carga::Encerrar(pidPar);
        std::filesystem::remove_all(casaDoPar.Path(), ec);
    });

    std::printf("Agency look-up TSMEvento.SeccionamentoSetText; %s.\n", disposicao.c_str());
    for (const auto& v : variantes) {
        std::string ambiente;
        for (const auto& e : v.ambiente) ambiente += " " + e;
        for (std::size_t i = 0, f; i < v.ini.size(); i = f + 1) {
            f = v.ini.find('\n', i);
            ambiente += " INI " + v.ini.substr(i, f - i);
        }
        if (!ambiente.empty()) std::printf("%s: korvane-servidor with%s.\n", v.rotulo.c_str(), ambiente.c_str());
    }
    std::printf("CPU µs/request: of the program that answered (server or peer), of the database and of this load\n"
                "driver. vs peer: the server's throughput and p99 latency over the peer's on the same transport%s.\n"
                "RSS: the answering program's resident memory after the level (own: the part that is not pages of\n"
                "the files it maps, executable and libraries). Statements: sent to the database a request.\n",
                rodadas > 1 ? (", medians of " + std::to_string(rodadas) +
                               " interleaved rounds (ratios: the median of each round's ratio)").c_str()
                            : "");

    // The rows of a level: a path, on the peer or on one of the servers.
    struct Linha {
        std::string nome;
        std::string transporte; // "rest", "tcp" or "" (direct)
        int porta = 0, pid = 0;
        bool doPar = false;
    };
    std::vector<Linha> linhas;
    for (const auto& c : caminhos) {
        const std::string t = c == "direct" ? "" : c.substr(c.find('-') + 1);
        const std::string T = t == "rest" ? "REST" : "TCP";
        if (c == "direct") linhas.push_back({"direct statement", "", 0, 0, false});
        else if (c.starts_with("peer-")) linhas.push_back({"peer, " + T, t, t == "rest" ? parHttp : parTcp, pidPar, true});
        else
            for (const auto& v : variantes)
                linhas.push_back({v.rotulo + ", " + T, t, t == "rest" ? v.servidor->HttpPort : v.servidor->TcpPort,
                                  v.servidor->Process->Pid(), false});
    }

    bench::ContadorComandos contador;
    for (int n : niveis) {
        const int requests = requestsInformado ? *requestsInformado : (rapido ? 20000 : 100000) / (n == 1 ? 10 : 1);
        const int aquecimento = std::max(20, std::min(200, requests / n / 10));
        std::vector<std::vector<Medida>> medidas(linhas.size());
        std::vector<std::vector<double>> razoes(linhas.size()), razoesP99(linhas.size());
        for (int r = 0; r < rodadas; ++r) {
            std::map<std::string, const Medida*> doPar; // this round's peer, by transport
            for (std::size_t i = 0; i < linhas.size(); ++i) {
                const Linha& l = linhas[i];
                Abrir abrir;
                if (l.transporte.empty()) abrir = [](int) { return Direta(); };
                else if (l.transporte == "rest") abrir = [p = l.porta](int) { return Rest(p); };
                else abrir = [p = l.porta](int k) { return Tcp(p, k); };
                Medida m = Medir(n, requests, aquecimento, l.pid, pidBanco, abrir, contador);
                m.rss = l.pid ? carga::RssDoProcesso(l.pid) : 0;
                m.anon = l.pid ? carga::AnonimaDoProcesso(l.pid) : 0;
                medidas[i].push_back(m);
                if (l.doPar) doPar[l.transporte] = &medidas[i].back();
                else if (auto it = doPar.find(l.transporte); it != doPar.end() && !l.transporte.empty()) {
                    razoes[i].push_back(m.porSegundo / it->second->porSegundo);
                    razoesP99[i].push_back(m.p99 / it->second->p99);
                }
            }
        }
        std::printf("\n#### %d session%s, %d requests per path%s\n\n", n, n == 1 ? "" : "s", requests,
                    rodadas > 1 ? (", " + std::to_string(rodadas) + " rounds").c_str() : "");
        std::printf("| path | requests/s | p50 µs | p99 µs | program CPU µs/req | database CPU µs/req | driver CPU µs/req "
                    "| vs peer: requests/s | vs peer: p99 | RSS MB (own) | statements | failed | steal |\n"
                    "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            const auto& ms = medidas[i];
            Medida m;
            m.porSegundo = Mediana(ms, &Medida::porSegundo);
            m.p50 = Mediana(ms, &Medida::p50);
            m.p99 = Mediana(ms, &Medida::p99);
            m.programa = Mediana(ms, &Medida::programa);
            m.programaSistema = Mediana(ms, &Medida::programaSistema);
            m.banco = Mediana(ms, &Medida::banco);
            m.cliente = Mediana(ms, &Medida::cliente);
            m.steal = Mediana(ms, &Medida::steal);
            int falhas = 0;
            for (const auto& x : ms) falhas += x.falhas;
            std::optional<double> razao, razaoP99;
            if (!razoes[i].empty()) razao = Mediana(razoes[i]), razaoP99 = Mediana(razoesP99[i]);
            const std::string memoria =
                linhas[i].pid ? Num(ms.back().rss) + " (" + Num(ms.back().anon, "%.1f") + ")" : std::string("-");
            std::printf("| %s | %.0f | %.0f | %.0f | %s | %s | %.0f | %s | %s | %s | %.2f | %d | %.0f%% |\n",
                        linhas[i].nome.c_str(), m.porSegundo, m.p50, m.p99, CpuPrograma(m).c_str(), Num(m.banco).c_str(),
                        m.cliente, Num(razao, "%.2f×").c_str(), Num(razaoP99, "%.2f×").c_str(), memoria.c_str(),
                        Mediana(ms, &Medida::comandos), falhas, m.steal);
        }
        std::fflush(stdout);
    }
    return 0;
}
