#pragma once
// MD5 digests (RFC 1321) and their hexadecimal form. The command queue's control value is
// MD5ParaHex(MD5Texto(...)), which an outside agent recomputes: the bytes that enter MD5Texto are part
// of that contract and must not change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using TMD5Digest = std::array<std::uint8_t, 16>;

// The digest of `count` bytes.
TMD5Digest MD5Buffer(const void* bytes, std::size_t count);

// The digest of the first L bytes of the text's UTF-16 little-endian form, L being the text's length
// in UTF-16 code units: half of that form. For "abc" the bytes are 61 00 62.
TMD5Digest MD5Texto(std::string_view texto);

// 32 upper-case hexadecimal digits, high digit first, bytes in order.
std::string MD5ParaHex(const TMD5Digest& digest);
