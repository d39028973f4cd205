#pragma once
// The BPe events the sales module sends (a substitution's old ticket, cancellations, no-boarding, seat
// changes) and the pass-ticket list it reads. host knows no module, and the BPe and person modules
// depend on the sales module: they hand their routines over when they are registered; until then a
// call raises. Each call runs on a module instance made for it, on the calling session.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TSessao;
namespace rtl {
class Variant;
}

namespace host {

struct TEventosBPe {
    // The cancellation event of a ticket: the protocol and access key of the event sent; raises on
    // failure as the BPe module does.
    std::function<void(std::int32_t Passagem_Id, std::string& Protocolo, std::string& ChaveAcesso)> Cancelamento;
    // The no-boarding event (queued for the outside agent or posted at once); raises on failure.
    std::function<void(std::int32_t Passagem_Id)> NaoEmbarque;
    // The seat-change event of a ticket moved to `Poltrona`; raises on failure.
    std::function<void(const std::shared_ptr<TSessao>& Sessao, std::int32_t Passagem_Id, std::int32_t Poltrona)>
        AlterarPoltrona;
};

void DefinirEventosBPe(TEventosBPe eventos);

void EnviarEventoCancelamentoBPe(std::int32_t Passagem_Id, std::string& Protocolo, std::string& ChaveAcesso);
void EnviarEventoNaoEmbarqueBPe(std::int32_t Passagem_Id);
void EnviarEventoAlterarPoltronaBPe(const std::shared_ptr<TSessao>& Sessao, std::int32_t Passagem_Id,
                                    std::int32_t Poltrona);
// A substitution's old ticket: the no-boarding event (naoEmbarque) or the cancellation, whose protocol
// and key are not handed back.
void EnviarEventoSubstituicaoBPe(std::int32_t Passagem_Id, bool naoEmbarque);

// The person module's list of the tickets issued on a disabled-person pass for the same trip and leg
// as the ticket (TSMPessoa.CarregarListaPessoaPassePassagem): a data packet.
using TListaPassePassagem = std::function<rtl::Variant(std::int32_t Pessoa_Id, std::int32_t Passagem_Id)>;
void DefinirListaPassePassagem(TListaPassePassagem lista);
rtl::Variant CarregarListaPessoaPassePassagem(std::int32_t Pessoa_Id, std::int32_t Passagem_Id);

} // namespace host
