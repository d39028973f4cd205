#pragma once
// Locale-aware case mapping of single code points (Latin-1, Latin Extended-A, Greek, Cyrillic) as
// the user locale of the Windows clients maps them: one character in, one character out, and the
// UTF-8 length of a mapped character never changes.
#include <cstdint>

namespace rtl::detail {

std::uint32_t UpperCodePoint(std::uint32_t cp);
std::uint32_t LowerCodePoint(std::uint32_t cp);
// The letter without its accent (À -> A, ç -> c); other characters unchanged.
std::uint32_t BaseLetter(std::uint32_t cp);

} // namespace rtl::detail
