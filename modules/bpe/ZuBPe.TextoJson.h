#pragma once
// The two value forms the request builder and the event bodies share.
#include <string>

namespace zubpe {

// A JSON string with the standard escapes.
std::string CadeiaJson(const std::string& s);
// A text of the model written as a JSON number: digits without their leading zeros (the same number,
// and valid JSON), a JSON number as it is, an empty text as 0, anything else as a string.
std::string NumeroDeTexto(const std::string& texto);

} // namespace zubpe
