// libFuzzer target: every input goes through the binary reader, the XML reader and the reader that
// tells them apart. A packet that reads is written back in both forms and read again. Refusals are
// rtl::Exception; anything else (a crash, an out-of-bounds read, another exception) is a finding.
#include "platform/data/DataPacket.h"
#include "platform/rtl/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void RoundTrip(const data::packet::DataPacket& p) {
    try {
        rtl::TBytes b = data::packet::WriteBinary(p);
        data::packet::ReadBinary(b);
    } catch (const rtl::Exception&) {
    }
    try {
        data::packet::ReadXml(data::packet::WriteXml(p, data::packet::TXmlEncoding::Escaped));
        data::packet::ReadXml(data::packet::WriteXml(p, data::packet::TXmlEncoding::Utf8));
    } catch (const rtl::Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        RoundTrip(data::packet::ReadBinary(data, size));
    } catch (const rtl::Exception&) {
    }
    try {
        RoundTrip(data::packet::ReadXml(std::string_view(reinterpret_cast<const char*>(data), size)));
    } catch (const rtl::Exception&) {
    }
    try {
        data::packet::ReadPacket(data, size);
    } catch (const rtl::Exception&) {
    }
    return 0;
}
