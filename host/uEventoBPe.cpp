// The routines handed over by the BPe and person modules (see uEventoBPe.h).
#include "host/uEventoBPe.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include <mutex>
#include <utility>

namespace {

// One mutex guards both gEventos and gLista, for the setters as well as the readers.
std::mutex gMutex;
host::TEventosBPe gEventos;
host::TListaPassePassagem gLista;

// Hands out a copy made under the lock, so the routine itself runs with the mutex free. Calls do
// not wait for one another's events, and a routine that calls back into these functions does not
// block on a mutex its own thread holds.
host::TEventosBPe Eventos()
{
    std::lock_guard<std::mutex> trava(gMutex);
    return gEventos;
}

// Returns a reference to its argument, so each caller keeps its copy `e` alive until the call
// ends. An empty function raises this message instead of std::bad_function_call.
template <class F>
const F& Definida(const F& f)
{
    if (!f) throw rtl::Exception("envio de evento do BP-e indisponível");
    return f;
}

} // namespace

void host::DefinirEventosBPe(TEventosBPe eventos)
{
    std::lock_guard<std::mutex> trava(gMutex);
    gEventos = std::move(eventos);
}

void host::EnviarEventoCancelamentoBPe(std::int32_t Passagem_Id, std::string& Protocolo, std::string& ChaveAcesso)
{
    const TEventosBPe e = Eventos();
    Definida(e.Cancelamento)(Passagem_Id, Protocolo, ChaveAcesso);
}

void host::EnviarEventoNaoEmbarqueBPe(std::int32_t Passagem_Id)
{
    const TEventosBPe e = Eventos();
    Definida(e.NaoEmbarque)(Passagem_Id);
}

void host::EnviarEventoAlterarPoltronaBPe(const std::shared_ptr<TSessao>& Sessao, std::int32_t Passagem_Id,
                                          std::int32_t Poltrona)
{
    const TEventosBPe e = Eventos();
    Definida(e.AlterarPoltrona)(Sessao, Passagem_Id, Poltrona);
}

void host::EnviarEventoSubstituicaoBPe(std::int32_t Passagem_Id, bool naoEmbarque)
{
    if (naoEmbarque) {
        EnviarEventoNaoEmbarqueBPe(Passagem_Id);
        return;
    }
    // The cancellation routine writes to both strings; they exist only to receive values that are
    // dropped here.
    std::string protocolo;
    std::string chave;
    EnviarEventoCancelamentoBPe(Passagem_Id, protocolo, chave);
}

void host::DefinirListaPassePassagem(TListaPassePassagem lista)
{
    std::lock_guard<std::mutex> trava(gMutex);
    gLista = std::move(lista);
}

rtl::Variant host::CarregarListaPessoaPassePassagem(std::int32_t Pessoa_Id, std::int32_t Passagem_Id)
{
    // Copied out under the lock and called after it, as Eventos does for the events.
    TListaPassePassagem lista;
    {
        std::lock_guard<std::mutex> trava(gMutex);
        lista = gLista;
    }
    if (!lista) throw rtl::Exception("lista de passagens do passe indisponível");
    return lista(Pessoa_Id, Passagem_Id);
}
