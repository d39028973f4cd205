#pragma once
// The BPe sale item of a ticket (VendaItemBPe): the one test of whether its electronic ticket was
// emitted, for every statement that asks it. The BPe service writes the outcome columns; the
// system only reads and clears them.
#include <string>
#include <string_view>

namespace host {

// An SQL condition on the VendaItemBPe row of the alias: emitted when it has an access key of exactly
// 44 characters and either an authorisation protocol of exactly 15 characters (normal issue) or a
// contingency time (a key alone, or a key or protocol of another length, is not emitted; NULL columns
// count as missing).
inline std::string CondicaoBPeEmitido(std::string_view alias)
{
    const std::string a(alias);
    return "(IFNULL(CHAR_LENGTH(" + a + ".ChaveAcesso) = 44, 0) AND (IFNULL(CHAR_LENGTH(" + a +
           ".Protocolo) = 15, 0) OR " + a + ".DataHoraContingencia IS NOT NULL))";
}

// An SQL condition: the row's document was issued in contingency.
inline std::string CondicaoBPeContingencia(std::string_view alias)
{
    return "(" + std::string(alias) + ".DataHoraContingencia IS NOT NULL)";
}

} // namespace host
