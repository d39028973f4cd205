#pragma once
// The dataset base shared by the database query and the client dataset: fields with the runtime's
// conversions, the cursor (First/Next/Eof ...), Locate, and the edit cycle (Edit/Insert/Append, Post,
// Cancel, Delete) with its edit buffer.
//
// Rows belong to the subclass. The base reads a value through GetFieldData(record, field), which hands
// back a ValueRef (a view of the stored value, no copy), and passes posted rows to InternalPost. Every
// conversion of a value (AsString of a float, AsInteger of a text, ...) is done by TField from its
// DataType, so every dataset converts alike.
//
// Values that TField writes into the edit buffer are normalised to the field type's natural variant
// kind, the same kinds the data packet holds: integers Integer (Int64 for ftLargeint and ftLongWord),
// ftBoolean Boolean, ftFloat/ftSingle/ftExtended Double, ftCurrency and ftBCD Currency, ftFMTBcd
// Currency when its scale (Size) is at most 4 and Double otherwise, dates and times Date (ftDate without
// the time, ftTime without the date), texts and memos UTF-8 text, binary fields bytes; NULL is Null.
#include "platform/data/FieldTypes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class TDataSet;

// A view of one stored value. Text and Bytes point into the dataset's storage and stay valid until
// the dataset changes (next post, delete, close). A Text value of a BCD or FMTBcd field holds a
// decimal number with '.' as separator ("-12.50").
struct ValueRef {
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Float, Currency, DateTime, Text, Bytes };
    Kind kind = Kind::Null;
    union {
        bool b;
        std::int64_t i;   // Integer; Currency as its raw count of ten-thousandths
        double d;         // Float; DateTime as the day count
    };
    std::string_view s;   // Text, Bytes

    ValueRef() : i(0) {}
    static ValueRef Null() { return {}; }
    static ValueRef Boolean(bool v) { ValueRef r; r.kind = Kind::Boolean; r.b = v; return r; }
    static ValueRef Integer(std::int64_t v) { ValueRef r; r.kind = Kind::Integer; r.i = v; return r; }
    static ValueRef Float(double v) { ValueRef r; r.kind = Kind::Float; r.d = v; return r; }
    static ValueRef Money(rtl::Currency v) { ValueRef r; r.kind = Kind::Currency; r.i = v.Raw(); return r; }
    static ValueRef Date(rtl::TDateTime v) { ValueRef r; r.kind = Kind::DateTime; r.d = v.Value; return r; }
    static ValueRef Text(std::string_view v) { ValueRef r; r.kind = Kind::Text; r.s = v; return r; }
    static ValueRef Bytes(std::string_view v) { ValueRef r; r.kind = Kind::Bytes; r.s = v; return r; }
    // A view of a variant (which must outlive the view).
    static ValueRef Of(const rtl::Variant& v);

    bool IsNull() const { return kind == Kind::Null; }
};

// Families of field types, as the runtime's field classes group them.
bool IsStringType(TFieldType t);   // ftString, ftFixedChar, ftWideString, ftFixedWideChar, ftGuid
bool IsMemoType(TFieldType t);     // ftMemo, ftWideMemo, ftFmtMemo
bool IsIntegerType(TFieldType t);  // ftSmallint, ftInteger, ftWord, ftAutoInc, ftLargeint, ftLongWord, ftShortint, ftByte
bool IsFloatType(TFieldType t);    // ftFloat, ftSingle, ftExtended
bool IsNumericType(TFieldType t);  // integers, floats, ftCurrency, ftBCD, ftFMTBcd
bool IsDateTimeType(TFieldType t); // ftDate, ftTime, ftDateTime, ftTimeStamp
bool IsBinaryType(TFieldType t);   // ftBytes, ftVarBytes, ftBlob, ftGraphic, ftTypedBinary

// Decimal texts (exact): "-1234.5600" style, '.' separator, no grouping.
// A currency as a decimal text with `scale` decimals (0..4), rounded half away from zero.
std::string CurrencyToDecimalText(rtl::Currency c, int scale = 4);
// Parses a decimal text whose separator is `sep` (sign, digits, optional fraction; blanks trimmed)
// into the canonical form; false when it is not one.
bool NormalizeDecimalText(std::string_view text, char sep, std::string& out);
// A canonical decimal text rounded (half away from zero) or padded to `scale` decimals.
std::string RescaleDecimalText(std::string_view canonical, int scale);

class TField {
public:
    TField(TDataSet* dataSet, const TFieldDef& def, int index);

    const std::string& FieldName() const { return fieldName_; }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }           // characters of a text field, decimals of a BCD field
    int Precision() const { return precision_; } // digits of a BCD field
    int Index() const { return index_; }
    TDataSet* DataSet() const { return dataSet_; }
    // DisplayLabel when set, else FieldName.
    const std::string& DisplayName() const { return DisplayLabel.empty() ? fieldName_ : DisplayLabel; }
    // The runtime's DataSize: bytes of the field's record buffer (a text of 50 characters: 51).
    int DataSize() const;

    bool Required = false;
    bool ReadOnly = false;
    std::string DisplayLabel;
    int DisplayWidth = 0;
    std::string DisplayFormat; // kept for numeric and date-time fields

    // The current row's value (the edit buffer while editing). A closed dataset raises
    // "Cannot perform this operation on a closed dataset".
    ValueRef Data() const;
    bool IsNull() const;
    // Value as a variant of the field type's natural kind; an FMTBcd field gives the text of its value
    // with its scale digits under the process-wide settings ("12,50"), as the runtime's FMTBcd variant
    // converts.
    rtl::Variant Value() const;
    // The value `r` as this field reads it (for values that are not in a row of the dataset).
    rtl::Variant ValueOf(const ValueRef& r) const;
    // Conversions by field type. NULL gives 0, "", false. Text fields parse with StrToInt/StrToFloat/
    // StrToCurr/StrToDateTime; floats print in the general format (15 digits, 7 for ftSingle); ftBCD
    // in the general format of the currency ("12,5"); ftCurrency with CurrencyDecimals ("12,50");
    // ftFMTBcd with its scale digits ("12,50"); ftDate/ftTime/ftDateTime by ShortDateFormat/
    // LongTimeFormat/"c"; ftBoolean "True"/"False". A conversion the field's type has not (a number
    // from a blob) raises "Cannot access field 'X' as type Y".
    std::string AsString() const;
    std::int32_t AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    long double AsExtended() const;
    rtl::Currency AsCurrency() const;
    bool AsBoolean() const;
    rtl::TDateTime AsDateTime() const;
    rtl::TBytes AsBytes() const;

    // Writers of the edit buffer: the dataset must be in edit or insert state ("Dataset not in edit or
    // insert mode") and the field writable ("Field 'X' cannot be modified"). The value is converted to
    // the field type (a text into an integer field through StrToInt; "" into a non-text field is NULL;
    // a text longer than Size is cut to Size characters, as the runtime's string field does).
    void SetValue(const rtl::Variant& v);
    void SetAsString(const std::string& v);
    void SetAsInteger(std::int32_t v);
    void SetAsLargeInt(std::int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(rtl::Currency v);
    void SetAsBoolean(bool v);
    void SetAsDateTime(rtl::TDateTime v);
    void SetAsBytes(const rtl::TBytes& v);
    void Clear();

    // The variant `v` converted to this field's natural kind (the form the edit buffer holds).
    rtl::Variant Normalize(const rtl::Variant& v) const;

private:
    [[noreturn]] void AccessError(const char* typeName) const;
    void Store(rtl::Variant v);

    TDataSet* dataSet_;
    std::string fieldName_;
    TFieldType dataType_;
    int size_;
    int precision_;
    int index_;
};

class TFieldDefs {
public:
    int Count() const { return static_cast<int>(defs_.size()); }
    TFieldDef& operator[](int i) { return defs_.at(static_cast<std::size_t>(i)); }
    const TFieldDef& operator[](int i) const { return defs_.at(static_cast<std::size_t>(i)); }
    TFieldDef& Add(const std::string& name, TFieldType type, int size = 0, bool required = false);
    void Add(TFieldDef def) { defs_.push_back(std::move(def)); }
    int IndexOf(std::string_view name) const; // case-insensitive; -1 when absent
    void Clear() { defs_.clear(); }
    void Reserve(std::size_t n) { defs_.reserve(n); }
    auto begin() const { return defs_.begin(); }
    auto end() const { return defs_.end(); }

private:
    std::vector<TFieldDef> defs_;
};

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Life cycle.
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    void Open();
    void Close();
    TDataSetState State() const { return state_; }

    // Fields, created from FieldDefs when the dataset opens and destroyed when it closes.
    TFieldDefs& FieldDefs() { return fieldDefs_; }
    const TFieldDefs& FieldDefs() const { return fieldDefs_; }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int i) const; // EListError "List index out of bounds (%d)" outside the range
    TField* FindField(std::string_view name) const; // case-insensitive; nullptr when absent
    TField& FieldByName(std::string_view name) const; // EDatabaseError "Field 'X' not found"

    // Cursor. After Open the first row is current, Bof is true and Eof is true only when empty. Next on
    // the last row sets Eof and stays; Prior on the first sets Bof and stays. Moving while editing
    // posts the edit first.
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecNo() const;            // 1-based; 0 when there is no current row
    void SetRecNo(int recNo);
    int RecordCount() const;
    bool IsEmpty() const;
    // Finds the first row whose key fields ("A;B") equal the values and makes it current (true); the
    // cursor stays when none does. loCaseInsensitive and loPartialKey (prefix) apply to text fields.
    virtual bool Locate(const std::string& keyFields, const std::vector<rtl::Variant>& keyValues,
                        TLocateOptions options = 0);
    bool Locate(const std::string& keyFields, std::initializer_list<rtl::Variant> keyValues,
                TLocateOptions options = 0)
    {
        return Locate(keyFields, std::vector<rtl::Variant>(keyValues), options);
    }
    bool Locate(const std::string& keyFields, const rtl::Variant& keyValue, TLocateOptions options = 0)
    {
        return Locate(keyFields, std::vector<rtl::Variant>{keyValue}, options);
    }

    // Editing. A dataset that cannot be modified raises "Cannot modify a read-only dataset".
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool CanModify() const;
    void Append();
    void Insert();
    void Edit();   // on an empty dataset: Insert
    void Post();   // nothing outside edit or insert state
    void Cancel();
    void Delete(); // "Cannot perform this operation on an empty dataset" when there is no row
    bool Modified() const { return modified_; }
    void CheckBrowseMode(); // posts a pending edit

    // Display notifications (there is no screen): counters only.
    void DisableControls() { ++disableCount_; }
    void EnableControls() { if (disableCount_ > 0) --disableCount_; }
    bool ControlsDisabled() const { return disableCount_ > 0; }

    std::function<void(TDataSet&)> BeforePost;
    std::function<void(TDataSet&)> AfterPost;

protected:
    // The value of a field in a row (0-based row index; row < RecordCount). In edit or insert state
    // TField reads the edit buffer instead.
    virtual ValueRef GetFieldData(int record, int field) const = 0;
    virtual int GetRecordCount() const = 0;
    // Fills FieldDefs (unless the subclass keeps given ones) and the rows; called by Open.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // After the fields are created: a subclass may set field flags (ReadOnly, Required ...).
    virtual void InternalInitFields() {}
    // Whether rows may change; the base answers !ReadOnly().
    virtual bool GetCanModify() const { return !readOnly_; }
    // Stores the edit buffer: a new row at position `record` (0..RecordCount) when inserting, else
    // the row `record`. The default refuses (read-only).
    virtual void InternalPost(bool inserting, int record, std::vector<rtl::Variant>& buffer);
    virtual void InternalDelete(int record);
    virtual void InternalCancel() {}
    // The visible position of the row just stored by InternalPost at `record` (a subclass that orders
    // its rows may have moved it); the cursor goes there.
    virtual int PostedRecord(int record) const { return record; }
    // Writes one normalised value into the edit buffer; a subclass may watch the changes.
    virtual void SetFieldData(int field, rtl::Variant value);
    // Called by Post before the row is stored: runs BeforePost. A subclass may check more.
    virtual void DoBeforePost();
    virtual void DoAfterPost();
    // Raises "Field 'X' must have a value" for the first required, writable field that is NULL.
    virtual void CheckRequiredFields();

    // For subclasses.
    void CreateFields();            // fields from FieldDefs
    void DestroyFields();
    void ResetCursor();             // first row after the rows changed under the cursor
    int CurrentRecord() const { return current_; } // 0-based, -1 when none
    std::vector<rtl::Variant>& EditBuffer() { return buffer_; }
    void CheckActive() const;       // "Cannot perform this operation on a closed dataset"

private:
    friend class TField;
    ValueRef FieldData(int field) const;
    void WriteField(const TField& f, rtl::Variant v);
    void BeginEdit(TDataSetState state, int position);
    bool RowMatches(int record, const std::vector<TField*>& keys, const std::vector<rtl::Variant>& values,
                    TLocateOptions options) const;

    TFieldDefs fieldDefs_;
    // One block for all the fields (reserved to the definitions' count on open, so their addresses
    // hold until the dataset closes): a query opened once per call allocates its fields once.
    std::vector<TField> fields_;
    TDataSetState state_ = dsInactive;
    bool readOnly_ = false;
    bool modified_ = false;
    bool bof_ = true;
    bool eof_ = true;
    int current_ = -1;
    int insertPos_ = -1;    // row position of an insert
    int savedCurrent_ = -1; // current row before an insert (Cancel returns to it)
    int disableCount_ = 0;
    std::vector<rtl::Variant> buffer_;
};

} // namespace data
