/*
 * Checks how TConfigLocal turns the text of an INI file into typed values and back. The tests
 * share one real file in the test home: WriteIni replaces its content, the object under test reads
 * or writes it, and ReadIni or a separate TIniFile shows what was stored. The file therefore has
 * to be written before the reads that depend on it. The settings used to scramble passwords live
 * outside the object, so the test that changes them puts the earlier ones back at its end.
 */
#include "HostTestHome.h"

#include "common/ZuCrypt.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <functional>
#include <pwd.h>
#include <unistd.h>

using hosttest::ReadIni;
using hosttest::WriteIni;

namespace {

class ConfigLocalTest : public hosttest::HomeTest {};

// The table below compares every kind of value as text, so booleans need a text form too.
std::string B(bool b) { return b ? "true" : "false"; }

// Every number is followed by a blank, the last one included, which is why the expected text reads
// "0 1 -3 |"; an empty list gives an empty text.
std::string Codigos(const std::vector<std::int32_t>& v)
{
    std::string r;
    for (std::int32_t c : v) r += std::to_string(c) + " ";
    return r;
}

// One row of the table. Returning text from read lets getters of different types share one table
// and one comparison.
struct KindCase {
    const char* ini; // the file's text
    std::function<std::string(const TConfigLocal&)> read;
    std::string expected;
};

// The kinds differ in what they accept. ModoDebug is true for 2 but false for "True", since the
// word is not a number; BlocoXHomologacao is true for 1 and false for 2. A number that cannot be
// read gives the key's own default, 100 for LimiteMaximoUsuarios and 0 for DatasnapPortaTCP.
TEST_F(ConfigLocalTest, EveryKindReadsWithItsDefault)
{
    // Built inside the test because some expected values call hosttest::Home(). In the list of
    // codes, "2a" and "x" are skipped for not being integers and 99999999999 for not fitting 32
    // bits.
    const std::vector<KindCase> cases = {
        {"[ConfigPadrao]\nModoDebug=2\n", [](auto& c) { return B(c.SModoDebug()); }, "true"},
        {"[ConfigPadrao]\nModoDebug=True\n", [](auto& c) { return B(c.SModoDebug()); }, "false"},
        {"", [](auto& c) { return B(c.SModoDebug()); }, "false"},
        {"[ConfigPadrao]\nBlocoXHomologacao=2\n", [](auto& c) { return B(c.BlocoXHomologacao()); }, "false"},
        {"[ConfigPadrao]\nBlocoXHomologacao=1\n", [](auto& c) { return B(c.BlocoXHomologacao()); }, "true"},
        {"", [](auto& c) { return c.BlocoXHostProducao() + c.BlocoXHostHomologacao() + c.BlocoXNameSpace(); }, ""},
        {"[ConfigPadrao]\nBlocoXHostProducao=https://p\nBlocoXHostHomologacao=https://h\nBlocoXNameSpace=https://p/ws/\n",
         [](auto& c) { return c.BlocoXHostProducao() + " " + c.BlocoXHostHomologacao() + " " + c.BlocoXNameSpace(); },
         "https://p https://h https://p/ws/"},
        {"", [](auto& c) { return B(c.ExibeExcecaoAtualizacao()); }, "true"},
        {"[ConfigPadrao]\nExibeExcecaoUpdate=0\n", [](auto& c) { return B(c.ExibeExcecaoAtualizacao()); }, "false"},
        {"", [](auto& c) { return c.SProtocoloComunicacao(); }, "Daruma"},
        {"", [](auto& c) { return std::to_string(c.LimiteMaximoUsuarios()); }, "100"},
        {"[ConfigPadrao]\nLimiteMaximoUsuarios=abc\n", [](auto& c) { return std::to_string(c.LimiteMaximoUsuarios()); }, "100"},
        {"[ConfigPadrao]\nDatasnapPortaTCP=abc\n", [](auto& c) { return std::to_string(c.SDatasnapPortaTCP()); }, "0"},
        {"[configpadrao]\ndatasnapportatcp=1414\n", [](auto& c) { return std::to_string(c.SDatasnapPortaTCP()); }, "1414"},
        {"", [](auto& c) { return B(c.STEFHabilitarQRCodePinPad()); }, "true"},
        {"[Sitef]\nQRCodePinPad=2\n", [](auto& c) { return B(c.STEFHabilitarQRCodePinPad()); }, "false"},
        {"[Sitef]\nVizualizarImpressao=5\n", [](auto& c) { return B(c.STEFVisualizarImpressao()); }, "true"},
        {"", [](auto& c) { return c.PAFBPe_Empresa(); }, "00053"},
        {"", [](auto& c) { return c.DiretorioCDSParametro(); }, hosttest::Home() + "ParametroCache.cds"},
        {"", [](auto& c) { return c.PAFBPe_LocalSalvarArquivos(); }, hosttest::Home()},
        {"[DataSnapCONNECTION]\nPorta2=2020\n", [](auto& c) { return std::to_string(c.SServidorPortaPadrao2()); }, "2020"},
        {"[ProxyBPE]\nAtivo=1\n", [](auto& c) { return B(c.ProxyAtivo()); }, "true"},
        {"[Terminal]\nId=7\n", [](auto& c) { return std::to_string(c.BPeTerminal()); }, "7"},
        {"", [](auto& c) { return c.SSenhaGravacao(); }, ""},
        {"", [](auto& c) { return c.BlocoXNumeroCredenciamento() + c.BlocoXCnpj() + c.BlocoXNomeEmpresarial() + c.BlocoXIe(); }, ""},
        {"[ConfigPadrao]\nBlocoXNumeroCredenciamento=CR-1\nBlocoXCnpj=11222333000181\nBlocoXNomeEmpresarial=Viacao X\nBlocoXIe=110042490114\n",
         [](auto& c) { return c.BlocoXNumeroCredenciamento() + "|" + c.BlocoXCnpj() + "|" + c.BlocoXNomeEmpresarial() + "|" + c.BlocoXIe(); },
         "CR-1|11222333000181|Viacao X|110042490114"},
        // The accepted processing codes: integers between commas, blanks dropped, anything else skipped.
        {"", [](auto& c) { return Codigos(c.BlocoXSituacoesAceitas()) + c.BlocoXArquivoCA(); }, ""},
        {"[ConfigPadrao]\nBlocoXSituacoesAceitas= 0, 1 ,,x,2a,-3,99999999999\nBlocoXArquivoCA=/etc/ca.pem\n",
         [](auto& c) { return Codigos(c.BlocoXSituacoesAceitas()) + "|" + c.BlocoXArquivoCA(); }, "0 1 -3 |/etc/ca.pem"},
    };
    for (const auto& tc : cases) {
        // Replaces the whole file, so no key from one case reaches the next and an empty text
        // really tests the defaults.
        WriteIni(tc.ini);
        TConfigLocal cfg;
        EXPECT_EQ(tc.read(cfg), tc.expected) << "INI: " << tc.ini;
    }
}

TEST_F(ConfigLocalTest, WritersStoreTheKindWhereTheReaderLooks)
{
    // The key already exists with 0, so the writer has to change a present value and not only add
    // a new one.
    WriteIni("[ConfigPadrao]\nModoDebug=0\n");
    TConfigLocal& cfg = ConfigLocal();
    cfg.SetSModoDebug(true);
    cfg.SetSDatasnapPortaTCP(1414);
    cfg.SetZGVAtualizado(true);
    cfg.SetSAtualizacaoServidor("atualiza.local");
    cfg.SetSAtualizacaoPorta(8080);
    cfg.SetBPeAgencia("0101");
    const std::string ini = ReadIni();
    // True is stored as 1, a form the reader accepts, unlike the word "True". The line end in the
    // search text makes sure the value stops there.
    EXPECT_NE(ini.find("ModoDebug=1\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("DatasnapPortaTCP=1414\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ZGVAtualizado=1\n"), std::string::npos) << ini;
    EXPECT_TRUE(cfg.SModoDebug());
    EXPECT_EQ(cfg.SAtualizacaoServidor(), "atualiza.local");
    EXPECT_EQ(cfg.SAtualizacaoPorta(), 8080);
    EXPECT_EQ(cfg.BPeAgencia(), "0101");

    // Every read goes to the file: an outside edit shows at once.
    WriteIni("[ConfigPadrao]\nModoDebug=0\n");
    EXPECT_FALSE(cfg.SModoDebug());
}

TEST_F(ConfigLocalTest, PasswordsAreStoredScrambledAndReadBack)
{
    WriteIni("");
    TConfigLocal cfg;
    // Holds a sign and accented letters, so the round trip also covers characters of more than one
    // byte.
    const std::string senha = "s3nh@Forte-ção";
    cfg.SetSSenhaGravacao(senha);
    cfg.SetSServidorSenhaPadrao(senha);
    EXPECT_EQ(cfg.SSenhaGravacao(), senha);
    EXPECT_EQ(cfg.SServidorSenhaPadrao(), senha);
    const std::string ini = ReadIni();
    // The whole file is searched, so the start of the password in plain text under either key
    // would be found.
    EXPECT_EQ(ini.find("s3nh"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SenhaGravacao="), std::string::npos);
    // An empty password has to come back empty, not as scrambled text.
    cfg.SetSSenhaLeitura("");
    EXPECT_EQ(cfg.SSenhaLeitura(), "");
}

TEST_F(ConfigLocalTest, ScrambleSettingsComeFromTheIni)
{
    // Kept for the last line of the test: the settings outlive the TConfigLocal object, and later
    // tests would otherwise scramble with the changed ones.
    const TZuCryptConfig original = ZuCryptConfig();
    WriteIni("");
    TConfigLocal cfg;
    cfg.AplicarConfigCriptografia(); // nothing in the file: the built-in values
    cfg.SetSSenhaGravacao("segredo");
    const std::string stored = ReadIni();

    std::string alfabeto = original.Alfabeto;
    ASSERT_EQ(alfabeto.size(), 64u); // one byte per character, so that reversing keeps them
    std::reverse(alfabeto.begin(), alfabeto.end());
    // The "$" marks a hexadecimal number, so $1234 is read as 0x1234, or 4660, while 4321 is
    // decimal.
    WriteIni("[ConfigPadrao]\nCriptChave=4321\nCriptMultiplicador=$1234\nCriptIncremento=777\nCriptAlfabeto=" +
             alfabeto + "\n");
    cfg.AplicarConfigCriptografia();
    EXPECT_EQ(ZuCryptConfig().ChaveInicial, 4321);
    EXPECT_EQ(ZuCryptConfig().M, 0x1234);
    // WriteIni has replaced the file, so the password is written again, now scrambled and read
    // back with the new settings.
    cfg.SetSSenhaGravacao("segredo");
    EXPECT_EQ(cfg.SSenhaGravacao(), "segredo");
    EXPECT_NE(ReadIni(), stored);

    // Five characters instead of 64 must raise an exception.
    WriteIni("[ConfigPadrao]\nCriptAlfabeto=curto\n");
    try {
        cfg.AplicarConfigCriptografia();
        // Records the failure without leaving the test, so the settings are still restored below.
        ADD_FAILURE() << "a short alphabet was accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()).find("curto"), std::string::npos) << "the value must not be shown";
    }
    SetZuCryptConfig(original);
}

TEST_F(ConfigLocalTest, TypedOperationsUseThePerUserSection)
{
    WriteIni("");
    TConfigLocal cfg;
    // The section is named after the effective user of the process. The returned entry belongs to
    // the C library and a later call may overwrite it, so it is used at once.
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(cfg.SectionName(), std::string("Usuario:") + pw->pw_name);

    cfg.WriteInteger("Janelas", 3);
    cfg.WriteFloat("Escala", 1.5);
    cfg.WriteBool("Ativo", true);
    cfg.WriteDateTime("Ultimo", rtl::EncodeDateTime(2026, 12, 15, 9, 5, 7, 0));
    // A second reader, opened after the writes, shows the stored text itself: a point as decimal
    // sign and 1 for true.
    rtl::TIniFile ini(cfg.FileName());
    EXPECT_EQ(ini.ReadString(cfg.SectionName(), "Escala", ""), "1.5");
    EXPECT_EQ(ini.ReadString(cfg.SectionName(), "Ativo", ""), "1");
    EXPECT_EQ(cfg.ReadInteger("Janelas"), 3);
    EXPECT_EQ(cfg.ReadInteger("Janelas", 5, 10, 20), 10);  // out of range, default out too: the minimum
    EXPECT_EQ(cfg.ReadInteger("Janelas", 15, 10, 20), 15); // out of range: the default
    EXPECT_DOUBLE_EQ(cfg.ReadFloat("Escala"), 1.5);
    // The key is missing, so the default is used, and it is cut to two decimals too: 1.239 gives
    // 1.23, not 1.24.
    EXPECT_DOUBLE_EQ(cfg.ReadDec("Falta", 1.239, 2), 1.23);
    EXPECT_TRUE(cfg.ReadBool("Ativo"));
    EXPECT_DOUBLE_EQ(cfg.ReadDateTime("Ultimo"), rtl::EncodeDateTime(2026, 12, 15, 9, 5, 7, 0));
    // Reads the same stored value as the line above but drops the time 09:05:07.
    EXPECT_DOUBLE_EQ(cfg.ReadDate("Ultimo"), rtl::EncodeDate(2026, 12, 15));
    EXPECT_EQ(cfg.ReadString("Falta", "x"), "x");
    // The typed operations must not leave their keys in the section that holds the fixed settings.
    EXPECT_FALSE(ini.ValueExists("ConfigPadrao", "Janelas"));
}

} // namespace
