#pragma once
// The client-dataset data packet: its in-memory model and the binary and XML codecs.
//
// A packet is a list of field descriptors (with nested datasets as fields that own their children)
// and rows of variants. The binary form is the one a Windows client dataset opens (magic 96 19 E0 BD,
// little-endian); the XML form is the DATAPACKET document. Both readers refuse malformed or truncated
// input with an rtl::Exception and never read outside the buffer they are given.
//
// Values in a row are held as the field type's natural variant kind:
//   integers: Integer (Int64 for ftLargeint and ftLongWord), ftBoolean: Boolean, ftFloat: Double,
//   ftCurrency and ftBCD: Currency, ftFMTBcd: Currency when it fits in four decimals, else Double,
//   dates and times: Date, texts and memos: UTF-8 text, binary fields: bytes.
// The writers accept any kind that converts (an Integer in a float field, a text in an integer
// field, ...). Text fields travel in Windows-1252 (ftString, ftFixedChar, ftMemo, ftFmtMemo) or
// UTF-16LE (ftWideString, ftFixedWideChar, ftWideMemo) and are read back to UTF-8.
//
// Row values: Null is a blank field; Unassigned in a row of status rsModified means "not changed"
// (the delta's NOT-CHANGED mark), anywhere else it is written as a blank. A field of type ftDataSet
// takes its rows from PacketRow::Details (one entry per ftDataSet field of the level, in field
// order); its slot in Values is only read for the NOT-CHANGED mark.
#include "platform/data/FieldTypes.h"
#include "platform/rtl/Variant.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data::packet {

// Row states of the packet (a row of an ordinary packet is rsUnmodified).
enum TRowStatus : std::uint8_t {
    rsUnmodified = 0x00,
    rsOriginal = 0x01,     // before-image of a modified row (delta)
    rsDeleted = 0x02,
    rsInserted = 0x04,
    rsModified = 0x08,
    rsUnused = 0x20,
    rsDetailUpdates = 0x40 // may be or-ed onto a master row whose details changed
};

// Field attributes, as the packet stores them.
enum TFieldAttribute : std::uint16_t { faHiddenCol = 0x01, faReadonly = 0x02, faRequired = 0x04, faLink = 0x08 };

struct PacketField {
    std::string Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;      // characters for texts, bytes for ftBytes/ftVarBytes, decimals for BCD, blob size
    int Precision = 0; // BCD digits (0 when not given)
    std::uint16_t Attributes = 0;
    std::vector<PacketField> Fields; // the nested dataset's fields (ftDataSet only)

    bool Required() const { return (Attributes & faRequired) != 0; }
};

struct PacketRow;
using PacketRows = std::vector<PacketRow>;

struct PacketRow {
    std::uint8_t Status = rsUnmodified;
    std::vector<rtl::Variant> Values; // one per field of the level
    std::vector<PacketRows> Details;  // one per ftDataSet field of the level, in field order
};

struct DataPacket {
    std::vector<PacketField> Fields;
    PacketRows Rows;
    bool Delta = false; // DATASET_DELTA: the rows are a change log (original, modified, inserted, deleted)
};

enum class TXmlEncoding {
    Escaped, // characters beyond ASCII as character references (any reader decodes it)
    Utf8     // encoding="UTF-8", characters as they are
};

// Binary form. The writer appends to `out` (so a caller can reuse one buffer).
void WriteBinary(const std::vector<PacketField>& fields, const PacketRows& rows, bool delta, rtl::TBytes& out);
void WriteBinary(const DataPacket& packet, rtl::TBytes& out);
rtl::TBytes WriteBinary(const DataPacket& packet);
DataPacket ReadBinary(const std::uint8_t* data, std::size_t size);
inline DataPacket ReadBinary(const rtl::TBytes& bytes) { return ReadBinary(bytes.data(), bytes.size()); }

// XML form.
std::string WriteXml(const std::vector<PacketField>& fields, const PacketRows& rows, bool delta,
                     TXmlEncoding encoding = TXmlEncoding::Escaped);
std::string WriteXml(const DataPacket& packet, TXmlEncoding encoding = TXmlEncoding::Escaped);
DataPacket ReadXml(std::string_view xml);

// True when the bytes start with one of the binary packet's magics.
bool IsBinaryPacket(const std::uint8_t* data, std::size_t size);
// Binary or XML, told apart by the magic.
DataPacket ReadPacket(const std::uint8_t* data, std::size_t size);
inline DataPacket ReadPacket(const rtl::TBytes& bytes) { return ReadPacket(bytes.data(), bytes.size()); }

// The number of ftDataSet fields among `fields` (the size PacketRow::Details must have).
std::size_t DetailCount(const std::vector<PacketField>& fields);

} // namespace data::packet
