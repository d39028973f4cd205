#pragma once
// What the load tests share: CPU time and memory of a process from /proc, pinning a process to
// CPUs, the database's process, a framed TCP client of the point-of-sale transport and a REST
// session that keeps its dssession.
#include "tests/support/Processo.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <dirent.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace carga {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

using korvane::test::Cpu;
using korvane::test::CpuDoProcesso;

inline double CpuDesteProcesso()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(r.ru_utime) + s(r.ru_stime);
}

// Resident memory of a process in MB; 0 when unreadable.
inline double RssDoProcesso(int pid)
{
    const long kb = korvane::test::RssKbDoProcesso(pid);
    return kb < 0 ? 0 : static_cast<double>(kb) / 1024.0;
}

// The anonymous part of a process's resident memory in MB (RssAnon: its own pages, not those of the
// files it maps); 0 when unreadable.
inline double AnonimaDoProcesso(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string linha; std::getline(in, linha);)
        if (linha.rfind("RssAnon:", 0) == 0) return std::stod(linha.substr(8)) / 1024.0;
    return 0;
}

// Total and stolen ticks of the machine, from /proc/stat.
inline std::pair<double, double> TicksDaMaquina()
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
inline void Fixar(int pid, const cpu_set_t& cpus)
{
    DIR* d = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
    if (!d) return;
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') sched_setaffinity(std::atoi(e->d_name), sizeof cpus, &cpus);
    closedir(d);
}

inline cpu_set_t Cpus(int primeira, int quantas)
{
    cpu_set_t s;
    CPU_ZERO(&s);
    for (int i = primeira; i < primeira + quantas; ++i) CPU_SET(i, &s);
    return s;
}

// The database's process: `informado` when given, else KORVANE_DB_DIR/mysqld.pid (what scripts/db
// writes); 0 when unknown.
inline int PidDoBanco(int informado)
{
    if (informado > 0) return informado;
    const char* dir = std::getenv("KORVANE_DB_DIR");
    if (!dir) return 0;
    std::ifstream f(std::string(dir) + "/mysqld.pid");
    int pid = 0;
    f >> pid;
    return pid;
}

// The rows the agency look-up reads (agency 0012, Id 12) and the REST user "carga" with password
// "SenhaDeCarga".
inline void SemearConsulta()
{
    korvane::test::ExecRaw(
        "DELETE FROM Parametro WHERE Nome IN ('DataSnapWebUser', 'DataSnapWebPassword');"
        "INSERT INTO Parametro (Nome, Valor) VALUES ('DataSnapWebUser', 'carga'), ('DataSnapWebPassword', 'SenhaDeCarga');"
        "DELETE FROM Pais; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento;"
        "INSERT INTO Pais VALUES (1, 'Brasil'); INSERT INTO PaisRegiao VALUES (1, 1, 'Brasil');"
        "INSERT INTO UF (Id, Nome, Sigla, TimeZone, Pais_Id, PaisRegiao_Id) VALUES (1, 'Paraná', 'PR', -180, 1, 1);"
        "INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'Curitiba', 1);"
        "INSERT INTO Seccionamento (Id, Codigo, Nome, Tipo, Localidade_Id) VALUES"
        " (12, '0012', 'Rodoviária de Curitiba', 'Agência Própria', 1)");
}

// A blocking connection of the framed TCP transport: 4-byte big-endian length, then JSON.
class Quadros {
public:
    explicit Quadros(int port) : socket_(io_)
    {
        socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        socket_.set_option(tcp::no_delay(true));
    }
    // Sends one message and returns the answer's text.
    const std::string& Trocar(const std::string& json)
    {
        const auto n = static_cast<std::uint32_t>(json.size());
        const std::array<unsigned char, 4> h{static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
                                             static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
        const std::array<asio::const_buffer, 2> out{asio::buffer(h), asio::buffer(json)};
        asio::write(socket_, out);
        std::array<unsigned char, 4> r{};
        asio::read(socket_, asio::buffer(r));
        resposta_.resize((std::size_t{r[0]} << 24) | (std::size_t{r[1]} << 16) | (std::size_t{r[2]} << 8) | r[3]);
        asio::read(socket_, asio::buffer(resposta_));
        return resposta_;
    }

private:
    asio::io_context io_;
    tcp::socket socket_;
    std::string resposta_;
};

// The connect message of a point of sale with station name `estacao` and no terminal.
inline std::string Connect(const std::string& estacao)
{
    return R"({"connect":{"DSEstacao":")" + estacao +
           R"(","DSIp":"10.0.0.15","DSVersao":"3.2.1","DSVersaoSO":"Windows 10",)"
           R"("DSAuthenticationUser":"","DSAuthenticationPassword":"x"}})";
}

// A REST session on a keep-alive connection: Basic credentials on its first call, the Pragma's
// dssession afterwards.
class SessaoHttp {
public:
    SessaoHttp(int port, std::string user, std::string password)
        : socket_(io_), basic_(e2e::Basic(user, password))
    {
        socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
        socket_.set_option(tcp::no_delay(true));
    }
    // One call; the answer (status and body) stays until the next one.
    const http::response<http::string_body>& Get(const std::string& target, const std::string& body = {})
    {
        http::request<http::string_body> req{body.empty() ? http::verb::get : http::verb::post, target, 11};
        req.set(http::field::host, "127.0.0.1");
        if (sessao_.empty()) req.set(http::field::authorization, basic_);
        else req.set(http::field::pragma, "dssession=" + sessao_);
        if (!body.empty()) {
            req.body() = body;
            req.prepare_payload();
        }
        http::write(socket_, req);
        res_ = {};
        http::response_parser<http::string_body> parser;
        parser.body_limit(64u << 20);
        http::read(socket_, buffer_, parser);
        res_ = parser.release();
        if (sessao_.empty()) {
            const std::string pragma(res_[http::field::pragma]);
            const auto a = pragma.find("dssession="), b = pragma.find(',');
            if (a != std::string::npos) sessao_ = pragma.substr(a + 10, b == std::string::npos ? b : b - a - 10);
        }
        return res_;
    }
    // Closes the session on the server (its resources go with it) and the connection.
    void Fechar()
    {
        if (!sessao_.empty()) {
            beast::error_code ec;
            Get("/datasnap/rest/CloseSession/");
            socket_.shutdown(tcp::socket::shutdown_both, ec);
        }
    }

private:
    asio::io_context io_;
    tcp::socket socket_;
    beast::flat_buffer buffer_;
    std::string basic_, sessao_;
    http::response<http::string_body> res_;
};

// A REST session that closes itself (CloseSession, then the connection) when its last holder lets go.
inline std::shared_ptr<SessaoHttp> AbrirSessaoHttp(int port, std::string user, std::string password)
{
    return std::shared_ptr<SessaoHttp>(new SessaoHttp(port, std::move(user), std::move(password)), [](SessaoHttp* s) {
        try {
            s->Fechar();
        } catch (const std::exception&) {
        }
        delete s;
    });
}

// Sets NAME=VALUE variables for the programs started in the scope (this process keeps running as it
// was started: an LD_PRELOAD set here only reaches its children) and takes them away afterwards.
class Ambiente {
public:
    explicit Ambiente(const std::vector<std::string>& variaveis)
    {
        for (const auto& v : variaveis) {
            const auto eq = v.find('=');
            if (eq == std::string::npos) throw std::invalid_argument("NAME=VALUE expected: " + v);
            nomes_.push_back(v.substr(0, eq));
            setenv(nomes_.back().c_str(), v.c_str() + eq + 1, 1);
        }
    }
    ~Ambiente()
    {
        for (const auto& n : nomes_) unsetenv(n.c_str());
    }
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

private:
    std::vector<std::string> nomes_;
};

// Ends a program this one started: SIGTERM, and SIGKILL when it is still there 5 s later.
inline void Encerrar(int pid)
{
    kill(pid, SIGTERM);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Ctrl-C or a kill of this program runs `limpar` (end the programs it started, remove their folders,
// undo a pinning) before it ends: SIGINT and SIGTERM are blocked in every thread started after this
// call and waited for by a thread of their own. Call it before starting other threads.
inline void TerminarJunto(std::function<void()> limpar)
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
    std::thread([s, limpar = std::move(limpar)] {
        int sinal = 0;
        sigwait(&s, &sinal);
        limpar();
        std::_Exit(128 + sinal);
    }).detach();
}

} // namespace carga
