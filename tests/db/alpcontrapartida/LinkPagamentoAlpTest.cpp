// The ALP's payment link through the payment-link fake: the request (address, header, exact body with
// its instalments), the packet, the service's refusals (logged without the header's value), a null
// "retorno", a zero minimum instalment; the stored links once each, and their listing.
#include "tests/db/alpcontrapartida/ContraPartidaFixture.h"

#include "modules/pagamento/uSMPagamento.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/fakes/FakeLinkPagamento.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace contrapartida;
using fakes::FakeLinkPagamento;

// Deleting before inserting leaves one row under the name, so a test can call this again to
// override a value SetUp wrote.
void Parametro(const std::string& nome, const std::string& valor)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = '" + nome + "'; INSERT INTO Parametro (Nome, Valor) VALUES ('" + nome +
            "', '" + valor + "')");
}

// Binary mode keeps the "\r\n" of the logged message as written. A missing file gives an empty
// string, so a check that something is absent from the log means little unless another check first
// finds text in it.
std::string LogLink()
{
    std::ifstream in(korvane::test::HomeDeTeste() + "log/LinkPagamento.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// SetUp points the service address at the fake and writes valid settings; a test then calls Gerar
// and checks the request the fake recorded, the returned packet or the error text.
// GerarLinkDePagamento only returns the packet, and GravarAlpPagamentoLink stores it as a separate
// step.
class LinkAlp : public AlpDbTeste {
protected:
    LinkAlp() : AlpDbTeste(kLimpar, kMundo) {}
    static void SetUpTestSuite()
    {
        // POSIX counts the offset westwards, so this is UTC-3 without daylight saving. It keeps
        // the local times expected below independent of the host's zone, and tzset makes the C
        // library take it up.
        setenv("TZ", "<-03>3", 1);
        tzset();
        TSMPagamento::DefinirServicosExternos(3000);
    }
    // The value is static and outlives this suite, so it is set to 60000 for the suites that run
    // afterwards in the same process.
    static void TearDownTestSuite() { TSMPagamento::DefinirServicosExternos(60000); }
    void SetUp() override
    {
        AlpDbTeste::SetUp();
        // The fake is a member and so is new for each test; its address has to be written again
        // every time.
        Parametro("PagamentoPorLinkURL", link.UrlBase());
        // One parameter holds both the header's name and its value, split at the "|".
        Parametro("TokenLinkPagamentoKorvanePDV", std::string(FakeLinkPagamento::kCabecalho) + "|" + FakeLinkPagamento::kValor);
        Parametro("TempoExpiracaoLinkPagamento", "45");
        Parametro("ValorParcelaMinimaTEF", "30");
        Parametro("QtdParcelaMaximaTEF", "6");
        std::error_code ec;
        // Old log text would satisfy or break the log checks of the current test. The error_code
        // overload keeps a failed removal from throwing.
        std::filesystem::remove_all(korvane::test::HomeDeTeste() + "log", ec);
    }
    rtl::Variant Gerar(rtl::Currency total, const std::string& tipo = "Televenda")
    {
        return alp.GerarLinkDePagamento(9980001, 9980002, tipo, "(31) 99999-0000", "bruno@exemplo.test", total);
    }

    FakeLinkPagamento link;
};

TEST_F(LinkAlp, RequestAndPacket)
{
    const rtl::Variant pacote = Gerar(rtl::Currency(300), "Internet");
    const auto pedidos = link.Pedidos();
    // An ASSERT, since the lines below index the first request.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Metodo, "POST");
    EXPECT_EQ(pedidos[0].Alvo, "/zgv/pagamento/link/9980001");
    EXPECT_EQ(pedidos[0].Cabecalho(FakeLinkPagamento::kCabecalho), FakeLinkPagamento::kValor);
    EXPECT_EQ(pedidos[0].Cabecalho("Content-Type"), "application/json; charset=UTF-8");
    EXPECT_EQ(pedidos[0].Cabecalho("User-Agent"), "");
    // Ten minimums with a cap of 6.
    EXPECT_EQ(pedidos[0].Corpo, "{\"geral\":{\"token_validade\":\"45m\",\"tipo_alp\":\"Internet\",\"parcelamento\":"
                                "[1, 2, 3, 4, 5, 6]},\"pessoa\":{\"id\":9980002},\"cartao\":{\"valor\":300.00,\"parcelas\":1}}");

    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    // Names and order of the columns are both compared.
    EXPECT_EQ(Campos(cds), V({"ALP_Id", "LinkCurto", "Link", "ClienteId", "ClienteCelular", "ClienteEmail",
                              "DataHoraCriacao", "DataHoraExpiracao", "CodigoEstabelecimento"}));
    EXPECT_EQ(cds.FieldByName("LinkCurto").DataType(), data::ftMemo);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("ALP_Id").AsInteger(), 9980001);
    EXPECT_EQ(cds.FieldByName("LinkCurto").AsString(), "https://lk.test/c/9980001");
    EXPECT_EQ(cds.FieldByName("Link").AsString(), "https://pagamento.test/link/9980001");
    EXPECT_EQ(cds.FieldByName("ClienteId").AsInteger(), 9980002);
    // The packet keeps only the digits of "(31) 99999-0000".
    EXPECT_EQ(cds.FieldByName("ClienteCelular").AsString(), "31999990000");
    EXPECT_EQ(cds.FieldByName("ClienteEmail").AsString(), "bruno@exemplo.test");
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", cds.FieldByName("DataHoraCriacao").AsDateTime()),
              "05/03/2026 14:07:09");
    EXPECT_EQ(cds.FieldByName("CodigoEstabelecimento").AsString(), "EST-0002");
    // Generating a link writes no row.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlpPagamentoLink WHERE Alp_Id = 9980001"), "0");
}

TEST_F(LinkAlp, Instalments)
{
    // The count is the total divided by the minimum of 30, rounded down and held between 1 and 6:
    // 59.99 gives 1, 60 gives 2, 150 gives 5, and 9999 gives 333, cut to 6. A total of 0 still
    // offers one instalment.
    const std::pair<double, const char*> casos[] = {{10, "[1]"}, {0, "[1]"}, {59.99, "[1]"}, {60, "[1, 2]"},
                                                   {150, "[1, 2, 3, 4, 5]"}, {9999, "[1, 2, 3, 4, 5, 6]"}};
    for (const auto& [total, parcelas] : casos) {
        // Clearing the recorded requests makes at(0) the request of this case and not of the first
        // one.
        link.Limpar();
        Gerar(rtl::Currency(total));
        const std::string corpo = link.Pedidos().at(0).Corpo;
        EXPECT_NE(corpo.find(std::string("\"parcelamento\":") + parcelas + "}"), std::string::npos) << total << corpo;
    }
}

TEST_F(LinkAlp, RefusalsAndEmptyAnswers)
{
    link.DefinirModo(FakeLinkPagamento::Modo::Mensagem400);
    link.DefinirMensagem("cliente sem cadastro");
    const std::string esperado = "Erro ao gerar o link de pagamento.\r\n{\"mensagem\":\"cliente sem cadastro\"}";
    EXPECT_EQ(Mensagem([&] { Gerar(rtl::Currency(100)); }), esperado);
    const std::string log = LogLink();
    // The log must hold the full error, answer body included, which also proves the file was read
    // before the next line looks for the header's value in it.
    EXPECT_NE(log.find(esperado), std::string::npos) << log;
    EXPECT_EQ(log.find(FakeLinkPagamento::kValor), std::string::npos);

    // An answer with a null "retorno" or without one is no error: the packet comes back with its
    // nine columns and no rows, so callers can still open it.
    for (const auto modo : {FakeLinkPagamento::Modo::RetornoNulo, FakeLinkPagamento::Modo::SemRetorno}) {
        link.DefinirModo(modo);
        rtl::Variant pacote;
        EXPECT_EQ(Mensagem([&] { pacote = Gerar(rtl::Currency(100)); }), "(sem erro)");
        data::TClientDataSet cds;
        cds.SetData(pacote.AsBytes());
        EXPECT_EQ(cds.RecordCount(), 0);
        EXPECT_EQ(cds.FieldCount(), 9);
    }
}

TEST_F(LinkAlp, BadSettingsSendNothing)
{
    const std::string semToken = "Falha ao carregar parametro!\rParametro TokenLinkPagamentoKorvanePDV não informado!";
    // A token without the "|" and one with an empty header name are both reported as a missing
    // token.
    const std::tuple<const char*, const char*, std::string> casos[] = {
        {"ValorParcelaMinimaTEF", "0", "Falha ao carregar parametro!\rParametro ValorParcelaMinimaTEF deve ser maior que zero!"},
        {"TokenLinkPagamentoKorvanePDV", "X-Link-Chave", semToken},
        {"TokenLinkPagamentoKorvanePDV", "|segredo", semToken},
    };
    for (const auto& [nome, valor, erro] : casos) {
        // Restores the valid settings, so that each case has a single bad value and its error
        // cannot come from the case before.
        SetUp();
        Parametro(nome, valor);
        EXPECT_EQ(Mensagem([&] { Gerar(rtl::Currency(100)); }), erro) << nome << valor;
    }
    // The fake lives through the whole loop, so this covers all three cases.
    EXPECT_TRUE(link.Pedidos().empty());
}

TEST_F(LinkAlp, StoredOnceAndListed)
{
    const rtl::Variant pacote = Gerar(rtl::Currency(100));
    // Storing the same packet twice must leave one row.
    alp.GravarAlpPagamentoLink(pacote);
    alp.GravarAlpPagamentoLink(pacote);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(LinkCurto, '|', Link, '|', CodigoEstabelecimento, '|', DataHoraCriacao)"
                        " FROM AlpPagamentoLink WHERE Alp_Id = 9980001"),
              V({"https://lk.test/c/9980001|https://pagamento.test/link/9980001|EST-0002|2026-03-05 14:07:09"}));

    // The fake's link expired in 2026-03; another one expires tomorrow.
    ExecRaw("INSERT INTO AlpPagamentoLink (Alp_Id, LinkCurto, DataHoraExpiracao) VALUES"
            " (9980001, 'https://lk.test/c/novo', NOW() + INTERVAL 1 DAY)");
    // With true the listing includes expired links, with false only those still valid. The second
    // link was inserted without customer data and still lists the customer, so those columns do
    // not come from the link's row.
    auto linhas = [&](bool expirados) {
        data::TClientDataSet cds;
        cds.SetData(alp.CarregarAlpPagamentoLink(9980001, expirados).AsBytes());
        V v;
        for (cds.First(); !cds.Eof(); cds.Next())
            v.push_back(cds.FieldByName("LinkCurto").AsString() + "|" + cds.FieldByName("ClienteId").AsString() + "|" +
                        cds.FieldByName("ClienteCelular").AsString() + "|" + cds.FieldByName("ClienteEmail").AsString());
        return v;
    };
    // The database's clock is asked, not the test's, because the stored expiry is compared here
    // with NOW(). The fake's link runs out at 14:37:09, 30 minutes after its creation; before that
    // moment both links are expected.
    const bool passado = ScalarRaw("SELECT NOW() > '2026-03-05 14:37:09'") == "1";
    const V todos = {"https://lk.test/c/9980001|9980002|(31) 99999-0000|bruno@exemplo.test",
                     "https://lk.test/c/novo|9980002|(31) 99999-0000|bruno@exemplo.test"};
    EXPECT_EQ(linhas(true), todos);
    EXPECT_EQ(linhas(false), passado ? V({todos[1]}) : todos);
}

} // namespace
