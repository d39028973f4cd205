#include "platform/db/Query.h"
#include "platform/db/LeiturasDeReferencia.h"

#include "platform/db/ResultData.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>

namespace db {

QueryBase::QueryBase() { SetReadOnly(true); }

QueryBase::~QueryBase() = default;

void QueryBase::SetConnection(db::Connection* c)
{
    if (c != connection_)
        Close();
    connection_ = c;
}

db::Connection& QueryBase::CheckConnection() const
{
    if (!connection_)
        throw rtl::EDatabaseError("Connection is not defined");
    return *connection_;
}

namespace {

// The rows of the reference reads of the thread's scope, by connection, text and bound values.
struct LeiturasGuardadas {
    struct Resposta {
        std::vector<detail::ResultData> results;
        std::int64_t rowsAffected = 0;
    };
    std::unordered_map<std::string, Resposta> respostas;
};
thread_local LeiturasGuardadas* tLeituras = nullptr;

std::string ChaveDaLeitura(const db::Connection& c, const std::string& sql, const std::vector<const TParam*>& binds)
{
    std::string k = std::to_string(reinterpret_cast<std::uintptr_t>(&c));
    k += '\x1f';
    k += sql;
    char numero[64];
    for (const TParam* p : binds) {
        const rtl::Variant& v = p->Value();
        std::snprintf(numero, sizeof numero, "\x1f%d:%d:", static_cast<int>(p->DataType), static_cast<int>(v.VarType()));
        k += numero;
        switch (v.VarType()) {
        case rtl::TVarType::varEmpty:
        case rtl::TVarType::varNull: break;
        case rtl::TVarType::varDouble:
        case rtl::TVarType::varDate:
            std::snprintf(numero, sizeof numero, "%a", v.AsFloat());
            k += numero;
            break;
        case rtl::TVarType::varCurrency: k += std::to_string(v.AsCurrency().Raw()); break;
        case rtl::TVarType::varBoolean:
        case rtl::TVarType::varInteger:
        case rtl::TVarType::varInt64: k += std::to_string(v.AsInt64()); break;
        default:
            k += std::to_string(v.AsString().size());
            k += ':';
            k += v.AsString();
            break;
        }
    }
    return k;
}

} // namespace

TEscopoLeiturasReferencia::TEscopoLeiturasReferencia()
{
    if (!tLeituras) {
        tLeituras = new LeiturasGuardadas();
        dono_ = true;
    }
}

TEscopoLeiturasReferencia::~TEscopoLeiturasReferencia()
{
    if (dono_) {
        delete tLeituras;
        tLeituras = nullptr;
    }
}

void QueryBase::Run(const std::string& sql, const std::vector<const TParam*>& binds, bool open,
                    std::vector<rtl::Variant>* outParams)
{
    db::Connection& c = CheckConnection();
    const bool guardar = open && referencia_ && !outParams && tLeituras;
    std::string chave;
    if (guardar) {
        chave = ChaveDaLeitura(c, sql, binds);
        if (auto it = tLeituras->respostas.find(chave); it != tLeituras->respostas.end()) {
            results_.clear();
            for (const detail::ResultData& r : it->second.results)
                results_.push_back(std::make_unique<detail::ResultData>(r));
            rowsAffected_ = it->second.rowsAffected;
            return;
        }
    }
    detail::Execution exec;
    c.Execute(sql, binds, exec, ClassName(), open);
    rowsAffected_ = exec.rowsAffected;
    if (outParams)
        *outParams = std::move(exec.outParams);
    if (guardar) {
        LeiturasGuardadas::Resposta& r = tLeituras->respostas[chave];
        for (const auto& x : exec.results)
            r.results.push_back(*x);
        r.rowsAffected = exec.rowsAffected;
    }
    if (open)
        results_ = std::move(exec.results);
}

rtl::Variant QueryBase::FirstValue() const
{
    if (results_.empty() || results_[0]->rows == 0 || results_[0]->columns.empty())
        return rtl::Null;
    data::TField f(nullptr, results_[0]->columns[0].mapped.def, 0);
    return f.ValueOf(results_[0]->Value(0, 0));
}

void QueryBase::InternalOpen()
{
    results_.clear();
    current_ = 0;
    Execute(true);
    if (results_.empty())
        throw rtl::EDatabaseError("The statement returns no result set; run it with ExecSQL");
    ShowResult(0);
}

void QueryBase::ShowResult(std::size_t index)
{
    current_ = index;
    FieldDefs().Clear();
    // A column whose name an earlier column already has (SELECT A.Id, B.Id ...) is named like it with
    // "_1", "_2" ... added, as FireDAC names it, so that every field of the result can be reached.
    for (const auto& col : results_[index]->columns) {
        data::TFieldDef def = col.mapped.def;
        for (int n = 1; FieldDefs().IndexOf(def.Name) >= 0; ++n)
            def.Name = col.mapped.def.Name + "_" + std::to_string(n);
        FieldDefs().Add(std::move(def));
    }
}

void QueryBase::InternalInitFields()
{
    if (current_ >= results_.size())
        return;
    const auto& cols = results_[current_]->columns;
    for (int i = 0; i < FieldCount() && i < static_cast<int>(cols.size()); ++i)
        Fields(i).ReadOnly = cols[static_cast<std::size_t>(i)].mapped.readOnly;
}

void QueryBase::InternalClose()
{
    results_.clear();
    current_ = 0;
}

bool QueryBase::NextRecordSet()
{
    if (!Active())
        return false;
    if (current_ + 1 >= results_.size()) {
        Close();
        return false;
    }
    DestroyFields();
    ShowResult(current_ + 1);
    CreateFields();
    ResetCursor();
    return true;
}

data::ValueRef QueryBase::GetFieldData(int record, int field) const
{
    return results_[current_]->Value(record, field);
}

int QueryBase::GetRecordCount() const
{
    return current_ < results_.size() ? results_[current_]->rows : 0;
}

// ---- Query ---------------------------------------------------------------------------------------

void Query::SetSQL(const std::string& sql)
{
    Close();
    sql_ = sql;
    prepared_ = PreprocessedSql(sql_);
    TParams fresh;
    for (const auto& name : prepared_->names) {
        TParam& p = fresh.Add(name);
        if (TParam* old = params_.FindParam(name)) {
            p.DataType = old->DataType;
            p.Size = old->Size;
            p.Precision = old->Precision;
            p.NumericScale = old->NumericScale;
            p.SetValue(old->Value());
        }
    }
    params_ = std::move(fresh);
}

void Query::AddSQL(const std::string& line) { SetSQL(sql_ + line + "\r\n"); }

void Query::Open(const std::string& sql)
{
    SetSQL(sql);
    Open();
}

void Query::Execute(bool open)
{
    if (!prepared_ || prepared_->text.empty())
        throw rtl::EDatabaseError("Command text must not be empty");
    std::vector<const TParam*> binds;
    binds.reserve(prepared_->marks.size());
    for (int m : prepared_->marks)
        binds.push_back(&params_.ParamByName(prepared_->names[static_cast<std::size_t>(m)]));
    Run(prepared_->text, binds, open);
}

void Query::ExecSQL()
{
    Close();
    Execute(false);
}

std::int64_t Query::ExecSQL(const std::string& sql)
{
    SetSQL(sql);
    ExecSQL();
    return RowsAffected();
}

void Query::Prepare()
{
    if (!prepared_ || prepared_->text.empty())
        throw rtl::EDatabaseError("Command text must not be empty");
    CheckConnection().Prepare(prepared_->text, ClassName());
}

} // namespace db
