/*
 * Pins the binary packet format down to its bytes and checks that ReadBinary undoes WriteBinary.
 * Small packets are built in memory, written, compared with hand-worked hex at computed offsets,
 * then read back and compared field by field and row by row. Damaged copies of valid packets must
 * be refused with EDatabaseError. The last tests hold BinaryRowWriter, which takes one value at a
 * time, to the same bytes WriteBinary gives. Numbers are little-endian, and bytes 22 and 23 of the
 * header give the offset where the rows start.
 */
#include "AllTypesPacket.h"

#include "platform/data/PacketRowWriter.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace packettest;
using namespace data;
using data::packet::ReadBinary;
using data::packet::WriteBinary;

namespace {

// The header takes bytes 0 to 23: version at 4, header size at 8, field count at 12, row count at
// 14 and data offset at 22. The descriptor of ID starts at 24 and that of NAME at 35. The row
// starts at 0x40, which is 64: a status byte, a null map byte, 1 in four bytes, then length 3 and
// Abc, ending at 74. Other tests patch this packet by offset, so a changed byte count moves their
// targets.
const char* GoldenHex = "96 19 E0 BD 01 00 00 00 18 00 00 00 02 00 01 00"
                        "00 00 03 00 00 00 40 00 02 49 44 04 00 01 00 00"
                        "00 00 00 04 4E 41 4D 45 01 00 49 00 00 00 01 00"
                        "05 57 49 44 54 48 04 00 01 00 14 00 00 00 00 00"
                        "00 00 01 00 00 00 03 41 62 63";

DataPacket Golden() {
    DataPacket p;
    p.Fields = {Field("ID", ftInteger), Field("NAME", ftString, 20)};
    p.Rows = {Row({1, "Abc"})};
    return p;
}

// The dataset field stands between two plain ones, so Total is read correctly only if the nested
// descriptors and rows before it were consumed exactly. The value slot of Itens stays Null, since
// its rows travel in Details.
DataPacket Nested() {
    DataPacket p;
    PacketField itens = Field("Itens", ftDataSet);
    itens.Fields = {Field("Seq", ftInteger), Field("Descricao", ftString, 30)};
    p.Fields = {Field("Id", ftInteger), itens, Field("Total", ftCurrency)};
    PacketRow a = Row({1, rtl::Null, rtl::Currency(10)});
    a.Details = {{Row({1, "Passagem"}), Row({2, "Taxa de embarque"})}};
    PacketRow b = Row({2, rtl::Null, rtl::Currency(0)});
    b.Details = {{}};
    p.Rows = {a, b};
    return p;
}

// Tells three failures apart: the packet was accepted, the message lacks the expected text, or an
// exception of another type came out. The specific handler has to stand before the general one.
void ExpectRefused(const rtl::TBytes& bytes, const std::string& what) {
    try {
        ReadBinary(bytes);
        ADD_FAILURE() << what << ": accepted";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("Invalid data packet"), std::string::npos) << what << ": " << e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": wrong exception " << e.what();
    }
}

} // namespace

TEST(DataPacketBinary, WritesTheWorkedExampleByteForByte) {
    rtl::TBytes bytes = WriteBinary(Golden());
    EXPECT_EQ(ToHex(bytes), ToHex(Hex(GoldenHex)));
    EXPECT_EQ(bytes.size(), 74u);

    // Reads the literal, not the bytes just written, so an error shared by writer and reader
    // cannot cancel itself out.
    DataPacket back = ReadBinary(Hex(GoldenHex));
    ExpectSameFields(back.Fields, Golden().Fields);
    ExpectSameRows(back.Rows, Golden().Rows);
    EXPECT_FALSE(back.Delta);
}

// The descriptor that follows the 24-byte header for a single field named "V".
TEST(DataPacketBinary, MapsEachFieldTypeToItsPacketType) {
    struct Case {
        TFieldType type;
        int size;
        int precision;
        std::string descriptor; // after the name: type word, attributes, parameters
    };
    const std::string sub = "07 53 55 42 54 59 50 45 02 00 49 00 "; // SUBTYPE, ZSTRING with a 2-byte length
    const std::string width = "05 57 49 44 54 48 04 00 01 00 ";        // WIDTH, INT4
    // DECIMALS, INT4. It follows WIDTH in both decimal types, and the order is part of the
    // expected bytes.
    const std::string decimals = "08 44 45 43 49 4D 41 4C 53 04 00 01 00 ";
    // WIDTH counts bytes for wide texts: 30 characters give 3C, which is 60, and 200 give 0190,
    // which is 400. A width above 255 no longer fits a one-byte length, so the first byte of the
    // type word turns from 01 to 02. For ftFMTBcd that byte is the size of the value, two bytes
    // plus two digits per byte: 15 digits need 2 + 8 = 10 (0A). A precision of 0 is written as 32
    // digits, so 2 + 16 = 18 (12).
    const std::vector<Case> cases = {
        {ftInteger, 0, 0, "04 00 01 00 00 00 00 00"},
        {ftAutoInc, 0, 0, "04 00 01 00 00 00 01 00 " + sub + "08 00 41 75 74 6F 69 6E 63 00"},
        {ftSmallint, 0, 0, "02 00 01 00 00 00 00 00"},
        {ftShortint, 0, 0, "01 00 01 00 00 00 00 00"},
        {ftLargeint, 0, 0, "08 00 01 00 00 00 00 00"},
        {ftByte, 0, 0, "01 00 02 00 00 00 00 00"},
        {ftWord, 0, 0, "02 00 02 00 00 00 00 00"},
        {ftLongWord, 0, 0, "04 00 02 00 00 00 00 00"},
        {ftBoolean, 0, 0, "02 00 03 00 00 00 00 00"},
        {ftFloat, 0, 0, "08 00 04 00 00 00 00 00"},
        {ftCurrency, 0, 0, "08 00 04 00 00 00 01 00 " + sub + "06 00 4D 6F 6E 65 79 00"},
        {ftBCD, 2, 10, "08 00 05 00 00 00 02 00 " + width + "0A 00 00 00 " + decimals + "02 00 00 00"},
        {ftFMTBcd, 6, 15, "0A 00 12 00 00 00 02 00 " + width + "0F 00 00 00 " + decimals + "06 00 00 00"},
        {ftFMTBcd, 2, 0, "12 00 12 00 00 00 02 00 " + width + "20 00 00 00 " + decimals + "02 00 00 00"},
        {ftDate, 0, 0, "04 00 06 00 00 00 00 00"},
        {ftTime, 0, 0, "04 00 07 00 00 00 00 00"},
        {ftDateTime, 0, 0, "08 00 08 00 00 00 00 00"},
        {ftTimeStamp, 0, 0, "10 00 11 00 00 00 00 00"},
        {ftString, 300, 0, "02 00 49 00 00 00 01 00 " + width + "2C 01 00 00"},
        {ftFixedChar, 5, 0, "01 00 49 00 00 00 02 00 " + width + "05 00 00 00 " + sub +
                                "0A 00 46 69 78 65 64 43 68 61 72 00"},
        {ftWideString, 30, 0, "01 00 4A 00 00 00 01 00 " + width + "3C 00 00 00"},
        {ftWideString, 200, 0, "02 00 4A 00 00 00 01 00 " + width + "90 01 00 00"},
        {ftBytes, 4, 0, "04 00 0B 00 00 00 00 00"},
        {ftVarBytes, 10, 0, "02 00 4B 00 00 00 02 00 " + width + "0A 00 00 00 " + sub + "07 00 42 69 6E 61 72 79 00"},
        {ftMemo, 0, 0, "04 00 4B 00 00 00 01 00 " + sub + "05 00 54 65 78 74 00"},
        {ftWideMemo, 0, 0, "04 00 4B 00 00 00 01 00 " + sub + "09 00 57 69 64 65 54 65 78 74 00"},
        {ftBlob, 0, 0, "04 00 4B 00 00 00 01 00 " + sub + "07 00 42 69 6E 61 72 79 00"},
        {ftMemo, 10, 0, "04 00 4B 00 00 00 02 00 " + width + "0A 00 00 00 " + sub + "05 00 54 65 78 74 00"},
    };
    for (const Case& c : cases) {
        DataPacket p;
        p.Fields = {Field("V", c.type, c.size, c.precision)};
        rtl::TBytes b = WriteBinary(p);
        // 01 56 is the name V with its length. Only as many bytes as expected are compared, so
        // whatever follows the descriptor is not checked here.
        rtl::TBytes expected = Hex("01 56 " + c.descriptor);
        EXPECT_EQ(ToHex(b, 24, expected.size()), ToHex(expected)) << FieldTypeName(c.type) << " " << c.size;
        // Codes above 11 need packet version 2.
        bool v2 = c.type == ftFMTBcd || c.type == ftTimeStamp;
        EXPECT_EQ(b[4], v2 ? 2 : 1) << FieldTypeName(c.type);
        ExpectSameFields(ReadBinary(b).Fields, p.Fields);
    }
}

TEST(DataPacketBinary, EveryFieldTypeRoundTrips) {
    DataPacket p = AllTypes();
    rtl::TBytes bytes = WriteBinary(p);
    DataPacket back = ReadBinary(bytes);

    // Stops the test on a wrong count, because a field is read by index below.
    ASSERT_EQ(back.Fields.size(), p.Fields.size());
    ExpectSameFields(back.Fields, p.Fields);
    EXPECT_EQ(back.Fields[16].Precision, 10); // ftBCD keeps WIDTH as its precision
    ExpectSameRows(back.Rows, p.Rows);
}

TEST(DataPacketBinary, SingleAndExtendedTravelAsEightByteFloats) {
    DataPacket p;
    p.Fields = {Field("S", ftSingle), Field("E", ftExtended)};
    // Both numbers are exact in binary, so no rounding can blur the comparison.
    p.Rows = {Row({2.5, 1.25})};
    DataPacket back = ReadBinary(WriteBinary(p));
    // The packet has one float type, so the original field types are lost and the fields cannot be
    // compared with those written.
    EXPECT_EQ(back.Fields[0].DataType, ftFloat);
    EXPECT_EQ(back.Fields[1].DataType, ftFloat);
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[0], 2.5));
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[1], 1.25));
}

TEST(DataPacketBinary, ConvertsValuesOfOtherKindsToTheFieldType) {
    DataPacket p;
    p.Fields = {Field("I", ftInteger), Field("C", ftCurrency), Field("B", ftFMTBcd, 2, 18), Field("S", ftString, 10),
                Field("D", ftDate)};
    // A text into an integer, an integer into money, a decimal text into FMTBcd, a number into a text,
    // a date-time with a time into a date.
    p.Rows = {Row({"77", 3, "-1234.5", 12, rtl::TDateTime(45306.75)})};
    DataPacket back = ReadBinary(WriteBinary(p));
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[0], 77));
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[1], rtl::Currency(3)));
    // Raw -12345000 is -1234.5. A value with no more than four decimals comes back as Currency.
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[2], rtl::Currency::FromRaw(-12345000)));
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[3], "12"));
    // The 0.75, which is 18:00, is dropped, as a date field carries whole days.
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[4], rtl::TDateTime(45306)));
}

TEST(DataPacketBinary, EncodesDatesTimesAndDecimalsAsTheClientReadsThem) {
    DataPacket p;
    p.Fields = {Field("D", ftDate), Field("T", ftTime), Field("DT", ftDateTime), Field("TS", ftTimeStamp),
                Field("N", ftBCD, 2, 10), Field("F", ftFMTBcd, 6, 20)};
    p.Rows = {Row({rtl::TDateTime(45306), rtl::TDateTime(0.5), rtl::TDateTime(45306.5),
                   rtl::TDateTime(Ms(45306, 3723004)), rtl::Currency::FromRaw(125000), "-0.000125"})};
    rtl::TBytes b = WriteBinary(p);
    // The row starts after the metadata: status, null map (2 bytes for 6 fields), values.
    std::size_t at = static_cast<std::size_t>(b[22] | (b[23] << 8));
    EXPECT_EQ(ToHex(b, at, 3), "00 00 00");
    // One status byte and two map bytes, since six fields at two bits each need twelve bits.
    at += 3;
    // The packet counts days from an earlier start than TDateTime: 45306 + 693594 = 738900.
    EXPECT_EQ(ToHex(b, at, 4), "54 46 0B 00"); // 2024-01-15 = day 738900
    EXPECT_EQ(ToHex(b, at + 4, 4), "00 2E 93 02"); // 12:00 = 43 200 000 ms
    // Days and time in one number: 738900 * 86400000 + 43200000.
    EXPECT_EQ(ToHex(b, at + 8, 8), "00 00 AF 28 12 08 CD 42"); // 63 841 003 200 000 ms as a double
    // SQL time stamp: 2024, 1, 15, 1, 2, 3, 4 ms.
    EXPECT_EQ(ToHex(b, at + 16, 16), "E8 07 01 00 0F 00 01 00 02 00 03 00 04 00 00 00");
    // BCD 12.50: 4 digits, 2 places, packed digits.
    EXPECT_EQ(ToHex(b, at + 32, 4), "04 02 12 50");
    // A BCD value fills 18 bytes whatever its digits: the four above and these zeros. That puts
    // the next field at 32 + 18 = 50.
    EXPECT_EQ(ToHex(b, at + 36, 14), "00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    // FMTBcd -0.000125 with 6 places: digits 000125, negative.
    EXPECT_EQ(ToHex(b, at + 50, 5), "06 86 00 01 25");

    DataPacket back = ReadBinary(b);
    // Six decimals do not fit the four of Currency, so the last value returns as a double while
    // the BCD one returns as Currency.
    ExpectSameRows(back.Rows, {Row({rtl::TDateTime(45306), rtl::TDateTime(0.5), rtl::TDateTime(45306.5),
                                    rtl::TDateTime(Ms(45306, 3723004)), rtl::Currency::FromRaw(125000),
                                    -0.000125})});
}

TEST(DataPacketBinary, FmtBcdBeyondFourDecimalsComesBackAsDouble) {
    DataPacket p;
    p.Fields = {Field("F", ftFMTBcd, 6, 20)};
    p.Rows = {Row({"1234.567891"})};
    DataPacket back = ReadBinary(WriteBinary(p));
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[0], 1234.567891));
}

TEST(DataPacketBinary, NullsSetTheirBitAndWriteNoValue) {
    DataPacket p;
    p.Fields = {Field("A", ftInteger), Field("B", ftString, 10), Field("C", ftInteger), Field("D", ftInteger),
                Field("E", ftInteger)};
    // Two map bits per field put four fields in a byte, so the fifth needs a second one. A sets 01
    // and C sets 10, together 11. After the map come only the length byte of B and the four bytes
    // of D.
    p.Rows = {Row({rtl::Null, "", rtl::Null, 7, rtl::Null})};
    rtl::TBytes b = WriteBinary(p);
    std::size_t at = static_cast<std::size_t>(b[22] | (b[23] << 8));
    // status, then 2 map bytes: A, C null (bits 0 and 4), E null (bit 0 of the second byte).
    EXPECT_EQ(ToHex(b, at), "00 11 01 00 07 00 00 00");
    DataPacket back = ReadBinary(b);
    ExpectSameRows(back.Rows, p.Rows); // the empty text stays an empty text
}

TEST(DataPacketBinary, PortugueseTextTravelsInWindows1252AndUtf16) {
    // In memory the text is UTF-8, where the three accented letters take two bytes each: 17 bytes
    // for 14 characters. The lengths below must come from the converted text, not from these
    // bytes.
    const std::string name = "Jo\xC3\xA3o Concei\xC3\xA7\xC3\xA3o"; // João Conceição
    DataPacket p;
    p.Fields = {Field("N", ftString, 30), Field("W", ftWideString, 30), Field("M", ftMemo)};
    p.Rows = {Row({name, name, name})};
    rtl::TBytes b = WriteBinary(p);
    // The extra 2 skips the status byte and the single map byte that three fields need.
    std::size_t at = static_cast<std::size_t>(b[22] | (b[23] << 8)) + 2;
    // ftString: 14 characters, one byte each; ã = E3, ç = E7.
    EXPECT_EQ(ToHex(b, at, 15), "0E 4A 6F E3 6F 20 43 6F 6E 63 65 69 E7 E3 6F");
    at += 15;
    // ftWideString: 28 bytes of UTF-16LE.
    EXPECT_EQ(ToHex(b, at, 9), "1C 4A 00 6F 00 E3 00 6F 00");
    // One length byte plus the 28 bytes of text; the check above looks at the first nine only.
    at += 29;
    // ftMemo: a 4-byte length, then Windows-1252.
    EXPECT_EQ(ToHex(b, at, 7), "0E 00 00 00 4A 6F E3");

    DataPacket back = ReadBinary(b);
    ExpectSameRows(back.Rows, p.Rows);
}

TEST(DataPacketBinary, TextLongerThanTheFieldIsCutToItsWidth) {
    DataPacket p;
    p.Fields = {Field("S", ftString, 3), Field("W", ftWideString, 2)};
    p.Rows = {Row({"abcdef", "\xC3\xA7\xC3\xA3xyz"})};
    DataPacket back = ReadBinary(WriteBinary(p));
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[0], "abc"));
    // The width counts characters, not bytes: two letters are kept, and they take four bytes in
    // UTF-8. A cut by bytes would keep only the first.
    EXPECT_TRUE(SameVariant(back.Rows[0].Values[1], "\xC3\xA7\xC3\xA3"));
}

TEST(DataPacketBinary, RefusesValuesTheFieldCannotHold) {
    struct Case {
        TFieldType type;
        rtl::Variant value;
    };
    // Out-of-range numbers must fail and not wrap: 40000 is above 32767, 3000000000 is above
    // 2147483647, and the unsigned types take no negatives. The last case is text that does not
    // convert.
    const std::vector<Case> cases = {{ftSmallint, 40000}, {ftByte, -1}, {ftInteger, 3000000000LL},
                                     {ftLongWord, -5}, {ftBCD, "not a number"}};
    for (const Case& c : cases) {
        DataPacket p;
        p.Fields = {Field("V", c.type, 2, 10)};
        p.Rows = {Row({c.value})};
        // The refusal comes while writing, so no packet with a changed value is produced.
        EXPECT_THROW(WriteBinary(p), rtl::EDatabaseError) << FieldTypeName(c.type);
    }
}

TEST(DataPacketBinary, NestedDatasetsFollowTheirFieldAndCarryTheirRows) {
    DataPacket p = Nested();
    rtl::TBytes b = WriteBinary(p);
    EXPECT_EQ(b[4], 2);                  // embedded tables need version 2
    // The header counts nested fields along with the top-level ones, while the row count below
    // leaves the three nested rows out.
    EXPECT_EQ(b[12] | (b[13] << 8), 5);  // Id, Itens, Seq, Descricao, Total
    EXPECT_EQ(b[14] | (b[15] << 8), 2);  // top-level rows only
    // Itens: pseudo + embedded table with two descendants, directly after Id.
    EXPECT_EQ(ToHex(b, 35, 10), "05 49 74 65 6E 73 02 00 0E 05");

    DataPacket back = ReadBinary(b);
    ExpectSameFields(back.Fields, p.Fields);
    ASSERT_EQ(back.Rows.size(), 2u);
    ExpectSameRows(back.Rows[0].Details[0], p.Rows[0].Details[0]);
    EXPECT_TRUE(back.Rows[1].Details[0].empty());
    // Total comes after an empty nested dataset, so a reader that lost its place there would
    // return another value.
    EXPECT_TRUE(SameVariant(back.Rows[1].Values[2], rtl::Currency(0)));
}

TEST(DataPacketBinary, DeltaCarriesRowStatesAndNotChangedFields) {
    DataPacket p;
    p.Delta = true;
    p.Fields = {Field("Id", ftInteger), Field("Nome", ftString, 20), Field("Valor", ftCurrency)};
    // In a modified row Unassigned means not changed and Null means changed to NULL. Mixing them
    // up would either wipe a field or lose a change.
    p.Rows = {Row({1, "Ana", rtl::Currency(5)}, packet::rsOriginal),
              Row({rtl::Unassigned, "Ana Maria", rtl::Null}, packet::rsModified),
              Row({2, "Bia", rtl::Currency(7)}, packet::rsInserted),
              Row({3, "Caio", rtl::Currency(9)}, packet::rsDeleted)};
    rtl::TBytes b = WriteBinary(p);
    DataPacket back = ReadBinary(b);
    EXPECT_TRUE(back.Delta);
    ExpectSameRows(back.Rows, p.Rows);

    // The modified row: Id not changed (bit 1), Valor changed to NULL (bit 4).
    std::size_t at = static_cast<std::size_t>(b[22] | (b[23] << 8));
    // Status, map, Id, Ana with its length byte and the money as an eight-byte float: 18 bytes in
    // all.
    at += 1 + 1 + 4 + 4 + 8; // the original row
    // 08 is the status of a modified row. In the map, Id gives 02, Nome gives nothing and Valor
    // gives 10, together 12.
    EXPECT_EQ(ToHex(b, at, 2), "08 12");
}

TEST(DataPacketBinary, LongFieldNamesTravelInFieldname) {
    DataPacket p;
    // At 36 characters the name must come back whole. Only the round trip is checked here, not the
    // bytes that carry it.
    const std::string longName = "TarifaPromocionalMsgVigenciaDaViagem";
    p.Fields = {Field(longName, ftInteger), Field("Descri\xC3\xA7\xC3\xA3o", ftString, 10)};
    p.Rows = {Row({1, "x"})};
    DataPacket back = ReadBinary(WriteBinary(p));
    EXPECT_EQ(back.Fields[0].Name, longName);
    EXPECT_EQ(back.Fields[1].Name, "Descri\xC3\xA7\xC3\xA3o");
}

TEST(DataPacketBinary, RefusesEveryTruncation) {
    for (const DataPacket& p : {Golden(), AllTypes(), Nested()}) {
        rtl::TBytes full = WriteBinary(p);
        // Tries each shorter length, from no bytes to one byte short, so cuts fall inside the
        // header, the descriptors, the lengths and the values. The full length is left out because
        // it is valid.
        for (std::size_t n = 0; n < full.size(); ++n) {
            rtl::TBytes cut(full.begin(), full.begin() + static_cast<long>(n));
            EXPECT_THROW(ReadBinary(cut), rtl::EDatabaseError) << "length " << n << " of " << full.size();
        }
    }
}

TEST(DataPacketBinary, RefusesMalformedPackets) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    // Each case overwrites bytes at an offset of the golden packet. Offset 70, for instance, is
    // the length byte of Abc: 0x40 reaches past the end, while 2 reads Ab and leaves the c over,
    // which must be refused as well.
    const std::vector<Case> cases = {
        {"version 4", 4, {4}},
        {"header size beyond the packet", 8, {0xFF, 0xFF, 0, 0}},
        {"header size below 24", 8, {0x10}},
        {"no fields", 12, {0, 0}},
        {"more fields than described", 12, {3}},
        {"more rows than present", 14, {2}},
        {"a billion rows", 14, {0, 0, 0, 0x40}},
        {"rows in XML form", 18, {3, 0x80}},
        {"data offset off by one", 22, {0x41}},
        {"empty field name", 24, {0}},
        {"unknown type code", 29, {0x3F}},
        {"integer of 3 bytes", 27, {3}},
        {"string length prefix 3", 40, {3}},
        {"name longer than the packet", 35, {0xF0}},
        {"string value longer than the packet", 70, {0x40}},
        {"bytes after the rows", 70, {0x02}},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so the damage of one does not carry into the next.
        rtl::TBytes b = Hex(GoldenHex);
        // Overwrites in place and does not grow the packet, so offset plus count must stay within
        // its 74 bytes.
        std::copy(c.bytes.begin(), c.bytes.end(), b.begin() + static_cast<long>(c.offset));
        ExpectRefused(b, c.what);
    }
    ExpectRefused({}, "empty");
    rtl::TBytes b = Hex(GoldenHex);
    // The first byte should be 96; with 95 the packet matches no known form, so ReadPacket has no
    // reader to choose.
    b[0] = 0x95;
    EXPECT_THROW(packet::ReadPacket(b), rtl::EDatabaseError); // neither binary nor XML

    // A nested dataset that claims more fields than the packet holds, and a nested row count
    // larger than the rows present.
    rtl::TBytes n = WriteBinary(Nested());
    rtl::TBytes claims = n;
    // The descendant count of Itens, at 35 + 1 + 5 = 41, goes from 2 to 9.
    claims[41] = 9;
    ExpectRefused(claims, "nested descendants");
    DataPacket one = Nested();
    one.Rows.resize(1);
    rtl::TBytes rows = WriteBinary(one);
    std::size_t at = static_cast<std::size_t>(rows[22] | (rows[23] << 8));
    // Past the status byte, the map byte and the four bytes of Id. The true count is 2.
    rows[at + 2 + 4] = 200; // the row count of Itens
    ExpectRefused(rows, "nested row count");
}

TEST(DataPacketBinary, ReadsTheOldMagic) {
    rtl::TBytes b = Hex(GoldenHex);
    // Only the magic changes; the rest of the golden packet stays as it is and must still be read.
    b[0] = 0xCD;
    b[1] = 0xAB;
    b[2] = 0;
    b[3] = 0;
    EXPECT_EQ(ReadBinary(b).Rows.size(), 1u);
}

namespace {

// The packet of `p` through the row writer: integers, booleans and texts by their typed writers where
// the field takes them, every other value as a Variant. Typed writers that refuse write nothing.
void WriteThrough(data::packet::BinaryRowWriter& w, const DataPacket& p, rtl::TBytes& out) {
    // The writer must be driven in this order: Begin with the target buffer, BeginRow for each
    // row, one call per column in field order, and End once after the last row.
    w.Begin(out);
    for (const PacketRow& row : p.Rows) {
        w.BeginRow();
        for (std::size_t k = 0; k < row.Values.size(); ++k) {
            const rtl::Variant& v = row.Values[k];
            // A blank still needs its call, because the row has to mark the column in its null
            // map.
            if (v.IsEmptyOrNull()) { w.Null(k); continue; }
            bool done = false;
            // Get gives a null pointer when the variant holds another type, so at most one typed
            // writer is tried. Dates, money and bytes match none of them and go to Value.
            if (const auto* s = v.Get<std::string>()) done = w.Text(k, *s);
            else if (const auto* b = v.Get<bool>()) done = w.Boolean(k, *b);
            else if (v.Get<std::int32_t>() || v.Get<std::int64_t>()) done = w.Integer(k, v.AsInt64());
            // Safe to call after a refusal only because a typed writer that returns false has
            // added nothing to the buffer.
            if (!done) w.Value(k, v);
        }
    }
    w.End();
}

rtl::TBytes ThroughRowWriter(const DataPacket& p) {
    data::packet::BinaryRowWriter w(p.Fields);
    rtl::TBytes out{0xEE}; // replaced by Begin
    WriteThrough(w, p, out);
    return out;
}

} // namespace

TEST(BinaryRowWriter, WritesTheBytesOfWriteBinaryForEveryFieldTypeAndBlank) {
    // Nested is left out because the row writer refuses dataset fields. The second row of AllTypes
    // supplies a blank for each type.
    for (const DataPacket& p : {Golden(), AllTypes()}) {
        rtl::TBytes expected;
        WriteBinary(p.Fields, p.Rows, false, expected);
        EXPECT_EQ(ThroughRowWriter(p), expected);
        // The same fields without rows: Begin and End alone must still give a complete packet.
        DataPacket empty = p;
        empty.Rows.clear();
        expected.clear();
        WriteBinary(empty.Fields, empty.Rows, false, expected);
        EXPECT_EQ(ThroughRowWriter(empty), expected);
    }
}

TEST(BinaryRowWriter, OneWriterGivesEachPacketItsOwnBytesWhateverTheOnesBefore) {
    // The writer sizes a new packet's buffer by the last one: a large packet before a small one, an
    // empty one between, and a buffer that already holds a larger packet must not change a byte.
    const DataPacket base = AllTypes();
    DataPacket many = base;
    // The remainder alternates the full and the blank row, giving 202 rows with the two of the
    // base.
    for (int i = 0; i < 200; ++i) many.Rows.push_back(base.Rows[static_cast<std::size_t>(i) % base.Rows.size()]);
    DataPacket none = base;
    none.Rows.clear();
    DataPacket one = base;
    one.Rows.resize(1);
    data::packet::BinaryRowWriter w(base.Fields);
    rtl::TBytes kept;
    // The row counts run 202, 1, 0, 202, 0, 1, 2, so the writer meets both growth and shrinkage,
    // with an empty packet in between.
    const std::vector<const DataPacket*> order = {&many, &one, &none, &many, &none, &one, &base};
    for (const DataPacket* p : order) {
        rtl::TBytes expected;
        WriteBinary(p->Fields, p->Rows, false, expected);
        rtl::TBytes fresh;
        // With an empty buffer, the writer is all that could carry something over from the packet
        // before.
        WriteThrough(w, *p, fresh);
        EXPECT_EQ(fresh, expected) << p->Rows.size() << " rows in a new buffer";
        // This buffer still holds the previous packet, so leftover bytes of a longer one would
        // show at the end.
        WriteThrough(w, *p, kept);
        EXPECT_EQ(kept, expected) << p->Rows.size() << " rows in a buffer that held the packet before";
    }
}

TEST(BinaryRowWriter, TypedWritersRefuseWhatTheFieldDoesNotTakeAsItIs) {
    DataPacket p;
    p.Fields = {Field("Curto", ftSmallint), Field("Flag", ftBoolean), Field("Data", ftDate), Field("Nome", ftString, 5)};
    data::packet::BinaryRowWriter w(p.Fields);
    rtl::TBytes out;
    w.Begin(out);
    w.BeginRow();
    // Taken after BeginRow, which may already have written. The refused calls below must leave the
    // size as it is, so the caller can offer the same column to Value.
    const std::size_t size = out.size();
    EXPECT_FALSE(w.Integer(0, 40000));  // beyond a small integer
    EXPECT_FALSE(w.Text(0, "12"));       // a text into an integer field
    EXPECT_FALSE(w.Integer(1, 1));       // an integer into a boolean field
    EXPECT_FALSE(w.Boolean(0, true));
    EXPECT_FALSE(w.Text(2, "2024-01-01"));
    EXPECT_EQ(out.size(), size);
    // The typed writer answers false to 40000, but Value is the last resort and has to throw.
    EXPECT_THROW(w.Value(0, 40000), rtl::Exception); // as WriteBinary refuses it
    EXPECT_THROW(data::packet::BinaryRowWriter({Field("Itens", ftDataSet)}), rtl::Exception);
}
