#pragma once
// The stock form of a printed ticket, as the sale item of a ticket names it: the ProdutoIndividual of
// the company code (PessoaEmpresa.Codigo) :Empresa, model code :Modelo, series code :Serie and number
// :Numero; no row when the stock has none. A text macro, so that a statement can hold it as a
// subquery in its own literal.
#define KORVANE_SQL_PRODUTO_INDIVIDUAL_IMPRESSO                                                   \
    "SELECT PI.Id FROM ProdutoIndividual PI"                                                     \
    " JOIN Produto PR ON PR.Id = PI.Produto_Id"                                                  \
    " JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"                              \
    " JOIN ProdutoImpresso PIM ON PIM.Produto_Id = PR.Id"                                        \
    " JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_Id"                                   \
    " JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_Id"                                     \
    " WHERE PE.Codigo = :Empresa AND MI.Codigo = :Modelo AND SI.Codigo = :Serie AND PI.Numero = :Numero" \
    " ORDER BY PI.Id LIMIT 1"
