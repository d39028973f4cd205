// XML data packet: <DATAPACKET Version="2.0"><METADATA><FIELDS>…</FIELDS><PARAMS/></METADATA>
// <ROWDATA><ROW …/></ROWDATA></DATAPACKET>. One attribute per non-blank field; nested datasets as
// child elements holding rows named "ROW" plus the field's name.
#include "platform/data/DataPacketCodec.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace data::packet {

using namespace detail;

namespace {

// ---------------------------------------------------------------- shared

bool IsPlainTextSubType(TFieldType t) { return IsTextBlob(t) || IsWideTextBlob(t); }

// ---------------------------------------------------------------- writing

// Decodes one UTF-8 character; an invalid byte stands for itself (as a Windows-1252 byte would).
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // Moves i past the character just decoded, so a caller's loop needs no increment of its own.
    std::uint32_t cp = 0;
    i = rtl::NextCodePoint(s, i, cp);
    return cp;
}

// Appends straight to the caller's string and holds only a reference to it, so that string must
// outlive the object. Text that may contain markup characters goes through Escaped or Attr; Raw
// copies its argument unchanged and is meant for markup and for names already made valid by
// SafeAttrName.
class XmlOut {
public:
    XmlOut(std::string& s, TXmlEncoding enc) : s_(s), enc_(enc) {}

    // An attribute value; maxChars (>0) cuts the text to that many characters.
    void Escaped(std::string_view v, std::size_t maxChars = 0) {
        // Counts source characters, neither bytes nor output length: an ampersand uses up one of
        // maxChars although it writes five characters. With maxChars at 0 the whole text is
        // written.
        std::size_t chars = 0;
        for (std::size_t i = 0; i < v.size();) {
            if (maxChars && chars == maxChars) break;
            ++chars;
            std::uint32_t cp = NextCodePoint(v, i);
            // Each case continues the outer loop, so a handled character never reaches the tests
            // below. Tab, CR and LF become character references because an XML parser turns the
            // raw characters into spaces inside an attribute value. The backslash has no special
            // meaning in XML, and a parser gives it back unchanged.
            switch (cp) {
            case '&': s_ += "&amp;"; continue;
            case '<': s_ += "&lt;"; continue;
            case '>': s_ += "&gt;"; continue;
            case '"': s_ += "&quot;"; continue;
            case '\'': s_ += "&apos;"; continue;
            case '\r': s_ += "&#013;"; continue;
            case '\n': s_ += "&#010;"; continue;
            case '\t': s_ += "&#009;"; continue;
            case '\\': s_ += "&#092;"; continue;
            }
            // Tab, CR and LF were handled above, so the remaining control characters arrive here.
            // Writing them even as references would make the document ill-formed, so the character
            // is lost and a question mark takes its place.
            if (cp < 0x20 || cp == 0xFFFE || cp == 0xFFFF) { // not representable in XML 1.0
                s_ += '?';
            } else if (cp < 0x80) {
                s_ += static_cast<char>(cp);
            } else if (enc_ == TXmlEncoding::Utf8) {
                rtl::AppendCodePoint(s_, cp);
            } else {
                // Outside UTF-8 mode, characters from 0x80 up become decimal references, for
                // example code point 233 as "&#233;". The output then stays plain ASCII, which is
                // why WriteXml can leave the encoding out of the declaration in that mode.
                s_ += "&#";
                s_ += std::to_string(cp);
                s_ += ';';
            }
        }
    }
    void Raw(std::string_view v) { s_ += v; }
    template <class T> void Number(T v) {
        char buf[64];
        // to_chars ignores the locale, so the decimal separator is a point everywhere, and for a
        // double it gives the shortest text that reads back as the same value. 64 bytes are ample
        // for both a 64-bit integer and such a double.
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s_.append(buf, r.ptr);
    }
    void Attr(std::string_view name, std::string_view value) {
        s_ += ' ';
        s_ += name;
        s_ += "=\"";
        Escaped(value);
        s_ += '"';
    }
    void IntAttr(std::string_view name, long long v) {
        s_ += ' ';
        s_ += name;
        s_ += "=\"";
        Number(v);
        s_ += '"';
    }
    std::string& Str() { return s_; }

private:
    std::string& s_;
    TXmlEncoding enc_;
};

// The writer's plan for one field, worked out once by PlanXml so that the row loop repeats no type
// mapping or name cleaning for each cell. Field points into the caller's field list, which must
// stay in place and unchanged while the plan is in use.
struct XmlField {
    const PacketField* Field = nullptr;
    PacketType Type;
    std::string AttrName;
    std::vector<XmlField> Children;
    // Position among the nested fields of the same level, used to index PacketRow::Details. With
    // the fields integer, nested, string, nested, the two nested ones get 0 and 1.
    std::size_t DetailIndex = 0;
    // The detail count that rows of this nested dataset are checked against when WriteXmlRows
    // descends into them.
    std::size_t ChildDetails = 0;
};

// Turns a field name into a valid ASCII XML name: "Unit Price" becomes "Unit_Price" and "2nd"
// becomes "_2nd". Digits, points and hyphens may not start an XML name, so a leading digit gets an
// underscore before it and a leading point or hyphen is replaced by one. A character outside ASCII
// gives a single underscore, however many bytes it takes.
std::string SafeAttrName(const std::string& name) {
    std::string r;
    for (std::size_t i = 0; i < name.size();) {
        auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                      (!r.empty() && ((c >= '0' && c <= '9') || c == '.' || c == '-'));
            if (!ok && r.empty() && c >= '0' && c <= '9') r += '_';
            r += ok || (c >= '0' && c <= '9') ? static_cast<char>(c) : '_';
            ++i;
        } else {
            NextCodePoint(name, i);
            r += '_';
        }
    }
    // Rows use the attribute RowState for their status, and ReadXmlRows never treats it as a
    // field, so a field of that name has to be written under another one.
    if (r == "RowState") r += '_';
    return r;
}

void PlanXml(const std::vector<PacketField>& fields, std::vector<XmlField>& plan, int depth) {
    if (depth > MaxNesting) Fail("nested datasets too deep");
    // Sized once before the loop, so the reference x and the earlier entries compared below stay
    // valid while the plan is filled.
    plan.resize(fields.size());
    std::size_t details = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        XmlField& x = plan[i];
        x.Field = &fields[i];
        if (fields[i].Name.empty()) Fail("a field has no name");
        x.Type = PacketTypeOf(fields[i]);
        x.AttrName = SafeAttrName(fields[i].Name);
        // Different field names can clean up to the same attribute name, and an element may not
        // carry one attribute twice. With "A B" followed by "A_B", the second field is written as
        // "A_B_2", the number being its position counted from 1.
        for (std::size_t j = 0; j < i; ++j)
            if (plan[j].AttrName == x.AttrName) {
                x.AttrName += '_';
                x.AttrName += std::to_string(i + 1);
            }
        if (fields[i].DataType == ftDataSet) {
            x.DetailIndex = details++;
            PlanXml(fields[i].Fields, x.Children, depth + 1);
            x.ChildDetails = DetailCount(fields[i].Fields);
        }
    }
}

void WriteXmlFields(XmlOut& o, const std::vector<XmlField>& plan) {
    o.Raw("<FIELDS>");
    for (const XmlField& x : plan) {
        const PacketField& f = *x.Field;
        o.Raw("<FIELD");
        o.Attr("attrname", x.AttrName);
        // The real name is written only where cleaning or numbering changed it. ReadXmlFields
        // falls back to attrname for the field name when fieldname is missing.
        if (x.AttrName != f.Name) o.Attr("fieldname", f.Name);
        o.Raw(" fieldtype=\"");
        o.Raw(XmlTypeName(x.Type, f.DataType));
        o.Raw("\"");
        if (f.Attributes & faReadonly) o.Raw(" readonly=\"true\"");
        if (f.Attributes & faRequired) o.Raw(" required=\"true\"");
        if (f.Attributes & faHiddenCol) o.Raw(" hidden=\"true\"");
        if (f.Attributes & faLink) o.Raw(" linkfield=\"true\"");
        if (x.Type.SubType) o.Attr("SUBTYPE", x.Type.SubType);
        if (x.Type.Decimals >= 0) o.IntAttr("DECIMALS", x.Type.Decimals);
        // A binary blob carries no WIDTH here, which tells it from ftVarBytes (same SUBTYPE).
        if (x.Type.Kind == ValueKind::FixedBytes) o.IntAttr("WIDTH", x.Type.MaxBytes);
        else if (x.Type.Width >= 0 && x.Type.Kind != ValueKind::BlobBinary) o.IntAttr("WIDTH", x.Type.Width);
        if (f.DataType == ftDataSet) {
            o.Raw(">");
            WriteXmlFields(o, x.Children);
            o.Raw("<PARAMS/></FIELD>");
        } else {
            o.Raw("/>");
        }
    }
    o.Raw("</FIELDS>");
}

// Pads with leading zeros to at least the given width, so 7 at width 3 gives "007". A longer
// number is written in full, not cut.
void Pad(std::string& s, long long v, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*lld", width, v);
    s += buf;
}

void AppendDate(std::string& s, std::int64_t ms) {
    int y, m, d;
    // The whole-day part of ms is the day number counted from 0001-01-01 = 1, so day 693594 is
    // written as 18991230.
    CivilFromDays(ms / MSecsPerDay, y, m, d);
    Pad(s, y, 4);
    Pad(s, m, 2);
    Pad(s, d, 2);
}

void AppendTime(std::string& s, std::int64_t ms) {
    // Drops the day part, so the same ms value can be passed to AppendDate and AppendTime.
    // 47,109,250 ms gives "13:05:09250": the milliseconds follow the seconds without a separator,
    // and ParseXmlTime expects just that form of 11 characters.
    std::int64_t t = ms % MSecsPerDay;
    Pad(s, t / 3600000, 2);
    s += ':';
    Pad(s, t / 60000 % 60, 2);
    s += ':';
    Pad(s, t / 1000 % 60, 2);
    Pad(s, t % 1000, 3);
}

double DateOf(const rtl::Variant& v) {
    // A variant that already holds a date is read directly; other kinds go through the variant's
    // own conversion.
    if (const auto* p = v.Get<rtl::TDateTime>()) return p->Value;
    return v.AsDateTime().Value;
}

// The text of one value in its XML form.
void XmlValue(XmlOut& o, const XmlField& x, const rtl::Variant& v, std::string& scratch) {
    const PacketField& f = *x.Field;
    // This is the same string that o writes to, so direct appends and calls on o can be mixed and
    // still come out in order.
    std::string& s = o.Str();
    switch (x.Type.Kind) {
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
    case ValueKind::UInt64: {
        std::int64_t i;
        if (const auto* p = v.Get<std::int32_t>()) i = *p;
        else if (const auto* q = v.Get<std::int64_t>()) i = *q;
        else i = v.AsInt64();
        o.Number(i);
        break;
    }
    case ValueKind::Bool: {
        bool b;
        if (const auto* p = v.Get<bool>()) b = *p;
        else b = v.AsBoolean();
        s += b ? "TRUE" : "FALSE";
        break;
    }
    case ValueKind::Float: {
        double d;
        if (const auto* p = v.Get<double>()) d = *p;
        else d = v.AsFloat();
        // Infinity and NaN are stopped here because to_chars would write them as words, which
        // ParseXmlValue refuses when the packet is read back.
        if (!std::isfinite(d)) throw rtl::EDatabaseError("Invalid float value for field '" + f.Name + "'");
        o.Number(d);
        break;
    }
    case ValueKind::Currency:
    case ValueKind::Bcd:
    case ValueKind::FmtBcd: {
        Decimal d;
        if (!DecimalFromVariant(v, d))
            throw rtl::EDatabaseError("'" + v.AsString() + "' is not a valid value for field '" + f.Name + "'");
        // Fixed-point fields are filled up to their declared number of decimals, so 12.5 with two
        // decimals is written as "12.50". A currency value asks for no minimum and stays "12.5".
        NormaliseDecimal(d, x.Type.Kind == ValueKind::Currency ? 0 : x.Type.Decimals);
        s += DecimalToText(d);
        break;
    }
    case ValueKind::Date: AppendDate(s, DateTimeToMSecs(DateOf(v))); break;
    case ValueKind::Time: AppendTime(s, DateTimeToMSecs(DateOf(v))); break;
    case ValueKind::TimeStamp:
    case ValueKind::DateTime16: {
        std::int64_t ms = DateTimeToMSecs(DateOf(v));
        AppendDate(s, ms);
        // A value at exactly midnight is written as the date alone. The reader takes a missing
        // time part as zero, so nothing is lost.
        if (ms % MSecsPerDay != 0) {
            s += 'T';
            AppendTime(s, ms);
        }
        break;
    }
    case ValueKind::AnsiString:
    case ValueKind::WideString: {
        // Width is in bytes, and a wide string uses two per UTF-16 unit, so a width of 40 allows
        // 20 characters there but 40 in an ANSI string. A field without a positive width gets 0,
        // which Escaped takes as no limit.
        std::size_t maxChars = x.Type.Width > 0
                                   ? static_cast<std::size_t>(x.Type.Kind == ValueKind::WideString ? x.Type.Width / 2
                                                                                                    : x.Type.Width)
                                   : 0;
        o.Escaped(TextOf(v, scratch), maxChars);
        break;
    }
    case ValueKind::FixedBytes:
    case ValueKind::VarBytes:
    case ValueKind::BlobBinary:
    case ValueKind::BlobAnsi:
    case ValueKind::BlobWide: {
        if (IsPlainTextSubType(f.DataType) && !v.Get<rtl::TBytes>()) {
            o.Escaped(TextOf(v, scratch));
            break;
        }
        // A view onto the variant's own bytes or text, or onto scratch when the text had to be
        // built, so large values are not copied before encoding. It must not be used after scratch
        // is changed.
        std::string_view raw;
        if (const auto* b = v.Get<rtl::TBytes>())
            raw = std::string_view(reinterpret_cast<const char*>(b->data()), b->size());
        else
            raw = TextOf(v, scratch);
        if (x.Type.Kind == ValueKind::FixedBytes || x.Type.Kind == ValueKind::VarBytes)
            raw = raw.substr(0, x.Type.MaxBytes);
        // Short fixed-size values are filled with zero bytes to the full width before encoding: 3
        // bytes in a field of 8 become 8 bytes, written as 12 Base64 characters. Longer values
        // were already cut just above.
        if (x.Type.Kind == ValueKind::FixedBytes && raw.size() < x.Type.MaxBytes) {
            std::string padded(raw);
            padded.resize(x.Type.MaxBytes, '\0');
            rtl::AppendBase64(s, padded.data(), padded.size());
        } else {
            rtl::AppendBase64(s, raw.data(), raw.size());
        }
        break;
    }
    case ValueKind::Nested: break;
    }
}

// Goes over the fields twice for each row. Plain values are attributes and must be written while
// the start tag is open; nested datasets are child elements and can only follow once it is closed.
// The first pass also finds out whether there will be any child, which decides between a
// self-closed tag and a pair.
void WriteXmlRows(XmlOut& o, const std::vector<XmlField>& plan, std::size_t detailCount, const PacketRows& rows,
                  std::string_view rowTag, std::string& scratch) {
    for (const PacketRow& row : rows) {
        if (row.Values.size() != plan.size()) Fail("a row has " + std::to_string(row.Values.size()) + " values for " +
                                                   std::to_string(plan.size()) + " fields");
        // Details may be left empty altogether, which counts as having no nested rows. Otherwise
        // there must be one entry for each nested field, since DetailIndex is used below without a
        // further bounds check.
        if (row.Details.size() != detailCount && !row.Details.empty()) Fail("a row does not match its nested datasets");
        const bool modified = (row.Status & rsModified) != 0;
        o.Raw("<");
        o.Raw(rowTag);
        if (row.Status != rsUnmodified) o.IntAttr("RowState", row.Status);
        bool nested = false;
        for (std::size_t k = 0; k < plan.size(); ++k) {
            const XmlField& x = plan[k];
            const rtl::Variant& v = row.Values[k];
            // In a modified row the value only serves as a mark: anything but Unassigned means the
            // nested dataset was touched, and its element is written even with no rows in it. In
            // other rows the element appears only when there are rows to hold.
            if (x.Type.Kind == ValueKind::Nested) {
                if (!row.Details.empty() && (modified ? !v.IsEmpty() : !row.Details[x.DetailIndex].empty()))
                    nested = true;
                continue;
            }
            // Must come before the blank test below, which is also true for Unassigned. Swapping
            // them would write untouched fields of a modified row as empty attributes, which means
            // changed to blank.
            if (v.IsEmpty() && modified) continue; // not changed
            if (v.IsEmptyOrNull()) {
                if (modified) { // changed to blank
                    o.Raw(" ");
                    o.Raw(x.AttrName);
                    o.Raw("=\"\"");
                }
                // In a row that is not modified, a blank value is simply left out, and the reader
                // fills in Null for the missing attribute.
                continue;
            }
            o.Raw(" ");
            o.Raw(x.AttrName);
            o.Raw("=\"");
            XmlValue(o, x, v, scratch);
            o.Raw("\"");
        }
        if (!nested) {
            o.Raw("/>");
            continue;
        }
        o.Raw(">");
        for (std::size_t k = 0; k < plan.size(); ++k) {
            const XmlField& x = plan[k];
            if (x.Type.Kind != ValueKind::Nested) continue;
            // These two tests repeat the conditions of the first pass. Keep them in step, or an
            // element could be dropped or added against what that pass decided.
            if (modified && row.Values[k].IsEmpty()) continue;
            const PacketRows& detail = row.Details[x.DetailIndex];
            if (detail.empty() && !modified) continue;
            o.Raw("<");
            o.Raw(x.AttrName);
            o.Raw(">");
            // Nested rows are tagged with the field's attribute name, for example "ROWLines" for a
            // field written as "Lines". ReadXmlRows builds the same tag and refuses other elements
            // in that place.
            std::string tag = "ROW" + x.AttrName;
            WriteXmlRows(o, x.Children, x.ChildDetails, detail, tag, scratch);
            o.Raw("</");
            o.Raw(x.AttrName);
            o.Raw(">");
        }
        o.Raw("</");
        o.Raw(rowTag);
        o.Raw(">");
    }
}

// ---------------------------------------------------------------- reading

struct DocFree {
    // Lets a unique_ptr own the parsed document, so it is released when Fail throws halfway
    // through reading as well as on a normal return.
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

std::string_view Name(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

bool IsElement(const xmlNode* n, std::string_view name) {
    return n->type == XML_ELEMENT_NODE && Name(n) == name;
}

// Looks at direct children only and returns the first match, or null when there is none. The
// comparison is case-sensitive, unlike that of attribute names in Attr.
const xmlNode* Child(const xmlNode* parent, std::string_view name) {
    for (const xmlNode* c = parent->children; c; c = c->next)
        if (IsElement(c, name)) return c;
    return nullptr;
}

// The value of an attribute node, without a copy when it is one text node.
std::string_view AttrValue(const xmlAttr* a, std::string& scratch) {
    const xmlNode* c = a->children;
    // libxml2 gives an attribute with an empty value no child nodes at all.
    if (!c) return {};
    if (c->type == XML_TEXT_NODE && !c->next && c->content) return reinterpret_cast<const char*>(c->content);
    // Several nodes have to be joined into a newly allocated string. It is copied to scratch and
    // freed, so the returned view holds only until scratch is next changed; a failed allocation
    // reads as an empty value.
    xmlChar* s = xmlNodeListGetString(a->doc, c, 1);
    scratch = s ? reinterpret_cast<const char*>(s) : "";
    xmlFree(s);
    return scratch;
}

// The value of the attribute `name` in whatever case it is spelt ("WIDTH", "width"): writers of the
// format differ. Two spellings of one attribute on one element are refused, naming `owner`.
bool Attr(const xmlNode* n, std::string_view name, std::string& out, std::string_view owner = {}) {
    // The loop carries on after a match, because a second spelling of the same attribute must
    // still be found. When the attribute is missing, out keeps its former content, so callers have
    // to test the result before using it.
    const xmlAttr* found = nullptr;
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        if (!rtl::SameText(reinterpret_cast<const char*>(a->name), name)) continue;
        if (found)
            Fail("attribute " + std::string(name) + " given twice" +
                 (owner.empty() ? std::string() : " in field '" + std::string(owner) + "'"));
        found = a;
    }
    if (!found) return false;
    std::string scratch;
    out = std::string(AttrValue(found, scratch));
    return true;
}

// The SUBTYPE names of the format, in the spelling the reader compares with.
constexpr std::string_view kSubTypes[] = {"Money",     "Autoinc",     "Text",      "WideText",       "Binary",
                                          "Formatted", "Ole",         "Graphics",  "dBASEOle",       "TypedBinary",
                                          "FixedChar", "Guid",        "Reference", "ADTNestedTable", "HMemo",
                                          "HBinary",   "AccessOle"};

// The field's SUBTYPE in its canonical spelling, "" when it has none; a name the format does not
// know is refused rather than read as none.
std::string SubTypeOf(const xmlNode* n, const std::string& field) {
    std::string v;
    if (!Attr(n, "SUBTYPE", v, field) || v.empty()) return {};
    // Returning the table's spelling rather than the packet's lets ReadXmlFields compare subtypes
    // with a plain ==, whatever case the packet used.
    for (std::string_view known : kSubTypes)
        if (rtl::SameText(v, known)) return std::string(known);
    Fail("unsupported SUBTYPE '" + v.substr(0, 40) + "' of field '" + field + "'");
}

bool ToInt(std::string_view s, std::int64_t& v) {
    // The whole text must be the number. An empty text, a leading space or plus sign, trailing
    // characters such as "12 " and values beyond 64 bits are all refused.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The reader's plan for one field. It stands at the same position as its PacketField in the
// parallel fields list, and the name index stores that shared position.
struct XmlReadField {
    ValueKind Kind = ValueKind::Int32;
    TFieldType Type = ftUnknown;
    // Filled in for integer kinds only; ParseXmlValue checks both bounds, inclusive, before it
    // converts.
    std::int64_t Min = 0, Max = 0; // integer range
    std::string AttrName;
    std::vector<XmlReadField> Children;
    std::unordered_map<std::string, std::size_t> Index; // children by attribute name
    std::size_t DetailIndex = 0;
    std::size_t ChildDetails = 0;
};

[[noreturn]] void BadValue(std::string_view value, const std::string& field) {
    std::string shown(value.substr(0, 40));
    Fail("invalid value '" + shown + "' of field '" + field + "'");
}

// Extends fields, plan and index together, so that one position means the same field in all three.
// ReadXmlRows relies on this. Elements other than FIELD are passed over.
void ReadXmlFields(const xmlNode* fieldsNode, std::vector<PacketField>& fields, std::vector<XmlReadField>& plan,
                   std::unordered_map<std::string, std::size_t>& index, int depth) {
    if (depth > MaxNesting) Fail("nested datasets too deep");
    std::size_t details = 0;
    for (const xmlNode* n = fieldsNode->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (Name(n) != "FIELD") continue;
        PacketField f;
        XmlReadField rf;
        std::string fieldType, v;
        // Read before everything else, because the error messages for the other attributes name
        // the field by it.
        if (!Attr(n, "attrname", rf.AttrName) || rf.AttrName.empty()) Fail("a FIELD has no attrname");
        if (!Attr(n, "fieldtype", fieldType, rf.AttrName)) Fail("field '" + rf.AttrName + "' has no fieldtype");
        f.Name = rf.AttrName;
        // The packet's field takes the real name, while plan and index keep attrname, since that
        // is what the rows use.
        if (Attr(n, "fieldname", v, rf.AttrName) && !v.empty()) f.Name = v;
        // Type names are compared without case: "dateTime" and "datetime" are one type.
        const std::string type = rtl::LowerCase(fieldType);
        // Both stay 0 when the attribute is missing. The upper limit on WIDTH makes the later
        // casts to int fit.
        std::int64_t width = 0, decimals = 0;
        if (Attr(n, "WIDTH", v, f.Name) && (!ToInt(v, width) || width < 0 || width > 0x7FFFFFFF))
            Fail("invalid WIDTH of field '" + f.Name + "'");
        if (Attr(n, "DECIMALS", v, f.Name) && (!ToInt(v, decimals) || decimals < 0 || decimals > 63))
            Fail("invalid DECIMALS of field '" + f.Name + "'");
        const std::string subType = SubTypeOf(n, f.Name);
        // A missing attribute leaves the bit unset, and "true" or "false" is accepted in any case.
        // Other texts, the empty one included, are an error rather than false.
        auto flag = [&](const char* name, std::uint16_t attribute) {
            if (!Attr(n, name, v, f.Name)) return;
            if (rtl::SameText(v, "true")) f.Attributes |= attribute;
            else if (!rtl::SameText(v, "false")) Fail("invalid " + std::string(name) + " of field '" + f.Name + "'");
        };
        flag("readonly", faReadonly);
        flag("required", faRequired);
        flag("hidden", faHiddenCol);
        flag("linkfield", faLink);

        auto integer = [&](TFieldType t, ValueKind k, std::int64_t lo, std::int64_t hi) {
            f.DataType = t;
            rf.Kind = k;
            rf.Min = lo;
            rf.Max = hi;
        };
        // Sets the field type, the value kind and the accepted range together. Unsigned 64-bit
        // fields stop at the signed maximum, because values pass through a signed 64-bit integer;
        // a larger number fails in ToInt and is reported as invalid.
        if (type == "i1") integer(ftShortint, ValueKind::Int8, -128, 127);
        else if (type == "i2") integer(ftSmallint, ValueKind::Int16, -32768, 32767);
        else if (type == "i4") integer(subType == "Autoinc" ? ftAutoInc : ftInteger, ValueKind::Int32, INT32_MIN, INT32_MAX);
        else if (type == "i8") integer(ftLargeint, ValueKind::Int64, INT64_MIN, INT64_MAX);
        else if (type == "ui1") integer(ftByte, ValueKind::UInt8, 0, 255);
        else if (type == "ui2") integer(ftWord, ValueKind::UInt16, 0, 65535);
        else if (type == "ui4") integer(ftLongWord, ValueKind::UInt32, 0, UINT32_MAX);
        else if (type == "ui8") integer(ftLargeint, ValueKind::UInt64, 0, INT64_MAX);
        else if (type == "boolean") { f.DataType = ftBoolean; rf.Kind = ValueKind::Bool; }
        else if (type == "r4") { f.DataType = ftSingle; rf.Kind = ValueKind::Float; }
        else if (type == "r8") {
            f.DataType = subType == "Money" ? ftCurrency : ftFloat;
            rf.Kind = f.DataType == ftCurrency ? ValueKind::Currency : ValueKind::Float;
        } else if (type == "fixed" || type == "fixedfmt") {
            f.DataType = type == "fixed" ? ftBCD : ftFMTBcd;
            rf.Kind = type == "fixed" ? ValueKind::Bcd : ValueKind::FmtBcd;
            // For decimal types WIDTH carries the precision and DECIMALS the number of places,
            // which the field keeps in Size.
            f.Precision = static_cast<int>(width);
            f.Size = static_cast<int>(decimals);
        } else if (type == "date") { f.DataType = ftDate; rf.Kind = ValueKind::Date; }
        else if (type == "time") { f.DataType = ftTime; rf.Kind = ValueKind::Time; }
        else if (type == "datetime") { f.DataType = ftDateTime; rf.Kind = ValueKind::TimeStamp; }
        else if (type == "sqldatetime") { f.DataType = ftTimeStamp; rf.Kind = ValueKind::DateTime16; }
        else if (type == "string") {
            f.DataType = subType == "Guid" ? ftGuid : subType == "FixedChar" ? ftFixedChar : ftString;
            f.Size = static_cast<int>(width);
            rf.Kind = ValueKind::AnsiString;
        } else if (type == "string.uni") {
            f.DataType = subType == "FixedChar" ? ftFixedWideChar : ftWideString;
            // WIDTH is given in bytes and Size in UTF-16 units, so a WIDTH of 40 gives a Size of
            // 20. XmlValue halves the width in the same way.
            f.Size = static_cast<int>(width / 2);
            rf.Kind = ValueKind::WideString;
        } else if (type == "bin.hex") {
            // WIDTH and SUBTYPE together pick the kind: a width without a subtype means fixed
            // bytes, a width with "Binary" means varying bytes, and everything else is a blob.
            // "Binary" without a width is therefore a blob, matching what WriteXmlFields leaves
            // out. Despite the type name, byte values are read as Base64.
            if (subType.empty() && width > 0) {
                f.DataType = ftBytes;
                rf.Kind = ValueKind::FixedBytes;
            } else if (subType == "Binary" && width > 0) {
                f.DataType = ftVarBytes;
                rf.Kind = ValueKind::VarBytes;
            } else {
                f.DataType = BlobFieldType(subType);
                rf.Kind = IsTextBlob(f.DataType)       ? ValueKind::BlobAnsi
                          : IsWideTextBlob(f.DataType) ? ValueKind::BlobWide
                                                       : ValueKind::BlobBinary;
            }
            f.Size = static_cast<int>(width);
        } else if (type == "nested") {
            f.DataType = ftDataSet;
            rf.Kind = ValueKind::Nested;
            // Numbers the nested fields of this level in the order they appear, as PlanXml does,
            // and gives each its slot in a row's Details.
            rf.DetailIndex = details++;
            const xmlNode* childFields = Child(n, "FIELDS");
            if (!childFields) Fail("nested field '" + f.Name + "' has no FIELDS");
            ReadXmlFields(childFields, f.Fields, rf.Children, rf.Index, depth + 1);
            if (f.Fields.empty()) Fail("nested field '" + f.Name + "' has no fields");
            rf.ChildDetails = DetailCount(f.Fields);
        } else {
            Fail("unsupported fieldtype '" + fieldType.substr(0, 40) + "' of field '" + f.Name + "'");
        }
        rf.Type = f.DataType;
        // plan.size() is the position this field is about to take, so the index entry must be made
        // before the push_back calls. It must also come before rf is moved from, as the name is
        // still needed.
        if (!index.emplace(rf.AttrName, plan.size()).second) Fail("duplicate field '" + rf.AttrName + "'");
        fields.push_back(std::move(f));
        plan.push_back(std::move(rf));
    }
}

bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
    // A text that is too short gives false instead of a read past its end. On failure out may
    // already have been changed.
    if (at + n > s.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

bool ParseXmlDate(std::string_view s, std::int64_t& day) {
    int y, m, d;
    // Looks only at the first eight characters, so callers check the length themselves.
    if (!Digits(s, 0, 4, y) || !Digits(s, 4, 2, m) || !Digits(s, 6, 2, d)) return false;
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    // Converting to a day number and back catches days the month does not have: 30 February passes
    // the simple range test but comes back with another month and day.
    day = DaysFromCivil(y, m, d);
    int cy, cm, cd;
    CivilFromDays(day, cy, cm, cd);
    return cm == m && cd == d;
}

bool ParseXmlTime(std::string_view s, std::int64_t& ms) {
    int h, n, sec, milli = 0;
    // The length test comes first, so the separators at positions 2 and 5 can be read without a
    // bounds check.
    if (s.size() != 8 && s.size() != 11) return false;
    if (!Digits(s, 0, 2, h) || s[2] != ':' || !Digits(s, 3, 2, n) || s[5] != ':' || !Digits(s, 6, 2, sec)) return false;
    if (s.size() == 11 && !Digits(s, 8, 3, milli)) return false;
    if (h > 23 || n > 59 || sec > 59) return false;
    // "13:05:09250" gives ((13 * 60 + 5) * 60 + 9) * 1000 + 250 = 47,109,250. The 60LL makes the
    // whole calculation 64-bit.
    ms = ((h * 60LL + n) * 60 + sec) * 1000 + milli;
    return true;
}

// Turns one attribute text into a variant or ends in BadValue, which does not return, so the lines
// after each check can rely on a parsed value. The result holds its own copy of texts and bytes
// and does not depend on the view passed in.
rtl::Variant ParseXmlValue(std::string_view s, const XmlReadField& rf, const PacketField& f) {
    switch (rf.Kind) {
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::UInt8:
    case ValueKind::UInt16:
    case ValueKind::UInt32:
    case ValueKind::UInt64: {
        std::int64_t v;
        if (!ToInt(s, v) || v < rf.Min || v > rf.Max) BadValue(s, f.Name);
        // Unsigned 32-bit values are returned as 64-bit because their upper half, up to
        // 4,294,967,295, does not fit an int.
        if (rf.Kind == ValueKind::Int64 || rf.Kind == ValueKind::UInt64 || rf.Kind == ValueKind::UInt32)
            return rtl::Variant(static_cast<long long>(v));
        return rtl::Variant(static_cast<int>(v));
    }
    case ValueKind::Bool:
        if (rtl::SameText(s, "TRUE")) return rtl::Variant(true);
        if (rtl::SameText(s, "FALSE")) return rtl::Variant(false);
        BadValue(s, f.Name);
    case ValueKind::Float: {
        double d;
        auto r = std::from_chars(s.data(), s.data() + s.size(), d);
        // from_chars also accepts words such as "inf" and "nan", so a separate finite test is
        // needed besides the one for leftover characters.
        if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(d)) BadValue(s, f.Name);
        return rtl::Variant(d);
    }
    case ValueKind::Currency:
    case ValueKind::Bcd:
    case ValueKind::FmtBcd: {
        Decimal d;
        // ParseDecimal takes a comma as a decimal separator too, but in the packet only the point
        // is valid, so "12,5" is refused before it gets there.
        if (s.find(',') != std::string_view::npos || !ParseDecimal(s, d)) BadValue(s, f.Name);
        rtl::Variant v = DecimalToVariant(d);
        // DecimalToVariant returns Double when the value does not fit Currency exactly. A currency
        // field still has to yield Currency, so such a value is converted after a range check; the
        // negated condition would refuse NaN as well. BCD fields keep whichever of the two kinds
        // they got.
        if (rf.Kind == ValueKind::Currency && !v.Get<rtl::Currency>()) {
            double x = *v.Get<double>();
            if (!(x > -922337203685477.0 && x < 922337203685477.0)) BadValue(s, f.Name);
            return rtl::Variant(rtl::Currency(x));
        }
        return v;
    }
    case ValueKind::Date: {
        std::int64_t day;
        // The exact length is required here because ParseXmlDate ignores what follows the eighth
        // character.
        if (s.size() != 8 || !ParseXmlDate(s, day)) BadValue(s, f.Name);
        return rtl::Variant(rtl::TDateTime(MSecsToDateTime(day * MSecsPerDay)));
    }
    case ValueKind::Time: {
        std::int64_t ms;
        if (!ParseXmlTime(s, ms)) BadValue(s, f.Name);
        // A time is the bare fraction of a day without a date: 06:00:00 is 21,600,000 ms, or 0.25.
        return rtl::Variant(rtl::TDateTime(static_cast<double>(ms) / static_cast<double>(MSecsPerDay)));
    }
    case ValueKind::TimeStamp:
    case ValueKind::DateTime16: {
        std::int64_t day, ms = 0;
        if (s.size() < 8 || !ParseXmlDate(s.substr(0, 8), day)) BadValue(s, f.Name);
        // Anything after the date must be a "T" and a complete time. With eight characters ms
        // keeps its 0, so the result is midnight.
        if (s.size() > 8 && (s[8] != 'T' || !ParseXmlTime(s.substr(9), ms))) BadValue(s, f.Name);
        return rtl::Variant(rtl::TDateTime(MSecsToDateTime(day * MSecsPerDay + ms)));
    }
    case ValueKind::AnsiString:
    case ValueKind::WideString: return rtl::Variant(std::string(s));
    case ValueKind::FixedBytes:
    case ValueKind::VarBytes:
    case ValueKind::BlobBinary:
    case ValueKind::BlobAnsi:
    case ValueKind::BlobWide: {
        if (IsPlainTextSubType(rf.Type)) return rtl::Variant(std::string(s));
        std::string b;
        if (!rtl::DecodeBase64(s, b)) BadValue(s, f.Name);
        return rtl::Variant(rtl::TBytes(b.begin(), b.end()));
    }
    case ValueKind::Nested: break;
    }
    return rtl::Null;
}

bool IsTextKind(ValueKind k) { return k == ValueKind::AnsiString || k == ValueKind::WideString; }

void ReadXmlRows(const xmlNode* parent, std::string_view rowTag, const std::vector<PacketField>& fields,
                 const std::vector<XmlReadField>& plan, const std::unordered_map<std::string, std::size_t>& index,
                 std::size_t detailCount, PacketRows& rows, int depth) {
    if (depth > MaxNesting) Fail("nested datasets too deep");
    std::string scratch;
    for (const xmlNode* n = parent->children; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (Name(n) != rowTag) Fail("unexpected element <" + std::string(Name(n)).substr(0, 40) + ">");
        PacketRow row;
        // The status is looked up in a pass of its own, because it decides what missing and empty
        // attributes mean and may stand after the field attributes.
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            if (std::string_view(reinterpret_cast<const char*>(a->name)) != "RowState") continue;
            std::int64_t st;
            // The range check makes the value fit the one-byte status it is cast to below.
            if (!ToInt(AttrValue(a, scratch), st) || st < 0 || st > 255) Fail("invalid RowState");
            row.Status = static_cast<std::uint8_t>(st);
        }
        const bool modified = (row.Status & rsModified) != 0;
        // In a modified row a field without an attribute was not changed and stays Unassigned; in
        // other rows it is blank and becomes Null. The attributes read below then overwrite these
        // defaults.
        row.Values.assign(plan.size(), modified ? rtl::Unassigned : rtl::Null);
        // Sized up front so that DetailIndex is valid for each nested field, including those with
        // no element in this row.
        if (detailCount) row.Details.resize(detailCount);
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            std::string name(reinterpret_cast<const char*>(a->name));
            if (name == "RowState") continue;
            auto it = index.find(name);
            // Unknown attributes are skipped, whereas unknown elements inside a row are an error.
            if (it == index.end()) continue; // not a field of this packet
            const XmlReadField& rf = plan[it->second];
            if (rf.Kind == ValueKind::Nested) continue;
            std::string_view v = AttrValue(a, scratch);
            // An empty attribute means blank in a modified row. In other rows it means blank for
            // non-text kinds, while a string field falls through and gets an empty text, which
            // keeps it apart from the Null of a missing attribute.
            if (v.empty() && (modified || !IsTextKind(rf.Kind))) {
                row.Values[it->second] = rtl::Null;
                continue;
            }
            row.Values[it->second] = ParseXmlValue(v, rf, fields[it->second]);
        }
        for (std::size_t k = 0; k < plan.size(); ++k)
            if (plan[k].Kind == ValueKind::Nested && !modified) row.Values[k] = rtl::Null;
        for (const xmlNode* c = n->children; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE) continue;
            auto it = index.find(std::string(Name(c)));
            if (it == index.end() || plan[it->second].Kind != ValueKind::Nested)
                Fail("unexpected element <" + std::string(Name(c)).substr(0, 40) + ">");
            const XmlReadField& rf = plan[it->second];
            // Null marks the nested dataset as present. In a modified row this differs from the
            // Unassigned of an untouched one, and WriteXmlRows tests that difference.
            row.Values[it->second] = rtl::Null;
            // Rows are added to the detail list, so if the element occurs twice in one row, the
            // rows of both end up in the same list.
            ReadXmlRows(c, "ROW" + rf.AttrName, fields[it->second].Fields, rf.Children, rf.Index, rf.ChildDetails,
                        row.Details[rf.DetailIndex], depth + 1);
        }
        rows.push_back(std::move(row));
    }
}

// Text without a BOM or an encoding declaration is in the client's ANSI code page.
bool DeclaresEncoding(std::string_view xml) {
    // Recognises the byte order marks of UTF-8 and of UTF-16 in both byte orders.
    if (xml.substr(0, 3) == "\xEF\xBB\xBF" || xml.substr(0, 2) == "\xFF\xFE" || xml.substr(0, 2) == "\xFE\xFF")
        return true;
    if (xml.substr(0, 5) != "<?xml") return false;
    // The search for "encoding" ends at the close of the declaration, so the same word further on
    // in the data does not count.
    auto end = xml.find("?>");
    if (end == std::string_view::npos) return false;
    return xml.substr(0, end).find("encoding") != std::string_view::npos;
}

// Makes sure xmlInitParser runs once, before the first parse, even when several threads call
// ReadXml at the same time.
std::once_flag xmlInitOnce;

} // namespace

std::string WriteXml(const DataPacket& packet, TXmlEncoding encoding) {
    return WriteXml(packet.Fields, packet.Rows, packet.Delta, encoding);
}

std::string WriteXml(const std::vector<PacketField>& fields, const PacketRows& rows, bool delta,
                     TXmlEncoding encoding) {
    std::vector<XmlField> plan;
    PlanXml(fields, plan, 0);
    if (plan.empty()) Fail("a packet needs at least one field");
    std::string s;
    // Only an estimate of the final size, to save reallocations; the string still grows when
    // values are longer.
    s.reserve(256 + rows.size() * plan.size() * 12);
    XmlOut o(s, encoding);
    o.Raw(encoding == TXmlEncoding::Utf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                         : "<?xml version=\"1.0\" standalone=\"yes\"?>");
    o.Raw("  <DATAPACKET Version=\"2.0\"><METADATA>");
    WriteXmlFields(o, plan);
    o.Raw(delta ? "<PARAMS DATASET_DELTA=\"1\"/>" : "<PARAMS/>");
    o.Raw("</METADATA><ROWDATA>");
    // One buffer shared by all rows and levels, so texts that need converting can reuse its
    // memory.
    std::string scratch;
    WriteXmlRows(o, plan, DetailCount(fields), rows, "ROW", scratch);
    o.Raw("</ROWDATA></DATAPACKET>");
    return s;
}

DataPacket ReadXml(std::string_view xml) {
    if (xml.empty()) Fail("empty packet");
    // xmlReadMemory takes the length as an int, so larger input is refused before the cast.
    if (xml.size() > 0x7FFFFFFF) Fail("packet too large");
    std::call_once(xmlInitOnce, [] { xmlInitParser(); });
    // Declared outside the block because xml may be pointed at it and is still read by the parser
    // afterwards.
    std::string converted;
    // A parser takes undeclared XML as UTF-8 and would reject or misread single Windows-1252
    // bytes. Pure ASCII is the same in both encodings, so the conversion is skipped for it.
    if (!DeclaresEncoding(xml) && !std::all_of(xml.begin(), xml.end(), [](char c) { return (c & 0x80) == 0; })) {
        converted = rtl::Win1252ToUtf8(xml);
        xml = converted;
    }
    // The parser may not use the network and prints no messages of its own. A document that is not
    // well-formed gives null, which becomes an exception on the next line.
    std::unique_ptr<xmlDoc, DocFree> doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) Fail("not a data packet (neither binary nor well-formed XML)");
    if (doc->intSubset) Fail("document type declarations are not accepted");
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    if (!root || !IsElement(root, "DATAPACKET")) Fail("the XML is not a DATAPACKET");
    const xmlNode* meta = Child(root, "METADATA");
    const xmlNode* fieldsNode = meta ? Child(meta, "FIELDS") : nullptr;
    if (!fieldsNode) Fail("DATAPACKET without METADATA/FIELDS");

    DataPacket packet;
    std::vector<XmlReadField> plan;
    std::unordered_map<std::string, std::size_t> index;
    ReadXmlFields(fieldsNode, packet.Fields, plan, index, 0);
    if (packet.Fields.empty()) Fail("packet without fields");
    // PARAMS is optional, and only the exact value "1" makes the packet a delta.
    if (const xmlNode* params = Child(meta, "PARAMS")) {
        std::string v;
        if (Attr(params, "DATASET_DELTA", v)) packet.Delta = v == "1";
    }
    // A packet without ROWDATA is accepted and has fields but no rows. The fields must have been
    // read by now, because plan and index drive the reading of the rows.
    if (const xmlNode* rowData = Child(root, "ROWDATA"))
        ReadXmlRows(rowData, "ROW", packet.Fields, plan, index, DetailCount(packet.Fields), packet.Rows, 0);
    return packet;
}

} // namespace data::packet
