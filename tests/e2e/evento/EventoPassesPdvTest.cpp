// The look-up module's people, passes, RMD types and e-mail outbox served by korvane-servidor on the
// test database: a point of sale over TCP and a web client over REST.
#include "common/uTipo.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <iterator>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

// A free pass 66001 of Marina (current, two vehicle types) and the CPF she is found by.
const char* const kDados =
    "DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaEndereco; DELETE FROM Localidade;"
    "DELETE FROM TipoVeiculo; DELETE FROM PessoaPasse; DELETE FROM PessoaPasseSituacao; DELETE FROM PessoaPasseVigencia;"
    "DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM PessoaPasseCategoria; DELETE FROM PessoaFuncionario;"
    "DELETE FROM MyOrb.MSATA18; DELETE FROM EnviarEmail;"
    "INSERT INTO Localidade (Id, Nome) VALUES (1, 'São Paulo');"
    "INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Double Deck', '06'), (3, 'Convencional', '01');"
    "INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMail, Tipo) VALUES"
    " (66001, 'Marina Alves', 'Marina', '(11) 3456-7890', '(11) 98765-4321', 'marina@example.com', 'Fisica'),"
    " (66005, 'Secretaria de Estado dos Transportes', 'SET', NULL, NULL, NULL, 'Juridica'),"
    " (66010, 'José Carvalho', 'Zé Carvalho', NULL, NULL, NULL, 'Fisica');"
    "INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento) VALUES (66001, '660.154.328-45', '33.444.555-6', '1985-07-21');"
    "INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id) VALUES (66001, 'Residencial', 1);"
    "INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado)"
    " VALUES (66001, '2024-01-01', '66001', 'Normal', 66005, 66001, 1);"
    "INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (66001, CURRENT_DATE - INTERVAL 60 DAY, NULL);"
    "INSERT INTO PessoaPasseVigencia (PessoaPasse_Id, Vigencia_Id) VALUES (66001, 66001);"
    "INSERT INTO PessoaPasseSituacao (PessoaPasse_Id, Situacao) VALUES (66001, 'Normal');"
    "INSERT INTO PessoaPasseCategoria (PessoaPasse_Id, TipoVeiculo_Id) VALUES (66001, 1), (66001, 3);"
    "INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT, TipoRMD) VALUES (66010, '6601', '066010', '0001');"
    "INSERT INTO MyOrb.MSATA18 VALUES ('0001', 'Motorista');";

using EventoPassesPdv = e2e::EventoNoServidor<kDados>;

TEST_F(EventoPassesPdv, PointOfSaleReadsAFreePassOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    bj::value r = pdv.Execute("TSMEvento.VerificarPasseLivreSetText", {"66001"});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    data::TClientDataSet cds;
    cds.SetData(Bytes(r.at("result").at(0)));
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
    ASSERT_EQ(cds.RecordCount(), 1);
    e2e::ConferirCampos(cds, esperado);

    // A var transfer object comes back filled; a refusal carries its key.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMEvento.BuscarTipoRmd", {nullptr, "066010"}).at("result").at(0).at("fields")),
              R"({"Codigo":"0001","Descricao":"Motorista"})");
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
    email->Mensagem.AppendLine("Pagamento em dinheiro.").AppendLine("E-mail gerado automaticamente pelo sistema.");
    bj::value r = pdv.Execute("TSMEvento.EnviarEmail", {json::Marshal(email)});
    ASSERT_FALSE(r.as_object().contains("error")) << bj::serialize(r);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Assunto, '|', Mensagem) FROM EnviarEmail"),
              "Inclusão Pagto Venda N° ( 66001)|Pagamento em dinheiro.\r\nE-mail gerado automaticamente pelo sistema.\r\n");
}

TEST_F(EventoPassesPdv, WebClientFindsAPersonByElevenDigitsAndAPassByNumber)
{
    auto pessoa = Get(servidor_->HttpPort, "/datasnap/rest/TSMEvento/PessoaCPFSetText/66015432845", Web());
    ASSERT_EQ(pessoa.Status, 200) << pessoa.Body;
    data::TClientDataSet cds;
    cds.SetData(Bytes(pessoa.Json()));
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 66001);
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
