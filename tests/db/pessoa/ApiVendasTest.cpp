// The maker's sales API through its local fake: the requests (path, environment, Authorization), the
// replies of the CPF validation and of the loyalty status, each failure, and logs without personal
// values, addresses or the token.
#include "common/uTipo/Pessoa.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/pessoa/PassageiroFixture.h"
#include "tests/fakes/FakeApiVendas.h"
#include "tests/support/CertificadosTeste.h"

#include <gtest/gtest.h>

using namespace pessoatest;
using fakes::FakeApiVendas;
using korvane::test::ExecRaw;

namespace {

// The header checks compare against this constant and the log check searches for it, so the
// configured value and the expected value cannot drift apart.
const char* const kToken = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// Two fake servers stand for production and homologation, and the parameters point at them. Each
// test gets a fresh fixture, so both request lists start empty and can be compared by exact count.
class ApiVendas : public PassageiroDb {
protected:
    // The limit is static and shared by the whole process. A low value lets the cases with a
    // silent server end quickly, and the teardown puts a long one back for the suites that follow.
    static void SetUpTestSuite() { TSMPessoa::DefinirTempoServicosExternos(600); }
    static void TearDownTestSuite() { TSMPessoa::DefinirTempoServicosExternos(60000); }

    void SetUp() override
    {
        // The base goes first, so that the parameters written below are the ones in force during
        // the test.
        PassageiroDb::SetUp();
        DefinirParametro("APIv4URL", api.UrlBase());
        // This address ends in "/", unlike the production one, so the two environments also cover
        // both ways of writing the base address.
        DefinirParametro("APIv4URLHomologacao", homologacao.UrlBase(true));
        // "1" sends the CPF validation to the production server and "2" to the homologation
        // server.
        DefinirParametro("BPeTipoAmbiente", "1");
        DefinirParametro("APIv4Authorization", kToken);
        // A comma-separated list of the registry codes that count as regular: "0" and "2" pass,
        // while "3" fails and fills the message.
        DefinirParametro("TipoSituacaoCadastralRFSucesso", "0,2");
        ApagarLogs();
    }

    // The validation of one CPF: result, message and the filled object.
    struct Validacao {
        bool ok = false;
        // A marker rather than an empty text: if it is still "inicial" after the call, the method
        // left the message alone.
        std::string msg = "inicial";
        std::shared_ptr<TPessoaReceitaFederal> dados = std::make_shared<TPessoaReceitaFederal>();
        std::string erro;
    };
    // An exception ends up as text in erro, and "(sem erro)" means none was raised. When the call
    // throws, ok keeps its initial false, because the assignment never happens.
    Validacao Validar(const std::string& cpf)
    {
        Validacao v;
        v.erro = Mensagem([&] { v.ok = pessoa.ValidarCPFReceitaFededal(cpf, v.dados, v.msg); });
        return v;
    }

    // No log file holds a document, an address of the API or its token.
    void LogsSemDadosSensiveis()
    {
        // The CPF is searched for both with and without its mask, since the validation path
        // carries the masked form and the loyalty query carries the digits. With no log file the
        // loop checks nothing, so a test that expects a line has to look for it separately.
        for (const auto& [arquivo, texto] : ArquivosDeLog())
            for (const std::string& proibido : {std::string("52998224725"), std::string("529.982.247-25"),
                                               std::string("XY 12-34"), std::string("document_number"), std::string("127.0.0.1"), std::string("/api/v4"),
                                               std::string("fidelity"), std::string(kToken)})
                EXPECT_EQ(texto.find(proibido), std::string::npos) << arquivo << " holds " << proibido << ":\n" << texto;
    }

    FakeApiVendas api, homologacao;
};

TEST_F(ApiVendas, CpfValidationPathHeaderAndEnvironment)
{
    EXPECT_TRUE(Validar("529.982.247-25").ok);
    DefinirParametro("APIv4URL", api.UrlBase(true)); // a final "/" gives the same address
    EXPECT_TRUE(Validar("529.982.247-25").ok);
    DefinirParametro("BPeTipoAmbiente", "2");
    EXPECT_TRUE(Validar("529.982.247-25").ok);
    // The CPF stays inside its path segment whatever it holds.
    Validar("../../admin?x=1");

    // A copy taken before the loyalty call below adds to the list. Of the four validations, the
    // two made under environment "1" are here and the two made under "2" are in the other server.
    const auto pedidos = api.Pedidos();
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.Metodo, "GET");
        EXPECT_EQ(p.Cabecalho("Authorization"), kToken);
        EXPECT_FALSE(p.TemCabecalho("User-Agent"));
    }
    EXPECT_EQ(pedidos[0].Alvo, "/api/v4/person/zgv/validate_cpf/529.982.247-25");
    EXPECT_EQ(pedidos[1].Alvo, pedidos[0].Alvo);
    const auto teste = homologacao.Pedidos();
    ASSERT_EQ(teste.size(), 2u);
    EXPECT_EQ(teste[0].Alvo, "/api/v4/person/zgv/validate_cpf/529.982.247-25");
    // "/" becomes %2F, "?" becomes %3F and "=" becomes %3D, while the dots stay. Unescaped, the
    // slashes would change the path and the "?" would start a query.
    EXPECT_EQ(teste[1].Alvo, "/api/v4/person/zgv/validate_cpf/..%2F..%2Fadmin%3Fx%3D1");

    // The loyalty status always asks production.
    pessoa.FidelidadeHabilitada(300);
    // BPeTipoAmbiente is still "2" here, yet the production count goes from 2 to 3 and the
    // homologation count stays at 2.
    EXPECT_EQ(api.Pedidos().size(), 3u);
    EXPECT_EQ(homologacao.Pedidos().size(), 2u);
}

TEST_F(ApiVendas, CpfValidationRepliesAndFailures)
{
    struct Caso {
        const char* nome;
        FakeApiVendas::Modo modo;
        const char* corpo;
        bool ok;
        const char* msg;
        const char* erro;
    };
    const char* regular = R"({"person_id":"321","name":"JOANA","situation":{"code":"2","description":"Regular"}})";
    // The failures differ in how they reach the caller: a 404, an invalid CPF and a reply without
    // a situation raise an exception; another 422 returns false with the server's text in the
    // message; a 500 returns false and leaves the message alone. In the "empty code" row the blank
    // code is copied as it is, hence the three spaces after "Code:".
    const Caso casos[] = {
        {"regular code", FakeApiVendas::Modo::Sucesso, regular, true, "inicial", "(sem erro)"},
        {"code not regular", FakeApiVendas::Modo::Sucesso,
         R"({"person_id":"321","situation":{"code":"3","description":"Suspensa"}})", false,
         "Code: 3 - Descrição: Suspensa", "(sem erro)"},
        {"empty code", FakeApiVendas::Modo::Sucesso, R"({"situation":{"code":" ","description":"?"}})", false,
         "Code:   - Descrição: ?", "(sem erro)"},
        {"404", FakeApiVendas::Modo::NaoEncontrado, "", false, "inicial", "Not Found"},
        {"invalid CPF", FakeApiVendas::Modo::CpfInvalido, "", false, "inicial", "CPF informado é inválido"},
        {"other 422", FakeApiVendas::Modo::Recusado, "", false, "Limite de consultas excedido", "(sem erro)"},
        {"500", FakeApiVendas::Modo::ErroServidor, "", false, "inicial", "(sem erro)"},
        {"no situation", FakeApiVendas::Modo::Sucesso, R"({"person_id":"321"})", false, "inicial",
         "Resposta da API sem a situação cadastral."},
    };
    for (const Caso& c : casos) {
        api.DefinirModo(c.modo);
        // An empty body keeps the reply set by an earlier case; those cases depend on the mode
        // alone.
        if (*c.corpo) api.RespostaCpf(c.corpo);
        const Validacao v = Validar("529.982.247-25");
        EXPECT_EQ(v.erro, c.erro) << c.nome;
        // After an exception only its text is compared; ok and msg count just for calls that
        // returned.
        if (v.erro != "(sem erro)") continue;
        EXPECT_EQ(v.ok, c.ok) << c.nome;
        EXPECT_EQ(v.msg, c.msg) << c.nome;
    }

    api.DefinirModo(FakeApiVendas::Modo::Silencio);
    const Validacao tempo = Validar("529.982.247-25");
    // Only the start of the text is fixed: rfind with position 0 matches at the beginning or not
    // at all.
    EXPECT_EQ(tempo.erro.rfind("Request Error ", 0), 0u) << tempo.erro;
    LogsSemDadosSensiveis();
}

TEST_F(ApiVendas, CpfValidationFillsThePersonDataAndKeepsDatesNotSent)
{
    api.RespostaCpf(R"({"person_id":321,"name":"JOANA PEREIRA","ni":"52998224725","birthDate":"1980-05-17T00:00:00",)"
                    R"("consultationDate":"2026-12-01","deceased":"","situation":{"code":"0","description":"Regular"}})");
    Validacao v;
    // Set beforehand to show that the empty "deceased" in the reply leaves an earlier date in
    // place.
    v.dados->Deceased = rtl::EncodeDate(1999, 1, 1);
    v.erro = Mensagem([&] { v.ok = pessoa.ValidarCPFReceitaFededal("529.982.247-25", v.dados, v.msg); });
    ASSERT_EQ(v.erro, "(sem erro)");
    EXPECT_TRUE(v.ok);
    EXPECT_EQ(v.dados->PersonId, 321);
    EXPECT_EQ(v.dados->Name, "JOANA PEREIRA");
    EXPECT_EQ(v.dados->Ni, "52998224725");
    // The reply gives this date with a midnight time and the consultation date without one; both
    // must come out as whole days, so the plain numbers are compared for equality.
    EXPECT_EQ(static_cast<double>(v.dados->BirthDate), static_cast<double>(rtl::EncodeDate(1980, 5, 17)));
    EXPECT_EQ(static_cast<double>(v.dados->ConsultationDate), static_cast<double>(rtl::EncodeDate(2026, 12, 1)));
    EXPECT_EQ(static_cast<double>(v.dados->Deceased), static_cast<double>(rtl::EncodeDate(1999, 1, 1)));
    EXPECT_EQ(v.dados->Situation->Code, "0");

    // The same object is filled a second time. A zero date cannot be read and keeps 1980-05-17,
    // while a missing name or id is reset, so values from the previous person do not remain in
    // those fields.
    api.RespostaCpf(R"({"birthDate":"0000-00-00","situation":{"code":"0","description":"Regular"}})");
    v.erro = Mensagem([&] { v.ok = pessoa.ValidarCPFReceitaFededal("529.982.247-25", v.dados, v.msg); });
    EXPECT_EQ(static_cast<double>(v.dados->BirthDate), static_cast<double>(rtl::EncodeDate(1980, 5, 17)));
    EXPECT_EQ(v.dados->Name, ""); // absent: emptied
    EXPECT_EQ(v.dados->PersonId, 0);
}

TEST_F(ApiVendas, EmptyBaseAddressNamesItsParameter)
{
    // Blanks alone count as not configured. The message names the parameter of the environment in
    // force, and the check comes before any request is sent.
    DefinirParametro("APIv4URL", "  ");
    EXPECT_EQ(Validar("529.982.247-25").erro, "Parâmetro não configurado para geração do QRCode Produção: APIv4URL");
    DefinirParametro("BPeTipoAmbiente", "2");
    DefinirParametro("APIv4URLHomologacao", "");
    EXPECT_EQ(Validar("529.982.247-25").erro,
              "Parâmetro não configurado para geração do QRCode Homologação: APIv4URLHomologacao");
    EXPECT_TRUE(api.Pedidos().empty());
}

TEST_F(ApiVendas, LoyaltyStatusAndItsLogLines)
{
    // The passport is sent with its digits only: "XY 12-34" is expected as document_number=1234
    // further down.
    ExecRaw("UPDATE PessoaFisica SET Passaporte = 'XY 12-34' WHERE Pessoa_Id = 500");
    struct Caso {
        const char* nome;
        std::int32_t pessoa;
        FakeApiVendas::Modo modo;
        const char* corpo;
        // 1 means active, 0 means not active or no document to ask with, and 2 means that the
        // status could not be obtained.
        std::int32_t esperado;
        const char* linha; // the log line's text after date and time, "" for none
    };
    const Caso casos[] = {
        {"active", 300, FakeApiVendas::Modo::Sucesso, R"({"active":true})", 1, ""},
        {"active as text", 300, FakeApiVendas::Modo::Sucesso, R"({"active":"true"})", 1, ""},
        {"inactive", 300, FakeApiVendas::Modo::Sucesso, R"({"active":false})", 0, ""},
        {"no key", 300, FakeApiVendas::Modo::Sucesso, R"({"status":"ok"})", 0, ""},
        {"passport", 500, FakeApiVendas::Modo::Sucesso, R"({"active":true})", 1, ""},
        {"no document", 400, FakeApiVendas::Modo::Sucesso, R"({"active":true})", 0, ""},
        {"500", 300, FakeApiVendas::Modo::ErroServidor, "", 2, "HTTP Error: 500 Internal Server Error"},
        {"404", 300, FakeApiVendas::Modo::NaoEncontrado, "", 2, "HTTP Error: 404 Not Found"},
        {"time-out", 300, FakeApiVendas::Modo::Silencio, "", 2, "Timeout trying to connect"},
    };
    for (const Caso& c : casos) {
        // Each case starts without logs, so a line found afterwards belongs to that case and not
        // to the one before.
        ApagarLogs();
        api.DefinirModo(c.modo);
        if (*c.corpo) api.RespostaFidelidade(c.corpo);
        EXPECT_EQ(pessoa.FidelidadeHabilitada(c.pessoa), c.esperado) << c.nome;
        const std::string log = LerArquivo("log/Fidelidade.txt");
        if (*c.linha) {
            // The leading space and the line break pin both ends, so extra text after the expected
            // words, such as an address, fails the check.
            EXPECT_NE(log.find(std::string(" ") + c.linha + "\n"), std::string::npos) << c.nome << ": " << log;
        } else {
            EXPECT_EQ(log, "") << c.nome;
        }
        LogsSemDadosSensiveis();
    }
    std::vector<std::string> queries;
    for (const auto& p : api.Pedidos()) queries.push_back(p.Query());
    // Nine cases less the one without a document give 8 requests; the silent server also records
    // the one it never answers. Index 4 is the passport, after four cases of person 300.
    ASSERT_EQ(queries.size(), 8u); // the person without a document asks nothing
    EXPECT_EQ(queries[0], "document_number=52998224725");
    EXPECT_EQ(queries[4], "document_number=1234");
    EXPECT_EQ(api.Pedidos()[0].Caminho(), "/api/v4/person/zgv/fidelity");
    EXPECT_EQ(api.Pedidos()[0].Cabecalho("Authorization"), kToken);
}

TEST_F(ApiVendas, LoyaltyStatusUnreachableOrUnconfiguredAnswersTwo)
{
    {
        // The inner block destroys the server while its address stays in the parameter, so the
        // connection is refused; 111 is that error's number on Linux.
        FakeApiVendas fechado;
        DefinirParametro("APIv4URL", fechado.UrlBase());
    } // the port is closed now
    EXPECT_EQ(pessoa.FidelidadeHabilitada(300), 2);
    EXPECT_NE(LerArquivo("log/Fidelidade.txt").find(" Socket Error: 111 "), std::string::npos)
        << LerArquivo("log/Fidelidade.txt");

    ApagarLogs();
    DefinirParametro("APIv4URL", "");
    // The missing address raises in the CPF validation, but here the exception is caught, logged
    // with its class name and turned into 2.
    EXPECT_EQ(pessoa.FidelidadeHabilitada(300), 2);
    EXPECT_NE(LerArquivo("log/Fidelidade.txt").find(" Error: [Exception] Parâmetro não configurado: APIv4URL\n"),
              std::string::npos)
        << LerArquivo("log/Fidelidade.txt");
    LogsSemDadosSensiveis();
}

TEST_F(ApiVendas, TlsTrustsOnlyTheConfiguredAuthority)
{
    const auto& cert = korvane::test::Certificados();
    FakeApiVendas seguro(fakes::TlsHttp{cert.servidor.certificado, cert.servidor.chave});
    DefinirParametro("APIv4URL", seguro.UrlBase(false, "localhost"));
    // The system's store does not know the test CA: refused before any request reaches the server.
    EXPECT_EQ(pessoa.FidelidadeHabilitada(300), 2);
    EXPECT_NE(LerArquivo("log/Fidelidade.txt").find(" Error: [ERequisicaoRest] Request Error TLS\n"), std::string::npos)
        << LerArquivo("log/Fidelidade.txt");
    EXPECT_TRUE(seguro.Pedidos().empty());
    // The authority is a static setting that would outlive this test. Both results are therefore
    // stored first and the setting is put back before they are checked.
    TSMPessoa::DefinirCaServicosExternos(cert.ca);
    const std::int32_t confiando = pessoa.FidelidadeHabilitada(300);
    const bool validou = Validar("529.982.247-25").ok;
    TSMPessoa::DefinirCaServicosExternos("");
    EXPECT_EQ(confiando, 1);
    EXPECT_TRUE(validou);
    // One loyalty request and one validation; the refused handshake added none.
    EXPECT_EQ(seguro.Pedidos().size(), 2u);
    LogsSemDadosSensiveis();
}

TEST_F(ApiVendas, KnownRegistryCpfsComeFromTheLocalTable)
{
    ExecRaw("INSERT INTO PessoaReceitaFederal (Pessoa_CPF, Pessoa_Id) VALUES ('529.982.247-25', 300)");
    // Starts at -1 so that both outcomes show a write: a match gives 300, and a miss sets 0
    // instead of leaving the previous id.
    std::int32_t id = -1;
    EXPECT_TRUE(pessoa.ConsultarPessoaReceitaFederal(" 529.982.247-25 ", id));
    EXPECT_EQ(id, 300);
    EXPECT_FALSE(pessoa.ConsultarPessoaReceitaFederal("111.444.777-35", id));
    EXPECT_EQ(id, 0);
}

} // namespace
