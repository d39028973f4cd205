#pragma once
// The binary data packet written row by row (see BinaryRowWriter below).
#include "platform/data/DataPacket.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data::packet {

// The binary packet of one flat field list (no nested datasets) written row by row, each value
// straight from its source: the field plan and the header with the field descriptions are made once,
// and every packet of the same fields starts as a copy of them. Values the caller has as plain
// integers, booleans or texts are written without a Variant; any other goes through Value. The bytes
// equal those WriteBinary gives for the same fields and rows.
class BinaryRowWriter {
public:
    explicit BinaryRowWriter(std::vector<PacketField> fields);
    BinaryRowWriter(const BinaryRowWriter&) = delete;
    BinaryRowWriter& operator=(const BinaryRowWriter&) = delete;
    ~BinaryRowWriter();

    const std::vector<PacketField>& Fields() const { return fields_; }

    // Starts a packet in `out` (its bytes replaced): the header and field descriptions, no rows. The
    // buffer gets room for a packet the size of the last one (up to kRoomKept), so that the rows of
    // a result of the usual size go in without growing it.
    void Begin(rtl::TBytes& out);
    // Starts a row of status rsUnmodified; its fields are blank until written, in field order.
    void BeginRow();
    void Null(std::size_t field);
    // Writes the value when the field takes it as it is (an integer field and a value in its range;
    // a boolean field; a text or memo field); false, with nothing written, otherwise.
    bool Integer(std::size_t field, std::int64_t v);
    bool Boolean(std::size_t field, bool v);
    bool Text(std::size_t field, std::string_view utf8);
    // Any value, converted as WriteBinary converts it (Null and Unassigned are a blank field).
    void Value(std::size_t field, const rtl::Variant& v);
    // Ends the packet: the header's row count.
    void End();

private:
    struct Plan;
    std::vector<PacketField> fields_;
    std::vector<Plan> plan_;
    rtl::TBytes header_;
    rtl::TBytes* out_ = nullptr;
    static constexpr std::size_t kRoomKept = 64 * 1024;
    std::size_t start_ = 0, mapAt_ = 0, rows_ = 0;
    std::size_t lastSize_ = 0; // bytes of the last packet written
    std::string scratch_;
};

} // namespace data::packet
