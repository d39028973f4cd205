/*
 * Implements a cursor-based dataset whose typed fields convert between stored values and whatever
 * type a caller asks for. Reads go from a TField through TDataSet::FieldData, which picks the edit
 * buffer or the current record, into a Conv that converts by field type and stored kind. Writes
 * run the other way: Normalize shapes the value for the field type, then WriteField checks the
 * state and puts it in the buffer. Edit, Insert and Append fill that buffer, Post hands it to
 * InternalPost, and Cancel drops it. Moving the cursor first ends a pending edit, posting it if
 * modified and cancelling it otherwise.
 */
#include "platform/data/DataSet.h"

#include "platform/data/FieldNames.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace data {

using rtl::Currency;
using rtl::TDateTime;
using rtl::Variant;

namespace {

[[noreturn]] void DatabaseError(const std::string& msg) { throw rtl::EDatabaseError(msg); }

std::string Quoted(const std::string& name) { return "'" + name + "'"; }

// ---- decimal texts ------------------------------------------------------------------------------

// Splits a canonical decimal text into sign, integer digits and fraction digits.
struct DecimalParts {
    bool negative = false;
    // Both views point into the text given to SplitDecimal, so that text must outlive the parts.
    std::string_view whole;
    std::string_view fraction;
};

DecimalParts SplitDecimal(std::string_view t)
{
    DecimalParts p;
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        p.negative = t[0] == '-';
        t.remove_prefix(1);
    }
    auto dot = t.find('.');
    // With no dot, substr up to npos takes the whole text and the fraction stays empty.
    p.whole = t.substr(0, dot);
    if (dot != std::string_view::npos)
        p.fraction = t.substr(dot + 1);
    return p;
}

// Adds one unit at the last digit of a digit string ("199" -> "200", "99" -> "100").
void IncrementDigits(std::string& digits)
{
    // Walks from the last digit, turning each 9 into 0 and carrying left until a smaller digit
    // absorbs the unit. Only a string of nothing but nines, or an empty one, reaches the insert
    // below and grows by one digit.
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

// Parses text with '.' as separator into Currency's integer of ten-thousandths, without passing
// through floating point. "12.34567" is rescaled to "12.3457" and its digits are read as raw
// 123457. Returns false for text that is not a plain decimal or does not fit 64 unsigned bits, and
// raises EOverflow when it fits those but not the signed range.
bool ParseCanonicalCurrency(std::string_view text, Currency& out)
{
    std::string canon;
    if (!NormalizeDecimalText(text, '.', canon))
        return false;
    std::string scaled = RescaleDecimalText(canon, 4);
    DecimalParts p = SplitDecimal(scaled);
    std::string digits(p.whole);
    digits.append(p.fraction);
    // 19 digits may still overflow; compare against the limit as unsigned.
    unsigned long long v = 0;
    for (char c : digits) {
        unsigned d = static_cast<unsigned>(c - '0');
        // Tests before multiplying, because unsigned arithmetic would wrap silently and a huge
        // number would come out as a small one.
        if (v > (std::numeric_limits<unsigned long long>::max() - d) / 10)
            return false;
        v = v * 10 + d;
    }
    // The negative side reaches one unit further than the positive side, as in any two's
    // complement 64-bit integer.
    const unsigned long long limit = p.negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    if (v > limit)
        throw rtl::EOverflow("Floating point overflow");
    // Negating while still unsigned keeps the lowest value valid: for a magnitude of
    // 9223372036854775808, negating it as a signed number would overflow.
    out = Currency::FromRaw(p.negative ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v));
    return true;
}

long double ParseCanonicalFloat(std::string_view text)
{
    // strtold needs a terminating null, which a string_view does not guarantee, hence the copy.
    std::string s(text);
    return std::strtold(s.c_str(), nullptr);
}

// The separator of the process-wide settings in place of '.'.
std::string LocalDecimal(std::string canonical)
{
    char sep = rtl::FormatSettings().DecimalSeparator;
    if (sep != '.')
        for (char& c : canonical)
            if (c == '.')
                c = sep;
    return canonical;
}

// ---- conversions of a stored value by field type --------------------------------------------------

bool IsDecimalType(TFieldType t) { return t == ftBCD || t == ftFMTBcd; }
bool IsTextLike(TFieldType t) { return IsStringType(t) || IsMemoType(t) || t == ftUnknown || t == ftVariant; }

std::string SingleToString(double v)
{
    char buf[40];
    // Rounding in decimal removes the digits a float gains when widened to double: 0.1f is about
    // 0.100000001490 and prints as 1.000000e-01, which reads back as 0.1.
    std::snprintf(buf, sizeof buf, "%.6e", v); // 7 significant digits, as the runtime's single field
    return rtl::FloatToStr(std::strtold(buf, nullptr));
}

std::string FixedFloat(long double v, int decimals)
{
    std::string mask(decimals > 0 ? static_cast<std::size_t>(decimals) + 2 : 1, '0'); // "0.00"
    if (decimals > 0)
        mask[1] = '.';
    return rtl::FormatFloat(mask, v);
}

} // namespace

// ---- decimal helpers (public) --------------------------------------------------------------------

std::string CurrencyToDecimalText(Currency c, int scale)
{
    if (scale < 0)
        scale = 0;
    if (scale > 4)
        scale = 4;
    std::int64_t raw = c.Raw();
    bool negative = raw < 0;
    // Subtracting from unsigned zero yields the magnitude even for the lowest int64 value, which
    // has no positive signed counterpart.
    unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    unsigned long long div = 1;
    for (int i = scale; i < 4; ++i)
        div *= 10;
    unsigned long long q = mag / div, r = mag % div;
    if (div > 1 && r * 2 >= div)
        ++q;
    unsigned long long pow = 1;
    for (int i = 0; i < scale; ++i)
        pow *= 10;
    // The sign is decided after rounding, so a small negative that rounds to zero gives "0.00" and
    // not "-0.00".
    std::string out = negative && q != 0 ? "-" : "";
    out += std::to_string(q / pow);
    if (scale > 0) {
        std::string frac = std::to_string(q % pow);
        out += '.';
        // to_string drops leading zeros, so they are put back: raw 10500 at scale 4 leaves 500,
        // which must be written as "0500".
        out.append(static_cast<std::size_t>(scale) - frac.size(), '0');
        out += frac;
    }
    return out;
}

// Produces the canonical form the other decimal helpers expect: '.' as separator, no '+', no
// leading zeros, no negative zero. With sep ',' the text " -007,50 " becomes "-7.50", and ",5"
// becomes "0.5". Trailing fraction zeros are kept. Exponents, grouping marks and a second
// separator are refused, and out is left untouched on failure.
bool NormalizeDecimalText(std::string_view text, char sep, std::string& out)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::string whole, frac;
    bool seenSep = false, anyDigit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            (seenSep ? frac : whole) += c;
            anyDigit = true;
        } else if (c == sep && !seenSep) {
            seenSep = true;
        } else {
            return false;
        }
    }
    // A lone sign, a lone separator or blank text has no digit and is not a number.
    if (!anyDigit)
        return false;
    auto nz = whole.find_first_not_of('0');
    whole = nz == std::string::npos ? "0" : whole.substr(nz);
    out.clear();
    bool zero = whole == "0" && frac.find_first_not_of('0') == std::string::npos;
    if (negative && !zero)
        out += '-';
    out += whole;
    if (!frac.empty()) {
        out += '.';
        out += frac;
    }
    return true;
}

// Brings canonical text to exactly scale fraction digits, padding with zeros or rounding halves
// away from zero. It works on digit strings, so the length of the number costs no precision. A
// negative scale counts as 0.
std::string RescaleDecimalText(std::string_view canonical, int scale)
{
    DecimalParts p = SplitDecimal(canonical);
    std::string whole(p.whole.empty() ? std::string_view("0") : p.whole);
    std::string frac(p.fraction);
    if (scale < 0)
        scale = 0;
    auto s = static_cast<std::size_t>(scale);
    if (frac.size() > s) {
        // The first dropped digit alone decides the rounding, since whatever follows it cannot
        // change which side of one half the rest lies on.
        bool up = frac[s] >= '5';
        frac.resize(s);
        if (up) {
            // Whole and fraction are joined so that a carry can cross the dot. "9.996" at scale 2
            // becomes "999", then "1000", and splitting two digits from the end gives "10.00".
            std::string all = whole + frac;
            IncrementDigits(all);
            whole = all.substr(0, all.size() - s);
            frac = all.substr(all.size() - s);
        }
    } else {
        frac.append(s - frac.size(), '0');
    }
    // Checked after rounding, so "-0.004" at scale 2 gives "0.00" without a sign.
    bool zero = whole.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    std::string out = p.negative && !zero ? "-" : "";
    out += whole;
    if (s > 0) {
        out += '.';
        out += frac;
    }
    return out;
}

// ---- field type families -------------------------------------------------------------------------

bool IsStringType(TFieldType t)
{
    return t == ftString || t == ftFixedChar || t == ftWideString || t == ftFixedWideChar || t == ftGuid;
}
bool IsMemoType(TFieldType t) { return t == ftMemo || t == ftWideMemo || t == ftFmtMemo; }
bool IsIntegerType(TFieldType t)
{
    switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint: case ftLongWord: case ftShortint:
    case ftByte:
        return true;
    default:
        return false;
    }
}
bool IsFloatType(TFieldType t) { return t == ftFloat || t == ftSingle || t == ftExtended; }
// Numeric fields are the ones whose stored text Conv reads as canonical decimal with '.', whatever
// the local separator is. Currency and the two BCD types belong here but not to the float family,
// so they can keep exact decimal handling.
bool IsNumericType(TFieldType t)
{
    return IsIntegerType(t) || IsFloatType(t) || t == ftCurrency || t == ftBCD || t == ftFMTBcd;
}
bool IsDateTimeType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime || t == ftTimeStamp; }
bool IsBinaryType(TFieldType t)
{
    return t == ftBytes || t == ftVarBytes || t == ftBlob || t == ftGraphic || t == ftTypedBinary;
}

// ---- ValueRef ------------------------------------------------------------------------------------

ValueRef ValueRef::Of(const Variant& v)
{
    switch (v.VarType()) {
    case rtl::TVarType::varEmpty:
    case rtl::TVarType::varNull:
        return Null();
    case rtl::TVarType::varBoolean:
        return Boolean(*v.Get<bool>());
    case rtl::TVarType::varInteger:
        return Integer(*v.Get<std::int32_t>());
    case rtl::TVarType::varInt64:
        return Integer(*v.Get<std::int64_t>());
    case rtl::TVarType::varDouble:
        return Float(*v.Get<double>());
    case rtl::TVarType::varCurrency:
        return Money(*v.Get<Currency>());
    case rtl::TVarType::varString:
        return Text(*v.Get<std::string>());
    case rtl::TVarType::varDate:
        return Date(*v.Get<TDateTime>());
    case rtl::TVarType::varBytes: {
        const auto& b = *v.Get<rtl::TBytes>();
        // The view covers the variant's own bytes, so v must stay alive and unchanged while it is
        // in use.
        return Bytes(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    }
    case rtl::TVarType::varArray:
        v.AsString(); // a field holds no array: the runtime's cast error
        break;
    }
    return Null();
}

// ---- TField conversions --------------------------------------------------------------------------

namespace {

// Conversions of one stored value for a field of the given type; shared by the field's accessors and
// by Locate, which compares rows other than the current one.
struct Conv {
    // Held by reference, so a Conv is meant to be short-lived, as the temporaries built in the
    // accessors are.
    const TField& f;
    ValueRef r;

    TFieldType T() const { return f.DataType(); }

    // Raises and never returns, which is why the Bytes cases that call it in the switches below
    // need no return or break.
    [[noreturn]] void Access(const char* type) const
    {
        DatabaseError("Cannot access field " + Quoted(f.DisplayName()) + " as type " + type);
    }

    std::string Text() const { return std::string(r.s); }

    long double Extended() const
    {
        switch (r.kind) {
        case ValueRef::Kind::Null: return 0;
        case ValueRef::Kind::Boolean: return r.b ? 1 : 0;
        case ValueRef::Kind::Integer: return static_cast<long double>(r.i);
        case ValueRef::Kind::Float: return r.d;
        case ValueRef::Kind::Currency: return Currency::FromRaw(r.i).ToExtended();
        case ValueRef::Kind::DateTime: return r.d;
        case ValueRef::Kind::Text:
            // Text in a numeric field is canonical, with '.', while text in other fields is in
            // user form and goes to the runtime's parser, which raises on bad input.
            if (IsDecimalType(T()) || IsNumericType(T()))
                return ParseCanonicalFloat(r.s);
            return rtl::StrToFloat(Text());
        case ValueRef::Kind::Bytes: Access("Float");
        }
        return 0;
    }

    std::int64_t LargeInt() const
    {
        switch (r.kind) {
        case ValueRef::Kind::Null: return 0;
        case ValueRef::Kind::Boolean: return r.b ? 1 : 0;
        case ValueRef::Kind::Integer: return r.i;
        // Floats and currency are rounded, while a date-time is truncated so that only its day
        // number remains: 2.7 gives 3, but day 45000.75 gives 45000.
        case ValueRef::Kind::Float: return rtl::Round(r.d);
        case ValueRef::Kind::Currency: return rtl::Round(Currency::FromRaw(r.i).ToExtended());
        case ValueRef::Kind::DateTime: return rtl::Trunc(r.d);
        case ValueRef::Kind::Text:
            if (IsNumericType(T()))
                return rtl::Round(ParseCanonicalFloat(r.s));
            return rtl::StrToInt64(Text());
        case ValueRef::Kind::Bytes: Access("Largeint");
        }
        return 0;
    }

    std::int32_t Integer() const
    {
        // Text-like fields use the 32-bit parser, so text out of that range is handled there
        // rather than by the cast below.
        if (r.kind == ValueRef::Kind::Text && IsTextLike(T()))
            return rtl::StrToInt(Text());
        // Checked here so that the message names Integer; LargeInt would report the type as
        // Largeint.
        if (r.kind == ValueRef::Kind::Bytes)
            Access("Integer");
        return static_cast<std::int32_t>(LargeInt());
    }

    Currency Money() const
    {
        switch (r.kind) {
        case ValueRef::Kind::Null: return Currency();
        case ValueRef::Kind::Boolean: return Currency(r.b ? 1 : 0);
        case ValueRef::Kind::Integer: return Currency(static_cast<long long>(r.i));
        case ValueRef::Kind::Float: return Currency(r.d);
        case ValueRef::Kind::Currency: return Currency::FromRaw(r.i);
        case ValueRef::Kind::DateTime: return Currency(r.d);
        case ValueRef::Kind::Text:
            if (IsNumericType(T())) {
                Currency c;
                // The canonical route keeps all four decimals exact. Text it refuses, such as one
                // with an exponent, falls through to the runtime's parser.
                if (ParseCanonicalCurrency(r.s, c))
                    return c;
            }
            return rtl::StrToCurr(Text());
        case ValueRef::Kind::Bytes: Access("Currency");
        }
        return Currency();
    }

    bool Boolean() const
    {
        switch (r.kind) {
        case ValueRef::Kind::Null: return false;
        case ValueRef::Kind::Boolean: return r.b;
        case ValueRef::Kind::Text:
            if (IsNumericType(T()))
                return ParseCanonicalFloat(r.s) != 0;
            // The runtime's string field: true when the text starts with T or Y.
            return !r.s.empty() && (r.s[0] == 'T' || r.s[0] == 't' || r.s[0] == 'Y' || r.s[0] == 'y');
        case ValueRef::Kind::Bytes: Access("Boolean");
        // Numbers, currency and date-times are true when they are not zero.
        default: return Extended() != 0;
        }
    }

    TDateTime DateTime() const
    {
        switch (r.kind) {
        case ValueRef::Kind::Null: return TDateTime();
        case ValueRef::Kind::DateTime: return TDateTime(r.d);
        case ValueRef::Kind::Text:
            if (IsNumericType(T()))
                return TDateTime(static_cast<double>(ParseCanonicalFloat(r.s)));
            return rtl::StrToDateTime(Text());
        case ValueRef::Kind::Bytes: Access("DateTime");
        default: return TDateTime(static_cast<double>(Extended()));
        }
    }

    // A value's text when the field type does not decide the form.
    std::string Generic() const
    {
        switch (r.kind) {
        case ValueRef::Kind::Null: return "";
        case ValueRef::Kind::Boolean: return r.b ? "True" : "False";
        case ValueRef::Kind::Integer: return rtl::IntToStr(r.i);
        case ValueRef::Kind::Float: return rtl::FloatToStr(r.d);
        case ValueRef::Kind::Currency: return rtl::CurrToStr(Currency::FromRaw(r.i));
        case ValueRef::Kind::DateTime: return rtl::DateTimeToStr(TDateTime(r.d));
        case ValueRef::Kind::Text:
        case ValueRef::Kind::Bytes: return Text();
        }
        return "";
    }

    // The field type picks the form and the stored kind only supplies the value, so an integer
    // stored in an ftSingle field still prints as a float. Null gives "", which a caller can tell
    // from an empty text only through IsNull.
    std::string String() const
    {
        if (r.kind == ValueRef::Kind::Null)
            return "";
        TFieldType t = T();
        if (IsTextLike(t) || IsBinaryType(t) || t == ftBlob)
            return Generic();
        if (IsIntegerType(t))
            return rtl::IntToStr(LargeInt());
        if (t == ftBoolean)
            return Boolean() ? "True" : "False";
        if (t == ftSingle)
            return SingleToString(static_cast<double>(Extended()));
        if (IsFloatType(t))
            return rtl::FloatToStr(Extended());
        // CurrencyToDecimalText writes '.' and clamps the configured decimals to 4; LocalDecimal
        // then puts in the user's separator.
        if (t == ftCurrency)
            return LocalDecimal(CurrencyToDecimalText(Money(), rtl::FormatSettings().CurrencyDecimals));
        if (t == ftBCD)
            return rtl::CurrToStr(Money());
        if (t == ftFMTBcd) {
            int scale = f.Size();
            // Text, currency and integers are scaled as decimal strings to stay exact, so 1.5 in a
            // field of size 2 gives "1.50". Only the remaining kinds take the floating-point
            // route.
            switch (r.kind) {
            case ValueRef::Kind::Text: {
                std::string canon;
                // Text that is not a plain decimal is shown as stored instead of raising an error.
                if (!NormalizeDecimalText(r.s, '.', canon))
                    return Text();
                return LocalDecimal(RescaleDecimalText(canon, scale));
            }
            case ValueRef::Kind::Currency:
                // Takes all four decimals first and lets RescaleDecimalText do the one rounding or
                // padding to the field's scale.
                return LocalDecimal(RescaleDecimalText(CurrencyToDecimalText(Money(), 4), scale));
            case ValueRef::Kind::Integer:
                return LocalDecimal(RescaleDecimalText(std::to_string(r.i), scale));
            default:
                return FixedFloat(Extended(), scale);
            }
        }
        // ftDate and ftTime must be tested before the general date-time check, which would accept
        // them as well and print both parts.
        if (t == ftDate)
            return rtl::DateToStr(DateTime());
        if (t == ftTime)
            return rtl::TimeToStr(DateTime());
        if (IsDateTimeType(t))
            return rtl::DateTimeToStr(DateTime());
        return Generic();
    }

    rtl::TBytes Bytes() const
    {
        if (r.kind == ValueRef::Kind::Null)
            return {};
        if (r.kind == ValueRef::Kind::Bytes || r.kind == ValueRef::Kind::Text)
            return rtl::TBytes(r.s.begin(), r.s.end());
        Access("Bytes");
    }

    // Gives the variant kind that belongs to the field type, whatever kind the record stores, so
    // callers see a stable type per field. Null is passed on as Null and never as a zero or "".
    Variant Value() const
    {
        if (r.kind == ValueRef::Kind::Null)
            return rtl::Null;
        TFieldType t = T();
        if (IsStringType(t) || IsMemoType(t))
            return Variant(String());
        // An ftLongWord value can reach 4294967295, beyond a 32-bit signed integer, so it travels
        // as 64 bits like ftLargeint.
        if (t == ftLargeint || t == ftLongWord)
            return Variant(static_cast<long long>(LargeInt()));
        if (IsIntegerType(t))
            return Variant(static_cast<int>(LargeInt()));
        if (t == ftBoolean)
            return Variant(Boolean());
        if (IsFloatType(t))
            return Variant(static_cast<double>(Extended()));
        if (t == ftCurrency || t == ftBCD)
            return Variant(Money());
        // Returned as text to keep digits a double could lose. The text uses the local separator,
        // which is what Normalize expects when the value is written back.
        if (t == ftFMTBcd)
            return Variant(String());
        if (IsDateTimeType(t))
            return Variant(DateTime());
        if (IsBinaryType(t))
            return Variant(Bytes());
        // Reached by types in none of the families above, such as ftUnknown and ftVariant, where
        // the stored kind is the only guide.
        switch (r.kind) {
        case ValueRef::Kind::Boolean: return Variant(r.b);
        case ValueRef::Kind::Integer: return Variant(static_cast<long long>(r.i));
        case ValueRef::Kind::Float: return Variant(r.d);
        case ValueRef::Kind::Currency: return Variant(Currency::FromRaw(r.i));
        case ValueRef::Kind::DateTime: return Variant(TDateTime(r.d));
        case ValueRef::Kind::Text: return Variant(Text());
        case ValueRef::Kind::Bytes: return Variant(Bytes());
        default: return rtl::Null;
        }
    }
};

struct IntRange {
    // Both ends are inclusive.
    long long min, max;
};

// Returns false, leaving out untouched, for types without a narrower range; Normalize then skips
// its range check, as it does for ftLargeint.
bool RangeOf(TFieldType t, IntRange& out)
{
    switch (t) {
    case ftShortint: out = {-128, 127}; return true;
    case ftByte: out = {0, 255}; return true;
    case ftSmallint: out = {-32768, 32767}; return true;
    case ftWord: out = {0, 65535}; return true;
    case ftInteger:
    case ftAutoInc: out = {INT32_MIN, INT32_MAX}; return true;
    case ftLongWord: out = {0, 4294967295LL}; return true;
    default: return false;
    }
}

} // namespace

// ---- TField --------------------------------------------------------------------------------------

TField::TField(TDataSet* dataSet, const TFieldDef& def, int index)
    : Required(def.Required), dataSet_(dataSet), fieldName_(def.Name), dataType_(def.DataType), size_(def.Size),
      precision_(def.Precision), index_(index)
{
}

// Sizes depend on the declared type and size, not on the current value. An ftString of size 10
// gives 11 and an ftWideString of the same size 22, each with room for one extra character. Types
// not listed, memos and blobs among them, give 0.
int TField::DataSize() const
{
    switch (dataType_) {
    case ftString: case ftFixedChar: case ftGuid: return size_ + 1;
    case ftWideString: case ftFixedWideChar: return (size_ + 1) * 2;
    case ftSmallint: case ftWord: case ftBoolean: return 2;
    case ftShortint: case ftByte: return 1;
    case ftInteger: case ftAutoInc: case ftLongWord: case ftDate: case ftTime: case ftSingle: return 4;
    case ftLargeint: case ftFloat: case ftCurrency: case ftDateTime: return 8;
    case ftExtended: return 10;
    case ftBCD: case ftFMTBcd: return 34;
    case ftTimeStamp: return 16;
    case ftBytes: return size_;
    case ftVarBytes: return size_ + 2;
    default: return 0;
    }
}

// Fetched anew on each access, so the same TField follows the cursor and shows the edit buffer
// while a row is being edited or inserted.
ValueRef TField::Data() const { return dataSet_->FieldData(index_); }
bool TField::IsNull() const { return Data().IsNull(); }
Variant TField::Value() const { return Conv{*this, Data()}.Value(); }
// Converts a value supplied by the caller by this field's rules, without touching the cursor or
// the buffer.
Variant TField::ValueOf(const ValueRef& r) const { return Conv{*this, r}.Value(); }
std::string TField::AsString() const { return Conv{*this, Data()}.String(); }
std::int32_t TField::AsInteger() const { return Conv{*this, Data()}.Integer(); }
std::int64_t TField::AsLargeInt() const
{
    ValueRef r = Data();
    if (r.kind == ValueRef::Kind::Text && IsTextLike(dataType_))
        return rtl::StrToInt64(std::string(r.s));
    return Conv{*this, r}.LargeInt();
}
double TField::AsFloat() const { return static_cast<double>(Conv{*this, Data()}.Extended()); }
long double TField::AsExtended() const { return Conv{*this, Data()}.Extended(); }
Currency TField::AsCurrency() const { return Conv{*this, Data()}.Money(); }
bool TField::AsBoolean() const { return Conv{*this, Data()}.Boolean(); }
TDateTime TField::AsDateTime() const { return Conv{*this, Data()}.DateTime(); }
rtl::TBytes TField::AsBytes() const { return Conv{*this, Data()}.Bytes(); }

// Access uses just the field's name and the type name, so an empty ValueRef is enough here.
void TField::AccessError(const char* typeName) const { Conv{*this, ValueRef()}.Access(typeName); }

// Converts an assigned value to the form the edit buffer holds for this field type, raising an
// error if it does not fit. Every setter except Clear passes through it before Store, so a
// conversion error comes before any complaint about the dataset's state.
Variant TField::Normalize(const Variant& v) const
{
    if (v.IsEmptyOrNull())
        return rtl::Null;
    const std::string* text = v.Get<std::string>();
    TFieldType t = dataType_;

    if (IsStringType(t) || IsMemoType(t) || t == ftUnknown || t == ftVariant) {
        // An empty text stays an empty text here; in the types handled below it turns into Null.
        std::string s = text ? *text : v.AsString();
        // The plain byte count is tested first, so rtl::Length runs only for texts that might be
        // too long. A size of 0 or less means no limit.
        if (IsStringType(t) && size_ > 0 && static_cast<int>(s.size()) > size_ && rtl::Length(s) > size_)
            s = rtl::LeftStr(s, size_);
        return Variant(std::move(s));
    }
    if (text && text->empty())
        return rtl::Null; // "" into a non-text field clears it, as the runtime's SetAsString does
    if (IsIntegerType(t)) {
        long long n = text ? rtl::StrToInt64(*text) : v.AsInt64();
        IntRange range{};
        // For an ftByte field, 255 passes while 256 raises an error naming the range 0 to 255.
        if (RangeOf(t, range) && (n < range.min || n > range.max))
            DatabaseError(std::to_string(n) + " is not a valid value for field " + Quoted(DisplayName()) +
                          ". The allowed range is " + std::to_string(range.min) + " to " + std::to_string(range.max));
        if (t == ftLargeint || t == ftLongWord)
            return Variant(n);
        return Variant(static_cast<int>(n));
    }
    if (t == ftBoolean) {
        if (!text)
            return Variant(v.AsBoolean());
        // Any leading part of "True" or "False", case-insensitive.
        auto prefixOf = [&](const char* word) {
            std::string w(word);
            // "f", "Fal" and "FALSE" all match "False", while "Falsey" is too long. An empty text
            // would match both words, but it has already become Null above.
            return text->size() <= w.size() && rtl::SameText(*text, w.substr(0, text->size()));
        };
        if (prefixOf("False"))
            return Variant(false);
        if (prefixOf("True"))
            return Variant(true);
        DatabaseError(Quoted(*text) + " is not a valid boolean value for field " + Quoted(DisplayName()));
    }
    if (IsFloatType(t)) {
        double d = text ? static_cast<double>(rtl::StrToFloat(*text)) : v.AsFloat();
        // Passing through float drops the digits a single cannot hold, so the buffer holds what
        // such a field can represent.
        if (t == ftSingle)
            d = static_cast<float>(d);
        return Variant(d);
    }
    if (t == ftCurrency || t == ftBCD)
        return Variant(text ? rtl::StrToCurr(*text) : v.AsCurrency());
    if (t == ftFMTBcd) {
        // Up to four decimals fit Currency exactly, so such fields avoid binary fractions. "1.005"
        // in a field of size 2 is rescaled to "1.01" and stored as raw 10100.
        if (size_ <= 4) {
            Currency c;
            if (text) {
                std::string canon;
                if (!NormalizeDecimalText(*text, rtl::FormatSettings().DecimalSeparator, canon))
                    rtl::StrToFloat(*text); // raises the runtime's conversion error
                if (!ParseCanonicalCurrency(RescaleDecimalText(canon, size_), c))
                    throw rtl::EOverflow("Floating point overflow");
            } else {
                c = v.AsCurrency();
                // Currency carries four decimals, so a smaller scale needs rounding: 1.2345 at
                // size 2 becomes 1.23. At size 4 there is nothing to cut.
                if (size_ < 4) {
                    Currency r;
                    ParseCanonicalCurrency(CurrencyToDecimalText(c, size_), r);
                    c = r;
                }
            }
            return Variant(c);
        }
        // A scale above four does not fit Currency, so the value is carried as a double.
        return Variant(text ? static_cast<double>(rtl::StrToFloat(*text)) : v.AsFloat());
    }
    if (IsDateTimeType(t)) {
        TDateTime d;
        if (text)
            d = t == ftDate ? rtl::StrToDate(*text) : t == ftTime ? rtl::StrToTime(*text) : rtl::StrToDateTime(*text);
        else
            d = v.AsDateTime();
        // A date field keeps no time of day and a time field no day, even when the caller passes a
        // full date-time.
        if (t == ftDate)
            d = rtl::DateOf(d);
        else if (t == ftTime)
            d = rtl::TimeOf(d);
        return Variant(d);
    }
    if (IsBinaryType(t)) {
        if (text)
            return Variant(rtl::TBytes(text->begin(), text->end()));
        return Variant(v.AsBytes());
    }
    return v;
}

// The one way from a field into the dataset; WriteField applies the read-only and state checks for
// all setters and for Clear.
void TField::Store(Variant v) { dataSet_->WriteField(*this, std::move(v)); }

void TField::SetValue(const Variant& v) { Store(Normalize(v)); }
void TField::SetAsString(const std::string& v) { Store(Normalize(Variant(v))); }
void TField::SetAsInteger(std::int32_t v) { Store(Normalize(Variant(static_cast<int>(v)))); }
void TField::SetAsLargeInt(std::int64_t v) { Store(Normalize(Variant(static_cast<long long>(v)))); }
void TField::SetAsFloat(double v) { Store(Normalize(Variant(v))); }
void TField::SetAsCurrency(Currency v) { Store(Normalize(Variant(v))); }
void TField::SetAsBoolean(bool v)
{
    // A boolean into a text field is "True"/"False"; into a number 1/0.
    if (IsStringType(dataType_) || IsMemoType(dataType_))
        Store(Normalize(Variant(v ? "True" : "False")));
    else if (IsNumericType(dataType_))
        Store(Normalize(Variant(v ? 1 : 0)));
    else
        Store(Normalize(Variant(v)));
}
void TField::SetAsDateTime(TDateTime v) { Store(Normalize(Variant(v))); }
void TField::SetAsBytes(const rtl::TBytes& v) { Store(Normalize(Variant(v))); }
void TField::Clear() { Store(rtl::Null); }

// ---- TFieldDefs ----------------------------------------------------------------------------------

TFieldDef& TFieldDefs::Add(const std::string& name, TFieldType type, int size, bool required)
{
    TFieldDef d;
    d.Name = name;
    d.DataType = type;
    d.Size = size;
    d.Required = required;
    defs_.push_back(std::move(d));
    return defs_.back();
}

// Ignores case. With duplicate names the first one wins, and -1 means not found.
int TFieldDefs::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < defs_.size(); ++i)
        if (rtl::SameText(defs_[i].Name, name))
            return static_cast<int>(i);
    return -1;
}

// ---- TDataSet ------------------------------------------------------------------------------------

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

void TDataSet::CheckActive() const
{
    if (state_ == dsInactive)
        DatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::Open()
{
    if (Active())
        return;
    // Runs before CreateFields, so that field definitions it adds become fields. The state changes
    // only afterwards, so an exception on the way leaves the dataset inactive.
    InternalOpen();
    CreateFields();
    state_ = dsBrowse;
    ResetCursor();
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // A pending edit is discarded, not posted, even if it was modified.
    if (state_ == dsEdit || state_ == dsInsert) {
        InternalCancel();
        buffer_.clear();
    }
    state_ = dsInactive;
    InternalClose();
    // Ends the life of the TField objects: pointers and references from Fields, FindField or
    // FieldByName must not be used after Close.
    DestroyFields();
    current_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
}

void TDataSet::CreateFields()
{
    fields_.clear();
    // Reserving the full count keeps the fields from being moved while they are added. The loop
    // index becomes each field's Index, which also addresses its slot in buffer_.
    fields_.reserve(static_cast<std::size_t>(fieldDefs_.Count()));
    for (int i = 0; i < fieldDefs_.Count(); ++i)
        fields_.emplace_back(this, fieldDefs_[i], i);
    InternalInitFields();
}

void TDataSet::DestroyFields() { fields_.clear(); }

// Puts the cursor on the first record. An empty dataset has current_ at -1 and both bof_ and eof_
// true, which the other cursor methods also keep to.
void TDataSet::ResetCursor()
{
    int n = GetRecordCount();
    current_ = n > 0 ? 0 : -1;
    bof_ = true;
    eof_ = n == 0;
}

TField& TDataSet::Fields(int i) const
{
    if (i < 0 || i >= FieldCount())
        throw rtl::EListError("List index out of bounds (" + std::to_string(i) + ")");
    // The cast lets a const dataset hand out modifiable fields; the fields themselves are never
    // const objects.
    return const_cast<TField&>(fields_[static_cast<std::size_t>(i)]);
}

// Ignores case and answers nullptr for an unknown name, where FieldByName raises an error instead.
TField* TDataSet::FindField(std::string_view name) const
{
    for (const auto& f : fields_)
        if (rtl::SameText(f.FieldName(), name))
            return const_cast<TField*>(&f);
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const
{
    TField* f = FindField(name);
    if (!f)
        DatabaseError("Field " + Quoted(std::string(name)) + " not found");
    return *f;
}

ValueRef TDataSet::FieldData(int field) const
{
    CheckActive();
    // During an edit or insert the buffer stands in for the record, so unposted changes are
    // visible to all field getters.
    if (state_ == dsEdit || state_ == dsInsert)
        return ValueRef::Of(buffer_[static_cast<std::size_t>(field)]);
    // Covers an empty dataset and a cursor beyond the last record: fields then read as Null rather
    // than reaching GetFieldData with a bad index.
    if (current_ < 0 || current_ >= GetRecordCount())
        return ValueRef::Null();
    return GetFieldData(current_, field);
}

// Refuses read-only fields first, then any state without a filled edit buffer.
void TDataSet::WriteField(const TField& f, Variant v)
{
    if (f.ReadOnly)
        DatabaseError("Field " + Quoted(f.DisplayName()) + " cannot be modified");
    if (state_ != dsEdit && state_ != dsInsert)
        DatabaseError("Dataset not in edit or insert mode");
    SetFieldData(f.Index(), std::move(v));
    // Makes CheckBrowseMode post the row instead of cancelling it when the cursor moves on.
    modified_ = true;
}

// Writes without the read-only and state checks and without setting modified_. The index must lie
// within the buffer that BeginEdit sized, which is empty outside an edit.
void TDataSet::SetFieldData(int field, Variant value) { buffer_[static_cast<std::size_t>(field)] = std::move(value); }

// ---- cursor --------------------------------------------------------------------------------------

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert) {
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void TDataSet::First()
{
    CheckBrowseMode();
    ResetCursor();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    int n = GetRecordCount();
    current_ = n - 1;
    eof_ = true;
    // On a non-empty dataset bof_ is cleared even if the last record is also the first.
    bof_ = n == 0;
}

// Reaching the last record does not set eof_; only a further call does, and the cursor then stays
// put. With three records, two calls move to the third and the next one sets eof_, so a loop until
// eof_ visits them all.
void TDataSet::Next()
{
    CheckBrowseMode();
    int n = GetRecordCount();
    if (current_ + 1 < n) {
        ++current_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (current_ > 0) {
        --current_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

// Counts from 1, with 0 for no current record. During an insert it gives the place the new row is
// to take: appending to five records reports 6.
int TDataSet::RecNo() const
{
    if (state_ == dsInsert)
        return insertPos_ + 1;
    return current_ + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    int n = GetRecordCount();
    // A number out of range leaves the cursor alone, though a pending edit has already been posted
    // or cancelled by then.
    if (recNo < 1 || recNo > n)
        return;
    current_ = recNo - 1;
    bof_ = eof_ = false;
}

int TDataSet::RecordCount() const { return Active() ? GetRecordCount() : 0; }

// A row being inserted counts as content, even when no record has been stored yet.
bool TDataSet::IsEmpty() const { return state_ != dsInsert && RecordCount() == 0; }

// Compares one record with all keys and stops at the first mismatch. It reads through GetFieldData
// with an explicit record, so the cursor does not move. keys and values must have the same length,
// which Locate checks beforehand.
bool TDataSet::RowMatches(int record, const std::vector<TField*>& keys, const std::vector<Variant>& values,
                          TLocateOptions options) const
{
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const TField& f = *keys[k];
        const Variant& kv = values[k];
        Conv c{f, GetFieldData(record, f.Index())};
        // A null key matches only a null field, and a null field matches no other key, not even an
        // empty text.
        if (kv.IsEmptyOrNull()) {
            if (!c.r.IsNull())
                return false;
            continue;
        }
        if (c.r.IsNull())
            return false;
        TFieldType t = f.DataType();
        bool equal;
        if (IsStringType(t) || IsMemoType(t)) {
            std::string fs = c.String();
            std::string ks = rtl::VarToStr(kv);
            if (options & loCaseInsensitive) {
                fs = rtl::AnsiUpperCase(fs);
                ks = rtl::AnsiUpperCase(ks);
            }
            // Compares only as many characters as the key has, so "Sm" finds "Smith". A field
            // shorter than the key does not match.
            equal = (options & loPartialKey) ? fs.compare(0, ks.size(), ks) == 0 : fs == ks;
        } else if (IsIntegerType(t) && (kv.VarType() == rtl::TVarType::varInteger ||
                                         kv.VarType() == rtl::TVarType::varInt64)) {
            equal = c.LargeInt() == kv.AsInt64();
        } else if (t == ftBCD || t == ftCurrency || (t == ftFMTBcd && f.Size() <= 4)) {
            // Both sides are compared as fixed four-decimal amounts, so fractions like 0.1 are not
            // upset by binary rounding.
            equal = c.Money() == kv.AsCurrency();
        } else if (IsDateTimeType(t)) {
            equal = rtl::SameDateTime(c.DateTime(), kv.AsDateTime());
        } else if (t == ftBoolean) {
            equal = c.Boolean() == kv.AsBoolean();
        } else if (IsBinaryType(t)) {
            equal = c.Bytes() == kv.AsBytes();
        } else {
            equal = c.Extended() == kv.AsExtended();
        }
        if (!equal)
            return false;
    }
    return true;
}

// Scans from the first record and stops at the first match. Without a match the cursor stays where
// CheckBrowseMode left it. An unknown field name raises an error, while an empty list or a count
// that differs from the values gives false.
bool TDataSet::Locate(const std::string& keyFields, const std::vector<Variant>& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    std::vector<TField*> keys;
    for (const std::string& name : SplitFieldNames(keyFields))
        keys.push_back(&FieldByName(name));
    if (keys.empty() || keys.size() != keyValues.size())
        return false;
    int n = GetRecordCount();
    for (int r = 0; r < n; ++r) {
        if (RowMatches(r, keys, keyValues, options)) {
            current_ = r;
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// ---- editing -------------------------------------------------------------------------------------

bool TDataSet::CanModify() const { return GetCanModify(); }

// Fills the buffer for a new edit: all Null for an insert, the current values for an edit.
void TDataSet::BeginEdit(TDataSetState state, int position)
{
    buffer_.assign(fields_.size(), rtl::Null);
    if (state == dsEdit)
        for (std::size_t i = 0; i < fields_.size(); ++i)
        {
            // The stored kinds as they are (an over-long text is not cut by a mere Edit); an FMTBcd
            // field's Value is its text, so it goes back through Normalize.
            const TField& f = fields_[i];
            buffer_[i] = f.DataType() == ftFMTBcd ? f.Normalize(f.Value()) : f.Value();
        }
    // Remembered so that Cancel can return to the row that was current before the edit.
    savedCurrent_ = current_;
    insertPos_ = position;
    // Must come after the buffer is filled. In an edit state FieldData reads the buffer, so
    // setting this earlier would make f.Value() return the Nulls just assigned instead of the
    // record.
    state_ = state;
    modified_ = false;
}

void TDataSet::Append()
{
    CheckBrowseMode();
    if (!CanModify())
        DatabaseError("Cannot modify a read-only dataset");
    // The position one past the last record marks the new row as an append.
    BeginEdit(dsInsert, GetRecordCount());
}

void TDataSet::Insert()
{
    CheckBrowseMode();
    if (!CanModify())
        DatabaseError("Cannot modify a read-only dataset");
    // The new row goes in at the current record's position, or at 0 when there is none.
    // CheckBrowseMode runs first because posting a pending row can change current_.
    BeginEdit(dsInsert, current_ < 0 ? 0 : current_);
}

void TDataSet::Edit()
{
    CheckActive();
    if (state_ == dsEdit || state_ == dsInsert)
        return;
    if (!CanModify())
        DatabaseError("Cannot modify a read-only dataset");
    // With no record to edit, an Edit becomes an Insert, so the state may be dsInsert afterwards.
    if (GetRecordCount() == 0) {
        Insert();
        return;
    }
    BeginEdit(dsEdit, current_);
}

void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    // Runs before the required-field check so that a BeforePost handler can still fill in values.
    DoBeforePost();
    CheckRequiredFields();
    bool inserting = state_ == dsInsert;
    int record = inserting ? insertPos_ : current_;
    // The state and buffer change only once this has returned. If it raises, or a check above
    // does, the dataset stays in edit or insert mode with the user's values intact.
    InternalPost(inserting, record, buffer_);
    buffer_.clear();
    state_ = dsBrowse;
    modified_ = false;
    // The record may not end up at the position it was posted to, so PostedRecord is asked for its
    // place.
    current_ = PostedRecord(record);
    bof_ = eof_ = false;
    // The handler runs in browse state with the cursor on the posted record.
    DoAfterPost();
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert)
        return;
    InternalCancel();
    buffer_.clear();
    state_ = dsBrowse;
    modified_ = false;
    current_ = savedCurrent_;
    int n = GetRecordCount();
    // The saved position is held within the present record count, so the cursor does not point
    // past the end.
    if (current_ >= n)
        current_ = n - 1;
    if (n == 0) {
        current_ = -1;
        bof_ = eof_ = true;
    }
}

// In insert mode this only abandons the new row, as no record exists for it yet. Otherwise the
// record under the cursor is removed, and a pending edit on it is dropped first.
void TDataSet::Delete()
{
    CheckActive();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (GetRecordCount() == 0)
        DatabaseError("Cannot perform this operation on an empty dataset");
    if (!CanModify())
        DatabaseError("Cannot modify a read-only dataset");
    if (state_ == dsEdit)
        Cancel();
    InternalDelete(current_);
    int n = GetRecordCount();
    // The following record moves into the freed position, so the cursor stays put unless the last
    // one was deleted: after removing index 4 of five, it becomes 3.
    if (current_ >= n)
        current_ = n - 1;
    if (n == 0) {
        current_ = -1;
        bof_ = eof_ = true;
    } else {
        bof_ = eof_ = false;
    }
}

// Base behaviour for datasets that cannot be changed; one that can must supply its own
// InternalPost and InternalDelete.
void TDataSet::InternalPost(bool, int, std::vector<Variant>&) { DatabaseError("Cannot modify a read-only dataset"); }
void TDataSet::InternalDelete(int) { DatabaseError("Cannot modify a read-only dataset"); }

void TDataSet::DoBeforePost()
{
    if (BeforePost)
        BeforePost(*this);
}

void TDataSet::DoAfterPost()
{
    if (AfterPost)
        AfterPost(*this);
}

void TDataSet::CheckRequiredFields()
{
    for (const auto& f : fields_)
        if (f.Required && !f.ReadOnly && buffer_[static_cast<std::size_t>(f.Index())].IsEmptyOrNull())
            DatabaseError("Field " + Quoted(f.DisplayName()) + " must have a value");
}

// Splits at semicolons, trims each name and skips blank ones, so "A; B;;C" gives A, B and C. Empty
// input gives an empty list.
std::vector<std::string> SplitFieldNames(const std::string& names)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // The <= lets a trailing semicolon lead to one last empty piece, which is skipped, after which
    // the search finds no separator and the loop ends.
    while (start <= names.size()) {
        auto semi = names.find(';', start);
        std::string name = rtl::Trim(names.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (!name.empty())
            out.push_back(std::move(name));
        if (semi == std::string::npos)
            break;
        start = semi + 1;
    }
    return out;
}

} // namespace data
