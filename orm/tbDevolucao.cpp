/*
 * Maps a ticket refund to the DevolucaoPassagem table, together with the lookups shown beside it
 * and the objects that hang from it. Stored columns carry insert and modify flags; names, codes,
 * phone, document and the combined timestamp are read only and are worked out by the query. Each
 * lookup join is declared on the id column that leads to it, and the columns that follow use its
 * alias. The tickets are linked as a list through DevolucaoPassagem_Id, while the reversal and the
 * balance payment are declared as single objects without a linking column.
 */
#include "orm/tbDevolucao.h"

#include "platform/json/MarshalImpl.h"

// Sits in the source file because it needs MarshalImpl.h, which the header leaves out.
JSON_INSTANTIATE(TCLDevolucao)

const orm::TDescricaoEntidade& TCLDevolucao::DescricaoDaClasse()
{
    using namespace orm;
    // Pessoa is joined twice, as PessoaAgente and PessoaCliente, and the aliases keep the agent's
    // columns apart from the client's. The phone takes the first of the three that is not NULL:
    // with Telefone1 NULL and Telefone2 "555", the result is "555", but an empty Telefone1 stops
    // the search and is returned. The document is the CPF when Tipo is "Fisica"; every other Tipo,
    // NULL included, takes the CNPJ. DataHoraRegistro joins a day and a time such as 14:30 into
    // that day at 14:30, and is NULL when either part is NULL.
    static const TDescricaoEntidade d = TEntidade<TCLDevolucao>(TableName("DevolucaoPassagem"), KeyField("Id"))
        .Campo("Id", &TCLDevolucao::FId, {ffKey}, ftInteger, "DevolucaoPassagem.Id", "Id", 8)
        .Campo("Numero", &TCLDevolucao::FNumero, {ffInsert, ffModify, ffHistory}, ftString,
            "DevolucaoPassagem.Numero", "Número", 12)
        .Campo("DataOperacao", &TCLDevolucao::FDataOperacao, {ffInsert, ffModify}, ftDateTime,
            "DevolucaoPassagem.DataOperacao", "Data operação", 14)
        .Campo("DataRegistro", &TCLDevolucao::FDataRegistro, {ffInsert, ffModify}, ftDateTime,
            "DevolucaoPassagem.DataRegistro", "Data registro", 14)
        .Campo("HoraRegistro", &TCLDevolucao::FHoraRegistro, {ffInsert, ffModify}, ftTime,
            "DevolucaoPassagem.HoraRegistro", "Hora registro", 14)
        .Campo("DataHoraRegistro", &TCLDevolucao::FDataHoraRegistro, {ffReadOnly}, ftDateTime,
            "TIMESTAMP(DevolucaoPassagem.DataRegistro,DevolucaoPassagem.HoraRegistro)", "Data Hora registro", 14)
        .Campo("Situacao", &TCLDevolucao::FSituacao, {ffInsert, ffModify}, ftString, "DevolucaoPassagem.Situacao",
            "Situação", 14)
        .Campo("Confirmada", &TCLDevolucao::FConfirmada, {ffInsert, ffModify}, ftInteger,
            "IF(DevolucaoPassagem.Confirmada,1,0)", "Confirmada", 14)
        .Campo("ValorRestituirViaFatura", &TCLDevolucao::FValorRestituirViaFatura, {ffInsert, ffModify}, ftCurrency,
            "DevolucaoPassagem.ValorRestituirViaFatura", "Valor Restituir Via Fatura", 20)
        .Campo("ValorRestituirViaAgencia", &TCLDevolucao::FValorRestituirViaAgencia, {ffInsert, ffModify},
            ftCurrency, "DevolucaoPassagem.ValorRestituirViaAgencia", "Valor Restituir Via Agencia", 20)
        .Campo("ValorMulta", &TCLDevolucao::FValorMulta, {ffInsert, ffModify}, ftCurrency,
            "DevolucaoPassagem.ValorMulta", "Valor Multa", 14)
        .Campo("Seccionamento_Id_AgenciaEmitente", &TCLDevolucao::FAgenciaEmitente_Id,
            {ffInsert, ffModify, ffRequired}, ftInteger, "DevolucaoPassagem.Seccionamento_Id_AgenciaEmitente",
            "Agência emitente", 12,
            Join("LEFT JOIN Seccionamento AS AgenciaEmitente ON AgenciaEmitente.Id = "
                 "DevolucaoPassagem.Seccionamento_Id_AgenciaEmitente"))
        .Campo("AgenciaEmitente_Codigo", &TCLDevolucao::FAgenciaEmitente_Codigo, {ffReadOnly}, ftString,
            "AgenciaEmitente.Codigo", "Código", 12)
        .Campo("AgenciaEmitente_Nome", &TCLDevolucao::FAgenciaEmitente_Nome, {ffReadOnly}, ftString,
            "AgenciaEmitente.Nome", "Nome", 12)
        .Campo("Pessoa_Id_AgenteEmitente", &TCLDevolucao::FPessoa_Id_AgenteEmitente,
            {ffInsert, ffModify, ffHistory}, ftInteger, "DevolucaoPassagem.Pessoa_Id_AgenteEmitente",
            "Agente emitente", 10,
            Join("LEFT JOIN Pessoa AS PessoaAgente ON PessoaAgente.Id = "
                 "DevolucaoPassagem.Pessoa_Id_AgenteEmitente LEFT JOIN PessoaFuncionario ON "
                 "PessoaFuncionario.Pessoa_Id = PessoaAgente.Id "))
        .Campo("AgenteEmitente_Codigo", &TCLDevolucao::FAgenteEmitente_Codigo, {ffReadOnly}, ftString,
            "PessoaFuncionario.Codigo", "Agente", 25)
        .Campo("AgenteEmitente_Nome", &TCLDevolucao::FAgenteEmitente_Nome, {ffReadOnly}, ftString,
            "PessoaAgente.Nome", "Funcionario nome", 25)
        .Campo("Pessoa_Id_Cliente", &TCLDevolucao::FPessoa_Id_Cliente, {ffInsert, ffModify, ffRequired, ffHistory},
            ftInteger, "DevolucaoPassagem.Pessoa_Id_Cliente", "", 15,
            Join("LEFT JOIN Pessoa AS PessoaCliente ON PessoaCliente.Id = DevolucaoPassagem.Pessoa_Id_Cliente "
                 "LEFT JOIN PessoaFisica AS PessoaFisicaCliente ON PessoaFisicaCliente.Pessoa_Id = "
                 "PessoaCliente.Id LEFT JOIN PessoaJuridica AS PessoaJuridicaCliente ON "
                 "PessoaJuridicaCliente.Pessoa_Id = PessoaCliente.Id "))
        .Campo("Pessoa_Nome_Cliente", &TCLDevolucao::FPessoa_Nome_Cliente, {ffReadOnly}, ftString,
            "PessoaCliente.Nome", "Pessoa nome", 25)
        .Campo("Pessoa_Telefone_Cliente", &TCLDevolucao::FPessoa_Telefone_Cliente, {ffReadOnly}, ftString,
            "IFNULL(IFNULL(PessoaCliente.Telefone1, PessoaCliente.Telefone2),PessoaCliente.Telefone3)",
            "Pessoa telefone", 18)
        .Campo("Pessoa_CPFCNPJ_Cliente", &TCLDevolucao::FPessoa_CPFCNPJ_Cliente, {ffReadOnly}, ftString,
            "IF(PessoaCliente.Tipo = \"Fisica\", PessoaFisicaCliente.CPF, PessoaJuridicaCliente.CNPJ)",
            "CPF/CNPJ", 18)
        .Campo("DevolverTaxaEmb", &TCLDevolucao::FDevolverTaxaEmb, {ffInsert, ffModify, ffHistory}, ftInteger,
            "IF(DevolucaoPassagem.DevolverTaxaEmb,1,0)", "Devolver taxa de embarque", 10)
        .Campo("CobrarMulta", &TCLDevolucao::FCobrarMulta, {ffInsert, ffModify, ffHistory}, ftInteger,
            "IF(DevolucaoPassagem.CobrarMulta,1,0)", "Cobrar multa 5%", 15)
        .Campo("CobrarComissao", &TCLDevolucao::FCobrarComissao, {ffInsert, ffModify, ffHistory}, ftInteger,
            "IF(DevolucaoPassagem.CobrarComissao,1,0)", "Cobrar comissão", 15)
        .Campo("DevolucaoPassagemTipo_Id", &TCLDevolucao::FDevolucaoPassagemTipo_Id,
            {ffInsert, ffModify, ffHistory}, ftInteger, "DevolucaoPassagem.DevolucaoPassagemTipo_Id",
            "Tipo devolucao", 15,
            Join("LEFT JOIN DevolucaoPassagemTipo ON DevolucaoPassagemTipo.Id = "
                 "DevolucaoPassagem.DevolucaoPassagemTipo_Id "))
        .Campo("DevolucaoPassagemTipo_Descricao", &TCLDevolucao::FDevolucaoPassagemTipo_Descricao, {ffReadOnly},
            ftString, "DevolucaoPassagemTipo.Descricao", "Tipo de descrição", 25)
        .Campo("Obs", &TCLDevolucao::FObs, {ffInsert, ffModify, ffHistory}, ftString, "DevolucaoPassagem.Obs",
            "Observação", 255)
        .Campo("DataCaixa", &TCLDevolucao::FDataCaixa, {ffInsert, ffModify, ffHistory}, ftDateTime,
            "DevolucaoPassagem.DataCaixa", "Data caixa", 15)
        .Campo("Usuario_Id", &TCLDevolucao::FUsuario_Id, {ffInsert, ffModify, ffHistory}, ftInteger,
            "DevolucaoPassagem.Usuario_Id", "Usuário", 15,
            Join("LEFT JOIN Usuarios ON Usuarios.IdUser = DevolucaoPassagem.Usuario_Id "))
        .Campo("Usuario_Login", &TCLDevolucao::FUsuario_Login, {ffReadOnly}, ftString, "Usuarios.Login", "Login",
            15)
        .Campo("TemEstorno", &TCLDevolucao::FTemEstorno, {ffReadOnly}, ftInteger,
            "IF((SELECT EXISTS  (SELECT * FROM DevolucaoPassagemCancel   WHERE "
            "DevolucaoPassagemCancel.DevolucaoPassagem_Id = DevolucaoPassagem.Id)),1,0)",
            "Tem estorno?", 15)
        .Campo("TemSaldo", &TCLDevolucao::FTemSaldo, {ffReadOnly}, ftInteger,
            "IF((SELECT EXISTS  (SELECT * FROM DevolucaoPassagemSaldo    WHERE "
            "DevolucaoPassagemSaldo.DevolucaoPassagem_Id = DevolucaoPassagem.Id)),1,0)",
            "Tem Saldo?", 15)
        .Campo("Protocolo", &TCLDevolucao::FProtocolo, {ffInsert, ffModify, ffHistory}, ftString,
            "DevolucaoPassagem.Protocolo", "Protocolo", 25)
        .Lista("DevolucaoPassagemItem", &TCLDevolucao::FDevolucaoPassagemItem, "DevolucaoPassagem_Id")
        .Propriedade("DevolucaoPassagemCancel", &TCLDevolucao::FDevolucaoPassagemCancel)
        .Propriedade("DevolucaoPassagemSaldo", &TCLDevolucao::FDevolucaoPassagemSaldo);
    // The reference stays valid for the rest of the program, since the description is a function
    // static initialised once. Some values in it need care when changed. The IF(...,1,0) columns
    // turn the database flag into an integer, so a NULL flag reads as 0, the same as false.
    // TemEstorno and TemSaldo use EXISTS subqueries instead of joins: a refund with three balance
    // payments still gives one row with TemSaldo 1, where a join would repeat the header three
    // times. Both are read only and change through the rows of the other tables, not through the
    // header.
    return d;
}
