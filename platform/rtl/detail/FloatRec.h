#pragma once
// The decimal form of a number that the float and currency formatters share: value =
// 0.d1d2...dn x 10^exponent, digits without trailing zeros (no digits for zero).
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatSettings.h"

#include <string>

namespace rtl::detail {

struct FloatRec {
    int exponent = 0;
    bool negative = false;
    char special = 0; // 'N' not a number, 'I' infinite
    int count = 0;
    char digits[24] = {};
    bool IsZero() const { return count == 0 && special == 0; }
};

// At most `precision` significant digits (1..18) and `decimals` digits after the point. A float is
// first written with 18 significant digits, correctly rounded from its binary value; both are then
// rounded half away from zero at the last kept place.
FloatRec FloatToDecimal(long double v, int precision, int decimals);
FloatRec CurrToDecimal(Currency v, int precision, int decimals);

// The layouts of the runtime's float-to-text conversion.
std::string FormatGeneral(const FloatRec& r, int precision, int expDigits, const TFormatSettings& fs);
std::string FormatExponent(const FloatRec& r, int precision, int expDigits, const TFormatSettings& fs);
std::string FormatFixed(const FloatRec& r, int decimals, bool thousands, const TFormatSettings& fs);
std::string FormatMoney(const FloatRec& r, int decimals, const TFormatSettings& fs);
std::string FormatSpecial(const FloatRec& r); // "NAN", "INF", "-INF"

} // namespace rtl::detail
