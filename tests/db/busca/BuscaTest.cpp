// A person's latest history by CPF, and the query provider DSPBusca: what it runs (one SELECT, on its
// own SELECT-only account, read only, under a time cap, its connection closed once the rows are in)
// and what it refuses. Rows of these tests use ids from 9_950_000.
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "modules/busca/uSMBusca.h"
#include "platform/rpc/Out.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"
#include "tests/db/busca/BuscaFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using korvane::test::ExecRaw;
using namespace buscatest;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

namespace {

using Linhas = std::vector<std::string>;


// Seeds one person, two users and two ticket types once for the suite, then drives one TSMBusca
// through its two entry points: the history lookup and the DSPBusca provider. History rows are
// cleared before each test and written with Entrada; the other rows stay as seeded. Historico and
// Provider send a request, and Recusa turns a refusal into text that can be compared. The time cap
// and the account name live in ConfigLocal, outside the fixture, so a test that changes them has
// to put them back for the next one.
class BuscaDb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Clearing first gives the fixed-id inserts an empty range even when an earlier run
        // stopped before its teardown.
        ExecRaw(kLimpar);
        ExecRaw(kFixture);
    }
    static void TearDownTestSuite()
    {
        ExecRaw(kLimpar);
        // A failed ASSERT leaves its test at once, before the line that sets the cap back to 30,
        // so the suite sets it once more on its way out.
        ConfigLocal().SetTempoLimiteBusca(30);
    }
    // Only the history goes: the person, users and ticket types were inserted once for the suite
    // and must survive. Two tests also call this by hand to start over halfway through.
    void SetUp() override { ExecRaw("DELETE FROM Historico.Historico WHERE Id BETWEEN 9950000 AND 9959999"); }

    // One history entry: "P" (Pessoa, keyed by the person) or "F" (PessoaFisica, keyed by the natural person).
    static void Entrada(int id, char tipo, int usuario, const std::string& data, const std::string& hora,
                        const std::string& operacao)
    {
        // The key follows the type: "P" is stored under 9950101, the Pessoa_Id of the fixture's
        // person, and "F" under 9950001, its own Id. An empty date or hour becomes SQL NULL, not
        // an empty text, which is how a case gets an entry with a day but no time.
        ExecRaw("INSERT INTO Historico.Historico (Id, Usuario, Entidade, Chave, Operacao, DataOperacao, HoraOperacao) VALUES (" +
                std::to_string(id) + ", " + std::to_string(usuario) + ", '" + (tipo == 'P' ? "Pessoa" : "PessoaFisica") +
                "', " + (tipo == 'P' ? "9950101" : "9950001") + ", '" + operacao + "', " +
                (data.empty() ? "NULL" : "'" + data + "'") + ", " + (hora.empty() ? "NULL" : "'" + hora + "'") + ")");
    }
    // Decodes the returned packet into one text per row, with the fields joined by "|" in the
    // order user name, date, hour, operation.
    Linhas Historico(const std::string& cpf) { return korvane::test::LinhasDoPacote(busca.ConsultarHistoricoPessoa(cpf).AsBytes()); }

    // The SQL travels in the last argument, the owner data, while the command text and the
    // parameters stay empty. The count of -1 asks for the whole result instead of a first block of
    // rows.
    rtl::Variant Provider(const rtl::Variant& sql)
    {
        rpc::Out<std::int32_t> recs;
        rtl::Variant params, owner = sql;
        return busca.AS_GetRecords("DSPBusca", -1, recs, 0, "", params, owner);
    }
    // Gives the message of the error raised, or "(sem erro)" when the statement ran, so comparing
    // it with a refusal also fails if nothing was refused.
    std::string Recusa(const std::string& sql)
    {
        return Mensagem([&] { Provider(rtl::Variant(sql)); });
    }

    // Declared before busca, so it is constructed first and destroyed last: the module lives
    // wholly inside the session.
    korvane::test::SessaoDeTeste sessao;
    TSMBusca busca;
};

TEST_F(BuscaDb, TheLaterOfTheTwoEntriesAndPOnATie)
{
    // Ana writes the P entries and Bruno the F ones, so the name and the last field both tell
    // which entry won. The day is compared before the hour: F at 01:00 on 02/03 beats P at 23:00
    // on 01/03, where hours alone would pick Ana.
    const struct {
        const char* caso;
        const char *pData, *pHora, *fData, *fHora;
        const char* esperado;
    } casos[] = {
        {"same day, F later", "2027-03-01", "10:00:00", "2027-03-01", "11:00:00", "Bruno|01/03/2027|11:00:00|F"},
        {"same day, P later", "2027-03-01", "12:00:00", "2027-03-01", "11:00:00", "Ana|01/03/2027|12:00:00|P"},
        {"same date and time", "2027-03-01", "10:00:00", "2027-03-01", "10:00:00", "Ana|01/03/2027|10:00:00|P"},
        {"F a later day, earlier hour", "2027-03-01", "23:00:00", "2027-03-02", "01:00:00", "Bruno|02/03/2027|01:00:00|F"},
        {"F with no time on P's day", "2027-03-01", "10:00:00", "2027-03-01", "", "Ana|01/03/2027|10:00:00|P"},
        {"only F", "", "", "2027-03-01", "10:00:00", "Bruno|01/03/2027|10:00:00|F"},
        {"only P", "2027-03-01", "10:00:00", "", "", "Ana|01/03/2027|10:00:00|P"},
    };
    for (const auto& c : casos) {
        // The framework runs SetUp once per test, not per case, and the cases reuse the same two
        // ids.
        SetUp();
        // An empty date means the entry is not inserted at all. That differs from an empty hour,
        // which still inserts a row, with NULL as its time.
        if (*c.pData) Entrada(9950001, 'P', 9950001, c.pData, c.pHora, "P");
        if (*c.fData) Entrada(9950002, 'F', 9950002, c.fData, c.fHora, "F");
        EXPECT_EQ(Historico("12345678909"), (Linhas{c.esperado})) << c.caso;
    }
}

TEST_F(BuscaDb, EachEntryIsTheLatestByIdAndTheCpfIsFoundWithOrWithoutItsPunctuation)
{
    // The latest P by id, though an older one has a later date; a user that does not exist gives no name.
    Entrada(9950010, 'P', 9950001, "2027-05-01", "10:00:00", "Antiga");
    // This entry beats 9950010 by its higher id, then beats the F entry by its later day. Choosing
    // by date alone would answer Ana and 01/05/2027. No user 9950099 exists, so the expected row
    // begins with an empty name.
    Entrada(9950011, 'P', 9950099, "2027-04-01", "10:00:00", "Nova");
    // It has the highest id of the three and still loses: ids decide only within a type, and
    // between P and F the date does.
    Entrada(9950012, 'F', 9950002, "2027-03-01", "10:00:00", "Fisica");
    // The four spellings hold the same eleven digits, while the table stores the CPF with its dots
    // and dash.
    for (const char* cpf : {"12345678909", "123.456.789-09", " 123 456 789 09 ", "123456789-09"})
        EXPECT_EQ(Historico(cpf), (Linhas{"|01/04/2027|10:00:00|Nova"})) << cpf;
    // Another count of digits is looked up as it is, and finds no one; so does an unknown CPF.
    for (const char* cpf : {"1234567890", "123456789091", "", "99999999999"}) EXPECT_TRUE(Historico(cpf).empty()) << cpf;
    // A person without history: an empty packet with the four columns.
    SetUp();
    // Opened as a dataset, since the list of rows from Historico would be empty and could not show
    // that the columns are there.
    auto cds = korvane::test::Abrir(busca.ConsultarHistoricoPessoa("12345678909"));
    EXPECT_EQ(cds->RecordCount(), 0);
    EXPECT_NE(cds->FindField("Usuario"), nullptr);
    EXPECT_NE(cds->FindField("Operacao"), nullptr);
}

TEST_F(BuscaDb, TheProviderReturnsTheRowsOfAPlainSelect)
{
    // The semicolon and the comment after it still make one statement, unlike "SELECT 1; DELETE
    // ...", which is refused below.
    EXPECT_EQ(korvane::test::LinhasDoPacote(
                  Provider(rtl::Variant("SELECT Codigo, Descricao FROM TipoBilhete WHERE Id BETWEEN 9950001 AND 9950002"
                                        " ORDER BY Id;  -- the two of this test"))
                      .AsBytes()),
              (Linhas{"Z1|Teste Um", "Z2|Teste Dois"}));
    // Other schemas and the users' other columns are readable.
    EXPECT_EQ(korvane::test::LinhasDoPacote(
                  Provider(rtl::Variant("SELECT Login, Nome FROM Usuarios WHERE IdUser = 9950001")).AsBytes()),
              (Linhas{"ana.z|Ana"}));
    // The comparison holds for any number of rows, zero included, so the check depends only on the
    // account being able to read that schema.
    EXPECT_EQ(korvane::test::LinhasDoPacote(
                  Provider(rtl::Variant("SELECT COUNT(*) > -1 AS Ok FROM MyOrb.MSGPA50")).AsBytes()),
              (Linhas{"1"}));
}

TEST_F(BuscaDb, TheProviderRunsOnItsOwnReadOnlyAccountUnderTheCapAndLetsItsConnectionGo)
{
    // Seven differs from the usual 30, so finding 7 in the session shows that the setting reached
    // it.
    ConfigLocal().SetTempoLimiteBusca(7);
    const int antes = KorvaneServidor->PoolConexoes().Total();
    // The statement asks its own session who it runs as, whether it is read only, its time limit
    // and whether it is in a transaction.
    const Linhas sessaoDaBusca = korvane::test::LinhasDoPacote(
        Provider(rtl::Variant("SELECT SUBSTRING_INDEX(CURRENT_USER(), '@', 1) AS Conta, @@SESSION.tx_read_only AS SomenteLeitura,"
                              " @@SESSION.max_statement_time AS Limite, @@in_transaction AS EmTransacao"))
            .AsBytes());
    // Must stop the test on failure, as the next line reads element 0.
    ASSERT_EQ(sessaoDaBusca.size(), 1u);
    EXPECT_EQ(sessaoDaBusca[0], korvane::test::TestDb().buscaUser + "|1|7|1");
    // Counted while open, given back after: no connection of the account is left on the server.
    EXPECT_EQ(KorvaneServidor->PoolConexoes().Total(), antes);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = '" +
                        korvane::test::TestDb().buscaUser + "'"),
              "0");
    // Without the account's settings the provider runs nothing.
    ConfigLocal().SetUsuarioBusca("");
    // Even a harmless SELECT gets this message, so the missing account is what stops it, not the
    // text.
    EXPECT_EQ(Recusa("SELECT 1"), "Consulta não permitida: conta de banco da consulta não configurada.");
    // Later tests need the account again; without this line their requests would end in the
    // refusal just checked.
    ConfigLocal().SetUsuarioBusca(korvane::test::TestDb().buscaUser);
    ConfigLocal().SetTempoLimiteBusca(30);
}

TEST_F(BuscaDb, TheProviderRefusesWritesSecondStatementsLocksFilesPasswordsAndParameters)
{
    const std::string conta = "'" + korvane::test::TestDb().buscaUser + "'@'127.0.0.1'";
    // The first group is stopped by the provider with its own text, the later one by the
    // database's rights on the account. An empty mensagem marks a statement that is expected to
    // run.
    const struct {
        const char* caso;
        std::string sql;
        std::string mensagem; // the start of the message
    } casos[] = {
        {"delete", "DELETE FROM TipoBilhete WHERE Id = 9950001", "Consulta não permitida: somente SELECT."},
        {"two statements", "SELECT 1; DELETE FROM TipoBilhete WHERE Id = 9950001", "Consulta não permitida: mais de uma instrução."},
        {"into outfile", "SELECT * FROM TipoBilhete INTO OUTFILE '/tmp/tipos.txt'", "Consulta não permitida: SELECT com INTO."},
        {"for update", "SELECT * FROM TipoBilhete WHERE Id = 9950001 FOR UPDATE", "Consulta não permitida: cláusula de bloqueio."},
        {"lock in share mode", "SELECT * FROM TipoBilhete LOCK IN SHARE MODE", "Consulta não permitida: cláusula de bloqueio."},
        {"executable comment", "SELECT 1 /*!99999 , Senha FROM Usuarios */", "Consulta não permitida: comentário executável."},
        {"no text", "", "Consulta não permitida: texto vazio."},
        // What the account may not read: the database's own refusal, unchanged.
        {"every column of the users", "SELECT * FROM Usuarios",
         "SELECT command denied to user " + conta + " for table `zgv`.`usuarios`"},
        {"the password", "SELECT Login, Senha FROM Usuarios WHERE IdUser = 9950001",
         "SELECT command denied to user " + conta + " for column 'Senha' in table 'usuarios'"},
        {"the password's digest", "SELECT SenhaSHA512 FROM Usuarios",
         "SELECT command denied to user " + conta + " for column 'SenhaSHA512' in table 'usuarios'"},
        {"the parameters", "SELECT Nome, Valor FROM Parametro", "SELECT command denied to user " + conta + " for table `zgv`.`parametro`"},
        {"a routine", "SELECT Func_VendaBilheteFrequencia(1, NOW(), '0002')", "execute command denied to user " + conta},
        {"a file", "SELECT LOAD_FILE('/etc/passwd') IS NULL AS Nada", ""},
    };
    for (const auto& c : casos) {
        const std::string m = Recusa(c.sql);
        if (c.mensagem.empty())
            EXPECT_EQ(m, "(sem erro)") << c.caso;
        else
            EXPECT_EQ(m.substr(0, c.mensagem.size()), c.mensagem) << c.caso;
    }
    // LOAD_FILE reads nothing for an account without the file right.
    EXPECT_EQ(korvane::test::LinhasDoPacote(Provider(rtl::Variant("SELECT LOAD_FILE('/etc/passwd') IS NULL AS Nada")).AsBytes()),
              (Linhas{"1"}));
    // Two of the statements tried to delete row 9950001; had either run, the count would be 1.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TipoBilhete WHERE Id BETWEEN 9950001 AND 9950002"), "2");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = '" +
                        korvane::test::TestDb().buscaUser + "'"),
              "0");
}

TEST_F(BuscaDb, AStatementPastTheCapIsStopped)
{
    ConfigLocal().SetTempoLimiteBusca(1);
    const auto inicio = std::chrono::steady_clock::now();
    // One row matches, so the statement would sleep once, for 20 seconds, if nothing stopped it.
    const std::string m = Recusa("SELECT SLEEP(20) AS Dormiu, Codigo FROM TipoBilhete WHERE Id = 9950001");
    const auto segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    ConfigLocal().SetTempoLimiteBusca(30);
    // Ten seconds lies well between the cap of 1 and the sleep of 20: a slow machine still passes,
    // a cap that is not applied does not.
    EXPECT_LT(segundos, 10.0);
    EXPECT_NE(m.find("max_statement_time"), std::string::npos) << m;
    // The next request runs as usual.
    EXPECT_EQ(korvane::test::LinhasDoPacote(Provider(rtl::Variant("SELECT 'ok' AS R")).AsBytes()), (Linhas{"ok"}));
}

TEST_F(BuscaDb, TheOtherProviderCallsRunNoClientText)
{
    // A successful request comes first, so that a statement kept from it would be there for
    // AS_Execute to run.
    Provider(rtl::Variant("SELECT Codigo FROM TipoBilhete WHERE Id = 9950001"));
    rtl::Variant params, owner;
    // AS_Execute would run the provider's statement: there is none left.
    EXPECT_NE(Mensagem([&] { busca.AS_Execute("DSPBusca", "DELETE FROM TipoBilhete", params, owner); }), "(sem erro)");
    // The row is still there, so the DELETE passed as command text did not run either.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TipoBilhete WHERE Id = 9950001"), "1");
}

} // namespace
