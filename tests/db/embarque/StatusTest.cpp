// The boarding API's status call through its local fake: the request, the answers that count as up,
// the failures and their log line, which never shows the credential.
#include "modules/evento/uSMEvento.h"
#include "platform/rtl/StrUtils.h"
#include "tests/db/embarque/EmbarqueTeste.h"
#include "tests/fakes/FakeHttp.h"

#include <chrono>
#include <memory>

using namespace embarquetest;

namespace {

const char* const kLog = "log/EmbarqueVirtual.txt";

// Points both environments at the local fake. The fixture is built anew for each test, so the
// fake's list of requests starts empty.
class Status : public EmbarqueDb {
protected:
    // The time-outs are static, shared by every module object in the process. They are cut for
    // this suite so that the late answer is given up quickly, and the tear-down sets them to 60000
    // for the suites that follow.
    static void SetUpTestSuite() { TSMEmbarqueVirtual::DefinirTempos(1000, 500); }
    static void TearDownTestSuite() { TSMEmbarqueVirtual::DefinirTempos(60000, 60000); }

    void SetUp() override
    {
        // The base set-up writes blank addresses for both environments; run after the lines below,
        // it would wipe the fake's.
        EmbarqueDb::SetUp();
        DefinirParametro("APIEmbarqueVirtualProducaoUrl", fake.Url("/producao/"));
        DefinirParametro("APIEmbarqueVirtualHomolocacaoUrl", fake.Url("/homologacao/"));
        // Resetting the world touches only the database. The log file outlives a test, so it is
        // removed here to keep an earlier test's lines out of the checks.
        ApagarArquivo(kLog);
    }

    fakes::FakeHttp fake;
};

} // namespace

TEST_F(Status, TheCallCarriesTheAuthorizerHeaderToTheStatusPath)
{
    // Both environments answer alike, so the return value cannot tell which one was called; the
    // recorded paths below do.
    fake.Responder("/producao/status", fakes::RespostaHttp::Json(R"({"status":"UP"})"));
    fake.Responder("/homologacao/status", fakes::RespostaHttp::Json(R"({"status":"UP"})"));
    EXPECT_TRUE(modulo.StatusEmbarqueEletronico());
    // The same module object is used again: the environment is read at each call, not kept from
    // the first.
    DefinirParametro("TaxaVirtualTipoAmbiente", "2");
    EXPECT_TRUE(modulo.StatusEmbarqueEletronico());
    const auto pedidos = fake.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    // The configured address ends in a slash and "status" is appended to it, giving
    // "/producao/status".
    EXPECT_EQ(pedidos[0].Alvo, "/producao/status");
    EXPECT_EQ(pedidos[1].Alvo, "/homologacao/status");
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.Metodo, "GET");
        EXPECT_EQ(p.Versao, 11);
        // The part after the prefix is the TaxaVirtualAutorizador parameter of the shared world.
        EXPECT_EQ(p.Cabecalho("Authorization"), "TRVN zgv:segredo-58");
        EXPECT_TRUE(rtl::SameText(p.Cabecalho("Content-Type"), "application/json; charset=UTF-8")) << p.Cabecalho("Content-Type");
        EXPECT_FALSE(p.TemCabecalho("User-Agent"));
    }
}

TEST_F(Status, OnlyAnExactUpInAJsonObjectCountsAsUp)
{
    struct Caso {
        fakes::RespostaHttp resposta;
        bool up;
    };
    // The value must be the string "UP" in exact case under the key "status"; other keys beside it
    // do no harm. A 500 counts as down even with the right body, and malformed or empty JSON gives
    // false rather than an exception.
    const Caso casos[] = {
        {fakes::RespostaHttp::Json(R"({"status":"UP"})"), true},
        {fakes::RespostaHttp::Json(R"({"versao":"2","status":"UP"})"), true},
        {fakes::RespostaHttp::Json(R"({"status":"up"})"), false},
        {fakes::RespostaHttp::Json(R"({"status":"DOWN"})"), false},
        {fakes::RespostaHttp::Json(R"({"status":true})"), false},
        {fakes::RespostaHttp::Json(R"({"estado":"UP"})"), false},
        {fakes::RespostaHttp::Json(R"(["UP"])"), false},
        {fakes::RespostaHttp::Json("UP"), false},
        {fakes::RespostaHttp::Json("<html>fora do ar</html>"), false},
        {fakes::RespostaHttp::Json(""), false},
        {fakes::RespostaHttp::Json(R"({"status":"UP"})", 500), false},
        {fakes::RespostaHttp::Json("Internal Server Error", 500), false},
    };
    for (const Caso& c : casos) {
        fake.Responder("/producao/status", c.resposta);
        EXPECT_EQ(modulo.StatusEmbarqueEletronico(), c.up) << c.resposta.Status << " " << c.resposta.Corpo;
    }
    EXPECT_EQ(LerArquivo(kLog), ""); // an answer is no transport error
}

TEST_F(Status, ATransportFailureIsLoggedWithoutTheCredentialAndCountsAsDown)
{
    // The inner scope destroys the temporary fake after its address is taken, which leaves a port
    // where nothing listens.
    std::string fechada;
    {
        fakes::FakeHttp efemero;
        fechada = efemero.Url("/api/");
    }
    struct Caso {
        const char* caso;
        std::string url;
        int atrasoMs;
    };
    // Only the second case reaches the fake: it answers "UP" after 3000 ms, well past the
    // time-outs of this suite.
    const Caso casos[] = {
        {"closed port", fechada, 0},
        {"an answer later than the read time-out", fake.Url("/producao/"), 3000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts without a log, so the line found below is its own.
        ApagarArquivo(kLog);
        DefinirParametro("APIEmbarqueVirtualProducaoUrl", c.url);
        auto resposta = fakes::RespostaHttp::Json(R"({"status":"UP"})");
        resposta.AtrasoMs = c.atrasoMs;
        fake.Responder("/producao/status", resposta);
        const auto inicio = std::chrono::steady_clock::now();
        EXPECT_FALSE(modulo.StatusEmbarqueEletronico());
        // The late answer takes three seconds, so a call that waited for it would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(3));
        const std::string log = LerArquivo(kLog);
        // The line names the base address as configured, without the appended "status".
        EXPECT_NE(log.find("Erro ao conectar na " + c.url + " erro: Request Error "), std::string::npos) << log;
        EXPECT_EQ(log.find("segredo-58"), std::string::npos) << log;
    }
}

TEST_F(Status, AnEmptyBaseAddressIsRefusedByItsEnvironment)
{
    struct Caso {
        const char* ambiente;
        const char* parametro;
        const char* mensagem;
    };
    // Environment "0" is treated as production, like "1"; only "2" asks for the other address.
    const Caso casos[] = {
        {"1", "APIEmbarqueVirtualProducaoUrl",
         "Parâmetro não configurado API embarque eletrônico produção: APIEmbarqueVirtualProducaoUrl"},
        {"0", "APIEmbarqueVirtualProducaoUrl",
         "Parâmetro não configurado API embarque eletrônico produção: APIEmbarqueVirtualProducaoUrl"},
        {"2", "APIEmbarqueVirtualHomolocacaoUrl",
         "Parâmetro não configurado API embarque eletrônico homologação: APIEmbarqueVirtualHomolocacaoUrl"},
    };
    for (const Caso& c : casos) {
        DefinirParametro("TaxaVirtualTipoAmbiente", c.ambiente);
        // Blanks alone count as not configured.
        DefinirParametro(c.parametro, "   ");
        EXPECT_EQ(ErrorMessage([&] { modulo.StatusEmbarqueEletronico(); }), c.mensagem) << c.ambiente;
    }
    // The refusal comes before any request is sent.
    EXPECT_TRUE(fake.Pedidos().empty());
}

TEST_F(Status, TheAuthorizerIsNeverServedToAClient)
{
    TSMEvento evento;
    // The reserved name is recognised in any of these spellings, with other case or a trailing
    // blank, and the message repeats it as it was sent.
    for (const char* nome : {"TaxaVirtualAutorizador", "taxavirtualautorizador", "TaxaVirtualAutorizador "})
        EXPECT_EQ(ErrorMessage([&] { evento.ParametroCliente(nome, ""); }),
                  std::string("Parametro reservado ao servidor: ") + nome);
    // The other settings of the boarding API are served.
    EXPECT_EQ(evento.ParametroCliente("TaxaVirtualTipoAmbiente", ""), "1");
}
