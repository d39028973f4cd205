/*
 * Starts a server process for a test and talks to it over loopback as REST and point-of-sale
 * clients do. Servidor picks the ports, writes the INI file, launches the executable and waits for
 * its start message; tests then use HttpPort for the REST calls or TcpPort for TcpClient. The
 * table functions bypass the server and change the test database directly with SQL. Stopping the
 * server is itself checked, so a test can still fail when its Servidor is destroyed.
 */
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"

#include "platform/rpc/TcpTransport.h"
#include "platform/rtl/Base64.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <poll.h>

#include <regex>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// Parses on each call and throws when the body is not valid JSON.
boost::json::value RestReply::Json() const { return boost::json::parse(Body); }

RestReply Get(int port, const std::string& target, const std::map<std::string, std::string>& headers)
{
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
    // 11 is how Beast writes HTTP version 1.1.
    http::request<http::empty_body> req(http::verb::get, target, 11);
    req.set(http::field::host, "127.0.0.1");
    for (const auto& [k, v] : headers) req.set(k, v);
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    // An error status such as 404 is still an ordinary reply and ends up in Status; only a
    // transport or parsing failure throws.
    http::read(stream, buffer, res);
    RestReply r;
    r.Status = static_cast<int>(res.result_int());
    r.Body = res.body();
    r.ContentType = std::string(res[http::field::content_type]);
    r.Pragma = std::string(res[http::field::pragma]);
    auto p = r.Pragma.find("dssession=");
    if (p != std::string::npos) {
        auto end = r.Pragma.find(',', p);
        // The prefix "dssession=" has 10 characters. In "dssession=12.34,x" p is 0 and the comma
        // is at 15, so 15 - 0 - 10 = 5 characters are taken, "12.34". Without a comma the rest of
        // the header is taken.
        r.Session = r.Pragma.substr(p + 10, end == std::string::npos ? std::string::npos : end - p - 10);
    }
    beast::error_code ec;
    // The reply is already read, so an error here, for instance because the server closed first,
    // is dropped instead of thrown.
    stream.socket().shutdown(tcp::socket::shutdown_both, ec);
    return r;
}

std::string Basic(const std::string& user, const std::string& password)
{
    return "Basic " + rtl::EncodeBase64(user + ":" + password);
}

std::string Encode(const std::string& text)
{
    std::string out;
    // Unsigned bytes keep std::isalnum within its allowed range and stop %02X from printing a
    // sign-extended value. Text is encoded byte by byte: "ã" in UTF-8 becomes "%C3%A3", and "/"
    // becomes "%2F", so it cannot split the segment.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------

struct TcpClient::Impl {
    // Must stay before the socket, which is built from it and has to be destroyed first.
    asio::io_context io;
    tcp::socket socket{io};
};

TcpClient::TcpClient(int port) : impl_(std::make_unique<Impl>())
{
    impl_->socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
}

TcpClient::~TcpClient() { Close(); }

void TcpClient::Close()
{
    // Errors are ignored so that Close can run twice, once by the test and again in the
    // destructor, or after the server has dropped the connection.
    boost::system::error_code ec;
    impl_->socket.shutdown(tcp::socket::shutdown_both, ec);
    impl_->socket.close(ec);
}

boost::json::value TcpClient::Exchange(const boost::json::value& message)
{
    // One request, one answer: the call blocks until the whole answer frame has arrived, so
    // messages on a connection are strictly in turn.
    const std::string frame = rpc::EncodeFrame(boost::json::serialize(message));
    asio::write(impl_->socket, asio::buffer(frame));
    unsigned char header[4];
    asio::read(impl_->socket, asio::buffer(header));
    // The header gives the body's length, and the string is sized first because asio::read fills
    // exactly the buffer it gets. A connection closed midway throws.
    std::string body(rpc::DecodeFrameLength(header), '\0');
    asio::read(impl_->socket, asio::buffer(body));
    return boost::json::parse(body);
}

boost::json::value TcpClient::Connect(const std::map<std::string, std::string>& properties)
{
    boost::json::object props;
    for (const auto& [k, v] : properties) props[k] = v;
    return Exchange(boost::json::object{{"connect", props}});
}

boost::json::value TcpClient::Execute(const std::string& classMethod, const boost::json::array& inputs)
{
    return Exchange(boost::json::object{{"execute", boost::json::object{{classMethod, inputs}}}});
}

bool TcpClient::ClosedByServer(std::chrono::milliseconds timeout)
{
    // poll reports a closed connection as readable, so the one-byte read tells the cases apart: an
    // error means closed, a byte means data was waiting. That byte is consumed, so call this only
    // when no answer is pending.
    pollfd p{impl_->socket.native_handle(), POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) != 1) return false;
    char c;
    boost::system::error_code ec;
    impl_->socket.read_some(asio::buffer(&c, 1), ec);
    return static_cast<bool>(ec);
}

std::map<std::string, std::string> Pdv(const std::string& estacao, const std::string& terminal)
{
    return {{"DSEstacao", estacao},
            {"DSIp", "10.0.0.15"},
            {"DSVersao", "3.2.1"},
            {"DSVersaoSO", "Windows 10"},
            {"DSAuthenticationUser", terminal},
            {"DSAuthenticationPassword", "x"}};
}

// ---------------------------------------------------------------------------------------------------

std::string IniFileOf(const std::string& executable, const korvane::test::TempHome& home)
{
    // Only the last extension and the directories are dropped: "bin/korvane-servidor-teste" gives
    // "korvane-servidor-teste.ini" in the home.
    return home.File(std::filesystem::path(executable).stem().string() + ".ini");
}

Servidor::Servidor(const std::string& executable) : Servidor(executable, "") {}

// HttpPort is computed from TcpPort, so TcpPort must stay declared before it in the class. TCP
// port 20000 gives HTTP port 20100.
Servidor::Servidor(const std::string& executable, const std::string& iniExtra, int dbPort, int readDbPort)
    : TcpPort(korvane::test::FreeServerPort()), HttpPort(TcpPort + 100)
{
    // The INI file has to be in place before the process is launched on this home.
    korvane::test::WriteText(IniFileOf(executable, Home),
                             korvane::test::TestDbIni(TcpPort, iniExtra, dbPort, readDbPort));
    Process = std::make_unique<korvane::test::ServerProcess>(executable,
                                                             std::vector<std::string>{"--home", Home.Path()},
                                                             Home.Path());
    // ADD_FAILURE marks the test as failed but does not stop it, so the constructor still
    // completes.
    if (!WaitForLog("Servidor DataSnap iniciado com sucesso.", 10s))
        ADD_FAILURE() << "server did not start:\n" << ServiceLog() << Process->Stderr();
}

Servidor::~Servidor()
{
    // A server that the test has already stopped is not checked again.
    if (!Process || !Process->Running()) return;
    // A clean stop: status 0, nothing reported by the sanitizers.
    Process->Signal(SIGTERM);
    auto status = Process->WaitExit(10s);
    EXPECT_EQ(status, 0) << Process->Stderr();
    // Read after the exit, so that reports the sanitizers print while the process ends are
    // included. UndefinedBehaviorSanitizer marks its findings with "runtime error", hence the
    // second search.
    const std::string err = Process->Stderr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
}

std::string Servidor::ServiceLog() const { return korvane::test::ReadText(Home.ServiceLogFile()); }

bool Servidor::WaitForLog(const std::string& text, std::chrono::milliseconds timeout) const
{
    return korvane::test::WaitForText(Home.ServiceLogFile(), text, timeout);
}

// ---------------------------------------------------------------------------------------------------

void ResetTables()
{
    // The scenario's SQL comes last, after the tables are emptied.
    korvane::test::ExecRaw("DELETE FROM ControleSessaoDatasnap; DELETE FROM ParametroSeccionamento; "
                           "DELETE FROM Parametro; DELETE FROM Seccionamentopdv; DELETE FROM Seccionamento; " +
                           korvane::test::Cenario().Agencia(3, "001", "Agência Centro").AcessoPdv().Sql());
}

void ResetProviderTables()
{
    // Dropping first lets this run again over tables left by an earlier test.
    DropProviderTables();
    // Ids are given explicitly, despite AUTO_INCREMENT, so tests can refer to fixed rows. The
    // escapes are the UTF-8 bytes of "ã".
    korvane::test::ExecRaw(
        "CREATE TABLE TesteProvPedido (Id INT AUTO_INCREMENT PRIMARY KEY, Cliente VARCHAR(40) NOT NULL,"
        " Total DECIMAL(18,4) NOT NULL DEFAULT 0, Data DATE);"
        "CREATE TABLE TesteProvItem (Id INT AUTO_INCREMENT PRIMARY KEY, Pedido_Id INT NOT NULL,"
        " Descricao VARCHAR(40), Valor DECIMAL(18,2));"
        "INSERT INTO TesteProvPedido (Id, Cliente, Total, Data) VALUES"
        " (1, 'S\xC3\xA3o Jo\xC3\xA3o', 150.5, '2024-01-15'), (2, 'Ana', 0, NULL);"
        "INSERT INTO TesteProvItem (Id, Pedido_Id, Descricao, Valor) VALUES"
        " (10, 1, 'Passagem', 140.50), (11, 1, 'Taxa', 10), (12, 2, 'Seguro', 0)");
}

void DropProviderTables()
{
    korvane::test::ExecRaw("DROP TABLE IF EXISTS TesteProvItem; DROP TABLE IF EXISTS TesteProvPedido");
}

void SetParametro(const std::string& nome, const std::string& valor)
{
    // An UPDATE only: a name with no row in Parametro stays without one.
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(valor) +
                           " WHERE Nome = " + korvane::test::QuotedRaw(nome));
}

RespostaRest ChamarRestNaSessao(int httpPort, const std::string& metodo, const boost::json::array& entradas,
                                const std::string& sessao)
{
    std::map<std::string, std::string> cabecalhos{{"Authorization", Basic("web", "Senha")}};
    if (!sessao.empty()) cabecalhos["Pragma"] = "dssession=" + sessao;
    // Splits at the first dot: "Classe.Metodo" becomes "/datasnap/rest/Classe/%22Metodo%22/". In
    // DataSnap REST the encoded quotes keep a POST from putting "update" before the method name.
    const std::string classe = metodo.substr(0, metodo.find('.'));
    const std::string nome = metodo.substr(metodo.find('.') + 1);
    auto r = HttpExchange(httpPort, "POST", "/datasnap/rest/" + classe + "/%22" + nome + "%22/", cabecalhos,
                          boost::json::serialize(boost::json::object{{"_parameters", entradas}}),
                          std::chrono::seconds(20));
    std::smatch m;
    static const std::regex pragma("dssession=([0-9.]+)");
    return {r.Status, r.Body, std::regex_search(r.Head, m, pragma) ? m[1].str() : sessao};
}

} // namespace e2e
