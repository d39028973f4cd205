// The amounts of one ticket's refund over random payments: when the sale's payments can give the
// amount back, agency + invoice + cash-back is exactly TotalPago - Multa, no share is negative, and
// no pool gives more than it still holds after the other tickets of the refund; otherwise the
// availability refusal, and only then.
#include "modules/devolucao/CalculoDevolucao.h"
#include "modules/devolucao/MultaDevolucao.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

using devolucao::TPoolPagamento;
using rtl::Currency;

Currency Centavos(std::int64_t c) { return Currency::FromRaw(c * 100); }

TEST(CalcularValoresDevolucao, RandomPaymentsSplitExactly)
{
    const char* const tipos[] = {"Dinheiro", "Cartão de crédito", "Cartão de débito", "PIX", "Carteira digital", "Cashback"};
    std::mt19937 rng(20261229);
    auto ate = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n + 1)); };
    int recusas = 0;
    for (int rodada = 0; rodada < 2000; ++rodada) {
        devolucao::TEntradaDevolucao e;
        e.TotalPago = Centavos(ate(20000));
        e.BaseMulta = Centavos(ate(20000));
        e.CobrarMulta = ate(1) == 1;
        e.Solicitacao = ate(3) == 0;
        Currency agencia, fatura, cashback;
        for (int i = ate(4); i > 0; --i) {
            const std::string tipo = tipos[ate(5)];
            const Currency valor = Centavos(ate(15000));
            e.Pagamentos.push_back({tipo, valor, 100 + i});
            switch (devolucao::PoolDoTipo(tipo)) {
            case TPoolPagamento::Agencia: agencia += valor; break;
            case TPoolPagamento::Fatura: fatura += valor; break;
            case TPoolPagamento::Cashback: cashback += valor; break;
            case TPoolPagamento::Nenhum: break;
            }
        }
        e.JaViaAgencia = Centavos(ate(3) == 0 ? ate(5000) : 0);
        e.JaViaFatura = Centavos(ate(3) == 0 ? ate(5000) : 0);
        e.JaCashback = Centavos(ate(3) == 0 ? ate(5000) : 0);
        const Currency disponivel = agencia + fatura + cashback - e.JaViaAgencia - e.JaViaFatura - e.JaCashback;
        // The fine never exceeds what is paid back.
        const Currency multa =
            std::min(e.CobrarMulta ? devolucao::CalcularMulta(e.BaseMulta) : Currency(), e.TotalPago);
        SCOPED_TRACE("round " + std::to_string(rodada));
        if (e.TotalPago - multa > disponivel) {
            ++recusas;
            try {
                devolucao::CalcularValoresDevolucao(e);
                ADD_FAILURE() << "no refusal";
            } catch (const rtl::Exception& ex) {
                EXPECT_EQ(ex.Message(), devolucao::kMsgPagamentosInsuficientes);
            }
            continue;
        }
        const devolucao::TValoresDevolucao v = devolucao::CalcularValoresDevolucao(e);
        const Currency cb = v.TotalCashback.value_or(Currency());
        EXPECT_EQ(v.Multa, multa);
        EXPECT_EQ(v.DevolverViaAgencia + v.DevolverViaFatura + cb, e.TotalPago - multa);
        EXPECT_GE(v.DevolverViaAgencia, Currency());
        EXPECT_GE(v.DevolverViaFatura, Currency());
        EXPECT_GE(cb, Currency());
        EXPECT_LE(cb, std::max(Currency(), cashback - e.JaCashback));
        if (!e.Solicitacao) EXPECT_LE(v.DevolverViaFatura, std::max(Currency(), fatura - e.JaViaFatura));
        EXPECT_EQ(v.Credito, v.DevolverViaFatura > Currency());
        if (e.Solicitacao) EXPECT_EQ(v.DevolverViaAgencia, Currency());
    }
    EXPECT_GT(recusas, 0); // the random draws reach both sides
}

} // namespace
