#pragma once
// The names of the sale types by the number the point of sale sends (Venda.Tipo holds the name,
// which the lists and the cash-up compare).
#include "platform/rtl/Exceptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vendas {

inline constexpr std::array<std::string_view, 7> kTiposVenda = {
    "Venda", "Requisitada", "Cliente com desconto", "Televenda", "Cobrador", "Remarcação", "Substituição"};

// The name of the type number; an unknown number raises.
inline std::string NomeTipoVenda(std::int32_t tipo)
{
    if (tipo < 1 || tipo > static_cast<std::int32_t>(kTiposVenda.size()))
        throw rtl::Exception("Tipo de venda desconhecido: " + std::to_string(tipo));
    return std::string(kTiposVenda[static_cast<std::size_t>(tipo - 1)]);
}

} // namespace vendas
