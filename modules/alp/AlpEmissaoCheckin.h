#pragma once
// The print stage the web and phone-sale check-in (TSMAlp::EmissaoWebChekin) runs after its commit:
// alp::DadosImpressaoCheckin unless another stage was put in its place (a test's, to see what a failed
// print leaves behind).
#include "platform/rtl/Variant.h"

#include <boost/json/fwd.hpp>

#include <cstdint>

class TSMAlp;
class TSessao;

namespace alp {

using TEtapaImpressaoCheckin = void (*)(TSMAlp& alp, std::int32_t Venda_Id, std::int32_t Alp_Id, const TSessao& pSessao,
                                        rtl::Variant& pDados, boost::json::array& Layout);

// The stage the next check-ins run; nullptr puts alp::DadosImpressaoCheckin back.
void DefinirEtapaImpressaoCheckin(TEtapaImpressaoCheckin etapa);

} // namespace alp
