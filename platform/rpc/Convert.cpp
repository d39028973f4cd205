/*
 * Converts between boost::json values and the runtime's types. The readers switch on the JSON
 * kind, pass text to the runtime's conversions or to the date parser here, and raise EConvertError
 * with the value echoed when nothing fits. The writers build plain JSON, except for bytes: with a
 * DeferredBytes sink installed and a Converting scope open on the same thread, BytesToJson puts
 * them in the sink and returns a marker. Such a value must be serialized together with that same
 * sink, because the marker is made from an index into it.
 */
#include "platform/rpc/Convert.h"

#include "platform/rpc/Echo.h"
#include "platform/rtl/FormatSettings.h"

#include <boost/json/parse.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace rpc {

namespace bj = boost::json;

namespace {

const rtl::TFormatSettings& Invariant()
{
    // Built once, on first use; the language makes other threads wait until it is ready.
    static const rtl::TFormatSettings fs = rtl::TFormatSettings::Invariant();
    return fs;
}

// A string comes back without quotes, anything else as its JSON text: 5 gives "5" and null gives
// "null". Callers for which null means empty must test for it first.
std::string Text(const bj::value& v)
{
    if (v.is_string())
        return std::string(v.get_string().data(), v.get_string().size());
    return SerializeJson(v);
}

// Marked noreturn so that the readers can end a switch with it and need no return value after it.
[[noreturn]] void NotConvertible(const bj::value& v, const char* typeName)
{
    throw rtl::EConvertError("Valor JSON inválido para o tipo " + std::string(typeName) + ": " + EchoText(Text(v)));
}

// The runtime's conversion error ("'%s' is not a valid <what>") with the value echoed (Echo.h).
[[noreturn]] void NotValid(std::string_view text, const char* what)
{
    throw rtl::EConvertError("'" + EchoText(text) + "' is not a valid " + what);
}

[[noreturn]] void NotInteger(const bj::value& v) { NotValid(Text(v), "integer value"); }

// A text converted by the runtime: its refusal says the same, with the text echoed.
template <class Fn>
auto FromText(const bj::value& v, const char* what, Fn convert)
{
    // Taken before the try block, so the handler can echo the very text that was refused.
    const std::string text = Text(v);
    try {
        return convert(text);
    } catch (const rtl::EConvertError&) {
        // Replaces the runtime's message. Other exception types pass through unchanged.
        NotValid(text, what);
    }
}

// Brings each accepted kind to an int64 first and checks the caller's range once at the end. The
// uint64 test needs hi to be non-negative, which holds for both callers.
std::int64_t IntegralFromJson(const bj::value& v, std::int64_t lo, std::int64_t hi)
{
    std::int64_t r = 0;
    switch (v.kind()) {
    case bj::kind::int64:
        r = v.get_int64();
        break;
    case bj::kind::uint64:
        // Compared while still unsigned: a value above the int64 maximum would turn negative in
        // the cast below and could then pass as a small number.
        if (v.get_uint64() > static_cast<std::uint64_t>(hi))
            NotInteger(v);
        r = static_cast<std::int64_t>(v.get_uint64());
        break;
    case bj::kind::double_: {
        double d = v.get_double();
        // A double counts only when it is a whole number that int64 can hold: 1e3 gives 1000, 2.5
        // is refused. The lower bound is exactly -2^63 and is allowed; the upper one is 2^63, one
        // past the largest int64, so it is excluded. Casting a value outside these bounds would be
        // undefined behaviour.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            NotInteger(v);
        r = static_cast<std::int64_t>(d);
        break;
    }
    case bj::kind::string:
        r = FromText(v, "integer value", [](const std::string& t) { return rtl::StrToInt64(t); });
        break;
    case bj::kind::bool_:
        r = v.get_bool() ? 1 : 0;
        break;
    case bj::kind::null:
        r = 0;
        break;
    default:
        NotInteger(v);
    }
    // Catches what fits int64 but not the target type, such as the text "3000000000" for an int32.
    if (r < lo || r > hi)
        NotInteger(v);
    return r;
}

// Reads up to maxDigits digits and leaves the rest for the next step to reject: with a maximum of
// 2, "123" yields 12 and stops at the 3. It only ever clears ok, so several reads can share one
// flag and be checked together. The callers ask for at most 4 digits, so value cannot overflow.
int ReadDigits(std::string_view s, std::size_t& pos, int minDigits, int maxDigits, bool& ok)
{
    int value = 0;
    int n = 0;
    while (pos < s.size() && n < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        value = value * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    if (n < minDigits)
        ok = false;
    return value;
}

// Moves pos only on a match, so a caller can try one separator after another at the same place.
bool Expect(std::string_view s, std::size_t& pos, char c)
{
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// HH:mm[:ss[.SSS…]] from pos; false when malformed.
bool ReadTime(std::string_view s, std::size_t& pos, int& h, int& n, int& sec, int& ms)
{
    bool ok = true;
    h = ReadDigits(s, pos, 1, 2, ok);
    // Without the colon there is no time at all; from here on a short field only clears ok, which
    // is returned at the end. Ranges are not checked, so 99:99 passes here and is left to the
    // caller's encoding step.
    if (!ok || !Expect(s, pos, ':'))
        return false;
    n = ReadDigits(s, pos, 2, 2, ok);
    sec = 0;
    ms = 0;
    if (Expect(s, pos, ':')) {
        sec = ReadDigits(s, pos, 2, 2, ok);
        if (Expect(s, pos, '.')) {
            std::size_t start = pos;
            int frac = ReadDigits(s, pos, 1, 3, ok);
            int digits = static_cast<int>(pos - start);
            // Scales a short fraction to milliseconds: ".5" reads 5 with one digit and becomes
            // 500, ".05" becomes 50.
            for (int i = digits; i < 3; ++i)
                frac *= 10;
            ms = frac;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9')
                ++pos; // digits beyond milliseconds are dropped
        }
    }
    return ok;
}

// Strips control characters as well as spaces. The unsigned cast matters where char is signed:
// UTF-8 bytes from 0x80 up would otherwise be negative and be cut off too.
std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string FormatJsonDateTime(rtl::TDateTime d)
{
    int y, m, day, h, n, s, ms;
    rtl::DecodeDateTime(d, y, m, day, h, n, s, ms);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, m, day, h, n, s, ms);
    return buf;
}

// Tells a bare time from a date by the position of the first colon, then requires the whole
// trimmed text to be used up. Field values are validated by the TryEncode calls, whose refusal
// ends in the same error as bad syntax.
rtl::TDateTime ParseJsonDateTime(std::string_view text)
{
    std::string_view s = TrimBlanks(text);
    if (s.empty())
        return rtl::TDateTime(0);
    // NotValid throws, so nothing is returned; the declared return type just lets callers write
    // return fail(). The echoed text is the untrimmed original.
    auto fail = [&]() -> rtl::TDateTime {
        NotValid(text, "date and time");
    };
    std::size_t pos = 0;
    rtl::TDateTime out;
    int h = 0, n = 0, sec = 0, ms = 0;
    // A colon at index 1 or 2 means a time, as in "9:30" or "09:30"; a date has year digits there.
    // The size test comes first so that s[2] exists.
    if (s.size() >= 3 && (s[1] == ':' || s[2] == ':')) {
        if (!ReadTime(s, pos, h, n, sec, ms) || pos != s.size() || !rtl::TryEncodeTime(h, n, sec, ms, out))
            return fail();
        return out;
    }
    bool ok = true;
    int y = ReadDigits(s, pos, 4, 4, ok);
    if (!ok || !Expect(s, pos, '-'))
        return fail();
    // Month and day may have one digit, so "2024-1-5" is read like "2024-01-05".
    int m = ReadDigits(s, pos, 1, 2, ok);
    if (!ok || !Expect(s, pos, '-'))
        return fail();
    int d = ReadDigits(s, pos, 1, 2, ok);
    if (!ok)
        return fail();
    // With nothing after the day, the time stays at midnight. Otherwise a separator and a complete
    // time must follow, so "2024-01-05T" is refused, and so is "2024-01-055", whose last 5 is no
    // separator.
    if (pos < s.size()) {
        if (!Expect(s, pos, ' ') && !Expect(s, pos, 'T'))
            return fail();
        if (!ReadTime(s, pos, h, n, sec, ms) || pos != s.size())
            return fail();
    }
    if (!rtl::TryEncodeDateTime(y, m, d, h, n, sec, ms, out))
        return fail();
    return out;
}

namespace {
// The sink belongs to whoever opened the DeferredBytes scope and must outlive it. Both this
// pointer and the flag below are per thread, so a conversion handed to another thread would leave
// no markers.
thread_local std::vector<rtl::TBytes>* tlsDeferred = nullptr;
thread_local bool tlsConverting = false;
} // namespace

namespace detail {

// Saving the earlier sink lets a nested call collect into its own list and then hand the outer one
// back.
DeferredBytes::DeferredBytes(std::vector<rtl::TBytes>& sink) : previous_(tlsDeferred) { tlsDeferred = &sink; }
DeferredBytes::~DeferredBytes() { tlsDeferred = previous_; }
DeferredBytes::Converting::Converting() : previous_(tlsConverting) { tlsConverting = true; }
DeferredBytes::Converting::~Converting() { tlsConverting = previous_; }

} // namespace detail

// Copies the bytes, either into the sink or into one JSON number per byte.
bj::value BytesToJson(const rtl::TBytes& bytes)
{
    if (tlsConverting && tlsDeferred) {
        tlsDeferred->push_back(bytes);
        // The index is that of the element just pushed: the first array gets 0, the next 1.
        // Entries must therefore not be removed or reordered before the answer is serialized.
        return json::DeferredBytesMarker(tlsDeferred->size() - 1);
    }
    bj::array a;
    a.reserve(bytes.size());
    for (auto b : bytes)
        a.emplace_back(static_cast<std::int64_t>(b));
    return a;
}

bj::value BytesToJson(rtl::TBytes&& bytes)
{
    if (tlsConverting && tlsDeferred) {
        tlsDeferred->push_back(std::move(bytes));
        return json::DeferredBytesMarker(tlsDeferred->size() - 1);
    }
    // Without deferral there is nothing to gain from moving; the cast names the copying overload,
    // which sees the same thread state and builds the number array.
    return BytesToJson(static_cast<const rtl::TBytes&>(bytes));
}

// Accepts integers from 0 to 255 only; 1.0 is refused because it is a double. One bad element
// rejects the whole array, and the error echoes all of it.
rtl::TBytes BytesFromJson(const bj::value& v)
{
    if (v.is_null())
        return {};
    if (!v.is_array())
        NotConvertible(v, "TBytes");
    const auto& a = v.get_array();
    rtl::TBytes out;
    out.reserve(a.size());
    for (auto& e : a) {
        std::int64_t b = 0;
        if (e.is_int64())
            b = e.get_int64();
        else if (e.is_uint64() && e.get_uint64() <= 255)
            b = static_cast<std::int64_t>(e.get_uint64());
        else
            NotConvertible(v, "TBytes");
        if (b < 0 || b > 255)
            NotConvertible(v, "TBytes");
        out.push_back(static_cast<std::uint8_t>(b));
    }
    return out;
}

bj::value CurrencyToJson(rtl::Currency c)
{
    // Whole amounts leave as integers, which avoids double rounding on large ones: raw 120000
    // gives 12, while raw 123400 leaves a remainder of 3400 and goes out as 12.34.
    if (c.Raw() % rtl::Currency::Scale == 0)
        return bj::value(c.Raw() / rtl::Currency::Scale);
    // raw / 10000 is the nearest double to the exact four-decimal value; the writer prints it back in
    // its shortest form, which is that decimal value.
    return bj::value(c.ToDouble());
}

bj::value DateTimeToJson(rtl::TDateTime d)
{
    std::string s = FormatJsonDateTime(d);
    return bj::value(bj::string_view(s.data(), s.size()));
}

// Empty and Null both become JSON null, so an Empty variant reads back as Null. Arrays recurse
// through this overload, which copies any bytes among their elements.
bj::value VariantToJson(const rtl::Variant& v)
{
    switch (v.VarType()) {
    case rtl::TVarType::varEmpty:
    case rtl::TVarType::varNull:
        return nullptr;
    case rtl::TVarType::varBoolean:
        return *v.Get<bool>();
    case rtl::TVarType::varInteger:
        return static_cast<std::int64_t>(*v.Get<std::int32_t>());
    case rtl::TVarType::varInt64:
        return *v.Get<std::int64_t>();
    case rtl::TVarType::varDouble:
        return *v.Get<double>();
    case rtl::TVarType::varCurrency:
        return CurrencyToJson(*v.Get<rtl::Currency>());
    case rtl::TVarType::varString: {
        const std::string& s = *v.Get<std::string>();
        return bj::value(bj::string_view(s.data(), s.size()));
    }
    case rtl::TVarType::varDate:
        return DateTimeToJson(*v.Get<rtl::TDateTime>());
    case rtl::TVarType::varBytes:
        return BytesToJson(*v.Get<rtl::TBytes>());
    case rtl::TVarType::varArray: {
        bj::array a;
        a.reserve(v.Elements().size());
        for (const rtl::Variant& e : v.Elements())
            a.push_back(VariantToJson(e));
        return a;
    }
    }
    return nullptr;
}

// Moves only when the variant itself holds bytes; every other type takes the copying overload.
bj::value VariantToJson(rtl::Variant&& v)
{
    if (v.VarType() == rtl::TVarType::varBytes)
        return BytesToJson(v.TakeBytes());
    return VariantToJson(static_cast<const rtl::Variant&>(v));
}

namespace {

bool IsByteNumber(const bj::value& e)
{
    return (e.is_int64() && e.get_int64() >= 0 && e.get_int64() <= 255) || (e.is_uint64() && e.get_uint64() <= 255);
}

// Deeper variant arrays than this are refused (the JSON reader stops at 64 levels already).
constexpr int kMaxVariantDepth = 32;

// Declared ahead because it and VariantOfArray call each other.
rtl::Variant VariantFromJsonAt(const bj::value& v, int depth);

// An array of byte numbers is a data packet or a stream; any other array is a variant array.
rtl::Variant VariantOfArray(const bj::value& v, int depth)
{
    const bj::array& a = v.get_array();
    // [1,2,3] becomes bytes, while [1,2,300] becomes a variant array of three integers. all_of is
    // true for an empty range, so [] becomes empty bytes, not an empty variant array.
    if (std::all_of(a.begin(), a.end(), IsByteNumber))
        return rtl::Variant(BytesFromJson(v));
    // Tested after the byte check, so a byte array at the limit is still accepted; only an array
    // that would recurse further is refused.
    if (depth >= kMaxVariantDepth)
        NotConvertible(v, "Variant");
    std::vector<rtl::Variant> items;
    items.reserve(a.size());
    for (const bj::value& e : a)
        items.push_back(VariantFromJsonAt(e, depth + 1));
    return rtl::VarArrayOf(std::move(items));
}

} // namespace

rtl::Variant VariantFromJson(const bj::value& v) { return VariantFromJsonAt(v, 0); }

namespace {

rtl::Variant VariantFromJsonAt(const bj::value& v, int depth)
{
    switch (v.kind()) {
    case bj::kind::null:
        return rtl::Null;
    case bj::kind::bool_:
        return rtl::Variant(v.get_bool());
    case bj::kind::int64: {
        std::int64_t i = v.get_int64();
        // Picks the narrowest of the two integer types: 2147483647 stays a 32-bit integer,
        // 2147483648 becomes a 64-bit one.
        if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
            return rtl::Variant(static_cast<int>(i));
        return rtl::Variant(static_cast<long long>(i));
    }
    case bj::kind::uint64:
        if (v.get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return rtl::Variant(static_cast<long long>(v.get_uint64()));
        // Above the int64 maximum only a double is left, and low digits may be lost.
        return rtl::Variant(static_cast<double>(v.get_uint64()));
    case bj::kind::double_:
        return rtl::Variant(v.get_double());
    case bj::kind::string:
        return rtl::Variant(Text(v));
    case bj::kind::array:
        return VariantOfArray(v, depth);
    case bj::kind::object:
        // Objects have no variant form and fall through to the refusal below.
        break;
    }
    NotConvertible(v, "Variant");
}

} // namespace

// Any non-null value is accepted: 5 gives "5", and an object gives its JSON text.
std::string StringFromJson(const bj::value& v)
{
    if (v.is_null())
        return {};
    return Text(v);
}

std::int32_t Int32FromJson(const bj::value& v)
{
    return static_cast<std::int32_t>(
        IntegralFromJson(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int64_t Int64FromJson(const bj::value& v)
{
    return IntegralFromJson(v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
}

// Integers count as true unless zero. Doubles are refused, even 1.0, as are arrays and objects.
bool BoolFromJson(const bj::value& v)
{
    switch (v.kind()) {
    case bj::kind::bool_:
        return v.get_bool();
    case bj::kind::null:
        return false;
    case bj::kind::int64:
        return v.get_int64() != 0;
    case bj::kind::uint64:
        return v.get_uint64() != 0;
    case bj::kind::string:
        return FromText(v, "boolean value", [](const std::string& t) { return rtl::StrToBool(t); });
    default:
        NotConvertible(v, "Boolean");
    }
}

double DoubleFromJson(const bj::value& v)
{
    switch (v.kind()) {
    case bj::kind::double_:
        return v.get_double();
    case bj::kind::int64:
        return static_cast<double>(v.get_int64());
    case bj::kind::uint64:
        return static_cast<double>(v.get_uint64());
    case bj::kind::null:
        return 0;
    case bj::kind::string:
        // Uses the shared invariant settings rather than whatever settings StrToFloat would pick
        // by itself.
        return FromText(v, "floating point value",
                        [](const std::string& t) { return static_cast<double>(rtl::StrToFloat(t, Invariant())); });
    default:
        NotConvertible(v, "Double");
    }
}

rtl::Currency CurrencyFromJson(const bj::value& v)
{
    switch (v.kind()) {
    case bj::kind::double_:
        return rtl::Currency(v.get_double());
    case bj::kind::int64:
        return rtl::Currency(static_cast<long long>(v.get_int64()));
    case bj::kind::uint64:
        // The parser yields uint64 only for numbers above the int64 maximum, which long long could
        // not hold, hence the floating-point route.
        return rtl::Currency(static_cast<long double>(v.get_uint64()));
    case bj::kind::null:
        return rtl::Currency();
    case bj::kind::string:
        return FromText(v, "floating point value", [](const std::string& t) { return rtl::StrToCurr(t, Invariant()); });
    default:
        NotConvertible(v, "Currency");
    }
}

// Numbers count days, with the time as the fraction: 1.5 is a day and a half after day 0.
// Booleans, arrays and objects are refused.
rtl::TDateTime DateTimeFromJson(const bj::value& v)
{
    switch (v.kind()) {
    case bj::kind::string:
        return ParseJsonDateTime(std::string_view(v.get_string().data(), v.get_string().size()));
    case bj::kind::double_:
        return rtl::TDateTime(v.get_double());
    case bj::kind::int64:
        return rtl::TDateTime(static_cast<double>(v.get_int64()));
    case bj::kind::uint64:
        return rtl::TDateTime(static_cast<double>(v.get_uint64()));
    case bj::kind::null:
        return rtl::TDateTime(0);
    default:
        NotConvertible(v, "TDateTime");
    }
}

bj::value StructuredFromJson(const bj::value& v)
{
    if (!v.is_string())
        return v;
    bj::value parsed;
    std::string error;
    // Only text that parses to an object or array is replaced. The string "5" stays a string, and
    // malformed text comes back unchanged with its parse error dropped, so the caller decides
    // whether to refuse it.
    if (TryParseJson(Text(v), parsed, error) && (parsed.is_object() || parsed.is_array()))
        return parsed;
    return v;
}

bj::object ObjectFromJson(const bj::value& v)
{
    if (v.is_null())
        return {};
    bj::value s = StructuredFromJson(v);
    // Tests the parsed copy but reports v, so the error shows what was actually received.
    if (!s.is_object())
        NotConvertible(v, "TJSONObject");
    // Moves out of the local copy; v is left untouched. A plain return would copy the whole
    // object, since get_object gives a reference.
    return std::move(s.get_object());
}

bj::array ArrayFromJson(const bj::value& v)
{
    if (v.is_null())
        return {};
    bj::value s = StructuredFromJson(v);
    if (!s.is_array())
        NotConvertible(v, "TJSONArray");
    return std::move(s.get_array());
}

std::string SerializeJson(const bj::value& v) { return json::Serialize(v); }

// The list must be the sink that was filled while v was converted. An empty one means no markers
// were made, so the plain writer is enough.
std::string SerializeJson(const bj::value& v, const std::vector<rtl::TBytes>& bytes)
{
    return bytes.empty() ? json::Serialize(v) : json::Serialize(v, bytes);
}

void SerializeJsonTo(std::string& out, const bj::value& v, const std::vector<rtl::TBytes>& bytes)
{
    // A null pointer tells the writer that there are no byte arrays to put in.
    json::SerializeTo(out, v, bytes.empty() ? nullptr : &bytes);
}

bool TryParseJson(std::string_view text, bj::value& out, std::string& error, std::size_t maxDepth)
{
    bj::parse_options opt;
    opt.max_depth = maxDepth;
    boost::system::error_code ec;
    // Assigned before the error check, so out loses its earlier value even on failure, while error
    // is written only then. Malformed text is reported through ec, not thrown.
    out = bj::parse(bj::string_view(text.data(), text.size()), ec, {}, opt);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

} // namespace rpc
