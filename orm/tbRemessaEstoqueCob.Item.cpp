/*
 * Describes one item of a collector remittance to the ORM, wrapping its key and header column with
 * the shared product columns before adding the form numbers. The name given to Apos must match
 * TableName, since the product join refers to the item table by it.
 */
#include "orm/tbRemessaEstoqueCob.Item.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLRemessaEstoqueCobItem)

const orm::TDescricaoEntidade& TCLRemessaEstoqueCobItem::DescricaoDaClasse()
{
    using namespace orm;
    // The product and printed-form columns come between the header column and the form numbers.
    static const TDescricaoEntidade d = TColunasProdutoImpresso::Apos(
            TEntidade<TCLRemessaEstoqueCobItem>(TableName("RemessaEstoqueCobItem"), KeyField("Id"))
                .Campo("Id", &TCLRemessaEstoqueCobItem::FId, {ffKey}, ftInteger, "", "", 8)
                .Campo("RemessaEstoqueCob_Id", &TCLRemessaEstoqueCobItem::FRemessaEstoqueCob_Id,
                    {ffInsert, ffModify, ffHistory}, ftInteger, "", "", 8),
            "RemessaEstoqueCobItem")
        .Campo("NumeroInicial", &TCLRemessaEstoqueCobItem::FNumeroInicial,
            {ffInsert, ffModify, ffRequired, ffHistory}, ftInteger, "", "Nº Inicial", 10)
        .Campo("NumeroFinal", &TCLRemessaEstoqueCobItem::FNumeroFinal, {ffInsert, ffModify, ffRequired, ffHistory},
            ftInteger, "", "Nº final", 10)
        .Propriedade("Quantidade", &TCLRemessaEstoqueCobItem::FQuantidade);
    // The written columns are RemessaEstoqueCob_Id, Produto_Id, NumeroInicial and NumeroFinal;
    // Quantidade is a plain property and stays out of the SQL.
    return d;
}
