#pragma once
// EAN-13 bar codes from their published encoding: left half in the L/G sets chosen by the first digit,
// right half in the R set, start, centre and end guards.
#include <string>
#include <string_view>

namespace report {

// The check digit of 12 digits: weights 3 and 1 alternate from the rightmost digit (weight 3).
// Raises EReportError unless `digits12` is exactly 12 decimal digits.
int EAN13CheckDigit(std::string_view digits12);

// The 95 modules of the symbol, '1' for a bar and '0' for a space. `code` is 12 digits (the check digit
// is appended) or 13 digits (the last must be the right check digit); anything else raises EReportError.
std::string EAN13Modules(std::string_view code);

// The 13 digits printed under the symbol for `code` (12 digits get their check digit).
std::string EAN13Text(std::string_view code);

} // namespace report
