#pragma once
// What the cancellation flows share: the history texts the single-ticket cancellation step writes.
// The steps themselves are TSMVendas members (uSMVendas.h, "Ticket cancellation steps").
#include <string>

namespace vendas::cancelamento {

// The texts of the single-ticket cancellation step. Each operation text runs up to the date-time
// ("Operação.....: … \r\nData e hora..: "); the step adds the rest.
struct TTextos {
    std::string Passagem; // the ticket's history
    std::string Desconto; // the history of the discount receipt removed from it
    // With the "Sec. Origem..: " line: the code and name of the main ticket's issuing agency (empty
    // when it has none), the same on every ticket cancelled with it.
    bool SecOrigem = true;
    std::string OrigemCodigo;
    std::string OrigemNome;
};

} // namespace vendas::cancelamento
