#pragma once
// TZuClientDataSet: the client dataset with required-field enforcement on post, forced assignment
// and copying from other datasets; and TZuDataSetDlg, the diagnostic view of a dataset, which on a
// server without a screen renders the dataset as a text table (the debug log shows it).
#include "platform/data/ClientDataSet.h"

#include <functional>
#include <string>

// Formats of SaveToField.
enum TDataPacketFormat { dfBinary, dfXML, dfXMLUTF8 };

class TZuClientDataSet : public data::TClientDataSet {
public:
    // "Field '%s' must have a value" (display name) for the first required field that is NULL or
    // holds an empty text.
    void CheckRequired();
    // Stores the value even in a read-only field (the field stays read-only). Needs edit or insert state.
    void ForceValue(const std::string& fieldName, const rtl::Variant& value);
    // Appends every row of the source, copying the fields of the same name (others stay NULL); each
    // row is posted (so CheckRequired runs). Both datasets return to their rows afterwards, also after
    // a failure; the rows posted before a failure stay.
    void AppendDataSet(data::TDataSet& source);
    // Rebuilds this dataset as a copy of the source (field names, types, sizes and required flags,
    // then the rows) and moves to the first row.
    void LoadFromDataSet(data::TDataSet& source);
    // Writes the content as a data packet into a blob field (of a dataset in edit or insert state).
    void SaveToField(data::TField& field, TDataPacketFormat format = dfBinary);
    // Opens from a blob field written by SaveToField; a field without a packet raises the packet error.
    void LoadFromField(data::TField& field);

protected:
    void DoBeforePost() override;
};

// ExisteCampo for a client dataset.
bool ExisteCampoCDS(const data::TClientDataSet& clientDataSet, const std::string& name);

// The dataset as a text table: the title, the field captions and one line per row (display texts,
// "(MEMO)"/"(BLOB)"/"(DATASET)" for such fields), then "%d registro(s)". The dataset returns to its
// current row.
std::string DataSetToText(data::TDataSet& dataSet, const std::string& title = "");

class TZuDataSetDlg {
public:
    explicit TZuDataSetDlg(void* owner = nullptr);

    data::TDataSet* DataSet = nullptr; // not owned
    int Width = 500;
    int Height = 300;
    std::string Title;
    std::string LabelBitBtnOk;
    // Receives the rendered table when the dialog is executed.
    std::function<void(const std::string&)> OnShow;

    // The dataset as a text table under the title.
    std::string Text() const;
    // Renders the table, hands it to OnShow and answers true (the view closes as OK: nobody can cancel it).
    bool Execute();
    static bool ClassExecute(data::TDataSet* dataSet, int width, int height, const std::string& title,
                             std::function<void(const std::string&)> onShow = {});
};
