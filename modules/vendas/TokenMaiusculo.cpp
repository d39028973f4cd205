#include "modules/vendas/TokenMaiusculo.h"

#include "platform/rtl/StrUtils.h"

#include <string>

namespace vendas {

namespace {

// The separator as it stands in a UTF-8 text: an ASCII byte as it is, a character of 128..255 as its
// two-byte sequence. A complete sequence never starts inside another one, so a match is always a
// whole character and the token never ends halfway through a letter.
std::string SeparadorUtf8(char Separador)
{
    const auto c = static_cast<unsigned char>(Separador);
    if (c < 0x80) return std::string(1, Separador);
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

} // namespace

void ExtrairTokenMaiusculo(std::string& Origem, char Separador, std::string& Destino)
{
    if (Origem.empty()) {
        Destino = rtl::AnsiUpperCase(Destino);
        return;
    }
    const std::string separador = SeparadorUtf8(Separador);
    const std::size_t fim = Origem.find(separador);
    if (fim == std::string::npos) {
        Destino = rtl::AnsiUpperCase(Origem);
        Origem.clear();
        return;
    }
    Destino = rtl::AnsiUpperCase(std::string_view(Origem).substr(0, fim));
    Origem.erase(0, fim + separador.size());
}

} // namespace vendas
