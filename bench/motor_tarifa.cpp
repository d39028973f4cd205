// The fare engine (TSMPrecificacao.BuscarTarifaDescontoV1) on the demo rows, beside the statements one
// call issues, captured once by the data-access layer's trace (parameter reads included) and replayed
// directly through Connector/C prepared statements with the same binds, on one session and on 16:
//   Propria46  the own rule of trip 121 for the whole 46-seat trip (60 % of the seats sold over several
//              legs, a percentage on every seat, three seat spaces);
//   Propria1   the same trip for seat 17;
//   Desconto   the discount path of trip 50002 (a rule of 10 % and four per-seat discounts);
//   VedidIrir  the outside path of tomorrow's 22:00 trip, the local fake of the service answering at once;
//              the direct side also sends the request the engine sent to the fake (captured by the
//              fake, sent again through the same REST client routine), so both sides pay the call.
// Every call of the engine is checked against the answer of the first one (the same request priced
// alone), so the 16-session runs also show that concurrent sessions get the answers each gets alone.
// Each case at 1 and 16 sessions, 3 interleaved rounds, medians (bench/Comparacao.h): p50/p99 of a
// call, calls a second and statements a call from the database's counters.
// MOTOR_SQL=1 lists the captured statements. Needs the test database with the demo rows (scripts/db
// load, then scripts/db seed) and
// KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD.
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/Comparacao.h"
#include "common/uRest.h"
#include "common/uTipo/Tarifa.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "tests/fakes/FakePrecificacao.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// An amount as decimal text with a point and four places (-12.3400).
std::string Texto(rtl::Currency v)
{
    const std::int64_t r = v.Raw();
    const std::uint64_t a = r < 0 ? 0 - static_cast<std::uint64_t>(r) : static_cast<std::uint64_t>(r);
    std::string frac = std::to_string(a % 10000);
    return (r < 0 ? "-" : "") + std::to_string(a / 10000) + "." + std::string(4 - frac.size(), '0') + frac;
}

enum Caso { Propria46, Propria1, Desconto, VedidIrir, kCasos };
const char* const kNomes[] = {"Propria46", "Propria1", "Desconto", "VedidIrir"};

std::shared_ptr<TTarifaV1> Pedido(Caso caso)
{
    auto t = std::make_shared<TTarifaV1>();
    const rtl::TDateTime hoje = rtl::Date();
    int dias = 2, horario = 1, viagem = 121;
    const char* categoria = "06";
    rtl::TDateTime hora = rtl::EncodeTime(8, 0, 0, 0);
    if (caso == Desconto) {
        dias = 1, horario = 50001, viagem = 50002, categoria = "01";
        hora = rtl::EncodeTime(14, 0, 0, 0);
    } else if (caso == VedidIrir) {
        dias = 1, horario = 2, viagem = 112, categoria = "02";
        hora = rtl::EncodeTime(22, 0, 0, 0);
    }
    t->SetLinha_Id(1);
    t->SetLinha_Codigo("1001");
    t->SetHorario_Id(horario);
    t->SetViagem_Id(viagem);
    t->SetAgencia_Id(2);
    t->SetOrigem_Codigo("0002");
    t->SetDestino_Codigo("0005");
    t->SetEmbarque_Codigo("0002");
    t->SetDesembarque_Codigo("0005");
    t->SetCategoria_Codigo(categoria);
    t->SetDataOperacao(hoje);
    t->SetDataVenda(rtl::TDateTime(hoje.Value + rtl::EncodeTime(9, 0, 0, 0).Value));
    t->SetDataViagem(rtl::IncDay(hoje, dias));
    t->SetDataSaida(rtl::IncDay(hoje, dias));
    t->SetHoraSaida(hora);
    t->SetHorario_Sentido("Ida");
    t->SetBuscarLinhaEstadual(true);
    t->SeteCalcularBeneficios(true);
    t->SetTipoAproveitamento("mlAprovBom");
    t->SetPoltrona(caso == Propria1 ? 17 : 0);
    std::string deck;
    for (int p = 1; p <= 46; ++p) deck += (p < 10 ? "0" : "") + std::to_string(p) + (p < 46 ? "\n" : "");
    t->SetListaPoltronasAndar1(deck);
    t->Sessao()->Seccionamento_Id = 2;
    t->Sessao()->Seccionamento_Codigo = "0002";
    return t;
}

// What a call answers, compared between calls.
std::string Resposta(const TTarifaV1& t)
{
    return Texto(t.Tarifa()) + "|" + Texto(t.TarifaPagar()) + "|" + Texto(t.TarifaCalculada()->TarifaGravar()) +
           "|" + Texto(t.TarifaMenorPreco()) + "|" + t.ListaTarifaPoltrona() + "|" + t.DescontoPoltrona() + "|" +
           t.ListaAcrescimoDescontoPoltronaPrecificacao() + "|" + t.ListaPoltrona() + "|" + t.ListaTarifaCategoria();
}

std::string gEsperada[kCasos];

std::vector<bench::Comando> gComandos[kCasos];

// The request the engine sent to the outside service in the captured call (VedidIrir only).
struct PedidoExterno {
    std::string url;
    TArrayParamRequest parametros;
};
std::optional<PedidoExterno> gExterno[kCasos];

// ---- The sides ------------------------------------------------------------------------------------

std::function<bool()> AbrirMotor(Caso caso, int sessao)
{
    auto s = std::make_shared<korvane::test::SessaoDeTeste>("bench-motor-" + std::to_string(sessao));
    auto modulo = std::make_shared<TSMPrecificacao>();
    return [s, modulo, caso] {
        auto t = Pedido(caso);
        if (!modulo->BuscarTarifaDescontoV1(t, true)) throw std::runtime_error(t->MsgErro());
        return Resposta(*t) == gEsperada[caso];
    };
}

std::function<bool()> AbrirDireto(Caso caso)
{
    struct Estado {
        bench::Repeticao r;
        std::vector<bench::Comando> comandos;
    };
    auto e = std::make_shared<Estado>();
    e->comandos = gComandos[caso];
    return [e, caso] {
        e->r.Executar(e->comandos);
        if (const auto& x = gExterno[caso]) {
            TOpcoesRequisicaoRest opcoes;
            opcoes.TimeoutMs = 0;
            opcoes.ConnectTimeoutMs = 60000;
            opcoes.ReadTimeoutMs = 60000;
            opcoes.SomenteTls12 = true;
            auto resposta = ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET, x->url, x->parametros, "", opcoes);
            return resposta->StatusCode == 200 && !resposta->Content.empty();
        }
        return true;
    };
}

// Prices each case once alone with the trace on: the expected answer and the statements.
void Capturar(const fakes::FakePrecificacao& fake)
{
    korvane::test::SessaoDeTeste sessao("bench-motor-captura");
    TSMPrecificacao modulo;
    for (int c = 0; c < kCasos; ++c) {
        auto aquecer = Pedido(static_cast<Caso>(c));
        modulo.BuscarTarifaDescontoV1(aquecer, true); // statements prepared, connections open
        auto t = Pedido(static_cast<Caso>(c));
        bool ok = false;
        const std::size_t antes = fake.Pedidos().size();
        gComandos[c] = bench::Capturar([&] { ok = modulo.BuscarTarifaDescontoV1(t, true); });
        if (!ok) throw std::runtime_error(std::string(kNomes[c]) + ": " + t->MsgErro());
        const auto pedidos = fake.Pedidos();
        if (pedidos.size() > antes) {
            // Sent again as the engine sent it: the same address, query in the same order, content type.
            const auto& p = pedidos.back();
            PedidoExterno x;
            x.url = fake.UrlBase() + (p.Caminho.starts_with("/") ? p.Caminho.substr(1) : p.Caminho);
            for (const auto& [nome, valor] : p.Query) AdicionarParametroRequisicao(x.parametros, nome, valor, true, rpGETorPOST);
            AdicionarParametroRequisicao(x.parametros, "Content-Type", "application/json; charset=utf-8", false,
                                         rpHTTPHEADER);
            gExterno[c] = std::move(x);
        }
        gEsperada[c] = Resposta(*t);
        if (std::getenv("MOTOR_SQL"))
            for (const bench::Comando& k : gComandos[c]) std::fprintf(stderr, "  %s\n", k.sql.substr(0, 110).c_str());
        std::printf("%-10s %zu statements; TarifaPagar %s, TarifaGravar %s, seats listed %zu\n", kNomes[c],
                    gComandos[c].size(), Texto(t->TarifaPagar()).c_str(),
                    Texto(t->TarifaCalculada()->TarifaGravar()).c_str(),
                    static_cast<std::size_t>(std::count(gEsperada[c].begin(), gEsperada[c].end(), ';')));
    }
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    if (korvane::test::ScalarRaw("SELECT COUNT(*) FROM Precificacao.Precificacao WHERE Id = 50") != "1") {
        std::fprintf(stderr, "the demo rows are missing: scripts/db load, then scripts/db seed\n");
        return 1;
    }
    fakes::FakePrecificacao fake;
    fake.ResponderPrecos({{"Convencional", "139,90"}, {"Espaço Confort", "149,90"}});
    const std::string url = korvane::test::ScalarRaw("SELECT Valor FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL'");
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(fake.UrlBase()) +
                           " WHERE Nome = 'PrecificacaoVedidIrirURL'");
    Capturar(fake);
    bool ok = true;
    for (int c = 0; c < kCasos; ++c) {
        const Caso caso = static_cast<Caso>(c);
        ok = bench::Comparar(std::string("Fare engine, ") + kNomes[c] + ": the captured statements" +
                                 (gExterno[c] ? " and the outside call" : "") + " directly, and the engine in process",
                             {{"direct", [caso](int) { return AbrirDireto(caso); }},
                              {"engine", [caso](int s) { return AbrirMotor(caso, s); }}}) &&
             ok;
    }
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(url) +
                           " WHERE Nome = 'PrecificacaoVedidIrirURL'");
    return ok ? 0 : 1;
}
