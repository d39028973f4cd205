// libFuzzer target: the request reader that keeps byte arrays as bytes (TryParseRequestJson) against
// the JSON library's reader. Both accept or refuse every input alike, with the same message; what is
// accepted, with its byte arrays put back, is the library's value. Anything else is a finding.
#include "platform/rpc/Convert.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    boost::json::value esperado, lido;
    std::string erroEsperado, erro;
    std::vector<rtl::TBytes> bytes;
    const bool ok = rpc::TryParseJson(text, esperado, erroEsperado);
    if (rpc::TryParseRequestJson(text, lido, bytes, erro) != ok || erro != erroEsperado)
        std::abort();
    if (ok && rpc::WithRequestBytes(lido, bytes) != esperado)
        std::abort();
    return 0;
}
