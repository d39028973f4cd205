/*
 * Maps a parcel to the Encomenda table, with the issuing agency, agent, sender and payment type
 * read through joins, and attaches its legs and its return. Stored columns carry insert and modify
 * flags, and the looked-up ones are read only. The legs are a list tied to the parcel by their
 * Encomenda_Id, while the return is a single object. As in the other entities, a join is declared
 * on one column and later columns lean on its alias, so removing a column can break others.
 */
#include "orm/tbEncomenda.h"

#include "platform/json/MarshalImpl.h"

// Needs MarshalImpl.h, included above for this purpose.
JSON_INSTANTIATE(TCLEncomenda)

const orm::TDescricaoEntidade& TCLEncomenda::DescricaoDaClasse()
{
    using namespace orm;
    // Some joins sit away from the columns that use them. The one on Id brings in
    // EncomendaPagamento for FormaPagamento, and being a LEFT JOIN it keeps parcels with no
    // payment; a parcel with two payment rows would come back twice. The one on Remetente_Docto
    // also feeds Remetente_Nome and Remetente_Telefone. Pessoa appears as both PessoaAgente and
    // PessoaRemetente, so its columns must be qualified by alias. The sender's document is the CPF
    // when Tipo is "Fisica" and the CNPJ in every other case, a NULL Tipo included.
    static const TDescricaoEntidade d = TEntidade<TCLEncomenda>(TableName("Encomenda"), KeyField("Id"))
        .Campo("Id", &TCLEncomenda::FId, {ffKey}, ftInteger, "Encomenda.Id", "Id", 8,
            Join("LEFT JOIN EncomendaPagamento ON EncomendaPagamento.Encomenda_Id = Encomenda.Id "))
        .Campo("Seccionamento_Id_AgenciaEmitente", &TCLEncomenda::FAgenciaEmitente_Id,
            {ffInsert, ffModify, ffRequired}, ftInteger, "Encomenda.Seccionamento_Id_AgenciaEmitente",
            "Agência emitente", 12,
            Join("LEFT JOIN Seccionamento AS AgenciaEmitente ON AgenciaEmitente.Id = "
                 "Encomenda.Seccionamento_Id_AgenciaEmitente"))
        .Campo("Pessoa_Id_AgenteEmitente", &TCLEncomenda::FAgenteEmitente_Id,
            {ffInsert, ffModify, ffRequired, ffHistory}, ftInteger, "Encomenda.Pessoa_Id_AgenteEmitente",
            "Agente Id", 12,
            Join("LEFT JOIN Pessoa PessoaAgente ON PessoaAgente.Id = Encomenda.Pessoa_Id_AgenteEmitente LEFT "
                 "JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = PessoaAgente.Id"))
        .Campo("Pessoa_Id_Remetente", &TCLEncomenda::FPessoa_Id_Remetente,
            {ffInsert, ffModify, ffRequired, ffHistory}, ftInteger, "Encomenda.Pessoa_Id_Remetente",
            "Remetente Id", 15)
        .Campo("Pessoa_Id_Destinatario", &TCLEncomenda::FPessoa_Id_Destinatario, {ffInsert, ffModify}, ftInteger,
            "Encomenda.Pessoa_Id_Destinatario", "Destinatário", 12)
        .Campo("Pessoa_Docto_Destinatario", &TCLEncomenda::FPessoa_Docto_Destinatario,
            {ffInsert, ffModify, ffHistory}, ftString, "Encomenda.Pessoa_Docto_Destinatario", "Documento", 20)
        .Campo("Pessoa_Nome_Destinatario", &TCLEncomenda::FPessoa_Nome_Destinatario,
            {ffInsert, ffModify, ffRequired}, ftString, "Encomenda.Pessoa_Nome_Destinatario", "Destinatário", 50)
        .Campo("Pessoa_Telefone_Destinatario", &TCLEncomenda::FPessoa_Telefone_Destinatario, {ffInsert, ffModify},
            ftString, "Encomenda.Pessoa_Telefone_Destinatario", "Telefone", 25)
        .Campo("DataRegistro", &TCLEncomenda::FDataRegistro, {ffInsert, ffModify}, ftDate, "Encomenda.DataRegistro",
            "Data registro", 12)
        .Campo("EncomendaDescontoAutorizado_Id", &TCLEncomenda::FDescontoAutorizado_Id, {ffInsert, ffModify},
            ftInteger, "Encomenda.EncomendaDescontoAutorizado_Id", "Desconto autorizado", 12)
        .Campo("HoraRegistro", &TCLEncomenda::FHoraRegistro, {ffInsert, ffModify}, ftTime, "Encomenda.HoraRegistro",
            "Hora registro", 12)
        .Campo("Cortesia", &TCLEncomenda::FCortesia, {ffInsert, ffModify}, ftInteger, "IF(Encomenda.Cortesia,1,0)",
            "Cortesia", 10)
        .Campo("ValorDeclarado", &TCLEncomenda::FValorDeclarado, {ffInsert, ffModify}, ftCurrency,
            "Encomenda.ValorDeclarado", "Valor declarado", 15)
        .Campo("ValorTarifa", &TCLEncomenda::FValorTarifa, {ffInsert, ffModify}, ftCurrency,
            "Encomenda.ValorTarifa", "Valor tarifa", 15)
        .Campo("FormaPagamento", &TCLEncomenda::FFormaPagamento, {ffReadOnly}, ftString, "EncomendaPagamento.Tipo ",
            "Forma de pagamento", 50)
        .Campo("Confirmada", &TCLEncomenda::FConfirmada, {ffInsert, ffModify}, ftInteger,
            "IF(Encomenda.Confirmada,1,0)", "Confirmada?", 12)
        .Campo("DataCaixa", &TCLEncomenda::FDataCaixa, {ffInsert, ffModify}, ftDateTime, "Encomenda.DataCaixa",
            "Data caixa", 12)
        .Campo("Obs", &TCLEncomenda::FObs, {ffInsert, ffModify}, ftString, "Encomenda.Obs", "Observação", 200)
        .Campo("Objeto", &TCLEncomenda::FObjeto, {ffInsert, ffModify}, ftString, "Encomenda.Objeto", "Objeto", 50)
        .Campo("AgenciaEmitente_Codigo", &TCLEncomenda::FAgenciaEmitente_Codigo, {ffReadOnly}, ftString,
            "AgenciaEmitente.Codigo", "Código", 12)
        .Campo("AgenciaEmitente_Nome", &TCLEncomenda::FAgenciaEmitente_Nome, {ffReadOnly}, ftString,
            "AgenciaEmitente.Nome", "Nome", 12)
        .Campo("AgenteEmitente_Codigo", &TCLEncomenda::FAgenteEmitente_Codigo, {ffReadOnly}, ftString,
            "PessoaFuncionario.CodigoSAT", "Código", 12)
        .Campo("AgenteEmitente_Nome", &TCLEncomenda::FAgenteEmitente_Nome, {ffReadOnly}, ftString,
            "PessoaAgente.NomeUsual", "Agente", 35)
        .Campo("Remetente_Docto", &TCLEncomenda::FRemetenteDocto, {ffReadOnly}, ftString,
            "IF(PessoaRemetente.Tipo = \"Fisica\", PessoaFisicaRemetente.CPF, PessoaJuridicaRemetente.CNPJ)",
            "Remetente documento", 20,
            Join("LEFT JOIN Pessoa PessoaRemetente ON PessoaRemetente.Id = Encomenda.Pessoa_Id_Remetente LEFT "
                 "JOIN PessoaFisica PessoaFisicaRemetente ON PessoaFisicaRemetente.Pessoa_Id = "
                 "PessoaRemetente.Id LEFT JOIN PessoaJuridica PessoaJuridicaRemetente ON "
                 "PessoaJuridicaRemetente.Pessoa_Id = PessoaRemetente.Id "))
        .Campo("Remetente_Nome", &TCLEncomenda::FRemetenteNome, {ffReadOnly}, ftString, "PessoaRemetente.Nome", "",
            35)
        .Campo("Remetente_Telefone", &TCLEncomenda::FRemetenteTelefone, {ffReadOnly}, ftString,
            "PessoaRemetente.Telefone1", "", 18)
        .Campo("CaixaTipo", &TCLEncomenda::FCaixaTipo, {ffInsert, ffModify}, ftInteger, "Encomenda.CaixaTipo",
            "Tipo de caixa", 12)
        .Lista("Expedicao", &TCLEncomenda::FExpedicao, "Encomenda_Id")
        .Propriedade("EncomendaDevolucao", &TCLEncomenda::FEncomendaDevolucao);
    // The recipient is treated differently from the sender. The sender must have a Pessoa id and
    // its details are looked up, whereas the recipient's id is not required and the name, document
    // and phone are stored on the parcel itself, so someone without a Pessoa row can receive it.
    // The agent's code and name come from CodigoSAT and NomeUsual here, but from Codigo and Nome
    // on a ticket refund, so the same agent may show differently in the two. The sender's phone is
    // Telefone1 alone, with no fallback to the other numbers.
    return d;
}
