#pragma once
// The call stack where an exception of the runtime was raised, for the logs. Capturing keeps only
// the return addresses of the innermost MaxFrames frames; the unwinder still takes 0.1 to 0.15 µs a
// frame, far more than making the exception itself, so only the exceptions raised inside an
// ExceptionTraceScope take it (Exceptions.h). Names, files and lines are looked up only when the
// trace is formatted: function names from the executable's symbol table, files and lines from its
// debug information when the build has it. A function that the compiler inlined shows as its caller.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rtl {

class TStackTrace {
public:
    static constexpr std::size_t MaxFrames = 16;

    // The frames of the caller of Capture and above, leaving out `skip` frames more.
    static TStackTrace Capture(std::size_t skip = 0) noexcept;

    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }

    // One line per frame, innermost first: "  0# function at file:line", or "in <module>" where
    // the build has no line information; lines separated by "\n".
    std::string ToString() const;

private:
    std::array<const void*, MaxFrames> frames_{};
    std::uint8_t count_ = 0;
};

} // namespace rtl
