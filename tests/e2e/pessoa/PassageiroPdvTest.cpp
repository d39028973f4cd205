// Customer look-ups and the sales API served by korvane-servidor on the demo customers
// (db/seed/ZGV/195_*), called as a point of sale calls them over TCP and a web client over REST; the
// sales API is a local fake.
#include "common/uTipo/Pessoa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/rpc/Convert.h"
#include "tests/fakes/FakeApiVendas.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Get;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
namespace bj = boost::json;

namespace {

// The CPF validation test stores this value in the parameter APIv4Authorization, expects it
// unchanged in the Authorization header that the fake receives, and then searches the server's
// service log to see that it was not written there.
const char* const kToken = "3b1f0c9e5a7d2468ace0bdf13579b2468ace0bdf13579b2468ace0bdf13579b24";

// The suite shares one server, started once the tables are filled, and each test opens its own TCP
// connection to it. Rows and parameters are not reset between tests, so a test that changes a
// parameter the others depend on has to put it back itself.
class PassageiroPdv : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite. The order matters: base
    // tables, then the towns, then the demo customers, then the rows that complete customer 57001,
    // and the server last, so that it starts on finished data.
    static void SetUpTestSuite()
    {
        // Supplies the web user that Web() signs in with and the agency and terminal that the TCP
        // clients name when they connect.
        e2e::ResetTables();
        // The parameters are deleted by name so that the other rows of Parametro stay. With
        // APIv4URL gone, the payment test can expect the "não configurado" message. Town 1 is
        // inserted here because the packet of customer 57001 shows its name as
        // Localidade_Descricao.
        ExecRaw("DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Pessoa; DELETE FROM PessoaFisica;"
                "DELETE FROM PessoaJuridica; DELETE FROM PessoaEndereco; DELETE FROM PessoaSituacao;"
                "DELETE FROM PessoaPassageiro; DELETE FROM ContaReembolso; DELETE FROM PessoaContaReembolso;"
                "DELETE FROM Negativacao; DELETE FROM NegativacaoCancel; DELETE FROM PessoaIdoso;"
                "DELETE FROM PessoaIdosoSituacao; DELETE FROM PessoaJovem; DELETE FROM PessoaJovemSituacao;"
                "DELETE FROM PessoaEstudante;"
                "DELETE FROM Parametro WHERE Nome IN ('APIv4URL', 'APIv4URLHomologacao', 'APIv4Authorization',"
                " 'BPeTipoAmbiente', 'TipoSituacaoCadastralRFSucesso', 'TokenRDStationURL',"
                " 'SegmentationsRDSationURL', 'EventsRDStationURL');"
                "INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP');"
                "INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1)");
        // The demo rows come from the seed script in the source tree, so a change to those rows
        // there has to be followed in the literals these tests expect.
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/195_Passageiros.sql")));
        // These rows feed fixed values of the NumDocSetText packet: Renda 1200.5 is expected as
        // "1200,5", Vencimento '2031-12-31' as "31/12/2031", EmiteGratuito 0 as "NÃO" and the
        // senior status as "Pendente". No youth status is added, and the packet's SituacaoJovem is
        // expected to be null.
        ExecRaw("INSERT INTO PessoaSituacao (Id, Pessoa_Id, Situacao) VALUES (57001, 57001, 'Normal');"
                "INSERT INTO PessoaIdoso (Id, Pessoa_Id, Renda, Vencimento, Tipo, EmiteGratuito) VALUES"
                " (57001, 57001, 1200.5, '2031-12-31', 'Parcial', 0);"
                "INSERT INTO PessoaIdosoSituacao (Id, PessoaIdoso_Id, Situacao) VALUES (57001, 57001, 'Pendente')");
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    // Deleting a null pointer does nothing, so this also works when the set-up ended before the
    // server was created.
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }
    // Only the REST calls need this header; a TCP client identifies itself through Pdv() when it
    // connects.
    static std::map<std::string, std::string> Web() { return {{"Authorization", Basic("web", "Senha")}}; }
    // Static because GoogleTest builds a new fixture object for each test, while the server has to
    // outlive them.
    static Servidor* servidor_;
};

Servidor* PassageiroPdv::servidor_ = nullptr;

// The packet of the demo customer 57001, field by field, as both transports deliver it.
void ConfereNumDoc(const rtl::TBytes& pacote)
{
    data::TClientDataSet cds;
    cds.SetData(pacote);
    // A failed ASSERT leaves only this function, not the test that called it, so the TCP half of
    // the test still runs when the REST packet is wrong.
    ASSERT_EQ(cds.RecordCount(), 1);
    struct Campo {
        const char* nome;
        const char* valor;
    };
    // Listed in the order of the packet's columns, since the loop pairs the two by index: a column
    // added in the middle of the packet needs its row at the same place here. The values are the
    // text AsString gives, with decimal comma and day/month/year dates.
    const Campo esperado[] = {
        {"Id", "57001"},
        {"Nome", "Helena Duarte"},
        {"Telefone", "(11) 3456-7890"},
        {"Celular", "(11) 97777-1234"},
        {"Email", "helena.duarte@example.com"},
        {"Sexo", "Feminino"},
        {"DataNascimento", "23/09/1985"},
        {"RG", "45.678.901-2"},
        {"Localidade_Id", "1"},
        {"Localidade_Descricao", "São Paulo"},
        {"Situacao", "Normal"},
        {"Renda", "1200,5"},
        {"Vencimento", "31/12/2031"},
        {"TipoIdoso", "Parcial"},
        {"EmiteGratuito", "NÃO"},
        {"QtdDependente", "2"},
        {"Jovem_EmiteGratuito", "NÃO"},
        {"Jovem_Vencido", "NÃO"},
        {"EstudanteParcial_Emite", "NÃO"},
        {"EstudanteParcial_Vencido", "NÃO"},
        {"SituacaoIdoso", "Pendente"},
        {"SituacaoJovem", ""},
    };
    // Has to stop on a difference, because the loop runs to the packet's field count and a longer
    // packet would read past the end of esperado.
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(std::size(esperado)));
    for (int i = 0; i < cds.FieldCount(); ++i) {
        SCOPED_TRACE(esperado[i].nome);
        EXPECT_EQ(cds.Fields(i).FieldName(), esperado[i].nome);
        EXPECT_EQ(cds.Fields(i).AsString(), esperado[i].valor);
    }
    // The text comparison cannot tell a number or a date from a string that looks the same, so the
    // types of three columns are checked on their own.
    EXPECT_EQ(cds.FieldByName("Id").DataType(), data::ftInteger);
    EXPECT_EQ(cds.FieldByName("DataNascimento").DataType(), data::ftDate);
    EXPECT_EQ(cds.FieldByName("Renda").DataType(), data::ftFloat);
    // AsString gives "" in the table above for this column, which an empty string would satisfy
    // too; IsNull tells the two apart.
    EXPECT_TRUE(cds.FieldByName("SituacaoJovem").IsNull());
}

TEST_F(PassageiroPdv, NumDocSetTextOverRestAndTcp)
{
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMPessoa/NumDocSetText/" + e2e::Encode("570.010.001-08"), Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    // Over REST the body is the packet itself; over TCP it is the first element of the "result"
    // array, hence the at(0) further down.
    ConfereNumDoc(rpc::BytesFromJson(r.Json()));

    TcpClient pdv(servidor_->TcpPort);
    // Checked before the first call, so a refused sign-in stops the test here and not at a result
    // that is missing for another reason.
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    bj::value t = pdv.Execute("TSMPessoa.NumDocSetText", {"570.010.001-08"});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    ConfereNumDoc(rpc::BytesFromJson(t.at("result").at(0)));
}

TEST_F(PassageiroPdv, DemoCustomersForPaymentAndAntiFraud)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // A refusal by a business rule comes back as an object with "error" in place of "result". The
    // raw string holds a backslash and an r, which is how the serialized JSON writes the carriage
    // return inside the message.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.VerificarNegativacaoCliente", {57002})),
              R"({"error":"Cliente Roberto Lins \r está com pendências com a empresa, verifique no departamento de conferencia."})");
    // An empty result array means that the call ended without an error and has no value to give
    // back: this customer passes the same check that stops 57002.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.VerificarNegativacaoCliente", {57003})), R"({"result":[]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.VerificarClienteListaBranca", {57004})), R"({"result":[true]})");
    // The look-up takes the CNPJ as bare digits, while the next call returns the same customer's
    // CNPJ with its punctuation.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.Pessoa_Id", {"57004000000187"})), R"({"result":[57004]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.CarregarDadosClienteLinkPagamento", {57004})),
              R"({"result":["Viação Horizonte Ltda","57.004.000/0001-87","(11) 4000-5000","compras@horizonte.example.com"]})");

    bj::value contas = pdv.Execute("TSMPessoa.CarregarContaReembolso", {57001});
    ASSERT_TRUE(contas.as_object().contains("result")) << bj::serialize(contas);
    data::TClientDataSet cds;
    cds.SetData(rpc::BytesFromJson(contas.at("result").at(0)));
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("TipoReembolso").AsInteger(), 0);
    EXPECT_EQ(cds.FieldByName("TipoChave").AsInteger(), 0);
    EXPECT_EQ(cds.FieldByName("ChavePix").AsString(), "570.010.001-08");

    // Unconfigured sales API: the parameter's message, and loyalty "no answer".
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.ValidarCPFReceitaFededal",
                                        {"570.010.001-08", json::Marshal<TPessoaReceitaFederal>(
                                                               std::make_shared<TPessoaReceitaFederal>()),
                                         ""})),
              R"({"error":"Parâmetro não configurado para geração do QRCode Produção: APIv4URL"})");
    // The missing configuration shows up here as a value, where the CPF check above turns it into
    // an error.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.FidelidadeHabilitada", {57001})), R"({"result":[2]})");
}

TEST_F(PassageiroPdv, CpfValidationAgainstTheSalesApiOverTcp)
{
    fakes::FakeApiVendas api;
    api.RespostaCpf(R"({"person_id":"57001","name":"HELENA DUARTE","ni":"57001000108","birthDate":"1985-09-23",)"
                    R"("situation":{"code":"0","description":"Regular"}})");
    // The server is already running when these parameters are written, so the calls below succeed
    // only if it picks up values stored after its start.
    e2e::SetParametro("APIv4URL", api.UrlBase());
    e2e::SetParametro("APIv4Authorization", kToken);
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // An empty object is enough as input: the server fills its own copy and sends it back, so
    // dados stays empty and serves the later calls as well.
    auto dados = std::make_shared<TPessoaReceitaFederal>();
    bj::value t = pdv.Execute("TSMPessoa.ValidarCPFReceitaFededal",
                              {"570.010.001-08", json::Marshal<TPessoaReceitaFederal>(dados), "antes"});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    // The var arguments come back in order, then the result.
    const bj::array& saida = t.at("result").as_array();
    // Three outputs are expected: the person data, the message and the yes/no result. The size is
    // asserted because the checks below index into the array.
    ASSERT_EQ(saida.size(), 3u) << bj::serialize(t);
    auto devolvido = json::Unmarshal<TPessoaReceitaFederal>(saida[0]);
    EXPECT_EQ(devolvido->PersonId, 57001);
    EXPECT_EQ(devolvido->Name, "HELENA DUARTE");
    // A date without a time is a whole number of days, so comparing the two doubles for equality
    // is exact.
    EXPECT_EQ(static_cast<double>(devolvido->BirthDate), static_cast<double>(rtl::EncodeDate(1985, 9, 23)));
    EXPECT_EQ(devolvido->Situation->Code, "0");
    // On success the message argument returns as it was sent, which shows that the server leaves
    // it alone unless it has something to report.
    EXPECT_EQ(saida[1], "antes");
    EXPECT_EQ(saida[2], true);

    // A web client gets the first output alone: the filled person data.
    auto r = Get(servidor_->HttpPort,
                 "/datasnap/rest/TSMPessoa/ValidarCPFReceitaFededal/" + e2e::Encode("570.010.001-08") + "/" +
                     e2e::Encode(bj::serialize(json::Marshal<TPessoaReceitaFederal>(dados))) + "/" + e2e::Encode("x"),
                 Web());
    ASSERT_EQ(r.Status, 200) << r.Body;
    EXPECT_EQ(json::Unmarshal<TPessoaReceitaFederal>(r.Json())->Name, "HELENA DUARTE");

    // A refusal by the sales API is an ordinary answer to the caller: a result whose message is
    // filled and whose last value is false.
    api.DefinirModo(fakes::FakeApiVendas::Modo::Recusado);
    t = pdv.Execute("TSMPessoa.ValidarCPFReceitaFededal",
                    {"570.010.001-08", json::Marshal<TPessoaReceitaFederal>(dados), ""});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    EXPECT_EQ(t.at("result").at(1), "Limite de consultas excedido");
    EXPECT_EQ(t.at("result").at(2), false);
    // An invalid CPF ends the call with an error instead, so neither the person data nor the
    // message argument comes back.
    api.DefinirModo(fakes::FakeApiVendas::Modo::CpfInvalido);
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.ValidarCPFReceitaFededal",
                                        {"570.010.001-08", json::Marshal<TPessoaReceitaFederal>(dados), ""})),
              R"({"error":"CPF informado é inválido"})");

    // Four calls reached the fake in this order: the TCP success, the REST success, the refusal
    // and the invalid CPF. The same CPF is sent to the API again each time, not answered from an
    // earlier reply.
    const auto pedidos = api.Pedidos();
    ASSERT_EQ(pedidos.size(), 4u);
    // Both transports lead to the same request, and the CPF keeps its punctuation in the path.
    EXPECT_EQ(pedidos[1].Alvo, pedidos[0].Alvo);
    EXPECT_EQ(pedidos[0].Alvo, "/api/v4/person/zgv/validate_cpf/570.010.001-08");
    EXPECT_EQ(pedidos[0].Cabecalho("Authorization"), kToken);
    EXPECT_EQ(servidor_->ServiceLog().find(kToken), std::string::npos);
    // The token and the marketing platform's token address (it holds credentials) are the server's only.
    e2e::SetParametro("TokenRDStationURL", "https://plataforma.example/auth/token?client_secret=s3gr3d0");
    // The last name repeats the first in lower case: the guard has to ignore case, while its
    // message echoes the name just as the caller wrote it.
    for (const char* nome : {"APIv4Authorization", "TokenRDStationURL", "apiv4authorization"}) {
        const std::string resposta = bj::serialize(pdv.Execute("TSMEvento.Parametro", {nome, ""}));
        EXPECT_EQ(resposta, std::string(R"({"error":"Parametro reservado ao servidor: )") + nome + "\"}");
    }
    // A parameter that is not reserved can still be read through the same call, and its value
    // arrives as text.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.Parametro", {"BPeTipoAmbiente", ""})), R"({"result":["1"]})");
    // The fake ends with this test but the server goes on, so its address must not stay configured
    // for the tests that follow.
    e2e::SetParametro("APIv4URL", "");
}

} // namespace
