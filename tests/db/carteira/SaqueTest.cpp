// The withdrawal of wallet credits at an agency: only spendable credits of the wallet, at their
// stored amount, each paid out once, also when sessions race for the same credit.
#include "tests/db/carteira/CarteiraFixture.h"

#include <latch>
#include <thread>
#include <utility>

using namespace carteiratest;

namespace {

using Saque = CarteiraDb;

// A withdrawal packet: credit id and the amount the point of sale sends.
rtl::Variant PacoteSaque(const std::vector<std::pair<int, long double>>& itens)
{
    // The columns have to be defined before CreateDataSet. An empty list still gives a packet with
    // both columns and no rows, which is a case of its own below.
    data::TClientDataSet cds;
    cds.FieldDefs().Add("CarteiraDigitalItem_Id", data::ftInteger);
    cds.FieldDefs().Add("Valor", data::ftCurrency);
    cds.CreateDataSet();
    for (const auto& [item, valor] : itens) {
        cds.Append();
        cds.FieldByName("CarteiraDigitalItem_Id").SetAsInteger(item);
        cds.FieldByName("Valor").SetAsCurrency(rtl::Currency(valor));
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Withdrawals as "wallet|agency|user|type|note|confirmed:item=value,..." and the uses of the credits.
V Saques()
{
    // The LEFT JOIN keeps a withdrawal without items in the result, so a header left behind by a
    // refused call would show. COALESCE is needed because one NULL turns the whole CONCAT into
    // NULL.
    return ColumnRaw("SELECT CONCAT(R.CarteiraDigital_Id, '|', R.Seccionamento_Id, '|', R.Usuario_Id, '|', R.Tipo, '|',"
                     " COALESCE(R.Observacao, '-'), '|', R.Confirmado, ':', GROUP_CONCAT(CONCAT(RI.CarteiraDigitalItem_Id,"
                     " '=', RI.Valor) ORDER BY RI.Id)) FROM CarteiraDigitalRestituicao R"
                     " LEFT JOIN CarteiraDigitalRestituicaoItem RI ON RI.CarteiraDigitalRestituicao_Id = R.Id"
                     " GROUP BY R.Id ORDER BY R.Id");
}
std::string Uso(int item)
{
    return ScalarRaw("SELECT Utilizado FROM CarteiraDigitalItem WHERE Id = " + std::to_string(item));
}

// Starts the messages about credits and packets; the checks for a missing agency or user answer
// without it.
const std::string kPrefixo = "Erro ao realizar o saque da carteira digital: ";

} // namespace

// A withdrawal goes through whole or not at all: one refused credit in the packet leaves the
// others unspent and no withdrawal row.
TEST_F(Saque, OnlySpendableCreditsOfTheWalletArePaidOutAtTheirStoredAmount)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, long double>> itens;
        int recusado; // the credit refused, 0 when the withdrawal goes through
    };
    // The first case sends 1 and 999.99 for credits stored as 30 and 50, to show that the sent
    // amounts are ignored. In the mixed cases the good credit 82201 comes first, so a withdrawal
    // that stopped halfway would leave it marked.
    const Caso casos[] = {
        {"dois disponíveis", {{82201, 1}, {82202, 999.99L}}, 0},
        {"já gasto num pagamento", {{82201, 30}, {82207, 7}}, 82207},
        {"já sacado", {{82209, 5}}, 82209},
        {"de outra carteira", {{82211, 3}}, 82211},
        {"duas vezes no pacote", {{82201, 30}, {82201, 30}}, 82201},
        {"inexistente", {{89999, 1}}, 89999},
        {"vencido", {{82201, 30}, {82208, 6}}, 82208},
        {"cash-back inativo", {{82204, 9}}, 82204},
        {"cash-back sem detalhe", {{82205, 8}}, 82205},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarTabelas();
        CreditosDeAna();
        // When the call raises, the inner EXPECT_TRUE has no value to judge and Mensagem returns
        // the error text; otherwise it returns "(sem erro)".
        const std::string m =
            Mensagem([&] { EXPECT_TRUE(agencia.ConfirmarSaqueCarteiraDigital(PacoteSaque(c.itens), 82101, 82001, 9)); });
        if (c.recusado == 0) {
            EXPECT_EQ(m, "(sem erro)");
            // Both credits sit in one withdrawal, in packet order and with the stored 30 and 50.
            // The type is Reembolso, the note is NULL and the withdrawal is already confirmed.
            EXPECT_EQ(Saques(), V{"82101|82001|9|Reembolso|-|1:82201=30.0000,82202=50.0000"});
            EXPECT_EQ(Uso(82201), "Restituição");
            EXPECT_EQ(Uso(82202), "Restituição");
        } else {
            // The message ends with the id of the refused credit; for the credit sent twice that
            // is 82201 itself.
            EXPECT_EQ(m, kPrefixo + "Crédito digital não disponível para saque: " + std::to_string(c.recusado));
            EXPECT_EQ(Saques(), V{});
            EXPECT_EQ(Uso(82201), "Não");
            // A refusal must also leave the earlier use as it was, not turn it into "Restituição".
            EXPECT_EQ(Uso(82207), "Pagamento");
        }
    }

    // A refund kept as credit needs no cash-back detail.
    ReiniciarTabelas();
    CreditosDeAna();
    EXPECT_EQ(Mensagem([&] { agencia.ConfirmarSaqueCarteiraDigital(PacoteSaque({{82206, 20}}), 82101, 82001, 9); }),
              "(sem erro)");
    EXPECT_EQ(Uso(82206), "Restituição");

    // A credit paid out cannot be paid out again.
    ReiniciarTabelas();
    CreditosDeAna();
    // Called without Mensagem, so an error in this first withdrawal ends the test at once and the
    // refusal below can only come from the second.
    agencia.ConfirmarSaqueCarteiraDigital(PacoteSaque({{82203, 40}}), 82101, 82001, 9);
    EXPECT_EQ(Mensagem([&] { agencia.ConfirmarSaqueCarteiraDigital(PacoteSaque({{82203, 40}}), 82101, 82001, 9); }),
              kPrefixo + "Crédito digital não disponível para saque: 82203");
    EXPECT_EQ(Saques(), V{"82101|82001|9|Reembolso|-|1:82203=40.0000"});
}

TEST_F(Saque, MissingAgencyUserOrCreditsWriteNothing)
{
    CreditosDeAna();
    struct Caso {
        rtl::Variant pacote;
        int agencia, usuario;
        std::string mensagem;
    };
    // The third case lacks everything and still gets the agency message, which fixes the order of
    // the checks: agency, then user, then packet. A packet without rows and a Null one end in the
    // same message.
    const Caso casos[] = {
        {PacoteSaque({{82201, 30}}), 0, 9, "Seccionamento não informado!"},
        {PacoteSaque({{82201, 30}}), 82001, 0, "Usuário não informado!"},
        {rtl::Variant(), 0, 0, "Seccionamento não informado!"},
        {PacoteSaque({}), 82001, 9, kPrefixo + "Erro ao realizar o saque da carteira digital!"},
        {rtl::Null, 82001, 9, kPrefixo + "Erro ao realizar o saque da carteira digital!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(Mensagem([&] { agencia.ConfirmarSaqueCarteiraDigital(c.pacote, 82101, c.agencia, c.usuario); }),
                  c.mensagem);
        EXPECT_EQ(Saques(), V{});
        EXPECT_EQ(Uso(82201), "Não");
    }
}

// Credit 82201 is in all eight packets, so just one withdrawal can succeed. Three rounds give the
// race more than one chance to interleave differently.
TEST_F(Saque, SessionsWithdrawingOneCreditAtOnceLeaveOneWinner)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        CreditosDeAna();
        const int n = 8;
        // Sized before the threads start: each one writes only its own element, so no lock is
        // needed, but the vector must not grow meanwhile.
        V respostas(n);
        // Holds the sessions until all eight are ready, so that the withdrawals overlap instead of
        // running one after another.
        std::latch largada(n);
        std::vector<std::thread> sessoes;
        for (int i = 0; i < n; ++i)
            sessoes.emplace_back([&, i] {
                // The session is built before the module and, being declared first, is destroyed
                // after it. Its name carries i so that the threads do not share one.
                korvane::test::SessaoDeTeste propria("saque" + std::to_string(i));
                TSMAgencia modulo;
                // Half of them take a second credit too, in either order.
                const rtl::Variant pacote = i % 2 == 0 ? PacoteSaque({{82201, 30}}) : PacoteSaque({{82202, 50}, {82201, 30}});
                // The packet is ready by now, so only the withdrawal itself happens after the
                // start.
                largada.arrive_and_wait();
                respostas[i] = Mensagem([&] { modulo.ConfirmarSaqueCarteiraDigital(pacote, 82101, 82001, 9); });
            });
        // Joining comes before reading respostas and before the next round empties the tables.
        for (auto& t : sessoes) t.join();
        int vencedores = 0;
        for (const auto& r : respostas) {
            if (r == "(sem erro)")
                ++vencedores;
            else // the credit that this one found taken: 82201, or 82202 of another pair
                EXPECT_EQ(r.rfind(kPrefixo + "Crédito digital não disponível para saque: 8220", 0), 0u) << r;
        }
        // A session that takes 82202 needs 82201 as well, so it cannot win beside another.
        EXPECT_EQ(vencedores, 1);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalRestituicaoItem WHERE CarteiraDigitalItem_Id = 82201"), "1");
        // The seven losers must not leave even a withdrawal header.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalRestituicao"), "1");
        EXPECT_EQ(Uso(82201), "Restituição");
    }
}
