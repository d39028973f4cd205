/*
 * Builds the SQL text that clears and refills the rows the write-off tests work on; nothing here
 * touches the database itself. The fixture runs Mundo() before each test and kApagar alone once
 * after the suite, so a test starts from the same rows whatever the one before it left. The
 * fixture's constants and its ticket ids repeat the numbers used here, so an id changed on one
 * side must be changed on the other. Two runs at once on one database would clear each other's
 * rows.
 */
#pragma once
// The write-off tests' world (ids 9650000 to 9659999, agencies 9651 and 9652, company 96500):
//   product 9650001 "BXA965" (model BXA, series 1, type "Passagem"): numbered, not consumable, in
//     indivisible packages of 50 (Embalagem 9650001); forms 1 to 200 at agency 9651 (Id 9650001);
//   product 9650002 "BXC965" (model BXC, type "Bobina"): consumable, no package; forms 1 to 20 at 9651;
//   product 9650003 "BXU965" (model BXU, type "Bobina"): in indivisible packages of one form; forms 1 to 10;
//   agencies 9650001 "9651" (the write-offs' agency) and 9650002 "9652" (a remittance's destination);
//   parameters TempoCancelarPassagem 30 and SeccGeraInventarioEstoque empty;
//   user 9650001 "Baixa 965", employee 9650001 with SAT code "S965" ("Baixador Novecentos").
// Tickets are written per test with company 96500, model "       BXA", series "    1".
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <string>

namespace baixatest {

// Finds rows by whatever key ties them to this world: mostly the id range, but company '96500' for
// tickets, the origin agency for remittances, the user for history. The reversals must go before
// BaixaEstoque, because their subquery looks the write-offs up there and would match nothing
// afterwards. Ticket complements go by ticket id, so a ticket written with an id outside the range
// would leave its complement behind. The two parameters go by name alone, whoever inserted them.
// The closing semicolon is needed, since Mundo() appends its inserts directly.
inline const char* const kApagar =
    "DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '96500';"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9650000 AND 9659999;"
    " DELETE FROM MyOrb.DescontoAgencia WHERE Empresa = '96500';"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '96500';"
    " DELETE FROM PassagemTemp WHERE A50Codigo = '96500';"
    " DELETE FROM VendaRemarcacao WHERE Msgpa50_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM ALPPassagem WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM ALP WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM DevolucaoPassagem WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM BaixaEstoquePassagem WHERE Codigo = '96500';"
    " DELETE FROM EstornoBaixaEstoque WHERE BaixaEstoque_Id IN (SELECT Id FROM BaixaEstoque WHERE Seccionamento_Id BETWEEN 9650000 AND 9659999);"
    " DELETE FROM BaixaEstoqueItem WHERE Produto_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM BaixaEstoque WHERE Seccionamento_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM RemessaEstoqueItem WHERE Produto_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM RemessaEstoque WHERE Seccionamento_Id_Origem BETWEEN 9650000 AND 9659999;"
    " DELETE FROM Produto WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM Embalagem WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9650000 AND 9659999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9650000 AND 9659999;"
    " DELETE FROM Historico.Historico WHERE Usuario BETWEEN 9650000 AND 9659999;"
    " DELETE FROM Parametro WHERE Nome IN ('TempoCancelarPassagem', 'SeccGeraInventarioEstoque');";

// Returns the clearing and the inserts as one text, so the fixed ids do not collide with rows left
// by an interrupted run. Form ids are a base plus the form's number: form 200 of the first product
// is 9650200, form 20 of the second 9650320, form 10 of the third 9650410. More than 300 forms of
// the first product would run into the second's ids, which start at 9650301.
inline std::string Mundo()
{
    // The std::string makes the joining with + possible, as two plain literals or pointers cannot
    // be added. Each recursive query counts from 1 and adds a row while i is below the limit, so
    // 199 still yields 200 and the count ends there, in step with NumeroFinal of the same product;
    // the two must change together. The 200 forms fill four packages of 50. The user points to the
    // person's id 9650001, the same one that the employee row with 'S965' carries.
    return std::string(kApagar) + R"SQL(
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9650000, '96500', 9650000);
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9650001, 'BXA'), (9650002, 'BXC'), (9650003, 'BXU');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (9650001, '1');
INSERT INTO Embalagem (Id, Descricao, Divisivel, Quantidade) VALUES (9650001, 'Bloco de 50', 0, 50), (9650002, 'Avulso', 0, 1);
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado, Consumivel) VALUES
  (9650001, 'BXA965', 'Bilhete de baixa', 9650001, 9650000, 'Impresso', 1, 1, 0),
  (9650002, 'BXC965', 'Bobina de baixa', NULL, 9650000, 'Impresso', 1, 1, 1),
  (9650003, 'BXU965', 'Avulso de baixa', 9650002, 9650000, 'Impresso', 1, 1, 0);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,
  NumeroInicial, NumeroFinal, BloquearVenda) VALUES
  (9650001, 9650001, 'Passagem', 'Normal', 0, 9650001, 9650001, 1, 200, 0),
  (9650002, 9650002, 'Bobina', 'Normal', 0, 9650002, 9650001, 1, 20, 0),
  (9650003, 9650003, 'Bobina', 'Normal', 0, 9650003, 9650001, 1, 10, 0);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
SELECT 9650000 + i, 9650001, i, 9650001 FROM n;
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
SELECT 9650300 + i, 9650002, i, 9650001 FROM n;
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
SELECT 9650400 + i, 9650003, i, 9650001 FROM n;
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9650001, 'Baixador Novecentos', 'Baixador 965');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (9650001, 'F965', 'S965');
INSERT INTO Parametro (Nome, Valor) VALUES ('TempoCancelarPassagem', '30'), ('SeccGeraInventarioEstoque', '');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Pessoa_Id_Funcionario) VALUES (9650001, 'baixa.965', 'Baixa 965', 9650100, 9650001);
)SQL" + korvane::test::Cenario()
               .Agencia(9650001, "9651", "Baixas 965")
               .Agencia(9650002, "9652", "Destino 965")
               .Sql();
}

} // namespace baixatest
