#pragma once
// The hold of a special seat at the moment its ticket is written: whoever holds the trip's row (or,
// before the trip exists, the schedule's) recounts the seated tickets of the kind in force on the
// departure against the quota of the kind times the schedule's simultaneous-operation multiplier, so
// two sessions never both take the last place. The marking checks only read; this is where the
// quota is kept. Runs on the caller's connection inside its transaction; the row lock lasts until its
// commit or rollback.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

namespace db {
class Connection;
}

namespace vendas {

// The special-seat kind a ticket of that type and fare takes ("Idoso", "Idoso parcial", "Deficiente",
// "Jovem", "Jovem e Estudante parcial", "Militar", as the stored function Func_VerificaPoltronaEspecial
// counts them); empty for a ticket of no kind.
std::string TipoPoltronaEspecial(const std::string& TipoBilhete, rtl::Currency Tarifa);

// Refuses with "Já foram marcadas todas poltronas especiais disponíveis para este horário." when the
// kind's places of the departure (line, direction "1"/"2", date and time of Saida) are all taken. The
// quota is the trip's (Viagem_Id), or the schedule's (Horario_Id) when Viagem_Id is 0; a quota
// without a row of the kind: with bSemCotaRecusa the seat is refused, else nothing is held. The
// multiplier is asked for the leg Origem x Destino (agency codes).
void ReservarPoltronaEspecial(db::Connection* Conexao, const std::string& Tipo, std::int32_t Viagem_Id,
                              std::int32_t Horario_Id, const std::string& Linha, const std::string& Sentido,
                              rtl::TDateTime Saida, const std::string& Origem, const std::string& Destino,
                              bool bSemCotaRecusa);

} // namespace vendas
