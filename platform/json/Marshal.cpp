// The non-template part of the marshaller: class registry, error texts and the JSON text writer.
#include "platform/json/MarshalImpl.h"
#include "platform/rtl/Utf8.h"

#include <boost/json/serialize.hpp>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <typeindex>
#include <unordered_map>

namespace json {

namespace detail {

namespace {

// Two indexes over the same descriptions. The entries are plain pointers, and the name index keeps
// a view of the name as its key, so a registered ClassInfo must stay alive and unchanged; those
// from Info<T>() are function-local statics and do.
struct Registry {
    boost::unordered_flat_map<std::string_view, const ClassInfo*> byName;
    std::unordered_map<std::type_index, const ClassInfo*> byType;
};

Registry& TheRegistry()
{
    // Classes register while the statics of their own .cpp files are being initialised, in an
    // order the language leaves open between files. A local static is built at the first call, so
    // the registry exists whichever file comes first.
    static Registry registry;
    return registry;
}

} // namespace

void RegisterClass(const ClassInfo& info)
{
    Registry& reg = TheRegistry();
    // emplace keeps the entry already there: of two classes under one name, the first registered
    // is found.
    reg.byName.emplace(info.name, &info);
    reg.byType.emplace(std::type_index(*info.type), &info);
}

// Serves the reader, which knows a class by the "type" text; nullptr when the name was not
// registered.
const ClassInfo* FindClass(std::string_view name)
{
    const Registry& reg = TheRegistry();
    auto it = reg.byName.find(name);
    return it == reg.byName.end() ? nullptr : it->second;
}

// Serves the writer, which knows a class by the run-time type of the object in hand; nullptr when
// it was not registered.
const ClassInfo* FindClass(const std::type_info& type)
{
    const Registry& reg = TheRegistry();
    auto it = reg.byType.find(std::type_index(type));
    return it == reg.byType.end() ? nullptr : it->second;
}

// "TList" and "TItem" give "System.Generics.Collections.TList<TItem>".
std::string GenericListName(std::string_view list, std::string_view item)
{
    std::string name = "System.Generics.Collections.";
    name.append(list).append("<").append(item).append(">");
    return name;
}

void FailNotObject(std::string_view typeName)
{
    throw EConversionError("JSON object expected for type " + std::string(typeName));
}

void FailUnknownType(std::string_view typeName)
{
    throw EConversionError("Internal: Cannot instantiate type " + std::string(typeName));
}

void FailInvalidCast() { throw EInvalidCast("Invalid class typecast"); }

void FailReference(const boost::json::value& ref)
{
    throw EConversionError("Invalid object reference " + boost::json::serialize(ref));
}

void FailField(const Ctx& ctx)
{
    throw EConversionError("Invalid JSON value for field " + std::string(ctx.field) + " of " + std::string(ctx.owner));
}

// The context goes unused: the writer, which calls this for a value without an enumerator, has no
// field name at hand and passes an empty one.
void FailEnumValue(long long value, const Ctx&)
{
    throw EConversionError("Invalid enumeration value " + std::to_string(value));
}

void FailUnregistered(const std::type_info& type)
{
    // type.name() is the compiler's own text for the type and may be mangled; it is not the "type"
    // name of the JSON form.
    throw EConversionError(std::string("Internal: Type is not registered for marshalling: ") + type.name());
}

namespace {

constexpr std::string_view kStringBuilder = "System.SysUtils.TStringBuilder";
// The runtime's default maximum capacity of a text builder (MaxInt).
constexpr std::int64_t kMaxCapacity = 2147483647;

// Length of a text in UTF-16 units, as the runtime counts a string.
std::int64_t Utf16Length(std::string_view s)
{
    std::int64_t units = 0;
    std::uint32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        i = rtl::NextCodePoint(s, i, cp);
        // A character from U+10000 up takes a surrogate pair: "a" followed by U+1F600 counts 1 + 2
        // = 3.
        units += cp >= 0x10000 ? 2 : 1;
    }
    return units;
}

// The longest start of a text that holds at most `units` UTF-16 units (a character is not cut).
std::string_view Utf16Prefix(std::string_view s, std::int64_t units)
{
    std::uint32_t cp;
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t next = rtl::NextCodePoint(s, i, cp);
        // The character is paid for before it is taken. With 2 units and "a" followed by U+1F600,
        // "a" leaves 1, the next brings -1, and the result is "a" alone. The result is a view into
        // `s`.
        units -= cp >= 0x10000 ? 2 : 1;
        if (units < 0) break;
        i = next;
    }
    return s.substr(0, i);
}

} // namespace

// Values are pushed first and then folded: the first push_object takes the three builder fields,
// the second takes "type", "id" and that inner object. Each count must match the pairs pushed
// before it.
void WriteStringBuilder(Writer& w, const rtl::TStringBuilder& builder)
{
    auto& st = w.Stack();
    const std::string& text = builder.ToString();
    st.push_key("type");
    st.push_string(kStringBuilder);
    st.push_key("id");
    st.push_int64(w.Remember(&builder)); // the runtime numbers it as any object it writes
    st.push_key("fields");
    st.push_key("FData");
    st.push_string(text);
    st.push_key("FLength");
    st.push_int64(Utf16Length(text));
    st.push_key("FMaxCapacity");
    st.push_int64(kMaxCapacity);
    st.push_object(3);
    st.push_object(3);
}

// Accepts null, a plain string or the object form. The object form is gathered in a local buffer
// and assigned at the end, so a value that fails leaves `out` as it was.
void ReadStringBuilder(const boost::json::value& v, rtl::TStringBuilder& out, const Ctx& ctx)
{
    if (v.is_null()) {
        out.Clear();
        return;
    }
    if (const boost::json::string* plain = v.if_string()) {
        out = rtl::TStringBuilder(std::string(*plain));
        return;
    }
    const boost::json::object* form = v.if_object();
    if (!form)
        FailField(ctx);
    const boost::json::value* type = form->if_contains("type");
    if (!type || !type->is_string())
        FailNotObject(kStringBuilder);
    if (type->get_string() != kStringBuilder)
        FailInvalidCast();
    if (const boost::json::value* ref = form->if_contains("ref"))
        FailReference(*ref); // a builder belongs to one slot: it is never met again
    const boost::json::object& fields = FieldsOf(*form, kStringBuilder);
    // Names the inner field in error texts, in place of the slot that holds the builder.
    const Ctx data{"FData", kStringBuilder};
    std::string buffer;
    // A missing or null "FData" is an empty text, not an error.
    if (const boost::json::value* d = fields.if_contains("FData"); d && !d->is_null()) {
        if (const boost::json::string* s = d->if_string()) {
            buffer.assign(s->data(), s->size());
        } else if (const boost::json::array* chars = d->if_array()) {
            for (const auto& c : *chars) {
                const boost::json::string* s = c.if_string();
                if (!s)
                    FailField(data);
                buffer.append(s->data(), s->size());
            }
        } else {
            FailField(data);
        }
    }
    // The buffer may be longer than the text (its spare capacity): FLength says where the text ends.
    if (const boost::json::value* length = fields.if_contains("FLength")) {
        std::int64_t units = 0;
        // ToInteger also takes a whole number written as a double, such as 3.0; a negative length
        // is refused.
        if (!ToInteger(*length, units) || units < 0)
            FailField(Ctx{"FLength", kStringBuilder});
        // The length is in UTF-16 units but the buffer in UTF-8, so the prefix is measured first
        // and its byte count used: 4 units with two 2-byte characters among them keep 6 bytes. A
        // length beyond the buffer keeps all of it.
        buffer.resize(Utf16Prefix(buffer, units).size());
    }
    out = rtl::TStringBuilder(std::move(buffer));
}

} // namespace detail

namespace {

void WriteString(std::string& out, std::string_view s)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t run = 0; // start of the stretch that needs no escape
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Without the cast, the bytes of a multi-byte UTF-8 character could be negative and count
        // as control characters. As unsigned values from 0x80 up they pass through unescaped.
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // Copies the plain stretch before this character in one piece; the next stretch starts
        // after it.
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            out.append("\\u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    // The stretch after the last escape, or the whole text when nothing was escaped.
    out.append(s.data() + run, s.size() - run);
    out.push_back('"');
}

// Shortest text that reads back as the same double; plain decimals for the usual magnitudes.
void WriteDouble(std::string& out, double d)
{
    if (!std::isfinite(d)) {
        out.append("null");
        return;
    }
    char buf[400];
    double a = std::fabs(d);
    // Zero is named apart because it lies below 1e-6. A whole double loses its fraction (3.0 is
    // written as 3), so a parser hands it back as an integer; the reader therefore takes integers
    // for floating-point, currency and date fields.
    auto fmt = (a == 0 || (a >= 1e-6 && a < 1e16)) ? std::chars_format::fixed : std::chars_format::general;
    auto res = std::to_chars(buf, buf + sizeof buf, d, fmt);
    out.append(buf, res.ptr);
}

constexpr std::uint64_t kMarkerBits = 0x7FF44B5600000000ULL; // a signalling NaN, payload "KV" + index
// The high 32 bits identify a marker and the low 32 hold the index, so an index must stay below
// 2^32.
constexpr std::uint64_t kMarkerMask = 0xFFFFFFFF00000000ULL;

using Deferred = std::vector<std::vector<std::uint8_t>>;

// "0," … "255," for the byte arrays.
struct ByteTexts {
    char text[256][4];
    unsigned char len[256];
    ByteTexts()
    {
        for (int b = 0; b < 256; ++b) {
            auto r = std::to_chars(text[b], text[b] + 3, b);
            len[b] = static_cast<unsigned char>(r.ptr - text[b]);
        }
    }
};

// The digits go straight into room made for the longest text ("255," a byte), cut to size after.
void WriteBytes(std::string& out, const std::vector<std::uint8_t>& bytes)
{
    static const ByteTexts texts;
    const std::size_t at = out.size();
    // Up to three digits and a comma for each byte, plus the brackets. Three bytes reserve 14
    // characters, and [150,25,224] uses 12. The reserve also covers the fixed four-byte copy
    // below: the last one starts at offset 4n - 3 at most and ends within 4n + 2.
    out.resize(at + bytes.size() * 4 + 2);
    char* p = out.data() + at;
    *p++ = '[';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) *p++ = ',';
        const std::uint8_t b = bytes[i];
        std::memcpy(p, texts.text[b], 4); // the text and whatever follows it in its slot; only len counts
        p += texts.len[b];
    }
    *p++ = ']';
    out.resize(static_cast<std::size_t>(p - out.data()));
}

} // namespace

bool IsDeferredBytesMarker(const boost::json::value& v, std::size_t& index)
{
    if (!v.is_double())
        return false;
    // The test is made on the bits, as a NaN compares unequal to everything, itself included.
    const auto bits = std::bit_cast<std::uint64_t>(v.get_double());
    if ((bits & kMarkerMask) != kMarkerBits)
        return false;
    index = static_cast<std::size_t>(bits & ~kMarkerMask);
    return true;
}

namespace {

void WriteValue(std::string& out, const boost::json::value& v, const Deferred* deferred);

void WriteValue(std::string& out, const boost::json::value& v) { WriteValue(out, v, nullptr); }

// Recursive, passing `deferred` down, so a marker is found at any depth. Members and elements come
// out in the order the value holds them.
void WriteValue(std::string& out, const boost::json::value& v, const Deferred* deferred)
{
    switch (v.kind()) {
    case boost::json::kind::null: out.append("null"); break;
    case boost::json::kind::bool_: out.append(v.get_bool() ? "true" : "false"); break;
    case boost::json::kind::int64: {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, v.get_int64());
        out.append(buf, res.ptr);
        break;
    }
    case boost::json::kind::uint64: {
        char buf[24];
        auto res = std::to_chars(buf, buf + sizeof buf, v.get_uint64());
        out.append(buf, res.ptr);
        break;
    }
    case boost::json::kind::double_: {
        std::size_t index = 0;
        // A marker with no array to match it falls through to WriteDouble, which writes null for a
        // NaN.
        if (deferred && IsDeferredBytesMarker(v, index) && index < deferred->size()) {
            WriteBytes(out, (*deferred)[index]);
            break;
        }
        WriteDouble(out, v.get_double());
        break;
    }
    case boost::json::kind::string: WriteString(out, v.get_string()); break;
    case boost::json::kind::array: {
        out.push_back('[');
        bool first = true;
        for (const auto& e : v.get_array()) {
            if (!first)
                out.push_back(',');
            first = false;
            WriteValue(out, e, deferred);
        }
        out.push_back(']');
        break;
    }
    case boost::json::kind::object: {
        out.push_back('{');
        bool first = true;
        for (const auto& kv : v.get_object()) {
            if (!first)
                out.push_back(',');
            first = false;
            WriteString(out, kv.key());
            out.push_back(':');
            WriteValue(out, kv.value(), deferred);
        }
        out.push_back('}');
        break;
    }
    }
}

} // namespace

std::string Serialize(const boost::json::value& v)
{
    std::string out;
    out.reserve(256);
    WriteValue(out, v, nullptr);
    return out;
}

// The marker must travel as stored bits. Arithmetic on a signalling NaN turns it into a quiet one,
// which changes the high half, and the marker would no longer be recognised.
boost::json::value DeferredBytesMarker(std::size_t index)
{
    return boost::json::value(std::bit_cast<double>(kMarkerBits | static_cast<std::uint64_t>(index)));
}

std::string Serialize(const boost::json::value& v, const std::vector<std::vector<std::uint8_t>>& deferred)
{
    std::string out;
    SerializeTo(out, v, &deferred);
    return out;
}

void SerializeTo(std::string& out, const boost::json::value& v, const std::vector<std::vector<std::uint8_t>>* deferred)
{
    // Reserves for the longest text of the arrays at once, 4 characters a byte, plus 256 for the
    // rest; the buffer still grows when the rest is longer.
    std::size_t bytes = 0;
    if (deferred)
        for (const auto& d : *deferred) bytes += d.size() * 4;
    out.reserve(out.size() + 256 + bytes);
    WriteValue(out, v, deferred);
}

void AppendByteArray(std::string& out, const std::vector<std::uint8_t>& bytes) { WriteBytes(out, bytes); }

} // namespace json
