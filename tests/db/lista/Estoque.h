#pragma once
// The printed-form stock rows of these tests (ids 76000 to 76999), removed before each test writes its own.

namespace listatest {

inline const char* const kApagarEstoque =
    "DELETE FROM Produto WHERE Id BETWEEN 76000 AND 76999; DELETE FROM ProdutoImpresso WHERE Id BETWEEN 76000 AND 76999;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 76000 AND 76999; DELETE FROM ModeloImpresso WHERE Id BETWEEN 76000 AND 76999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 76000 AND 76999; DELETE FROM EntradaEstoque WHERE Id BETWEEN 76000 AND 76999;"
    " DELETE FROM EntradaEstoqueItem WHERE Id BETWEEN 76000 AND 76999;"
    " DELETE FROM EstornoEntradaEstoque WHERE Id BETWEEN 76000 AND 76999;";

} // namespace listatest
