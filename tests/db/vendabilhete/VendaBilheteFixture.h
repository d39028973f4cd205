#pragma once
// The rows of the ticket-types-on-sale tests (db and e2e), ids from 9_950_000 and ticket codes "Z*";
// the dates are fixed: 2027-03-01 is a Monday (a national holiday here), 2027-03-08 a Monday that is a
// holiday of state 9950001 only, 2027-03-15 a plain Monday, 2027-03-02 a plain Tuesday.
namespace vendabilhetetest {

inline const char* const kLimpar = R"SQL(
DELETE FROM UF WHERE Id BETWEEN 9950000 AND 9959999; DELETE FROM Localidade WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM Seccionamento WHERE Id BETWEEN 9950000 AND 9959999; DELETE FROM TipoBilhete WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM VendaBilhete WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM VendaBilheteFrequencia WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM VendaBilheteDescontoFaixaEtaria WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM VendaBilheteCategoria WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM Frequencia WHERE Id BETWEEN 9950000 AND 9959999; DELETE FROM FrequenciaVigencia WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM Vigencia WHERE Id BETWEEN 9950000 AND 9959999; DELETE FROM VigenciaCancel WHERE Id BETWEEN 9950000 AND 9959999;
DELETE FROM Feriado WHERE Id BETWEEN 9950000 AND 9959999 OR (Tipo = 'Fixo' AND Dia = 1 AND Mes = 3)
  OR DataMovel IN ('2027-03-01', '2027-03-02', '2027-03-08', '2027-03-15', '2030-03-11');
DELETE FROM TipoVeiculo WHERE Id BETWEEN 9950000 AND 9959999;
)SQL";

// Agencies 9950001 ("Z001", state ZA) and 9950002 ("Z002", state ZB). The configurations, one ticket
// type each (Id = configuration id, code "Z" + last digit):
//   1 Monday, holidays "Excluir", 2027 only          2 Monday, holidays "Normal", 2027 only
//   3 Tuesday, holidays "Incluir", 2027 only         4 every day, on a cancelled validity
//   5 Monday, open validity from 2027                 6 as 5, not confirmed
//   7 as 2, promotional-action menu                   8 Monday, on a validity that ended in 2026
// Type "Z9" has no configuration.
inline const char* const kFixture = R"SQL(
INSERT INTO UF (Id, Nome, Sigla) VALUES (9950001, 'Estado A', 'ZA'), (9950002, 'Estado B', 'ZB');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9950001, 'Cidade A', 9950001), (9950002, 'Cidade B', 9950002);
INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES
  (9950001, 'Z001', 'Agência A', 9950001), (9950002, 'Z002', 'Agência B', 9950002);
INSERT INTO TipoBilhete (Id, Codigo, Descricao, Classificacao, Intransferivel) VALUES
  (9950001, 'Z1', 'Teste Um', 'Classe Z', 1), (9950002, 'Z2', 'Teste Dois', 'Classe Z', NULL),
  (9950003, 'Z3', 'Teste Três', NULL, 0), (9950004, 'Z4', 'Teste Quatro', NULL, 1),
  (9950005, 'Z5', 'Teste Cinco', NULL, 0), (9950006, 'Z6', 'Teste Seis', NULL, 0),
  (9950007, 'Z7', 'Teste Sete', NULL, 0), (9950008, 'Z8', 'Teste Oito', NULL, 0), (9950009, 'Z9', 'Teste Nove', NULL, 0);
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, MenuVendaTipo, Confirmado) VALUES
  (9950001, 9950001, 'Menu como item individual', 1), (9950002, 9950002, 'Menu como item individual', 1),
  (9950003, 9950003, 'Menu como item individual', 1), (9950004, 9950004, 'Menu como item individual', 1),
  (9950005, 9950005, 'Menu como item individual', 1), (9950006, 9950006, 'Menu como item individual', 0),
  (9950007, 9950007, 'Menu como Ação Promocional', 1), (9950008, 9950008, 'Menu como item individual', 1);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo, Feriado) VALUES
  (9950001, 'Seg excluir', 1, 0, 0, 0, 0, 0, 0, 'Excluir'), (9950002, 'Seg normal', 1, 0, 0, 0, 0, 0, 0, 'Normal'),
  (9950003, 'Ter incluir', 0, 1, 0, 0, 0, 0, 0, 'Incluir'), (9950004, 'Todos', 1, 1, 1, 1, 1, 1, 1, 'Normal'),
  (9950005, 'Seg aberta', 1, 0, 0, 0, 0, 0, 0, 'Normal'), (9950008, 'Seg vencida', 1, 0, 0, 0, 0, 0, 0, 'Normal');
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES
  (9950001, '2027-01-01', '2027-12-31'), (9950004, '2027-01-01', '2027-12-31'), (9950005, '2027-01-01', NULL),
  (9950008, '2026-01-01', '2026-12-31');
INSERT INTO VigenciaCancel (Id, Vigencia_Id) VALUES (9950004, 9950004);
INSERT INTO FrequenciaVigencia (Id, Frequencia_Id, Vigencia_Id) VALUES
  (9950001, 9950001, 9950001), (9950002, 9950002, 9950001), (9950003, 9950003, 9950001),
  (9950004, 9950004, 9950004), (9950005, 9950005, 9950005), (9950008, 9950008, 9950008);
INSERT INTO VendaBilheteFrequencia (Id, VendaBilhete_Id, Frequencia_Id) VALUES
  (9950001, 9950001, 9950001), (9950002, 9950002, 9950002), (9950003, 9950003, 9950003),
  (9950004, 9950004, 9950004), (9950005, 9950005, 9950005), (9950006, 9950006, 9950005),
  (9950007, 9950007, 9950002), (9950008, 9950008, 9950008);
INSERT INTO Feriado (Id, Descricao, Tipo, Dia, Mes, DataMovel, UF_Id) VALUES
  (9950001, 'Nacional fixo', 'Fixo', 1, 3, NULL, NULL),
  (9950002, 'Estadual de A', 'Móvel', NULL, NULL, '2027-03-08', 9950001);
)SQL";

} // namespace vendabilhetetest
