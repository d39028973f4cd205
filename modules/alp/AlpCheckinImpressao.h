#pragma once
// The print stage of the web and phone-sale check-in (TSMAlp.EmissaoWebChekin): after the check-in's
// commit, the print-data packet of the check-in sale (one row per ticket) and one print layout per
// computerised printed form.
#include "platform/rtl/Variant.h"

#include <boost/json/fwd.hpp>

#include <cstdint>

class TSMAlp;
class TSessao;

namespace alp {

// Fills pDados with the sale's print-data packet and replaces Layout with the layouts; raises on
// failure (the caller wraps the message).
void DadosImpressaoCheckin(TSMAlp& alp, std::int32_t Venda_Id, std::int32_t Alp_Id, const TSessao& pSessao,
                           rtl::Variant& pDados, boost::json::array& Layout);

} // namespace alp
