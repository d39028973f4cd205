// The print data of a sale served by korvane-servidor over REST (TSMVendas.
// ImprimirVendaPassagemFormaPagamentoRateio): sale 9500200 with four BPe tickets of 25.00, two
// payments (cash 50.00 and a card 50.00, apportioned over the four tickets) and a ticket on a
// computerised form of 30 template fields. Beside it, the statements of one such call, captured once
// in process by the data-access layer's trace and replayed directly through Connector/C, every result
// set read. Both sides at 1 and 16 sessions, 3 interleaved rounds, medians (bench/Comparacao.h).
// Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the rows of the print tests
// (ids 9500000..9509999) are written and removed.
#include "bench/Carga.h"
#include "bench/Comparacao.h"
#include "bench/RastroSql.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/impressaovenda/ImpressaoVendaDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace impressaovendatest;

// Sale 9500200: four BPe tickets, cash and card, and a ticket of 20.00 on the computerised form FRI/1
// number 201 (the tests' product) whose template gets 30 fields.
std::string Venda()
{
    std::string sql =
        "INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES (9500200, 9500001, 1);" + kColunas +
        Bpe(9500201, "25") + "," + Bpe(9500202, "25") + "," + Bpe(9500203, "25") + "," + Bpe(9500204, "25") + "," +
        Passagem(9500205, "       FRI", "0000000201", "20") + ";"
        " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9500201, 9500200, 9500201),"
        "  (9500202, 9500200, 9500202), (9500203, 9500200, 9500203), (9500204, 9500200, 9500204);"
        " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9500200, 9500200, 'Dinheiro', 50),"
        "  (9500201, 9500200, 'Cartão de crédito', 50);"
        " INSERT INTO VendaPagamentoItem (Id, VendaPagamento_Id, Operacao, QtdParcela, CartaoBandeira, Comprovante1Via,"
        "  Comprovante2Via, AutorizacaoCodigo, ComprovanteNSU) VALUES"
        "  (9500201, 9500201, 'Crédito', 1, 'Visa', 'VIA CLIENTE', 'VIA LOJA', 'AUT', 'NSU');"
        " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (9500205, 9500002, 201);"
        " INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (9500205, 9500200, 9500205, 9500205);";
    // 28 more fields on the form's template (two come with the tests' rows): 30 in all.
    sql += " INSERT INTO FormularioCampo (Formulario_Id, Nome, Superior, Esquerda) SELECT 9500001,"
           " ELT(1 + seq % 7, 'Linha_Codigo', 'Poltrona', 'DataViagem', 'ValorTarifa', 'ValorTotal', 'Sentido', 'ICMS'),"
           " 30 + seq * 10, 10 FROM seq_1_to_28;";
    return sql;
}

const std::string kCorpo =
    boost::json::serialize(boost::json::object{{"_parameters", boost::json::array{9500200, 0, 1, boost::json::array{}}}});
const std::string kAlvo = "/datasnap/rest/TSMVendas/%22ImprimirVendaPassagemFormaPagamentoRateio%22/";

e2e::Servidor* gServidor = nullptr;

// The statements of one call, after a call that opens the connections and prepares them.
std::vector<bench::Comando> Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-impressao-venda-captura");
    TSMVendas modulo;
    auto chamada = [&] {
        rpc::Out<rtl::Variant> dados, pagamento;
        rpc::Out<std::string> msg;
        boost::json::array layout;
        modulo.ImprimirVendaPassagemFormaPagamentoRateio(9500200, 0, 1, dados, pagamento, layout, msg);
    };
    chamada();
    auto comandos = bench::Capturar(chamada);
    std::printf("one call: %zu statements\n", comandos.size());
    return comandos;
}

std::function<bool()> AbrirDireto(const std::vector<bench::Comando>& capturados)
{
    struct Estado {
        std::vector<bench::Comando> comandos;
        bench::Repeticao r;
    };
    auto e = std::make_shared<Estado>();
    e->comandos = capturados;
    return [e] { return e->r.Executar(e->comandos) >= 5; };
}

std::function<bool()> AbrirRest()
{
    auto http = carga::AbrirSessaoHttp(gServidor->HttpPort, "web", "Senha");
    return [http] {
        const auto& r = http->Get(kAlvo, kCorpo);
        if (r.result_int() == 200 && r.body().size() >= 10000) return true;
        std::fprintf(stderr, "REST status %d: %s\n", r.result_int(), r.body().substr(0, 200).c_str());
        return false;
    };
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    korvane::test::ExecRaw(kDados);
    korvane::test::ExecRaw(Venda());
    const auto comandos = Capturar();
    gServidor = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    const bool ok = bench::Comparar(
        "Print data of a sale of four BPe tickets, two payments and a computerised form "
        "(ImprimirVendaPassagemFormaPagamentoRateio): its statements replayed directly, and REST",
        {{"statements", [&](int) { return AbrirDireto(comandos); }}, {"REST", [](int) { return AbrirRest(); }}});
    delete gServidor;
    korvane::test::ExecRaw(kLimpar);
    return ok ? 0 : 1;
}
