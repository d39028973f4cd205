// The service-invoice module on a test session: ticket 9790101's invoice requests with their invoices in
// the main store (NFSe) and in ZuMais.NFSe, and the correction of the customer of a request.
#include "common/uTipo/Passagem.h"
#include "modules/nfse/uSMNFSe.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;
using V = std::vector<std::string>;

namespace {

// Request 9790101 of ticket 9790101 points to invoice 9790101, in both stores with the same values;
// request 9790102 of the same ticket to invoice 9790102, whose two copies differ in their state; request
// 9790103 of ticket 9790102 to an invoice in neither store.
const char* const kDados = R"SQL(
DELETE FROM VendaPassagemNFSe WHERE Id BETWEEN 9790000 AND 9799999;
DELETE FROM NFSe WHERE Id BETWEEN 9790000 AND 9799999;
DELETE FROM ZuMais.NFSe WHERE Id BETWEEN 9790000 AND 9799999;
INSERT INTO VendaPassagemNFSe (Id, Venda_Id, MSGPA50_Id, NFSe_Id, TipoNota, TipoPessoa, CPF_CNPJ, Nome, Email,
  Telefone, Logradouro, Numero, Complemento, UF, Localidade, Bairro, CEP) VALUES
  (9790101, 9790101, 9790101, 9790101, 'Comissão', 'F', '979.000.001-01', 'Ana Souza', 'ana@exemplo.com',
   '51 97900-0001', 'Rua da Praia', '100', 'Sala 2', 'RS', 'Porto Alegre', 'Centro', '90010-000'),
  (9790102, 9790101, 9790101, 9790102, 'Comissão', 'F', '979.000.001-01', 'Ana Souza', NULL, NULL, NULL, NULL, NULL,
   'RS', 'Porto Alegre', NULL, NULL),
  (9790103, 9790102, 9790102, 9790199, 'Comissão', 'J', NULL, 'Empresa', NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL);
INSERT INTO NFSe (Id, Situacao, SituacaoMotivo, DataRegistro, DataCompetencia, DataUltimaTentativa, LinkPDF, XML) VALUES
  (9790101, 'Autorizada', '', '2024-02-10 10:00:00', '2024-02-10', '2024-02-10 10:00:00', 'https://nfse/1.pdf', '<nfse n="1"/>'),
  (9790102, 'Pendente', 'Aguardando prefeitura', '2024-02-10 11:00:00', '2024-02-10', NULL, NULL, NULL);
INSERT INTO ZuMais.NFSe (Id, Situacao, Motivo_Situacao, Data_Registro, Data_Competencia, Data_Ultima_Tentativa, Link_PDF, XML) VALUES
  (9790101, 'Autorizada', '', '2024-02-10 10:00:00', '2024-02-10', '2024-02-10 10:00:00', 'https://nfse/1.pdf', '<nfse n="1"/>'),
  (9790102, 'Rejeitada', 'CNPJ inválido', '2024-02-10 11:00:00', '2024-02-10', '2024-02-10 12:00:00', NULL, NULL);
)SQL";

V Linhas(const rtl::Variant& pacote, const V& campos) { return LinhasOrdenadas(pacote.AsBytes(), campos); }

class NFSe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ServicoDeTeste();
        ExecRaw(kDados);
    }
    SessaoDeTeste sessao;
    TSMNFSe nfse;
};

std::string Cliente(int id)
{
    return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(TipoPessoa, '-'), IFNULL(CPF_CNPJ, '-'), IFNULL(Nome, '-'),"
                     " IFNULL(Email, '-'), IFNULL(Telefone, '-'), IFNULL(Logradouro, '-'), IFNULL(Numero, '-'),"
                     " IFNULL(Complemento, '-'), IFNULL(UF, '-'), IFNULL(Localidade, '-'), IFNULL(Bairro, '-'),"
                     " IFNULL(CEP, '-')) FROM VendaPassagemNFSe WHERE Id = " + std::to_string(id));
}

} // namespace

// Equal rows of the two stores come once, differing ones both; a request whose invoice is in neither
// store, and a ticket without requests, give no row.
TEST_F(NFSe, TheUnionOfBothStores)
{
    const rtl::Variant pacote = nfse.CarregarDadosNFSePorPassagem(9790101);
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    const V campos = {"VendaPassagemNFSe_Id", "Venda_Id", "MSGPA50_Id", "NFSe_Id", "TipoNota", "Situacao",
                      "SituacaoMotivo", "Nome", "DataRegistro", "DataCompetencia", "DataUltimaTentativa", "LinkPDF",
                      "XML", "TipoPessoa", "CPF_CNPJ", "Email", "Telefone", "UF", "Localidade", "Logradouro",
                      "Numero", "Complemento", "Bairro", "CEP"};
    ASSERT_EQ(cds.FieldCount(), static_cast<int>(campos.size()));
    for (int i = 0; i < cds.FieldCount(); ++i) EXPECT_EQ(cds.Fields(i).FieldName(), campos[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Linhas(pacote, {"VendaPassagemNFSe_Id", "NFSe_Id", "Situacao", "SituacaoMotivo", "DataUltimaTentativa",
                              "LinkPDF", "XML", "Email", "CEP"}),
              (V{"9790101|9790101|Autorizada||10/02/2024 10:00:00|https://nfse/1.pdf|<nfse n=\"1\"/>|ana@exemplo.com|90010-000",
                 "9790102|9790102|Pendente|Aguardando prefeitura|-|-|-|-|-",
                 "9790102|9790102|Rejeitada|CNPJ inválido|10/02/2024 12:00:00|-|-|-|-"}));
    EXPECT_TRUE(Linhas(nfse.CarregarDadosNFSePorPassagem(9790102), {"Situacao"}).empty());
    EXPECT_TRUE(Linhas(nfse.CarregarDadosNFSePorPassagem(9799999), {"Situacao"}).empty());
}

// Every customer field is written as text, empty ones as empty texts; an unknown request answers true.
TEST_F(NFSe, TheCustomerIsWrittenWhole)
{
    auto dados = std::make_shared<TNFSeDados>();
    dados->VendaPassagemNFSe_Id = 9790102;
    dados->TipoPessoa = "J";
    dados->CPF_CNPJ = "97.900.001/0001-01";
    dados->Nome = "Viação Teste Sul Ltda";
    dados->UF = "SC";
    dados->Localidade = "Florianópolis";
    EXPECT_TRUE(nfse.AlterarDadosNFSe(dados));
    EXPECT_EQ(Cliente(9790102), "J|97.900.001/0001-01|Viação Teste Sul Ltda||||||SC|Florianópolis||");
    EXPECT_EQ(Cliente(9790101),
              "F|979.000.001-01|Ana Souza|ana@exemplo.com|51 97900-0001|Rua da Praia|100|Sala 2|RS|Porto Alegre|Centro|90010-000");
    dados->VendaPassagemNFSe_Id = 9799999;
    EXPECT_TRUE(nfse.AlterarDadosNFSe(dados));
}

// A value the column refuses rolls the whole update back, and the session goes on writing.
TEST_F(NFSe, AFailedUpdateChangesNothing)
{
    const std::string antes = Cliente(9790101);
    auto dados = std::make_shared<TNFSeDados>();
    dados->VendaPassagemNFSe_Id = 9790101;
    dados->Nome = "Outro Nome";
    dados->UF = "RSX"; // two characters at most
    const std::string erro = ErrorMessage([&] { nfse.AlterarDadosNFSe(dados); });
    EXPECT_EQ(erro.rfind("Erro ao atualizar dados do cliente: ", 0), 0u) << erro;
    EXPECT_NE(erro.find("UF"), std::string::npos) << erro;
    EXPECT_EQ(Cliente(9790101), antes);
    dados->UF = "RS";
    EXPECT_TRUE(nfse.AlterarDadosNFSe(dados));
    EXPECT_EQ(ScalarRaw("SELECT Nome FROM VendaPassagemNFSe WHERE Id = 9790101"), "Outro Nome");
}
