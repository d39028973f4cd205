/*
 * Builds packet fields and rows in one expression each, converts between bytes and hex text, and
 * compares packets piece by piece. ExpectSameRows walks rows, values and nested details and leaves
 * each value to SameVariant; ExpectSameFields does the same walk for field definitions. The
 * comparers report through GoogleTest, so they must run inside a test. Everything is inline so
 * that several test sources can include the header.
 */
#pragma once
// Helpers shared by the packet tests: building fields and rows, comparing values, hex dumps.
#include "platform/data/DataPacket.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace packettest {

using data::packet::DataPacket;
using data::packet::PacketField;
using data::packet::PacketRow;
using data::packet::PacketRows;

inline PacketField Field(std::string name, data::TFieldType type, int size = 0, int precision = 0) {
    PacketField f;
    f.Name = std::move(name);
    f.DataType = type;
    f.Size = size;
    f.Precision = precision;
    return f;
}

// Values are positional and must follow the packet's field order. Status 0 suits ordinary rows;
// delta tests pass one of the rs constants.
inline PacketRow Row(std::vector<rtl::Variant> values, std::uint8_t status = 0) {
    PacketRow r;
    r.Status = status;
    r.Values = std::move(values);
    return r;
}

// "96 19 E0 BD" -> bytes.
inline rtl::TBytes Hex(const std::string& hex) {
    rtl::TBytes out;
    unsigned v;
    // Needs two characters left, so a lone last digit is ignored. Digits of a pair must be
    // adjacent: for "96 19" the loop reads 96 at index 0, skips the space at 2 and reads 19 at 3.
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ' || hex[i] == '\n') {
            ++i;
            continue;
        }
        std::sscanf(hex.c_str() + i, "%2x", &v);
        out.push_back(static_cast<std::uint8_t>(v));
        i += 2;
    }
    return out;
}

inline std::string ToHex(const rtl::TBytes& b, std::size_t from = 0, std::size_t count = std::string::npos) {
    std::string s;
    // Two digits, a space and the terminating zero.
    char buf[4];
    // Comparing i - from with count, not i with from + count, keeps the default npos from
    // overflowing. The range is clipped to the data, and a start past the end gives an empty
    // string.
    for (std::size_t i = from; i < b.size() && i - from < count; ++i) {
        std::snprintf(buf, sizeof buf, "%02X ", b[i]);
        s += buf;
    }
    if (!s.empty()) s.pop_back();
    return s;
}

// Same kind and value; a message names the difference.
inline ::testing::AssertionResult SameVariant(const rtl::Variant& a, const rtl::Variant& b) {
    // Kinds are compared before values, so a 32-bit 1 differs from a 64-bit 1, and Null differs
    // from Unassigned. It also lets the cases below dereference Get for both sides after switching
    // on the kind of one.
    if (a.VarType() != b.VarType())
        return ::testing::AssertionFailure() << "kind " << a.TypeName() << " vs " << b.TypeName();
    // Starts as true because empty and null carry no value to compare. A kind without a case below
    // would therefore pass as equal, so a new one needs its own line.
    bool same = true;
    switch (a.VarType()) {
    case rtl::TVarType::varEmpty:
    case rtl::TVarType::varNull: break;
    case rtl::TVarType::varBoolean: same = *a.Get<bool>() == *b.Get<bool>(); break;
    case rtl::TVarType::varInteger: same = *a.Get<std::int32_t>() == *b.Get<std::int32_t>(); break;
    case rtl::TVarType::varInt64: same = *a.Get<std::int64_t>() == *b.Get<std::int64_t>(); break;
    // Exact comparison with no tolerance, as for dates below: a round trip must return the
    // identical double.
    case rtl::TVarType::varDouble: same = *a.Get<double>() == *b.Get<double>(); break;
    case rtl::TVarType::varCurrency: same = a.Get<rtl::Currency>()->Raw() == b.Get<rtl::Currency>()->Raw(); break;
    case rtl::TVarType::varString: same = *a.Get<std::string>() == *b.Get<std::string>(); break;
    case rtl::TVarType::varDate: same = a.Get<rtl::TDateTime>()->Value == b.Get<rtl::TDateTime>()->Value; break;
    case rtl::TVarType::varBytes: same = *a.Get<rtl::TBytes>() == *b.Get<rtl::TBytes>(); break;
    case rtl::TVarType::varArray: same = a == b; break;
    }
    if (same) return ::testing::AssertionSuccess();
    auto show = [](const rtl::Variant& v) {
        if (const auto* c = v.Get<rtl::Currency>()) return std::to_string(c->Raw()) + " (raw)";
        if (const auto* d = v.Get<double>()) {
            char buf[40];
            // Seventeen significant digits are enough to tell any two different doubles apart, so
            // a failure never shows two equal-looking numbers.
            std::snprintf(buf, sizeof buf, "%.17g", *d);
            return std::string(buf);
        }
        if (const auto* t = v.Get<rtl::TDateTime>()) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", t->Value);
            return std::string(buf);
        }
        if (const auto* s = v.Get<std::string>()) return *s;
        return std::string(v.TypeName());
    };
    return ::testing::AssertionFailure() << show(a) << " vs " << show(b);
}

inline void ExpectSameRows(const PacketRows& a, const PacketRows& b, const std::string& where = "") {
    // A fatal assertion leaves only this function, not the calling test, which carries on. Here it
    // protects the indexing of b in the loop.
    ASSERT_EQ(a.size(), b.size()) << where;
    for (std::size_t r = 0; r < a.size(); ++r) {
        EXPECT_EQ(a[r].Status, b[r].Status) << where << " row " << r;
        ASSERT_EQ(a[r].Values.size(), b[r].Values.size()) << where << " row " << r;
        for (std::size_t k = 0; k < a[r].Values.size(); ++k)
            EXPECT_TRUE(SameVariant(a[r].Values[k], b[r].Values[k])) << where << " row " << r << " field " << k;
        ASSERT_EQ(a[r].Details.size(), b[r].Details.size()) << where << " row " << r;
        // Recurses with a longer location text, so a failure deep in a detail reads like "utf-8
        // row 0 detail row 1 field 2".
        for (std::size_t d = 0; d < a[r].Details.size(); ++d)
            ExpectSameRows(a[r].Details[d], b[r].Details[d], where + " row " + std::to_string(r) + " detail");
    }
}

// Precision is not compared, so a test that cares about it must check it separately. Nested field
// lists are compared by recursion, which ends where both lists are empty.
inline void ExpectSameFields(const std::vector<PacketField>& a, const std::vector<PacketField>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Name, b[i].Name);
        EXPECT_EQ(a[i].DataType, b[i].DataType) << a[i].Name << ": " << data::FieldTypeName(a[i].DataType) << " vs "
                                               << data::FieldTypeName(b[i].DataType);
        EXPECT_EQ(a[i].Size, b[i].Size) << a[i].Name;
        EXPECT_EQ(a[i].Attributes, b[i].Attributes) << a[i].Name;
        ExpectSameFields(a[i].Fields, b[i].Fields);
    }
}

} // namespace packettest
