// The confirmation of a paid sale (TSMPagamento.ConfirmarVendaPagamento_Id) served by korvane-servidor over
// REST: three tickets of 89.90 + 4.50 and a 10.00 discount, each call confirming a sale of its own (fresh
// unconfirmed sales made before the clock starts, paid one cent above what the tickets are worth after the
// discount, so every call confirms the sale, spreads the discount over the three fares, complements and
// taxes, and puts the residue on the last fare), at 1 and at 16 sessions. Beside it, the statements and
// routine calls of one such call, captured once in process by the data-access layer's trace and replayed
// directly through Connector/C inside a transaction, as the server runs them, with the sale and ticket ids
// swapped for a fresh sale's every time.
// Both sides at 1 and 16 sessions, 3 interleaved rounds, medians (bench/Comparacao.h): p50/p99 of a
// call, calls a second and statements a call from the database's counters. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER,
// _PASSWORD); the benchmark's sales (ids from 84700000), their tickets (from 847000000) and their rows are
// written and removed.
#include "bench/Carga.h"
#include "bench/RastroSql.h"
#include "bench/Comparacao.h"
#include "common/uTipo/Pagamento.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/json/Marshal.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Unconfirmed sales for each side: the replay takes them from 84700000, the REST calls from 84740000;
// the captured call confirms 84780000 after a warm-up call on 84780001.
constexpr int kVendas = 40000;
constexpr int kVendaDireta = 84700000;
constexpr int kVendaRest = 84740000;
constexpr int kVendaCapturada = kVendaRest + kVendas;
constexpr int kUltimaVenda = kVendaCapturada + 1;
// The three tickets of sale v: 847000000 + 3 * (v - 84700000) and the two after it.
constexpr int kPassagemBase = 847000000;
int PrimeiraPassagem(int venda) { return kPassagemBase + 3 * (venda - kVendaDireta); }

const char* const kLimpar =
    "DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 84700000 AND 84799999;"
    " DELETE FROM VendaPagamentoAcrescimo WHERE Venda_Id BETWEEN 84700000 AND 84799999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 84700000 AND 84799999;"
    " DELETE FROM Venda WHERE Id BETWEEN 84700000 AND 84799999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 847000000 AND 847999999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 847000000 AND 847999999;"
    " DELETE FROM Seccionamento WHERE Id IN (84701, 84702) OR Codigo IN ('8471', '8472');"
    " DELETE FROM Localidade WHERE Id IN (84701, 84702);"
    " DELETE FROM UF WHERE Id IN (84701, 84702) OR Sigla IN ('SP', 'MG');"
    " DELETE FROM ICMSUFEquivalencia WHERE UF_Origem = 'SP' AND UF_Destino = 'MG';"
    " DELETE FROM Parametro WHERE Nome IN ('UFICMSTotal', 'OutrosTributos')";

// Sales 84700000..84780001 at agency 8471 (SP), three tickets to 8472 (MG) each, paid 273.21.
const std::string kMundo =
    "INSERT INTO UF (Id, Nome, Sigla) VALUES (84701, 'São Paulo', 'SP'), (84702, 'Minas Gerais', 'MG');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (84701, 'São Paulo', 84701), (84702, 'Belo Horizonte', 84702);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (84701, '8471', 'Confirmações em carga', 84701),"
    "  (84702, '8472', 'Destino em carga', 84702);"
    " INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('SP', 'MG', 12);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('UFICMSTotal', 'SP,PR'), ('OutrosTributos', '3,65');"
    " INSERT INTO Venda (Id, Seccionamento_Id) SELECT 84699999 + seq, 84701 FROM seq_1_to_80002;"
    " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) SELECT 84699999 + seq, 'Dinheiro', 273.21 FROM seq_1_to_80002;"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, SitBilh, TipoBilh, Tarifa, TaxaEmb, Seguro, Pedagio, CodOrig, CodDes)"
    "  SELECT 846999999 + seq, '00001', LPAD('VOUCHER', 10, ' '), 'N', '01', 89.90, 4.50, 0, 0, '8471', '8472'"
    "  FROM seq_1_to_240006;"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, TarifaPromocional, ValorTotalPago)"
    "  SELECT 846999999 + seq, 89.90, 89.90, 94.40 FROM seq_1_to_240006;"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) SELECT 84700000 + (seq - 1) DIV 3, 846999999 + seq FROM seq_1_to_240006";

std::shared_ptr<TFormaPagamentoPDV> Pedido(int venda)
{
    auto p = std::make_shared<TFormaPagamentoPDV>();
    p->Venda_Id = venda;
    p->ValorTotal = rtl::Currency(283.20L);
    p->TotalPago = rtl::Currency(273.21L);
    p->ValorDinheiro = p->TotalPago;
    p->ValorDesconto = 10;
    p->DescontoPercentual = rtl::Currency(3.53L);
    p->DescontoMsg = "Desconto de fidelidade";
    p->eVenda = true;
    return p;
}

std::string Corpo(int venda) { return boost::json::serialize(json::Marshal(Pedido(venda))); }

// The next sale of a side's pool; a pool used up ends the run rather than confirm a sale twice.
std::atomic<int> gProximaDireta{0}, gProximaRest{0};
int Proxima(std::atomic<int>& contador, int base)
{
    const int k = contador++;
    if (k >= kVendas) throw std::runtime_error("the pool of unconfirmed sales is used up");
    return base + k;
}

e2e::Servidor* gServidor = nullptr;
std::vector<bench::Comando> gComandos;

bool ChamarRest(carga::SessaoHttp& http)
{
    const auto& r =
        http.Get("/datasnap/rest/TSMPagamento/%22ConfirmarVendaPagamento_Id%22/", Corpo(Proxima(gProximaRest, kVendaRest)));
    if (r.result_int() == 200 && r.body() == "true") return true;
    std::fprintf(stderr, "REST status %d: %s\n", r.result_int(), r.body().substr(0, 200).c_str());
    return false;
}

// The captured statements with the sale's id and its tickets' ids (integers, bound as 64-bit ones)
// swapped for another sale's.
void TrocarVenda(std::vector<bench::Comando>& comandos, int de, int para)
{
    std::map<std::int64_t, std::int64_t> troca{{de, para}};
    for (int i = 0; i < 3; ++i) troca[PrimeiraPassagem(de) + i] = PrimeiraPassagem(para) + i;
    for (bench::Comando& c : comandos)
        for (bench::Bind& b : c.binds) {
            if (b.tipo != MYSQL_TYPE_LONGLONG || b.dados.size() != sizeof(std::int64_t)) continue;
            std::int64_t v;
            std::memcpy(&v, b.dados.data(), sizeof v);
            auto it = troca.find(v);
            if (it != troca.end()) std::memcpy(b.dados.data(), &it->second, sizeof it->second);
        }
}

// One session of the replay: its own copy of the statements, swapped to a fresh sale each call.
std::function<bool()> AbrirDireto()
{
    struct Estado {
        std::vector<bench::Comando> comandos = gComandos;
        bench::Repeticao r;
        int venda = kVendaCapturada;
    };
    auto e = std::make_shared<Estado>();
    return [e] {
        const int nova = Proxima(gProximaDireta, kVendaDireta);
        TrocarVenda(e->comandos, e->venda, nova);
        e->venda = nova;
        e->r.Executar(e->comandos);
        return true;
    };
}

// One call in process with the trace on, after a call that opens the connections and prepares the
// statements on another sale.
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-confirmacao-captura");
    TSMPagamento modulo;
    modulo.ConfirmarVendaPagamento_Id(Pedido(kUltimaVenda));
    gComandos.push_back({"START TRANSACTION", {}});
    std::vector<bench::Comando> chamada = bench::Capturar([&] { modulo.ConfirmarVendaPagamento_Id(Pedido(kVendaCapturada)); });
    // The call's own transaction statements are the replay's START TRANSACTION and COMMIT.
    for (bench::Comando& c : chamada)
        if (c.sql != "START TRANSACTION" && c.sql != "COMMIT") gComandos.push_back(std::move(c));
    gComandos.push_back({"COMMIT", {}});
    const std::string tarifa = korvane::test::ScalarRaw("SELECT Tarifa FROM MyOrb.MSGPA50 WHERE Id = " +
                                                         std::to_string(PrimeiraPassagem(kVendaCapturada) + 2));
    if (tarifa != "86.5700") throw std::runtime_error("the captured call did not confirm its sale: " + tarifa);
    std::printf("one call: %zu statements (transaction included)\n", gComandos.size());
    if (std::getenv("CONFIRMACAO_SQL"))
        for (const bench::Comando& c : gComandos) std::fprintf(stderr, "  %s\n", c.sql.substr(0, 110).c_str());
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kMundo);
    Capturar();
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    const bool ok = bench::Comparar(
        "Confirmation of a paid sale (ConfirmarVendaPagamento_Id): the captured statements replayed directly, and REST",
        {{"statements", [](int) { return AbrirDireto(); }},
         {"REST", [](int) {
              auto http = carga::AbrirSessaoHttp(gServidor->HttpPort, "web", "Senha");
              return std::function<bool()>([http] { return ChamarRest(*http); });
          }}});
    delete gServidor;
    korvane::test::ExecRaw(kLimpar);
    return ok ? 0 : 1;
}
