// korvane-bpe-falso: the local stand-in of the BPe service for the demo (scripts/run, scripts/bpe-falso).
//
//   korvane-bpe-falso [--porta N] [--contingencia] [--ambiente 1|2] [--sem-banco]
//                     [--banco-host H] [--banco-porta N] [--banco-usuario U] [--banco-socket S]
//
// Listens on 127.0.0.1 only (port N, default 18414) under "/bpe.v2/" and answers every emission as
// authorised, or with --contingencia as issued in contingency; events are registered. As the real
// service does, it writes the outcome into the database: the key, protocol and time in the ticket's
// VendaItemBPe and the rows of BPe.ChaveAcesso (environment --ambiente, default 1), BPe.BPe and
// BPe.Transacao; a contingency answer the key and DataHoraContingencia. The database is the ZGV of
// KORVANE_DB_HOST (default 127.0.0.1), KORVANE_DB_PORT (default 3307), KORVANE_DB_USER and
// KORVANE_DB_SOCKET, overridden by the options; the password only from KORVANE_DB_PASSWORD, never
// from the command line. --sem-banco answers the fixed answers and writes nothing.
//
// Prints one line ("bpe-falso: ...") when it listens and one per request (time, method, path, the
// request's "id", the status and the key or reason of the answer); SIGINT or SIGTERM stops it.
#include "tests/fakes/FakeBPe.h"

#include <boost/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include <pthread.h>
#include <signal.h>

namespace {

int Uso(const std::string& erro)
{
    std::fprintf(stderr,
                 "korvane-bpe-falso: %s\n"
                 "usage: korvane-bpe-falso [--porta N] [--contingencia] [--ambiente 1|2] [--sem-banco]\n"
                 "                         [--banco-host H] [--banco-porta N] [--banco-usuario U] [--banco-socket S]\n"
                 "       (the database password is read from KORVANE_DB_PASSWORD)\n",
                 erro.c_str());
    return 2;
}

// A port number of 1 to 65535 written in digits; -1 otherwise.
int Porta(const std::string& texto)
{
    if (texto.empty() || texto.size() > 5 || texto.find_first_not_of("0123456789") != std::string::npos) return -1;
    const int p = std::stoi(texto);
    return p >= 1 && p <= 65535 ? p : -1;
}

std::string Ambiente(const char* nome, const char* padrao)
{
    const char* v = std::getenv(nome);
    return v && *v ? v : padrao;
}

std::string Agora()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    return buf;
}

// What a line tells of a JSON body: the value of the first of these keys it holds.
std::string Resumo(const std::string& corpo, std::initializer_list<const char*> chaves)
{
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(corpo, ec);
    if (ec || !v.is_object()) return {};
    for (const char* chave : chaves) {
        const boost::json::value* x = v.as_object().if_contains(chave);
        if (!x || x->is_null()) continue;
        return std::string(chave) + " " + (x->is_string() ? std::string(x->as_string()) : boost::json::serialize(*x));
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    int porta = 18414;
    bool contingencia = false, semBanco = false;
    fakes::BancoBPe banco;
    banco.Host = Ambiente("KORVANE_DB_HOST", "127.0.0.1");
    banco.Porta = Porta(Ambiente("KORVANE_DB_PORT", "3307"));
    banco.Usuario = Ambiente("KORVANE_DB_USER", "korvane");
    banco.Senha = Ambiente("KORVANE_DB_PASSWORD", "");
    banco.Socket = Ambiente("KORVANE_DB_SOCKET", "");
    banco.TipoAmbiente = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool temValor = i + 1 < argc;
        if (a == "--contingencia") {
            contingencia = true;
        } else if (a == "--sem-banco") {
            semBanco = true;
        } else if (a == "--porta" && temValor) {
            if ((porta = Porta(argv[++i])) < 0) return Uso("--porta: expected a port number, got: " + std::string(argv[i]));
        } else if (a == "--ambiente" && temValor) {
            const std::string v = argv[++i];
            if (v != "1" && v != "2") return Uso("--ambiente: expected 1 or 2, got: " + v);
            banco.TipoAmbiente = v == "1" ? 1 : 2;
        } else if (a == "--banco-host" && temValor) {
            banco.Host = argv[++i];
        } else if (a == "--banco-porta" && temValor) {
            if ((banco.Porta = Porta(argv[++i])) < 0)
                return Uso("--banco-porta: expected a port number, got: " + std::string(argv[i]));
        } else if (a == "--banco-usuario" && temValor) {
            banco.Usuario = argv[++i];
        } else if (a == "--banco-socket" && temValor) {
            banco.Socket = argv[++i];
        } else {
            return Uso("unknown or incomplete option: " + a);
        }
    }
    if (!semBanco && banco.Socket.empty() && banco.Porta < 0) return Uso("KORVANE_DB_PORT: expected a port number");

    // SIGINT and SIGTERM are taken by the wait below only: blocked here, before any thread starts.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    try {
        fakes::FakeBPe fake(porta);
        fake.Responder(contingencia ? fakes::RespostaBPe::Contingencia : fakes::RespostaBPe::Autorizada);
        if (!semBanco) fake.GravarNoBanco(banco);
        fake.AoAtender([](const fakes::PedidoHttp& p, const fakes::RespostaHttp& r) {
            const std::string id = Resumo(p.Corpo, {"id", "chave_acesso"});
            const std::string resposta = Resumo(r.Corpo, {"chave_de_acesso", "protocolo", "motivo", "erro"});
            std::printf("bpe-falso: %s %s %s%s -> %d%s\n", Agora().c_str(), p.Metodo.c_str(), p.Caminho().c_str(),
                        id.empty() ? "" : (" (" + id + ")").c_str(), r.Status,
                        resposta.empty() ? "" : (" " + resposta).c_str());
            std::fflush(stdout);
        });
        std::printf("bpe-falso: listening on %s (%s; %s)\n", fake.UrlBase().c_str(),
                    contingencia ? "answers contingency" : "answers authorised",
                    semBanco ? "no database" : ("writes into ZGV at " + (banco.Socket.empty()
                                                                               ? banco.Host + ":" + std::to_string(banco.Porta)
                                                                               : banco.Socket))
                                                   .c_str());
        std::fflush(stdout);
        // The requests are printed as they come; the fake's own record of them is not kept.
        for (;;) {
            timespec umSegundo{1, 0};
            const int s = sigtimedwait(&sinais, nullptr, &umSegundo);
            if (s == SIGINT || s == SIGTERM) break;
            fake.Limpar();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "korvane-bpe-falso: %s\n", e.what());
        return 1;
    }
    return 0;
}
