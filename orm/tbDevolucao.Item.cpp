/*
 * Maps a refunded ticket onto DevolucaoPassagemItem and supplies its JSON code. Three kinds of
 * entry are mixed: Campo for stored columns, Lista for the nested ticket view, and Propriedade for
 * values that have no column. Moving a value from Propriedade to Campo would make it part of the
 * table's SQL.
 */
#include "orm/tbDevolucao.Item.h"

#include "platform/json/MarshalImpl.h"

// Covers the item itself; the nested ticket class has its own instantiation in
// tbDevolucao.Passagem.cpp.
JSON_INSTANTIATE(TCLDevolucaoPassagemItem)

const orm::TDescricaoEntidade& TCLDevolucaoPassagemItem::DescricaoDaClasse()
{
    using namespace orm;
    // Lista ties Passagem to MSGPA50_Id, the item's required ticket id, which corresponds to the
    // key of the ticket view. Credito and eForaDoPrazo are read through IF and so arrive as 0 or
    // 1, with NULL read as 0, although they are written as plain integer columns.
    static const TDescricaoEntidade d =
        TEntidade<TCLDevolucaoPassagemItem>(TableName("DevolucaoPassagemItem"), KeyField("Id"))
        .Campo("Id", &TCLDevolucaoPassagemItem::FId, {ffKey}, ftInteger, "DevolucaoPassagemItem.Id", "Id", 8)
        .Campo("DevolucaoPassagem_Id", &TCLDevolucaoPassagemItem::FDevolucaoPassagem_Id,
            {ffInsert, ffModify, ffHistory}, ftInteger, "DevolucaoPassagemItem.DevolucaoPassagem_Id",
            "Devolução passagem Id", 12)
        .Campo("MSGPA50_Id", &TCLDevolucaoPassagemItem::FMSGPA50_Id, {ffInsert, ffModify, ffRequired, ffHistory},
            ftInteger, "DevolucaoPassagemItem.MSGPA50_Id", "Passagem Id", 15)
        .Campo("Comissao", &TCLDevolucaoPassagemItem::FComissao, {ffInsert, ffModify}, ftCurrency,
            "DevolucaoPassagemItem.Comissao", "Comissão", 18)
        .Campo("DiferencaTrecho", &TCLDevolucaoPassagemItem::FDiferencaTrecho, {ffInsert, ffModify, ffHistory},
            ftCurrency, "DevolucaoPassagemItem.DiferencaTrecho", "Diferença de trecho", 18)
        .Campo("Credito", &TCLDevolucaoPassagemItem::FCredito, {ffInsert, ffModify}, ftInteger,
            "IF(DevolucaoPassagemItem.Credito,1,0)", "Crédito", 15)
        .Lista("Passagem", &TCLDevolucaoPassagemItem::FPassagem, "MSGPA50_Id")
        .Propriedade("Total", &TCLDevolucaoPassagemItem::FTotal)
        .Propriedade("Multa", &TCLDevolucaoPassagemItem::FMulta)
        .Propriedade("CodigoRecebimento", &TCLDevolucaoPassagemItem::FCodigoRecebimento)
        .Propriedade("IdosoParcial", &TCLDevolucaoPassagemItem::FIdosoParcial)
        .Campo("eForaDoPrazo", &TCLDevolucaoPassagemItem::FeForaDoPrazo, {ffInsert, ffModify}, ftInteger,
            "IF(DevolucaoPassagemItem.eForaDoPrazo,1,0)", "Fora do Prazo", 15)
        .Propriedade("eSemEventoNaoEmbarque", &TCLDevolucaoPassagemItem::FeSemEventoNaoEmbarque)
        .Propriedade("eComEventoNaoEmbarque", &TCLDevolucaoPassagemItem::FeComEventoNaoEmbarque)
        .Propriedade("Venda_Id", &TCLDevolucaoPassagemItem::FVenda_Id)
        .Propriedade("ALP_Id", &TCLDevolucaoPassagemItem::FALP_Id)
        .Campo("ValorDinheiro", &TCLDevolucaoPassagemItem::FValorDinheiro, {ffInsert, ffModify}, ftCurrency,
            "DevolucaoPassagemItem.ValorDinheiro", "Valor em dinheiro", 18)
        .Campo("ValorCredito", &TCLDevolucaoPassagemItem::FValorCredito, {ffInsert, ffModify}, ftCurrency,
            "DevolucaoPassagemItem.ValorCredito", "Valor em cartão de crédito", 18);
    // Built once, on the first call, and returned by reference from then on.
    return d;
}
