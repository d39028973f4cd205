// The update module on a session: the update folder of the test home holds a versioned
// "ZGV_Cliente.exe" with its package, the clients' "Arquivo.Ini" and a file named like a system
// file; files beside the folder must never be reached through a client's text.
#include "modules/atualizacao/uSMAtualizacao.h"
#include "platform/rtl/Variant.h"
#include "tests/support/ArquivoUpdate.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/ExecutavelWindows.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace korvane::test;

namespace {

const std::string kPacote("PK\x03\x04zgv\0cliente", 16);
const std::string kIniClientes = "[DataSnapCONNECTION]\r\nServidorHostPadrao=10.0.67.9\r\n";
const std::string kIniFora = "[ConfigPadrao]\r\nSenhaGravacao=fora-da-pasta\r\n";

class Atualizacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ServicoDeTeste(); }
    void SetUp() override
    {
        pasta_ = HomeDeTeste() + "Update/";
        std::filesystem::remove_all(pasta_);
        std::filesystem::create_directories(pasta_ + "sub");
        Gravar(pasta_ + "ZGV_Cliente.exe", Executavel(0x00020000, 0x00000004)); // 2.0.0.4
        Gravar(pasta_ + "ZGV_Cliente.zip", kPacote);
        Gravar(pasta_ + "Arquivo.Ini", kIniClientes);
        Gravar(pasta_ + "passwd", "passwd da pasta de atualização");
        // Beside the update folder: what a climbing name would reach.
        Gravar(HomeDeTeste() + "Arquivo.Ini", kIniFora);
        std::filesystem::create_directories(HomeDeTeste() + "Fora");
        Gravar(HomeDeTeste() + "Fora/ZGV_Cliente.exe", Executavel(0x00090000, 0)); // 9.0.0.0
    }
    static std::string Executavel(std::uint32_t ms, std::uint32_t ls)
    {
        const auto exe = ExecutavelWindows(false, ms, ls);
        return std::string(exe.begin(), exe.end());
    }
    static void Gravar(const std::string& caminho, const std::string& conteudo)
    {
        std::ofstream(caminho, std::ios::binary) << conteudo;
    }
    SessaoDeTeste sessao;
    TSMAtualizacao atualizacao;
    std::string pasta_;
};

TEST_F(Atualizacao, FilesAreHandedOutWholeAsTheParameterUPDATE)
{
    EXPECT_EQ(ConteudoUpdate(atualizacao.EnviarArquivo()), kIniClientes);
    EXPECT_EQ(ConteudoUpdate(atualizacao.EnviarNovaVersao("ZGV_Cliente.zip")), kPacote);
    EXPECT_EQ(ConteudoUpdate(atualizacao.EnviarNovaVersao("ZGV_Cliente.exe")), Executavel(0x00020000, 0x00000004));
}

// Only the last name of the client's text counts, and it is read inside the update folder.
TEST_F(Atualizacao, EnviarNovaVersaoReadsTheLastNameInsideTheUpdateFolder)
{
    struct Caso {
        const char* arq;
        std::string conteudo;
    };
    const Caso casos[] = {
        {"..\\Arquivo.Ini", kIniClientes},
        {"../Arquivo.Ini", kIniClientes},
        {"..\\..\\..\\Windows\\..\\Arquivo.Ini", kIniClientes},
        {"../../etc/passwd", "passwd da pasta de atualização"},
        {"/etc/passwd", "passwd da pasta de atualização"},
        {"C:\\Korvane\\Update\\ZGV_Cliente.zip", kPacote},
        {"sub/../ZGV_Cliente.zip", kPacote},
    };
    for (const Caso& c : casos) EXPECT_EQ(ConteudoUpdate(atualizacao.EnviarNovaVersao(c.arq)), c.conteudo) << c.arq;
}

// Every refusal of the module, with its text.
TEST_F(Atualizacao, RefusalsCarryTheirTexts)
{
    const std::string semArquivo = "\". No such file or directory";
    struct Caso {
        const char* oque;
        std::function<void(TSMAtualizacao&)> chamada;
        std::string erro;
    };
    const Caso casos[] = {
        {"empty name", [](TSMAtualizacao& a) { a.EnviarNovaVersao(""); }, "Cannot open file \"Update/" + semArquivo},
        {"dot", [](TSMAtualizacao& a) { a.EnviarNovaVersao("."); }, "Cannot open file \"Update/." + semArquivo},
        {"two dots", [](TSMAtualizacao& a) { a.EnviarNovaVersao(".."); }, "Cannot open file \"Update/.." + semArquivo},
        {"climbing to two dots", [](TSMAtualizacao& a) { a.EnviarNovaVersao("..\\..\\.."); },
         "Cannot open file \"Update/.." + semArquivo},
        {"a folder path", [](TSMAtualizacao& a) { a.EnviarNovaVersao("C:\\Korvane\\"); },
         "Cannot open file \"Update/" + semArquivo},
        {"a folder of the update folder", [](TSMAtualizacao& a) { a.EnviarNovaVersao("sub"); },
         "Cannot open file \"Update/sub" + semArquivo},
        {"a missing file", [](TSMAtualizacao& a) { a.EnviarNovaVersao("Falta.zip"); },
         "Cannot open file \"Update/Falta.zip" + semArquivo},
        {"no file checked yet", [](TSMAtualizacao& a) { a.EnviarAtualizacao(); },
         "Cannot open file \"Update/.zip" + semArquivo},
        {"checked two dots", [](TSMAtualizacao& a) { a.VerificarVersao(".."); a.EnviarAtualizacao(); },
         "Cannot open file \"Update/..zip" + semArquivo},
        {"checked a file without a package", [](TSMAtualizacao& a) { a.VerificarVersao("/etc/passwd"); a.EnviarAtualizacao(); },
         "Cannot open file \"Update/passwd.zip" + semArquivo},
        {"the blocked version", [](TSMAtualizacao& a) { a.VersaoDisponivel("2.0.0.3"); },
         "Favor entrar em contato com o suporte. Versão desatualizada!!!"},
        {"digits beyond a 32-bit integer", [](TSMAtualizacao& a) { a.VersaoDisponivel("65535.65535.65535.65535"); },
         "'65535655356553565535' is not a valid integer value"},
    };
    for (const Caso& c : casos) {
        TSMAtualizacao a;
        EXPECT_EQ(ErrorMessage([&] { c.chamada(a); }), c.erro) << c.oque;
    }
    std::filesystem::remove(pasta_ + "Arquivo.Ini");
    EXPECT_EQ(ErrorMessage([&] { atualizacao.EnviarArquivo(); }), "Cannot open file \"Update/Arquivo.Ini" + semArquivo);
    // The blocked version is refused even when the update folder has no program.
    std::filesystem::remove(pasta_ + "ZGV_Cliente.exe");
    EXPECT_EQ(ErrorMessage([&] { atualizacao.VersaoDisponivel("2.0.0.3"); }),
              "Favor entrar em contato com o suporte. Versão desatualizada!!!");
}

// The client's path names a file of the client's machine: the server never opens it, even when a file
// lives there on the server (Fora/ZGV_Cliente.exe is 9.0.0.0, newer than the update folder's 2.0.0.4).
TEST_F(Atualizacao, VerificarVersaoLooksOnlyAtTheUpdateFolder)
{
    struct Caso {
        std::string arquivo;
        bool nova;
    };
    const Caso casos[] = {
        {"C:\\Korvane\\ZGV_Cliente.exe", true},
        {"ZGV_Cliente.exe", true},
        {HomeDeTeste() + "Fora/ZGV_Cliente.exe", true},
        {"..\\Fora\\ZGV_Cliente.exe", true},
        {"C:\\Korvane\\ZGV_Cliente.zip", false}, // no version resource
        {"C:\\Korvane\\Outro.exe", false},       // not in the update folder
        {"C:\\Korvane\\", false},
        {"..", false},
        {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(atualizacao.VerificarVersao(c.arquivo), c.nova) << c.arquivo;
    // The package that follows is that of the last file checked.
    atualizacao.VerificarVersao("D:\\Programas\\ZGV_Cliente.exe");
    EXPECT_EQ(ConteudoUpdate(atualizacao.EnviarAtualizacao()), kPacote);
}

TEST_F(Atualizacao, VersaoDisponivelComparesTheDigitsAsNumbers)
{
    const std::string disponivel = "ATUALIZAÇÃO DISPONÍVEL( 2.0.0.4 )clique aqui para baixar!";
    struct Caso {
        const char* cliente;
        std::string resposta;
    };
    const Caso casos[] = {
        {"2.0.0.2", disponivel},
        {"1.9.9.9", disponivel},
        {"2.0.0.3 ", disponivel}, // not exactly the blocked text
        {"V2-0-0-1", disponivel},
        {"", disponivel},
        {"2.0.0.4", "Sistema atualizado"},
        {"2.0.0.5", "Sistema atualizado"},
        {"2.0.1", "Sistema atualizado"},
        // The digits are joined without the dots: 1.0.0.10 (10010) counts above 2.0.0.4 (2004).
        {"1.0.0.10", "Sistema atualizado"},
    };
    for (const Caso& c : casos) EXPECT_EQ(atualizacao.VersaoDisponivel(c.cliente), c.resposta) << c.cliente;
    // The package that follows is the client program's.
    EXPECT_EQ(ConteudoUpdate(atualizacao.EnviarAtualizacao()), kPacote);

    // A program without a version resource offers nothing; no program, no update.
    Gravar(pasta_ + "ZGV_Cliente.exe", "sem recurso de versão");
    EXPECT_EQ(atualizacao.VersaoDisponivel("0.0.0.1"), "Sistema atualizado");
    std::filesystem::remove(pasta_ + "ZGV_Cliente.exe");
    EXPECT_EQ(atualizacao.VersaoDisponivel("2.0.0.2"), "Nenhuma atualização disponível");
}

} // namespace
