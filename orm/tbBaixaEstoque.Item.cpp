/*
 * Maps an item of a stock write-off onto BaixaEstoqueItem. The description is built in three
 * stages: the key and header link, then the shared product columns added by
 * TColunasProdutoImpresso::Apos, then the form type and number range. ProdutoImpresso.Tipo relies
 * on a table this file does not join itself, so it must stay after Apos.
 */
#include "orm/tbBaixaEstoque.Item.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLBaixaEstoqueItem)

const orm::TDescricaoEntidade& TCLBaixaEstoqueItem::DescricaoDaClasse()
{
    using namespace orm;
    // The product and printed-form columns come between the header column and the form numbers.
    static const TDescricaoEntidade d = TColunasProdutoImpresso::Apos(
            TEntidade<TCLBaixaEstoqueItem>(TableName("BaixaEstoqueItem"), KeyField("Id"))
                .Campo("Id", &TCLBaixaEstoqueItem::FId, {ffKey}, ftInteger, "", "", 8)
                .Campo("BaixaEstoque_Id", &TCLBaixaEstoqueItem::FBaixaEstoque_Id, {ffInsert, ffModify, ffHistory},
                    ftInteger, "", "", 8),
            "BaixaEstoqueItem")
        .Campo("ProdutoImpresso_Tipo", &TCLBaixaEstoqueItem::FProdutoImpresso_Tipo, {ffReadOnly}, ftString,
            "ProdutoImpresso.Tipo", "Tipo", 5)
        .Campo("NumeroInicial", &TCLBaixaEstoqueItem::FNumeroInicial, {ffInsert, ffModify, ffRequired, ffHistory},
            ftInteger, "BaixaEstoqueItem.NumeroInicial", "Nº Inicial", 10)
        .Campo("NumeroFinal", &TCLBaixaEstoqueItem::FNumeroFinal, {ffInsert, ffModify, ffRequired, ffHistory},
            ftInteger, "BaixaEstoqueItem.NumeroFinal", "Nº final", 10);
    // Built on the first call and shared by later ones.
    return d;
}
