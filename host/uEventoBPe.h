#pragma once
// The BPe event a ticket substitution sends for its old ticket after the commit: the no-boarding
// event or the cancellation. host knows no module: the BPe module hands its sender over when it is
// registered; until then a send raises.
#include <cstdint>
#include <functional>

namespace host {

// Sends the no-boarding event (naoEmbarque) or the cancellation of the ticket; raises on failure.
using TEnvioEventoSubstituicaoBPe = std::function<void(std::int32_t Passagem_Id, bool naoEmbarque)>;

void DefinirEnvioEventoSubstituicaoBPe(TEnvioEventoSubstituicaoBPe envio);
void EnviarEventoSubstituicaoBPe(std::int32_t Passagem_Id, bool naoEmbarque);

} // namespace host
