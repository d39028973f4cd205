// A sale's payments (TSMPagamento.GerarPagamento_EmpresaV2) served by korvane-servidor over REST: a cash
// element and a credit card with its NSU, each call paying a sale of its own with a receipt number of
// its own (a fresh unpaid sale of two tickets, so every call writes its cash row, card row, card detail,
// card-operator posting and ticket shares), with the TEF log on. Beside it, the statements of one such
// call, captured once in process by the data-access layer's trace and replayed directly through
// Connector/C inside a transaction, as the server runs them, with the sale id and the receipt number
// swapped for fresh ones every time (the duplicate-receipt check then reads what the server's does).
// Both sides at 1 and 16 sessions, 3 interleaved rounds, medians (bench/Comparacao.h): p50/p99 of a
// call, calls a second and statements a call from the database's counters. Needs the test database
// (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the benchmark's sales (ids from 80700000) and their
// rows are written and removed.
#include "bench/Carga.h"
#include "bench/RastroSql.h"
#include "bench/Comparacao.h"
#include "common/uTipo/Pagamento.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/json/Marshal.h"
#include "platform/rpc/Out.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Unpaid sales for each side: the replay takes them from 80700000, the REST calls from 80740000.
constexpr int kVendas = 40000;
constexpr int kVendaDireta = 80700000;
constexpr int kVendaRest = 80740000;

const char* const kLimpar =
    "DELETE P, I FROM VendaPagamento P LEFT JOIN VendaPagamentoItem I ON I.VendaPagamento_Id = P.Id"
    "  WHERE P.Venda_Id BETWEEN 80700000 AND 80799999;"
    " DELETE FROM VendaPagamentoItem WHERE ComprovanteNSU LIKE 'BENCH%';"
    " DELETE FROM VendaTransacaoCartao WHERE Venda_Id BETWEEN 80700000 AND 80799999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 80700000 AND 80799999;"
    " DELETE FROM Venda WHERE Id BETWEEN 80700000 AND 80799999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id IN (80701, 80702);"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id = 80701;"
    " DELETE FROM Seccionamento WHERE Id = 80701 OR Codigo = '8701'";

const char* const kMundo =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (80701, '8701', 'Pagamentos em carga');"
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (80701, 80701, 1);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Tarifa, TaxaEmb) VALUES (80701, 45, 5), (80702, 45, 5);"
    " INSERT INTO Venda (Id, Seccionamento_Id) SELECT 80699999 + seq, 80701 FROM seq_1_to_80002;"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) SELECT 80699999 + seq, 80701 FROM seq_1_to_80002;"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) SELECT 80699999 + seq, 80702 FROM seq_1_to_80002";

// The array of a call: 30.00 cash and a 70.00 credit card whose NSU is the marker below.
const char* const kMarcaNsu = "NSU-DA-CHAMADA";

std::string Corpo(int venda)
{
    auto dinheiro = std::make_shared<TVendaPagamentoEmpresa>();
    dinheiro->Venda_Id = venda;
    dinheiro->Tipo = "Dinheiro";
    dinheiro->TipoPagamento = tpDinheiro;
    dinheiro->Valor = 30;
    dinheiro->Empresa_Id = 1;
    auto cartao = std::make_shared<TVendaPagamentoEmpresa>(*dinheiro);
    cartao->Tipo = "CC";
    cartao->TipoPagamento = tpCredito;
    cartao->Valor = 70;
    cartao->VendaPagamentoItem = std::make_shared<TVendaPagamentoItem>();
    TVendaPagamentoItem& i = *cartao->VendaPagamentoItem;
    i.Operacao = "Crédito";
    i.Operadora = "REDE";
    i.QtdParcela = 1;
    i.AutorizacaoCodigo = "004512";
    i.EstabelecimentoCodigo = "1029384756";
    i.Comprovante1Via = "REDE - CREDITO VISA R$ 70,00";
    i.Comprovante2Via = "REDE - CREDITO VISA R$ 70,00 - VIA LOJA";
    i.ComprovanteNSU = kMarcaNsu;
    i.CartaoNumero = "411111******1111";
    i.CartaoBandeira = "VISA";
    boost::json::array a;
    a.push_back(TZuBaseObject::ObjetoParaJSON(dinheiro));
    a.push_back(TZuBaseObject::ObjetoParaJSON(cartao));
    return boost::json::serialize(a);
}

std::string ComNsu(std::string corpo, const std::string& nsu)
{
    corpo.replace(corpo.find(kMarcaNsu), std::string(kMarcaNsu).size(), nsu);
    return corpo;
}

// Receipt numbers of one width ("BENCHR000000001"), so that the replay swaps one for another in
// place; the replay's ("BENCHD…") and the REST calls' ("BENCHR…") never meet.
std::atomic<long> gNsuRest{0}, gNsuDireto{0};
std::string Nsu(char lado, long n)
{
    std::string d = std::to_string(n);
    return std::string("BENCH") + lado + std::string(9 - std::min<std::size_t>(9, d.size()), '0') + d;
}
std::string NovoNsuRest() { return Nsu('R', ++gNsuRest); }

// The next sale of a side's pool; a pool used up ends the run rather than pay a sale twice.
std::atomic<int> gProximaDireta{0}, gProximaRest{0};
int Proxima(std::atomic<int>& contador, int base)
{
    const int k = contador++;
    if (k >= kVendas) throw std::runtime_error("the pool of unpaid sales is used up");
    return base + k;
}

e2e::Servidor* gServidor = nullptr;
// One call for a sale outside both pools (80780000; the warm-up call pays 80780001).
std::vector<bench::Comando> gComandos;
std::string gNsuCapturado; // the receipt number of the captured call
const int kVendaCapturada = kVendaRest + kVendas;

bool ChamarRest(carga::SessaoHttp& http)
{
    const std::string corpo = ComNsu(Corpo(Proxima(gProximaRest, kVendaRest)), NovoNsuRest());
    const auto& r = http.Get("/datasnap/rest/TSMPagamento/%22GerarPagamento_EmpresaV2%22/", corpo);
    if (r.result_int() == 200 && r.body() == "1000") return true;
    std::fprintf(stderr, "REST status %d: %s\n", r.result_int(), r.body().substr(0, 200).c_str());
    return false;
}

// The captured statements with the sale id (an integer, bound as a 64-bit one) and the receipt number
// (in any text bound) swapped for another's.
void Trocar(std::vector<bench::Comando>& comandos, std::int64_t de, std::int64_t para, const std::string& nsuDe,
            const std::string& nsuPara)
{
    for (bench::Comando& c : comandos)
        for (bench::Bind& b : c.binds) {
            if (b.tipo == MYSQL_TYPE_LONGLONG && b.dados.size() == sizeof(std::int64_t)) {
                std::int64_t v;
                std::memcpy(&v, b.dados.data(), sizeof v);
                if (v == de) std::memcpy(b.dados.data(), &para, sizeof para);
                continue;
            }
            for (auto at = std::search(b.dados.begin(), b.dados.end(), nsuDe.begin(), nsuDe.end()); at != b.dados.end();
                 at = std::search(at, b.dados.end(), nsuDe.begin(), nsuDe.end()))
                at = std::copy(nsuPara.begin(), nsuPara.end(), at); // the same width
        }
}

// One session of the replay: its own copy of the statements, swapped to a fresh sale and receipt each call.
std::function<bool()> AbrirDireto()
{
    struct Estado {
        std::vector<bench::Comando> comandos = gComandos;
        bench::Repeticao r;
        std::int32_t venda = kVendaCapturada;
        std::string nsu = gNsuCapturado;
    };
    auto e = std::make_shared<Estado>();
    return [e] {
        const std::int32_t nova = Proxima(gProximaDireta, kVendaDireta);
        const std::string nsu = Nsu('D', ++gNsuDireto);
        Trocar(e->comandos, e->venda, nova, e->nsu, nsu);
        e->venda = nova;
        e->nsu = nsu;
        e->r.Executar(e->comandos);
        return true;
    };
}

// One call in process with the trace on, for an unpaid sale, after a call that opens the connections
// and prepares the statements on another one.
void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-pagamento-captura");
    TSMPagamento modulo;
    rpc::Out<std::int32_t> resultado;
    modulo.GerarPagamento_EmpresaV2(boost::json::parse(ComNsu(Corpo(kVendaCapturada + 1), Nsu('C', 1))), resultado);
    gNsuCapturado = Nsu('C', 2);
    gComandos.push_back({"START TRANSACTION", {}});
    bench::Capturar(gComandos, [&] {
        modulo.GerarPagamento_EmpresaV2(boost::json::parse(ComNsu(Corpo(kVendaCapturada), gNsuCapturado)), resultado);
    });
    gComandos.push_back({"COMMIT", {}});
    if (*resultado != 1000) throw std::runtime_error("the captured call failed");
    std::printf("one call: %zu statements (transaction included)\n", gComandos.size());
    if (std::getenv("PAGAMENTO_SQL"))
        for (const bench::Comando& c : gComandos) {
            std::string tipos;
            for (const bench::Bind& b : c.binds) tipos += std::to_string(b.tipo) + ":" + std::to_string(b.dados.size()) + " ";
            std::fprintf(stderr, "  %s [%s]\n", c.sql.substr(0, 90).c_str(), tipos.c_str());
        }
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
        "Payments of a sale (GerarPagamento_EmpresaV2): the captured statements replayed directly, and REST",
        {{"statements", [](int) { return AbrirDireto(); }},
         {"REST", [](int) {
              auto http = carga::AbrirSessaoHttp(gServidor->HttpPort, "web", "Senha");
              return std::function<bool()>([http] { return ChamarRest(*http); });
          }}});
    delete gServidor;
    korvane::test::ExecRaw(kLimpar);
    return ok ? 0 : 1;
}
