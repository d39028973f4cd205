#pragma once
// The tax text that the single-ticket print and the reprint hand to the layout generator for a
// paying ticket: the rate and the amount over the fare, each as a currency text in the process
// number format (shortest form, decimal comma) followed by ";". The rate is taken at four decimals
// first; the amount is cut (not rounded) to cents: rate 12 over 100 gives "12;12;", rate 17,5 over
// 33,33 gives "17,5;5,83;".
#include "common/ZuTarifa.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatSettings.h"

#include <string>

namespace vendas {

inline std::string TextoTributoLayout(rtl::Currency tarifa, double taxa)
{
    const rtl::Currency aliquota(static_cast<long double>(taxa));
    const long double valor = Truncar(tarifa.ToExtended() / 100 * aliquota.ToExtended(), 2);
    return rtl::CurrToStr(aliquota) + ";" + rtl::CurrToStr(rtl::Currency(valor)) + ";";
}

} // namespace vendas
