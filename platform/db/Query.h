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
class Query;
void GuardarPorPosicao(Query& lote, const std::vector<const Query*>& leituras);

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
    bool LeituraDeReferencia() const { return referencia_; }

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
    friend void GuardarPorPosicao(Query& lote, const std::vector<const Query*>& leituras);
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
    // Opens with the answer a reference-read scope keeps for the text and values (asking the text's
    // pre-reader first), whether or not the query is marked; false, and nothing sent, when none is kept.
    // For a read whose statement pair (a CALL, then a read of its hand-over table) was answered ahead.
    bool AbrirSeGuardada();
    // The key of the query's answer in a reference-read scope: connection, text and bound values.
    std::string ChaveDeLeitura() const;

    const char* ClassName() const override { return "TFDQuery"; }

protected:
    void Execute(bool open) override;

private:
    std::vector<const TParam*> Ligacoes() const;
    void Antecipar() const;

    std::string sql_;
    std::shared_ptr<const PreparedText> prepared_; // shared by every query of the same text
};

} // namespace db
