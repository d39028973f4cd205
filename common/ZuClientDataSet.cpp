#include "common/ZuClientDataSet.h"

#include "common/ZuDBMisc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

using data::TDataSet;
using data::TField;

void TZuClientDataSet::DoBeforePost() {
    CheckRequired();
    TClientDataSet::DoBeforePost();
}

void TZuClientDataSet::CheckRequired() { VerificarCamposObrigatorios(*this); }

void TZuClientDataSet::ForceValue(const std::string& fieldName, const rtl::Variant& value) {
    AtribuirValorCampo(FieldByName(fieldName), value, false);
}

void TZuClientDataSet::AppendDataSet(TDataSet& source) {
    DisableControls();
    source.DisableControls();
    const int ownRow = RecNo();
    const int sourceRow = source.RecNo();
    auto restore = [&] {
        if (State() == data::dsInsert || State() == data::dsEdit) Cancel();
        if (ownRow >= 1) SetRecNo(ownRow);
        if (sourceRow >= 1) source.SetRecNo(sourceRow);
        source.EnableControls();
        EnableControls();
    };
    try {
        std::vector<TField*> from(static_cast<std::size_t>(FieldCount()), nullptr);
        for (int i = 0; i < FieldCount(); ++i)
            if (Fields(i).DataType() != data::ftDataSet)
                from[static_cast<std::size_t>(i)] = source.FindField(Fields(i).FieldName());
        source.First();
        while (!source.Eof()) {
            Append();
            for (int i = 0; i < FieldCount(); ++i)
                if (TField* s = from[static_cast<std::size_t>(i)]) Fields(i).SetValue(s->Value());
            Post();
            source.Next();
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TZuClientDataSet::LoadFromDataSet(TDataSet& source) {
    DisableControls();
    try {
        Close();
        FieldDefs().Clear();
        const auto* cds = dynamic_cast<const data::TClientDataSet*>(&source);
        for (int i = 0; i < source.FieldCount(); ++i) {
            const TField& f = source.Fields(i);
            FieldDefs().Add(f.FieldName(), f.DataType(), f.Size(), f.Required);
            if (f.DataType() == data::ftDataSet && cds) {
                // The nested dataset's definitions come along with the field.
                for (const auto& pf : cds->Schema()) {
                    if (!rtl::SameText(pf.Name, f.FieldName())) continue;
                    data::TFieldDefs& nested = NestedFieldDefs(f.FieldName());
                    nested.Clear();
                    for (const auto& c : pf.Fields) nested.Add(c.Name, c.DataType, c.Size, c.Required());
                }
            }
        }
        CreateDataSet();
        AppendDataSet(source);
        First();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

void TZuClientDataSet::SaveToField(TField& field, TDataPacketFormat format) {
    rtl::TBytes bytes;
    if (format == dfBinary) {
        bytes = Data();
    } else {
        std::string xml = XMLData(format == dfXMLUTF8 ? data::packet::TXmlEncoding::Utf8
                                                      : data::packet::TXmlEncoding::Escaped);
        bytes.assign(xml.begin(), xml.end());
    }
    if (data::IsMemoType(field.DataType()) || data::IsStringType(field.DataType()))
        field.SetAsString(std::string(bytes.begin(), bytes.end()));
    else
        field.SetAsBytes(bytes);
}

void TZuClientDataSet::LoadFromField(TField& field) {
    rtl::TBytes bytes = field.AsBytes();
    SetData(data::packet::ReadPacket(bytes));
}

bool ExisteCampoCDS(const data::TClientDataSet& clientDataSet, const std::string& name) {
    return ExisteCampo(clientDataSet, name);
}

// ---- the dataset as a text table ------------------------------------------------------------------

namespace {

constexpr int MaxColumnWidth = 40;

std::string CellText(const TField& f) {
    using namespace data;
    if (f.DataType() == ftDataSet) return "(DATASET)";
    if (IsMemoType(f.DataType())) return f.IsNull() ? "(memo)" : "(MEMO)";
    if (IsBinaryType(f.DataType()) && f.DataType() != ftBytes && f.DataType() != ftVarBytes)
        return f.IsNull() ? "(blob)" : "(BLOB)";
    std::string s = f.AsString();
    for (char& c : s)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return s;
}

std::string Fit(const std::string& s, int width) {
    int n = rtl::Length(s);
    if (n > width) return rtl::LeftStr(s, width - 3) + "...";
    return s + std::string(static_cast<std::size_t>(width - n), ' ');
}

} // namespace

std::string DataSetToText(TDataSet& dataSet, const std::string& title) {
    std::string out;
    if (!title.empty()) out += title + "\n";
    if (!dataSet.Active()) return out + "(dataset closed)\n";
    const int cols = dataSet.FieldCount();
    std::vector<std::vector<std::string>> cells;
    std::vector<int> widths(static_cast<std::size_t>(cols));
    for (int i = 0; i < cols; ++i) widths[static_cast<std::size_t>(i)] = rtl::Length(dataSet.Fields(i).DisplayName());

    const int saved = dataSet.RecNo();
    dataSet.DisableControls();
    try {
        dataSet.First();
        while (!dataSet.Eof()) {
            std::vector<std::string> row;
            for (int i = 0; i < cols; ++i) {
                row.push_back(CellText(dataSet.Fields(i)));
                widths[static_cast<std::size_t>(i)] = std::max(widths[static_cast<std::size_t>(i)], rtl::Length(row.back()));
            }
            cells.push_back(std::move(row));
            dataSet.Next();
        }
    } catch (...) {
        if (saved >= 1) dataSet.SetRecNo(saved);
        dataSet.EnableControls();
        throw;
    }
    if (saved >= 1) dataSet.SetRecNo(saved);
    dataSet.EnableControls();

    for (int& w : widths) w = std::min(w, MaxColumnWidth);
    std::string rule = "+";
    for (int w : widths) rule += std::string(static_cast<std::size_t>(w + 2), '-') + "+";
    auto line = [&](const std::vector<std::string>& values) {
        std::string l = "|";
        for (std::size_t i = 0; i < values.size(); ++i) {
            l += ' ';
            l += Fit(values[i], widths[i]);
            l += " |";
        }
        return l + "\n";
    };
    std::vector<std::string> captions;
    for (int i = 0; i < cols; ++i) captions.push_back(dataSet.Fields(i).DisplayName());
    out += rule + "\n" + line(captions) + rule + "\n";
    for (const auto& row : cells) out += line(row);
    if (!cells.empty()) out += rule + "\n";
    out += std::to_string(cells.size()) + " registro(s)\n";
    return out;
}

TZuDataSetDlg::TZuDataSetDlg(void*) {}

std::string TZuDataSetDlg::Text() const {
    if (!DataSet) return Title.empty() ? std::string() : Title + "\n";
    return DataSetToText(*DataSet, Title);
}

bool TZuDataSetDlg::Execute() {
    std::string text = Text();
    if (OnShow) OnShow(text);
    return true;
}

bool TZuDataSetDlg::ClassExecute(TDataSet* dataSet, int width, int height, const std::string& title,
                                 std::function<void(const std::string&)> onShow) {
    TZuDataSetDlg dlg;
    dlg.DataSet = dataSet;
    dlg.Width = width;
    dlg.Height = height;
    dlg.Title = title;
    dlg.OnShow = std::move(onShow);
    return dlg.Execute();
}
