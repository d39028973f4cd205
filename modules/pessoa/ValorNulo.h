#pragma once
// Statement values of the people module that go as SQL NULL when they carry nothing.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>

namespace pessoa {

inline rtl::Variant NuloSeZero(std::int32_t v) { return v == 0 ? rtl::Null : rtl::Variant(v); }
inline rtl::Variant NuloAbaixoDeUm(std::int32_t v) { return v < 1 ? rtl::Null : rtl::Variant(v); }
inline rtl::Variant NuloSeVazio(const std::string& s) { return s.empty() ? rtl::Null : rtl::Variant(s); }
// A date of 0 (the client's "no date") as NULL, any other as its date part.
inline rtl::Variant NuloSeDataZero(rtl::TDateTime d)
{
    return d.Value == 0 ? rtl::Null : rtl::Variant(rtl::DateOf(d));
}

} // namespace pessoa
