/*
 * Maps the write-off header onto BaixaEstoque and supplies the JSON code for it and for its
 * reversal data. The header's own columns are written; the agency's code and name and the reversal
 * details are only read, through joins.
 */
#include "orm/tbBaixaEstoque.h"

#include "platform/json/MarshalImpl.h"

// This class needs only the JSON code, as it has no column description.
JSON_INSTANTIATE(TCLEstornoBaixaEstoque)

JSON_INSTANTIATE(TCLBaixaEstoque)

const orm::TDescricaoEntidade& TCLBaixaEstoque::DescricaoDaClasse()
{
    using namespace orm;
    // The join on Estorno_Data also serves the three Estorno columns after it, and its second half
    // needs the Estorno alias from the first. Being left joins, they keep a write-off that was
    // never reversed. Confirmada is read through IF, so NULL or 0 becomes 0 and any other number
    // 1. Motivo is flagged for insert only.
    static const TDescricaoEntidade d = TEntidade<TCLBaixaEstoque>(TableName("BaixaEstoque"), KeyField("Id"))
        .Campo("Id", &TCLBaixaEstoque::FId, {ffKey}, ftInteger, "", "", 8)
        .Campo("Seccionamento_Id", &TCLBaixaEstoque::FSeccionamento_Id, {ffInsert, ffModify, ffRequired, ffHistory},
            ftInteger, "BaixaEstoque.Seccionamento_Id", "Seccionamento", 10)
        .Campo("Seccionamento_Codigo", &TCLBaixaEstoque::FSeccionamento_Codigo, {ffReadOnly}, ftString,
            "Seccionamento.Codigo", "Código do secciomanento", 12,
            Join("JOIN Seccionamento ON Seccionamento.Id = BaixaEstoque.Seccionamento_Id "))
        .Campo("Seccionamento_Nome", &TCLBaixaEstoque::FSeccionamento_Nome, {ffReadOnly}, ftString,
            "Seccionamento.Nome", "Nome do seccionamento", 45)
        .Campo("DataBaixa", &TCLBaixaEstoque::FDataBaixa, {ffInsert, ffModify, ffHistory}, ftDate, "",
            "Data da baixa", 12)
        .Campo("HoraBaixa", &TCLBaixaEstoque::FHoraBaixa, {ffInsert, ffModify}, ftTime, "", "Hora da baixa", 12)
        .Campo("Confirmada", &TCLBaixaEstoque::FConfirmada, {ffInsert, ffModify, ffHistory}, ftInteger,
            "IF(BaixaEstoque.Confirmada,1,0)", "Confirmada?", 12)
        .Campo("Obs", &TCLBaixaEstoque::FObs, {ffInsert, ffModify, ffRequired, ffHistory}, ftString, "",
            "Observação", 255)
        .Campo("Estorno_Data", &TCLBaixaEstoque::FEstorno_Data, {ffReadOnly}, ftDate, "Estorno.DataEstorno",
            "Data do estorno", 12,
            Join("LEFT JOIN EstornoBaixaEstoque AS Estorno ON Estorno.BaixaEstoque_id = BaixaEstoque.Id LEFT "
                 "JOIN Usuarios AS UsuarioEstorno ON UsuarioEstorno.IdUser = Estorno.Usuario_Id "))
        .Campo("Estorno_Hora", &TCLBaixaEstoque::FEstorno_Hora, {ffReadOnly}, ftTime, "Estorno.HoraEstorno",
            "Hora do estorno", 12)
        .Campo("Estorno_Obs", &TCLBaixaEstoque::FEstorno_Obs, {ffReadOnly}, ftString, "Estorno.Obs",
            "Motivo do estorno", 255)
        .Campo("Estorno_Usuario", &TCLBaixaEstoque::FEstorno_Usuario, {ffReadOnly}, ftString, "UsuarioEstorno.Nome",
            "Usuário que estornou", 45)
        .Campo("Motivo", &TCLBaixaEstoque::FMotivo, {ffInsert}, ftString, "BaixaEstoque.Motivo", "Motivo da baixa",
            80)
        .Propriedade("Itens", &TCLBaixaEstoque::FItens);
    // Itens is registered with Propriedade, which gives it no column, SQL expression or flags.
    return d;
}
