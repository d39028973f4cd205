/*
 * Builds the SQL text that clears and refills the remittance tests' data; nothing runs here, the
 * fixture executes it. RemessaTeste runs Mundo() before each test and kApagar alone after the
 * suite, so a test may delete forms, mark them lost or confirm remittances without the next one
 * seeing it. Both pieces depend on the reserved id range: a row added to the world needs an id,
 * product, agency or user inside it, or a delete of its own, to be cleared again.
 */
#pragma once
// The remittance tests' world (ids 9610000 to 9619999, agencies 9611 to 9615, company 96100):
//   product 9610001 "RMA96100" (model RMA, series 1): numbered, in indivisible packages of 10
//     (Embalagem 9610001); forms 1 to 100 at agency 9611 (Id 9610001), Ids 9610000 + number;
//   product 9610002 "RMB96100": not numbered, no package; forms 1 to 20 at 9611, Ids 9610200 + number;
//   agencies 9610001 "9611" (origin), 9610002 "9612" (ordinary), 9610003 "9613" (administrative
//     "Garagem"), 9610004 "9614" ("Agência Terceirizada", contracts per test), 9610005 "9615";
//   collector 9610001 (employee code "C9611", "Cobrador 961") and agents 9610002 "A9612", 9610003 "A9613";
//   user 9610001 "Remessa 961"; parameter SeccGeraInventarioEstoque "X9611Y" (9611 as part of a code).
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <string>

namespace remessatest {

// Children go before the rows they are found through. The receipt rows (the ...ItemRec tables) are
// reached by a subquery on the items, and the reversals and RemessaEstoqueCobViagem by one on the
// remittance headers; with the parents deleted first, those subqueries would be empty and the
// children would stay behind. Headers and items are selected by agency and product, not by their
// own Id, because the fixture inserts them without one and reads the header's back with MAX(Id).
// History rows are found by user, and the parameter by name alone, whatever its value.
inline const char* const kApagar =
    "DELETE FROM InventarioEstoque WHERE Seccionamento_Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM RemessaEstoqueItemRec WHERE RemessaEstoqueItem_Id IN (SELECT Id FROM RemessaEstoqueItem WHERE Produto_Id BETWEEN 9610000 AND 9619999);"
    " DELETE FROM RemessaEstoqueCobItemRec WHERE RemessaEstoqueCobItem_Id IN (SELECT Id FROM RemessaEstoqueCobItem WHERE Produto_Id BETWEEN 9610000 AND 9619999);"
    " DELETE FROM RemessaEstoqueAgenteItemRec WHERE RemessaEstoqueAgenteItem_Id IN (SELECT Id FROM RemessaEstoqueAgenteItem WHERE Produto_Id BETWEEN 9610000 AND 9619999);"
    " DELETE FROM EstornoRemessaEstoque WHERE RemessaEstoque_Id IN (SELECT Id FROM RemessaEstoque WHERE Seccionamento_Id_Origem BETWEEN 9610000 AND 9619999);"
    " DELETE FROM EstornoRemessaEstoqueCob WHERE RemessaEstoqueCob_Id IN (SELECT Id FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem BETWEEN 9610000 AND 9619999);"
    " DELETE FROM EstornoRemessaEstoqueAgente WHERE RemessaEstoqueAgente_Id IN (SELECT Id FROM RemessaEstoqueAgente WHERE Seccionamento_Id BETWEEN 9610000 AND 9619999);"
    " DELETE FROM RemessaEstoqueItem WHERE Produto_Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM RemessaEstoqueCobItem WHERE Produto_Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM RemessaEstoqueAgenteItem WHERE Produto_Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM RemessaEstoqueCobViagem WHERE RemessaEstoqueCob_Id IN (SELECT Id FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem BETWEEN 9610000 AND 9619999);"
    " DELETE FROM RemessaEstoque WHERE Seccionamento_Id_Origem BETWEEN 9610000 AND 9619999;"
    " DELETE FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem BETWEEN 9610000 AND 9619999;"
    " DELETE FROM RemessaEstoqueAgente WHERE Seccionamento_Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM SeccionamentoContrato WHERE Seccionamento_Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM Produto WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM Embalagem WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM EntradaEstoque WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM EntradaEstoqueItem WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9610000 AND 9619999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9610000 AND 9619999;"
    " DELETE FROM Historico.Historico WHERE Usuario BETWEEN 9610000 AND 9619999;"
    " DELETE FROM Parametro WHERE Nome = 'SeccGeraInventarioEstoque';";

// The text starts with the deletes, so it can run again over its own fixed ids. Each recursive
// query counts from 1 and stops when i reaches its limit: 99 still yields 100, and 100 yields
// nothing. Form 41 of the numbered product thus gets Id 9610041, and form 5 of the other one
// 9610205, the offset of 200 keeping the two blocks apart. The ranges 1 to 100 and 1 to 20 also
// stand in ProdutoImpresso and EntradaEstoqueItem, so change them together. The second product's
// NULL expiry is what the interval list shows as a blank date.
inline std::string Mundo()
{
    // The std::string is needed because kApagar and the raw literal are both plain character
    // pointers, which + cannot join. The agencies are appended last, although EntradaEstoque and
    // ProdutoIndividual already name 9610001, so the script relies on no foreign key checking
    // those columns at insert. Each Com applies to the agency chained just before it.
    return std::string(kApagar) + R"SQL(
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9610000, '96100', 9610000);
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9610001, 'RMA'), (9610002, 'RMB');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (9610001, '1');
INSERT INTO Embalagem (Id, Descricao, Divisivel, Quantidade) VALUES (9610001, 'Bloco de 10', 0, 10);
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado) VALUES
  (9610001, 'RMA961', 'Bilhete de remessa', 9610001, 9610000, 'Impresso', 1, 1),
  (9610002, 'RMB961', 'Bobina de remessa', NULL, 9610000, 'Impresso', 1, 0);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,
  NumeroInicial, NumeroFinal, BloquearVenda) VALUES
  (9610001, 9610001, 'Passagem', 'Normal', 0, 9610001, 9610001, 1, 100, 0),
  (9610002, 9610002, 'Passagem', 'Normal', 0, 9610002, 9610001, 1, 20, 0);
INSERT INTO EntradaEstoque (Id, Seccionamento_Id, Confirmada) VALUES (9610001, 9610001, 1);
INSERT INTO EntradaEstoqueItem (Id, EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal, DataValidade) VALUES
  (9610001, 9610001, 9610001, 1, 100, '2027-12-31'), (9610002, 9610001, 9610002, 1, 20, NULL);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, EntradaEstoque_Id)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)
SELECT 9610000 + i, 9610001, i, 9610001, 9610001 FROM n;
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, EntradaEstoque_Id)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
SELECT 9610200 + i, 9610002, i, 9610001, 9610001 FROM n;
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9610001, 'Cobrador Novecentos', 'Cobrador 961'),
  (9610002, 'Agente Dois', 'Agente 9612'), (9610003, 'Agente Tres', 'Agente 9613');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo) VALUES (9610001, 'C9611'), (9610002, 'A9612'), (9610003, 'A9613');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (9610001, 'remessa.961', 'Remessa 961', 9610100);
INSERT INTO Parametro (Nome, Valor) VALUES ('SeccGeraInventarioEstoque', 'X9611Y');
)SQL" + korvane::test::Cenario()
               .Agencia(9610001, "9611", "Origem 961")
               .Agencia(9610002, "9612", "Destino 961")
               .Agencia(9610003, "9613", "Garagem 961").Com("Tipo", "Garagem").Com("Administrativo", 1)
               .Agencia(9610004, "9614", "Terceirizada 961").Com("Tipo", "Agência Terceirizada")
               .Agencia(9610005, "9615", "Outra 961")
               .Sql();
}

} // namespace remessatest
