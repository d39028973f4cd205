#pragma once
// SHA-256 digests (FIPS 180-4) in hexadecimal.
#include <string>
#include <string_view>

// The digest of the bytes as 64 lower-case hexadecimal digits.
std::string SHA256Hex(std::string_view bytes);
