/*
 * Maps the collector remittance header, with joins for both agencies, the collector, the receiving
 * user and the reversal. Join clauses enter the SELECT in the order of the entries, so an entry
 * that uses an alias must not come before the one that introduces it. The items and trips are
 * plain properties outside the SQL, to be handled separately from the header.
 */
#include "orm/tbRemessaEstoqueCob.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLRemessaEstoqueCob)

const orm::TDescricaoEntidade& TCLRemessaEstoqueCob::DescricaoDaClasse()
{
    using namespace orm;
    // The collector comes from a subquery that joins person and employee with an inner join,
    // itself attached by a left join. A collector without an employee row therefore loads with no
    // code and no name, but the remittance is still returned. The agencies are inner joins, so a
    // remittance with an unmatched origin or destination is left out. Estorno must come before
    // UsuarioEstorno, which reads Estorno.Usuario_Id.
    static const TDescricaoEntidade d =
        TEntidade<TCLRemessaEstoqueCob>(TableName("RemessaEstoqueCob"), KeyField("Id"))
        .Campo("Id", &TCLRemessaEstoqueCob::FId, {ffKey}, ftInteger, "", "", 8)
        .Campo("Seccionamento_Id_Origem", &TCLRemessaEstoqueCob::FSeccionamento_Id_Origem,
            {ffInsert, ffModify, ffHistory}, ftInteger, "", "Seccionamento de origem", 8)
        .Campo("Origem_Codigo", &TCLRemessaEstoqueCob::FOrigem_Codigo, {ffReadOnly}, ftString, "Origem.Codigo",
            "Código origem", 12,
            Join("JOIN Seccionamento AS Origem ON Origem.Id = RemessaEstoqueCob.Seccionamento_Id_Origem "))
        .Campo("Origem_Nome", &TCLRemessaEstoqueCob::FOrigem_Nome, {ffReadOnly}, ftString, "Origem.Nome", "Origem",
            45)
        .Campo("Seccionamento_Id_Destino", &TCLRemessaEstoqueCob::FSeccionamento_Id_Destino,
            {ffInsert, ffModify, ffHistory}, ftInteger, "", "Seccionamento de destino", 8)
        .Campo("Destino_Codigo", &TCLRemessaEstoqueCob::FDestino_Codigo, {ffReadOnly}, ftString, "Destino.Codigo",
            "Código destino", 12,
            Join("JOIN Seccionamento AS Destino ON Destino.Id = RemessaEstoqueCob.Seccionamento_Id_Destino "))
        .Campo("Destino_Nome", &TCLRemessaEstoqueCob::FDestino_Nome, {ffReadOnly}, ftString, "Destino.Nome",
            "Destino", 45)
        .Campo("Pessoa_Id_Cobrador", &TCLRemessaEstoqueCob::FPessoa_Id_Cobrador, {ffInsert, ffModify, ffHistory},
            ftInteger, "", "Cobrador", 8)
        .Campo("Cobrador_Codigo", &TCLRemessaEstoqueCob::FCobrador_Codigo, {ffReadOnly}, ftString,
            "Cobrador.Codigo", "Código do cobrador", 12,
            Join("LEFT JOIN (SELECT Pessoa.Id, PessoaFuncionario.Codigo, Pessoa.NomeUsual FROM Pessoa            "
                 "JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id)              AS Cobrador ON "
                 "Cobrador.Id = RemessaEstoqueCob.Pessoa_Id_Cobrador "))
        .Campo("Cobrador_NomeUsual", &TCLRemessaEstoqueCob::FCobrador_NomeUsual, {ffReadOnly}, ftString,
            "Cobrador.NomeUsual", "Cobrador", 45)
        .Campo("DataRemessa", &TCLRemessaEstoqueCob::FDataRemessa, {ffInsert, ffModify, ffHistory}, ftDate, "",
            "Data da remessa", 12)
        .Campo("HoraRemessa", &TCLRemessaEstoqueCob::FHoraRemessa, {ffInsert, ffModify, ffHistory}, ftTime, "",
            "Hora da remessa", 12)
        .Campo("Confirmada", &TCLRemessaEstoqueCob::FConfirmada, {ffInsert, ffModify, ffHistory}, ftInteger,
            "IF(RemessaEstoqueCob.Confirmada,1,0)", "Confirmada?", 12)
        .Campo("DataRecebimento", &TCLRemessaEstoqueCob::FDataRecebimento, {ffHistory}, ftDate, "",
            "Data do recebimento", 15)
        .Campo("HoraRecebimento", &TCLRemessaEstoqueCob::FHoraRecebimento, {ffHistory}, ftTime, "",
            "Hora do recebimento", 15)
        .Campo("UsuarioRecebimento", &TCLRemessaEstoqueCob::FUsuarioRecebimento, {ffReadOnly}, ftString,
            "UsuarioRec.Nome", "Usuário que recebeu", 35,
            Join("LEFT JOIN Usuarios AS UsuarioRec ON UsuarioRec.IdUser = "
                 "RemessaEstoqueCob.Usuario_Id_Recebimento "))
        .Campo("Estorno_Data", &TCLRemessaEstoqueCob::FEstorno_Data, {ffReadOnly}, ftDate, "Estorno.DataEstorno",
            "Data estorno", 13,
            Join("LEFT JOIN EstornoRemessaEstoqueCob AS Estorno ON Estorno.RemessaEstoqueCob_Id = "
                 "RemessaEstoqueCob.Id "))
        .Campo("Estorno_Hora", &TCLRemessaEstoqueCob::FEstorno_Hora, {ffReadOnly}, ftTime, "Estorno.HoraEstorno",
            "Hora estorno", 13)
        .Campo("Estorno_Obs", &TCLRemessaEstoqueCob::FEstorno_Obs, {ffReadOnly}, ftString, "Estorno.Obs",
            "Motivo estorno", 200)
        .Campo("Estorno_Usuario", &TCLRemessaEstoqueCob::FEstorno_Usuario, {ffReadOnly}, ftString,
            "UsuarioEstorno.Nome", "Usuário", 45,
            Join("LEFT JOIN Usuarios AS UsuarioEstorno ON UsuarioEstorno.IdUser = Estorno.Usuario_Id "))
        .Propriedade("Itens", &TCLRemessaEstoqueCob::FItens)
        .Propriedade("Viagens", &TCLRemessaEstoqueCob::FViagens);
    // Eight columns are saved: both agency ids, the collector id, the date and time of remittance,
    // Confirmada, and the date and time of receipt. The last two carry only ffHistory, which does
    // not keep them out of the UPDATE, so saving a header that was loaded before the receipt was
    // recorded can overwrite it. The same eight form the history list.
    return d;
}
