// Binary data packet: a 24-byte header, the field descriptors with their optional parameters, the
// dataset parameters, then the rows (status byte, two-bit-per-field null map, values). Little-endian.
#include "platform/data/DataPacketCodec.h"
#include "platform/data/PacketRowWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace data::packet {

using namespace detail;

namespace {

// ---------------------------------------------------------------- writing

class Out {
public:
    // The vector is held by reference, so an Out made anew for one value carries on at the current
    // end, and bytes appended through Bytes() mix freely with the methods below.
    explicit Out(rtl::TBytes& b) : b_(b) {}
    void U8(std::uint8_t v) { b_.push_back(v); }
    // Split by shifts and not copied from memory, so the low byte goes first on a host of either
    // byte order: 0x1234 becomes 34 12.
    void U16(std::uint16_t v) {
        std::uint8_t x[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
        Put(x, 2);
    }
    void U32(std::uint32_t v) {
        std::uint8_t x[4];
        for (int i = 0; i < 4; ++i) x[i] = static_cast<std::uint8_t>(v >> (8 * i));
        Put(x, 4);
    }
    void U64(std::uint64_t v) {
        std::uint8_t x[8];
        for (int i = 0; i < 8; ++i) x[i] = static_cast<std::uint8_t>(v >> (8 * i));
        Put(x, 8);
    }
    // The bit pattern is copied with memcpy, since reading the double through an integer pointer
    // would be undefined behaviour, and then sent as eight little-endian bytes.
    void F64(double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        U64(u);
    }
    void Put(const void* p, std::size_t n) {
        const auto* bytes = static_cast<const std::uint8_t*>(p);
        b_.insert(b_.end(), bytes, bytes + n);
    }
    std::size_t Size() const { return b_.size(); }
    // Overwrites bytes that are already in the buffer, for lengths and counts known only after the
    // data behind them is written. The position is an index into the whole buffer, not into the
    // packet, and the range must already exist.
    void Patch(std::size_t at, std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    rtl::TBytes& Bytes() { return b_; }

private:
    rtl::TBytes& b_;
};

// A field with its packet type worked out once, so that the row loop need not derive it again for
// each value. Field points into the caller's descriptor vector, which must stay in place and
// unchanged as long as the plan is used.
struct FieldPlan {
    const PacketField* Field = nullptr;
    PacketType Type;
    std::vector<FieldPlan> Children;
    std::size_t DetailIndex = 0; // ftDataSet: index in PacketRow::Details
    // The number of ftDataSet fields among Children, which is the Details size expected of the
    // nested rows.
    std::size_t ChildDetails = 0;
};

// Builds the plan level by level, recursing into nested datasets. The plan keeps the order and
// size of the fields, so index k means the same field in both. The depth check bounds the
// recursion.
void PlanFields(const std::vector<PacketField>& fields, std::vector<FieldPlan>& plan, int depth) {
    if (depth > MaxNesting) Fail("nested datasets too deep");
    plan.resize(fields.size());
    std::size_t details = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        plan[i].Field = &fields[i];
        plan[i].Type = PacketTypeOf(fields[i]);
        if (fields[i].DataType == ftDataSet) {
            // Counts the ftDataSet fields only: for the fields A, D1, B, D2 the index is 0 for D1
            // and 1 for D2, although their field positions are 1 and 3.
            plan[i].DetailIndex = details++;
            PlanFields(fields[i].Fields, plan[i].Children, depth + 1);
            plan[i].ChildDetails = DetailCount(fields[i].Fields);
        }
    }
}

constexpr std::size_t HeaderSize = 24;

// Type codes above BYTES need packet version 2.
bool NeedsVersion2(const std::vector<FieldPlan>& level) {
    // One such type at any nesting depth raises the version of the whole packet, since the header
    // holds a single version.
    for (const auto& p : level)
        if (p.Type.Code > pcBytes || NeedsVersion2(p.Children)) return true;
    return false;
}

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return buf;
}

// The name goes out as a one-byte length and its characters without a terminator, so it has to be
// shorter than 256 bytes.
void ParamName(Out& o, const char* name) {
    auto n = std::strlen(name);
    o.U8(static_cast<std::uint8_t>(n));
    o.Put(name, n);
}

void IntParam(Out& o, const char* name, int value) {
    ParamName(o, name);
    // The type word keeps the type code from bit 16 upwards and the value's size, here 4 bytes, in
    // its low half. ReadParam takes it apart the same way.
    o.U32((pcInt << 16) | 4);
    o.U32(static_cast<std::uint32_t>(value));
}

void TextParam(Out& o, const char* name, std::string_view text) {
    ParamName(o, name);
    // With tfVarying set, the low half of the word is the width of the length prefix and not the
    // size of the value: a two-byte length follows.
    o.U32((pcZString << 16) | tfVarying | 2);
    // The length includes the closing zero, so a text of 5 bytes is announced as 6. ParamText
    // strips that zero again. The text may have at most 0xFFFE bytes, or the count would wrap in
    // 16 bits.
    o.U16(static_cast<std::uint16_t>(text.size() + 1));
    o.Put(text.data(), text.size());
    o.U8(0);
}

constexpr std::size_t MaxShortName = 31;

void WriteFieldDescs(Out& o, const std::vector<FieldPlan>& plan, std::size_t& number) {
    for (const auto& p : plan) {
        const PacketField& f = *p.Field;
        ++number;
        if (f.Name.empty()) Fail("a field has no name");
        // Names beyond the short-name limit travel in FIELDNAME; the descriptor gets a stand-in.
        bool longName = f.Name.size() > MaxShortName;
        std::string shortName = f.Name;
        if (longName) {
            shortName = "F";
            shortName += std::to_string(number);
        }
        o.U8(static_cast<std::uint8_t>(shortName.size()));
        o.Put(shortName.data(), shortName.size());
        o.U32(p.Type.Word());
        // Bits outside the four known attributes are dropped and do not reach the packet.
        o.U16(f.Attributes & (faHiddenCol | faReadonly | faRequired | faLink));
        // This count must match the parameters written below exactly, because the reader loops by
        // it and would otherwise take a parameter for the next descriptor. A negative Width or
        // Decimals means that there is none: a width, no decimals, a subtype and a short name give
        // 2.
        std::uint16_t params = static_cast<std::uint16_t>((p.Type.Width >= 0) + (p.Type.Decimals >= 0) +
                                                          (p.Type.SubType != nullptr) + longName);
        o.U16(params);
        if (p.Type.Width >= 0) IntParam(o, "WIDTH", p.Type.Width);
        if (p.Type.Decimals >= 0) IntParam(o, "DECIMALS", p.Type.Decimals);
        if (p.Type.SubType) TextParam(o, "SUBTYPE", p.Type.SubType);
        if (longName) {
            // 0xFFFE bytes and the closing zero make 0xFFFF, the most that the two-byte length of
            // TextParam can hold.
            if (f.Name.size() > 0xFFFE) Fail("field name too long");
            TextParam(o, "FIELDNAME", f.Name);
        }
        if (f.DataType == ftDataSet) {
            WriteFieldDescs(o, p.Children, number);
            o.U16(0); // parameters of the nested level
        }
    }
}

[[noreturn]] void OutOfRange(const PacketField& f, std::int64_t v) {
    throw rtl::EDatabaseError("'" + std::to_string(v) + "' is not a valid value for field '" + f.Name + "'");
}

// The two integer kinds are read in place; a variant of another kind goes through its own
// conversion.
std::int64_t IntOf(const rtl::Variant& v) {
    if (const auto* p = v.Get<std::int32_t>()) return *p;
    if (const auto* p = v.Get<std::int64_t>()) return *p;
    return v.AsInt64();
}

double FloatOf(const rtl::Variant& v) {
    if (const auto* p = v.Get<double>()) return *p;
    if (const auto* p = v.Get<rtl::Currency>()) return p->ToDouble();
    if (const auto* p = v.Get<std::int32_t>()) return *p;
    return v.AsFloat();
}

double DateOf(const rtl::Variant& v) {
    if (const auto* p = v.Get<rtl::TDateTime>()) return p->Value;
    return v.AsDateTime().Value;
}

// Bytes of a binary value: a byte array, or the bytes of a text.
std::string_view RawOf(const rtl::Variant& v, std::string& scratch) {
    // The view points at the variant's own bytes here, so it is good only as long as that variant
    // stays unchanged.
    if (const auto* b = v.Get<rtl::TBytes>())
        return std::string_view(reinterpret_cast<const char*>(b->data()), b->size());
    return TextOf(v, scratch);
}

void WriteRows(Out& o, const std::vector<FieldPlan>& plan, std::size_t detailCount, const PacketRows& rows,
               std::string& scratch);

// The integer kinds' ranges; false for a kind that is not an integer.
bool IntRange(ValueKind k, std::int64_t& lo, std::int64_t& hi) {
    switch (k) {
    case ValueKind::Int8: lo = -128, hi = 127; return true;
    case ValueKind::Int16: lo = -32768, hi = 32767; return true;
    case ValueKind::Int32: lo = INT32_MIN, hi = INT32_MAX; return true;
    case ValueKind::Int64: lo = INT64_MIN, hi = INT64_MAX; return true;
    case ValueKind::UInt8: lo = 0, hi = 255; return true;
    case ValueKind::UInt16: lo = 0, hi = 65535; return true;
    case ValueKind::UInt32: lo = 0, hi = static_cast<std::int64_t>(UINT32_MAX); return true;
    // The upper limit is that of the signed type, because values are carried as std::int64_t up to
    // this point.
    case ValueKind::UInt64: lo = 0, hi = INT64_MAX; return true;
    default: return false;
    }
}

// An integer of an integer kind, already in its range.
void WriteInt(Out& o, ValueKind k, std::int64_t i) {
    // Signed and unsigned kinds of one width share a case, since the cast keeps the low bits: -1
    // as Int16 goes out as FF FF, and ReadValue restores the sign from the kind.
    switch (k) {
    case ValueKind::Int8:
    case ValueKind::UInt8: o.U8(static_cast<std::uint8_t>(i)); break;
    case ValueKind::Int16:
    case ValueKind::UInt16: o.U16(static_cast<std::uint16_t>(i)); break;
    case ValueKind::Int32:
    case ValueKind::UInt32: o.U32(static_cast<std::uint32_t>(i)); break;
    default: o.U64(static_cast<std::uint64_t>(i)); break;
    }
}

// A text of a string field: its length prefix, then the text cut to the field's bytes.
void WriteString(Out& o, const FieldPlan& p, std::string_view s) {
    std::size_t prefix = p.Type.Low;
    std::size_t at = o.Size();
    // Reserves the prefix, which must be one or two bytes wide, with zeros. The length can only be
    // patched in after the conversion, as the encoded text may differ in size from its UTF-8 form.
    o.Put("\0\0", prefix);
    // Two limits apply, the field's own and what the prefix can count: a MaxBytes of 300 behind a
    // one-byte prefix is cut at 255.
    std::size_t cap = std::min<std::size_t>(p.Type.MaxBytes, prefix == 1 ? 0xFF : 0xFFFF);
    std::size_t n = p.Type.Kind == ValueKind::AnsiString ? AppendWin1252(s, o.Bytes(), cap)
                                                           : AppendUtf16(s, o.Bytes(), cap);
    o.Patch(at, n, static_cast<int>(prefix));
}

// A text of a memo field: a 4-byte length, then the text in the memo's encoding.
void WriteTextBlob(Out& o, const FieldPlan& p, std::string_view s) {
    std::size_t at = o.Size();
    o.U32(0);
    // Both caps keep the top bit of the length clear, which ReadValue takes as the mark of a blob
    // left out of the packet. The UTF-16 cap is even, so it cannot fall in the middle of a
    // two-byte unit.
    std::size_t n = p.Type.Kind == ValueKind::BlobAnsi ? AppendWin1252(s, o.Bytes(), 0x7FFFFFFF)
                                                         : AppendUtf16(s, o.Bytes(), 0x7FFFFFFE);
    if (n > 0x7FFFFFFF) Fail("blob value too long in field '" + p.Field->Name + "'");
    o.Patch(at, n, 4);
}

// Appends the bytes of one value that is neither Null nor Unassigned; callers settle those in the
// null map first. A value that cannot be represented raises an exception, while texts and byte
// strings too long for their field are cut.
void WriteValue(Out& o, const FieldPlan& p, const rtl::Variant& v, std::string& scratch) {
    const PacketField& f = *p.Field;
    std::int64_t lo, hi;
    if (IntRange(p.Type.Kind, lo, hi)) {
        auto i = IntOf(v);
        // Checked before the write, because WriteInt keeps only the low bytes: 300 in an UInt8
        // field would otherwise go out as 44.
        if (i < lo || i > hi) OutOfRange(f, i);
        WriteInt(o, p.Type.Kind, i);
        return;
    }
    switch (p.Type.Kind) {
    case ValueKind::Bool: {
        bool b;
        if (const auto* pb = v.Get<bool>()) b = *pb;
        else b = v.AsBoolean();
        o.U16(b ? 1 : 0);
        break;
    }
    case ValueKind::Float:
    // Both kinds travel as a double. On reading, it is the subtype Money in the descriptor that
    // turns the value back into a Currency.
    case ValueKind::Currency: o.F64(FloatOf(v)); break;
    case ValueKind::Bcd:
    case ValueKind::FmtBcd: {
        Decimal d;
        std::uint8_t bcd[BcdValueSize];
        if (!DecimalFromVariant(v, d))
            throw rtl::EDatabaseError("'" + v.AsString() + "' is not a valid BCD value for field '" + f.Name + "'");
        // The value is brought to the field's number of decimals before encoding, so the digits
        // stored agree with the DECIMALS announced in the descriptor.
        NormaliseDecimal(d, p.Type.Decimals);
        if (!EncodeBcd(d, bcd))
            throw rtl::EDatabaseError("'" + DecimalToText(d) + "' is not a valid value for field '" + f.Name + "'");
        o.Put(bcd, BcdValueSize);
        break;
    }
    // Date and time are the two halves of one millisecond count: the quotient gives whole days,
    // the remainder the milliseconds into the day. A count of 2 days and one hour is stored as 2
    // in a date field and as 3600000 in a time field.
    case ValueKind::Date: o.U32(static_cast<std::uint32_t>(DateTimeToMSecs(DateOf(v)) / MSecsPerDay)); break;
    case ValueKind::Time: o.U32(static_cast<std::uint32_t>(DateTimeToMSecs(DateOf(v)) % MSecsPerDay)); break;
    case ValueKind::TimeStamp: o.F64(static_cast<double>(DateTimeToMSecs(DateOf(v)))); break;
    case ValueKind::DateTime16: {
        std::int64_t ms = DateTimeToMSecs(DateOf(v));
        int y, m, d;
        CivilFromDays(ms / MSecsPerDay, y, m, d);
        // ReadValue refuses years outside this range, so such a value is stopped before any part
        // of it is written.
        if (y < 1 || y > 9999) throw rtl::EDatabaseError("Invalid time stamp value for field '" + f.Name + "'");
        std::int64_t t = ms % MSecsPerDay;
        o.U16(static_cast<std::uint16_t>(y));
        o.U16(static_cast<std::uint16_t>(m));
        o.U16(static_cast<std::uint16_t>(d));
        // For t = 3723004 the four parts are 1 hour, 2 minutes, 3 seconds and 4 milliseconds. Six
        // 16-bit numbers and one of 32 bits make up the 16 bytes that ReadFieldDescs demands of
        // this type.
        o.U16(static_cast<std::uint16_t>(t / 3600000));
        o.U16(static_cast<std::uint16_t>(t / 60000 % 60));
        o.U16(static_cast<std::uint16_t>(t / 1000 % 60));
        o.U32(static_cast<std::uint32_t>(t % 1000));
        break;
    }
    case ValueKind::AnsiString:
    case ValueKind::WideString: WriteString(o, p, TextOf(v, scratch)); break;
    case ValueKind::FixedBytes: {
        std::string_view raw = RawOf(v, scratch);
        std::size_t n = p.Type.MaxBytes;
        std::size_t at = o.Size();
        // Growing the buffer by the full field size with zeros pads a short value: 41 42 in a
        // field of 4 bytes becomes 41 42 00 00. A longer value loses its tail, since the copy
        // stops at n.
        o.Bytes().resize(at + n, 0);
        std::memcpy(o.Bytes().data() + at, raw.data(), std::min(n, raw.size()));
        break;
    }
    case ValueKind::VarBytes: {
        std::string_view raw = RawOf(v, scratch);
        std::size_t n = std::min<std::size_t>(raw.size(), p.Type.MaxBytes);
        o.U16(static_cast<std::uint16_t>(n));
        o.Put(raw.data(), n);
        break;
    }
    case ValueKind::BlobBinary:
    case ValueKind::BlobAnsi:
    case ValueKind::BlobWide: {
        // Only texts are converted to the memo's encoding. A byte array put into a text memo is
        // copied below as it is.
        if (p.Type.Kind != ValueKind::BlobBinary && !v.Get<rtl::TBytes>()) {
            WriteTextBlob(o, p, TextOf(v, scratch));
            break;
        }
        std::size_t at = o.Size();
        o.U32(0);
        std::string_view raw = RawOf(v, scratch);
        if (raw.size() > 0x7FFFFFFF) Fail("blob value too long in field '" + f.Name + "'");
        o.Put(raw.data(), raw.size());
        o.Patch(at, raw.size(), 4);
        break;
    }
    case ValueKind::Nested: break; // written by WriteRows from the row's details
    default: break;                // the integer kinds, written above
    }
}

void WriteRows(Out& o, const std::vector<FieldPlan>& plan, std::size_t detailCount, const PacketRows& rows,
               std::string& scratch) {
    const std::size_t cols = plan.size();
    // Two bits per field make four fields a byte, rounded up: 4 fields need one byte, 5 fields
    // need two.
    const std::size_t mapBytes = (cols + 3) / 4;
    for (const PacketRow& row : rows) {
        // The count must match exactly, because the values carry no field numbers and the reader
        // can only assign them by position.
        if (row.Values.size() != cols) Fail("a row has " + std::to_string(row.Values.size()) + " values for " +
                                            std::to_string(cols) + " fields");
        // A row may leave Details empty, which stands for nested datasets without rows. On a level
        // without nested fields Details is not looked at.
        if (row.Details.size() != detailCount && !(detailCount == 0 || row.Details.empty()))
            Fail("a row does not match its nested datasets");
        o.U8(row.Status);
        // The map is remembered by index and not by pointer, since the values appended after it
        // may move the buffer. It starts as zeros, and a zero pair means that a value follows.
        std::size_t mapAt = o.Size();
        o.Bytes().resize(mapAt + mapBytes, 0);
        const bool modified = (row.Status & rsModified) != 0;
        for (std::size_t k = 0; k < cols; ++k) {
            const FieldPlan& p = plan[k];
            const rtl::Variant& v = row.Values[k];
            if (p.Type.Kind == ValueKind::Nested) {
                if (modified && v.IsEmpty()) {
                    // Field k owns two bits of byte k / 4, starting at bit 2 * (k % 4). Field 5
                    // marked as not changed therefore sets 2 << 2 = 8 in the second map byte.
                    o.Bytes()[mapAt + k / 4] |= static_cast<std::uint8_t>(2u << (2 * (k % 4)));
                    continue;
                }
                // A nested field is never marked blank: unless it is unchanged it writes a row
                // count, which is 0 when there are no rows. A Null in its slot makes no
                // difference.
                static const PacketRows none;
                const PacketRows& detail = row.Details.empty() ? none : row.Details[p.DetailIndex];
                // The top bit of the count must stay clear, as ReadRows takes it to mean that the
                // nested rows were not included.
                if (detail.size() > 0x7FFFFFFF) Fail("too many nested rows");
                o.U32(static_cast<std::uint32_t>(detail.size()));
                WriteRows(o, p.Children, p.ChildDetails, detail, scratch);
                continue;
            }
            if (v.IsEmptyOrNull()) {
                // Unassigned means "not changed" only in a modified row; in other rows it becomes
                // a blank like Null. Neither leaves any bytes among the values, so the map alone
                // tells the reader to skip the field.
                unsigned bit = (modified && v.IsEmpty()) ? 2u : 1u;
                o.Bytes()[mapAt + k / 4] |= static_cast<std::uint8_t>(bit << (2 * (k % 4)));
                continue;
            }
            WriteValue(o, p, v, scratch);
        }
    }
}

// ---------------------------------------------------------------- reading

class In {
public:
    In(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    // Compares with what is left and does not add to the position, because pos_ + k could wrap for
    // a huge k. The subtraction cannot go below zero, as pos_ never passes n_.
    void Need(std::size_t k) const {
        if (n_ - pos_ < k) Fail("truncated at byte " + std::to_string(pos_));
    }
    std::uint8_t U8() {
        Need(1);
        return p_[pos_++];
    }
    std::uint16_t U16() {
        Need(2);
        std::uint16_t v = static_cast<std::uint16_t>(p_[pos_] | (p_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t U32() {
        Need(4);
        std::uint32_t v = 0;
        // Starts at the last byte, which is the most significant one, and shifts each further byte
        // in from below.
        for (int i = 3; i >= 0; --i) v = (v << 8) | p_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 4;
        return v;
    }
    std::uint64_t U64() {
        Need(8);
        std::uint64_t v = 0;
        for (int i = 7; i >= 0; --i) v = (v << 8) | p_[pos_ + static_cast<std::size_t>(i)];
        pos_ += 8;
        return v;
    }
    double F64() {
        std::uint64_t u = U64();
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    // Hands out a pointer into the input without copying, after checking that all k bytes are
    // there. It is good only as long as the caller's buffer.
    const std::uint8_t* Take(std::size_t k) {
        Need(k);
        const std::uint8_t* r = p_ + pos_;
        pos_ += k;
        return r;
    }
    std::size_t Pos() const { return pos_; }
    std::size_t Left() const { return n_ - pos_; }
    void Seek(std::size_t at) {
        // The end itself is allowed as a position; reads from there fail in Need. Refusing more
        // keeps pos_ within n_, on which Need and Left depend.
        if (at > n_) Fail("offset beyond the end");
        pos_ = at;
    }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

// One parameter as found in the packet. Data points into the input buffer and owns nothing.
struct RawParam {
    std::string Name;
    std::uint32_t Word = 0;
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
};

// Reads a length whose own width, 1, 2 or 4 bytes, comes from the low half of a type word. Other
// widths are an error.
std::size_t ReadLength(In& in, std::uint32_t prefix) {
    switch (prefix) {
    case 1: return in.U8();
    case 2: return in.U16();
    case 4: return in.U32();
    }
    Fail("invalid length prefix " + std::to_string(prefix));
}

// Reads any parameter, known or not. The type word alone must yield its size, because a parameter
// the caller ignores still has to be stepped over to reach what follows.
RawParam ReadParam(In& in) {
    RawParam p;
    std::size_t len = in.U8();
    const auto* name = in.Take(len);
    p.Name.assign(reinterpret_cast<const char*>(name), len);
    p.Word = in.U32() & ~tfRoundTrip;
    // The type code is the six bits from bit 16 on; the flags lie outside them and are tested
    // separately.
    std::uint32_t code = (p.Word >> 16) & 0x3F;
    std::uint32_t low = p.Word & 0xFFFF;
    if (p.Word & tfArray) {
        // Held in 64 bits so that the product below cannot wrap: 70000 items of 65535 bytes
        // already exceed 32 bits.
        std::uint64_t count = in.U32();
        if (p.Word & tfVarying) Fail("parameter '" + p.Name + "' is an array of varying values");
        p.Size = static_cast<std::size_t>(count * low);
        // The full 64-bit product is compared, so a size that was shortened by the cast to
        // std::size_t cannot slip through.
        if (count * low > in.Left()) Fail("truncated parameter '" + p.Name + "'");
    } else if (p.Word & tfVarying) {
        p.Size = ReadLength(in, low);
    } else if (p.Word & tfPseudo) {
        // A pseudo type has no bytes of its own in the packet.
        p.Size = 0;
    } else {
        // A BCD value takes the same fixed number of bytes whatever the low half of its word says;
        // for the other plain types the low half is the size.
        p.Size = (code == pcBcd || code == pcFmtBcd) ? BcdValueSize : low;
    }
    p.Data = in.Take(p.Size);
    return p;
}

// Gives false, leaving out untouched, unless the parameter is a single integer of 1, 2, 4 or 8
// bytes. The callers then go on as if the parameter were absent.
bool ParamInt(const RawParam& p, std::int64_t& out) {
    std::uint32_t code = (p.Word >> 16) & 0x3F;
    if ((code != pcInt && code != pcUInt) || (p.Word & (tfArray | tfVarying | tfPseudo))) return false;
    std::uint64_t u = 0;
    if (p.Size != 1 && p.Size != 2 && p.Size != 4 && p.Size != 8) return false;
    for (std::size_t i = p.Size; i-- > 0;) u = (u << 8) | p.Data[i];
    if (code == pcInt && p.Size < 8) { // sign-extend
        // Fills the bits above a short negative number. For the single byte FE the sign bit is 80
        // and the fill is everything above FF, which gives -2. Eight bytes fill the result already
        // and need none of this.
        std::uint64_t sign = 1ull << (8 * p.Size - 1);
        if (u & sign) u |= ~((sign << 1) - 1);
    }
    out = static_cast<std::int64_t>(u);
    return true;
}

// Trailing zeros are dropped because the stored length may include a terminator: a Money subtype
// stored with length 6 comes back with 5 characters.
std::string ParamText(const RawParam& p) {
    std::uint32_t code = (p.Word >> 16) & 0x3F;
    std::size_t n = p.Size;
    if (code == pcUnicode) {
        if (n % 2) Fail("odd UTF-16 length in parameter '" + p.Name + "'");
        std::string s = FromUtf16(p.Data, n);
        while (!s.empty() && s.back() == '\0') s.pop_back();
        return s;
    }
    while (n > 0 && p.Data[n - 1] == 0) --n;
    return std::string(reinterpret_cast<const char*>(p.Data), n);
}

// The reader's counterpart of FieldPlan, taken from the type words of the packet itself. Low and
// Varying are kept because the widths found there may differ from those the writer uses.
struct ReadPlan {
    ValueKind Kind = ValueKind::Int32;
    std::uint32_t Low = 0;  // value size or length-prefix width
    bool Varying = false;
    std::vector<ReadPlan> Children;
    std::size_t DetailIndex = 0;
    std::size_t ChildDetails = 0;
};

// One field descriptor (and, for a nested dataset, its children). `left` is the number of
// descriptors the enclosing level may still hold.
void ReadFieldDescs(In& in, std::size_t count, std::vector<PacketField>& fields, std::vector<ReadPlan>& plan,
                    int depth) {
    if (depth > MaxNesting) Fail("nested datasets too deep");
    // Counts descriptors of all depths below this level, as the column count of the header does.
    // With a count of 5, a plain field uses 1 and a nested dataset of three fields uses 1 + 3,
    // which ends the loop.
    std::size_t consumed = 0;
    std::size_t details = 0;
    while (consumed < count) {
        PacketField f;
        ReadPlan rp;
        std::size_t len = in.U8();
        if (len == 0) Fail("a field has no name");
        const auto* name = in.Take(len);
        f.Name.assign(reinterpret_cast<const char*>(name), len);
        std::uint32_t word = in.U32();
        f.Attributes = in.U16();
        std::uint16_t paramCount = in.U16();
        std::int64_t width = -1, decimals = -1;
        std::string subType;
        for (std::uint16_t i = 0; i < paramCount; ++i) {
            RawParam p = ReadParam(in);
            std::int64_t iv;
            // A parameter with an unexpected type falls through the chain and is ignored, so the
            // width or the decimals stay at -1, meaning not given.
            if (p.Name == "WIDTH" && ParamInt(p, iv)) width = iv;
            else if (p.Name == "DECIMALS" && ParamInt(p, iv)) decimals = iv;
            else if (p.Name == "SUBTYPE") subType = ParamText(p);
            else if (p.Name == "FIELDNAME") {
                std::string full = ParamText(p);
                if (!full.empty()) f.Name = std::move(full);
            }
        }
        // Keeps the later casts to int in range. Negative numbers pass, since the code below
        // treats them like a missing parameter.
        if (width > 0x7FFFFFFF || decimals > 0x7FFFFFFF) Fail("invalid width of field '" + f.Name + "'");
        std::uint32_t code = (word >> 16) & 0x3F;
        std::uint32_t low = word & 0xFFFF;
        bool varying = (word & tfVarying) != 0;
        if (word & tfArray) Fail("array field '" + f.Name + "' is not supported");
        rp.Low = low;
        rp.Varying = varying;
        // Fail throws, so a call of bad() ends the reading and the statements after it run only
        // for a valid word.
        auto bad = [&]() { Fail("invalid type word " + Hex(word) + " of field '" + f.Name + "'"); };
        auto textWidth = [&]() { return width > 0 ? static_cast<int>(width) : 0; };
        switch (code) {
        case pcInt:
            if (varying) bad();
            switch (low) {
            case 1: f.DataType = ftShortint; rp.Kind = ValueKind::Int8; break;
            case 2: f.DataType = ftSmallint; rp.Kind = ValueKind::Int16; break;
            case 4:
                // The type word is the same for both; only the subtype tells an auto-increment
                // field from a plain integer.
                f.DataType = subType == "Autoinc" ? ftAutoInc : ftInteger;
                rp.Kind = ValueKind::Int32;
                break;
            case 8: f.DataType = ftLargeint; rp.Kind = ValueKind::Int64; break;
            default: bad();
            }
            break;
        case pcUInt:
            if (varying) bad();
            switch (low) {
            case 1: f.DataType = ftByte; rp.Kind = ValueKind::UInt8; break;
            case 2: f.DataType = ftWord; rp.Kind = ValueKind::UInt16; break;
            case 4: f.DataType = ftLongWord; rp.Kind = ValueKind::UInt32; break;
            case 8: f.DataType = ftLargeint; rp.Kind = ValueKind::UInt64; break;
            default: bad();
            }
            break;
        case pcBool:
            if (varying || (low != 1 && low != 2 && low != 4)) bad();
            f.DataType = ftBoolean;
            rp.Kind = ValueKind::Bool;
            break;
        case pcFloat:
        case pcSingle:
            if (varying || (low != 4 && low != 8 && low != 10)) bad();
            // The size decides first and the subtype counts only for 8 bytes, so a 4-byte field
            // marked Money is read as ftSingle.
            f.DataType = low == 4 ? ftSingle : low == 10 ? ftExtended : subType == "Money" ? ftCurrency : ftFloat;
            rp.Kind = f.DataType == ftCurrency ? ValueKind::Currency : ValueKind::Float;
            break;
        case pcBcd:
        case pcFmtBcd:
            if (varying) bad();
            f.DataType = code == pcBcd ? ftBCD : ftFMTBcd;
            rp.Kind = code == pcBcd ? ValueKind::Bcd : ValueKind::FmtBcd;
            // For BCD fields WIDTH is the number of digits and DECIMALS the number of decimals.
            // Missing or negative ones become 0.
            f.Precision = width > 0 ? static_cast<int>(width) : 0;
            f.Size = decimals > 0 ? static_cast<int>(decimals) : 0;
            break;
        case pcDate:
            if (varying || low != 4) bad();
            f.DataType = ftDate;
            rp.Kind = ValueKind::Date;
            break;
        case pcTime:
            if (varying || low != 4) bad();
            f.DataType = ftTime;
            rp.Kind = ValueKind::Time;
            break;
        case pcTimeStamp:
            if (varying || low != 8) bad();
            f.DataType = ftDateTime;
            rp.Kind = ValueKind::TimeStamp;
            break;
        case pcDateTime:
            if (varying || low != 16) bad();
            f.DataType = ftTimeStamp;
            rp.Kind = ValueKind::DateTime16;
            break;
        case pcZString:
            if (varying && low != 1 && low != 2 && low != 4) bad();
            f.DataType = subType == "Guid" ? ftGuid : subType == "FixedChar" ? ftFixedChar : ftString;
            f.Size = textWidth();
            // A fixed text has its byte size in the low half, which serves as the field size when
            // no WIDTH is given. For a varying text the low half is only the prefix width and says
            // nothing about the size.
            if (!varying && f.Size == 0) f.Size = static_cast<int>(low);
            rp.Kind = ValueKind::AnsiString;
            break;
        case pcUnicode:
            if (varying && low != 1 && low != 2 && low != 4) bad();
            f.DataType = subType == "FixedChar" ? ftFixedWideChar : ftWideString;
            // WIDTH counts bytes, while Size counts characters of two bytes each: a WIDTH of 40
            // gives a Size of 20.
            f.Size = textWidth() / 2;
            if (!varying && f.Size == 0) f.Size = static_cast<int>(low / 2);
            rp.Kind = ValueKind::WideString;
            break;
        case pcBytes:
            if (!varying) {
                if (low == 0) bad();
                f.DataType = ftBytes;
                f.Size = static_cast<int>(low);
                rp.Kind = ValueKind::FixedBytes;
            } else if (low == 1 || low == 2) {
                f.DataType = ftVarBytes;
                f.Size = textWidth();
                rp.Kind = ValueKind::VarBytes;
            } else if (low == 4) {
                f.DataType = BlobFieldType(subType);
                f.Size = textWidth();
                rp.Kind = IsTextBlob(f.DataType)       ? ValueKind::BlobAnsi
                          : IsWideTextBlob(f.DataType) ? ValueKind::BlobWide
                                                       : ValueKind::BlobBinary;
            } else {
                bad();
            }
            break;
        case pcEmbeddedTable: {
            if (!(word & tfPseudo)) bad();
            f.DataType = ftDataSet;
            rp.Kind = ValueKind::Nested;
            rp.DetailIndex = details++;
            // The nested fields and the dataset's own descriptor must fit into what this level has
            // left. With a count of 5 and 1 consumed, 3 nested fields are the most. As consumed is
            // below count here, the subtraction cannot wrap.
            if (low == 0 || low > count - consumed - 1) Fail("nested dataset '" + f.Name + "' claims more fields than the packet holds");
            ReadFieldDescs(in, low, f.Fields, rp.Children, depth + 1);
            rp.ChildDetails = DetailCount(f.Fields);
            std::uint16_t levelParams = in.U16();
            // The parameters of the nested level are not used, but they must be read to reach the
            // next descriptor.
            for (std::uint16_t i = 0; i < levelParams; ++i) ReadParam(in);
            consumed += low;
            break;
        }
        default:
            Fail("unsupported type code " + std::to_string(code) + " of field '" + f.Name + "'");
        }
        // Both vectors grow together, so that position k is the same field in each; ReadRows goes
        // by the plan, its callers by the fields.
        fields.push_back(std::move(f));
        plan.push_back(std::move(rp));
        ++consumed;
    }
}

rtl::Variant ReadValue(In& in, const ReadPlan& p) {
    switch (p.Kind) {
    case ValueKind::Int8: return rtl::Variant(static_cast<int>(static_cast<std::int8_t>(in.U8())));
    case ValueKind::Int16: return rtl::Variant(static_cast<int>(static_cast<std::int16_t>(in.U16())));
    case ValueKind::Int32: return rtl::Variant(static_cast<int>(static_cast<std::int32_t>(in.U32())));
    case ValueKind::Int64:
    case ValueKind::UInt64: return rtl::Variant(static_cast<long long>(in.U64()));
    case ValueKind::UInt8: return rtl::Variant(static_cast<int>(in.U8()));
    case ValueKind::UInt16: return rtl::Variant(static_cast<int>(in.U16()));
    case ValueKind::UInt32: return rtl::Variant(static_cast<long long>(in.U32()));
    case ValueKind::Bool: {
        const auto* b = in.Take(p.Low);
        bool v = false;
        // The field may be 1, 2 or 4 bytes wide, and any byte other than zero makes it true.
        for (std::uint32_t i = 0; i < p.Low; ++i) v = v || b[i] != 0;
        return rtl::Variant(v);
    }
    case ValueKind::Float:
    case ValueKind::Currency: {
        double d;
        if (p.Low == 8) {
            d = in.F64();
        } else if (p.Low == 4) {
            std::uint32_t u = in.U32();
            float f;
            std::memcpy(&f, &u, 4);
            d = f;
        } else {
            const auto* b = in.Take(10);
            long double x = 0;
            static_assert(sizeof(long double) >= 10);
            // Relies on the first ten bytes of a long double having the extended-precision layout,
            // as on x86. The rest of x is set to zero beforehand.
            std::memcpy(&x, b, 10);
            d = static_cast<double>(x);
        }
        if (p.Kind == ValueKind::Currency) {
            // Written as a negated range so that a NaN, for which both comparisons are false, is
            // refused too. The bounds keep the value within a 64-bit integer once it is scaled by
            // 10000 for the four decimals.
            if (!(d > -922337203685477.0 && d < 922337203685477.0)) Fail("currency value out of range");
            return rtl::Variant(rtl::Currency(d));
        }
        return rtl::Variant(d);
    }
    case ValueKind::Bcd:
    case ValueKind::FmtBcd: {
        Decimal d;
        if (!DecodeBcd(in.Take(BcdValueSize), d)) Fail("invalid BCD value");
        return DecimalToVariant(d);
    }
    case ValueKind::Date: {
        auto day = static_cast<std::int32_t>(in.U32());
        // The stored day number counts from an earlier origin than TDateTime does; the constant is
        // the distance between the two.
        return rtl::Variant(rtl::TDateTime(static_cast<double>(day - DaysBeforeEpoch)));
    }
    case ValueKind::Time: {
        std::uint32_t ms = in.U32();
        // A full day or more would spill into the date part. Below that the result is a fraction
        // under 1: 21600000 milliseconds, six hours, become 0.25.
        if (ms >= MSecsPerDay) Fail("invalid time value");
        return rtl::Variant(rtl::TDateTime(static_cast<double>(ms) / static_cast<double>(MSecsPerDay)));
    }
    case ValueKind::TimeStamp: {
        double ms = in.F64();
        // Refuses a NaN as well, and keeps the number inside the range where the cast to a 64-bit
        // integer is defined.
        if (!(ms >= -1e18 && ms <= 1e18)) Fail("invalid date-time value");
        return rtl::Variant(rtl::TDateTime(MSecsToDateTime(static_cast<std::int64_t>(ms))));
    }
    case ValueKind::DateTime16: {
        // The declarators are evaluated from left to right, so the reads follow the order in the
        // packet. Splitting or reordering them must keep that order.
        int y = in.U16(), m = in.U16(), d = in.U16(), h = in.U16(), n = in.U16(), s = in.U16();
        std::uint32_t f = in.U32();
        // A time stamp of all zeros is accepted as the zero date; the month and day checks below
        // would refuse it.
        if (y == 0 && m == 0 && d == 0 && h == 0 && n == 0 && s == 0 && f == 0)
            return rtl::Variant(rtl::TDateTime(0));
        // February is allowed 29 days here, and the leap year is settled by converting there and
        // back: 29 February 2023 returns as 1 March, so the month differs and the value is
        // refused.
        static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > mdays[m - 1] || h > 23 || n > 59 || s > 59 ||
            f > 999)
            Fail("invalid time stamp value");
        std::int64_t day = DaysFromCivil(y, m, d);
        int cy, cm, cd;
        CivilFromDays(day, cy, cm, cd);
        if (cm != m) Fail("invalid time stamp value"); // 29 February of a common year
        std::int64_t ms = day * MSecsPerDay + ((h * 60 + n) * 60 + s) * 1000LL + f;
        return rtl::Variant(rtl::TDateTime(MSecsToDateTime(ms)));
    }
    case ValueKind::AnsiString:
    case ValueKind::WideString: {
        std::size_t n = p.Varying ? ReadLength(in, p.Low) : p.Low;
        const auto* b = in.Take(n);
        if (p.Kind == ValueKind::AnsiString) {
            // The zeros at the end of a fixed text are padding. A varying text has an exact length
            // and keeps every byte of it.
            if (!p.Varying) while (n > 0 && b[n - 1] == 0) --n;
            return rtl::Variant(FromWin1252(b, n));
        }
        if (n % 2) Fail("odd UTF-16 length");
        // Removes whole zero units only. The bytes 61 00 00 00 shrink to 61 00, where a test of
        // single bytes would also take the high half of the letter.
        if (!p.Varying) while (n >= 2 && b[n - 1] == 0 && b[n - 2] == 0) n -= 2;
        return rtl::Variant(FromUtf16(b, n));
    }
    case ValueKind::FixedBytes: {
        const auto* b = in.Take(p.Low);
        return rtl::Variant(rtl::TBytes(b, b + p.Low));
    }
    case ValueKind::VarBytes: {
        std::size_t n = ReadLength(in, p.Low);
        const auto* b = in.Take(n);
        return rtl::Variant(rtl::TBytes(b, b + n));
    }
    case ValueKind::BlobBinary:
    case ValueKind::BlobAnsi:
    case ValueKind::BlobWide: {
        std::uint32_t n = in.U32();
        // No bytes follow a length with the top bit set, so the blob becomes Null and reading goes
        // on with the next field.
        if (n & 0x80000000u) return rtl::Null; // not included in the packet
        const auto* b = in.Take(n);
        if (p.Kind == ValueKind::BlobAnsi) return rtl::Variant(FromWin1252(b, n));
        if (p.Kind == ValueKind::BlobWide) {
            if (n % 2) Fail("odd UTF-16 length");
            return rtl::Variant(FromUtf16(b, n));
        }
        return rtl::Variant(rtl::TBytes(b, b + n));
    }
    case ValueKind::Nested: break;
    }
    return rtl::Null;
}

void ReadRows(In& in, std::size_t count, const std::vector<ReadPlan>& plan, std::size_t detailCount,
              PacketRows& rows, int depth) {
    if (depth > MaxNesting) Fail("nested datasets too deep");
    const std::size_t cols = plan.size();
    const std::size_t mapBytes = (cols + 3) / 4;
    // Each row takes at least its status byte and its map, so the bytes left limit the possible
    // count before memory is reserved. With 5 fields a row needs 3 bytes, and 30 bytes left allow
    // at most 10 rows.
    if (count > in.Left() / (1 + mapBytes)) Fail("more rows announced than the packet holds");
    rows.reserve(rows.size() + count);
    for (std::size_t r = 0; r < count; ++r) {
        PacketRow row;
        row.Status = in.U8();
        const std::uint8_t* map = in.Take(mapBytes);
        row.Values.resize(cols);
        if (detailCount) row.Details.resize(detailCount);
        for (std::size_t k = 0; k < cols; ++k) {
            unsigned bits = (map[k / 4] >> (2 * (k % 4))) & 3u;
            const ReadPlan& p = plan[k];
            // The blank bit is tested first, so a pair with both bits set reads as Null and not as
            // unchanged. In either case no value bytes are consumed.
            if (bits & 1u) {
                row.Values[k] = rtl::Null;
                continue;
            }
            if (bits & 2u) continue; // not changed: stays unassigned
            if (p.Kind == ValueKind::Nested) {
                std::uint32_t n = in.U32();
                // Has to come before the next test, as this number has its top bit set too and
                // would pass for a delayed dataset.
                if (n == 0xFFFFFFFFu) Fail("unfinished nested row count");
                if (n & 0x80000000u) n = 0; // details delayed: none included
                ReadRows(in, n, p.Children, p.ChildDetails, row.Details[p.DetailIndex], depth + 1);
                // The slot gets Null because Unassigned would mean "not changed" if the row is
                // written again with status rsModified, and its nested rows would be left out.
                row.Values[k] = rtl::Null;
                continue;
            }
            row.Values[k] = ReadValue(in, p);
        }
        rows.push_back(std::move(row));
    }
}

} // namespace

void WriteBinary(const DataPacket& packet, rtl::TBytes& out) {
    WriteBinary(packet.Fields, packet.Rows, packet.Delta, out);
}

// Appends one complete packet. The field checks come before the first byte is written, but a bad
// name or value is found only on the way; the exception then leaves the bytes written so far in
// out.
void WriteBinary(const std::vector<PacketField>& fields, const PacketRows& rows, bool delta, rtl::TBytes& out) {
    std::vector<FieldPlan> plan;
    PlanFields(fields, plan, 0);
    std::size_t columns = DescendantCount(fields);
    if (columns == 0) Fail("a packet needs at least one field");
    if (columns > 0xFFFF) Fail("too many fields");
    if (rows.size() > 0xFFFFFFFFu) Fail("too many rows");

    // The buffer may already hold other data. Offsets stored in the packet count from here, while
    // Patch takes positions in the whole buffer.
    const std::size_t start = out.size();
    const bool version2 = NeedsVersion2(plan);
    // The header and the field descriptions: a few dozen bytes a field.
    out.reserve(out.size() + 64 + plan.size() * 48);

    Out o(out);
    o.U32(BinaryMagic);
    o.U16(version2 ? 2 : 1);
    o.U16(0);
    o.U32(HeaderSize);
    // Counts the fields of all levels, nested ones included; ReadFieldDescs takes it as the number
    // of descriptors to consume.
    o.U16(static_cast<std::uint16_t>(columns));
    o.U32(static_cast<std::uint32_t>(rows.size()));
    std::size_t propsAt = o.Size();
    o.U32(3); // metadata included, data offset present
    std::size_t offsetAt = o.Size();
    o.U16(0);

    std::size_t number = 0;
    WriteFieldDescs(o, plan, number);
    if (delta) {
        o.U16(1);
        ParamName(o, "DATASET_DELTA");
        o.U32((pcUInt << 16) | 4);
        o.U32(1);
    } else {
        o.U16(0);
    }
    // Measured after the dataset parameters, at the first row. ReadBinary compares its own
    // position at the same point.
    std::size_t dataOffset = o.Size() - start;
    // An offset of 70000, for example, does not fit into 16 bits. The flags then fall from 3 to 1,
    // the offset stays 0, and ReadBinary skips the comparison.
    if (dataOffset <= 0xFFFF) o.Patch(offsetAt, dataOffset, 2);
    else o.Patch(propsAt, 1, 4); // metadata too long for the offset: leave it out

    // Rows go straight into the buffer; give it room for a typical row up front.
    out.reserve(out.size() + rows.size() * (1 + (plan.size() + 3) / 4 + plan.size() * 6));
    std::string scratch;
    WriteRows(o, plan, DetailCount(fields), rows, scratch);
}

// ---------------------------------------------------------------- row by row

struct BinaryRowWriter::Plan : FieldPlan {};

// Builds the header and descriptors once, as a packet without rows, for Begin to copy each time.
// The plan is made from the member fields_ and points into it, so fields_ must not change
// afterwards.
BinaryRowWriter::BinaryRowWriter(std::vector<PacketField> fields) : fields_(std::move(fields)) {
    if (DetailCount(fields_) != 0) Fail("the row writer takes no nested datasets");
    WriteBinary(fields_, {}, false, header_);
    std::vector<FieldPlan> plan;
    PlanFields(fields_, plan, 0);
    plan_.reserve(plan.size());
    for (auto& p : plan) plan_.push_back(Plan{std::move(p)});
}

// Defined here and not in the class, because destroying the plans needs the complete Plan type,
// which only this source file has.
BinaryRowWriter::~BinaryRowWriter() = default;

// Starts a packet and discards what out held. The calls then run in order: BeginRow, one call for
// each field in field order, and End after the last row. The writer keeps a pointer to out until
// End, so the buffer must outlive that.
void BinaryRowWriter::Begin(rtl::TBytes& out) {
    out.clear();
    // The size of the previous packet serves as the estimate for this one, limited by kRoomKept so
    // that one huge packet does not set the room for later ones.
    out.reserve(std::max(header_.size() + 256, std::min(lastSize_, kRoomKept)));
    out.assign(header_.begin(), header_.end());
    out_ = &out;
    start_ = 0;
    rows_ = 0;
}

// Opens a row with a map of zeros, which declares each field as present. Each field must then get
// its value or a call of Null, once and in order, since the values are told apart only by
// position.
void BinaryRowWriter::BeginRow() {
    out_->push_back(rsUnmodified);
    mapAt_ = out_->size();
    out_->resize(mapAt_ + (plan_.size() + 3) / 4, 0);
    ++rows_;
}

void BinaryRowWriter::Null(std::size_t k) {
    (*out_)[mapAt_ + k / 4] |= static_cast<std::uint8_t>(1u << (2 * (k % 4)));
}

// On false nothing has been written, either because the field is not an integer kind or because
// the number is out of its range. The caller can then pass the same field to Value, which converts
// or raises an error.
bool BinaryRowWriter::Integer(std::size_t k, std::int64_t v) {
    std::int64_t lo, hi;
    const FieldPlan& p = plan_[k];
    if (!IntRange(p.Type.Kind, lo, hi) || v < lo || v > hi) return false;
    Out o(*out_);
    WriteInt(o, p.Type.Kind, v);
    return true;
}

bool BinaryRowWriter::Boolean(std::size_t k, bool v) {
    if (plan_[k].Type.Kind != ValueKind::Bool) return false;
    Out o(*out_);
    o.U16(v ? 1 : 0);
    return true;
}

// False means that the field takes no text and that the buffer is unchanged. A text too long for a
// string field is cut as in WriteString.
bool BinaryRowWriter::Text(std::size_t k, std::string_view utf8) {
    const FieldPlan& p = plan_[k];
    Out o(*out_);
    switch (p.Type.Kind) {
    case ValueKind::AnsiString:
    case ValueKind::WideString: WriteString(o, p, utf8); return true;
    case ValueKind::BlobAnsi:
    case ValueKind::BlobWide: WriteTextBlob(o, p, utf8); return true;
    default: return false;
    }
}

void BinaryRowWriter::Value(std::size_t k, const rtl::Variant& v) {
    // Unassigned becomes a blank as well, since the rows written here are unmodified ones and have
    // no "not changed" mark.
    if (v.IsEmptyOrNull()) return Null(k);
    Out o(*out_);
    WriteValue(o, plan_[k], v, scratch_);
}

void BinaryRowWriter::End() {
    if (rows_ > 0xFFFFFFFFu) Fail("too many rows");
    Out o(*out_);
    // The row count lies behind the magic, two version words, the header size and the column
    // count: 4 + 2 + 2 + 4 + 2 = 14. It is 0 in the copied header until this point.
    o.Patch(start_ + 14, rows_, 4); // the row count of the header
    lastSize_ = out_->size();
    // Lets go of the caller's buffer; another Begin is needed before the next row.
    out_ = nullptr;
}

rtl::TBytes WriteBinary(const DataPacket& packet) {
    rtl::TBytes out;
    WriteBinary(packet, out);
    return out;
}

bool IsBinaryPacket(const std::uint8_t* data, std::size_t size) {
    // Answered before data is touched, which lets ReadPacket ask this first even for an empty
    // buffer.
    if (size < 4) return false;
    // The last byte is widened to unsigned before the shift, because a byte of 0x80 or more
    // shifted by 24 would reach the sign bit of an int.
    std::uint32_t magic = static_cast<std::uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16)) |
                          (static_cast<std::uint32_t>(data[3]) << 24);
    return magic == BinaryMagic || magic == OldBinaryMagic;
}

// Reads a whole packet in the order header, descriptors, dataset parameters, rows. Each part can
// only be understood through the one before it, and the first inconsistency ends the reading with
// an exception, so no partial packet is returned.
DataPacket ReadBinary(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < HeaderSize) Fail("truncated header");
    if (!IsBinaryPacket(data, size)) Fail("not a binary data packet");
    In in(data, size);
    in.U32();
    std::uint16_t major = in.U16();
    std::uint16_t minor = in.U16();
    if (major > 3 || minor > 3) Fail("unsupported version " + std::to_string(major) + "." + std::to_string(minor));
    std::uint32_t headerSize = in.U32();
    std::uint16_t columns = in.U16();
    std::uint32_t rowCount = in.U32();
    std::uint32_t props = in.U32();
    std::uint16_t dataOffset = in.U16();
    // A header longer than the known 24 bytes is accepted; the Seek below skips the extra part.
    if (headerSize < HeaderSize || headerSize > size) Fail("invalid header size");
    // Without descriptors there is no way to tell where the values of a row begin and end.
    if (!(props & 1u)) Fail("packet without metadata");
    if (props & 0x8000u) Fail("packet rows in XML form");
    if (columns == 0) Fail("packet without fields");
    in.Seek(headerSize);

    DataPacket packet;
    std::vector<ReadPlan> plan;
    ReadFieldDescs(in, columns, packet.Fields, plan, 0);
    std::uint16_t datasetParams = in.U16();
    for (std::uint16_t i = 0; i < datasetParams; ++i) {
        RawParam p = ReadParam(in);
        std::int64_t v;
        // Other dataset parameters are read and passed over. Delta stays false when the parameter
        // is missing or is not an integer.
        if (p.Name == "DATASET_DELTA" && ParamInt(p, v)) packet.Delta = v != 0;
    }
    // Checked only when the flag says that an offset is present. A mismatch means that the
    // descriptors were not read as they were written, so the rows would start at the wrong byte.
    if ((props & 2u) && in.Pos() != dataOffset) Fail("metadata length does not match the data offset");
    ReadRows(in, rowCount, plan, DetailCount(packet.Fields), packet.Rows, 0);
    // The last row must end exactly at the end of the input, so a buffer with anything appended to
    // the packet is refused.
    if (in.Left() != 0) Fail(std::to_string(in.Left()) + " bytes after the last row");
    return packet;
}

DataPacket ReadPacket(const std::uint8_t* data, std::size_t size) {
    // Input without a binary magic is handed to the XML reader, which has the final say on whether
    // it is a packet.
    if (IsBinaryPacket(data, size)) return ReadBinary(data, size);
    if (data == nullptr || size == 0) Fail("empty packet");
    return ReadXml(std::string_view(reinterpret_cast<const char*>(data), size));
}

} // namespace data::packet
