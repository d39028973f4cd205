// The schedule search with plain arguments (TSMHorarios.CarregarHorariosParam_v3) served by
// korvane-servidor over REST on the busy 20-stop trip of the generated network (bench/GeradorRede.h:
// the first to the last stop, the trip's line, direction and time given, so that the answer is that
// one trip priced by the database's fare, discount-rule, discounted-fare and per-seat routines),
// beside the statements one call issues, captured once in process by the bench-only statement trace
// and replayed directly through Connector/C with the same binds; then the sized line of 10 and 100
// trips a day. Each case at 1 and 16 sessions, three repetitions interleaved, medians, with the
// statements a call and a trip costs from the database's counters, and the older server of
// KORVANE_SERVIDOR_ANTIGO side by side when it is named. Recorded, no target. Needs the test
// database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the network replaces the tables it writes.
#include "bench/Carga.h"
#include "bench/GeradorRede.h"
#include "bench/RastroSql.h"
#include "bench/LadoALado.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"


#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<bench::Comando> gComandos;
std::string gAlvo;

rtl::Variant Buscar(TSMHorarios& horarios, rtl::TDateTime dia)
{
    return horarios.CarregarHorariosParam_v3("B000", "B019", "B000", "B019", dia, "B000", 0, 7, true, false, "B001", "Ida",
                                             rtl::EncodeTime(5, 0, 0, 0));
}

// The call once in process with the trace on (after a call that opens the connections).
void Capturar(rtl::TDateTime dia)
{
    korvane::test::SessaoDeTeste sessao("bench-buscav3-captura");
    TSMHorarios horarios;
    Buscar(horarios, dia);
    rtl::Variant pacote;
    bench::Capturar(gComandos, [&] { pacote = Buscar(horarios, dia); });
    if (pacote.IsEmpty()) throw std::runtime_error("empty result on the 20-stop trip");
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    if (cds.RecordCount() != 1 || cds.FieldByName("Viagem_Id").AsInteger() != bench::kViagemVinteParadas)
        throw std::runtime_error("expected the one row of the 20-stop trip, got " + std::to_string(cds.RecordCount()));
    std::printf("trip %d: 1 row, fare %s, %zu statements\n", bench::kViagemVinteParadas,
                cds.FieldByName("Tarifa").AsString().c_str(), gComandos.size());
}

} // namespace

int main()
{
    const rtl::TDateTime hoje = bench::PrepararBusca();
    std::printf("trip %d: 20 stops, %d tickets\n", bench::kViagemVinteParadas, bench::GerarViagemVinteParadas());
    // Day 1 of the network, the day of the busy trip.
    const rtl::TDateTime dia = rtl::IncDay(hoje, 1);
    Capturar(dia);
    gAlvo = "/datasnap/rest/TSMHorarios/CarregarHorariosParam_v3/B000/B019/B000/B019/" +
            rtl::FormatDateTime("yyyy-mm-dd", dia) + "/B000/0/7/true/false/B001/Ida/05:00:00";
    bench::Servidores servidores;
    bench::ImprimirCabecalho();
    bench::CompararCaso(servidores, "20 stops, 1 trip", gAlvo, "", gComandos, 1, 20);
    // The sized line, first to last stop, with 10 and 100 trips a day.
    const std::string base = rtl::FormatDateTime("yyyy-mm-dd", hoje);
    for (const int viagens : bench::ViagensDoAmbiente({10, 100})) {
        bench::GerarLinhaDimensionada(base, viagens);
        std::vector<bench::Comando> comandos;
        {
            korvane::test::SessaoDeTeste sessao("bench-buscav3-linha");
            TSMHorarios horarios;
            auto buscar = [&] {
                return horarios.CarregarHorariosParam_v3("B931", "B950", "B931", "B950", dia, "B000", 0, 7, true, false,
                                                         "B050", "Ida", rtl::TDateTime(0));
            };
            buscar();
            bench::Capturar(comandos, [&] { buscar(); });
        }
        const std::string alvo = "/datasnap/rest/TSMHorarios/CarregarHorariosParam_v3/B931/B950/B931/B950/" +
                                 rtl::FormatDateTime("yyyy-mm-dd", dia) + "/B000/0/7/true/false/B050/Ida/00:00:00";
        bench::CompararCaso(servidores, "sized line, " + std::to_string(viagens) + " trips", alvo, "", comandos, viagens,
                            viagens == 10 ? 10 : 2);
    }
    return 0;
}
