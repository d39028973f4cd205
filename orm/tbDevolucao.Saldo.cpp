/*
 * Maps a balance payment to the DevolucaoPassagemSaldo table and builds the SQL pieces used to
 * read it. The table's own columns carry insert and modify flags, while the agency, user and
 * protocol texts come from joined tables and are read only. A join is attached to one column and
 * serves the later ones too: AgenciaDevolveu_Nome depends on the join given with
 * AgenciaDevolveu_Codigo.
 */
#include "orm/tbDevolucao.Saldo.h"

#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLDevolucaoSaldo)

const orm::TDescricaoEntidade& TCLDevolucaoSaldo::DescricaoDaClasse()
{
    using namespace orm;
    // Built on the first call and shared by all later ones. The joins are LEFT JOINs, so a payment
    // without a matching agency, user or refund is still read. TemProtocolo tests only for NULL: a
    // refund whose Protocolo is an empty string yields "Pagamento de saldo disponível", while a
    // NULL one, or a payment with no matching refund, yields "Pagamento de saldo ainda não
    // disponível". The text is computed by the database, so it reflects the refund at the time of
    // the read.
    static const TDescricaoEntidade d =
        TEntidade<TCLDevolucaoSaldo>(TableName("DevolucaoPassagemSaldo"), KeyField("Id"))
        .Campo("Id", &TCLDevolucaoSaldo::FId, {ffKey}, ftInteger, "DevolucaoPassagemSaldo.Id", "Id", 8)
        .Campo("DevolucaoPassagem_Id", &TCLDevolucaoSaldo::FDevolucaoPassagem_Id, {ffInsert, ffModify, ffHistory},
            ftInteger, "DevolucaoPassagemSaldo.DevolucaoPassagem_Id", "Devolução de passagem", 12)
        .Campo("DataRegistro", &TCLDevolucaoSaldo::FDataRegistro, {ffInsert, ffModify}, ftDateTime,
            "DevolucaoPassagemSaldo.DataRegistro", "Data registro", 14)
        .Campo("HoraRegistro", &TCLDevolucaoSaldo::FHoraRegistro, {ffInsert, ffModify}, ftDateTime,
            "DevolucaoPassagemSaldo.HoraRegistro", "Hora registro", 14)
        .Campo("AgenciaDevolveu_Id", &TCLDevolucaoSaldo::FAgenciaDevolveu_Id, {ffInsert, ffModify}, ftInteger,
            "DevolucaoPassagemSaldo.Seccionamento_Id_Devolveu", "Agência", 10)
        .Campo("AgenciaDevolveu_Codigo", &TCLDevolucaoSaldo::FAgenciaDevolveu_Codigo, {ffReadOnly}, ftString,
            "Seccionamento.Codigo", "Agência código", 10,
            Join("LEFT JOIN Seccionamento ON Seccionamento.Id = DevolucaoPassagemSaldo.Seccionamento_Id_Devolveu "))
        .Campo("AgenciaDevolveu_Nome", &TCLDevolucaoSaldo::FAgenciaDevolveu_Nome, {ffReadOnly}, ftString,
            "Seccionamento.Nome", "Agência nome", 25)
        .Campo("Usuario_Id", &TCLDevolucaoSaldo::FUsuario_Id, {ffInsert, ffModify, ffHistory}, ftInteger,
            "DevolucaoPassagemSaldo.Usuario_Id_Devolveu", "Usuário", 10)
        .Campo("Usuario_Login", &TCLDevolucaoSaldo::FUsuario_Login, {ffReadOnly}, ftString, "Usuarios.Login",
            "Login", 25,
            Join("LEFT JOIN Usuarios ON Usuarios.IdUser = DevolucaoPassagemSaldo.Usuario_Id_Devolveu"))
        .Campo("DataCaixa", &TCLDevolucaoSaldo::FDataCaixa, {ffInsert, ffModify}, ftDateTime,
            "DevolucaoPassagemSaldo.DataCaixa", "Data caixa", 14)
        .Campo("DataDevolucao", &TCLDevolucaoSaldo::FDataDevolucao, {ffInsert, ffModify}, ftDateTime,
            "DevolucaoPassagemSaldo.DataDevolucao", "Data devolução", 14)
        .Campo("Valor", &TCLDevolucaoSaldo::FValor, {ffInsert, ffModify}, ftCurrency,
            "DevolucaoPassagemSaldo.Valor", "Valor", 15)
        .Campo("TemProtocolo", &TCLDevolucaoSaldo::FTemProtocolo, {ffReadOnly}, ftString,
            "IF(DevolucaoPassagem.Protocolo IS NULL, \"Pagamento de saldo ainda não disponível\", \"Pagamento de "
            "saldo disponível\")",
            "Tem protocolo", 25,
            Join("LEFT JOIN DevolucaoPassagem ON DevolucaoPassagem.Id = "
                 "DevolucaoPassagemSaldo.DevolucaoPassagem_Id "));
    return d;
}
