#pragma once
// The fiscal printer's counters as the point of sale sends them (COO, CCF, GRG, GNF: text holding a
// decimal integer, possibly with leading zeros or blanks around it), and the identification fields
// of the printer, as the writers of a fiscal ticket's sale item store them.
#include "common/ZuDialogs.h"
#include "platform/rtl/Variant.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendas {

// The counter one step on, as decimal text without leading zeros: "000123" gives "124". A counter
// that is not a number is refused with its name rather than stored wrong.
inline std::string ContadorECFSeguinte(const char* nome, const std::string& valor)
{
    std::string_view v(valor);
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    std::int64_t n = 0;
    const auto [fim, erro] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || v.front() == '-' || erro != std::errc() || fim != v.data() + v.size())
        GerarErro(std::string("Contador ") + nome + " da impressora fiscal inválido: \"" + valor + "\"");
    return std::to_string(n + 1);
}

// An empty identification field is stored as NULL (several of the columns are numbers).
inline rtl::Variant TextoOuNulo(const std::string& v) { return v.empty() ? rtl::Null : rtl::Variant(v); }

} // namespace vendas
