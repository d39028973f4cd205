/*
 * Holds one line of a stock write-off: the link to its header, the product and the range of form
 * numbers. The product members are declared here but mapped by the shared column helper.
 */
#pragma once
#include "orm/tbProdutoImpresso.h"
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A product and a range of form numbers written off.
class TCLBaixaEstoqueItem : public TZuEntidadeGenerica {
    // The friend declaration below lets that helper take pointers to the private members.
    ORM_ENTIDADE(TCLBaixaEstoqueItem)
    friend struct orm::TColunasProdutoImpresso;

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, BaixaEstoque_Id)
    JSON_PROPERTY(std::int32_t, Produto_Id)
    JSON_PROPERTY(std::string, Produto_Codigo)
    JSON_PROPERTY(std::string, Produto_Descricao)
    JSON_PROPERTY(std::string, Empresa_Codigo)
    JSON_PROPERTY(std::string, ModeloImpresso_Codigo)
    JSON_PROPERTY(std::string, SerieImpresso_Codigo)
    JSON_PROPERTY(std::string, ProdutoImpresso_Tipo)
    JSON_PROPERTY(std::int32_t, NumeroInicial)
    JSON_PROPERTY(std::int32_t, NumeroFinal)

private:
    std::int32_t FId{};
    std::int32_t FBaixaEstoque_Id{};
    // This member and the next five have no Campo in this class's own description; their names
    // must match what TColunasProdutoImpresso expects.
    std::int32_t FProduto_Id{};
    std::string FProduto_Codigo;
    std::string FProduto_Descricao;
    std::string FEmpresa_Codigo;
    std::string FModeloImpresso_Codigo;
    std::string FSerieImpresso_Codigo;
    std::string FProdutoImpresso_Tipo;
    // Both ends of the range are required and written.
    std::int32_t FNumeroInicial{};
    std::int32_t FNumeroFinal{};

    JSON_TRANSFER_CLASS(TCLBaixaEstoqueItem, "tbBaixaEstoque.Item", (TZuEntidadeGenerica), (), (),
        (FId, FBaixaEstoque_Id, FProduto_Id, FProduto_Codigo, FProduto_Descricao, FEmpresa_Codigo,
        FModeloImpresso_Codigo, FSerieImpresso_Codigo, FProdutoImpresso_Tipo, FNumeroInicial, FNumeroFinal))
};
