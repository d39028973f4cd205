// Float and currency to text: the general layout, float masks and their rounding.
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/detail/FloatRec.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace rtl {

namespace detail {

namespace {

// The digits read as 0.d1d2d3 times ten to the exponent, so "125" with exponent 1 is 1.25.
// Dropping trailing zeros keeps the value, and the layouts put back those they must show. A record
// left with no digits is zero, and exponent 0 gives it one form whatever it was rounded from.
void StripTrailingZeros(FloatRec& r)
{
    while (r.count > 0 && r.digits[r.count - 1] == '0')
        --r.count;
    if (r.count == 0)
        r.exponent = 0;
}

// Keeps the first `keep` digits, rounding half away from zero on the first dropped one.
void RoundDigits(FloatRec& r, int keep)
{
    if (keep >= r.count)
        return;
    // The place to round lies more than one position above the first digit, so the value is below
    // a tenth of the unit kept: 0.0006 at two decimals has exponent -3, keep is -1 and the result
    // is zero.
    if (keep < 0) {
        r.count = 0;
        r.exponent = 0;
        return;
    }
    // With keep 0 the first digit alone decides: 0.006 at two decimals is "6" with exponent -2,
    // and rounds up through the carry branch below to "1" with exponent -1, which is 0.01.
    bool up = r.digits[keep] >= '5';
    r.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && r.digits[i] == '9')
            r.digits[i--] = '0';
        if (i >= 0) {
            ++r.digits[i];
        } else {
            // The carry ran past the first digit, so the number grows by one place: 9.996 kept to
            // three digits turns into "1" with exponent 2, which is 10.
            r.digits[0] = '1';
            r.count = 1;
            ++r.exponent;
        }
    }
    // The carry loop turns nines into zeros without shortening the record: 1.2996 kept to four
    // digits is "1300" here and "13" after this call.
    StripTrailingZeros(r);
}

// A minDigits of 0 or 1 adds no padding, as a zero value already gives one digit. The buffer holds
// the 20 digits of the largest 64-bit value.
void AppendPadded(std::string& out, unsigned long long v, int minDigits)
{
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    for (int n = static_cast<int>(res.ptr - buf); n < minDigits; ++n)
        out.push_back('0');
    out.append(buf, res.ptr);
}

} // namespace

namespace {

// Reads "d.ddde+XX" (to_chars scientific) into r; returns the number of digits.
void ReadScientific(const char* buf, const char* end, FloatRec& r)
{
    r.count = 0;
    const char* p = buf;
    for (; p != end && *p != 'e'; ++p)
        if (*p != '.')
            r.digits[r.count++] = *p;
    int exp = 0;
    bool negExp = p + 1 < end && p[1] == '-';
    // Starting two characters on skips the 'e' and its sign, because from_chars does not accept a
    // leading '+'; the sign was noted on the line before.
    std::from_chars(p + 2, end, exp);
    // Scientific text has one digit before the point and the record has none, hence the 1 added:
    // "1.25e+02" gives "125" with exponent 3.
    r.exponent = (negExp ? -exp : exp) + 1;
}

} // namespace

// Two limits apply together, at most `precision` significant digits and at most `decimals` places
// after the point, and the tighter one wins. Callers pass 9999 decimals when only the precision is
// to count.
FloatRec FloatToDecimal(long double v, int precision, int decimals)
{
    FloatRec r;
    // The sign is taken before the test for zero, so a negative zero leaves here marked negative
    // with no digits. The layouts therefore look at count as well before they write a minus.
    r.negative = std::signbit(v);
    if (std::isnan(v)) {
        r.special = 'N';
        return r;
    }
    if (std::isinf(v)) {
        r.special = 'I';
        return r;
    }
    if (v == 0)
        return r;
    if (precision > 18)
        precision = 18;
    if (precision < 1)
        precision = 1;
    char buf[48];
    const long double mag = std::fabs(v);
    const double asDouble = static_cast<double>(mag);
    // A long double that needs more bits than a double has fails this test and takes the slow
    // path, since the digits of the nearest double would not be its own.
    if (static_cast<long double>(asDouble) == mag) {
        // Fast path for a double: when its shortest round-trip digits end at or before the place
        // to round (and within 15 digits), they are exactly what 18 digits plus rounding would give.
        auto res = std::to_chars(buf, buf + sizeof buf, asDouble, std::chars_format::scientific);
        ReadScientific(buf, res.ptr, r);
        // The exponent is the count of integer digits, so adding the decimals gives the digits to
        // keep: 123.456 at two decimals has exponent 3 and keeps 5. The sum is made in 64 bits
        // before it is cut to the precision.
        long long keep = static_cast<long long>(r.exponent) + decimals;
        if (keep > precision)
            keep = precision;
        if (keep >= r.count && keep <= 15) {
            StripTrailingZeros(r);
            return r;
        }
    }
    // The double nearest 1.005 shows the difference between the paths: at two decimals it keeps 3
    // digits but its shortest form has 4, so it comes here, expands to 1.00499999999999989 and
    // rounds to 1.00, not 1.01.
    auto res = std::to_chars(buf, buf + sizeof buf, mag, std::chars_format::scientific, 17);
    ReadScientific(buf, res.ptr, r); // 18 significant digits, correctly rounded
    long long keep = static_cast<long long>(r.exponent) + decimals;
    RoundDigits(r, static_cast<int>(keep < precision ? keep : precision));
    StripTrailingZeros(r);
    return r;
}

// Works on the raw integer, which counts ten-thousandths, so no binary fraction enters and ties
// are true decimal ties.
FloatRec CurrToDecimal(Currency v, int precision, int decimals)
{
    FloatRec r;
    std::int64_t raw = v.Raw();
    r.negative = raw < 0;
    // Negating in unsigned arithmetic also covers the lowest Int64, whose magnitude does not fit
    // in the signed type.
    unsigned long long mag = raw < 0 ? 0ull - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    if (mag == 0)
        return r;
    auto res = std::to_chars(r.digits, r.digits + 20, mag);
    r.count = static_cast<int>(res.ptr - r.digits);
    // The last four raw digits are decimals: raw 12345 gives exponent 1, which is 1.2345, and raw
    // 5 gives exponent -3, which is 0.0005.
    r.exponent = r.count - 4;
    if (decimals < 0)
        decimals = 0;
    // Decimals are held to 0..4, as there is no digit beyond the fourth place; asking for more
    // changes nothing.
    long long keep = static_cast<long long>(r.exponent) + (decimals > 4 ? 4 : decimals);
    RoundDigits(r, static_cast<int>(keep < precision ? keep : precision));
    StripTrailingZeros(r);
    return r;
}

std::string FormatSpecial(const FloatRec& r)
{
    if (r.special == 'N')
        return "NAN";
    return r.negative ? "-INF" : "INF";
}

std::string FormatGeneral(const FloatRec& r, int precision, int expDigits, const TFormatSettings& fs)
{
    if (r.special)
        return FormatSpecial(r);
    if (r.count == 0)
        return "0";
    std::string out;
    if (r.negative)
        out.push_back('-');
    // The exponent form starts where the integer part has more digits than the precision, or where
    // more than three zeros would follow the point. 0.0001 has exponent -3 and stays as it is,
    // while 0.00001 has -4 and becomes "1E-5".
    if (r.exponent > precision || r.exponent < -3) {
        out.push_back(r.digits[0]);
        if (r.count > 1) {
            out.push_back(fs.DecimalSeparator);
            out.append(r.digits + 1, r.digits + r.count);
        }
        out.push_back('E');
        int x = r.exponent - 1;
        if (x < 0)
            out.push_back('-');
        AppendPadded(out, static_cast<unsigned long long>(x < 0 ? -x : x), expDigits);
        return out;
    }
    if (r.exponent <= 0) {
        out.push_back('0');
        out.push_back(fs.DecimalSeparator);
        // A negative exponent is the number of zeros between the point and the first digit: 0.0012
        // is "12" with exponent -2, so "00" goes before it.
        out.append(static_cast<std::size_t>(-r.exponent), '0');
        out.append(r.digits, r.digits + r.count);
        return out;
    }
    // Places beyond the stored digits are the zeros stripped earlier: 1200 is held as "12" with
    // exponent 4.
    for (int i = 0; i < r.exponent; ++i)
        out.push_back(i < r.count ? r.digits[i] : '0');
    if (r.count > r.exponent) {
        out.push_back(fs.DecimalSeparator);
        out.append(r.digits + r.exponent, r.digits + r.count);
    }
    return out;
}

// Writes `precision` digits, filling up with zeros, and gives the exponent a sign in both
// directions: 1234.5 with precision 5 and expDigits 3 is "1.2345E+003". Digits past the precision
// are cut, not rounded, so r must already be rounded to it.
std::string FormatExponent(const FloatRec& r, int precision, int expDigits, const TFormatSettings& fs)
{
    if (r.special)
        return FormatSpecial(r);
    std::string out;
    if (r.negative && r.count > 0)
        out.push_back('-');
    out.push_back(r.count > 0 ? r.digits[0] : '0');
    if (precision > 1) {
        out.push_back(fs.DecimalSeparator);
        for (int i = 1; i < precision; ++i)
            out.push_back(i < r.count ? r.digits[i] : '0');
    }
    out.push_back('E');
    // Zero has no leading digit to scale by, so its exponent is written as 0 and not as the -1
    // that the formula would give.
    int x = r.count > 0 ? r.exponent - 1 : 0;
    out.push_back(x < 0 ? '-' : '+');
    AppendPadded(out, static_cast<unsigned long long>(x < 0 ? -x : x), expDigits);
    return out;
}

namespace {

// Gives the digits without a sign, which the callers place themselves. It does not round: r must
// come already rounded to `decimals`, or the extra digits are simply cut.
std::string FixedDigits(const FloatRec& r, int decimals, bool thousands, const TFormatSettings& fs)
{
    std::string out;
    int e = r.count > 0 ? r.exponent : 0;
    if (e <= 0) {
        out.push_back('0');
    } else {
        for (int i = 0; i < e; ++i) {
            out.push_back(i < r.count ? r.digits[i] : '0');
            int p = e - i; // position counted from the units
            // The separator follows a digit that has a multiple of three digits after it: in
            // 1234567 the '1' is at position 7 and the '4' at 4, giving 1,234,567. The units
            // digit, position 1, is left out.
            if (thousands && p > 1 && (p - 1) % 3 == 0)
                out.push_back(fs.ThousandSeparator);
        }
    }
    if (decimals > 0) {
        out.push_back(fs.DecimalSeparator);
        for (int q = 1; q <= decimals; ++q) {
            // The index is negative while the place still lies before the first stored digit: 0.05
            // has e = -1, so q = 1 gives index -1 and a '0', and q = 2 gives index 0 and the '5'.
            int idx = e + q - 1;
            out.push_back(idx >= 0 && idx < r.count ? r.digits[idx] : '0');
        }
    }
    return out;
}

} // namespace

std::string FormatFixed(const FloatRec& r, int decimals, bool thousands, const TFormatSettings& fs)
{
    if (r.special)
        return FormatSpecial(r);
    // Beyond 18 integer digits the record has no more real digits to show, so the value goes out
    // in exponent form; the same limit in FormatMoney also leaves out the currency string.
    if (r.count > 0 && r.exponent > 18)
        return FormatGeneral(r, 18, 0, fs);
    std::string out;
    if (r.negative && r.count > 0)
        out.push_back('-');
    out += FixedDigits(r, decimals, thousands, fs);
    return out;
}

std::string FormatMoney(const FloatRec& r, int decimals, const TFormatSettings& fs)
{
    if (r.special)
        return FormatSpecial(r);
    if (r.count > 0 && r.exponent > 18)
        return FormatGeneral(r, 18, 0, fs);
    const std::string n = FixedDigits(r, decimals, true, fs);
    const std::string& s = fs.CurrencyString;
    // A negative amount rounded to zero has no digits left and takes the positive layout, so
    // -0.001 at two decimals shows no minus or parentheses.
    if (!(r.negative && r.count > 0)) {
        switch (fs.CurrencyFormat) {
        case 0: return s + n;
        case 1: return n + s;
        case 3: return n + ' ' + s;
        // Serves format 2 and also any value outside 0..3.
        default: return s + ' ' + n;
        }
    }
    switch (fs.NegCurrFormat) {
    case 0: return '(' + s + n + ')';
    case 1: return '-' + s + n;
    case 2: return s + '-' + n;
    case 3: return s + n + '-';
    case 4: return '(' + n + s + ')';
    case 5: return '-' + n + s;
    case 6: return n + '-' + s;
    case 7: return n + s + '-';
    case 8: return '-' + n + ' ' + s;
    case 10: return n + ' ' + s + '-';
    case 11: return s + ' ' + n + '-';
    case 12: return s + ' ' + '-' + n;
    case 13: return n + '-' + ' ' + s;
    case 14: return "(" + s + ' ' + n + ')';
    case 15: return '(' + n + ' ' + s + ')';
    default: return '-' + s + ' ' + n; // 9
    }
}

} // namespace detail

using detail::FloatRec;

// ---- general format ----

std::string FloatToStr(long double v) { return FloatToStr(v, FormatSettings()); }

std::string FloatToStr(long double v, const TFormatSettings& fs)
{
    return detail::FormatGeneral(detail::FloatToDecimal(v, 15, 9999), 15, 0, fs);
}

std::string CurrToStr(Currency v) { return CurrToStr(v, FormatSettings()); }

// Writes the exact value with no rounding and no thousand separators, and with a point only when
// there is a fraction.
std::string CurrToStr(Currency v, const TFormatSettings& fs)
{
    std::int64_t raw = v.Raw();
    unsigned long long mag = raw < 0 ? 0ull - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    char buf[32];
    char* p = buf;
    if (raw < 0)
        *p++ = '-';
    auto res = std::to_chars(p, buf + sizeof buf, mag / 10000);
    p = res.ptr;
    unsigned frac = static_cast<unsigned>(mag % 10000);
    if (frac != 0) {
        *p++ = fs.DecimalSeparator;
        unsigned div = 1000;
        // Stopping when the remainder reaches zero leaves out trailing zeros but keeps leading
        // ones: a fraction of 500 gives '0', then '5', so the text ends in 05. As the fraction is
        // below 10000, the remainder is zero at the latest when div is 1.
        while (frac != 0) {
            *p++ = static_cast<char>('0' + frac / div);
            frac %= div;
            div /= 10;
        }
    }
    return std::string(buf, p);
}

// ---- float masks ----

namespace {

// What ScanSection learns of one section before any output. For "#,##0.0#" it holds digitCount 6,
// decimalIndex 4, forcedInt 1, forcedDec 1 and thousands. The text is a view into the caller's
// mask, which must outlive it.
struct MaskSection {
    std::string_view text;
    int digitCount = 0;
    int decimalIndex = 0;   // placeholders before the decimal point
    int forcedInt = 0;      // integer positions always shown (from the first '0' to the point)
    int forcedDec = 0;      // decimal positions always shown (up to the last '0')
    bool thousands = false;
    bool scientific = false;
};

// The sections of a mask ("pos;neg;zero"); separators inside quotes do not count.
std::vector<std::string_view> SplitSections(std::string_view mask)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        if (c == '"' || c == '\'') {
            std::size_t close = mask.find(c, i + 1);
            // A quote that is not closed takes the rest of the mask as literal text, so no
            // separator after it counts.
            if (close == std::string_view::npos)
                break;
            i = close;
        } else if (c == ';') {
            out.push_back(mask.substr(start, i - start));
            start = i + 1;
            if (out.size() == 2)
                break;
        }
    }
    std::string_view last = mask.substr(start);
    if (out.size() == 2) {
        // The third section ends at a further separator, if any.
        for (std::size_t i = 0; i < last.size(); ++i) {
            char c = last[i];
            if (c == '"' || c == '\'') {
                std::size_t close = last.find(c, i + 1);
                if (close == std::string_view::npos)
                    break;
                i = close;
            } else if (c == ';') {
                last = last.substr(0, i);
                break;
            }
        }
    }
    // Added even when empty, so the result has at least one section and index 0, the fallback of
    // PickSection, is valid.
    out.push_back(last);
    return out;
}

// A missing or empty section falls back to the first one.
std::size_t PickSection(const std::vector<std::string_view>& sections, std::size_t index)
{
    return index < sections.size() && !sections[index].empty() ? index : 0;
}

MaskSection ScanSection(std::string_view text)
{
    MaskSection m;
    m.text = text;
    int decimalIndex = -1, firstZero = -1, lastZero = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (c) {
        case '"':
        case '\'': {
            std::size_t close = text.find(c, i + 1);
            // Without a closing quote the index moves to the end, which finishes the scan.
            // ApplySection reads quotes the same way, and the two must agree or the placeholder
            // counts would not match the output.
            i = close == std::string_view::npos ? text.size() : close;
            break;
        }
        case '#':
            ++m.digitCount;
            break;
        case '0':
            if (firstZero < 0)
                firstZero = m.digitCount;
            lastZero = m.digitCount;
            ++m.digitCount;
            break;
        case '.':
            if (decimalIndex < 0)
                decimalIndex = m.digitCount;
            break;
        case ',':
            m.thousands = true;
            break;
        case 'e':
        case 'E':
            if (!m.scientific && i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) {
                m.scientific = true;
                ++i;
                // The zeros after the exponent sign set its width and are not digit placeholders,
                // so they are stepped over: "0.00E+00" has a digitCount of 3, not 5.
                while (i + 1 < text.size() && text[i + 1] == '0')
                    ++i;
            }
            break;
        default:
            break;
        }
    }
    // Without a point, all the placeholders are integer places.
    m.decimalIndex = decimalIndex < 0 ? m.digitCount : decimalIndex;
    m.forcedInt = firstZero >= 0 && firstZero < m.decimalIndex ? m.decimalIndex - firstZero : 0;
    m.forcedDec = lastZero >= m.decimalIndex ? lastZero + 1 - m.decimalIndex : 0;
    return m;
}

// Walks the section once, copying literals and replacing each placeholder by the digit of its
// place. r must be rounded to what the section shows, as nothing is rounded here.
std::string ApplySection(const MaskSection& m, const FloatRec& r, bool minus, const TFormatSettings& fs)
{
    std::string out;
    if (minus)
        out.push_back('-');
    const bool zero = r.count == 0;
    // Integer digits of the value; in scientific layout the exponent is chosen so that the value
    // fills exactly the integer placeholders.
    const int e = zero ? 0 : (m.scientific ? m.decimalIndex : r.exponent);
    const int I = m.decimalIndex;
    bool pointWritten = false;

    auto emitInt = [&](int p) {
        char c = 0;
        // Places are counted from the units, as 1. A place the value reaches shows its digit, one
        // above it shows '0' only if forced, and otherwise nothing: 5 under "#00" gives "05".
        if (p <= e) {
            int idx = e - p;
            c = idx < r.count ? r.digits[idx] : '0';
        } else if (p <= m.forcedInt) {
            c = '0';
        }
        if (!c)
            return;
        out.push_back(c);
        if (m.thousands && !m.scientific && p > 1 && (p - 1) % 3 == 0)
            out.push_back(fs.ThousandSeparator);
    };
    auto emitDec = [&](int q) {
        int idx = e + q - 1;
        char c = 0;
        if (idx < 0)
            c = '0';
        else if (idx < r.count)
            c = r.digits[idx];
        else if (q <= m.forcedDec)
            c = '0';
        if (!c)
            return;
        // The point is written with the first decimal that appears, not where the mask has it, so
        // 5 under "0.##" gives "5" with no point left hanging.
        if (!pointWritten) {
            out.push_back(fs.DecimalSeparator);
            pointWritten = true;
        }
        out.push_back(c);
    };

    const std::string_view t = m.text;
    int k = 0;
    bool exponentDone = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        switch (c) {
        case '#':
        case '0':
            // Integer digits with no placeholder of their own come out before the first one, so a
            // narrow mask does not cut the number: 1234 under "0.0" writes the places 4 to 2 here,
            // then the units.
            if (k == 0)
                for (int p = (e > I ? e : I); p > I; --p)
                    emitInt(p);
            if (k < I)
                emitInt(I - k);
            else
                emitDec(k - I + 1);
            ++k;
            break;
        // Nothing is copied for these two: emitInt and emitDec place the separators, with the
        // characters of the settings.
        case '.':
        case ',':
            break;
        case '"':
        case '\'': {
            std::size_t close = t.find(c, i + 1);
            std::size_t end = close == std::string_view::npos ? t.size() : close;
            out.append(t.substr(i + 1, end - i - 1));
            i = end;
            break;
        }
        case 'e':
        case 'E':
            if (m.scientific && !exponentDone && i + 1 < t.size() && (t[i + 1] == '+' || t[i + 1] == '-')) {
                exponentDone = true;
                // The mantissa takes decimalIndex integer digits and the exponent makes up the
                // rest: 12345 under "0.00E+00" is rounded to "123" with exponent 5, so x is 4 and
                // the text is "1.23E+04".
                int x = zero ? 0 : r.exponent - m.decimalIndex;
                out.push_back(c);
                if (x < 0)
                    out.push_back('-');
                else if (t[i + 1] == '+')
                    out.push_back('+');
                ++i;
                int zeros = 0;
                while (i + 1 < t.size() && t[i + 1] == '0') {
                    ++zeros;
                    ++i;
                }
                std::string digits = std::to_string(x < 0 ? -x : x);
                // The zeros in the mask give a least width, at most 4; a longer exponent is
                // written in full.
                for (int n = static_cast<int>(digits.size()); n < (zeros > 4 ? 4 : zeros); ++n)
                    out.push_back('0');
                out += digits;
            } else {
                out.push_back(c);
            }
            break;
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

// sign: the sign of the unrounded value; make(precision, decimals) gives its decimal form.
template <class Make>
std::string FormatMask(std::string_view mask, int sign, Make make, const TFormatSettings& fs)
{
    const std::vector<std::string_view> sections = SplitSections(mask);
    // The sign chooses the section before the value is rounded, because the number of digits to
    // round to depends on the section chosen.
    std::size_t wanted = sign > 0 ? 0 : (sign < 0 ? 1 : 2);
    std::size_t used = PickSection(sections, wanted);
    MaskSection m = ScanSection(sections[used]);
    FloatRec r = m.scientific ? make(m.digitCount > 0 ? m.digitCount : 1, 9999)
                              : make(18, m.digitCount - m.decimalIndex);
    if (r.special)
        return detail::FormatSpecial(r);
    // The value is made again at 15 digits, as r holds up to 18. The mask, its literal text
    // included, plays no part in this result.
    if (!m.scientific && r.count > 0 && r.exponent > 18)
        return detail::FormatGeneral(make(15, 9999), 15, 0, fs);
    if (r.count == 0 && wanted != 2) {
        // Rounded to zero: shown by the zero section, and never with a minus sign.
        used = PickSection(sections, 2);
        // r is kept as it is, being zero for any number of places. Under "0.00;(0.00);none" the
        // value -0.001 first picks the second section, rounds to zero and ends as "none".
        m = ScanSection(sections[used]);
    }
    // A negative section of its own is expected to show the sign itself, so the minus is added
    // only under the first: -1.5 is "-1.50" with "0.00" but "(1.50)" with "0.00;(0.00)".
    bool minus = r.negative && r.count > 0 && used == 0;
    return ApplySection(m, r, minus, fs);
}

} // namespace

std::string FormatFloat(const std::string& mask, long double v) { return FormatFloat(mask, v, FormatSettings()); }

std::string FormatFloat(const std::string& mask, long double v, const TFormatSettings& fs)
{
    if (mask.empty())
        return FloatToStr(v, fs);
    int sign = v > 0 ? 1 : (v < 0 ? -1 : 0);
    // NaN fails both comparisons above and would count as zero, so it is answered here; infinities
    // have a sign and are handled in FormatMask.
    if (std::isnan(v))
        return "NAN";
    return FormatMask(mask, sign, [v](int precision, int decimals) { return detail::FloatToDecimal(v, precision, decimals); }, fs);
}

std::string FormatCurr(const std::string& mask, Currency v) { return FormatCurr(mask, v, FormatSettings()); }

// Follows the same mask rules as FormatFloat but rounds the exact decimal amount, so 1.005 under
// "0.00" gives 1.01 here, while the double nearest to it gives 1.00 there.
std::string FormatCurr(const std::string& mask, Currency v, const TFormatSettings& fs)
{
    if (mask.empty())
        return CurrToStr(v, fs);
    int sign = v.Raw() > 0 ? 1 : (v.Raw() < 0 ? -1 : 0);
    // Currency digits are exact: fixed masks keep all 19 of them before rounding at the shown place.
    return FormatMask(
        mask, sign,
        [v](int precision, int decimals) { return detail::CurrToDecimal(v, precision >= 18 ? 19 : precision, decimals); },
        fs);
}

} // namespace rtl
