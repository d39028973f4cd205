// Opening, the open-movement look-ups, items, the document check and closing, against the database.
#include "tests/db/movimento/MovimentoFixture.h"

using namespace movimentotest;

namespace {

using Caixa = MovimentoDb;

// Builds an opening request without saving it. The id set below is a decoy: a movement that came
// back as 999 would show that the request's own value had been stored.
std::shared_ptr<TMovimentoFinanceiroAbertura> Abertura(int agencia, int usuario, const std::string& observacao)
{
    auto m = std::make_shared<TMovimentoFinanceiroAbertura>();
    m->Seccionamento_Id = agencia;
    m->Usuario_Id = usuario;
    m->Observacao = observacao;
    m->Id = 999; // ignored: the database gives the id and the opening time
    return m;
}

V Itens()
{
    // CONCAT gives NULL as soon as one argument is NULL, so the nullable columns are wrapped and a
    // missing value shows as the word NULL. An item with no document and an exit of 50 reads
    // "83620|9|NULL|NULL|50.0000".
    return korvane::test::ColumnRaw(
        "SELECT CONCAT(MovimentoFinanceiro_Id, '|', DocumentoFinanceiro_Id, '|', IFNULL(DocumentoFinanceiro_Documento_Id, 'NULL'),"
        " '|', IFNULL(ValorEntrada, 'NULL'), '|', IFNULL(ValorSaida, 'NULL')) FROM MovimentoFinanceiroItem ORDER BY Id");
}

} // namespace

TEST_F(Caixa, OpeningStoresTheRequestAndTheDatabaseTimeAndTheLookUpFindsIt)
{
    // Without an open movement the look-up answers 0, which is why the id found later is checked
    // to be greater than 0 before it is used.
    EXPECT_EQ(movimento.MovimentoFinanceiroEmAberto(83601, 83601), 0);
    auto vazia = Abertura(83601, 83601, "");
    EXPECT_TRUE(movimento.InserirMovimentoFinanceiro(vazia));
    const int primeiro = movimento.MovimentoFinanceiroEmAberto(83601, 83601);
    ASSERT_GT(primeiro, 0);
    // The comparison with NOW() is made inside the database, so the clock and time zone of the
    // test process play no part. The expected text also shows that an empty observation is stored
    // as NULL.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Seccionamento_Id, '|', Usuario_Id, '|', IFNULL(Observacao, 'NULL'), '|',"
                        " IFNULL(DataHoraFechamento, 'NULL'), '|', TIMESTAMPDIFF(MINUTE, DataHoraAbertura, NOW()) < 5)"
                        " FROM MovimentoFinanceiro WHERE Id = " + std::to_string(primeiro)),
              "83601|83601|NULL|NULL|1");
    // A second opening is not refused; the newer one is the open movement from then on.
    auto outra = Abertura(83601, 83601, "Caixa da tarde");
    EXPECT_TRUE(movimento.InserirMovimentoFinanceiro(outra));
    const int segundo = movimento.MovimentoFinanceiroEmAberto(83601, 83601);
    EXPECT_GT(segundo, primeiro);
    EXPECT_EQ(ScalarRaw("SELECT Observacao FROM MovimentoFinanceiro WHERE Id = " + std::to_string(segundo)), "Caixa da tarde");
    // Another operator and another agency have none.
    EXPECT_EQ(movimento.MovimentoFinanceiroEmAberto(83601, 83602), 0);
    EXPECT_EQ(movimento.MovimentoFinanceiroEmAberto(83602, 83601), 0);
}

TEST_F(Caixa, OpenMovementUpToADayTakesTheNewestOpenedOnOrBeforeIt)
{
    // 83610 opened yesterday, still open; 83611 closed today; 83612 another operator's.
    Movimento(83610, 83601, 83601, "CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 22 HOUR");
    Movimento(83611, 83601, 83601, "CURRENT_DATE + INTERVAL 1 HOUR", "CURRENT_DATE + INTERVAL 2 HOUR");
    Movimento(83612, 83601, 83602, "CURRENT_DATE - INTERVAL 3 DAY");
    // Day zero of TDateTime is 1899-12-30, so the difference is today's date in that form;
    // 2000-01-01 would be 36526. It is asked of the database so that it agrees with the
    // CURRENT_DATE used in the rows above.
    const double hoje = std::stod(ScalarRaw("SELECT DATEDIFF(CURRENT_DATE, '1899-12-30')"));
    struct Caso {
        const char* nome;
        double dia; // days since the epoch, with a time of day
        V esperado;
    };
    // The time of day must not count. 83610 was opened yesterday at 22:00, yet asking for
    // yesterday at 0.01, about 00:14, still finds it. Two days back nothing is found, because
    // 83612 belongs to another operator.
    const std::vector<Caso> casos = {
        {"today late", hoje + 0.99, {"83610|83601|83601"}},
        {"yesterday early", hoje - 1 + 0.01, {"83610|83601|83601"}},
        {"the day before yesterday", hoje - 2 + 0.5, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Campos(movimento.VerificarMovimentoFinanceiroAberto(83601, 83601, rtl::TDateTime(c.dia)),
                         {"Id", "Seccionamento_Id", "Usuario_Id"}),
                  c.esperado);
    }
    // A newer open one wins.
    Movimento(83613, 83601, 83601, "CURRENT_DATE - INTERVAL 2 DAY");
    // 83613 was opened two days ago, a day before 83610, and still wins: between these two the
    // higher id decides, not the later opening time.
    EXPECT_EQ(Campos(movimento.VerificarMovimentoFinanceiroAberto(83601, 83601, rtl::TDateTime(hoje)), {"Id"}), V{"83613"});
    // This look-up takes the agency first and the operator second, the reverse of
    // VerificarMovimentoFinanceiroAberto. With both numbers equal to 83601 a swap would go
    // unnoticed here.
    EXPECT_EQ(movimento.MovimentoFinanceiroEmAberto(83601, 83601), 83613);
    // The operator comes first: operator 83602 at agency 83601 has 83612; agency 83602 has none.
    EXPECT_EQ(Campos(movimento.VerificarMovimentoFinanceiroAberto(83602, 83601, rtl::TDateTime(hoje)), {"Id"}), V{"83612"});
    EXPECT_EQ(Campos(movimento.VerificarMovimentoFinanceiroAberto(83601, 83602, rtl::TDateTime(hoje)), {"Id"}), V{});
}

TEST_F(Caixa, ItemsStoreZeroAsNullAndOnlyAnOpenMovementTakesThem)
{
    Movimento(83620, 83601, 83601);
    Movimento(83621, 83601, 83601, "CURRENT_DATE - INTERVAL 1 DAY", "CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR");
    struct Caso {
        int movimento, tipo, documento;
        rtl::Currency entrada, saida;
        const char* erro; // "" when written
    };
    const std::string prefixo = "Não foi possível gravar na tabela MovimentoFinanceiroItem: ";
    // The cases share one table and run in order. Zero amounts and a zero document become NULL,
    // while -0.01 is kept as a value, so it is zero and not the sign that is treated as absent.
    // 83621 is closed and 83699 was not created.
    const std::vector<Caso> casos = {
        {83620, 1, 83601, rtl::Currency(108), 0, ""},
        {83620, 9, 0, 0, rtl::Currency(50), ""},
        {83620, 9, 0, 0, 0, ""},
        {83620, 3, 83601, rtl::Currency(-0.01L), rtl::Currency(0.01L), ""},
        {83621, 1, 83602, rtl::Currency(40), 0, "o movimento financeiro 83621 já está fechado."},
        {83699, 1, 83602, rtl::Currency(40), 0, "o movimento financeiro 83699 não existe."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.movimento);
        // Mensagem gives back the text of the error, or "(sem erro)" when none was raised. The
        // EXPECT_TRUE inside is reached only when the call returns, so the refused cases are
        // judged by their message alone.
        const std::string m = Mensagem([&] {
            EXPECT_TRUE(movimento.GravarMovimentoFinanceiroItem(c.movimento, c.tipo, c.documento, c.entrada, c.saida));
        });
        EXPECT_EQ(m, *c.erro ? prefixo + c.erro : std::string("(sem erro)"));
    }
    // Six cases leave four rows: the two refused ones wrote nothing.
    EXPECT_EQ(Itens(), (V{"83620|1|83601|108.0000|NULL", "83620|9|NULL|NULL|50.0000", "83620|9|NULL|NULL|NULL",
                          "83620|3|83601|-0.0100|0.0100"}));
}

TEST_F(Caixa, ClosingClosesAnOpenMovementOnceAndLeavesItsTime)
{
    Movimento(83630, 83601, 83601);
    Movimento(83631, 83601, 83601);
    EXPECT_TRUE(movimento.FecharMovimentoFinanceiro(83631));
    EXPECT_EQ(ScalarRaw("SELECT TIMESTAMPDIFF(MINUTE, DataHoraFechamento, NOW()) < 5 FROM MovimentoFinanceiro WHERE Id = 83631"),
              "1");
    // Closing the newer of the two makes the look-up fall back to the older one that is still
    // open.
    EXPECT_EQ(movimento.MovimentoFinanceiroEmAberto(83601, 83601), 83630);
    // Moves the recorded closing time to 23:00 yesterday. Otherwise a second close that wrongly
    // stored the time again could fall in the same second and go unseen.
    ExecRaw("UPDATE MovimentoFinanceiro SET DataHoraFechamento = CURRENT_DATE - INTERVAL 1 HOUR WHERE Id = 83631");
    // A second close is refused and moves nothing; an unknown id changes nothing and answers True.
    EXPECT_EQ(Mensagem([&] { movimento.FecharMovimentoFinanceiro(83631); }),
              "Erro ao fechar movimento financeiro: o movimento financeiro 83631 já está fechado.");
    EXPECT_EQ(ScalarRaw("SELECT DataHoraFechamento = CURRENT_DATE - INTERVAL 1 HOUR FROM MovimentoFinanceiro WHERE Id = 83631"),
              "1");
    EXPECT_TRUE(movimento.FecharMovimentoFinanceiro(83699));
    // 83630 is the one movement left open, so neither the refused close nor the unknown id has
    // touched it.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MovimentoFinanceiro WHERE DataHoraFechamento IS NULL"), "1");
    // The session's connection is usable afterwards (the refused close left no transaction open).
    EXPECT_TRUE(movimento.GravarMovimentoFinanceiroItem(83630, 1, 83601, rtl::Currency(1), 0));
    EXPECT_TRUE(movimento.FecharMovimentoFinanceiro(83630));
    EXPECT_EQ(movimento.MovimentoFinanceiroEmAberto(83601, 83601), 0);
}

TEST_F(Caixa, DocumentCheckFindsEveryMovementHoldingTheDocument)
{
    Movimento(83640, 83601, 83601, "CURRENT_DATE - INTERVAL 1 DAY", "CURRENT_DATE - INTERVAL 1 DAY + INTERVAL 9 HOUR");
    Movimento(83641, 83602, 83602);
    // The items are inserted directly because GravarMovimentoFinanceiroItem refuses a closed
    // movement, and 83640 has to be closed to show that the check looks at closed movements too.
    ExecRaw("INSERT INTO MovimentoFinanceiroItem (MovimentoFinanceiro_Id, DocumentoFinanceiro_Id, DocumentoFinanceiro_Documento_Id,"
            " ValorEntrada) VALUES (83640, 3, 83601, 10), (83641, 3, 83601, 5), (83641, 1, 83601, 108), (83641, 3, 83602, 1)");
    struct Caso {
        int tipo, documento;
        V esperado;
    };
    // Type and document have to match together. 83641 holds type 1 with document 83601 and type 3
    // with document 83602, yet the pair 1 and 83602 finds nothing.
    const std::vector<Caso> casos = {
        {3, 83601, {"83640|83601", "83641|83602"}},
        {1, 83601, {"83641|83602"}},
        {1, 83602, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.documento));
        V linhas = Campos(movimento.ValidarItemMovimentoFinanceiro(c.tipo, c.documento), {"Id", "Usuario_Id"});
        // The rows are sorted before comparing, so the test does not depend on the order in which
        // the check returns them.
        std::sort(linhas.begin(), linhas.end());
        EXPECT_EQ(linhas, c.esperado);
    }
}
