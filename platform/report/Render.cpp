// The PDF writer: each prepared sheet drawn on a cairo PDF surface, texts through pango layouts.
#include "platform/report/Prepared.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace report {

namespace {

// One inch is 72 points and 2.54 cm, so a centimetre is about 28.35 points; a page 21 cm wide
// comes out at 595.28.
constexpr double kPontosPorCm = 72.0 / 2.54;
// Inner gap between a memo's frame and its text, in points.
constexpr double kFolga = 1.5;

// Templates and prepared items measure in centimetres, cairo draws in points; each length passes
// through here before it reaches cairo. Font sizes and line widths are points already and must
// not.
double Pt(double cm) { return cm * kPontosPorCm; }

// fontconfig's first initialisation is not safe from several threads at once; everything after it
// is (each thread has pango's default font map of its own).
void IniciarFontes()
{
    // Runs on the first call from whichever thread comes first; other threads arriving meanwhile
    // wait until FcInit has returned. Both entry points that use pango, TextHeight and RenderPdf,
    // call this before they make a layout.
    static std::once_flag uma;
    std::call_once(uma, [] { FcInit(); });
}

// Splits 0xRRGGBB into the 0..1 channels cairo takes: 0xFF8000 gives 1.0, 0.502, 0. Bits above the
// lower 24 are dropped, so clNone would come out white; Memo therefore tests for it before it
// fills.
void Cor(cairo_t* cr, TColor c)
{
    cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
}

using TLayout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

// Sets `l` up for a memo item: font, width, alignment and markup. Every property is set, so one
// layout serves all the items of a document (a layout per item would cost a pango context each).
void Preparar(PangoLayout* l, const TItem& it)
{
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, it.Font.Name.c_str());
    // Pango sizes are integers in units of 1/PANGO_SCALE point, so the multiplication comes before
    // the cast to keep fractions such as 8.5.
    pango_font_description_set_size(fd, static_cast<int>(it.Font.Size * PANGO_SCALE));
    pango_font_description_set_weight(fd, it.Font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(fd, it.Font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(l, fd);
    // The layout keeps its own copy of the description, so this one is freed at once.
    pango_font_description_free(fd);
    // The text width is the box less the gap on both sides: 5 cm is 141.73 points, which leaves
    // 138.73. A box narrower than the two gaps gives 0, because a negative width would mean "no
    // limit" to pango.
    const double largura = std::max(0.0, Pt(it.W) - 2 * kFolga);
    if (it.WordWrap) {
        pango_layout_set_width(l, static_cast<int>(largura * PANGO_SCALE));
        // WORD_CHAR breaks inside a word only when the word alone is wider than the box.
        pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    } else {
        // Pango aligns within the layout's width, so centred and right-aligned text needs one even
        // without wrapping. Left-aligned text takes -1, no limit, and runs on until its own line
        // breaks; Memo's clip cuts what passes the edge.
        pango_layout_set_width(l, it.HAlign != THAlign::Left ? static_cast<int>(largura * PANGO_SCALE) : -1);
        pango_layout_set_wrap(l, PANGO_WRAP_WORD);
    }
    // Justifying is a property apart from the alignment in pango, which is why Justify shares the
    // left alignment below. It is set for every item so that a justified memo does not leave it on
    // for the next.
    pango_layout_set_justify(l, it.HAlign == THAlign::Justify);
    switch (it.HAlign) {
    case THAlign::Left:
    case THAlign::Justify: pango_layout_set_alignment(l, PANGO_ALIGN_LEFT); break;
    case THAlign::Center: pango_layout_set_alignment(l, PANGO_ALIGN_CENTER); break;
    case THAlign::Right: pango_layout_set_alignment(l, PANGO_ALIGN_RIGHT); break;
    }
    // The layout made the markup, parsed here once; should pango still refuse it, the text is shown
    // as it is.
    GError* erro = nullptr;
    PangoAttrList* atributos = nullptr;
    char* texto = nullptr;
    // On success pango hands over two results, the plain text and the attributes for its marked
    // runs, and both must be released here once the layout has taken them.
    if (!pango_parse_markup(it.Text.c_str(), -1, 0, &atributos, &texto, nullptr, &erro)) {
        g_clear_error(&erro);
        pango_layout_set_text(l, it.Text.c_str(), -1);
        // Without this the attributes of the item drawn before would stay on the shared layout and
        // style this text.
        pango_layout_set_attributes(l, nullptr);
    } else {
        pango_layout_set_text(l, texto, -1);
        pango_layout_set_attributes(l, atributos);
        pango_attr_list_unref(atributos);
        g_free(texto);
    }
}

// A layout for `cr` in points (cairo's PDF units).
TLayout NovoLayout(cairo_t* cr)
{
    TLayout l(pango_cairo_create_layout(cr), &g_object_unref);
    // At 72 dots per inch one font point is one cairo unit; pango's usual 96 would draw an 8 point
    // font 10.67 points high. TextHeight measures through the same function, so measured and drawn
    // heights agree.
    pango_cairo_context_set_resolution(pango_layout_get_context(l.get()), 72);
    // A layout does not notice by itself that its context was altered; this makes it drop what it
    // worked out with the old resolution.
    pango_layout_context_changed(l.get());
    return l;
}

// The stroke is centred on the given line, so half of its width lies outside the box edge it
// follows.
void Linha(cairo_t* cr, const TFrameLine& l, double x1, double y1, double x2, double y2)
{
    if (!l.Visible || l.Width <= 0) return;
    Cor(cr, l.Color);
    cairo_set_line_width(cr, l.Width);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

// Paints in the order fill, text, frame, so the frame lines lie over both the fill and any text
// that touches the edge. The layout is shared and is set up afresh for each memo with text.
void Memo(cairo_t* cr, PangoLayout* l, const TItem& it)
{
    const double x = Pt(it.X), y = Pt(it.Y), w = Pt(it.W), h = Pt(it.H);
    if (w <= 0 || h <= 0) return;
    if (it.Fill != clNone) {
        Cor(cr, it.Fill);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
    if (!it.Text.empty()) {
        Preparar(l, it);
        int lw = 0, lh = 0;
        pango_layout_get_size(l, &lw, &lh);
        const double alturaTexto = static_cast<double>(lh) / PANGO_SCALE;
        double ty = y + kFolga;
        // With a box 40 points high and text 10 high, Top starts the text 1.5 below the upper
        // edge, Center 15 and Bottom 28.5. Text taller than the box gets a negative offset when
        // centred, so it is cut equally above and below.
        if (it.VAlign == TVAlign::Center) ty = y + (h - alturaTexto) / 2;
        else if (it.VAlign == TVAlign::Bottom) ty = y + h - kFolga - alturaTexto;
        // A clip can only be narrowed, never widened, so it is set inside save and restore;
        // otherwise everything drawn later on the sheet would be cut to this box.
        cairo_save(cr);
        // Text that does not fit the box is cut at its edges.
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        Cor(cr, it.Font.Color);
        cairo_move_to(cr, x + kFolga, ty);
        pango_cairo_show_layout(cr, l);
        cairo_restore(cr);
    }
    Linha(cr, it.Frame.Top, x, y, x + w, y);
    Linha(cr, it.Frame.Bottom, x, y + h, x + w, y + h);
    Linha(cr, it.Frame.Left, x, y, x, y + h);
    Linha(cr, it.Frame.Right, x + w, y, x + w, y + h);
}

// Copies the bitmap into a cairo image pixel by pixel, then paints that image scaled into the box.
// The item's Bitmap must be set, as it is dereferenced before any check.
void Figura(cairo_t* cr, const TItem& it)
{
    const TBitmap& b = *it.Bitmap;
    const double w = Pt(it.W), h = Pt(it.H);
    if (w <= 0 || h <= 0) return;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> img(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, b.Width, b.Height), &cairo_surface_destroy);
    // Cairo does not return null on failure but a surface in an error state, so the status has to
    // be asked before the pixel memory is touched.
    if (cairo_surface_status(img.get()) != CAIRO_STATUS_SUCCESS) throw EReportError("Picture too large to draw");
    // Cairo requires a flush before its pixels are written directly and mark_dirty afterwards, so
    // that it does not go on using an older state of the image.
    cairo_surface_flush(img.get());
    unsigned char* dados = cairo_image_surface_get_data(img.get());
    const int passo = cairo_image_surface_get_stride(img.get());
    for (int yy = 0; yy < b.Height; ++yy) {
        // The stride counts bytes and may exceed Width * 4, so the row is found on the byte
        // pointer and only then viewed as 32-bit pixels.
        auto* linha = reinterpret_cast<std::uint32_t*>(dados + static_cast<std::ptrdiff_t>(yy) * passo);
        for (int xx = 0; xx < b.Width; ++xx) {
            const std::uint32_t v = b.At(xx, yy);
            // The single value goes into red, green and blue alike, which makes a grey: 0x80
            // becomes 0x808080. RGB24 ignores the top byte.
            linha[xx] = v << 16 | v << 8 | v;
        }
    }
    cairo_surface_mark_dirty(img.get());
    // Scaled to fit, the aspect kept, centred; nearest-neighbour so that modules stay sharp.
    const double escala = std::min(w / b.Width, h / b.Height);
    // Half of the unused space goes on each side. A 50 by 20 bitmap in a box of 100 by 100 points
    // has scale 2, is drawn 100 by 40 and starts 30 points below the top.
    const double dx = Pt(it.X) + (w - b.Width * escala) / 2, dy = Pt(it.Y) + (h - b.Height * escala) / 2;
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, escala, escala);
    cairo_set_source_surface(cr, img.get(), 0, 0);
    // The filter belongs to the source pattern, not to the context, so it can be set only after
    // the image has become the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // The rectangle is in bitmap pixels, as the scale set above turns them into points.
    cairo_rectangle(cr, 0, 0, b.Width, b.Height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws the code as vector squares, so it stays sharp at any zoom or print resolution.
void QR(cairo_t* cr, const TItem& it)
{
    const int total = it.Matrix.Size + 2 * it.QuietZone;
    const double lado = std::min(Pt(it.W), Pt(it.H));
    if (lado <= 0 || total <= 0) return;
    // The quiet zone counts on both sides: a matrix of 21 with a zone of 2 makes 25 modules, so a
    // square of 50 points has modules of 2 and the first one starts 4 points in.
    const double m = lado / total;
    const double x0 = Pt(it.X) + (Pt(it.W) - lado) / 2, y0 = Pt(it.Y) + (Pt(it.H) - lado) / 2;
    // The white square covers the quiet zone too, so a coloured band or memo beneath does not
    // reach the code.
    Cor(cr, clWhite);
    cairo_rectangle(cr, x0, y0, lado, lado);
    cairo_fill(cr);
    Cor(cr, clBlack);
    for (int y = 0; y < it.Matrix.Size; ++y)
        for (int x = 0; x < it.Matrix.Size; ++x)
            if (it.Matrix.Dark(x, y)) cairo_rectangle(cr, x0 + (x + it.QuietZone) * m, y0 + (y + it.QuietZone) * m, m, m);
    // Neighbouring squares drawn without anti-aliasing leave no seams between them.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // All dark modules were gathered into one path and are painted by this single fill.
    cairo_fill(cr);
    // The context goes on to the next items, whose lines and shapes need the usual smoothing
    // again.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

void EAN(cairo_t* cr, PangoLayout* l, const TItem& it)
{
    // 11 modules of quiet zone on the left and 7 on the right, as the symbology asks.
    constexpr int kEsquerda = 11, kTotal = 95 + 11 + 7;
    const double x = Pt(it.X), y = Pt(it.Y), w = Pt(it.W), h = Pt(it.H);
    if (w <= 0 || h <= 0) return;
    // The bars and their quiet zones share the width in 113 equal modules: in a box 113 points
    // wide a module is 1 point and the bars run from 11 to 106.
    const double m = w / kTotal;
    double alturaTexto = 0;
    if (it.ShowText) {
        // A copy, so that centring and the lack of wrapping are forced for the digits without
        // changing the prepared item.
        TItem t = it;
        t.HAlign = THAlign::Center;
        t.WordWrap = false;
        // The digits are laid out before the bars because their height decides how long the bars
        // may be. The layout keeps them until they are shown at the end, so nothing in between may
        // use it.
        Preparar(l, t);
        int lw = 0, lh = 0;
        pango_layout_get_size(l, &lw, &lh);
        alturaTexto = static_cast<double>(lh) / PANGO_SCALE;
    }
    Cor(cr, clWhite);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    Cor(cr, clBlack);
    // The bars keep at least half of the box: with a height of 60 and digits of 10 they get 50,
    // with a height of 15 they get 7.5 instead of 5.
    const double barras = std::max(h - alturaTexto, h / 2);
    for (std::size_t i = 0; i < it.Modules.size(); ++i)
        if (it.Modules[i] == '1') cairo_rectangle(cr, x + (kEsquerda + static_cast<double>(i)) * m, y, m, barras);
    cairo_fill(cr);
    if (it.ShowText) {
        cairo_move_to(cr, x + kFolga, y + barras);
        pango_cairo_show_layout(cr, l);
    }
}

// Cairo calls this with successive pieces of the document, so each one is appended; `destino` is
// the string passed when the surface was made.
cairo_status_t Acrescentar(void* destino, const unsigned char* dados, unsigned int n)
{
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), n);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Gives the height in centimetres that a box needs for the item's text at the item's width, both
// gaps included. Text 10 points high needs 13 points, about 0.46 cm.
double TextHeight(const TItem& item)
{
    IniciarFontes();
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s(
        cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(s.get()), &cairo_destroy);
    TLayout l = NovoLayout(cr.get());
    Preparar(l.get(), item);
    int lw = 0, lh = 0;
    pango_layout_get_size(l.get(), &lw, &lh);
    return (static_cast<double>(lh) / PANGO_SCALE + 2 * kFolga) / kPontosPorCm;
}

std::string RenderPdf(const TReport::Prepared& p, const TPDFExport& filter)
{
    IniciarFontes();
    // Declared before the surface, so it is destroyed after it; the surface may still write into
    // the string while it is being closed.
    std::string pdf;
    // There must be at least one sheet, since front() of an empty list is undefined.
    const TSheet& primeira = p.Sheets.front();
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sup(
        cairo_pdf_surface_create_for_stream(&Acrescentar, &pdf, Pt(primeira.Width), Pt(primeira.Height)),
        &cairo_surface_destroy);
    if (!filter.Title.empty()) cairo_pdf_surface_set_metadata(sup.get(), CAIRO_PDF_METADATA_TITLE, filter.Title.c_str());
    if (!filter.Author.empty()) cairo_pdf_surface_set_metadata(sup.get(), CAIRO_PDF_METADATA_AUTHOR, filter.Author.c_str());
    if (!filter.Subject.empty())
        cairo_pdf_surface_set_metadata(sup.get(), CAIRO_PDF_METADATA_SUBJECT, filter.Subject.c_str());
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(sup.get()), &cairo_destroy);
        // Made while the transformation is the identity, as it is whenever a text is drawn.
        TLayout l = NovoLayout(cr.get());
        for (const TSheet& f : p.Sheets) {
            // The size of a PDF page can change only before anything is drawn on it, hence before
            // the items. Sheets of different sizes can thus share one document.
            cairo_pdf_surface_set_size(sup.get(), Pt(f.Width), Pt(f.Height));
            for (const TItem& it : f.Items) {
                switch (it.Kind) {
                case TObjectKind::Memo: Memo(cr.get(), l.get(), it); break;
                case TObjectKind::Picture: Figura(cr.get(), it); break;
                case TObjectKind::QRCode: QR(cr.get(), it); break;
                case TObjectKind::EAN13: EAN(cr.get(), l.get(), it); break;
                default: break;
                }
            }
            // Ends the page for a sheet without items too, so every prepared sheet becomes a page.
            cairo_show_page(cr.get());
        }
        // A cairo error stays on the context and turns later calls into no-ops, so one check after
        // the loop covers all the drawing.
        if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS)
            throw EReportError(std::string("PDF drawing failed: ") + cairo_status_to_string(cairo_status(cr.get())));
    }
    // The end of the document is written only now, so `pdf` is incomplete before this call.
    // Finishing explicitly, instead of leaving it to the destructor, lets a failure still be seen
    // in the status.
    cairo_surface_finish(sup.get());
    if (cairo_surface_status(sup.get()) != CAIRO_STATUS_SUCCESS)
        throw EReportError(std::string("PDF could not be written: ") + cairo_status_to_string(cairo_surface_status(sup.get())));
    return pdf;
}

std::string WritePdf(const TPDFExport& filter, const std::string& reportName, const std::string& pdf)
{
    std::string nome = filter.FileName.empty() ? reportName : filter.FileName;
    // The name is a plain file name: it may carry outside text (a ticket's key), so a folder part, "."
    // or ".." never steers the file out of the filter's folder.
    if (nome.empty() || nome == "." || nome == ".." || nome.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        throw EReportError("PDF file name must be a plain file name: '" + nome + "'");
    // The extension is compared without regard to case: "a.PDF" stays as it is, "a" becomes
    // "a.pdf". The length test comes first because end() - 4 is not valid on a shorter name.
    if (nome.size() < 4 || !std::equal(nome.end() - 4, nome.end(), ".pdf", [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        }))
        nome += ".pdf";
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path pasta = filter.Folder.empty() ? fs::path(".") : fs::path(filter.Folder);
    // A folder that already exists is not an error here.
    fs::create_directories(pasta, ec);
    if (ec) throw EReportError("PDF folder could not be created: " + pasta.string() + ": " + ec.message());
    const fs::path destino = pasta / nome;
    // Written beside and renamed into place: a reader never sees half a file.
    static std::atomic<unsigned> contador{0};
    // The process id keeps two processes apart and the counter two threads, so exports of the same
    // name do not share a temporary file; an example is ".a.pdf.1234.1.tmp". It lies in the target
    // folder because a rename cannot cross file systems.
    const fs::path temp = pasta / ("." + nome + "." + std::to_string(::getpid()) + "." + std::to_string(++contador) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
        // Buffered bytes may reach the disk only at close, so the stream is checked after it. That
        // one check also catches a failed open or write.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            throw EReportError("PDF could not be written: " + destino.string());
        }
    }
    // Replaces an existing file of that name.
    fs::rename(temp, destino, ec);
    if (ec) {
        // A second error code, so that removing the temporary file does not overwrite the reason
        // the message reports.
        std::error_code ignorado;
        fs::remove(temp, ignorado);
        throw EReportError("PDF could not be written: " + destino.string() + ": " + ec.message());
    }
    return destino.string();
}

} // namespace report
