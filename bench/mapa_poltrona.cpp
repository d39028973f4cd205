// The seat map of a trip as the point of sale loads it (TSMHorarios.CarregarMapaPoltronaOperacaoSimultanea
// over TCP on korvane-servidor, all five packets with the map id and the multiplier), beside the
// statements one call issues, captured once in process by the data-access layer's trace and replayed
// directly through Connector/C prepared statements with the same binds: at 1 and 16 sessions, three
// rounds interleaved, medians (bench/Rodadas.h), with the statements a call costs from the database's
// counters.
//
// The trip is generated here (tests/db/mapapoltrona/OnibusGerado.h, ids 63000..63999) with
// --assentos=N seats (46 unless said): two floors, 8 stops, a bus change, markings of every kind on
// three quarters of the seats, quotas, driver beds, special seats and a 10-seat discount list.
// --binary 'LABEL PATH' (bench/Binarios.h) runs another build's korvane-servidor too, as a side of its
// own, for a before-and-after in one run; the servers' whole answers must be equal byte for byte.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/Binarios.h"
#include "bench/Contagem.h"
#include "bench/RastroSql.h"
#include "bench/Rodadas.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/mapapoltrona/OnibusGerado.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacoteDeJson.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace bj = boost::json;

int gAssentos = 46;
std::vector<bench::Comando> gComandos;

std::string Amanha() { return rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), 1)); }

bj::array Argumentos()
{
    const std::string dia = Amanha() + " 00:00:00.000";
    return {nullptr, nullptr, nullptr, nullptr, nullptr, 0, 63000, dia.c_str(), dia.c_str(), "M001", "M008", "M001",
            true, 0, 0, onibus_gerado::ListaDesconto(gAssentos).c_str()};
}

std::unique_ptr<data::TClientDataSet> Pacote(const bj::value& v) { return e2e::PacoteDeJson(v); }

int Linhas(const bj::value& v)
{
    auto cds = Pacote(v);
    int n = 0;
    for (cds->First(); !cds->Eof(); cds->Next()) ++n;
    return n;
}

// Non-null cells of a floor grid: its seats.
int Poltronas(const bj::value& v)
{
    auto cds = Pacote(v);
    int n = 0;
    for (cds->First(); !cds->Eof(); cds->Next())
        for (int i = 0; i < cds->FieldCount(); ++i) n += !cds->Fields(i).IsNull();
    return n;
}

// The rows each captured statement gives when run directly (the first result set of a CALL).
std::size_t LinhasDiretas(const char* trecho)
{
    for (const auto& c : gComandos)
        if (c.sql.find(trecho) != std::string::npos) {
            bench::Repeticao r;
            std::vector<bench::Comando> um{c};
            return r.Executar(um);
        }
    throw std::runtime_error(std::string("no statement with ") + trecho);
}

// A point-of-sale client of a server; its answer must hold the five packets, the map id and the
// multiplier, each packet as long as the first answer's.
struct ClientePdv {
    explicit ClientePdv(int porta, int k) : tcp(porta)
    {
        const auto r = tcp.Connect(e2e::Pdv("BENCH-" + std::to_string(k), "7"));
        if (!r.as_object().contains("session")) throw std::runtime_error("connect: " + bj::serialize(r));
    }
    bj::array Chamar()
    {
        const auto r = tcp.Execute("TSMHorarios.CarregarMapaPoltronaOperacaoSimultanea", args);
        if (!r.as_object().contains("result")) throw std::runtime_error("answer: " + bj::serialize(r).substr(0, 300));
        return r.at("result").as_array();
    }
    e2e::TcpClient tcp;
    bj::array args = Argumentos();
};

// The first server's whole answer, which every other server's must equal byte for byte.
std::optional<bj::array> gPrimeiraResposta;

// Checks one server's whole answer against the direct side's rows: the seats of both floors are the
// situation rows (the bus of the whole route without the two seats the second bus lacks), the space
// packet has a row per row of the pricing routine, the marking packet at least a row per ticket read;
// and against the first server's answer, every value byte for byte.
std::vector<std::size_t> Conferir(int porta, const char* nome)
{
    ClientePdv c(porta, 99);
    const bj::array r = c.Chamar();
    const bool primeiro = !gPrimeiraResposta;
    if (primeiro) gPrimeiraResposta = r;
    for (std::size_t i = 0; i < std::max(r.size(), gPrimeiraResposta->size()); ++i)
        if (i >= r.size() || i >= gPrimeiraResposta->size() ||
            bj::serialize(r.at(i)) != bj::serialize(gPrimeiraResposta->at(i)))
            throw std::runtime_error(std::string(nome) + ": value " + std::to_string(i) +
                                     " of the answer differs from the first server's");
    if (r.size() != 7) throw std::runtime_error(std::string(nome) + ": " + std::to_string(r.size()) + " values");
    const int assentos = Poltronas(r.at(0)) + Poltronas(r.at(1)), situacoes = Linhas(r.at(3));
    const int marcacoes = Linhas(r.at(2)), espacos = Linhas(r.at(4));
    const std::size_t bilhetes = LinhasDiretas("FROM MyOrb.MSGPA50 Passagem");
    const std::size_t precificacao = LinhasDiretas("Proc_ConsPrecificacaoPoltronaTipo");
    if (assentos != gAssentos - 2 || situacoes != assentos || espacos != static_cast<int>(precificacao) ||
        marcacoes < static_cast<int>(bilhetes) || r.at(5).to_number<int>() != 63000)
        throw std::runtime_error(std::string(nome) + ": seats " + std::to_string(assentos) + ", situations " +
                                 std::to_string(situacoes) + ", spaces " + std::to_string(espacos) + " of " +
                                 std::to_string(precificacao) + ", markings " + std::to_string(marcacoes) +
                                 " of " + std::to_string(bilhetes) + " tickets");
    std::printf("%s: %d seats, %d markings (%zu tickets), %d spaces; packets of", nome, assentos, marcacoes, bilhetes,
                espacos);
    std::vector<std::size_t> tamanhos;
    for (int i = 0; i < 5; ++i) {
        tamanhos.push_back(r.at(static_cast<std::size_t>(i)).as_array().size());
        std::printf(" %zu", tamanhos.back());
    }
    std::printf(" bytes%s\n", primeiro ? "" : ", every value equal to the first server's");
    return tamanhos;
}

bench::Lado LadoServidor(const std::string& nome, const e2e::Servidor& servidor, std::vector<std::size_t> tamanhos)
{
    return {nome,
            [porta = servidor.TcpPort, tamanhos](int k) {
                auto c = std::make_shared<ClientePdv>(porta, k);
                return std::function<void()>([c, tamanhos] {
                    const bj::array r = c->Chamar();
                    for (std::size_t i = 0; i < 5; ++i)
                        if (r.at(i).as_array().size() != tamanhos[i]) throw std::runtime_error("a packet changed size");
                });
            },
            servidor.Process->Pid()};
}

// One call in process with the trace on: the statements.
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-mapa-captura");
    TSMHorarios horarios;
    const std::string desconto = onibus_gerado::ListaDesconto(gAssentos);
    auto chamar = [&] {
        rtl::Variant p1, p2, marcacao, situacao, espaco;
        std::int32_t mapa = 0;
        rpc::Out<std::int32_t> multiplicador;
        const rtl::TDateTime amanha = rtl::IncDay(rtl::Date(), 1);
        horarios.CarregarMapaPoltronaOperacaoSimultanea(p1, p2, marcacao, situacao, espaco, 0, 63000, amanha, amanha,
                                                        "M001", "M008", "M001", true, 0, mapa, desconto, multiplicador);
        if (mapa != 63000) throw std::runtime_error("the generated trip did not load");
    };
    chamar(); // connections open
    gComandos = bench::Capturar(chamar);
    // MAPA_SQL=1 lists the statements, each with the statements it runs in all when run directly
    // (those inside the routines and functions it calls included).
    if (std::getenv("MAPA_SQL")) {
        bench::ContadorComandos contador;
        bench::Repeticao repeticao;
        for (const auto& c : gComandos) {
            std::vector<bench::Comando> um{c};
            const bench::Comandos antes = contador.Ler();
            repeticao.Executar(um);
            std::fprintf(stderr, "  %4lld  %s\n", contador.Desde(antes).queries, c.sql.substr(0, 110).c_str());
        }
    }
    std::printf("one call in process: %zu statements sent\n", gComandos.size());
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> opcoes;
    const std::vector<bench::Binario> binarios = bench::LerBinarios(argc, argv, &opcoes);
    for (const auto& o : opcoes)
        if (o.starts_with("--assentos=")) gAssentos = std::atoi(o.c_str() + 11);
        else {
            std::fprintf(stderr, "usage: bench_mapa_poltrona [--assentos=N] [--binary 'LABEL PATH']...\n");
            return 2;
        }
    if (gAssentos < 8 || gAssentos > 800) {
        std::fprintf(stderr, "--assentos: 8 to 800\n");
        return 2;
    }
    korvane::test::ServicoDeTeste();
    e2e::ResetTables(); // the point-of-sale terminal 7
    korvane::test::ExecRaw(onibus_gerado::kApagar);
    korvane::test::ExecRaw(onibus_gerado::Gerar(gAssentos, "CURRENT_DATE + INTERVAL 1 DAY"));
    Capturar();
    std::printf("bus of %d seats\n", gAssentos);

    auto servidores = bench::IniciarServidores("server", binarios);
    std::vector<bench::Lado> lados;
    lados.push_back(bench::LadoDireto(gComandos));
    for (const auto& s : servidores)
        lados.push_back(LadoServidor(s.rotulo + " over TCP", *s.servidor, Conferir(s.servidor->TcpPort, s.rotulo.c_str())));
    bench::Rodadas rodadas(std::move(lados));
    rodadas.Executar();
    rodadas.Imprimir();
    servidores.clear();
    korvane::test::ExecRaw(onibus_gerado::kApagar);
    return 0;
}
