// The point of sale's versions: the release offer from the table Versao, the answers from the INI
// settings and the files of the update folder, called in process on a session.
#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "modules/principal/uSMPrincipal.h"
#include "platform/rtl/Variant.h"
#include "tests/support/ArquivoUpdate.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/ExecutavelWindows.h"
#include "tests/support/HostFixture.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Terminal PDV-A (disk HD-A) moved from agency 61001 to 61002 (the newest row counts); PDV-B is at
// 61003, which has no release of its own.
const char* const kTerminais = R"SQL(
DELETE FROM Versao; DELETE FROM VersaoSeccionamento;
DELETE FROM Seccionamentopdv WHERE Id BETWEEN 61000 AND 61999;
INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Terminal, NumeroHD, DataHoraAtualizacao) VALUES
  (61001, 61001, 'PDV-A', 'HD-A', '2026-01-01 08:00:00'),
  (61002, 61002, 'PDV-A', 'HD-A', '2026-03-01 08:00:00'),
  (61003, 61003, 'PDV-B', 'HD-B', '2026-03-01 08:00:00');
)SQL";

// Each test gets a fresh pm, and SetUp rebuilds the release and terminal tables. The values set on
// ConfigLocal() are shared, however, and outlive a test, so a test that changes a switch there
// puts it back. The update host is set once for the suite, and the tests below compare with that
// exact address.
class PrincipalVersao : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        ConfigLocal().SetClienteHostUpdate("https://atualiza.exemplo/pdv/");
    }
    void SetUp() override { ExecRaw(kTerminais); }

    // A release: general (agencia 0) or for an agency.
    static void Lancar(int id, const std::string& versao, const std::string& zip, int agencia = 0, bool critica = false,
                       const std::string& extra = "")
    {
        ExecRaw("INSERT INTO Versao (Id, Descricao, ArquivoZip, Publicada, Ativo, Sistema_Id, TipoAtualizacao, Critica)"
                " VALUES (" + std::to_string(id) + ", '" + versao + "', '" + zip + "', 1, 1, 2, '" +
                (agencia ? "Seccionamento" : "Todos") + "', " + (critica ? "1" : "0") + ")");
        if (agencia)
            ExecRaw("INSERT INTO VersaoSeccionamento (Versao_Id, Seccionamento_Id) VALUES (" + std::to_string(id) + ", " +
                    std::to_string(agencia) + ")");
        // Runs after the insert, so extra can override any column set above, as "Publicada = 0"
        // does. It is pasted into the UPDATE as SQL, not bound as a value.
        if (!extra.empty()) ExecRaw("UPDATE Versao SET " + extra + " WHERE Id = " + std::to_string(id));
    }

    // One shape for the answers of both generations, so a test can loop over V2 and V1 with the
    // same checks. The strings are copied out of the rpc::Out holders, which end with the call.
    struct Oferta {
        bool oferecida;
        std::string host, zip;
    };
    Oferta V2(const std::string& versao, const std::string& terminal, const std::string& hd, bool critica = false)
    {
        rpc::Out<std::string> host, zip;
        const bool r = pm.VersaoDisponivelPdv_v2(versao, terminal, hd, critica, host, zip);
        return {r, *host, *zip};
    }
    Oferta V1(const std::string& versao, const std::string& terminal, const std::string& hd)
    {
        rpc::Out<std::string> host, zip;
        const bool r = pm.VersaoDisponivelPdv(versao, terminal, hd, host, zip);
        return {r, *host, *zip};
    }

    SessaoDeTeste sessao;
    TSMPrincipal pm;
};

// Only the build and the major number count, in both generations.
TEST_F(PrincipalVersao, AGeneralReleaseIsOfferedForAHigherBuildOfTheSameMajor)
{
    struct Caso {
        const char* cliente;
        const char* lancamento;
        bool oferecida;
    };
    const Caso casos[] = {
        {"1.0.0.10", "1.0.0.11", true},  {"1.0.0.10", "2.0.0.11", false}, {"1.0.0.10", "1.0.0.10", false},
        {"1.0.0.10", "1.5.0.9", false},  {"1.0.0.10", "1.0.0.9", false},  {"1.0.0.0", "1.0.0.0", false},
        {"1.9.9.10", "1.0.0.11", true},  {"", "0.0.0.3", true},
    };
    for (const Caso& c : casos) {
        // The id 61100 is used again for each case, and a release left from the case before could
        // be the one chosen.
        ExecRaw("DELETE FROM Versao");
        Lancar(61100, c.lancamento, "KorvanePDV.zip");
        for (const Oferta& o : {V2(c.cliente, "PDV-B", "HD-B"), V1(c.cliente, "PDV-B", "HD-B")}) {
            EXPECT_EQ(o.oferecida, c.oferecida) << c.cliente << " / " << c.lancamento;
            EXPECT_EQ(o.zip, c.oferecida ? "KorvanePDV.zip" : "") << c.lancamento;
            EXPECT_EQ(o.host, "https://atualiza.exemplo/pdv/");
        }
    }
}

TEST_F(PrincipalVersao, NoUsableReleaseOffersNothingButStillGivesTheHost)
{
    // Unpublished, inactive, of another program, or none at all.
    Lancar(61100, "1.0.0.50", "a.zip", 0, false, "Publicada = 0");
    Lancar(61101, "1.0.0.50", "b.zip", 0, false, "Ativo = 0");
    Lancar(61102, "1.0.0.50", "c.zip", 0, false, "Sistema_Id = 1");
    // Build 50 beats the client's 10 with the same major, so for each row the one changed column
    // is what keeps it out. The last call asks for a terminal that kTerminais does not insert: it
    // gets the same answer, not an error.
    for (const Oferta& o : {V2("1.0.0.10", "PDV-B", "HD-B"), V1("1.0.0.10", "PDV-B", "HD-B"),
                            V2("1.0.0.10", "DESCONHECIDO", "X")}) {
        EXPECT_FALSE(o.oferecida);
        EXPECT_EQ(o.zip, "");
        EXPECT_EQ(o.host, "https://atualiza.exemplo/pdv/");
    }
}

// The terminal's newest row says its agency; that agency's release decides alone.
TEST_F(PrincipalVersao, AnAgencyReleaseDecidesAloneEvenWhenTheGeneralOneIsNewer)
{
    Lancar(61100, "1.0.0.20", "geral.zip");
    // Build 9 is below the client's 10, so the agency offers nothing, and the general build 20
    // must not step in. The refusal is a decision of the agency's release, not a missing one.
    Lancar(61101, "1.0.0.9", "agencia.zip", 61002);
    Lancar(61102, "1.0.0.30", "antiga.zip", 61001); // the terminal's former agency
    for (const Oferta& o : {V2("1.0.0.10", "PDV-A", "HD-A"), V1("1.0.0.10", "PDV-A", "HD-A")}) {
        EXPECT_FALSE(o.oferecida);
        EXPECT_EQ(o.zip, "");
    }
    // With the client at build 8, the same agency release is an update (9 above 8), which shows
    // that the refusal before came from comparing builds and not from failing to find the row.
    EXPECT_EQ(V2("1.0.0.8", "PDV-A", "HD-A").zip, "agencia.zip");
    // Another disk is another terminal: the general release.
    EXPECT_EQ(V2("1.0.0.10", "PDV-A", "HD-OUTRO").zip, "geral.zip");
    EXPECT_EQ(V2("1.0.0.10", "PDV-B", "HD-B").zip, "geral.zip");
}

TEST_F(PrincipalVersao, AnAgencyReleaseWithoutAPackageLeavesTheChoiceToTheGeneralOne)
{
    Lancar(61100, "1.0.0.20", "geral.zip");
    // Build 25 would win if the row counted, and the zip would come back empty. Getting geral.zip
    // shows that a row with an empty ArquivoZip is passed over before the agency's release is
    // taken as decisive.
    Lancar(61101, "1.0.0.25", "", 61002);
    EXPECT_EQ(V2("1.0.0.10", "PDV-A", "HD-A").zip, "geral.zip");
    EXPECT_EQ(V1("1.0.0.10", "PDV-A", "HD-A").zip, "geral.zip");
}

// The second generation takes the highest version, the first the newest row.
TEST_F(PrincipalVersao, TheGenerationsChooseTheHighestVersionOrTheNewestRow)
{
    // Both builds, 12 and 9, are above the client's 5, so either row would be offered and the zip
    // tells which one was picked.
    Lancar(61100, "1.0.0.12", "doze.zip");
    Lancar(61101, "1.0.0.9", "nove.zip"); // a newer row with a lower version
    EXPECT_EQ(V2("1.0.0.5", "PDV-B", "HD-B").zip, "doze.zip");
    EXPECT_EQ(V1("1.0.0.5", "PDV-B", "HD-B").zip, "nove.zip");

    // The same difference within one agency: 14 is the higher version, 13 the later row. The
    // general releases are still in the table and play no part.
    Lancar(61110, "1.0.0.14", "ag14.zip", 61002);
    Lancar(61111, "1.0.0.13", "ag13.zip", 61002);
    EXPECT_EQ(V2("1.0.0.5", "PDV-A", "HD-A").zip, "ag14.zip");
    EXPECT_EQ(V1("1.0.0.5", "PDV-A", "HD-A").zip, "ag13.zip");
}

TEST_F(PrincipalVersao, TheCriticalFilterKeepsOnlyCriticalReleases)
{
    // Build 20 is above the client's 10, so only the critical flag explains the refusal on the
    // next line.
    Lancar(61100, "1.0.0.20", "comum.zip");
    EXPECT_FALSE(V2("1.0.0.10", "PDV-B", "HD-B", true).oferecida);
    EXPECT_TRUE(V2("1.0.0.10", "PDV-B", "HD-B", false).oferecida);
    Lancar(61101, "1.0.0.15", "critica.zip", 0, true);
    // The filter comes before the choice of the highest version: build 15 is returned although the
    // general build 20 is higher.
    EXPECT_EQ(V2("1.0.0.10", "PDV-B", "HD-B", true).zip, "critica.zip");
    // At the agency: its only release is not critical, so the general critical one is looked at.
    Lancar(61102, "1.0.0.18", "agencia.zip", 61002);
    EXPECT_EQ(V2("1.0.0.10", "PDV-A", "HD-A", true).zip, "critica.zip");
    // Without the filter the agency's build 18 decides again, even though the general build 20 is
    // higher.
    EXPECT_EQ(V2("1.0.0.10", "PDV-A", "HD-A", false).zip, "agencia.zip");
}

// A database failure is logged and answers false.
TEST_F(PrincipalVersao, ADatabaseFailureIsLoggedAndAnswersFalse)
{
    Lancar(61100, "1.0.0.20", "geral.zip");
    // Both tables go away so that the agency lookup and the general lookup fail one after the
    // other. The two log texts checked below show that the first failure does not stop the second
    // lookup.
    ExecRaw("RENAME TABLE VersaoSeccionamento TO VersaoSeccionamentoFora; RENAME TABLE Versao TO VersaoFora");
    Oferta o{};
    // o starts as false, so a false result alone would not prove that the call came to its end.
    // The "(no error)" text and the host checked below do.
    EXPECT_EQ(ErrorMessage([&] { o = V2("1.0.0.10", "PDV-A", "HD-A"); }), "(no error)");
    // The names go back before the remaining checks, because SetUp of the next test deletes from
    // these tables.
    ExecRaw("RENAME TABLE VersaoSeccionamentoFora TO VersaoSeccionamento; RENAME TABLE VersaoFora TO Versao");
    EXPECT_FALSE(o.oferecida);
    EXPECT_EQ(o.host, "https://atualiza.exemplo/pdv/");
    std::string log;
    // Log files are searched through the whole folder tree and joined, so the test does not depend
    // on how they are named or split.
    for (const auto& f : std::filesystem::recursive_directory_iterator(HomeDeTeste() + "Log"))
        if (f.is_regular_file()) log += ReadText(f.path().string());
    EXPECT_NE(log.find("Func: VersaoDisponivelPdv - Erro ao retornar versão do seccionamento: "), std::string::npos);
    EXPECT_NE(log.find("Func: VersaoDisponivelPdv - Erro ao retornar versão do tipo Todos: "), std::string::npos);
}

// The answers from the INI settings alone.
TEST_F(PrincipalVersao, RefusedAndRequiredVersionsFromTheIni)
{
    // With this switch off the answer is returned as text. With it on, VersaoDisponivel raises the
    // long message checked in the next test.
    ConfigLocal().SetExibeExcecaoAtualizacao(false);
    struct Caso {
        const char* configurada;
        const char* cliente;
        const char* negada;    // VersaoDisponivel with VersaoNegada = configurada
        const char* exigida;   // VersaoDisponivelHostAtualizacao with VersaoPDV = configurada
    };
    const char* nada = "Nenhuma atualização disponível";
    const char* velho = "Sistema desatualizado!";
    const Caso casos[] = {
        {"", "1.0.0.1", nada, nada},
        {"1.0.0.10", "1.0.0.9", velho, velho},
        {"1.0.0.10", "1.0.0.10", velho, nada},
        {"1.0.0.10", "1.0.0.11", nada, nada},
        {"1.0.0.10", "2.0.0.5", nada, nada},
        {"1.0.0.10", "1.7.0.10", velho, nada},
    };
    for (const Caso& c : casos) {
        ConfigLocal().SetSVersaoNegada(c.configurada);
        ConfigLocal().SetSVersaoPDV(c.configurada);
        EXPECT_EQ(pm.VersaoDisponivel(c.cliente), c.negada) << c.configurada << " / " << c.cliente;
        rpc::Out<std::string> host;
        EXPECT_EQ(pm.VersaoDisponivelHostAtualizacao(c.cliente, host), c.exigida) << c.configurada << " / " << c.cliente;
        // The host is filled in whatever the answer is, also when no version is configured.
        EXPECT_EQ(*host, "https://atualiza.exemplo/pdv/");
    }
}

TEST_F(PrincipalVersao, ManualInstallationMessageWhenTheIniAsksForIt)
{
    ConfigLocal().SetExibeExcecaoAtualizacao(true);
    ConfigLocal().SetInstaladorKorvaneURL("https://atualiza.exemplo/InstaladorKorvane.exe");
    const std::string esperado =
        "O sistema não pôde ser atualizado automaticamente.\r\n\r\n"
        "Uma nova versão do Korvane PDV está disponível!\r\n\r\n"
        "Siga os passos abaixo para realizar a atualização: \r\n\r\n"
        "1º Abra o seu navegador de internet e realize o download do instalador atráves do link abaixo: \r\n"
        "  https://atualiza.exemplo/InstaladorKorvane.exe\r\n\r\n"
        "2º Após o download dê um duplo clique sobre o arquivo \"InstaladorKorvane.exe\" para que a instalação seja "
        "iniciada.\r\n\r\n"
        "3º Clique em \"Avançar\" até que a opção \"Instalar\" fique disponível.\r\n\r\n"
        "4º Clique em \"Instalar\" e aguarde o processo de instalação.\r\n\r\n"
        "5º Após o término clique em concluir.\r\n\r\n"
        "Pronto, após os passos acima seu sistema estará pronto para uso.";
    EXPECT_EQ(ErrorMessage([&] { pm.VersaoDisponivel("1.0.0.1"); }), esperado);
    // ErrorMessage catches the exception, so this line is reached and later tests get returned
    // text again.
    ConfigLocal().SetExibeExcecaoAtualizacao(false);
}

// ---- Update folder ---------------------------------------------------------------------------

class PrincipalUpdate : public PrincipalVersao {
protected:
    // This replaces the SetUp of PrincipalVersao without calling it, so the tables Versao and
    // Seccionamentopdv are not reset here; these tests work on files. The folder is removed and
    // built again each time, which brings back a file that a test has deleted.
    void SetUp() override
    {
        pasta_ = HomeDeTeste() + "Update/";
        std::filesystem::remove_all(pasta_);
        std::filesystem::create_directories(pasta_);
        Gravar("Arquivo.Ini", "[ConfigPadrao]\r\nVersao=1\r\n");
        // The version is packed into two 32-bit numbers with 16 bits for each part: 0x00010000
        // gives 1 and 0, 0x0000000B gives 0 and 11.
        const auto exe = ExecutavelWindows(false, 0x00010000, 0x0000000B); // 1.0.0.11
        Gravar("KorvanePDV.exe", std::string(exe.begin(), exe.end()));
        // The length is given because the content has a zero byte inside; without it the string
        // would end after 10 bytes. The 15 bytes are 4 up to \x04, 6 of "pacote", the zero, 3 of
        // "fim" and the literal's closing zero. The tests compare with the same 15 bytes, so a
        // transfer that stops at a zero is noticed.
        Gravar("KorvanePDV.zip", std::string("PK\x03\x04pacote\0fim", 15));
        Gravar("SemVersao.exe", "texto");
    }
    void Gravar(const std::string& nome, const std::string& conteudo)
    {
        // Binary mode keeps \r\n and zero bytes as they are. The stream is a temporary, so the
        // file is closed when the statement ends and can be read at once.
        std::ofstream(pasta_ + nome, std::ios::binary) << conteudo;
    }
    std::string pasta_;
};

TEST_F(PrincipalUpdate, FilesAreHandedOutWholeAsTheParameterUPDATE)
{
    EXPECT_EQ(ConteudoUpdate(pm.EnviarArquivo()), "[ConfigPadrao]\r\nVersao=1\r\n");
    EXPECT_EQ(ConteudoUpdate(pm.EnviarNovaVersao("KorvanePDV.zip")), std::string("PK\x03\x04pacote\0fim", 15));
}

// The client's path is never opened: its file counts as missing, so the update folder's program of
// that name is newer when it carries a version.
TEST_F(PrincipalUpdate, VerificarVersaoLooksOnlyAtTheUpdateFolder)
{
    struct Caso {
        const char* arquivo;
        bool nova;
    };
    const Caso casos[] = {
        {"C:\\Korvane\\KorvanePDV.exe", true},
        {"/opt/korvane/KorvanePDV.exe", true},
        {"KorvanePDV.exe", true},
        {"C:\\Korvane\\SemVersao.exe", false}, // no version resource
        {"C:\\Korvane\\Outro.exe", false},     // not in the update folder
        {"C:\\Korvane\\", false},
        {"..", false},
        {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(pm.VerificarVersao(c.arquivo), c.nova) << c.arquivo;
}

TEST_F(PrincipalUpdate, EnviarAtualizacaoSendsThePackageOfTheFileLastChecked)
{
    // pm remembers the name given to VerificarVersao, and EnviarAtualizacao swaps its extension
    // for .zip. A fresh pm has no name yet, which leaves just ".zip".
    EXPECT_EQ(ErrorMessage([&] { pm.EnviarAtualizacao(); }),
              "Cannot open file \"Update/.zip\". No such file or directory"); // no VerificarVersao yet
    pm.VerificarVersao("C:\\Korvane\\KorvanePDV.exe");
    EXPECT_EQ(ConteudoUpdate(pm.EnviarAtualizacao()), std::string("PK\x03\x04pacote\0fim", 15));
    // Only the last name of the client's path counts, inside the update folder.
    pm.VerificarVersao("C:\\..\\..\\etc/..\\KorvanePDV.exe");
    EXPECT_EQ(ConteudoUpdate(pm.EnviarAtualizacao()), std::string("PK\x03\x04pacote\0fim", 15));
    // The name is remembered even when VerificarVersao finds no program to offer: passwd becomes
    // passwd.zip, looked for inside the update folder.
    pm.VerificarVersao("/etc/passwd");
    EXPECT_EQ(ErrorMessage([&] { pm.EnviarAtualizacao(); }),
              "Cannot open file \"Update/passwd.zip\". No such file or directory");
}

TEST_F(PrincipalUpdate, EnviarNovaVersaoTakesOnlyAPlainName)
{
    // A name is refused when it has a separator of either kind, is empty or ".", or has two dots
    // in a row, even harmlessly as in "a..b". The message repeats the name as received.
    for (const char* nome : {"../korvane-servidor.ini", "..\\korvane-servidor.ini", "/etc/passwd", "sub/KorvanePDV.zip",
                             "..", ".", "", "a..b"})
        EXPECT_EQ(ErrorMessage([&] { pm.EnviarNovaVersao(nome); }), std::string("Nome de arquivo inválido: ") + nome);
    // A plain name gets past that check, so the error is now the one from opening the file.
    EXPECT_EQ(ErrorMessage([&] { pm.EnviarNovaVersao("Falta.zip"); }),
              "Cannot open file \"Update/Falta.zip\". No such file or directory");
    std::filesystem::remove(pasta_ + "Arquivo.Ini");
    EXPECT_EQ(ErrorMessage([&] { pm.EnviarArquivo(); }),
              "Cannot open file \"Update/Arquivo.Ini\". No such file or directory");
}

TEST_F(PrincipalUpdate, NovoModeloUpdateIsTheParameterS)
{
    // The value is compared with regard to case: "S" turns the new model on, "s" does not.
    for (const auto& [valor, esperado] : std::vector<std::pair<std::string, bool>>{{"S", true}, {"N", false}, {"s", false}}) {
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'NovoModeloDownloadUpdate';"
                "INSERT INTO Parametro (Nome, Valor) VALUES ('NovoModeloDownloadUpdate', '" + valor + "')");
        EXPECT_EQ(pm.NovoModeloUpdate(), esperado) << valor;
    }
    // A missing row is an error and not a silent false, so an installation must have this
    // parameter set to one value or the other.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'NovoModeloDownloadUpdate'");
    EXPECT_EQ(ErrorMessage([&] { pm.NovoModeloUpdate(); }), "Parametro não configurado: NovoModeloDownloadUpdate");
}

} // namespace
