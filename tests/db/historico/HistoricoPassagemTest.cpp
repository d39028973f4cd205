// Ticket history notes and cash-movement items, written as the modules write them: on the calling
// session's write connection, inside or outside a transaction of the caller.
#include "tests/db/historico/HistoricoTeste.h"

#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "platform/db/Connection.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace historicotest;

namespace {

// The two writers of a note: the ready-text one of the service and the structured one.
struct Escritor {
    const char* nome;
    // Takes the connection to write on and the ticket id; the note's text is fixed inside the
    // lambda, so a test varies nothing but the ticket and its existing history.
    std::function<void(db::Connection*, int)> escrever;
};

// The position in this list matters: tests pick entry 0 for the ready-text writer and entry 1 for
// the structured one, and two of them rely on entry 1 raising when the ticket does not exist.
// Reordering the entries would break them.
const std::vector<Escritor>& Escritores()
{
    static const std::vector<Escritor> lista = {
        {"GravarHistoricoPassagem",
         [](db::Connection* c, int id) { ServicoDeTeste().GravarHistoricoPassagem(id, "Reimpressão", c); }},
        {"RegistrarHistoricoPassagem",
         [](db::Connection* c, int id) {
             RegistrarHistoricoPassagem(c, THistoricoPassagem(id, "Venda", "0002", "Tietê", "123", "ana", "Ana Lima",
                                                              "", "Poltrona 04"));
         }},
    };
    return lista;
}

// Splits a note at its CR LF pairs and drops the pairs. Whatever follows the last pair is added
// too, so "a\r\nb" gives two lines, a text without a break gives one, and a text ending in a break
// gives an empty last line.
std::vector<std::string> Linhas(const std::string& texto)
{
    std::vector<std::string> out;
    std::size_t inicio = 0;
    // The next search starts two characters after the break found, past both CR and LF.
    for (std::size_t p; (p = texto.find("\r\n", inicio)) != std::string::npos; inicio = p + 2)
        out.push_back(texto.substr(inicio, p - inicio));
    out.push_back(texto.substr(inicio));
    return out;
}

// Gives the tests an open session, prepared tickets and an empty item table with one movement to
// write to. Tests may therefore count whole tables instead of filtering for their own rows.
class Historico : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararPassagens();
        // The items go to open movement 55001.
        ExecRaw("DELETE FROM MovimentoFinanceiroItem; DELETE FROM MovimentoFinanceiro WHERE Id = 55001;"
                " INSERT INTO MovimentoFinanceiro (Id, Seccionamento_Id, Usuario_Id) VALUES (55001, 2, 80)");
    }
    // The session's write connection. The cash and commission writers take no connection argument,
    // so a transaction started here is what lets a test roll their work back together with the
    // notes.
    db::Connection* Conexao() { return ServicoDeTeste().ConexaoMysqlGravacao(); }

    SessaoDeTeste sessao;
};

TEST_F(Historico, NextOrderIsTheHighestStoredOrderReadAsANumberPlusOne)
{
    struct Caso {
        const char* nome;
        // Orders already stored for the ticket before the writer runs, in the sequence they are
        // inserted.
        std::vector<std::string> existentes;
        const char* esperado;
    };
    std::vector<std::string> ate9, ate99;
    // Sends 1 to 9 to the first list and 10 to 99 to the second; the insert below then puts 01 to
    // 09 in front, so the second holds 01 to 99.
    for (int i = 1; i <= 99; ++i) (i <= 9 ? ate9 : ate99).push_back(host::OrdemHistoricoPassagem(i));
    ate99.insert(ate99.begin(), ate9.begin(), ate9.end());
    std::vector<std::string> ate9ComVazio = ate9;
    // Puts the empty order between 04 and 05, away from both ends of the list.
    ate9ComVazio.insert(ate9ComVazio.begin() + 4, "");
    // In the last case a text comparison would rank "99" above "100" and hand out 100 a second
    // time; compared as numbers the highest is 100 and the next is 101.
    const std::vector<Caso> casos = {
        {"first note", {}, "01"},
        {"after nine", ate9, "10"},
        {"an empty order among 01-09 counts as 0", ate9ComVazio, "10"},
        {"a text that is not a number counts as 0", {"xx", "03"}, "04"},
        {"past 99 the number widens", ate99, "100"},
        {"orders compared as numbers, not as texts", {"99", "100"}, "101"},
    };
    for (const Escritor& w : Escritores())
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(w.nome) + ": " + c.nome);
            // Clears what the previous case wrote; otherwise its orders would raise the number
            // expected here.
            PrepararPassagens();
            NotasExistentes(55001, c.existentes);
            w.escrever(Conexao(), 55001);
            const auto ordens = Ordens(55001);
            // Must stop the test on a mismatch, because back() on an empty list is undefined.
            ASSERT_EQ(ordens.size(), c.existentes.size() + 1);
            EXPECT_EQ(ordens.back(), c.esperado);
        }
}

TEST_F(Historico, BothWritersShareOneNumberingPerTicket)
{
    // The writers alternate, so 01 comes from the service, 02 from the structured writer, and so
    // on to 10. A counter kept by either one alone would repeat numbers.
    for (int i = 0; i < 10; ++i) Escritores()[i % 2].escrever(Conexao(), 55001);
    Escritores()[0].escrever(Conexao(), 55002);
    EXPECT_EQ(Ordens(55001),
              (std::vector<std::string>{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"}));
    EXPECT_EQ(Ordens(55002), (std::vector<std::string>{"01"}));
    // The identity is the ticket's, copied as stored.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(cCodigo, '|', cMod, '|', cSerie, '|', cBilhet) FROM MSATA63 LIMIT 1", "MyOrb"),
              "00001|       BPE|    1|0000055001");
}

TEST_F(Historico, AMissingTicketWritesNothing)
{
    // The writers differ on an unknown ticket: the service returns silently for 99999 as well as
    // for 0, while the structured one ignores 0 but raises for 99999.
    EXPECT_EQ(ErrorMessage([&] { ServicoDeTeste().GravarHistoricoPassagem(99999, "x", Conexao()); }), "(no error)");
    EXPECT_EQ(ErrorMessage([&] { ServicoDeTeste().GravarHistoricoPassagem(0, "x", Conexao()); }), "(no error)");
    EXPECT_EQ(ErrorMessage([&] { RegistrarHistoricoPassagem(Conexao(), THistoricoPassagem(0, "Venda", "", "", "", "", "", "", "")); }),
              "(no error)");
    EXPECT_EQ(ErrorMessage([&] { Escritores()[1].escrever(Conexao(), 99999); }), "Passagem não encontrada no sistema: 99999");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MSATA63", "MyOrb"), "0");
    EXPECT_FALSE(Conexao()->ServerInTransaction()); // the writer's own transaction is over
}

TEST_F(Historico, StructuredNoteLayout)
{
    // The time is optional in the pattern, and the blank after the closing parenthesis is part of
    // the line. The pattern has to match the whole line.
    const std::regex data(R"(Data e hora\.\.: \d\d/\d\d/\d{4}( \d\d:\d\d:\d\d)? \( Servidor \) )");
    RegistrarHistoricoPassagem(Conexao(), THistoricoPassagem(55001, "Cancelamento", "0002", "Tietê", "123", "ana",
                                                             "Ana Lima", "Supervisor: 77 - Rui", "Linha 1\r\nLinha 2"));
    auto l = Linhas(UltimaNota(55001));
    // Five heading lines plus two from the free text, whose own line break splits it here.
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "Operação.....: Cancelamento");
    EXPECT_EQ(l[1], "Autorização..: Supervisor: 77 - Rui");
    EXPECT_EQ(l[2], "Seccionamento: 0002 - Tietê");
    EXPECT_EQ(l[3], "Usuário......: 123 - Ana Lima");
    EXPECT_TRUE(std::regex_match(l[4], data)) << l[4];
    EXPECT_EQ(l[5], "Linha 1");
    EXPECT_EQ(l[6], "Linha 2");

    // Without an authorization the line is left out, not written empty.
    RegistrarHistoricoPassagem(Conexao(), THistoricoPassagem(55001, "Venda", "0002", "Tietê", "123", "ana", "Ana Lima",
                                                             "", "Poltrona 04"));
    l = Linhas(UltimaNota(55001));
    ASSERT_EQ(l.size(), 5u);
    EXPECT_EQ(l[1], "Seccionamento: 0002 - Tietê");
    EXPECT_TRUE(std::regex_match(l[3], data)) << l[3];
    EXPECT_EQ(l[4], "Poltrona 04");

    // A ready text is stored as given.
    ServicoDeTeste().GravarHistoricoPassagem(55001, "Texto pronto\r\ncom duas linhas", Conexao());
    EXPECT_EQ(UltimaNota(55001), "Texto pronto\r\ncom duas linhas");
}

TEST_F(Historico, CashMovementItemStoresAZeroAmountAsNull)
{
    struct Caso {
        rtl::Currency entrada, saida;
        const char* esperado;
    };
    const std::vector<Caso> casos = {
        {0, 10, "NULL|10.0000"},
        {rtl::Currency(5.5), 0, "5.5000|NULL"},
        {0, 0, "NULL|NULL"},
        {rtl::Currency(-1.25), rtl::Currency(0.01), "-1.2500|0.0100"},
    };
    // Raised before use, so the first case writes document 55101. A number of its own per case
    // keeps the query below to a single row.
    int documento = 55100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        EXPECT_TRUE(ServicoDeTeste().GravarMovimentoFinanceiro(55001, 3, ++documento, c.entrada, c.saida));
        // CONCAT returns NULL as soon as one argument is NULL, hence the IFNULL around both
        // amounts.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(MovimentoFinanceiro_Id, '|', DocumentoFinanceiro_Id, '|',"
                            " IFNULL(ValorEntrada, 'NULL'), '|', IFNULL(ValorSaida, 'NULL'))"
                            " FROM MovimentoFinanceiroItem WHERE DocumentoFinanceiro_Documento_Id = " +
                            std::to_string(documento)),
                  std::string("55001|3|") + c.esperado);
    }
}

TEST_F(Historico, CashMovementItemRefusedByTheDatabaseNamesTheTable)
{
    // An amount beyond the column's range.
    const std::string erro = ErrorMessage([] {
        ServicoDeTeste().GravarMovimentoFinanceiro(55001, 3, 55200, rtl::Currency(900000000000000LL), 0);
    });
    // Searching backwards from position 0 can match only at the start, so this checks the prefix;
    // the next check requires some cause after it, without fixing its wording.
    EXPECT_EQ(erro.rfind("Não foi possível gravar na tabela MovimentoFinanceiroItem: ", 0), 0u) << erro;
    EXPECT_GT(erro.size(), std::string("Não foi possível gravar na tabela MovimentoFinanceiroItem: ").size());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MovimentoFinanceiroItem"), "0");
}

TEST_F(Historico, AFailingWriterInTheCallersTransactionLeavesNothingOfIt)
{
    // Stored before the transaction starts, so the rollback leaves this row in place with its fare
    // of 100 to compare against.
    ExecRaw("DELETE FROM MSGPA50Complemento WHERE MSGPA50_Id = 55002;"
            "INSERT INTO MSGPA50Complemento (MSGPA50_Id, TarifaReal) VALUES (55002, 100)",
            "MyOrb");
    db::Connection* c = Conexao();
    c->StartTransaction();
    try {
        ServicoDeTeste().GravarHistoricoPassagem(55002, "Venda", c);
        ServicoDeTeste().GravarMovimentoFinanceiro(55001, 3, 55300, 100, 0);
        // Would replace the fare of 100 with other values; the row must read 100 and NULL again
        // after the rollback.
        ServicoDeTeste().AtualizarIntermediacaoPassagem(55002, 90, 9, 10);
        Escritores()[1].escrever(c, 99999); // raises: the ticket does not exist
        c->Commit();
        FAIL() << "the missing ticket was not refused";
    } catch (const std::exception& e) {
        // The caller started the transaction and ends it. This has to come before the checks,
        // which look at what remains stored.
        c->Rollback();
        EXPECT_STREQ(e.what(), "Passagem não encontrada no sistema: 99999");
    }
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MSATA63", "MyOrb"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MovimentoFinanceiroItem"), "0");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(TarifaReal, '|', IFNULL(IntermediacaoValor, 'NULL')) FROM MSGPA50Complemento"
                        " WHERE MSGPA50_Id = 55002",
                        "MyOrb"),
              "100.0000|NULL");
    // The numbering did not move: the next note is the first.
    ServicoDeTeste().GravarHistoricoPassagem(55002, "Venda", c);
    EXPECT_EQ(Ordens(55002), (std::vector<std::string>{"01"}));

    // A database error of the cash writer rolls the caller's note back as well.
    c->StartTransaction();
    // No explicit failure is needed here: if the cash writer did not raise, the commit would keep
    // the note and the final check would find it.
    try {
        ServicoDeTeste().GravarHistoricoPassagem(55003, "Venda", c);
        ServicoDeTeste().GravarMovimentoFinanceiro(55001, 3, 55301, rtl::Currency(900000000000000LL), 0);
        c->Commit();
    } catch (const std::exception&) {
        c->Rollback();
    }
    EXPECT_TRUE(Ordens(55003).empty());
}

} // namespace
