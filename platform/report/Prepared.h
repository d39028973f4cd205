#pragma once
// Inside the engine: a prepared report, sheets of positioned items whose texts are resolved. The
// layout fills it; the PDF writer only draws it.
#include "platform/report/QRCode.h"
#include "platform/report/Report.h"

#include <memory>
#include <string>
#include <vector>

namespace report {

struct TItem {
    TObjectKind Kind = TObjectKind::Memo;
    double X = 0, Y = 0, W = 0, H = 0; // cm, on the sheet
    // Memo: pango markup (escaped, tags balanced); EAN-13: the printed digits.
    std::string Text;
    TFont Font;
    TFrame Frame;
    TColor Fill = clNone;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Top;
    bool WordWrap = true;
    std::shared_ptr<const TBitmap> Bitmap; // picture
    TQRMatrix Matrix;                      // QR code
    int QuietZone = 2;
    std::string Modules;                   // EAN-13: 95 modules
    bool ShowText = true;
};

struct TSheet {
    double Width = 21, Height = 29.7; // cm
    std::vector<TItem> Items;
};

struct TReport::Prepared {
    std::vector<TSheet> Sheets;
};

// PDF of the sheets (Render.cpp).
std::string RenderPdf(const TReport::Prepared& p, const TPDFExport& filter);
// Writes `pdf` where the filter says (Render.cpp); gives the full path.
std::string WritePdf(const TPDFExport& filter, const std::string& reportName, const std::string& pdf);
// Height in cm that a memo item's text needs at its width (Render.cpp).
double TextHeight(const TItem& item);

} // namespace report
