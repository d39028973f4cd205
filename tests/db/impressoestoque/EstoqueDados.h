#pragma once
// The printed-form stock of these tests (ids 9480000 to 9480999, company 94800, agencies 9481 and 9482):
//   product 9480001, model EST, series 1: a stock-controlled ticket form, subtype "Normal", range 1 to
//     500, not blocked; forms 1 to 3 at agency 9481 (Id 9480001), 4 at agency 9482; its stock entry
//     9480001 (numbers 1 to 500) confirmed, without a validity date;
//   product 9480002, model ANT, series 1: a ticket form entered before forms had a kind (Tipo NULL),
//     subtype "Cortesia", blocked for sale;
//   user 9480001 without grants;
//   terminals 9480001 "EST-G01" and 9480002 "EST-G02" of agency 9481; product 9480001 printed on
//     "Epson" at terminal 9480001.
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

#include <string>

namespace estoquetest {

inline const char* const kApagar =
    "DELETE FROM Produto WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM EntradaEstoque WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM EntradaEstoqueItem WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM EstornoEntradaEstoque WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM ProdutoImpressora WHERE SeccionamentoPDV_Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM Seccionamentopdv WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM VendaBilhete WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM TipoBilhete WHERE Id BETWEEN 9480000 AND 9480999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9480000 AND 9480999;";

inline std::string Estoque()
{
    return std::string(kApagar) + R"SQL(
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9480000, '94800', 9480000);
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9480001, 'EST'), (9480002, 'ANT');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (9480001, '1');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque)
  VALUES (9480001, 'EST94800', 'Bilhete de estoque', 9480000, 'Impresso', 1),
         (9480002, 'ANT94800', 'Bilhete antigo', 9480000, NULL, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, Informatizado, ModeloImpresso_id, SerieImpresso_id,
  NumeroInicial, NumeroFinal, BloquearVenda)
  VALUES (9480001, 9480001, 'Passagem', 'Normal', 0, 9480001, 9480001, 1, 500, 0),
         (9480002, 9480002, 'Passagem', 'Cortesia', 0, 9480002, 9480001, 1, 50, 1);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, EntradaEstoque_Id) VALUES
  (9480001, 9480001, 1, 9480001, 9480001), (9480002, 9480001, 2, 9480001, 9480001),
  (9480003, 9480001, 3, 9480001, 9480001), (9480004, 9480001, 4, 9480002, 9480001);
INSERT INTO EntradaEstoque (Id, Seccionamento_Id, Confirmada) VALUES (9480001, 9480001, 1);
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (9480001, 'estoque.948', 'Vendedor 948', 9480100);
INSERT INTO EntradaEstoqueItem (Id, EntradaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal, DataValidade)
  VALUES (9480001, 9480001, 9480001, 1, 500, NULL);
)SQL" + korvane::test::Cenario()
               .Agencia(9480001, "9481", "Agência Estoque 1")
               .Terminal(9480001, "Guichê 1").Com("Terminal", "EST-G01")
               .Terminal(9480002, "Guichê 2").Com("Terminal", "EST-G02")
               .Agencia(9480002, "9482", "Agência Estoque 2")
               .Sql() +
           "INSERT INTO ProdutoImpressora (Id, SeccionamentoPDV_Id, Produto_Id, Impressora)"
           " VALUES (9480001, 9480001, 9480001, 'Epson');";
}

} // namespace estoquetest
