#pragma once
// The database connections of the sessions: every one counted under one cap, and the warm ones the
// sessions gave back, ready for the next call.
//
// A session takes its connections from here on first use. A session that comes and goes between
// calls (HTTP/REST) gives them back when a call ends outside a transaction, and a closing session
// gives back whatever it held; so a plain REST client, which opens a new session with every call,
// holds a connection only while its call runs. A connection is reset before another session gets
// it, so nothing of one session (temporary tables, variables, locks, an open transaction) reaches
// the next; the session that gave it back gets it again as it left it.
//
// A session that keeps coming back (it has made more than one call) keeps a claim on the connection
// it gave back: another session takes an unclaimed idle one, else opens a new one, and takes a
// claimed one only at the cap. Taking claimed ones freely would start a chain (the session robbed
// robs the next, and so on), each link a reset and the statements prepared anew. Connections idle
// longer than the idle time are closed. A connection stops being counted once it is closed, never
// before, so that the database never sees more than the cap.
#include "platform/db/Connection.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace host {

enum class TTipoConexao { Gravacao = 0, Leitura = 1 };

class TPoolConexoes {
public:
    // Makes a configured connection of the kind, not yet open (settings and event handlers).
    using Fabrica = std::function<std::unique_ptr<db::Connection>(TTipoConexao)>;

    explicit TPoolConexoes(Fabrica fabrica);
    ~TPoolConexoes(); // closes the idle connections
    TPoolConexoes(const TPoolConexoes&) = delete;
    TPoolConexoes& operator=(const TPoolConexoes&) = delete;

    // Connections counted at most (in use, idle and being opened); 0: no cap.
    void SetMaximo(int conexoes);

    // An open connection for the session: the one it gave back, when still idle; else an idle one,
    // reset; else a new one. Raises the driver's error when the database refuses, and
    // "Limite de %d conexões com o banco de dados atingido." when the cap is reached.
    std::unique_ptr<db::Connection> Obter(TTipoConexao tipo, const std::string& sessao);
    // Back from a session (`sessao` empty: from a session that ended); `reclamada`: the session keeps
    // a claim on it (above). Kept idle when open and outside a transaction; else closed (an open
    // transaction rolls back).
    void Devolver(TTipoConexao tipo, const std::string& sessao, std::unique_ptr<db::Connection> conexao,
                  bool reclamada = false);
    // Closed for good; no longer counted.
    void Descartar(std::unique_ptr<db::Connection> conexao);
    // A connection the server opens outside the pool (the shared local one), counted under the same
    // cap: Reservar before it opens (raises the cap's message when there is no room), Liberar once
    // it is closed or did not open.
    void Reservar();
    void Liberar();
    void FecharOciosas();

    // Run by the pool's own thread once a second, and by Obter when the cap leaves it nothing to
    // hand out (then once more before it refuses): both give the pool back what the sessions hold
    // and do not use. Run without the pool's lock.
    std::function<void()> AoVigiar;
    std::function<void()> AoFaltar;

    int Total() const;   // connections counted now (the reserved ones too)
    int Ociosas() const; // of them, idle here

private:
    struct Ociosa {
        std::unique_ptr<db::Connection> conexao;
        std::string dono; // the session that gave it back; "" once that session ended
        bool reclamada = false;
        std::chrono::steady_clock::time_point desde;
    };
    using Lista = std::list<Ociosa>; // most recently given back by a live session first

    void Vigiar();
    std::unique_ptr<db::Connection> TirarUnlocked(TTipoConexao tipo, Lista::iterator it);

    Fabrica fabrica_;
    mutable std::mutex mutex_;
    std::condition_variable acordar_;
    Lista ociosas_[2];
    std::unordered_map<std::string, Lista::iterator> porDono_[2];
    int total_ = 0;
    int maximo_ = 0;
    // Idle longer than this: closed. Short, so that the connections of a load that ended go back to
    // the database within a couple of seconds; a steady load keeps taking them back before.
    static constexpr std::chrono::milliseconds kTempoOcioso{1000};
    bool parar_ = false;
    std::thread vigia_;
};

} // namespace host
