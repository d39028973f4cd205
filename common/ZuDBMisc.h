#pragma once
// TZuDBMisc: one statement at a time on a connection that the caller gives, answering one scalar (the
// first column of the first row), a yes/no or the rows a command changed; and the dataset field
// routines of the framework library.
//
// Every reader comes in the plain form (SQL text), the formatted form (SQL text expanded by
// rtl::Format; only for numbers the server itself formats), the built form (field, table, filter) and
// the bound form (SQL text with ":Nome" parameters and their values), which is the form for every value
// that comes from outside:
//     misc.AsString("SELECT Nome FROM Agencia WHERE Codigo = :Codigo", {{"Codigo", codigo}});
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

class TZuDBMisc {
public:
    // A named parameter value of the bound forms.
    using Param = db::TParamValue;
    using Params = db::TParamValues;
    using Args = std::initializer_list<rtl::FormatArg>;

    TZuDBMisc();
    ~TZuDBMisc();
    TZuDBMisc(const TZuDBMisc&) = delete;
    TZuDBMisc& operator=(const TZuDBMisc&) = delete;

    // The connection to run on: not owned, never opened, closed or freed here.
    db::Connection* Connection() const { return FConnection; }
    void SetConnection(db::Connection* connection) { FConnection = connection; }

    // "SELECT " + FieldName [+ " FROM " + TableName [+ " WHERE " + Filter]]; a filter without a table
    // is dropped.
    static std::string BuildSelect(const std::string& FieldName, const std::string& TableName,
                                   const std::string& Filter);

    // Readers: the first column of the first row; no row gives 0, false, "" (IsNull: true).
    std::int32_t AsInteger(const std::string& SQL);
    std::int32_t AsInteger(const std::string& SQL, Args args);
    std::int32_t AsInteger(const std::string& SQL, const Params& params);
    std::int32_t AsInteger(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int64_t AsInt64(const std::string& SQL);
    std::int64_t AsInt64(const std::string& SQL, Args args);
    std::int64_t AsInt64(const std::string& SQL, const Params& params);
    std::int64_t AsInt64(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    double AsFloat(const std::string& SQL);
    double AsFloat(const std::string& SQL, Args args);
    double AsFloat(const std::string& SQL, const Params& params);
    double AsFloat(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::Currency AsCurrency(const std::string& SQL);
    rtl::Currency AsCurrency(const std::string& SQL, Args args);
    rtl::Currency AsCurrency(const std::string& SQL, const Params& params);
    rtl::Currency AsCurrency(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    bool AsBoolean(const std::string& SQL);
    bool AsBoolean(const std::string& SQL, const Params& params);
    bool AsBoolean(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime AsDate(const std::string& SQL); // whole days
    rtl::TDateTime AsDate(const std::string& SQL, Args args);
    rtl::TDateTime AsDate(const std::string& SQL, const Params& params);
    rtl::TDateTime AsDate(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime AsTime(const std::string& SQL); // the fraction of the day
    rtl::TDateTime AsTime(const std::string& SQL, Args args);
    rtl::TDateTime AsTime(const std::string& SQL, const Params& params);
    rtl::TDateTime AsTime(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime AsDateTime(const std::string& SQL);
    rtl::TDateTime AsDateTime(const std::string& SQL, Args args);
    rtl::TDateTime AsDateTime(const std::string& SQL, const Params& params);
    rtl::TDateTime AsDateTime(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::string AsString(const std::string& SQL);
    std::string AsString(const std::string& SQL, Args args);
    std::string AsString(const std::string& SQL, const Params& params);
    std::string AsString(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    bool IsNull(const std::string& SQL);
    bool IsNull(const std::string& SQL, Args args);
    bool IsNull(const std::string& SQL, const Params& params);
    bool IsNull(const std::string& FieldName, const std::string& TableName, const std::string& Filter);

    // Commands: the rows affected as the driver reports them (matched rows).
    std::int32_t Execute(const std::string& SQL);
    std::int32_t Execute(const std::string& SQL, Args args);
    std::int32_t Execute(const std::string& SQL, const Params& params);

    // Exists(table, filter): SELECT 1 FROM table WHERE filter gives exactly 1.
    bool Exists(const std::string& TableName, const std::string& Filter);
    bool Exists(const std::string& TableName, const std::string& Filter, const Params& params);
    // Exists(SQL): SELECT EXISTS(SQL) is not 0.
    bool Exists(const std::string& SQL);
    bool Exists(const std::string& SQL, Args args);
    bool Exists(const std::string& SQL, const Params& params);

    std::int32_t LastInsertId();

    // Aggregates (built form).
    std::int32_t Count(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int32_t Count(const std::string& TableName, const std::string& Filter);
    std::int32_t Count(const std::string& TableName, const std::string& Filter, const Params& params);
    std::int32_t Count(const std::string& TableName);
    std::int32_t SumAsInteger(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int64_t SumAsInt64(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    double SumAsFloat(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::Currency SumAsCurrency(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int32_t AvgAsInteger(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int64_t AvgAsInt64(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    double AvgAsFloat(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::Currency AvgAsCurrency(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int32_t MaxAsInteger(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int64_t MaxAsInt64(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    double MaxAsFloat(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::Currency MaxAsCurrency(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime MaxAsDate(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime MaxAsTime(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime MaxAsDateTime(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::string MaxAsString(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int32_t MinAsInteger(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::int64_t MinAsInt64(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    double MinAsFloat(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::Currency MinAsCurrency(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime MinAsDate(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime MinAsTime(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    rtl::TDateTime MinAsDateTime(const std::string& FieldName, const std::string& TableName, const std::string& Filter);
    std::string MinAsString(const std::string& FieldName, const std::string& TableName, const std::string& Filter);

    // The database server's clock and account.
    rtl::TDateTime Date();
    rtl::TDateTime DateTime();
    rtl::TDateTime Time();
    std::string UserName(); // CURRENT_USER without its host part

private:
    // Runs a read and hands the first field (nullptr when no row) to `read`; FQuery is closed after.
    template <class Reader>
    auto ReadFirst(const std::string& sql, Params params, Reader read);
    // FQuery on the connection with `sql` and the parameters' values; raises without a connection.
    db::Query& Preparar(const std::string& sql, const Params& params);

    std::unique_ptr<db::Query> FQuery;
    db::Connection* FConnection = nullptr;
};

// ---- Dataset field routines -------------------------------------------------------------------

// True when some field's display name equals `name` exactly (case-sensitive).
bool ExisteCampo(const data::TDataSet& dataSet, const std::string& name);
// Sets a field's display label and width, and its display format when it is a numeric or date-time field.
void ConfigurarCampo(data::TDataSet& dataSet, const std::string& fieldName, const std::string& displayLabel,
                     std::int32_t displayWidth, const std::string& displayFormat);
// Assigns a value even to a read-only field (its flag is restored afterwards, also on an error).
void AtribuirValorCampo(data::TField& field, const rtl::Variant& value, bool asText = false);
void AtribuirValor(data::TDataSet& dataSet, const std::string& fieldName, const rtl::Variant& value);
// Copies a field into a parameter: type, data size, scale of a BCD field, and the value (NULL clears).
void ParametroDoCampo(db::TParam& param, const data::TField& field);
// Raises "Field '%s' must have a value" for the first required field that is NULL or an empty text.
void VerificarCamposObrigatorios(data::TDataSet& dataSet);
