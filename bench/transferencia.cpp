// A transfer of four tickets (TSMVendas.ConfirmarOperacaoTransferirPassagem) onto seats the point of sale
// marked, fare floor included (a fare of 100.00 and tickets paid 100.00), no BPe event; beside it the very
// statements the call runs, replayed directly through Connector/C in one transaction: captured from two
// calls of the module (bench/RastroSql.h), each value that differs between the two captures is the call's
// own (ticket ids and numbers, locks, seats, departure date) and each replay puts in its own; a text
// that names them (the seat's named lock, the history note) gets them put in. The module is called in
// process at 1 and 16 sessions, three rounds interleaved, medians (bench/Rodadas.h), with the statements
// a call costs on each side from the database's counters.
//
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); it loads the test network of
// tests/db/horario/RedeTeste.h (trip of schedule 1 of line 1001, weekdays 08:00, 0002 x 0005) and writes
// tickets and seat locks 98300000 to 98399999 (the first half for the module, the second for the
// direct side), removed at the end. Call n of a side with base B moves tickets B + 4n .. B + 4n + 3,
// each held by the lock of its own id, onto seats of the weekday departure that the call's global
// index picks (249 calls, 996 seats, a departure).
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Comum.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/db/passe/PasseRede.h"
#include "tests/db/transferencia/TransferenciaDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr long long kModulo = 98300000, kDireto = 98350000;
constexpr int kChamadas = 12500; // calls a side may make (four tickets each)
constexpr int kPorPartida = 249; // calls a departure takes (seats 1 to 996)
const std::string kFaixa = " BETWEEN 98300000 AND 98399999";

const std::string kLimpar = "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00983';"
                            " DELETE FROM MyOrb.MSGPA50 WHERE Id" + kFaixa + ";"
                            " DELETE FROM MyOrb.MSGPA90 WHERE Id" + kFaixa;

// The departure and seat of ticket j of the call of global index g: the g / 249-th weekday from
// Monday 2027-03-08 (a SQL expression of g alike), seats 4 (g % 249) + 1 + j.
rtl::TDateTime Partida(long long g)
{
    const long long k = g / kPorPartida;
    return rtl::TDateTime(rtl::EncodeDate(2027, 3, 8) + static_cast<double>((k / 5) * 7 + k % 5) +
                          rtl::EncodeTime(8, 0, 0, 0));
}
int Poltrona(long long g, int j) { return static_cast<int>((g % kPorPartida) * 4 + 1 + j); }
const char* const kPartidaSql = "'2027-03-08' + INTERVAL ((g DIV 249) DIV 5) * 7 + (g DIV 249) MOD 5 DAY";

std::string Mundo()
{
    // t: ticket id; g: the global index of its call; j: its place in the call.
    const std::string bilhetes = "(SELECT 98300000 + s.seq AS t, s.seq DIV 4 AS g, s.seq MOD 4 AS j FROM seq_0_to_99999 s) b";
    return std::string("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, SitBilh,"
                       " TipoBilh, CodLin, Linha, Sentido, Categ, Saida, HorInic, Viagem, HorPart, CodOrig, CodDes, CodEmb,"
                       " Desemb, Poltrona, Tarifa, TaxaEmb, CodAgExt, Agencia, NomePass)"
                       " SELECT t, '00983', '00983', '       ECF', '    1', LPAD(t, 10, '0'), '2027-02-01', '09:15:00', 'N',"
                       " '01', '1001', '1001', '1', '06', '2027-02-26', '10:00:00', '2027-02-26', '10:00:00', '0002', '0005',"
                       " '0002', '0005', '07', 100.00, 4.50, '0002', '0002', CONCAT('Passageiro ', t) FROM ") +
           bilhetes +
           ";"
           " INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodEmb, Desemb, Poltrona,"
           " dGrav, cHoraGr) SELECT t, '0002', '1234', '1001', " +
           kPartidaSql + ", '08:00', '1', '0002', '0005', (g MOD 249) * 4 + 1 + j, CURRENT_DATE, CURRENT_TIME FROM " +
           bilhetes;
}

std::atomic<int> gModulo{0}, gDireto{0};
long long Proximo(std::atomic<int>& contador)
{
    const int n = contador.fetch_add(1);
    if (n >= kChamadas) throw std::runtime_error("the pool of tickets is used up");
    return n;
}

// What a call names of its own: its four tickets, their locks and seats, and the departure.
struct Proprios {
    long long primeiro = 0; // the first ticket (and lock) id
    long long g = 0;        // the call's global index
};
Proprios DaChamada(long long base, long long n) { return {base + 4 * n, (base - kModulo) / 4 + n}; }

rtl::Variant Pacote(const Proprios& c)
{
    std::vector<transferencia::Valores> linhas;
    const rtl::TDateTime saida = Partida(c.g);
    for (int j = 0; j < 4; ++j)
        linhas.push_back(transferencia::Linha({{"Bilhete_Empresa", "00983"}, {"Bilhete_Modelo", "ECF"},
                                               {"Bilhete_Numero", static_cast<std::int32_t>(c.primeiro + j)},
                                               {"Empresa_Codigo", "00983"}, {"DataHoraSaida", saida},
                                               {"DataHoraViagem", saida}, {"Poltrona", Poltrona(c.g, j)},
                                               {"Semaforo_Id", static_cast<std::int32_t>(c.primeiro + j)}}));
    return transferencia::Pacote(linhas);
}

struct Cliente {
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
    explicit Cliente(int k) : sessao("transferencia" + std::to_string(k)) {}
    void Transferir(const Proprios& c)
    {
        vendas.ConfirmarOperacaoTransferirPassagem(Pacote(c), transferencia::Sessao(), false, false, rtl::TDateTime{},
                                                   rtl::TDateTime(rtl::EncodeDate(2027, 2, 1)), "");
    }
};

// ---- The call's statements, replayed ------------------------------------------------------------------

// The forms in which a call's own values reach its statements, as (captured, replayed) pairs; the longer
// forms first, so that a text names the shorter ones only where they stand alone.
std::vector<std::pair<std::string, std::string>> Formas(const Proprios& de, const Proprios& para)
{
    std::vector<std::pair<std::string, std::string>> f;
    const auto par = [&f](std::string a, std::string b) { f.emplace_back(std::move(a), std::move(b)); };
    for (int j = 0; j < 4; ++j) {
        par(transferencia::Pad(std::to_string(de.primeiro + j), 10, '0'),
            transferencia::Pad(std::to_string(para.primeiro + j), 10, '0'));
        par(std::to_string(de.primeiro + j), std::to_string(para.primeiro + j));
    }
    for (const char* formato : {"yyyymmddhhnn", "yyyy-mm-dd", "dd/mm/yyyy"})
        par(rtl::FormatDateTime(formato, Partida(de.g)), rtl::FormatDateTime(formato, Partida(para.g)));
    for (int j = 0; j < 4; ++j) {
        // The seat as the named lock ends its name (the text's end marked "\x03") and as the history
        // note shows it.
        par("/" + std::to_string(Poltrona(de.g, j)) + "\x03", "/" + std::to_string(Poltrona(para.g, j)) + "\x03");
        const auto duas = [](int p) { return p < 10 ? "0" + std::to_string(p) : std::to_string(p); };
        par("Poltrona.....: " + duas(Poltrona(de.g, j)) + "\r\nSaída em.....: " + rtl::FormatDateTime("dd/mm/yyyy", Partida(de.g)),
            "Poltrona.....: " + duas(Poltrona(para.g, j)) + "\r\nSaída em.....: " + rtl::FormatDateTime("dd/mm/yyyy", Partida(para.g)));
        par(duas(Poltrona(de.g, j)), duas(Poltrona(para.g, j)));
    }
    return f;
}

// The text with every form of call `de` changed for call `para`'s, each occurrence once.
std::string Substituir(const std::string& s, const Proprios& de, const Proprios& para)
{
    std::string r = s + "\x03";
    const auto formas = Formas(de, para);
    for (std::size_t i = 0; i < formas.size(); ++i)
        r = bench::Trocar(r, formas[i].first, "\x01" + std::to_string(i) + "\x02");
    for (std::size_t i = formas.size(); i-- > 0;)
        r = bench::Trocar(r, "\x01" + std::to_string(i) + "\x02", formas[i].second);
    r.pop_back();
    return r;
}

// An integer value of a call's own: its tickets and locks (ids and numbers), its seats.
std::optional<int> Chave(long long v, const Proprios& c)
{
    for (int j = 0; j < 4; ++j) {
        if (v == c.primeiro + j) return j;
        if (v == Poltrona(c.g, j)) return 4 + j;
    }
    return std::nullopt;
}
long long DaChave(int k, const Proprios& c) { return k < 4 ? c.primeiro + k : Poltrona(c.g, k - 4); }

enum class Regra { Manter, Inteiro, Texto, Data };
struct Plano {
    std::vector<bench::Comando> comandos; // the first capture
    std::vector<std::vector<std::pair<Regra, int>>> regras;
    Proprios capturado;
    int desconhecidos = 0; // values that differ and are none of the call's own: the captured one is kept
};

bool EData(const bench::Bind& b)
{
    return b.tipo == MYSQL_TYPE_DATE || b.tipo == MYSQL_TYPE_DATETIME || b.tipo == MYSQL_TYPE_TIMESTAMP;
}
MYSQL_TIME Tempo(const bench::Bind& b)
{
    MYSQL_TIME t{};
    std::memcpy(&t, b.dados.data(), std::min(sizeof t, b.dados.size()));
    return t;
}

Plano Planejar(const std::vector<bench::Comando>& a, const Proprios& pa, const std::vector<bench::Comando>& b,
               const Proprios& pb)
{
    if (a.size() != b.size()) throw std::runtime_error("two calls ran different numbers of statements");
    Plano plano{a, {}, pa, 0};
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].sql != b[i].sql || a[i].binds.size() != b[i].binds.size())
            throw std::runtime_error("two calls ran different statements: " + a[i].sql + " / " + b[i].sql);
        std::vector<std::pair<Regra, int>> r(a[i].binds.size(), {Regra::Manter, 0});
        for (std::size_t j = 0; j < a[i].binds.size(); ++j) {
            const bench::Bind& u = a[i].binds[j];
            const bench::Bind& v = b[i].binds[j];
            if (u.dados == v.dados) continue;
            if (bench::Inteiro(u)) {
                const auto k = Chave(bench::LerInteiro(u), pa);
                if (k && DaChave(*k, pb) == bench::LerInteiro(v)) r[j] = {Regra::Inteiro, *k};
                else ++plano.desconhecidos;
            } else if (EData(u)) {
                const MYSQL_TIME tu = Tempo(u), tv = Tempo(v);
                const auto dia = [](const MYSQL_TIME& t) { return t.year * 10000 + t.month * 100 + t.day; };
                const auto de = [](rtl::TDateTime d) { return std::stoi(rtl::FormatDateTime("yyyymmdd", d)); };
                if (static_cast<int>(dia(tu)) == de(Partida(pa.g)) && static_cast<int>(dia(tv)) == de(Partida(pb.g)))
                    r[j] = {Regra::Data, 0};
                else ++plano.desconhecidos;
            } else if (Substituir(bench::Texto(u), pa, pb) == bench::Texto(v)) {
                r[j] = {Regra::Texto, 0};
            } else {
                ++plano.desconhecidos; // a time of the call's own (a history note's date-time)
                if (std::getenv("BENCH_DIFERENCAS"))
                    std::printf("  kept: %s\n    %s\n    %s\n", a[i].sql.c_str(), bench::Texto(u).c_str(),
                                bench::Texto(v).c_str());
            }
        }
        plano.regras.push_back(std::move(r));
    }
    return plano;
}

// One session's replay: the plan's statements with call c's values, in one transaction at the module's
// level, on one bare connection (bench::Repeticao: each statement prepared once, every result read).
class Reproducao {
public:
    explicit Reproducao(const Plano& plano) : plano_(plano) {}
    void Executar(const Proprios& c)
    {
        std::vector<bench::Comando> comandos;
        comandos.reserve(plano_.comandos.size() + 3);
        comandos.push_back({"SET TRANSACTION ISOLATION LEVEL READ COMMITTED", {}, {}, 0});
        comandos.push_back({"START TRANSACTION", {}, {}, 0});
        for (std::size_t i = 0; i < plano_.comandos.size(); ++i) {
            bench::Comando x = plano_.comandos[i];
            for (std::size_t j = 0; j < x.binds.size(); ++j) {
                const auto [regra, k] = plano_.regras[i][j];
                bench::Bind& b = x.binds[j];
                if (regra == Regra::Inteiro) {
                    bench::GravarInteiro(b, DaChave(k, c));
                } else if (regra == Regra::Texto) {
                    const std::string s = Substituir(bench::Texto(b), plano_.capturado, c);
                    b.dados.assign(s.begin(), s.end());
                    b.tamanho = static_cast<unsigned long>(s.size());
                } else if (regra == Regra::Data) {
                    MYSQL_TIME t = Tempo(b);
                    const rtl::TDateTime d = Partida(c.g);
                    t.year = static_cast<unsigned>(std::stoi(rtl::FormatDateTime("yyyy", d)));
                    t.month = static_cast<unsigned>(std::stoi(rtl::FormatDateTime("m", d)));
                    t.day = static_cast<unsigned>(std::stoi(rtl::FormatDateTime("d", d)));
                    std::memcpy(b.dados.data(), &t, std::min(sizeof t, b.dados.size()));
                }
            }
            comandos.push_back(std::move(x));
        }
        comandos.push_back({"COMMIT", {}, {}, 0});
        r_.Executar(comandos);
    }

private:
    const Plano& plano_;
    bench::Repeticao r_;
};

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(korvane::test::kRede);
    korvane::test::ExecRaw(passetest::kPasse);
    korvane::test::ExecRaw(fastconf::kLimpar);
    korvane::test::ExecRaw(transferencia::kLimpar);
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(Mundo());
    // The statistics of the tables just filled, so that the identity look-up takes its two keys.
    korvane::test::ExecRaw("ANALYZE TABLE MyOrb.MSGPA50, MyOrb.MSGPA90");

    std::unique_ptr<Plano> plano;
    {
        Cliente c(99);
        c.Transferir(DaChamada(kModulo, Proximo(gModulo))); // connections, prepared statements, settings
        // Two captured calls of different departures and seats.
        const Proprios pa = DaChamada(kModulo, Proximo(gModulo));
        const auto a = bench::Capturar([&] { c.Transferir(pa); });
        gModulo += kPorPartida;
        const Proprios pb = DaChamada(kModulo, Proximo(gModulo));
        const auto b = bench::Capturar([&] { c.Transferir(pb); });
        plano = std::make_unique<Plano>(Planejar(a, pa, b, pb));
        int proprios = 0;
        for (const auto& r : plano->regras)
            for (const auto& [regra, k] : r) proprios += regra != Regra::Manter;
        std::printf("one call: %zu statements (and the transaction's), %d of their values its own, %d other values"
                    " that differ kept as captured\n",
                    plano->comandos.size(), proprios, plano->desconhecidos);
        if (std::getenv("BENCH_RASTRO"))
            for (const auto& x : plano->comandos) std::printf("  %s\n", x.sql.c_str());
        Reproducao r(*plano);
        r.Executar(DaChamada(kDireto, Proximo(gDireto)));
        bench::ContadorComandos contador;
        bench::Comandos antes = contador.Ler();
        r.Executar(DaChamada(kDireto, Proximo(gDireto)));
        const bench::Comandos direto = contador.Desde(antes);
        antes = contador.Ler();
        c.Transferir(DaChamada(kModulo, Proximo(gModulo)));
        const bench::Comandos modulo = contador.Desde(antes);
        std::printf("one call counted by the database: directly %lld sent, %lld with routines; module %lld sent, %lld"
                    " with routines\n",
                    direto.questions, direto.queries, modulo.questions, modulo.queries);
    }
    const bench::Lado direto{"statements directly", [&](int) {
                                 auto r = std::make_shared<Reproducao>(*plano);
                                 return std::function<void()>(
                                     [r] { r->Executar(DaChamada(kDireto, Proximo(gDireto))); });
                             }};
    const bench::Lado modulo{"module call in process", [](int k) {
                                 auto c = std::make_shared<Cliente>(k);
                                 return std::function<void()>(
                                     [c] { c->Transferir(DaChamada(kModulo, Proximo(gModulo))); });
                             }};
    bench::Rodadas rodadas({direto, modulo}, std::getenv("UMA_SESSAO") ? std::vector<int>{1} : std::vector<int>{1, 16});
    rodadas.Executar();
    rodadas.Imprimir();
    rodadas.ImprimirRazoes("statements directly", "module call in process", "direct");
    std::printf("%s\n", korvane::test::ScalarRaw(
                            "SELECT CONCAT(SUM(Id < 98350000 AND Saida >= '2027-03-08'), ' tickets moved by the module, ',"
                            " SUM(Id >= 98350000 AND Saida >= '2027-03-08'), ' directly, ',"
                            " (SELECT COUNT(*) FROM MyOrb.MSGPA50 a JOIN MyOrb.MSGPA50 b ON b.CodLin = a.CodLin"
                            "   AND b.Saida = a.Saida AND b.HorInic = a.HorInic AND b.Sentido = a.Sentido AND b.Id > a.Id"
                            "   AND b.Poltrona = a.Poltrona AND b.Id" + kFaixa + " WHERE a.Id" + kFaixa +
                            " AND a.Saida >= '2027-03-08' AND a.Id < 98350000 AND b.Id < 98350000), ' seats twice')"
                            " FROM MyOrb.MSGPA50 WHERE Id" + kFaixa)
                            .c_str());
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
