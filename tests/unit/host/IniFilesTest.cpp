/*
 * Checks rtl::TIniFile against real files in the temporary home folder. The tests write a file raw
 * with WriteFile, read or change it through TIniFile and compare the result byte for byte with
 * ReadFile, so line ends, spacing and comments count too. The last test shares one TIniFile
 * between several writer threads and a reader.
 */
#include "HostTestHome.h"

#include "platform/rtl/IniFiles.h"

#include <thread>
#include <vector>

using hosttest::ReadFile;
using hosttest::WriteFile;

namespace {

class IniFilesTest : public hosttest::HomeTest {};

TEST_F(IniFilesTest, ReadsWithoutCaseAndFallsBackToDefaults)
{
    // The text opens with a UTF-8 byte order mark and has CRLF line ends; neither may end up in a
    // name or a value.
    WriteFile(H("a.ini"), "\xEF\xBB\xBF; comment\r\n"
                          "[ConfigPadrao]\r\n"
                          "  ModoDebug = 2  \r\n"
                          "Quoted=\"  x y \"\r\n"
                          "Hex=$1F\r\n"
                          "Texto=abc\r\n"
                          ";Comentado=1\r\n"
                          "[Outra]\r\n"
                          "ModoDebug=0\r\n");
    rtl::TIniFile ini(H("a.ini"));
    EXPECT_EQ(ini.ReadString("configpadrao", "MODODEBUG", "d"), "2");
    // Quotes are removed but protect the blanks inside them, while the blanks around an unquoted
    // value, as in ModoDebug, are trimmed.
    EXPECT_EQ(ini.ReadString("ConfigPadrao", "Quoted", ""), "  x y ");
    // "$" marks a hexadecimal number: $1F is 1 * 16 + 15 = 31. Text that is no number gives the
    // default, as the next line shows.
    EXPECT_EQ(ini.ReadInteger("ConfigPadrao", "Hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("ConfigPadrao", "Texto", 7), 7);
    EXPECT_TRUE(ini.ReadBool("ConfigPadrao", "ModoDebug", false));
    EXPECT_FALSE(ini.ReadBool("Outra", "ModoDebug", true));
    EXPECT_EQ(ini.ReadString("ConfigPadrao", "Comentado", "d"), "d");
    EXPECT_EQ(ini.ReadString("Falta", "ModoDebug", "d"), "d");
    // A file that does not exist reads like an empty one.
    EXPECT_EQ(rtl::TIniFile(H("missing.ini")).ReadInteger("ConfigPadrao", "ModoDebug", 5), 5);
    EXPECT_EQ(ini.ReadSection("configpadrao"), (std::vector<std::string>{"ModoDebug", "Quoted", "Hex", "Texto"}));
}

TEST_F(IniFilesTest, WriteChangesOnlyItsKeyAndKeepsTheRest)
{
    WriteFile(H("a.ini"), "; cabeçalho\r\n"
                          "[ConfigPadrao]\r\n"
                          "DatasnapPortaTCP=1414\r\n"
                          "reinicioforcado = 1\r\n"
                          "\r\n"
                          "[Outra]\r\n"
                          "Chave=valor ; nota\r\n");
    rtl::TIniFile ini(H("a.ini"));
    ini.WriteString("CONFIGPADRAO", "ReinicioForcado", "0");
    ini.WriteInteger("ConfigPadrao", "ModoDebug", 1);
    ini.WriteBool("Nova", "Flag", true);
    // An existing key is rewritten in its place and keeps its spelling, but loses the blanks
    // around "=". A new key goes after the section's last entry, before the blank line, and a new
    // section goes to the end. Added lines take the CRLF of the file.
    EXPECT_EQ(ReadFile(H("a.ini")), "; cabeçalho\r\n"
                                    "[ConfigPadrao]\r\n"
                                    "DatasnapPortaTCP=1414\r\n"
                                    "reinicioforcado=0\r\n"
                                    "ModoDebug=1\r\n"
                                    "\r\n"
                                    "[Outra]\r\n"
                                    "Chave=valor ; nota\r\n"
                                    "[Nova]\r\n"
                                    "Flag=1\r\n");
    ini.DeleteKey("configpadrao", "MODODEBUG");
    EXPECT_FALSE(ini.ValueExists("ConfigPadrao", "ModoDebug"));
    EXPECT_TRUE(ini.ValueExists("ConfigPadrao", "DatasnapPortaTCP"));

    rtl::TIniFile fresh(H("new.ini"));
    fresh.WriteString("S", "K", "v");
    EXPECT_EQ(ReadFile(H("new.ini")), "[S]\nK=v\n");
}

TEST_F(IniFilesTest, RefusedWritesRaiseAndLeaveTheFile)
{
    WriteFile(H("a.ini"), "[S]\nK=1\n");
    rtl::TIniFile ini(H("a.ini"));
    // Written as it is, this value would add a section [X]; in the next call, a "=" in the key
    // would make the line read back as key K.
    EXPECT_THROW(ini.WriteString("S", "K", "1\n[X]"), rtl::EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "K=2", "1"), rtl::EIniFileException);
    EXPECT_EQ(ReadFile(H("a.ini")), "[S]\nK=1\n");
    rtl::TIniFile nowhere(H("no/such/folder/a.ini"));
    EXPECT_THROW(nowhere.WriteString("S", "K", "1"), rtl::EIniFileException);
}

// Threads writing different keys of one file lose none, and a reader never sees the file missing
// or half written while they do.
TEST_F(IniFilesTest, ConcurrentWritersLoseNoKeyAndReadersSeeWholeFiles)
{
    WriteFile(H("a.ini"), "[Fixa]\nValor=42\n");
    rtl::TIniFile ini(H("a.ini"));
    constexpr int kThreads = 6, kKeys = 20;
    std::atomic<bool> done{false};
    std::atomic<int> badReads{0};
    // A missing or cut file would give the default 0 instead of 42 and count as a bad read.
    std::thread reader([&] {
        while (!done)
            if (ini.ReadInteger("Fixa", "Valor", 0) != 42) ++badReads;
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&ini, t] {
            for (int k = 0; k < kKeys; ++k) ini.WriteInteger("T" + std::to_string(t), "K" + std::to_string(k), k);
        });
    for (auto& w : writers) w.join();
    // Set only after the writers are joined, so the reader runs alongside all 6 * 20 = 120 writes.
    done = true;
    reader.join();
    EXPECT_EQ(badReads.load(), 0);
    // A lost key reads as -1, which no writer stores.
    for (int t = 0; t < kThreads; ++t)
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(ini.ReadInteger("T" + std::to_string(t), "K" + std::to_string(k), -1), k) << t << "/" << k;
}

} // namespace
