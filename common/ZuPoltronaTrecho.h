#pragma once
// What the seat-lock and seat-check objects share: the seat of a trip and the leg they ask for, and
// the binding of those values to their routine calls.
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

namespace db {
class Connection;
class Query;
class TParam;
} // namespace db

namespace zupoltrona {

struct TZuPoltronaTrecho {
    db::Connection* Connection = nullptr; // the caller's; no transaction is started or ended on it
    std::string Agencia;
    std::string Agente;
    std::string Linha;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::string Sentido;
    std::string Embarque;
    std::string Desembarque;
    std::int32_t Poltrona = 0;
    bool PodeSobreporReserva = false;
    std::int32_t Passagem_Id = 0;
};

// A query on the object's connection with the statement text and the nine seat-and-leg parameters
// (Agencia .. Desembarque, Poltrona) bound; DataSaida as a date, HoraSaida as a time.
void PrepararChamada(db::Query& q, const TZuPoltronaTrecho& t, const char* sql);
// An integer parameter that goes as a typed NULL when 0.
void InteiroOuNulo(db::TParam& p, std::int32_t v);

} // namespace zupoltrona
