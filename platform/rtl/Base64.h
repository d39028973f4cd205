#pragma once
// Base64 (RFC 4648, "+/" alphabet, "=" padding): XML data packets, HTTP Basic credentials.
#include <cstddef>
#include <string>
#include <string_view>

namespace rtl {

// Appends the padded Base64 form of n bytes.
void AppendBase64(std::string& out, const void* data, std::size_t n);
std::string EncodeBase64(std::string_view bytes);

// Appends the decoded bytes. Blanks (space, tab, CR, LF) are skipped and the padding may be left out;
// false on any other character, on data after the padding or on more than two padding characters.
bool DecodeBase64(std::string_view text, std::string& out);

} // namespace rtl
