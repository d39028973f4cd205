#pragma once
// What the families of TSMEncomendas share: queries on the session's connections, the four-decimal
// discount, and the statements that more than one family runs.
#include "platform/db/Params.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace data {
class TField;
}
namespace db {
class EMySQLNativeException;
class Query;
}
namespace rtl {
class Variant;
}

namespace encomendas {

constexpr bool W = true;  // the session's write connection
constexpr bool R = false; // its read connection

// A query on the session's write or read connection, opened with its parameters bound.
std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
// A statement on the write connection; answers the rows it affected.
std::int64_t Executar(const std::string& sql, const db::TParamValues& params);

// The statement on the write connection: true when it ran, false when it failed (the error is not
// passed on).
bool Executou(const std::string& sql, const db::TParamValues& params);

// A date or time field's value, 0 for NULL.
rtl::TDateTime DataOuZero(const data::TField& f);

// V less V x P / 100 rounded to four places, halves to even.
rtl::Currency ComDesconto(rtl::Currency valor, rtl::Currency percentual);

// The leg's kilometres for its line and agency codes (NULL when the line does not run them).
extern const char* const kKmTrecho;
// "SIM" when a transfer row of the leg names a trip, else "NÃO" (a leg with several transfer rows
// stays one row).
extern const char* const kTransferido;

// The columns of a parcel read by the loader and the provider (all but its key), and the joins they
// come from: agency, agent, sender and addressee with their natural- and legal-person parts; the
// return's date as Devolucao.
const std::string& ColunasEncomenda();
const std::string& OrigemEncomenda();

// What both parcel modules share of their methods (each in the family file of TSMEncomendas that
// uses it).

// The tariff of a stored parcel (uSMEncomendasTarifa.cpp, TSMEncomendas::CalcularTarifa).
double TarifaDaEncomenda(std::int32_t encomenda);

// The itinerary of a parcel as an authorized discount is checked against it: the ids of its start and
// end agencies and their texts (code " - " name).
struct TItinerario {
    std::int32_t Inicial = 0;
    std::int32_t Final = 0;
    std::string InicialTexto;
    std::string FinalTexto;
};
struct TAutorizacao {
    std::int32_t Id = 0;
    rtl::Currency Percentual;
};
// The authorization `codigo` for the sender's parcel, after its checks in order: confirmed and known,
// not used by a stored parcel, for this sender, for this itinerary (read only once the first three
// passed). A failed check raises its message.
TAutorizacao AutorizacaoValida(const std::string& codigo, std::int32_t remetente,
                               const std::function<TItinerario()>& itinerario);
// Inside the caller's transaction on the write connection, locks the authorization a parcel is about
// to be stored with (none for 0), so that sessions storing one authorization take turns: the later
// ones then meet the unique index's duplicate plainly instead of deadlocking on its locks.
void TravarAutorizacao(std::int32_t autorizacao);
// Whether the failure is the unique index that lets one parcel alone carry an authorization.
bool AutorizacaoRepetida(const db::EMySQLNativeException& e);
extern const char* const kAutorizacaoUsada;

// Stores the legs of a packet row by row (Id 0 inserts, else updates), the agencies looked up by the
// codes in the two columns named; answers whether the last statement changed exactly one row, or
// `semLinhas` for no packet or a packet without rows (uSMEncomendasExpedicao.cpp).
bool GravarPernas(const rtl::Variant& pacote, const char* colunaInicial, const char* colunaFinal, bool semLinhas);

// May the parcel still be returned: no "Saída" movement and no pick-up; false on any failure
// (uSMEncomendasDevolucao.cpp).
bool PodeDevolver(std::int32_t encomenda);
// Records a return in one transaction and checks it on the write connection before the commit: true
// with its row, or an error with nothing stored (uSMEncomendasDevolucao.cpp). The error is "Erro ao
// devolver Encomenda."; as the entity module has it (`entidade`), the transaction reads committed
// rows and a failure other than the check keeps its own message.
bool Devolver(std::int32_t encomenda, std::int32_t agente, rtl::TDateTime data, rtl::TDateTime hora,
              const std::string& motivo, bool entidade);

} // namespace encomendas
