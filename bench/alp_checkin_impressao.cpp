// The print data of a check-in sale (alp::DadosImpressaoCheckin, the print stage of
// TSMAlp.EmissaoWebChekin): sale 10050400 of four tickets on the computerised form CKI/1, each read
// back from its legacy ticket with its taxes, settlement and layout (four template fields). Beside it
// the statements of one call, captured and replayed on a bare Connector/C connection
// (bench/RastroSql.h): the call in process at 1 and 16 sessions, three rounds interleaved, medians
// (bench/Rodadas.h), and its p50 as a multiple of the statements'. Needs the test database
// (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the rows of the check-in print tests (ids
// 10050000-10099999) are written and removed.
#include "bench/Rodadas.h"
#include "common/uTipo/Comum.h"
#include "modules/alp/AlpCheckinImpressao.h"
#include "modules/alp/uSMAlp.h"
#include "modules/vendas/VendasParaAlp.h"
#include "tests/db/alpcheckinimpressao/CheckinImpressaoDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace checkinimpressaotest;

// Sale 10050400: the forms 41 to 44 of the tests' product, fares 33.33, 50, 0 (a child) and 100.
std::string Venda()
{
    std::string sql = "INSERT INTO Venda (Id, Seccionamento_Id, Confirmada, Pessoa_Id_Vendedor, Usuarios_Id)"
                      " VALUES (10050400, 10050003, 1, 10050002, 10050002);" +
                      kColunasBilhete;
    const char* tarifas[] = {"33.33", "50", "0", "100"};
    std::string formas, itens;
    for (int i = 0; i < 4; ++i) {
        const std::string id = std::to_string(10050441 + i), numero = std::to_string(41 + i);
        sql += std::string(i ? "," : "") +
               Bilhete(10050441 + i, "       CKI", "    1", "00000000" + numero, tarifas[i], i == 2 ? "08" : "01");
        formas += std::string(i ? "," : "") + "(" + id + ", 10050001, " + numero + ")";
        itens += std::string(i ? "," : "") + "(" + id + ", 10050400, " + id + ", " + id + ")";
    }
    return sql + "; INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES " + formas +
           "; INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES " + itens + ";";
}

std::vector<bench::Comando> gComandos;

void Imprimir(TSMAlp& alp)
{
    TSessao sessao;
    sessao.Funcionario_Id = 10050002;
    rtl::Variant dados;
    boost::json::array layout;
    alp::DadosImpressaoCheckin(alp, 10050400, 10050001, sessao, dados, layout);
    if (layout.size() != 4) throw std::runtime_error("four layouts expected");
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    InstalarVendasParaAlp();
    korvane::test::ExecRaw(kDados);
    korvane::test::ExecRaw(Venda());
    {
        korvane::test::SessaoDeTeste sessao("bench-alp-checkin-impressao-captura");
        TSMAlp alp;
        Imprimir(alp);
        bench::Capturar(gComandos, [&] { Imprimir(alp); });
    }
    std::printf("one print: %zu statement(s)\n", gComandos.size());
    bench::Lado modulo{"module call in process", [](int k) {
                           struct Cliente {
                               korvane::test::SessaoDeTeste sessao;
                               TSMAlp alp;
                               explicit Cliente(int k) : sessao("bench-alp-checkin-impressao" + std::to_string(k)) {}
                           };
                           auto c = std::make_shared<Cliente>(k);
                           return std::function<void()>([c] { Imprimir(c->alp); });
                       }};
    bench::Rodadas rodadas({bench::LadoDireto(gComandos), modulo});
    rodadas.Executar();
    rodadas.Imprimir();
    for (int s : {1, 16})
        std::printf("module call at %2d sessions: p50 %.2fx the statements directly\n", s,
                    rodadas.Mediana("module call in process", s).p50 /
                        std::max(1e-9, rodadas.Mediana("statements directly", s).p50));
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
