#pragma once
// QR Code symbols (ISO/IEC 18004) over libqrencode: the one wrapper of that library in the tree.
// Level L, byte mode without an ECI designator, the smallest version that holds the data and the mask
// of the lowest penalty. The caller gives the bytes already encoded (UTF-8, ISO-8859-1, ...).
#include "platform/report/Bitmap.h"

#include <string_view>
#include <vector>

namespace report {

// The module matrix of a symbol, without a quiet zone: Size x Size, true for a dark module.
struct TQRMatrix {
    int Size = 0;
    std::vector<bool> Modules;
    bool Dark(int x, int y) const { return Modules[static_cast<std::size_t>(y) * static_cast<std::size_t>(Size) + static_cast<std::size_t>(x)]; }
};

// Raises EReportError when the bytes do not fit in a symbol (more than 2953 bytes) or the encoder fails.
// Empty bytes give an empty matrix (Size 0).
TQRMatrix QRCodeMatrix(std::string_view bytes);

// One pixel per module with a quiet zone of `quietZone` modules on every side: dark modules black, all
// other pixels white. Empty bytes give an empty bitmap. Drawn into a picture object, it is scaled
// without smoothing (each module stays a sharp square).
TBitmap QRCodeBitmap(std::string_view bytes, int quietZone = 2);

} // namespace report
