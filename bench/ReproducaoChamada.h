#pragma once
// A module call's statements replayed directly, for the benchmarks that set a call beside them: two
// calls of the module are captured (bench/RastroSql.h), each on rows of its own (p, p + 1, ... p + n - 1
// for call p), and every value that differs between the two is told apart: the call's own rows, an id
// an earlier insert generated, a value an earlier statement answered (or one more: a number drawn), a
// text naming the call's rows (through the benchmark's text change). A replay then runs the very
// statements on a bare Connector/C connection, each prepared once, every result set read, in one
// transaction at READ COMMITTED (the data layer sends the level, START TRANSACTION, savepoints and
// COMMIT as plain queries, out of the capture), with its own rows' values put in.
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/Rodadas.h"

#include <mysql.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench::reproducao {

// Where a statement's value comes from in a replay.
enum class Fonte {
    Capturado, // the captured value (the same in both captures, or a time)
    Propria,   // the call's own: p plus `k`
    Gerado,    // the id the insert `passo` generated
    Lido,      // a value the statement `passo` answered (first row, `coluna`), plus `k`
    Texto,     // a text naming the call's own rows: their numbers put in
};
struct Valor {
    Fonte fonte = Fonte::Capturado;
    int k = 0;
    std::size_t passo = 0, coluna = 0;
    std::size_t largura = 0; // a number held as text: its width, zeros on the left
};
struct Passo {
    Comando comando;
    std::vector<Valor> valores;
};

struct Chamada {
    std::vector<Comando> comandos;
    long long p = 0;
};

// A text of call `de` changed into the same text of call `para`.
using TrocaTexto = std::function<std::string(const std::string& texto, long long de, long long para)>;

// The ids de .. de + n - 1 in a text changed for para .. para + n - 1 (the higher ones first, through
// marks, so that one change cannot reach another's result).
inline std::string TrocarIds(const std::string& s, long long de, long long para, int n)
{
    std::string r = s;
    for (int k = n - 1; k >= 1; --k) r = Trocar(r, std::to_string(de + k), std::string(1, '\x01') + char('A' + k));
    r = Trocar(r, std::to_string(de), std::to_string(para));
    for (int k = 1; k < n; ++k) r = Trocar(r, std::string(1, '\x01') + char('A' + k), std::to_string(para + k));
    return r;
}

inline void GravarTexto(Bind& b, const std::string& s)
{
    b.dados.assign(s.begin(), s.end());
    b.tamanho = static_cast<unsigned long>(s.size());
}
inline std::optional<long long> Numero(const std::string& s)
{
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoll(s);
}
inline std::string Zeros(long long v, std::size_t largura)
{
    std::string s = std::to_string(v);
    return s.size() < largura ? std::string(largura - s.size(), '0') + s : s;
}

// The source of value u (call a) and v (call b) of statement `ate`: the call's own numbers, else the
// latest earlier statement that generated it as an id or answered it (or one less: a number drawn).
inline std::optional<Valor> FonteDe(long long u, long long v, const Chamada& a, const Chamada& b, std::size_t ate, int n)
{
    for (int k = 0; k < n; ++k)
        if (u == a.p + k && v == b.p + k) return Valor{Fonte::Propria, k};
    // A generated id first, and first one of the table the statement names: two tables' counters can
    // run side by side in the captures (a refund and its item), and so can a read that answers a count
    // or a number drawn; once the sessions interleave, the wrong source names another session's row.
    const std::string& sql = a.comandos[ate].sql;
    for (std::size_t i = ate; i-- > 0;) {
        const Comando& x = a.comandos[i];
        const Comando& y = b.comandos[i];
        if (x.idGerado == 0 || u != static_cast<long long>(x.idGerado) || v != static_cast<long long>(y.idGerado)) continue;
        const std::string prefixo = "INSERT INTO ";
        if (x.sql.rfind(prefixo, 0) != 0) continue;
        const std::string tabela = x.sql.substr(prefixo.size(), x.sql.find_first_of(" (", prefixo.size()) - prefixo.size());
        if (sql.find(" " + tabela + " ") != std::string::npos) return Valor{Fonte::Gerado, 0, i};
    }
    for (std::size_t i = ate; i-- > 0;) {
        const Comando& x = a.comandos[i];
        const Comando& y = b.comandos[i];
        if (x.idGerado != 0 && u == static_cast<long long>(x.idGerado) && v == static_cast<long long>(y.idGerado))
            return Valor{Fonte::Gerado, 0, i};
    }
    for (std::size_t i = ate; i-- > 0;) {
        const Comando& x = a.comandos[i];
        const Comando& y = b.comandos[i];
        for (int k : {0, 1})
            for (std::size_t c = 0; c < x.resposta.size() && c < y.resposta.size(); ++c) {
                const auto nx = Numero(x.resposta[c]), ny = Numero(y.resposta[c]);
                if (nx && ny && u == *nx + k && v == *ny + k) return Valor{Fonte::Lido, k, i, c};
            }
    }
    return std::nullopt;
}

// Where each value of what the two captured calls (each with n rows of its own) ran comes from. A
// value the same in both is the captured one; an integer (or a number held as text) that differs is
// the call's own or one it generated or read before, else the replay could not stand for the call and
// the run stops. Texts are matched through `troca`; dates, times and other texts (of the call's time)
// are kept.
inline std::vector<Passo> Planejar(const Chamada& a, const Chamada& b, int n, const TrocaTexto& troca)
{
    if (a.comandos.size() != b.comandos.size()) throw std::runtime_error("two calls ran different numbers of statements");
    std::vector<Passo> passos;
    for (std::size_t i = 0; i < a.comandos.size(); ++i) {
        const Comando& x = a.comandos[i];
        const Comando& y = b.comandos[i];
        if (x.sql != y.sql || x.binds.size() != y.binds.size())
            throw std::runtime_error("two calls ran different statements: " + x.sql + " / " + y.sql);
        Passo p{x, std::vector<Valor>(x.binds.size())};
        for (std::size_t j = 0; j < x.binds.size(); ++j) {
            const Bind& u = x.binds[j];
            const Bind& v = y.binds[j];
            if (u.dados == v.dados) continue;
            std::optional<long long> nu, nv;
            std::size_t largura = 0;
            if (Inteiro(u)) {
                nu = LerInteiro(u), nv = LerInteiro(v);
            } else if (u.tipo != MYSQL_TYPE_DATE && u.tipo != MYSQL_TYPE_TIME && u.tipo != MYSQL_TYPE_DATETIME) {
                nu = Numero(Texto(u)), nv = Numero(Texto(v));
                largura = Texto(u).size();
            }
            if (nu && nv) {
                const std::optional<Valor> fonte = FonteDe(*nu, *nv, a, b, i, n);
                if (!fonte)
                    throw std::runtime_error("value " + std::to_string(j) + " of \"" + x.sql + "\" is not the call's own");
                p.valores[j] = *fonte;
                p.valores[j].largura = largura;
            } else if (!Inteiro(u) && troca(Texto(u), a.p, b.p) == Texto(v)) {
                p.valores[j].fonte = Fonte::Texto;
            }
        }
        passos.push_back(std::move(p));
    }
    return passos;
}

// One session's replay of the planned statements for call p.
class Reproducao {
public:
    Reproducao(const std::vector<Passo>& passos, long long capturado, TrocaTexto troca)
        : m_(Conectar()), passos_(passos), p0_(capturado), troca_(std::move(troca))
    {
    }
    ~Reproducao()
    {
        for (auto& [sql, st] : stmts_) mysql_stmt_close(st);
        mysql_close(m_);
    }
    Reproducao(const Reproducao&) = delete;
    Reproducao& operator=(const Reproducao&) = delete;

    void Executar(long long p)
    {
        respostas_.clear();
        gerados_.clear();
        Consultar("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
        Consultar("START TRANSACTION");
        for (const Passo& passo : passos_) {
            std::vector<Bind> binds = passo.comando.binds;
            for (std::size_t j = 0; j < binds.size(); ++j) {
                const Valor& v = passo.valores[j];
                if (v.fonte == Fonte::Capturado) continue;
                if (v.fonte == Fonte::Texto) {
                    GravarTexto(binds[j], troca_(Texto(binds[j]), p0_, p));
                    continue;
                }
                const long long n = v.fonte == Fonte::Propria ? p + v.k
                                    : v.fonte == Fonte::Gerado
                                        ? gerados_.at(v.passo)
                                        : std::stoll(respostas_.at(v.passo).at(0).at(v.coluna)) + v.k;
                if (Inteiro(binds[j])) GravarInteiro(binds[j], n);
                else GravarTexto(binds[j], Zeros(n, v.largura));
            }
            Um(passo.comando.sql, binds);
        }
        Consultar("COMMIT");
    }

private:
    void Consultar(const char* sql)
    {
        if (mysql_query(m_, sql)) throw std::runtime_error(mysql_error(m_));
    }
    void Um(const std::string& sql, std::vector<Bind>& binds)
    {
        auto it = stmts_.find(sql);
        if (it == stmts_.end()) it = stmts_.emplace(sql, Preparar(m_, sql)).first;
        MYSQL_STMT* st = it->second;
        std::vector<MYSQL_BIND> b = Ligar(binds);
        if (!b.empty() && mysql_stmt_bind_param(st, b.data())) throw std::runtime_error(mysql_stmt_error(st));
        if (mysql_stmt_execute(st)) throw std::runtime_error(sql + ": " + mysql_stmt_error(st));
        gerados_.push_back(static_cast<long long>(mysql_stmt_insert_id(st)));
        respostas_.emplace_back();
        LerResultados(st, &respostas_.back());
    }

    MYSQL* m_;
    const std::vector<Passo>& passos_;
    long long p0_;
    TrocaTexto troca_;
    std::map<std::string, MYSQL_STMT*> stmts_;
    std::vector<Linhas> respostas_;
    std::vector<long long> gerados_;
};

// How many of the planned values are the call's own (not the captured ones).
inline int Trocados(const std::vector<Passo>& passos)
{
    int n = 0;
    for (const Passo& p : passos)
        for (const Valor& v : p.valores) n += v.fonte != Fonte::Capturado;
    return n;
}

// A benchmark of a module call beside its own statements: n rows a call owns, the text change, the
// next call's rows of each side, a capturing client (a call of the module on the rows it is given,
// owning what it needs) and the module's client of session k.
struct Bancada {
    int n = 1;
    TrocaTexto troca;
    std::function<long long()> proximoDireto, proximoModulo;
    std::function<std::function<void(long long)>()> abrirCaptura;
    std::function<std::function<void()>(int k)> modulo;
};

// Captures two calls (after one that opens connections, prepares statements and reads settings),
// plans the replay and prints what one call costs on each side from the database's counters; then runs
// the rounds at 1 and 16 sessions and prints them with the module's ratios to the direct side.
// SO_MODULO=1 or SO_DIRETO=1 runs one side alone (for a profiler), UMA_SESSAO=1 the one-session
// stretches alone, BENCH_RASTRO=1 lists the statements.
inline void Comparar(const Bancada& b)
{
    auto passos = std::make_shared<std::vector<Passo>>();
    long long capturado = 0;
    {
        const std::function<void(long long)> chamar = b.abrirCaptura();
        chamar(b.proximoModulo());
        auto capturar = [&] {
            Chamada c;
            c.p = b.proximoModulo();
            c.comandos = Capturar([&] { chamar(c.p); });
            return c;
        };
        const Chamada x = capturar();
        const Chamada y = capturar();
        *passos = Planejar(x, y, b.n, b.troca);
        capturado = x.p;
        std::printf("one call: %zu statements (and START TRANSACTION, savepoints, COMMIT), %d of their values its own\n",
                    passos->size(), Trocados(*passos));
        if (std::getenv("BENCH_RASTRO"))
            for (const Passo& p : *passos) std::printf("  %s\n", p.comando.sql.c_str());
        // One call of each side alone, counted by the database.
        Reproducao r(*passos, x.p, b.troca);
        r.Executar(b.proximoDireto());
        ContadorComandos contador;
        Comandos antes = contador.Ler();
        r.Executar(b.proximoDireto());
        const Comandos direto = contador.Desde(antes);
        antes = contador.Ler();
        chamar(b.proximoModulo());
        const Comandos modulo = contador.Desde(antes);
        std::printf("one call counted by the database: directly %lld sent, %lld with routines; module %lld sent, %lld with"
                    " routines\n", direto.questions, direto.queries, modulo.questions, modulo.queries);
    }
    const Lado direto{"statements directly", [passos, capturado, &b](int) {
                          auto r = std::make_shared<Reproducao>(*passos, capturado, b.troca);
                          return std::function<void()>([r, &b] { r->Executar(b.proximoDireto()); });
                      }};
    const Lado modulo{"module call in process", b.modulo};
    const std::vector<int> sessoes = std::getenv("UMA_SESSAO") ? std::vector<int>{1} : std::vector<int>{1, 16};
    Rodadas rodadas(std::getenv("SO_MODULO")   ? std::vector<Lado>{modulo}
                    : std::getenv("SO_DIRETO") ? std::vector<Lado>{direto}
                                               : std::vector<Lado>{direto, modulo},
                    sessoes);
    rodadas.Executar();
    rodadas.Imprimir();
    rodadas.ImprimirRazoes("statements directly", "module call in process", "direct");
}

} // namespace bench::reproducao
