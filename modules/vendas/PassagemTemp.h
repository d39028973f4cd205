#pragma once
// The pending-ticket row (PassagemTemp) of a requested ticket: the legacy ticket recorded against
// its contract, requisition and itinerary with the values it was issued at. Written by the sale
// confirmation of a requisitioned ticket and by the charges of a requisitioned substitution.
#include <cstdint>

class TMSGPA50;
class TContrato;
namespace db {
class Connection;
}

namespace vendas {

// Inserts the row of ticket p on the caller's connection (inside its transaction): contract,
// requisition and itinerary ids NULL when not above 0, an empty company NULL, the fare without the
// surcharge, "Normal". With umaPorIdentidade nothing is written when the ticket's identity already
// has a row. A failure goes to the debug log as "Erro ao gravar passagem: " + its message and is
// raised as the message, a blank and the error's class.
void GravarPassagemTemp(db::Connection* conexao, const TMSGPA50& p, const TContrato& contrato, bool umaPorIdentidade);

} // namespace vendas
