// The schedule search packet (TSMHorarios.CarregarHorariosParam) served by korvane-servidor over REST,
// the request as a JSON object in the body, beside the statements one call issues, captured once in
// process by the bench-only statement trace and replayed directly through Connector/C with the same
// binds. Cases: the whole of the sized line of the generated network (bench/GeradorRede.h) with 10,
// 100 and 1,000 trips a day, each trip a priced row. Each case at 1 and 16 sessions, three repetitions
// interleaved, medians, with the statements a call and a trip costs from the database's counters;
// with KORVANE_SERVIDOR_ANTIGO naming an older korvane-servidor, that one side by side in the same
// run. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces
// the tables it writes.
#include "bench/GeradorRede.h"
#include "bench/LadoALado.h"
#include "bench/RastroSql.h"
#include "common/uTipo/Horario.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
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

const std::string kAlvo = "/datasnap/rest/TSMHorarios/%22CarregarHorariosParam%22/";

std::string Parada(int k)
{
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "B%03d", k);
    return codigo;
}

// The sized line from its first to its last stop.
std::shared_ptr<TConsHorarioParam> Pedido(rtl::TDateTime dia)
{
    const int linha = bench::kLinhaDimensionada;
    auto p = std::make_shared<TConsHorarioParam>();
    p->SetOrigem(Parada(19 * (linha - 1)));
    p->SetDestino(Parada(19 * linha));
    p->SetEmbarque(p->Origem());
    p->SetDesembarque(p->Destino());
    p->SetLinha_Codigo(Parada(linha));
    p->SetDataViagem(dia);
    p->SetSessao(bench::SessaoDaBusca());
    p->SetMostrarTarifa(true);
    return p;
}

} // namespace

int main()
{
    const rtl::TDateTime hoje = bench::PrepararBusca();
    const std::string base = rtl::FormatDateTime("yyyy-mm-dd", hoje);
    // Day 1 of the network, the day of the sized line's trips.
    const auto pedido = Pedido(rtl::IncDay(hoje, 1));
    const std::string corpo = boost::json::serialize(json::Marshal<TConsHorarioParam>(pedido));
    bench::Servidores servidores;
    bench::ImprimirCabecalho();
    std::pair<bench::Medida, bench::Medida> cem;
    for (const int viagens : bench::ViagensDoAmbiente({10, 100, 1000})) {
        bench::GerarLinhaDimensionada(base, viagens);
        std::vector<bench::Comando> comandos;
        int linhas = 0;
        {
            korvane::test::SessaoDeTeste sessao("bench-busca-captura");
            TSMHorarios horarios;
            horarios.CarregarHorariosParam(pedido);
            rtl::Variant pacote;
            bench::Capturar(comandos, [&] { pacote = horarios.CarregarHorariosParam(pedido); });
            if (pacote.IsEmpty())
                throw std::runtime_error("empty result for " + std::to_string(viagens) + " trips");
            data::TClientDataSet cds;
            cds.SetData(pacote.AsBytes());
            linhas = cds.RecordCount();
        }
        std::printf("%d trips a day: %d rows, %zu statements in the trace\n", viagens, linhas, comandos.size());
        const auto r = bench::CompararCaso(servidores, std::to_string(viagens) + " trips", kAlvo, corpo, comandos, viagens,
                                           viagens == 10 ? 20 : viagens == 100 ? 4 : 1);
        if (viagens == 100)
            cem = r;
    }
    if (servidores.antigo && cem.second.p50 > 0)
        std::printf("100 trips at 1 session: new %.2f ms against old %.2f ms: %.1f %% of the old time (target <= 10 %%)\n",
                    cem.first.p50 / 1000, cem.second.p50 / 1000, 100 * cem.first.p50 / cem.second.p50);
    return 0;
}
