/*
 * Maps the reversal of a ticket refund onto DevolucaoPassagemCancel and supplies its JSON code.
 * Besides its own columns it reads the login of the user who made it.
 */
#include "orm/tbDevolucao.Cancel.h"

#include "platform/json/MarshalImpl.h"

// Requires the MarshalImpl.h include above.
JSON_INSTANTIATE(TCLDevolucaoCancel)

const orm::TDescricaoEntidade& TCLDevolucaoCancel::DescricaoDaClasse()
{
    using namespace orm;
    // The join is declared on Usuario_Id and used by Usuario_Login. It is a left join, so a
    // reversal whose user row no longer exists still loads, with a NULL login.
    static const TDescricaoEntidade d =
        TEntidade<TCLDevolucaoCancel>(TableName("DevolucaoPassagemCancel"), KeyField("Id"))
        .Campo("Id", &TCLDevolucaoCancel::FId, {ffKey}, ftInteger, "DevolucaoPassagemCancel.Id", "Id", 8)
        .Campo("DevolucaoPassagem_Id", &TCLDevolucaoCancel::FDevolucaoPassagem_Id, {ffInsert, ffModify, ffHistory},
            ftInteger, "DevolucaoPassagemCancel.DevolucaoPassagem_Id", "Devolução passagem Id", 12)
        .Campo("DataRegistro", &TCLDevolucaoCancel::FDataRegistro, {ffInsert, ffModify, ffHistory}, ftDateTime,
            "DevolucaoPassagemCancel.DataRegistro", "Data registro", 14)
        .Campo("HoraRegistro", &TCLDevolucaoCancel::FHoraRegistro, {ffInsert, ffModify, ffHistory}, ftTime,
            "DevolucaoPassagemCancel.HoraRegistro", "Hora registro", 14)
        .Campo("Usuario_Id", &TCLDevolucaoCancel::FUsuario_Id, {ffInsert, ffModify, ffHistory}, ftInteger,
            "DevolucaoPassagemCancel.Usuario_Id", "Usuário Id", 15,
            Join("LEFT JOIN Usuarios ON Usuarios.IdUser = DevolucaoPassagemCancel.Usuario_Id "))
        .Campo("Usuario_Login", &TCLDevolucaoCancel::FUsuario_Login, {ffReadOnly}, ftString, "Usuarios.Login",
            "Login", 25)
        .Campo("Obs", &TCLDevolucaoCancel::FObs, {ffInsert, ffModify}, ftString, "DevolucaoPassagemCancel.Obs",
            "Observação", 50);
    // The same static object is returned on each call, so callers may keep the reference.
    return d;
}
