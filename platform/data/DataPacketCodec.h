#pragma once
// Internals shared by the binary and XML packet codecs: the field-type mapping, value kinds,
// decimals, calendar arithmetic and text encodings. Not for use outside platform/data.
#include "platform/data/DataPacket.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace data::packet::detail {

// Packet type codes (bits 16-21 of the type word) and flags.
enum : std::uint32_t {
    pcInt = 1, pcUInt = 2, pcBool = 3, pcFloat = 4, pcBcd = 5, pcDate = 6, pcTime = 7, pcTimeStamp = 8,
    pcZString = 9, pcUnicode = 10, pcBytes = 11, pcAdt = 12, pcArray = 13, pcEmbeddedTable = 14, pcRef = 15,
    pcBigDecimal = 16, pcDateTime = 17, pcFmtBcd = 18, pcSingle = 27
};
constexpr std::uint32_t tfVarying = 0x00400000;
constexpr std::uint32_t tfArray = 0x00800000;
constexpr std::uint32_t tfPseudo = 0x01000000;
constexpr std::uint32_t tfEmbedded = 0x04000000;
constexpr std::uint32_t tfRoundTrip = 0x80000000;
constexpr std::uint32_t BinaryMagic = 0xBDE01996;
constexpr std::uint32_t OldBinaryMagic = 0x0000ABCD;
constexpr int MaxNesting = 32;    // nested dataset levels accepted by the readers
constexpr int MaxBcdDigits = 32;  // 16 bytes of packed digits
constexpr int BcdValueSize = 18;  // precision, sign/places, 16 bytes of digits

// How a field's value is encoded; one switch per cell in the writers and readers.
enum class ValueKind : std::uint8_t {
    Int8, Int16, Int32, Int64, UInt8, UInt16, UInt32, UInt64, Bool, Float, Currency, Bcd, FmtBcd, Date,
    Time, TimeStamp, DateTime16, AnsiString, WideString, FixedBytes, VarBytes, BlobBinary, BlobAnsi,
    BlobWide, Nested
};

// The packet form of one field.
struct PacketType {
    std::uint32_t Code = 0;
    std::uint32_t Low = 0;      // fixed size, length-prefix width, or descendant count
    std::uint32_t Flags = 0;    // tfVarying, tfPseudo, tfEmbedded
    const char* SubType = nullptr;
    int Width = -1;             // WIDTH param (-1: none)
    int Decimals = -1;          // DECIMALS param (-1: none)
    ValueKind Kind = ValueKind::Int32;
    std::uint32_t MaxBytes = 0; // texts and varying bytes: the most value bytes written
    std::uint32_t Word() const { return (Code << 16) | Low | Flags; }
};

// Field type -> packet type. Raises EDatabaseError for a type the packet cannot carry.
PacketType PacketTypeOf(const PacketField& field);
// XML fieldtype name of a field ("i4", "string", ...).
const char* XmlTypeName(const PacketType& type, TFieldType fieldType);
// Number of field descriptors below a nested field (all levels).
std::size_t DescendantCount(const std::vector<PacketField>& fields);

// Subtype -> blob field type and back, for BYTES fields with a 4-byte length.
TFieldType BlobFieldType(std::string_view subType);
bool IsTextBlob(TFieldType t);     // memo kinds written in Windows-1252
bool IsWideTextBlob(TFieldType t); // ftWideMemo

[[noreturn]] void Fail(const std::string& what); // EDatabaseError "Invalid data packet: ..."

// Decimal numbers (BCD, FMTBcd, exact currency texts).
struct Decimal {
    bool Negative = false;
    int Count = 0;          // digits in Digits
    int Scale = 0;          // digits after the point (<= Count)
    char Digits[80] = {};   // '0'..'9', most significant first
};
// From a variant of any numeric kind or a text ("12.5", "12,5", "-3"). False when it is no number.
bool DecimalFromVariant(const rtl::Variant& v, Decimal& out);
bool ParseDecimal(std::string_view text, Decimal& out);
// Brings the scale to at least `scale` (adding zeros) and strips leading zeros.
void NormaliseDecimal(Decimal& d, int scale);
std::string DecimalToText(const Decimal& d); // "-12.50"
// Currency when the value fits exactly, else Double.
rtl::Variant DecimalToVariant(const Decimal& d);
// The packet's 18 value bytes; false when the digits do not fit.
bool EncodeBcd(const Decimal& d, std::uint8_t out[BcdValueSize]);
bool DecodeBcd(const std::uint8_t in[BcdValueSize], Decimal& out);

// Calendar: day numbers count from 0001-01-01 = 1 (proleptic Gregorian).
constexpr std::int64_t DaysBeforeEpoch = 693594; // day number of 1899-12-30
constexpr std::int64_t MSecsPerDay = 86400000;
std::int64_t DateTimeToMSecs(double dt); // day number * 86 400 000 + milliseconds of the day
double MSecsToDateTime(std::int64_t ms);
std::int64_t DaysFromCivil(int y, int m, int d);
void CivilFromDays(std::int64_t dayNumber, int& y, int& m, int& d);

// Texts. The Append* routines encode UTF-8 into the target form and stop at maxBytes (never
// splitting a UTF-16 surrogate pair); they return the number of bytes appended.
std::size_t AppendWin1252(std::string_view utf8, rtl::TBytes& out, std::size_t maxBytes);
std::size_t AppendUtf16(std::string_view utf8, rtl::TBytes& out, std::size_t maxBytes);
std::string FromWin1252(const std::uint8_t* p, std::size_t n);
std::string FromUtf16(const std::uint8_t* p, std::size_t n);

// The variant's text, without a copy when it already holds one.
const std::string& TextOf(const rtl::Variant& v, std::string& scratch);

} // namespace data::packet::detail
