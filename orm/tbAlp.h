/*
 * Holds one travel voucher in memory, as the ORM loads and saves it and as JSON carries it. Values
 * live in private members starting with F, and JSON_PROPERTY exposes each under the same name
 * without that letter. The column mapping is in the class description in tbAlp.cpp. A new column
 * therefore needs four matching entries: the property, the member, the transfer list at the end of
 * the class and a Campo in the description.
 */
#pragma once
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A pre-paid travel voucher. Its refund row, client and passenger come through left joins, so a
// voucher never refunded, or without a passenger, still loads (and a save after that load updates it
// instead of inserting another voucher); agencies and issuing agent are inner joins.
class TCLAlp : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLAlp)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Tipo)
    JSON_PROPERTY(std::int32_t, Informatizada)
    JSON_PROPERTY(std::int32_t, Numero)
    JSON_PROPERTY(std::int32_t, Idoso)
    JSON_PROPERTY(rtl::TDateTime, DataOperacao)
    JSON_PROPERTY(rtl::TDateTime, DataRegistro)
    JSON_PROPERTY(rtl::TDateTime, HoraRegistro)
    JSON_PROPERTY(std::int32_t, Confirmada)
    JSON_PROPERTY(std::int32_t, Seccionamento_Id_AgenciaEmitente)
    JSON_PROPERTY(std::string, AgenciaEmitente_Codigo)
    JSON_PROPERTY(std::string, AgenciaEmitente_Nome)
    JSON_PROPERTY(std::int32_t, Seccionamento_Id_AgenciaDestino)
    JSON_PROPERTY(std::string, AgenciaDestino_Codigo)
    JSON_PROPERTY(std::string, AgenciaDestino_Nome)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_AgenteEmitente)
    JSON_PROPERTY(std::string, AgenteEmitente_Codigo)
    JSON_PROPERTY(std::string, AgenteEmitente_Nome)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_Cliente)
    JSON_PROPERTY(std::string, Pessoa_CPFCNPJ_Cliente)
    JSON_PROPERTY(std::string, Pessoa_Nome_Cliente)
    JSON_PROPERTY(std::string, Pessoa_Telefone_Cliente)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_Destino)
    JSON_PROPERTY(std::string, PessoaPassageiro_CPF)
    JSON_PROPERTY(std::string, PessoaPassageiro_Nome)
    JSON_PROPERTY(std::string, PessoaPassageiro_Telefone)
    JSON_PROPERTY(std::string, Pessoa_Docto_Destino)
    JSON_PROPERTY(std::string, Pessoa_Nome_Destino)
    JSON_PROPERTY(std::string, Pessoa_Telefone_Destino)
    JSON_PROPERTY(rtl::TDateTime, DataValidade)
    JSON_PROPERTY(rtl::TDateTime, DataCaixa)
    JSON_PROPERTY(rtl::Currency, ValorDespesa)
    JSON_PROPERTY(rtl::Currency, ValorDinheiro)
    JSON_PROPERTY(std::string, Obs)
    JSON_PROPERTY(rtl::TDateTime, DataHoraRegistro)
    JSON_PROPERTY(rtl::TDateTime, Devolucao_DataOperacao)

private:
    // Key of the voucher; it is 0 in a newly built object.
    std::int32_t FId{};
    std::string FTipo;
    std::int32_t FInformatizada{};
    std::int32_t FNumero{};
    std::int32_t FIdoso{};
    rtl::TDateTime FDataOperacao{};
    // Date and time of registration are separate columns, both written on insert and update;
    // FDataHoraRegistro is a read-only member.
    rtl::TDateTime FDataRegistro{};
    rtl::TDateTime FHoraRegistro{};
    std::int32_t FConfirmada{};
    // This id is what gets saved. The code and name after it are read through the join on this id
    // and are not written back; the destination agency and the issuing agent follow the same
    // pattern.
    std::int32_t FSeccionamento_Id_AgenciaEmitente{};
    std::string FAgenciaEmitente_Codigo;
    std::string FAgenciaEmitente_Nome;
    std::int32_t FSeccionamento_Id_AgenciaDestino{};
    std::string FAgenciaDestino_Codigo;
    std::string FAgenciaDestino_Nome;
    std::int32_t FPessoa_Id_AgenteEmitente{};
    std::string FAgenteEmitente_Codigo;
    std::string FAgenteEmitente_Nome;
    std::int32_t FPessoa_Id_Cliente{};
    // Holds a CPF or a CNPJ, depending on the Tipo of the client's Pessoa row.
    std::string FPessoa_CPFCNPJ_Cliente;
    std::string FPessoa_Nome_Cliente;
    std::string FPessoa_Telefone_Cliente;
    // Optional link to the passenger's Pessoa row, from which the three read-only members below
    // are loaded.
    std::int32_t FPessoa_Id_Destino{};
    std::string FPessoaPassageiro_CPF;
    std::string FPessoaPassageiro_Nome;
    std::string FPessoaPassageiro_Telefone;
    // Document, name and telephone stored on the voucher itself, so they can be filled without a
    // linked Pessoa row.
    std::string FPessoa_Docto_Destino;
    std::string FPessoa_Nome_Destino;
    std::string FPessoa_Telefone_Destino;
    rtl::TDateTime FDataValidade{};
    rtl::TDateTime FDataCaixa{};
    rtl::Currency FValorDespesa{};
    rtl::Currency FValorDinheiro{};
    std::string FObs;
    rtl::TDateTime FDataHoraRegistro{};
    // Comes from AlpDevolucao and is not written with the voucher.
    rtl::TDateTime FDevolucao_DataOperacao{};

    // Lists the members that take part in JSON; a member left out here would not be carried.
    JSON_TRANSFER_CLASS(TCLAlp, "tbAlp", (TZuEntidadeGenerica), (), (),
        (FId, FTipo, FInformatizada, FNumero, FIdoso, FDataOperacao, FDataRegistro, FHoraRegistro, FConfirmada,
        FSeccionamento_Id_AgenciaEmitente, FAgenciaEmitente_Codigo, FAgenciaEmitente_Nome,
        FSeccionamento_Id_AgenciaDestino, FAgenciaDestino_Codigo, FAgenciaDestino_Nome,
        FPessoa_Id_AgenteEmitente, FAgenteEmitente_Codigo, FAgenteEmitente_Nome, FPessoa_Id_Cliente,
        FPessoa_CPFCNPJ_Cliente, FPessoa_Nome_Cliente, FPessoa_Telefone_Cliente, FPessoa_Id_Destino,
        FPessoaPassageiro_CPF, FPessoaPassageiro_Nome, FPessoaPassageiro_Telefone, FPessoa_Docto_Destino,
        FPessoa_Nome_Destino, FPessoa_Telefone_Destino, FDataValidade, FDataCaixa, FValorDespesa, FValorDinheiro,
        FObs, FDataHoraRegistro, FDevolucao_DataOperacao))
};
