#include "tests/e2e/hostil/HostilArgs.h"

#include "tests/support/PdvClientes.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>

namespace hostil {

namespace bj = boost::json;
using K = rpc::TDSParamKind;
using Rng = std::mt19937_64;

namespace {

struct Hostile {
    std::string What;
    std::shared_ptr<const Arg> Value;
};

using Pool = std::vector<Hostile>;

// The size of the large texts: far above any column and the HTTP header limit, well below the
// transports' 8 MB limits. Larger texts only cost more time (the server handles them alike).
constexpr std::size_t kLarge = 256 * 1024;

std::shared_ptr<const Arg> Share(bj::value v) { return std::make_shared<const Arg>(std::move(v)); }

void Add(Pool& pool, std::string what, bj::value v) { pool.push_back({std::move(what), Share(std::move(v))}); }

bj::value Text(std::string_view s) { return bj::value(bj::string_view(s.data(), s.size())); }

bj::value Nested(int depth)
{
    bj::value v = bj::array{};
    for (int i = 1; i < depth; ++i)
        v = bj::array{std::move(v)};
    return v;
}

bj::array RandomBytes(Rng& rng, std::size_t n)
{
    bj::array a;
    a.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        a.emplace_back(static_cast<std::int64_t>(rng() & 0xFF));
    return a;
}

// The start of a binary data packet (magic, version 1.0, header size 24), then `rest`.
bj::array PacketStart(std::initializer_list<int> rest)
{
    bj::array a{0x96, 0x19, 0xE0, 0xBD, 1, 0, 0, 0, 24, 0, 0, 0};
    for (int b : rest)
        a.emplace_back(b);
    return a;
}

// Values of the wrong JSON type for any parameter.
const Pool& WrongTypes()
{
    static const Pool pool = [] {
        Pool p;
        Add(p, "null", nullptr);
        Add(p, "number 0", 0);
        Add(p, "number -1", -1);
        Add(p, "number 1.5", 1.5);
        Add(p, "true", true);
        Add(p, "false", false);
        Add(p, "text", "texto");
        Add(p, "empty object", bj::object{});
        Add(p, "object", bj::value{{"a", bj::array{1, bj::object{{"b", nullptr}}}}});
        Add(p, "empty array", bj::array{});
        Add(p, "mixed array", bj::array{1, "a", nullptr, true});
        Add(p, "arrays nested 100 deep", Nested(100));
        return p;
    }();
    return pool;
}

const Pool& Texts()
{
    static const Pool pool = [] {
        Pool p;
        Add(p, "empty text", "");
        Add(p, "256 KB text", Text(std::string(kLarge, 'A')));
        std::string accents;
        while (accents.size() < kLarge)
            accents += "ação ";
        Add(p, "256 KB of accented text", Text(accents));
        Add(p, "64 KB text", Text(std::string(64 * 1024 + 1, 'Z')));
        Add(p, "invalid UTF-8 bytes", Text("\xff\xfe\xfd"));
        Add(p, "truncated UTF-8", Text("abc\xc3"));
        Add(p, "overlong UTF-8 slash", Text("\xc0\xaf\xc0\xae"));
        Add(p, "UTF-8 surrogate", Text("\xed\xa0\x80"));
        Add(p, "SQL OR", "' OR 1=1 --");
        Add(p, "SQL quote", "0012' OR '1'='1");
        Add(p, "SQL drop", "'; DROP TABLE Seccionamento; --");
        Add(p, "path", "../../etc/passwd");
        Add(p, "Windows path", "..\\..\\windows\\win.ini");
        Add(p, "%00", "%00");
        Add(p, "NUL inside", Text(std::string_view("a\0b", 3)));
        Add(p, "format directives", "%s%s%n%x");
        Add(p, "quotes and backslash", "\\'\"`");
        Add(p, "control characters", "\r\n\t\x01\x7f");
        Add(p, "4-byte characters", "\xf0\x9d\x84\x9e\xf0\x9f\x98\x80");
        Add(p, "date 31/02/2026", "31/02/2026");
        Add(p, "date 99/99/9999", "99/99/9999");
        Add(p, "date 2026-13-45", "2026-13-45");
        Add(p, "number text past 64 bits", "99999999999999999999999");
        return p;
    }();
    return pool;
}

const Pool& Integers()
{
    static const Pool pool = [] {
        Pool p;
        Add(p, "int32 max", std::numeric_limits<std::int32_t>::max());
        Add(p, "int32 max + 1", std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1);
        Add(p, "int32 min", std::numeric_limits<std::int32_t>::min());
        Add(p, "int32 min - 1", std::int64_t(std::numeric_limits<std::int32_t>::min()) - 1);
        Add(p, "int64 max", std::numeric_limits<std::int64_t>::max());
        Add(p, "int64 max + 1", std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1);
        Add(p, "int64 min", std::numeric_limits<std::int64_t>::min());
        Add(p, "uint64 max", std::numeric_limits<std::uint64_t>::max());
        Add(p, "negative id -1", -1);
        Add(p, "negative id -3", -3);
        Add(p, "zero", 0);
        Add(p, "1e300", 1e300);
        Add(p, "-1e300", -1e300);
        Add(p, "fraction", 2.5);
        Add(p, "int32 max + 0.5", 2147483647.5);
        Add(p, "text 12abc", "12abc");
        Add(p, "text int32 max + 1", "2147483648");
        Add(p, "text int64 max + 1", "9223372036854775808");
        Add(p, "text -1", "-1");
        Add(p, "text with spaces", " 7 ");
        Add(p, "text hex", "0x10");
        Add(p, "text exponent", "1e3");
        return p;
    }();
    return pool;
}

const Pool& Numbers()
{
    static const Pool pool = [] {
        Pool p;
        Add(p, "1e308", 1e308);
        Add(p, "-1e308", -1e308);
        Add(p, "smallest double", 5e-324);
        Add(p, "-0", -0.0);
        Add(p, "currency max", 922337203685477.5807);
        Add(p, "past currency max", 922337203685477.6);
        Add(p, "past currency min", -922337203685477.6);
        Add(p, "1e19", 1e19);
        Add(p, "0.00005", 0.00005);
        Add(p, "int64 max", std::numeric_limits<std::int64_t>::max());
        Add(p, "uint64 max", std::numeric_limits<std::uint64_t>::max());
        Add(p, "text 1,5", "1,5");
        Add(p, "text 1e400", "1e400");
        Add(p, "text nan", "nan");
        Add(p, "text inf", "-inf");
        return p;
    }();
    return pool;
}

const Pool& Dates()
{
    static const Pool pool = [] {
        Pool p;
        Add(p, "31/02/2026", "31/02/2026");
        Add(p, "99/99/9999", "99/99/9999");
        Add(p, "2026-13-45", "2026-13-45");
        Add(p, "2026-02-31", "2026-02-31");
        Add(p, "year 0", "0000-00-00 00:00:00");
        Add(p, "last instant", "9999-12-31 23:59:59.999");
        Add(p, "year 10000", "10000-01-01");
        Add(p, "negative year", "-0001-01-01");
        Add(p, "hour 24", "2026-01-01 24:00:00");
        Add(p, "time zone", "2026-01-01T10:00:00Z");
        Add(p, "day number 1e308", 1e308);
        Add(p, "day number -1e308", -1e308);
        Add(p, "day after 9999-12-31", 2958466.0);
        Add(p, "day before 0001-01-01", -693595.0);
        Add(p, "day number 1e15", 1e15);
        Add(p, "day number int64 min", std::numeric_limits<std::int64_t>::min());
        return p;
    }();
    return pool;
}

const Pool& ByteArrays()
{
    static const Pool pool = [] {
        Rng rng(7);
        Pool p;
        Add(p, "64 random bytes", RandomBytes(rng, 64));
        Add(p, "4 KB random bytes", RandomBytes(rng, 4096));
        Add(p, "100 000 random bytes", RandomBytes(rng, 100000));
        Add(p, "bytes [300,-1]", bj::array{300, -1});
        Add(p, "bytes [256]", bj::array{256});
        Add(p, "bytes of other types", bj::array{1.5, "a", nullptr, true, bj::object{}});
        Add(p, "21 zero bytes", bj::array(21, bj::value(0)));
        bj::array packet = PacketStart({});
        auto tail = RandomBytes(rng, 60);
        packet.insert(packet.end(), tail.begin(), tail.end());
        Add(p, "packet magic and random bytes", packet);
        // 65535 columns, 2^31 - 1 rows, data offset past the end.
        Add(p, "packet header with impossible counts", PacketStart({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 3, 0, 0, 0, 0xFF, 0xFF}));
        Add(p, "packet header only", PacketStart({0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 24, 0}));
        Add(p, "text instead of bytes", "AAEC");
        return p;
    }();
    return pool;
}

const Pool& JsonValues()
{
    static const Pool pool = [] {
        Pool p;
        Add(p, "arrays nested 65 deep", Nested(65));
        bj::object many;
        for (int i = 0; i < 20000; ++i)
            many[std::to_string(i)] = i;
        Add(p, "object of 20 000 keys", std::move(many));
        Add(p, "_parameters object", bj::value{{"_parameters", bj::array{1, 2}}});
        Add(p, "transfer object of no class", bj::value{{"type", "uNada.TNada"}, {"id", 1}, {"fields", bj::object{}}});
        Add(p, "unterminated JSON text", "{\"a\":");
        Add(p, "256 KB text", Text(std::string(kLarge, 'J')));
        return p;
    }();
    return pool;
}

Pool TransferObjects(const std::string& cls)
{
    Pool p;
    auto obj = [&](bj::value fields) { return bj::value{{"type", cls}, {"id", 1}, {"fields", std::move(fields)}}; };
    Add(p, "no fields", obj(bj::object{}));
    Add(p, "fields null", obj(nullptr));
    Add(p, "fields of the wrong types", obj(bj::value{{"FId", "x"}, {"FNome", bj::array{1}}, {"FData", bj::object{}}}));
    Add(p, "a reference to itself", obj(bj::value{{"FFilho", bj::value{{"ref", 1}}}}));
    Add(p, "reference only", bj::value{{"ref", 1}});
    Add(p, "another class", bj::value{{"type", "uNada.TNada"}, {"id", 1}, {"fields", bj::object{}}});
    Add(p, "id as text", bj::value{{"type", cls}, {"id", "x"}, {"fields", bj::object{}}});
    Add(p, "type only", bj::value{{"type", cls}});
    Add(p, "unterminated JSON text", "{");
    Add(p, "array text", "[1,2]");
    return p;
}

const Hostile& Named(const Pool& pool, std::string_view what)
{
    for (const Hostile& h : pool)
        if (h.What == what)
            return h;
    throw std::logic_error("no hostile value " + std::string(what));
}

// The hostile values of one parameter: those of its type, then values of the wrong type.
Pool PoolOf(const Param& p)
{
    Pool out;
    auto append = [&](const Pool& pool) { out.insert(out.end(), pool.begin(), pool.end()); };
    switch (p.Kind) {
    case K::String: append(Texts()); break;
    case K::Int32:
    case K::Int64: append(Integers()); break;
    case K::Bool:
        append(Integers());
        Add(out, "text true", "true");
        Add(out, "text 1", "1");
        break;
    case K::Double:
    case K::Currency: append(Numbers()); break;
    case K::DateTime: append(Dates()); break;
    case K::Bytes: append(ByteArrays()); break;
    case K::Variant:
        append(ByteArrays());
        out.push_back(Named(Texts(), "256 KB text"));
        out.push_back(Named(Integers(), "int64 max + 1"));
        break;
    case K::JsonValue:
    case K::JsonObject:
    case K::JsonArray: append(JsonValues()); break;
    case K::Object: append(TransferObjects(p.ClassName)); break;
    case K::None: break;
    }
    if (p.Kind != K::String) {
        // Text where a number, a date or a structure goes.
        for (const char* what : {"256 KB text", "invalid UTF-8 bytes", "SQL OR", "path"})
            out.push_back(Named(Texts(), what));
    }
    append(WrongTypes());
    return out;
}

// A plausible value of each type, so that one wrong value is met among sane ones.
std::shared_ptr<const Arg> Sane(const Param& p)
{
    switch (p.Kind) {
    case K::String: return Share("001");
    case K::Int32:
    case K::Int64: return Share(3);
    case K::Bool: return Share(true);
    case K::Double: return Share(1.5);
    case K::Currency: return Share(1.25);
    case K::DateTime: return Share("2026-01-31 10:00:00.000");
    case K::Bytes: return Share(bj::array{});
    case K::JsonObject:
    case K::JsonValue: return Share(bj::object{});
    case K::JsonArray: return Share(bj::array{});
    case K::Variant:
    case K::Object:
    case K::None: return Share(nullptr);
    }
    return Share(nullptr);
}

// A value made up on the spot: random bytes as text (mostly not UTF-8), a random number or a random
// byte array.
Hostile RandomValue(Rng& rng)
{
    switch (rng() % 4) {
    case 0: {
        std::string s(rng() % 200, '\0');
        for (char& c : s)
            c = static_cast<char>(rng() & 0xFF);
        return {"random bytes as text", Share(Text(s))};
    }
    case 1: return {"random int64", Share(static_cast<std::int64_t>(rng()))};
    case 2: {
        std::uniform_real_distribution<double> exp(-320, 308);
        double v = std::pow(10.0, exp(rng)) * (rng() % 2 ? 1 : -1);
        return {"random double", Share(v)};
    }
    default: return {"random byte array", Share(RandomBytes(rng, rng() % 300))};
    }
}

} // namespace

Arg::Arg(bj::value v) : Value(std::move(v)), Json(bj::serialize(Value)), Path(e2e::Encode(PathText(Value))) {}

bj::array Case::Array() const
{
    bj::array a;
    a.reserve(Inputs.size());
    for (auto& v : Inputs)
        a.push_back(v->Value);
    return a;
}

std::string Case::JsonArray() const
{
    std::size_t size = 2;
    for (auto& v : Inputs)
        size += v->Json.size() + 1;
    std::string out;
    out.reserve(size);
    out += '[';
    for (std::size_t i = 0; i < Inputs.size(); ++i) {
        if (i)
            out += ',';
        out += Inputs[i]->Json;
    }
    out += ']';
    return out;
}

std::string Case::PostBody(const std::string& jsonArray) const
{
    if (Inputs.size() == 1)
        return Inputs[0]->Json;
    if (Inputs.empty())
        return {};
    return "{\"_parameters\":" + jsonArray + "}";
}

std::string Case::PathSegments() const
{
    std::string out;
    for (auto& v : Inputs)
        out += v->Path + "/";
    return out;
}

std::vector<Method> ReadRegistry(const bj::value& registro)
{
    auto kindOf = [](std::string_view name) {
        for (int k = static_cast<int>(K::None); k <= static_cast<int>(K::Object); ++k)
            if (name == rpc::ParamKindName(static_cast<K>(k)))
                return static_cast<K>(k);
        throw std::runtime_error("unknown parameter type in the registry: " + std::string(name));
    };
    std::vector<Method> out;
    for (const bj::value& c : registro.as_array()) {
        for (const bj::value& m : c.at("Methods").as_array()) {
            Method method;
            method.ModuleClass = std::string(c.at("ModuleClass").as_string());
            method.Name = std::string(m.at("Name").as_string());
            for (const bj::value& p : m.at("Params").as_array()) {
                Param param;
                param.Name = std::string(p.at("Name").as_string());
                param.Direction = static_cast<rpc::TDSParamDirection>(p.at("Direction").to_number<int>());
                param.Kind = kindOf(p.at("Type").as_string());
                if (auto* cls = p.as_object().if_contains("ClassName"))
                    param.ClassName = std::string(cls->as_string());
                if (param.Direction != rpc::TDSParamDirection::Out)
                    method.Inputs.push_back(std::move(param));
            }
            out.push_back(std::move(method));
        }
    }
    return out;
}

std::size_t CountCasesOf(const Method& m) { return m.Inputs.empty() ? 2 : 3; }

std::vector<Case> CasesOf(const Method& m, std::uint64_t seed)
{
    Rng rng(seed ^ HashText(m.FullName()));
    std::vector<std::shared_ptr<const Arg>> sane;
    std::vector<Pool> pools;
    for (const Param& p : m.Inputs) {
        sane.push_back(!m.Provider.empty() && p.Name == "ProviderName" ? Share(Text(m.Provider)) : Sane(p));
        pools.push_back(PoolOf(p));
    }
    const auto extra = Share("a mais");

    std::vector<Case> counts;
    counts.push_back({"no arguments", {}});
    if (!m.Inputs.empty())
        counts.push_back({"one argument too few", {sane.begin(), sane.end() - 1}});
    Case more{"one argument too many", sane};
    more.Inputs.push_back(extra);
    counts.push_back(std::move(more));

    std::vector<Case> rest;
    for (std::size_t i = 0; i < m.Inputs.size(); ++i) {
        for (const Hostile& h : pools[i]) {
            Case c{m.Inputs[i].Name + ": " + h.What, sane};
            c.Inputs[i] = h.Value;
            rest.push_back(std::move(c));
        }
    }
    // The random mix: every position drawn from its table, the wrong types or made up on the spot,
    // and now and then an argument more or less.
    const int mixes = 24;
    for (int k = 0; k < mixes; ++k) {
        Case c{"random mix:", {}};
        for (std::size_t i = 0; i < m.Inputs.size(); ++i) {
            Hostile h;
            switch (rng() % 6) {
            case 0: h = RandomValue(rng); break;
            case 1: h = WrongTypes()[rng() % WrongTypes().size()]; break;
            default: h = pools[i][rng() % pools[i].size()]; break;
            }
            c.What += " " + m.Inputs[i].Name + "=" + h.What + ";";
            c.Inputs.push_back(h.Value);
        }
        if (rng() % 10 == 0 && !c.Inputs.empty()) {
            c.Inputs.pop_back();
            c.What += " the last one left out";
        } else if (m.Inputs.empty() || rng() % 10 == 0) {
            c.Inputs.push_back(RandomValue(rng).Value);
            c.What += " one more";
        }
        rest.push_back(std::move(c));
    }
    std::shuffle(rest.begin(), rest.end(), rng);
    counts.insert(counts.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    return counts;
}

std::uint64_t HashText(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Escaped(std::string_view bytes, std::size_t max)
{
    std::string out;
    std::size_t used = 0;
    for (unsigned char c : bytes) {
        if (out.size() >= max)
            break;
        ++used;
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (used < bytes.size())
        out += "… (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

std::string Printable(const bj::array& inputs, std::size_t max) { return Escaped(bj::serialize(inputs), max); }

std::string PathText(const bj::value& v)
{
    if (v.is_string())
        return std::string(v.get_string());
    return bj::serialize(v);
}

} // namespace hostil
