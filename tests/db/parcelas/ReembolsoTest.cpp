// The refund account of a refund share: stored once per customer, reused only for the same customer
// and the same data, written in the caller's transaction.
#include "tests/db/parcelas/ParcelasFixture.h"

#include "host/uSMContainer.h"
#include "platform/db/Connection.h"

#include <memory>

using namespace parcelastest;

namespace {

// Sale 86501's payments 86501..86507 and one refund share per payment (share Id = payment Id, refund
// 86501): cash, PIX, credit card, debit card, a credit link, a debit link and a link without item.
class Reembolso : public ParcelasDb {
protected:
    void SetUp() override
    {
        ParcelasDb::SetUp();
        ExecRaw("DELETE FROM VendaPagamentoReembolso; DELETE FROM PessoaContaReembolso; DELETE FROM ContaReembolso;"
                " DELETE FROM Parametro WHERE Nome = 'TipoSituacaoDevolucaoDinheiro';"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('TipoSituacaoDevolucaoDinheiro', 'Devolução');"
                " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Dinheiro', 10),"
                "  (86502, 86501, 'PIX', 10), (86503, 86501, 'Cartão de crédito', 10), (86504, 86501, 'Cartão de débito', 10),"
                "  (86505, 86501, 'Pagamento por link', 10), (86506, 86501, 'Pagamento por link', 10),"
                "  (86507, 86501, 'Pagamento por link', 10);"
                " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao) VALUES (86503, 'Crédito'), (86504, 'Débito'),"
                "  (86505, 'Crédito'), (86506, 'Débito');"
                " INSERT INTO VendaPagamentoReembolso (Id, VendaPagamento_Id, DevolucaoPassagem_Id, Valor)"
                "  SELECT Id, Id, 86501, 10 FROM VendaPagamento WHERE Venda_Id = 86501");
    }

    static std::shared_ptr<TContaReembolso> Pix(int parcela, int pessoa, const std::string& chave, int tipoChave = 0)
    {
        auto c = std::make_shared<TContaReembolso>();
        c->SetVendaPagamentoReembolso_Id(parcela);
        c->SetPessoa_Id(pessoa);
        c->SetTipoReembolso(0);
        c->SetTipoChave(tipoChave);
        c->SetChavePix(chave);
        return c;
    }
    static std::shared_ptr<TContaReembolso> Banco(int parcela, int pessoa, const std::string& conta, int tipoConta = 1,
                                                  const std::string& banco = "001", const std::string& agencia = "1234")
    {
        auto c = std::make_shared<TContaReembolso>();
        c->SetVendaPagamentoReembolso_Id(parcela);
        c->SetPessoa_Id(pessoa);
        c->SetTipoReembolso(1);
        c->SetBanco(banco);
        c->SetAgencia(agencia);
        c->SetConta(conta);
        c->SetTipoConta(tipoConta);
        return c;
    }

    void Gravar(std::shared_ptr<TContaReembolso> c) { pagamento.GravarVendaPagamentoReembolso(c); }

    // Each account as "id|kind|key kind|key|bank|branch|account|account kind|owners".
    static V Contas()
    {
        return ColumnRaw(
            "SELECT CONCAT_WS('|', C.Id, C.TipoReembolso, C.TipoChave, IFNULL(C.ChavePix, '-'), IFNULL(C.Banco, '-'),"
            " IFNULL(C.Agencia, '-'), IFNULL(C.Conta, '-'), C.TipoConta,"
            " IFNULL((SELECT GROUP_CONCAT(P.Pessoa_Id) FROM PessoaContaReembolso P WHERE P.ContaReembolso_Id = C.Id), '-'))"
            " FROM ContaReembolso C ORDER BY C.Id");
    }
};

} // namespace

TEST_F(Reembolso, OnlySharesRefundedToAnAccountGetOne)
{
    struct Caso {
        int parcela;
        const char* situacaoDinheiro;
        bool conta;
    };
    const Caso casos[] = {
        {86501, "Devolução", false}, // cash settled at the counter
        {86501, "Dinheiro", true},   {86501, "devolução", true}, // the setting compares exactly
        {86502, "Devolução", true},  {86503, "Devolução", false}, // back to the credit card
        {86504, "Devolução", true},  {86505, "Devolução", false}, // back through the credit link
        {86506, "Devolução", true},  {86507, "Devolução", false}, // a link without item does not count
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.parcela) + " " + c.situacaoDinheiro);
        SetUp();
        ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(c.situacaoDinheiro) +
                " WHERE Nome = 'TipoSituacaoDevolucaoDinheiro'");
        EXPECT_EQ(pagamento.PagamentoExigeContaReembolso(c.parcela), c.conta);
        Gravar(Pix(c.parcela, 86501, "ana@pix.test", 4));
        EXPECT_EQ(ScalarRaw("SELECT IFNULL(ContaReembolso_Id, 0) > 0 FROM VendaPagamentoReembolso WHERE Id = " +
                            std::to_string(c.parcela)),
                  c.conta ? "1" : "0");
    }
}

TEST_F(Reembolso, NoKeyAndNoAccountNumberWriteNothing)
{
    Gravar(Pix(86502, 86501, ""));
    Gravar(Banco(86502, 86501, "", 1, "001", "1234"));
    EXPECT_EQ(Contas(), V{});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoReembolso WHERE ContaReembolso_Id IS NOT NULL"), "0");
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'TipoSituacaoDevolucaoDinheiro'");
    EXPECT_EQ(Mensagem([&] { Gravar(Pix(86502, 86501, "ana@pix.test")); }),
              "Parametro não configurado: TipoSituacaoDevolucaoDinheiro");
}

TEST_F(Reembolso, TheCustomersOwnAccountIsReusedAndNobodyElses)
{
    // Shares 86601..86610 of the PIX payment, in ten refunds.
    ExecRaw("INSERT INTO VendaPagamentoReembolso (Id, VendaPagamento_Id, DevolucaoPassagem_Id, Valor)"
            " SELECT 86600 + seq, 86502, 86600 + seq, 1 FROM seq_1_to_10");
    auto primeira = Pix(86601, 86501, "ana@pix.test", 4);
    pagamento.GravarVendaPagamentoReembolso(primeira);
    const std::string a = ScalarRaw("SELECT MAX(Id) FROM ContaReembolso");
    EXPECT_EQ(std::to_string(primeira->Id()), a);

    // The same key and kind again: reused, and the request's Id is left as it came.
    auto segunda = Pix(86602, 86501, "ana@pix.test", 4);
    pagamento.GravarVendaPagamentoReembolso(segunda);
    EXPECT_EQ(segunda->Id(), 0);
    // The same key of another kind, and the same key and kind of another customer: new accounts.
    Gravar(Pix(86603, 86501, "ana@pix.test", 3));
    Gravar(Pix(86604, 86502, "ana@pix.test", 4));
    // A customer id of 0: an account linked to the share and to nobody.
    Gravar(Pix(86605, 0, "anonimo@pix.test", 4));
    // Bank accounts: the same data reuse, another account kind does not; an empty branch is stored
    // as NULL, which matches nothing, so such an account is never reused.
    Gravar(Banco(86606, 86501, "55-1", 1, "001", "1234"));
    Gravar(Banco(86607, 86501, "55-1", 1, "001", "1234"));
    Gravar(Banco(86608, 86501, "55-1", 2, "001", "1234"));
    Gravar(Banco(86609, 86501, "55-1", 1, "001", ""));
    Gravar(Banco(86610, 86501, "55-1", 1, "001", ""));

    const int n = std::stoi(a);
    auto id = [n](int k) { return std::to_string(n + k); };
    EXPECT_EQ(Contas(), (V{id(0) + "|PIX|E-Mail|ana@pix.test|-|-|-|Conta poupança|86501",
                           id(1) + "|PIX|Aleatória|ana@pix.test|-|-|-|Conta poupança|86501",
                           id(2) + "|PIX|E-Mail|ana@pix.test|-|-|-|Conta poupança|86502",
                           id(3) + "|PIX|E-Mail|anonimo@pix.test|-|-|-|Conta poupança|-",
                           id(4) + "|Conta bancária|CPF|-|001|1234|55-1|Conta corrente|86501",
                           id(5) + "|Conta bancária|CPF|-|001|1234|55-1|Conta salário|86501",
                           id(6) + "|Conta bancária|CPF|-|001|-|55-1|Conta corrente|86501",
                           id(7) + "|Conta bancária|CPF|-|001|-|55-1|Conta corrente|86501"}));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Id, '>', IFNULL(ContaReembolso_Id, '-')) FROM VendaPagamentoReembolso"
                        " WHERE Id BETWEEN 86600 AND 86999 ORDER BY Id"),
              (V{"86601>" + id(0), "86602>" + id(0), "86603>" + id(1), "86604>" + id(2), "86605>" + id(3),
                 "86606>" + id(4), "86607>" + id(4), "86608>" + id(5), "86609>" + id(6), "86610>" + id(7)}));
}

TEST_F(Reembolso, TheCallersTransactionDecidesAndFailuresCarryTheirPrefix)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    Gravar(Pix(86502, 86501, "ana@pix.test"));
    // A second refund in the same transaction sees the account the first one created.
    Gravar(Pix(86504, 86501, "ana@pix.test"));
    EXPECT_EQ(Contas(), V{}); // not committed by the method
    conexao->Rollback();
    EXPECT_EQ(Contas(), V{});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoReembolso WHERE ContaReembolso_Id IS NOT NULL"), "0");

    conexao->StartTransaction();
    Gravar(Pix(86502, 86501, "ana@pix.test"));
    Gravar(Pix(86504, 86501, "ana@pix.test"));
    conexao->Commit();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ContaReembolso"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT ContaReembolso_Id) FROM VendaPagamentoReembolso WHERE ContaReembolso_Id IS NOT NULL"),
              "1");

    // A code outside its list cannot be stored; nor can a key longer than its column.
    EXPECT_EQ(Mensagem([&] { Gravar(Pix(86506, 86501, "outra@pix.test", 9)); }),
              "Problemas ao gravar conta reembolso: Tipo de chave inválido: 9");
    EXPECT_EQ(Mensagem([&] { Gravar(Banco(86506, 86501, "77-0", 3)); }),
              "Problemas ao gravar conta reembolso: Tipo de conta inválido: 3");
    const std::string longa = Mensagem([&] { Gravar(Pix(86506, 86501, std::string(101, 'k'))); });
    EXPECT_EQ(longa.rfind("Problemas ao gravar conta reembolso: ", 0), 0u) << longa;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ContaReembolso"), "1");
}
