/*
 * Computes MD5 digests of bytes or text and prints them in hexadecimal. MD5Texto lays the text out
 * as UTF-16, low byte first, and passes the leading half to MD5Buffer.
 */
#include "common/ZuMD5.h"

#include "platform/rtl/StrUtils.h"

#include <openssl/evp.h>

#include <stdexcept>

TMD5Digest MD5Buffer(const void* bytes, std::size_t count)
{
    TMD5Digest digest{};
    unsigned int size = 0;
    // One-shot digest: the context lives and is wiped inside the call.
    if (EVP_Digest(bytes, count, digest.data(), &size, EVP_md5(), nullptr) != 1 || size != digest.size())
        throw std::runtime_error("MD5 indisponível");
    return digest;
}

TMD5Digest MD5Texto(std::string_view texto)
{
    const std::u16string utf16 = rtl::Utf8ToUtf16(texto);
    std::string bytes;
    bytes.reserve(utf16.size() * 2);
    for (char16_t unidade : utf16) {
        bytes.push_back(static_cast<char>(unidade & 0xFF));
        bytes.push_back(static_cast<char>(unidade >> 8));
    }
    // The count is in code units, not bytes: "abcd" fills eight bytes and 61 00 62 00 are hashed.
    return MD5Buffer(bytes.data(), utf16.size()); // L bytes of the 2L
}

std::string MD5ParaHex(const TMD5Digest& digest)
{
    static const char kDigitos[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (std::uint8_t b : digest) {
        // High half first: 0x3A gives "3A".
        hex.push_back(kDigitos[b >> 4]);
        hex.push_back(kDigitos[b & 0x0F]);
    }
    return hex;
}
