/*
 * Carries one product and its form numbers within a collector remittance, plus the product texts
 * that the shared joins look up.
 */
#pragma once
#include "orm/tbProdutoImpresso.h"
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A product and a range of form numbers of a remittance to a collector.
class TCLRemessaEstoqueCobItem : public TZuEntidadeGenerica {
    // The friend declaration below lets TColunasProdutoImpresso::Apos take pointers to the private
    // product fields; without it the description would not compile.
    ORM_ENTIDADE(TCLRemessaEstoqueCobItem)
    friend struct orm::TColunasProdutoImpresso;

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, RemessaEstoqueCob_Id)
    JSON_PROPERTY(std::int32_t, Produto_Id)
    JSON_PROPERTY(std::string, Produto_Codigo)
    JSON_PROPERTY(std::string, Produto_Descricao)
    JSON_PROPERTY(std::string, Empresa_Codigo)
    JSON_PROPERTY(std::string, ModeloImpresso_Codigo)
    JSON_PROPERTY(std::string, SerieImpresso_Codigo)
    JSON_PROPERTY(std::int32_t, NumeroInicial)
    JSON_PROPERTY(std::int32_t, NumeroFinal)
    JSON_PROPERTY(std::int32_t, Quantidade)

private:
    std::int32_t FId{};
    std::int32_t FRemessaEstoqueCob_Id{};
    // Apos refers to this field and the five texts after it by these exact names, so they cannot
    // be renamed in this class alone.
    std::int32_t FProduto_Id{};
    std::string FProduto_Codigo;
    std::string FProduto_Descricao;
    std::string FEmpresa_Codigo;
    std::string FModeloImpresso_Codigo;
    std::string FSerieImpresso_Codigo;
    std::int32_t FNumeroInicial{};
    std::int32_t FNumeroFinal{};
    // Not filled by the SELECT: it stays 0 until other code sets it, even when both form numbers
    // are loaded.
    std::int32_t FQuantidade{};

    JSON_TRANSFER_CLASS(TCLRemessaEstoqueCobItem, "tbRemessaEstoqueCob.Item", (TZuEntidadeGenerica), (), (),
        (FId, FRemessaEstoqueCob_Id, FProduto_Id, FProduto_Codigo, FProduto_Descricao, FEmpresa_Codigo,
        FModeloImpresso_Codigo, FSerieImpresso_Codigo, FNumeroInicial, FNumeroFinal, FQuantidade))
};
