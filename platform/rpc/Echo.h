#pragma once
// A client's text repeated in an error text or a log line: at most kEchoChars characters, then "…",
// so that a megabyte sent for a number does not come back (and into the log) as a megabyte; a NUL
// shows as "\0", so that the text does not end there for whoever reads it as a C string.
#include <cstddef>
#include <string>
#include <string_view>

namespace rpc {

inline constexpr std::size_t kEchoChars = 200;

std::string EchoText(std::string_view text);

} // namespace rpc
