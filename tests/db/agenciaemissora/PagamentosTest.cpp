// A pending cheque completed; the pending payments of internet sales; and the confirmation of an
// internet payment from the status the sales API (its local fake) reports: each kind of answer, the
// request sent, the log line of a failure without the token, and a sale confirmed only when approved.
#include "tests/db/agenciaemissora/AgenciaEmissoraMundo.h"

#include "common/uTipo/Pagamento.h"
#include "platform/rtl/DateTime.h"
#include "tests/fakes/FakeApiVendas.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/support/LinhasDoPacote.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace agenciaemissora;
using fakes::FakeApiVendas;
using fakes::RespostaHttp;

namespace {

const char* const kToken = "4e07408562bedb8b60ce05c1decfe3ad16b72230967de01f640b7e4729b49fce";

void DefinirParametro(const std::string& nome, const std::string& valor)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = " + korvane::test::QuotedRaw(nome) +
            "; INSERT INTO Parametro (Nome, Valor) VALUES (" + korvane::test::QuotedRaw(nome) + ", " +
            korvane::test::QuotedRaw(valor) + ")");
}

std::string LogConfirmarVendaWeb()
{
    std::ifstream in(korvane::test::HomeDeTeste() + "log/ConfirmarVendaWeb.txt", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class Pagamentos : public AgenciaEmissoraDb {
protected:
    static void SetUpTestSuite() { TSMVendas::DefinirRequisicaoPagamentoInternet(2000, 400, ""); }
    static void TearDownTestSuite()
    {
        TSMVendas::DefinirRequisicaoPagamentoInternet(60000, 60000, "");
        ExecRaw("DELETE FROM Parametro WHERE Nome IN ('APIv4URL', 'APIv4Authorization')");
    }
    void SetUp() override
    {
        AgenciaEmissoraDb::SetUp();
        // Sale 9920001 unconfirmed, its payment 9920001 the one asked about.
        ExecRaw("UPDATE Venda SET Confirmada = 0 WHERE Id = 9920001");
        DefinirParametro("APIv4URL", api.UrlBase(true));
        DefinirParametro("APIv4Authorization", kToken);
        std::error_code ec;
        std::filesystem::remove(korvane::test::HomeDeTeste() + "log/ConfirmarVendaWeb.txt", ec);
    }
    std::string Confirmada() { return ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9920001"); }

    FakeApiVendas api;
};

} // namespace

// Only the drawer's data are written; the number, registration time and value stay; an id that names no
// cheque changes nothing and still answers true.
TEST_F(Pagamentos, PendingChequeIsCompleted)
{
    ExecRaw("INSERT INTO Cheque (Id, DataHoraRegistro, Valor, NumeroCheque) VALUES"
            " (9920001, '2027-03-01 09:00:00', 120, '000123'), (9920002, '2027-03-01 09:05:00', 80, '000124')");
    auto dados = std::make_shared<TCheque>();
    dados->Id = 9920001;
    dados->PlanoAcerto_Id = 77;
    dados->Venda_Id = 9920001;
    dados->Empresa_Id = 9920009;
    dados->Pessoa_Id = 9920801;
    dados->Banco_Id = 341;
    dados->DataHoraRegistro = rtl::EncodeDate(2030, 1, 1);
    dados->DataHoraPreDatado = rtl::EncodeDate(2027, 4, 15);
    dados->Agencia = "0123";
    dados->Conta = "45678-9";
    dados->NumeroCheque = "999999";
    dados->Observacao = "pré-datado para abril";
    bool ok = false;
    EXPECT_EQ(Mensagem([&] { ok = vendas.ConfirmarChequePendente(dados); }), "(sem erro)");
    EXPECT_TRUE(ok);
    const std::string colunas = "SELECT CONCAT_WS('|', Id, Empresa_Id, Banco_Id, Pessoa_Id, Agencia, Conta, DataPredatado,"
                                " Observacao, NumeroCheque, DataHoraRegistro, Valor) FROM Cheque WHERE Id" + kFaixa + " ORDER BY Id";
    EXPECT_EQ(ColumnRaw(colunas), (V{"9920001|9920009|341|9920801|0123|45678-9|2027-04-15 00:00:00|pré-datado para abril|"
                                     "000123|2027-03-01 09:00:00|120.0000",
                                     "9920002|000124|2027-03-01 09:05:00|80.0000"}));
    dados->Id = 9929999;
    EXPECT_EQ(Mensagem([&] { ok = vendas.ConfirmarChequePendente(dados); }), "(sem erro)");
    EXPECT_TRUE(ok);
    EXPECT_EQ(ColumnRaw(colunas).size(), 2u);
    EXPECT_EQ(Mensagem([&] { vendas.ConfirmarChequePendente(nullptr); }), "Parâmetro não informado: Dados");
}

// Payments of internet sales with a customer whose tickets were sold in the period, newest sale first,
// one row per payment and situation that says nothing yet; an approved, confirmed or authorised payment
// is left out even beside a pending situation.
TEST_F(Pagamentos, PendingInternetPaymentsList)
{
    ExecRaw("INSERT INTO Pessoa (Id, Nome) VALUES (9920801, 'Ana Internet'), (9920802, 'Loja Internet Ltda');"
            " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9920801, '529.982.247-25');"
            " INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (9920802, '11.222.333/0001-81');" +
            Bilhete{9920201, "BPE", "9921", "15", "2027-03-05 08:00:00"}.Sql() +
            Bilhete{9920202, "ECF", "9921", "15", "2027-03-06 23:59:00"}.Sql() +
            Bilhete{9920203, "BPE", "9921", "15", "2027-03-07 00:00:01"}.Sql() + // after the period
            Bilhete{9920204, "BPE", "9921", "01", "2027-03-05 08:00:00"}.Sql() + // not an internet ticket
            Bilhete{9920205, "BPE", "9921", "15", "2027-03-05 09:00:00"}.Sql() + // a sale without customer
            " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada, Pessoa_Id_Cliente, DataOperacao) VALUES"
            "  (9920201, 9920001, 0, 9920801, '2027-03-05'), (9920202, 9920001, 0, 9920802, '2027-03-06'),"
            "  (9920203, 9920001, 0, 9920801, '2027-03-07'), (9920204, 9920001, 0, 9920801, '2027-03-05'),"
            "  (9920205, 9920001, 0, NULL, '2027-03-05');"
            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9920201, 9920201, 9920201),"
            "  (9920203, 9920203, 9920203), (9920204, 9920204, 9920204), (9920205, 9920205, 9920205);"
            " INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (9920202, 9920202, 9920202);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, DataHoraRegistro) VALUES"
            "  (9920211, 9920201, 'PIX', 100, '2027-03-05 08:01:00'), (9920212, 9920201, 'PIX', 20, '2027-03-05 08:02:00'),"
            "  (9920213, 9920201, 'Cartão de crédito', 30, '2027-03-05 08:03:00'),"
            "  (9920214, 9920201, 'PIX', 5, '2027-03-05 08:04:00'),"
            "  (9920221, 9920202, 'PIX', 55.5, '2027-03-06 23:59:30'), (9920231, 9920203, 'PIX', 1, '2027-03-07 00:01:00'),"
            "  (9920241, 9920204, 'PIX', 1, '2027-03-05 08:01:00'), (9920251, 9920205, 'PIX', 1, '2027-03-05 09:01:00');"
            " INSERT INTO VendaPagamentoSituacao (VendaPagamento_Id, Situacao) VALUES"
            "  (9920212, 'Pendente'), (9920212, ''), (9920213, 'Pendente'), (9920213, 'Aprovado'), (9920214, 'Cancelado'),"
            "  (9920221, 'Pendente'), (9920221, 'Pendente')");
    const V todos{"9920202|06/03/2027|Loja Internet Ltda|11.222.333/0001-81|9920221|PIX|55,5|06/03/2027 23:59:30|Pendente",
                  "9920201|05/03/2027|Ana Internet|529.982.247-25|9920211|PIX|100|05/03/2027 08:01:00|",
                  "9920201|05/03/2027|Ana Internet|529.982.247-25|9920212|PIX|20|05/03/2027 08:02:00|",
                  "9920201|05/03/2027|Ana Internet|529.982.247-25|9920212|PIX|20|05/03/2027 08:02:00|Pendente"};
    const auto linhas = [&](int cliente) {
        return korvane::test::LinhasDoPacote(
            vendas.ConsultarPagamentoPendenteInternet(cliente, rtl::EncodeDate(2027, 3, 5), rtl::EncodeDate(2027, 3, 6))
                .AsBytes());
    };
    EXPECT_EQ(linhas(0), todos);
    EXPECT_EQ(linhas(9920802), V{todos[0]});
    EXPECT_TRUE(linhas(9920803).empty());
    // A payment without situation comes with a NULL one.
    data::TClientDataSet cds;
    cds.SetData(vendas.ConsultarPagamentoPendenteInternet(9920801, rtl::EncodeDate(2027, 3, 5), rtl::EncodeDate(2027, 3, 5))
                    .AsBytes());
    ASSERT_EQ(cds.RecordCount(), 3);
    EXPECT_TRUE(cds.FieldByName("Situacao").IsNull());
}

// What the API answers, case by case: the last element's third member decides; approval confirms the
// sale and answers true; any other status answers false and changes nothing; failed requests answer
// false with their line in the log; a reply that is not JSON raises.
TEST_F(Pagamentos, ApiAnswersDecideTheConfirmation)
{
    struct Caso {
        const char* nome;
        RespostaHttp resposta;
        std::string mensagem;
        bool resultado;
        std::string confirmada;
        std::string log; // the start of the log line after the time stamp, "" for none
    };
    RespostaHttp lenta = FakeApiVendas::StatusPagamento({"Aprovado"});
    lenta.AtrasoMs = 1500;
    RespostaHttp texto = RespostaHttp::Json("<html>manutenção</html>");
    texto.ContentType = "text/html";
    const Caso casos[] = {
        {"approved last", FakeApiVendas::StatusPagamento({"Pendente", "Aprovado"}), "(sem erro)", true, "1", ""},
        {"confirmed in lower case", FakeApiVendas::StatusPagamento({"Pendente", "confirmado"}), "(sem erro)", true, "1", ""},
        {"pending after an approval", FakeApiVendas::StatusPagamento({"Aprovado", "Pendente"}), "(sem erro)", false, "0", ""},
        {"no statuses", FakeApiVendas::StatusPagamento({}), "(sem erro)", false, "0", ""},
        {"last element without a third member",
         RespostaHttp::Json(R"({"statuses":[{"a":1,"b":2,"status":"Aprovado"},{"a":1,"status":"Aprovado"}]})"),
         "(sem erro)", false, "0", ""},
        {"HTTP 500", RespostaHttp::Json(R"({"message":"falha interna"})", 500), "(sem erro)", false, "0",
         "HTTP Error: 500 "},
        {"time-out", lenta, "(sem erro)", false, "0", "Error: [ERequisicaoRest] "},
        {"not JSON", texto, "Resposta da API não é um objeto JSON.", false, "0", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw("UPDATE Venda SET Confirmada = 0 WHERE Id = 9920001");
        std::error_code ec;
        std::filesystem::remove(korvane::test::HomeDeTeste() + "log/ConfirmarVendaWeb.txt", ec);
        api.RespostaStatusPagamento(c.resposta);
        bool r = !c.resultado;
        EXPECT_EQ(Mensagem([&] { r = vendas.ConfirmarPagamentoVendaInternet(9920001); }), c.mensagem);
        if (c.mensagem == "(sem erro)") EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(Confirmada(), c.confirmada);
        const std::string log = LogConfirmarVendaWeb();
        if (c.log.empty()) {
            EXPECT_TRUE(log.empty()) << log;
        } else {
            // "dd/mm/yyyy hh:nn:ss " then the line.
            ASSERT_GT(log.size(), 20u);
            EXPECT_EQ(log.substr(20, c.log.size()), c.log) << log;
            EXPECT_EQ(log.find(kToken), std::string::npos) << log;
        }
    }
    // Every request: the payment's path, the token unchanged, no user agent.
    const auto pedidos = api.Pedidos();
    ASSERT_FALSE(pedidos.empty());
    for (const auto& p : pedidos) {
        EXPECT_EQ(p.Metodo, "GET");
        EXPECT_EQ(p.Alvo, "/api/v4/sales/zgv/payment_status/9920001");
        EXPECT_EQ(p.Cabecalho("Authorization"), kToken);
        EXPECT_FALSE(p.TemCabecalho("User-Agent"));
    }
}

// An approved payment that names no payment row answers true and confirms nothing; a dead port is a
// socket error in the log; a blank address refuses before any request.
TEST_F(Pagamentos, UnknownPaymentDeadPortAndBlankAddress)
{
    api.RespostaStatusPagamento(FakeApiVendas::StatusPagamento({"Aprovado"}));
    EXPECT_TRUE(vendas.ConfirmarPagamentoVendaInternet(9929999));
    EXPECT_EQ(Confirmada(), "0");

    DefinirParametro("APIv4URL", "http://127.0.0.1:9/");
    EXPECT_FALSE(vendas.ConfirmarPagamentoVendaInternet(9920001));
    EXPECT_NE(LogConfirmarVendaWeb().find(" Socket Error: 111 "), std::string::npos) << LogConfirmarVendaWeb();

    const std::size_t antes = api.Pedidos().size();
    DefinirParametro("APIv4URL", "   ");
    EXPECT_EQ(Mensagem([&] { vendas.ConfirmarPagamentoVendaInternet(9920001); }),
              "Parâmetro não configurado para confirmar pagamento venda internet: APIv4URL");
    EXPECT_EQ(api.Pedidos().size(), antes);
    EXPECT_EQ(Confirmada(), "0");
}

// Over TLS the peer is verified: a server of an authority the client does not trust gets no request;
// trusted, the approval confirms the sale.
TEST_F(Pagamentos, TlsPeerIsVerified)
{
    const auto& cert = korvane::test::Certificados();
    FakeApiVendas seguro(fakes::TlsHttp{cert.servidor.certificado, cert.servidor.chave});
    seguro.RespostaStatusPagamento(FakeApiVendas::StatusPagamento({"Aprovado"}));
    DefinirParametro("APIv4URL", seguro.UrlBase(true, "localhost"));
    EXPECT_FALSE(vendas.ConfirmarPagamentoVendaInternet(9920001));
    EXPECT_TRUE(seguro.Pedidos().empty());
    EXPECT_EQ(Confirmada(), "0");
    TSMVendas::DefinirRequisicaoPagamentoInternet(2000, 400, cert.ca);
    const bool ok = vendas.ConfirmarPagamentoVendaInternet(9920001);
    TSMVendas::DefinirRequisicaoPagamentoInternet(2000, 400, "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(Confirmada(), "1");
    EXPECT_EQ(seguro.Pedidos().size(), 1u);
}
