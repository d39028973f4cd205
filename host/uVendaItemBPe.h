#pragma once
// The BPe sale item of a ticket (VendaItemBPe): the one test of whether its electronic ticket was
// emitted, for every statement that asks it. The BPe service writes the outcome columns; the
// system only reads and clears them.
#include <string>
#include <string_view>

namespace host {

// An SQL condition on the VendaItemBPe row of the alias: emitted when it has an access key and either
// an authorisation protocol or a contingency time (a key alone is not emitted).
inline std::string CondicaoBPeEmitido(std::string_view alias)
{
    const std::string a(alias);
    return "(" + a + ".ChaveAcesso IS NOT NULL AND (" + a + ".Protocolo IS NOT NULL OR " + a +
           ".DataHoraContingencia IS NOT NULL))";
}

// An SQL condition: the row's document was issued in contingency.
inline std::string CondicaoBPeContingencia(std::string_view alias)
{
    return "(" + std::string(alias) + ".DataHoraContingencia IS NOT NULL)";
}

} // namespace host
