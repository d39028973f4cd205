/*
 * Exercises the XML form of a data packet in both directions: packets built in memory are written
 * with WriteXml and read back with ReadXml, and hand-written documents are fed straight to the
 * reader. Round trips show that the two sides agree with each other, while the literal strings pin
 * the exact text, which a round trip alone would not notice changing. Refusal tests expect
 * rtl::EDatabaseError for malformed input. The tests share no state; packets come from AllTypes or
 * from the Field and Row helpers, and results go through SameVariant, ExpectSameRows and
 * ExpectSameFields.
 */
#include "AllTypesPacket.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace packettest;
using namespace data;
using data::packet::ReadXml;
using data::packet::TXmlEncoding;
using data::packet::WriteXml;

TEST(DataPacketXml, EveryFieldTypeRoundTripsInBothEncodings) {
    DataPacket p = AllTypes();
    for (TXmlEncoding enc : {TXmlEncoding::Escaped, TXmlEncoding::Utf8}) {
        std::string xml = WriteXml(p, enc);
        DataPacket back = ReadXml(xml);
        ExpectSameFields(back.Fields, p.Fields);
        // ExpectSameFields leaves Precision out, so it is checked here by hand. The index relies
        // on the field order that AllTypes produces.
        EXPECT_EQ(back.Fields[16].Precision, 10);
        ExpectSameRows(back.Rows, p.Rows, enc == TXmlEncoding::Utf8 ? "utf-8" : "escaped");
    }
}

// Compares the whole document as one string, so attribute order, letter case and the two spaces
// after the XML declaration all count. A null value is written by leaving its attribute out: the
// second row keeps only ID, DT and B.
TEST(DataPacketXml, WritesTheDocumentTheClientExpects) {
    DataPacket p;
    p.Fields = {Field("ID", ftInteger), Field("NAME", ftString, 20), Field("V", ftCurrency), Field("D", ftDate),
                Field("T", ftTime), Field("DT", ftDateTime), Field("B", ftBoolean), Field("M", ftMemo),
                Field("BIN", ftBlob)};
    // Currency raw values count ten-thousandths, so 125000 is written as 12.5. Day 45306 is
    // 2024-01-15, and 45296789 ms is 12 h 34 min 56.789 s, which the format writes as 12:34:56789
    // with seconds and milliseconds run together. In the second row the same day without a time
    // part gives just 20240115.
    p.Rows = {Row({1, "Abc", rtl::Currency::FromRaw(125000), rtl::TDateTime(45306), rtl::TDateTime(Ms(0, 45296789)),
                   rtl::TDateTime(Ms(45306, 45296789)), true, "texto", rtl::TBytes{'a', 'b', 'c'}}),
              Row({2, rtl::Null, rtl::Null, rtl::Null, rtl::Null, rtl::TDateTime(45306), false, rtl::Null, rtl::Null})};
    // Memo and blob share the fieldtype bin.hex and differ by SUBTYPE. Despite that type name the
    // blob content is Base64: the bytes a, b, c become YWJj, while the memo is written as plain
    // text.
    EXPECT_EQ(WriteXml(p),
              "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
              "<FIELD attrname=\"ID\" fieldtype=\"i4\"/>"
              "<FIELD attrname=\"NAME\" fieldtype=\"string\" WIDTH=\"20\"/>"
              "<FIELD attrname=\"V\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
              "<FIELD attrname=\"D\" fieldtype=\"date\"/>"
              "<FIELD attrname=\"T\" fieldtype=\"time\"/>"
              "<FIELD attrname=\"DT\" fieldtype=\"dateTime\"/>"
              "<FIELD attrname=\"B\" fieldtype=\"boolean\"/>"
              "<FIELD attrname=\"M\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
              "<FIELD attrname=\"BIN\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
              "</FIELDS><PARAMS/></METADATA><ROWDATA>"
              "<ROW ID=\"1\" NAME=\"Abc\" V=\"12.5\" D=\"20240115\" T=\"12:34:56789\" DT=\"20240115T12:34:56789\" "
              "B=\"TRUE\" M=\"texto\" BIN=\"YWJj\"/>"
              "<ROW ID=\"2\" DT=\"20240115\" B=\"FALSE\"/>"
              "</ROWDATA></DATAPACKET>");
}

TEST(DataPacketXml, ReadsADocumentWrittenByHand) {
    // The line breaks and indentation between the ROW elements are part of the test: the reader
    // has to skip such whitespace and still return exactly two rows.
    DataPacket p = ReadXml("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"ID\" fieldtype=\"i4\" required=\"true\"/>"
                           "<FIELD attrname=\"NAME\" fieldtype=\"string\" WIDTH=\"20\"/>"
                           "<FIELD attrname=\"VAL\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"10\"/>"
                           "</FIELDS><PARAMS/></METADATA><ROWDATA>\n"
                           "  <ROW ID=\"1\" NAME=\"Abc\" VAL=\"-3.10\"/>\n"
                           "  <ROW ID=\"2\"/>\n"
                           "</ROWDATA></DATAPACKET>");
    ASSERT_EQ(p.Fields.size(), 3u);
    EXPECT_TRUE(p.Fields[0].Required());
    // For a fixed field DECIMALS becomes Size and WIDTH becomes Precision, unlike a string field,
    // where WIDTH is the Size. The value is expected as Currency: -3.10 is raw -31000. The
    // attributes missing from the second row come back as Null.
    EXPECT_EQ(p.Fields[2].DataType, ftBCD);
    EXPECT_EQ(p.Fields[2].Size, 2);
    EXPECT_EQ(p.Fields[2].Precision, 10);
    ExpectSameRows(p.Rows, {Row({1, "Abc", rtl::Currency::FromRaw(-31000)}), Row({2, rtl::Null, rtl::Null})});
}

// Other client-dataset writers spell the metadata in other cases: lower-case width, subtype and
// decimals, "datetime", "Fixedfmt", "String.Uni".
TEST(DataPacketXml, MetadataIsReadInAnyCase) {
    DataPacket p = ReadXml("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"ID\" fieldtype=\"i4\" subtype=\"autoinc\" ReadOnly=\"TRUE\"/>"
                           "<FIELD attrname=\"NOME\" FieldType=\"string\" width=\"30\"/>"
                           "<FIELD attrname=\"QUANDO\" fieldtype=\"datetime\"/>"
                           "<FIELD attrname=\"VALOR\" fieldtype=\"r8\" subtype=\"Money\"/>"
                           "<FIELD attrname=\"PRECO\" fieldtype=\"Fixedfmt\" width=\"12\" decimals=\"3\"/>"
                           "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SubType=\"text\"/>"
                           "<FIELD attrname=\"W\" fieldtype=\"String.Uni\" Width=\"40\"/>"
                           "<FIELD attrname=\"EM\" fieldtype=\"SQLDATETIME\"/>"
                           "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                           "<ROW ID=\"7\" NOME=\"Ana\" QUANDO=\"20240115T12:34:56789\" VALOR=\"12.5\" PRECO=\"1.250\" "
                           "OBS=\"texto\" W=\"w\" EM=\"20240115\"/>"
                           "</ROWDATA></DATAPACKET>");
    // Initialised by position below, so the order of these members must match the rows of the
    // table: type, size, precision.
    struct Esperado {
        TFieldType type;
        int size, precision;
    };
    // One entry per FIELD above, in document order. The String.Uni field declares Width 40 but has
    // Size 20, because the width counts two bytes per character. Fixedfmt with width 12 and
    // decimals 3 gives Size 3 and Precision 12, and maps to ftFMTBcd where plain "fixed" maps to
    // ftBCD.
    const Esperado esperados[] = {{ftAutoInc, 0, 0}, {ftString, 30, 0}, {ftDateTime, 0, 0}, {ftCurrency, 0, 0},
                                  {ftFMTBcd, 3, 12}, {ftMemo, 0, 0},    {ftWideString, 20, 0}, {ftTimeStamp, 0, 0}};
    // Has to stop the test on a mismatch, since the loop indexes the table with the field's
    // position.
    ASSERT_EQ(p.Fields.size(), std::size(esperados));
    for (std::size_t i = 0; i < p.Fields.size(); ++i) {
        SCOPED_TRACE(p.Fields[i].Name);
        EXPECT_EQ(p.Fields[i].DataType, esperados[i].type);
        EXPECT_EQ(p.Fields[i].Size, esperados[i].size);
        EXPECT_EQ(p.Fields[i].Precision, esperados[i].precision);
    }
    EXPECT_TRUE(p.Fields[0].Attributes & data::packet::faReadonly);
    ASSERT_EQ(p.Rows.size(), 1u);
    EXPECT_TRUE(SameVariant(p.Rows[0].Values[2], rtl::TDateTime(Ms(45306, 45296789))));
    EXPECT_TRUE(SameVariant(p.Rows[0].Values[3], rtl::Currency::FromRaw(125000)));
    EXPECT_TRUE(SameVariant(p.Rows[0].Values[5], "texto"));
}

// A metadata value the reader cannot read is refused with the field's name, never dropped.
TEST(DataPacketXml, UnreadableMetadataIsRefusedNamingTheField) {
    // Wraps a single FIELD in a document that is otherwise complete but has no ROWDATA, so each
    // refusal comes from the metadata and does not depend on a row using the field.
    auto packet = [](const std::string& field) {
        return "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + field + "</FIELDS><PARAMS/></METADATA></DATAPACKET>";
    };
    // The messages give the attribute in one fixed spelling, WIDTH even for an input of width, but
    // quote the offending value as it was written. WIDTH and width in one element are two distinct
    // names to XML, so the document is well-formed; the reader must notice the duplicate itself
    // once it ignores case.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<FIELD attrname=\"M\" fieldtype=\"bin.hex\" subtype=\"Texto\"/>", "unsupported SUBTYPE 'Texto' of field 'M'"},
        {"<FIELD attrname=\"V\" fieldtype=\"r8\" SUBTYPE=\"Moeda\"/>", "unsupported SUBTYPE 'Moeda' of field 'V'"},
        {"<FIELD attrname=\"N\" fieldtype=\"string\" width=\"vinte\"/>", "invalid WIDTH of field 'N'"},
        {"<FIELD attrname=\"P\" fieldtype=\"fixed\" decimals=\"-1\"/>", "invalid DECIMALS of field 'P'"},
        {"<FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"10\" width=\"20\"/>",
            "attribute WIDTH given twice in field 'N'"},
        {"<FIELD attrname=\"R\" fieldtype=\"i4\" required=\"sim\"/>", "invalid required of field 'R'"},
        {"<FIELD attrname=\"X\" fieldtype=\"datetimeoffset\"/>", "unsupported fieldtype 'datetimeoffset' of field 'X'"},
    };
    for (const auto& [field, message] : cases) {
        try {
            ReadXml(packet(field));
            // Non-fatal, so the remaining cases still run. An exception of another type is not
            // caught here and fails the test at once.
            ADD_FAILURE() << field << ": accepted";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid data packet: " + message) << field;
        }
    }
}

TEST(DataPacketXml, AccentsAndSpecialCharactersSurvive) {
    // Mixes two-byte UTF-8 letters, the characters XML reserves, control characters and a
    // backslash. CR, LF and tab matter because an XML parser turns them into spaces when they
    // stand literally in an attribute value; only character references such as &#013; bring them
    // back unchanged.
    const std::string text = "Jo\xC3\xA3o & \"Concei\xC3\xA7\xC3\xA3o\" <a>\r\n\tb\\c '1'";
    DataPacket p;
    p.Fields = {Field("N", ftString, 60), Field("W", ftWideString, 60), Field("M", ftWideMemo)};
    p.Rows = {Row({text, text, text})};

    std::string escaped = WriteXml(p, TXmlEncoding::Escaped);
    EXPECT_NE(escaped.find("Jo&#227;o &amp; &quot;Concei&#231;&#227;o&quot; &lt;a&gt;&#013;&#010;&#009;b&#092;c "
                           "&apos;1&apos;"),
              std::string::npos)
        << escaped;
    // Masking the top bit works whether char is signed or unsigned, which a comparison with 127
    // would not.
    for (char c : escaped) EXPECT_EQ(c & 0x80, 0) << "the escaped form is plain ASCII";
    std::string utf8 = WriteXml(p, TXmlEncoding::Utf8);
    EXPECT_NE(utf8.find("encoding=\"UTF-8\""), std::string::npos);
    EXPECT_NE(utf8.find("Jo\xC3\xA3o"), std::string::npos);

    for (const std::string& xml : {escaped, utf8}) ExpectSameRows(ReadXml(xml).Rows, p.Rows);
}

TEST(DataPacketXml, TextWithoutAnEncodingIsTheClientsCodePage) {
    // A client writes its ANSI code page when the document names no encoding.
    std::string xml = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>"
                      "<ROWDATA><ROW N=\"Jo\xE3o\"/></ROWDATA></DATAPACKET>";
    // The single byte E3 is not valid UTF-8 in this position. Read through the code page it is the
    // letter U+00E3, and it must arrive in the Variant as the UTF-8 pair C3 A3.
    EXPECT_TRUE(SameVariant(ReadXml(xml).Rows[0].Values[0], "Jo\xC3\xA3o"));
}

TEST(DataPacketXml, FieldNamesThatAreNoXmlNamesGetAStandIn) {
    DataPacket p;
    // A space inside the name and a leading digit are both illegal in an XML name; the accented
    // name is legal but not ASCII. The writer puts a usable name in attrname and the real one in
    // fieldname, and the reader must restore the real one.
    p.Fields = {Field("Valor Total", ftInteger), Field("Descri\xC3\xA7\xC3\xA3o", ftString, 10), Field("1a", ftInteger)};
    p.Rows = {Row({5, "x", 6})};
    std::string xml = WriteXml(p);
    EXPECT_NE(xml.find("attrname=\"Valor_Total\" fieldname=\"Valor Total\""), std::string::npos) << xml;
    DataPacket back = ReadXml(xml);
    ExpectSameFields(back.Fields, p.Fields);
    ExpectSameRows(back.Rows, p.Rows);
}

TEST(DataPacketXml, NestedDatasetsAreChildElements) {
    DataPacket p;
    PacketField itens = Field("Itens", ftDataSet);
    itens.Fields = {Field("Seq", ftInteger), Field("Descricao", ftString, 30)};
    p.Fields = {Field("Id", ftInteger), itens};
    // The dataset field still takes a slot in Values, filled with Null, so values stay aligned
    // with the field list. Its rows live in Details, which has one entry per dataset field; here
    // that is Details[0].
    PacketRow a = Row({1, rtl::Null});
    a.Details = {{Row({1, "Passagem"}), Row({2, "Taxa"})}};
    PacketRow b = Row({2, rtl::Null});
    // One detail dataset with no rows, which is not the same as having no Details entry. It is
    // written as no child element at all, yet the reader must still create the empty entry that
    // the last check indexes.
    b.Details = {{}};
    p.Rows = {a, b};
    std::string xml = WriteXml(p);
    EXPECT_NE(xml.find("<FIELD attrname=\"Itens\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"Seq\" "
                       "fieldtype=\"i4\"/>"),
              std::string::npos)
        << xml;
    // The child element carries the field's name, and its rows are named ROW plus that name.
    EXPECT_NE(xml.find("<ROW Id=\"1\"><Itens><ROWItens Seq=\"1\" Descricao=\"Passagem\"/><ROWItens Seq=\"2\" "
                       "Descricao=\"Taxa\"/></Itens></ROW><ROW Id=\"2\"/>"),
              std::string::npos)
        << xml;
    DataPacket back = ReadXml(xml);
    ExpectSameFields(back.Fields, p.Fields);
    ASSERT_EQ(back.Rows.size(), 2u);
    ExpectSameRows(back.Rows[0].Details[0], a.Details[0]);
    EXPECT_TRUE(back.Rows[1].Details[0].empty());
}

TEST(DataPacketXml, DeltaKeepsRowStatesAndNotChangedFields) {
    DataPacket p;
    p.Delta = true;
    p.Fields = {Field("Id", ftInteger), Field("Nome", ftString, 20), Field("Valor", ftCurrency)};
    // In a modified row Unassigned means "not changed" and Null means "changed to null", so the
    // two must stay apart. The XML does this by leaving Id out and writing Valor as an empty
    // attribute. The row before it, marked rsOriginal, holds the values prior to the change.
    p.Rows = {Row({1, "Ana", rtl::Currency(5)}, packet::rsOriginal),
              Row({rtl::Unassigned, "Ana Maria", rtl::Null}, packet::rsModified),
              Row({2, "Bia", rtl::Currency(7)}, packet::rsInserted),
              Row({3, "Caio", rtl::Null}, packet::rsDeleted)};
    std::string xml = WriteXml(p);
    EXPECT_NE(xml.find("<PARAMS DATASET_DELTA=\"1\"/>"), std::string::npos);
    EXPECT_NE(xml.find("<ROW RowState=\"8\" Nome=\"Ana Maria\" Valor=\"\"/>"), std::string::npos) << xml;
    DataPacket back = ReadXml(xml);
    EXPECT_TRUE(back.Delta);
    ExpectSameRows(back.Rows, p.Rows);
}

TEST(DataPacketXml, RefusesMalformedDocuments) {
    // Both prefixes leave elements open for the cases to close: head stops inside FIELDS, and
    // fields stops inside ROWDATA with an i2 field A and a date field D. That is why 40000 is out
    // of range (the limit is 32767) and 20230229 fails, 2023 not being a leap year.
    const std::string head = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    const std::string fields = head + "<FIELD attrname=\"A\" fieldtype=\"i2\"/><FIELD attrname=\"D\" "
                                      "fieldtype=\"date\"/></FIELDS><PARAMS/></METADATA><ROWDATA>";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not XML", "hello"},
        {"not well-formed", head + "<FIELD attrname=\"A\" fieldtype=\"i4\"></FIELDS>"},
        {"another root", "<DATA/>"},
        {"no fields", "<DATAPACKET><METADATA/></DATAPACKET>"},
        {"field without a type", head + "<FIELD attrname=\"A\"/></FIELDS></METADATA></DATAPACKET>"},
        {"unknown type", head + "<FIELD attrname=\"A\" fieldtype=\"r10\"/></FIELDS></METADATA></DATAPACKET>"},
        {"duplicate field", head + "<FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
                                   "</FIELDS></METADATA></DATAPACKET>"},
        {"nested without fields", head + "<FIELD attrname=\"N\" fieldtype=\"nested\"/></FIELDS></METADATA></DATAPACKET>"},
        {"integer out of range", fields + "<ROW A=\"40000\"/></ROWDATA></DATAPACKET>"},
        {"integer with letters", fields + "<ROW A=\"12x\"/></ROWDATA></DATAPACKET>"},
        {"impossible date", fields + "<ROW D=\"20230229\"/></ROWDATA></DATAPACKET>"},
        {"short date", fields + "<ROW D=\"202301\"/></ROWDATA></DATAPACKET>"},
        {"other element among rows", fields + "<ROWX A=\"1\"/></ROWDATA></DATAPACKET>"},
        {"bad row state", fields + "<ROW RowState=\"x\"/></ROWDATA></DATAPACKET>"},
        {"document type", "<!DOCTYPE DATAPACKET [<!ENTITY a \"aaaa\">]>" + fields + "<ROW/></ROWDATA></DATAPACKET>"},
        {"external entity", "<!DOCTYPE DATAPACKET [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + fields +
                                "<ROW/></ROWDATA></DATAPACKET>"},
    };
    for (const auto& [what, xml] : cases) {
        try {
            ReadXml(xml);
            ADD_FAILURE() << what << ": accepted";
        } catch (const rtl::EDatabaseError& e) {
            // Only the common prefix is compared, so the detail after it may be reworded without
            // touching this test.
            EXPECT_NE(std::string(e.what()).find("Invalid data packet"), std::string::npos) << what;
        }
    }
}

TEST(DataPacketXml, RefusesEveryTruncation) {
    const std::string xml = WriteXml(AllTypes(), TXmlEncoding::Utf8);
    // Samples every seventh length, starting with the empty string. The full length is never
    // tried, as n stays below the size, so each prefix lacks at least the final ">" of the root's
    // closing tag and can't be well-formed.
    for (std::size_t n = 0; n < xml.size(); n += 7)
        EXPECT_THROW(ReadXml(xml.substr(0, n)), rtl::EDatabaseError) << "length " << n;
}

TEST(DataPacketXml, ReadPacketTellsTheFormsApartByTheMagic) {
    DataPacket p = AllTypes();
    std::string xml = WriteXml(p);
    // The same packet goes through ReadPacket in both forms with no hint about which one it is, so
    // equal rows mean each was recognised and decoded by the right reader.
    DataPacket fromXml = packet::ReadPacket(rtl::TBytes(xml.begin(), xml.end()));
    DataPacket fromBinary = packet::ReadPacket(packet::WriteBinary(p));
    ExpectSameRows(fromXml.Rows, fromBinary.Rows);
}
