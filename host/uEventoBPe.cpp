// The substitution's BPe event sender handed over by the BPe module (see uEventoBPe.h).
#include "host/uEventoBPe.h"

#include "platform/rtl/Exceptions.h"

#include <mutex>
#include <utility>

namespace {

std::mutex gMutex;
host::TEnvioEventoSubstituicaoBPe gEnvio;

} // namespace

void host::DefinirEnvioEventoSubstituicaoBPe(TEnvioEventoSubstituicaoBPe envio)
{
    std::lock_guard<std::mutex> trava(gMutex);
    gEnvio = std::move(envio);
}

void host::EnviarEventoSubstituicaoBPe(std::int32_t Passagem_Id, bool naoEmbarque)
{
    TEnvioEventoSubstituicaoBPe envio;
    {
        std::lock_guard<std::mutex> trava(gMutex);
        envio = gEnvio;
    }
    if (!envio) throw rtl::Exception("envio de evento do BP-e indisponível");
    envio(Passagem_Id, naoEmbarque);
}
