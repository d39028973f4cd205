// The ticket number of a seat (TSMVendas::BPe_CalcularSerieBilheteUF, asked once per seat) in process
// beside the bare CALL of the numbering procedure through Connector/C with the same values, at 1 and
// 16 sessions, all drawing from one counter (the row lock of the counter is what the sessions share),
// three rounds interleaved, medians, and the module's throughput as a share of the bare one. Needs the
// test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/ConectorDireto.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Passagem.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// One counter of agency B440 (state SP), company 00001, for every session; kFim removes it.
const char* const kFim = "DELETE FROM BPeNumeracao WHERE Agencia = 'B440';";
const char* const kDados =
    "INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00001', 'B440', 'BPEB440SP', '1', 0);";

const char* const kSqlNumeracao = "CALL Proc_CalcularSerieBilhete_DS(:Agencia, :Empresa, :Modelo);";

std::function<void()> Modulo(int k)
{
    struct Cliente {
        korvane::test::SessaoDeTeste sessao;
        TSMVendas vendas;
        explicit Cliente(int k) : sessao("numeracao" + std::to_string(k)) {}
    };
    auto c = std::make_shared<Cliente>(k);
    return [c] {
        if (c->vendas.BPe_CalcularSerieBilheteUF("B440", "00001", "BPE", "SP")->Bilhete.empty())
            throw std::runtime_error("the counter should give a number");
    };
}

std::function<void()> Direto(int)
{
    auto d = std::make_shared<bench::Direto>();
    return [d] {
        if (d->Run(kSqlNumeracao, {{"Agencia", "B440"}, {"Empresa", "00001"}, {"Modelo", "BPEB440SP"}}).empty())
            throw std::runtime_error("the counter should give a number");
    };
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    korvane::test::ExecRaw(kFim);
    korvane::test::ExecRaw(kDados);
    bench::Rodadas rodadas({{"bare CALL", Direto}, {"module call in process", Modulo}});
    rodadas.Executar();
    rodadas.Imprimir();
    for (int s : {1, 16}) {
        const bench::Medida direto = rodadas.Mediana("bare CALL", s), modulo = rodadas.Mediana("module call in process", s);
        std::printf("%2d session(s): module p50 / bare p50 = %.2f; module calls/s / bare calls/s = %.0f %%\n", s,
                    direto.p50 > 0 ? modulo.p50 / direto.p50 : 0.0,
                    direto.porSegundo > 0 ? 100.0 * modulo.porSegundo / direto.porSegundo : 0.0);
    }
    korvane::test::ExecRaw(kFim);
    return 0;
}
