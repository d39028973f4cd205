/*
 * Maps the remittance header to its table and to the joined tables that supply agency names, the
 * receiving user and the reversal. The order of the entries matters, since the join clauses enter
 * the SELECT in that order and a later one may use an alias set by an earlier one. The item list
 * is declared as a plain property, so it takes no part in the SQL.
 */
#include "orm/tbRemessaEstoque.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLRemessaEstoque)

const orm::TDescricaoEntidade& TCLRemessaEstoque::DescricaoDaClasse()
{
    using namespace orm;
    // The Estorno join has to stay ahead of the UsuarioEstorno join, whose condition reads
    // Estorno.Usuario_Id. The joins to Origem and Destino are inner, so a remittance without a
    // matching agency row drops out of the SELECT, while the left joins keep one that has not been
    // received or reversed. Columns flagged only ffHistory, such as DataRecebimento, are still
    // saved, because only ffReadOnly and ffKey take a column out of the written ones.
    static const TDescricaoEntidade d = TEntidade<TCLRemessaEstoque>(TableName("RemessaEstoque"), KeyField("Id"))
        .Campo("Id", &TCLRemessaEstoque::FId, {ffKey}, ftInteger, "", "", 8)
        .Campo("Lote", &TCLRemessaEstoque::FLote, {ffInsert, ffModify, ffHistory}, ftString, "", "Nº do lote", 25)
        .Campo("DataRemessa", &TCLRemessaEstoque::FDataRemessa, {ffInsert, ffModify, ffHistory}, ftDate, "",
            "Data da remessa", 13)
        .Campo("HoraRemessa", &TCLRemessaEstoque::FHoraRemessa, {ffInsert, ffModify, ffHistory}, ftTime, "",
            "Hora da remessa", 15)
        .Campo("Confirmada", &TCLRemessaEstoque::FConfirmada, {ffInsert, ffModify, ffHistory}, ftInteger,
            "IF(RemessaEstoque.Confirmada,1,0)", "Confirmada?", 12)
        .Campo("DataRecebimento", &TCLRemessaEstoque::FDataRecebimento, {ffHistory}, ftDate, "",
            "Data do recebimento", 15)
        .Campo("HoraRecebimento", &TCLRemessaEstoque::FHoraRecebimento, {ffHistory}, ftTime, "",
            "Hora do recebimento", 15)
        .Campo("UsuarioRecebimento", &TCLRemessaEstoque::FUsuarioRecebimento, {ffReadOnly}, ftString,
            "UsuarioRec.Nome", "Usuário que recebeu", 35,
            Join("LEFT JOIN Usuarios AS UsuarioRec ON UsuarioRec.IdUser = RemessaEstoque.Usuario_Id_Recebimento "))
        .Campo("Seccionamento_Id_Origem", &TCLRemessaEstoque::FOrigem_Id, {ffHistory}, ftInteger,
            "RemessaEstoque.Seccionamento_Id_Origem", "Seccionamento origem", 12,
            Join("JOIN Seccionamento AS Origem ON Origem.Id = RemessaEstoque.Seccionamento_Id_Origem "))
        .Campo("Origem_Codigo", &TCLRemessaEstoque::FOrigem_Codigo, {ffReadOnly}, ftString, "Origem.Codigo",
            "Código", 12)
        .Campo("Origem_Nome", &TCLRemessaEstoque::FOrigem_Nome, {ffReadOnly}, ftString, "Origem.Nome", "Origem", 35)
        .Campo("Seccionamento_Id_Destino", &TCLRemessaEstoque::FDestino_Id, {ffHistory}, ftInteger,
            "RemessaEstoque.Seccionamento_Id_Destino", "Seccionamento destino", 12,
            Join("JOIN Seccionamento AS Destino ON Destino.Id = RemessaEstoque.Seccionamento_Id_Destino "))
        .Campo("Destino_Codigo", &TCLRemessaEstoque::FDestino_Codigo, {ffReadOnly}, ftString, "Destino.Codigo",
            "Código", 12)
        .Campo("Destino_Nome", &TCLRemessaEstoque::FDestino_Nome, {ffReadOnly}, ftString, "Destino.Nome", "Destino",
            35)
        .Campo("Estorno_Data", &TCLRemessaEstoque::FEstorno_Data, {ffReadOnly}, ftDate, "Estorno.DataEstorno",
            "Data estorno", 13,
            Join("LEFT JOIN EstornoRemessaEstoque AS Estorno ON Estorno.RemessaEstoque_Id = RemessaEstoque.Id "))
        .Campo("Estorno_Hora", &TCLRemessaEstoque::FEstorno_Hora, {ffReadOnly}, ftTime, "Estorno.HoraEstorno",
            "Hora estorno", 13)
        .Campo("Estorno_Obs", &TCLRemessaEstoque::FEstorno_Obs, {ffReadOnly}, ftString, "Estorno.Obs",
            "Motivo estorno", 200)
        .Campo("Estorno_Usuario", &TCLRemessaEstoque::FEstorno_Usuario, {ffReadOnly}, ftString,
            "UsuarioEstorno.Nome", "Usuário", 45,
            Join("LEFT JOIN Usuarios AS UsuarioEstorno ON UsuarioEstorno.IdUser = Estorno.Usuario_Id "))
        .Propriedade("Itens", &TCLRemessaEstoque::FItens);
    // The static is built on the first call and shared afterwards; if building it throws, the next
    // call tries again. Confirmada is read through its IF expression but written to the column by
    // its plain name.
    return d;
}
