// The cash-back rule of a leg and the credit of a ticket's cash-back, against the test database.
#include "tests/db/cashback/CashBackFixture.h"

#include "platform/db/Connection.h"
#include "host/uSMContainer.h"

using namespace cashbacktest;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// Builds a leg from agency 5301 to 5302 departing in two days. The default category matches the
// fixture's vehicle type, so a test varies only the line or the category it is about.
std::shared_ptr<TConsCashBak> Consulta(const std::string& linha, const std::string& categoria = "97")
{
    auto p = std::make_shared<TConsCashBak>();
    p->DataVenda = rtl::Now();
    p->DataViagem = rtl::TDateTime(rtl::Date().Value + 2);
    p->DataSaida = p->DataViagem;
    p->HoraSaida = rtl::EncodeTime(10, 0, 0, 0);
    p->Linha_Codigo = linha;
    p->Horario_Sentido = "Ida";
    // Origin, boarding place and selling agency share one code, as destination and landing place
    // do below.
    p->Origem_Codigo = p->Embarque_Codigo = p->Agencia_Codigo = "5301";
    p->Destino_Codigo = p->Desembarque_Codigo = "5302";
    p->Categoria_Codigo = categoria;
    return p;
}

using Cred = CashBackDb;

} // namespace

// The issuer text decides: a rule counts when it names the agency, alone or in a list with other
// channels, and a rule for the internet or the app alone is as good as none.
TEST_F(Cred, RuleOfTheLegCountsOnlyWhenAnAgencyMayGrantIt)
{
    struct Caso {
        const char* emissor;
        bool achou;
    };
    const Caso casos[] = {
        {"Agência", true},
        {"AGÊNCIA", true}, // case ignored, accents included
        {"agência, internet e aplicativo", true},
        {"Internet", false},
        {"Aplicativo", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.emissor);
        // Deleting the fixture's rule as well leaves this row alone in the table, so the answer
        // depends on its Emissor and nothing else.
        ExecRaw("DELETE FROM Cashback; INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor, AplicarSobreDescontos,"
                " Precedencia, Linha_Id) VALUES (53005, 'Cashback da linha', " + korvane::test::QuotedRaw(c.emissor) +
                ", 'Percentual', 5, 1, 2, 53001)");
        auto p = Consulta("53001");
        rpc::Out<std::shared_ptr<TCashBack>> regra;
        EXPECT_EQ(cashback.ConsultarCashBack(p, regra), c.achou);
        // The out parameter must hold an object even when the answer is false. ASSERT stops the
        // test here, before the pointer is dereferenced.
        ASSERT_TRUE(*regra);
        const TCashBack& r = **regra;
        if (c.achou) {
            EXPECT_EQ(r.Id(), 53005);
            EXPECT_EQ(r.Descricao(), "Cashback da linha");
            // The issuer comes back as stored; ignoring case applies to the match, not to the
            // returned text.
            EXPECT_EQ(r.Emissor(), c.emissor);
            EXPECT_EQ(r.Tipo(), "Percentual");
            EXPECT_EQ(r.Valor(), rtl::Currency(5));
            EXPECT_TRUE(r.AplicarSobreDescontos());
            EXPECT_EQ(r.Precedencia(), 2);
        } else {
            // Not found means an object with its fields at zero or empty, so a caller has to go by
            // the returned bool or by Id 0, not by a null pointer.
            EXPECT_EQ(r.Id(), 0);
            EXPECT_EQ(r.Descricao(), "");
            EXPECT_EQ(r.Emissor(), "");
            EXPECT_EQ(r.Valor(), rtl::Currency());
        }
    }
}

TEST_F(Cred, NoRuleOnTheLegAndAnUnknownCategory)
{
    ExecRaw("UPDATE Cashback SET Linha_Id = 53001");
    auto outra = Consulta("99999");
    rpc::Out<std::shared_ptr<TCashBack>> regra;
    EXPECT_FALSE(cashback.ConsultarCashBack(outra, regra));
    EXPECT_EQ((*regra)->Id(), 0);

    auto semCategoria = Consulta("53001", "96");
    // An unknown category is an error, while a leg without a rule is just false.
    EXPECT_EQ(Mensagem([&] { cashback.ConsultarCashBack(semCategoria, regra); }),
              "Erro ao consultar cash back: Tipo de veículo ID não encontrado categoria SAT: 96");
    // Nothing is left open on the session's write connection.
    EXPECT_FALSE(KorvaneServidor->ConexaoMysqlGravacao()->InTransaction());
}

TEST_F(Cred, CreditRoundsToTheEvenCentAndFindsTheStoredItem)
{
    // An item of 10.00 of ticket 53001, same user, agency and type, already there without its link.
    Item(53100, 53001, 53001, "10.00", "Não");
    struct Caso {
        int passagem;
        const char* valor;
        const char* guardado;
    };
    // At an exact half the even cent wins: 10.005 lies between 10.00 and 10.01 and gives 10.00,
    // 1.015 gives 1.02, 1.005 gives 1.00. Off the half it is ordinary rounding: 2.0051 goes up to
    // 2.01 and 0.3349 down to 0.33.
    const Caso casos[] = {
        {53001, "10.005", "10.0000"}, // a tie goes to the even cent, and the stored item is the one found
        {53002, "1.015", "1.0200"},
        {53003, "1.005", "1.0000"},
        {53004, "2.0051", "2.0100"}, // above the tie rounds up
        {53005, "0.3349", "0.3300"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        auto p = Credito(c.passagem, rtl::Currency(std::stold(c.valor)));
        EXPECT_TRUE(cashback.GerarCreditoDigitalCashBack(p));
        const std::string t = std::to_string(c.passagem);
        // Comparing the whole column also proves that the ticket has a single item.
        EXPECT_EQ(korvane::test::ColumnRaw("SELECT Valor FROM CarteiraDigitalItem WHERE Referencia_Id = " + t),
                  V{c.guardado});
        // The leading count has to be 1, which makes each MIN the value of that one link.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', MIN(L.Cashback_Id), '|', MIN(L.Percentual), '|', MIN(L.Ativo),"
                            " '|', MIN(L.Sistema), '|', MIN(L.DataHoraRegistro IS NOT NULL))"
                            " FROM CarteiraDigitalItemCashback L JOIN CarteiraDigitalItem I ON I.Id = L.CarteiraDigitalItem_Id"
                            " WHERE L.Passagem_Id = " + t),
                  "1|53001|5.0000|1|ZGV|1");
    }
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(CarteiraDigital_Id, '|', Utilizado, '|', Observacao, '|', DataValidade = CURDATE() + INTERVAL 30 DAY)"
                        " FROM CarteiraDigitalItem WHERE Referencia_Id = 53002"),
              "53001|Não|Cashback da venda|1");
    // The new link points to the item that was already there, so the call completed it instead of
    // adding another.
    EXPECT_EQ(ScalarRaw("SELECT CarteiraDigitalItem_Id FROM CarteiraDigitalItemCashback WHERE Passagem_Id = 53001"), "53100");

    // The same request again changes nothing.
    auto p = Credito(53002, rtl::Currency(1.015L));
    // 1.015 rounds to 1.02 again and finds the item of the first call. Five items remain, 53100
    // and the four created by the other cases, each with one link.
    EXPECT_TRUE(cashback.GerarCreditoDigitalCashBack(p));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), "5");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItemCashback"), "5");
}

// A blocked credit is still written, with its link at Ativo 0. A wallet that does not exist and a
// null request raise an error and write nothing.
TEST_F(Cred, ABlockedCreditAndAWalletThatDoesNotExist)
{
    auto bloqueado = Credito(53001, rtl::Currency(3));
    bloqueado->Ativo = false;
    EXPECT_TRUE(cashback.GerarCreditoDigitalCashBack(bloqueado));
    EXPECT_EQ(Vinculos(), V{"3.0000:53001:0:-"});

    auto semCarteira = Credito(53002, rtl::Currency(3), 53999);
    EXPECT_EQ(Mensagem([&] { cashback.GerarCreditoDigitalCashBack(semCarteira); }),
              "Erro ao gerar crédito digital no cash back: Carteira digital não encontrada: 53999");
    std::shared_ptr<TGerarCashback> nulo;
    EXPECT_EQ(Mensagem([&] { cashback.GerarCreditoDigitalCashBack(nulo); }),
              "Erro ao gerar crédito digital no cash back: Parâmetro não informado: pParam");
    // The one item is that of the blocked credit.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), "1");
}

// The credit runs inside a transaction that its caller opened on the same connection. When it
// fails, it has to undo its own writes and leave the caller's transaction open with the caller's
// row in it.
TEST_F(Cred, AFailedCreditLeavesNoItemAndRollsBackOnlyItsOwnLevel)
{
    // The caller's transaction on the session's write connection, with a row of its own.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    // Opened before the call, so the credit's own transaction becomes an inner level of this one.
    conexao->StartTransaction();
    KorvaneServidor->ExecuteSQL("INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (53003, 53003)", conexao);

    // The link's percentage does not fit its column: the item written just before goes with it.
    auto p = Credito(53001, rtl::Currency(4));
    // The amount of 4 is valid, so the item can be written and the failure comes only at the link,
    // which is the point where a leftover item could arise.
    p->Percentual = rtl::Currency(500000000000000LL);
    const std::string m = Mensagem([&] { cashback.GerarCreditoDigitalCashBack(p); });
    // Only the prefix is compared, since the rest is the text of the database error.
    EXPECT_EQ(m.rfind("Erro ao gerar crédito digital no cash back: ", 0), 0u) << m;
    EXPECT_TRUE(conexao->InTransaction());
    // Committing after the failure is the real check: whatever the credit had not undone would now
    // be stored. The caller's wallet 53003 must be there, and no item or link.
    conexao->Commit();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigital WHERE Id = 53003"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItemCashback"), "0");
}
