// The outside pricing service called through its local fake: the request it receives, the replies
// it may give, the failures and their log lines, and many sessions at once.
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "tests/db/precificacao/PrecificacaoTeste.h"
#include "tests/support/ErrorMessage.h"
#include "tests/fakes/FakePrecificacao.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

using namespace korvane::test;

namespace {

// Calls the client of the outside pricing service against a fake HTTP server on the same machine,
// whose address is written to the URL parameter before each test. A test first tells the fake how
// to reply, then sends a request object through the module, and finally looks at what the fake
// recorded, at the prices in the object or at the log files. The time limits are static and shared
// by the suite, while each test has its own fake and module.
rtl::Currency C(double v) { return rtl::Currency(v); }

class VedidIrir : public PrecificacaoTeste {
protected:
    // Hides the function of the same name in the base class, so the base version has to be called
    // here or the network and its rules would not be loaded. The 400 is the read limit in
    // milliseconds that the time-out test measures.
    static void SetUpTestSuite()
    {
        PrecificacaoTeste::SetUpTestSuite();
        TSMPrecificacaoVedidIrir::DefinirTempos(2000, 400);
    }
    // The limits are static and would otherwise stay short for whatever runs later in the same
    // process.
    static void TearDownTestSuite() { TSMPrecificacaoVedidIrir::DefinirTempos(60000, 60000); }

    void SetUp() override
    {
        // Must be set for each test: the fake is a new server each time, and one test points the
        // parameter at a dead port.
        DefinirParametro("PrecificacaoVedidIrirURL", fake.UrlBase());
        ApagarArquivo("log/PrecificacaoVedidIrir.txt");
        ApagarArquivo("error_vedidirir.log");
    }

    // The request of trip 200 with the eight prices already set to 1.
    static std::shared_ptr<TConsPrecificacaoV2> PedidoComPrecos()
    {
        // A price of 1 means untouched. It can be told apart both from a price in the reply and
        // from a 0 that was written.
        auto c = Pedido(200, 20, 2);
        for (auto set : {&TConsPrecificacaoV2::SetPrecoCategoriaConvencional, &TConsPrecificacaoV2::SetPrecoCategoriaExecutivo,
                         &TConsPrecificacaoV2::SetPrecoCategoriaLeito, &TConsPrecificacaoV2::SetPrecoCategoriaLeitoConjugado,
                         &TConsPrecificacaoV2::SetPrecoEspacoMulher, &TConsPrecificacaoV2::SetPrecoEspacoConfort,
                         &TConsPrecificacaoV2::SetPrecoEspacoPanoramico, &TConsPrecificacaoV2::SetPrecoEspacoEconomico})
            ((*c).*set)(C(1));
        return c;
    }

    fakes::FakePrecificacao fake;
    TSMPrecificacaoVedidIrir modulo;
};

TEST_F(VedidIrir, TheRequestCarriesTheLegInItsQueryInOrder)
{
    struct Caso {
        double tarifa;
        const char* enviada;
    };
    // The fare goes out with a decimal point, two decimals and no thousands separator, unlike the
    // decimal comma of the replies.
    for (const Caso& caso : {Caso{1234.5, "1234.50"}, Caso{0, "0.00"}, Caso{89.9, "89.90"}}) {
        fake.ResponderCorpo("[]");
        auto pedido = Pedido(200, 20, 2);
        pedido->SetTarifaBase(C(caso.tarifa));
        // Differs from the midnight of DataViagem, as the sale time below differs from the 09:15
        // of DataVenda, so the query shows which fields are sent. The single-digit month, minute
        // and second check the padding with zeros.
        pedido->SetViagemData(rtl::EncodeDateTime(2027, 3, 10, 22, 5, 9, 0));
        pedido->SetVendaData(rtl::EncodeDateTime(2027, 3, 1, 7, 0, 0, 0));
        // Pedido leaves origin 0002 and destination 0005 in place, so 0003 and 0007 in the query
        // prove that the boarding and alighting codes are sent.
        pedido->SetEmbarque_Codigo("0003");
        pedido->SetDesembarque_Codigo("0007");
        modulo.BuscarRegraPrecificacaoVedidIrir(pedido);
    }
    const auto pedidos = fake.Pedidos();
    // Stops the test when a request is missing, since the three entries are indexed below.
    ASSERT_EQ(pedidos.size(), 3u);
    const fakes::FakePrecificacao::Parametros esperado = {
        {"travelAt", "2027-03-10T22:05:09Z"}, {"saleAt", "2027-03-01T07:00:00Z"}, {"origin", "0003"},
        {"destination", "0007"}, {"occupation", "5"}, {"line", "2002"}, {"baseTicketPrice", "1234.50"}};
    EXPECT_EQ(pedidos[0].Metodo, "GET");
    EXPECT_EQ(pedidos[0].Caminho, "/suggested_price/");
    EXPECT_EQ(pedidos[0].Query, esperado);
    EXPECT_EQ(pedidos[1].Valor("baseTicketPrice"), "0.00");
    EXPECT_EQ(pedidos[2].Valor("baseTicketPrice"), "89.90");
    // Compares header names without regard to case, as HTTP does, and returns a marker text for a
    // missing header so that absent and empty differ. The last check relies on it to show that no
    // User-Agent is sent.
    auto cabecalho = [&](const std::string& nome) {
        for (const auto& [n, v] : pedidos[0].Cabecalhos)
            if (rtl::SameText(n, nome)) return v;
        return std::string("(ausente)");
    };
    EXPECT_EQ(cabecalho("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(cabecalho("User-Agent"), "(ausente)");
}

TEST_F(VedidIrir, RepliesFillTheEightPrices)
{
    struct Caso {
        const char* caso;
        fakes::FakePrecificacao::Parametros resposta;
        // The order must match the lidos array below. In the third case Convencional stays 1
        // because the lower-case name is not recognised, Executivo becomes 0, and Leito ends at
        // 11.5 after first being 10.
        double esperado[8]; // Convencional, Executivo, Leito, Leito Conjugado, Mulher, Confort, Panorâmico, Econômico
    };
    const Caso casos[] = {
        {"all eight",
         {{"Convencional", "89,90"}, {"Executivo", "120,50"}, {"Leito", "200"}, {"Leito Conjugado", "210,00"},
          {"Espaço Mulher", "95,10"}, {"Espaço Confort", "130"}, {"Espaço Panorâmico", "140,25"}, {"Econômico", "70"}},
         {89.9, 120.5, 200, 210, 95.1, 130, 140.25, 70}},
        {"an empty reply changes nothing", {}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"unknown and lower-case names are skipped, zero is a price, the later of two wins",
         {{"convencional", "5"}, {"Semi-leito", "7"}, {"Executivo", "0"}, {"Leito", "10"}, {"Leito", "11,5"}},
         {1, 0, 11.5, 1, 1, 1, 1, 1}},
    };
    for (const Caso& c : casos) {
        fake.ResponderPrecos(c.resposta);
        auto pedido = PedidoComPrecos();
        modulo.BuscarRegraPrecificacaoVedidIrir(pedido);
        const rtl::Currency lidos[] = {pedido->PrecoCategoriaConvencional(), pedido->PrecoCategoriaExecutivo(),
                                       pedido->PrecoCategoriaLeito(),        pedido->PrecoCategoriaLeitoConjugado(),
                                       pedido->PrecoEspacoMulher(),          pedido->PrecoEspacoConfort(),
                                       pedido->PrecoEspacoPanoramico(),      pedido->PrecoEspacoEconomico()};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(lidos[i], C(c.esperado[i])) << c.caso << ", preço " << i;
    }
}

TEST_F(VedidIrir, RepliesThatCannotBeReadFail)
{
    struct Caso {
        const char* corpo;
        const char* mensagem;
    };
    // The price must be text with a decimal comma: "89.90" is refused for its point, and the JSON
    // number 89.9 fails with the same kind of message. A negative price is refused from one cent
    // down, and the message names the field.
    const Caso casos[] = {
        {R"({"categoria":"Leito","preco":"10"})", "RD: Falha ao carregar tarifa."},          // not an array
        {"não é JSON", "RD: Falha ao carregar tarifa."},                                        // malformed
        {R"(["Leito"])", "RD: Falha ao carregar tarifa."},                                      // not an object
        {R"([{"categoria":"Leito"}])", "RD: Falha ao carregar tarifa."},                        // one member
        {R"([{"categoria":"Leito","preco":"89.90"}])", "'89.90' is not a valid floating point value"},
        {R"([{"categoria":"Leito","preco":89.9}])", "'89.9' is not a valid floating point value"},
        {R"([{"categoria":"Executivo","preco":"-0,01"}])",
         "RD: Falha ao carregar tarifa, PrecoCategoriaExecutivo menor que zero."},
        {R"([{"categoria":"Espaço Panorâmico","preco":"-3"}])",
         "RD: Falha ao carregar tarifa, PrecoEspacoPanoramico menor que zero."},
    };
    for (const Caso& c : casos) {
        fake.ResponderCorpo(c.corpo);
        auto pedido = PedidoComPrecos();
        EXPECT_EQ(ErrorMessage([&] { modulo.BuscarRegraPrecificacaoVedidIrir(pedido); }), c.mensagem) << c.corpo;
    }
    // The file is deleted in SetUp, so empty here means that none of the eight bad replies wrote
    // to it.
    EXPECT_EQ(LerArquivo("log/PrecificacaoVedidIrir.txt"), ""); // answers, not transport failures
}

TEST_F(VedidIrir, TransportFailuresLeaveOneLogLineEach)
{
    const std::regex data("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d ");
    auto ultimaLinha = [&] {
        std::string log = LerArquivo("log/PrecificacaoVedidIrir.txt");
        // Without dropping the final line break, the search for the last one would find it and the
        // result would be empty. With a single line in the file there is none left to find, and
        // the text is taken from position 0.
        if (!log.empty() && log.back() == '\n') log.pop_back();
        return std::regex_replace(log.substr(log.rfind('\n') == std::string::npos ? 0 : log.rfind('\n') + 1), data, "");
    };
    // One request serves all three failures, so the price checks at the end cover each of them.
    auto pedido = PedidoComPrecos();

    // The caller gets the same general message for each kind of failure; only the log line tells a
    // bad status, a time-out and a refused connection apart.
    fake.ResponderCorpo(R"({"erro":"indisponível"})", 503);
    EXPECT_EQ(ErrorMessage([&] { modulo.BuscarRegraPrecificacaoVedidIrir(pedido); }), "RD: Falha ao carregar tarifa.");
    EXPECT_EQ(ultimaLinha(), "HTTP Error: 503 Service Unavailable");

    fake.Silenciar(5000);
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorMessage([&] { modulo.BuscarRegraPrecificacaoVedidIrir(pedido); }), "RD: Falha ao carregar tarifa.");
    const auto espera = std::chrono::steady_clock::now() - inicio;
    EXPECT_EQ(ultimaLinha(), "Error: [ReadTimeout] Read timed out");
    // The lower bound shows that the client really waited for its 400 ms limit, and the upper one,
    // below the 5000 ms of silence, that the limit ended the wait.
    EXPECT_GE(espera, std::chrono::milliseconds(400));
    EXPECT_LT(espera, std::chrono::milliseconds(4000)); // the read time-out, not the service's silence

    // Nothing listens on the port of a server that has gone: refused at once.
    int porta = 0;
    {
        // The inner block destroys this server after its port has been read, which leaves a number
        // where nothing listens.
        fakes::FakeHttp ido;
        porta = ido.Porta();
    }
    DefinirParametro("PrecificacaoVedidIrirURL", "http://127.0.0.1:" + std::to_string(porta) + "/");
    EXPECT_EQ(ErrorMessage([&] { modulo.BuscarRegraPrecificacaoVedidIrir(pedido); }), "RD: Falha ao carregar tarifa.");
    // 111 is the Linux code for a refused connection; the wording after it is left open.
    EXPECT_TRUE(std::regex_match(ultimaLinha(), std::regex("Socket Error: 111 .+"))) << ultimaLinha();

    // The eight prices stay as they were after any failure.
    EXPECT_EQ(pedido->PrecoCategoriaConvencional(), C(1));
    EXPECT_EQ(pedido->PrecoEspacoEconomico(), C(1));
}

TEST_F(VedidIrir, TheReceivedPricesGoToTheErrorLogWhenTheSettingSaysSo)
{
    fake.ResponderPrecos({{"Convencional", "89,9"}, {"Espaço Panorâmico", "1234,5"}});
    auto pedido = PedidoComPrecos();
    modulo.BuscarRegraPrecificacaoVedidIrir(pedido);
    // With the setting at 0 the prices are received but not logged, so the text compared below
    // comes from the second call alone.
    EXPECT_EQ(LerArquivo("error_vedidirir.log"), "");

    DefinirParametro("HabilitaLogErrorFormatacao", "1");
    modulo.BuscarRegraPrecificacaoVedidIrir(pedido);
    DefinirParametro("HabilitaLogErrorFormatacao", "0");
    const std::string log = std::regex_replace(LerArquivo("error_vedidirir.log"),
                                               std::regex("\\d\\d/\\d\\d/\\d{4} às \\d\\d:\\d\\d:\\d\\d = "), "");
    // All eight fields are listed, also the six the reply did not mention, which show their old 1.
    // Amounts have two decimals, a decimal comma and a point for thousands: 1234,5 becomes
    // 1.234,50.
    EXPECT_EQ(log, "PrecoCategoriaConvencional: 89,90%\n"
                   "PrecoCategoriaExecutivo: 1,00%\n"
                   "PrecoCategoriaLeito: 1,00%\n"
                   "PrecoCategoriaLeitoConjugado: 1,00%\n"
                   "PrecoCategoriaEspacoMulher: 1,00%\n"
                   "PrecoCategoriaConfort: 1,00%\n"
                   "PrecoCategoriaPanoramico: 1.234,50%\n"
                   "PrecoCategoriaEconomico: 1,00%\n");
}

TEST_F(VedidIrir, SixteenSessionsCallTheServiceAtOnce)
{
    // Each answer takes 300 ms: sixteen in a row would take 4.8 s.
    fake.Atrasar(300);
    fake.ResponderPrecos({{"Convencional", "99,99"}});
    constexpr int kSessoes = 16;
    const auto inicio = std::chrono::steady_clock::now();
    std::atomic<int> certos{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kSessoes; ++i)
        threads.emplace_back([&, i] {
            // Each thread opens its own session and uses its own module object; only the fake and
            // the counter are shared.
            SessaoDeTeste propria("vedidirir-" + std::to_string(i));
            TSMPrecificacaoVedidIrir m;
            auto pedido = Pedido(200, 20, 2);
            // A different fare for each session, 10 to 25, marks its request so that it can be
            // recognised at the fake.
            pedido->SetTarifaBase(C(10 + i));
            // An exception that left the thread function would end the whole process. Swallowed
            // here, it still shows, because the counter then stays below 16.
            try {
                m.BuscarRegraPrecificacaoVedidIrir(pedido);
                if (pedido->PrecoCategoriaConvencional() == C(99.99)) ++certos;
            } catch (...) {
            }
        });
    for (auto& t : threads) t.join();
    // Half of the 4800 ms that calls made one after the other would need, which leaves room for a
    // slow machine while still proving overlap.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(2400)); // side by side
    EXPECT_EQ(certos.load(), kSessoes);
    std::set<std::string> precos;
    for (const auto& p : fake.Pedidos()) precos.insert(p.Valor("baseTicketPrice"));
    // A fare sent twice in place of another would leave fewer than 16 distinct values in the set.
    EXPECT_EQ(precos.size(), static_cast<std::size_t>(kSessoes)); // one request per session, none mixed
}

} // namespace
