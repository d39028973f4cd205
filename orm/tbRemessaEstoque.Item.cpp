/*
 * Describes one item of a remittance to the ORM: its own columns, with the shared product columns
 * added by TColunasProdutoImpresso::Apos. The table name passed to Apos must equal the one in
 * TableName, because the product join is built on it.
 */
#include "orm/tbRemessaEstoque.Item.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLRemessaEstoqueItem)

const orm::TDescricaoEntidade& TCLRemessaEstoqueItem::DescricaoDaClasse()
{
    using namespace orm;
    // The product and printed-form columns come between the header column and the form numbers.
    static const TDescricaoEntidade d = TColunasProdutoImpresso::Apos(
            TEntidade<TCLRemessaEstoqueItem>(TableName("RemessaEstoqueItem"), KeyField("Id"))
                .Campo("Id", &TCLRemessaEstoqueItem::FId, {ffKey}, ftInteger, "", "", 8)
                .Campo("RemessaEstoque_Id", &TCLRemessaEstoqueItem::FRemessaEstoque_Id, {ffInsert, ffModify, ffHistory},
                    ftInteger, "", "", 8),
            "RemessaEstoqueItem")
        .Campo("NumeroInicial", &TCLRemessaEstoqueItem::FNumeroInicial, {ffInsert, ffModify, ffRequired, ffHistory},
            ftInteger, "", "Nº Inicial", 10)
        .Campo("NumeroFinal", &TCLRemessaEstoqueItem::FNumeroFinal, {ffInsert, ffModify, ffRequired, ffHistory},
            ftInteger, "", "Nº final", 10)
        .Propriedade("Quantidade", &TCLRemessaEstoqueItem::FQuantidade);
    // Quantidade has no column data, so neither the SELECT nor the saved columns include it.
    return d;
}
