/*
 * Maps a read-only view of a ticket, with its fare parts, discounts, route and agency, onto
 * MyOrb.MSGPA50, and supplies its JSON code. Apart from the key, each column is flagged
 * ffReadOnly, so this entity is for reading tickets and not for changing them. The refund item
 * nests it through its MSGPA50_Id.
 */
#include "orm/tbDevolucao.Passagem.h"

#include "platform/json/MarshalImpl.h"

// The refund item's JSON includes this class as a nested object.
JSON_INSTANTIATE(TCLDevolucaoPassagem)

const orm::TDescricaoEntidade& TCLDevolucaoPassagem::DescricaoDaClasse()
{
    using namespace orm;
    // The two MSGPA50Complemento subqueries yield NULL when the ticket has no such row, and MySQL
    // rejects the query if one finds two. TotalDesconto sums the matching discounts, so 5.00 and
    // 2.50 give 7.50, and IFNULL turns no match into 0. Modelo and Serie are trimmed on the
    // ticket's side before the comparison.
    static const TDescricaoEntidade d = TEntidade<TCLDevolucaoPassagem>(TableName("MyOrb.MSGPA50"), KeyField("Id"))
        .Campo("Id", &TCLDevolucaoPassagem::FId, {ffKey}, ftInteger, "MyOrb.MSGPA50.Id", "Id", 8)
        .Campo("TipoBilh", &TCLDevolucaoPassagem::FTipoBilh, {ffReadOnly}, ftString, "MyOrb.MSGPA50.TipoBilh",
            "Tipo bilhete", 10)
        .Campo("Passagem_Codigo", &TCLDevolucaoPassagem::FPassagem_Codigo, {ffReadOnly}, ftString,
            "MyOrb.MSGPA50.Codigo", "Código", 10)
        .Campo("Passagem_Modelo", &TCLDevolucaoPassagem::FPassagem_Modelo, {ffReadOnly}, ftString,
            "MyOrb.MSGPA50.Modelo", "Modelo", 10)
        .Campo("Passagem_Serie", &TCLDevolucaoPassagem::FPassagem_Serie, {ffReadOnly}, ftString,
            "MyOrb.MSGPA50.Serie", "Série", 10)
        .Campo("Passagem_Bilhete", &TCLDevolucaoPassagem::FPassagem_Bilhete, {ffReadOnly}, ftString,
            "MyOrb.MSGPA50.Bilhete", "Bilhete", 10)
        .Campo("Tarifa", &TCLDevolucaoPassagem::FTarifa, {ffReadOnly}, ftCurrency, "MyOrb.MSGPA50.Tarifa", "Tarifa",
            10)
        .Campo("Seguro", &TCLDevolucaoPassagem::FSeguro, {ffReadOnly}, ftCurrency, "MyOrb.MSGPA50.Seguro", "Seguro",
            10)
        .Campo("TaxaEmb", &TCLDevolucaoPassagem::FTaxaEmb, {ffReadOnly}, ftCurrency, "MyOrb.MSGPA50.TaxaEmb",
            "Taxa de embarque", 10)
        .Campo("Pedagio", &TCLDevolucaoPassagem::FPedagio, {ffReadOnly}, ftCurrency, "MyOrb.MSGPA50.Pedagio",
            "Pedagio", 10)
        .Campo("Balsa", &TCLDevolucaoPassagem::FBalsa, {ffReadOnly}, ftCurrency, "MyOrb.MSGPA50.Balsa", "Balsa", 10)
        .Campo("IntermediacaoValor", &TCLDevolucaoPassagem::FIntermediacaoValor, {ffReadOnly}, ftCurrency,
            "(SELECT IntermediacaoValor FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = MyOrb.MSGPA50.Id)",
            "IntermediacaoValor", 10)
        .Campo("TaxaServicoValor", &TCLDevolucaoPassagem::FTaxaServicoValor, {ffReadOnly}, ftCurrency,
            "(SELECT TaxaServicoValor FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = MyOrb.MSGPA50.Id)",
            "TaxaServicoValor", 10)
        .Campo("TotalDesconto", &TCLDevolucaoPassagem::FTotalDesconto, {ffReadOnly}, ftCurrency,
            "(SELECT IFNULL(SUM(ValorDesconto), 0) FROM MyOrb.DescontoItem  WHERE DescontoItem.Empresa = "
            "MyOrb.MSGPA50.Codigo    AND DescontoItem.Modelo = TRIM(MyOrb.MSGPA50.Modelo)    AND "
            "DescontoItem.Serie = TRIM(MyOrb.MSGPA50.Serie)    AND DescontoItem.Bilhete = MyOrb.MSGPA50.Bilhete)",
            "Total Desconto", 10)
        .Campo("Itinerario", &TCLDevolucaoPassagem::FItinerario, {ffReadOnly}, ftString,
            "CONCAT(Embarque.Nome, \" x \", Desembarque.Nome)", "Itinerário", 50,
            Join("JOIN Seccionamento AS Embarque ON Embarque.Codigo = MyOrb.MSGPA50.CodEmb JOIN Seccionamento AS "
                 "Desembarque ON Desembarque.Codigo = MyOrb.MSGPA50.Desemb "))
        .Campo("Agencia_Codigo", &TCLDevolucaoPassagem::FAgencia_Codigo, {ffReadOnly}, ftString, "Agencia.Codigo",
            "Agência Codigo", 10,
            Join("JOIN Seccionamento AS Agencia ON Agencia.Codigo = MyOrb.MSGPA50.CodAgExt "));
    // Embarque, Desembarque and Agencia are inner joins by Codigo, not by Id: a ticket whose
    // boarding, arrival or agency code has no Seccionamento row is not returned.
    return d;
}
