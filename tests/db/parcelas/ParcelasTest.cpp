// The instalment rule of a sale, the instalment table of a credit-card form, the deletion of a sale
// payment by hand and the payment check of a sale.
#include "tests/db/parcelas/ParcelasFixture.h"

#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"

#include <latch>
#include <memory>
#include <optional>
#include <thread>

using namespace parcelastest;

namespace {

using Parcelas = ParcelasDb;

// A rule of qtd instalments of at least minimo for agency 86501 and line 86501 unless told; with a
// validity period when ini or fim is given ("NULL" for an open end).
std::string Regra(int id, int qtd, int minimo, const char* ini = nullptr, const char* fim = nullptr, int confirmado = 1,
                  int ezgv = 1, int agencia = 86501, int linha = 86501)
{
    // The rule, its frequency and its validity period share this one id. Keep it within
    // 86000..86999, or the reset will not remove the rows. The returned text ends with a
    // semicolon, so several rules can be joined with +.
    const std::string i = std::to_string(id);
    std::string sql = "INSERT INTO Parcelamento (Id, QtdParcelas, ValorMinimo, eZGV, Confirmado) VALUES (" + i + ", " +
                      std::to_string(qtd) + ", " + std::to_string(minimo) + ", " + std::to_string(ezgv) + ", " +
                      std::to_string(confirmado) + ");"
                      " INSERT INTO ParcelamentoSeccionamento (Parcelamento_Id, Seccionamento_Id) VALUES (" + i + ", " +
                      std::to_string(agencia) + ");"
                      " INSERT INTO ParcelamentoLinha (Parcelamento_Id, Linha_Id) VALUES (" + i + ", " + std::to_string(linha) + ");";
    // Two nullptr ends write no frequency rows at all, while "NULL", "NULL" writes a period open
    // on both sides; the cases need both forms. The dates go into the SQL as they are, so a caller
    // passes them with their quotes, as in "'2026-06-14'". One end given alone leaves the other
    // NULL.
    if (ini || fim)
        sql += " INSERT INTO Frequencia (Id, Descricao) VALUES (" + i + ", 'F');"
               " INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (" + i + ", " + (ini ? ini : "NULL") + ", " +
               (fim ? fim : "NULL") + ");"
               " INSERT INTO FrequenciaVigencia (Frequencia_Id, Vigencia_Id) VALUES (" + i + ", " + i + ");"
               " INSERT INTO ParcelamentoFrequencia (Parcelamento_Id, Frequencia_Id) VALUES (" + i + ", " + i + ");";
    return sql;
}

// The sale is made on 15 June 2026 in the afternoon: the rule's validity compares the date alone.
const rtl::TDateTime kDataVenda = rtl::EncodeDateTime(2026, 6, 15, 16, 45, 0, 0);

// The expected answer for a case. When achou is false the two numbers are not compared, since the
// test then expects its own starting values back.
struct Parcela {
    bool achou;
    int maxima;
    int minimo;
};

} // namespace

// Each case loads its rules into a fresh world and asks about the same sale, 86501, at the same
// moment, so the rules alone decide the answer.
TEST_F(Parcelas, TheRuleWithMostInstalmentsInForceForTheAgencyAndALineOfTheSale)
{
    struct Caso {
        const char* nome;
        std::string regras;
        Parcela esperado;
    };
    // Where the 10x80 rule must be rejected by date or confirmation, a valid 6x50 rule stands
    // beside it: the answer 6 shows that the filter dropped one rule and not the whole search. The
    // first case shows that the count decides before the minimum, as 10 wins although 80 is the
    // higher minimum. A period ending on '2026-06-15' must still cover the sale at 16:45 that day;
    // compared with the time, midnight would already lie behind it.
    const Caso casos[] = {
        {"10x80 beats 6x50", Regra(86501, 6, 50) + Regra(86502, 10, 80), {true, 10, 80}},
        {"equal counts: smallest minimum", Regra(86501, 10, 80) + Regra(86502, 10, 60), {true, 10, 60}},
        {"validity ended the day before", Regra(86501, 6, 50) + Regra(86502, 10, 80, "'2026-01-01'", "'2026-06-14'"),
         {true, 6, 50}},
        {"validity ends on the sale day", Regra(86501, 6, 50) + Regra(86502, 10, 80, "'2026-06-15'", "'2026-06-15'"),
         {true, 10, 80}},
        {"validity starts the day after", Regra(86501, 6, 50) + Regra(86502, 10, 80, "'2026-06-16'"), {true, 6, 50}},
        {"open-ended validity", Regra(86502, 10, 80, "NULL", "NULL"), {true, 10, 80}},
        {"not in force", Regra(86501, 6, 50) + Regra(86502, 10, 80, nullptr, nullptr, 0), {true, 6, 50}},
        {"rule of another system", Regra(86502, 10, 80, nullptr, nullptr, 1, 0), {false, 0, 0}},
        {"another agency", Regra(86502, 10, 80, nullptr, nullptr, 1, 1, 86502), {false, 0, 0}},
        {"another line", Regra(86502, 10, 80, nullptr, nullptr, 1, 1, 86501, 86502), {false, 0, 0}},
        {"no rule", "", {false, 0, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse rule ids 86501 and 86502, so without this reset the rules of the
        // previous case would still take part.
        ReiniciarMundo();
        if (!c.regras.empty()) ExecRaw(c.regras);
        rpc::Out<rtl::Currency> minimo;
        rpc::Out<std::int32_t> maxima;
        // No rule here has 7 as its count or its minimum, so a 7 afterwards proves that the method
        // did not write the value.
        minimo = rtl::Currency(7);
        maxima = 7;
        const bool achou = pagamento.ExisteConfiguracoresDeParcelamento(86501, "8651", kDataVenda, minimo, maxima);
        EXPECT_EQ(achou, c.esperado.achou);
        // Not found: the out values stay as they came.
        EXPECT_EQ(*maxima, achou ? c.esperado.maxima : 7);
        // The minimum is compared as Currency, after conversion from the whole number in the
        // table.
        EXPECT_EQ(*minimo, rtl::Currency(achou ? c.esperado.minimo : 7));
    }
}

// The only rule belongs to agency 86502 and line L8652, and that line is reachable only through
// the fiscal printer ticket. The sale itself is stored at agency 86501, so a match with "8652"
// shows that the code passed in decides, not the agency of the sale.
TEST_F(Parcelas, TheSaleLinesComeFromEveryItemTableAndTheAgencyByItsCode)
{
    // Sale 86502 has one ticket without a line (BPe) and one of line L8652 issued on a fiscal printer.
    ExecRaw(Regra(86501, 12, 30, nullptr, nullptr, 1, 1, 86502, 86502) +
            " INSERT INTO MyOrb.MSGPA50 (Id, CodLin, Tarifa, SitBilh) VALUES (86502, NULL, 50, 'N'), (86503, 'L8652', 50, 'N');"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (86502, 86502);"
            " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (86502, 86503)");
    rpc::Out<rtl::Currency> minimo;
    rpc::Out<std::int32_t> maxima;
    // Same sale and same rule as the next call; only the agency code differs, so the refusal comes
    // from the code.
    EXPECT_FALSE(pagamento.ExisteConfiguracoresDeParcelamento(86502, "8651", kDataVenda, minimo, maxima));
    EXPECT_TRUE(pagamento.ExisteConfiguracoresDeParcelamento(86502, "8652", kDataVenda, minimo, maxima));
    EXPECT_EQ(*maxima, 12);
    EXPECT_EQ(*minimo, rtl::Currency(30));
    // A code that looks like SQL is only a code.
    EXPECT_FALSE(pagamento.ExisteConfiguracoresDeParcelamento(86502, "8652' OR '1'='1", kDataVenda, minimo, maxima));
}

// The rows are inserted as 3, 1, 2 and expected as 1, 2, 3, so the method has to sort them. Form
// 86502 also has a row for one instalment, with 9 percent, which would show up if the filter by
// form were lost.
TEST_F(Parcelas, TheInstalmentTableOfACreditCardForm)
{
    ExecRaw("INSERT INTO FormaPagamento (Id, Forma, Sistema, Operacao, TipoJuros) VALUES"
            "  (86501, 'Cartão', 'Korvane PDV', 'Venda', 'Composto'), (86502, 'Cartão', 'Korvane PDV', 'Venda', 'Simples');"
            " INSERT INTO FormaPagamentoCartaoCredito (FormaPagamento_Id, QtdParcela, AcrescimoPorcentagem) VALUES"
            "  (86501, 3, 4.5), (86501, 1, 0), (86501, 2, 2.25), (86502, 1, 9)");
    data::TClientDataSet cds;
    // The method returns a data packet, which is loaded into a client dataset and read back the
    // way a client would read it.
    cds.SetData(pagamento.FormaPagamentoCartaoCredito(86501).AsBytes());
    V linhas;
    for (cds.First(); !cds.Eof(); cds.Next())
        linhas.push_back(cds.FieldByName("QtdParcela").AsString() + "|" + cds.FieldByName("AcrescimoPorcentagem").AsString() +
                         "|" + cds.FieldByName("TipoJuros").AsString());
    // The decimals are written with a comma and without trailing zeros: 2.25 reads "2,25" and 4.5
    // reads "4,5". TipoJuros comes from the form's own row and is repeated on each instalment.
    EXPECT_EQ(linhas, (V{"1|0|Composto", "2|2,25|Composto", "3|4,5|Composto"}));
    // An unknown form still gives a packet that loads, with no records, and not an error.
    cds.SetData(pagamento.FormaPagamentoCartaoCredito(86999).AsBytes());
    EXPECT_EQ(cds.RecordCount(), 0);
}

namespace {

// Adds payments and card postings to the shared world, and gives the deletion tests a request
// builder plus readers for the tables a deletion touches.
class Exclusao : public ParcelasDb {
protected:
    void SetUp() override
    {
        // The base reset has to run first: it deletes the payments and postings of these sales,
        // and would wipe the rows inserted below if it ran after them.
        ParcelasDb::SetUp();
        // Sale 86501 paid 60 in cash and 40.10 by card, with the card operator's posting of the cash
        // (credential 86501) and an older one of credential 86599.
        ExecRaw("INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Dinheiro', 1234.56),"
                "  (86502, 86501, 'Cartão de crédito', 40.10), (86503, 86502, 'PIX', 15);"
                " INSERT INTO VendaTransacaoCartao (Id, Tipo, SeccionamentoCartaoZuCard_Id, Venda_Id, Valor) VALUES"
                "  (86501, 'Venda', 86599, 86501, 10), (86502, 'Venda', 86501, 86501, 1234.56)");
    }

    // Builds a new request on each call, so a test can change a field without affecting another
    // request. It touches no fixture state, which lets the threads of the concurrency test call it
    // together. Inside it, pagamento is the payment id and hides the module of the same name.
    std::shared_ptr<TVendaPagamentoExcluida> Pedido(int pagamento, rtl::Currency valor, int venda = 86501)
    {
        auto p = std::make_shared<TVendaPagamentoExcluida>();
        p->Venda_Id = venda;
        p->VendaPagamento_Id = pagamento;
        p->Usuario_Id = 86501;
        p->Valor = valor;
        p->Motivo = "Lançado em dobro";
        return p;
    }

    // Amounts come back with four decimals, so 40.10 reads "40.1000".
    static V Pagamentos() { return ColumnRaw("SELECT CONCAT(Id, '|', Tipo, '|', Valor) FROM VendaPagamento WHERE Venda_Id BETWEEN 86500 AND 86999 ORDER BY Id"); }
    // CONCAT gives NULL as soon as one part is NULL, so a record with an unset column cannot match
    // the expected text.
    static V Excluidas()
    {
        return ColumnRaw("SELECT CONCAT(VendaPagamento_Id, '|', Venda_Id, '|', Usuario_Id, '|', Motivo, '|', Valor)"
                         " FROM VendaPagamentoExcluida WHERE Venda_Id BETWEEN 86000 AND 86999 ORDER BY Id");
    }
    // Reads only the postings of type 'Devolução'. The two 'Venda' postings from SetUp are left
    // out, so an empty result means that no refund was posted.
    static V Devolucoes()
    {
        return ColumnRaw("SELECT CONCAT(SeccionamentoCartaoZuCard_Id, '|', Venda_Id, '|', Valor, '|', Observacao)"
                         " FROM VendaTransacaoCartao WHERE Tipo = 'Devolução' AND Venda_Id BETWEEN 86000 AND 86999 ORDER BY Id");
    }
    // Compares with the exact rows of SetUp, so it holds only while a test has not deleted a
    // payment successfully. The log and e-mail counts need no filter because the reset empties
    // both tables.
    static void NadaGravado()
    {
        EXPECT_EQ(Pagamentos(), (V{"86501|Dinheiro|1234.5600", "86502|Cartão de crédito|40.1000", "86503|PIX|15.0000"}));
        EXPECT_EQ(Excluidas(), V{});
        EXPECT_EQ(Devolucoes(), V{});
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema"), "0");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail"), "0");
    }
};

} // namespace

// Follows one successful deletion through everything it writes: the payment row goes, and a
// deletion record, a refund posting, a log entry and an e-mail appear. Each table is compared as a
// whole, so a second row would fail too.
TEST_F(Exclusao, ACashPaymentIsRecordedPostedAsRefundLoggedAndAnnounced)
{
    // The value has to equal the stored 1234.56. The refund posting then carries this amount, not
    // the 10 of the posting that supplies the credential.
    EXPECT_TRUE(pagamento.ExcluirVendaPagamento(Pedido(86501, rtl::Currency(1234.56L))));
    EXPECT_EQ(Pagamentos(), (V{"86502|Cartão de crédito|40.1000", "86503|PIX|15.0000"}));
    EXPECT_EQ(Excluidas(), V{"86501|86501|86501|Lançado em dobro|1234.5600"});
    // The sale's first posting names the credential, whatever the deleted form.
    EXPECT_EQ(Devolucoes(), V{"86599|86501|1234.5600|Exclusão manual detalhes da passagem: Lançado em dobro"});
    // The end of the expected text, "||0|86501", is an empty Mensagem, Atualizado 0 and the user
    // id. The amount above 1000 also checks the thousands point: 1.234,56.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Sistema, '|', Operacao, '|', Texto, '|', Mensagem, '|', Atualizado, '|', Usuario_Id)"
                        " FROM LogSistema"),
              V{"Korvane|Exclusão manual da forma de pagamento|Exclusão de pagamento: \r\nNúmero da Venda......: 86501\r\n"
                "Venda Pagamento Id...: 86501\r\nTipo de pagamento....: Dinheiro\r\nValor do pagamento...: 1.234,56||0|86501"});
    // Sender and recipient are the two Parametro rows of the shared world, and the name after the
    // user id is looked up in Usuarios.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Remetente, '|', Destinatario, '|', Assunto, '|', Mensagem) FROM EnviarEmail"),
              V{"caixa@empresa.test|financeiro@empresa.test|Exclusão Pagto venda N° ( 86501)|"
                "Exclusão manual de forma de pagamento\r\n\r\nVenda N°.............: 86501\r\n"
                "Venda pagamento Id...: 86501\r\nTipo de pagamento....: Dinheiro\r\nValor do pagamento...: 1.234,56\r\n"
                "Motivo da exclusão...: Lançado em dobro\r\nUsuário..............: 86501 - Supervisora das Parcelas\r\n\r\n\r\n"
                "E-mail gerado automaticamente pelo \"Korvane\""});
}

// Sale 86502 has a PIX payment of 15 and no card posting, so no credential can be taken for a
// refund. The deletion still succeeds.
TEST_F(Exclusao, ASaleWithoutPostingsGetsNoRefundPostingAndAnUnknownUserIsNamedSo)
{
    auto p = Pedido(86503, rtl::Currency(15), 86502);
    // No Usuarios row has this id. The deletion record keeps the number as given, and only the
    // e-mail text shows that the user was not found.
    p->Usuario_Id = 86999;
    EXPECT_TRUE(pagamento.ExcluirVendaPagamento(p));
    EXPECT_EQ(Devolucoes(), V{});
    EXPECT_EQ(Excluidas(), V{"86503|86502|86999|Lançado em dobro|15.0000"});
    EXPECT_NE(ScalarRaw("SELECT Mensagem FROM EnviarEmail").find("Usuário..............: 86999 - Usuário não encontrado\r\n"),
              std::string::npos);
}

// A payment must match by id, sale and value together. If one of them differs, the answer is the
// same message, which names the sale of the request.
TEST_F(Exclusao, APaymentNotMatchedExactlyIsRefusedWithNothingWritten)
{
    struct Caso {
        int pagamento;
        rtl::Currency valor;
        int venda;
    };
    // The first two cases miss the stored 40.10 by one cent on either side. The third has the
    // right value, but payment 86503 belongs to sale 86502. The fourth id does not exist. There is
    // no reset between cases, since a refused request must leave the rows as they were.
    for (const Caso c : {Caso{86502, rtl::Currency(40.09L), 86501}, Caso{86502, rtl::Currency(40.11L), 86501},
                         Caso{86503, rtl::Currency(15), 86501}, Caso{86999, rtl::Currency(15), 86501}}) {
        SCOPED_TRACE(std::to_string(c.pagamento) + " " + rtl::CurrToStr(c.valor));
        // Mensagem turns the thrown error into text. A deletion that went through would give "(sem
        // erro)" and fail the comparison.
        EXPECT_EQ(Mensagem([&] { pagamento.ExcluirVendaPagamento(Pedido(c.pagamento, c.valor, c.venda)); }),
                  "Erro ao excluir formas de pagamento: Não foi possível encontrar a forma de pagamento da venda 86501");
        NadaGravado();
    }
}

// Provokes two failures in the e-mail step, one before the insert for want of a setting and one in
// the insert itself, and expects the seeded rows unchanged after each.
TEST_F(Exclusao, AFailureAtTheEndUndoesThePostingTheRecordTheDeleteAndTheLog)
{
    // The e-mail is the last step: without its recipient setting, everything before it goes back.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'Pagamento_EnviarEmail_Destinatario'");
    EXPECT_EQ(Mensagem([&] { pagamento.ExcluirVendaPagamento(Pedido(86501, rtl::Currency(1234.56L))); }),
              "Erro ao excluir formas de pagamento: Parametro não configurado: Pagamento_EnviarEmail_Destinatario");
    NadaGravado();
    // The e-mail row itself fails: a trigger refuses it.
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('Pagamento_EnviarEmail_Destinatario', 'financeiro@empresa.test');"
            " DROP TRIGGER IF EXISTS TR_TesteParcelasEmail;"
            " CREATE TRIGGER TR_TesteParcelasEmail BEFORE INSERT ON EnviarEmail FOR EACH ROW"
            "  SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'caixa de saída fechada'");
    // The result is kept and checked later, so that the trigger can be dropped first.
    const std::string m = Mensagem([&] { pagamento.ExcluirVendaPagamento(Pedido(86501, rtl::Currency(1234.56L))); });
    // The reset does not drop triggers. Left in place, this one would make the deletions of later
    // tests fail at their e-mail.
    ExecRaw("DROP TRIGGER TR_TesteParcelasEmail");
    // rfind from position 0 tests whether the text starts with the prefix. The rest is only
    // searched for the trigger's message, because the database layer may put its own words around
    // it.
    EXPECT_EQ(m.rfind("Erro ao excluir formas de pagamento: ", 0), 0u) << m;
    EXPECT_NE(m.find("caixa de saída fechada"), std::string::npos) << m;
    NadaGravado();
}

// Eight threads ask for the same payment at once. One must win, and the other seven must get the
// ordinary "not found" error, with no second record, posting, log entry or e-mail.
TEST_F(Exclusao, ManySessionsDeletingOnePaymentRecordAndPostItOnce)
{
    constexpr int kSessoes = 8;
    // Sized before the threads start: each thread writes only its own element, so no lock is
    // needed and the vector never reallocates.
    V respostas(kSessoes);
    // The count must equal the number of threads; with a higher one, all of them would wait
    // forever.
    std::latch largada(kSessoes);
    std::vector<std::thread> sessoes;
    for (int i = 0; i < kSessoes; ++i)
        sessoes.emplace_back([&, i] {
            // Each thread has its own session, named by its index, and its own module. The session
            // is declared first, so the module is created inside it and destroyed before it.
            korvane::test::SessaoDeTeste propria("parcelas" + std::to_string(i));
            TSMPagamento modulo;
            // Waiting here, after the session and module are ready, makes the calls start close
            // together, so that they really compete.
            largada.arrive_and_wait();
            respostas[i] = Mensagem([&] { modulo.ExcluirVendaPagamento(Pedido(86502, rtl::Currency(40.10L))); });
        });
    // Joining comes before the answers are read, and keeps the latch and the vector alive for as
    // long as a thread uses them.
    for (auto& t : sessoes) t.join();
    int ok = 0;
    for (const std::string& r : respostas) {
        // This is the text Mensagem returns when nothing was thrown. The checks run here, after
        // the threads have ended, not inside them.
        if (r == "(sem erro)")
            ++ok;
        else
            EXPECT_EQ(r, "Erro ao excluir formas de pagamento: Não foi possível encontrar a forma de pagamento da venda 86501");
    }
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(Excluidas(), V{"86502|86501|86501|Lançado em dobro|40.1000"});
    EXPECT_EQ(Devolucoes(), V{"86599|86501|40.1000|Exclusão manual detalhes da passagem: Lançado em dobro"});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EnviarEmail"), "1");
}

namespace {

using Validacao = ParcelasDb;

// An unpaid sale makes the check throw with this text instead of returning false. False is
// expected only for the ticket type that is not checked.
constexpr const char* kAbortado = "Operation aborted";

} // namespace

// Each case changes the ticket or adds payments in a fresh world, then checks sale 86501 and
// compares one text: the returned value or the abort message.
TEST_F(Validacao, ASaleIsPaidWhenItsPaymentsCoverItsTicketsAndEveryLinkIsApproved)
{
    // Ticket 86501 of sale 86501 is worth 100 (fare) unless a case changes it.
    struct Caso {
        const char* nome;
        // SQL run after the reset; an empty string leaves the sale as the shared world made it.
        const char* dados;
        const char* esperado; // "true", "false" or the abort
    };
    // The ticket total adds fees and takes off discounts: 100 + 2.5 + 5 - 7.5 = 100, covered by 60
    // + 40. The discount is found although the ticket stores model and series with leading spaces.
    // With the debit card, 50 + 49.99 = 99.99 is too little; counting the card once per item would
    // give 149.98 and let the sale pass. An unapproved link aborts even when the sum is reached,
    // while an older 'Pendente' beside 'Aprovado' does no harm. A legacy total of 0.004 counts as
    // 0, and the 100 in cash does not help.
    const Caso casos[] = {
        {"100 by card for 100", "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (86501, 'Cartão de crédito', 100)",
         "true"},
        {"100 by card for 100.01",
         "UPDATE MyOrb.MSGPA50 SET Tarifa = 99.01, TaxaEmb = 1 WHERE Id = 86501;"
         " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (86501, 'Cartão de crédito', 100)",
         kAbortado},
        {"fees and discount items count",
         "UPDATE MyOrb.MSGPA50 SET Pedagio = 2.5 WHERE Id = 86501;"
         " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TaxaServicoValor) VALUES (86501, 5);"
         " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
         "  VALUES (1, '08651', 'BPE', '1', '0000086501', 'Efetivo', 7.5);"
         " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (86501, 'Dinheiro', 60), (86501, 'PIX', 40)",
         "true"},
        {"cash and card, each payment counted once though the card has two items",
         "INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Dinheiro', 50),"
         "  (86502, 86501, 'Cartão de débito', 49.99);"
         " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao) VALUES (86502, 'Débito'), (86502, 'Débito')",
         kAbortado},
        {"overpaid", "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (86501, 'Dinheiro', 150)", "true"},
        {"no payment", "", kAbortado},
        {"payments of 0", "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (86501, 'Dinheiro', 0)", kAbortado},
        {"link without approval",
         "INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Pagamento por link', 100);"
         " INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES (86501, 'Pendente')",
         kAbortado},
        {"link approved",
         "INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Pagamento por link', 100);"
         " INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES (86501, 'Pendente'), (86501, 'Aprovado')",
         "true"},
        // Cash first: a check of one row of the database's choice would let this sale through.
        {"cash and an unapproved link",
         "INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Dinheiro', 50),"
         "  (86502, 86501, 'Pagamento por link', 50)",
         kAbortado},
        {"two links, one approved",
         "INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Pagamento por link', 50),"
         "  (86502, 86501, 'Pagamento por link', 50);"
         " INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES (86501, 'Aprovado')",
         kAbortado},
        {"two links, both approved",
         "INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (86501, 86501, 'Pagamento por link', 50),"
         "  (86502, 86501, 'Pagamento por link', 50);"
         " INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES (86501, 'Aprovado'), (86502, 'Aprovado')",
         "true"},
        {"a type-15 ticket is not checked", "UPDATE MyOrb.MSGPA50 SET TipoBilh = '15' WHERE Id = 86501", "false"},
        // Legacy lines decide alone: no sale payment at all.
        {"legacy lines above 0",
         "INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (86501, 10, 30), (86502, 14, 0.004);"
         " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (86501, 86501), (86501, 86502)",
         "true"},
        {"legacy lines of 0 even with payments",
         "INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (86501, 14, 0.004);"
         " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (86501, 86501);"
         " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (86501, 'Dinheiro', 100)",
         kAbortado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Needed for each case, as ticket changes and payments would otherwise add up from one
        // case to the next.
        ReiniciarMundo();
        if (*c.dados) ExecRaw(c.dados);
        // Stays empty when the check throws, because the assignment is never reached. That keeps a
        // returned false apart from an abort.
        std::optional<bool> r;
        const std::string m = Mensagem([&] { r = vendas.ValidarVendaPagamento(86501); });
        // A case that returns when it should abort, or the reverse, fails as well, since "true"
        // and "false" never equal the abort text. The std::string makes the comparison one of text
        // and not of pointers.
        if (r)
            EXPECT_EQ(*r ? "true" : "false", std::string(c.esperado));
        else
            EXPECT_EQ(m, c.esperado);
    }
}
