// The attendance search by the collector's name prefix (TSMAlp.BuscarAtendimento) over 20,000 generated
// ALPs of kind "Agência", ready for attendance at 9622, 25 of them with a collector named "Helena ...".
// Beside it the statement the call sends, captured and replayed on a bare Connector/C connection
// (bench/RastroSql.h): the call in process at 1 and 16 sessions, three rounds interleaved, medians
// (bench/Rodadas.h), and its p50 as a multiple of the statement's. Needs the test database
// (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the agencies 9620001 and 9620002, the customer
// 9620901 and the ALPs they issue are written and removed.
#include "bench/Rodadas.h"
#include "modules/alp/uSMAlp.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kLimpar =
    "DELETE FROM ALP WHERE Seccionamento_Id_AgenciaEmitente = 9620001; DELETE FROM Pessoa WHERE Id = 9620901;"
    " DELETE FROM Seccionamento WHERE Id IN (9620001, 9620002) OR Codigo IN ('9621', '9622')";

const char* const kMundo =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9620001, '9621', 'ALP Origem'), (9620002, '9622', 'ALP Destino');"
    " INSERT INTO Pessoa (Id, Nome) VALUES (9620901, 'Clara Cliente');"
    " INSERT INTO ALP (Numero, Tipo, Confirmada, Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino,"
    "  Pessoa_Id_Cliente, Pessoa_Nome_Destino, DataOperacao, DataValidade)"
    "  SELECT NULL, 'Agência', 1, 9620001, 9620002, 9620901,"
    "   IF(seq % 800 = 0, CONCAT('Helena ', seq), CONCAT(ELT(1 + seq % 5, 'Bruno', 'Carla', 'Davi', 'Elisa', 'Fabio'), ' ', seq)),"
    "   CURRENT_DATE, CURRENT_DATE + INTERVAL 30 DAY FROM seq_1_to_20000";

std::vector<bench::Comando> gComandos;

void Buscar(TSMAlp& alp)
{
    const rtl::Variant v = alp.BuscarAtendimento("", "", "", "9622", "", "", "Helena", "Agência", "", "");
    if (v.IsNull()) throw std::runtime_error("nothing found");
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kMundo);
    {
        korvane::test::SessaoDeTeste sessao("bench-alp-atendimento-captura");
        TSMAlp alp;
        bench::Capturar(gComandos, [&] { Buscar(alp); });
    }
    std::printf("one search: %zu statement(s)\n", gComandos.size());
    bench::Lado modulo{"module call in process", [](int k) {
                           struct Cliente {
                               korvane::test::SessaoDeTeste sessao;
                               TSMAlp alp;
                               explicit Cliente(int k) : sessao("bench-alp-atendimento" + std::to_string(k)) {}
                           };
                           auto c = std::make_shared<Cliente>(k);
                           return std::function<void()>([c] { Buscar(c->alp); });
                       }};
    bench::Rodadas rodadas({bench::LadoDireto(gComandos), modulo});
    rodadas.Executar();
    rodadas.Imprimir();
    for (int s : {1, 16})
        std::printf("module call at %2d sessions: p50 %.2fx the statement directly\n", s,
                    rodadas.Mediana("module call in process", s).p50 /
                        std::max(1e-9, rodadas.Mediana("statements directly", s).p50));
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
