#include "modules/vendas/TokenMaiusculo.h"

#include "platform/rtl/StrUtils.h"

namespace vendas {

void ExtrairTokenMaiusculo(std::string& Origem, char Separador, std::string& Destino)
{
    if (Origem.empty()) return;
    const std::size_t fim = Origem.find(Separador);
    if (fim == std::string::npos) {
        Destino = rtl::AnsiUpperCase(Origem);
        Origem.clear();
        return;
    }
    Destino = rtl::AnsiUpperCase(std::string_view(Origem).substr(0, fim));
    Origem.erase(0, fim + 1);
}

} // namespace vendas
