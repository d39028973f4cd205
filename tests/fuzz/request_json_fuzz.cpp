// libFuzzer target: the request reader that keeps byte arrays as bytes (TryParseRequestJson) against
// the JSON library's reader. Both accept or refuse every input alike, with the same message; what is
// accepted, with its byte arrays put back, is the library's value. Anything else is a finding.
#include "platform/rpc/Convert.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The same value, a NaN equal to a NaN ("0e99999" reads as 0 times infinity in both readers).
bool Igual(const boost::json::value& a, const boost::json::value& b)
{
    if (a.is_double() && b.is_double())
        return std::bit_cast<std::uint64_t>(a.get_double()) == std::bit_cast<std::uint64_t>(b.get_double()) ||
               (std::isnan(a.get_double()) && std::isnan(b.get_double()));
    if (a.is_array() && b.is_array()) {
        const auto &x = a.get_array(), &y = b.get_array();
        if (x.size() != y.size())
            return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!Igual(x[i], y[i]))
                return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        const auto &x = a.get_object(), &y = b.get_object();
        if (x.size() != y.size())
            return false;
        for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
            if (i->key() != j->key() || !Igual(i->value(), j->value()))
                return false;
        return true;
    }
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    boost::json::value esperado, lido;
    std::string erroEsperado, erro;
    std::vector<rtl::TBytes> bytes;
    const bool ok = rpc::TryParseJson(text, esperado, erroEsperado);
    if (rpc::TryParseRequestJson(text, lido, bytes, erro) != ok || erro != erroEsperado)
        std::abort();
    if (ok && !Igual(rpc::WithRequestBytes(lido, bytes), esperado))
        std::abort();
    return 0;
}
