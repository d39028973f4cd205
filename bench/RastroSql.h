#pragma once
// The statements of one call as the data-access layer's trace sees them (text as prepared, with the
// values bound), and their replay on one bare Connector/C connection: each statement prepared once,
// every result set read. For the benchmarks that set a call beside its own statements.
#include "bench/ConectorDireto.h"
#include "platform/db/Connection.h"

#include <mysql.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench {

struct Bind {
    enum_field_types tipo;
    std::vector<char> dados;
    unsigned long tamanho = 0;
};
struct Comando {
    std::string sql;
    std::vector<Bind> binds;
    // What it answered in the captured call: its first row as texts, and the id its insert generated.
    std::vector<std::string> resposta;
    std::uint64_t idGerado = 0;
};

namespace detail {
inline std::mutex gRastroMutex;
inline std::vector<Comando>* gRastro = nullptr;
inline std::thread::id gRastroThread;

inline void Rastrear(const std::string& sql, const void* binds, unsigned count)
{
    std::lock_guard<std::mutex> lock(gRastroMutex);
    if (!gRastro || std::this_thread::get_id() != gRastroThread) return;
    Comando c{sql, {}, {}, 0};
    const auto* b = static_cast<const MYSQL_BIND*>(binds);
    for (unsigned i = 0; i < count; ++i) {
        Bind x{b[i].buffer_type, {}, 0};
        std::size_t n = 0;
        switch (b[i].buffer_type) {
        case MYSQL_TYPE_NULL: break;
        case MYSQL_TYPE_TINY: n = 1; break;
        case MYSQL_TYPE_LONGLONG:
        case MYSQL_TYPE_DOUBLE: n = 8; break;
        case MYSQL_TYPE_DATE:
        case MYSQL_TYPE_TIME:
        case MYSQL_TYPE_DATETIME: n = sizeof(MYSQL_TIME); break;
        default: n = b[i].length ? *b[i].length : b[i].buffer_length; break;
        }
        x.dados.assign(static_cast<const char*>(b[i].buffer), static_cast<const char*>(b[i].buffer) + n);
        x.tamanho = static_cast<unsigned long>(n);
        c.binds.push_back(std::move(x));
    }
    gRastro->push_back(std::move(c));
}

inline void Responder(const std::vector<std::string>& primeiraLinha, std::uint64_t idGerado)
{
    std::lock_guard<std::mutex> lock(gRastroMutex);
    if (!gRastro || gRastro->empty() || std::this_thread::get_id() != gRastroThread) return;
    gRastro->back().resposta = primeiraLinha;
    gRastro->back().idGerado = idGerado;
}
} // namespace detail

// A captured value read and changed as the replays of a call put in their own: integers of every
// width read, the two wide ones written; texts as bytes.
inline bool Inteiro(const Bind& b)
{
    return b.tipo == MYSQL_TYPE_TINY || b.tipo == MYSQL_TYPE_SHORT || b.tipo == MYSQL_TYPE_LONG || b.tipo == MYSQL_TYPE_LONGLONG;
}
inline long long LerInteiro(const Bind& b)
{
    switch (b.tipo) {
    case MYSQL_TYPE_TINY: { std::int8_t v; std::memcpy(&v, b.dados.data(), 1); return v; }
    case MYSQL_TYPE_SHORT: { std::int16_t v; std::memcpy(&v, b.dados.data(), 2); return v; }
    case MYSQL_TYPE_LONG: { std::int32_t v; std::memcpy(&v, b.dados.data(), 4); return v; }
    default: { std::int64_t v; std::memcpy(&v, b.dados.data(), 8); return v; }
    }
}
inline void GravarInteiro(Bind& b, long long valor)
{
    if (b.tipo == MYSQL_TYPE_LONG) {
        const auto v = static_cast<std::int32_t>(valor);
        std::memcpy(b.dados.data(), &v, 4);
    } else if (b.tipo == MYSQL_TYPE_LONGLONG) {
        const auto v = static_cast<std::int64_t>(valor);
        std::memcpy(b.dados.data(), &v, 8);
    } else {
        throw std::runtime_error("a call's own value in a narrow integer");
    }
}
inline std::string Texto(const Bind& b) { return std::string(b.dados.begin(), b.dados.end()); }
// Every occurrence of `de` in s replaced by `para`.
inline std::string Trocar(std::string s, const std::string& de, const std::string& para)
{
    for (std::size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + para.size())) s.replace(i, de.size(), para);
    return s;
}

// The parameter binds of captured values (they point into `binds`, which must outlive them).
inline std::vector<MYSQL_BIND> Ligar(std::vector<Bind>& binds)
{
    std::vector<MYSQL_BIND> b(binds.size());
    for (std::size_t i = 0; i < binds.size(); ++i) {
        std::memset(&b[i], 0, sizeof b[i]);
        b[i].buffer_type = binds[i].tipo;
        b[i].buffer = binds[i].dados.data();
        b[i].buffer_length = binds[i].tamanho;
        b[i].length = &binds[i].tamanho;
    }
    return b;
}

// The statements that `chamada` runs on this thread, parameter reads included, each with its answer.
inline std::vector<Comando> Capturar(const std::function<void()>& chamada)
{
    std::vector<Comando> comandos;
    {
        std::lock_guard<std::mutex> lock(detail::gRastroMutex);
        detail::gRastro = &comandos;
        detail::gRastroThread = std::this_thread::get_id();
    }
    db::DefinirRastroSql(&detail::Rastrear);
    db::DefinirRastroResposta(&detail::Responder);
    try {
        chamada();
    } catch (...) {
        db::DefinirRastroSql(nullptr);
        db::DefinirRastroResposta(nullptr);
        std::lock_guard<std::mutex> lock(detail::gRastroMutex);
        detail::gRastro = nullptr;
        throw;
    }
    db::DefinirRastroSql(nullptr);
    db::DefinirRastroResposta(nullptr);
    std::lock_guard<std::mutex> lock(detail::gRastroMutex);
    detail::gRastro = nullptr;
    return comandos;
}

// The same, appending to `comandos` (several calls captured into one list).
inline void Capturar(std::vector<Comando>& comandos, const std::function<void()>& chamada)
{
    std::vector<Comando> novos = Capturar(chamada);
    comandos.insert(comandos.end(), std::make_move_iterator(novos.begin()), std::make_move_iterator(novos.end()));
}

// Replays statements on one bare connection: each prepared once, every result set read.
class Repeticao {
public:
    Repeticao() : m_(Conectar()) {}
    ~Repeticao()
    {
        for (auto& [sql, st] : stmts_) mysql_stmt_close(st);
        mysql_close(m_);
    }
    Repeticao(const Repeticao&) = delete;
    Repeticao& operator=(const Repeticao&) = delete;

    std::size_t Executar(std::vector<Comando>& comandos)
    {
        std::size_t linhas = 0;
        for (Comando& c : comandos) linhas += Um(c);
        return linhas;
    }

private:
    std::size_t Um(Comando& c)
    {
        MYSQL_STMT* st = Preparado(c.sql);
        std::vector<MYSQL_BIND> binds = Ligar(c.binds);
        if (!binds.empty() && mysql_stmt_bind_param(st, binds.data())) throw std::runtime_error(mysql_stmt_error(st));
        if (mysql_stmt_execute(st)) throw std::runtime_error(mysql_stmt_error(st));
        return LerResultados(st, nullptr);
    }

    MYSQL_STMT* Preparado(const std::string& sql)
    {
        auto it = stmts_.find(sql);
        if (it != stmts_.end()) return it->second;
        MYSQL_STMT* st = Preparar(m_, sql);
        return stmts_.emplace(sql, st).first->second;
    }

    MYSQL* m_;
    std::map<std::string, MYSQL_STMT*> stmts_;
};

} // namespace bench
