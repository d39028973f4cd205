/*
 * Each constant is the text of one statement with named parameters, and nothing here runs it. A
 * new person needs an order: the Pessoa row goes in first, kSqlUltimoId reads its generated id on
 * that same connection, and the id then becomes :Pessoa_Id of the dependent rows. The score works
 * the same way, with the id of the CadastroClientePontuacao row carried into its items.
 */
#pragma once
// Statements of the customer registration (the simplified registration, its situation, score and
// privacy-log rows), shared with the benchmark that runs them directly.

namespace pessoa {

// The stored values the form is compared with.
inline constexpr const char* kSqlGuardado =
    "SELECT Pessoa.Nome, Pessoa.Telefone1 AS Telefone, Pessoa.Telefone3 AS Celular, Pessoa.eMailWeb AS Email,"
    " Pessoa.Tipo, PessoaFisica.Sexo, PessoaFisica.CPF, PessoaFisica.RG, PessoaFisica.Profissao_Id AS PROFISSAO_ID,"
    " PessoaFisica.EstadoCivil AS ESTADOCIVIL, PessoaEndereco.Localidade_Id, PessoaEndereco.CEP,"
    " PessoaEndereco.Logradouro, PessoaEndereco.Bairro, PessoaEndereco.Numero, PessoaFisica.DataNascimento"
    " FROM Pessoa LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaEndereco ON PessoaEndereco.Pessoa_Id = Pessoa.Id AND PessoaEndereco.Tipo = 'Residencial'"
    " WHERE Pessoa.Id = :Id ORDER BY PessoaEndereco.Id LIMIT 1";

// NomeUsual is overwritten with the same value as Nome, so a different usual name does not survive
// an update. eMailWeb and Tipo keep their stored values here; only the insert sets them.
inline constexpr const char* kSqlAtualizarPessoa =
    "UPDATE Pessoa SET Nome = :Nome, NomeUsual = :Nome, Telefone1 = :Telefone, Telefone3 = :Celular, eCliente = '1'"
    " WHERE Id = :Id";

// All six columns are written on each run, so an unchanged field must be bound with its stored
// value or it is lost. A person without a PessoaFisica row matches nothing, and the update then
// changes no row and raises no error.
inline constexpr const char* kSqlAtualizarFisica =
    "UPDATE PessoaFisica SET RG = :RG, CPF = :CPF, DataNascimento = :DataNascimento, Sexo = :Sexo,"
    " Profissao_Id = :Profissao_Id, EstadoCivil = :EstadoCivil WHERE Pessoa_Id = :Pessoa_Id";

inline constexpr const char* kSqlInserirPessoa =
    "INSERT INTO Pessoa (Nome, NomeUsual, Telefone1, Telefone3, eMailWeb, Tipo, eCliente)"
    " VALUES (:Nome, :Nome, :Telefone, :Celular, :Email, :Tipo, '1')";

// Runs after kSqlInserirPessoa, since :Pessoa_Id is the id generated there.
inline constexpr const char* kSqlInserirFisica =
    "INSERT INTO PessoaFisica (Pessoa_Id, RG, CPF, Sexo, DataNascimento, Profissao_Id, EstadoCivil)"
    " VALUES (:Pessoa_Id, :RG, :CPF, :Sexo, :DataNascimento, :Profissao_Id, :EstadoCivil)";

inline constexpr const char* kSqlInserirPontuacao =
    "INSERT INTO CadastroClientePontuacao (Agente_Id, Agencia_Id, Cliente_Id, Evento)"
    " VALUES (:Agente_Id, :Agencia_Id, :Cliente_Id, :Evento)";

// :CadastroClientePontuacao_Id is the id generated by kSqlInserirPontuacao, so it must be read
// before another insert on the connection replaces it.
inline constexpr const char* kSqlInserirPontuacaoItem =
    "INSERT INTO CadastroClientePontuacaoItem (CadastroClientePontuacao_Id, Campo, Acao, Preenchido)"
    " VALUES (:CadastroClientePontuacao_Id, :Campo, :Acao, :Preenchido)";

inline constexpr const char* kSqlInserirLogLGPD =
    "INSERT INTO LogSistemaLGPD (Pessoa_Id, Usuario_Id, Seccionamento_Id, Sistema, Operacao, Texto)"
    " VALUES (:Pessoa_Id, :Usuario_Id, :Seccionamento_Id, :Sistema, :Operacao, :Texto)";

// The generated id of the connection's last insert, read as a statement.
inline constexpr const char* kSqlUltimoId = "SELECT LAST_INSERT_ID(); ";

// Adds a row and leaves earlier situations in place. The date and time come from the caller, not
// from the database clock.
inline constexpr const char* kSqlInserirPessoaSituacao =
    "INSERT INTO PessoaSituacao (Usuario_Id, Pessoa_Id, Situacao, DataSituacao, HoraSituacao, Obs)"
    " VALUES (:Usuario_Id, :Pessoa_Id, :Situacao, :DataSituacao, :HoraSituacao, :Obs)";

} // namespace pessoa
