// The refund confirmation (TSMDevolucao.ConfirmarDevolucaoPassagemV4) of two tickets a call, every
// session on tickets of its own, all drawing their numbers from the one lock row. Beside it the very
// statements the call runs, replayed directly through Connector/C in the same transaction and order
// with the same locks: they are captured from two calls of the module (bench/RastroSql.h), the
// values that differ between the two are told apart (the two tickets, the ids the inserts generate,
// the number, times) and each replay puts in its own tickets, the ids its inserts generated and the
// number it drew under the lock row. The module is called in process, at 1 and 16 sessions, three
// rounds interleaved, medians (bench/Rodadas.h), with the statements a call costs on each side from
// the database's counters, and its throughput as a share of the direct one's.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); agency 9570501 ("9575") and
// tickets 95700000 to 95799999 (the first half for the direct side, the second for the module) are
// written and removed with the refunds they get.
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Substituicao.h"
#include "modules/devolucao/PacoteDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPorLado = 50000;
constexpr int kDireto = 95700000, kModulo = kDireto + kPorLado;

const std::string kDevolucoes = "(SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570501)";
const std::string kLimpar =
    "DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id IN " + kDevolucoes + ";"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 9570501;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '09575';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 95700000 AND 95799999;"
    " DELETE FROM Seccionamento WHERE Id = 9570501 OR Codigo = '9575';"
    " DELETE FROM Parametro WHERE Nome IN ('PrazoBaixaSCD', 'HabilitarCatracaEletronicaEmitente',"
    "  'TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso')";

// A ticket's number is its id, so that the texts naming a ticket (history rows, link look-ups) name it
// by its id.
const std::string kMundo =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9570501, '9575', 'Devoluções em carga');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoBaixaSCD', '30'), ('HabilitarCatracaEletronicaEmitente', '0'),"
    "  ('TipoSituacaoDevolucaoDinheiro', 'Devolução'), ('HabilitaDevolucaoContaReembolso', '0');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, TipoBilh, SitBilh, CodEmb, CodAgExt,"
    "  Tarifa, HistoricoOrdem)"
    " SELECT 95699999 + seq, '09575', '09575', '       ECF', '    1', LPAD(95699999 + seq, 10, '0'), NOW(), '01', 'N',"
    "  '9575', '9575', 50, 0 FROM seq_1_to_100000";

// The next pair of tickets of a side; a pool used up ends the run rather than refund a ticket twice.
std::atomic<int> gDireto{0}, gModulo{0};
int Proximo(std::atomic<int>& contador, int base)
{
    const int k = contador.fetch_add(2);
    if (k + 1 >= kPorLado) throw std::runtime_error("the pool of tickets is used up");
    return base + k;
}

rtl::Variant Pacote(int t)
{
    data::TClientDataSet cds;
    data::DefinirCampos(cds.FieldDefs(), devolucao::kCamposPacoteDevolucao);
    cds.CreateDataSet();
    for (int p : {t, t + 1}) {
        cds.Append();
        cds.FieldByName("Passagem_Id").SetAsInteger(p);
        cds.FieldByName("Passagem_Empresa").SetAsString("09575");
        cds.FieldByName("Passagem_Modelo").SetAsString("       ECF");
        cds.FieldByName("TipoBilhete_Codigo").SetAsString("01");
        cds.FieldByName("DataVenda").SetAsDateTime(rtl::Now());
        cds.FieldByName("DevolverViaAgencia").SetAsCurrency(rtl::Currency(40));
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

struct Cliente {
    korvane::test::SessaoDeTeste sessao;
    TSMDevolucao devolucao;
    std::shared_ptr<TSessao> s = std::make_shared<TSessao>();
    std::shared_ptr<TDevolucaoPassagemV2> pedido = std::make_shared<TDevolucaoPassagemV2>();
    explicit Cliente(int k) : sessao("devolucaoconfirmacao" + std::to_string(k))
    {
        s->Usuario_Id = 9570001;
        s->Seccionamento_Codigo = "9575";
        s->Seccionamento_Nome = "Devoluções em carga";
        s->Funcionario_CodigoSAT = "S957";
        s->Funcionario_NomeUsual = "Ana";
        pedido->AgenciaEmitente_Id = 9570501;
        pedido->AgenteEmitente_Id = 9570002;
        pedido->DevolucaoPassagemTipo_Id = 1;
        pedido->Situacao = "Devolução";
    }
    // The refund of tickets t and t + 1; its id.
    std::int32_t Devolver(int t)
    {
        const std::int32_t id = devolucao.ConfirmarDevolucaoPassagemV4(Pacote(t), rtl::Variant(), s, pedido, nullptr);
        if (id <= 0) throw std::runtime_error("no refund");
        return id;
    }
};

std::function<void()> Modulo(int k)
{
    auto c = std::make_shared<Cliente>(k);
    return [c] { c->Devolver(Proximo(gModulo, kModulo)); };
}

// ---- The call's statements, replayed ------------------------------------------------------------------

// Where a statement's value comes from in a replay.
enum class Fonte {
    Capturado,   // the captured value (the same in both captures, or a time)
    Passagem0,   // the first ticket, the second (integers)
    Passagem1,
    Gerado,      // the k-th id the replay's inserts generated (its k-th SELECT LAST_INSERT_ID())
    Numero,      // the number the replay drew
    Texto,       // a text naming the tickets: their ids put in
};
struct Valor {
    Fonte fonte = Fonte::Capturado;
    int k = 0; // for Gerado
};
struct Passo {
    bench::Comando comando;
    std::vector<Valor> valores;
    bool ultimoId = false; // SELECT LAST_INSERT_ID()
    bool numeracao = false; // reads a number of the draw (the lock row's, the highest refund's)
};

// What a captured call generated: its tickets, the ids its inserts generated in order and its number.
struct Chamada {
    std::vector<bench::Comando> comandos;
    long long t = 0;
    std::vector<long long> gerados;
    long long numero = 0;
};

using bench::GravarInteiro;
using bench::Inteiro;
using bench::LerInteiro;
using bench::Texto;
using bench::Trocar;
// The text with the tickets of one call changed for another's (the second through a mark, so that
// the first one's change cannot reach it).
std::string TrocarPassagens(const std::string& s, long long de, long long para)
{
    std::string r = Trocar(s, std::to_string(de + 1), "\x01");
    r = Trocar(r, std::to_string(de), std::to_string(para));
    return Trocar(r, "\x01", std::to_string(para + 1));
}

// Where each value of what the two captured calls ran comes from: a value the same in both is the
// captured one; one that differs must be a ticket, a generated id or the number of its call in each
// (else the replay could not stand for the call, and the run stops); texts are matched with their
// tickets put in, and times are kept.
std::vector<Passo> Planejar(const Chamada& a, const Chamada& b)
{
    if (a.comandos.size() != b.comandos.size()) throw std::runtime_error("two calls ran different numbers of statements");
    std::vector<Passo> passos;
    for (std::size_t i = 0; i < a.comandos.size(); ++i) {
        const bench::Comando& x = a.comandos[i];
        const bench::Comando& y = b.comandos[i];
        if (x.sql != y.sql || x.binds.size() != y.binds.size()) throw std::runtime_error("two calls ran different statements: " + x.sql);
        Passo p{x, std::vector<Valor>(x.binds.size()), x.sql == "SELECT LAST_INSERT_ID()",
                x.sql.find("AS Numero FROM Devolucao") != std::string::npos};
        for (std::size_t j = 0; j < x.binds.size(); ++j) {
            const bench::Bind& u = x.binds[j];
            const bench::Bind& v = y.binds[j];
            if (u.dados == v.dados) continue;
            Valor& valor = p.valores[j];
            if (Inteiro(u)) {
                const long long ua = LerInteiro(u), vb = LerInteiro(v);
                std::vector<Valor> achados;
                if (ua == a.t && vb == b.t) achados.push_back({Fonte::Passagem0});
                if (ua == a.t + 1 && vb == b.t + 1) achados.push_back({Fonte::Passagem1});
                for (std::size_t k = 0; k < a.gerados.size() && k < b.gerados.size(); ++k)
                    if (ua == a.gerados[k] && vb == b.gerados[k]) achados.push_back({Fonte::Gerado, static_cast<int>(k)});
                if (ua == a.numero && vb == b.numero) achados.push_back({Fonte::Numero});
                if (achados.size() != 1)
                    throw std::runtime_error("value " + std::to_string(j) + " of \"" + x.sql + "\" is neither a ticket, an id nor the number");
                valor = achados.front();
            } else if (u.tipo == MYSQL_TYPE_DATE || u.tipo == MYSQL_TYPE_TIME || u.tipo == MYSQL_TYPE_DATETIME) {
                continue; // the call's time
            } else if (TrocarPassagens(Texto(u), a.t, b.t) == Texto(v) && TrocarPassagens(Texto(u), a.t, b.t) != Texto(u)) {
                valor.fonte = Fonte::Texto;
            } else {
                continue; // a text of the call's time (a history note)
            }
        }
        passos.push_back(std::move(p));
    }
    return passos;
}

// One session's replay of the call's statements on a bare connection, each prepared once, every result
// set read, in the module's transaction (its START TRANSACTION after the isolation level, its COMMIT
// after the last statement: the data layer sends both as plain queries, out of the capture).
class Reproducao {
public:
    Reproducao(const std::vector<Passo>& passos, long long capturado) : m_(bench::Conectar()), passos_(passos), t0_(capturado) {}
    ~Reproducao()
    {
        for (auto& [sql, st] : stmts_) mysql_stmt_close(st);
        mysql_close(m_);
    }
    Reproducao(const Reproducao&) = delete;
    Reproducao& operator=(const Reproducao&) = delete;

    void Executar(long long t)
    {
        std::vector<long long> gerados;
        long long maior = -1;
        bool aberta = false;
        for (const Passo& p : passos_) {
            if (!aberta && p.comando.sql.rfind("SET TRANSACTION", 0) != 0) {
                Consultar("START TRANSACTION");
                aberta = true;
            }
            std::vector<bench::Bind> binds = p.comando.binds;
            for (std::size_t j = 0; j < binds.size(); ++j) {
                const Valor& v = p.valores[j];
                switch (v.fonte) {
                case Fonte::Capturado: break;
                case Fonte::Passagem0: GravarInteiro(binds[j], t); break;
                case Fonte::Passagem1: GravarInteiro(binds[j], t + 1); break;
                case Fonte::Gerado: GravarInteiro(binds[j], gerados.at(static_cast<std::size_t>(v.k))); break;
                case Fonte::Numero: GravarInteiro(binds[j], maior + 1); break;
                case Fonte::Texto: {
                    const std::string s = TrocarPassagens(Texto(binds[j]), t0_, t);
                    binds[j].dados.assign(s.begin(), s.end());
                    binds[j].tamanho = static_cast<unsigned long>(s.size());
                    break;
                }
                }
            }
            bench::Linhas linhas = Um(p.comando.sql, binds);
            if (p.ultimoId) gerados.push_back(std::stoll(linhas.at(0).at(0)));
            if (p.numeracao) maior = std::max(maior, std::stoll(linhas.at(0).at(0)));
        }
        Consultar("COMMIT");
    }

private:
    void Consultar(const char* sql)
    {
        if (mysql_query(m_, sql)) throw std::runtime_error(mysql_error(m_));
    }
    bench::Linhas Um(const std::string& sql, std::vector<bench::Bind>& binds)
    {
        auto it = stmts_.find(sql);
        if (it == stmts_.end()) it = stmts_.emplace(sql, bench::Preparar(m_, sql)).first;
        MYSQL_STMT* st = it->second;
        std::vector<MYSQL_BIND> b = bench::Ligar(binds);
        if (!b.empty() && mysql_stmt_bind_param(st, b.data())) throw std::runtime_error(mysql_stmt_error(st));
        if (mysql_stmt_execute(st)) throw std::runtime_error(sql + ": " + mysql_stmt_error(st));
        bench::Linhas linhas;
        bench::LerResultados(st, &linhas);
        return linhas;
    }

    MYSQL* m_;
    const std::vector<Passo>& passos_;
    long long t0_;
    std::map<std::string, MYSQL_STMT*> stmts_;
};

// A call captured on the module's next pair of tickets, with what it generated.
Chamada Capturar(Cliente& c)
{
    Chamada chamada;
    chamada.t = Proximo(gModulo, kModulo);
    std::int32_t id = 0;
    chamada.comandos = bench::Capturar([&] { id = c.Devolver(static_cast<int>(chamada.t)); });
    const std::string i = std::to_string(id);
    chamada.gerados.push_back(id);
    for (const std::string& item :
         korvane::test::ColumnRaw("SELECT Id FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = " + i + " ORDER BY Id"))
        chamada.gerados.push_back(std::stoll(item));
    chamada.numero = std::stoll(korvane::test::ScalarRaw("SELECT Numero FROM DevolucaoPassagem WHERE Id = " + i));
    return chamada;
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kMundo);

    std::vector<Passo> passos;
    long long capturado = 0;
    {
        Cliente c(99);
        c.Devolver(Proximo(gModulo, kModulo)); // connections, prepared statements, settings
        const Chamada a = Capturar(c);
        const Chamada b = Capturar(c);
        passos = Planejar(a, b);
        capturado = a.t;
        int trocados = 0;
        for (const Passo& p : passos)
            for (const Valor& v : p.valores) trocados += v.fonte != Fonte::Capturado;
        std::printf("one call: %zu statements (and START TRANSACTION, COMMIT), %d of their values its own\n", passos.size(),
                    trocados);
        if (std::getenv("BENCH_RASTRO"))
            for (const Passo& p : passos) std::printf("  %s\n", p.comando.sql.c_str());
        // One call of each side alone, counted by the database: the two must cost the same statements.
        Reproducao r(passos, a.t);
        r.Executar(Proximo(gDireto, kDireto));
        bench::ContadorComandos contador;
        bench::Comandos antes = contador.Ler();
        r.Executar(Proximo(gDireto, kDireto));
        const bench::Comandos direto = contador.Desde(antes);
        antes = contador.Ler();
        c.Devolver(Proximo(gModulo, kModulo));
        const bench::Comandos modulo = contador.Desde(antes);
        std::printf("one call counted by the database: directly %lld sent, %lld with routines; module %lld sent, %lld with"
                    " routines\n", direto.questions, direto.queries, modulo.questions, modulo.queries);
    }
    const bench::Lado direto{"statements directly", [&](int) {
                                 auto r = std::make_shared<Reproducao>(passos, capturado);
                                 return std::function<void()>([r] { r->Executar(Proximo(gDireto, kDireto)); });
                             }};
    const bench::Lado modulo{"module call in process", Modulo};
    // SO_MODULO=1 or SO_BARE=1 runs one side alone (for a profiler).
    bench::Rodadas rodadas(std::getenv("SO_MODULO") ? std::vector<bench::Lado>{modulo}
                           : std::getenv("SO_BARE") ? std::vector<bench::Lado>{direto}
                                                    : std::vector<bench::Lado>{direto, modulo});
    rodadas.Executar();
    rodadas.Imprimir();
    rodadas.ImprimirRazoes("statements directly", "module call in process", "direct");
    std::printf("%s\n", korvane::test::ScalarRaw(
                            "SELECT CONCAT(COUNT(*), ' refunds, ', COUNT(DISTINCT Numero), ' numbers, ', SUM(Confirmada),"
                            " ' confirmed, ', (SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 95700000 AND 95799999"
                            " AND SitBilh = 'D'), ' tickets refunded') FROM DevolucaoPassagem"
                            " WHERE Seccionamento_Id_AgenciaEmitente = 9570501")
                            .c_str());
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
