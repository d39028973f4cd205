// TParametro on the test database, through the service's shared local connection: the per-agency
// rule, the typed readers and their conversions under the process-wide formats, the message of an
// unknown name, the reopening of the local connection and concurrent readers.
#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using korvane::test::ErrorMessage;
using korvane::test::ExecRaw;

namespace {

// Everything the service logged so far in the application folder.
std::string ServiceLog()
{
    // The error_code overload turns a missing Log folder into an empty loop, so a test that logged
    // nothing gets "". Files are joined in whatever order the directory yields them, so callers
    // search for a text and can't rely on line order.
    std::string all;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(PastaAplicacao() + "Log", ec)) {
        std::ifstream in(e.path());
        // A fresh stream for each entry: inserting an empty buffer sets failbit, which would
        // silence later files if the stream were shared.
        std::ostringstream ss;
        ss << in.rdbuf();
        all += ss.str();
    }
    return all;
}

// Each test gets its own TKorvaneServidor, while the home folder and the formats are set once for
// the whole suite.
class ParametroTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static, so the folder outlives this function and still exists when the tests run.
        static korvane::test::TempHome home;
        // The closing slash is needed because paths are built by plain concatenation, as in
        // PastaAplicacao() + "Log".
        SetPastaAplicacao(home.Path() + "/");
        // The process-wide formats the service forces.
        rtl::TFormatSettings fs = rtl::FormatSettings();
        fs.DecimalSeparator = ',';
        fs.ThousandSeparator = '.';
        fs.ShortDateFormat = "dd/mm/yyyy";
        fs.DateSeparator = '/';
        fs.TimeSeparator = ':';
        rtl::SetFormatSettings(fs);
    }

    void SetUp() override
    {
        // Logs go before the new server exists, so ServiceLog() holds what was written during this
        // test and not an earlier one.
        std::filesystem::remove_all(PastaAplicacao() + "Log");
        korvane::test::WriteText(host::IniFilePath(), korvane::test::TestDbIni(1414));
        servidor_ = std::make_unique<TKorvaneServidor>();
        // Link rows are deleted before the parameters and agencies they point to. The two agencies
        // are then known by id (1, 2) to Put and by code ("001", "002") to the readers.
        ExecRaw("DELETE FROM ParametroSeccionamento; DELETE FROM Parametro; DELETE FROM Seccionamento; "
                + korvane::test::Cenario().Agencia(1, "001", "Centro").Agencia(2, "002", "Rodoviária").Sql());
    }
    void TearDown() override { servidor_.reset(); }

    // A parameter with its value (NULL when null) and the agencies it is restricted to.
    static void Put(const std::string& nome, const char* valor, const std::vector<int>& agencias = {})
    {
        // Name and value are pasted into the statement, so neither may contain a quote. A null
        // pointer writes SQL NULL, while "" writes an empty text.
        ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('" + nome + "', " +
                (valor ? "'" + std::string(valor) + "'" : std::string("NULL")) + ")");
        // The parameter's Id is looked up by name, so its row must be inserted first. {1} adds one
        // link row; an empty list adds none, which leaves the parameter unrestricted.
        for (int a : agencias)
            ExecRaw("INSERT INTO ParametroSeccionamento (Parametro_Id, Seccionamento_Id) "
                    "SELECT Id, " + std::to_string(a) + " FROM Parametro WHERE Nome = '" + nome + "'");
    }

    std::unique_ptr<TKorvaneServidor> servidor_;
};

TEST_F(ParametroTest, ASettingRestrictedToAgenciesReadsEmptyElsewhere)
{
    Put("Livre", "aberto");
    Put("SoCentro", "centro", {1});
    Put("Nulo", nullptr);
    TParametro& p = Parametro();
    // Code "999" belongs to no agency and "" names none; an unrestricted parameter reads the same
    // for both.
    for (const std::string codigo : {"", "001", "002", "999"}) {
        EXPECT_EQ(p.AsString("Livre", codigo), "aberto") << codigo;
        EXPECT_EQ(p.AsString("Nulo", codigo), "") << codigo;
    }
    EXPECT_EQ(p.AsString("Livre"), "aberto");
    EXPECT_EQ(p.AsString("SoCentro", "001"), "centro");
    EXPECT_EQ(p.AsString("SoCentro", "002"), "");
    // Leaving the agency out does not lift the restriction: the value stays hidden, as it does for
    // "002".
    EXPECT_EQ(p.AsString("SoCentro"), "");
    // Restricted elsewhere: false, or the conversion error of the empty text.
    Put("LimiteCentro", "12", {1});
    EXPECT_EQ(p.AsInteger("LimiteCentro", "001"), 12);
    EXPECT_EQ(ErrorMessage([&] { p.AsInteger("LimiteCentro", "002"); }), "'' is not a valid integer value");
    // A value changed in the database is seen by the next read.
    ExecRaw("UPDATE Parametro SET Valor = 'fechado' WHERE Nome = 'Livre'");
    EXPECT_EQ(p.AsString("Livre"), "fechado");
}

// A reader given a connection (here the local one, without its lock) follows the same rules.
TEST_F(ParametroTest, AReaderOnAGivenConnectionFollowsTheSameRules)
{
    Put("SoCentro", "centro", {1});
    Put("Limite", " 12 ");
    // This read must come before Conexao() is used below. It also shows that AsString keeps the
    // blanks that AsInteger trims.
    EXPECT_EQ(Parametro().AsString("Limite"), " 12 "); // the local connection opened
    ASSERT_NE(servidor_->Conexao(), nullptr);
    TParametro p(servidor_->Conexao());
    EXPECT_EQ(p.AsString("SoCentro", "001"), "centro");
    EXPECT_EQ(p.AsString("SoCentro", "002"), "");
    EXPECT_EQ(p.AsInteger("Limite"), 12);
    EXPECT_EQ(ErrorMessage([&] { p.AsBoolean("Inexistente", "001"); }), "Parametro não configurado: Inexistente");
}

TEST_F(ParametroTest, AsBooleanAcceptsTheYesWordsIgnoringCaseButNotBlanks)
{
    // The blanks around " S" and "S " make them false, so this reader does not trim as the numeric
    // ones do. Anything outside the accepted words, such as "Yes" or "01", is false and not an
    // error.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"S", true},   {"s", true},    {"Sim", true}, {"sim", true}, {"SIM", true}, {"True", true},
        {"TRUE", true}, {"true", true}, {"1", true},   {"N", false},  {"0", false},  {" S", false},
        {"S ", false},  {"", false},    {"Yes", false}, {"01", false},
    };
    // Names follow the index, B0 to B15, so the second loop can pair each stored value with its
    // expected result.
    for (std::size_t i = 0; i < cases.size(); ++i) Put("B" + std::to_string(i), cases[i].first);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Parametro().AsBoolean("B" + std::to_string(i)), cases[i].second) << "[" << cases[i].first << "]";
    Put("BCentro", "S", {1});
    EXPECT_TRUE(Parametro().AsBoolean("BCentro", "001"));
    // For "002" the restricted value reads as the empty text, which counts as false.
    EXPECT_FALSE(Parametro().AsBoolean("BCentro", "002"));
}

TEST_F(ParametroTest, TypedReadersTrimAndConvertUnderTheProcessFormats)
{
    Put("Inteiro", " 12 ");
    Put("Vazio", "");
    Put("Letras", "12a");
    Put("Dinheiro", "1,50");
    Put("DinheiroPonto", "1.50");
    Put("Real", " 2,25 ");
    Put("Data", "05/01/2026");
    Put("Hora", "10:30:15");
    Put("DataHora", "05/01/2026 10:30:15");
    TParametro& p = Parametro();
    EXPECT_EQ(p.AsInteger("Inteiro"), 12);
    EXPECT_EQ(p.AsInteger("Inteiro", "001"), 12);
    EXPECT_EQ(ErrorMessage([&] { p.AsInteger("Vazio"); }), "'' is not a valid integer value");
    EXPECT_EQ(ErrorMessage([&] { p.AsInteger("Letras"); }), "'12a' is not a valid integer value");
    // Raw() is the amount in ten-thousandths: 1,50 gives 15000.
    EXPECT_EQ(p.AsCurrency("Dinheiro").Raw(), 15000);
    // The dot is the thousand separator here, so it is refused rather than read as a decimal
    // point.
    EXPECT_EQ(ErrorMessage([&] { p.AsCurrency("DinheiroPonto"); }), "'1.50' is not a valid floating point value");
    EXPECT_DOUBLE_EQ(p.AsFloat("Real"), 2.25);
    // Dates and times are compared as plain doubles, exactly, against values built by the encoding
    // functions.
    EXPECT_EQ(static_cast<double>(p.AsDate("Data")), static_cast<double>(rtl::EncodeDate(2026, 1, 5)));
    EXPECT_EQ(static_cast<double>(p.AsTime("Hora")), static_cast<double>(rtl::EncodeTime(10, 30, 15, 0)));
    EXPECT_EQ(static_cast<double>(p.AsDateTime("DataHora")),
              static_cast<double>(rtl::EncodeDateTime(2026, 1, 5, 10, 30, 15, 0)));
}

TEST_F(ParametroTest, ANameThatIsNotConfiguredIsAnErrorInEveryForm)
{
    const std::string message = "Parametro não configurado: Inexistente";
    TParametro& p = Parametro();
    EXPECT_EQ(ErrorMessage([&] { p.AsString("Inexistente"); }), message);
    EXPECT_EQ(ErrorMessage([&] { p.AsString("Inexistente", "001"); }), message);
    EXPECT_EQ(ErrorMessage([&] { p.AsBoolean("Inexistente"); }), message);
    // The missing name is reported before any conversion; otherwise this would be the integer
    // error for ''.
    EXPECT_EQ(ErrorMessage([&] { p.AsInteger("Inexistente", "001"); }), message);
    EXPECT_EQ(ErrorMessage([&] { p.AsCurrency("Inexistente"); }), message);
    EXPECT_EQ(ErrorMessage([&] { p.AsDate("Inexistente"); }), message);
    // The name is a value: a quote in it changes nothing of the statement.
    EXPECT_EQ(ErrorMessage([&] { p.AsString("x' OR '1'='1"); }), "Parametro não configurado: x' OR '1'='1");
}

TEST_F(ParametroTest, AClosedLocalConnectionIsReopenedByTheRead)
{
    Put("Livre", "aberto");
    EXPECT_EQ(Parametro().AsString("Livre"), "aberto");
    ASSERT_NE(servidor_->Conexao(), nullptr);
    // Closes the connection object that the service keeps using, so the next read finds it present
    // but disconnected.
    servidor_->Conexao()->Close();
    EXPECT_EQ(Parametro().AsString("Livre"), "aberto");
    EXPECT_TRUE(servidor_->Conexao()->Connected());
    // Recovering must not leave an error line in the log.
    EXPECT_EQ(ServiceLog().find("Erro ao recuperar"), std::string::npos) << ServiceLog();
}

TEST_F(ParametroTest, WithoutALocalConnectionTheReadFailsAndIsLogged)
{
    // The old server is dropped first, so the read below can't use a connection it had opened.
    servidor_.reset();
    const int closed = korvane::test::FreeServerPort();
    std::string ini = korvane::test::TestDbIni(1414);
    const std::string port = "PortaGravacao=" + std::to_string(korvane::test::TestDb().port);
    // The whole key and number are replaced, so the ports may differ in digit count. If the key
    // were absent, find would return npos and replace would throw std::out_of_range.
    ini.replace(ini.find(port), port.size(), "PortaGravacao=" + std::to_string(closed));
    korvane::test::WriteText(host::IniFilePath(), ini);
    servidor_ = std::make_unique<TKorvaneServidor>();

    // Just the presence of an error is checked; its wording is left open.
    EXPECT_NE(ErrorMessage([&] { Parametro().AsString("Livre"); }), "(no error)");
    const std::string log = ServiceLog();
    EXPECT_NE(log.find("] ConexãoMySQLGravacaoLocal: "), std::string::npos) << log;
    EXPECT_NE(log.find("] Erro ao recuperar retornar conexão local: "), std::string::npos) << log;
    EXPECT_EQ(log.find("restabelecida"), std::string::npos) << log; // no connection, no success line
}

TEST_F(ParametroTest, ConcurrentReadersShareTheLocalConnectionSafely)
{
    Put("Livre", "aberto");
    Put("SoCentro", "centro", {1});
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while threads run. The rest is
        // captured by reference, which holds because the threads are joined before this scope
        // ends.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                try {
                    if (Parametro().AsString("Livre") != "aberto") ++wrong;
                    // Odd threads ask for "001" and expect "centro", even ones ask for "002" and
                    // expect "", so an answer delivered to the wrong thread is counted.
                    if (Parametro().AsString("SoCentro", t % 2 ? "001" : "002") != (t % 2 ? "centro" : "")) ++wrong;
                } catch (const std::exception&) {
                    // An exception leaving the thread function would end the process, so it is
                    // counted as a failure instead.
                    ++wrong;
                }
            }
        });
    }
    // Joining first makes the count final and keeps TearDown from destroying the server during a
    // read.
    for (auto& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
