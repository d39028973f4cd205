#pragma once
// The report engine: a template in our own XML format (README.md) loaded into a tree of pages, bands
// and objects; the program finds objects by name and changes them, registers the data sets the bands
// and field references read, prepares the report (bands laid out over the data, pages broken) and
// exports the prepared pages as PDF (cairo and pango). A server has no preview and no printer.
//
// Positions and sizes are in centimetres, relative to the parent (a band, a group); font sizes and
// frame widths in points. One TReport serves one thread at a time; any number of reports may prepare
// and export on different threads at once.
#include "platform/report/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data {
class TDataSet;
}

namespace report {

// Every failure of the engine: a missing or malformed template, an unknown object, data set or field,
// an export that could not be written.
class EReportError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EReportError"; }
};

// 0xRRGGBB.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
// A fill that is not painted.
constexpr TColor clNone = 0xFFFFFFFF;

enum class TObjectKind { Page, Band, Group, Memo, Picture, QRCode, EAN13 };
// Title: once, at the top of the page's first sheet. PageHeader/PageFooter: on every sheet. Data: once
// per record of its data set (the report's main data set when it names none). Summary: once, after the
// data bands.
enum class TBandKind { Title, PageHeader, Data, Summary, PageFooter };
enum class THAlign { Left, Center, Right, Justify };
enum class TVAlign { Top, Center, Bottom };
// Width: left at 0 and as wide as the parent, top and height kept. Client: fills the parent.
enum class TAlign { None, Width, Client };

struct TFont {
    std::string Name = "DejaVu Sans";
    double Size = 8; // points
    bool Bold = false;
    bool Italic = false;
    TColor Color = clBlack;
};

struct TFrameLine {
    bool Visible = false;
    TColor Color = clBlack;
    double Width = 0.5; // points
};

struct TFrame {
    TFrameLine Left, Top, Right, Bottom;
    // Sets all four sides visible (or not).
    void All(bool visible) { Left.Visible = Top.Visible = Right.Visible = Bottom.Visible = visible; }
};

class TReport;

class TReportObject {
public:
    TReportObject(TObjectKind kind, std::string name);
    virtual ~TReportObject();
    TReportObject(const TReportObject&) = delete;
    TReportObject& operator=(const TReportObject&) = delete;

    TObjectKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    TReportObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<TReportObject>>& Children() const { return children_; }
    // Takes ownership; the child's position is relative to this object.
    TReportObject& Add(std::unique_ptr<TReportObject> child);

    double Left = 0, Top = 0, Width = 0, Height = 0; // cm
    bool Visible = true;
    TAlign Align = TAlign::None;

private:
    TObjectKind kind_;
    std::string name_;
    TReportObject* parent_ = nullptr;
    std::vector<std::unique_ptr<TReportObject>> children_;
};

// A sheet template: its bands are its children. Width and Height are the paper's.
class TPage : public TReportObject {
public:
    explicit TPage(std::string name);
    double MarginLeft = 1, MarginTop = 1, MarginRight = 1, MarginBottom = 1; // cm
};

class TBand : public TReportObject {
public:
    TBand(std::string name, TBandKind bandKind);
    TBandKind BandKind;
    std::string DataSet; // user name of the data set of a Data band; empty: the report's main one
};

// A frame for objects that are shown, hidden or moved together.
class TGroup : public TReportObject {
public:
    explicit TGroup(std::string name);
};

// Text in a box. Text may hold field references [Name."Field"] (also [Name.Field]) of a registered
// data set and, when AllowTags, <b>, <i>, <u> runs and <br> breaks; CR, LF and CRLF break lines.
// A memo with an empty Text and a DataField shows that field of DataSet (empty: the band's data set,
// else the main one).
class TMemo : public TReportObject {
public:
    explicit TMemo(std::string name);
    std::string Text;
    std::string DataSet;
    std::string DataField;
    // Format of numeric and date-time field values (FormatCurr/FormatFloat/FormatDateTime masks, e.g.
    // "#,##0.00"); empty: the field's DisplayFormat, else its text.
    std::string DisplayFormat;
    TFont Font;
    TFrame Frame;
    TColor Fill = clNone;
    THAlign HAlign = THAlign::Left;
    TVAlign VAlign = TVAlign::Top;
    bool AllowTags = true;
    bool WordWrap = true;
    // Grows to the height of its text (the band grows with it); never shrinks.
    bool Stretch = false;
};

// A bitmap scaled into the box without smoothing, keeping its aspect and centred.
class TPicture : public TReportObject {
public:
    explicit TPicture(std::string name);
    TBitmap Bitmap;
    void Assign(TBitmap bitmap) { Bitmap = std::move(bitmap); }
};

// A QR Code of Text (after field references), its bytes as they are; drawn as a square centred in
// the box. An empty text draws nothing.
class TQRCodeObject : public TReportObject {
public:
    explicit TQRCodeObject(std::string name);
    std::string Text;
    int QuietZone = 2; // modules
};

// An EAN-13 of Text (12 or 13 digits after field references); an empty text draws nothing, any other
// text that is not a valid code fails the preparation.
class TEAN13Object : public TReportObject {
public:
    explicit TEAN13Object(std::string name);
    std::string Text;
    bool ShowText = true; // the digits under the bars
    TFont Font;
};

// Where and how a PDF export writes.
class TPDFExport {
public:
    // A plain file name (no folder part); empty: the report's Name. ".pdf" is appended when missing.
    std::string FileName;
    // The folder of the file (created when missing); empty: the current folder.
    std::string Folder;
    // Keep the document in Stream() and write no file.
    bool ToMemory = false;
    std::string Title, Author, Subject; // document properties

    static TPDFExport ToFile(std::string folder, std::string fileName = {});
    static TPDFExport InMemory();

    // The bytes of the last export in memory.
    const std::string& Stream() const { return stream_; }
    // The full path of the last file written.
    const std::string& WrittenPath() const { return writtenPath_; }

private:
    friend class TReport;
    std::string stream_;
    std::string writtenPath_;
};

class TReport {
public:
    TReport();
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    // The document's name: the default PDF file name.
    std::string Name;

    // Replaces the pages with those of the template; registered data sets and Name stay. A missing
    // file, malformed XML or an unknown element, attribute or value raises EReportError naming the file
    // (and the line).
    void LoadFromFile(const std::string& path);
    void LoadFromString(const std::string& xml, const std::string& origin = "<memory>");
    void Clear();

    // Registers `dataSet` under `userName` (case-blind; a second registration replaces the first). The
    // report does not own it; it must outlive the report's use of it.
    void RegisterDataSet(const std::string& userName, data::TDataSet& dataSet);
    void UnregisterDataSet(const std::string& userName);
    data::TDataSet* FindDataSet(std::string_view userName) const;
    // The data set of Data bands that name none and of memos outside Data bands that name none.
    void SetMainDataSet(const std::string& userName);
    const std::string& MainDataSet() const { return mainDataSet_; }

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // EReportError outside 0 .. PageCount()-1.
    TPage& Page(int index) const;

    // Any object by name (case-blind): pages, bands, groups, memos, pictures, codes. nullptr when absent.
    TReportObject* FindObject(std::string_view name) const;
    // The same, raising EReportError "Report object 'X' not found" when absent.
    TReportObject& ObjectByName(std::string_view name) const;
    // Typed look-ups: Find gives nullptr when absent or of another kind; Get raises EReportError.
    template <class T> T* Find(std::string_view name) const { return dynamic_cast<T*>(FindObject(name)); }
    template <class T> T& Get(std::string_view name) const
    {
        auto* o = dynamic_cast<T*>(&ObjectByName(name));
        if (!o) WrongKind(name);
        return *o;
    }

    // Lays the visible pages out over the data: field references resolved, data bands repeated, sheets
    // broken. Raises EReportError for an unregistered data set, an unknown field, a bad bar code.
    void Prepare();
    // Sheets of the last preparation (0 before one).
    int PreparedPageCount() const;
    // Writes the last preparation (preparing first when there is none) as PDF.
    void Export(TPDFExport& filter);

    struct Prepared;

private:
    [[noreturn]] void WrongKind(std::string_view name) const;

    std::vector<std::unique_ptr<TPage>> pages_;
    std::vector<std::pair<std::string, data::TDataSet*>> dataSets_;
    std::string mainDataSet_;
    std::unique_ptr<Prepared> prepared_;
};

} // namespace report
