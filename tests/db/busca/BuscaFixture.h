#pragma once
// The rows of the person-history and query-provider tests (db and e2e), ids from 9_950_000.
namespace buscatest {

inline const char* const kLimpar = R"SQL(
DELETE FROM PessoaFisica WHERE Id BETWEEN 9950000 AND 9959999; DELETE FROM Usuarios WHERE IdUser BETWEEN 9950000 AND 9959999;
DELETE FROM Historico.Historico WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM TipoBilhete WHERE Id BETWEEN 9950000 AND 9959999;
)SQL";

// Natural person 9950001 (person 9950101, CPF 123.456.789-09); users Ana (9950001) and Bruno (9950002).
inline const char* const kFixture = R"SQL(
INSERT INTO PessoaFisica (Id, Pessoa_Id, CPF) VALUES (9950001, 9950101, '123.456.789-09');
INSERT INTO Usuarios (IdUser, Login, Senha, Nome) VALUES (9950001, 'ana.z', 'segredo-ana', 'Ana'),
  (9950002, 'bruno.z', 'segredo-bruno', 'Bruno');
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (9950001, 'Z1', 'Teste Um'), (9950002, 'Z2', 'Teste Dois');
)SQL";

} // namespace buscatest
