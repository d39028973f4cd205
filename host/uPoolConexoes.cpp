/*
 * Lends open database connections to sessions and keeps the returned ones idle, in one list per
 * kind with a map from session to list entry beside it. Obter picks from the lists or opens one
 * through the factory, Devolver puts one back, and a background thread closes those idle too long.
 * Lists, maps and count share one mutex, which is released while connections are opened, reset or
 * closed and while the two hooks run.
 */
#include "host/uPoolConexoes.h"

#include "platform/rtl/Exceptions.h"

#include <vector>

namespace host {

namespace {
// Gravacao is slot 0 and Leitura slot 1 in both arrays, so 1 - i is the other kind.
std::size_t Indice(TTipoConexao tipo) { return static_cast<std::size_t>(tipo); }
} // namespace

TPoolConexoes::TPoolConexoes(Fabrica fabrica) : fabrica_(std::move(fabrica))
{
    vigia_ = std::thread([this] { Vigiar(); });
}

TPoolConexoes::~TPoolConexoes()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, which the thread holds from its own test until it waits, so the
        // wake-up can't be missed.
        parar_ = true;
    }
    acordar_.notify_all();
    vigia_.join();
    FecharOciosas();
}

void TPoolConexoes::SetMaximo(int conexoes)
{
    std::lock_guard lock(mutex_);
    // Lowering the cap closes nothing by itself; no new place is granted while total_ is at or
    // above it.
    maximo_ = conexoes < 0 ? 0 : conexoes;
}

int TPoolConexoes::Total() const
{
    std::lock_guard lock(mutex_);
    return total_;
}

int TPoolConexoes::Ociosas() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(ociosas_[0].size() + ociosas_[1].size());
}

// The caller holds mutex_. The map entry goes first, while the node holding its key still exists,
// and total_ stays as it is because the connection still occupies its place.
std::unique_ptr<db::Connection> TPoolConexoes::TirarUnlocked(TTipoConexao tipo, Lista::iterator it)
{
    const std::size_t i = Indice(tipo);
    if (!it->dono.empty()) porDono_[i].erase(it->dono);
    std::unique_ptr<db::Connection> c = std::move(it->conexao);
    ociosas_[i].erase(it);
    return c;
}

std::unique_ptr<db::Connection> TPoolConexoes::Obter(TTipoConexao tipo, const std::string& sessao)
{
    const std::size_t i = Indice(tipo);
    bool pediu = false; // AoFaltar was run
    for (;;) {
        std::unique_ptr<db::Connection> ociosa;
        std::unique_ptr<db::Connection> excedente; // an idle one of the other kind, closed to make room
        bool propria = false;
        {
            std::unique_lock lock(mutex_);
            Lista& lista = ociosas_[i];
            auto livre = lista.end();
            if (auto dono = porDono_[i].find(sessao); !sessao.empty() && dono != porDono_[i].end()) {
                livre = dono->second;
                // The session gets its own state back, so the reset below is skipped.
                propria = true;
            } else {
                // The unclaimed one idle longest (the list runs from the newest to the oldest).
                for (auto it = lista.end(); it != lista.begin();) {
                    --it;
                    if (!it->reclamada) {
                        livre = it;
                        break;
                    }
                }
                const bool cheio = maximo_ > 0 && total_ >= maximo_;
                // Only claimed ones are left here, so at the cap the one at the back is taken from
                // its owner.
                if (livre == lista.end() && cheio && !lista.empty()) livre = std::prev(lista.end());
                if (livre == lista.end()) {
                    if (!cheio) {
                        // Counted before the lock is released, so that two callers can't both take
                        // the last place.
                        ++total_;
                    } else {
                        // With a cap of 2 and two idle Leitura connections, a Gravacao request
                        // closes one and opens its own in that place: total_ stays 2.
                        Lista& outra = ociosas_[1 - i];
                        if (outra.empty() && !pediu && AoFaltar) {
                            // The hook gives connections back to the pool, which needs this mutex.
                            // The lists may change meanwhile, so the search starts over.
                            lock.unlock();
                            pediu = true;
                            AoFaltar();
                            continue;
                        }
                        if (outra.empty())
                            throw rtl::Exception("Limite de " + std::to_string(maximo_) +
                                                 " conexões com o banco de dados atingido.");
                        // its place goes to the new connection: the count stays
                        excedente = TirarUnlocked(
                            tipo == TTipoConexao::Gravacao ? TTipoConexao::Leitura : TTipoConexao::Gravacao,
                            std::prev(outra.end()));
                    }
                }
            }
            if (livre != lista.end()) ociosa = TirarUnlocked(tipo, livre);
        }
        if (ociosa) {
            if (propria || ociosa->Reset()) return ociosa;
            Descartar(std::move(ociosa)); // the server refused the reset: try the next one
            continue;
        }
        // Closed before the new one opens, or the database would briefly see one more than the
        // cap.
        if (excedente) excedente->Close();
        try {
            std::unique_ptr<db::Connection> nova = fabrica_(tipo);
            nova->Open();
            return nova;
        } catch (...) {
            std::lock_guard lock(mutex_);
            // Frees the place, whether it was counted anew or inherited from excedente.
            --total_;
            throw;
        }
    }
}

void TPoolConexoes::Devolver(TTipoConexao tipo, const std::string& sessao, std::unique_ptr<db::Connection> conexao,
                             bool reclamada)
{
    if (!conexao) return;
    if (!conexao->Connected() || conexao->ServerInTransaction()) return Descartar(std::move(conexao));
    const std::size_t i = Indice(tipo);
    std::unique_ptr<db::Connection> anterior;
    {
        std::lock_guard lock(mutex_);
        if (!parar_) {
            Lista& lista = ociosas_[i];
            if (!sessao.empty()) {
                // The older entry goes before the new one is registered, since TirarUnlocked
                // erases the session's map entry.
                if (auto velha = porDono_[i].find(sessao); velha != porDono_[i].end())
                    anterior = TirarUnlocked(tipo, velha->second);
                lista.push_front(Ociosa{std::move(conexao), sessao, reclamada, std::chrono::steady_clock::now()});
                porDono_[i][sessao] = lista.begin();
            } else {
                // Placed at the back, where Obter's search begins, so it is handed out first.
                lista.push_back(Ociosa{std::move(conexao), std::string(), false, std::chrono::steady_clock::now()});
            }
        }
    }
    // stopping: the connection is closed; an older one of the session is closed in its favour
    Descartar(std::move(conexao));
    Descartar(std::move(anterior));
}

void TPoolConexoes::Reservar()
{
    std::lock_guard lock(mutex_);
    if (maximo_ > 0 && total_ >= maximo_)
        throw rtl::Exception("Limite de " + std::to_string(maximo_) + " conexões com o banco de dados atingido.");
    ++total_;
}

void TPoolConexoes::Liberar()
{
    std::lock_guard lock(mutex_);
    --total_;
}

// Called without mutex_, which isn't recursive. The count falls only after the close, and also
// when Close raises.
void TPoolConexoes::Descartar(std::unique_ptr<db::Connection> conexao)
{
    if (!conexao) return;
    try {
        conexao->Close();
    } catch (...) {
    }
    std::lock_guard lock(mutex_);
    --total_;
}

void TPoolConexoes::FecharOciosas()
{
    std::vector<std::unique_ptr<db::Connection>> fechar;
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < 2; ++i) {
            for (auto& o : ociosas_[i]) fechar.push_back(std::move(o.conexao));
            // List and map are emptied together because the map holds iterators into the list.
            ociosas_[i].clear();
            porDono_[i].clear();
        }
    }
    for (auto& c : fechar) Descartar(std::move(c));
}

// Once a second: the connections idle longer than the idle time are closed.
void TPoolConexoes::Vigiar()
{
    std::unique_lock lock(mutex_);
    while (!parar_) {
        acordar_.wait_for(lock, std::chrono::seconds(1));
        if (parar_) break;
        if (AoVigiar) {
            lock.unlock();
            AoVigiar();
            lock.lock();
            if (parar_) break;
        }
        const auto limite = std::chrono::steady_clock::now() - kTempoOcioso;
        std::vector<std::unique_ptr<db::Connection>> fechar;
        for (std::size_t i = 0; i < 2; ++i) {
            for (auto it = ociosas_[i].begin(); it != ociosas_[i].end();) {
                // A connection given back 0.4 s before one pass outlives it and goes at the next,
                // about 1.4 s idle.
                if (it->desde < limite) {
                    if (!it->dono.empty()) porDono_[i].erase(it->dono);
                    fechar.push_back(std::move(it->conexao));
                    it = ociosas_[i].erase(it);
                } else {
                    ++it;
                }
            }
        }
        lock.unlock();
        for (auto& c : fechar) Descartar(std::move(c));
        lock.lock();
    }
}

} // namespace host
