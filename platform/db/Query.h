#pragma once
// Query and the base it shares with StoredProc: a read-only dataset over the rows of one statement,
// all fetched when it opens. Several result sets (a CALL) are read completely; the dataset shows the
// first and NextRecordSet moves to the next.
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Params.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace db {

namespace detail {
struct ResultData;
}

class QueryBase : public data::TDataSet {
public:
    QueryBase();
    ~QueryBase() override;

    db::Connection* GetConnection() const { return connection_; }
    void SetConnection(db::Connection* c);

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    TParam& ParamByName(std::string_view name) const { return params_.ParamByName(name); }

    // Rows the last statement changed (matched, with CLIENT_FOUND_ROWS), or the rows an open fetched.
    std::int64_t RowsAffected() const { return rowsAffected_; }
    // Shows the next result set; false (and the dataset closed) when there is none.
    bool NextRecordSet();
    // Marks the query's reads as reference reads, kept for the call inside a reference-read scope
    // (platform/db/LeiturasDeReferencia.h).
    void SetLeituraDeReferencia(bool v) { referencia_ = v; }

    // The runtime class name this object reports to the connection's OnError.
    virtual const char* ClassName() const = 0;

protected:
    // Runs the statement: builds its text and parameter list and calls Run.
    virtual void Execute(bool open) = 0;
    void Run(const std::string& sql, const std::vector<const TParam*>& binds, bool open,
             std::vector<rtl::Variant>* outParams = nullptr);
    db::Connection& CheckConnection() const;
    // The first column of the first row of the first result set of the last Run (NULL when none).
    rtl::Variant FirstValue() const;

    data::ValueRef GetFieldData(int record, int field) const override;
    int GetRecordCount() const override;
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFields() override;
    bool GetCanModify() const override { return false; }

    TParams params_;

private:
    void ShowResult(std::size_t index);

    db::Connection* connection_ = nullptr;
    std::vector<std::unique_ptr<detail::ResultData>> results_;
    std::size_t current_ = 0;
    std::int64_t rowsAffected_ = 0;
    bool referencia_ = false;
};

class Query : public QueryBase {
public:
    // The statement text. Changing it closes the query and rebuilds Params from the ":Nome"
    // parameters of the text; parameters whose names stay keep their values.
    const std::string& SQL() const { return sql_; }
    void SetSQL(const std::string& sql);
    void AddSQL(const std::string& line); // appends a line, as SQL.Add does
    void ClearSQL() { SetSQL(""); }

    using data::TDataSet::Open;
    void Open(const std::string& sql); // SetSQL, then Open
    void ExecSQL();
    std::int64_t ExecSQL(const std::string& sql); // SetSQL, ExecSQL; answers RowsAffected
    void Prepare();                               // prepares the statement on the connection

    const char* ClassName() const override { return "TFDQuery"; }

protected:
    void Execute(bool open) override;

private:
    std::string sql_;
    std::shared_ptr<const PreparedText> prepared_; // shared by every query of the same text
};

} // namespace db
