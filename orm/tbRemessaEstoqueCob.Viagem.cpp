/*
 * Maps the link between a collector remittance and a trip, and looks up the trip's line, departure
 * and direction for display. Only the two foreign keys are saved; the rest is read through joins.
 */
#include "orm/tbRemessaEstoqueCob.Viagem.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLRemessaEstoqueCobViagem)

const orm::TDescricaoEntidade& TCLRemessaEstoqueCobViagem::DescricaoDaClasse()
{
    using namespace orm;
    // One Join on Linha_Codigo reaches Viagem, Horario and Linha, and the columns after it depend
    // on those tables too, so removing Linha_Codigo would break them. All three joins are inner: a
    // link whose trip, timetable or line is gone is not returned.
    static const TDescricaoEntidade d =
        TEntidade<TCLRemessaEstoqueCobViagem>(TableName("RemessaEstoqueCobViagem"), KeyField("Id"))
        .Campo("Id", &TCLRemessaEstoqueCobViagem::FId, {ffKey}, ftInteger, "", "", 8)
        .Campo("RemessaEstoqueCob_Id", &TCLRemessaEstoqueCobViagem::FRemessaEstoqueCob_Id,
            {ffInsert, ffModify, ffHistory}, ftInteger, "", "", 8)
        .Campo("Viagem_Id", &TCLRemessaEstoqueCobViagem::FViagem_Id, {ffHistory}, ftInteger, "", "", 12)
        .Campo("Linha_Codigo", &TCLRemessaEstoqueCobViagem::FLinha_Codigo, {ffReadOnly}, ftString, "Linha.Codigo",
            "Linha", 10,
            Join("JOIN Viagem ON Viagem.Id = RemessaEstoqueCobViagem.Viagem_Id JOIN Horario ON Horario.Id = "
                 "Viagem.Horario_Id JOIN Linha ON Linha.Id = Horario.Linha_Id "))
        .Campo("Viagem_DataSaida", &TCLRemessaEstoqueCobViagem::FViagem_DataSaida, {ffReadOnly}, ftDate,
            "Viagem.DataSaida", "Data saída", 10)
        .Campo("Viagem_HoraSaida", &TCLRemessaEstoqueCobViagem::FViagem_HoraSaida, {ffReadOnly}, ftTime,
            "Viagem.HoraSaida", "Hora saída", 8)
        .Campo("Horario_Sentido", &TCLRemessaEstoqueCobViagem::FHorario_Sentido, {ffReadOnly}, ftString,
            "Horario.Sentido", "Sentido", 8)
        .Campo("Viagem_Descricao", &TCLRemessaEstoqueCobViagem::FViagem_Descricao, {ffReadOnly}, ftString,
            "Func_ViagemDescricao(Viagem.Id)", "Viagem", 40);
    // Viagem_Id is flagged only ffHistory yet is saved, giving SET RemessaEstoqueCob_Id = ?,
    // Viagem_Id = ? in the UPDATE.
    return d;
}
