#pragma once
// Statement parameters (":Nome" in the SQL text) and the preprocessing that turns named parameters
// into the server's placeholders. Values are always bound, never pasted into the text.
#include "platform/data/FieldTypes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
public:
    explicit TParam(std::string name, TParamType type = ptInput) : name_(std::move(name)), ParamType(type) {}

    const std::string& Name() const { return name_; }

private:
    std::string name_;

public:
    // ftUnknown until a typed setter or the routine's metadata fixes it; a value is bound by this
    // type when it is known, else by the kind of the value.
    data::TFieldType DataType = data::ftUnknown;
    TParamType ParamType = ptInput;
    int Size = 0;
    int Precision = 0;
    int NumericScale = 0;

    const rtl::Variant& Value() const { return value_; }
    // Keeps DataType when it is set, else takes it from the value's kind.
    void SetValue(const rtl::Variant& v);
    void SetAsString(const std::string& v);
    void SetAsInteger(std::int32_t v);
    void SetAsLargeInt(std::int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(rtl::Currency v);
    void SetAsBCD(rtl::Currency v);
    void SetAsBoolean(bool v);
    void SetAsDateTime(rtl::TDateTime v);
    void SetAsDate(rtl::TDateTime v);
    void SetAsTime(rtl::TDateTime v);
    void SetAsBytes(const rtl::TBytes& v);
    void Clear(); // NULL; DataType stays

    bool IsNull() const { return value_.IsEmptyOrNull(); }
    // Readers (output parameters); NULL gives 0, "", false.
    std::string AsString() const;
    std::int32_t AsInteger() const;
    std::int64_t AsLargeInt() const;
    double AsFloat() const;
    rtl::Currency AsCurrency() const;
    bool AsBoolean() const;
    rtl::TDateTime AsDateTime() const;

private:
    rtl::Variant value_;
};

class TParams {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TParam& operator[](int i) const; // EListError outside the range
    TParam& Items(int i) const { return (*this)[i]; }
    TParam* FindParam(std::string_view name) const; // case-insensitive
    TParam& ParamByName(std::string_view name) const; // EDatabaseError "Parameter 'X' not found"
    TParam& Add(const std::string& name, data::TFieldType type = data::ftUnknown, TParamType paramType = ptInput);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

// A named value for a statement's parameter, as the bound forms of the helpers take them:
// {{"Codigo", codigo}, {"Data", data}}.
struct TParamValue {
    TParamValue(std::string name, rtl::Variant value) : Name(std::move(name)), Value(std::move(value)) {}
    std::string Name;
    rtl::Variant Value;
};
using TParamValues = std::vector<TParamValue>;

// Gives each named value to the parameter of that name ("Parameter 'X' not found" when absent).
void AssignParams(TParams& params, const TParamValues& values);

// A statement text with its named parameters replaced by '?'. Text in quotes or backticks and comments
// (-- , #, /* */) holds no parameters; "::" stands for one ':'; trailing ';' and blanks are dropped.
struct PreparedText {
    std::string text;
    std::vector<std::string> names;   // distinct names, in order of first appearance
    std::vector<int> marks;           // for each '?', its index in names
};
PreparedText PreprocessSql(std::string_view sql);
// The same, kept per thread for the texts met last: a module runs the same few texts over and over.
std::shared_ptr<const PreparedText> PreprocessedSql(const std::string& sql);

} // namespace db
