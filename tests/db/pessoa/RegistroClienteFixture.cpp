#include "tests/db/pessoa/RegistroClienteFixture.h"

#include "common/uTipo/Pessoa.h"
#include "platform/rtl/DateTime.h"

namespace pessoatest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;

void ReiniciarRegistroCliente()
{
    ExecRaw(R"SQL(
DELETE FROM CadastroClientePontuacao; DELETE FROM CadastroClientePontuacaoItem; DELETE FROM CadastroClientePontuacaoPeso;
DELETE FROM LogSistemaLGPD; DELETE FROM PessoaNomeGenero; DELETE FROM PessoaIdosoSituacao; DELETE FROM PessoaIdoso;
DELETE FROM PessoaJovemSituacao; DELETE FROM PessoaJovem; DELETE FROM PessoaEstudante; DELETE FROM EntidadeEstudantil;
DELETE FROM PessoaEmailPreferencia; DELETE FROM PessoaPassageiro; DELETE FROM PessoaCartao; DELETE FROM PessoaContato;
DELETE FROM PessoaDependente; DELETE FROM PessoaFuncionario; DELETE FROM PessoaFuncionarioAuditoriaLGPD;
DELETE FROM PessoaFuncionarioAfastamento; DELETE FROM PessoaReceitaFederal; DELETE FROM Venda;
DELETE FROM CarteiraDigital; DELETE FROM PessoaContaReembolso; DELETE FROM ContaReembolso;
UPDATE Pessoa SET Telefone1 = '11 1111-1111', Telefone3 = '11 99999-0000', eMailWeb = 'maria@exemplo.com.br',
  eCliente = 1 WHERE Id = 200;
UPDATE PessoaFisica SET DataNascimento = '1980-05-10', EstadoCivil = 'Casada' WHERE Pessoa_Id = 200;
INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id, CEP, Logradouro, Bairro, Numero) VALUES
  (200, 'Residencial', 1, '01000-000', 'Rua Augusta', 'Centro', 10),
  (100, 'Residencial', 1, '02000-000', 'Rua da Sede', 'Sé', 1),
  (100, 'Comercial', 1, '03000-000', 'Rua da Loja', 'Brás', 2);
INSERT INTO PessoaNomeGenero (Nome, Genero, Cadastros) VALUES ('Maria', 'Feminino', 5), ('João', 'Masculino', 3),
  ('João', 'Feminino', 1);
INSERT INTO Parametro (Nome, Valor) VALUES ('IdadeIdoso', '60'), ('IdadeIdosa', '60');
)SQL");
}

std::shared_ptr<TPessoaPassageiro> FormularioMaria()
{
    auto p = std::make_shared<TPessoaPassageiro>();
    p->Id = 200;
    p->Nome = "Maria da Silva";
    p->Telefone = "11 1111-1111";
    p->Celular = "11 99999-0000";
    p->Email = "maria@exemplo.com.br";
    p->Tipo = "Fisica";
    p->CPF_CNPJ = "123.456.789-09";
    p->RG_IE = "MG-1";
    p->Genero = "Feminino";
    p->DataNascimento = rtl::EncodeDate(1980, 5, 10);
    p->EstadoCivil = "Casada";
    p->Localidade_Id = 1;
    p->Endereco = std::make_shared<TPessoaEndereco>();
    p->Endereco->Localidade_Id = 1;
    p->Endereco->CEP = "01000-000";
    p->Endereco->Logradouro = "Rua Augusta";
    p->Endereco->Bairro = "Centro";
    p->Endereco->Numero = "10";
    p->Usuario_Id = 7;
    p->Agencia_Id = 2;
    p->TipoCadastro = "Alteração";
    return p;
}

std::vector<std::string> Linhas(const std::string& tabela, const std::string& onde)
{
    const std::vector<std::string> colunas = ColumnRaw(
        "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'ZGV' AND LOWER(TABLE_NAME) = LOWER(" +
        korvane::test::QuotedRaw(tabela) + ") ORDER BY ORDINAL_POSITION");
    std::string lista;
    for (const std::string& c : colunas)
        lista += (lista.empty() ? "" : ", ") + std::string("IFNULL(`") + c + "`, '∅')";
    return ColumnRaw("SELECT CONCAT_WS('|', " + lista + ") FROM " + tabela + " WHERE " + onde + " ORDER BY 1");
}

} // namespace pessoatest
