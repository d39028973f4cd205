#pragma once
// The trip reports that an agency prints when a bus departs, built in memory on the calling session's
// read connection and returned as data packets; the TSMAgencia methods of the same names publish them.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <string>

namespace agencia {

// Passengers on board at the agency per destination, with the counts of passengers who arrived on
// the bus, boarded, alighted and travel on (taken before the report's filters).
rtl::Variant RelatorioEstatisticaPassageiros(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                             const std::string& Linha_Codigo, std::int32_t Sentido,
                                             rtl::TDateTime DataSaida, bool SomenteEmbarque, bool SomenteNoOnibus,
                                             bool MostrarPassagemEstadual, bool MostrarReservas);

// The passenger list of a departing trip, one row per seat from the seat map's first seat to 44.
rtl::Variant RelatorioListaPassageirosNew(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                          rtl::TDateTime DataSaida, const std::string& Linha_Codigo, std::int32_t Sentido,
                                          const std::string& NumeroMapa, const std::string& Carro,
                                          const std::string& Motorista_Codigo, const std::string& Motorista_Nome,
                                          bool SomenteEmbarque, bool SomenteNoOnibus, bool MostrarReservas,
                                          bool MostrarPassagemEstadual, bool AgenciaEmitente, bool ImprimeTarifa,
                                          bool ImprimeTelefone, bool CodigoEmbarqueDestino, bool MostrarOrigemDestino,
                                          bool MostrarTiposDePassagens, std::int32_t UsuarioSeccionamento_Id);
// The older generation: from seat 1, the line's current company, no check-in, boarding platform or
// alternative boarding point.
rtl::Variant RelatorioListaPassageiros(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                       rtl::TDateTime DataSaida, const std::string& Linha_Codigo, std::int32_t Sentido,
                                       const std::string& NumeroMapa, const std::string& Carro,
                                       const std::string& Motorista_Codigo, const std::string& Motorista_Nome,
                                       bool SomenteEmbarque, bool SomenteNoOnibus, bool MostrarReservas,
                                       bool MostrarPassagemEstadual, bool AgenciaEmitente, bool ImprimeTarifa,
                                       bool CodigoEmbarqueDestino, std::int32_t UsuarioSeccionamento_Id);

// Every confirmed parcel shipped on the trip (Sentido "Ida" or "Volta", Horario the departure time),
// numbered in Total; SomenteDestaAgencia keeps the parcels whose leg starts at the agency.
rtl::Variant RelatorioListaEncomendas(const std::string& AgenciaEmitente_Codigo, const std::string& Linha_Codigo,
                                      const std::string& Sentido, const std::string& Horario, rtl::TDateTime DataSaida,
                                      bool SomenteDestaAgencia);
// The parcels on board at the agency, with the counts of parcels that arrive, board, alight and go on.
rtl::Variant RelatorioEstatisticaEncomendas(const std::string& AgenciaEmitente_Codigo, const std::string& Linha_Codigo,
                                            const std::string& Sentido, const std::string& Horario,
                                            rtl::TDateTime DataSaida, bool SomenteDestaAgencia);

} // namespace agencia
