/*
 * Supplies the SQL text that the stock-query tests run to empty and refill their own block of
 * database rows. One constant holds the deletes, and one function puts them in front of the
 * inserts, so a single run of its text gives the same starting rows whatever an earlier test left
 * behind. Both parts share one fixed block of ids and one company code, and a test row that falls
 * outside them is not cleared. Because the ids are fixed, two test processes on the same database
 * would delete each other's rows.
 */
#pragma once
// The world of the pick-list, remittance-note and stock-query tests (ids 9660000 to 9669999, agencies
// 9661 to 9663, company 96600):
//   product 9660001 "P966A" (ticket form, model MD6, series S6, packages of 5 not divisible): forms 1 to
//     10 at 9661 (Ids 9660000 + number); product 9660002 "P966B" (not a ticket form): forms 1 to 3 at 9661;
//   agencies 9660001 "9661" and 9660002 "9662" in "Campinas"/ZZ, 9660003 "9663" without a city;
//   employees 9660021 "F9661" (Ana 966) and 9660022 "F9662" (Bruno 966); user 9660001 "Estoque 966";
//   line 9660001 "L966" with a schedule and a trip on 2027-03-01 at 08:00.
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <string>

namespace consultatest {

// Children go before parents, and not just for foreign keys. Documents inserted by a test take
// generated ids, so their reversals and receipts are found by a subquery on the header or item,
// which must still exist then: with BaixaEstoque deleted first, nothing would lead to its rows in
// EstornoBaixaEstoque. Generated rows are reached through a column holding a fixed id, such as
// Seccionamento_Id_Origem or Produto_Id, and tickets and discounts through company code 96600.
// When a test fills another table, its delete belongs here, ahead of the tables it refers to.
inline const char* const kApagar =
    "DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = '96600');"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '96600';"
    " DELETE FROM VendaItem WHERE ProdutoIndividual_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Venda WHERE Seccionamento_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '96600';"
    " DELETE FROM EstornoBaixaEstoque WHERE BaixaEstoque_Id IN (SELECT Id FROM BaixaEstoque WHERE Seccionamento_Id BETWEEN 9660000 AND 9669999);"
    " DELETE FROM BaixaEstoqueItem WHERE Produto_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM BaixaEstoque WHERE Seccionamento_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM RemessaEstoqueItemRec WHERE RemessaEstoqueItem_Id IN (SELECT Id FROM RemessaEstoqueItem WHERE Produto_Id BETWEEN 9660000 AND 9669999);"
    " DELETE FROM RemessaEstoqueCobItemRec WHERE RemessaEstoqueCobItem_Id IN (SELECT Id FROM RemessaEstoqueCobItem WHERE Produto_Id BETWEEN 9660000 AND 9669999);"
    " DELETE FROM RemessaEstoqueAgenteItemRec WHERE RemessaEstoqueAgenteItem_Id IN (SELECT Id FROM RemessaEstoqueAgenteItem WHERE Produto_Id BETWEEN 9660000 AND 9669999);"
    " DELETE FROM EstornoRemessaEstoque WHERE RemessaEstoque_Id IN (SELECT Id FROM RemessaEstoque WHERE Seccionamento_Id_Origem BETWEEN 9660000 AND 9669999);"
    " DELETE FROM EstornoRemessaEstoqueCob WHERE RemessaEstoqueCob_Id IN (SELECT Id FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem BETWEEN 9660000 AND 9669999);"
    " DELETE FROM EstornoRemessaEstoqueAgente WHERE RemessaEstoqueAgente_Id IN (SELECT Id FROM RemessaEstoqueAgente WHERE Seccionamento_Id BETWEEN 9660000 AND 9669999);"
    " DELETE FROM EstornoRemessaMalote WHERE RemessaMalote_Id IN (SELECT Id FROM RemessaMalote WHERE Produto_Id BETWEEN 9660000 AND 9669999);"
    " DELETE FROM RemessaMalote WHERE Produto_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM RemessaEstoqueItem WHERE Produto_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM RemessaEstoqueCobItem WHERE Produto_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM RemessaEstoqueAgenteItem WHERE Produto_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM RemessaEstoqueCobViagem WHERE RemessaEstoqueCob_Id IN (SELECT Id FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem BETWEEN 9660000 AND 9669999);"
    " DELETE FROM RemessaEstoque WHERE Seccionamento_Id_Origem BETWEEN 9660000 AND 9669999;"
    " DELETE FROM RemessaEstoqueCob WHERE Seccionamento_Id_Origem BETWEEN 9660000 AND 9669999;"
    " DELETE FROM RemessaEstoqueAgente WHERE Seccionamento_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM EntradaEstoqueItem WHERE Produto_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM EntradaEstoque WHERE Seccionamento_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM ProdutoImpressora WHERE Produto_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Seccionamentopdv WHERE Seccionamento_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Produto WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Embalagem WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Viagem WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Horario WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Linha WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM UF WHERE Id BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9660000 AND 9669999;"
    " DELETE FROM Historico.Historico WHERE Usuario BETWEEN 9660000 AND 9669999;";

// Only builds text; nothing reaches the database until the caller executes it, and it must be
// executed as a batch of several statements. Form ids are chosen so that a test can address a form
// by its number: form 7 of P966A is row 9660007. The forms of P966B start at 9660101 instead,
// which keeps them clear of P966A's 9660001 to 9660010.
inline std::string Mundo()
{
    // The calls chained on Cenario() bind tighter than +, so what gets appended is the finished
    // text from Sql(). That text comes last because agencies 9661 and 9662 point, through Com, at
    // the city and the Pessoa rows inserted by the literal part. The recursive query counts i from
    // 1 to 10 and makes one form of P966A per step, placed at agency 9660001 with no employee and
    // no flag set; tests then change these rows to suit their case.
    return std::string(kApagar) + R"SQL(
INSERT INTO UF (Id, Nome, Sigla) VALUES (9660001, 'Zeta 966', 'ZZ');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9660001, 'Campinas', 9660001);
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9660001, 'MD6');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (9660001, 'S6');
INSERT INTO Embalagem (Id, Descricao, Divisivel, Quantidade) VALUES (9660001, 'Bloco de 5', 0, 5);
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado) VALUES
  (9660001, 'P966A', 'Bilhete 966', 9660001, 9660000, 'Impresso', 1, 1),
  (9660002, 'P966B', 'Etiqueta 966', NULL, 9660000, 'Impresso', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,
  NumeroInicial, NumeroFinal, BloquearVenda) VALUES
  (9660001, 9660001, 'Passagem', 'Normal', 0, 9660001, 9660001, 1, 10, 0),
  (9660002, 9660002, 'Bagagem', 'Normal', 0, 9660001, 9660001, 1, 3, 0);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id)
WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)
SELECT 9660000 + i, 9660001, i, 9660001 FROM n;
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id) VALUES
  (9660101, 9660002, 1, 9660001), (9660102, 9660002, 2, 9660001), (9660103, 9660002, 3, 9660001);
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9660010, 'Korvane Origem', 'Origem'), (9660011, 'Korvane Destino', 'Destino'),
  (9660021, 'Ana Novecentos', 'Ana 966'), (9660022, 'Bruno Novecentos', 'Bruno 966');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (9660021, 'F9661', 'S9661'), (9660022, 'F9662', 'S9662');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (9660001, 'estoque.966', 'Estoque 966', 9660100);
)SQL" + korvane::test::Cenario()
               .Agencia(9660001, "9661", "Origem 966").Com("Localidade_Id", 9660001).Com("Pessoa_Id", 9660010)
               .Agencia(9660002, "9662", "Destino 966").Com("Localidade_Id", 9660001).Com("Pessoa_Id", 9660011)
               .Agencia(9660003, "9663", "Sem cidade 966")
               .Empresa(9660000, "Viação 966", "96600")
               .Linha(9660001, "L966")
               .Horario(9660001, "08:00", "Ida")
               .Viagem(9660001, "2027-03-01")
               .Sql();
}

} // namespace consultatest
