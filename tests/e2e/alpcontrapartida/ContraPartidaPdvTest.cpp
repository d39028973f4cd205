// The ALP counterpart, its receipt, the payment link (through the local fake) and the confirmation
// print served by korvane-servidor: a point of sale over TCP and a web client over REST, the packets
// decoded field by field. The world of tests/db/alpcontrapartida (ids 9980000-9980999).
#include "tests/db/alpcontrapartida/ContraPartidaFixture.h"
#include "tests/e2e/alp/ServidorAlp.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/fakes/FakeLinkPagamento.h"

#include <cstdlib>
#include <filesystem>
#include <ctime>
#include <string>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

// Deletes the row of that name before inserting, so one row is left whatever value the table held
// before.
void Parametro(const std::string& nome, const std::string& valor)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = '" + nome + "'; INSERT INTO Parametro (Nome, Valor) VALUES ('" + nome +
            "', '" + valor + "')");
}

// The server and the fake payment service live for the whole suite, while rows, parameters and
// recorded requests are set anew before each test.
class ContraPartidaPdv : public alpe2e::ServidorAlp {
protected:
    // Hides the base class's function of the same name, and GoogleTest calls just this one, so the
    // server starts only because the base version is called here. It comes last so that the server
    // starts with the zone set and the fake in place.
    static void SetUpTestSuite()
    {
        // POSIX counts hours west of UTC as positive, so this is a zone named -03, three hours
        // behind UTC, with no daylight saving.
        setenv("TZ", "<-03>3", 1); // the server reads the service dates in this zone too
        // Makes this process's own C library take up the new zone.
        tzset();
        link_ = new fakes::FakeLinkPagamento;
        alpe2e::ServidorAlp::SetUpTestSuite();
    }
    // Reverse order of the setup: the server goes first, so the fake is still there for as long as
    // the server may call it.
    static void TearDownTestSuite()
    {
        alpe2e::ServidorAlp::TearDownTestSuite();
        delete link_;
    }
    void SetUp() override
    {
        // Clearing before inserting lets the fixed ids go in even when an aborted run left its
        // rows behind.
        ExecRaw(contrapartida::kLimpar + contrapartida::kMundo);
        // Sends the server's payment calls to the local fake.
        Parametro("PagamentoPorLinkURL", link_->UrlBase());
        Parametro("TokenLinkPagamentoKorvanePDV",
                  std::string(fakes::FakeLinkPagamento::kCabecalho) + "|" + fakes::FakeLinkPagamento::kValor);
        // Minutes: the request carries them as "30m", and a link created at 14:07:09 expires at
        // 14:37:09.
        Parametro("TempoExpiracaoLinkPagamento", "30");
        // With the next parameter this sets the instalments offered: 45.50 in parts of at least 10
        // allows 4, below the maximum of 6, hence [1, 2, 3, 4] in the expected request.
        Parametro("ValorParcelaMinimaTEF", "10");
        Parametro("QtdParcelaMaximaTEF", "6");
        link_->Limpar();
    }
    void TearDown() override { ExecRaw(contrapartida::kLimpar); }

    // Gives "counterparts|card transactions" of one ALP. Both are counts, so an ALP without rows
    // reads "0|0".
    static std::string Contrapartidas(int alp)
    {
        return ScalarRaw("SELECT CONCAT(COUNT(*), '|', (SELECT COUNT(*) FROM VendaTransacaoCartao WHERE ALP_Id = " +
                         std::to_string(alp) + ")) FROM ALPContraPartida WHERE ALP_Id = " + std::to_string(alp));
    }
    // Shared by the TCP and REST answers, which must carry the same link. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    static void ConferirLink(const data::TClientDataSet& cds)
    {
        ASSERT_EQ(cds.RecordCount(), 1);
        // Name, type, size and text of each field. The phone is sent as "(31) 99999-0000" and
        // comes back as digits only.
        const e2e::CampoEsperado campos[] = {
            {"ALP_Id", data::ftInteger, 0, "9980001"},
            {"LinkCurto", data::ftMemo, 0, "https://lk.test/c/9980001"},
            {"Link", data::ftMemo, 0, "https://pagamento.test/link/9980001"},
            {"ClienteId", data::ftInteger, 0, "9980002"},
            {"ClienteCelular", data::ftString, 14, "31999990000"},
            {"ClienteEmail", data::ftString, 30, "bruno@exemplo.test"},
            {"DataHoraCriacao", data::ftDateTime, 0, "05/03/2026 14:07:09"},
            {"DataHoraExpiracao", data::ftDateTime, 0, "05/03/2026 14:37:09"},
            {"CodigoEstabelecimento", data::ftString, 50, "EST-0002"},
        };
        e2e::ConferirCampos(cds, campos);
    }

    static inline fakes::FakeLinkPagamento* link_ = nullptr;
};

} // namespace

TEST_F(ContraPartidaPdv, CounterpartAndReceiptOverTcpAndRest)
{
    auto pdv = Pdv();
    // A pending ALP is refused as the client reads it; the closed one once, asked twice.
    bj::value r = pdv->Execute("TSMAlp.GerarContraPartida",
                               {9980002, 9980001, 9980001, 9980001, true, "2026-03-05 10:00:00.000", nullptr});
    EXPECT_EQ(bj::serialize(r), R"({"error":"Existem itinerários pendentes nesta ALP."})");
    // The repeat must also answer with a result, yet add no second counterpart or card
    // transaction.
    for (int i = 0; i < 2; ++i) {
        r = pdv->Execute("TSMAlp.GerarContraPartida",
                         {9980001, 9980001, 9980001, 9980001, true, "2026-03-05 10:00:00.000", nullptr});
        ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    }
    EXPECT_EQ(Contrapartidas(9980001), "1|1");
    // The refused call left nothing behind.
    EXPECT_EQ(Contrapartidas(9980002), "0|0");

    auto recibo = Pacote(pdv->Execute("TSMAlp.ReciboContraPartida", {9980001}));
    ASSERT_EQ(recibo->RecordCount(), 1);
    EXPECT_EQ(recibo->FieldByName("Numero").AsString(), "0000000501");
    EXPECT_EQ(recibo->FieldByName("AgenciaEmitente").AsString(), "9981 - Centro CP");
    EXPECT_EQ(recibo->FieldByName("Bilhete").AsString(), "0009980001");
    EXPECT_EQ(recibo->FieldByName("TotalGeral").AsCurrency(), rtl::Currency(85));

    // The web client: another ALP closed, its receipt the same over REST.
    auto g = Post("TSMAlp", "GerarContraPartida", {9980003, 9980001, 9980001, 9980001, true, "2026-03-05 10:00:00.000", nullptr});
    ASSERT_EQ(g.Status, 200) << g.Body;
    // This ALP gets its counterpart but no card transaction, unlike 9980001.
    EXPECT_EQ(Contrapartidas(9980003), "1|0");
    auto rest = Get("TSMAlp/ReciboContraPartida/9980001");
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    auto recibo2 = Pacote(bj::parse(rest.Body));
    EXPECT_EQ(recibo2->RecordCount(), 1);
    // Compares field names and their order, not the values.
    EXPECT_EQ(Campos(*recibo2), Campos(*recibo));
}

TEST_F(ContraPartidaPdv, PaymentLinkOverTcpAndRest)
{
    auto pdv = Pdv();
    bj::value r = pdv->Execute("TSMAlp.GerarLinkDePagamento",
                               {9980001, 9980002, "Televenda", "(31) 99999-0000", "bruno@exemplo.test", 45.5});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    ConferirLink(*Pacote(r));
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(link_->Pedidos().size(), 1u);
    EXPECT_EQ(link_->Pedidos()[0].Corpo, "{\"geral\":{\"token_validade\":\"30m\",\"tipo_alp\":\"Televenda\",\"parcelamento\":"
                                         "[1, 2, 3, 4]},\"pessoa\":{\"id\":9980002},\"cartao\":{\"valor\":45.50,\"parcelas\":1}}");
    // Stored twice: one row, listed over REST.
    for (int i = 0; i < 2; ++i) pdv->Execute("TSMAlp.GravarAlpPagamentoLink", {Resultado(r)});
    // The same packet was sent twice and its answers were not checked, so this count is what shows
    // that the second call added no row.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlpPagamentoLink WHERE Alp_Id = 9980001"), "1");
    auto lista = Get("TSMAlp/CarregarAlpPagamentoLink/9980001/true");
    ASSERT_EQ(lista.Status, 200) << lista.Body;
    EXPECT_EQ(Pacote(bj::parse(lista.Body))->RecordCount(), 1);

    // The arguments travel in the path, so the space and the @ are percent-encoded.
    auto web = Get("TSMAlp/GerarLinkDePagamento/9980001/9980002/Televenda/(31)%2099999-0000/bruno%40exemplo.test/45.5");
    ASSERT_EQ(web.Status, 200) << web.Body;
    ConferirLink(*Pacote(bj::parse(web.Body)));

    link_->DefinirModo(fakes::FakeLinkPagamento::Modo::Vazio500);
    r = pdv->Execute("TSMAlp.GerarLinkDePagamento", {9980001, 9980002, "Televenda", "", "", 45.5});
    // In the raw string \r\n are JSON escapes: the message itself ends in a line break.
    EXPECT_EQ(bj::serialize(r), R"({"error":"Erro ao gerar o link de pagamento.\r\n"})");
    // The fake outlives this test, so the failure mode must not stay on for the next one.
    link_->DefinirModo(fakes::FakeLinkPagamento::Modo::Sucesso);
}

TEST_F(ContraPartidaPdv, ConfirmationPrintOverTcpAndRest)
{
    auto pdv = Pdv();
    auto tcp = Pacote(pdv->Execute("TSMAlp.ImprimirConfirmacaoAlp", {9980001}));
    ASSERT_EQ(tcp->RecordCount(), 1);
    // The loop below compares text and type only; the sizes given here are not checked.
    const e2e::CampoEsperado inicio[] = {
        {"Idoso", data::ftString, 3, "NÃO"},
        {"Numero", data::ftString, 10, "0000000501"},
        {"AgenciaEmitente_Nome", data::ftString, 0, "9981 - Centro CP"},
    };
    for (const auto& c : inicio) {
        EXPECT_EQ(tcp->FieldByName(c.nome).AsString(), c.valor) << c.nome;
        EXPECT_EQ(tcp->FieldByName(c.nome).DataType(), c.tipo) << c.nome;
    }
    EXPECT_EQ(tcp->FieldByName("TotalPassagemGeral").AsCurrency(), rtl::Currency(55));
    EXPECT_EQ(tcp->FieldByName("TotalGeral").AsCurrency(), rtl::Currency(87));
    // A single space is expected here, not an empty text.
    EXPECT_EQ(tcp->FieldByName("P1").AsString(), " ");
    EXPECT_EQ(tcp->FieldByName("P51").AsString(), " ");
    auto rest = Get("TSMAlp/ImprimirConfirmacaoAlp/9980001");
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    auto web = Pacote(bj::parse(rest.Body));
    EXPECT_EQ(Campos(*web), Campos(*tcp));
    EXPECT_EQ(web->FieldByName("Cliente_Nome").AsString(), "Bruno Lima");
}

// The phone-sale e-mail asked over TCP and REST: one outbox row each, the page composed in the server's
// home from its templates.
TEST_F(ContraPartidaPdv, PhoneSaleEmailOverTcpAndRest)
{
    namespace fs = std::filesystem;
    // The server is already running, so the templates must be in its home before the first e-mail
    // call.
    const fs::path destino = fs::path(servidor_->Home.Path()) / "EmailAlp";
    fs::create_directories(destino);
    for (const auto& e : fs::directory_iterator(fs::path(KORVANE_SOURCE_DIR) / "modules" / "alp" / "email"))
        fs::copy_file(e.path(), destino / e.path().filename(), fs::copy_options::overwrite_existing);
    // The address is stored in mixed case to show that the outbox row gets it in lower case.
    ExecRaw("DELETE FROM EnviarEmail WHERE Remetente = 'alp@empresa.test'; UPDATE Pessoa SET eMail = 'Bruno@Exemplo.test'"
            " WHERE Id = 9980002");
    // This sender also marks the test's rows: the count and both deletes select by it.
    Parametro("EmailAlpRemetente", "alp@empresa.test");

    auto pdv = Pdv();
    bj::value r = pdv->Execute("TSMAlp.EnviarEmailClienteTelevenda", {9980001});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    auto web = Get("TSMAlp/EnviarEmailClienteTelevenda/9980001");
    ASSERT_EQ(web.Status, 200) << web.Body;
    // The last column is 1 when the page contains the sale number. The two rows are identical, one
    // per transport, so their order does not matter.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Destinatario, '|', Assunto, '|', TipoMensagem, '|',"
                        " LOCATE('TELEVENDA: 501', Mensagem) > 0) SEPARATOR ';') FROM EnviarEmail WHERE Remetente = 'alp@empresa.test'"),
              "bruno@exemplo.test|Compra via televenda nº 501|html|1;bruno@exemplo.test|Compra via televenda nº 501|html|1");
    // Not reached if an ASSERT above fails, which is why the same delete also runs at the start.
    ExecRaw("DELETE FROM EnviarEmail WHERE Remetente = 'alp@empresa.test'");
}
