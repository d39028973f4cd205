#pragma once
// Rounding of the fiscal framework: halves away from zero at a power of ten.
#include <cstdint>

namespace fiscal {

// step = 10^expoente (-2 gives 0.01); step × the integer part of value/step ± 0.5.
long double ArredondarCasas(long double valor, std::int8_t expoente);
// The integer part of the value rounded at 10^-9: a value within half a billionth below a whole
// number counts as that number.
std::int64_t TruncarSeguro(long double valor);

} // namespace fiscal
