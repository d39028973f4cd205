/*
 * Turns the metadata of a result column, or the declared type of a routine parameter, into a field
 * definition. The column path starts from protocol codes, flags and byte lengths and also chooses
 * how the fetched value is stored; the parameter path starts from type names and gives the
 * definition alone. Both share the decimal rule, but the rule for long texts stands twice, in Text
 * and in a lambda of MapDeclaredType, so a change to one belongs in the other too. No state is
 * kept between calls.
 */
#include "platform/db/TypeMapping.h"

#include "platform/rtl/StrUtils.h"

#include <mysql.h>

namespace db {

// The header writes the protocol's numbers itself, without mysql.h. These checks stop the build
// when one of the listed numbers differs from the client library's.
static_assert(static_cast<int>(ColumnType::NewDecimal) == MYSQL_TYPE_NEWDECIMAL);
static_assert(static_cast<int>(ColumnType::String) == MYSQL_TYPE_STRING);
static_assert(static_cast<int>(ColumnType::Bit) == MYSQL_TYPE_BIT);
static_assert(kUnsignedFlag == UNSIGNED_FLAG && kAutoIncrementFlag == AUTO_INCREMENT_FLAG);
static_assert(kEnumFlag == ENUM_FLAG && kSetFlag == SET_FLAG && kNotNullFlag == NOT_NULL_FLAG);

namespace {

using namespace data;

// `chars` counts characters, not bytes. 32767 still gives a string type with that Size; 32768
// gives a memo with Size 0, and `fixed` then no longer matters.
void Text(MappedColumn& m, int chars, bool fixed, bool wide)
{
    if (chars > kMaxStringSize) {
        m.def.DataType = wide ? ftWideMemo : ftMemo;
        m.def.Size = 0;
    } else {
        m.def.DataType = fixed ? (wide ? ftFixedWideChar : ftFixedChar) : (wide ? ftWideString : ftString);
        m.def.Size = chars;
    }
    m.storage = Storage::Text;
}

// Both limits must hold for ftBCD: DECIMAL(18,4) gets it, while DECIMAL(19,2) and DECIMAL(18,5)
// become ftFMTBcd. Size carries the scale here, not a length.
void Decimal(TFieldDef& def, int precision, int scale)
{
    def.DataType = precision <= kMaxBcdPrecision && scale <= kMaxBcdScale ? ftBCD : ftFMTBcd;
    def.Size = scale;
    def.Precision = precision;
}

} // namespace

MappedColumn MapColumn(const std::string& name, const ColumnMeta& c, bool wide)
{
    MappedColumn m;
    m.def.Name = name;
    const bool isUnsigned = (c.flags & kUnsignedFlag) != 0;
    const bool autoInc = (c.flags & kAutoIncrementFlag) != 0;
    const bool binary = c.charsetnr == kBinaryCharset;
    // A width of 0 counts as 1, which keeps the division below from dividing by zero.
    const unsigned mb = c.mbmaxlen ? c.mbmaxlen : 1;
    // The length comes in bytes: a VARCHAR(50) in a character set of up to 4 bytes reports 200,
    // and 200 / 4 gives back 50.
    const int chars = static_cast<int>(c.length / mb);

    switch (c.type) {
    case ColumnType::Tiny:
        m.storage = Storage::Integer;
        // The display length is tested before the sign, so an unsigned TINYINT(1) is Boolean too.
        if (c.length == 1) {
            m.def.DataType = ftBoolean;
            m.storage = Storage::Boolean;
        } else {
            m.def.DataType = isUnsigned ? ftByte : ftShortint;
        }
        break;
    case ColumnType::Short:
        m.def.DataType = isUnsigned ? ftWord : ftSmallint;
        m.storage = Storage::Integer;
        break;
    case ColumnType::Int24:
        // No unsigned case is needed: the largest unsigned MEDIUMINT, 16777215, fits a signed
        // 32-bit integer.
        m.def.DataType = autoInc ? ftAutoInc : ftInteger;
        m.storage = Storage::Integer;
        break;
    case ColumnType::Long:
        // Auto-increment is tested first, so an unsigned key becomes ftAutoInc rather than
        // ftLongWord.
        m.def.DataType = autoInc ? ftAutoInc : isUnsigned ? ftLongWord : ftInteger;
        m.storage = Storage::Integer;
        break;
    case ColumnType::LongLong:
        m.def.DataType = ftLargeint;
        m.storage = Storage::Integer;
        break;
    case ColumnType::Year:
        m.def.DataType = ftWord;
        m.storage = Storage::Integer;
        break;
    case ColumnType::Decimal:
    case ColumnType::NewDecimal: {
        int scale = static_cast<int>(c.decimals);
        // The reported length also counts the decimal point and, for a signed column, the sign. A
        // signed DECIMAL(10,2) reports 12, and 12 - 1 - 1 = 10; the unsigned one reports 11, and
        // 11 - 1 = 10.
        int precision = static_cast<int>(c.length) - (scale > 0 ? 1 : 0) - (isUnsigned ? 0 : 1);
        if (precision < 1)
            precision = 1;
        Decimal(m.def, precision, scale);
        // Storage follows the type just chosen: what exceeds the BCD limits is kept as text, with
        // its digits as they came.
        m.storage = m.def.DataType == ftBCD ? Storage::Money : Storage::Text;
        break;
    }
    case ColumnType::Float:
        m.def.DataType = ftSingle;
        m.storage = Storage::Float;
        break;
    case ColumnType::Double:
        m.def.DataType = ftFloat;
        m.storage = Storage::Float;
        break;
    case ColumnType::Date:
    case ColumnType::NewDate:
        m.def.DataType = ftDate;
        m.storage = Storage::DateTime;
        break;
    case ColumnType::Time:
        m.def.DataType = ftTime;
        m.storage = Storage::DateTime;
        break;
    case ColumnType::DateTime:
        m.def.DataType = ftDateTime;
        m.storage = Storage::DateTime;
        break;
    case ColumnType::Timestamp:
        m.def.DataType = ftTimeStamp;
        m.storage = Storage::DateTime;
        break;
    case ColumnType::String:
        // The server sends ENUM and SET columns under the String code and tells them apart by
        // flag. Testing the flags first keeps them from being taken for CHAR, which would make
        // them fixed and trim their blanks.
        if (c.flags & (kEnumFlag | kSetFlag)) {
            Text(m, chars, false, wide);
        } else if (binary) {
            m.def.DataType = ftBytes;
            // Binary columns are measured in bytes, so the length is taken undivided.
            m.def.Size = static_cast<int>(c.length);
            m.storage = Storage::Bytes;
        } else {
            Text(m, chars, true, wide);
            m.trimBlanks = true;
        }
        break;
    case ColumnType::VarChar:
    case ColumnType::VarString:
        if (binary) {
            m.def.DataType = ftVarBytes;
            m.def.Size = static_cast<int>(c.length);
            m.storage = Storage::Bytes;
        } else {
            Text(m, chars, false, wide);
        }
        break;
    case ColumnType::Enum:
    case ColumnType::Set:
        Text(m, chars, false, wide);
        break;
    case ColumnType::TinyBlob:
    case ColumnType::MediumBlob:
    case ColumnType::LongBlob:
    case ColumnType::Blob:
        // BLOB and TEXT columns share these type codes; the binary character set is what tells
        // them apart.
        if (binary) {
            m.def.DataType = ftBlob;
            m.storage = Storage::Bytes;
        } else {
            m.def.DataType = wide ? ftWideMemo : ftMemo;
            m.storage = Storage::Text;
        }
        break;
    case ColumnType::Json:
        m.def.DataType = wide ? ftWideMemo : ftMemo;
        m.storage = Storage::Text;
        break;
    case ColumnType::Geometry:
    case ColumnType::Bit:
        m.def.DataType = c.type == ColumnType::Bit ? ftBytes : ftBlob;
        // Bits are rounded up to whole bytes: BIT(12) gives (12 + 7) / 8 = 2.
        m.def.Size = c.type == ColumnType::Bit ? static_cast<int>((c.length + 7) / 8) : 0;
        m.storage = Storage::Bytes;
        break;
    case ColumnType::Null:
    default:
        // A column without a type, such as a bare NULL in the select list, and codes not listed
        // above are read as text.
        Text(m, chars, false, wide);
        break;
    }
    // Auto-increment keys are read-only and not required; other NOT NULL table columns are required.
    m.readOnly = autoInc && m.def.DataType == ftAutoInc;
    // An auto-increment key may be left empty because the server fills it in. Expressions can
    // carry the NOT NULL flag as well, hence the test for a table.
    m.def.Required = (c.flags & kNotNullFlag) && !autoInc && c.hasTable;
    return m;
}

TFieldDef MapDeclaredType(const std::string& name, const std::string& dataTypeIn, const std::string& dtdIn,
                          int precision, int scale, long long charLength, bool wide)
{
    const std::string t = rtl::LowerCase(dataTypeIn);
    const std::string dtd = rtl::LowerCase(dtdIn);
    // The bare type name never tells the sign; it stands in the full declaration, as in "int(10)
    // unsigned".
    const bool isUnsigned = dtd.find("unsigned") != std::string::npos;
    TFieldDef d;
    d.Name = name;
    auto text = [&](bool fixed) {
        // A missing length, given as 0 or less, becomes Size 0.
        long long n = charLength > 0 ? charLength : 0;
        if (n > kMaxStringSize) {
            d.DataType = wide ? ftWideMemo : ftMemo;
        } else {
            d.DataType = fixed ? (wide ? ftFixedWideChar : ftFixedChar) : (wide ? ftWideString : ftString);
            d.Size = static_cast<int>(n);
        }
    };
    // rfind at position 0 tests for a prefix, so "tinyint(1) unsigned" is Boolean and "tinyint(4)"
    // is ftShortint. A decimal without a precision takes 10, MySQL's default. The searches for
    // "text" and "blob" further down also catch names such as "mediumtext" and "tinyblob", and a
    // name that matches nothing ends as a variable-length text.
    if (t == "tinyint")
        d.DataType = dtd.rfind("tinyint(1)", 0) == 0 ? ftBoolean : isUnsigned ? ftByte : ftShortint;
    else if (t == "smallint")
        d.DataType = isUnsigned ? ftWord : ftSmallint;
    else if (t == "mediumint")
        d.DataType = ftInteger;
    else if (t == "int" || t == "integer")
        d.DataType = isUnsigned ? ftLongWord : ftInteger;
    else if (t == "bigint")
        d.DataType = ftLargeint;
    else if (t == "decimal" || t == "numeric")
        Decimal(d, precision > 0 ? precision : 10, scale);
    else if (t == "float")
        d.DataType = ftSingle;
    else if (t == "double" || t == "real")
        d.DataType = ftFloat;
    else if (t == "date")
        d.DataType = ftDate;
    else if (t == "time")
        d.DataType = ftTime;
    else if (t == "datetime")
        d.DataType = ftDateTime;
    else if (t == "timestamp")
        d.DataType = ftTimeStamp;
    else if (t == "year")
        d.DataType = ftWord;
    else if (t == "char")
        text(true);
    else if (t == "varchar" || t == "enum" || t == "set")
        text(false);
    else if (t.find("text") != std::string::npos || t == "json" || t == "longtext")
        d.DataType = wide ? ftWideMemo : ftMemo;
    else if (t == "binary")
        d.DataType = ftBytes, d.Size = static_cast<int>(charLength);
    else if (t == "varbinary")
        d.DataType = ftVarBytes, d.Size = static_cast<int>(charLength);
    else if (t.find("blob") != std::string::npos)
        d.DataType = ftBlob;
    else
        text(false);
    return d;
}

} // namespace db
