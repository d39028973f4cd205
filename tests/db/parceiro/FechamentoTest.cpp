// Partner closings against the database: opening and reopening, the days, the totals and the boleto,
// the carried negative balances and the queries.
#include "tests/db/parceiro/ParceiroFixture.h"

#include "platform/rtl/FormatSettings.h"

using namespace parceirotest;

namespace {

using FechamentoParceiroDb = ParceiroDb;

// In MySQL, CONCAT yields NULL as soon as one argument is NULL, so the columns that may be empty
// are replaced by the text 'NULL' to keep the row readable. The last value is the closing into
// which this one's negative balance was carried.
V Fechamentos()
{
    return Linhas("SELECT CONCAT(Id, '|', IFNULL(Empresa_Id, 'NULL'), '|', Seccionamento_Id, '|', IFNULL(ValorSaldoAnterior, 'NULL'), '|',"
                  " ValorEmDinheiro, '|', ValorEmComissao, '|', ValorDoBoleto, '|', ValorOcorrencia, '|',"
                  " IFNULL(FechamentoParceiro_Id, 'NULL')) FROM FechamentoParceiro ORDER BY Id");
}

// One string per day: day of the month, cash, commission, balance, occurrences and the share of a
// carried balance. Ordering by date makes the result independent of the order in which the days
// were recorded. The month is not shown, so days from two months could not be told apart.
V Dias(int fechamento)
{
    return Linhas("SELECT CONCAT(DATE_FORMAT(DataFechamento, '%d'), '|', ValorEmDinheiro, '|', ValorEmComissao, '|', ValorSaldo, '|',"
                  " ValorOcorrencia, '|', ValorSaldoAnterior) FROM FechamentoParceiroItem WHERE FechamentoParceiro_Id = " +
                  std::to_string(fechamento) + " ORDER BY DataFechamento");
}

// Answers the first row and ignores others, so the query should select a single one. The
// substitute text makes a missing row fail as an ordinary comparison, where front() on an empty
// list would be undefined.
std::string Um(const std::string& sql)
{
    const V linhas = Linhas(sql);
    return linhas.empty() ? "(nenhuma)" : linhas.front();
}

} // namespace

TEST_F(FechamentoParceiroDb, AmountsAreTakenAtTwoDecimalsHalfAwayFromZero)
{
    struct Caso {
        long double dado;
        const char* guardado;
    };
    // The halves show the rule: rounding to the even digit would turn 100.005 into 100.00 and
    // 12.345 into 12.34, while 100.01 and 12.35 are expected here. The negative values must move
    // away from zero as well, so -100.005 becomes -100.01.
    const Caso casos[] = {{100.005L, "100.01"}, {-100.005L, "-100.01"}, {12.345L, "12.35"}, {0.004L, "0"}, {-0.015L, "-0.02"}};
    int semana = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        // The starts fall on 2, 7, 12, 17 and 22 February. A period of its own per case matters
        // because the same agency, company and period would reopen the previous closing instead of
        // creating one.
        const rtl::TDateTime inicio = Dia(2 + 5 * semana++, 2);
        const int id = agencia.VerificarFechamentoParceiro(Fechamento(89501, inicio, inicio, "89501", R(c.dado), R(c.dado)));
        EXPECT_EQ(Um("SELECT CONCAT(ValorEmDinheiro, '|', ValorOcorrencia) FROM FechamentoParceiro WHERE Id = " +
                            std::to_string(id)),
                  std::string(c.guardado) + "|" + c.guardado);
        // The same amount goes into cash, commission, balance and occurrences, so one expected
        // text covers the rounding of the four columns.
        agencia.RegistrarFechamentoParceiroItem(Item(id, inicio, R(c.dado), R(c.dado), R(c.dado), R(c.dado)));
        EXPECT_EQ(Dias(id), V{rtl::FormatDateTime("dd", inicio) + "|" + c.guardado + "|" + c.guardado + "|" + c.guardado + "|" +
                              c.guardado + "|0"});
    }
}

TEST_F(FechamentoParceiroDb, ADayRecordedTwiceKeepsTheLastCashButAddsEveryCallToTheClosing)
{
    const int id = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8)));
    agencia.RegistrarFechamentoParceiroItem(Item(id, Dia(3), R(50), R(10.10L), R(40), R(1)));
    // The same day, with a time of day: the day's values are replaced, its commission summed.
    agencia.RegistrarFechamentoParceiroItem(Item(id, rtl::TDateTime(Dia(3).Value + 0.75), R(50), R(15.005L), R(35), R(2)));
    // The commission is the sum of both calls, 10.10 + 15.01 = 25.11, with 15.005 taken at two
    // decimals. Cash, balance and occurrences hold the second call's values. The 0.75 in that call
    // is 18:00 and does not make another day.
    EXPECT_EQ(Dias(id), V{"03|50|25.11|35|2|0"});
    // The closing adds what the day replaces: cash 50 + 50 = 100 and occurrences 1 + 2 = 3. Its
    // commission and boleto are still 0, because recording a day does not update them;
    // AtualizarFechamentoParceiro does.
    EXPECT_EQ(Fechamentos(), V{std::to_string(id) + "|89501|89501|0|100|0|0|3|NULL"});
}

TEST_F(FechamentoParceiroDb, TheBoletoIsCashMinusCommissionNeverBelowZero)
{
    struct Caso {
        long double comissao;
        const char* esperado; // ValorEmComissao|ValorDoBoleto
    };
    // The closing's cash is 100 + 200 = 300 in each case. A commission of 120 leaves a boleto of
    // 180, 300 leaves exactly 0, and 350 would leave -50 and is held at 0. With 119.995 the result
    // is 180.005, so neither figure is rounded on this path.
    for (const Caso& c : {Caso{120, "120|180"}, Caso{350, "350|0"}, Caso{300, "300|0"}, Caso{119.995L, "119.995|180.005"}}) {
        SCOPED_TRACE(c.esperado);
        // Each case opens the same agency, company and period, which would otherwise find the
        // closing of the case before.
        ReiniciarTabelas();
        const int id = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8)));
        agencia.RegistrarFechamentoParceiroItem(Item(id, Dia(2), R(100)));
        agencia.RegistrarFechamentoParceiroItem(Item(id, Dia(3), R(200)));
        // The day's commission is set as given, without rounding; a closing without days is left alone.
        const int dia = std::stoi(ScalarRaw("SELECT Id FROM FechamentoParceiroItem WHERE DataFechamento = '2026-03-03'"));
        // The day is addressed by its own Id, set on the next line. The cash of 0 passed here does
        // not reach the closing: the boleto is still worked out from 300.
        auto item = Item(id, Dia(3), R(0), R(c.comissao), R(200 - c.comissao));
        item->Id = dia;
        agencia.AtualizarFechamentoParceiroItem(item);
        // A closing with 500 in cash but no days. If it were updated like the other, its boleto
        // would become 500; the check at the end expects it to stay at 0.
        const int vazio = agencia.VerificarFechamentoParceiro(Fechamento(89502, Dia(2), Dia(8), "89501", R(500)));
        // Agency 0 covers the closings of any agency in the period, so the empty closing of 89502
        // is in reach too. The call has to follow the change to the day, since the closing's
        // commission is taken from its days.
        agencia.AtualizarFechamentoParceiro(Fechamento(0, Dia(2), Dia(8)));
        EXPECT_EQ(Um("SELECT CONCAT(ValorEmComissao, '|', ValorDoBoleto) FROM FechamentoParceiro WHERE Id = " + std::to_string(id)),
                  c.esperado);
        EXPECT_EQ(Um("SELECT CONCAT(ValorEmComissao, '|', ValorDoBoleto) FROM FechamentoParceiro WHERE Id = " +
                            std::to_string(vazio)),
                  "0|0");
    }
}

TEST_F(FechamentoParceiroDb, AnEarlierNegativeCashIsCarriedAndSpreadOverThePositiveDays)
{
    // Describes an earlier closing with a given cash, a later one built from its days, and what
    // the later one looks like after the carry. The expected days use the format of Dias, whose
    // last value is the share of the balance put on that day.
    struct Caso {
        const char* nome;
        long double anterior;     // the earlier closing's cash
        std::vector<long double> dias; // the later closing's days, 3, 4 and 5 March
        const char* fechamento;   // later closing: ValorSaldoAnterior|ValorEmDinheiro
        V esperados;              // later closing's days: day|cash|...|share
        bool carregado;
    };
    // The balance uses up the positive days in date order. For -50 over 30 and 40, the first day
    // gives 30 and falls to 0, the second gives the remaining 20 and keeps 20. For -100 both days
    // are used up and the 30 left over goes to the first, which ends at -30 with a share of -60. A
    // zero day is passed over, so in the third case 4 March takes it all: 40 - 50 = -10.
    const Caso casos[] = {
        {"-50 over 30 and 40", -50, {30, 40}, "-50|20", {"03|0|0|0|0|-30", "04|20|0|0|0|-20"}, true},
        {"-100 over 30 and 40, the rest on the first", -100, {30, 40}, "-100|-30", {"03|-30|0|0|0|-60", "04|0|0|0|0|-40"}, true},
        {"-50 over a zero day and 40", -50, {0, 40}, "-50|-10", {"03|0|0|0|0|0", "04|-10|0|0|0|-50"}, true},
        {"no positive day: the first day takes the total", -20, {0, -5}, "-20|-25", {"03|-25|0|0|0|-20", "04|-5|0|0|0|0"}, true},
        {"cash below the balance: not carried", -50, {-30, -50}, "0|-80", {"03|-30|0|0|0|0", "04|-50|0|0|0|0"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarTabelas();
        // This closing ends on 1 March, the day before the next begins, and gets its negative cash
        // directly when opened, without recorded days.
        const int anterior = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(23, 2), Dia(1), "89501", R(c.anterior)));
        const int atual = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8)));
        // The later closing starts without cash, and recording its days is what builds it up: 30
        // and 40 make 70. The days must exist before the carry, because the balance is spread over
        // them.
        for (std::size_t i = 0; i < c.dias.size(); ++i)
            agencia.RegistrarFechamentoParceiroItem(Item(atual, Dia(3 + static_cast<int>(i)), R(c.dias[i])));
        agencia.VerificarSaldoAnteriorFechamentoParceiro(atual);
        EXPECT_EQ(Um("SELECT CONCAT(ValorSaldoAnterior, '|', ValorEmDinheiro) FROM FechamentoParceiro WHERE Id = " +
                            std::to_string(atual)),
                  c.fechamento);
        EXPECT_EQ(Dias(atual), c.esperados);
        // The link on the earlier closing marks it as carried. In the last case the later
        // closing's cash of -80 is below the balance of -50, so the link stays empty and that
        // balance remains available.
        EXPECT_EQ(ScalarRaw("SELECT IFNULL(FechamentoParceiro_Id, 'NULL') FROM FechamentoParceiro WHERE Id = " + std::to_string(anterior)),
                  c.carregado ? std::to_string(atual) : "NULL");
        // Carried once: a second call finds nothing left to carry.
        agencia.VerificarSaldoAnteriorFechamentoParceiro(atual);
        // Where the balance was carried, the link keeps it from being taken a second time; where
        // it was not, the repeated call reaches the same decision and changes nothing.
        EXPECT_EQ(Dias(atual), c.esperados);
    }
}

TEST_F(FechamentoParceiroDb, OnlyEarlierClosingsOfTheSameAgencyAndCompanyAreCarriedOldestFirst)
{
    // The amounts double from -10 to -160, so any combination of carried closings gives a
    // different sum. The -30 expected at the end can only be -10 and -20 together.
    const int antiga = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(16, 2), Dia(22, 2), "89501", R(-10)));
    const int anterior = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(23, 2), Dia(1), "89501", R(-20)));
    const int outraAgencia = agencia.VerificarFechamentoParceiro(Fechamento(89502, Dia(23, 2), Dia(1), "89501", R(-40)));
    const int outraEmpresa = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(23, 2), Dia(1), "89502", R(-80)));
    // Begins after the current closing ends. Its balance must stay where it is, although agency
    // and company match.
    const int posterior = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(9), Dia(15), "89501", R(-160)));
    const int atual = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8)));
    agencia.RegistrarFechamentoParceiroItem(Item(atual, Dia(3), R(100)));
    agencia.VerificarSaldoAnteriorFechamentoParceiro(atual);
    EXPECT_EQ(Dias(atual), V{"03|70|0|0|0|-20"}); // the oldest share first, then the next one replaces it
    const std::string a = std::to_string(atual);
    // Just the two earlier closings of the same agency and company point to the current one. The
    // other agency's, the other company's and the later one keep an empty link.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Id, '|', IFNULL(FechamentoParceiro_Id, 'NULL')) FROM FechamentoParceiro ORDER BY Id"),
              (V{std::to_string(antiga) + "|" + a, std::to_string(anterior) + "|" + a, std::to_string(outraAgencia) + "|NULL",
                 std::to_string(outraEmpresa) + "|NULL", std::to_string(posterior) + "|NULL", a + "|NULL"}));
    // The closing adds up both balances, -10 and -20, while its single day shows just the last
    // share of -20. The cash agrees in both places: 100 - 30 = 70.
    EXPECT_EQ(Um("SELECT CONCAT(ValorSaldoAnterior, '|', ValorEmDinheiro) FROM FechamentoParceiro WHERE Id = " + a), "-30|70");
}

TEST_F(FechamentoParceiroDb, ReopeningReplacesTheValuesAndReleasesTheClosingsCarriedIn)
{
    const int anterior = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(23, 2), Dia(1), "89501", R(-50)));
    const int atual = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8)));
    agencia.RegistrarFechamentoParceiroItem(Item(atual, Dia(3), R(30)));
    agencia.RegistrarFechamentoParceiroItem(Item(atual, Dia(4), R(40)));
    agencia.VerificarSaldoAnteriorFechamentoParceiro(atual);
    // An assertion that stops the test, because the release checked further down means nothing
    // unless the balance was really carried first.
    ASSERT_EQ(ScalarRaw("SELECT FechamentoParceiro_Id FROM FechamentoParceiro WHERE Id = " + std::to_string(anterior)), std::to_string(atual));

    // Same agency, company and period, times of day aside: the same closing, values replaced at two decimals.
    EXPECT_EQ(agencia.VerificarFechamentoParceiro(Fechamento(89501, rtl::TDateTime(Dia(2).Value + 0.5), Dia(8), "89501", R(70.004L), R(3))),
              atual);
    // Reopening sets the carried balance back to 0 and writes the given cash over the old one,
    // with 70.004 stored as 70. The 20 left by the first carry does not enter the new value.
    EXPECT_EQ(Um("SELECT CONCAT(ValorSaldoAnterior, '|', ValorEmDinheiro, '|', ValorOcorrencia) FROM FechamentoParceiro"
                        " WHERE Id = " + std::to_string(atual)),
              "0|70|3");
    // With the link emptied, the earlier balance of -50 counts as not carried and can be taken up
    // again.
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(FechamentoParceiro_Id, 'NULL') FROM FechamentoParceiro WHERE Id = " + std::to_string(anterior)), "NULL");
    // The days are recorded again and the released balance carried again.
    agencia.RegistrarFechamentoParceiroItem(Item(atual, Dia(3), R(30)));
    agencia.RegistrarFechamentoParceiroItem(Item(atual, Dia(4), R(40)));
    agencia.VerificarSaldoAnteriorFechamentoParceiro(atual);
    // The cash now has three parts: 70 given at the reopening, 30 + 40 from the days recorded
    // again, and -50 carried, which makes 90.
    EXPECT_EQ(Um("SELECT CONCAT(ValorSaldoAnterior, '|', ValorEmDinheiro) FROM FechamentoParceiro WHERE Id = " +
                        std::to_string(atual)),
              "-50|90");
    // The days show a fresh spread of 30 and 20. Nothing of the shares from the first carry is
    // added to them.
    EXPECT_EQ(Dias(atual), (V{"03|0|0|0|0|-30", "04|20|0|0|0|-20"}));
    // Another company's closing of the period is another closing; an empty code finds the newest of any company.
    const int beta = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8), "89502"));
    // The company is part of what identifies a closing, so the same agency and period under
    // another code must not reopen the first one.
    EXPECT_NE(beta, atual);
    EXPECT_EQ(agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8), "")), beta);
}

TEST_F(FechamentoParceiroDb, AnUnknownCompanyWritesAClosingWithoutCompanyThatItsCodeDoesNotFind)
{
    // The code 99999 belongs to no company. The closing is still written and its cash of 10 kept,
    // rather than the call being refused.
    const int id = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8), "99999", R(10)));
    EXPECT_EQ(Fechamentos(), V{std::to_string(id) + "|NULL|89501|0|10|0|0|0|NULL"});
    // Searching by the unknown code finds nothing, since the stored closing has no company to
    // match. An empty code, in the next check, drops the company condition and does find it.
    EXPECT_EQ(Campos(agencia.ConsultarFechamentoParceiro(Fechamento(0, Dia(2), Dia(8), "99999")), {"Id"}), V{});
    EXPECT_EQ(Campos(agencia.ConsultarFechamentoParceiro(Fechamento(0, Dia(2), Dia(8), "")), {"Id"}), V{std::to_string(id)});
    // Looked up again without company, the same closing is found and reopened.
    EXPECT_EQ(agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8), "99999", R(20))), id);
}

TEST_F(FechamentoParceiroDb, AClosingNeedsItsAgency)
{
    // Zero is what an agency id left unset would hold, and -1 stands for the negative ids; both
    // get the same message.
    for (int agenciaId : {0, -1}) {
        EXPECT_EQ(Mensagem([&] { agencia.VerificarFechamentoParceiro(Fechamento(agenciaId, Dia(2), Dia(8))); }),
                  "Erro ao gravar o fechamento da agência! O ID da agência deve ser informado!");
    }
    // A missing request is told apart from a request without agency by its own message.
    EXPECT_EQ(Mensagem([&] { agencia.VerificarFechamentoParceiro(nullptr); }), "Dados não informados.");
    // The refusals come before anything is written, so the table is still empty.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM FechamentoParceiro"), "0");
}

TEST_F(FechamentoParceiroDb, TheQueriesSelectByPeriodCompanyAndAgency)
{
    const int alfa1 = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8), "89501", R(100)));
    const int alfa2 = agencia.VerificarFechamentoParceiro(Fechamento(89502, Dia(2), Dia(8), "89501", R(200)));
    const int beta = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8), "89502", R(300)));
    const int seguinte = agencia.VerificarFechamentoParceiro(Fechamento(89501, Dia(9), Dia(15), "89501", R(-10)));
    // 4 March is recorded before 3 March on purpose: the query of the days is expected to return
    // them by date, not in the order of entry.
    agencia.RegistrarFechamentoParceiroItem(Item(alfa1, Dia(4), R(60), R(6), R(54), R(1)));
    agencia.RegistrarFechamentoParceiroItem(Item(alfa1, Dia(3), R(40), R(4), R(36)));
    agencia.RegistrarFechamentoParceiroItem(Item(alfa2, Dia(3), R(200)));
    const std::string a1 = std::to_string(alfa1), a2 = std::to_string(alfa2), b = std::to_string(beta), s = std::to_string(seguinte);

    // The cash is the amount given at opening plus the days: 100 + 60 + 40 = 200 and 200 + 200 =
    // 400. The days' commissions do not show, because the closings were not updated from them. The
    // next week's closing is left out, as its period differs from the one asked for.
    EXPECT_EQ(Campos(agencia.ConsultarFechamentoParceiro(Fechamento(0, Dia(2), Dia(8))),
                     {"Id", "Empresa_Id", "Seccionamento_Id", "Seccionamento_Codigo", "Seccionamento_GlobusParceiro", "ValorEmDinheiro",
                      "ValorEmComissao", "ValorDoBoleto"}),
              (V{a1 + "|89501|89501|P951|G951|200|0|0", a2 + "|89501|89502|P952|G952|400|0|0"}));
    // With an empty company code the agency's closings of both companies are found for the same
    // period.
    EXPECT_EQ(Campos(agencia.ConsultarFechamentoParceiro(Fechamento(89501, Dia(2), Dia(8), "")), {"Id"}), (V{a1, b}));
    // The Id in this answer is the closing's, not the day's, which is why both rows carry the same
    // one.
    EXPECT_EQ(Campos(agencia.ConsultarFechamentoParceiroItem(Fechamento(89501, Dia(2), Dia(8))),
                     {"Id", "Seccionamento_Codigo", "Seccionamento_GlobusParceiro", "ValorOcorrencia", "ValorEmDinheiro", "ValorEmComissao",
                      "ValorSaldo", "DataFechamento"}),
              (V{a1 + "|P951|G951|0|40|4|36|03/03/2026", a1 + "|P951|G951|1|60|6|54|04/03/2026"}));

    struct Caso {
        const char* nome;
        rtl::TDateTime inicio, fim;
        int agencia;
        const char* empresa;
        V ids;
    };
    // A closing is selected when its period shares at least one day with the one asked for, so 8
    // to 9 March touches both the week ending on the 8th and the one starting on the 9th. Closings
    // of the same company and agency stand together, so s follows a1 and comes before a2 or b.
    const Caso casos[] = {
        {"the last day of one and the first of the next", Dia(8), Dia(9), 0, "89501", {a1, s, a2}},
        {"inside the next one", Dia(10), Dia(10), 0, "89501", {s}},
        {"one agency, any company", Dia(1), Dia(31), 89501, "", {a1, s, b}},
        {"a reversed period has no day", Dia(9), Dia(8), 0, "", {}},
        {"an unknown company", Dia(1), Dia(31), 0, "99999", {}},
        {"before every closing", Dia(1, 1), Dia(1, 2), 0, "", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Campos(agencia.ConsultarFechamentoParceiroBoletoGerado(Fechamento(c.agencia, c.inicio, c.fim, c.empresa)), {"Id"}), c.ids);
    }
    // A closing is listed even with negative cash and a boleto of 0, so the query does not require
    // an amount to be due.
    EXPECT_EQ(Campos(agencia.ConsultarFechamentoParceiroBoletoGerado(Fechamento(89501, Dia(10), Dia(10))),
                     {"Id", "Seccionamento_Codigo", "Seccionamento_Nome", "Seccionamento_GlobusParceiro", "DataFechamentoInicial",
                      "DataFechamentoFinal", "ValorSaldoAnterior", "ValorOcorrencia", "ValorEmDinheiro", "ValorEmComissao", "ValorDoBoleto"}),
              V{s + "|P951|Z Parceira Norte|G951|09/03/2026|15/03/2026|0|0|-10|0|0"});

    // An empty code lists the agencies that have a partner code, in the order of their codes: by
    // name, "A Parceira Sul" would come first.
    EXPECT_EQ(Campos(agencia.VerificarSeccionamentoGlobusParceiro(""), {"Id", "Codigo", "Nome", "GlobusCodigoParceiro"}),
              (V{"89501|P951|Z Parceira Norte|G951", "89502|P952|A Parceira Sul|G952"}));
    EXPECT_EQ(Campos(agencia.VerificarSeccionamentoGlobusParceiro("P952"), {"Id"}), V{"89502"});
    // A code that selects no partner agency gives an empty list, not an error.
    EXPECT_EQ(Campos(agencia.VerificarSeccionamentoGlobusParceiro("P953"), {"Id"}), V{});
}
