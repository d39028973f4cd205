// Load test of one agency look-up: korvane-servidor on the test database, called over REST by 1, 16
// and 64 concurrent sessions (each a keep-alive connection that keeps its dssession), beside the
// same SELECT run straight on MariaDB through Connector/C with as many connections. Prints
// requests/s of both and their ratio.
//
//   bench_evento_load [--requests N] [--sessions 1,16,64]      (default 20000 requests per level)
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

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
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

// One REST session: a keep-alive connection, Basic authentication on the first call, the
// dssession of the Pragma afterwards.
void SessaoRest(int port, int requests, std::atomic<int>& falhas)
{
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    socket.set_option(tcp::no_delay(true));
    beast::flat_buffer buffer;
    std::string sessao;
    for (int i = 0; i < requests; ++i) {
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
    }
}

// The same statement on one direct connection, prepared once, every row fetched each time.
void SessaoDireta(int requests, std::atomic<int>& falhas)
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

template <class Fn>
double Medir(int sessoes, int requests, Fn sessao)
{
    std::vector<std::thread> threads;
    const auto inicio = Clock::now();
    for (int s = 0; s < sessoes; ++s)
        threads.emplace_back([&, s] { sessao(requests / sessoes + (s < requests % sessoes ? 1 : 0)); });
    for (auto& t : threads) t.join();
    const double segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
    return requests / segundos;
}

} // namespace

int main(int argc, char** argv)
{
    int requests = 20000;
    std::vector<int> niveis{1, 16, 64};
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--requests") {
            requests = std::stoi(argv[i + 1]);
        } else if (a == "--sessions") {
            niveis.clear();
            std::stringstream ss(argv[i + 1]);
            for (std::string n; std::getline(ss, n, ',');) niveis.push_back(std::stoi(n));
        } else {
            std::fprintf(stderr, "usage: bench_evento_load [--requests N] [--sessions 1,16,64]\n");
            return 2;
        }
    }

    Dados();
    e2e::Servidor servidor(KORVANE_SERVIDOR_PATH);
    if (!servidor.Process->Running()) {
        std::fprintf(stderr, "the server did not start:\n%s\n", servidor.Process->Stderr().c_str());
        return 1;
    }

    std::printf("agency look-up TSMEvento.SeccionamentoSetText, %d requests per level\n", requests);
    std::printf("%8s %14s %14s %8s %8s\n", "sessions", "REST req/s", "direct req/s", "ratio", "failed");
    for (int n : niveis) {
        std::atomic<int> falhas{0};
        // A short warm-up of both, then the measured runs.
        Medir(n, n * 20, [&](int k) { SessaoRest(servidor.HttpPort, k, falhas); });
        Medir(n, n * 20, [&](int k) { SessaoDireta(k, falhas); });
        falhas = 0;
        const double rest = Medir(n, requests, [&](int k) { SessaoRest(servidor.HttpPort, k, falhas); });
        const double direto = Medir(n, requests, [&](int k) { SessaoDireta(k, falhas); });
        std::printf("%8d %14.0f %14.0f %7.0f%% %8d\n", n, rest, direto, 100.0 * rest / direto, falhas.load());
        std::fflush(stdout);
    }
    return 0;
}
