/*
 * Maps dataset field definitions to packet types and converts the values those types carry:
 * decimals, dates and text. PacketTypeOf fills a PacketType from a field through small helpers,
 * and XmlTypeName and BlobFieldType turn parts of that description back into names or field types.
 * Decimal values pass through the Decimal struct: a parser or variant reader fills it,
 * NormaliseDecimal fits it to a scale, and the BCD, text and variant functions read it. Dates
 * become day or millisecond counts, and text moves between UTF-8 and Windows-1252 or UTF-16 bytes.
 * Functions share no mutable state and pass results through return values and output parameters.
 */
#include "platform/data/DataPacketCodec.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace data::packet::detail {

// Does not return: callers such as PacketTypeOf go on after the call as if the checked condition
// held.
void Fail(const std::string& what) { throw rtl::EDatabaseError("Invalid data packet: " + what); }

// Counts the nested datasets directly in this list and does not descend into them. Two plain
// fields and one dataset field holding three fields give 1 here, while DescendantCount gives 6.
std::size_t DetailCountImpl(const std::vector<PacketField>& fields) {
    std::size_t n = 0;
    for (const auto& f : fields)
        if (f.DataType == ftDataSet) ++n;
    return n;
}

// Counts fields at every depth: a dataset field counts once for itself and then adds everything
// below it.
std::size_t DescendantCount(const std::vector<PacketField>& fields) {
    std::size_t n = 0;
    for (const auto& f : fields) n += 1 + (f.DataType == ftDataSet ? DescendantCount(f.Fields) : 0);
    return n;
}

namespace {

// The limit is in bytes, not characters, so callers with two-byte text must double the field size
// first. SubType is left alone for the caller to set.
void VaryingText(PacketType& t, std::uint32_t code, long long widthBytes, ValueKind kind) {
    t.Code = code;
    t.Flags = tfVarying;
    t.Kind = kind;
    // Without a declared size the value gets the largest limit, and Width keeps its default so
    // that no width is claimed.
    if (widthBytes <= 0) {
        t.Low = 2;
        t.MaxBytes = 0xFFFF;
        return;
    }
    widthBytes = std::min<long long>(widthBytes, 0xFFFF);
    // Low depends on the capped width: 254 bytes give 1, but 255 already gives 2. A wide field of
    // 127 characters is 254 bytes and takes 1; one of 128 is 256 bytes and takes 2.
    t.Low = widthBytes < 255 ? 1 : 2;
    t.MaxBytes = static_cast<std::uint32_t>(widthBytes);
    t.Width = static_cast<int>(widthBytes);
}

// The declared size goes into Width only. It does not lower MaxBytes, so a blob may be longer than
// its field says.
void Blob(PacketType& t, const char* subType, ValueKind kind, int size) {
    t.Code = pcBytes;
    t.Flags = tfVarying;
    t.Low = 4;
    t.SubType = subType;
    t.Kind = kind;
    t.MaxBytes = 0x7FFFFFFF;
    if (size > 0) t.Width = size;
}

// For these types Low is the byte size of each value. MaxBytes keeps its default unless the caller
// sets it, as the ftBytes case does.
void Fixed(PacketType& t, std::uint32_t code, std::uint32_t size, ValueKind kind) {
    t.Code = code;
    t.Low = size;
    t.Kind = kind;
}

// The field's Precision gives the total digits and its Size the decimals. A missing precision
// takes the maximum, and a larger one is cut to it.
void Bcd(PacketType& t, std::uint32_t code, const PacketField& f, ValueKind kind) {
    int precision = f.Precision > 0 ? std::min(f.Precision, MaxBcdDigits) : MaxBcdDigits;
    int half = (precision + 1) / 2;
    // Rounds the digit bytes up to an even number before the two header bytes are added. Precision
    // 10 needs 5 bytes, which becomes 6, so Low is 8; precision 8 needs 4 and gives 6.
    if (half % 2) ++half;
    t.Code = code;
    t.Low = static_cast<std::uint32_t>(half + 2);
    t.Kind = kind;
    t.Width = precision;
    // Decimals must fit the six bits that EncodeBcd and DecodeBcd use for the places.
    t.Decimals = std::clamp(f.Size, 0, 63);
}

} // namespace

// Low changes meaning with the type: a value size for fixed types, 1, 2 or 4 for varying ones, and
// a field count for nested datasets. Throws EDatabaseError for a field that cannot be described.
// New blob subtypes must also be added to BlobFieldType, or they read back as ftBlob.
PacketType PacketTypeOf(const PacketField& f) {
    PacketType t;
    switch (f.DataType) {
    case ftString: VaryingText(t, pcZString, f.Size, ValueKind::AnsiString); break;
    case ftFixedChar:
        VaryingText(t, pcZString, f.Size, ValueKind::AnsiString);
        t.SubType = "FixedChar";
        break;
    // The field's own Size is ignored here, as the text form has a fixed length.
    case ftGuid:
        VaryingText(t, pcZString, 38, ValueKind::AnsiString);
        t.SubType = "Guid";
        break;
    case ftWideString:
        // Doubling is done in long long so that a large Size cannot overflow int before
        // VaryingText caps it. A negative Size becomes 0 and so means no declared size.
        VaryingText(t, pcUnicode, static_cast<long long>(std::max(f.Size, 0)) * 2, ValueKind::WideString);
        break;
    case ftFixedWideChar:
        VaryingText(t, pcUnicode, static_cast<long long>(std::max(f.Size, 0)) * 2, ValueKind::WideString);
        t.SubType = "FixedChar";
        break;
    case ftShortint: Fixed(t, pcInt, 1, ValueKind::Int8); break;
    case ftSmallint: Fixed(t, pcInt, 2, ValueKind::Int16); break;
    case ftInteger: Fixed(t, pcInt, 4, ValueKind::Int32); break;
    case ftAutoInc:
        Fixed(t, pcInt, 4, ValueKind::Int32);
        t.SubType = "Autoinc";
        break;
    case ftLargeint: Fixed(t, pcInt, 8, ValueKind::Int64); break;
    case ftByte: Fixed(t, pcUInt, 1, ValueKind::UInt8); break;
    case ftWord: Fixed(t, pcUInt, 2, ValueKind::UInt16); break;
    case ftLongWord: Fixed(t, pcUInt, 4, ValueKind::UInt32); break;
    case ftBoolean: Fixed(t, pcBool, 2, ValueKind::Bool); break;
    // Single and extended travel as 8-byte floats: every client opens those (the packet's own
    // single and 10-byte forms are not read alike by all client versions).
    case ftFloat:
    case ftSingle:
    case ftExtended: Fixed(t, pcFloat, 8, ValueKind::Float); break;
    case ftCurrency:
        Fixed(t, pcFloat, 8, ValueKind::Currency);
        t.SubType = "Money";
        break;
    case ftBCD: Bcd(t, pcBcd, f, ValueKind::Bcd); break;
    case ftFMTBcd: Bcd(t, pcFmtBcd, f, ValueKind::FmtBcd); break;
    case ftDate: Fixed(t, pcDate, 4, ValueKind::Date); break;
    case ftTime: Fixed(t, pcTime, 4, ValueKind::Time); break;
    // The names cross over: ftDateTime uses the 8-byte pcTimeStamp, while ftTimeStamp uses the
    // 16-byte pcDateTime.
    case ftDateTime: Fixed(t, pcTimeStamp, 8, ValueKind::TimeStamp); break;
    case ftTimeStamp: Fixed(t, pcDateTime, 16, ValueKind::DateTime16); break;
    case ftBytes:
        // Every value of this type has exactly the declared size, so there is no usable default
        // for a missing one.
        if (f.Size <= 0 || f.Size > 0xFFFF) Fail("field '" + f.Name + "' of type ftBytes needs a size of 1 to 65535");
        Fixed(t, pcBytes, static_cast<std::uint32_t>(f.Size), ValueKind::FixedBytes);
        t.MaxBytes = static_cast<std::uint32_t>(f.Size);
        break;
    case ftVarBytes:
        t.Code = pcBytes;
        t.Flags = tfVarying;
        t.Low = 2;
        t.SubType = "Binary";
        t.Kind = ValueKind::VarBytes;
        // A missing size becomes 65535 and a larger one is capped to it. Unlike VaryingText, this
        // case sets Width even when no size was declared.
        t.MaxBytes = f.Size > 0 ? static_cast<std::uint32_t>(std::min(f.Size, 0xFFFF)) : 0xFFFF;
        t.Width = static_cast<int>(t.MaxBytes);
        break;
    case ftBlob: Blob(t, "Binary", ValueKind::BlobBinary, f.Size); break;
    case ftMemo: Blob(t, "Text", ValueKind::BlobAnsi, f.Size); break;
    case ftWideMemo: Blob(t, "WideText", ValueKind::BlobWide, f.Size); break;
    case ftFmtMemo: Blob(t, "Formatted", ValueKind::BlobAnsi, f.Size); break;
    case ftGraphic: Blob(t, "Graphics", ValueKind::BlobBinary, f.Size); break;
    case ftParadoxOle: Blob(t, "Ole", ValueKind::BlobBinary, f.Size); break;
    case ftDBaseOle: Blob(t, "dBASEOle", ValueKind::BlobBinary, f.Size); break;
    case ftTypedBinary: Blob(t, "TypedBinary", ValueKind::BlobBinary, f.Size); break;
    case ftOraBlob: Blob(t, "HBinary", ValueKind::BlobBinary, f.Size); break;
    case ftOraClob: Blob(t, "HMemo", ValueKind::BlobAnsi, f.Size); break;
    case ftDataSet: {
        std::size_t n = DescendantCount(f.Fields);
        if (f.Fields.empty()) Fail("nested dataset field '" + f.Name + "' has no fields");
        if (n > 0xFFFF) Fail("too many fields");
        t.Code = pcEmbeddedTable;
        t.Flags = tfPseudo | tfEmbedded;
        // Low carries the number of fields at all depths below this one, not just the direct
        // children, which is why the limit is checked against the recursive count.
        t.Low = static_cast<std::uint32_t>(n);
        t.Kind = ValueKind::Nested;
        break;
    }
    default:
        throw rtl::EDatabaseError(std::string("Field type ") + FieldTypeName(f.DataType) + " of field '" + f.Name +
                                  "' cannot be carried in a data packet");
    }
    return t;
}

// Integer names are picked by byte size, with anything other than 1, 2 or 4 read as 8. Fixed
// bytes, variable bytes and blobs all give "bin.hex", so a reader needs SubType to tell them
// apart. An unknown code gives an empty string.
const char* XmlTypeName(const PacketType& t, TFieldType) {
    switch (t.Code) {
    case pcInt: return t.Low == 1 ? "i1" : t.Low == 2 ? "i2" : t.Low == 4 ? "i4" : "i8";
    case pcUInt: return t.Low == 1 ? "ui1" : t.Low == 2 ? "ui2" : t.Low == 4 ? "ui4" : "ui8";
    case pcBool: return "boolean";
    case pcFloat: return "r8";
    case pcBcd: return "fixed";
    case pcFmtBcd: return "fixedFMT";
    case pcDate: return "date";
    case pcTime: return "time";
    case pcTimeStamp: return "dateTime";
    case pcDateTime: return "SQLdateTime";
    case pcZString: return "string";
    case pcUnicode: return "string.uni";
    case pcBytes: return "bin.hex";
    case pcEmbeddedTable: return "nested";
    }
    return "";
}

// Reverses the subtype names that PacketTypeOf gives to blobs. The match is exact and
// case-sensitive; "Binary" and unknown names both end as ftBlob.
TFieldType BlobFieldType(std::string_view s) {
    if (s == "Text") return ftMemo;
    if (s == "WideText") return ftWideMemo;
    if (s == "Formatted") return ftFmtMemo;
    if (s == "Graphics") return ftGraphic;
    if (s == "Ole") return ftParadoxOle;
    if (s == "dBASEOle") return ftDBaseOle;
    if (s == "TypedBinary") return ftTypedBinary;
    if (s == "HBinary") return ftOraBlob;
    if (s == "HMemo") return ftOraClob;
    return ftBlob;
}

// These are the field types that PacketTypeOf marks as BlobAnsi, so the two lists must change
// together.
bool IsTextBlob(TFieldType t) { return t == ftMemo || t == ftFmtMemo || t == ftOraClob; }
bool IsWideTextBlob(TFieldType t) { return t == ftWideMemo; }

// ---- decimals ----

namespace {

// The largest 64-bit value has 20 digits, so the buffer cannot run out. Sign and Scale are left to
// the caller.
bool DigitsOfUnsigned(std::uint64_t u, Decimal& out) {
    char tmp[24];
    auto r = std::to_chars(tmp, tmp + sizeof tmp, u);
    out.Count = static_cast<int>(r.ptr - tmp);
    std::memcpy(out.Digits, tmp, static_cast<std::size_t>(out.Count));
    return true;
}

} // namespace

// Accepts an optional sign, one decimal mark and an optional exponent, so "+5", ".5" and "5." all
// parse. Returns false for anything else, and out may then be partly filled. On success there is
// at least one digit and Scale is not above Count.
bool ParseDecimal(std::string_view s, Decimal& out) {
    out = Decimal{};
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) out.Negative = s[i++] == '-';
    bool point = false, any = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            any = true;
            // Only zeros before the point are dropped: "007.5" gives digits "75" with scale 1.
            // Zeros after the point must stay, since each one raises Scale.
            if (out.Count == 0 && c == '0' && !point) continue; // leading zeros of the integer part
            if (out.Count >= 64) return false;
            out.Digits[out.Count++] = c;
            if (point) ++out.Scale;
        } else if ((c == '.' || c == ',') && !point) {
            // Point and comma both count as the decimal mark, never as a thousands separator:
            // "1,234" is 1.234, and "1,234.5" fails because the second mark ends the scan with
            // text left over.
            point = true;
        } else {
            break;
        }
    }
    if (!any) return false;
    int exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool neg = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
        std::size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && exponent < 1000) exponent = exponent * 10 + (s[i++] - '0');
        // An exponent mark needs at least one digit after it, so "1e" and "1e-" are refused.
        if (i == start) return false;
        if (neg) exponent = -exponent;
    }
    if (i != s.size()) return false;
    // Apply the exponent by moving the point.
    if (exponent > 0) {
        // A positive exponent first uses up decimals, then appends zeros. 1.5e3 has digits "15"
        // and scale 1: one step clears the scale, and two zeros make "1500".
        int take = std::min(exponent, out.Scale);
        out.Scale -= take;
        exponent -= take;
        if (out.Count + exponent > 64) return false;
        for (; exponent > 0; --exponent) out.Digits[out.Count++] = '0';
    } else if (exponent < 0) {
        // The exponent is negative here, so subtracting it raises the scale: 12e-1 keeps digits
        // "12" and gets scale 1.
        out.Scale -= exponent;
    }
    // Fractional digits beyond the count need leading zeros: 0.05 has digits "5", scale 2.
    if (out.Scale > out.Count) {
        // 5e-2 arrives with digits "5" and scale 2, so one zero is put in front, giving "05".
        // Scale is tested against 64 before the move so that the shifted digits stay inside the
        // array.
        int pad = out.Scale - out.Count;
        if (out.Scale > 64) return false;
        std::memmove(out.Digits + pad, out.Digits, static_cast<std::size_t>(out.Count));
        std::memset(out.Digits, '0', static_cast<std::size_t>(pad));
        out.Count = out.Scale;
    }
    // Zeros skipped before the point leave no digits for input such as "0" or "000", and later
    // code expects at least one.
    if (out.Count == 0) {
        out.Digits[0] = '0';
        out.Count = 1;
    }
    return true;
}

// Integers, currency and strings are converted from their exact digits; other kinds go through
// double. Returns false when a string does not parse or a number is out of range.
bool DecimalFromVariant(const rtl::Variant& v, Decimal& out) {
    out = Decimal{};
    if (const auto* i = v.Get<std::int32_t>()) {
        out.Negative = *i < 0;
        // Negating in unsigned arithmetic gives the right magnitude even for the smallest integer,
        // whose positive value does not fit the signed type.
        return DigitsOfUnsigned(out.Negative ? 0u - static_cast<std::uint64_t>(static_cast<std::int64_t>(*i))
                                             : static_cast<std::uint64_t>(*i),
                                out);
    }
    if (const auto* i = v.Get<std::int64_t>()) {
        out.Negative = *i < 0;
        return DigitsOfUnsigned(out.Negative ? 0u - static_cast<std::uint64_t>(*i) : static_cast<std::uint64_t>(*i),
                                out);
    }
    if (const auto* c = v.Get<rtl::Currency>()) {
        std::int64_t raw = c->Raw();
        out.Negative = raw < 0;
        DigitsOfUnsigned(out.Negative ? 0u - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw), out);
        // Raw currency counts ten-thousandths. A raw value of 5 becomes digits "00005" with scale
        // 4, which is 0.0005.
        if (out.Count < 5) { // at least one integer digit before the four decimals
            int pad = 5 - out.Count;
            std::memmove(out.Digits + pad, out.Digits, static_cast<std::size_t>(out.Count));
            std::memset(out.Digits, '0', static_cast<std::size_t>(pad));
            out.Count = 5;
        }
        out.Scale = 4;
        return true;
    }
    if (const auto* s = v.Get<std::string>()) return ParseDecimal(*s, out);
    double d;
    if (const auto* p = v.Get<double>()) d = *p;
    else d = v.AsFloat();
    if (!std::isfinite(d) || std::fabs(d) >= 1e32) return false;
    char buf[400];
    // Fixed format without a precision writes the shortest digits that read back as the same
    // double, so 0.1 becomes "0.1" and not its long binary expansion.
    auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    if (r.ec != std::errc()) return false;
    return ParseDecimal(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), out);
}

// Moves d towards the wanted scale without changing its value. Only zero decimals are removed, so
// 1.255 at scale 2 stays 1.255: nothing is rounded, and a caller that needs the exact scale must
// check it afterwards. Expects at least one digit and Scale not above Count.
void NormaliseDecimal(Decimal& d, int scale) {
    scale = std::clamp(scale, 0, 63);
    while (d.Scale > scale && d.Digits[d.Count - 1] == '0') {
        --d.Count;
        --d.Scale;
    }
    // Padding stops at 64 digits, so a long number may end with fewer decimals than asked for.
    while (d.Scale < scale && d.Count < 64) {
        d.Digits[d.Count++] = '0';
        ++d.Scale;
    }
    // Strips leading zeros but leaves one digit before the point: digits "0050" with scale 2
    // become "050", which is 0.50.
    int lead = 0;
    while (d.Count - lead - d.Scale > 1 && d.Digits[lead] == '0') ++lead;
    if (lead) {
        std::memmove(d.Digits, d.Digits + lead, static_cast<std::size_t>(d.Count - lead));
        d.Count -= lead;
    }
    if (d.Count == d.Scale) { // "0" before the point
        if (d.Count < 64) {
            std::memmove(d.Digits + 1, d.Digits, static_cast<std::size_t>(d.Count));
            d.Digits[0] = '0';
            ++d.Count;
        }
    }
    // Zero carries no sign, so "-0.00" comes out as plain zero.
    bool zero = std::all_of(d.Digits, d.Digits + d.Count, [](char c) { return c == '0'; });
    if (zero) d.Negative = false;
}

std::string DecimalToText(const Decimal& d) {
    std::string s;
    s.reserve(static_cast<std::size_t>(d.Count) + 3);
    if (d.Negative) s += '-';
    // This is negative when there are more decimals than digits. Digits "5" with scale 3 give -2,
    // so two zeros follow the point and the text is 0.005.
    int intDigits = d.Count - d.Scale;
    if (intDigits <= 0) s += '0';
    else s.append(d.Digits, static_cast<std::size_t>(intDigits));
    if (d.Scale > 0) {
        s += '.';
        if (intDigits < 0) s.append(static_cast<std::size_t>(-intDigits), '0');
        s.append(d.Digits + std::max(intDigits, 0), static_cast<std::size_t>(d.Count - std::max(intDigits, 0)));
    }
    return s;
}

// Gives a Currency when at most four decimals remain and the value fits, and otherwise a double,
// which may lose digits. 12.34 becomes raw 123400, while 0.12345 becomes a double. Trailing zeros
// go first so that 1.500000 still counts as a currency.
rtl::Variant DecimalToVariant(const Decimal& in) {
    Decimal d = in;
    while (d.Scale > 0 && d.Count > 0 && d.Digits[d.Count - 1] == '0') {
        --d.Count;
        --d.Scale;
    }
    if (d.Scale <= 4) {
        // Raw ten-thousandths, with an overflow check.
        unsigned __int128 raw = 0;
        bool fits = true;
        for (int i = 0; i < d.Count && fits; ++i) {
            raw = raw * 10 + static_cast<unsigned>(d.Digits[i] - '0');
            // Testing after each digit keeps raw small enough that the next multiplication by ten
            // cannot overflow 128 bits.
            if (raw > (static_cast<unsigned __int128>(1) << 64)) fits = false;
        }
        for (int i = d.Scale; i < 4 && fits; ++i) {
            raw *= 10;
            if (raw > (static_cast<unsigned __int128>(1) << 64)) fits = false;
        }
        // The negative range of a signed 64-bit value reaches one further than the positive one.
        unsigned __int128 limit = d.Negative ? (static_cast<unsigned __int128>(1) << 63)
                                             : (static_cast<unsigned __int128>(1) << 63) - 1;
        if (fits && raw <= limit) {
            std::int64_t r = d.Negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(raw))
                                        : static_cast<std::int64_t>(raw);
            return rtl::Variant(rtl::Currency::FromRaw(r));
        }
    }
    std::string text = DecimalToText(d);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return rtl::Variant(v);
}

// Layout is a digit count, then a byte with the sign in the top bit and the places in the low six,
// then two digits per byte with the first in the high half. 0.50 gives 02 02 50 in hex, followed
// by zeros. Returns false if the number has too many digits or places; nothing is rounded to make
// it fit.
bool EncodeBcd(const Decimal& in, std::uint8_t out[BcdValueSize]) {
    std::memset(out, 0, BcdValueSize);
    // Drop leading zeros, also the "0" before the point: 0.50 is precision 2, places 2.
    int lead = 0;
    while (lead < in.Count - in.Scale && in.Digits[lead] == '0') ++lead;
    int precision = in.Count - lead;
    if (precision > MaxBcdDigits || in.Scale > 63) return false;
    // Zero is written as a single digit 0, not as a count of 0. The digit byte is already clear.
    if (precision == 0) { // zero without decimals
        out[0] = 1;
        return true;
    }
    out[0] = static_cast<std::uint8_t>(precision);
    bool zero = std::all_of(in.Digits + lead, in.Digits + in.Count, [](char c) { return c == '0'; });
    out[1] = static_cast<std::uint8_t>(((in.Negative && !zero) ? 0x80 : 0) | in.Scale);
    for (int i = 0; i < precision; ++i) {
        auto nib = static_cast<std::uint8_t>(in.Digits[lead + i] - '0');
        // The digits are merged with OR, which relies on the buffer having been cleared at the
        // start.
        out[2 + i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? nib << 4 : nib);
    }
    return true;
}

// Reads the layout EncodeBcd writes and refuses data that breaks it: too many digits, more places
// than digits, or a half byte above 9. The digit count is checked before the loop because it
// bounds the reads from the input.
bool DecodeBcd(const std::uint8_t in[BcdValueSize], Decimal& out) {
    out = Decimal{};
    int precision = in[0];
    int places = in[1] & 0x3F;
    if (in[1] & 0x40) return false; // special values are not numbers
    if (precision > MaxBcdDigits || places > precision) return false;
    for (int i = 0; i < precision; ++i) {
        int nib = (i % 2 == 0) ? in[2 + i / 2] >> 4 : in[2 + i / 2] & 0x0F;
        if (nib > 9) return false;
        out.Digits[out.Count++] = static_cast<char>('0' + nib);
    }
    out.Scale = places;
    out.Negative = (in[1] & 0x80) != 0;
    if (out.Count == 0) {
        out.Digits[0] = '0';
        out.Count = 1;
    }
    // Puts back the "0" before the point that EncodeBcd drops: digits "50" with 2 places become
    // "050". It also clears the sign of a negative zero.
    NormaliseDecimal(out, places);
    return true;
}

// ---- calendar ----

// Packet day numbers count from 0001-01-01 = 1; 1970-01-01 is day 719163.
constexpr std::int64_t kUnixDayNumber = 719163;

// The rtl functions count from 1970-01-01 as day 0, so the offset is added here and taken off
// again in CivilFromDays.
std::int64_t DaysFromCivil(int y, int m, int d) {
    return rtl::DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) + kUnixDayNumber;
}

void CivilFromDays(std::int64_t dayNumber, int& y, int& m, int& d) {
    rtl::CivilFromDays(dayNumber - kUnixDayNumber, y, m, d);
}

// In a date-time the whole part is a signed day and the fraction is a time of day that always runs
// forward. So -1.25 means day -1 plus a quarter of a day, not a quarter day before day -1.
std::int64_t DateTimeToMSecs(double dt) {
    // Days -10^7 .. 10^7 cover every calendar date; beyond that the value is no date.
    if (!std::isfinite(dt) || std::fabs(dt) > 1e7)
        throw rtl::EDatabaseError("Invalid date-time value in a data packet field");
    // Rounds to whole milliseconds before splitting, so a time just short of midnight carries into
    // the next day. The range check above must come first, as converting NaN or a huge double to
    // an integer is undefined.
    auto ms = static_cast<std::int64_t>(std::rint(dt * static_cast<double>(MSecsPerDay)));
    std::int64_t date = DaysBeforeEpoch + ms / MSecsPerDay;
    // Division truncates toward zero, so the day keeps its sign and the time is taken from the
    // magnitude.
    std::int64_t time = (ms < 0 ? -ms : ms) % MSecsPerDay;
    return date * MSecsPerDay + time;
}

// Undoes DateTimeToMSecs: for a negative day the time is subtracted, so day -1 and a quarter day
// give -1.25 again. Day 0 has no sign to keep, so -0.25 goes out and comes back as 0.25.
double MSecsToDateTime(std::int64_t ms) {
    std::int64_t date = ms / MSecsPerDay;
    std::int64_t time = ms % MSecsPerDay;
    if (time < 0) time = -time;
    double r = static_cast<double>(date - DaysBeforeEpoch);
    double frac = static_cast<double>(time) / static_cast<double>(MSecsPerDay);
    return r < 0 ? r - frac : r + frac;
}

// ---- texts ----

namespace {
bool Ascii(const unsigned char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] >= 0x80) return false;
    return true;
}
} // namespace

// Returns the number of bytes appended. The limit applies after conversion and counts converted
// bytes; with one byte per character, a cut cannot split one. ASCII is the same in both encodings
// and skips the conversion.
std::size_t AppendWin1252(std::string_view utf8, rtl::TBytes& out, std::size_t maxBytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    std::string converted;
    std::size_t n = utf8.size();
    if (!Ascii(p, n)) {
        converted = rtl::Utf8ToWin1252(utf8);
        p = reinterpret_cast<const unsigned char*>(converted.data());
        n = converted.size();
    }
    n = std::min(n, maxBytes);
    out.insert(out.end(), p, p + n);
    return n;
}

// Appends little-endian UTF-16 and returns the bytes added, which is always even. An odd limit is
// rounded down: 65535 bytes leave room for 32767 units.
std::size_t AppendUtf16(std::string_view utf8, rtl::TBytes& out, std::size_t maxBytes) {
    std::size_t maxUnits = maxBytes / 2;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    if (Ascii(p, utf8.size())) {
        std::size_t n = std::min(utf8.size(), maxUnits);
        std::size_t at = out.size();
        out.resize(at + n * 2);
        std::uint8_t* q = out.data() + at;
        for (std::size_t i = 0; i < n; ++i) {
            q[2 * i] = p[i];
            q[2 * i + 1] = 0;
        }
        return n * 2;
    }
    std::u16string w = rtl::Utf8ToUtf16(utf8);
    std::size_t n = std::min(w.size(), maxUnits);
    // If the cut falls right after the first half of a surrogate pair, that half is dropped too,
    // so the result may be one unit below the limit.
    if (n > 0 && n < w.size() && w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n; // keep pairs whole
    std::size_t at = out.size();
    out.resize(at + n * 2);
    std::uint8_t* q = out.data() + at;
    for (std::size_t i = 0; i < n; ++i) {
        q[2 * i] = static_cast<std::uint8_t>(w[i] & 0xFF);
        q[2 * i + 1] = static_cast<std::uint8_t>(w[i] >> 8);
    }
    return n * 2;
}

std::string FromWin1252(const std::uint8_t* p, std::size_t n) {
    if (Ascii(p, n)) return std::string(reinterpret_cast<const char*>(p), n);
    return rtl::Win1252ToUtf8(std::string_view(reinterpret_cast<const char*>(p), n));
}

// The size is in bytes, and an odd last byte is ignored. Units are built from single bytes, so p
// needs no alignment and the host's byte order does not matter.
std::string FromUtf16(const std::uint8_t* p, std::size_t n) {
    std::size_t units = n / 2;
    bool ascii = true;
    for (std::size_t i = 0; i < units && ascii; ++i) ascii = p[2 * i + 1] == 0 && p[2 * i] < 0x80;
    if (ascii) {
        std::string s(units, '\0');
        for (std::size_t i = 0; i < units; ++i) s[i] = static_cast<char>(p[2 * i]);
        return s;
    }
    std::u16string w(units, u'\0');
    for (std::size_t i = 0; i < units; ++i) w[i] = static_cast<char16_t>(p[2 * i] | (p[2 * i + 1] << 8));
    return rtl::Utf16ToUtf8(w);
}

// Avoids a copy when the variant already holds a string. The result refers either to that string
// or to scratch, so both must stay alive and unchanged while it is used; another call with the
// same scratch may overwrite it.
const std::string& TextOf(const rtl::Variant& v, std::string& scratch) {
    if (const auto* s = v.Get<std::string>()) return *s;
    scratch = v.AsString();
    return scratch;
}

} // namespace data::packet::detail

namespace data::packet {
std::size_t DetailCount(const std::vector<PacketField>& fields) { return detail::DetailCountImpl(fields); }
} // namespace data::packet
