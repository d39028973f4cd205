#include "platform/report/QRCode.h"

#include "platform/report/Report.h"

#include <qrencode.h>

#include <cerrno>
#include <memory>

namespace report {

TQRMatrix QRCodeMatrix(std::string_view bytes)
{
    TQRMatrix m;
    if (bytes.empty()) return m;
    // Byte mode over the raw bytes (no ECI, no mode switching): QRcode_encodeData takes them as given,
    // NUL bytes included. Version 0 asks for the smallest that holds the data.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!code) {
        if (errno == ERANGE) throw EReportError("QR code text too long: " + std::to_string(bytes.size()) + " bytes");
        throw EReportError("QR code could not be encoded");
    }
    m.Size = code->width;
    m.Modules.resize(static_cast<std::size_t>(m.Size) * static_cast<std::size_t>(m.Size));
    for (std::size_t i = 0; i < m.Modules.size(); ++i) m.Modules[i] = (code->data[i] & 1) != 0;
    return m;
}

TBitmap QRCodeBitmap(std::string_view bytes, int quietZone)
{
    if (quietZone < 0) quietZone = 0;
    TQRMatrix m = QRCodeMatrix(bytes);
    if (m.Size == 0) return {};
    TBitmap b(m.Size + 2 * quietZone, m.Size + 2 * quietZone, 255);
    for (int y = 0; y < m.Size; ++y)
        for (int x = 0; x < m.Size; ++x)
            if (m.Dark(x, y)) b.At(x + quietZone, y + quietZone) = 0;
    return b;
}

} // namespace report
