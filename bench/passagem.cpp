// Seats written as reservations: TSMPassagem.Executar of four priced seats of the demo line's 08:00
// trip (schedule 1, the 46-seat double deck), each seat with the lock its marking took, beside the very
// statements the call runs, replayed directly through Connector/C in one transaction and in the same
// order (bench/ReproducaoChamada.h). The module is called in process, at 1 and 16 sessions, three
// rounds interleaved, medians (bench/Rodadas.h), with the statements a call costs on each side from the
// database's counters. UMA_SESSAO=1 runs the one-session stretches alone, SO_MODULO=1 or SO_DIRETO=1 one
// side alone, BENCH_RASTRO=1 lists the statements.
//
// A trip has eight groups of four free seats (the schedule's quotas, special seats and driver bed left
// out); call i of a side takes group i mod 8 of its side's trip i div 8, so the sessions of a stretch
// reserve different seats of the same trip at once. Each side has trips of its own (clones of the demo
// trip on later days). The replay's plan comes from two captured calls on the same seat group of two
// days; each replayed call then puts in its own trip day and seats, besides its own lock ids and ticket
// numbers (the call's own values, found by the replay's planner).
//
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD) with the demo sale's world,
// which it loads. Written and removed: Viagem 9970010 to 9976199 (with their items and vehicles), the
// locks from 197000000 (direct side) and 198000000 (module side), the reservations of model "BNC".
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/ReproducaoChamada.h"
#include "bench/Rodadas.h"
#include "common/uCLPassagem.h"
#include "modules/passagem/uSMPassagem.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/RegistroReserva.h"
#include "tests/support/TestEnv.h"
#include "tests/support/VendaDemo.h"

#include <mysql.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kChamadas = 24000;  // calls a side may make
constexpr int kGrupos = 8;        // groups of four seats of a trip
constexpr long long kDireto = 197000000, kModulo = 198000000;
constexpr int kViagem = 9970000;  // trip of day d (from today): kViagem + d
constexpr int kDiaDireto = 10, kDiaModulo = kDiaDireto + kChamadas / kGrupos + 10;
constexpr int kDiaCaptura = kDiaModulo + kChamadas / kGrupos + 10; // three more days for the captured calls
constexpr int kUltimoDia = kDiaCaptura + 3;
constexpr int kGrupoCaptura = kGrupos - 1;

// The free seats of a trip of schedule 1, by group: seats 3 to 6 and 13 to 16 are special, 9 to 11
// quotas, 12 the driver's bed.
constexpr std::array<std::array<int, 4>, kGrupos> kAssentos{{{1, 2, 7, 8},
                                                            {17, 18, 19, 20},
                                                            {21, 22, 23, 24},
                                                            {25, 26, 27, 28},
                                                            {29, 30, 31, 32},
                                                            {33, 34, 35, 36},
                                                            {37, 38, 39, 40},
                                                            {41, 42, 43, 44}}};

std::string N(long long v) { return std::to_string(v); }

const std::string kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '00001' AND CMOD = '       BNC';"
    " DELETE FROM MyOrb.Desconto WHERE Id IN (SELECT Desconto_Id FROM MyOrb.DescontoItem WHERE TRIM(Modelo) = 'BNC');"
    " DELETE FROM MyOrb.DescontoItem WHERE TRIM(Modelo) = 'BNC';"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '00001' AND Modelo = '       BNC';"
    " DELETE FROM MyOrb.MSGPA90 WHERE Id >= 197000000;"
    " DELETE FROM ViagemVeiculo WHERE ViagemItem_Id BETWEEN " + N(kViagem * 10LL) + " AND " + N(kViagem * 10LL + 99999) + ";"
    " DELETE FROM ViagemItem WHERE Viagem_Id BETWEEN " + N(kViagem) + " AND " + N(kViagem + 9999) + ";"
    " DELETE FROM Viagem WHERE Id BETWEEN " + N(kViagem) + " AND " + N(kViagem + 9999);

// The seat of row k of group g, as a derived table (g, k, seat).
std::string TabelaAssentos()
{
    std::string s;
    for (int g = 0; g < kGrupos; ++g)
        for (int k = 0; k < 4; ++k)
            s += std::string(s.empty() ? "SELECT " : " UNION ALL SELECT ") + N(g) + " AS g, " + N(k) + " AS k, " +
                 N(kAssentos[g][k]) + " AS p";
    return "(" + s + ")";
}

// The locks of calls `primeira` .. `primeira + n - 1` of a side (base B, first day d0): lock B + 4i + k
// for seat k of group i mod 8 on day d0 + i div 8, taken now by the seller of the packets.
std::string Travas(long long base, int primeira, int n, int dia0)
{
    return "INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodOrig, CodDes, CodEmb,"
           " Desemb, Poltrona, dGrav, cHoraGr) SELECT " + N(base) + " + 4 * s.seq + a.k, '0002', 'SAT601', '1001',"
           " CURRENT_DATE + INTERVAL (" + N(dia0) + " + s.seq DIV " + N(kGrupos) + ") DAY, '08:00', '1', '0002', '0005',"
           " '0002', '0005', a.p, CURRENT_DATE, CURRENT_TIME FROM seq_" + N(primeira) + "_to_" + N(primeira + n - 1) +
           " s JOIN " + TabelaAssentos() + " a ON a.g = s.seq MOD " + N(kGrupos);
}

// Trips of schedule 1 on the days of both sides and of the captures, as the demo's own later trips.
std::string Mundo()
{
    return "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado)"
           " SELECT " + N(kViagem) + " + d.seq, 1, CURRENT_DATE + INTERVAL d.seq DAY, '08:00:00', 'Normal', 1, 1, 1"
           " FROM seq_" + N(kDiaDireto) + "_to_" + N(kUltimoDia) + " d;"
           " INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)"
           " SELECT v.Id * 10 + i.Id - 10, v.Id, i.ComplementoRota_Id, i.TempoTotal, 1"
           " FROM Viagem v JOIN HorarioItem i ON i.Horario_Id = 1 WHERE v.Id BETWEEN " + N(kViagem) + " AND " +
           N(kViagem + 9999) + ";"
           " INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) SELECT Id * 10 + 1, Id * 10 + 1, 1 FROM Viagem"
           " WHERE Id BETWEEN " + N(kViagem) + " AND " + N(kViagem + 9999) + ";" +
           Travas(kDireto, 0, kChamadas, kDiaDireto) + ";" + Travas(kModulo, 0, kChamadas, kDiaModulo) + ";" +
           // The captured calls (warm-up and two) use group 7 of three days of their own, after the pool.
           "INSERT INTO MyOrb.MSGPA90 (Id, Agencia, Agente, CodLin, Saida, HorInic, Sentido, CodOrig, CodDes, CodEmb,"
           " Desemb, Poltrona, dGrav, cHoraGr) SELECT " + N(kModulo + 4LL * kChamadas) + " + 4 * s.seq + a.k, '0002',"
           " 'SAT601', '1001', CURRENT_DATE + INTERVAL (" + N(kDiaCaptura) + " + s.seq) DAY, '08:00', '1', '0002',"
           " '0005', '0002', '0005', a.p, CURRENT_DATE, CURRENT_TIME FROM seq_0_to_2 s JOIN " + TabelaAssentos() +
           " a ON a.g = " + N(kGrupoCaptura);
}

rtl::TDateTime Partida(int dia)
{
    return rtl::TDateTime(rtl::IncDay(rtl::Date(), dia).Value + rtl::EncodeTime(8, 0, 0, 0).Value);
}

// The four priced seats of group g on day `dia`: locks and ticket numbers p .. p + 3.
rtl::Variant Pacote(long long p, int dia, int g)
{
    korvane::test::OpcoesPacotePassagem opcoes;
    opcoes.Mais = {{"MotivoViagem_Id", data::ftInteger}};
    data::TClientDataSet cds;
    cds.SetData(korvane::test::PacotePassagemBytes(opcoes));
    for (int k = 0; k < 4; ++k) {
        cds.Append();
        auto f = [&cds](const char* nome, const rtl::Variant& v) { cds.FieldByName(nome).SetValue(v); };
        f("Poltrona", kAssentos[g][k]);
        f("Semaforo_Id", static_cast<std::int32_t>(p + k));
        f("Viagem_Id", kViagem + dia);
        f("Linha_Codigo", "1001");
        f("Linha_Descricao", "São Paulo x Belo Horizonte");
        f("Sentido", "Ida");
        f("Origem_Codigo", "0002");
        f("Destino_Codigo", "0005");
        f("Embarque_Codigo", "0002");
        f("Desembarque_Codigo", "0005");
        f("Categoria_Codigo", "06");
        f("DataHoraSaida", Partida(dia));
        f("DataHoraViagem", Partida(dia));
        f("Empresa_Codigo", "00001");
        f("MotivoViagem_Id", 3);
        f("Bilhete_Empresa", "00001");
        f("Bilhete_Modelo", "BNC");
        f("Bilhete_Serie", "1");
        f("Bilhete_Numero", static_cast<std::int32_t>(p + k));
        f("TarifaGravar", rtl::Currency(172.77));
        f("Seguro", rtl::Currency());
        f("TaxaEmbarque", rtl::Currency(5.25));
        f("Adicional", rtl::Currency());
        f("Passageiro_Nome", "PASSAGEIRO " + N(p + k));
        f("Passageiro_CPF", "660.154.328-45");
        f("Passageiro_RG", "66.015.432-8");
        f("Passageiro_Telefone", "11 98888-1234");
        f("DescontoRecurso", rtl::Currency(10));
        f("DescontoEfetivo", rtl::Currency());
        f("DescontoAutorizado", rtl::Currency());
        f("DescontoLimite", rtl::Currency());
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// The next call of a side; a pool used up ends the run rather than reserve a seat twice.
std::atomic<int> gDireto{0}, gModulo{0};
int Proximo(std::atomic<int>& contador)
{
    const int n = contador.fetch_add(1);
    if (n >= kChamadas) throw std::runtime_error("the pool of seats is used up");
    return n;
}

struct Cliente {
    korvane::test::SessaoDeTeste sessao;
    TSMPassagem modulo;
    explicit Cliente(int k) : sessao("passagem" + N(k)) {}
    void Reservar(long long p, int dia, int g) { modulo.Executar(Pacote(p, dia, g), korvane::test::RegistroReserva()); }
};

// ---- The replay's own trip day and seats ------------------------------------------------------------

// Where the captured call's trip day and seats stand in the plan: a date (or date-time) of the trip's
// day, a seat number, a seat as two-digit text.
struct Ponto {
    std::size_t passo, bind;
    enum { Data, Assento, AssentoTexto } tipo;
    int k = 0;
};

std::string Dois(int v) { return v < 10 ? "0" + N(v) : N(v); }

std::vector<Ponto> Pontos(const std::vector<bench::reproducao::Passo>& passos, int diaCapturado)
{
    const rtl::TDateTime dia = Partida(diaCapturado);
    int ano = 0, mes = 0, d = 0;
    rtl::DecodeDate(dia, ano, mes, d);
    std::vector<Ponto> pontos;
    for (std::size_t i = 0; i < passos.size(); ++i)
        for (std::size_t j = 0; j < passos[i].comando.binds.size(); ++j) {
            const bench::Bind& b = passos[i].comando.binds[j];
            if (passos[i].valores[j].fonte != bench::reproducao::Fonte::Capturado) continue;
            if (b.tipo == MYSQL_TYPE_DATE || b.tipo == MYSQL_TYPE_DATETIME) {
                MYSQL_TIME t;
                std::memcpy(&t, b.dados.data(), sizeof t);
                if (static_cast<int>(t.year) == ano && static_cast<int>(t.month) == mes && static_cast<int>(t.day) == d)
                    pontos.push_back({i, j, Ponto::Data});
                continue;
            }
            for (int k = 0; k < 4; ++k) {
                const int assento = kAssentos[kGrupoCaptura][k];
                if (bench::Inteiro(b) && bench::LerInteiro(b) == assento) pontos.push_back({i, j, Ponto::Assento, k});
                else if (!bench::Inteiro(b) && bench::Texto(b) == Dois(assento))
                    pontos.push_back({i, j, Ponto::AssentoTexto, k});
            }
        }
    return pontos;
}

// The plan changed to the trip day `dia` and seat group g.
void Ajustar(std::vector<bench::reproducao::Passo>& passos, const std::vector<Ponto>& pontos, int dia, int g)
{
    int ano = 0, mes = 0, d = 0;
    rtl::DecodeDate(Partida(dia), ano, mes, d);
    for (const Ponto& x : pontos) {
        bench::Bind& b = passos[x.passo].comando.binds[x.bind];
        if (x.tipo == Ponto::Data) {
            MYSQL_TIME t;
            std::memcpy(&t, b.dados.data(), sizeof t);
            t.year = static_cast<unsigned>(ano), t.month = static_cast<unsigned>(mes), t.day = static_cast<unsigned>(d);
            std::memcpy(b.dados.data(), &t, sizeof t);
        } else if (x.tipo == Ponto::Assento) {
            const int assento = kAssentos[g][x.k];
            if (b.tipo == MYSQL_TYPE_TINY) b.dados[0] = static_cast<char>(assento);
            else if (b.tipo == MYSQL_TYPE_SHORT) {
                const auto v = static_cast<std::int16_t>(assento);
                std::memcpy(b.dados.data(), &v, 2);
            } else bench::GravarInteiro(b, assento);
        } else {
            bench::reproducao::GravarTexto(b, Dois(kAssentos[g][x.k]));
        }
    }
}

// One bare connection replaying the plan, on a copy of its own that each call changes.
struct ClienteDireto {
    std::vector<bench::reproducao::Passo> plano;
    std::unique_ptr<bench::reproducao::Reproducao> r;
};

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    korvane::test::ServicoDeTeste();
    korvane::test::CarregarVendaDemo();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(Mundo());
    const auto troca = [](const std::string& s, long long de, long long para) {
        return bench::reproducao::TrocarIds(s, de, para, 4);
    };

    // Three calls on group 7 of the capture days: one to open connections and read settings, two captured.
    auto passos = std::make_shared<std::vector<bench::reproducao::Passo>>();
    std::vector<Ponto> pontos;
    const long long p0 = kModulo + 4LL * kChamadas;
    {
        Cliente c(99);
        c.Reservar(p0, kDiaCaptura, kGrupoCaptura);
        bench::reproducao::Chamada x, y;
        x.p = p0 + 4;
        x.comandos = bench::Capturar([&] { c.Reservar(x.p, kDiaCaptura + 1, kGrupoCaptura); });
        y.p = p0 + 8;
        y.comandos = bench::Capturar([&] { c.Reservar(y.p, kDiaCaptura + 2, kGrupoCaptura); });
        *passos = bench::reproducao::Planejar(x, y, 4, troca);
        pontos = Pontos(*passos, kDiaCaptura + 1);
        std::printf("one call of 4 seats: %zu statements (and START TRANSACTION, COMMIT), %d of their values its own,"
                    " %zu the trip's day or a seat\n",
                    passos->size(), bench::reproducao::Trocados(*passos), pontos.size());
        if (std::getenv("BENCH_RASTRO"))
            for (const auto& p : *passos) std::printf("  %s\n", p.comando.sql.c_str());

        // One call of each side alone, counted by the database.
        ClienteDireto d;
        d.plano = *passos;
        d.r = std::make_unique<bench::reproducao::Reproducao>(d.plano, x.p, troca);
        auto direto = [&d, &pontos] {
            const int i = Proximo(gDireto);
            Ajustar(d.plano, pontos, kDiaDireto + i / kGrupos, i % kGrupos);
            d.r->Executar(kDireto + 4LL * i);
        };
        direto();
        bench::ContadorComandos contador;
        bench::Comandos antes = contador.Ler();
        direto();
        const bench::Comandos nDireto = contador.Desde(antes);
        antes = contador.Ler();
        const int i = Proximo(gModulo);
        c.Reservar(kModulo + 4LL * i, kDiaModulo + i / kGrupos, i % kGrupos);
        const bench::Comandos nModulo = contador.Desde(antes);
        std::printf("one call counted by the database: directly %lld sent, %lld with routines; module %lld sent, %lld"
                    " with routines\n",
                    nDireto.questions, nDireto.queries, nModulo.questions, nModulo.queries);
    }

    const bench::Lado direto{"statements directly", [passos, &pontos, troca](int) {
                                 auto d = std::make_shared<ClienteDireto>();
                                 d->plano = *passos;
                                 d->r = std::make_unique<bench::reproducao::Reproducao>(d->plano,
                                                                                         kModulo + 4LL * kChamadas + 4, troca);
                                 return std::function<void()>([d, &pontos] {
                                     const int i = Proximo(gDireto);
                                     Ajustar(d->plano, pontos, kDiaDireto + i / kGrupos, i % kGrupos);
                                     d->r->Executar(kDireto + 4LL * i);
                                 });
                             }};
    const bench::Lado modulo{"module call in process", [](int k) {
                                 auto c = std::make_shared<Cliente>(k);
                                 return std::function<void()>([c] {
                                     const int i = Proximo(gModulo);
                                     c->Reservar(kModulo + 4LL * i, kDiaModulo + i / kGrupos, i % kGrupos);
                                 });
                             }};
    bench::Rodadas rodadas(std::getenv("SO_MODULO")   ? std::vector<bench::Lado>{modulo}
                           : std::getenv("SO_DIRETO") ? std::vector<bench::Lado>{direto}
                                                      : std::vector<bench::Lado>{direto, modulo},
                           std::getenv("UMA_SESSAO") ? std::vector<int>{1} : std::vector<int>{1, 16});
    rodadas.Executar();
    rodadas.Imprimir();
    rodadas.ImprimirRazoes("statements directly", "module call in process", "direct");

    // Each side: its reservations, the trip seats they hold (one each) and the locks its calls released.
    for (const auto& [nome, base, feitas] : {std::tuple<const char*, long long, int>{"directly", kDireto, gDireto.load()},
                                             std::tuple<const char*, long long, int>{"module", kModulo, gModulo.load()}}) {
        const std::string faixa = " BETWEEN LPAD(" + N(base) + ", 10, '0') AND LPAD(" + N(base + 4LL * kChamadas - 1) +
                                  ", 10, '0')";
        std::printf("%s: %d calls, %s\n", nome, std::min(feitas, kChamadas),
                    korvane::test::ScalarRaw(
                        "SELECT CONCAT(COUNT(*), ' reservations on ', COUNT(DISTINCT Saida, Poltrona), ' trip seats, ',"
                        " 4 * " + N(kChamadas) + " - (SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id BETWEEN " + N(base) +
                        " AND " + N(base + 4LL * kChamadas - 1) + "), ' locks released')"
                        " FROM MyOrb.MSGPA50 WHERE Codigo = '00001' AND Modelo = '       BNC' AND Bilhete" + faixa)
                        .c_str());
    }
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
