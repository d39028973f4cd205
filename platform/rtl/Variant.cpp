/*
 * Converts a dynamically typed value to each basic type and compares two such values. The
 * conversions switch on the type now held in v_: an empty value becomes the zero, false or blank
 * of a scalar target, while Null converts only to text and raises otherwise. A failure ends in one
 * of two exceptions, a cast error when the content has no meaning in the target type and an
 * overflow error when it is a number out of range. Equality first sorts both sides into broad
 * kinds, then picks one common form to compare in.
 */
#include "platform/rtl/Variant.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <limits>

// Text to number follows the runtime's variant rules: the text is read as a number (StrToInt, then
// StrToFloat with the process's settings, rounding to an integer target), and a text that is not a
// number raises EVariantTypeCastError "Could not convert variant of type (UnicodeString) into type
// (X)" - the runtime's variant cast falls back to its cast error, not to the StrToInt/StrToFloat
// message, when the system's own number parsing rejects the text.

namespace rtl {

namespace {

// Indexed by v_.index(), so the order must be that of the alternatives of v_, and a new
// alternative needs its name at the same place.
constexpr const char* kTypeNames[] = {"Empty",    "Null",          "Boolean", "Integer", "Int64",
                                      "Double",   "Currency",      "UnicodeString", "Date", "Array Byte", "Array Variant"};

// Being noreturn, this call can end a conversion that has no value to return.
[[noreturn]] void CastError(const char* from, const char* to)
{
    throw EVariantTypeCastError(std::string("Could not convert variant of type (") + from + ") into type (" + to + ")");
}

[[noreturn]] void OverflowError(const char* from, const char* to)
{
    throw EVariantOverflowError(std::string("Arithmetic overflow converting variant of type (") + from +
                                ") into type (" + to + ")");
}

// Rounds to an integer, ties to even, within [lo, hi]; false when out of range.
bool RoundInto(long double v, long double lo, long double hi, std::int64_t& out)
{
    // NaN fails both range comparisons, so without this test it would reach the integer cast,
    // which is undefined for it.
    if (std::isnan(v))
        return false;
    // rint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5 gives
    // 4. The range is tested on the rounded value, so 2147483647.4 still fits an Integer.
    long double r = std::rint(v);
    if (r < lo || r > hi)
        return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

// Stays in integers, so no digit is lost to floating point. With a Scale of 10000, 2.5 is raw
// 25000: q is 2, r is 5000, and the even q is kept; 3.5 goes to 4. Division truncates toward zero
// and r takes the sign of raw, hence the second branch: -3.5 gives q -3 and r -5000 and ends at
// -4.
std::int64_t RoundCurrency(Currency c)
{
    std::int64_t raw = c.Raw();
    std::int64_t q = raw / Currency::Scale;
    std::int64_t r = raw % Currency::Scale;
    if (r > 5000 || (r == 5000 && (q & 1)))
        ++q;
    else if (r < -5000 || (r == -5000 && (q & 1)))
        --q;
    return q;
}

} // namespace

const char* Variant::TypeName() const { return kTypeNames[v_.index()]; }

// Empty and Null both give a blank text, so the result can't tell them apart from an empty string.
// Byte arrays and variant arrays leave the switch and raise.
std::string Variant::AsString() const
{
    switch (VarType()) {
    case TVarType::varEmpty:
    case TVarType::varNull: return {};
    case TVarType::varBoolean: return std::get<bool>(v_) ? "True" : "False";
    case TVarType::varInteger: return IntToStr(std::get<std::int32_t>(v_));
    case TVarType::varInt64: return IntToStr(std::get<std::int64_t>(v_));
    case TVarType::varDouble: return FloatToStr(std::get<double>(v_));
    case TVarType::varCurrency: return CurrToStr(std::get<Currency>(v_));
    case TVarType::varString: return std::get<std::string>(v_);
    case TVarType::varDate: return DateTimeToStr(std::get<TDateTime>(v_));
    case TVarType::varBytes:
    case TVarType::varArray: break;
    }
    CastError(TypeName(), "UnicodeString");
}

std::int64_t Variant::AsInt64() const
{
    constexpr long double lo = -9223372036854775808.0L, hi = 9223372036854775807.0L;
    std::int64_t out = 0;
    switch (VarType()) {
    case TVarType::varEmpty: return 0;
    // True is -1 here and in the other numeric conversions, not 1.
    case TVarType::varBoolean: return std::get<bool>(v_) ? -1 : 0;
    case TVarType::varInteger: return std::get<std::int32_t>(v_);
    case TVarType::varInt64: return std::get<std::int64_t>(v_);
    case TVarType::varCurrency: return RoundCurrency(std::get<Currency>(v_));
    case TVarType::varDouble:
    case TVarType::varDate:
        if (!RoundInto(VarType() == TVarType::varDouble ? std::get<double>(v_) : std::get<TDateTime>(v_).Value, lo, hi,
                       out))
            OverflowError(TypeName(), "Int64");
        return out;
    case TVarType::varString: {
        const std::string& s = std::get<std::string>(v_);
        long double f;
        // The integer reading goes first, so a long whole number does not pass through floating
        // point. Text that reads only as a float is rounded, and one outside the range raises the
        // overflow error, not the cast error.
        if (TryStrToInt64(s, out))
            return out;
        if (TryStrToFloat(s, f)) {
            if (!RoundInto(f, lo, hi, out))
                OverflowError(TypeName(), "Int64");
            return out;
        }
        break;
    }
    // Null, byte arrays and variant arrays end up here.
    default: break;
    }
    CastError(TypeName(), "Int64");
}

std::int32_t Variant::AsInteger() const
{
    constexpr long double lo = -2147483648.0L, hi = 2147483647.0L;
    std::int64_t out = 0;
    switch (VarType()) {
    case TVarType::varEmpty: return 0;
    case TVarType::varBoolean: return std::get<bool>(v_) ? -1 : 0;
    case TVarType::varInteger: return std::get<std::int32_t>(v_);
    // Int64, Currency and whole-number text only set out and leave the range test to the end of
    // the method: an Int64 of 3000000000 raises there.
    case TVarType::varInt64: out = std::get<std::int64_t>(v_); break;
    case TVarType::varCurrency: out = RoundCurrency(std::get<Currency>(v_)); break;
    case TVarType::varDouble:
    case TVarType::varDate:
        if (!RoundInto(VarType() == TVarType::varDouble ? std::get<double>(v_) : std::get<TDateTime>(v_).Value, lo, hi,
                       out))
            OverflowError(TypeName(), "Integer");
        return static_cast<std::int32_t>(out);
    case TVarType::varString: {
        const std::string& s = std::get<std::string>(v_);
        long double f;
        if (TryStrToInt64(s, out))
            break;
        if (TryStrToFloat(s, f)) {
            // The bounds are already those of the 32-bit type, so the cast below needs no further
            // test.
            if (!RoundInto(f, lo, hi, out))
                OverflowError(TypeName(), "Integer");
            return static_cast<std::int32_t>(out);
        }
        CastError(TypeName(), "Integer");
    }
    default: CastError(TypeName(), "Integer");
    }
    if (out < INT32_MIN || out > INT32_MAX)
        OverflowError(TypeName(), "Integer");
    return static_cast<std::int32_t>(out);
}

// A date gives its Value. The error names Double as the target, which also suits AsFloat, since
// that method passes on the types it does not handle itself.
long double Variant::AsExtended() const
{
    switch (VarType()) {
    case TVarType::varEmpty: return 0;
    case TVarType::varBoolean: return std::get<bool>(v_) ? -1 : 0;
    case TVarType::varInteger: return std::get<std::int32_t>(v_);
    case TVarType::varInt64: return static_cast<long double>(std::get<std::int64_t>(v_));
    case TVarType::varDouble: return std::get<double>(v_);
    case TVarType::varCurrency: return std::get<Currency>(v_).ToExtended();
    case TVarType::varDate: return std::get<TDateTime>(v_).Value;
    case TVarType::varString: {
        long double f;
        if (TryStrToFloat(std::get<std::string>(v_), f))
            return f;
        break;
    }
    default: break;
    }
    CastError(TypeName(), "Double");
}

double Variant::AsFloat() const
{
    switch (VarType()) {
    case TVarType::varDouble: return std::get<double>(v_);
    case TVarType::varCurrency: return std::get<Currency>(v_).ToDouble();
    case TVarType::varString: {
        double f;
        if (TryStrToFloat(std::get<std::string>(v_), f))
            return f;
        // The second reading, in long double, tells two failures apart: a number that double could
        // not take raises the overflow error, any other text the cast error.
        long double big;
        if (TryStrToFloat(std::get<std::string>(v_), big))
            OverflowError(TypeName(), "Double");
        CastError(TypeName(), "Double");
    }
    default: return static_cast<double>(AsExtended());
    }
}

Currency Variant::AsCurrency() const
{
    // An EOverflow raised inside the switch becomes the variant's own overflow error, which names
    // both types.
    try {
        switch (VarType()) {
        case TVarType::varEmpty: return Currency();
        case TVarType::varBoolean: return Currency(std::get<bool>(v_) ? -1 : 0);
        case TVarType::varInteger: return Currency(std::get<std::int32_t>(v_));
        case TVarType::varInt64: {
            std::int64_t v = std::get<std::int64_t>(v_);
            // Divides the limits instead of multiplying v, because v times Scale could itself
            // overflow 64 bits.
            if (v > MaxCurrency.Raw() / Currency::Scale || v < MinCurrency.Raw() / Currency::Scale)
                OverflowError(TypeName(), "Currency");
            return Currency(static_cast<long long>(v));
        }
        case TVarType::varDouble: return Currency(std::get<double>(v_));
        case TVarType::varCurrency: return std::get<Currency>(v_);
        case TVarType::varDate: return Currency(std::get<TDateTime>(v_).Value);
        case TVarType::varString: {
            Currency c;
            if (TryStrToCurr(std::get<std::string>(v_), c))
                return c;
            long double f;
            // Text that is a number but was refused as a Currency is reported as out of range;
            // text that is no number falls to the cast error.
            if (TryStrToFloat(std::get<std::string>(v_), f))
                OverflowError(TypeName(), "Currency");
            break;
        }
        default: break;
        }
    } catch (const EOverflow&) {
        OverflowError(TypeName(), "Currency");
    }
    CastError(TypeName(), "Currency");
}

// Any nonzero number is true, without rounding: a Double of 0.4 is true although AsInteger gives 0
// for it.
bool Variant::AsBoolean() const
{
    switch (VarType()) {
    case TVarType::varEmpty: return false;
    case TVarType::varBoolean: return std::get<bool>(v_);
    case TVarType::varInteger: return std::get<std::int32_t>(v_) != 0;
    case TVarType::varInt64: return std::get<std::int64_t>(v_) != 0;
    case TVarType::varDouble: return std::get<double>(v_) != 0;
    case TVarType::varCurrency: return std::get<Currency>(v_).Raw() != 0;
    case TVarType::varDate: return std::get<TDateTime>(v_).Value != 0;
    case TVarType::varString: {
        const std::string& s = std::get<std::string>(v_);
        // The words are tried before the number, ignoring ASCII case. Other text must read as a
        // number, and is true unless that number is 0.
        if (SameText(s, "True"))
            return true;
        if (SameText(s, "False"))
            return false;
        long double f;
        if (TryStrToFloat(s, f))
            return f != 0;
        break;
    }
    default: break;
    }
    CastError(TypeName(), "Boolean");
}

TDateTime Variant::AsDateTime() const
{
    switch (VarType()) {
    case TVarType::varEmpty: return TDateTime();
    case TVarType::varDate: return std::get<TDateTime>(v_);
    case TVarType::varBoolean:
    case TVarType::varInteger:
    case TVarType::varInt64:
    case TVarType::varDouble:
    // The number itself becomes the date value, by way of AsExtended, so True counts as -1.
    case TVarType::varCurrency: return TDateTime(static_cast<double>(AsExtended()));
    case TVarType::varString: {
        TDateTime d;
        // Text is read only as a date, with no second attempt as a number.
        if (TryStrToDateTime(std::get<std::string>(v_), d))
            return d;
        break;
    }
    default: break;
    }
    CastError(TypeName(), "Date");
}

// Converts nothing: any other type raises, text included. The reference points into this variant
// and must not be used after it is destroyed or assigned a new value.
const TBytes& Variant::AsBytes() const
{
    if (const auto* b = std::get_if<TBytes>(&v_))
        return *b;
    CastError(TypeName(), "Array Byte");
}

// Moves the bytes out instead of copying them. The variant still has the byte array type
// afterwards, but its content should no longer be relied on.
TBytes Variant::TakeBytes()
{
    if (auto* b = std::get_if<TBytes>(&v_))
        return std::move(*b);
    CastError(TypeName(), "Array Byte");
}

// The items are held by a shared_ptr to const, so copies of that pointer share one vector and none
// can change it.
Variant::Variant(std::vector<Variant> items)
    : v_(VarArrayItems{std::make_shared<const std::vector<Variant>>(std::move(items))})
{
}

const std::vector<Variant>& Variant::Elements() const
{
    if (const auto* a = std::get_if<VarArrayItems>(&v_))
        return *a->Items;
    CastError(TypeName(), "Array Variant");
}

Variant VarArrayOf(std::vector<Variant> items) { return Variant(std::move(items)); }

bool VarIsArray(const Variant& v) { return v.IsArray() || v.IsVarArray(); }

namespace {

// Groups the types that compare in the same way; operator== works on these kinds, not on the
// types.
enum class Kind { Empty, Null, Whole, Money, Real, Text, Bytes, Array };

Kind KindOf(TVarType t)
{
    switch (t) {
    case TVarType::varEmpty: return Kind::Empty;
    case TVarType::varNull: return Kind::Null;
    case TVarType::varBoolean:
    case TVarType::varInteger:
    case TVarType::varInt64: return Kind::Whole;
    case TVarType::varCurrency: return Kind::Money;
    case TVarType::varDouble:
    case TVarType::varDate: return Kind::Real;
    case TVarType::varString: return Kind::Text;
    case TVarType::varBytes: return Kind::Bytes;
    case TVarType::varArray: return Kind::Array;
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new TVarType is not handled.
    return Kind::Empty;
}

} // namespace

bool operator==(const Variant& a, const Variant& b)
{
    // The order of the tests below matters: Null, byte arrays and variant arrays are settled
    // first, because the numeric conversions further down would raise for them.
    Kind ka = KindOf(a.VarType()), kb = KindOf(b.VarType());
    // Null equals only Null, so it differs from an empty value too.
    if (ka == Kind::Null || kb == Kind::Null)
        return ka == kb;
    if (ka == Kind::Bytes || kb == Kind::Bytes)
        return ka == kb && *a.Get<TBytes>() == *b.Get<TBytes>();
    // Compares the vectors, and so calls this operator again for the elements; nested arrays work
    // the same way.
    if (ka == Kind::Array || kb == Kind::Array)
        return ka == kb && a.Elements() == b.Elements();
    if (ka == Kind::Empty && kb == Kind::Empty)
        return true;
    // Two texts compare byte for byte, so "1" and "1.0" differ although both equal the Integer 1.
    if (ka == Kind::Text && kb == Kind::Text)
        return *a.Get<std::string>() == *b.Get<std::string>();
    if (ka == Kind::Text || kb == Kind::Text) {
        const Variant& text = ka == Kind::Text ? a : b;
        const Variant& other = ka == Kind::Text ? b : a;
        if (other.IsEmpty())
            return text.Get<std::string>()->empty();
        double f;
        // Text that is no number makes the values unequal instead of raising. Since AsFloat gives
        // -1 for True, the text "-1" equals a Boolean True, while the text "True" does not.
        if (!TryStrToFloat(*text.Get<std::string>(), f))
            return false;
        return f == other.AsFloat();
    }
    // Numbers (an unassigned counts as 0).
    if (ka == Kind::Real || kb == Kind::Real)
        return a.AsFloat() == b.AsFloat();
    if (ka == Kind::Money || kb == Kind::Money) {
        // Brings both sides to the scaled form of Currency: 3.00 is raw 30000 and the Integer 3
        // becomes 3 * 10000. The product is formed in long double because a large Int64 would
        // overflow in integers.
        auto raw = [](const Variant& v) -> long double {
            if (const Currency* c = v.Get<Currency>())
                return static_cast<long double>(c->Raw());
            return static_cast<long double>(v.AsInt64()) * Currency::Scale;
        };
        return raw(a) == raw(b);
    }
    // Only whole numbers, Booleans and an empty value are left. True is -1 here, so it equals the
    // Integer -1 and not 1, and an empty value equals both 0 and False.
    return a.AsInt64() == b.AsInt64();
}

// Byte arrays and variant arrays still raise the cast error from AsString.
std::string VarToStr(const Variant& v) { return v.IsEmptyOrNull() ? std::string() : v.AsString(); }
bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
// The same test as VarIsEmpty: Null does not count as clear.
bool VarIsClear(const Variant& v) { return v.IsEmpty(); }

} // namespace rtl
