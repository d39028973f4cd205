// TSMBPe's creation on a session and on the spot: the environment read as an integer, then only the
// host it needs; a missing parameter refuses the module; the component's errors go to the debug log.
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "modules/bpe/uSMBPe.h"
#include "platform/rpc/CallContext.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/ServerClass.h"
#include "platform/rpc/Session.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LogDepuracao.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

using korvane::test::ExecRaw;

namespace {

// The two hosts differ, so comparing URL alone shows which of the two parameters a creation read.
const char* const kProducao = "https://bpe.producao.example/bpe.v2/";
const char* const kHomologacao = "https://bpe.homologacao.example/bpe.v2/";

// The tests share the three rows of Parametro, which a TSMBPe reads while it is being created; a
// test therefore writes them first and creates the module afterwards. The fixture holds no
// session, because one test opens its sessions through a session manager and another also needs a
// module without any.
class SMBPe : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        // A complete set to start from: environment 1 with both hosts present. Tests that need
        // another set replace it.
        Parametros("1", kProducao, kHomologacao);
    }
    // The rows go away altogether, so a later test that creates a TSMBPe has to insert its own.
    void TearDown() override { ExecRaw("DELETE FROM Parametro WHERE Nome IN ('BPeTipoAmbiente', 'ApiBPeHostProducao', 'ApiBPeHostHomologacao')"); }

    // The three parameters; a null leaves the parameter out.
    static void Parametros(std::optional<std::string> ambiente, std::optional<std::string> producao,
                           std::optional<std::string> homologacao)
    {
        // Deleting first makes each call replace the whole set. Without it a null would leave the
        // row of an earlier call in place and the parameter would not be missing.
        ExecRaw("DELETE FROM Parametro WHERE Nome IN ('BPeTipoAmbiente', 'ApiBPeHostProducao', 'ApiBPeHostHomologacao')");
        auto inserir = [](const char* nome, const std::optional<std::string>& valor) {
            // Only a null skips the row; an empty string would still be inserted as a value.
            if (valor)
                ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES (" + korvane::test::QuotedRaw(nome) + ", " +
                        korvane::test::QuotedRaw(*valor) + ")");
        };
        inserir("BPeTipoAmbiente", ambiente);
        inserir("ApiBPeHostProducao", producao);
        inserir("ApiBPeHostHomologacao", homologacao);
    }
};

} // namespace

TEST_F(SMBPe, EnvironmentAndHostAtEveryCreation)
{
    struct Caso {
        const char* ambiente;
        int tipoAmbiente;
        const char* url;
    };
    // Only 1 selects the production host. 0 and 3 keep their own number in TipoAmbiente but take
    // the homologation host and tpHomologacao, and " 2 " shows that blanks around the number are
    // accepted.
    const Caso casos[] = {{"1", 1, kProducao}, {"2", 2, kHomologacao}, {"0", 0, kHomologacao}, {"3", 3, kHomologacao},
                          {" 2 ", 2, kHomologacao}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ambiente);
        // Written before the module is created, since a change made later would not reach it.
        Parametros(k.ambiente, kProducao, kHomologacao);
        korvane::test::SessaoDeTeste sessao;
        TSMBPe bpe; // on the spot, in the session
        EXPECT_EQ(bpe.ZuBPE().Identificacao.TipoAmbiente, k.tipoAmbiente);
        EXPECT_EQ(bpe.ZuBPE().URL, k.url);
        EXPECT_EQ(bpe.ZuBPE().TipoEmissao(), k.tipoAmbiente == 1 ? TBPeEmissao::tpProducao : TBPeEmissao::tpHomologacao);
        EXPECT_TRUE(bpe.ZuBPE().Log);
        EXPECT_EQ(bpe.ZuBPE().Host, "emitir");
    }
    // Without a session, over the service's shared connection.
    Parametros("2", kProducao, kHomologacao);
    // The session of the loop ended with its last round, so none is open when this one is created.
    TSMBPe semSessao;
    EXPECT_EQ(semSessao.ZuBPE().URL, kHomologacao);
}

// One instance per session, made by the server class on the session's first use and kept for the
// session; a parameter changed afterwards reaches the sessions created after it.
TEST_F(SMBPe, OneInstancePerSessionFromTheServerClass)
{
    rpc::TDSSessionManager sessoes;
    rpc::TDSServer servidor(sessoes);
    RegistrarSMBPe(servidor);
    // Two names are in play: the class is looked up by the module's type name, while its own
    // Name() is "DSCBPe".
    const rpc::TDSServerClass* classe = servidor.FindServerClass("TSMBPe");
    ASSERT_NE(classe, nullptr);
    EXPECT_EQ(classe->Name(), "DSCBPe");
    // The inner lambda is what creates the module on a session's first request; later requests get
    // the stored instance. The static cast relies on this server class creating a TSMBPe.
    auto instancia = [&](rpc::TDSSession& s) {
        return std::static_pointer_cast<TSMBPe>(s.ModuleInstance(classe, [&] { return classe->CreateModule(); }));
    };
    Parametros("2", kProducao, kHomologacao);
    const auto primeira = sessoes.CreateSession("tcp");
    const auto bpe = instancia(*primeira);
    EXPECT_EQ(bpe->ZuBPE().URL, kHomologacao);
    Parametros("1", kProducao, kHomologacao);
    // The same pointer comes back after the change to environment 1, so the URL below is still the
    // homologation one. The second session creates its own module and reads the new values.
    EXPECT_EQ(instancia(*primeira), bpe);
    EXPECT_EQ(instancia(*primeira)->ZuBPE().URL, kHomologacao);
    const auto segunda = sessoes.CreateSession("tcp");
    EXPECT_EQ(instancia(*segunda)->ZuBPE().URL, kProducao);
    EXPECT_EQ(instancia(*segunda)->ZuBPE().Identificacao.TipoAmbiente, 1);
}

TEST_F(SMBPe, OnlyTheHostTheEnvironmentNeedsIsRead)
{
    korvane::test::SessaoDeTeste sessao;
    // The host left out is the one this environment has no use for. A missing parameter refuses
    // the module, so the creation succeeding proves that it was not looked up.
    Parametros("1", kProducao, std::nullopt);
    {
        TSMBPe bpe;
        EXPECT_EQ(bpe.ZuBPE().URL, kProducao);
    }
    Parametros("2", std::nullopt, kHomologacao);
    {
        TSMBPe bpe;
        EXPECT_EQ(bpe.ZuBPE().URL, kHomologacao);
    }
}

TEST_F(SMBPe, AMissingOrBadParameterRefusesTheModule)
{
    korvane::test::SessaoDeTeste sessao;
    struct Caso {
        std::optional<std::string> ambiente, producao, homologacao;
        std::string mensagem;
    };
    // The rows with a missing host keep the other one, so the message shows which host was asked
    // for: "1" without production names ApiBPeHostProducao. "1.5" is refused as a whole, not cut
    // down to 1.
    const Caso casos[] = {
        {std::nullopt, kProducao, kHomologacao, "Parametro não configurado: BPeTipoAmbiente"},
        {"1", std::nullopt, kHomologacao, "Parametro não configurado: ApiBPeHostProducao"},
        {"2", kProducao, std::nullopt, "Parametro não configurado: ApiBPeHostHomologacao"},
        {"x", kProducao, kHomologacao, "'x' is not a valid integer value"},
        {"1.5", kProducao, kHomologacao, "'1.5' is not a valid integer value"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        Parametros(k.ambiente, k.producao, k.homologacao);
        // The module is created inside the lambda so that Mensagem catches what the constructor
        // throws; a creation that succeeds would not give the expected text.
        EXPECT_EQ(korvane::test::Mensagem([] { TSMBPe bpe; }), k.mensagem);
    }
}

TEST_F(SMBPe, AnErrorEventWritesItsLineUnderModoDebug)
{
    korvane::test::SessaoDeTeste sessao;
    const std::string pasta = korvane::test::HomeDeTeste() + "LogServidor";
    const auto log = korvane::test::LogDepuracao;
    // Lines left by an earlier run would upset the empty check and the count of two below.
    std::filesystem::remove_all(pasta);
    TSMBPe bpe;
    // The switch is consulted when the event happens, not at creation: the same module stays
    // silent here and writes after the flag is turned on.
    ConfigLocal().SetSModoDebug(false);
    bpe.ZuBPE().DoOnErro(500, "sem depuração");
    EXPECT_EQ(log(), "");

    ConfigLocal().SetSModoDebug(true);
    bpe.ZuBPE().DoOnErro(500, "Serviço indisponível");
    // Raised from an exchange: a refused connection reaches the handler with its transport text.
    bpe.ZuBPE().URL = "http://127.0.0.1:1/bpe.v2/";
    // The failed exchange is answered with False instead of an exception. There is no HTTP status
    // to report, so its line carries code 0.
    EXPECT_FALSE(bpe.ZuBPE().ExecutarNaoEmbarcou());
    // Turned off before the assertions, because a failing ASSERT_EQ leaves the test at once and
    // would keep debug on for the tests after it.
    ConfigLocal().SetSModoDebug(false);
    std::istringstream in(log());
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) linhas.push_back(l);
    // Fatal on purpose, since the checks below index both lines.
    ASSERT_EQ(linhas.size(), 2u) << log();
    // What stands before the code is not compared. The first line must end with the message, while
    // the second is searched because more text follows the socket error, 111 being connection
    // refused on Linux.
    EXPECT_TRUE(linhas[0].ends_with(" Codigo: 500 - Serviço indisponível")) << linhas[0];
    EXPECT_NE(linhas[1].find(" Codigo: 0 - Falha de comunicação com o serviço BPe (Socket 111"), std::string::npos) << linhas[1];
    std::filesystem::remove_all(pasta);
}
