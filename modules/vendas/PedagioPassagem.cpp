// The integrated toll of an interstate leg, one rule for every ticket writer (PedagioPassagem.h).
#include "modules/vendas/PedagioPassagem.h"

#include "host/uParametro.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/StrUtils.h"

namespace vendas {

TPedagioIntegrado AplicarPedagioIntegrado(TSMVendas& Vendas, const TTrechoPedagio& Trecho, rtl::Currency& Tarifa,
                                          rtl::Currency& Pedagio, TPedagioConsultado Consultado)
{
    TPedagioIntegrado r;
    if (!Parametro().AsBoolean("PedagioAdicionalIntegrado")) return r;
    const auto [origem, destino] = Trecho.UFs();
    if (rtl::SameText(origem, destino)) return r;
    // Set before any amount is known, so Aplicado can be true with a Valor of 0.
    r.Aplicado = true;
    // The toll is moved, not added: fare 50 and toll 4 become 54 and 0, with 4 in Valor, and the
    // fares module is not asked.
    if (Pedagio != rtl::Currency()) {
        r.Valor = Pedagio;
        Tarifa = Tarifa + Pedagio;
        Pedagio = rtl::Currency();
        return r;
    }
    r.Valor = Vendas.SMTarifa().Func_ConsPedagio(Trecho.Linha, Trecho.Categoria, Trecho.Embarque,
                                                 Trecho.Desembarque, Trecho.Sentido, Trecho.DataHora);
    // Pedagio is already 0 here. For a looked-up toll of 4, SomarNaTarifa raises a fare of 50 to
    // 54, while SoRegistrar leaves 50 and just returns the 4.
    if (Consultado == TPedagioConsultado::SomarNaTarifa) {
        Tarifa = Tarifa + r.Valor;
        Pedagio = rtl::Currency();
    }
    return r;
}

} // namespace vendas
