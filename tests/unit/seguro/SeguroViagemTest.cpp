// The travel-insurance pieces that need no database: the operation identifier (version-7 UUID), the
// readable text of the insurer's error bodies with its field labels, the insurer HTTP log and the
// QR-code day log with the HTTP handlers' lines.
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "modules/vendas/SeguroViagem.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Makes one temporary folder per test program and registers it as the application folder. The
// static's initializer runs on the first call only, so later calls get the same path back without
// creating anything.
const std::string& Home()
{
    static const std::string home = [] {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // string that ends in them.
        std::string templ = (std::filesystem::temp_directory_path() / "korvane-seguro-XXXXXX").string();
        if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        SetPastaAplicacao(templ);
        // atexit takes a plain function pointer, so the handler cannot capture templ and reads
        // this static copy instead. The copy is built before the handler is registered, so it is
        // destroyed only after the handler has run.
        static const std::string feita = templ;
        std::atexit([] {
            std::error_code ec;
            // The error_code overload reports a failure instead of throwing; an exception leaving
            // an exit handler would terminate the program.
            std::filesystem::remove_all(feita, ec);
        });
        // The tests append relative names straight onto this value, so it has to end in a path
        // separator, which templ does not have.
        return PastaAplicacao();
    }();
    return home;
}

// Returns the whole file byte for byte; binary mode keeps line ends as written. A file that cannot
// be opened gives an empty string, so a log that was never written shows up as a failed comparison
// rather than an exception.
std::string Ler(const std::string& relativo)
{
    std::ifstream in(Home() + relativo, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A frozen time, 27/12/2026 08:05:09.042, which makes both the file names and the time stamps of
// the logs predictable.
rtl::TDateTime Relogio() { return rtl::EncodeDateTime(2026, 12, 27, 8, 5, 9, 42); }

// Each test starts with an empty application folder and the frozen clock, so a log file holds just
// the lines that test wrote.
class Logs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the contents go, because Home() creates the folder once and would not make it
        // again. The log tests end with a plain file standing where a log folder belongs, which
        // would spoil a repeated run.
        for (const auto& e : std::filesystem::directory_iterator(Home())) std::filesystem::remove_all(e.path());
        zulog::SetClock(&Relogio);
    }
    // Takes Relogio out again, so the frozen time does not reach tests that run later in the same
    // program.
    void TearDown() override { zulog::SetClock(nullptr); }
    TSMVendas vendas;
};

} // namespace

// Fixed random bytes show the exact layout first; then generated identifiers are checked for
// shape, uniqueness and a time prefix that matches the system clock.
TEST(UUIDv7, VersionVariantAndTimePrefix)
{
    // All-zero and all-one random bytes expose the bits the generator sets itself: whatever stays
    // the same under both does not come from the random part.
    const std::array<std::uint8_t, 16> zeros{}, uns = [] {
        std::array<std::uint8_t, 16> a{};
        a.fill(0xFF);
        return a;
    }();
    // 2026-12-27 08:05:09.042 UTC is 0x01a2b6883332 ms after the epoch.
    EXPECT_EQ(seguro::GerarUUIDv7(0x01A2B6883332ULL, zeros), "01a2b688-3332-7000-8000-000000000000");
    // With every random bit set, the third group is still 7fff, the version digit kept, and the
    // fourth is bfff: the variant holds its top two bits at 10, so 0xFF becomes 0xBF.
    EXPECT_EQ(seguro::GerarUUIDv7(0x01A2B6883332ULL, uns), "01a2b688-3332-7fff-bfff-ffffffffffff");

    std::set<std::string> vistos;
    for (int i = 0; i < 200; ++i) {
        const std::string a = seguro::GerarUUIDv7(), b = seguro::GerarUUIDv7();
        ASSERT_EQ(a.size(), 36u);
        // Index 14 follows eight digits, a hyphen, four digits and a hyphen, so it is the first
        // digit of the third group, the version.
        EXPECT_EQ(a[14], '7') << a;
        // Index 19 opens the fourth group. Its top two bits are 10, which leaves only 8, 9, a or b
        // as the digit.
        EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos) << a;
        EXPECT_EQ(a.find_first_not_of("0123456789abcdef-"), std::string::npos) << a;
        EXPECT_TRUE(vistos.insert(a).second) << a;
        // Made in the same millisecond, two identifiers share the 12 digits of the time.
        if (a.substr(0, 13) == b.substr(0, 13)) {
            EXPECT_NE(a.substr(14), b.substr(14));
        }
    }
    // Read before the identifier is made, so this is the lower bound for the time inside it.
    const auto ms = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::system_clock::now().time_since_epoch())
                                                   .count());
    const std::string agora = seguro::GerarUUIDv7();
    // Joins the 8 and 4 digits around the first hyphen into the 48-bit millisecond count:
    // 01a2b688-3332 reads as 0x01a2b6883332.
    const std::uint64_t lido = std::stoull(agora.substr(0, 8) + agora.substr(9, 4), nullptr, 16);
    EXPECT_GE(lido, ms);
    EXPECT_LE(lido, ms + 1000);
}

// A body either yields the heading with one line per message, or the unknown-error text alone; no
// case mixes the two.
TEST(ErroSeguradora, ReadableTextOfErrorBodies)
{
    TSMVendas vendas;
    const std::string desconhecido = "Ocorreu um erro desconhecido na validação dos dados.";
    const std::string cabecalho = "🚫 **ERRO DE VALIDAÇÃO:**\r\n";
    struct Caso {
        const char* nome;
        const char* corpo;
        std::string texto;
    };
    // Lines follow the order of the members in the body, not an alphabetical one, and the erros
    // inside data do not show when the top level has its own. One wrong element spoils the whole
    // body: ["A",3] gives the unknown-error text and the good message "A" is dropped.
    const Caso casos[] = {
        {"two CPF messages", R"({"erros":{"passengers.0.cpf":["CPF inválido","CPF obrigatório"]}})",
         cabecalho + "  - **Passageiro 1 - CPF:** CPF inválido\r\n  - **Passageiro 1 - CPF:** CPF obrigatório\r\n"},
        {"members in order, labels", R"({"erros":{"departure":["Data inválida"],"address.cep":["CEP inválido"],)"
                                     R"("arrival":["Antes da partida"],"passengers.0.email":["E-mail inválido"],"plan":["Plano inativo"]}})",
         cabecalho + "  - **Data de Partida:** Data inválida\r\n  - **CEP:** CEP inválido\r\n"
                     "  - **Data de Chegada:** Antes da partida\r\n"
                     "  - **Passageiro 1 - passengers.0.email:** E-mail inválido\r\n  - **plan:** Plano inativo\r\n"},
        {"inside data", R"({"data":{"erros":{"passengers.0.name":["Nome curto"]}}})",
         cabecalho + "  - **Passageiro 1 - Nome:** Nome curto\r\n"},
        {"top level wins over data", R"({"erros":{"arrival":["A"]},"data":{"erros":{"departure":["D"]}}})",
         cabecalho + "  - **Data de Chegada:** A\r\n"},
        {"plain text", "Internal Server Error", desconhecido},
        {"empty body", "", desconhecido},
        {"no erros", R"({"message":"falhou"})", desconhecido},
        {"data is an array", R"({"data":[{"erros":{"arrival":["A"]}}]})", desconhecido},
        {"empty erros", R"({"erros":{}})", desconhecido},
        {"empty message list", R"({"erros":{"arrival":[]}})", desconhecido},
        {"member not an array", R"({"erros":{"arrival":"A"}})", desconhecido},
        {"message not a text", R"({"erros":{"arrival":["A",3]}})", desconhecido},
    };
    for (const Caso& c : casos) EXPECT_EQ(vendas.ProcessarJsonErro(c.corpo), c.texto) << c.nome;
}

// A key starting with exactly passengers.0. gets the passenger prefix. What remains is looked up
// with case respected, and if it has no label the full original key is shown, as with
// passengers.0.phone. Another passenger index or a capital P at the start leaves the key
// unchanged.
TEST(ErroSeguradora, FieldLabels)
{
    TSMVendas vendas;
    const std::pair<const char*, const char*> casos[] = {
        {"passengers.0.doc_number", "Passageiro 1 - Número do Documento"},
        {"passengers.0.cpf", "Passageiro 1 - CPF"},
        {"passengers.0.name", "Passageiro 1 - Nome"},
        {"passengers.0.birthday", "Passageiro 1 - Data de Nascimento"},
        {"passengers.0.phone", "Passageiro 1 - passengers.0.phone"},
        // Every occurrence of the prefix goes, in any case, before the label is looked up.
        {"passengers.0.PASSENGERS.0.cpf", "Passageiro 1 - CPF"},
        {"passengers.0.CPF", "Passageiro 1 - passengers.0.CPF"},
        {"Passengers.0.cpf", "Passengers.0.cpf"},
        {"passengers.1.cpf", "passengers.1.cpf"},
        {"departure", "Data de Partida"},
        {"arrival", "Data de Chegada"},
        {"address.cep", "CEP"},
        {"address.city", "address.city"},
        {"", ""},
    };
    for (const auto& [chave, rotulo] : casos) EXPECT_EQ(vendas.ObterNomeAmigavelCampo(chave), rotulo) << chave;
}

TEST_F(Logs, InsurerHttpLogEntries)
{
    vendas.LogHTTP("REQUEST URL", "https://seguradora.test/api/setPassengers");
    vendas.LogHTTP("ERROR STATUS", "422 Unprocessable Entity");
    const std::string separador(52, '=');
    // Two calls append two entries to one file named after the clock's date. Each has a line of 52
    // equals signs, the stamp with milliseconds, the title in brackets, the text and a blank line.
    EXPECT_EQ(Ler("heroseguros/http_2026_12_27.txt"),
              separador + "\n27/12/2026 08:05:09.042\n[REQUEST URL]\nhttps://seguradora.test/api/setPassengers\n\n" +
                  separador + "\n27/12/2026 08:05:09.042\n[ERROR STATUS]\n422 Unprocessable Entity\n\n");
    // A log that cannot be written never fails: the folder's place is taken by a file.
    std::filesystem::remove_all(Home() + "heroseguros");
    // The temporary stream closes at the end of this statement, so the file is already in place
    // when LogHTTP needs a folder of that name.
    std::ofstream(Home() + "heroseguros") << "x";
    EXPECT_NO_THROW(vendas.LogHTTP("RESPONSE", "{}"));
}

TEST_F(Logs, QRCodeDayLogAndHandlerLines)
{
    seguro::TClienteHttp cliente{"https://vendas.test/api/v4/sales/zgv/insurance_auth_token", "GET", "/api/v4/sales",
                                 "vendas.test", "", "HTTP/1.1 200 OK"};
    vendas.GravarLog("Buscando QRCode");
    vendas.OnIdHTTPStatus(cliente, seguro::TIdStatus::hsResolving, "Resolving vendas.test");
    // The connected status is the one that also writes the request details and the response text
    // after its own line; the other two statuses write a single line each.
    vendas.OnIdHTTPStatus(cliente, seguro::TIdStatus::hsConnected, "Connected.");
    vendas.OnIdHTTPStatus(cliente, seguro::TIdStatus::ftpAborted, "Aborted");
    vendas.OnIdHTTPWork(cliente, seguro::TWorkMode::wmRead, 512);
    vendas.OnIdHTTPWork(cliente, seguro::TWorkMode::wmWrite, 0);
    std::string destino = "https://outro.test/";
    std::int32_t redirecoes = 1;
    bool tratado = true;
    std::string metodo = "GET";
    // All four values go in by reference. The handler has to leave them as they were, and it adds
    // no line to the day log.
    vendas.OnIdHTTPRedirect(cliente, destino, redirecoes, tratado, metodo);
    EXPECT_EQ(destino + std::to_string(redirecoes) + (tratado ? "S" : "N") + metodo, "https://outro.test/1SGET");

    const std::string p = "27/12/2026 às 08:05:09 = ";
    // The day log is named day-month-year with two digits each, and its stamps stop at the
    // seconds. An empty field still gets its line, as Request From does here.
    EXPECT_EQ(Ler("QRCode/27-12-26.txt"),
              p + "Buscando QRCode\n" + p + "Status: Resolvendo... - Resolving vendas.test\n" + p +
                  "Status: Conetado... - Connected.\n" + p +
                  "Request URL: https://vendas.test/api/v4/sales/zgv/insurance_auth_token\n" + p + "Request Method: GET\n" +
                  p + "Request Destination: /api/v4/sales\n" + p + "Request Host: vendas.test\n" + p + "Request From: \n" +
                  p + "Response Text: HTTP/1.1 200 OK\n" + p + "Status: Abortado... - Aborted\n" + p + "Work Read: 512\n" +
                  p + "Work Write: 0\n");

    // Unlike the insurer log, the day log lets its failure through.
    std::filesystem::remove_all(Home() + "QRCode");
    std::ofstream(Home() + "QRCode") << "x";
    EXPECT_ANY_THROW(vendas.GravarLog("x"));
}
