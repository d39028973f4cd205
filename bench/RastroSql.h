#pragma once
// The bench-only statement trace: the statements one call issues on the calling thread, captured
// through the data-access layer's hook (db::DefinirRastroSql) with their binds, and replayed directly
// through Connector/C prepared statements on one bare connection, for the ratio of a component to
// its own statements.
#include "bench/ConectorDireto.h"
#include "platform/db/Connection.h"

#include <mysql.h>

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
};

inline std::mutex gRastroMutex;
inline std::vector<Comando>* gRastro = nullptr;
inline std::thread::id gRastroThread;

inline void Rastrear(const std::string& sql, const void* binds, unsigned count)
{
    std::lock_guard<std::mutex> lock(gRastroMutex);
    if (!gRastro || std::this_thread::get_id() != gRastroThread) return;
    Comando c{sql, {}};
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

// Replays the statements on one bare connection: each prepared once, every result set read.
class Repeticao {
public:
    Repeticao() : m_(Conectar()) {}
    ~Repeticao()
    {
        for (auto& [sql, st] : stmts_) mysql_stmt_close(st);
        mysql_close(m_);
    }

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
        std::vector<MYSQL_BIND> binds(c.binds.size());
        for (std::size_t i = 0; i < c.binds.size(); ++i) {
            std::memset(&binds[i], 0, sizeof binds[i]);
            binds[i].buffer_type = c.binds[i].tipo;
            binds[i].buffer = c.binds[i].dados.data();
            binds[i].buffer_length = c.binds[i].tamanho;
            binds[i].length = &c.binds[i].tamanho;
        }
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

// Runs f with the trace on for the calling thread; its statements are appended to `comandos`.
inline void Capturar(std::vector<Comando>& comandos, const std::function<void()>& f)
{
    {
        std::lock_guard<std::mutex> lock(gRastroMutex);
        gRastro = &comandos;
        gRastroThread = std::this_thread::get_id();
    }
    db::DefinirRastroSql(&Rastrear);
    try {
        f();
    } catch (...) {
        db::DefinirRastroSql(nullptr);
        std::lock_guard<std::mutex> lock(gRastroMutex);
        gRastro = nullptr;
        throw;
    }
    db::DefinirRastroSql(nullptr);
    std::lock_guard<std::mutex> lock(gRastroMutex);
    gRastro = nullptr;
}

} // namespace bench
