// Format settings and the conversions between text and integers, floats and currency.
#include "platform/rtl/FormatSettings.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace rtl {

// ---- settings ----

TFormatSettings TFormatSettings::Create() { return TFormatSettings{}; }

// Only the two number separators differ from Create(): "1.5" parses with these settings, while the
// defaults, with ',' as decimal separator, reject it.
TFormatSettings TFormatSettings::Invariant()
{
    TFormatSettings fs = Create();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    return fs;
}

namespace {

// The function-local static is built on first use, so a static initialiser elsewhere can already
// run a conversion before this file's own globals are set up.
TFormatSettings& ProcessSettings()
{
    static TFormatSettings settings = TFormatSettings::Create();
    return settings;
}

// Initialised before main, so that the first reads on worker threads find it ready.
[[maybe_unused]] const TFormatSettings& kInitialised = ProcessSettings();

// Cuts the pattern around its %s, so percent signs inside s are copied unchanged. It always
// throws, which lets callers read their result variable right after the call.
[[noreturn]] void ConvertError(const char* pattern, const std::string& s)
{
    // pattern holds one %s
    std::string_view p(pattern);
    std::size_t at = p.find("%s");
    std::string msg(p.substr(0, at));
    msg += s;
    msg.append(p.substr(at + 2));
    throw EConvertError(msg);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The runtime's Val for integers: leading blanks, a sign, decimal digits or a hex number ($, x,
// 0x), and nothing after them. Hex numbers may use the full unsigned width (so $FFFFFFFF is -1
// as a 32-bit integer).
bool ParseInteger(std::string_view s, bool wide, std::int64_t& out)
{
    // Only spaces are skipped, and only in front; "12 " fails later because the blank is not a
    // digit.
    std::size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ')
        ++i;
    bool neg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i < n && (s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Catches empty text, a lone sign and a bare prefix: "-", "$" and "0x" fail here instead of
    // reading as zero.
    if (i >= n)
        return false;
    unsigned long long v = 0;
    if (hex) {
        const unsigned long long limit = wide ? ~0ull : 0xFFFFFFFFull;
        for (; i < n; ++i) {
            int d = HexDigitValue(s[i]);
            // Tests for overflow before the shift. For 32 bits limit >> 4 is 0xFFFFFFF, so an
            // eighth significant digit still fits and a ninth is refused; leading zeros do not
            // count.
            if (d < 0 || v > (limit >> 4))
                return false;
            v = v << 4 | static_cast<unsigned>(d);
        }
        std::int64_t r = wide ? static_cast<std::int64_t>(v) : static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        // Negates in unsigned arithmetic, because the lowest signed value has no positive
        // counterpart. In the narrow case -$80000000 becomes 2147483648 here, and the cast below
        // wraps it to -2147483648.
        out = neg ? static_cast<std::int64_t>(0ull - static_cast<unsigned long long>(r)) : r;
        if (!wide)
            out = static_cast<std::int32_t>(out);
        return true;
    }
    // The negative range reaches one further: -2147483648 parses, 2147483648 does not.
    const unsigned long long limit = (wide ? 9223372036854775807ull : 2147483647ull) + (neg ? 1 : 0);
    for (; i < n; ++i) {
        if (!IsDigit(s[i]))
            return false;
        unsigned d = static_cast<unsigned>(s[i] - '0');
        // Rearranged form of v * 10 + d > limit that cannot itself overflow. With limit
        // 2147483647, v = 214748364 and d = 8, v is compared with 214748363 and the text fails.
        if (v > (limit - d) / 10)
            return false;
        v = v * 10 + d;
    }
    out = neg ? static_cast<std::int64_t>(0ull - v) : static_cast<std::int64_t>(v);
    return true;
}

// The number text of StrToFloat and StrToCurr: blanks around it, a sign, digits with at most one
// decimal separator (at least one digit in all), an optional exponent.
struct NumberText {
    // Assigned only when the text has a sign, so ScanNumberText needs a fresh NumberText.
    bool negative = false;
    std::string digits;   // integer and fraction digits, leading zeros removed
    // "120,50" becomes digits 1205 with exponent 3, and "0,0012" becomes 12 with exponent -2. Zero
    // has empty digits.
    long long exponent = 0; // value = 0.digits x 10^exponent
};

// Reduces the text to digits and a power of ten without binary arithmetic, so floats and currency
// share one grammar and currency keeps exact decimals. Thousands separators are not accepted:
// "1.234,5" fails even when ',' is the decimal separator.
bool ScanNumberText(std::string_view s, char decimalSeparator, NumberText& out)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    std::size_t i = b;
    if (i < e && (s[i] == '+' || s[i] == '-')) {
        out.negative = s[i] == '-';
        ++i;
    }
    long long intDigits = 0;
    bool anyDigit = false;
    out.digits.clear();
    for (; i < e && IsDigit(s[i]); ++i) {
        anyDigit = true;
        if (out.digits.empty() && s[i] == '0')
            continue;
        out.digits.push_back(s[i]);
        ++intDigits;
    }
    long long leadingFracZeros = 0;
    if (i < e && s[i] == decimalSeparator) {
        ++i;
        for (; i < e && IsDigit(s[i]); ++i) {
            anyDigit = true;
            // Zeros before the first significant digit only move the scale; later ones, as in
            // "1,05", must be stored.
            if (out.digits.empty() && s[i] == '0') {
                ++leadingFracZeros;
                continue;
            }
            out.digits.push_back(s[i]);
        }
    }
    // Rejects "", "-" and a lone separator, while "5," and ",5" pass.
    if (!anyDigit)
        return false;
    long long exp = 0;
    if (i < e && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negExp = false;
        if (i < e && (s[i] == '+' || s[i] == '-')) {
            negExp = s[i] == '-';
            ++i;
        }
        if (i >= e || !IsDigit(s[i]))
            return false;
        // Consumes the whole exponent but stops accumulating at 100000, so exp stays below 1000000
        // however long the text is.
        for (; i < e && IsDigit(s[i]); ++i)
            if (exp < 100000)
                exp = exp * 10 + (s[i] - '0');
        if (negExp)
            exp = -exp;
    }
    if (i != e)
        return false;
    // NumberTextToCurr relies on this trimming: a digit left after a 5 proves that the dropped
    // part is more than half.
    while (!out.digits.empty() && out.digits.back() == '0')
        out.digits.pop_back();
    out.exponent = (intDigits > 0 ? intDigits : -leadingFracZeros) + exp;
    return true;
}

bool NumberTextToFloat(const NumberText& t, long double& out)
{
    if (t.digits.empty()) {
        out = t.negative ? -0.0L : 0.0L;
        return true;
    }
    // Both bounds lie outside the extended range, so extreme scales are settled without parsing; a
    // value flushed to zero keeps its sign.
    if (t.exponent > 5000)
        return false;
    if (t.exponent < -5000) {
        out = t.negative ? -0.0L : 0.0L;
        return true;
    }
    std::string text;
    text.reserve(t.digits.size() + 12);
    text += "0.";
    text += t.digits;
    text += 'e';
    text += std::to_string(t.exponent);
    long double v = 0;
    // from_chars ignores the locale and expects '.', hence the rebuilt text, such as "0.1205e3"
    // for 120,5.
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // Overflow and underflow share this code, and the exponent tells them apart: the first digit
    // is non-zero, so a positive exponent means a value of at least 1.
    if (res.ec == std::errc::result_out_of_range) {
        if (t.exponent > 0)
            return false;
        v = 0; // below the smallest extended value
    } else if (res.ec != std::errc()) {
        return false;
    }
    out = t.negative ? -v : v;
    return true;
}

// Four decimals kept; further digits rounded to nearest, ties to even.
bool NumberTextToCurr(const NumberText& t, Currency& out)
{
    if (t.digits.empty()) {
        out = Currency();
        return true;
    }
    // The raw value counts ten-thousandths. "1,23455" has exponent 1, so its first five digits,
    // 12345, are kept; more than 19 digits cannot fit a signed 64-bit raw value.
    long long keep = t.exponent + 4; // digits that form the raw value
    if (keep > 19)
        return false;
    unsigned __int128 raw = 0;
    for (long long k = 0; k < keep; ++k)
        raw = raw * 10 + (k < static_cast<long long>(t.digits.size()) ? static_cast<unsigned>(t.digits[k] - '0') : 0u);
    // "1,23455" is a tie with an odd raw value, so 12345 becomes 12346, while "1,23445" stays at
    // 12344. A negative keep means less than a tenth of a raw unit, which rounds to zero and must
    // not be used as an index.
    if (keep >= 0 && keep < static_cast<long long>(t.digits.size())) {
        char first = t.digits[static_cast<std::size_t>(keep)];
        bool more = t.digits.size() > static_cast<std::size_t>(keep) + 1; // digits have no trailing zeros
        if (first > '5' || (first == '5' && (more || (raw & 1) != 0)))
            ++raw;
    }
    const unsigned __int128 limit = t.negative ? (static_cast<unsigned __int128>(1) << 63)
                                               : (static_cast<unsigned __int128>(1) << 63) - 1;
    if (raw > limit)
        return false;
    // Unsigned negation also covers 2^63, which is allowed for negative input but has no positive
    // int64_t form.
    std::int64_t r = t.negative ? static_cast<std::int64_t>(0ull - static_cast<unsigned long long>(raw))
                                : static_cast<std::int64_t>(raw);
    out = Currency::FromRaw(r);
    return true;
}

constexpr const char* kInvalidInteger = "'%s' is not a valid integer value";
constexpr const char* kInvalidFloat = "'%s' is not a valid floating point value";
constexpr const char* kInvalidBoolean = "'%s' is not a valid boolean value";

} // namespace

const TFormatSettings& FormatSettings() { return ProcessSettings(); }

// Assigns into the shared object without a lock, so it must run before other threads convert text.
// References already obtained from FormatSettings() see the new values.
void SetFormatSettings(const TFormatSettings& fs) { ProcessSettings() = fs; }

// ---- integers ----

std::string IntToStr(std::int64_t v)
{
    // The longest text, "-9223372036854775808", takes 20 characters. to_chars adds no terminator,
    // so the length comes from res.ptr.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// The width is a minimum: IntToHex(255, 4) gives "00FF", and longer numbers are not cut.
std::string IntToHex(std::uint64_t v, int digits)
{
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string out;
    for (int n = static_cast<int>(res.ptr - buf); n < digits; ++n)
        out.push_back('0');
    for (char* p = buf; p != res.ptr; ++p)
        out.push_back(*p >= 'a' ? static_cast<char>(*p - 32) : *p);
    return out;
}

// The narrow parse has already enforced the 32-bit range, so the cast loses nothing. On failure
// out is left unchanged.
bool TryStrToInt(const std::string& s, std::int32_t& out)
{
    std::int64_t v;
    if (!ParseInteger(s, false, v))
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool TryStrToInt64(const std::string& s, std::int64_t& out) { return ParseInteger(s, true, out); }

std::int32_t StrToInt(const std::string& s)
{
    std::int32_t v;
    if (!TryStrToInt(s, v))
        ConvertError(kInvalidInteger, s);
    return v;
}

std::int64_t StrToInt64(const std::string& s)
{
    std::int64_t v;
    if (!TryStrToInt64(s, v))
        ConvertError(kInvalidInteger, s);
    return v;
}

// The default also replaces numbers that are out of range, not just malformed text.
std::int32_t StrToIntDef(const std::string& s, std::int32_t def)
{
    std::int32_t v;
    return TryStrToInt(s, v) ? v : def;
}

std::int64_t StrToInt64Def(const std::string& s, std::int64_t def)
{
    std::int64_t v;
    return TryStrToInt64(s, v) ? v : def;
}

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
        char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// Numbers are read with the process-wide separators, so "0,5" is true under the defaults. Empty
// text fails because it has no digit.
bool TryStrToBool(const std::string& s, bool& out)
{
    if (EqualsIgnoreCase(s, "True")) {
        out = true;
        return true;
    }
    if (EqualsIgnoreCase(s, "False")) {
        out = false;
        return true;
    }
    long double v;
    if (TryStrToFloat(s, v)) {
        out = v != 0;
        return true;
    }
    return false;
}

} // namespace

bool StrToBool(const std::string& s)
{
    bool b;
    if (!TryStrToBool(s, b))
        ConvertError(kInvalidBoolean, s);
    return b;
}

bool StrToBoolDef(const std::string& s, bool def)
{
    bool b;
    return TryStrToBool(s, b) ? b : def;
}

// StrToBool reads both forms back, since -1 counts as non-zero.
std::string BoolToStr(bool b, bool useBoolStrs)
{
    if (useBoolStrs)
        return b ? "True" : "False";
    return b ? "-1" : "0";
}

// ---- floats and currency ----

bool TryStrToFloat(const std::string& s, long double& out, const TFormatSettings& fs)
{
    NumberText t;
    return ScanNumberText(s, fs.DecimalSeparator, t) && NumberTextToFloat(t, out);
}

bool TryStrToFloat(const std::string& s, long double& out) { return TryStrToFloat(s, out, FormatSettings()); }

// Text such as "1e400" is refused because it exceeds the double range; a value too small for
// double is accepted and rounded.
bool TryStrToFloat(const std::string& s, double& out, const TFormatSettings& fs)
{
    long double v;
    if (!TryStrToFloat(s, v, fs) || std::fabs(v) > std::numeric_limits<double>::max())
        return false;
    out = static_cast<double>(v);
    return true;
}

bool TryStrToFloat(const std::string& s, double& out) { return TryStrToFloat(s, out, FormatSettings()); }

long double StrToFloat(const std::string& s, const TFormatSettings& fs)
{
    long double v;
    if (!TryStrToFloat(s, v, fs))
        ConvertError(kInvalidFloat, s);
    return v;
}

long double StrToFloat(const std::string& s) { return StrToFloat(s, FormatSettings()); }

long double StrToFloatDef(const std::string& s, long double def, const TFormatSettings& fs)
{
    long double v;
    return TryStrToFloat(s, v, fs) ? v : def;
}

long double StrToFloatDef(const std::string& s, long double def) { return StrToFloatDef(s, def, FormatSettings()); }

// No binary float lies between text and result, so "0,1" becomes exactly 1000 raw units.
bool TryStrToCurr(const std::string& s, Currency& out, const TFormatSettings& fs)
{
    NumberText t;
    return ScanNumberText(s, fs.DecimalSeparator, t) && NumberTextToCurr(t, out);
}

bool TryStrToCurr(const std::string& s, Currency& out) { return TryStrToCurr(s, out, FormatSettings()); }

Currency StrToCurr(const std::string& s, const TFormatSettings& fs)
{
    Currency c;
    if (!TryStrToCurr(s, c, fs))
        ConvertError(kInvalidFloat, s);
    return c;
}

Currency StrToCurr(const std::string& s) { return StrToCurr(s, FormatSettings()); }

Currency StrToCurrDef(const std::string& s, Currency def)
{
    Currency c;
    return TryStrToCurr(s, c) ? c : def;
}

} // namespace rtl
