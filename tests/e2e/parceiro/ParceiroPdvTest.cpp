// Partner commissions and closings served by korvane-servidor: a point of sale processes a day's
// commissions over TCP and sends the packet back to be recorded; a web client opens a closing, records
// its days, carries an earlier balance and reads the boleto query over REST.
#include "common/uTipo/Pagamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "tests/db/movimento/CamposDoPacote.h"
#include "tests/db/parceiro/ParceiroDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;
using V = std::vector<std::string>;

namespace {

// The tables and the server are made once for the suite, and SetUp reloads the partners' data in
// both databases before each test. The tests depend on that: the TCP one records three commissions
// and a run, while the REST one later expects a single commission and no run at all.
class ParceiroPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    void SetUp() override
    {
        ExecRaw(parceirotest::kMyOrb, "MyOrb");
        ExecRaw(parceirotest::kZGV);
    }

    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }
    // A REST POST of a method (quoted, so not its "update" form) with the inputs in the body.
    static e2e::RawHttpReply Post(const std::string& nome, const bj::array& inputs)
    {
        // The inputs travel as one object, so Post(nome, {7}) sends {"_parameters":[7]}.
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMAgencia/%22" + nome + "%22/", Web(),
                                 bj::serialize(bj::object{{"_parameters", inputs}}), 10s);
    }
    // Lets callers read the first result with at(0) whichever form came: a bare 7 becomes [7], and
    // {"result":[7,true]} becomes [7,true]. A status other than 200 is reported but does not stop
    // the test, and an error body would come out as the array's only element.
    static bj::value Resultado(const e2e::RawHttpReply& r)
    {
        EXPECT_EQ(r.Status, 200) << r.Body;
        // A single result comes bare, several as {"result": [...]}: both as the array of results.
        const bj::value v = bj::parse(r.Body);
        if (v.is_object() && v.as_object().contains("result")) return v.at("result");
        return bj::array{v};
    }

    static inline e2e::Servidor* servidor_ = nullptr;
};

// Rows keep the order they have in the packet, as the expected 89504 ahead of 89501 shows, so a
// change in the server's ordering fails the comparison.
V Campos(const bj::value& bytes, const V& nomes) { return movimentotest::CamposDoPacote(Bytes(bytes), nomes); }

// Builds the closing a client would send. Dates are day numbers, so the due date is plain
// addition: a closing that ends on 8 March is issued that day and falls due on 13 March. Of the
// amounts only the cash is filled in.
bj::value Fechamento(int agencia, const std::string& empresa, double inicio, double fim, double dinheiro)
{
    auto f = std::make_shared<TFechamentoParceiro>();
    f->Seccionamento_Id = agencia;
    f->Empresa_Codigo = empresa;
    f->TipoDocumento = "DM";
    f->CodigoReceita = "101";
    f->DataFechamentoInicial = rtl::TDateTime(inicio);
    f->DataFechamentoFinal = rtl::TDateTime(fim);
    f->DataEmissao = rtl::TDateTime(fim);
    f->DataVencimento = rtl::TDateTime(fim + 5);
    f->ValorEmDinheiro = rtl::Currency(static_cast<long double>(dinheiro));
    return json::Marshal<TFechamentoParceiro>(f);
}

// One day of a closing. It must carry the Id that VerificarFechamentoParceiro answered, as that is
// its link to the closing.
bj::value Dia(int fechamento, double dia, double dinheiro)
{
    auto i = std::make_shared<TFechamentoParceiroItem>();
    i->FechamentoParceiro_Id = fechamento;
    i->DataFechamento = rtl::TDateTime(dia);
    i->ValorEmDinheiro = rtl::Currency(static_cast<long double>(dinheiro));
    return json::Marshal<TFechamentoParceiroItem>(i);
}

// A day of 2026 as a day number, in March unless another month is given: D(2) is 2 March and D(23,
// 2) is 23 February.
double D(int dia, int mes = 3) { return rtl::EncodeDate(2026, mes, dia).Value; }

} // namespace

TEST_F(ParceiroPdv, PointOfSaleProcessesADayAndRecordsThePacketItGotBackOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // With 0 as the agency the answer covers both partners; the last test asks for one agency and
    // gets its ticket alone.
    bj::value processado = pdv.Execute("TSMAgencia.ProcessarComissaoMovimento", {0, "2026-03-02 00:00:00.000"});
    ASSERT_TRUE(processado.as_object().contains("result")) << bj::serialize(processado);
    // Kept as it arrived, because the same bytes go back to the server below: this checks that a
    // packet survives the round trip.
    const bj::value pacote = processado.at("result").at(0);
    EXPECT_EQ(Campos(pacote, {"Passagem_Id", "Seccionamento_Nome", "DeduzirIcms", "ValorIcms", "ValorComissao"}),
              (V{"89504|A Parceira Sul|Sim|6|3.5", "89501|Z Parceira Norte|Sim|12|8.8", "89502|Z Parceira Norte|Não|0|2.63"}));

    // The session names the user who records. The 89777 set here is looked for in the stored run.
    auto sessao = std::make_shared<TSessao>();
    sessao->Usuario_Id = 89777;
    bj::value registrado = pdv.Execute("TSMAgencia.RegistrarComissaoMovimento", {pacote, json::Marshal<TSessao>(sessao)});
    ASSERT_TRUE(registrado.as_object().contains("result")) << bj::serialize(registrado);
    // The outputs are the message, empty on success, and then the result.
    EXPECT_EQ(bj::serialize(registrado.at("result")), R"(["",true])");
    // Ordering by Id shows that the rows were written in the packet's order.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Passagem_Id, ':', ValorComissao + 0) ORDER BY Id) FROM ComissaoMovimento"),
              "89504:3.5000,89501:8.8000,89502:2.6300");
    // Three commissions but one run: a run stands for the processed day, not for a ticket.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', MIN(DataMovimento), '|', MIN(Usuario_Id)) FROM ComissaoProcessamento"),
              "1|2026-03-02|89777");

    // The same day again: nothing left to record, and the refusal comes back as false with its text.
    bj::value vazio = pdv.Execute("TSMAgencia.ProcessarComissaoMovimento", {89501, "2026-03-02 00:00:00.000"});
    bj::value recusado = pdv.Execute("TSMAgencia.RegistrarComissaoMovimento", {vazio.at("result").at(0), json::Marshal<TSessao>(sessao)});
    EXPECT_EQ(bj::serialize(recusado.at("result")), R"(["Nenhum registro encontrado. Exception",false])");

    // 1 and 3 March have no run: listed on two lines with CR LF.
    bj::value dias = pdv.Execute("TSMAgencia.ExisteProcessamentoComissao", {0, "2026-03-01 00:00:00.000", "2026-03-03 00:00:00.000"});
    ASSERT_TRUE(dias.as_object().contains("result")) << bj::serialize(dias);
    EXPECT_EQ(dias.at("result").at(0).as_string(),
              "O processamento de comissão automático não foi realizado para as datas abaixo: \r\n\r\n01/03/2026\r\n03/03/2026"
              "\r\n\r\nEntre em contato com o suporte técnico.");
    EXPECT_EQ(dias.at("result").at(1), false);
    // 2 March was recorded above, so asking for that day alone gives an empty message and true.
    bj::value dia2 = pdv.Execute("TSMAgencia.ExisteProcessamentoComissao", {0, "2026-03-02 00:00:00.000", "2026-03-02 00:00:00.000"});
    EXPECT_EQ(bj::serialize(dia2.at("result")), R"(["",true])");

    // A payment completing a commission, then what the closing item paid.
    const std::string id = ScalarRaw("SELECT Id FROM ComissaoMovimento WHERE Passagem_Id = 89504");
    // The arguments are the commission, the closing item, the user and the amount. The 3.5 is the
    // whole commission of ticket 89504, so the row becomes consolidated.
    bj::value pago = pdv.Execute("TSMAgencia.ComissaoMovimentoRegistrarValorPago", {std::stoi(id), 89701, 89777, 3.5});
    ASSERT_TRUE(pago.as_object().contains("result")) << bj::serialize(pago);
    EXPECT_EQ(ScalarRaw("SELECT Consolidado FROM ComissaoMovimento WHERE Id = " + id), "1");
    // The amount paid is looked up by closing item; 89701 has had just the payment made above, so
    // the answer is 3.5.
    bj::value noItem = pdv.Execute("TSMAgencia.RetornaComissaoPagaFechamentoParceiroItem", {89701});
    EXPECT_EQ(noItem.at("result").at(0).to_number<double>(), 3.5);
}

TEST_F(ParceiroPdv, WebClientOpensAClosingRecordsItsDaysCarriesAndReadsTheBoletoOverRest)
{
    // The earlier closing, 23 February to 1 March with a balance of -50, is created ahead of the
    // current one, 2 to 8 March, so that there is something to carry over.
    const bj::value anterior = Resultado(Post("VerificarFechamentoParceiro", {Fechamento(89501, "89501", D(23, 2), D(1), -50)}));
    const bj::value atual = Resultado(Post("VerificarFechamentoParceiro", {Fechamento(89501, "89501", D(2), D(8), 0)}));
    const int idAtual = atual.at(0).to_number<int>();
    // Looked up again, the same closing.
    EXPECT_EQ(Resultado(Post("VerificarFechamentoParceiro", {Fechamento(89501, "89501", D(2), D(8), 0)})).at(0).to_number<int>(), idAtual);
    // Body is read directly, because Resultado expects a status of 200 and this call is refused
    // for want of an agency.
    EXPECT_EQ(Post("VerificarFechamentoParceiro", {Fechamento(0, "89501", D(2), D(8), 0)}).Body,
              R"({"error":"Erro ao gravar o fechamento da agência! O ID da agência deve ser informado!"})");

    // Puts 30 on 3 March and 40 on 4 March into the current closing, 70 in all.
    for (const auto& [dia, dinheiro] : {std::pair{3, 30.0}, std::pair{4, 40.0}}) {
        const auto r = Post("RegistrarFechamentoParceiroItem", {Dia(idAtual, D(dia), dinheiro)});
        EXPECT_EQ(r.Status, 200) << r.Body;
    }
    // Carries the -50 over. The check that follows finds the earlier closing pointing to the
    // current one through FechamentoParceiro_Id.
    auto carregar = Get(servidor_->HttpPort, "/datasnap/rest/TSMAgencia/VerificarSaldoAnteriorFechamentoParceiro/" + std::to_string(idAtual),
                        Web());
    ASSERT_EQ(carregar.Status, 200) << carregar.Body;
    EXPECT_EQ(ScalarRaw("SELECT FechamentoParceiro_Id FROM FechamentoParceiro WHERE Id = " + std::to_string(anterior.at(0).to_number<int>())),
              std::to_string(idAtual));

    // Both dates asked for are 8 March, the closing's last day, yet the row that comes back shows
    // its full period from 2 March.
    const bj::value boleto = Resultado(Post("ConsultarFechamentoParceiroBoletoGerado", {Fechamento(89501, "89501", D(8), D(8), 0)}));
    data::TClientDataSet cds;
    cds.SetData(Bytes(boleto.at(0)));
    // The names are taken from the packet itself, so the test fixes the columns and their order,
    // and the same list then serves to decode the row.
    V nomes;
    for (int i = 0; i < cds.FieldCount(); ++i) nomes.push_back(cds.Fields(i).FieldName());
    EXPECT_EQ(nomes, (V{"Id", "Seccionamento_Id", "Seccionamento_Codigo", "Seccionamento_Nome", "Seccionamento_GlobusParceiro",
                        "DataFechamentoInicial", "DataFechamentoFinal", "ValorSaldoAnterior", "ValorOcorrencia", "ValorEmDinheiro",
                        "ValorEmComissao", "ValorDoBoleto"}));
    // The cash is the two days less the carried balance: 30 + 40 - 50 = 20. The -50 also shows in
    // its own column, ValorSaldoAnterior.
    EXPECT_EQ(Campos(boleto.at(0), nomes),
              V{std::to_string(idAtual) + "|89501|P951|Z Parceira Norte|G951|02/03/2026|08/03/2026|-50|0|20|0|0"});

    auto parceiras = Get(servidor_->HttpPort, "/datasnap/rest/TSMAgencia/VerificarSeccionamentoGlobusParceiro/P952", Web());
    ASSERT_EQ(parceiras.Status, 200) << parceiras.Body;
    EXPECT_EQ(Campos(parceiras.Json(), {"Id", "GlobusCodigoParceiro"}), V{"89502|G952"});

    // A day's commissions over REST, the packet posted back as a parameter list: recorded (the first
    // result, the empty message, is what a GET or POST answers).
    auto processado = Get(servidor_->HttpPort, "/datasnap/rest/TSMAgencia/ProcessarComissaoMovimento/89502/" +
                                                   e2e::Encode("2026-03-02 00:00:00.000"), Web());
    ASSERT_EQ(processado.Status, 200) << processado.Body;
    // Agency 89502 has one of the three tickets that the TCP test gets with agency 0.
    EXPECT_EQ(Campos(processado.Json(), {"Passagem_Id", "ValorComissao"}), V{"89504|3.5"});
    // The session is written out by hand in its wire form: type, id and fields. Boost.JSON reads a
    // list of pairs headed by strings as an object, so "fields" becomes {"Usuario_Id":5}.
    const auto registrado =
        Post("RegistrarComissaoMovimento", {processado.Json(), bj::value{{"type", "uTipo.TSessao"}, {"id", 1}, {"fields", {{"Usuario_Id", 5}}}}});
    EXPECT_EQ(registrado.Body, R"("")");
    // The 5 comes from the posted session, and SetUp's reload is why no commission of the TCP test
    // is in the table.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Passagem_Id, '|', Usuario_Id) FROM ComissaoMovimento"), "89504|5");

    // The dates are part of the path, so their spaces and colons have to be encoded.
    auto dias = Get(servidor_->HttpPort,
                    "/datasnap/rest/TSMAgencia/ExisteProcessamentoComissao/89501/" + e2e::Encode("2026-03-02 00:00:00.000") + "/" +
                        e2e::Encode("2026-03-02 00:00:00.000"),
                    Web());
    ASSERT_EQ(dias.Status, 200) << dias.Body;
    // No run in this test's tables: the day is listed.
    EXPECT_NE(bj::serialize(dias.Json()).find(R"(abaixo: \r\n\r\n02/03/2026\r\n\r\nEntre)"), std::string::npos) << dias.Body;
}
