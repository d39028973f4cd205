#pragma once
// The writes that close a redeemed ALP, shared by the counterpart and the web and phone-sale check-in:
// each runs on the caller's connection inside its transaction, the ALP row already locked by it.
#include "platform/rtl/DateTime.h"

#include <cstdint>

namespace db {
class Connection;
}

namespace alp {

// Whether the ALP has a counterpart row.
bool ExisteContraPartida(db::Connection* c, std::int32_t Alp_Id);
// The ALP's counterpart row by that employee at that agency, dated and timed `Quando`; its id.
std::int32_t InserirContraPartida(db::Connection* c, std::int32_t Alp_Id, std::int32_t Funcionario_Id,
                                  std::int32_t Seccionamento_Id, bool Informatizada, rtl::TDateTime Quando);
// The counterpart note (five lines, the database server's time) on every reserved ticket of the ALP,
// signed with the employee and agency of user Usuario_Id (" - " when unknown).
void HistoricoContraPartida(db::Connection* c, std::int32_t Alp_Id, bool Informatizada, std::int32_t Usuario_Id);
// Deletes every reservation of the ALP's itineraries.
void DesvincularReservas(db::Connection* c, std::int32_t Alp_Id);

} // namespace alp
