// Boost.Stacktrace over libbacktrace (GCC's, see platform/CMakeLists.txt). This is the only unit that
// includes Boost.Stacktrace: its one libbacktrace state (FORCE_STATIC) is shared by every thread,
// and serialised here, instead of one state per thread, each reading the debug information again.
#define BOOST_STACKTRACE_USE_BACKTRACE
#define BOOST_STACKTRACE_BACKTRACE_FORCE_STATIC
#include "platform/rtl/StackTrace.h"

#include <boost/stacktrace/frame.hpp>
#include <boost/stacktrace/safe_dump_to.hpp>

#include <mutex>
#include <string_view>

namespace rtl {

namespace {

// True for the constructor of an exception class: "E::E(...)", or "E::Exception(...)", the form of a
// constructor inherited from Exception. Without optimisation these frames stand above the raising
// point; they are left out of the trace.
bool ConstrutorDeExcecao(std::string_view nome)
{
    nome = nome.substr(0, nome.find('('));
    const auto fim = nome.rfind("::");
    if (fim == std::string_view::npos) return false;
    const std::string_view funcao = nome.substr(fim + 2);
    std::string_view classe = nome.substr(0, fim);
    if (const auto inicio = classe.rfind("::"); inicio != std::string_view::npos) classe.remove_prefix(inicio + 2);
    classe = classe.substr(0, classe.find('<'));
    return funcao == "Exception" || funcao == classe;
}

} // namespace

// Not inlined: its own frame is the one left out besides `skip`.
[[gnu::noinline]] TStackTrace TStackTrace::Capture(std::size_t skip) noexcept
{
    TStackTrace trace;
    // safe_dump_to ends the frames with a null entry: room for MaxFrames and the null.
    std::array<const void*, MaxFrames + 1> buffer{};
    std::size_t n = boost::stacktrace::safe_dump_to(skip + 1, buffer.data(), sizeof buffer);
    if (n > 0) --n; // the null entry
    for (std::size_t i = 0; i < n && i < MaxFrames && buffer[i]; ++i)
        trace.frames_[trace.count_++] = buffer[i];
    return trace;
}

std::string TStackTrace::ToString() const
{
    static std::mutex lock;
    std::lock_guard guard(lock);
    // Each address is a return address: the one before it lies in the call itself, so that a call
    // to a function that does not return, last in its caller, is not taken for the next function.
    auto frame = [this](std::size_t i) { return boost::stacktrace::frame(static_cast<const char*>(frames_[i]) - 1); };
    std::size_t first = 0;
    while (first < count_ && ConstrutorDeExcecao(frame(first).name())) ++first;
    std::string out;
    for (std::size_t i = first; i < count_; ++i) {
        const std::size_t n = i - first;
        if (n) out += '\n';
        out += (n < 10 ? "  " : " ") + std::to_string(n) + "# ";
        out += boost::stacktrace::to_string(frame(i));
    }
    return out;
}

} // namespace rtl
