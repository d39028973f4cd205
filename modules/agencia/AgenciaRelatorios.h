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

} // namespace agencia
