#pragma once
// The discount rule in force for a stored ticket, as the print data of a sale shows it: the search
// built from the ticket's row and the message the ticket prints.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <optional>
#include <string>

class TDescontoBusca;

namespace db {
class Query;
}

namespace desconto {

// Both kinds of rule ("dtEfetivo,dtLimite") for the ticket row's columns CodLin, Saida, HorInic,
// Sentido, Viagem, CodOrig, CodDes, CodEmb, Desemb and CodAgExt; a NULL date or time goes as `nulo`.
// DataVenda, Funcionario_Id and TipoVeiculo_Id are the caller's.
std::shared_ptr<TDescontoBusca> BuscaDaPassagem(const db::Query& passagem, rtl::TDateTime nulo);

// The effective then the limit rule of the search (TSMDesconto.BuscarRegra), and the ticket's message:
// the effective rule's when its percentage is above 0, else the limit rule's when its percentage is
// above 0, else "TARIFA PROMOCIONAL" when the ticket has a resource discount above 0; none otherwise
// (the ticket keeps the message it has).
std::optional<std::string> MsgRegraPassagem(std::shared_ptr<TDescontoBusca>& busca, rtl::Currency descontoRecurso);

} // namespace desconto
