// The BPe ticket and payment packets of one ticket served by korvane-servidor over REST
// (TSMBPe.BPe_CarregarDadosPassagem and BPe_CarregarDadosPassagemPagamentoRateio of the dated ticket
// 9540001 of tests/db/bpepacotes). Beside each, the statements of one such call, captured once in
// process by the data-access layer's trace and replayed directly through Connector/C, every result
// set read. Both sides at 1 and 16 sessions, 3 interleaved rounds, medians (bench/Comparacao.h).
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the rows of the packet
// tests (ids 9540001..9540099) are written and removed.
#include "bench/Carga.h"
#include "bench/Comparacao.h"
#include "bench/LadosCarregador.h"
#include "bench/RastroSql.h"
#include "modules/bpe/uSMBPe.h"
#include "platform/rpc/Out.h"
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/db/bpepacotes/MundoPacotes.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

e2e::Servidor* gServidor = nullptr;

std::vector<bench::Comando> Capturar(const std::function<void(TSMBPe&)>& chamada)
{
    return bench::CapturarChamada<TSMBPe>("bench-pacotes-bpe-captura", chamada);
}

std::function<bool()> AbrirRest(const std::string& alvo, std::size_t minimo)
{
    return bench::AbrirRest(gServidor->HttpPort, alvo, minimo);
}

using bench::AbrirDireto;

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    korvane::test::ExecRaw(kParametrosBPe);
    bpepacotes::Montar();
    const auto a = Capturar([](TSMBPe& b) {
        rpc::Out<rtl::Variant> p, g;
        b.BPe_CarregarDadosPassagem(bpepacotes::kDatada, p, g);
    });
    const auto b = Capturar([](TSMBPe& m) {
        rpc::Out<rtl::Variant> p, g;
        m.BPe_CarregarDadosPassagemPagamentoRateio(bpepacotes::kDatada, p, g);
    });
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    bool ok = bench::Comparar(
        "Ticket and payment packets of one ticket (BPe_CarregarDadosPassagem): its statements replayed directly, and REST",
        {{"statements", [&](int) { return AbrirDireto(a, 2); }},
         {"REST", [](int) { return AbrirRest("/datasnap/rest/TSMBPe/BPe_CarregarDadosPassagem/9540001", 2000); }}});
    ok = bench::Comparar(
             "Ticket packet and apportioned payments of one ticket (BPe_CarregarDadosPassagemPagamentoRateio): its "
             "statements replayed directly, and REST",
             {{"statements", [&](int) { return AbrirDireto(b, 2); }},
              {"REST", [](int) {
                   return AbrirRest("/datasnap/rest/TSMBPe/BPe_CarregarDadosPassagemPagamentoRateio/9540001", 2000);
               }}}) &&
         ok;
    delete gServidor;
    bpepacotes::Desmontar();
    return ok ? 0 : 1;
}
