// TSMAlp: the print data of a web and phone-sale check-in (AlpCheckinImpressao.h).
#include "modules/alp/AlpCheckinImpressao.h"

#include "common/uTipo/Comum.h"
#include "modules/alp/uSMAlp.h"

#include <boost/json/array.hpp>

void alp::DadosImpressaoCheckin(TSMAlp& /*alp*/, std::int32_t /*Venda_Id*/, std::int32_t /*Alp_Id*/,
                                const TSessao& /*pSessao*/, rtl::Variant& pDados, boost::json::array& Layout)
{
    pDados = rtl::Variant(rtl::Null);
    Layout = boost::json::array();
}
