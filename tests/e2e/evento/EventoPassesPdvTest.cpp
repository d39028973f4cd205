// The look-up module's people, passes, RMD types and e-mail outbox served by korvane-servidor on the
// test database: a point of sale over TCP and a web client over REST.
#include "common/uTipo/Servico.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <iterator>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

// The demo people and passes (db/seed/*/240_*) on the towns and vehicle types they use: Marina's
// free pass 66001 (two vehicle types), José's RMD type.
const char* const kDados =
    "DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaJuridica; DELETE FROM PessoaEndereco;"
    "DELETE FROM Localidade; DELETE FROM TipoVeiculo; DELETE FROM PessoaPasse; DELETE FROM PessoaPasseSituacao;"
    "DELETE FROM PessoaPasseVigencia; DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM PessoaPasseCategoria;"
    "DELETE FROM PessoaPasseAcompanhante; DELETE FROM PessoaFuncionario; DELETE FROM Contrato; DELETE FROM EnviarEmail;"
    "DELETE FROM Usuarios WHERE IdUser BETWEEN 66000 AND 66999; DELETE FROM Permissoes WHERE Id BETWEEN 66000 AND 66999;"
    "DELETE FROM PesquisaSatisfacao WHERE Id BETWEEN 66000 AND 66999; DELETE FROM MyOrb.MSATA18;"
    "INSERT INTO Localidade (Id, Nome) VALUES (1, 'São Paulo'), (2, 'Campinas');"
    "INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Double Deck', '06'), (2, 'Executivo', '02'),"
    " (3, 'Convencional', '01');";

// Checks the demo people, passes, RMD types and outbox through a live server, by JSON calls over
// TCP and by REST with the web user's credentials. The suite's set-up layers its rows: the base
// fixture resets the tables, runs kDados and starts the server, then two seed scripts go on top.
// Tests decode an answered byte array into a TClientDataSet or compare the serialized JSON, and
// ask the database itself with ScalarRaw where the stored row is the proof. Server and tables are
// shared with no reset between tests, so the mail one test queues stays for the rest of the suite.
class EventoPassesPdv : public e2e::EventoNoServidor<kDados> {
protected:
    static void SetUpTestSuite()
    {
        // The base function is hidden by this one and must be called by name, or neither the
        // tables nor servidor_ would be ready. It also has to come first: kDados deletes from the
        // people and pass tables, so run later it would wipe the seeds.
        EventoNoServidor::SetUpTestSuite();
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/240_PessoasPasses.sql")));
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/240_TiposRmd.sql")), "MyOrb");
    }
};

TEST_F(EventoPassesPdv, PointOfSaleReadsAFreePassOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // Also the pattern for the other packets: at("result") throws when the key is absent, so the
    // answer is tested for it first and printed whole when it holds an error.
    bj::value r = pdv.Execute("TSMEvento.VerificarPasseLivreSetText", {"66001"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
    // Order counts, since fields are compared by index. Integer and memo fields have size 0,
    // strings their declared length, and the birth date is text, not a date field. Categoria joins
    // the CategoriaSAT of the pass's two vehicle types: Double Deck '06' and Convencional '01'
    // give "06,01".
    const e2e::CampoEsperado esperado[] = {
        {"Id", data::ftInteger, 0, "66001"},
        {"Numero", data::ftString, 10, "66001"},
        {"Tipo", data::ftFixedChar, 19, "Normal"},
        {"Pessoa_Id", data::ftInteger, 0, "66001"},
        {"Nome", data::ftString, 70, "Marina Alves"},
        {"CPF", data::ftString, 14, "660.154.328-45"},
        {"RG", data::ftString, 20, "33.444.555-6"},
        {"DataNascimento", data::ftString, 10, "21/07/1985"},
        {"Localidade_Id", data::ftInteger, 0, "1"},
        {"LocalidadeDescricao", data::ftString, 60, "São Paulo"},
        {"Instituicao_Id", data::ftInteger, 0, "66005"},
        {"Instituicao_Nome", data::ftString, 70, "Secretaria de Estado dos Transportes"},
        {"Instituicao_NomeUsual", data::ftString, 50, "SET"},
        {"Telefone", data::ftString, 20, "(11) 3456-7890"},
        {"Celular", data::ftString, 20, "(11) 98765-4321"},
        {"Email", data::ftString, 100, "marina@example.com"},
        {"Situacao", data::ftString, 9, "Normal"},
        {"Categoria", data::ftMemo, 0, "06,01"},
    };
    // ConferirCampos reads the current row and does not look at the row count, so the count is
    // settled here.
    ASSERT_EQ(cds.RecordCount(), 1);
    e2e::ConferirCampos(cds, esperado);

    // A var transfer object comes back filled; a refusal carries its key.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.BuscarTipoRmd", {nullptr, "066010"}).at("result").at(0).at("fields")),
              R"({"Codigo":"0001","Descricao":"Motorista"})");
    // The whole answer is compared: a refusal has the error key alone, with the code asked for at
    // the end of its text.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.MotoristaSetText", {"9999"})),
              R"({"error":"Funcionário não cadastrado ou indisponível: 9999"})");
}

TEST_F(EventoPassesPdv, PointOfSaleQueuesAnEmailOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    auto email = std::make_shared<TEnviarEmail>();
    email->Remetente = "sac@korvane.com.br";
    email->Destinatario = "financeiro@korvane.com.br";
    email->Assunto = "Inclusão Pagto Venda N° ( 66001)";
    // Each AppendLine closes its line with CR LF, the last one too, hence the \r\n at the end of
    // the stored text expected below.
    email->Mensagem.AppendLine("Pagamento em dinheiro.").AppendLine("E-mail gerado automaticamente pelo sistema.");
    bj::value r = pdv.Execute("TSMEvento.EnviarEmail", {json::Marshal(email)});
    ASSERT_FALSE(r.as_object().contains("error")) << bj::serialize(r);
    // The query has no WHERE and relies on this being the one row in the outbox, which kDados
    // emptied; a test queuing a second mail in this suite would need a filter here.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Assunto, '|', Mensagem) FROM EnviarEmail"),
              "Inclusão Pagto Venda N° ( 66001)|Pagamento em dinheiro.\r\nE-mail gerado automaticamente pelo sistema.\r\n");
}

TEST_F(EventoPassesPdv, WebClientFindsAPersonByElevenDigitsAndAPassByNumber)
{
    // The path carries the bare digits 66015432845 for the person whose CPF the TCP packet shows
    // as 660.154.328-45, so the look-up must bridge the punctuation.
    auto pessoa = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/PessoaCPFSetText/66015432845", Web());
    ASSERT_EQ(pessoa.Status, 200) << pessoa.Body;
    data::TClientDataSet cds;
    // Over REST the packet is the body itself, where TCP puts it at result[0].
    cds.SetData(Bytes(pessoa.Json()));
    ASSERT_EQ(cds.RecordCount(), 1);
    // Id here is the key of the PessoaFisica row, not the person's 66001, so the expected value is
    // read from the table.
    EXPECT_EQ(cds.FieldByName("Id").AsString(), ScalarRaw("SELECT Id FROM PessoaFisica WHERE Pessoa_Id = 66001"));
    EXPECT_EQ(cds.FieldByName("Nome").AsString(), "Marina Alves");

    auto passe = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/NumeroPessoaPasseSetText/66001", Web());
    ASSERT_EQ(passe.Status, 200) << passe.Body;
    data::TClientDataSet p;
    p.SetData(Bytes(passe.Json()));
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.FieldByName("Nome").AsString(), "Marina Alves");
    EXPECT_EQ(p.FieldByName("Instituicao_Nome").AsString(), "Secretaria de Estado dos Transportes");
    EXPECT_EQ(p.FieldByName("Situacao").AsString(), "Normal");

    auto nenhum = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/PessoaCPFSetText/00000000000", Web());
    EXPECT_EQ(nenhum.Status, 500);
    EXPECT_EQ(nenhum.Body, R"({"error":"Pessoa não cadastrada ou indisponível: 00000000000"})");
}

} // namespace
