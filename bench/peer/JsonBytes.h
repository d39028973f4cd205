#pragma once
// Bytes as a JSON array of numbers ("[150,25,224,…]"), written straight into the text: the form a
// data packet travels in over REST and TCP, without a JSON tree in between.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace carga {

// "0", "1", … "255" and their lengths.
struct TextosDeByte {
    std::array<std::array<char, 4>, 256> texto{};
    std::array<std::uint8_t, 256> tamanho{};
    TextosDeByte()
    {
        for (int i = 0; i < 256; ++i)
            tamanho[i] = static_cast<std::uint8_t>(std::snprintf(texto[i].data(), 4, "%d", i));
    }
};

inline void AppendJsonArray(std::string& out, const std::vector<std::uint8_t>& bytes)
{
    static const TextosDeByte textos;
    const std::size_t inicio = out.size();
    out.resize(inicio + 2 + bytes.size() * 4);
    char* p = out.data() + inicio;
    *p++ = '[';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) *p++ = ',';
        const auto b = bytes[i];
        std::memcpy(p, textos.texto[b].data(), 4);
        p += textos.tamanho[b];
    }
    *p++ = ']';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

} // namespace carga
