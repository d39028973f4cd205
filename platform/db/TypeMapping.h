#pragma once
// The one table that turns MySQL column metadata into field types, with the data-access library's
// default format options: TINYINT(1) as Boolean, DECIMAL as BCD up to precision 18 and scale 4 (else
// FMTBcd), texts up to 32767 characters as strings (longer ones as memos), and the wide text types on
// a connection that names its character set.
#include "platform/data/FieldTypes.h"

#include <cstdint>
#include <string>

namespace db {

// MySQL's column type codes of the client/server protocol.
enum class ColumnType : int {
    Decimal = 0, Tiny = 1, Short = 2, Long = 3, Float = 4, Double = 5, Null = 6, Timestamp = 7, LongLong = 8,
    Int24 = 9, Date = 10, Time = 11, DateTime = 12, Year = 13, NewDate = 14, VarChar = 15, Bit = 16, Json = 245,
    NewDecimal = 246, Enum = 247, Set = 248, TinyBlob = 249, MediumBlob = 250, LongBlob = 251, Blob = 252,
    VarString = 253, String = 254, Geometry = 255
};

// Column flags of the protocol that the mapping reads.
constexpr unsigned kNotNullFlag = 1;
constexpr unsigned kUnsignedFlag = 32;
constexpr unsigned kEnumFlag = 256;
constexpr unsigned kAutoIncrementFlag = 512;
constexpr unsigned kSetFlag = 2048;
constexpr unsigned kBinaryCharset = 63;

// How a fetched value is kept in the query's rows.
enum class Storage : std::uint8_t { Boolean, Integer, Float, Money, DateTime, Text, Bytes };

struct ColumnMeta {
    ColumnType type = ColumnType::Null;
    unsigned flags = 0;
    unsigned long length = 0;  // display length in bytes (characters times the charset's maximum width)
    unsigned decimals = 0;
    unsigned charsetnr = 0;
    unsigned mbmaxlen = 1;     // maximum bytes per character of charsetnr
    bool hasTable = false;     // the column comes from a table (not an expression)
};

struct MappedColumn {
    data::TFieldDef def;
    Storage storage = Storage::Text;
    bool readOnly = false;     // auto-increment keys
    bool trimBlanks = false;   // CHAR values lose their trailing blanks
};

constexpr int kMaxBcdPrecision = 18;
constexpr int kMaxBcdScale = 4;
constexpr int kMaxStringSize = 32767;

// `name` is the column's label in the result; `wideStrings` is set on a connection that names its
// character set.
MappedColumn MapColumn(const std::string& name, const ColumnMeta& meta, bool wideStrings);

// The field type of a routine parameter from information_schema.PARAMETERS (DATA_TYPE such as "int",
// DTD_IDENTIFIER such as "int(10) unsigned", NUMERIC_PRECISION, NUMERIC_SCALE, CHARACTER_MAXIMUM_LENGTH).
data::TFieldDef MapDeclaredType(const std::string& name, const std::string& dataType, const std::string& dtd,
                                int precision, int scale, long long charLength, bool wideStrings);

} // namespace db
