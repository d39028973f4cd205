/*
 * Hashes a byte string with OpenSSL and spells each digest byte as two digits, high half first:
 * 0xA7 becomes "a7".
 */
#include "common/ZuSHA256.h"

#include "platform/rtl/Exceptions.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>

std::string SHA256Hex(std::string_view bytes)
{
    std::array<std::uint8_t, 32> digest{};
    unsigned int size = 0;
    // A failed call or a length other than 32 raises, so no partial digest is returned.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 || size != digest.size())
        throw rtl::Exception("SHA-256 indisponível.");
    static const char* const kHex = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (std::uint8_t b : digest) {
        hex += kHex[b >> 4];
        hex += kHex[b & 0x0F];
    }
    return hex;
}
