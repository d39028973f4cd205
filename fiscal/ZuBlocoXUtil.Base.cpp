#include "fiscal/ZuBlocoXUtil.Base.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace fiscal {

namespace {
const char kHex[] = "0123456789ABCDEF";

bool LerPares(std::string_view texto, std::string& bytes, std::string& falha) {
    std::string t = rtl::Trim(texto);
    bytes.clear();
    for (std::size_t i = 0; i + 1 < t.size(); i += 2) {
        int alto = rtl::HexDigitValue(t[i]), baixo = rtl::HexDigitValue(t[i + 1]);
        if (alto < 0 || baixo < 0) {
            falha = t.substr(i, 2);
            bytes.clear();
            return false;
        }
        bytes += static_cast<char>(alto * 16 + baixo);
    }
    return true;
}
} // namespace

std::string InteiroParaBytesBE(std::int32_t valor, int n) {
    if (n <= 0) return {};
    std::string hex = rtl::IntToHex(static_cast<std::uint32_t>(valor), 2 * n);
    std::string r;
    for (int i = 0; i < n; ++i) r += static_cast<char>(rtl::HexDigitValue(hex[2 * i]) * 16 + rtl::HexDigitValue(hex[2 * i + 1]));
    return r;
}

std::int32_t BytesBEParaInteiro(std::string_view bytes) {
    if (bytes.size() > 4) throw rtl::EConvertError("'$" + BytesParaHex(bytes) + "' is not a valid integer value");
    std::uint32_t v = 0;
    for (unsigned char c : bytes) v = (v << 8) | c;
    return static_cast<std::int32_t>(v);
}

std::string BytesParaHex(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        r += kHex[c >> 4];
        r += kHex[c & 15];
    }
    return r;
}

std::string HexParaBytes(std::string_view texto) {
    std::string bytes, falha;
    if (!LerPares(texto, bytes, falha)) throw rtl::EConvertError("'$" + falha + "' is not a valid integer value");
    return bytes;
}

bool TentarHexParaBytes(std::string_view texto, std::string& bytes) {
    std::string falha;
    return LerPares(texto, bytes, falha);
}

std::string HexParaBytesOuPadrao(std::string_view texto, const std::string& padrao) {
    std::string bytes;
    return TentarHexParaBytes(texto, bytes) ? bytes : padrao;
}

} // namespace fiscal
