// The installed factory of the sales calls of the ALP module.
#include "host/uVendasParaAlp.h"

#include "platform/rtl/Exceptions.h"

#include <atomic>

namespace host {

namespace {
std::atomic<TFabricaVendasParaAlp> gFabrica{nullptr};
}

void DefinirVendasParaAlp(TFabricaVendasParaAlp fabrica) { gFabrica.store(fabrica); }

std::unique_ptr<TVendasParaAlp> CriarVendasParaAlp()
{
    const TFabricaVendasParaAlp fabrica = gFabrica.load();
    if (!fabrica) throw rtl::Exception("Módulo de vendas não instalado.");
    return fabrica();
}

} // namespace host
