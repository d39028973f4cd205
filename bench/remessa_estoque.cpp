// The two heavy calls of the remittances on generated stock, each in process on a session beside its own
// statements (captured from one call) replayed on a bare Connector/C connection:
//   - the confirmation of an agency remittance of 10 items of 500 forms (TSMRemessaEstoqueOO::
//     ConfirmarRemessaEstoque: header and stock locks, the three checks, ten ranged updates, the header
//     and its history), the state put back between calls outside the clock; held to at most 1.5x;
//   - the stock by intervals over 200,000 forms in 200 runs (TSMRemessaEstoque::CarregarConsEstoqueIntervalo:
//     the procedure, its table read, the two packets built); held to at most 1.3x.
// Sides in turn, medians of the rounds. Needs the test database (KORVANE_TEST_DB_*); ids 9619000 to 9619999.
#include "bench/RastroSql.h"
#include "common/uTipo.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "orm/tbRemessaEstoque.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using korvane::test::ExecRaw;

const char* const kLimpar =
    "DELETE FROM Historico.Historico WHERE Entidade = 'RemessaEstoque' AND Chave = 9619001;"
    " DELETE FROM RemessaEstoqueItem WHERE RemessaEstoque_Id = 9619001; DELETE FROM RemessaEstoque WHERE Id = 9619001;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id IN (9619001, 9619002); DELETE FROM Produto WHERE Id IN (9619001, 9619002);"
    " DELETE FROM ProdutoImpresso WHERE Id IN (9619001, 9619002); DELETE FROM Seccionamento WHERE Id IN (9619001, 9619002);";

const char* const kMundo =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9619001, 'B961', 'Origem bench'), (9619002, 'B962', 'Destino bench');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Tipo, ControlaEstoque, Numerado) VALUES"
    "  (9619001, 'BR9611', 'Bilhete bench', 'Impresso', 1, 1), (9619002, 'BR9612', 'Estoque bench', 'Impresso', 1, 1);"
    " SET SESSION max_recursive_iterations = 300000;"
    " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id)"
    "  WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) SELECT 9619001, i, 9619001 FROM n;"
    " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id)"
    "  WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200200)"
    "  SELECT 9619002, i, 9619001 FROM n WHERE MOD(i, 1001) <> 0;"
    " INSERT INTO RemessaEstoque (Id, Lote, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataRemessa, HoraRemessa)"
    "  VALUES (9619001, 'BENCH', 9619001, 9619002, CURRENT_DATE, '08:00:00');"
    " INSERT INTO RemessaEstoqueItem (RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal)"
    "  WITH RECURSIVE n (i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9) SELECT 9619001, 9619001, i * 500 + 1, i * 500 + 500 FROM n;"
    " INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('SeccGeraInventarioEstoque', '');";

// Unconfirmed again, its forms out of transit.
const char* const kDesfazer =
    "UPDATE ProdutoIndividual SET EmTransito = 0 WHERE Produto_Id = 9619001;"
    " UPDATE RemessaEstoque SET Confirmada = 0 WHERE Id = 9619001;"
    " DELETE FROM Historico.Historico WHERE Entidade = 'RemessaEstoque' AND Chave = 9619001;";

double Mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Ms(const std::function<void()>& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Resultado {
    double modulo = 0, direto = 0;
    std::size_t comandos = 0;
};

// Rounds of the two sides in turn; `antes` runs before each call, outside the clock.
Resultado Comparar(int rodadas, const std::function<void()>& modulo, std::vector<bench::Comando>& comandos,
                   const std::function<void()>& antes)
{
    bench::Repeticao repeticao;
    std::vector<double> m, d;
    for (int r = 0; r < rodadas + 2; ++r) {
        antes();
        const double tm = Ms(modulo);
        antes();
        const double td = Ms([&] { repeticao.Executar(comandos); });
        if (r >= 2) { // two rounds to warm both sides up
            m.push_back(tm);
            d.push_back(td);
        }
    }
    return {Mediana(m), Mediana(d), comandos.size()};
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    ExecRaw(kLimpar);
    ExecRaw(kMundo);
    korvane::test::SessaoDeTeste sessao("bench_remessa");
    TSMRemessaEstoqueOO oo;
    TSMRemessaEstoque re;

    auto remessa = oo.CarregarDados(9619001);
    auto confirmar = [&] {
        rpc::Out<rtl::Variant> e, p, a;
        if (!oo.ConfirmarRemessaEstoque(remessa, e, p, a)) throw std::runtime_error("the remittance should confirm");
    };
    auto desfazer = [] { ExecRaw(kDesfazer); };
    desfazer();
    // The call's statements, its transaction's opening and commit among them where the call has them (the
    // trace sees prepared statements only).
    std::vector<bench::Comando> confirmacao = bench::Capturar(confirmar);
    const auto nivel = std::find_if(confirmacao.begin(), confirmacao.end(),
                                    [](const bench::Comando& c) { return c.sql.rfind("SET TRANSACTION", 0) == 0; });
    confirmacao.insert(nivel == confirmacao.end() ? confirmacao.begin() : nivel + 1, {"START TRANSACTION", {}});
    confirmacao.push_back({"COMMIT", {}});
    if (const char* listar = std::getenv("KORVANE_BENCH_SQL"); listar && *listar == '1')
        for (const bench::Comando& x : confirmacao) std::printf("  %s\n", x.sql.substr(0, 150).c_str());
    const Resultado c = Comparar(15, confirmar, confirmacao, desfazer);
    std::printf("confirmation of 10 x 500 forms: module %.2f ms, its %zu statements directly %.2f ms: %.2fx (target at most 1.5x)\n",
                c.modulo, c.comandos, c.direto, c.modulo / std::max(0.001, c.direto));

    auto filtro = std::make_shared<TConsEstoqueIntervalo>();
    filtro->Produto_Codigo = "BR9612";
    filtro->Tipo = "ctProduto";
    auto intervalos = [&] {
        rpc::Out<rtl::Variant> mestre, detalhe;
        re.CarregarConsEstoqueIntervalo(filtro, mestre, detalhe);
        if (detalhe.Value.AsBytes().empty()) throw std::runtime_error("the intervals should come back");
    };
    std::vector<bench::Comando> estoque = bench::Capturar(intervalos);
    const Resultado i = Comparar(15, intervalos, estoque, [] {});
    std::printf("interval stock over 200,000 forms: module %.2f ms, its %zu statements directly %.2f ms: %.2fx (target at most 1.3x)\n",
                i.modulo, i.comandos, i.direto, i.modulo / std::max(0.001, i.direto));

    ExecRaw(kLimpar);
    return 0;
}
