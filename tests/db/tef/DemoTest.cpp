// The demo rows of agency 0002 as the seed file loads them: its card-operator credential, and the
// example's hand-typed debit payment replacing the cash payment of sale 81001.
#include "tests/db/tef/TefFixture.h"

#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rpc/Out.h"
#include "tests/support/Cenario.h"

using namespace teftest;

namespace {

// Loads the demo rows of agency 0002 on top of the shared fixture world, then follows sale 81001
// through one hand-typed payment. The test reads the card-operator balance, records a debit of the
// same 45, and reads the payment rows and the balance again. Set-up order carries the whole
// result: fixture world first, agency row second, seed file last.
class DemoTEF : public TefDb {
protected:
    void SetUp() override
    {
        // Must come first: the fixture's reset deletes credentials and sales with ids 81000 to
        // 81999, and the demo sale and credential both use 81001.
        TefDb::SetUp();
        // Deleting by id and by code clears a leftover row that collides on either one. The agency
        // is inserted before the seed is read, because the credential looked up in the test hangs
        // on code 0002.
        ExecRaw("DELETE FROM SeccionamentoCartaoZucard WHERE Seccionamento_Id = 2;"
                " DELETE FROM Seccionamento WHERE Id = 2 OR Codigo = '0002';"
                + korvane::test::Cenario()
                      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Tipo", "Agência Própria")
                      .Sql());
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/292_CartaoZuCard.sql")));
    }
};

TEST_F(DemoTEF, TheExamplesHandTypedDebitReplacesTheCashAndZeroesTheCardOperatorBalance)
{
    TSeccionamentoCartaoZucard cartao;
    ASSERT_TRUE(zucard::BuscarCartaoZucardAgencia("0002", cartao));
    EXPECT_EQ(cartao.Id, 81001);
    EXPECT_EQ(cartao.CartaoSenha, "");

    TSMVendas vendas;
    rpc::Out<rtl::Currency> saldo;
    ASSERT_TRUE(vendas.VendaCartaoZuCARD(81001, saldo));
    EXPECT_EQ(*saldo, rtl::Currency(45));

    auto p = std::make_shared<TVendaPagamentoEmpresa>();
    p->Venda_Id = 81001;
    p->Tipo = "Cartão de débito";
    p->Agencia_Id = 2;
    p->Agencia_Codigo = "0002";
    p->Usuario_Id = 60001;
    // The amount has to equal the cash payment's 45, since a hand-typed card payment replaces cash
    // of the same amount and leaves other amounts alone.
    p->Valor = rtl::Currency(45);
    p->Empresa_Id = 1;
    p->DataHoraRegistro = rtl::Now();
    p->VendaPagamentoItem = std::make_shared<TVendaPagamentoItem>();
    p->VendaPagamentoItem->Operadora = "REDE";
    p->VendaPagamentoItem->QtdParcela = 1;
    p->VendaPagamentoItem->AutorizacaoCodigo = "DEMO01";
    p->VendaPagamentoItem->EstabelecimentoCodigo = "0002";
    p->VendaPagamentoItem->ComprovanteNSU = "810001";
    p->VendaPagamentoItem->CartaoNumero = "637000******0002";
    p->VendaPagamentoItem->CartaoBandeira = "ELO";
    p->VendaPagamentoItem->DataHoraTransacao = rtl::Now();
    p->VendaPagamentoItem->Gateway = "TEF";
    pagamento.GravarTransacaoTEFManual_Empresa(p);

    // A single row proves a replacement: had the debit merely been added, the cash row would still
    // come first in id order.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Tipo, Valor) FROM VendaPagamento WHERE Venda_Id = 81001 ORDER BY Id"),
              V{"Cartão de débito|45.0000"});
    // The call still returns true once the balance is zero, so a caller must read the amount and
    // not take the result as "something is owed".
    ASSERT_TRUE(vendas.VendaCartaoZuCARD(81001, saldo));
    EXPECT_EQ(*saldo, rtl::Currency());
}

} // namespace
