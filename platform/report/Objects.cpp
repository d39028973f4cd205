// The object tree, the data set registry and the look-ups of a report.
#include "platform/report/Report.h"
#include "platform/report/Prepared.h"

#include <algorithm>
#include <cctype>

namespace report {

namespace {

bool IgualSemCaixa(std::string_view a, std::string_view b)
{
    // The length test has to come first, because std::equal reads as many characters of b as a
    // holds. Case is folded byte by byte.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Goes depth first, the object itself before its children, so with duplicate names the first in
// tree order is found.
TReportObject* Procurar(TReportObject& o, std::string_view name)
{
    if (IgualSemCaixa(o.Name(), name)) return &o;
    for (auto& c : o.Children())
        if (auto* r = Procurar(*c, name)) return r;
    return nullptr;
}

} // namespace

TReportObject::TReportObject(TObjectKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
TReportObject::~TReportObject() = default;

// Takes ownership and sets the back pointer. The returned reference survives later additions,
// because a growing vector moves the pointers and not the objects.
TReportObject& TReportObject::Add(std::unique_ptr<TReportObject> child)
{
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

TPage::TPage(std::string name) : TReportObject(TObjectKind::Page, std::move(name))
{
    // A4 upright, in cm.
    Width = 21;
    Height = 29.7;
}
TBand::TBand(std::string name, TBandKind bandKind) : TReportObject(TObjectKind::Band, std::move(name)), BandKind(bandKind) {}
TGroup::TGroup(std::string name) : TReportObject(TObjectKind::Group, std::move(name)) {}
TMemo::TMemo(std::string name) : TReportObject(TObjectKind::Memo, std::move(name)) {}
TPicture::TPicture(std::string name) : TReportObject(TObjectKind::Picture, std::move(name)) {}
TQRCodeObject::TQRCodeObject(std::string name) : TReportObject(TObjectKind::QRCode, std::move(name)) {}
TEAN13Object::TEAN13Object(std::string name) : TReportObject(TObjectKind::EAN13, std::move(name)) {}

TPDFExport TPDFExport::ToFile(std::string folder, std::string fileName)
{
    TPDFExport f;
    f.Folder = std::move(folder);
    f.FileName = std::move(fileName);
    return f;
}

TPDFExport TPDFExport::InMemory()
{
    TPDFExport f;
    f.ToMemory = true;
    return f;
}

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::Clear()
{
    // Registered data sets and the main data set's name are kept.
    pages_.clear();
    prepared_.reset();
}

void TReport::RegisterDataSet(const std::string& userName, data::TDataSet& dataSet)
{
    // A name that differs only in case replaces the entry, spelling included, so a look-up has one
    // match at most. Only the address is kept: the data set must stay alive while it is registered
    // and used.
    for (auto& [nome, ds] : dataSets_)
        if (IgualSemCaixa(nome, userName)) {
            nome = userName;
            ds = &dataSet;
            return;
        }
    dataSets_.emplace_back(userName, &dataSet);
}

void TReport::UnregisterDataSet(const std::string& userName)
{
    // An unknown name removes nothing. The main data set's name stays even if it meant this entry,
    // and a band that relies on it then raises in Prepare.
    std::erase_if(dataSets_, [&](const auto& p) { return IgualSemCaixa(p.first, userName); });
}

data::TDataSet* TReport::FindDataSet(std::string_view userName) const
{
    for (const auto& [nome, ds] : dataSets_)
        if (IgualSemCaixa(nome, userName)) return ds;
    return nullptr;
}

// Just the name is stored; it is resolved during Prepare, so the data set can be registered
// afterwards.
void TReport::SetMainDataSet(const std::string& userName) { mainDataSet_ = userName; }

TPage& TReport::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        throw EReportError("Report page index out of range: " + std::to_string(index) + " (pages: " +
                           std::to_string(PageCount()) + ")");
    return *pages_[static_cast<std::size_t>(index)];
}

TReportObject* TReport::FindObject(std::string_view name) const
{
    // Without this test an empty name would match the first unnamed object.
    if (name.empty()) return nullptr;
    for (auto& p : pages_)
        if (auto* r = Procurar(*p, name)) return r;
    return nullptr;
}

TReportObject& TReport::ObjectByName(std::string_view name) const
{
    if (auto* o = FindObject(name)) return *o;
    throw EReportError("Report object '" + std::string(name) + "' not found");
}

void TReport::WrongKind(std::string_view name) const
{
    throw EReportError("Report object '" + std::string(name) + "' is not of the kind asked for");
}

// Counts sheets, not design pages: one page whose data fills three sheets gives 3. Before Prepare
// and after Clear it is 0.
int TReport::PreparedPageCount() const { return prepared_ ? static_cast<int>(prepared_->Sheets.size()) : 0; }

} // namespace report
