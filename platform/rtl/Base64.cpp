/*
 * Turns bytes into padded Base64 text and back, appending to a string the caller owns. The encoder
 * takes three bytes at a time and finishes one or two leftover bytes with padding; the decoder
 * shifts six bits per character into an accumulator and emits a byte as soon as eight are waiting.
 */
#include "platform/rtl/Base64.h"

#include <cstdint>

namespace rtl {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

void AppendBase64(std::string& out, const void* data, std::size_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    // A started group of three bytes gives four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve(out.size() + (n + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < n; i += 3) {
        const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (i < n) {
        // The missing bytes count as zero bits: "M" (77) gives indexes 19 and 16, so "TQ==".
        std::uint32_t v = p[i] << 16;
        if (i + 1 < n)
            v |= p[i + 1] << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
}

std::string EncodeBase64(std::string_view bytes)
{
    std::string out;
    AppendBase64(out, bytes.data(), bytes.size());
    return out;
}

bool DecodeBase64(std::string_view text, std::string& out)
{
    std::uint32_t acc = 0;
    int bits = 0, pad = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=') {
            ++pad;
            continue;
        } else if (c == ' ' || c == '\r' || c == '\n' || c == '\t')
            continue;
        else
            return false;
        if (pad)
            return false; // data after the padding
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Bits already emitted stay above these eight in acc; the cast cuts them off.
            out.push_back(static_cast<char>(static_cast<std::uint8_t>(acc >> bits)));
        }
    }
    // On false, out keeps what was decoded before the failure.
    return pad <= 2;
}

} // namespace rtl
