#pragma once
// The two generations of the conversion of ALP reservations into sold tickets share one frame
// (uSMAlpVendaReserva.cpp); what the older AlpVendaItemReserva prices differently lives in
// uSMAlpVendaReservaAntiga.cpp.
#include "common/uTipo/Tarifa.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <string>

class TSMEvento;


namespace alp {

// The priced parts of a fare-less reservation. Tarifa, Recurso and Efetivo are the fare and the two
// discounts the receipt records; Motor is the latest generation's engine request (its audit), empty
// for the older one.
struct TPrecoReserva {
    std::shared_ptr<TTarifaV1> Motor;
    rtl::Currency Tarifa, Recurso, Efetivo, Balsa, Pedagio, Seguro, TaxaEmbarque;
};

// The effective discount rule the older generation's search returns (zeros without one).
struct TRegraEfetiva {
    std::string TipoTarifa;
    rtl::Currency Percentagem, ValorTarifa, ValorLiquido, ValorCheio;
};

// The older generation's arithmetic of a priced fare: the fare (Tarifa), its resource discount before
// rounding (Recurso) and the effective rule give the fare and discounts of the new ticket.
TPrecoReserva TarifaAntiga(rtl::Currency Tarifa, rtl::Currency Recurso, const TRegraEfetiva& Regra, bool Idoso);

// The older generation's complement values of a leg priced by the discount search.
struct TComplementoAntigo {
    rtl::Currency TarifaReal, TarifaPromocional, DescontoValor, DescontoPercentagem;
    std::string DescontoMsgPassagem;
};
// TarifaReal and Tarifa of the search, its KmRecurso, the effective rule's type and percentage (0
// without one) and the progressive rule's type.
TComplementoAntigo ComplementoAntigo(rtl::Currency TarifaReal, rtl::Currency Tarifa, rtl::Currency KmRecurso,
                                     const std::string& TipoEfetivo, rtl::Currency Percentagem,
                                     const std::string& TipoProgressivo, const std::string& MsgPassagem);

// The older generation's pricing of a fare-less reservation (row of the reservation query): the fare
// service, then the discount search on it.
TPrecoReserva PrecificarReservaAntiga(const db::Query& Reserva, bool Idoso);
// The older generation's pricing of the complement of the new ticket; a refusal raises "Erro ao
// consultar tarifa desconto: " + the engine's message.
TComplementoAntigo PrecificarComplementoAntigo(const db::Query& Reserva);

// The date of operation of a leg: the trip's day when the sale is priced by its travel date, else
// Senao.
rtl::TDateTime DataOperacaoReserva(rtl::TDateTime Viagem, rtl::TDateTime Senao);
// The fare's additional list summed into Balsa ("BALSA") and Pedagio (a description starting
// "PEDÁGIO"), when the fare has an additional amount.
void SomarAdicionais(rtl::Currency Adicional, const json::TObjectList<TTarifaAdicional>* Lista, rtl::Currency& Balsa,
                     rtl::Currency& Pedagio);

// Rounds a currency value to the cent, half away from zero.
rtl::Currency Centavos(rtl::Currency v);
// Percentual / 100 × Base to the cent, half away from zero, computed exactly.
rtl::Currency PercentualCentavos(rtl::Currency Base, rtl::Currency Percentual);

// The fare request of a complement row: the leg, its trip and the form whose discount is authorised;
// the fields not named keep a new request's values.
struct TPedidoComplemento {
    std::string Linha_Codigo, Categoria_Codigo, Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo;
    std::string Horario_Sentido, Agencia_Codigo, Poltrona; // Poltrona empty: none
    rtl::TDateTime DataViagem, DataVenda, DataSaida, HoraSaida;
    std::string Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete_Codigo;
};
// The request priced by the discount engine (BuscarTarifaDescontoV1 with the switch on); a refusal
// raises "Erro ao consultar tarifa desconto: " + the engine's message, any failure its message alone.
std::shared_ptr<TTarifaV1> PrecificarComplemento(const TPedidoComplemento& Pedido);

// The tax columns of a complement of the priced fare TarifaGravar on origin x destination.
struct TTributosComplemento {
    rtl::Currency ICMSPercentagem, ICMSValor, OutrosPercentagem, OutrosValor;
};
TTributosComplemento TributosComplemento(TSMEvento& Evento, const std::string& Origem, const std::string& Destino,
                                         rtl::Currency TarifaGravar);

} // namespace alp
