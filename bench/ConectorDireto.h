#pragma once
// Statements run directly through Connector/C prepared statements, for the benchmarks that set a
// component beside the same statements on the bare client: ":Nome" parameters bound by name, every
// result set read (the rows of the first kept as texts), each statement prepared once.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "platform/db/Params.h"
#include "tests/support/TestEnv.h"

#include <mysql.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

using Linhas = std::vector<std::vector<std::string>>;

// A value of a statement's parameter: NULL, an integer or a text (dates and times as ISO texts).
struct Valor {
    bool nulo = false;
    bool inteiro = false;
    long long i = 0;
    std::string s;
    Valor() : nulo(true) {}
    Valor(int v) : inteiro(true), i(v) {}
    Valor(const char* v) : s(v) {}
    Valor(std::string v) : s(std::move(v)) {}
};

// A connection to the test database's ZGV schema with multi-result sets on.
inline MYSQL* Conectar()
{
    const auto& t = korvane::test::TestDb();
    MYSQL* m = mysql_init(nullptr);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(m, t.host.c_str(), t.user.c_str(), t.password.c_str(), "ZGV",
                            static_cast<unsigned>(t.port), nullptr,
                            CLIENT_FOUND_ROWS | CLIENT_MULTI_RESULTS | CLIENT_PS_MULTI_RESULTS))
        throw std::runtime_error(mysql_error(m));
    return m;
}

// A statement prepared on the connection, with the longest value of each column measured.
inline MYSQL_STMT* Preparar(MYSQL* m, const std::string& sql)
{
    MYSQL_STMT* st = mysql_stmt_init(m);
    my_bool on = 1;
    mysql_stmt_attr_set(st, STMT_ATTR_UPDATE_MAX_LENGTH, &on);
    if (mysql_stmt_prepare(st, sql.c_str(), sql.size()))
        throw std::runtime_error(mysql_stmt_error(st));
    return st;
}

// Reads every result set of an executed statement; the rows of the first go to `primeiras` as texts
// when it is given. Answers the number of rows read.
inline std::size_t LerResultados(MYSQL_STMT* st, Linhas* primeiras)
{
    std::size_t total = 0;
    bool primeiro = true;
    for (;;) {
        if (mysql_stmt_field_count(st) > 0) {
            if (mysql_stmt_store_result(st)) break; // refused while sending its rows: mysql_stmt_errno tells
            MYSQL_RES* meta = mysql_stmt_result_metadata(st);
            const unsigned n = mysql_num_fields(meta);
            MYSQL_FIELD* f = mysql_fetch_fields(meta);
            std::vector<MYSQL_BIND> b(n);
            std::vector<std::vector<char>> buf(n);
            std::vector<unsigned long> len(n);
            std::vector<my_bool> isNull(n);
            for (unsigned i = 0; i < n; ++i) {
                std::memset(&b[i], 0, sizeof b[i]);
                b[i].buffer_type = MYSQL_TYPE_STRING;
                buf[i].resize(f[i].max_length + 1);
                b[i].buffer = buf[i].data();
                b[i].buffer_length = buf[i].size();
                b[i].length = &len[i];
                b[i].is_null = &isNull[i];
            }
            mysql_stmt_bind_result(st, b.data());
            while (mysql_stmt_fetch(st) == 0) {
                ++total;
                if (primeiro && primeiras) {
                    auto& linha = primeiras->emplace_back(n);
                    for (unsigned i = 0; i < n; ++i)
                        if (!isNull[i])
                            linha[i].assign(buf[i].data(), len[i]);
                }
            }
            mysql_free_result(meta);
            mysql_stmt_free_result(st);
            primeiro = false;
        }
        if (mysql_stmt_next_result(st) != 0)
            break;
    }
    return total;
}

class Direto {
public:
    Direto() : m_(Conectar()) {}
    ~Direto()
    {
        for (auto& [texto, s] : stmts_)
            mysql_stmt_close(s.st);
        mysql_close(m_);
    }

    // Runs a statement text with ":Nome" parameters; the rows of its first result set as texts.
    Linhas Run(const char* sql, const std::map<std::string, Valor>& valores)
    {
        Stmt& s = Obter(sql);
        std::vector<MYSQL_BIND> binds(s.p.marks.size());
        std::vector<const Valor*> vs(s.p.marks.size());
        for (std::size_t i = 0; i < s.p.marks.size(); ++i) {
            const Valor& v = valores.at(s.p.names[static_cast<std::size_t>(s.p.marks[i])]);
            vs[i] = &v;
            std::memset(&binds[i], 0, sizeof binds[i]);
            if (v.nulo) {
                binds[i].buffer_type = MYSQL_TYPE_NULL;
            } else if (v.inteiro) {
                binds[i].buffer_type = MYSQL_TYPE_LONGLONG;
                binds[i].buffer = const_cast<long long*>(&v.i);
            } else {
                binds[i].buffer_type = MYSQL_TYPE_STRING;
                binds[i].buffer = const_cast<char*>(v.s.data());
                binds[i].buffer_length = v.s.size();
            }
        }
        if (!binds.empty() && mysql_stmt_bind_param(s.st, binds.data()))
            throw std::runtime_error(mysql_stmt_error(s.st));
        if (mysql_stmt_execute(s.st))
            throw std::runtime_error(mysql_stmt_error(s.st));
        Linhas linhas;
        LerResultados(s.st, &linhas);
        return linhas;
    }

    // Runs a statement text as it is, without preparing it (START TRANSACTION, COMMIT ...).
    void Exec(const char* sql)
    {
        if (mysql_real_query(m_, sql, static_cast<unsigned long>(std::strlen(sql))))
            throw std::runtime_error(mysql_error(m_));
    }

private:
    struct Stmt {
        MYSQL_STMT* st;
        db::PreparedText p;
    };
    Stmt& Obter(const char* sql)
    {
        auto it = stmts_.find(sql);
        if (it != stmts_.end())
            return it->second;
        db::PreparedText p = db::PreprocessSql(sql);
        Stmt s{Preparar(m_, p.text), std::move(p)};
        return stmts_.emplace(sql, std::move(s)).first->second;
    }

    MYSQL* m_;
    std::map<const char*, Stmt> stmts_;
};

} // namespace bench
