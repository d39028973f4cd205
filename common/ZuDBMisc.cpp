#include "common/ZuDBMisc.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"

using data::TField;
using rtl::Currency;
using rtl::TDateTime;

namespace {

constexpr TZuDBMisc::Params kNoParams{};

// The readers' conversions of the first field.
std::int32_t IntOf(const TField* f) { return f ? f->AsInteger() : 0; }
std::int64_t Int64Of(const TField* f)
{
    if (!f)
        return 0;
    return f->DataType() == data::ftLargeint ? f->AsLargeInt() : static_cast<std::int64_t>(f->AsInteger());
}
double FloatOf(const TField* f) { return f ? f->AsFloat() : 0; }
Currency CurrencyOf(const TField* f) { return f ? f->AsCurrency() : Currency(); }
bool BooleanOf(const TField* f) { return f ? f->AsBoolean() : false; }
TDateTime DateTimeOf(const TField* f) { return f ? f->AsDateTime() : TDateTime(); }
TDateTime DateOf(const TField* f)
{
    return TDateTime(static_cast<double>(rtl::Trunc(DateTimeOf(f).Value)));
}
TDateTime TimeOf(const TField* f) { return TDateTime(static_cast<double>(rtl::Frac(DateTimeOf(f).Value))); }
std::string StringOf(const TField* f) { return f ? f->AsString() : std::string(); }
bool NullOf(const TField* f) { return !f || f->IsNull(); }

// Closes the query whatever happens to the statement.
struct CloseOnExit {
    db::Query& q;
    ~CloseOnExit() { q.Close(); }
};

} // namespace

TZuDBMisc::TZuDBMisc() : FQuery(std::make_unique<db::Query>()) {}

TZuDBMisc::~TZuDBMisc() = default;

std::string TZuDBMisc::BuildSelect(const std::string& FieldName, const std::string& TableName,
                                   const std::string& Filter)
{
    std::string sql = "SELECT " + FieldName;
    if (!TableName.empty()) {
        sql += " FROM " + TableName;
        if (!Filter.empty())
            sql += " WHERE " + Filter;
    }
    return sql;
}

db::Query& TZuDBMisc::Preparar(const std::string& sql, const Params& params)
{
    if (!FConnection)
        throw rtl::Exception(rtl::Format("Propriedade não configurada: %s", {"Connection"}));
    db::Query& q = *FQuery;
    q.SetConnection(FConnection);
    q.SetSQL(sql);
    for (const Param& p : params)
        q.ParamByName(p.Name).SetValue(p.Value);
    return q;
}

template <class Reader>
auto TZuDBMisc::ReadFirst(const std::string& sql, Params params, Reader read)
{
    db::Query& q = Preparar(sql, params);
    CloseOnExit closer{q};
    q.Open();
    return read(q.IsEmpty() || q.FieldCount() == 0 ? nullptr : &q.Fields(0));
}

#define ZU_READER(Type, Name, Conv)                                                                        \
    Type TZuDBMisc::Name(const std::string& SQL) { return ReadFirst(SQL, kNoParams, Conv); }               \
    Type TZuDBMisc::Name(const std::string& SQL, Args args)                                                \
    {                                                                                                      \
        return ReadFirst(rtl::Format(SQL, args), kNoParams, Conv);                                         \
    }                                                                                                      \
    Type TZuDBMisc::Name(const std::string& SQL, const Params& params) { return ReadFirst(SQL, params, Conv); }   \
    Type TZuDBMisc::Name(const std::string& FieldName, const std::string& TableName,                       \
                         const std::string& Filter)                                                        \
    {                                                                                                      \
        return ReadFirst(BuildSelect(FieldName, TableName, Filter), kNoParams, Conv);                      \
    }

ZU_READER(std::int32_t, AsInteger, IntOf)
ZU_READER(std::int64_t, AsInt64, Int64Of)
ZU_READER(double, AsFloat, FloatOf)
ZU_READER(Currency, AsCurrency, CurrencyOf)
ZU_READER(TDateTime, AsDate, DateOf)
ZU_READER(TDateTime, AsTime, TimeOf)
ZU_READER(TDateTime, AsDateTime, DateTimeOf)
ZU_READER(std::string, AsString, StringOf)
ZU_READER(bool, IsNull, NullOf)
#undef ZU_READER

bool TZuDBMisc::AsBoolean(const std::string& SQL) { return ReadFirst(SQL, kNoParams, BooleanOf); }
bool TZuDBMisc::AsBoolean(const std::string& SQL, const Params& params) { return ReadFirst(SQL, params, BooleanOf); }
bool TZuDBMisc::AsBoolean(const std::string& FieldName, const std::string& TableName, const std::string& Filter)
{
    return ReadFirst(BuildSelect(FieldName, TableName, Filter), kNoParams, BooleanOf);
}

std::int32_t TZuDBMisc::Execute(const std::string& SQL) { return Execute(SQL, kNoParams); }

std::int32_t TZuDBMisc::Execute(const std::string& SQL, Args args) { return Execute(rtl::Format(SQL, args), kNoParams); }

std::int32_t TZuDBMisc::Execute(const std::string& SQL, const Params& params)
{
    db::Query& q = Preparar(SQL, params);
    CloseOnExit closer{q};
    q.ExecSQL();
    return static_cast<std::int32_t>(q.RowsAffected());
}

bool TZuDBMisc::Exists(const std::string& TableName, const std::string& Filter)
{
    return AsInteger("1", TableName, Filter) == 1;
}

bool TZuDBMisc::Exists(const std::string& TableName, const std::string& Filter, const Params& params)
{
    return ReadFirst(BuildSelect("1", TableName, Filter), params, IntOf) == 1;
}

bool TZuDBMisc::Exists(const std::string& SQL) { return AsInteger("SELECT EXISTS(" + SQL + ")") != 0; }

bool TZuDBMisc::Exists(const std::string& SQL, Args args) { return Exists(rtl::Format(SQL, args)); }

bool TZuDBMisc::Exists(const std::string& SQL, const Params& params)
{
    return AsInteger("SELECT EXISTS(" + SQL + ")", params) != 0;
}

std::int32_t TZuDBMisc::LastInsertId() { return AsInteger("SELECT LAST_INSERT_ID()"); }

std::int32_t TZuDBMisc::Count(const std::string& FieldName, const std::string& TableName, const std::string& Filter)
{
    return AsInteger("COUNT(" + (FieldName.empty() ? std::string("*") : FieldName) + ")", TableName, Filter);
}
std::int32_t TZuDBMisc::Count(const std::string& TableName, const std::string& Filter)
{
    return Count("*", TableName, Filter);
}
std::int32_t TZuDBMisc::Count(const std::string& TableName, const std::string& Filter, const Params& params)
{
    return ReadFirst(BuildSelect("COUNT(*)", TableName, Filter), params, IntOf);
}
std::int32_t TZuDBMisc::Count(const std::string& TableName) { return Count("*", TableName, ""); }

#define ZU_AGGREGATE(Type, Name, Function, Reader)                                                          \
    Type TZuDBMisc::Name(const std::string& FieldName, const std::string& TableName, const std::string& Filter) \
    {                                                                                                       \
        return Reader(Function "(" + FieldName + ")", TableName, Filter);                                   \
    }

ZU_AGGREGATE(std::int32_t, SumAsInteger, "SUM", AsInteger)
ZU_AGGREGATE(std::int64_t, SumAsInt64, "SUM", AsInt64)
ZU_AGGREGATE(double, SumAsFloat, "SUM", AsFloat)
ZU_AGGREGATE(Currency, SumAsCurrency, "SUM", AsCurrency)
ZU_AGGREGATE(std::int32_t, AvgAsInteger, "AVG", AsInteger)
ZU_AGGREGATE(std::int64_t, AvgAsInt64, "AVG", AsInt64)
ZU_AGGREGATE(double, AvgAsFloat, "AVG", AsFloat)
ZU_AGGREGATE(Currency, AvgAsCurrency, "AVG", AsCurrency)
ZU_AGGREGATE(std::int32_t, MaxAsInteger, "MAX", AsInteger)
ZU_AGGREGATE(std::int64_t, MaxAsInt64, "MAX", AsInt64)
ZU_AGGREGATE(double, MaxAsFloat, "MAX", AsFloat)
ZU_AGGREGATE(Currency, MaxAsCurrency, "MAX", AsCurrency)
ZU_AGGREGATE(TDateTime, MaxAsDate, "MAX", AsDate)
ZU_AGGREGATE(TDateTime, MaxAsTime, "MAX", AsTime)
ZU_AGGREGATE(TDateTime, MaxAsDateTime, "MAX", AsDateTime)
ZU_AGGREGATE(std::string, MaxAsString, "MAX", AsString)
ZU_AGGREGATE(std::int32_t, MinAsInteger, "MIN", AsInteger)
ZU_AGGREGATE(std::int64_t, MinAsInt64, "MIN", AsInt64)
ZU_AGGREGATE(double, MinAsFloat, "MIN", AsFloat)
ZU_AGGREGATE(Currency, MinAsCurrency, "MIN", AsCurrency)
ZU_AGGREGATE(TDateTime, MinAsDate, "MIN", AsDate)
ZU_AGGREGATE(TDateTime, MinAsTime, "MIN", AsTime)
ZU_AGGREGATE(TDateTime, MinAsDateTime, "MIN", AsDateTime)
ZU_AGGREGATE(std::string, MinAsString, "MIN", AsString)
#undef ZU_AGGREGATE

TDateTime TZuDBMisc::Date() { return AsDate("CURRENT_DATE", "", ""); }
TDateTime TZuDBMisc::DateTime() { return AsDateTime("CURRENT_TIMESTAMP", "", ""); }
TDateTime TZuDBMisc::Time() { return AsTime("CURRENT_TIME", "", ""); }

std::string TZuDBMisc::UserName()
{
    std::string user = AsString("CURRENT_USER", "", "");
    auto at = user.find('@');
    return at == std::string::npos ? user : user.substr(0, at);
}

// ---- Dataset field routines -------------------------------------------------------------------

bool ExisteCampo(const data::TDataSet& dataSet, const std::string& name)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        if (dataSet.Fields(i).DisplayName() == name)
            return true;
    return false;
}

void ConfigurarCampo(data::TDataSet& dataSet, const std::string& fieldName, const std::string& displayLabel,
                     std::int32_t displayWidth, const std::string& displayFormat)
{
    TField& f = dataSet.FieldByName(fieldName);
    f.DisplayLabel = displayLabel;
    f.DisplayWidth = displayWidth;
    if (data::IsNumericType(f.DataType()) || data::IsDateTimeType(f.DataType()))
        f.DisplayFormat = displayFormat;
}

void AtribuirValorCampo(TField& field, const rtl::Variant& value, bool asText)
{
    struct RestoreReadOnly {
        TField& f;
        bool was;
        ~RestoreReadOnly() { f.ReadOnly = was; }
    } restore{field, field.ReadOnly};
    field.ReadOnly = false;
    if (asText)
        field.SetAsString(rtl::VarToStr(value));
    else if (const std::string* s = value.Get<std::string>())
        field.SetAsString(*s);
    else
        field.SetValue(value);
}

void AtribuirValor(data::TDataSet& dataSet, const std::string& fieldName, const rtl::Variant& value)
{
    AtribuirValorCampo(dataSet.FieldByName(fieldName), value, false);
}

void ParametroDoCampo(db::TParam& param, const TField& field)
{
    param.DataType = field.DataType();
    param.Size = field.DataSize();
    if (field.DataType() == data::ftBCD || field.DataType() == data::ftFMTBcd)
        param.NumericScale = field.Size();
    if (field.IsNull())
        param.Clear();
    else
        param.SetValue(field.Value());
}

void VerificarCamposObrigatorios(data::TDataSet& dataSet)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        data::TFieldType t = f.DataType();
        bool empty = f.IsNull();
        if (!empty && (t == data::ftString || t == data::ftMemo || t == data::ftFixedChar || t == data::ftWideString))
            empty = f.AsString().empty();
        if (empty && f.Required)
            throw rtl::Exception(rtl::Format("Field '%s' must have a value", {f.DisplayName()}));
    }
}
