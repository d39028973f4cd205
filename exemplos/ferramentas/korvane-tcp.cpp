// korvane-tcp: calls server methods over the point-of-sale TCP transport and prints each answer.
//
//   korvane-tcp [--host H] [--port P] Classe.Metodo '[args...]' [Classe.Metodo '[args...]' ...]
//
// One connection and one session for all the calls given, in order. Each answer is printed on a line
// of its own as the server sent it ({"result":[...]} or {"error":"..."}); a data packet in it is an
// array of byte numbers (korvane-pacote prints it as a table). The port is KORVANE_PORT (default
// 1414), as scripts/run takes it. Exit status: 0 when every call answered a result, 1 when one
// answered an error, 2 when the server could not be reached or answered something else.
#include "platform/json/Marshal.h"

#include <boost/json.hpp>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace bj = boost::json;

constexpr std::uint32_t MaiorQuadro = 256u << 20; // the largest answer read

struct Conexao {
    int fd = -1;
    ~Conexao() { if (fd >= 0) ::close(fd); }

    void Abrir(const std::string& host, const std::string& porta)
    {
        addrinfo dica{};
        dica.ai_family = AF_UNSPEC;
        dica.ai_socktype = SOCK_STREAM;
        addrinfo* lista = nullptr;
        if (int e = ::getaddrinfo(host.c_str(), porta.c_str(), &dica, &lista); e != 0)
            throw std::runtime_error(host + ": " + ::gai_strerror(e));
        int ultimo = 0;
        for (addrinfo* a = lista; a; a = a->ai_next) {
            fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
            if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) == 0) break;
            ultimo = errno;
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
        ::freeaddrinfo(lista);
        if (fd < 0) throw std::runtime_error(host + ":" + porta + ": " + std::strerror(ultimo));
    }

    void Tudo(bool escrever, char* p, std::size_t n)
    {
        while (n > 0) {
            ssize_t k = escrever ? ::send(fd, p, n, MSG_NOSIGNAL) : ::recv(fd, p, n, 0);
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) throw std::runtime_error(escrever ? "the connection was closed while sending"
                                                          : "the server closed the connection");
            p += k;
            n -= static_cast<std::size_t>(k);
        }
    }

    // One frame: a 4-byte big-endian length and the JSON text.
    bj::value Trocar(const bj::value& pedido)
    {
        std::string texto = json::Serialize(pedido);
        std::uint32_t n = htonl(static_cast<std::uint32_t>(texto.size()));
        Tudo(true, reinterpret_cast<char*>(&n), 4);
        Tudo(true, texto.data(), texto.size());
        Tudo(false, reinterpret_cast<char*>(&n), 4);
        n = ntohl(n);
        if (n > MaiorQuadro) throw std::runtime_error("answer of " + std::to_string(n) + " bytes refused");
        std::string resposta(n, '\0');
        Tudo(false, resposta.data(), n);
        return bj::parse(resposta);
    }
};

int Uso(const char* porque)
{
    std::fprintf(stderr, "korvane-tcp: %s\nusage: korvane-tcp [--host H] [--port P] Classe.Metodo '[args...]' ...\n",
                 porque);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string host = "127.0.0.1";
    const char* env = std::getenv("KORVANE_PORT");
    std::string porta = env && *env ? env : "1414";
    std::vector<std::pair<std::string, bj::array>> chamadas;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--host" || a == "--port") && i + 1 < argc) {
            (a == "--host" ? host : porta) = argv[++i];
            continue;
        }
        if (a.find('.') == std::string::npos) return Uso(("expected Classe.Metodo, got: " + a).c_str());
        bj::array args;
        if (i + 1 < argc && argv[i + 1][0] == '[') {
            boost::system::error_code ec;
            bj::value v = bj::parse(argv[++i], ec);
            if (ec || !v.is_array()) return Uso(("the arguments of " + a + " are not a JSON array").c_str());
            args = std::move(v.as_array());
        }
        chamadas.emplace_back(std::move(a), std::move(args));
    }
    if (chamadas.empty()) return Uso("no call given");

    int status = 0;
    try {
        Conexao c;
        c.Abrir(host, porta);
        bj::value sessao = c.Trocar(bj::object{{"connect", bj::object{{"DSEstacao", "korvane-tcp"},
                                                                        {"DSIp", "127.0.0.1"},
                                                                        {"DSVersao", "1.0.0.10"},
                                                                        {"DSVersaoSO", "Linux"},
                                                                        {"DSAuthenticationUser", ""},
                                                                        {"DSAuthenticationPassword", ""}}}});
        if (!sessao.is_object() || !sessao.as_object().contains("session")) {
            std::printf("%s\n", json::Serialize(sessao).c_str());
            return 2;
        }
        for (auto& [metodo, args] : chamadas) {
            bj::value r = c.Trocar(bj::object{{"execute", bj::object{{metodo, std::move(args)}}}});
            std::printf("%s\n", json::Serialize(r).c_str());
            if (!r.is_object() || !r.as_object().contains("result")) status = 1;
        }
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "korvane-tcp: %s\n", e.what());
        return 2;
    }
    return status;
}
