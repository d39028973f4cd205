#include "tests/db/pessoa/PessoaFixture.h"

#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"

namespace pessoatest {

using korvane::test::ExecRaw;

void ReiniciarTabelas()
{
    ExecRaw(R"SQL(
DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaJuridica; DELETE FROM PessoaEndereco;
DELETE FROM PessoaSituacao; DELETE FROM Usuarios; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento;
DELETE FROM PessoaPasse; DELETE FROM PessoaPasseUF; DELETE FROM PessoaPasseSeccionamento;
DELETE FROM PessoaPasseCategoria; DELETE FROM PessoaPasseVigencia; DELETE FROM PessoaPasseSituacao;
DELETE FROM PessoaPasseAcompanhante; DELETE FROM PessoaPassePassagem; DELETE FROM Vigencia; DELETE FROM VigenciaCancel;
DELETE FROM Parametro; DELETE FROM TipoVeiculo; DELETE FROM TipoBilhete; DELETE FROM TipoBilheteQtdMarcacao;
DELETE FROM EmbarqueItem; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento; DELETE FROM MyOrb.PassagemVinculo;
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Executivo', '02'), (2, 'Leito', '04');
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (6, '06', 'Passe livre'), (10, '10', 'Jovem'), (11, '11', 'Idoso');
INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (2, 'Rio de Janeiro', 'RJ'), (3, 'Paraná', 'PR');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Rio de Janeiro', 2), (3, 'Curitiba', 3);
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Rodoviária do Tietê").Com("Localidade_Id", 1)
      .Agencia(4, "0004", "Rodoviária Novo Rio").Com("Localidade_Id", 2)
      .Agencia(5, "0005", "Niterói").Com("Localidade_Id", 2)
      .Agencia(6, "0006", "Rodoviária de Curitiba").Com("Localidade_Id", 3)
      .Sql() + R"SQL(
INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (7, 'ana', 'Ana Operadora'), (8, 'bruno', 'Bruno Operador');
INSERT INTO Pessoa (Id, Nome, NomeUsual, Tipo) VALUES (100, 'Associação dos Deficientes', 'ADV', 'Juridica'),
  (200, 'Maria da Silva', 'Maria', 'Fisica');
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (100, '12.345.678/0001-90');
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, Sexo) VALUES (200, '123.456.789-09', 'MG-1', 'Feminino');
INSERT INTO Parametro (Nome, Valor) VALUES ('QtdMaxPasseLivreNormal', '2');
)SQL");
}

} // namespace pessoatest
