#pragma once
// Bytes and hexadecimal text of the fiscal framework. Bytes travel in std::string.
#include <cstdint>
#include <string>
#include <string_view>

namespace fiscal {

// n bytes, most significant first, from the value's hexadecimal digits (at least 2n of them); a
// value needing more digits keeps its first 2n.
std::string InteiroParaBytesBE(std::int32_t valor, int n);
// Big-endian 32-bit integer; 0 for no bytes; more than 4 bytes raise EConvertError.
std::int32_t BytesBEParaInteiro(std::string_view bytes);
std::string BytesParaHex(std::string_view bytes); // uppercase, two digits per byte
// Trimmed text read in pairs (either case); an odd last digit is ignored; a pair that is not
// hexadecimal raises EConvertError.
std::string HexParaBytes(std::string_view texto);
bool TentarHexParaBytes(std::string_view texto, std::string& bytes);
std::string HexParaBytesOuPadrao(std::string_view texto, const std::string& padrao);

} // namespace fiscal
