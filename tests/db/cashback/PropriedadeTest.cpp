// One wallet under a random run of credits, payments (each spending one item, as a wallet payment
// does), refunds and undone sales, with calls repeated at random. After every step: every credit a
// whole cent; available + blocked + expired + used = the sum of the items not given back; no refund
// and no payment given back beyond its amount; a repeated call changes nothing.
#include "tests/db/cashback/CashBackFixture.h"

#include <random>

using namespace cashbacktest;
using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

struct PagamentoFeito {
    int id, venda;
    rtl::Currency valor, reembolsado;
    bool desfeita = false;
};

// The rows a call may change, as text.
V Estado()
{
    V e = ColumnRaw("SELECT CONCAT_WS('|', Id, Valor, Utilizado, Estornado) FROM CarteiraDigitalItem ORDER BY Id");
    V l = ColumnRaw("SELECT CONCAT_WS('|', Id, CarteiraDigitalItem_Id, COALESCE(DevolucaoPassagem_Id, '-')) FROM CarteiraDigitalItemCashback ORDER BY Id");
    e.insert(e.end(), l.begin(), l.end());
    return e;
}

rtl::Currency Moeda(const std::string& texto) { return rtl::Currency(std::stold(texto)); }

using Propriedade = CashBackDb;

} // namespace

TEST_F(Propriedade, OneWalletStaysConsistentUnderRandomOperations)
{
    const unsigned semente = 20261226;
    std::mt19937 rng(semente);
    SCOPED_TRACE("seed " + std::to_string(semente));
    auto sorteio = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    std::vector<std::function<void()>> feitas; // calls already made, to repeat
    std::vector<PagamentoFeito> pagamentos;
    int proximoPagamento = 53300, proximaDevolucao = 53700;

    for (int passo = 0; passo < 70; ++passo) {
        SCOPED_TRACE("step " + std::to_string(passo));
        const int op = sorteio(10);
        if (op < 3) {
            // A credit of a ticket, in ten-thousandths of any value.
            const rtl::Currency valor = rtl::Currency::FromRaw(1 + sorteio(200000));
            auto p = Credito(53001 + sorteio(9), valor);
            p->Ativo = sorteio(4) != 0;
            auto chamada = [this, p] { auto q = p; cashback.GerarCreditoDigitalCashBack(q); };
            chamada();
            feitas.push_back(chamada);
        } else if (op < 5) {
            // A wallet payment spends one unspent cash-back item.
            const V livres = ColumnRaw("SELECT CONCAT(Id, ' ', Valor) FROM CarteiraDigitalItem"
                                       " WHERE Tipo = 'Cashback' AND Utilizado = 'Não' AND Estornado = 0 ORDER BY Id");
            if (livres.empty()) continue;
            const std::string escolhido = livres[sorteio(static_cast<int>(livres.size()))];
            const std::string item = escolhido.substr(0, escolhido.find(' '));
            const std::string valor = escolhido.substr(escolhido.find(' ') + 1);
            const int id = proximoPagamento++;
            Pagamento(id, id + 1000, valor, std::stoi(item));
            ExecRaw("UPDATE CarteiraDigitalItem SET Utilizado = 'Pagamento' WHERE Id = " + item);
            pagamentos.push_back({id, id + 1000, Moeda(valor), rtl::Currency()});
        } else if (op < 8) {
            // A refund of part of a payment of a sale still standing, never beyond what is left of it.
            std::vector<PagamentoFeito*> abertos;
            for (auto& p : pagamentos)
                if (!p.desfeita && p.reembolsado < p.valor) abertos.push_back(&p);
            if (abertos.empty()) continue;
            PagamentoFeito& p = *abertos[sorteio(static_cast<int>(abertos.size()))];
            const rtl::Currency resto = p.valor - p.reembolsado;
            rtl::Currency parte = sorteio(2) ? resto : rtl::Currency::FromRaw(100 * (1 + sorteio(static_cast<int>(resto.Raw() / 100))));
            if (parte > resto) parte = resto;
            p.reembolsado += parte;
            const int devolucao = proximaDevolucao++;
            ExecRaw("INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES (" +
                    std::to_string(p.id) + ", " + std::to_string(devolucao) + ", " + std::to_string(parte.Raw()) + " / 10000)");
            auto chamada = [this, devolucao, t = sorteio(2) == 0] { cashback.EstornarCashback(t, devolucao, 53002, 9); };
            chamada();
            feitas.push_back(chamada);
        } else {
            // A sale undone.
            std::vector<PagamentoFeito*> vivas;
            for (auto& p : pagamentos)
                if (!p.desfeita) vivas.push_back(&p);
            if (vivas.empty()) continue;
            PagamentoFeito& p = *vivas[sorteio(static_cast<int>(vivas.size()))];
            p.desfeita = true;
            auto chamada = [this, venda = p.venda] { cashback.EstornarCreditoDigitalCashBack(Vendas({venda}), true, 53002, 9); };
            chamada();
            feitas.push_back(chamada);
        }

        // Any earlier call made again changes nothing.
        if (!feitas.empty()) {
            const V antes = Estado();
            feitas[sorteio(static_cast<int>(feitas.size()))]();
            ASSERT_EQ(Estado(), antes);
        }

        ASSERT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem WHERE Valor * 100 <> FLOOR(Valor * 100)"), "0");
        const Saldos s = Saldo(cashback, 53001, 400, 1);
        const std::string soma = ScalarRaw("SELECT COALESCE(SUM(Valor), 0) FROM CarteiraDigitalItem"
                                           " WHERE CarteiraDigital_Id = 53001 AND Tipo = 'Cashback' AND Estornado = 0");
        ASSERT_EQ(s.Disponivel + s.Bloqueado + s.Vencido + s.Utilizado, Moeda(soma));
        // Given back per refund, and per payment (through the one item it spent), within the amount.
        ASSERT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoReembolso R WHERE R.Valor <"
                            " (SELECT COALESCE(SUM(I.Valor), 0) FROM CarteiraDigitalItemCashback L"
                            "  JOIN CarteiraDigitalItem I ON I.Id = L.CarteiraDigitalItem_Id"
                            "  WHERE L.DevolucaoPassagem_Id = R.DevolucaoPassagem_Id)"),
                  "0");
        ASSERT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamento P"
                            " JOIN CarteiraDigitalItemVendaPagamento IP ON IP.VendaPagamento_Id = P.Id WHERE P.Valor <"
                            " (SELECT COALESCE(SUM(I.Valor), 0) FROM CarteiraDigitalItemCashback L"
                            "  JOIN CarteiraDigitalItem I ON I.Id = L.CarteiraDigitalItem_Id"
                            "  WHERE L.CarteiraDigitalItem_Id_Restituido = IP.CarteiraDigitalItem_Id)"),
                  "0");
    }
    // The run did each kind of thing.
    EXPECT_GT(std::stoi(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItemCashback WHERE DevolucaoPassagem_Id IS NOT NULL")), 0);
    EXPECT_GT(std::stoi(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItemCashback"
                                  " WHERE DevolucaoPassagem_Id IS NULL AND CarteiraDigitalItem_Id_Restituido IS NOT NULL")), 0);
}
