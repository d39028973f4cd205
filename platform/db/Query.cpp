#include "platform/db/Query.h"
#include "platform/db/LeiturasDeReferencia.h"

#include "platform/db/ResultData.h"
#include "platform/rtl/Exceptions.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
    // The pre-readers by statement text, with how often each was asked.
    struct Antecipacao {
        TAntecipador ler;
        int vezes = 0;
        bool lendo = false;
    };
    std::unordered_map<std::string, Antecipacao> antecipadores;
};
// How often a text's pre-reader is asked in one scope.
constexpr int kAntecipacoesPorTexto = 4;
thread_local LeiturasGuardadas* tLeituras = nullptr;

void AcrescentarNumero(std::string& k, long long n)
{
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, n);
    k.append(b, r.ptr);
}

// The key of a read: connection, text and each bound value with its types. A search builds one for
// every row of every read it answers from a batch, so no formatted printing: numbers as decimal
// digits, a floating value (dates too) as its eight bytes.
std::string ChaveDaLeitura(const db::Connection& c, const std::string& sql, const std::vector<const TParam*>& binds)
{
    std::string k;
    k.reserve(sql.size() + 24 + binds.size() * 24);
    AcrescentarNumero(k, static_cast<long long>(reinterpret_cast<std::uintptr_t>(&c)));
    k += '\x1f';
    k += sql;
    for (const TParam* p : binds) {
        const rtl::Variant& v = p->Value();
        k += '\x1f';
        AcrescentarNumero(k, static_cast<int>(p->DataType));
        k += ':';
        AcrescentarNumero(k, static_cast<int>(v.VarType()));
        k += ':';
        switch (v.VarType()) {
        case rtl::TVarType::varEmpty:
        case rtl::TVarType::varNull: break;
        case rtl::TVarType::varDouble:
        case rtl::TVarType::varDate: {
            const double d = v.AsFloat();
            char b[sizeof d];
            std::memcpy(b, &d, sizeof d);
            k.append(b, sizeof d);
            break;
        }
        case rtl::TVarType::varCurrency: AcrescentarNumero(k, v.AsCurrency().Raw()); break;
        case rtl::TVarType::varBoolean:
        case rtl::TVarType::varInteger:
        case rtl::TVarType::varInt64: AcrescentarNumero(k, v.AsInt64()); break;
        default: {
            const std::string t = v.AsString();
            AcrescentarNumero(k, static_cast<long long>(t.size()));
            k += ':';
            k += t;
            break;
        }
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

void DefinirAntecipador(const std::string& sql, TAntecipador antecipador)
{
    if (tLeituras) {
        LeiturasGuardadas::Antecipacao& a = tLeituras->antecipadores[sql];
        a.ler = std::move(antecipador);
        a.vezes = 0;
    }
}

std::unique_ptr<Query> CopiaDaLeitura(const Query& lida)
{
    auto q = std::make_unique<Query>();
    q->SetConnection(lida.GetConnection());
    q->SetSQL(lida.SQL());
    for (int i = 0; i < lida.Params().Count(); ++i) {
        const TParam& de = lida.Params()[i];
        TParam& para = q->Params()[i];
        para.DataType = de.DataType;
        para.Size = de.Size;
        para.Precision = de.Precision;
        para.NumericScale = de.NumericScale;
        para.SetValue(de.Value());
    }
    q->SetLeituraDeReferencia(lida.LeituraDeReferencia());
    return q;
}

bool LeituraGuardada(const Query& q)
{
    return tLeituras && tLeituras->respostas.count(q.ChaveDeLeitura()) > 0;
}

namespace {

void Guardar(const Query& leitura, std::vector<detail::ResultData> results)
{
    LeiturasGuardadas::Resposta& r = tLeituras->respostas[leitura.ChaveDeLeitura()];
    r.rowsAffected = results.empty() ? 0 : results.front().rows;
    r.results = std::move(results);
}

} // namespace

void GuardarPorPosicao(Query& lote, const std::vector<const Query*>& leituras)
{
    if (!tLeituras || leituras.empty())
        return;
    lote.Open();
    const detail::ResultData& todas = *lote.results_.at(0);
    const std::size_t n = todas.columns().size();
    if (n < 1)
        throw rtl::EDatabaseError("A read-ahead batch answers the position of each read first");
    const auto resto =
        std::make_shared<const detail::Columns>(todas.columns().begin() + 1, todas.columns().end());
    std::vector<detail::ResultData> partes(leituras.size());
    for (detail::ResultData& p : partes)
        p.layout = resto;
    for (int linha = 0; linha < todas.rows; ++linha) {
        const detail::Cell* celulas = &todas.cells[static_cast<std::size_t>(linha) * n];
        const std::int64_t posicao = celulas[0].null ? -1 : celulas[0].i;
        if (posicao < 0 || posicao >= static_cast<std::int64_t>(partes.size()))
            continue;
        detail::ResultData& p = partes[static_cast<std::size_t>(posicao)];
        for (std::size_t col = 1; col < n; ++col) {
            detail::Cell c = celulas[col];
            const Storage storage = todas.columns()[col].mapped.storage;
            if (!c.null && (storage == Storage::Text || storage == Storage::Bytes)) {
                const std::size_t inicio = p.text.size();
                p.text.append(todas.text, static_cast<std::size_t>(c.i), c.len);
                c.i = static_cast<std::int64_t>(inicio);
            }
            p.cells.push_back(c);
        }
        ++p.rows;
    }
    lote.Close();
    for (std::size_t i = 0; i < leituras.size(); ++i) {
        std::vector<detail::ResultData> answer;
        answer.push_back(std::move(partes[i]));
        Guardar(*leituras[i], std::move(answer));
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
    if (results_.empty() || results_[0]->rows == 0 || results_[0]->columns().empty())
        return rtl::Null;
    data::TField f(nullptr, results_[0]->columns()[0].mapped.def, 0);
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
    FieldDefs().Reserve(results_[index]->columns().size());
    // A column whose name an earlier column already has (SELECT A.Id, B.Id ...) is named like it with
    // "_1", "_2" ... added, as FireDAC names it, so that every field of the result can be reached.
    for (const auto& col : results_[index]->columns()) {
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
    const auto& cols = results_[current_]->columns();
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

std::vector<const TParam*> Query::Ligacoes() const
{
    if (!prepared_ || prepared_->text.empty())
        throw rtl::EDatabaseError("Command text must not be empty");
    std::vector<const TParam*> binds;
    binds.reserve(prepared_->marks.size());
    for (int m : prepared_->marks)
        binds.push_back(&params_.ParamByName(prepared_->names[static_cast<std::size_t>(m)]));
    return binds;
}

std::string Query::ChaveDeLeitura() const { return ChaveDaLeitura(CheckConnection(), prepared_ ? prepared_->text : sql_, Ligacoes()); }

void Query::Antecipar() const
{
    if (!tLeituras)
        return;
    const auto it = tLeituras->antecipadores.find(sql_);
    if (it == tLeituras->antecipadores.end())
        return;
    LeiturasGuardadas::Antecipacao& a = it->second;
    if (a.lendo || a.vezes >= kAntecipacoesPorTexto || !a.ler || LeituraGuardada(*this))
        return;
    ++a.vezes;
    a.lendo = true;
    try {
        a.ler(*this);
    } catch (...) {
        a.lendo = false;
        throw;
    }
    a.lendo = false;
}

bool Query::AbrirSeGuardada()
{
    if (!tLeituras)
        return false;
    Antecipar();
    if (!LeituraGuardada(*this))
        return false;
    const bool marcada = LeituraDeReferencia();
    SetLeituraDeReferencia(true);
    try {
        Open();
    } catch (...) {
        SetLeituraDeReferencia(marcada);
        throw;
    }
    SetLeituraDeReferencia(marcada);
    return true;
}

void Query::Execute(bool open)
{
    const std::vector<const TParam*> binds = Ligacoes();
    if (open && LeituraDeReferencia())
        Antecipar();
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
