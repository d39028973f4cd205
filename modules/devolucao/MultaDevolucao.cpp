#include "modules/devolucao/MultaDevolucao.h"

#include <cstdint>

namespace devolucao {

rtl::Currency CalcularMulta(rtl::Currency base)
{
    // 5 % in cents is raw * 5 / 100 / 100 = raw / 2000 (raw in ten-thousandths); round that quotient
    // half to even, on the magnitude so that a negative base mirrors a positive one.
    const std::int64_t raw = base.Raw();
    const bool negativo = raw < 0;
    const std::uint64_t mag = negativo ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    std::uint64_t centavos = mag / 2000;
    const std::uint64_t resto = mag % 2000;
    if (resto > 1000 || (resto == 1000 && (centavos % 2) == 1))
        ++centavos;
    const std::int64_t multa = static_cast<std::int64_t>(centavos) * 100; // back to ten-thousandths
    return rtl::Currency::FromRaw(negativo ? -multa : multa);
}

} // namespace devolucao
