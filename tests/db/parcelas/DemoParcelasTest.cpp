// The instalment, deletion and loyalty demo as the seed files load it: sale 86001 at agency 0002
// (db/seed/ZGV/302_Parcelas.sql) walked through as exemplos/parcelas-venda.sh walks it.
#include "tests/db/parcelas/ParcelasFixture.h"

#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "tests/support/Cenario.h"
#include "tests/support/ServerProcess.h"

using namespace parcelastest;

namespace {

class DemoParcelas : public ParcelasDb {
protected:
    // Runs in place of the inherited SetUp without calling it, so ReiniciarMundo has to be called
    // here. The order matters: world first, then the agency, line and credential, and the two seed
    // files last because their rows refer to those.
    void SetUp() override
    {
        ReiniciarMundo();
        // What the demo rows stand on: agency 0002, line 1001 and the agency's card-operator credential
        // (db/seed/ZGV/020_Agencias.sql, 040_Rede.sql, 292_CartaoZuCard.sql).
        ExecRaw("DELETE FROM Seccionamento WHERE Id = 2 OR Codigo = '0002'; DELETE FROM Linha WHERE Id = 1 OR Codigo = '1001';"
                " DELETE FROM SeccionamentoCartaoZucard WHERE Id = 81001;"
                " DELETE FROM Parametro WHERE Nome = 'TipoBilheteNaoPontuaFidelidade';"
                + korvane::test::Cenario()
                      .Agencia(2, "0002", "Rodoviária do Tietê")
                      .Linha(1, "1001", 1).Com("Descricao", "São Paulo x Belo Horizonte")
                      .Sql() +
                " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (81001, 2, 1)");
        // The seed files are read from the source tree, not copied into the test. The amounts and
        // ids expected below come from them, so a change to the seed has to be carried into this
        // test.
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/302_Parcelas.sql")));
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/302_Parcelas.sql")), "MyOrb");
    }
};

} // namespace

TEST_F(DemoParcelas, TheDemoSaleIsLookedUpCleanedCheckedAndRecorded)
{
    rpc::Out<rtl::Currency> minimo;
    rpc::Out<std::int32_t> maxima;
    // ASSERT rather than EXPECT, because both outputs are read right after it and say nothing if
    // the lookup finds no configuration.
    ASSERT_TRUE(pagamento.ExisteConfiguracoresDeParcelamento(86001, "0002", rtl::Now(), minimo, maxima));
    EXPECT_EQ(*maxima, 10);
    EXPECT_EQ(*minimo, rtl::Currency(80));
    data::TClientDataSet cds;
    cds.SetData(pagamento.FormaPagamentoCartaoCredito(86001).AsBytes());
    EXPECT_EQ(cds.RecordCount(), 3);

    // Paid twice over: the check passes, the duplicate PIX is deleted, and it still passes.
    EXPECT_TRUE(vendas.ValidarVendaPagamento(86001));
    auto p = std::make_shared<TVendaPagamentoExcluida>();
    p->Venda_Id = 86001;
    p->VendaPagamento_Id = 86003;
    p->Usuario_Id = 60002;
    p->Valor = rtl::Currency(148.80L);
    p->Motivo = "PIX digitado duas vezes";
    EXPECT_TRUE(pagamento.ExcluirVendaPagamento(p));
    // The deletion shows up as a "Devolução" row with the amount passed in p, under credential
    // 81001 from SetUp. The card row of 100 for the sale stays untouched.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Tipo, '|', SeccionamentoCartaoZuCard_Id, '|', Valor) FROM VendaTransacaoCartao"
                        " WHERE Venda_Id = 86001 ORDER BY Id"),
              (V{"Venda|81001|100.0000", "Devolução|81001|148.8000"}));
    EXPECT_TRUE(vendas.ValidarVendaPagamento(86001));

    // The header total is twice the value of the single item (2 x 124.40 = 248.80), so the total
    // can cover more than the tickets that get an item.
    vendas.GravarTransacaoFidelidade(86001);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Pessoa_Id, '|', ValorTotal, '|', FormaPagamento, '|', NumeroParcela)"
                        " FROM TransacaoFidelidade"),
              V{"60002|248.8000|Multi pagamento|3"});
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, '|', Documento, '|', Email, '|', Valor) FROM TransacaoFidelidadeItens"),
              V{"86001|860.010.010-06|helena.prado@example.com|124.4000"});
}
