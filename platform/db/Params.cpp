/*
 * Holds the typed values of statement parameters and rewrites SQL with :name markers into text
 * with ? marks. PreprocessSql scans the text once, copying literals and comments untouched, and
 * records which name each ? stands for; PreprocessedSql keeps those results per thread. Names are
 * compared without case throughout, so :Id and :ID are one parameter.
 */
#include "platform/db/Params.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <unordered_map>

namespace db {

using data::TFieldType;
using rtl::Variant;

namespace {

TFieldType TypeOfVariant(const Variant& v)
{
    switch (v.VarType()) {
    case rtl::TVarType::varBoolean: return data::ftBoolean;
    case rtl::TVarType::varInteger: return data::ftInteger;
    case rtl::TVarType::varInt64: return data::ftLargeint;
    case rtl::TVarType::varDouble: return data::ftFloat;
    case rtl::TVarType::varCurrency: return data::ftCurrency;
    case rtl::TVarType::varString: return data::ftString;
    case rtl::TVarType::varDate: return data::ftDateTime;
    case rtl::TVarType::varBytes: return data::ftBlob;
    // Null and Unassigned carry no type, so a parameter first set to one of them can still take
    // its type from a later value.
    default: return data::ftUnknown;
    }
}

} // namespace

void TParam::SetValue(const Variant& v)
{
    value_ = v;
    // The type is derived only while it is unknown: after SetValue of an integer, a later string
    // value leaves the type at ftInteger. The SetAs methods below replace the type each time.
    if (DataType == data::ftUnknown)
        DataType = TypeOfVariant(v);
}

void TParam::SetAsString(const std::string& v) { DataType = data::ftString; value_ = Variant(v); }
void TParam::SetAsInteger(std::int32_t v) { DataType = data::ftInteger; value_ = Variant(static_cast<int>(v)); }
void TParam::SetAsLargeInt(std::int64_t v) { DataType = data::ftLargeint; value_ = Variant(static_cast<long long>(v)); }
void TParam::SetAsFloat(double v) { DataType = data::ftFloat; value_ = Variant(v); }
void TParam::SetAsCurrency(rtl::Currency v) { DataType = data::ftCurrency; value_ = Variant(v); }
void TParam::SetAsBCD(rtl::Currency v) { DataType = data::ftBCD; value_ = Variant(v); }
void TParam::SetAsBoolean(bool v) { DataType = data::ftBoolean; value_ = Variant(v); }
void TParam::SetAsDateTime(rtl::TDateTime v) { DataType = data::ftDateTime; value_ = Variant(v); }
void TParam::SetAsDate(rtl::TDateTime v) { DataType = data::ftDate; value_ = Variant(v); }
void TParam::SetAsTime(rtl::TDateTime v) { DataType = data::ftTime; value_ = Variant(v); }
void TParam::SetAsBytes(const rtl::TBytes& v) { DataType = data::ftBlob; value_ = Variant(v); }
// Only the value is dropped; DataType stays, so a cleared parameter is a typed NULL.
void TParam::Clear() { value_ = rtl::Null; }

std::string TParam::AsString() const { return rtl::VarToStr(value_); }
// The typed getters turn NULL into zero, false or a default value, so callers that must tell NULL
// from 0 have to ask IsNull first.
std::int32_t TParam::AsInteger() const { return IsNull() ? 0 : value_.AsInteger(); }
std::int64_t TParam::AsLargeInt() const { return IsNull() ? 0 : value_.AsInt64(); }
double TParam::AsFloat() const { return IsNull() ? 0 : value_.AsFloat(); }
rtl::Currency TParam::AsCurrency() const { return IsNull() ? rtl::Currency() : value_.AsCurrency(); }
bool TParam::AsBoolean() const { return IsNull() ? false : value_.AsBoolean(); }
rtl::TDateTime TParam::AsDateTime() const { return IsNull() ? rtl::TDateTime() : value_.AsDateTime(); }

TParam& TParams::operator[](int i) const
{
    if (i < 0 || i >= Count())
        throw rtl::EListError("List index out of bounds (" + std::to_string(i) + ")");
    return *items_[static_cast<std::size_t>(i)];
}

TParam* TParams::FindParam(std::string_view name) const
{
    for (const auto& p : items_)
        if (rtl::SameText(p->Name(), name))
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(std::string_view name) const
{
    TParam* p = FindParam(name);
    if (!p)
        throw rtl::EDatabaseError("Parameter '" + std::string(name) + "' not found");
    return *p;
}

TParam& TParams::Add(const std::string& name, TFieldType type, TParamType paramType)
{
    // Parameters are held by pointer, so references handed out earlier survive later additions.
    // Names are not checked for duplicates; FindParam returns the first match.
    items_.push_back(std::make_unique<TParam>(name, paramType));
    items_.back()->DataType = type;
    return *items_.back();
}

namespace {

bool IsNameChar(unsigned char c)
{
    // Bytes from 0x80 up count as name characters, so accented letters in UTF-8 do not cut a name
    // short. The argument is unsigned because a signed char would make those bytes negative.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c >= 0x80;
}

} // namespace

PreparedText PreprocessSql(std::string_view sql)
{
    PreparedText out;
    out.text.reserve(sql.size());
    std::size_t significantEnd = 0; // length of out.text up to its last character that is not blank, ';' or comment
    const std::size_t n = sql.size();
    std::size_t i = 0;
    auto copyQuoted = [&](char quote) {
        // Copies a quoted text including its quotes; a doubled quote or (outside backticks) a
        // backslash escapes the next character.
        out.text += sql[i++];
        while (i < n) {
            char c = sql[i];
            // Stepping over the escaped character keeps 'it\'s :x' one literal, so the :x in it is
            // not taken for a parameter. Inside backticks a backslash is an ordinary character.
            if (c == '\\' && quote != '`' && i + 1 < n) {
                out.text += c;
                out.text += sql[i + 1];
                i += 2;
                continue;
            }
            out.text += c;
            ++i;
            if (c == quote) {
                if (i < n && sql[i] == quote) {
                    out.text += sql[i++];
                    continue;
                }
                break;
            }
        }
        // A literal counts as significant to its end, so a ';' or blank inside it is never
        // trimmed. An unclosed one runs to the end of the text.
        significantEnd = out.text.size();
    };
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            copyQuoted(c);
        } else if (c == '#' || (c == '-' && i + 2 <= n && i + 1 < n && sql[i + 1] == '-' &&
                                (i + 2 == n || static_cast<unsigned char>(sql[i + 2]) <= ' '))) {
            // Two dashes open a comment only before a blank, a control character or the end of the
            // text, so 5--3 stays arithmetic. Comments are copied without moving significantEnd:
            // one in the middle survives, one at the end is cut.
            while (i < n && sql[i] != '\n')
                out.text += sql[i++];
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            auto end = sql.find("*/", i + 2);
            std::size_t stop = end == std::string_view::npos ? n : end + 2;
            out.text.append(sql.substr(i, stop - i));
            i = stop;
        } else if (c == ':' && i + 1 < n && sql[i + 1] == ':') {
            // A doubled colon is the escape for a literal one: a::b becomes a:b and adds no
            // parameter.
            out.text += ':';
            i += 2;
            significantEnd = out.text.size();
        } else if (c == ':' && i + 1 < n && IsNameChar(static_cast<unsigned char>(sql[i + 1]))) {
            std::size_t start = ++i;
            while (i < n && IsNameChar(static_cast<unsigned char>(sql[i])))
                ++i;
            std::string name(sql.substr(start, i - start));
            int index = -1;
            for (std::size_t k = 0; k < out.names.size(); ++k)
                if (rtl::SameText(out.names[k], name)) {
                    index = static_cast<int>(k);
                    break;
                }
            if (index < 0) {
                index = static_cast<int>(out.names.size());
                out.names.push_back(std::move(name));
            }
            // One entry per ?, pointing into `names`. "a = :Id OR b = :id OR c = :Nome" gives
            // names Id, Nome and marks 0, 0, 1, so one value can be bound at several places.
            out.marks.push_back(index);
            out.text += '?';
            significantEnd = out.text.size();
        } else {
            // A colon not followed by a name character also lands here, so @n := 1 passes through
            // unchanged.
            out.text += c;
            ++i;
            if (c != ';' && static_cast<unsigned char>(c) > ' ')
                significantEnd = out.text.size();
        }
    }
    // Drop trailing semicolons and blanks (comments after them go too).
    out.text.resize(significantEnd);
    return out;
}

void AssignParams(TParams& params, const TParamValues& values)
{
    // An unknown name throws, and the values before it in the list stay assigned.
    for (const TParamValue& v : values)
        params.ParamByName(v.Name).SetValue(v.Value);
}

std::shared_ptr<const PreparedText> PreprocessedSql(const std::string& sql)
{
    // A small cache per thread, emptied when full: no lock, and a text met again is one look-up.
    constexpr std::size_t kMaxTexts = 256;
    thread_local std::unordered_map<std::string, std::shared_ptr<const PreparedText>> cache;
    if (auto it = cache.find(sql); it != cache.end())
        return it->second;
    auto prepared = std::make_shared<const PreparedText>(PreprocessSql(sql));
    // Emptying the cache does not disturb texts still in use, because each holder shares ownership
    // of its PreparedText.
    if (cache.size() >= kMaxTexts)
        cache.clear();
    cache.emplace(sql, prepared);
    return prepared;
}

} // namespace db
