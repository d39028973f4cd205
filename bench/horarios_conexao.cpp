// The connection search of the second generation (TSMHorarios.CarregarHorariosConexao_V2) served by
// korvane-servidor over REST, beside the statements one call issues, captured once in process by the
// bench-only statement trace and replayed directly through Connector/C with the same binds. Cases:
// connections of 2, 4 and 8 legs on lines of 5, 20 and 80 trips a day, on the generated network
// (bench/GeradorRede.h). Printed: each case's REST / statements ratio, and per leg the 8-leg case
// against the 2-leg one and 80 trips a day against 5. The first generation is timed over REST too.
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
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const int kLegs[] = {2, 4, 8};
const int kViagens[] = {5, 20, 80};

struct Caso {
    int legs, viagens, conexao;
    std::string origem, destino;
    std::vector<bench::Comando> comandos;
    std::size_t linhas = 0;
};
std::vector<Caso> gCasos;

std::shared_ptr<TSessao> Sessao() { return bench::SessaoDaBusca(); }

std::string Alvo(const Caso& c)
{
    const std::string sessao = e2e::Encode(boost::json::serialize(json::Marshal<TSessao>(Sessao())));
    return "/datasnap/rest/TSMHorarios/CarregarHorariosConexao_V2/" + std::to_string(c.conexao) + "/" + c.origem + "/" +
           c.destino + "/" + c.origem + "/" + c.destino + "/" + sessao + "/null";
}

// Each case once in process with the trace on (after a call that opens the connections).
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-conexao-captura");
    TSMHorarios horarios;
    for (Caso& c : gCasos) {
        rtl::Variant totais;
        horarios.CarregarHorariosConexao_V2(std::to_string(c.conexao), c.origem, c.destino, "", "", Sessao(), totais);
        rtl::Variant trechos;
        bench::Capturar(c.comandos, [&] {
            trechos = horarios.CarregarHorariosConexao_V2(std::to_string(c.conexao), c.origem, c.destino, "", "",
                                                          Sessao(), totais);
        });
        if (trechos.IsEmpty())
            throw std::runtime_error("no legs for connection " + std::to_string(c.conexao));
        std::printf("%d legs, %2d trips a day: %zu statements\n", c.legs, c.viagens, c.comandos.size());
    }
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    const std::string hoje = rtl::FormatDateTime("yyyy-mm-dd", rtl::Date());
    bench::GerarRede(hoje);
    bench::ConfigurarBusca();
    for (int v : kViagens)
        for (int l : kLegs) {
            Caso c;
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
        bench::CompararCaso(servidores, std::to_string(c.legs) + " legs, " + std::to_string(c.viagens) + " trips/day",
                            Alvo(c), "", c.comandos, c.legs, 8);
    return 0;
}
