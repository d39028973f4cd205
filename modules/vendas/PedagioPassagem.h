#pragma once
// The integrated toll of an interstate leg (setting PedagioAdicionalIntegrado), as every writer of a
// legacy ticket record applies it: the fast confirmation, the confirmations of the older point-of-sale
// generations and the ticket clone.
//
// Under the setting, a leg whose boarding and alighting states differ (ignoring case) moves the
// ticket's own toll into the fare and records it beside the ticket. A ticket without a toll of its own
// asks the fares module for the leg's toll; whether that looked-up toll is also folded into the fare
// (the clone) or only recorded beside an unchanged fare (the confirmation writers) is the caller's
// choice. Outside the setting, or on an intrastate leg, fare and toll stay as they are.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <string>
#include <utility>

class TSMVendas;

namespace vendas {

// The leg the fares module is asked about, and the stops the caller chooses for it.
struct TTrechoPedagio {
    // The states of the leg's origin and destination, asked only when the setting is on.
    std::function<std::pair<std::string, std::string>()> UFs;
    std::string Linha;       // line code (CodLin)
    std::string Categoria;   // vehicle category (Categ)
    std::string Embarque;    // boarding stop asked of the fares module
    std::string Desembarque; // alighting stop asked of the fares module
    std::string Sentido;
    rtl::TDateTime DataHora{}; // the moment the toll table is read for
};

// What to do with the toll the fares module returns for a ticket that has none of its own.
enum class TPedagioConsultado { SoRegistrar, SomarNaTarifa };

// Whether the integrated-toll rule applies (setting on and the states differ), and the amount to
// record with GravarMSGPA50PedagioIntegrado (0: nothing to record). A ticket's own toll is any toll
// other than 0.
struct TPedagioIntegrado {
    bool Aplicado = false;
    rtl::Currency Valor{};
};

// Applies the rule to Tarifa and Pedagio in place. A failure of the fares module reaches the caller.
TPedagioIntegrado AplicarPedagioIntegrado(TSMVendas& Vendas, const TTrechoPedagio& Trecho, rtl::Currency& Tarifa,
                                          rtl::Currency& Pedagio, TPedagioConsultado Consultado);

} // namespace vendas
