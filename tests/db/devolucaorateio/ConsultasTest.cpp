// The read operations a point of sale calls before a refund: the available payments by kind
// (TSMDevolucao.ConsultarPagamentosDisponiveis) and whether a sale can go to a refund account
// (TSMVendas.ValidarPagamentoContaReembolso).
#include "tests/db/devolucaorateio/RateioFixture.h"

#include "modules/vendas/uSMVendas.h"
#include "platform/rpc/Out.h"

using namespace rateiotest;

namespace {

class Consultas : public RateioDb {
protected:
    // The four sums as "cash|credit|cash-back|wallet".
    std::string Disponivel(int passagem)
    {
        rpc::Out<rtl::Currency> dinheiro, credito, cashback, carteira;
        devolucao.ConsultarPagamentosDisponiveis(passagem, dinheiro, credito, cashback, carteira);
        auto t = [](rtl::Currency v) { return rtl::CurrToStr(v, rtl::TFormatSettings::Invariant()); };
        return t(*dinheiro) + "|" + t(*credito) + "|" + t(*cashback) + "|" + t(*carteira);
    }

    TSMDevolucao devolucao;
    TSMVendas vendas;
};

TEST_F(Consultas, AvailablePaymentsByKind)
{
    Configurar("Devolução");
    Passagem(9580001, 9580201);
    Pagamento(9580101, 9580001, "Dinheiro", "10");
    Pagamento(9580102, 9580001, "PIX", "5");
    Pagamento(9580103, 9580001, "Cartão de débito", "3");
    Pagamento(9580104, 9580001, "Carteira digital", "7");
    Pagamento(9580105, 9580001, "Cartão de crédito", "20");
    Pagamento(9580106, 9580001, "Cashback", "2");
    Pagamento(9580107, 9580001, "Cheque", "50");
    EXPECT_EQ(Disponivel(9580201), "18|20|2|7");

    // A live refund lowers its payment; a ticket with no sale has nothing.
    ExecRaw("INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES (9580105, 9580390, 12.5)");
    EXPECT_EQ(Disponivel(9580201), "18|7.5|2|7");
    EXPECT_EQ(Disponivel(9580299), "0|0|0|0");
}

TEST_F(Consultas, RefundAccountBySalePayments)
{
    struct Caso {
        const char* nome;
        const char* situacao;
        std::vector<std::pair<const char*, const char*>> pagamentos; // kind, item operation ("" none)
        bool esperado;
    };
    const std::vector<Caso> casos = {
        {"credit card only", "Devolução", {{"Cartão de crédito", "Crédito"}}, false},
        {"cash when cash is settled as Devolução", "Devolução", {{"Dinheiro", ""}}, false},
        {"cash in request mode", "Solicitação", {{"Dinheiro", ""}}, true},
        {"PIX", "Devolução", {{"PIX", ""}}, true},
        {"credit link", "Solicitação", {{"Pagamento por link", "Crédito"}}, false},
        {"debit link", "Solicitação", {{"Pagamento por link", "Débito"}}, true},
        {"link without its item", "Solicitação", {{"Pagamento por link", ""}}, false},
        {"card and cash in request mode", "Solicitação", {{"Cartão de crédito", "Crédito"}, {"Dinheiro", ""}}, true},
        {"no payments and no substitution", "Solicitação", {}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Limpar();
        Configurar(caso.situacao);
        int id = 9580101;
        for (const auto& [tipo, operacao] : caso.pagamentos) {
            Pagamento(id, 9580001, tipo, "10");
            if (*operacao)
                ExecRaw("INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao) VALUES (" + N(id) + ", '" + operacao + "')");
            ++id;
        }
        EXPECT_EQ(vendas.ValidarPagamentoContaReembolso(9580001), caso.esperado);
    }
}

// A sale without payments answers for the sale of the ticket it replaced, up to 10 substitutions back.
TEST_F(Consultas, RefundAccountFollowsSubstitutionsUpToTenLinks)
{
    Configurar("Devolução");
    // Sale 9580000 + k holds ticket 9580200 + k, which replaced ticket 9580200 + k + 1; only the
    // oldest sale (k = 11) was paid, by PIX.
    for (int k = 0; k <= 11; ++k) {
        Passagem(9580000 + k, 9580200 + k);
        if (k < 11) Substituicao(9580200 + k + 1, 9580200 + k);
    }
    Pagamento(9580101, 9580011, "PIX", "30");
    EXPECT_TRUE(vendas.ValidarPagamentoContaReembolso(9580001)) << "ten links back";
    EXPECT_FALSE(vendas.ValidarPagamentoContaReembolso(9580000)) << "eleven links back";

    // A sale with a payment of its own decides for itself.
    Pagamento(9580102, 9580005, "Cartão de crédito", "30");
    EXPECT_FALSE(vendas.ValidarPagamentoContaReembolso(9580001));

    // A circular chain ends.
    Limpar();
    Configurar("Devolução");
    Passagem(9580001, 9580201);
    Passagem(9580002, 9580202);
    Substituicao(9580201, 9580202);
    Substituicao(9580202, 9580201);
    EXPECT_FALSE(vendas.ValidarPagamentoContaReembolso(9580001));
}

} // namespace
