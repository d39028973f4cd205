/*
 * Runs the server's text logs, TZuLogFile and TLog against a scratch home and compares the files
 * they leave there with expected text, for the most part byte for byte. The expected stamps are
 * literals, so the tests hold only while the loggers' clock stands at 15/12/2026 09:05:07. Paths
 * go through H(), and file contents come back through ReadFile after the writing call has
 * returned. Cases within a test build on one another, since most of these logs append to what is
 * already in the file.
 */
#include "HostTestHome.h"

#include "common/Logs.Register.h"
#include "common/ZuLogFile.h"
#include "host/uSMContainer.h"
#include "platform/rpc/CallContext.h"
#include "platform/rtl/FormatSettings.h"

#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>

using hosttest::ReadFile;
using hosttest::WriteIni;
namespace fs = std::filesystem;

namespace {

class TextLogsTest : public hosttest::HomeTest {
protected:
    // googletest constructs the fixture anew for each test, so no test inherits a servidor that
    // another has used.
    TKorvaneServidor servidor;
};

TEST_F(TextLogsTest, ServiceLogGoesToTheMonthFolderAndDayFile)
{
    servidor.LogServidor("Servidor DataSnap iniciado com sucesso.");
    // A text of blanks only adds a bare line break, without the stamp; the expected content shows
    // it as the lone "\n" between the two entries.
    servidor.LogServidor("   ");
    servidor.LogServidor("Linha 1\nLinha 2");
    EXPECT_EQ(ReadFile(H("Log/Dezembro-2026/KorvaneServidor 15-12-2026.log")),
              "[15/12/2026 09:05:07] Servidor DataSnap iniciado com sucesso.\n"
              "\n"
              "[15/12/2026 09:05:07] Linha 1\nLinha 2\n");
}

TEST_F(TextLogsTest, ServiceLogSwallowsItsOwnErrors)
{
    // A plain file takes the name of the log folder, so the folder cannot be created and the write
    // has to fail inside LogServidor.
    hosttest::WriteFile(H("Log"), "a file where the folder should be");
    EXPECT_NO_THROW(servidor.LogServidor("texto"));
}

TEST_F(TextLogsTest, DayLogsNameTheirFilesAndLines)
{
    struct Case {
        std::function<void()> write;
        std::string file, content;
    };
    // The lambdas only capture here; nothing is written until the loop calls them. The first two
    // cases share a folder and differ in the optional name, which becomes the "_Envio" suffix.
    // LogTXT takes a path under the home instead, creates its missing folders, and puts no "|"
    // after the stamp.
    const std::vector<Case> cases = {
        {[&] { servidor.LogBPeText("envio", "Envio"); }, "LogBPe/15-12-26_Envio.txt", "15/12/2026 09:05:07 | envio\n"},
        {[&] { servidor.LogBPeText("sem nome"); }, "LogBPe/15-12-26.txt", "15/12/2026 09:05:07 | sem nome\n"},
        {[&] { servidor.LogPrecificacao("preço"); }, "LogPrecificacao/15-12-26.txt", "15/12/2026 09:05:07 | preço\n"},
        {[&] { servidor.LogGeradorDeLinkPagamento("link"); }, "LinkPagamento/15-12-26.txt",
         "15/12/2026 09:05:07 | link\n"},
        {[&] { servidor.LogTXT("comissão", "Comissao.log"); }, "Comissao.log", "15/12/2026 09:05:07 comissão\n"},
        {[&] { servidor.LogTXT("fundo", "Pasta/Sub/arquivo.log"); }, "Pasta/Sub/arquivo.log",
         "15/12/2026 09:05:07 fundo\n"},
    };
    for (const auto& c : cases) {
        c.write();
        EXPECT_EQ(ReadFile(H(c.file)), c.content) << c.file;
    }
    servidor.LogTarifaHorario("nada");
    // Six cases leave five top-level entries, because both LogBPeText files sit in LogBPe; the
    // others are LogPrecificacao, LinkPagamento, Comissao.log and Pasta. A sixth entry would mean
    // that LogTarifaHorario had created something.
    EXPECT_EQ(std::distance(fs::directory_iterator(hosttest::Home()), fs::directory_iterator()), 5);
}

TEST_F(TextLogsTest, DebugLogFollowsModoDebugAndPadsTheSession)
{
    WriteIni("[ConfigPadrao]\nModoDebug=0\n");
    servidor.InserirLog("desligado");
    EXPECT_FALSE(fs::exists(H("LogServidor")));

    // The same servidor must see the new value, so the setting may not be remembered from the
    // first call. "desligado" must also stay out of the file compared at the end.
    WriteIni("[ConfigPadrao]\nModoDebug=1\n");
    servidor.InserirLog("sem sessão");
    {
        rpc::ScopedCallSession s(nullptr, "ABC");
        servidor.InserirLog("texto");
    }
    {
        // The session column is 25 characters wide, counted in characters and not in UTF-8 bytes:
        // "Sessão" is 6 characters in 7 bytes and gets 19 spaces. Padding by bytes would give 18
        // and shift the text.
        rpc::ScopedCallSession s(nullptr, "Sessão");
        servidor.InserirLog("acento");
    }
    {
        // 29 digits are cut to the first 25, and the text follows with no space between.
        rpc::ScopedCallSession s(nullptr, "12345678901234567890123456789");
        servidor.InserirLog("longa");
    }
    EXPECT_EQ(ReadFile(H("LogServidor/15-12-26.txt")),
              "09:05:07 | " + std::string(25, ' ') + "sem sessão\n"
              "09:05:07 | ABC" + std::string(22, ' ') + "texto\n"
              "09:05:07 | Sessão" + std::string(19, ' ') + "acento\n"
              "09:05:07 | 1234567890123456789012345longa\n");
}

TEST_F(TextLogsTest, TwoThreadsWritingOneDayFileLoseNoLine)
{
    constexpr int kLines = 400;
    auto writer = [&](const std::string& who) {
        // Both threads share one servidor and one day file, so the appends compete for the same
        // end of file.
        for (int i = 0; i < kLines; ++i) servidor.LogPrecificacao(who + " linha " + std::to_string(i));
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    std::istringstream in(ReadFile(H("LogPrecificacao/15-12-26.txt")));
    const std::regex line(R"(15/12/2026 09:05:07 \| [AB] linha \d+)");
    int count = 0;
    // Two entries run together or torn apart fail the pattern, while an overwritten one shows in
    // the count, which must reach 2 * 400 = 800. ASSERT stops at the first bad line instead of
    // reporting hundreds.
    for (std::string l; std::getline(in, l); ++count) ASSERT_TRUE(std::regex_match(l, line)) << l;
    EXPECT_EQ(count, 2 * kLines);
}

TEST_F(TextLogsTest, FormatDumpListsTheSettings)
{
    servidor.LogFormatSettings("FormatSettingsLog.txt");
    const std::string dump = ReadFile(H("FormatSettingsLog.txt"));
    const rtl::TFormatSettings& f = rtl::FormatSettings();
    // The values come from the live settings, so the test pins the labels, their order and the
    // blank lines without depending on the locale.
    const std::string expected =
        "--- FormatSettings Log (15/12/2026 09:05:07) ---\n"
        "\n## Configurações Numéricas ##\n"
        "Decimal Separator: \"" + std::string(1, f.DecimalSeparator) + "\"\n"
        "Thousand Separator: \"" + std::string(1, f.ThousandSeparator) + "\"\n"
        "Currency String: \"" + f.CurrencyString + "\"\n"
        "Currency Decimals: " + std::to_string(f.CurrencyDecimals) + "\n"
        "Neg Currency Format: " + std::to_string(f.NegCurrFormat) + "\n"
        "\n## Configurações de Data e Hora ##\n"
        "Short Date Format: \"" + f.ShortDateFormat + "\"\n"
        "Long Date Format: \"" + f.LongDateFormat + "\"\n"
        "Date Separator: \"" + std::string(1, f.DateSeparator) + "\"\n"
        "Short Time Format: \"" + f.ShortTimeFormat + "\"\n"
        "Long Time Format: \"" + f.LongTimeFormat + "\"\n"
        "Time Separator: \"" + std::string(1, f.TimeSeparator) + "\"\n"
        "Time AM String: \"" + f.TimeAMString + "\"\n"
        "Time PM String: \"" + f.TimePMString + "\"\n"
        "\n## Exemplos de Formatação ##\n"
        "Exemplo Float (1234.56): " + rtl::FloatToStr(1234.56L) + "\n"
        "Exemplo Data Curta: " + rtl::DateToStr(hosttest::FixedNow()) + "\n"
        "Exemplo Hora Curta: " + rtl::FormatDateTime("t", hosttest::FixedNow()) + "\n";
    EXPECT_EQ(dump, expected);
}

TEST_F(TextLogsTest, ZuLogFileIndentsContinuationLines)
{
    TZuLogFile log(H("zu.log"));
    // CR LF and a lone CR both end a line, blank lines are dropped and the rest are trimmed, which
    // leaves a, b and c. The pad of 19 is the length of "15/12/2026 09:05:07", so continuation
    // lines align under the first text.
    log.Write("a\r\n\r\n   b   \rc");
    // The leading blank line must not use up the stamp: it belongs to "d", the first line with
    // text.
    TZuLogFile::ClassWrite(H("zu.log"), "\n d \n");
    const std::string pad(19, ' ');
    EXPECT_EQ(ReadFile(H("zu.log")), "15/12/2026 09:05:07 a\n" + pad + " b\n" + pad + " c\n"
                                     "15/12/2026 09:05:07 d\n");
}

TEST_F(TextLogsTest, TLogWritesOneLineAndRefusesWhatItMayNotCreate)
{
    TLog* log = TLog::Instance();
    ASSERT_EQ(log, TLog::Instance());
    // The three flags are, in order: create missing folders, empty the file first, stamp the line.
    // With the first one off, a missing folder gives false and is not created.
    EXPECT_FALSE(log->WriteLog(H("Logs/t.txt"), "x", false, false, true));
    EXPECT_FALSE(fs::exists(H("Logs")));

    EXPECT_TRUE(log->WriteLog(H("Logs/Dia/t.txt"), "primeira", true, false, true));
    // The folder exists by now, so the write succeeds without leave to create it.
    EXPECT_TRUE(log->WriteLog(H("Logs/Dia/t.txt"), "segunda", false, false, false));
    EXPECT_EQ(ReadFile(H("Logs/Dia/t.txt")), "2026-12-15 09:05:07 - primeira\nsegunda\n");
    EXPECT_TRUE(log->WriteLog(H("Logs/Dia/t.txt"), "limpo", false, true, false));
    EXPECT_EQ(ReadFile(H("Logs/Dia/t.txt")), "limpo\n");

    hosttest::WriteFile(H("bloqueio"), "a file where the folder should be");
    // Leave to create folders does not help when a file holds the name; the failure comes back as
    // false, not as an exception.
    EXPECT_FALSE(log->WriteLog(H("bloqueio/t.txt"), "x", true, false, true));
}

TEST_F(TextLogsTest, TLogLoadReplacesTheListOnlyWhenTheTextDiffers)
{
    TLog* log = TLog::Instance();
    rtl::TStringList lista;
    lista.Add("antiga");
    EXPECT_FALSE(log->Load(H("falta.txt"), &lista));
    // A missing file is reported even without a list to fill, and the list passed in the call
    // before keeps its line.
    EXPECT_FALSE(log->Load(H("falta.txt"), nullptr));
    EXPECT_EQ(lista.Text(), "antiga\r\n");

    // The line ends are mixed on purpose: CR LF and a bare LF must both split, without leaving a
    // CR on "Um".
    hosttest::WriteFile(H("l.txt"), "Um\r\ndois\n");
    EXPECT_TRUE(log->Load(H("l.txt"), &lista));
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[0], "Um");
    EXPECT_EQ(lista[1], "dois");

    hosttest::WriteFile(H("m.txt"), "UM\r\nDOIS\r\n");
    rtl::TStringList igual;
    igual.Add("um");
    igual.Add("dois");
    // True means that the file was read, not that the list changed.
    EXPECT_TRUE(log->Load(H("m.txt"), &igual));
    EXPECT_EQ(igual[0], "um"); // the same text but for case: kept
}

} // namespace
