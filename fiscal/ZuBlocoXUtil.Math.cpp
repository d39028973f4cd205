#include "fiscal/ZuBlocoXUtil.Math.h"

#include <cmath>

namespace fiscal {

long double ArredondarCasas(long double valor, std::int8_t expoente) {
    long double passo = std::pow(10.0L, static_cast<long double>(expoente));
    long double q = valor / passo;
    return passo * std::trunc(valor >= 0 ? q + 0.5L : q - 0.5L);
}

std::int64_t TruncarSeguro(long double valor) {
    return static_cast<std::int64_t>(std::trunc(ArredondarCasas(valor, -9)));
}

} // namespace fiscal
