// Format: %[index:][-][width][.prec]type over a list of typed arguments.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/detail/FloatRec.h"
#include "platform/rtl/Utf8.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rtl {

namespace {

// Raised for a broken specifier and for an argument of the wrong type; the whole format string is
// quoted.
[[noreturn]] void InvalidFormat(const std::string& fmt)
{
    throw EConvertError("Format '" + fmt + "' invalid or incompatible with argument");
}

[[noreturn]] void NoArgument(const std::string& fmt) { throw EConvertError("No argument for format '" + fmt + "'"); }

// Integer arguments do not say whether they were 32 or 64 bits wide; a value in the 32-bit range
// takes the 32-bit unsigned and hex forms (-1 -> 4294967295, FFFFFFFF), as an Integer argument does.
std::uint64_t UnsignedForm(std::int64_t v)
{
    // The cast through 32 bits stops sign extension: -1 gives 8 hex digits, not 16.
    if (v >= INT32_MIN && v <= INT32_MAX)
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    return static_cast<std::uint64_t>(v);
}

std::string Digits(std::uint64_t v, int base)
{
    // Enough for 64 bits in the bases used here: at most 20 decimal or 16 hex digits.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v, base);
    std::string out(buf, res.ptr);
    if (base == 16)
        for (char& c : out)
            if (c >= 'a')
                c = static_cast<char>(c - 32);
    return out;
}

std::string ZeroPad(std::string digits, int prec)
{
    // Compared as int, so a precision of -1 (none given) adds nothing instead of turning into a
    // huge unsigned number.
    if (prec > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<std::size_t>(prec) - digits.size(), '0');
    return digits;
}

} // namespace

std::string Format(const std::string& fmt, std::initializer_list<FormatArg> args)
{
    return Format(fmt, args, FormatSettings());
}

std::string Format(const std::string& fmt, std::initializer_list<FormatArg> args, const TFormatSettings& fs)
{
    const FormatArg* argv = args.begin();
    const std::size_t argc = args.size();
    std::size_t next = 0;
    std::string out;
    out.reserve(fmt.size() + 16);

    // Arguments are taken in order from next, which an index can move; running past the end raises
    // the "No argument" error.
    auto takeArg = [&]() -> const FormatArg& {
        if (next >= argc)
            NoArgument(fmt);
        return argv[next++];
    };
    auto takeInt = [&]() -> std::int64_t {
        const FormatArg& a = takeArg();
        // No conversion between argument types: a floating value for %d is refused, as is a
        // string.
        const auto* v = std::get_if<std::int64_t>(&a.Value());
        if (!v)
            InvalidFormat(fmt);
        return *v;
    };

    const std::size_t n = fmt.size();
    std::size_t i = 0;
    while (i < n) {
        std::size_t pct = fmt.find('%', i);
        if (pct == std::string::npos) {
            out.append(fmt, i, std::string::npos);
            break;
        }
        out.append(fmt, i, pct - i);
        i = pct + 1;
        if (i >= n)
            InvalidFormat(fmt);
        if (fmt[i] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }

        // A number or '*' read from the text; nothing when there is neither.
        auto readNumber = [&]() -> std::optional<long long> {
            if (i < n && fmt[i] == '*') {
                ++i;
                return takeInt();
            }
            if (i >= n || fmt[i] < '0' || fmt[i] > '9')
                return std::nullopt;
            long long v = 0;
            while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
                // Stops the value growing at nine digits, so it cannot overflow, while the
                // remaining digits are still consumed.
                if (v < 100000000)
                    v = v * 10 + (fmt[i] - '0');
                ++i;
            }
            return v;
        };

        // The first number can be an index or a width; the ':' after it decides. In "%1:5d" it is
        // index 1, in "%5d" width 5.
        std::optional<long long> first = readNumber();
        if (first && i < n && fmt[i] == ':') {
            if (*first < 0)
                InvalidFormat(fmt);
            // Indexes start at 0, and later specifiers carry on from here: "%1:s %s" uses
            // arguments 1 and 2.
            next = static_cast<std::size_t>(*first);
            ++i;
            first.reset();
        }
        bool left = false;
        // The '-' must come before the width. In "%5-d" it is read as the type letter and refused.
        if (!first && i < n && fmt[i] == '-') {
            left = true;
            ++i;
        }
        long long width = first ? *first : readNumber().value_or(0);
        if (width < 0) { // a negative width taken from the arguments aligns left
            left = true;
            width = -width;
        }
        // -1 means no precision. A bare '.' means 0, and a negative value taken from '*' counts as
        // none.
        long long prec = -1;
        if (i < n && fmt[i] == '.') {
            ++i;
            prec = readNumber().value_or(0);
            if (prec < 0)
                prec = -1;
        }
        if (i >= n)
            InvalidFormat(fmt);
        char type = fmt[i++];
        if (type >= 'A' && type <= 'Z')
            type = static_cast<char>(type + 32);

        std::string piece;
        switch (type) {
        case 'd': {
            std::int64_t v = takeInt();
            // Negating in unsigned arithmetic also handles the lowest int64, whose magnitude
            // 9223372036854775808 does not fit a signed one.
            std::uint64_t mag = v < 0 ? 0ull - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            piece = ZeroPad(Digits(mag, 10), static_cast<int>(prec));
            // The sign goes on after the padding, so the precision counts digits alone: "%.4d" of
            // -7 gives "-0007".
            if (v < 0)
                piece.insert(0, 1, '-');
            break;
        }
        case 'u':
            piece = ZeroPad(Digits(UnsignedForm(takeInt()), 10), static_cast<int>(prec));
            break;
        case 'x':
            piece = ZeroPad(Digits(UnsignedForm(takeInt()), 16), static_cast<int>(prec));
            break;
        case 'p':
            // Pads to at least 8 hex digits and ignores a given precision.
            piece = ZeroPad(Digits(UnsignedForm(takeInt()), 16), 8);
            break;
        case 's': {
            const FormatArg& a = takeArg();
            const auto* v = std::get_if<std::string>(&a.Value());
            if (!v)
                InvalidFormat(fmt);
            // Here the precision is a maximum length; ByteOffset turns it into the byte position
            // where the text is cut.
            if (prec >= 0)
                piece = v->substr(0, ByteOffset(*v, static_cast<std::size_t>(prec)));
            else
                piece = *v;
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            const FormatArg& a = takeArg();
            // Takes a long double or a Currency; an argument held as an integer is refused.
            // Exactly one of f and c is non-null after the check.
            const auto* f = std::get_if<long double>(&a.Value());
            const auto* c = std::get_if<Currency>(&a.Value());
            if (!f && !c)
                InvalidFormat(fmt);
            if (type == 'e' || type == 'g') {
                // For %e and %g the precision counts significant digits, 15 by default and held
                // within 1 to 18.
                int p = prec < 0 ? 15 : (prec > 18 ? 18 : (prec < 1 ? 1 : static_cast<int>(prec)));
                detail::FloatRec r = f ? detail::FloatToDecimal(*f, p, 9999) : detail::CurrToDecimal(*c, p, 9999);
                // %e pads the exponent to three digits ("1,5E+003"); %g does not pad it ("1E-6").
                piece = type == 'e' ? detail::FormatExponent(r, p, 3, fs) : detail::FormatGeneral(r, p, 0, fs);
            } else {
                // Here it counts decimals: the settings' CurrencyDecimals by default for %m, 2 for
                // %f and %n, at most 18.
                int d = prec < 0 ? (type == 'm' ? fs.CurrencyDecimals : 2) : (prec > 18 ? 18 : static_cast<int>(prec));
                detail::FloatRec r = f ? detail::FloatToDecimal(*f, 18, d) : detail::CurrToDecimal(*c, 19, d);
                piece = type == 'm' ? detail::FormatMoney(r, d, fs) : detail::FormatFixed(r, d, type == 'n', fs);
            }
            break;
        }
        default:
            InvalidFormat(fmt);
        }

        if (width > 0) {
            // The width is a minimum, so a longer piece is not cut. Measuring with CharCount
            // rather than the byte size keeps columns aligned when the text holds multi-byte
            // characters.
            std::size_t chars = CharCount(piece);
            if (static_cast<std::size_t>(width) > chars) {
                std::size_t pad = static_cast<std::size_t>(width) - chars;
                if (left)
                    piece.append(pad, ' ');
                else
                    piece.insert(0, pad, ' ');
            }
        }
        out += piece;
    }
    return out;
}

} // namespace rtl
