// Commissions against the database: the processing procedure and its packet, recording it in runs,
// the days without a run, the statement, the open commissions and their payments.
#include "tests/db/parceiro/ParceiroFixture.h"

#include <chrono>
#include <fstream>
#include <sstream>

using namespace parceirotest;

namespace {

using Comissao = ParceiroDb;

// Both the expected column order of the packet and the projection the tests read it with. A row
// compared through this list is one string of 26 values joined by '|', so adding, dropping or
// moving a name shifts the expected rows below as well.
const V kCamposPacote = {"Empresa_Id", "Empresa_Nome", "Seccionamento_Id", "Seccionamento_Codigo", "Seccionamento_Nome",
                         "TipoOperacao", "DataOperacao", "Passagem_Id", "Passagem_Codigo", "Passagem_Modelo", "Passagem_Serie",
                         "Passagem_Bilhete", "Passagem_Tipo", "Passagem_Descricao", "Comissao_Id", "Comissao_Descricao",
                         "DeduzirIcms", "TipoCalculo", "TipoRegra", "ValorRegra", "ValorTarifa", "ValorAdicionais", "ValorTaxas",
                         "ValorIcms", "ValorBaseCalculo", "ValorComissao"};

// Fills nothing but the user id, which is the value the recording tests later find in Usuario_Id
// of the movements and of the run.
std::shared_ptr<TSessao> Sessao(int usuario)
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = usuario;
    return s;
}

// The packet with each listed ticket's field set to the value.
rtl::Variant Alterado(const rtl::Variant& pacote, const std::vector<std::pair<int, std::function<void(data::TField&)>>>& mudancas,
                      const std::string& campo)
{
    // The edits are made on a dataset loaded from the packet's bytes, so the changed packet has
    // the same columns and row order as the one the procedure answered.
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    for (const auto& [passagem, mudar] : mudancas) {
        // The empty body is intended: the loop just moves the cursor to the ticket's row. An id
        // passed in must exist in the packet, because reaching the end is not told apart from
        // finding the row.
        for (cds.First(); !cds.Eof() && cds.FieldByName("Passagem_Id").AsInteger() != passagem; cds.Next()) {
        }
        cds.Edit();
        mudar(cds.FieldByName(campo));
        cds.Post();
    }
    // Merging must come before Data() is read: it turns the posted edits into the plain content of
    // the rows, so the packet no longer carries them as pending changes beside the original
    // values.
    cds.MergeChangeLog();
    return rtl::Variant(cds.Data());
}

// ORDER BY Id gives the rows in the order they were inserted, so a comparison with this list also
// checks that the packet's row order was kept while recording.
V Movimentos()
{
    return Linhas("SELECT CONCAT(Usuario_Id, '|', Empresa_Id, '|', Seccionamento_Id, '|', Passagem_Id, '|', Comissao_Id, '|', Tipo, '|',"
                  " DeduzirICMS, '|', TipoCalculo, '|', ValorBaseCalculo, '|', TipoRegra, '|', ValorRegra, '|', ValorComissao, '|',"
                  " Consolidado, '|', DataMovimento) FROM ComissaoMovimento ORDER BY Id");
}

// Each run: its date, user and the agencies linked to it, in the order written.
V Processamentos()
{
    // Grouping by the run's Id, not by its date, keeps two runs of the same day apart.
    // GROUP_CONCAT keeps duplicates, so an agency linked twice to a run appears twice.
    return ColumnRaw("SELECT CONCAT(P.DataMovimento, '|', P.Usuario_Id, '|', GROUP_CONCAT(PS.Seccionamento_Id ORDER BY PS.Id))"
                     " FROM ComissaoProcessamento P JOIN ComissaoProcessamentoSeccionamento PS ON PS.ComissaoProcessamento_Id = P.Id"
                     " GROUP BY P.Id ORDER BY P.Id");
}

// Writes a movement straight into the table, without the processing and recording steps. Ticket
// and rule are fixed at 89501 whatever the agency or company, and the ICMS, calculation and rule
// columns are left to the table's defaults. Tests that need an already closed commission pass 1 as
// consolidado.
void Movimento(int id, int agencia, int empresa, const std::string& valor, const std::string& data, int consolidado = 0)
{
    ExecRaw("INSERT INTO ComissaoMovimento (Id, Usuario_Id, Empresa_Id, Seccionamento_Id, Passagem_Id, Comissao_Id, Tipo, ValorComissao,"
            " Consolidado, DataMovimento) VALUES (" + std::to_string(id) + ", 1, " + std::to_string(empresa) + ", " +
            std::to_string(agencia) + ", 89501, 89501, 'Venda', " + valor + ", " + std::to_string(consolidado) + ", '" + data + "')");
}

} // namespace

// The expected rows cover a fixed amount, a percentage of the fare and a percentage of the total.
// For 89502 the total is 33.33 + 0.50 + 1.17 = 35.00, and 7.5 % of it is 2.625, given as 2.63. For
// 89501 the additions and fees of 5 each stay out of the base: 100 - 12 = 88.
TEST_F(Comissao, ProcessingPricesThePartnerTicketsByTheirRuleInTheIndexOrder)
{
    // The 0.6 makes it 14:24 on 2 March. The whole day's sales are still expected, so the time of
    // day must not narrow the selection.
    const rtl::Variant pacote = agencia.ProcessarComissaoMovimento(0, rtl::TDateTime(Dia(2).Value + 0.6));
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V nomes;
    for (int i = 0; i < cds.FieldCount(); ++i) nomes.push_back(cds.Fields(i).FieldName());
    // Comparing the whole list checks the order and the absence of extra columns, not just that
    // the names exist.
    EXPECT_EQ(nomes, kCamposPacote);
    // Text widths and field types are part of what is checked, since a value comparison alone
    // would not notice a field that became shorter or changed from currency to another number
    // type.
    EXPECT_EQ(cds.FieldByName("Empresa_Nome").Size(), 50);
    EXPECT_EQ(cds.FieldByName("Seccionamento_Codigo").Size(), 4);
    EXPECT_EQ(cds.FieldByName("DataOperacao").DataType(), data::ftDateTime);
    EXPECT_EQ(cds.FieldByName("ValorComissao").DataType(), data::ftCurrency);
    // Company 89501 at "A Parceira Sul" before "Z Parceira Norte" (names, not ids), then company 89502.
    // 89504: 3.50 a ticket; 89501: 10 % of the fare less 12 % ICMS; 89502: 7.5 % of the whole 35.00, to the cent.
    EXPECT_EQ(Campos(pacote, kCamposPacote),
              (V{"89501|Alfa|89502|P952|A Parceira Sul|Venda|02/03/2026|89504|89501|BPE|1|0000089504|NO|Normal|89503|Fixo por bilhete|"
                 "Sim|Tarifa|Valor|3.5|50|0|2|6|44|3.5",
                 "89501|Alfa|89501|P951|Z Parceira Norte|Venda|02/03/2026|89501|89501|BPE|1|0000089501|NO|Normal|89501|"
                 "Norte 10% sem ICMS|Sim|Tarifa|Percentual|10|100|5|5|12|88|8.8",
                 "89502|Viação Beta|89501|P951|Z Parceira Norte|Venda|02/03/2026|89502|89502|BPE|1|0000089502|NO|Normal|89502|"
                 "Beta 7,5% do total|Não|Total|Percentual|7.5|33.33|0.5|1.17|0|35|2.63"}));

    // An agencia of 0 asks for the sales of any agency; another value limits the run to that one.
    struct Caso {
        const char* nome;
        int agencia;
        rtl::TDateTime dia;
        V passagens;
    };
    const Caso casos[] = {
        {"one agency", 89501, Dia(2), {"89501", "89502"}},
        {"the next day, a sale without business day counted by its time", 0, Dia(3), {"89507"}},
        {"the agency without partner code", 89503, Dia(2), {}},
        {"a day without sales", 0, Dia(4), {}},
    };
    // These cases are about which tickets are selected and in what order, so the ticket ids are
    // enough. The calls can be repeated freely because processing does not mark a ticket as
    // priced.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Campos(agencia.ProcessarComissaoMovimento(c.agencia, c.dia), {"Passagem_Id"}), c.passagens);
    }
    // Ticket 89507 again follows the 10 % rule without ICMS: 12 % of the fare of 20 is 2.40, the
    // base is 17.60 and the commission 1.76.
    EXPECT_EQ(Campos(agencia.ProcessarComissaoMovimento(0, Dia(3)), {"ValorIcms", "ValorBaseCalculo", "ValorComissao"}),
              V{"2.4|17.6|1.76"});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ComissaoMovimento"), "0"); // nothing stored
}

TEST_F(Comissao, ThePacketSentBackIsRecordedInOneRunAndNotProcessedAgain)
{
    const rtl::Variant pacote = agencia.ProcessarComissaoMovimento(0, Dia(2));
    rpc::Out<std::string> msg;
    // The text put in beforehand shows that a successful call clears the message, rather than
    // leaving whatever the caller had in it.
    msg = std::string("antes");
    EXPECT_TRUE(agencia.RegistrarComissaoMovimento(pacote, Sessao(89777), msg));
    EXPECT_EQ(*msg, "");
    // The packet's texts become flags here: "Sim" is stored as 1 and "Não" as 0. The sale's date
    // is stored without time, and Consolidado starts at 0 because nothing has been paid yet.
    EXPECT_EQ(Movimentos(), (V{"89777|89501|89502|89504|89503|Venda|1|Tarifa|44|Valor|3.5|3.5|0|2026-03-02",
                               "89777|89501|89501|89501|89501|Venda|1|Tarifa|88|Percentual|10|8.8|0|2026-03-02",
                               "89777|89502|89501|89502|89502|Venda|0|Total|35|Percentual|7.5|2.63|0|2026-03-02"}));
    // One link is written per row of the packet, not per agency: 89501 sold two of the three
    // tickets and therefore appears twice.
    EXPECT_EQ(Processamentos(), V{"2026-03-02|89777|89502,89501,89501"});
    // Recorded tickets are not priced again: the day's packet is empty, and an empty packet is refused.
    const rtl::Variant vazio = agencia.ProcessarComissaoMovimento(0, Dia(2));
    EXPECT_EQ(Campos(vazio, {"Passagem_Id"}), V{});
    // A dataset without rows, an unassigned variant and a Null one must end in the same refusal,
    // with false and the same message.
    for (const rtl::Variant& p : {vazio, rtl::Variant(), rtl::Null}) {
        EXPECT_FALSE(agencia.RegistrarComissaoMovimento(p, Sessao(89777), msg));
        EXPECT_EQ(*msg, "Nenhum registro encontrado. Exception");
    }
    // The count is still that of the first recording, so the refused calls wrote no movement.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ComissaoMovimento"), "3");
}

// A row is compared with the date of the row before it, not with the dates seen so far. With the
// order 89504, 89501, 89502 and the middle ticket moved to 3 March, the dates read 2, 3, 2, which
// gives three runs, two of them on 2 March.
TEST_F(Comissao, ARunStartsAtEveryChangeOfDateInTheIndexOrder)
{
    struct Caso {
        const char* nome;
        std::vector<int> para3deMarco; // tickets moved to 3 March
        V processamentos;
    };
    const Caso casos[] = {
        {"one date", {}, {"2026-03-02|7|89502,89501,89501"}},
        {"the last row on the next day", {89502}, {"2026-03-02|7|89502,89501", "2026-03-03|7|89501"}},
        {"a middle row on the next day: back to the first date afterwards", {89501},
         {"2026-03-02|7|89502", "2026-03-03|7|89501", "2026-03-02|7|89501"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without the reset the tickets recorded by the previous case would no longer be priced,
        // and the packet would come back empty.
        ReiniciarTabelas();
        std::vector<std::pair<int, std::function<void(data::TField&)>>> mudancas;
        // The added 0.25 is 06:00. The run and the movement are expected to carry the bare date,
        // so a time of day must neither start a run nor be stored.
        for (int p : c.para3deMarco)
            mudancas.emplace_back(p, [](data::TField& f) { f.SetAsDateTime(rtl::TDateTime(Dia(3).Value + 0.25)); });
        rpc::Out<std::string> msg;
        EXPECT_TRUE(agencia.RegistrarComissaoMovimento(Alterado(agencia.ProcessarComissaoMovimento(0, Dia(2)), mudancas, "DataOperacao"),
                                                       Sessao(7), msg))
            << *msg;
        // The tables are left as the last case filled them, and the check after the loop reads
        // those movements. A case added at the end would change what it finds.
        EXPECT_EQ(Processamentos(), c.processamentos);
    }
    // Each movement's date is the date part of its row.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Passagem_Id, '|', DataMovimento) FROM ComissaoMovimento ORDER BY Id"),
              (V{"89504|2026-03-02", "89501|2026-03-03", "89502|2026-03-02"}));
}

TEST_F(Comissao, TheIcmsTextIsYesOnlyForSimInAnyCase)
{
    // The procedure itself writes "Sim" or "Não", so these spellings are put in by hand. "Nao"
    // without its tilde still counts as no, because whatever is not "sim" gives 0.
    const std::vector<std::pair<int, std::string>> textos = {{89504, "SIM"}, {89501, "Nao"}, {89502, "sim"}};
    std::vector<std::pair<int, std::function<void(data::TField&)>>> mudancas;
    for (const auto& [p, t] : textos) mudancas.emplace_back(p, [t](data::TField& f) { f.SetAsString(t); });
    rpc::Out<std::string> msg;
    EXPECT_TRUE(agencia.RegistrarComissaoMovimento(Alterado(agencia.ProcessarComissaoMovimento(0, Dia(2)), mudancas, "DeduzirIcms"),
                                                   Sessao(7), msg));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Passagem_Id, '|', DeduzirICMS) FROM ComissaoMovimento ORDER BY Id"),
              (V{"89504|1", "89501|0", "89502|1"}));
}

// The row that fails is 89502, the last of the packet, so two good rows come before it. Had the
// failing row been the first, the test could pass without anything having to be undone.
TEST_F(Comissao, AFailingRowRollsTheWholePacketBack)
{
    const rtl::Variant pacote = Alterado(agencia.ProcessarComissaoMovimento(0, Dia(2)),
                                         {{89502, [](data::TField& f) { f.SetAsCurrency(rtl::Currency(900000000000000LL)); }}},
                                         "ValorComissao");
    rpc::Out<std::string> msg;
    EXPECT_FALSE(agencia.RegistrarComissaoMovimento(pacote, Sessao(7), msg));
    // The column's name in the message shows that the cause of the failure reaches the caller, and
    // that the call failed on the amount and not on some earlier check.
    EXPECT_NE(msg->find("ValorComissao"), std::string::npos) << *msg;
    // Adding the three counts checks at once that no movement, no run and no agency link survived
    // the failure.
    EXPECT_EQ(ScalarRaw("SELECT (SELECT COUNT(*) FROM ComissaoMovimento) + (SELECT COUNT(*) FROM ComissaoProcessamento)"
                        " + (SELECT COUNT(*) FROM ComissaoProcessamentoSeccionamento)"),
              "0");
    // A missing session is refused with a message of its own, not with the database error this
    // same packet gave just before.
    EXPECT_FALSE(agencia.RegistrarComissaoMovimento(pacote, nullptr, msg));
    EXPECT_EQ(*msg, "Dados não informados. Exception");
}

TEST_F(Comissao, DaysWithAPartnerAgencyWithoutARunAreListed)
{
    // Run 89501 on 2 March covers both partner agencies, while run 89502 on 4 March covers agency
    // 89501 alone. That second run makes the answer for 4 March depend on the agency asked for.
    ExecRaw("INSERT INTO ComissaoProcessamento (Id, Usuario_Id, DataMovimento) VALUES (89501, 1, '2026-03-02'), (89502, 1, '2026-03-04');"
            " INSERT INTO ComissaoProcessamentoSeccionamento (ComissaoProcessamento_Id, Seccionamento_Id) VALUES"
            "  (89501, 89501), (89501, 89502), (89502, 89501)");
    const std::string cabeca = "O processamento de comissão automático não foi realizado para as datas abaixo: \r\n\r\n";
    const std::string pe = "\r\n\r\nEntre em contato com o suporte técnico.";
    struct Caso {
        const char* nome;
        int agencia;
        rtl::TDateTime inicio, fim;
        // One field holds both expectations: an empty text means the call answers true and leaves
        // no message, any other text means false with exactly that message.
        std::string msg; // empty: answers true
    };
    // With agency 0 a day is listed as soon as one partner agency has no run on it, which is why 4
    // March is missing there but not for 89501 alone. A period without days, such as the reversed
    // one, has nothing to list and answers true. In the third case the start is later than the end
    // by the clock, yet both fall on 2 March.
    const Caso casos[] = {
        {"1 to 3 March with a run on the 2nd", 0, Dia(1), Dia(3), cabeca + "01/03/2026\r\n03/03/2026" + pe},
        {"a reversed period", 0, Dia(3), Dia(1), ""},
        {"the day of the run, times of day aside", 0, rtl::TDateTime(Dia(2).Value + 0.9), rtl::TDateTime(Dia(2).Value + 0.1), ""},
        {"4 March covers one partner agency of two", 0, Dia(4), Dia(4), cabeca + "04/03/2026" + pe},
        {"4 March, that agency alone", 89501, Dia(4), Dia(4), ""},
        {"4 March, the other one", 89502, Dia(4), Dia(4), cabeca + "04/03/2026" + pe},
        {"an agency without partner code needs no run", 89503, Dia(1), Dia(1), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        rpc::Out<std::string> msg;
        EXPECT_EQ(agencia.ExisteProcessamentoComissao(c.agencia, c.inicio, c.fim, msg), c.msg.empty());
        EXPECT_EQ(*msg, c.msg);
    }
}

TEST_F(Comissao, APeriodFromTheNullDateIsListedInOneAnswer)
{
    ExecRaw("INSERT INTO ComissaoProcessamento (Id, Usuario_Id, DataMovimento) VALUES (89501, 1, '2026-03-02');"
            " INSERT INTO ComissaoProcessamentoSeccionamento (ComissaoProcessamento_Id, Seccionamento_Id) VALUES (89501, 89501)");
    // A client sending no date sends day 0 (30 December 1899): some 46,000 days, listed without a
    // statement per day.
    const auto inicio = std::chrono::steady_clock::now();
    rpc::Out<std::string> msg;
    EXPECT_FALSE(agencia.ExisteProcessamentoComissao(89501, rtl::TDateTime(0), Dia(3), msg));
    // The limit is generous for one answer built in memory, but is meant to be exceeded if the
    // days were looked up one by one.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));
    // 74 is a byte offset, not a count of letters: the heading has 71 characters before "abaixo",
    // and its three accented letters take two bytes each in UTF-8. Finding the text there also
    // proves that the list starts right after the heading.
    EXPECT_EQ(msg->find("abaixo: \r\n\r\n30/12/1899\r\n31/12/1899\r\n01/01/1900\r\n"), 74u) << msg->substr(0, 200);
    // 2 March, the one day with a run, is skipped between its neighbours, and the closing sentence
    // follows the last day directly.
    EXPECT_NE(msg->find("\r\n01/03/2026\r\n03/03/2026\r\n\r\nEntre em contato"), std::string::npos);
}

// The sum of the payments is compared for equality, so 60 paid on 50 leaves the commission open
// while 11.11 three times closes 33.33. Once set, the flag stays: after 50 is paid, a further 10
// brings the sum to 60 and the commission remains consolidated.
TEST_F(Comissao, ACommissionIsConsolidatedWhenItsPaymentsSumToItExactly)
{
    struct Caso {
        const char* nome;
        const char* comissao;
        std::vector<long double> pagamentos;
        V consolidado; // after each payment
    };
    const Caso casos[] = {
        {"30 + 20 of 50", "50", {30, 20}, {"0", "1"}},
        {"60 of 50 stays open", "50", {60}, {"0"}},
        {"three thirds of 33.33", "33.33", {11.11L, 11.11L, 11.11L}, {"0", "0", "1"}},
        {"a cent short", "50", {49.99L}, {"0"}},
        {"paid again after consolidation", "50", {50, 10}, {"1", "1"}},
    };
    int id = 89600;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The id is raised before use, so each case pays a movement of its own and the payments of
        // earlier cases cannot enter its sum.
        Movimento(++id, 89501, 89501, c.comissao, "2026-03-02");
        V depois;
        for (long double p : c.pagamentos) {
            agencia.ComissaoMovimentoRegistrarValorPago(id, 89701, 7, R(p));
            depois.push_back(ScalarRaw("SELECT Consolidado FROM ComissaoMovimento WHERE Id = " + std::to_string(id)));
        }
        EXPECT_EQ(depois, c.consolidado);
        // A payment is kept even when it exceeds the commission or arrives after consolidation;
        // the flag does not decide whether it is stored.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ComissaoMovimentoPagamento WHERE ComissaoMovimento_Id = " + std::to_string(id)),
                  std::to_string(c.pagamentos.size()));
    }
}

TEST_F(Comissao, AFailedPaymentIsRolledBackLoggedAndRaised)
{
    Movimento(89601, 89501, 89501, "50", "2026-03-02");
    const std::string erro =
        Mensagem([&] { agencia.ComissaoMovimentoRegistrarValorPago(89601, 89701, 7, rtl::Currency(900000000000000LL)); });
    // rfind with position 0 tests the start of the text. The database's own wording follows the
    // prefix and is not compared.
    EXPECT_EQ(erro.rfind("Erro ao consolidar comissão (Fechamento Parceiro Item ID: 89701 Comissão Id: 89601): ", 0), 0u) << erro;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ComissaoMovimentoPagamento"), "0");
    std::ifstream log(korvane::test::HomeDeTeste() + "Comissao.log");
    std::stringstream texto;
    texto << log.rdbuf();
    // The log must contain the same full text that was raised, cause included, so a log entry can
    // be matched to the error a user reports.
    EXPECT_NE(texto.str().find(erro), std::string::npos);
}

TEST_F(Comissao, OpenCommissionsPaidPerItemAndTheStatement)
{
    // The four movements differ in what should select them: 89603 is already consolidated, 89604
    // lies after the 3 March limit used below, and 89601 and 89602 differ in agency and company.
    Movimento(89601, 89501, 89501, "50", "2026-03-02");
    Movimento(89602, 89502, 89502, "20", "2026-03-03");
    Movimento(89603, 89501, 89501, "10", "2026-03-01", 1);
    Movimento(89604, 89501, 89501, "5", "2026-03-04");
    agencia.ComissaoMovimentoRegistrarValorPago(89601, 89701, 7, R(30));
    // The third decimal is deliberate: payments are stored as given, and the checks below show
    // where the amounts are rounded and where they are not.
    agencia.ComissaoMovimentoRegistrarValorPago(89603, 89701, 7, R(10.005L));
    agencia.ComissaoMovimentoRegistrarValorPago(89602, 89702, 7, R(0.004L));

    struct Caso {
        const char* nome;
        int empresa, agenciaId;
        V linhas; // Id|Consolidado|ValorComissao|ValorPago
    };
    // Zero and -1 both mean no filter. The row of 20 comes before the row of 50 although its id is
    // higher, because the list is ordered by the commission's amount.
    const Caso casos[] = {
        {"any company and agency, by commission", 0, 0, {"89602|False|20|0.004", "89601|False|50|30"}},
        {"one company", 89502, -1, {"89602|False|20|0.004"}},
        {"one agency", 0, 89501, {"89601|False|50|30"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Campos(agencia.VerificarComissaoMovimento(c.empresa, c.agenciaId, rtl::TDateTime(Dia(3).Value + 0.5)),
                         {"Id", "Consolidado", "ValorComissao", "ValorPago"}),
                  c.linhas);
    }
    // The sum is rounded, not the single payments: 40.005 becomes 40.01.
    EXPECT_EQ(agencia.RetornaComissaoPagaFechamentoParceiroItem(89701), R(40.01L)); // 30 + 10.005
    // The item does have a payment, but 0.004 rounds to zero, so the answer equals that of an item
    // nobody paid, as in the next check.
    EXPECT_EQ(agencia.RetornaComissaoPagaFechamentoParceiroItem(89702), R(0));
    EXPECT_EQ(agencia.RetornaComissaoPagaFechamentoParceiroItem(89799), R(0));

    const V campos = {"Empresa_Id", "Empresa_Nome", "Empresa", "Seccionamento_Codigo", "Emissor", "Passagem_Id", "Passagem_Modelo",
                      "Passagem_Serie", "Passagem_Bilhete", "Passagem_Descricao", "Comissao_Descricao", "TipoOperacao",
                      "DataMovimento", "DeduzirIcms", "ValorComissao", "ValorComissaoPago"};
    // Unlike the list of open commissions, the statement includes the consolidated 89603 and shows
    // the paid amount unrounded. The ticket columns repeat because Movimento writes the same
    // ticket for any agency. Within a company the rows are not in date order: 2 March comes before
    // 1 March.
    EXPECT_EQ(Campos(agencia.ConsultarComissaoMovimento(0, 0, Dia(1), Dia(3)), campos),
              (V{"89501|Alfa|89501 - Alfa|P951|P951 - Z Parceira Norte|89501|BPE|1|0000089501|Normal|Norte 10% sem ICMS|Venda|02/03/2026|"
                 "Não|50|30",
                 "89501|Alfa|89501 - Alfa|P951|P951 - Z Parceira Norte|89501|BPE|1|0000089501|Normal|Norte 10% sem ICMS|Venda|01/03/2026|"
                 "Não|10|10.005",
                 "89502|Viação Beta|89502 - Viação Beta|P952|P952 - A Parceira Sul|89501|BPE|1|0000089501|Normal|Norte 10% sem ICMS|"
                 "Venda|03/03/2026|Não|20|0.004"}));
    // Both ends of the period count: the movements of 2 and 4 March are found, the one of 1 March
    // is not.
    EXPECT_EQ(Campos(agencia.ConsultarComissaoMovimento(89501, 89501, Dia(2), Dia(4)), {"Passagem_Id", "ValorComissao"}),
              (V{"89501|50", "89501|5"}));
    // Agency 89502 has a movement on 3 March, so the empty answer comes from the reversed period
    // and not from a lack of data.
    EXPECT_EQ(Campos(agencia.ConsultarComissaoMovimento(0, 89502, Dia(4), Dia(3)), {"Passagem_Id"}), V{});
}
