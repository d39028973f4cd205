// Cash-back given back to the wallet: refunds of tickets paid from it and undone sales.
#include "tests/db/cashback/CashBackFixture.h"

#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

using namespace cashbacktest;
using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// Every test starts from one spent cash-back item: 53100, worth 10.00, in wallet 53001, used by
// payment 53300 of sale 53500. The ids and amounts expected below all derive from it.
class Estorno : public CashBackDb {
protected:
    void SetUp() override
    {
        // The base call comes first because it has to clear the rows of an earlier run: one test
        // calls SetUp again for each of its cases and still expects a single link row.
        CashBackDb::SetUp();
        ItemGasto();
    }
};

} // namespace

TEST_F(Estorno, ARefundGivesTheRefundedAmountBackOnceAndAnotherRefundAgain)
{
    // Both refunds are recorded before the first call, so giving back 53700 must pick its own 6.00
    // and not the whole 10.00.
    Reembolso(53700, 53300, "6.00");
    Reembolso(53701, 53300, "4.00");
    cashback.EstornarCashback(true, 53700, 53002, 9);
    // The spent item stays 'Pagamento' and is flagged as given back after only 6.00 of its 10.00;
    // the money returns as a new unspent item. That flag alone therefore cannot block a later
    // refund of the same item.
    EXPECT_EQ(Itens(), (V{"10.0000|Pagamento|1", "6.0000|Não|0"}));
    EXPECT_EQ(Vinculos(), (V{"10.0000:53001:1:-", "6.0000:53001:1:53700"}));
    // Just one row besides 53100 exists at this point, so this check has to stay ahead of refund
    // 53701. User 9 and section 53002 come from the call's arguments, and the validity runs 30
    // days from today.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(CarteiraDigital_Id, '|', Usuario_Id, '|', Seccionamento_Id, '|', Referencia_Id, '|',"
                        " Tipo, '|', Observacao, '|', DataValidade = CURDATE() + INTERVAL 30 DAY, '|', DATE(DataHoraRegistro) = CURDATE())"
                        " FROM CarteiraDigitalItem WHERE Id <> 53100"),
              "53001|9|53002|53001|Cashback|Cashback restituído|1|1");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Cashback_Id, '|', Percentual, '|', Sistema, '|', CarteiraDigitalItem_Id_Restituido)"
                        " FROM CarteiraDigitalItemCashback WHERE DevolucaoPassagem_Id = 53700"),
              "53001|5.0000|ZGV|53100");

    // The same refund again does nothing; another refund of the same item, already given back, does.
    cashback.EstornarCashback(true, 53700, 53002, 9);
    // The flag differs between these two calls for 53701, yet only one item of 4.00 may appear.
    // With the earlier 6.00 this adds up to the 10.00 spent.
    cashback.EstornarCashback(false, 53701, 53002, 9);
    cashback.EstornarCashback(true, 53701, 53002, 9);
    EXPECT_EQ(Itens(), (V{"10.0000|Pagamento|1", "6.0000|Não|0", "4.0000|Não|0"}));
    EXPECT_EQ(Vinculos(), (V{"10.0000:53001:1:-", "6.0000:53001:1:53700", "4.0000:53001:1:53701"}));
}

TEST_F(Estorno, RefundsThatTookNothingFromTheWalletDoNothing)
{
    struct Caso {
        const char* nome;
        const char* sql;
    };
    // The first three cases record a refund of 5 under 53700 and each breaks one condition: the
    // payment used no wallet item, the item is not marked as spent, or its type is not cash-back.
    // The last one records no refund at all.
    const Caso casos[] = {
        {"a refund of a cash payment",
         "INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (53301, 53500, 'Dinheiro', 5);"
         " INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES (53301, 53700, 5)"},
        {"a wallet payment of an item not spent",
         "UPDATE CarteiraDigitalItem SET Utilizado = 'Não';"
         " INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES (53300, 53700, 5)"},
        {"a wallet item of another type",
         "UPDATE CarteiraDigitalItem SET Tipo = 'Crédito';"
         " INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES (53300, 53700, 5)"},
        {"no refund rows", "SELECT 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The rows are rebuilt for each case. Otherwise the 'Não' set by the second case would
        // still hold in the third, which would then pass without testing the type.
        SetUp();
        ExecRaw(c.sql);
        // This condition holds for every row that has a type, so the item turned into 'Crédito' is
        // compared too.
        const V antes = Itens("Tipo = Tipo");
        cashback.EstornarCashback(true, 53700, 53002, 9);
        EXPECT_EQ(Itens("Tipo = Tipo"), antes);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItemCashback"), "1");
        // A call that finds nothing to give back must still leave no transaction open on the write
        // connection.
        EXPECT_FALSE(KorvaneServidor->ConexaoMysqlGravacao()->InTransaction());
    }
}

TEST_F(Estorno, AnUndoneSaleGivesThePaymentBackOnceAndSkipsGivenBackItems)
{
    // Sale 53501 paid 7.00 from item 53101, already given back by a refund.
    Item(53101, 53001, 53002, "7.00", "Pagamento", "NOW()", "CURDATE() + INTERVAL 30 DAY", 1);
    Vinculo(53101, 53002, 1);
    Pagamento(53301, 53501, "7.00", 53101);

    // An empty list and an empty Variant are both accepted and add nothing: the count stays at
    // 53100 and 53101.
    cashback.EstornarCreditoDigitalCashBack(Vendas({}), true, 53002, 9);
    cashback.EstornarCreditoDigitalCashBack(rtl::Variant(), true, 53002, 9);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), "2");

    // The skipped sale 53501 must not stop the list: 53500 still gets its 10.00 back. The next
    // call repeats 53500 with the other flag and adds no fourth item.
    cashback.EstornarCreditoDigitalCashBack(Vendas({53500, 53501}), false, 53002, 9);
    cashback.EstornarCreditoDigitalCashBack(Vendas({53500}), true, 53002, 9);
    EXPECT_EQ(Itens(), (V{"10.0000|Pagamento|1", "7.0000|Pagamento|1", "10.0000|Não|0"}));
    // A give-back from an undone sale has no refund id, hence the final "-"; its link leads back
    // to the spent item through CarteiraDigitalItem_Id_Restituido, checked below.
    EXPECT_EQ(Vinculos(), (V{"10.0000:53001:1:-", "7.0000:53002:1:-", "10.0000:53001:1:-"}));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Referencia_Id, '|', Observacao, '|', Usuario_Id, '|', Seccionamento_Id) FROM CarteiraDigitalItem"
                        " WHERE Id > 53101"),
              "53001|Cashback restituído|9|53002");
    EXPECT_EQ(ScalarRaw("SELECT CarteiraDigitalItem_Id_Restituido FROM CarteiraDigitalItemCashback"
                        " WHERE CarteiraDigitalItem_Id > 53101"),
              "53100");
}

TEST_F(Estorno, AFailedGiveBackRollsBackOnlyItsOwnLevelAndRaises)
{
    // A give-back link refused by the database, after the new item was written.
    ExecRaw("DROP TRIGGER IF EXISTS CashBackTesteRecusa;"
            " CREATE TRIGGER CashBackTesteRecusa BEFORE INSERT ON CarteiraDigitalItemCashback FOR EACH ROW"
            " BEGIN IF NEW.Percentual = 66.6 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'link refused'; END IF; END");
    // The percentage is copied from the spent item's link to the new one, so 66.6 here makes the
    // trigger refuse the new link. The trigger acts on inserts only and lets this update through.
    ExecRaw("UPDATE CarteiraDigitalItemCashback SET Percentual = 66.6");
    Reembolso(53700, 53300, "6.00");

    struct Caso {
        const char* nome;
        std::function<void(TSMCashBack&)> chamada;
    };
    const Caso casos[] = {
        {"refund", [](TSMCashBack& m) { m.EstornarCashback(false, 53700, 53002, 9); }},
        {"undone sale", [](TSMCashBack& m) { m.EstornarCreditoDigitalCashBack(Vendas({53500}), false, 53002, 9); }},
    };
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The caller's transaction is opened first, so the give-back runs as an inner level. The
        // wallet row written next on the same connection shows whether a failure undoes more than
        // that level.
        conexao->StartTransaction();
        KorvaneServidor->ExecuteSQL("INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (53003, 53003)", conexao);
        EXPECT_EQ(Mensagem([&] { c.chamada(cashback); }), "Erro ao clonar crédito digital de cashback: link refused");
        ASSERT_TRUE(conexao->InTransaction());
        // The caller's own row is still there inside its transaction; the give-back left nothing.
        EXPECT_EQ(KorvaneServidor->GetDataSet("SELECT COUNT(*) FROM CarteiraDigital WHERE Id = 53003", conexao)->Fields(0).AsInteger(), 1);
        EXPECT_EQ(KorvaneServidor->GetDataSet("SELECT COUNT(*) FROM CarteiraDigitalItem", conexao)->Fields(0).AsInteger(), 1);
        // The spent item must not stay flagged as given back when the new item was undone.
        EXPECT_EQ(KorvaneServidor->GetDataSet("SELECT Estornado FROM CarteiraDigitalItem", conexao)->Fields(0).AsInteger(), 0);
        // This also removes wallet 53003, so the second case can insert the same id.
        conexao->Rollback();
    }
    ExecRaw("DROP TRIGGER CashBackTesteRecusa");
}
