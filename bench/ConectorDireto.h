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

class Direto {
public:
    Direto()
    {
        const auto& t = korvane::test::TestDb();
        m_ = mysql_init(nullptr);
        mysql_options(m_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (!mysql_real_connect(m_, t.host.c_str(), t.user.c_str(), t.password.c_str(), "ZGV",
                                static_cast<unsigned>(t.port), nullptr,
                                CLIENT_FOUND_ROWS | CLIENT_MULTI_RESULTS | CLIENT_PS_MULTI_RESULTS))
            throw std::runtime_error(mysql_error(m_));
    }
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
        bool primeiro = true;
        for (;;) {
            if (mysql_stmt_field_count(s.st) > 0) {
                mysql_stmt_store_result(s.st);
                MYSQL_RES* meta = mysql_stmt_result_metadata(s.st);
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
                mysql_stmt_bind_result(s.st, b.data());
                while (mysql_stmt_fetch(s.st) == 0)
                    if (primeiro) {
                        auto& linha = linhas.emplace_back(n);
                        for (unsigned i = 0; i < n; ++i)
                            if (!isNull[i])
                                linha[i].assign(buf[i].data(), len[i]);
                    }
                mysql_free_result(meta);
                mysql_stmt_free_result(s.st);
                primeiro = false;
            }
            if (mysql_stmt_next_result(s.st) != 0)
                break;
        }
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
        Stmt s{mysql_stmt_init(m_), db::PreprocessSql(sql)};
        my_bool on = 1;
        mysql_stmt_attr_set(s.st, STMT_ATTR_UPDATE_MAX_LENGTH, &on);
        if (mysql_stmt_prepare(s.st, s.p.text.c_str(), s.p.text.size()))
            throw std::runtime_error(mysql_stmt_error(s.st));
        return stmts_.emplace(sql, std::move(s)).first->second;
    }

    MYSQL* m_;
    std::map<const char*, Stmt> stmts_;
};

} // namespace bench
