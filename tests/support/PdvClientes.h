#pragma once
// Clients of the server as a point of sale and a REST client speak to it (REST with Basic
// authentication and the session Pragma, the framed TCP transport), and the server itself run on the
// test database in a temporary home, for the end-to-end tests and the load tests.
#include "tests/support/ServerProcess.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

struct RestReply {
    int Status = 0;
    std::string Body;
    std::string ContentType;
    std::string Pragma;
    std::string Session; // the dssession of the Pragma, "" when none
    boost::json::value Json() const; // the body parsed
};

// One blocking HTTP/1.1 GET on 127.0.0.1:port with the headers given.
RestReply Get(int port, const std::string& target, const std::map<std::string, std::string>& headers = {});

// "Basic " + base64(user:password).
std::string Basic(const std::string& user, const std::string& password);
// Percent-encoding of one path segment.
std::string Encode(const std::string& text);

// A point-of-sale TCP connection: frames of 4-byte big-endian length and JSON.
class TcpClient {
public:
    explicit TcpClient(int port);
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Sends the connect message; the answer ({"session":…} or {"error":…}).
    boost::json::value Connect(const std::map<std::string, std::string>& properties);
    // {"execute":{"Class.Method":[inputs]}}; the answer ({"result":[…]} or {"error":…}).
    boost::json::value Execute(const std::string& classMethod, const boost::json::array& inputs);
    // True when the server has closed the connection (waits up to the time-out for it).
    bool ClosedByServer(std::chrono::milliseconds timeout);
    void Close();

private:
    boost::json::value Exchange(const boost::json::value& message);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The properties of a well-formed point-of-sale client.
std::map<std::string, std::string> Pdv(const std::string& estacao, const std::string& terminal);

// The INI file of a server executable in a home (it bears the executable's name).
std::string IniFileOf(const std::string& executable, const korvane::test::TempHome& home);

// A server executable on the test database, in its own home, started and waited for: by default
// korvane-servidor-teste, the test build with the test module.
class Servidor {
public:
    explicit Servidor(const std::string& executable = KORVANE_SERVIDOR_TESTE_PATH);
    // With more lines of section "ConfigPadrao" (limits, time-outs) and, when dbPort is not 0, the
    // database reached through that port; when readDbPort is not 0, the read connection on that one.
    Servidor(const std::string& executable, const std::string& iniExtra, int dbPort = 0, int readDbPort = 0);
    ~Servidor();
    korvane::test::TempHome Home;
    int TcpPort = 0;
    int HttpPort = 0;
    std::unique_ptr<korvane::test::ServerProcess> Process;
    std::string ServiceLog() const;
    bool WaitForLog(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
};

// A REST call as the web user "web" / "Senha" of ResetTables: "Classe.Metodo" with its inputs on the
// session `sessao` ("" for a new one); the status, the body and the session the answer names (the
// one given when it names none).
struct RespostaRest {
    int Status = 0;
    std::string Body;
    std::string Sessao;
};
RespostaRest ChamarRestNaSessao(int httpPort, const std::string& metodo, const boost::json::array& entradas,
                                const std::string& sessao);

// Test tables: the session rows emptied, the web user "web" with password "Senha", agency "001"
// (Id 3) with terminal 7.
void ResetTables();
// The tables of the test module's provider dspPedido, made anew: order 1 of "São João" (total
// 150.5, 2024-01-15) with items 10 "Passagem" (140.50) and 11 "Taxa" (10), order 2 of "Ana" (total 0,
// no date) with item 12 "Seguro" (0).
void ResetProviderTables();
void DropProviderTables();
// Sets the value of a Parametro row.
void SetParametro(const std::string& nome, const std::string& valor);

} // namespace e2e
