// A sale closed at korvane-servidor over REST: the fast ticket confirmation (TSMVendas.ConfirmarPassagemFast)
// and then the sale confirmation (TSMVendas.ConfirmarValidarVenda) of a fresh sale of 1 and of 4 BPe seats
// of the demo line 1001 (0002 São Paulo to 0005 Belo Horizonte, cashier caixa.tiete, company 00001 issuing
// its own BPe). Every sale is made before the clock starts: its seats marked, priced by the seat
// confirmation and filled in as the point of sale fills them, and its header written, all in process.
// Beside it, the statements of one such pair of calls, captured once in process by the data-access layer's
// trace and replayed directly through Connector/C in one transaction, with the sale's, the seat locks', the
// trip's and the ticket numbers' values swapped for a fresh sale's every time and each new ticket's id
// taken from its INSERT, as the server takes it.
// At 1 and 16 sessions, each session on trips of its own (copies of schedule 1's trip on days 8 onwards;
// the replay's tickets keep the captured seat numbers, so a trip the replay wrote on is not sold again),
// 3 interleaved rounds, medians (bench/LadoALado.h): p50/p99 of a call, calls a second and statements a
// call from the database's counters. KORVANE_BENCH_SQL=1 lists the captured statements;
// KORVANE_BENCH_CHAMADAS sets the measured calls of one session (16 sessions make a quarter as many each);
// KORVANE_BENCH_BILHETES=N adds N tickets of another line first. A failed call (a deadlock) is counted,
// warm-up calls included, and the session goes on with its next sale.
// Before each seat count: the statements of the ticket confirmation alone, fast and ConfirmarPassagem_v3
// on the same packet.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the demo sale's world is loaded
// anew and the benchmark's trips (ids from 8470008) and their tickets are removed at the start and the end.
#include "bench/LadoALado.h"
#include "common/uCLPassagem.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"
#include "tests/support/VendaDemo.h"

#include <boost/json.hpp>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace bj = boost::json;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// The benchmark's trips: schedule 1 at 08:00 on days kPrimeiroDia.. from today, ids 8470000 + day.
constexpr int kPrimeiroDia = 8;
constexpr int kDias = 400;
constexpr int kViagemBase = 8470000;
// Ticket numbers start high, so that a number bound in a statement is told apart from small values.
constexpr int kPrimeiroBilhete = 5000000;
// Seats of the 46-seat double deck sold as normal tickets (the reserved seats 3-6 and 13-16 are left).
const std::vector<int> kPoltronas = [] {
    std::vector<int> v;
    for (int p = 1; p <= 46; ++p)
        if (p < 3 || (p > 6 && p < 13) || p > 16) v.push_back(p);
    return v;
}();

const std::string kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE cBilhet >= LPAD(" + std::to_string(kPrimeiroBilhete) + ", 10, '0');"
    " DELETE FROM MyOrb.MSGPA50 WHERE Empresa = '00001' AND Bilhete >= LPAD(" + std::to_string(kPrimeiroBilhete) + ", 10, '0');"
    " DELETE FROM MyOrb.MSGPA50 WHERE Modelo = LPAD('BENCHVF', 10, ' ');"
    " DELETE FROM ViagemItem WHERE Viagem_Id BETWEEN 8470000 AND 8479999;"
    " DELETE FROM Viagem WHERE Id BETWEEN 8470000 AND 8479999";

// Tickets of another line on past days, as a real ticket table holds: on a table of a few dozen rows the
// optimizer scans the primary key for the trip's look-ups, and their locking reads then lock every
// ticket of every trip.
const std::string kModeloOutrosBilhetes = "BENCHVF";

void CriarOutrosBilhetes(int quantos)
{
    if (quantos <= 0) return;
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Sentido, Saida, HorInic, Poltrona,"
            " SitBilh, TipoBilh, CodOrig, CodDes, CodEmb, Desemb)"
            " SELECT '00001', '00001', LPAD('" + kModeloOutrosBilhetes + "', 10, ' '), '    1', LPAD(seq, 10, '0'), '9001', '1',"
            " CURRENT_DATE - INTERVAL (seq MOD 400) DAY, '10:00:00', LPAD(1 + seq MOD 46, 2, '0'), 'N', '01',"
            " '0002', '0005', '0002', '0005' FROM seq_1_to_" + std::to_string(quantos) + ";"
            " ANALYZE TABLE MyOrb.MSGPA50");
}

void CriarViagens()
{
    ExecRaw("INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado)"
            " SELECT 8470000 + seq, 1, CURRENT_DATE + INTERVAL seq DAY, '08:00:00', 'Normal', 1, 1, 1 FROM seq_" +
            std::to_string(kPrimeiroDia) + "_to_" + std::to_string(kPrimeiroDia + kDias - 1) +
            "; INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)"
            " SELECT 847000000 + 100 * v.seq + i.Id, 8470000 + v.seq, i.ComplementoRota_Id, i.TempoTotal, 1"
            " FROM HorarioItem i JOIN seq_" + std::to_string(kPrimeiroDia) + "_to_" + std::to_string(kPrimeiroDia + kDias - 1) +
            " v WHERE i.Horario_Id = 1");
}

TSessao Sessao() { return korvane::test::SessaoVendaDemo(); }
bj::value SessaoJson() { return json::Marshal(std::make_shared<TSessao>(Sessao())); }
rtl::TDateTime Partida(int dia) { return rtl::IncHour(rtl::IncDay(rtl::Date(), dia), 8); }

// A fresh sale: its header, its priced packet and the values its statements bind.
struct Venda {
    int id = 0, viagem = 0;
    rtl::TDateTime partida;
    rtl::Variant pacote;
    std::string corpoFast, corpoValida;
    std::vector<int> travas, bilhetes;
};

// The trips' seats: which trip is whose in a run, and the next free seat of each.
struct Viagens {
    std::vector<std::size_t> proxima = std::vector<std::size_t>(kDias, 0);
    std::set<int> emUso; // days held by a session of the current run
    int Tomar(int lugares)
    {
        for (int d = 0; d < kDias; ++d)
            if (!emUso.count(d) && proxima[d] + lugares <= kPoltronas.size()) {
                emUso.insert(d);
                return d;
            }
        throw std::runtime_error("the benchmark's trips have no free seats left");
    }
} gViagens;

// Makes a sale of `lugares` seats of trip day `d` (0-based among the benchmark's days), in process.
Venda FazerVenda(TSMHorarios& horarios, TSMVendas& vendas, int d, int lugares)
{
    const int dia = kPrimeiroDia + d;
    Venda v;
    v.viagem = kViagemBase + dia;
    v.partida = Partida(dia);
    data::TClientDataSet base;
    for (int i = 0; i < lugares; ++i) {
        const int poltrona = kPoltronas.at(gViagens.proxima[d]++);
        const int trava = horarios.MarcacaoPoltrona_V3("0002", "caixa.tiete", "1001", Partida(dia), "1", "0002", "0005",
                                                       "0002", "0005", 1, poltrona, false, 0, Partida(dia), "Marcar");
        if (trava <= 0) throw std::runtime_error("seat " + std::to_string(poltrona) + " not marked");
        bj::value pedido = korvane::test::PedidoJson(korvane::test::PedidoConfirmacaoVendaDemo(Partida(dia), kViagemBase + dia, poltrona, trava));
        rtl::Variant pacote = korvane::test::PacotePassagem();
        rpc::Out<std::string> msg;
        if (!vendas.ConfirmarMarcacaoPoltronaPDV(pedido, pacote, msg))
            throw std::runtime_error("seat not priced: " + *msg);
        korvane::test::PacoteAberto linha(pacote);
        if (linha.Linhas() != 1) throw std::runtime_error("expected one priced row");
        data::TClientDataSet& cds = linha.Cds();
        const rtl::Currency tarifa = cds.FieldByName("TarifaTela").AsCurrency();
        const rtl::Currency taxa = cds.FieldByName("TaxaEmbarque").AsCurrency();
        v.travas.push_back(trava);
        v.bilhetes.push_back(cds.FieldByName("Bilhete_Numero").AsInteger());
        korvane::test::PreencherComoPdv(cds, tarifa, taxa);
        if (i == 0) {
            base.SetData(cds.Data());
            continue;
        }
        // The packet of a sale of several seats: the rows of the seats' packets, one after another.
        cds.First();
        base.Append();
        for (int f = 0; f < cds.FieldCount(); ++f) base.FieldByName(cds.Fields(f).FieldName()).SetValue(cds.Fields(f).Value());
        base.Post();
    }
    v.pacote = rtl::Variant(base.Data());
    v.id = vendas.GravarVenda(1, 2, 60001, 60001);
    const bj::array pacoteJson = korvane::test::PacoteJson(v.pacote);
    v.corpoFast = bj::serialize(bj::object{{"_parameters", bj::array{pacoteJson, SessaoJson(), v.id, false}}});
    v.corpoValida = bj::serialize(bj::object{
        {"_parameters", bj::array{pacoteJson, v.id, "São Paulo x Belo Horizonte", SessaoJson(), 0,
                                  json::Marshal(std::make_shared<TZuDadosECF>())}}});
    return v;
}

// The sales of one run: `sessoes` pools of `porSessao` sales of `lugares` seats, each pool on trips
// no other pool of the run uses.
std::vector<std::vector<Venda>> FazerVendas(int sessoes, int porSessao, int lugares)
{
    korvane::test::SessaoDeTeste sessao("bench-venda-fast-vendas");
    TSMHorarios horarios;
    TSMVendas vendas;
    std::vector<std::vector<Venda>> pools(sessoes);
    gViagens.emUso.clear();
    for (auto& pool : pools) {
        int d = gViagens.Tomar(lugares);
        for (int i = 0; i < porSessao; ++i) {
            if (gViagens.proxima[d] + lugares > kPoltronas.size()) d = gViagens.Tomar(lugares);
            pool.push_back(FazerVenda(horarios, vendas, d, lugares));
        }
    }
    return pools;
}

// The pools of the run being measured, handed one to each session as it opens.
std::vector<std::vector<Venda>> gPools;
std::atomic<int> gProximoPool{0};
std::vector<Venda> TomarPool()
{
    const int k = gProximoPool++;
    if (k >= static_cast<int>(gPools.size())) throw std::runtime_error("more sessions than pools");
    return std::move(gPools[k]);
}

const std::string kAlvoFast = "/datasnap/rest/TSMVendas/%22ConfirmarPassagemFast%22/";
const std::string kAlvoValida = "/datasnap/rest/TSMVendas/%22ConfirmarValidarVenda%22/";

void ChamarRest(carga::SessaoHttp& http, const Venda& v)
{
    const auto& f = http.Get(kAlvoFast, v.corpoFast);
    // REST answers with the first output: Msg, empty when every ticket is recorded.
    if (f.result_int() != 200 || f.body() != "\"\"")
        throw std::runtime_error("ConfirmarPassagemFast: status " + std::to_string(f.result_int()) + ": " + f.body().substr(0, 300));
    const auto& c = http.Get(kAlvoValida, v.corpoValida);
    if (c.result_int() != 200 || c.body().find("\"error\"") != std::string::npos)
        throw std::runtime_error("ConfirmarValidarVenda: status " + std::to_string(c.result_int()) + ": " + c.body().substr(0, 300));
}

// The captured pair of calls and the values of its sale.
std::vector<bench::Comando> gComandos;
Venda gCapturada;

// The values a fresh sale's statements bind where the captured one's bound its own: integers (bound as
// 64-bit ones), the ticket numbers as text too, bare or padded to ten digits, and the trip's day.
struct Troca {
    std::map<std::int64_t, std::int64_t> inteiros;
    std::map<std::string, std::string> textos;
    // The trip's day in dates and date-times (the time of day kept): {year, month, day}.
    std::array<unsigned, 3> dia{}, novoDia{};
};

std::array<unsigned, 3> Dia(rtl::TDateTime d)
{
    int a, m, dd;
    rtl::DecodeDate(d, a, m, dd);
    return {static_cast<unsigned>(a), static_cast<unsigned>(m), static_cast<unsigned>(dd)};
}

Troca TrocaDe(const Venda& de, const Venda& para)
{
    Troca t;
    t.dia = Dia(de.partida);
    t.novoDia = Dia(para.partida);
    t.inteiros[de.id] = para.id;
    t.inteiros[de.viagem] = para.viagem;
    for (std::size_t i = 0; i < de.travas.size(); ++i) {
        t.inteiros[de.travas[i]] = para.travas[i];
        t.inteiros[de.bilhetes[i]] = para.bilhetes[i];
        auto pad = [](int n) {
            std::string s = std::to_string(n);
            return std::string(10 - std::min<std::size_t>(10, s.size()), '0') + s;
        };
        t.textos[std::to_string(de.bilhetes[i])] = std::to_string(para.bilhetes[i]);
        t.textos[pad(de.bilhetes[i])] = pad(para.bilhetes[i]);
    }
    return t;
}

// A statement's binds with the fresh sale's values put in.
std::vector<bench::Bind> Trocados(const bench::Comando& c, const Troca& t)
{
    std::vector<bench::Bind> binds = c.binds;
    for (bench::Bind& b : binds) {
        if (b.tipo == MYSQL_TYPE_LONGLONG && b.dados.size() == sizeof(std::int64_t)) {
            std::int64_t x;
            std::memcpy(&x, b.dados.data(), sizeof x);
            if (auto it = t.inteiros.find(x); it != t.inteiros.end()) std::memcpy(b.dados.data(), &it->second, sizeof x);
        } else if ((b.tipo == MYSQL_TYPE_DATE || b.tipo == MYSQL_TYPE_DATETIME) && b.dados.size() == sizeof(MYSQL_TIME)) {
            MYSQL_TIME x;
            std::memcpy(&x, b.dados.data(), sizeof x);
            if (x.year == t.dia[0] && x.month == t.dia[1] && x.day == t.dia[2]) {
                x.year = t.novoDia[0];
                x.month = t.novoDia[1];
                x.day = t.novoDia[2];
                std::memcpy(b.dados.data(), &x, sizeof x);
            }
        } else if (b.tipo == MYSQL_TYPE_STRING || b.tipo == MYSQL_TYPE_VAR_STRING) {
            const std::string s(b.dados.begin(), b.dados.begin() + b.tamanho);
            if (auto it = t.textos.find(s); it != t.textos.end()) {
                b.dados.assign(it->second.begin(), it->second.end());
                b.tamanho = static_cast<unsigned long>(it->second.size());
            }
        }
    }
    return binds;
}

// The ids of the captured pair's new tickets, in the order they were written.
std::vector<std::int64_t> gPassagensCapturadas;
const std::string kInserirPassagem = "INSERT INTO MyOrb.MSGPA50 (";

// Replays the captured statements for a fresh sale on one bare connection, each statement prepared
// once and every result set read. A new ticket's id is the one the database gives its INSERT, put in
// the later statements where the captured ticket's id was bound, as the server binds the id it reads.
class RepeticaoVenda {
public:
    RepeticaoVenda() : m_(bench::Conectar()) {}
    ~RepeticaoVenda() { Fechar(); }
    RepeticaoVenda(const RepeticaoVenda&) = delete;
    RepeticaoVenda& operator=(const RepeticaoVenda&) = delete;

    void Executar(const std::vector<bench::Comando>& comandos, Troca t)
    {
        std::size_t novas = 0;
        for (const bench::Comando& c : comandos) {
            MYSQL_STMT* st = Preparado(c.sql);
            std::vector<bench::Bind> valores = Trocados(c, t);
            std::vector<MYSQL_BIND> binds(valores.size());
            for (std::size_t i = 0; i < valores.size(); ++i) {
                std::memset(&binds[i], 0, sizeof binds[i]);
                binds[i].buffer_type = valores[i].tipo;
                binds[i].buffer = valores[i].dados.data();
                binds[i].buffer_length = valores[i].tamanho;
                binds[i].length = &valores[i].tamanho;
            }
            if (!binds.empty() && mysql_stmt_bind_param(st, binds.data())) throw std::runtime_error(mysql_stmt_error(st));
            // A statement refused (also inside a routine's result sets): the database has rolled the
            // transaction back; a fresh connection for the next sale.
            if (mysql_stmt_execute(st) || (bench::LerResultados(st, nullptr), mysql_stmt_errno(st) != 0)) {
                const std::string erro = mysql_stmt_error(st);
                Fechar();
                m_ = bench::Conectar();
                throw std::runtime_error(erro);
            }
            if (c.sql.rfind(kInserirPassagem, 0) == 0 && novas < gPassagensCapturadas.size())
                t.inteiros[gPassagensCapturadas[novas++]] = static_cast<std::int64_t>(mysql_stmt_insert_id(st));
        }
    }

private:
    void Fechar()
    {
        for (auto& [sql, st] : stmts_) mysql_stmt_close(st);
        stmts_.clear();
        mysql_close(m_);
    }

    MYSQL_STMT* Preparado(const std::string& sql)
    {
        auto it = stmts_.find(sql);
        if (it != stmts_.end()) return it->second;
        return stmts_.emplace(sql, bench::Preparar(m_, sql)).first->second;
    }

    MYSQL* m_;
    std::map<std::string, MYSQL_STMT*> stmts_;
};

// The two calls in process on a sale; a refusal raises its message.
void ConfirmarEmProcesso(TSMVendas& vendas, const Venda& v)
{
    rpc::Out<std::string> msg;
    rpc::Out<std::int32_t> pVenda, pPassagem;
    if (!vendas.ConfirmarPassagemFast(v.pacote, std::make_shared<TSessao>(Sessao()), v.id, msg, pVenda, pPassagem, false))
        throw std::runtime_error("ConfirmarPassagemFast: " + *msg);
    rpc::Out<double> desconto;
    rpc::Out<std::int32_t> id;
    auto ecf = std::make_shared<TZuDadosECF>();
    vendas.ConfirmarValidarVenda(v.pacote, v.id, "São Paulo x Belo Horizonte", std::make_shared<TSessao>(Sessao()), 0,
                                 desconto, id, ecf);
}

// The pair once in process with the trace on, after a pair on another sale that opens the connections
// and prepares the statements; both calls' statements go into one transaction.
void Capturar(int lugares)
{
    auto pools = FazerVendas(1, 2, lugares);
    korvane::test::SessaoDeTeste sessao("bench-venda-fast-captura");
    TSMVendas vendas;
    ConfirmarEmProcesso(vendas, pools[0][0]);
    gCapturada = pools[0][1];
    std::vector<bench::Comando> chamada = bench::Capturar([&] { ConfirmarEmProcesso(vendas, gCapturada); });
    gComandos.clear();
    gComandos.push_back({"START TRANSACTION", {}});
    for (bench::Comando& c : chamada)
        if (c.sql != "START TRANSACTION" && c.sql != "COMMIT" && c.sql != "ROLLBACK") gComandos.push_back(std::move(c));
    gComandos.push_back({"COMMIT", {}});
    gPassagensCapturadas.clear();
    for (int b : gCapturada.bilhetes)
        gPassagensCapturadas.push_back(std::stoll(ScalarRaw(
            "SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '00001' AND Bilhete = LPAD(" + std::to_string(b) + ", 10, '0')")));
    const std::string confirmada = ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = " + std::to_string(gCapturada.id));
    if (confirmada != "1") throw std::runtime_error("the captured pair did not confirm its sale");
    std::printf("%d seat(s): one pair of calls sends %zu statements (transaction included)\n", lugares, gComandos.size());
    if (const char* listar = std::getenv("KORVANE_BENCH_SQL"); listar && *listar == '1')
        for (const bench::Comando& c : gComandos) {
            std::printf("  %s\n   ", c.sql.substr(0, 140).c_str());
            for (const bench::Bind& b : c.binds) {
                if (b.tipo == MYSQL_TYPE_LONGLONG && b.dados.size() == 8) {
                    std::int64_t x;
                    std::memcpy(&x, b.dados.data(), sizeof x);
                    std::printf(" %lld", static_cast<long long>(x));
                } else if (b.tipo == MYSQL_TYPE_STRING || b.tipo == MYSQL_TYPE_VAR_STRING)
                    std::printf(" '%.*s'", static_cast<int>(b.tamanho), b.dados.data());
                else
                    std::printf(" (type %d)", static_cast<int>(b.tipo));
            }
            std::printf("\n");
        }
}

// The ticket confirmation alone, fast and generation 3 (ConfirmarPassagem_v3 in sale mode), each on a
// fresh sale of the same packet shape, captured once in process after a call that opens the connections:
// the statements each sends, and the ratio.
void CompararGeracoes(int lugares)
{
    auto pools = FazerVendas(1, 3, lugares);
    korvane::test::SessaoDeTeste sessao("bench-venda-fast-geracoes");
    TSMVendas vendas;
    const auto fast = [&](const Venda& v) {
        rpc::Out<std::string> msg;
        rpc::Out<std::int32_t> pVenda, pPassagem;
        if (!vendas.ConfirmarPassagemFast(v.pacote, std::make_shared<TSessao>(Sessao()), v.id, msg, pVenda, pPassagem, false))
            throw std::runtime_error("ConfirmarPassagemFast: " + *msg);
    };
    const auto v3 = [&](const Venda& v) {
        auto p = std::make_shared<TConfirmacaoParam>();
        p->Agencia_Codigo = Sessao().Seccionamento_Codigo;
        p->Agente_CodigoSAT = Sessao().Funcionario_CodigoSAT;
        p->TipoConfirmacao = ctVenda;
        p->Venda_Id = v.id;
        p->Funcionario_Id = p->Usuario_Id = Sessao().Usuario_Id;
        p->Impresso = std::make_shared<TImpressoPersistent>();
        p->ImpressoClone = std::make_shared<TImpressoPersistent>();
        p->Sessao = std::make_shared<TSessao>(Sessao());
        rpc::Out<std::string> msg;
        rpc::Out<std::int32_t> pVenda, pPassagem;
        rtl::Variant pacote = v.pacote;
        if (!vendas.ConfirmarPassagem_v3(pacote, json::Marshal(p), msg, pVenda, pPassagem, false))
            throw std::runtime_error("ConfirmarPassagem_v3: " + *msg);
    };
    fast(pools[0][0]);
    const std::size_t nFast = bench::Capturar([&] { fast(pools[0][1]); }).size();
    const std::size_t nV3 = bench::Capturar([&] { v3(pools[0][2]); }).size();
    std::printf("%d seat(s): ConfirmarPassagemFast sends %zu statements, ConfirmarPassagem_v3 %zu (%.2f×)\n", lugares,
                nFast, nV3, nFast > 0 ? static_cast<double>(nV3) / static_cast<double>(nFast) : 0.0);
}

// A call that fails is counted and the session goes on with its next sale (never retried): a figure
// with failures beside it is not a clean one.
std::atomic<int> gFalhas{0};
template <class F>
void Contar(F&& chamada)
{
    try {
        chamada();
    } catch (const std::exception& e) {
        if (gFalhas++ == 0) std::fprintf(stderr, "failed call: %s\n", e.what());
    }
}

bench::Medida MedirRest(int porta, int sessoes, int chamadas)
{
    struct Estado {
        std::unique_ptr<carga::SessaoHttp> http;
        std::vector<Venda> vendas;
        std::size_t proxima = 0;
    };
    return bench::Medir(
        sessoes, chamadas,
        [porta] {
            return std::make_shared<Estado>(Estado{std::make_unique<carga::SessaoHttp>(porta, "pdvweb", "demo-senha"), TomarPool()});
        },
        [](std::shared_ptr<Estado>& e) { Contar([&] { ChamarRest(*e->http, e->vendas.at(e->proxima++)); }); });
}

bench::Medida MedirDireto(int sessoes, int chamadas)
{
    struct Estado {
        RepeticaoVenda r;
        std::vector<Venda> vendas = TomarPool();
        std::size_t proxima = 0;
    };
    return bench::Medir(
        sessoes, chamadas, [] { return std::make_shared<Estado>(); },
        [](std::shared_ptr<Estado>& e) {
            Contar([&] { e->r.Executar(gComandos, TrocaDe(gCapturada, e->vendas.at(e->proxima++))); });
        });
}

int Chamadas()
{
    const char* n = std::getenv("KORVANE_BENCH_CHAMADAS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 16;
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    korvane::test::CarregarVendaDemo();
    ExecRaw("DELETE FROM Seccionamentopdv WHERE Id = 7;"
            " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1');"
            " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaPrecificacaoConexao', 'N'), ('FornecedorSeguroViagem', '1')");
    // The settings the older generations' confirmation reads (570_ConfirmacaoV3.sql).
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/570_ConfirmacaoV3.sql")));
    ExecRaw(kLimpar);
    CriarViagens();
    const char* outros = std::getenv("KORVANE_BENCH_BILHETES");
    CriarOutrosBilhetes(outros ? std::atoi(outros) : 0);
    ExecRaw("UPDATE BPeNumeracao SET UltimoBilhete = " + std::to_string(kPrimeiroBilhete));
    auto servidor = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH);
    std::printf("\n#### A fresh sale closed: ConfirmarPassagemFast + ConfirmarValidarVenda over REST beside the captured "
                "statements replayed directly\n\n3 rounds, the sides in turn; medians. Sales made before the clock.\n\n");
    std::printf("| seats | side | sessions | p50 ms | p99 ms | calls/s | statements a call (sent / with routines) "
                "| p50 vs replay | calls/s vs replay | failed |\n|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const int lugares : {1, 4}) {
        CompararGeracoes(lugares);
        Capturar(lugares);
        for (const int sessoes : {1, 16}) {
            const int chamadas = sessoes == 1 ? Chamadas() : std::max(2, Chamadas() / 4);
            std::vector<bench::Medida> rest, direto;
            int falhasRest = 0, falhasDireto = 0;
            for (int r = 0; r < 3; ++r) {
                gPools = FazerVendas(sessoes, chamadas + 1, lugares);
                gProximoPool = 0;
                gFalhas = 0;
                rest.push_back(MedirRest(servidor->HttpPort, sessoes, chamadas));
                falhasRest += gFalhas;
                gPools = FazerVendas(sessoes, chamadas + 1, lugares);
                gProximoPool = 0;
                gFalhas = 0;
                direto.push_back(MedirDireto(sessoes, chamadas));
                // The replay writes its tickets on the captured sale's seat numbers: its trips are not
                // sold again.
                for (int d : gViagens.emUso) gViagens.proxima[d] = kPoltronas.size();
                falhasDireto += gFalhas;
            }
            const bench::Medida mr = bench::Mediana(rest), md = bench::Mediana(direto);
            struct Linha {
                const char* nome;
                bench::Medida m;
                int falhas;
            };
            for (const Linha& l : {Linha{"REST", mr, falhasRest}, Linha{"replay", md, falhasDireto}})
                std::printf("| %d | %s | %d | %.2f | %.2f | %.1f | %.1f / %.1f | %.2f× | %.0f%% | %d |\n", lugares, l.nome, sessoes,
                            l.m.p50 / 1000, l.m.p99 / 1000, l.m.porSegundo, l.m.enviados, l.m.comRotinas,
                            md.p50 > 0 ? l.m.p50 / md.p50 : 0.0, md.porSegundo > 0 ? 100 * l.m.porSegundo / md.porSegundo : 0.0,
                            l.falhas);
            std::fflush(stdout);
        }
    }
    servidor.reset();
    ExecRaw(kLimpar);
    return 0;
}
