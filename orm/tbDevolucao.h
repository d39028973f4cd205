/*
 * Gathers a refund's header values and the objects it owns, so the whole refund can be passed
 * around and sent as JSON in one piece. Header columns are plain values, some stored and some
 * looked up by the query, and the tickets, reversal and payment are held through json::Owned.
 * Looked-up texts are not refreshed when their id is changed in memory; they follow at the next
 * read.
 */
#pragma once
#include "orm/tbDevolucao.Cancel.h"
#include "orm/tbDevolucao.Item.h"
#include "orm/tbDevolucao.Saldo.h"
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A ticket refund: the header, with its refunded tickets, its newest reversal and its newest
// balance payment (created with the header, never null; the refund module loads them).
class TCLDevolucao : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLDevolucao)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Numero)
    JSON_PROPERTY(rtl::TDateTime, DataOperacao)
    JSON_PROPERTY(rtl::TDateTime, DataRegistro)
    JSON_PROPERTY(rtl::TDateTime, HoraRegistro)
    JSON_PROPERTY(rtl::TDateTime, DataHoraRegistro)
    JSON_PROPERTY(std::string, Situacao)
    JSON_PROPERTY(std::int32_t, Confirmada)
    JSON_PROPERTY(rtl::Currency, ValorRestituirViaFatura)
    JSON_PROPERTY(rtl::Currency, ValorRestituirViaAgencia)
    JSON_PROPERTY(rtl::Currency, ValorMulta)
    JSON_PROPERTY_FIELD(std::int32_t, Seccionamento_Id_AgenciaEmitente, FAgenciaEmitente_Id)
    JSON_PROPERTY(std::string, AgenciaEmitente_Codigo)
    JSON_PROPERTY(std::string, AgenciaEmitente_Nome)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_AgenteEmitente)
    JSON_PROPERTY(std::string, AgenteEmitente_Codigo)
    JSON_PROPERTY(std::string, AgenteEmitente_Nome)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_Cliente)
    JSON_PROPERTY(std::string, Pessoa_Nome_Cliente)
    JSON_PROPERTY(std::string, Pessoa_Telefone_Cliente)
    JSON_PROPERTY(std::string, Pessoa_CPFCNPJ_Cliente)
    JSON_PROPERTY(std::int32_t, DevolverTaxaEmb)
    JSON_PROPERTY(std::int32_t, CobrarMulta)
    JSON_PROPERTY(std::int32_t, CobrarComissao)
    JSON_PROPERTY(std::int32_t, DevolucaoPassagemTipo_Id)
    JSON_PROPERTY(std::string, DevolucaoPassagemTipo_Descricao)
    JSON_PROPERTY(std::string, Obs)
    JSON_PROPERTY(rtl::TDateTime, DataCaixa)
    JSON_PROPERTY(std::int32_t, Usuario_Id)
    JSON_PROPERTY(std::string, Usuario_Login)
    JSON_PROPERTY(std::int32_t, TemEstorno)
    JSON_PROPERTY(std::int32_t, TemSaldo)
    JSON_PROPERTY(std::string, Protocolo)
    JSON_PROPERTY(json::Owned<json::TObjectList<TCLDevolucaoPassagemItem>>, DevolucaoPassagemItem)
    JSON_PROPERTY(json::Owned<TCLDevolucaoCancel>, DevolucaoPassagemCancel)
    JSON_PROPERTY(json::Owned<TCLDevolucaoSaldo>, DevolucaoPassagemSaldo)

private:
    std::int32_t FId{};
    std::string FNumero;
    rtl::TDateTime FDataOperacao{};
    rtl::TDateTime FDataRegistro{};
    rtl::TDateTime FHoraRegistro{};
    // DataRegistro and HoraRegistro combined by the query. Setting either of those on the object
    // does not change this value.
    rtl::TDateTime FDataHoraRegistro{};
    std::string FSituacao;
    // An integer used as a flag: the query returns 1 or 0, and a NULL in the database arrives as
    // 0.
    std::int32_t FConfirmada{};
    rtl::Currency FValorRestituirViaFatura{};
    rtl::Currency FValorRestituirViaAgencia{};
    rtl::Currency FValorMulta{};
    // Its property is called Seccionamento_Id_AgenciaEmitente, hence JSON_PROPERTY_FIELD, which
    // names the field outright instead of relying on the F prefix.
    std::int32_t FAgenciaEmitente_Id{};
    std::int32_t FAgenteEmitente_Id{}; // no property: carried in the JSON form only
    std::string FAgenciaEmitente_Codigo;
    std::string FAgenciaEmitente_Nome;
    // This is the agent id mapped to the table and joined for the agent's code and name.
    // FAgenteEmitente_Id has no column in the description, so a value put there does not reach the
    // query.
    std::int32_t FPessoa_Id_AgenteEmitente{};
    std::string FAgenteEmitente_Codigo;
    std::string FAgenteEmitente_Nome;
    std::int32_t FPessoa_Id_Cliente{};
    std::string FPessoa_Nome_Cliente;
    std::string FPessoa_Telefone_Cliente;
    // Holds a CPF or a CNPJ depending on the client's Tipo, so its length and format vary between
    // refunds.
    std::string FPessoa_CPFCNPJ_Cliente;
    std::int32_t FDevolverTaxaEmb{};
    std::int32_t FCobrarMulta{};
    std::int32_t FCobrarComissao{};
    std::int32_t FDevolucaoPassagemTipo_Id{};
    std::string FDevolucaoPassagemTipo_Descricao;
    std::string FObs;
    rtl::TDateTime FDataCaixa{};
    std::int32_t FUsuario_Id{};
    std::string FUsuario_Login;
    std::int32_t FTemEstorno{};
    // The way to tell whether a payment exists: the payment object below is present even when
    // there is none, so testing it for null says nothing. FTemEstorno does the same for the
    // reversal.
    std::int32_t FTemSaldo{};
    std::string FProtocolo;
    // Linked by the items' DevolucaoPassagem_Id, which has to equal this header's Id.
    json::Owned<json::TObjectList<TCLDevolucaoPassagemItem>> FDevolucaoPassagemItem;
    json::Owned<TCLDevolucaoCancel> FDevolucaoPassagemCancel;
    json::Owned<TCLDevolucaoSaldo> FDevolucaoPassagemSaldo;

    // Works on fields, not properties, which is why FAgenteEmitente_Id can appear here without
    // having one. A field left out of the list would still be mapped to the database but would be
    // lost in the JSON form.
    JSON_TRANSFER_CLASS(TCLDevolucao, "tbDevolucao", (TZuEntidadeGenerica), (), (),
        (FId, FNumero, FDataOperacao, FDataRegistro, FHoraRegistro, FDataHoraRegistro, FSituacao, FConfirmada,
        FValorRestituirViaFatura, FValorRestituirViaAgencia, FValorMulta, FAgenciaEmitente_Id,
        FAgenteEmitente_Id, FAgenciaEmitente_Codigo, FAgenciaEmitente_Nome, FPessoa_Id_AgenteEmitente,
        FAgenteEmitente_Codigo, FAgenteEmitente_Nome, FPessoa_Id_Cliente, FPessoa_Nome_Cliente,
        FPessoa_Telefone_Cliente, FPessoa_CPFCNPJ_Cliente, FDevolverTaxaEmb, FCobrarMulta, FCobrarComissao,
        FDevolucaoPassagemTipo_Id, FDevolucaoPassagemTipo_Descricao, FObs, FDataCaixa, FUsuario_Id,
        FUsuario_Login, FTemEstorno, FTemSaldo, FProtocolo, FDevolucaoPassagemItem, FDevolucaoPassagemCancel,
        FDevolucaoPassagemSaldo))
};
