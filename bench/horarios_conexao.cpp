// The connection search (TSMHorarios.CarregarHorariosConexao_V2, the first generation
// CarregarHorariosConexao and the list of legs CarregarListaHorariosConexao) served by
// korvane-servidor over REST, beside the statements one call issues, captured once in process by the
// bench-only statement trace and replayed directly through Connector/C with the same binds; with
// KORVANE_SERVIDOR_ANTIGO naming another build, that one in the same run. Cases: the second
// generation on connections of 2, 4 and 8 legs on lines of 5, 20 and 80 trips a day, the first
// generation and the list on 2 and 8 legs of the lines of 5 and 80 trips, on the generated network
// (bench/GeradorRede.h). Printed: time at 1 and 16 sessions, the ratio to the direct statements,
// and the statements a call and a leg ("trip") from the database's own counters. KORVANE_BENCH_SQL=1
// lists each case's captured statements.
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces the
// tables it writes.
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/LadoALado.h"
#include "common/uTipo/Comum.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/json/Transfer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {

const int kLegs[] = {2, 4, 8};
const int kViagens[] = {5, 20, 80};

enum class Metodo { V2, V1, Lista };

struct Caso {
    Metodo metodo;
    int legs, viagens, conexao;
    std::string origem, destino;
    std::vector<bench::Comando> comandos;
    std::size_t linhas = 0;
};
std::vector<Caso> gCasos;

std::shared_ptr<TSessao> Sessao() { return bench::SessaoDaBusca(); }

const char* Nome(Metodo m) { return m == Metodo::V2 ? "v2" : m == Metodo::V1 ? "v1" : "list"; }

std::string Alvo(const Caso& c)
{
    const std::string trechos = std::to_string(c.conexao) + "/" + c.origem + "/" + c.destino + "/" + c.origem + "/" + c.destino;
    if (c.metodo == Metodo::V1)
        return "/datasnap/rest/TSMHorarios/CarregarHorariosConexao/" + trechos + "/B000/null";
    if (c.metodo == Metodo::Lista)
        return "/datasnap/rest/TSMHorarios/CarregarListaHorariosConexao/" + trechos;
    const std::string sessao = e2e::Encode(boost::json::serialize(json::Marshal<TSessao>(Sessao())));
    return "/datasnap/rest/TSMHorarios/CarregarHorariosConexao_V2/" + trechos + "/" + sessao + "/null";
}

rtl::Variant Chamar(TSMHorarios& horarios, const Caso& c)
{
    const std::string id = std::to_string(c.conexao);
    rtl::Variant totais;
    if (c.metodo == Metodo::V1)
        return horarios.CarregarHorariosConexao(id, c.origem, c.destino, "", "", "B000", totais);
    if (c.metodo == Metodo::Lista)
        return horarios.CarregarListaHorariosConexao(id, c.origem, c.destino, "", "");
    return horarios.CarregarHorariosConexao_V2(id, c.origem, c.destino, "", "", Sessao(), totais);
}

// Each case once in process with the trace on (after a call that opens the connections).
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-conexao-captura");
    TSMHorarios horarios;
    for (Caso& c : gCasos) {
        Chamar(horarios, c);
        rtl::Variant trechos;
        bench::Capturar(c.comandos, [&] { trechos = Chamar(horarios, c); });
        if (trechos.IsEmpty())
            throw std::runtime_error("no legs for connection " + std::to_string(c.conexao));
        std::printf("%-4s %d legs, %2d trips a day: %zu statements\n", Nome(c.metodo), c.legs, c.viagens,
                    c.comandos.size());
        // KORVANE_BENCH_SQL=1 lists them, as prepared.
        if (const char* listar = std::getenv("KORVANE_BENCH_SQL"); listar && *listar == '1')
            for (const bench::Comando& k : c.comandos) std::printf("  %.200s\n", k.sql.c_str());
    }
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
    bench::GerarRede(hoje, bench::TamanhoDoAmbiente());
    bench::ConfigurarBusca();
    std::vector<std::tuple<Metodo, int, int>> casos;
    for (int v : kViagens)
        for (int l : kLegs)
            casos.emplace_back(Metodo::V2, l, v);
    for (Metodo m : {Metodo::V1, Metodo::Lista})
        for (int v : {5, 80})
            for (int l : {2, 8})
                casos.emplace_back(m, l, v);
    for (const auto& [m, l, v] : casos) {
        Caso c;
        c.metodo = m;
        c.legs = l;
        c.viagens = v;
        c.conexao = bench::KConexao(l, v);
        c.origem = korvane::test::ScalarRaw(
            "SELECT S.Codigo FROM HorarioConexao C JOIN Seccionamento S ON S.Id = C.Seccionamento_Id_Origem WHERE C.Id = " +
            std::to_string(c.conexao));
        c.destino = korvane::test::ScalarRaw(
            "SELECT S.Codigo FROM HorarioConexao C JOIN Seccionamento S ON S.Id = C.Seccionamento_Id_Destino WHERE C.Id = " +
            std::to_string(c.conexao));
        gCasos.push_back(std::move(c));
    }
    Capturar();
    bench::Servidores servidores;
    bench::ImprimirCabecalho();
    std::printf("(a trip here is a leg of the connection)\n");
    for (Caso& c : gCasos)
        bench::CompararCaso(servidores,
                            std::string(Nome(c.metodo)) + " " + std::to_string(c.legs) + " legs, " +
                                std::to_string(c.viagens) + " trips/day",
                            Alvo(c), "", c.comandos, c.legs, 8);
    return 0;
}
