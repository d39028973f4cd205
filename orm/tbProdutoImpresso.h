#pragma once
// The columns that the three printed-form item entities (remittance, collector remittance and
// write-off items) share: the product key, with the inner joins to its company, printed-form row,
// model and series, and the codes those joins bring in. Each item class names this helper its friend.
#include "orm/uZuORM.Entidade.h"

#include <string>
#include <utility>

namespace orm {

struct TColunasProdutoImpresso {
    // The description so far (key and header column), followed by the product columns; `tabela` is the
    // item's own table.
    template <class T> static TEntidade<T>&& Apos(TEntidade<T>&& e, const std::string& tabela)
    {
        return std::move(e)
            .Campo("Produto_Id", &T::FProduto_Id, {ffInsert, ffModify, ffRequired, ffHistory}, ftInteger, "", "Produto", 12,
                   Join("JOIN Produto ON Produto.Id = " + tabela +
                        ".Produto_Id JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa "
                        "JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id "
                        "JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id "
                        "JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id "))
            .Campo("Produto_Codigo", &T::FProduto_Codigo, {ffReadOnly}, ftString, "Produto.Codigo", "Produto", 10)
            .Campo("Produto_Descricao", &T::FProduto_Descricao, {ffReadOnly}, ftString, "Produto.Descricao",
                   "Descrição do produto", 30)
            .Campo("Empresa_Codigo", &T::FEmpresa_Codigo, {ffReadOnly}, ftString, "PessoaEmpresa.Codigo", "Empresa", 8)
            .Campo("ModeloImpresso_Codigo", &T::FModeloImpresso_Codigo, {ffReadOnly}, ftString, "ModeloImpresso.Codigo",
                   "Modelo", 8)
            .Campo("SerieImpresso_Codigo", &T::FSerieImpresso_Codigo, {ffReadOnly}, ftString, "SerieImpresso.Codigo",
                   "Série", 5);
    }
};

} // namespace orm
