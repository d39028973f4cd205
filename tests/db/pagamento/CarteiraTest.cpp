// Wallet credits spent by sale payments: the order and the leftover credit, the credits named by the
// older generations, an array that fails in the middle, sales of one passenger at once, and a sale
// beside a withdrawal at the agency.
#include "tests/db/pagamento/PagamentoFixture.h"

#include "modules/agencia/uSMAgencia.h"
#include "modules/carteira/uSMCarteiraDigital.h"
#include "platform/data/ClientDataSet.h"

#include <cmath>
#include <functional>
#include <latch>
#include <set>
#include <thread>

using namespace pagamentotest;

namespace {

using Lote = std::vector<std::shared_ptr<TVendaPagamentoEmpresa>>;
using Carteira_ = PagamentoDb;

// The credit named by an element of the older generations.
std::shared_ptr<TVendaPagamento> CreditoNomeado(int carteira, int item, rtl::Currency valor, rtl::Currency recebido)
{
    auto p = std::make_shared<TVendaPagamento>();
    p->Venda_Id = 80001;
    p->Tipo = "Carteira digital";
    p->TipoPagamento = tpCarteiraDigital;
    p->Valor = valor;
    p->Usuario_Id = 80001;
    p->CarteiraDigital_Id = carteira;
    p->CarteiraDigitalItem_Id = item;
    p->CarteiraDigital_ValorRecebido = recebido;
    return p;
}

} // namespace

TEST_F(Carteira_, CreditsAreSpentInTheWalletsOrderUpToTheAmountReceived)
{
    struct Caso {
        rtl::Currency recebido;
        V pagamentos, creditos, vinculos;
    };
    const std::vector<Caso> casos = {
        {60,
         {"80001|Carteira digital|30.0000|1", "80001|Carteira digital|30.0000|1"},
         {"80101|30.0000|Pagamento|Cashback", "80102|50.0000|Pagamento|Cashback", "80103|40.0000|Não|Cashback",
          "80201|25.0000|Não|Cashback", "novo|20.0000|NÃO|Cashback saldo"},
         {"80101:30.0000", "80102:30.0000"}},
        {80,
         {"80001|Carteira digital|30.0000|1", "80001|Carteira digital|50.0000|1"},
         {"80101|30.0000|Pagamento|Cashback", "80102|50.0000|Pagamento|Cashback", "80103|40.0000|Não|Cashback",
          "80201|25.0000|Não|Cashback"},
         {"80101:30.0000", "80102:50.0000"}},
        {150, // more than the wallet holds: everything is spent, the sale takes 120
         {"80001|Carteira digital|30.0000|1", "80001|Carteira digital|50.0000|1", "80001|Carteira digital|40.0000|1"},
         {"80101|30.0000|Pagamento|Cashback", "80102|50.0000|Pagamento|Cashback", "80103|40.0000|Pagamento|Cashback",
          "80201|25.0000|Não|Cashback"},
         {"80101:30.0000", "80102:50.0000", "80103:40.0000"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recebido.ToDouble());
        ReiniciarMundo();
        EXPECT_EQ(V2({Carteira(c.recebido)}), 1000);
        EXPECT_EQ(Pagamentos(), c.pagamentos);
        EXPECT_EQ(Creditos(), c.creditos);
        EXPECT_EQ(Vinculos(), c.vinculos);
    }
    // The leftover of 60 keeps the spent credit's reference, validity and cash-back link, given by this
    // user at the sale's agency.
    ReiniciarMundo();
    V2({Carteira(60)});
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(N.CarteiraDigital_Id, '|', N.Usuario_Id, '|', N.Seccionamento_Id, '|', N.Referencia_Id,"
                        " '|', N.Tipo, '|', N.DataValidade = G.DataValidade, '|', L.Cashback_Id, '|', L.Passagem_Id, '|',"
                        " L.Percentual, '|', L.Ativo, '|', L.Sistema)"
                        " FROM CarteiraDigitalItem N JOIN CarteiraDigitalItem G ON G.Id = 80102"
                        " JOIN CarteiraDigitalItemCashback L ON L.CarteiraDigitalItem_Id = N.Id"
                        " WHERE N.Observacao LIKE '% saldo'"),
              "80001|80001|80001|80002|Cashback|1|7|80002|5.0000|1|ZGV");
}

TEST_F(Carteira_, OnlySpendableCreditsAreTaken)
{
    // Spent, expired and blocked cash-back credits stay where they are; the latest validity goes first.
    ExecRaw("UPDATE CarteiraDigitalItem SET Utilizado = 'Pagamento' WHERE Id = 80101;"
            " UPDATE CarteiraDigitalItem SET DataValidade = CURDATE() - INTERVAL 1 DAY WHERE Id = 80102;"
            " UPDATE CarteiraDigitalItemCashback SET Ativo = 0 WHERE CarteiraDigitalItem_Id = 80103;"
            " INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Tipo, Valor, Utilizado, DataValidade) VALUES"
            "  (80104, 80001, 'Cashback', 7, 'NÃO', CURDATE() + INTERVAL 10 DAY),"
            "  (80105, 80001, 'Cashback', 9, 'Não', CURDATE() + INTERVAL 90 DAY),"
            "  (80106, 80001, 'Cashback', 11, 'Não', CURDATE() + INTERVAL 90 DAY);"
            " INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo)"
            "  VALUES (80104, 7, 80001, 5, 1), (80105, 7, 80001, 5, 1)");
    EXPECT_EQ(V2({Carteira(100)}), 1000);
    EXPECT_EQ(Vinculos(), (V{"80105:9.0000", "80104:7.0000"}));

    ReiniciarMundo();
    ExecRaw("UPDATE CarteiraDigitalItem SET Utilizado = 'Pagamento'");
    EXPECT_EQ(FalhaV2({Carteira(10)}), "Erro ao finalizar acerto: Crédito digital não disponível para o passageiro: 80001");
    EXPECT_EQ(FalhaV2({Carteira(10, 80001, 0)}),
              "Erro ao finalizar acerto: Venda pagamento sem os dados do Passageiro ID para validar os créditos digitais!");
    EXPECT_EQ(Pagamentos(), V{});
}

TEST_F(Carteira_, ACardPaymentAfterALeftoverKeepsItsValue)
{
    EXPECT_EQ(V2({Carteira(60), Cartao(tpCredito, "CC", 45.5, "N1"), Dinheiro(4.5)}), 1000);
    EXPECT_EQ(Pagamentos(), (V{"80001|Carteira digital|30.0000|1", "80001|Carteira digital|30.0000|1",
                               "80001|Cartão de crédito|45.5000|1", "80001|Dinheiro|4.5000|1"}));
}

TEST_F(Carteira_, AnArrayThatFailsInTheMiddleLeavesNothing)
{
    // Card, wallet with a leftover, cash with its posting, then an element that fails.
    const std::string m = FalhaV2({Cartao(tpDebito, "CD", 10, "N1"), Carteira(60), Dinheiro(20), Carteira(5, 80001, 0)});
    EXPECT_EQ(m, "Erro ao finalizar acerto: Venda pagamento sem os dados do Passageiro ID para validar os créditos digitais!");
    EXPECT_EQ(Pagamentos(), V{});
    EXPECT_EQ(Itens(), V{});
    EXPECT_EQ(Postagens(), V{});
    EXPECT_EQ(Vinculos(), V{});
    EXPECT_EQ(Creditos(), (V{"80101|30.0000|Não|Cashback", "80102|50.0000|Não|Cashback", "80103|40.0000|Não|Cashback",
                             "80201|25.0000|Não|Cashback"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItemCashback"), "4");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoPassagem"), "0");
}

TEST_F(Carteira_, OlderGenerationsSpendTheNamedCreditOfItsWalletOnce)
{
    auto chamar = [&](const std::vector<std::shared_ptr<TVendaPagamento>>& l) {
        rpc::Out<std::int32_t> r;
        return Mensagem([&] { pagamento.GerarPagamento(Lista(l), r); });
    };
    // 30 + 50 against 60 received: the second credit pays 30 and leaves 20.
    EXPECT_EQ(chamar({CreditoNomeado(80001, 80101, 30, 60), CreditoNomeado(80001, 80102, 50, 60)}), "(sem erro)");
    EXPECT_EQ(Vinculos(), (V{"80101:30.0000", "80102:30.0000"}));
    EXPECT_EQ(Creditos().back(), "novo|20.0000|NÃO|Cashback saldo");
    // The same array again: the first credit's row is found with its link, the second credit is spent
    // already (its row holds 30, not 50) and is refused, so nothing is spent twice.
    const V antes = Pagamentos();
    EXPECT_EQ(chamar({CreditoNomeado(80001, 80101, 30, 60), CreditoNomeado(80001, 80102, 50, 60)}),
              "Erro ao finalizar acerto: Crédito digital não disponível na carteira 80001: 80102");
    // A spent credit, or one of another wallet, is refused and the array writes nothing.
    EXPECT_EQ(chamar({CreditoNomeado(80001, 80103, 40, 40), CreditoNomeado(80001, 80101, 31, 31)}),
              "Erro ao finalizar acerto: Crédito digital não disponível na carteira 80001: 80101");
    EXPECT_EQ(chamar({CreditoNomeado(80001, 80201, 25, 25)}),
              "Erro ao finalizar acerto: Crédito digital não disponível na carteira 80001: 80201");
    EXPECT_EQ(Pagamentos(), antes);
    EXPECT_EQ(Vinculos(), (V{"80101:30.0000", "80102:30.0000"}));
    EXPECT_EQ(ScalarRaw("SELECT Utilizado FROM CarteiraDigitalItem WHERE Id = 80103"), "Não");

    // GerarPagamento_Empresa looks for the row linked to the named credit.
    rpc::Out<std::int32_t> r;
    auto e = Elemento(tpCarteiraDigital, "Carteira digital", 40);
    e->CarteiraDigital_Id = 80001;
    e->CarteiraDigitalItem_Id = 80103;
    e->CarteiraDigital_ValorRecebido = 40;
    EXPECT_TRUE(pagamento.GerarPagamento_Empresa(Lista(std::vector{e}), r));
    EXPECT_EQ(Vinculos().back(), "80103:40.0000");
}

TEST_F(Carteira_, TwoSalesOfOnePassengerAtOnceNeverSpendACreditTwice)
{
    // Each sale takes `recebido` from the wallet of 120 and pays 10 in cash.
    struct Caso {
        rtl::Currency recebido;
        int falhas; // sessions that find nothing left
    };
    for (const Caso c : {Caso{60, 0}, Caso{100, 0}, Caso{120, 1}}) {
        for (int rodada = 0; rodada < 4; ++rodada) {
            SCOPED_TRACE(std::to_string(c.recebido.ToDouble()) + " / " + std::to_string(rodada));
            ReiniciarMundo();
            V respostas(2);
            std::latch largada(2);
            std::vector<std::thread> sessoes;
            for (int i = 0; i < 2; ++i)
                sessoes.emplace_back([&, i] {
                    korvane::test::SessaoDeTeste propria("pagamento" + std::to_string(i));
                    TSMPagamento modulo;
                    const int venda = 80002 + i;
                    largada.arrive_and_wait();
                    rpc::Out<std::int32_t> r;
                    respostas[i] = Mensagem([&] {
                        modulo.GerarPagamento_EmpresaV2(Lista(Lote{Dinheiro(10, venda), Carteira(c.recebido, venda)}), r);
                    });
                });
            for (auto& t : sessoes) t.join();

            int falhas = 0;
            for (const std::string& r : respostas)
                if (r != "(sem erro)") {
                    ++falhas;
                    EXPECT_EQ(r, "Erro ao finalizar acerto: Crédito digital não disponível para o passageiro: 80001");
                }
            EXPECT_EQ(falhas, c.falhas);
            // Every spent credit is linked to exactly one payment and every link is to a spent credit;
            // a failed sale wrote nothing, not even its cash.
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM (SELECT CarteiraDigitalItem_Id FROM CarteiraDigitalItemVendaPagamento"
                                " GROUP BY CarteiraDigitalItem_Id HAVING COUNT(*) > 1) D"),
                      "0");
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem WHERE Utilizado = 'Pagamento'"),
                      ScalarRaw("SELECT COUNT(DISTINCT CarteiraDigitalItem_Id) FROM CarteiraDigitalItemVendaPagamento"));
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamento WHERE Tipo = 'Dinheiro'"), std::to_string(2 - c.falhas));
            // The money the wallet paid and what it still holds add up to what it held.
            EXPECT_EQ(ScalarRaw("SELECT IFNULL((SELECT SUM(Valor) FROM VendaPagamento WHERE Tipo = 'Carteira digital'), 0) +"
                                " IFNULL((SELECT SUM(Valor) FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 80001"
                                " AND Utilizado = 'Não'), 0)"),
                      "120.0000");
        }
    }
}

namespace {

// Runs each call on a session of its own, all of them started while wallet 80001 is held, and gives
// the wallet back once every one of them waits for it. The answers, in call order.
V EmFila(const std::vector<std::function<void()>>& chamadas)
{
    TravaDaCarteira trava;
    const int n = static_cast<int>(chamadas.size());
    V respostas(n);
    std::vector<std::thread> sessoes;
    for (int i = 0; i < n; ++i)
        sessoes.emplace_back([&, i] {
            korvane::test::SessaoDeTeste propria("fila" + std::to_string(i));
            respostas[i] = Mensagem(chamadas[i]);
        });
    EXPECT_TRUE(TravaDaCarteira::EsperarFila(n));
    trava.Soltar();
    for (auto& t : sessoes) t.join();
    return respostas;
}

// What wallet 80001 paid to sales, what it paid out at an agency, and what is still spendable there
// (as the wallet module sums it), in cents; with what it still holds unspent but not spendable.
struct Contas {
    long pago, sacado, disponivel, retido;
};
Contas ContasDaCarteira()
{
    TSMCarteiraDigital carteira;
    auto centavos = [](const std::string& v) { return std::lround(std::stod(v) * 100); };
    Contas c;
    c.pago = centavos(ScalarRaw("SELECT IFNULL(SUM(Valor), 0) FROM VendaPagamento WHERE Tipo = 'Carteira digital'"));
    c.sacado = centavos(ScalarRaw("SELECT IFNULL(SUM(Valor), 0) FROM CarteiraDigitalRestituicaoItem"));
    c.disponivel = std::lround(carteira.CarregarCreditoDigitalPessoa(80001).ToDouble() * 100);
    c.retido = centavos(ScalarRaw("SELECT IFNULL(SUM(Valor), 0) FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 80001"
                                  " AND Utilizado = 'Não'")) - c.disponivel;
    return c;
}

} // namespace

TEST_F(Carteira_, SalesQueuedOnOneWalletKeepEveryCent)
{
    // Each sale takes less than any credit, so that the later ones spend the leftovers of the earlier
    // ones and leave leftovers of leftovers.
    const long double recebidos[] = {7, 11, 13, 17, 19, 23, 29};
    for (int n : {3, 5, 7}) {
        SCOPED_TRACE(n);
        ReiniciarMundo();
        std::vector<std::function<void()>> vendas;
        long total = 0;
        for (int i = 0; i < n; ++i) {
            total += std::lround(recebidos[i] * 100);
            vendas.push_back([i, r = recebidos[i]] {
                TSMPagamento modulo;
                rpc::Out<std::int32_t> resultado;
                modulo.GerarPagamento_EmpresaV2(Lista(Lote{Carteira(rtl::Currency(r), 80001 + i)}), resultado);
            });
        }
        EXPECT_EQ(EmFila(vendas), V(n, "(sem erro)"));
        const Contas c = ContasDaCarteira();
        EXPECT_EQ(c.pago, total);
        EXPECT_EQ(c.pago + c.disponivel, 12000);
        EXPECT_EQ(c.retido, 0);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM (SELECT CarteiraDigitalItem_Id FROM CarteiraDigitalItemVendaPagamento"
                            " GROUP BY CarteiraDigitalItem_Id HAVING COUNT(*) > 1) D"),
                  "0");
    }
}

TEST_F(Carteira_, AWithdrawalQueuedWithASaleNeverPaysACreditTwice)
{
    // The agency pays out credit 80102 while a sale takes 60 from the wallet, which spends 80101 and
    // 80102 when it goes first, and 80101 and 80103 otherwise.
    data::TClientDataSet pacote;
    pacote.FieldDefs().Add("CarteiraDigitalItem_Id", data::ftInteger);
    pacote.FieldDefs().Add("Valor", data::ftCurrency);
    pacote.CreateDataSet();
    pacote.Append();
    pacote.FieldByName("CarteiraDigitalItem_Id").SetAsInteger(80102);
    pacote.FieldByName("Valor").SetAsCurrency(rtl::Currency(50));
    pacote.Post();
    const rtl::Variant saque(pacote.Data());
    for (int rodada = 0; rodada < 6; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarMundo();
        const V r = EmFila({[&] {
                                TSMAgencia agencia;
                                agencia.ConfirmarSaqueCarteiraDigital(saque, 80001, 80001, 80001);
                            },
                            [&] {
                                TSMPagamento modulo;
                                rpc::Out<std::int32_t> resultado;
                                modulo.GerarPagamento_EmpresaV2(Lista(Lote{Carteira(60, 80002)}), resultado);
                            }});
        EXPECT_EQ(r[1], "(sem erro)");
        if (r[0] != "(sem erro)") {
            EXPECT_EQ(r[0], "Erro ao realizar o saque da carteira digital: Crédito digital não disponível para saque: 80102");
        }
        const Contas c = ContasDaCarteira();
        EXPECT_EQ(c.pago, 6000);
        EXPECT_EQ(c.pago + c.sacado + c.disponivel, 12000);
        EXPECT_EQ(c.retido, 0);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalRestituicaoItem R"
                            " JOIN CarteiraDigitalItemVendaPagamento P ON P.CarteiraDigitalItem_Id = R.CarteiraDigitalItem_Id"),
                  "0");
    }
}
