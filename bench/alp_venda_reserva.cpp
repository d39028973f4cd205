// The conversion of one priced ALP reservation into a sold ticket on a printed form
// (TSMAlp.AlpVendaItemReserva_V2), beside the statements that call sends, captured once and replayed on
// a bare Connector/C connection in one transaction that is rolled back (so the replay can repeat on the
// same reservation). Every module call converts a reservation of its own: ALP, itinerary, reservation
// link, reserved ticket and form stock row 9621000 + k, form number k (company 96209, model "M962",
// series "S962"), sale 9621000 + k, on the seat world of the database tests (tests/db/alpreserva/AlpReservaFixture.h).
// At 1 session, three rounds interleaved, medians (bench/Rodadas.h), and the call's p50 as a multiple
// of the replay's. One session only: concurrent conversions on printed forms of new sales deadlock in
// the sales module's printed-form item (TSMVendas.GravarVendaItem reads the sale's items with a
// locking read, which locks the gap at the end of the sale-item index where every new sale's item goes). Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD);
// what it writes is removed at the end. KORVANE_BENCH_SQL=1 lists the captured statements.
#include "bench/ConectorDireto.h"
#include "bench/Rodadas.h"
#include "common/uTipo/Impresso.h"
#include "modules/alp/uSMAlp.h"
#include "modules/vendas/VendasParaAlp.h"
#include "tests/db/alpreserva/AlpReservaFixture.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kBase = 9621000, kPool = 8000;

const std::string kLimparForma =
    "DELETE FROM ProdutoIndividual WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM ProdutoImpresso WHERE Id = 9620001;"
    " DELETE FROM Produto WHERE Id = 9620001; DELETE FROM ModeloImpresso WHERE Id = 9620001;"
    " DELETE FROM SerieImpresso WHERE Id = 9620001;";

std::string Limpar() { return alpreserva::kLimparVenda + kLimparForma + alpreserva::Limpar(); }

// The pool: an agency ALP for 9622 per k with one seat, its reservation of a ticket with fare 33.33,
// and a printed form of number k in stock.
std::string Mundo()
{
    const std::string seq = " FROM seq_0_to_" + std::to_string(kPool - 1);
    const std::string id = std::to_string(kBase) + " + seq";
    return alpreserva::kRede + alpreserva::kVenda +
           " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9620001, 'M962'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (9620001, 'S962');"
           " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado)"
           "  VALUES (9620001, 'P962', 'Bilhete 962', 9620001, 'Impresso', 1, 1);"
           " INSERT INTO ProdutoImpresso (Id, Produto_Id, Tipo, ModeloImpresso_Id, SerieImpresso_Id, Informatizado)"
           "  VALUES (9620001, 9620001, 'Passagem', 9620001, 9620001, 0);"
           " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Utilizado) SELECT " + id +
           ", 9620001, seq + 1, 9620002, 0" + seq + ";"
           " INSERT INTO ALP (Id, Numero, Tipo, Idoso, Confirmada, Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino,"
           "  DataOperacao, DataValidade) SELECT " + id + ", " + id + ", 'Agência', 0, 1, 9620001, 9620002, CURRENT_DATE,"
           "  CURRENT_DATE + INTERVAL 30 DAY" + seq + ";"
           " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id)"
           "  SELECT " + id + ", " + id + ", 1, 9620001, 9620002, 9620001" + seq + ";"
           " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
           "  SELECT " + id + ", 9620001, 9620002" + seq + ";"
           " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,"
           "  HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, CodAgExt,"
           "  SitBilh, NomePass) SELECT " + id + ", '96209', '96209', '   RESERVA', '    9', LPAD(" + id + ", 10, '0'), NOW(),"
           "  CURRENT_DATE + INTERVAL 10 DAY, CURRENT_DATE + INTERVAL 10 DAY, '96201', '96201', '1', '08:00:00', '08:00:00', '01',"
           "  '12', '9621', '9622', '9621', '9622', 33.33, 0, 4, 0, 0, '9621', 'N', 'Rita Reserva'" + seq + ";"
           " INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id) SELECT " + id + ", " + id + ", " + id + seq + ";"
           // A sale per conversion: the seats a sale has issued on a leg count against every ALP of that leg.
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Pessoa_Id_Vendedor, DataOperacao) SELECT " + id +
           ", 9620002, 'Venda', 9620601, CURRENT_DATE" + seq + ";";
}

std::shared_ptr<TImpressoPersistent> Forma(int numero)
{
    auto f = std::make_shared<TImpressoPersistent>();
    f->Empresa_Codigo = "96209";
    f->Modelo_Codigo = "M962";
    f->Serie_Codigo = "S962";
    f->Bilhete_Numero = numero;
    return f;
}

// Converts reservation k (k from 0).
void Converter(TSMAlp& alp, int k)
{
    alp.AlpVendaItemReserva_V2(kBase + k, kBase + k, kBase + k, "9622", "S962", "Caixa 9", Forma(k + 1), false);
}

std::atomic<int> gProxima{1}; // reservation 0 is the captured one
std::vector<bench::Comando> gComandos;

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    InstalarVendasParaAlp();
    korvane::test::ExecRaw(Limpar());
    korvane::test::ExecRaw(Mundo());
    {
        korvane::test::SessaoDeTeste sessao("bench-alp-venda-captura");
        TSMAlp alp;
        gComandos.push_back({"START TRANSACTION", {}});
        bench::Capturar(gComandos, [&] { Converter(alp, 0); });
        gComandos.push_back({"ROLLBACK", {}});
    }
    // Reservation 0 as it was, so that its replay finds it open and writes a ticket it then rolls back.
    korvane::test::ExecRaw(
        "DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Modelo = '      M962'"
        " AND Bilhete = '0000000001');"
        " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Modelo = '      M962'"
        " AND Bilhete = '0000000001');"
        " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = " + std::to_string(kBase) + ";"
        " DELETE FROM VendaItem WHERE Venda_Id = " + std::to_string(kBase) + ";"
        " DELETE FROM MyOrb.MSGPA50 WHERE Modelo = '      M962' AND Bilhete = '0000000001';"
        " UPDATE ALPPassagemReserva SET MSGPA50_Id = " + std::to_string(kBase) + " WHERE Id = " + std::to_string(kBase) + ";"
        " UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = " + std::to_string(kBase) + ";"
        " UPDATE ProdutoIndividual SET Utilizado = 0 WHERE Id = " + std::to_string(kBase) + ";");
    std::printf("one conversion: %zu statements\n", gComandos.size());
    if (const char* listar = std::getenv("KORVANE_BENCH_SQL"); listar && *listar == '1')
        for (const bench::Comando& c : gComandos) std::printf("  %s\n", c.sql.substr(0, 160).c_str());

    bench::Lado modulo{"module call in process", [](int k) {
                           struct Cliente {
                               korvane::test::SessaoDeTeste sessao;
                               TSMAlp alp;
                               explicit Cliente(int k) : sessao("bench-alp-venda" + std::to_string(k)) {}
                           };
                           auto c = std::make_shared<Cliente>(k);
                           return std::function<void()>([c] {
                               const int k = gProxima++;
                               if (k >= kPool) throw std::runtime_error("the pool of reservations is used up");
                               Converter(c->alp, k);
                           });
                       }};
    bench::Rodadas rodadas({bench::LadoDireto(gComandos), modulo}, {1}, 3, 2.0);
    rodadas.Executar();
    rodadas.Imprimir();
    std::printf("module call at 1 session: p50 %.2fx the statements directly\n",
                rodadas.Mediana("module call in process", 1).p50 / std::max(1e-9, rodadas.Mediana("statements directly", 1).p50));
    std::printf("%s tickets issued, %s reservations converted\n",
                korvane::test::ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Modelo = '      M962'").c_str(),
                korvane::test::ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9621000 AND 9628999 AND SitBilh = 'S'").c_str());
    korvane::test::ExecRaw(Limpar());
    return 0;
}
