// Policies registered with the outside insurer, against local fakes of the insurer and of the sales
// API: what goes out (token request, bearer header, the exact body), what is stored, each failure with
// its message and log line, and logs that never hold the access key or the token.
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "tests/db/seguro/SeguroFixture.h"
#include "tests/fakes/FakeApiVendas.h"
#include "tests/fakes/FakeSeguradora.h"
#include "platform/rtl/FormatSettings.h"

#include <boost/json.hpp>

#include <latch>
#include <regex>
#include <thread>
#include <vector>

using namespace segurotest;
using fakes::FakeSeguradora;
using fakes::RespostaHttp;

namespace {

// The success test expects this after "Bearer " in the insurer's Authorization header, so it must
// be the token that the fake sales API hands out unless a test replaces its reply. SemSegredos
// also searches the written files for it.
const char* const kToken = "tok-88-3f9a1c";
const char* const kDataVazio = "Erro: O array \"data\" está vazio ou ausente na resposta.";

// GoogleTest builds a new fixture object for each test, so both fakes start with no recorded
// requests and the counts in a test are its own. SetUp writes the addresses of the two fakes into
// the parameters that the module reads.
class VaiSeguro : public SeguroDb {
protected:
    // The time-outs are set through a static call and outlive the fixture, so the suite puts long
    // ones back for whatever runs after it in the same process.
    static void TearDownTestSuite() { TSMVendas::DefinirTemposSeguro(60000, 60000); }

    void SetUp() override
    {
        SeguroDb::SetUp();
        // The second value, 400 ms, is the one the silent replies run into: they last 1500 ms, so
        // they expire surely and still cost little time. A test that delays a reply on purpose has
        // to raise it first.
        TSMVendas::DefinirTemposSeguro(1000, 400);
        DefinirParametro("APIv4URL", api.UrlBase(true));
        DefinirParametro("URLHeroSegurosProducao", seguradora.UrlBase());
    }

    // Registers on the write connection, the same one on which the transaction test opens its
    // transaction, so the stored row belongs to the caller. The amount 4.35 comes back as 4.3500
    // in the rows that Apolices returns.
    bool Gravar(int passagem = 88002, int pessoa = 88001)
    {
        return vendas.GravarSeguroViagemVaiSeguro(passagem, pessoa, rtl::Currency(4.35),
                                                  KorvaneServidor->ConexaoMysqlGravacao());
    }
    // Gives the text of the error that Gravar raises, or "(sem erro)" when it raises none. The
    // boolean result is dropped, so a test that needs true must call Gravar itself.
    std::string Falha(int passagem = 88002, int pessoa = 88001)
    {
        return Mensagem([&] { Gravar(passagem, pessoa); });
    }

    // The body of the last registration, parsed.
    boost::json::object UltimoCorpo()
    {
        // The list is copied into a local before its last element is read. With no request
        // recorded the result is an empty object, and at() on it throws, so a call that sent
        // nothing cannot pass as one with a matching body.
        const auto pedidos = seguradora.Pedidos();
        if (pedidos.empty()) return {};
        return boost::json::parse(pedidos.back().Corpo).as_object();
    }

    // No file the run wrote holds the access key or the token.
    void SemSegredos()
    {
        // Reads the files as they stand at the moment of the call, so it belongs after the steps
        // whose logs it is to check. The failure message names the file and prints its text.
        for (const auto& [arquivo, texto] : ArquivosDaHome())
            for (const std::string& proibido : {std::string(kChaveApi), std::string(kToken)})
                EXPECT_EQ(texto.find(proibido), std::string::npos) << arquivo << " holds " << proibido << ":\n" << texto;
    }

    fakes::FakeApiVendas api;
    FakeSeguradora seguradora;
};

} // namespace

// The first call is checked from the token request to the stored row and the logs. The second call
// runs on that stored row, so the order of the two halves matters.
TEST_F(VaiSeguro, SuccessStoresTheInsurersPolicyOnce)
{
    EXPECT_TRUE(Gravar());
    EXPECT_EQ(Apolices(), V{"88002|-|Vai Seguros|4.3500|-|op-88|BIL-8800123|https://seguradora.test/apolice/8800123.pdf|Guiche"});

    const auto tokens = api.Pedidos();
    // An assertion that ends the test, because the next lines index the first element; the same
    // holds for the registration list below.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].Metodo, "GET");
    EXPECT_EQ(tokens[0].Alvo, "/api/v4/sales/zgv/insurance_auth_token");
    // The sales API gets the access key bare in this header, while the insurer gets the token with
    // the word Bearer before it.
    EXPECT_EQ(tokens[0].Cabecalho("Authorization"), kChaveApi);
    EXPECT_FALSE(tokens[0].TemCabecalho("User-Agent"));

    const auto registros = seguradora.Pedidos();
    ASSERT_EQ(registros.size(), 1u);
    const fakes::PedidoHttp& r = registros[0];
    EXPECT_EQ(r.Metodo, "POST");
    EXPECT_EQ(r.Alvo, "/seguradora/api/setPassengers");
    EXPECT_EQ(r.Cabecalho("Authorization"), std::string("Bearer ") + kToken);
    EXPECT_EQ(r.Cabecalho("Content-Type"), "application/json; charset=utf-8");
    // The operation id is new for each registration, so its form is checked here and its value
    // captured. The third group must start with 7 and the fourth with 8, 9, a or b, which is the
    // layout of a version 7 UUID.
    const std::regex uuid("\"operation\":\"([0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})\"");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.Corpo, m, uuid)) << r.Corpo;
    // The body is compared as text with the captured id put in, so the order of the members counts
    // and so do their kinds: plan_id is a number, the house number is a string, responsible_name
    // is null and responsible_cpf an empty string.
    EXPECT_EQ(r.Corpo,
              R"({"billed":true,"dateFormat":"Y-m-d","operation":")" + m[1].str() +
                  R"(","plan_id":42,"additional_id":0,"destinyGroup":"nacional-sul","departure":"2026-12-20",)"
                  R"("arrival":"2026-12-21","address":{"cep":"80010-000","address":"Rua das Flores","number":"120",)"
                  R"("complement":"ap 3","neighborhood":"Centro","city":"Curitiba","state":"PR"},"passengers":[{"name":)"
                  R"("MARIA DA SILVA","gender":"F","cpf_has":1,"cpf":"529.982.247-25","doc_type":"","doc_number":)"
                  R"("529.982.247-25","responsible_name":null,"responsible_cpf":"","birthday":"1980-05-17","civil":6,)"
                  R"("phone":"41 99999-0001","email":"maria@cliente.test"}]})");

    // The switch on: the insurer log has the request and the reply, the traffic log the exchange.
    const std::string http = LerArquivo("heroseguros/http_" + rtl::FormatDateTime("yyyy_mm_dd", rtl::Now()) + ".txt");
    // The payload and response tags are matched together with the first characters of their JSON,
    // so a tag with nothing under it does not pass.
    for (const char* tag : {"[REQUEST URL]\n" , "[REQUEST PAYLOAD]\n{\"billed\":true", "[RESPONSE]\n{\"success\":true"})
        EXPECT_NE(http.find(tag), std::string::npos) << tag << "\n" << http;
    const std::string trafego = LerArquivo("logs/vaiseguro_http.txt");
    EXPECT_NE(trafego.find("POST " + seguradora.UrlBase() + "api/setPassengers HTTP/1.1"), std::string::npos) << trafego;
    // The header name is followed at once by the line end: the traffic log keeps the name and
    // leaves out the value, which would be the token.
    EXPECT_NE(trafego.find("Authorization:\n"), std::string::npos) << trafego;
    EXPECT_NE(trafego.find("HTTP/1.1 200"), std::string::npos) << trafego;

    // A repeated call finds the policy before anything goes out: no second registration, no bill.
    EXPECT_TRUE(Gravar());
    // The count staying at 1 shows that the stored policy is looked up even before a token is
    // requested.
    EXPECT_EQ(api.Pedidos().size(), 1u);
    EXPECT_EQ(seguradora.Pedidos().size(), 1u);
    EXPECT_EQ(Apolices().size(), 1u);
    SemSegredos();
}

// Four sessions run the same registration twice over, first against a refusing insurer and then
// against an accepting one. The rounds must keep this order, since the policy stored by the second
// would end later calls early.
TEST_F(VaiSeguro, ConcurrentCallsForOneTicketRegisterItOnce)
{
    // The insurer answers late, so the calls of the sessions overlap.
    TSMVendas::DefinirTemposSeguro(1000, 5000);
    seguradora.Atrasar(300);
    const int n = 4;
    // Runs one round and returns the outcome of each session. Each thread writes just its own
    // element of the vector, which is sized beforehand, so no lock is needed, and the joins come
    // before the vector is read.
    const auto concorrentes = [&] {
        V respostas(n);
        std::latch largada(n);
        std::vector<std::thread> sessoes;
        for (int i = 0; i < n; ++i)
            sessoes.emplace_back([&, i] {
                // Each thread opens a session of its own under a distinct name and builds its
                // module after it, so the module is also destroyed before the session closes.
                korvane::test::SessaoDeTeste propria("vaiseguro" + std::to_string(i));
                TSMVendas modulo;
                // The wait comes after the set-up of session and module; otherwise a slow set-up
                // could spread the calls out until they no longer overlap.
                largada.arrive_and_wait();
                // The error is turned into text inside the thread, because an exception that
                // leaves a thread function ends the whole process.
                respostas[i] = Mensagem([&] {
                    EXPECT_TRUE(modulo.GravarSeguroViagemVaiSeguro(88002, 88001, rtl::Currency(4.35),
                                                                   KorvaneServidor->ConexaoMysqlGravacao()));
                });
            });
        for (auto& t : sessoes) t.join();
        return respostas;
    };

    // Refused: each claim is undone, so every session registers in turn and hears the refusal.
    seguradora.DefinirModo(FakeSeguradora::Modo::Recusa);
    EXPECT_EQ(concorrentes(), V(n, "🚫 **ERRO DE VALIDAÇÃO:**\r\n  - **Passageiro 1 - CPF:** CPF inválido\r\n"));
    EXPECT_EQ(seguradora.Pedidos().size(), std::size_t(n));
    EXPECT_TRUE(Apolices().empty());

    // Accepted: one registration and one row; the other sessions find the policy and answer true.
    seguradora.DefinirModo(FakeSeguradora::Modo::Sucesso);
    EXPECT_EQ(concorrentes(), V(n, "(sem erro)"));
    // The total is 5: the four refused registrations of the first round and a single accepted one
    // from the second.
    EXPECT_EQ(seguradora.Pedidos().size(), std::size_t(n + 1));
    EXPECT_EQ(Apolices(), V{"88002|-|Vai Seguros|4.3500|-|op-88|BIL-8800123|https://seguradora.test/apolice/8800123.pdf|Guiche"});
}

// Each case changes at most one thing in the data, registers the same ticket and compares one
// member of the body sent. Person 88001 has an address and contact data of its own, while 88002
// lacks them and so shows the defaults.
TEST_F(VaiSeguro, PassengerAndAddressFallBackToTheDefaults)
{
    struct Caso {
        const char* nome;
        const char* preparo;
        int pessoa;
        const char* membro; // "passenger.<m>" or "address.<m>"
        const char* valor;
    };
    // A house number of 0 counts as missing just as NULL does, and a CEP of two spaces counts as
    // blank. For a gender that is neither male nor female the expected value is the four-letter
    // text "NULL", not a JSON null, which as_string() below would not accept.
    const Caso casos[] = {
        {"blank e-mail", "", 88002, "passenger.email", "seguro@empresa.test"},
        {"web e-mail", "UPDATE Pessoa SET eMailWeb = 'web@cliente.test' WHERE Id = 88002", 88002, "passenger.email",
         "web@cliente.test"},
        {"no phone", "", 88002, "passenger.phone", "41 3000-0000"},
        {"first phone set", "UPDATE Pessoa SET Telefone3 = '43 3333-0003' WHERE Id = 88002", 88002, "passenger.phone",
         "43 3333-0003"},
        {"no residential address", "", 88002, "address.address", "Av. Padrão"},
        {"no residential address: city", "", 88002, "address.city", "Curitiba"},
        {"no residential address: number", "", 88002, "address.number", "1000"},
        {"number 0", "UPDATE PessoaEndereco SET Numero = 0 WHERE Pessoa_Id = 88001", 88001, "address.number", "1000"},
        {"number NULL", "UPDATE PessoaEndereco SET Numero = NULL WHERE Pessoa_Id = 88001", 88001, "address.number", "1000"},
        {"blank CEP", "UPDATE PessoaEndereco SET CEP = '  ' WHERE Pessoa_Id = 88001", 88001, "address.cep", "80000-000"},
        {"NULL complement", "UPDATE PessoaEndereco SET Complemento = NULL WHERE Pessoa_Id = 88001", 88001,
         "address.complement", "sala 1"},
        {"own neighbourhood kept", "", 88001, "address.neighborhood", "Centro"},
        {"male", "", 88002, "passenger.gender", "M"},
        {"Masc prefix", "UPDATE PessoaFisica SET Sexo = 'Masc' WHERE Pessoa_Id = 88001", 88001, "passenger.gender", "M"},
        {"Fem prefix", "UPDATE PessoaFisica SET Sexo = 'Fem.' WHERE Pessoa_Id = 88001", 88001, "passenger.gender", "F"},
        {"other", "UPDATE PessoaFisica SET Sexo = 'Outro' WHERE Pessoa_Id = 88001", 88001, "passenger.gender", "NULL"},
        {"empty", "UPDATE PessoaFisica SET Sexo = '' WHERE Pessoa_Id = 88001", 88001, "passenger.gender", "NULL"},
        {"no natural person", "DELETE FROM PessoaFisica WHERE Pessoa_Id = 88001", 88001, "passenger.cpf", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The reset takes away the policy of the previous case, without which Gravar would find it
        // and send nothing, and undoes that case's change. It also resets the parameters, so both
        // fake addresses are written again before the call.
        ReiniciarMundo();
        DefinirParametro("APIv4URL", api.UrlBase(true));
        DefinirParametro("URLHeroSegurosProducao", seguradora.UrlBase());
        if (*c.preparo) ExecRaw(c.preparo);
        ASSERT_TRUE(Gravar(88002, c.pessoa));
        const boost::json::object corpo = UltimoCorpo();
        const std::string membro(c.membro);
        // The prefix picks the part of the body: "passenger." leads to the first entry of the
        // passengers array, and the rest to the address object. For "address.cep" the member read
        // is then "cep".
        const boost::json::object& parte = membro.rfind("passenger.", 0) == 0
                                               ? corpo.at("passengers").as_array()[0].as_object()
                                               : corpo.at("address").as_object();
        EXPECT_EQ(parte.at(membro.substr(membro.find('.') + 1)).as_string(), c.valor);
    }
}

TEST_F(VaiSeguro, RefusedRegistrationGivesTheReadableTextAndStoresNothing)
{
    // The switch off: the refusal is logged all the same, and nothing else.
    DefinirParametro("HabilitaLogHeroSeguros", "N");
    struct Caso {
        FakeSeguradora::Modo modo;
        std::string mensagem;
        const char* status;
    };
    // The structured refusal gives the same text whether it arrives in the plain form or inside
    // data, and a reply in plain text gives the general message. Each status ends in a space, so
    // the code must match whole while the reason phrase stays open.
    const Caso casos[] = {
        {FakeSeguradora::Modo::Recusa, "🚫 **ERRO DE VALIDAÇÃO:**\r\n  - **Passageiro 1 - CPF:** CPF inválido\r\n", "422 "},
        {FakeSeguradora::Modo::RecusaEmData, "🚫 **ERRO DE VALIDAÇÃO:**\r\n  - **Passageiro 1 - CPF:** CPF inválido\r\n",
         "422 "},
        {FakeSeguradora::Modo::TextoPlano, "Ocorreu um erro desconhecido na validação dos dados.", "500 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        // The log files are emptied for each case, so what is found below was written by this case
        // and not by the one before.
        ApagarLogs();
        seguradora.DefinirModo(c.modo);
        EXPECT_EQ(Falha(), c.mensagem);
        EXPECT_TRUE(Apolices().empty());
        const std::string http = LerArquivo("heroseguros/http_" + rtl::FormatDateTime("yyyy_mm_dd", rtl::Now()) + ".txt");
        EXPECT_NE(http.find(std::string("[ERROR STATUS]\n") + c.status), std::string::npos) << http;
        EXPECT_NE(http.find("[ERROR RESPONSE BODY]\n"), std::string::npos) << http;
        EXPECT_EQ(http.find("[REQUEST PAYLOAD]"), std::string::npos) << http;
        EXPECT_EQ(LerArquivo("logs/vaiseguro_http.txt"), "");
    }
    SemSegredos();
}

// Two replies that report success but yield no usable policy, one with empty data and one with the
// policy set to 7, end in the same message and leave no row.
TEST_F(VaiSeguro, SuccessWithoutPolicyStoresNothing)
{
    seguradora.DefinirModo(FakeSeguradora::Modo::DataVazio);
    EXPECT_EQ(Falha(), kDataVazio);
    EXPECT_TRUE(Apolices().empty());
    seguradora.DefinirModo(FakeSeguradora::Modo::Sucesso);
    seguradora.Apolice("7");
    EXPECT_EQ(Falha(), kDataVazio);
    EXPECT_TRUE(Apolices().empty());
}

TEST_F(VaiSeguro, TimeOutAndTokenFailuresEachWithTheirMessageAndLine)
{
    // The insurer stays silent past the read time-out: the HTTP client's error, nothing stored.
    seguradora.DefinirModo(FakeSeguradora::Modo::Silencio);
    seguradora.Silenciar(1500);
    const std::string tempo = Falha();
    // Just the start of the message is compared, as the rest comes from the HTTP client.
    EXPECT_EQ(tempo.rfind("Request Error ", 0), 0u) << tempo;
    EXPECT_TRUE(Apolices().empty());
    // The insurer goes back to accepting, so a call that wrongly got past a failed token below
    // would succeed and give "(sem erro)" instead of the expected message.
    seguradora.DefinirModo(FakeSeguradora::Modo::Sucesso);

    struct Caso {
        const char* nome;
        RespostaHttp resposta;
        const char* linha; // "" when no line is expected
    };
    RespostaHttp silencio = RespostaHttp::Json(R"({"access_token":"tarde"})");
    // At 1500 ms the reply comes after the 400 ms time-out, so the token it carries is not used.
    silencio.AtrasoMs = 1500;
    // The first two cases leave a line in the log with the cause. In the last two a reply does
    // arrive but holds no token, and the log stays empty; the caller gets the same message in all
    // four.
    const Caso casos[] = {
        {"HTTP error", RespostaHttp::Json(R"({"message":"chave inválida"})", 401), "HTTP Error: 401 Unauthorized"},
        {"silence", silencio, "Error: [ERequisicaoRest] Request Error "},
        {"no access_token", RespostaHttp::Json(R"({"token":"x"})"), ""},
        {"not JSON", RespostaHttp::Json("ok"), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ApagarLogs();
        api.RespostaTokenSeguro(c.resposta);
        // The silent round above has already left a request with the insurer, so the check is that
        // the count does not grow rather than that it is zero.
        const std::size_t antes = seguradora.Pedidos().size();
        EXPECT_EQ(Falha(), "Não foi possível carregar o Insurance Auth Token!");
        EXPECT_EQ(seguradora.Pedidos().size(), antes);
        const std::string log = LerArquivo("log/QRCode.txt");
        if (*c.linha)
            EXPECT_NE(log.find(std::string(" ") + c.linha), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
    }
    // The sales API unreachable: a socket error.
    ApagarLogs();
    // Port 9 on the local machine is expected to have no listener, so the connection is refused at
    // once; 111 is ECONNREFUSED on Linux.
    DefinirParametro("APIv4URL", "http://127.0.0.1:9/");
    EXPECT_EQ(Falha(), "Não foi possível carregar o Insurance Auth Token!");
    EXPECT_NE(LerArquivo("log/QRCode.txt").find(" Socket Error: 111 "), std::string::npos) << LerArquivo("log/QRCode.txt");
    EXPECT_TRUE(Apolices().empty());
    SemSegredos();
}

TEST_F(VaiSeguro, SettingsAndDataFailuresStopBeforeTheInsurer)
{
    struct Caso {
        const char* nome;
        const char* preparo;
        int passagem, pessoa;
        std::string mensagem;
    };
    // An empty value and a single space both count as not configured. The homologation case
    // changes just the environment, so the error names the homologation parameter although the
    // production address is set.
    const Caso casos[] = {
        {"unknown ticket", "", 88999, 88001, "Não foi possível encontrar a passagem!"},
        {"unknown person", "", 88002, 88999, "Não foi possível encontrar a passagem!"},
        {"e-mail blank", "UPDATE Parametro SET Valor = ' ' WHERE Nome = 'EmailPadraoHeroSeguros'", 88002, 88001,
         "Parâmetro \"EmailPadraoHeroSeguros\" não configurado corretamente."},
        {"phone blank", "UPDATE Parametro SET Valor = '' WHERE Nome = 'TelefonePadraoHeroSeguros'", 88002, 88001,
         "Parâmetro \"TelefonePadraoHeroSeguros\" não configurado corretamente."},
        {"no gateway", "DELETE FROM ZuPassagem.Gateway WHERE Id = 88001", 88002, 88001,
         "Não existe Gateway configurado para o Type \"VaiSeguro\" e Category \"Insurance\""},
        {"plan not a number", "UPDATE ZuPassagem.Gateway_Param SET Index_Value = 'ouro' WHERE Index_Key = 'plan_id'", 88002,
         88001, "'ouro' is not a valid integer value"},
        {"address blank", "UPDATE Parametro SET Valor = '' WHERE Nome = 'EnderecoPadraoHeroSeguros'", 88002, 88001,
         "Parâmetro \"EnderecoPadraoHeroSeguros\" não configurado corretamente."},
        {"address not an object", "UPDATE Parametro SET Valor = 'Rua X, 10' WHERE Nome = 'EnderecoPadraoHeroSeguros'", 88002,
         88001, "Parâmetro \"EnderecoPadraoHeroSeguros\" não é um objeto JSON válido."},
        {"sales API blank", "UPDATE Parametro SET Valor = ' ' WHERE Nome = 'APIv4URL'", 88002, 88001,
         "Parâmetro não configurado para geração do QRCode Produção: APIv4URL"},
        {"insurer blank", "UPDATE Parametro SET Valor = '' WHERE Nome = 'URLHeroSegurosProducao'", 88002, 88001,
         "Parâmetro não configurado URL de acesso a API Hero Seguros: URLHeroSegurosProducao"},
        {"homologation sales API blank", "UPDATE Parametro SET Valor = '2' WHERE Nome = 'BPeTipoAmbiente'", 88002, 88001,
         "Parâmetro não configurado para geração do QRCode Homologação: APIv4URLHomologacao"},
        {"switch missing", "DELETE FROM Parametro WHERE Nome = 'HabilitaLogHeroSeguros'", 88002, 88001,
         "Parametro não configurado: HabilitaLogHeroSeguros"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        DefinirParametro("APIv4URL", api.UrlBase(true));
        DefinirParametro("URLHeroSegurosProducao", seguradora.UrlBase());
        if (*c.preparo) ExecRaw(c.preparo);
        EXPECT_EQ(Falha(c.passagem, c.pessoa), c.mensagem);
        EXPECT_TRUE(Apolices().empty());
    }
    // The list covers the whole loop, so one check at the end shows that none of the cases reached
    // the insurer.
    EXPECT_TRUE(seguradora.Pedidos().empty());
}

TEST_F(VaiSeguro, HomologationUsesTheHomologationAddresses)
{
    // A second pair of fakes stands beside the fixture's pair, which keeps the production
    // addresses. Requests that went to the wrong environment would show up in the fixture's lists.
    fakes::FakeApiVendas apiTeste;
    FakeSeguradora seguradoraTeste;
    DefinirParametro("BPeTipoAmbiente", "2");
    DefinirParametro("APIv4URLHomologacao", apiTeste.UrlBase(true));
    DefinirParametro("URLHeroSegurosHomologacao", seguradoraTeste.UrlBase());
    EXPECT_TRUE(Gravar());
    EXPECT_EQ(apiTeste.Pedidos().size(), 1u);
    EXPECT_EQ(seguradoraTeste.Pedidos().size(), 1u);
    EXPECT_TRUE(api.Pedidos().empty());
    EXPECT_TRUE(seguradora.Pedidos().empty());

    // The policy stored above must go first, or the next call would find it and return before it
    // looks at the blank address.
    ExecRaw("DELETE FROM SeguroViagemPassagem WHERE Passagem_Id = 88002");
    DefinirParametro("URLHeroSegurosHomologacao", "");
    EXPECT_EQ(Falha(), "Parâmetro não configurado URL de acesso a API Hero Seguros: URLHeroSegurosHomologacao");
}

TEST_F(VaiSeguro, NothingIsStoredInTheCallersTransactionBeforeSuccess)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    seguradora.DefinirModo(FakeSeguradora::Modo::Recusa);
    EXPECT_NE(Falha(), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagem WHERE Passagem_Id = 88002"), "0");
    seguradora.DefinirModo(FakeSeguradora::Modo::Sucesso);
    // If the refused call had ended the caller's transaction, this row would be committed on its
    // own and survive the rollback below.
    EXPECT_TRUE(Gravar());
    conexao->Rollback();
    EXPECT_TRUE(Apolices().empty());
}
