// TSMEmbarqueVirtual: the stocked pre-printed boarding tickets of the boarding agencies.
#include "common/ZuDialogs.h"
#include "modules/embarque/EmbarqueGravacao.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"

#include <exception>
#include <string>

using embarque::Abrir;
using embarque::Executar;

namespace {

// The stocked ticket the ticket already holds comes first, so that the text printed is the one it
// keeps; otherwise the newest free one.
const char* const kEstoque =
    "SELECT E.Id, E.Ticket, IF(T.TipoImpressao = 0, 'Código de barra', 'QR Code') AS TipoImpressao"
    " FROM TicketEmbarqueEstoque E"
    " JOIN TicketEmbarque T ON T.Id = E.TicketEmbarque_Id"
    " JOIN Seccionamento S ON S.Id = T.Seccionamento_Id_Embarque"
    " WHERE T.Confirmado = 1 AND S.Codigo = :Agencia"
    "   AND (E.Passagem_Id IS NULL OR E.Passagem_Id = :Passagem_Id)"
    " ORDER BY E.Passagem_Id IS NULL, E.Id DESC LIMIT 1";

// Counts the stocked rows that already carry this ticket's id; VincularEstoque ties a new one only
// when there are none.
const char* const kJaVinculado =
    "SELECT COUNT(*) AS Qtd FROM TicketEmbarqueEstoque WHERE Passagem_Id = :Passagem_Id";

// Only while the stocked ticket is still free: of two tickets tying it at once, one does.
const char* const kVincular =
    "UPDATE TicketEmbarqueEstoque SET Passagem_Id = :Passagem_Id WHERE Id = :Id AND Passagem_Id IS NULL";

} // namespace

// Finds the stocked ticket to print without reserving it, so a caller still has to tie it through
// VincularEstoque, which can fail if the row was taken in between.
bool TSMEmbarqueVirtual::ValidarTicketEmbarque(const std::string& pAgencia, std::int32_t iPassagem_Id,
                                               rpc::Out<std::string>& pTicket, rpc::Out<bool>& eQRCode,
                                               rpc::Out<std::int32_t>& iTicketEmbarqueEstoque_Id)
{
    // The outputs are cleared before the query, so a false answer leaves empty text, false and 0,
    // not values from an earlier attempt with the same variables.
    pTicket = std::string();
    eQRCode = false;
    iTicketEmbarqueEstoque_Id = 0;
    auto q = Abrir(kEstoque, {{"Agencia", pAgencia}, {"Passagem_Id", iPassagem_Id}});
    if (q->IsEmpty()) return false;
    iTicketEmbarqueEstoque_Id = q->FieldByName("Id").AsInteger();
    pTicket = q->FieldByName("Ticket").AsString();
    // Compares with the literal that kEstoque itself selects, so the two texts must change
    // together. TipoImpressao 0 gives 'Código de barra' and false; another value, or NULL, gives
    // 'QR Code' and true.
    eQRCode = q->FieldByName("TipoImpressao").AsString() == "QR Code";
    return true;
}

// Answers false only when the conditional update changed no row. A ticket that already has a
// stocked row counts as done, whichever row that is, so repeating the call takes no second one.
bool TSMEmbarqueVirtual::VincularEstoque(std::int32_t iTicketEmbarqueEstoque_Id, std::int32_t iPassagem_Id)
{
    try {
        embarque::Nivel nivel;
        // Comes before the count, because the decision to tie a row rests on that count still
        // holding when the update runs.
        embarque::TravarPassagem(iPassagem_Id);
        bool feito = true;
        auto q = Abrir(kJaVinculado, {{"Passagem_Id", iPassagem_Id}});
        if (q->FieldByName("Qtd").AsInteger() == 0)
            feito = Executar(kVincular, {{"Passagem_Id", iPassagem_Id}, {"Id", iTicketEmbarqueEstoque_Id}}) == 1;
        // Reached on a false result too; the update matched nothing then, so there is no change to
        // keep.
        nivel.Confirmar();
        return feito;
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao atualizar Ticket embarque estoque: ") + e.what());
    }
}

void TSMEmbarqueVirtual::AtualizarTicketEmbarqueEstoque(std::int32_t iTicketEmbarqueEstoque_Id, std::int32_t iPassagem_Id)
{
    // Turns the false answer, which ImprimirTaxaVirtual uses to try again, into an error for
    // callers that name one particular stocked ticket.
    if (!VincularEstoque(iTicketEmbarqueEstoque_Id, iPassagem_Id))
        GerarErro("Erro ao atualizar Ticket embarque estoque: ticket de embarque " +
                  std::to_string(iTicketEmbarqueEstoque_Id) + " indisponível.");
}
