// The loaders of a four-ticket sale served by korvane-servidor over REST: the tickets of a sale
// (TSMVendas.CarregarPassagensDaVenda, sale 49001 with a BPe, a fiscal-printer, a printed-form and an
// other-agency ticket) and the pending sale in the priced-seat layout (CarregarDadosVendaPendentePDV,
// sale 49005 with four BPe tickets in force). Beside each, the statements of one such call, captured
// once in process by the data-access layer's trace and replayed directly through Connector/C, every
// result set read. Both sides at 1 and 16 sessions, 3 interleaved rounds, medians (bench/Comparacao.h).
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the rows of the loader
// tests (ids 49000..49999) are written and removed.
#include "bench/Carga.h"
#include "bench/Comparacao.h"
#include "bench/LadosCarregador.h"
#include "bench/RastroSql.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/carregadores/CarregadoresDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sale 49005: four BPe tickets in force, copies of the pending ticket 49011 on seats 31..34.
const std::string kQuatroBPe =
    "INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Vendedor, Usuarios_Id) VALUES"
    "  (49005, 49001, 'Venda', 0, 49002, 49001);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, HorInic, Viagem,"
    "  HorPart, CodLin, Linha, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb,"
    "  Balsa, Pedagio, CodAgExt, Operador, OperConf, TipoBilh, SitBilh, Tipo, NomePass)"
    " SELECT 49030 + seq, Codigo, Empresa, Modelo, Serie, LPAD(49030 + seq, 10, '0'), Venda, Hora, Saida, HorInic,"
    "  Viagem, HorPart, CodLin, Linha, Sentido, Categ, 30 + seq, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro,"
    "  TaxaEmb, Balsa, Pedagio, CodAgExt, Operador, OperConf, TipoBilh, SitBilh, Tipo, NomePass"
    "  FROM MyOrb.MSGPA50, seq_1_to_4 WHERE Id = 49011;"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, TarifaPromocional, IntermediacaoValor,"
    "  TaxaServicoValor, Pessoa_Id, Passageiro_Id, Viagem_Id, ICMSValor, OutrosTributosValor, TarifaTipo, IDAmigo)"
    " SELECT 49030 + seq, 110, 100, 2, 1, 49004, 49004, 49001, 12, 3.65, 'Normal', '4711' FROM seq_1_to_4;"
    " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) SELECT 49030 + seq, 49005, 49030 + seq FROM seq_1_to_4";

e2e::Servidor* gServidor = nullptr;

std::vector<bench::Comando> Capturar(const std::function<void(TSMVendas&)>& chamada)
{
    return bench::CapturarChamada<TSMVendas>("bench-carregadores-captura", chamada);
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
    korvane::test::ExecRaw(carregadorestest::kDados);
    korvane::test::ExecRaw(kQuatroBPe);
    const auto passagens = Capturar([](TSMVendas& v) { v.CarregarPassagensDaVenda(49001); });
    const auto pendente = Capturar([](TSMVendas& v) { v.CarregarDadosVendaPendentePDV(49005); });
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    bool ok = bench::Comparar(
        "Tickets of a four-ticket sale (CarregarPassagensDaVenda): its statements replayed directly, and REST",
        {{"statements", [&](int) { return AbrirDireto(passagens, 4); }},
         {"REST", [](int) { return AbrirRest("/datasnap/rest/TSMVendas/CarregarPassagensDaVenda/49001", 1000); }}});
    ok = bench::Comparar(
             "Pending sale of four BPe tickets (CarregarDadosVendaPendentePDV): its statements replayed directly, and REST",
             {{"statements", [&](int) { return AbrirDireto(pendente, 4); }},
              {"REST", [](int) { return AbrirRest("/datasnap/rest/TSMVendas/CarregarDadosVendaPendentePDV/49005", 1000); }}}) &&
         ok;
    delete gServidor;
    korvane::test::ExecRaw(carregadorestest::kLimpar);
    return ok ? 0 : 1;
}
