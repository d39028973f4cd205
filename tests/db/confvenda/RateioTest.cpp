// The spread's arithmetic over random sales, many sales confirmed at once, and one sale confirmed by
// many sessions at once.
#include "platform/rtl/FormatSettings.h"
#include "tests/db/confvenda/ConfirmacaoFixture.h"

#include <algorithm>
#include <cstdint>
#include <latch>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace confvendatest;

namespace {

using Rateio = ConfirmacaoDb;

std::string Reais(std::int64_t centavos)
{
    const std::string s = std::to_string(centavos / 100) + "." + (centavos % 100 < 10 ? "0" : "") +
                          std::to_string(centavos % 100);
    return s;
}

std::int64_t Centavos(const std::string& decimal) // "12.3400" -> 1234
{
    const auto ponto = decimal.find('.');
    return std::stoll(decimal.substr(0, ponto)) * 100 + std::stoll(decimal.substr(ponto + 1, 2));
}

} // namespace

// Random sales of 1 to 20 tickets (some fares of a few cents among fares of up to 5,000.00) and amounts
// of 0.01 to 50,000.00, many of them just under the fares' sum or only a few cents: as a surcharge the
// shares add up to the amount and none is negative; as a discount, when the fares can hold it, no share
// is negative or above its fare and the fares' sum drops by exactly the amount; beyond them it is refused
// and nothing changes.
TEST_F(Rateio, SharesAddUpExactlyAndADiscountNeverExceedsAFare)
{
    std::mt19937_64 rng(20261227);
    auto sorteio = [&](std::int64_t de, std::int64_t ate) { return std::uniform_int_distribution<std::int64_t>(de, ate)(rng); };
    const int venda = 84090;
    int recusados = 0, limitados = 0;
    for (int rodada = 0; rodada < 120; ++rodada) {
        ExecRaw("DELETE FROM VendaPagamentoAcrescimo WHERE Venda_Id = 84090; DELETE FROM VendaItemBPe WHERE Venda_Id = 84090;"
                " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 84900 AND 84999;"
                " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 84900 AND 84999");
        const int n = static_cast<int>(sorteio(1, 20));
        std::vector<std::int64_t> tarifas;
        std::vector<std::string> textos;
        std::vector<Bilhete> bilhetes;
        std::int64_t soma = 0;
        for (int i = 0; i < n; ++i) {
            tarifas.push_back(sorteio(0, 3) == 0 ? sorteio(1, 100) : sorteio(1, 500000));
            soma += tarifas.back();
            textos.push_back(Reais(tarifas.back()));
        }
        for (int i = 0; i < n; ++i) bilhetes.push_back({84900 + i, venda, textos[i].c_str()});
        Bilhetes(bilhetes);

        std::int64_t valor = 0;
        switch (sorteio(0, 2)) {
        case 0: valor = sorteio(1, 5000000); break;
        case 1: valor = soma - sorteio(0, 100); break;
        default: valor = sorteio(1, 5 * n); break;
        }
        valor = std::clamp<std::int64_t>(valor, 1, 5000000);
        const rtl::Currency quantia = rtl::Currency::FromRaw(valor * 100);
        const std::string caso = "round " + std::to_string(rodada) + ": " + Reais(valor) + " over " + std::to_string(n) +
                                 " tickets worth " + Reais(soma);

        // As a surcharge.
        ASSERT_EQ(Mensagem([&] { pagamento.ConfirmarPagamento(venda, 0, 0, quantia, false, "", ""); }), "(sem erro)") << caso;
        std::int64_t total = 0;
        const V acrescimos = ColumnRaw("SELECT Valor FROM VendaPagamentoAcrescimo WHERE Venda_Id = 84090");
        ASSERT_EQ(acrescimos.size(), static_cast<std::size_t>(n)) << caso;
        for (const std::string& a : acrescimos) {
            EXPECT_GE(Centavos(a), 0) << caso;
            total += Centavos(a);
        }
        EXPECT_EQ(total, valor) << caso;

        // As a discount.
        const std::string msg = Mensagem([&] { pagamento.ConfirmarPagamento(venda, quantia, 0, 0, false, "", ""); });
        const V partes = ColumnRaw("SELECT CONCAT(IFNULL(C.DescontoValor, 'x'), '|', M.Tarifa) FROM MyOrb.MSGPA50 M"
                                   " JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = M.Id"
                                   " WHERE M.Id BETWEEN 84900 AND 84999 ORDER BY M.Id");
        ASSERT_EQ(partes.size(), static_cast<std::size_t>(n)) << caso;
        if (valor > soma) {
            ++recusados;
            EXPECT_EQ(msg, "Erro ao confirmar pagamentos: O desconto de " + rtl::FormatCurr("#,##0.00", quantia) +
                               " é maior que as tarifas das passagens da venda.")
                << caso;
            for (int i = 0; i < n; ++i) EXPECT_EQ(partes[i], "x|" + textos[i] + "00") << caso;
            continue;
        }
        ASSERT_EQ(msg, "(sem erro)") << caso;
        std::int64_t descontado = 0, tarifasDepois = 0;
        for (int i = 0; i < n; ++i) {
            const auto barra = partes[i].find('|');
            const std::int64_t parte = Centavos(partes[i].substr(0, barra));
            const std::int64_t tarifa = Centavos(partes[i].substr(barra + 1));
            EXPECT_GE(parte, 0) << caso << ", ticket " << i;
            EXPECT_LE(parte, tarifas[i]) << caso << ", ticket " << i;
            EXPECT_EQ(tarifa, tarifas[i] - parte) << caso << ", ticket " << i;
            if (parte == tarifas[i] && i + 1 < n) ++limitados;
            descontado += parte;
            tarifasDepois += tarifa;
        }
        EXPECT_EQ(descontado, valor) << caso;
        EXPECT_EQ(tarifasDepois, soma - valor) << caso;
    }
    // The draw reaches both sides of the limit.
    EXPECT_GT(recusados, 5);
    EXPECT_GT(limitados, 5);
}

// Sixteen sessions confirm four sales each at the same time, every one with its discount and a
// residue: each sale ends exactly as one confirmed alone, none waits for another's locks for long.
TEST_F(Rateio, SixteenSessionsConfirmTheirOwnSalesAtOnce)
{
    constexpr int kSessoes = 16, kPorSessao = 4;
    std::string sql;
    for (int v = 0; v < kSessoes * kPorSessao; ++v) {
        const int venda = 84001 + v, b = 84100 + 3 * v;
        for (int i = 0; i < 3; ++i) sql += Inserir({b + i, venda, "50", "5"});
        sql += "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (" + std::to_string(venda) + ", 'Dinheiro', 155.01);";
    }
    ExecRaw(sql);
    std::vector<std::string> erros(kSessoes);
    std::vector<std::thread> sessoes;
    for (int s = 0; s < kSessoes; ++s)
        sessoes.emplace_back([s, &erros] {
            korvane::test::SessaoDeTeste sessao("confvenda-" + std::to_string(s));
            TSMPagamento modulo;
            for (int k = 0; k < kPorSessao; ++k) {
                const std::string m = Mensagem([&] { modulo.ConfirmarVendaPagamento_Id(Pedido(84001 + s * kPorSessao + k, 10)); });
                if (m != "(sem erro)") erros[s] += m + "; ";
            }
        });
    for (std::thread& t : sessoes) t.join();
    for (int s = 0; s < kSessoes; ++s) EXPECT_EQ(erros[s], "") << "session " << s;
    // Fares 46.67, 46.67 and 46.66, the last one raised by the residue of 0.01; every sale confirmed.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(COUNT(*), '|', Tarifa) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 84100 AND 84291"
                        " GROUP BY Tarifa ORDER BY Tarifa"),
              V{"192|46.6700"});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id BETWEEN 84001 AND 84064 AND Confirmada = 1"), "64");
}

// Eight sessions send the same confirmation of one sale at the same moment (a point of sale that sent
// it again): the sale ends as one confirmation alone leaves its twin, whether the sale is marked
// confirmed or not (a payment link, several companies) and for a discount as for a surcharge; every
// call answers True.
TEST_F(Rateio, EightSessionsConfirmingOneSaleSpreadItOnce)
{
    constexpr int kSessoes = 8;
    struct Caso {
        const char* nome;
        rtl::Currency desconto;
        rtl::Currency acrescimo;
        bool link;
        bool multiEmpresa;
        const char* pago; // a cent above what the tickets are worth after the spread
    } casos[] = {
        {"discount", 10, 0, false, false, "155.01"},
        {"discount, payment link", 10, 0, true, false, "155.01"},
        {"discount, second of two companies", 10, 0, false, true, "155.01"},
        {"surcharge", 0, 10, false, false, "175.01"},
        {"surcharge, payment link", 0, 10, true, false, "175.01"},
    };
    // Sale and twin: tickets of 50.00 + 5.00, the first two of company 2 and the last of company 1.
    auto montar = [](int venda, int bilhete, const Caso& c) {
        Bilhete ultima{bilhete + 2, venda, "50", "5"};
        Bilhete a{bilhete, venda, "50", "5"}, b{bilhete + 1, venda, "50", "5"};
        a.codigo = b.codigo = "00002";
        Bilhetes({a, b, ultima});
        Pagar(venda, c.pago, c.link ? "Pagamento por link" : "Dinheiro");
        if (c.link)
            ExecRaw("INSERT INTO VendaPagamentoLink (Venda_Id, Link) VALUES (" + std::to_string(venda) +
                    ", 'https://pagar.exemplo/venda')");
    };
    auto sem = [](V linhas) { // the rows without their ticket ids
        for (std::string& l : linhas) l = l.substr(l.find('|'));
        return linhas;
    };
    int venda = 84010;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int gemea = venda + 1, bilhete = 84100 + (venda - 84010) * 5;
        montar(venda, bilhete, c);
        montar(gemea, bilhete + 3, c);
        auto pedido = [&](int v) { return Pedido(v, c.desconto, c.acrescimo, c.multiEmpresa, c.multiEmpresa ? "2" : ""); };
        EXPECT_EQ(Mensagem([&] { EXPECT_TRUE(pagamento.ConfirmarVendaPagamento_Id(pedido(gemea))); }), "(sem erro)");

        std::latch largada(kSessoes);
        std::vector<std::string> erros(kSessoes);
        std::vector<std::thread> sessoes;
        for (int s = 0; s < kSessoes; ++s)
            sessoes.emplace_back([&, s] {
                korvane::test::SessaoDeTeste sessao("confvenda-mesma-" + std::to_string(s));
                TSMPagamento modulo;
                largada.arrive_and_wait();
                erros[s] = Mensagem([&] {
                    if (!modulo.ConfirmarVendaPagamento_Id(pedido(venda))) throw std::runtime_error("False");
                });
            });
        for (std::thread& t : sessoes) t.join();
        for (int s = 0; s < kSessoes; ++s) EXPECT_EQ(erros[s], "(sem erro)") << "session " << s;

        EXPECT_EQ(sem(Passagens(venda)), sem(Passagens(gemea)));
        EXPECT_EQ(sem(Acrescimos(venda)), sem(Acrescimos(gemea)));
        EXPECT_EQ(Confirmada(venda), Confirmada(gemea));
        // The twin did take the spread and the residue.
        const bool ultimaSemDesconto = c.multiEmpresa || c.acrescimo != rtl::Currency(0);
        EXPECT_EQ(Tarifas(gemea).back(), std::to_string(bilhete + 5) + (ultimaSemDesconto ? "|50.0100" : "|46.6700"));
        venda += 2;
    }
}
