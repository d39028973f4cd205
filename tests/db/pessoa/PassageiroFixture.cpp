/*
 * Puts the database and the files below the test home into a known state and reads back what a
 * test left there. The row reset builds on the module's shared reset and runs before each test of
 * PassageiroDb; a test may repeat it between cases. The log helpers work on one directory tree, so
 * a test that wants only its own log output has to clear the logs before it acts.
 */
#include "tests/db/pessoa/PassageiroFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pessoatest {

using korvane::test::ExecRaw;
using korvane::test::QuotedRaw;

void ReiniciarTabelasPassageiro()
{
    // Has to come first: the inserts below use fixed ids such as 300, 400 and 500 in Pessoa, a
    // table that the block below does not clear itself.
    ReiniciarTabelas();
    ExecRaw(R"SQL(
DELETE FROM PessoaPassageiro; DELETE FROM PessoaNomeGenero; DELETE FROM Negativacao; DELETE FROM NegativacaoCancel;
DELETE FROM PessoaEmailPreferencia; DELETE FROM PessoaReceitaFederal; DELETE FROM LogSistemaLGPD;
DELETE FROM CadastroClientePontuacao; DELETE FROM CadastroClientePontuacaoItem; DELETE FROM PessoaIdoso;
DELETE FROM PessoaIdosoSituacao; DELETE FROM PessoaJovem; DELETE FROM PessoaJovemSituacao; DELETE FROM PessoaEstudante;
DELETE FROM PessoaDependente; DELETE FROM ContaReembolso; DELETE FROM PessoaContaReembolso; DELETE FROM Venda;
DELETE FROM PessoaFuncionario; DELETE FROM Pais; DELETE FROM PaisRegiao;
INSERT INTO Pais (Id, Nome) VALUES (1, 'Brasil');
INSERT INTO PaisRegiao (Id, Pais_Id, Nome) VALUES (1, 1, 'Sudeste');
UPDATE UF SET PaisRegiao_Id = 1 WHERE Id = 1;
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMailWeb, Tipo) VALUES
  (300, 'Joana Pereira', 'Joana', '1133334444', '11999990000', 'joana@exemplo.com.br', 'Fisica');
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, Sexo, DataNascimento) VALUES
  (300, '529.982.247-25', '12.345.678-9', 'Feminino', '1980-05-17');
INSERT INTO PessoaEndereco (Id, Pessoa_Id, Tipo, Localidade_Id, Logradouro, Bairro, CEP, Numero) VALUES
  (3001, 300, 'Residencial', 1, 'Praça da Sé', 'Sé', '01001-000', 100);
INSERT INTO Pessoa (Id, Nome, Telefone1, Telefone2, eMailWeb, Tipo) VALUES
  (400, 'Transportes Alfa Ltda', '', '1140041234', 'contato@alfa.com.br', 'Juridica');
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (400, '11.222.333/0001-81');
INSERT INTO Pessoa (Id, Nome, Telefone1, Tipo) VALUES (500, 'Carlos Souza', '2122223333', 'Fisica');
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, Passaporte) VALUES (500, NULL, 'RJ-998877', 'AB123456');
INSERT INTO Venda (Id, Seccionamento_Id) VALUES (9001, 2);
)SQL");
}

void DefinirParametro(const std::string& nome, const std::string& valor)
{
    // Deleting before inserting leaves one row for the name whether or not it was there before.
    ExecRaw("DELETE FROM Parametro WHERE Nome = " + QuotedRaw(nome) + "; INSERT INTO Parametro (Nome, Valor) VALUES (" +
            QuotedRaw(nome) + ", " + QuotedRaw(valor) + ")");
}

std::vector<std::pair<std::string, std::string>> ArquivosDeLog()
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> arquivos;
    // With an error code the iterator's construction does not throw; a home that cannot be opened
    // gives an empty list.
    std::error_code ec;
    const fs::path home = korvane::test::HomeDeTeste();
    for (const auto& e : fs::recursive_directory_iterator(home, ec)) {
        // Directories and .ini files are left out of the result.
        if (!e.is_regular_file() || e.path().extension() == ".ini") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        arquivos.emplace_back(fs::relative(e.path(), home).string(), out.str());
    }
    return arquivos;
}

std::string LerArquivo(const std::string& relativo)
{
    // The path is joined as plain text, so the separator has to come from one of its two parts. A
    // file that cannot be opened yields no characters and the result is "".
    std::ifstream in(korvane::test::HomeDeTeste() + relativo, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void ApagarLogs()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that does not exist is no error for remove_all. Both spellings are removed because
    // Log and log are two folders on a case-sensitive file system.
    for (const char* pasta : {"Log", "log", "LogServidor"}) fs::remove_all(korvane::test::HomeDeTeste() + pasta, ec);
}

} // namespace pessoatest
