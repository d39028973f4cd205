// Preparing a report: field references resolved, bands laid out over their data sets, sheets broken.
#include "platform/report/EAN13.h"
#include "platform/report/Prepared.h"

#include "platform/data/DataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>

namespace report {

namespace {

// A byte that does not start a well-formed UTF-8 sequence is taken as the ISO-8859-1 character it is,
// so that pango is always given valid UTF-8.
std::string Utf8Valido(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t cp = 0;
        const std::size_t j = rtl::NextCodePoint(s, i, cp);
        // A step of a single byte at 0x80 or above marks a malformed sequence; cp is then taken as
        // the byte's value and written as two bytes, so 0xE9 becomes 0xC3 0xA9.
        if (j == i + 1 && static_cast<unsigned char>(s[i]) >= 0x80) {
            r += static_cast<char>(0xC0 | (cp >> 6));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp == 0) {
            // NUL is not a character pango takes.
        } else {
            r.append(s.substr(i, j - i));
        }
        i = j;
    }
    return r;
}

// Pango markup of a memo's text: &, < and > escaped, except the tags b, i, u (opened and closed in
// order; one left open is closed at the end, a stray closing tag is dropped) and br; CR, LF and CRLF
// break lines.
std::string Marcacao(std::string_view s, bool tags)
{
    std::string r;
    std::vector<std::string> abertas;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\r') {
            r += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            continue;
        }
        if (c == '<' && tags) {
            // Without a closing '>' or with an unknown name, only this '<' is escaped and the scan
            // goes on at the next character, so in "a < b <b>c</b>" the later tag still works.
            const std::size_t fim = s.find('>', i);
            if (fim != std::string_view::npos) {
                std::string t(s.substr(i + 1, fim - i - 1));
                for (auto& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (t == "br" || t == "br/" || t == "br /") {
                    r += '\n';
                    i = fim;
                    continue;
                }
                if (t == "b" || t == "i" || t == "u") {
                    r += "<" + t + ">";
                    abertas.push_back(t);
                    i = fim;
                    continue;
                }
                if (t.size() > 1 && t[0] == '/') {
                    const std::string nome = t.substr(1);
                    if (nome == "b" || nome == "i" || nome == "u") {
                        // Searches from the innermost open tag outwards. For "<b><i>x</b>" the
                        // match is the second, n is 2 and "</i></b>" is written; a later "</i>"
                        // finds nothing open and vanishes.
                        auto it = std::find(abertas.rbegin(), abertas.rend(), nome);
                        if (it != abertas.rend()) {
                            // Closes the tags opened after it too, so the markup stays nested.
                            const std::size_t n = static_cast<std::size_t>(it - abertas.rbegin()) + 1;
                            for (std::size_t k = 0; k < n; ++k) {
                                r += "</" + abertas.back() + ">";
                                abertas.pop_back();
                            }
                        }
                        i = fim;
                        continue;
                    }
                }
            }
        }
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        default: r += c;
        }
    }
    while (!abertas.empty()) {
        r += "</" + abertas.back() + ">";
        abertas.pop_back();
    }
    return r;
}

// Lays pages out one after another into prep_. Banda is the central step: it turns a band's
// objects into items through Objeto, breaks the sheet when needed and advances y_, the top of the
// next band. Report and target are held by reference and must outlive it.
class TMontagem {
public:
    TMontagem(const TReport& r, TReport::Prepared& p) : rel_(r), prep_(p) {}

    void Pagina(const TPage& pg)
    {
        pagina_ = &pg;
        largura_ = pg.Width - pg.MarginLeft - pg.MarginRight;
        // The footer total is needed before the first band is placed, since Banda subtracts it
        // from the usable height in its break test.
        rodape_ = 0;
        for (auto& b : pg.Children()) {
            auto& banda = static_cast<const TBand&>(*b);
            if (banda.Visible && banda.BandKind == TBandKind::PageFooter) rodape_ += banda.Height;
        }
        NovaFolha();
        for (auto& b : pg.Children()) {
            auto& banda = static_cast<const TBand&>(*b);
            if (!banda.Visible) continue;
            switch (banda.BandKind) {
            case TBandKind::PageHeader:
            case TBandKind::PageFooter: break;
            case TBandKind::Title:
            case TBandKind::Summary: Banda(banda, nullptr); break;
            case TBandKind::Data: Dados(banda); break;
            }
        }
        Rodapes();
    }

private:
    void NovaFolha()
    {
        TSheet f;
        f.Width = pagina_->Width;
        f.Height = pagina_->Height;
        prep_.Sheets.push_back(std::move(f));
        y_ = pagina_->MarginTop;
        for (auto& b : pagina_->Children()) {
            auto& banda = static_cast<const TBand&>(*b);
            // No break is allowed here: a header that could break would call NovaFolha again from
            // inside itself.
            if (banda.Visible && banda.BandKind == TBandKind::PageHeader) Banda(banda, nullptr, false);
        }
        // Taken after the headers, so that Banda can tell a sheet that holds only headers from one
        // with content.
        inicioFolha_ = y_;
    }

    void Rodapes()
    {
        // Measured from the sheet's bottom: height 29.7, margin 1 and footers of 1.5 in all put
        // the first at 27.2. y_ is overwritten, so further content has to wait for a NovaFolha.
        double y = pagina_->Height - pagina_->MarginBottom - rodape_;
        for (auto& b : pagina_->Children()) {
            auto& banda = static_cast<const TBand&>(*b);
            if (!banda.Visible || banda.BandKind != TBandKind::PageFooter) continue;
            y_ = y;
            Banda(banda, nullptr, false);
            y += banda.Height;
        }
    }

    data::TDataSet& DataSet(const std::string& nome, const std::string& quem) const
    {
        const std::string& n = nome.empty() ? rel_.MainDataSet() : nome;
        if (n.empty()) throw EReportError("Report object '" + quem + "' names no data set and the report has no main one");
        data::TDataSet* ds = rel_.FindDataSet(n);
        if (!ds) throw EReportError("Report data set '" + n + "' is not registered (used by '" + quem + "')");
        if (!ds->Active()) throw EReportError("Report data set '" + n + "' is closed (used by '" + quem + "')");
        return *ds;
    }

    void Dados(const TBand& banda)
    {
        data::TDataSet& ds = DataSet(banda.DataSet, banda.Name());
        // The scan moves the data set's cursor, so its record is remembered and restored below; a
        // position of 0 or less is not restored.
        const int posicao = ds.RecNo();
        // Banda keeps a pointer to this name while it resolves memos, so it has to live through
        // the loop.
        const std::string nome = banda.DataSet.empty() ? rel_.MainDataSet() : banda.DataSet;
        ds.First();
        while (!ds.Eof()) {
            Banda(banda, &nome);
            ds.Next();
        }
        if (posicao > 0) ds.SetRecNo(posicao);
    }

    // Lays `banda` out at y_, moving to a new sheet first when it does not fit.
    void Banda(const TBand& banda, const std::string* dadosBanda, bool quebra = true)
    {
        dadosBanda_ = dadosBanda;
        std::vector<TItem> itens;
        double altura = banda.Height;
        // Items are collected relative to the band's top, before the break test: stretching
        // decides the final height, and the Banda calls made by Rodapes and NovaFolha reset
        // dadosBanda_, which memos without a data set of their own rely on.
        for (auto& c : banda.Children()) Objeto(*c, 0, 0, largura_, banda.Height, itens, altura);
        const double limite = pagina_->Height - pagina_->MarginBottom - rodape_;
        // With a limit of 27.2, a band of 1 at y_ 26.5 moves to a new sheet, while one of 0.7
        // stays; 1e-9 absorbs rounding in the sums. The test on inicioFolha_ keeps an overlong
        // band on a fresh sheet, where another break would gain no room.
        if (quebra && y_ + altura > limite + 1e-9 && y_ > inicioFolha_ + 1e-9) {
            Rodapes();
            NovaFolha();
        }
        for (auto& it : itens) {
            it.X += pagina_->MarginLeft;
            it.Y += y_;
            prep_.Sheets.back().Items.push_back(std::move(it));
        }
        y_ += altura;
        dadosBanda_ = nullptr;
    }

    void Objeto(const TReportObject& o, double px, double py, double pw, double ph, std::vector<TItem>& itens,
                double& alturaBanda)
    {
        // px and py are the parent's offset within the band, pw and ph the parent's size. A hidden
        // object also hides its children, as the recursion stops here.
        if (!o.Visible) return;
        double x = o.Left, y = o.Top, w = o.Width, h = o.Height;
        if (o.Align == TAlign::Width) {
            x = 0;
            w = pw;
        } else if (o.Align == TAlign::Client) {
            x = 0;
            y = 0;
            w = pw;
            h = ph;
        }
        TItem it;
        it.Kind = o.Kind();
        it.X = px + x;
        it.Y = py + y;
        it.W = w;
        it.H = h;
        switch (o.Kind()) {
        case TObjectKind::Group:
            // A group yields no item, just an offset: a memo at 0.5, 0.3 in a group at 2, 1 lands
            // at 2.5, 1.3.
            for (auto& c : o.Children()) Objeto(*c, it.X, it.Y, w, h, itens, alturaBanda);
            return;
        case TObjectKind::Memo: {
            auto& m = static_cast<const TMemo&>(o);
            std::string texto = m.Text;
            // Fixed text wins over DataField. The field's data set is the one the memo names, else
            // the band's, else the report's main one.
            if (texto.empty() && !m.DataField.empty()) {
                const std::string& ds = !m.DataSet.empty() ? m.DataSet : (dadosBanda_ ? *dadosBanda_ : rel_.MainDataSet());
                texto = Valor(ds, m.DataField, m);
            } else {
                texto = Expandir(texto, m);
            }
            // Comes after expansion, so field values are escaped too, and with AllowTags their b,
            // i, u and br tags take effect.
            it.Text = Marcacao(Utf8Valido(texto), m.AllowTags);
            it.Font = m.Font;
            it.Frame = m.Frame;
            it.Fill = m.Fill;
            it.HAlign = m.HAlign;
            it.VAlign = m.VAlign;
            it.WordWrap = m.WordWrap;
            // Measured last, as TextHeight reads the item built so far. The memo can only grow: at
            // 0.5 with a text of 2 cm it raises a 1 cm band to 2.5.
            if (m.Stretch) {
                it.H = std::max(it.H, TextHeight(it));
                alturaBanda = std::max(alturaBanda, it.Y + it.H);
            }
            break;
        }
        case TObjectKind::Picture: {
            auto& p = static_cast<const TPicture&>(o);
            if (p.Bitmap.Empty()) return;
            // The item gets its own copy, so changing the picture afterwards leaves the prepared
            // sheets as they are.
            it.Bitmap = std::make_shared<const TBitmap>(p.Bitmap);
            break;
        }
        case TObjectKind::QRCode: {
            auto& q = static_cast<const TQRCodeObject&>(o);
            const std::string texto = Expandir(q.Text, q);
            // An empty result, such as from a null field, leaves the symbol out rather than
            // failing the report.
            if (texto.empty()) return;
            it.Matrix = QRCodeMatrix(texto);
            it.QuietZone = std::max(0, q.QuietZone);
            break;
        }
        case TObjectKind::EAN13: {
            auto& e = static_cast<const TEAN13Object&>(o);
            const std::string texto = Expandir(e.Text, e);
            if (texto.empty()) return;
            try {
                it.Modules = EAN13Modules(texto);
                it.Text = EAN13Text(texto);
            } catch (const EReportError& ex) {
                throw EReportError("Report object '" + e.Name() + "': " + ex.Message());
            }
            it.ShowText = e.ShowText;
            it.Font = e.Font;
            break;
        }
        case TObjectKind::Page:
        case TObjectKind::Band: return;
        }
        itens.push_back(std::move(it));
    }

    // The text of field `campo` of the current record of data set `nome`, through the memo's format.
    std::string Valor(const std::string& nome, const std::string& campo, const TReportObject& quem) const
    {
        data::TDataSet& ds = DataSet(nome, quem.Name());
        data::TField* f = ds.FindField(campo);
        if (!f) throw EReportError("Report object '" + quem.Name() + "': field '" + campo + "' not found in data set '" +
                                   (nome.empty() ? rel_.MainDataSet() : nome) + "'");
        // Null prints as nothing and skips the mask, which could otherwise show it as a zero.
        if (ds.IsEmpty() || f->IsNull()) return {};
        const auto* memo = dynamic_cast<const TMemo*>(&quem);
        // The caller can also be a QR or EAN-13 object, for which the cast gives null and the
        // field's own mask applies.
        const std::string& mascara = memo && !memo->DisplayFormat.empty() ? memo->DisplayFormat : f->DisplayFormat;
        if (mascara.empty()) return f->AsString();
        switch (f->DataType()) {
        case data::ftCurrency:
        case data::ftBCD:
        case data::ftFMTBcd: return rtl::FormatCurr(mascara, f->AsCurrency());
        case data::ftFloat:
        case data::ftSingle:
        case data::ftExtended: return rtl::FormatFloat(mascara, f->AsExtended());
        case data::ftSmallint:
        case data::ftInteger:
        case data::ftWord:
        case data::ftLargeint:
        case data::ftAutoInc:
        case data::ftShortint:
        case data::ftByte:
        case data::ftLongWord: return rtl::FormatFloat(mascara, static_cast<long double>(f->AsLargeInt()));
        case data::ftDate:
        case data::ftTime:
        case data::ftDateTime:
        case data::ftTimeStamp: return rtl::FormatDateTime(mascara, f->AsDateTime());
        default: return f->AsString();
        }
    }

    // Replaces each [Name."Field"] or [Name.Field] by the field's text; any other bracket is kept.
    std::string Expandir(const std::string& s, const TReportObject& quem) const
    {
        std::string r;
        std::size_t i = 0;
        while (i < s.size()) {
            const std::size_t a = s.find('[', i);
            if (a == std::string::npos) break;
            const std::size_t f = s.find(']', a);
            if (f == std::string::npos) break;
            const std::string dentro = s.substr(a + 1, f - a - 1);
            const std::size_t ponto = dentro.find('.');
            // A dot with text on both sides is the least a reference needs. [1.5] gets this far
            // but stays as written, as long as no data set is called "1".
            bool referencia = ponto != std::string::npos && ponto > 0 && ponto + 1 < dentro.size();
            std::string nome, campo;
            bool citado = false;
            if (referencia) {
                nome = dentro.substr(0, ponto);
                campo = dentro.substr(ponto + 1);
                citado = campo.size() >= 2 && campo.front() == '"' && campo.back() == '"';
                if (citado) campo = campo.substr(1, campo.size() - 2);
                auto palavra = [](const std::string& t) {
                    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
                        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                    });
                };
                // The quoted form is always a reference (an unknown data set fails); the bare form only
                // when the data set is registered, so that other bracketed text prints as written.
                referencia = palavra(nome) && palavra(campo) && (citado || rel_.FindDataSet(nome) != nullptr);
            }
            r.append(s, i, a - i);
            if (referencia) r += Valor(nome, campo, quem);
            else r.append(s, a, f - a + 1);
            // Continues after the bracket in the source text, so brackets inside an inserted value
            // are not expanded.
            i = f + 1;
        }
        r.append(s, i, std::string::npos);
        return r;
    }

    const TReport& rel_;
    TReport::Prepared& prep_;
    const TPage* pagina_ = nullptr;
    // Name of the data set whose band is being resolved; null for other bands.
    const std::string* dadosBanda_ = nullptr;
    // In cm: usable width, total footer height, top of the next band and the first y below the
    // sheet's headers.
    double largura_ = 0, rodape_ = 0, y_ = 0, inicioFolha_ = 0;
};

} // namespace

void TReport::Prepare()
{
    // Built aside and stored at the end: when a field or data set raises, the previous result
    // stays in place.
    auto p = std::make_unique<Prepared>();
    TMontagem m(*this, *p);
    for (auto& pg : pages_)
        if (pg->Visible) m.Pagina(*pg);
    prepared_ = std::move(p);
}

void TReport::Export(TPDFExport& filter)
{
    // An earlier preparation is reused, so data changed since then shows up only after another
    // Prepare.
    if (!prepared_) Prepare();
    if (prepared_->Sheets.empty()) throw EReportError("The report has no visible page to export");
    std::string pdf = RenderPdf(*prepared_, filter);
    if (filter.ToMemory) {
        filter.stream_ = std::move(pdf);
        filter.writtenPath_.clear();
        return;
    }
    filter.writtenPath_ = WritePdf(filter, Name, pdf);
}

} // namespace report
