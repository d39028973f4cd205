// The point of sale's version check and the update-folder file, served by korvane-servidor on the
// demo releases (db/seed/ZGV/215_*), over TCP as a point of sale calls them and over REST.
#include "tests/support/ArquivoUpdate.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

class PrincipalVersaoPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        ExecRaw("DELETE FROM Versao; DELETE FROM VersaoSeccionamento;"
                "DELETE FROM Seccionamentopdv WHERE Id BETWEEN 61000 AND 61999;"
                "DELETE FROM Parametro WHERE Nome IN ('NovoModeloDownloadUpdate', 'PesquisaSatisfacao', 'IconeKorvane')");
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/215_Versoes.sql")));
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH, "ClientHostUpdate=https://atualizacao.exemplo/pdv/\n"
                                                        "VersaoNegada=1.0.0.5\nExibeExcecaoUpdate=0\n");
        std::filesystem::create_directories(servidor_->Home.File("Update"));
        korvane::test::WriteText(servidor_->Home.File("Update/Arquivo.Ini"), kIni);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }

    static constexpr const char* kIni = "[DataSnapCONNECTION]\r\nServidorHostPadrao=127.0.0.1\r\nServidorPortaPadrao=1414\r\n";
    static inline Servidor* servidor_ = nullptr;
};

TEST_F(PrincipalVersaoPdv, EnviarArquivoOverTcpAndRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    const bj::value r = pdv.Execute("TSMPrincipal.EnviarArquivo", {});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(korvane::test::ConteudoUpdate(r.at("result").at(0)), kIni);

    const auto rest = Get(servidor_->HttpPort, "/datasnap/rest/TSMPrincipal/EnviarArquivo", Web());
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(korvane::test::ConteudoUpdate(rest.Json()), kIni);

    // A name outside the update folder is refused with the server's message.
    const bj::value fora = pdv.Execute("TSMPrincipal.EnviarNovaVersao", {"../korvane-servidor.ini"});
    EXPECT_EQ(bj::serialize(fora), R"({"error":"Nome de arquivo inválido: ../korvane-servidor.ini"})");
}

// The demo releases: the general one at 0002, the agency's own (older than the general one) at 0003.
TEST_F(PrincipalVersaoPdv, VersionCheckOverTcpAndRest)
{
    struct Caso {
        const char *versao, *terminal, *hd;
        const char* esperado; // the answer's result array
    };
    const Caso casos[] = {
        {"1.0.0.10", "CAIXA-V-0002", "HD-61001", R"(["https://atualizacao.exemplo/pdv/","KorvanePDV_1.0.0.20.zip",true])"},
        {"1.0.0.10", "CAIXA-V-0003", "HD-61002", R"(["https://atualizacao.exemplo/pdv/","KorvanePDV_0003_1.0.0.15.zip",true])"},
        {"1.0.0.16", "CAIXA-V-0003", "HD-61002", R"(["https://atualizacao.exemplo/pdv/","",false])"},
        {"2.0.0.1", "CAIXA-V-0002", "HD-61001", R"(["https://atualizacao.exemplo/pdv/","",false])"},
    };
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    for (const Caso& c : casos) {
        EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrincipal.VersaoDisponivelPdv_v2", {c.versao, c.terminal, c.hd, false})),
                  std::string(R"({"result":)") + c.esperado + "}")
            << c.versao << " " << c.terminal;
        const auto rest = Get(servidor_->HttpPort,
                              std::string("/datasnap/rest/TSMPrincipal/VersaoDisponivelPdv_v2/") + c.versao + "/" +
                                  c.terminal + "/" + c.hd + "/false",
                              Web());
        // A web client gets the first value of the answer (the download address).
        EXPECT_EQ(rest.Status, 200) << rest.Body;
        EXPECT_EQ(rest.Body, R"("https://atualizacao.exemplo/pdv/")");
    }
    // The refused version of the INI.
    EXPECT_EQ(Get(servidor_->HttpPort, "/datasnap/rest/TSMPrincipal/VersaoDisponivel/1.0.0.4", Web()).Body,
              R"("Sistema desatualizado!")");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPrincipal.VersaoDisponivel", {"1.0.0.6"})),
              R"({"result":["Nenhuma atualização disponível"]})");
}

} // namespace
