#pragma once
// UTF-8 stepping, for every text routine that walks characters. A byte that does not start a well-formed
// sequence counts as one character whose code point is the byte itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// Decodes the character at byte offset i (i < s.size()); returns the offset after it.
inline std::size_t NextCodePoint(std::string_view s, std::size_t i, std::uint32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return i + 1;
    }
    std::size_t n = s.size();
    auto cont = [&](std::size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(i + 1)) {
        cp = (b0 & 0x1Fu) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
        return i + 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && cont(i + 1) && cont(i + 2)) {
        std::uint32_t c = (b0 & 0x0Fu) << 12 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6 |
                          (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
            cp = c;
            return i + 3;
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        std::uint32_t c = (b0 & 0x07u) << 18 | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12 |
                          (static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6 |
                          (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            cp = c;
            return i + 4;
        }
    }
    cp = b0;
    return i + 1;
}

inline void AppendCodePoint(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        AppendCodePoint(out, 0xFFFD);
    }
}

// Byte offset of the character numbered `chars` from 0 (s.size() when the text is shorter).
inline std::size_t ByteOffset(std::string_view s, std::size_t chars)
{
    std::size_t i = 0;
    std::uint32_t cp;
    while (chars > 0 && i < s.size()) {
        i = NextCodePoint(s, i, cp);
        --chars;
    }
    return i;
}

inline std::size_t CharCount(std::string_view s)
{
    std::size_t count = 0;
    std::uint32_t cp;
    for (std::size_t i = 0; i < s.size(); ++count)
        i = NextCodePoint(s, i, cp);
    return count;
}

} // namespace rtl
