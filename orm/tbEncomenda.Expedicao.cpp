/*
 * Maps one leg of a parcel to the EncomendaExpedicao table and pulls in the trip, line, both
 * agencies and the transfer state through joins. The ids are written; the codes, names, times,
 * distance and transfer text are read only. Order matters, since the distance is computed from
 * columns selected before it.
 */
#include "orm/tbEncomenda.Expedicao.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLExpedicao)

const orm::TDescricaoEntidade& TCLExpedicao::DescricaoDaClasse()
{
    using namespace orm;
    // KmTrecho passes the names Linha_Codigo, SeccInicial_Codigo and SeccFinal_Codigo to
    // Func_LinhaKmTotal. These are column aliases of the same query, and MySQL accepts them there
    // only inside a subquery and only when they were selected earlier. So the SELECT wrapper has
    // to stay, KmTrecho has to follow the three codes, and renaming any of them means changing
    // this expression too. Seccionamento is joined twice, as SeccInicial and SeccFinal, to keep
    // origin and destination apart.
    static const TDescricaoEntidade d = TEntidade<TCLExpedicao>(TableName("EncomendaExpedicao"), KeyField("Id"))
        .Campo("Id", &TCLExpedicao::FId, {ffKey}, ftInteger, "EncomendaExpedicao.Id", "Id", 8)
        .Campo("Encomenda_Id", &TCLExpedicao::FEncomenda_Id, {ffInsert, ffModify, ffRequired}, ftInteger,
            "EncomendaExpedicao.Encomenda_Id", "Encomenda", 18)
        .Propriedade("Viagem_Id", &TCLExpedicao::FViagem_Id,
            Join("JOIN Viagem ON Viagem.Id = EncomendaExpedicao.Viagem_Id JOIN Horario ON Horario.Id = "
                 "Viagem.Horario_Id JOIN Linha ON Linha.Id = Horario.Linha_Id "),
            FieldDefs({ffInsert, ffModify, ffRequired}, ftInteger, "Viagem_Id", "EncomendaExpedicao.Viagem_Id",
                "Viagem", 18))
        .Campo("Linha_Codigo", &TCLExpedicao::FLinha_Codigo, {ffReadOnly}, ftString, "Linha.Codigo", "Linha", 25)
        .Campo("Viagem_DataSaida", &TCLExpedicao::FViagem_DataSaida, {ffReadOnly}, ftDate, "Viagem.DataSaida",
            "Data Saída", 15)
        .Campo("Viagem_HoraSaida", &TCLExpedicao::FViagem_HoraSaida, {ffReadOnly}, ftTime, "Viagem.HoraSaida",
            "Hora Saída", 15)
        .Propriedade("Seccionamento_Id_Inicial", &TCLExpedicao::FSeccionamento_Id_Inicial,
            Join("JOIN Seccionamento SeccInicial ON SeccInicial.Id = EncomendaExpedicao.Seccionamento_Id_Inicial "),
            FieldDefs({ffInsert, ffModify}, ftInteger, "Seccionamento_Id_Inicial",
                "EncomendaExpedicao.Seccionamento_Id_Inicial", "Origem", 18))
        .Campo("SeccInicial_Codigo", &TCLExpedicao::FSeccionamentoInicial_Codigo, {ffReadOnly}, ftString,
            "SeccInicial.Codigo", "Origem código", 13)
        .Campo("SeccInicial_Nome", &TCLExpedicao::FSeccionamentoInicial_Nome, {ffReadOnly}, ftString,
            "SeccInicial.Nome", "Origem nome", 35)
        .Propriedade("Seccionamento_Id_Final", &TCLExpedicao::FSeccionamento_Id_Final,
            Join("JOIN Seccionamento SeccFinal ON SeccFinal.Id = EncomendaExpedicao.Seccionamento_Id_Final "),
            FieldDefs({ffInsert, ffModify}, ftInteger, "Seccionamento_Id_Final",
                "EncomendaExpedicao.Seccionamento_Id_Final", "Destino", 18))
        .Campo("SeccFinal_Codigo", &TCLExpedicao::FSeccionamentoFinal_Codigo, {ffReadOnly}, ftString,
            "SeccFinal.Codigo", "Destino código", 13)
        .Campo("SeccFinal_Nome", &TCLExpedicao::FSeccionamentoFinal_Nome, {ffReadOnly}, ftString, "SeccFinal.Nome",
            "Destino nome", 35)
        .Campo("KmTrecho", &TCLExpedicao::FKmTrecho, {ffReadOnly}, ftInteger,
            "(SELECT Func_LinhaKmTotal(Linha_Codigo,SeccInicial_Codigo,SeccFinal_Codigo))", "Km", 18)
        .Propriedade("Transferido", &TCLExpedicao::FTransferido,
            Join("LEFT JOIN EncomendaTransferencia ON EncomendaTransferencia.EncomendaExpedicao_Id = "
                 "EncomendaExpedicao.Id "),
            FieldDefs({ffReadOnly}, ftString, "Transferido",
                "IF(EncomendaTransferencia.Viagem_ID IS NULL, \"NÃO\", \"SIM\")", "Transferido", 18));
    // The trip, schedule, line and agency joins are inner, so a leg lacking any of them is not
    // returned. The transfer join is a LEFT JOIN: a leg without a transfer row stays, its
    // Viagem_ID is NULL and Transferido reads "NÃO". One row per leg relies on a leg having at
    // most one transfer row.
    return d;
}
