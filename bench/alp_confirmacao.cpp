// The confirmation of ALPs of one kind (TSMAlp.GerarNumeroEConfirmarALP): every session confirms ALPs of
// its own, all of kind "Remessa", so that every call takes its number from the one counter row of the
// kind. Beside it the bare lock-and-update through Connector/C: in one transaction the counter row read
// FOR UPDATE and moved on, and the ALP's number, registration and confirmation written, nothing else.
// The module is called in process and served by korvane-servidor over REST; at 1 and 16 sessions,
// three rounds interleaved, medians (bench/Rodadas.h), and each side's throughput as a share of the
// bare one's. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the agency
// 9460001 ("9461") and the pending ALPs (ids 94600000 to 95049999, one pool per side) are written and
// removed, and the kind's counter is removed at the end (the next confirmation seeds it again).
#include "bench/Carga.h"
#include "bench/ConectorDireto.h"
#include "bench/Rodadas.h"
#include "modules/alp/uSMAlp.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Pending ALPs for each side: the bare side from 94600000, the module from 94750000, REST from 94900000.
constexpr int kPorLado = 150000;
constexpr int kBare = 94600000, kModulo = kBare + kPorLado, kRest = kModulo + kPorLado;

const char* const kLimpar =
    "DELETE FROM ALP WHERE Id BETWEEN 94600000 AND 95049999; DELETE FROM AlpNumeracao WHERE Tipo = 'Remessa';"
    " DELETE FROM Seccionamento WHERE Id = 9460001 OR Codigo = '9461'";

const std::string kMundo =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9460001, '9461', 'Confirmações de ALP');"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Seccionamento_Id_AgenciaEmitente)"
    "  SELECT 94599999 + seq, 0, 'Remessa', 0, 9460001 FROM seq_1_to_450000";

// The next ALP of a side's pool; a pool used up ends the run rather than confirm an ALP twice.
int Proxima(std::atomic<int>& contador, int base)
{
    const int k = contador++;
    if (k >= kPorLado) throw std::runtime_error("the pool of pending ALPs is used up");
    return base + k;
}
std::atomic<int> gBare{0}, gModulo{0}, gRest{0};

// The bare numbering of one ALP.
std::function<void()> Bare(int)
{
    auto d = std::make_shared<bench::Direto>();
    return [d] {
        const int id = Proxima(gBare, kBare);
        d->Exec("START TRANSACTION");
        const auto contador = d->Run("SELECT Numero FROM AlpNumeracao WHERE Tipo = :Tipo FOR UPDATE", {{"Tipo", "Remessa"}});
        if (contador.empty()) throw std::runtime_error("no counter row");
        const int numero = std::stoi(contador[0][0]) + 1;
        d->Run("UPDATE AlpNumeracao SET Numero = :Numero WHERE Tipo = :Tipo", {{"Numero", numero}, {"Tipo", "Remessa"}});
        d->Run("UPDATE ALP SET Numero = :Numero, DataRegistro = CURRENT_DATE, HoraRegistro = CURRENT_TIME, Confirmada = 1"
               " WHERE Id = :Id",
               {{"Numero", numero}, {"Id", id}});
        d->Exec("COMMIT");
    };
}

std::function<void()> Modulo(int k)
{
    struct Cliente {
        korvane::test::SessaoDeTeste sessao;
        TSMAlp alp;
        explicit Cliente(int k) : sessao("alpconfirmacao" + std::to_string(k)) {}
    };
    auto c = std::make_shared<Cliente>(k);
    return [c] {
        if (!c->alp.GerarNumeroEConfirmarALP(Proxima(gModulo, kModulo), 9460001, "Remessa", "9461", rtl::Currency(10)))
            throw std::runtime_error("not confirmed");
    };
}

bench::Lado LadoRest(const e2e::Servidor& servidor)
{
    const int porta = servidor.HttpPort;
    return {"server over REST", [porta](int) {
                auto http = std::make_shared<carga::SessaoHttp>(porta, "web", "Senha");
                return std::function<void()>([http] {
                    const std::string alvo = "/datasnap/rest/TSMAlp/GerarNumeroEConfirmarALP/" +
                                             std::to_string(Proxima(gRest, kRest)) + "/9460001/Remessa/9461/10";
                    const auto& r = http->Get(alvo);
                    if (r.result_int() != 200 || r.body().find("true") == std::string::npos)
                        throw std::runtime_error("status " + std::to_string(r.result_int()) + ": " + r.body().substr(0, 300));
                });
            },
            servidor.Process->Pid()};
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kMundo);
    // The counter row made once by the module's first confirmation, as in service.
    {
        korvane::test::SessaoDeTeste sessao("alpconfirmacao-semente");
        TSMAlp alp;
        alp.GerarNumeroEConfirmarALP(Proxima(gModulo, kModulo), 9460001, "Remessa", "9461", rtl::Currency(10));
    }
    auto servidor = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH);
    bench::Rodadas rodadas({{"bare lock-and-update", Bare}, {"module call in process", Modulo}, LadoRest(*servidor)});
    rodadas.Executar();
    rodadas.Imprimir();
    for (const char* lado : {"module call in process", "server over REST"})
        for (int s : {1, 16})
            std::printf("%-24s at %2d sessions: %.0f %% of the bare throughput at that level\n", lado, s,
                        100.0 * rodadas.Mediana(lado, s).porSegundo /
                            std::max(1.0, rodadas.Mediana("bare lock-and-update", s).porSegundo));
    const std::string numeros = korvane::test::ScalarRaw(
        "SELECT CONCAT(COUNT(*), ' confirmed, ', COUNT(DISTINCT Numero), ' numbers') FROM ALP WHERE Id BETWEEN 94600000 AND 95049999"
        " AND Confirmada = 1");
    std::printf("%s\n", numeros.c_str());
    servidor.reset();
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
