// The legacy ticket writer: TSMVendas.GravarMSGP50 of a new ticket with its history note, in a
// transaction of the session's write connection, in process, at 1 and 16 sessions, beside the same
// statements run directly through Connector/C prepared statements (start, the 54-column insert, the
// id, the clock, the locked ticket read, the highest note, the counter, the note, commit). Targets:
// at most 1.25 times the direct time at 1 session, at least 80 % of its throughput at 16.
// Also the cost of creating a TSMVendas on the spot (as the BPe and refund modules do for one call),
// bare and with its five owned modules brought up, beside a TSMEvento.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/RatioReporter.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Sets the thread count of the concurrent runs, the suffix that main looks their results up by and
// the number it prints, so the three stay in step when it changes.
constexpr int kSessoes = 16;

// Every ticket a number of its own (the identity is unique).
std::atomic<long long> proximo{1};

// Pads the next counter value to ten digits, so 1 becomes "0000000001". The atomic increment gives
// concurrent benchmark threads different numbers, whichever side they run. The counter starts at 1
// again in every process, so tickets left by an earlier run would collide; main runs kLimpar first
// for that reason.
std::string Numero()
{
    char b[16];
    std::snprintf(b, sizeof b, "%010lld", proximo.fetch_add(1));
    return b;
}

// Builds the ticket for one call of the writer. Its values mirror the map in BM_Direto, so a
// change to one needs the same change in the other. The direct side binds the forms as stored:
// Modelo "BPE" is padded to ten characters and Serie "001" to five, and the single Saida value of
// 2027-03-01 08:00 is split into a date for Saida and a time for HorInic.
TMSGPA50 Bilhete()
{
    TMSGPA50 m;
    m.Codigo = "00001";
    m.Empresa = "00001";
    m.Modelo = "BPE";
    m.Serie = "001";
    m.Bilhete = Numero();
    m.CodLin = m.Linha = "1001";
    m.Sentido = "1";
    m.Venda = m.Hora = rtl::EncodeDateTime(2027, 2, 20, 14, 5, 0, 0);
    m.Saida = m.Viagem = m.HorInic = m.HorPart = rtl::EncodeDateTime(2027, 3, 1, 8, 0, 0, 0);
    m.Poltrona = "07";
    m.CodOrig = m.CodEmb = "0002";
    m.CodDes = m.Desemb = "0005";
    m.Tarifa = rtl::Currency(119.15);
    m.TipoBilh = "01";
    m.SitBilh = "N";
    m.NomePass = "Passageiro";
    m.OpConfir = "1234";
    return m;
}

// Each thread runs this function with a session, a TSMVendas and a connection of its own. They are
// set up before the loop, so the measured time holds only the ticket's construction, the
// transaction and the write.
void BM_GravarMSGP50(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao("bench-msgp50-" + std::to_string(state.thread_index()));
    TSMVendas vendas;
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    THistoricoPassagem h;
    h.Operacao = "Venda";
    h.Seccionamento_Codigo = "0002";
    h.Seccionamento_Nome = "São Paulo";
    h.Usuario_CodigoSAT = "1234";
    h.Usuario_Nome = "Operador";
    h.Texto = "Venda de passagem";
    for (auto _ : bench::Chamadas(state, "BM_GravarMSGP50")) {
        TMSGPA50 m = Bilhete();
        std::int32_t id = 0;
        // The transaction lives for one iteration and is opened on the same connection that is
        // handed to the writer, so the ticket and its note are committed together by Confirmar. An
        // exception from the writer skips Confirmar.
        db::NivelTransacao t(c);
        vendas.GravarMSGP50(m, h, id, c);
        t.Confirmar();
    }
    state.SetItemsProcessed(state.iterations());
}

// The writer's statements with the values it binds.
const char* const kInserir =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha,"
    " Sentido, HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa,"
    " Pedagio, ExcBag, CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, TipLin, NomePass, NumDoc, OrgExp, Desconto, Class,"
    " TipoSI, OpDigit, DataDigit, CodOAg, Hora, NumRmd, SerieRmd, ModRmd, Fone, NumReq, OExpReq, CidOri, Acres,"
    " TipVenda, OperConf, Operador, CatViag, MotViag) VALUES ("
    " :Codigo, :Empresa, :Modelo, :Serie, :Bilhete, :Venda, :Saida, :Viagem, :CodLin, :Linha, :Sentido, :HorInic,"
    " :HorPart, :Categ, :Poltrona, :CodOrig, :CodDes, :CodEmb, :Desemb, :Tarifa, :Seguro, :TaxaEmb, :Balsa, :Pedagio,"
    " :ExcBag, :CodAgExt, :Agencia, :TipoBilh, :SitBilh, :Tipo, :TipLin, :NomePass, :NumDoc, :OrgExp, :Desconto,"
    " :Classe, :TipoSI, :OpDigit, :DataDigit, :CodOAg, :Hora, :NumRmd, :SerieRmd, :ModRmd, :Fone, :NumReq, :OExpReq,"
    " :CidOri, :Acres, :TipVenda, :OperConf, :Operador, :CatViag, :MotViag)";
// FOR UPDATE holds the ticket's row until the commit, so two sessions adding notes to one ticket
// take their order numbers in turn. BM_Direto reads the first four columns by position, so their
// order matters.
const char* const kTicket =
    "SELECT Codigo, Modelo, Serie, Bilhete, HistoricoOrdem FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
// The order is stored as text, and a text maximum would put '9' above '10'. Casting gives the
// numeric one: '9', '10' and 'x' count as 9, 10 and 0, and the result is 10. With no notes the
// result is NULL.
const char* const kMaior =
    "SELECT MAX(CAST(IF(cOrdem REGEXP '^[0-9]+$', cOrdem, '0') AS UNSIGNED)) AS Ordem FROM MyOrb.MSATA63"
    " WHERE cCodigo = :Codigo AND cMod = :Modelo AND cSerie = :Serie AND cBilhet = :Bilhete";
const char* const kAvancar = "UPDATE MyOrb.MSGPA50 SET HistoricoOrdem = :Ordem WHERE Id = :Id";
const char* const kNota = "INSERT INTO MyOrb.MSATA63(cCodigo, cMod, cSerie, cBilhet, cOrdem, mOp)"
                          " VALUES(:Codigo, :Modelo, :Serie, :Bilhete, :Ordem, :Op)";

// Replays the statement sequence on a connection level below the modules, as the baseline for both
// targets. Results the sequence does not need are still fetched, so that the number of round trips
// stays the same.
void BM_Direto(benchmark::State& state)
{
    bench::Direto d;
    const bench::Valor nulo;
    // Keys are the placeholder names of kInserir, not the column names: the column Class is bound
    // as Classe. The map holds 53 of the 54 values; Bilhete is added inside the loop.
    std::map<std::string, bench::Valor> v = {
        {"Codigo", "00001"}, {"Empresa", "00001"}, {"Modelo", "       BPE"}, {"Serie", "  001"},
        {"Venda", "2027-02-20 14:05:00"}, {"Saida", "2027-03-01"}, {"Viagem", "2027-03-01"}, {"CodLin", "1001"},
        {"Linha", "1001"}, {"Sentido", "1"}, {"HorInic", "08:00:00"}, {"HorPart", "08:00:00"}, {"Categ", ""},
        {"Poltrona", "07"}, {"CodOrig", "0002"}, {"CodDes", "0005"}, {"CodEmb", "0002"}, {"Desemb", "0005"},
        {"Tarifa", "119.1500"}, {"Seguro", "0.0000"}, {"TaxaEmb", "0.0000"}, {"Balsa", "0.0000"},
        {"Pedagio", "0.0000"}, {"ExcBag", "0.0000"}, {"CodAgExt", ""}, {"Agencia", nulo}, {"TipoBilh", "01"},
        {"SitBilh", "N"}, {"Tipo", nulo}, {"TipLin", ""}, {"NomePass", "Passageiro"}, {"NumDoc", ""},
        {"OrgExp", ""}, {"Desconto", "0.0000"}, {"Classe", ""}, {"TipoSI", ""}, {"OpDigit", nulo},
        {"DataDigit", nulo}, {"CodOAg", nulo}, {"Hora", "14:05:00"}, {"NumRmd", nulo}, {"SerieRmd", nulo},
        {"ModRmd", nulo}, {"Fone", ""}, {"NumReq", nulo}, {"OExpReq", nulo}, {"CidOri", nulo},
        {"Acres", "0.0000"}, {"TipVenda", "1"}, {"OperConf", "1234"}, {"Operador", ""}, {"CatViag", nulo},
        {"MotViag", 0}};
    // Built once, from the same operation, stop, user and text that BM_GravarMSGP50 puts in h, so
    // formatting the note is not part of the direct time.
    const std::string texto = "Operação.....: Venda\r\nSeccionamento: 0002 - São Paulo\r\nUsuário......: 1234 - "
                              "Operador\r\nData e hora..: 20/02/2027 14:05:00 ( Servidor ) \r\nVenda de passagem";
    for (auto _ : bench::Chamadas(state, "BM_Direto")) {
        v["Bilhete"] = Numero();
        d.Exec("START TRANSACTION");
        d.Run(kInserir, v);
        // LAST_INSERT_ID is kept per connection, so other sessions' inserts cannot change it. It
        // is read right after the ticket's insert, before the note's insert could replace it.
        const std::string id = d.Run("SELECT LAST_INSERT_ID()", {}).at(0).at(0);
        d.Run("SELECT CURRENT_TIMESTAMP AS DATA", {});
        const std::map<std::string, bench::Valor> porId = {{"Id", std::stoi(id)}};
        const bench::Linhas t = d.Run(kTicket, porId);
        // The note is keyed by the identity read back from the row, not by the values bound to the
        // insert. With no row found, at(0) throws and ends the run.
        const std::map<std::string, bench::Valor> ident = {
            {"Codigo", t.at(0).at(0)}, {"Modelo", t.at(0).at(1)}, {"Serie", t.at(0).at(2)}, {"Bilhete", t.at(0).at(3)}};
        // The highest order is read but not used: a ticket just inserted under a fresh number has
        // no notes, so its first is always 1, bound as a number for the ticket's counter and as
        // the text "01" for the note.
        d.Run(kMaior, ident);
        d.Run(kAvancar, {{"Ordem", 1}, {"Id", std::stoi(id)}});
        std::map<std::string, bench::Valor> nota = ident;
        nota["Ordem"] = "01";
        nota["Op"] = texto;
        d.Run(kNota, nota);
        d.Exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations());
}

// Construction and destruction both fall inside the timed loop, while the session is opened once
// outside it.
void BM_TSMVendasNoLocal(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao("bench-vendas-local");
    for (auto _ : state) {
        TSMVendas vendas;
        benchmark::DoNotOptimize(&vendas);
    }
}

void BM_TSMVendasComModulos(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao("bench-vendas-modulos");
    for (auto _ : state) {
        // The getters are called for their effect of bringing the modules up. A new TSMVendas in
        // every iteration makes each call pay for that again, which a shared one would pay only
        // once.
        TSMVendas vendas;
        vendas.SMEvento();
        vendas.SMDesconto();
        vendas.SMTarifa();
        vendas.SMHorario();
        vendas.SMPrincipal();
        benchmark::DoNotOptimize(&vendas);
    }
}

void BM_TSMEvento(benchmark::State& state)
{
    korvane::test::SessaoDeTeste sessao("bench-evento-local");
    for (auto _ : state) {
        TSMEvento evento;
        benchmark::DoNotOptimize(&evento);
    }
}

// Wall time is used because a call mostly waits for the database, and the client's CPU time would
// leave that wait out.
BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_GravarMSGP50)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_Direto)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_GravarMSGP50)->Unit(benchmark::kMicrosecond)->MinTime(3.0)->UseRealTime()->Threads(kSessoes);
BENCHMARK(BM_TSMEvento)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_TSMVendasNoLocal)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_TSMVendasComModulos)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// What the schedule module reads when it is created, so that the owned modules come up.
const char* const kParametros =
    "DELETE FROM Parametro WHERE Nome IN ('HabilitarBuscaTarifaConsultaDeHorario',"
    " 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO');"
    "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'S'),"
    " ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');";
// Matches on the padded Modelo and Serie, as the rows are stored, and removes every ticket and
// note of that series, not just those of this run.
const char* const kLimpar = "DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '00001' AND Modelo = '       BPE' AND Serie = '  001';"
                            "DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '00001' AND cMod = '       BPE' AND cSerie = '  001';";

} // namespace

// The service and the table contents must be ready before the benchmarks run, since the sessions
// and modules they create depend on them. The ratios are computed afterwards from the collected
// times, and the tickets are removed last.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kParametros);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double d1 = reporter.Tempo("BM_Direto"), g1 = reporter.Tempo("BM_GravarMSGP50");
    const std::string n = "/threads:" + std::to_string(kSessoes);
    const double d16 = reporter.Tempo("BM_Direto" + n), g16 = reporter.Tempo("BM_GravarMSGP50" + n);
    // Ratios are printed only when both times are positive, which avoids a division by zero. For
    // example, 500 against 400 microseconds gives 1.25, just within the target.
    if (d1 > 0 && g1 > 0)
        std::printf("GravarMSGP50 / direct, 1 session: %.2f (at most 1.25)\n", g1 / d1);
    if (d16 > 0 && g16 > 0) // real time per call over all sessions: throughput is its inverse
        std::printf("GravarMSGP50, %d sessions: throughput / direct = %.0f%% (at least 80%%)\n", kSessoes,
                    100.0 * d16 / g16);
    ImprimirTempos(reporter, {"BM_Direto", "BM_GravarMSGP50"}, kSessoes);
    const double e = reporter.Tempo("BM_TSMEvento");
    if (e > 0)
        std::printf("TSMVendas on the spot / TSMEvento: %.1f bare, %.1f with its five modules\n",
                    reporter.Tempo("BM_TSMVendasNoLocal") / e, reporter.Tempo("BM_TSMVendasComModulos") / e);
    korvane::test::ExecRaw(kLimpar);
    benchmark::Shutdown();
    return 0;
}
