#pragma once
// The per-trip look-ups of a search's rows read for all the rows at once, on the session's write
// connection as each row's own look-up is: the trips' kilometres and, for the search's own stops,
// whether a trip carries a sale restriction for agencies. A trip or stops the set did not cover are
// asked one by one, as before.
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TZuHorario;
class TSMHorarios;

namespace horarios {

class TViagensDaBusca {
public:
    TViagensDaBusca(const std::vector<std::unique_ptr<TZuHorario>>& linhas, const std::string& origem,
                    const std::string& destino, const std::string& embarque, const std::string& desembarque);
    TViagensDaBusca(const std::vector<const TZuHorario*>& linhas, const std::string& origem, const std::string& destino,
                    const std::string& embarque, const std::string& desembarque);

    // Func_ViagemKmTotal of the row's trip.
    rtl::Currency KmTotal(TSMHorarios& modulo, const TZuHorario& h) const;
    // ViagemComRestricaoVendaAgencia of the trip on the stops.
    bool Restrita(std::int32_t viagem, const std::string& origem, const std::string& destino,
                  const std::string& embarque, const std::string& desembarque) const;

private:
    std::string origem_, destino_, embarque_, desembarque_;
    std::map<std::int32_t, rtl::Currency> km_;
    std::map<std::int32_t, bool> restrita_;
};

} // namespace horarios
