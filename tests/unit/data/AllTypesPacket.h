/*
 * Builds one DataPacket in memory for tests that write and read packets. A table of type, size,
 * precision and value is walked once, and each entry adds a field, its value in the first row and
 * a Null in the second, so column position is what ties the fields to both rows.
 */
#pragma once
// A packet with one field of every type the writers carry, one row of values and one of blanks.
#include "PacketTestSupport.h"

namespace packettest {

// The division is done in doubles, since whole numbers would drop the time: 45296789 ms is
// 12:34:56.789, about 0.524 of a day.
inline double Ms(long long day, long long ms) { return static_cast<double>(day) + static_cast<double>(ms) / 86400000.0; }

inline DataPacket AllTypes() {
    using namespace data;
    DataPacket p;
    struct Col {
        TFieldType type;
        int size;
        int precision;
        rtl::Variant value;
    };
    // Order counts: the round-trip test looks up ftBCD by its position, 16 counted from 0, so a
    // column put before it moves that index.
    const std::vector<Col> cols = {
        {ftString, 20, 0, "Abc"},
        {ftFixedChar, 5, 0, "XY"},
        {ftGuid, 38, 0, "{12345678-1234-1234-1234-123456789ABC}"},
        {ftWideString, 30, 0, "Wide \xC3\xA7"},
        {ftFixedWideChar, 4, 0, "ab"},
        {ftShortint, 0, 0, -5},
        {ftSmallint, 0, 0, -30000},
        {ftInteger, 0, 0, 2147483647},
        {ftAutoInc, 0, 0, 42},
        {ftLargeint, 0, 0, -9000000000000LL},
        {ftByte, 0, 0, 255},
        {ftWord, 0, 0, 65535},
        {ftLongWord, 0, 0, 4294967295LL},
        {ftBoolean, 0, 0, true},
        {ftFloat, 0, 0, 3.14159},
        {ftCurrency, 0, 0, rtl::Currency::FromRaw(1234567)},
        {ftBCD, 2, 10, rtl::Currency::FromRaw(-125000)},
        {ftFMTBcd, 2, 20, rtl::Currency::FromRaw(9876543210)},
        {ftDate, 0, 0, rtl::TDateTime(45306)},
        {ftTime, 0, 0, rtl::TDateTime(Ms(0, 45296789))},
        {ftDateTime, 0, 0, rtl::TDateTime(Ms(45306, 45296789))},
        {ftTimeStamp, 0, 0, rtl::TDateTime(Ms(45306, 3723004))},
        {ftBytes, 4, 0, rtl::TBytes{1, 2, 3, 4}},
        {ftVarBytes, 10, 0, rtl::TBytes{9, 8, 7}},
        {ftBlob, 0, 0, rtl::TBytes{0, 255, 0, 1}},
        {ftMemo, 0, 0, "linha 1\r\nlinha 2"},
        {ftWideMemo, 0, 0, "memo wide \xC3\xA7\xC3\xA3o"},
        {ftFmtMemo, 0, 0, "{\\rtf1}"},
        {ftGraphic, 0, 0, rtl::TBytes{0x89, 'P', 'N', 'G'}},
    };
    PacketRow full, blank;
    for (const Col& c : cols) {
        // Names come from the type, so listing a type twice would give two fields the same name.
        p.Fields.push_back(Field(std::string("F_") + FieldTypeName(c.type), c.type, c.size, c.precision));
        full.Values.push_back(c.value);
        blank.Values.push_back(rtl::Null);
    }
    p.Rows = {full, blank};
    return p;
}

} // namespace packettest
