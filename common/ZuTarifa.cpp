#include "common/ZuTarifa.h"

#include "platform/rtl/FormatSettings.h"

#include <cmath>

namespace {

// 10^n by repeated squaring from the exact 10; 1/10^|n| for a negative n.
long double Escala(std::int32_t places)
{
    long double r = 1.0L;
    long double base = 10.0L;
    std::uint32_t n = places < 0 ? 0u - static_cast<std::uint32_t>(places) : static_cast<std::uint32_t>(places);
    while (n != 0) {
        if (n & 1u)
            r *= base;
        base *= base;
        n >>= 1;
    }
    return places < 0 ? 1.0L / r : r;
}

// The scaled amount brought to 15 significant digits through the general text form and back. A
// format of our own, so that the process's separators never matter.
long double Normalizar(long double y)
{
    static const rtl::TFormatSettings formato = rtl::TFormatSettings::Invariant();
    return rtl::StrToFloat(rtl::FloatToStr(y, formato), formato);
}

} // namespace

long double Truncar(long double value, std::int32_t places)
{
    long double p = Escala(places);
    return std::trunc(Normalizar(value * p)) / p;
}

long double Arredondar(long double value, std::int32_t places)
{
    long double p = Escala(places);
    long double y = Normalizar(value * p);
    long double b = std::trunc(y);
    long double f = y - b;
    if (f >= 0.5L)
        b += 1.0L;
    else if (f <= -0.5L)
        b -= 1.0L;
    return b / p;
}

rtl::Currency ArredondarCentavos(rtl::Currency value)
{
    std::int64_t raw = value.Raw();
    std::int64_t centavos = raw / 100;
    std::int64_t resto = raw % 100; // same sign as raw
    std::int64_t passo = raw < 0 ? -1 : 1;
    std::int64_t metade = resto < 0 ? -resto : resto;
    if (metade > 50 || (metade == 50 && (centavos & 1) != 0))
        centavos += passo;
    return rtl::Currency::FromRaw(centavos * 100);
}
