/*
 * Keeps one parcel in memory and offers its values as named properties over private fields, for
 * the entity mapping and the JSON marshalling. A property pairs with the field of the same name
 * prefixed by F, unless JSON_PROPERTY_FIELD names another one. Ids and the codes or names that go
 * with them are separate fields, and nothing in the class keeps them in step. A new value needs
 * its property, its field and an entry in the transfer list at the end.
 */
#pragma once
#include "orm/tbEncomenda.Devolucao.h"
#include "orm/tbEncomenda.Expedicao.h"
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A parcel, with its legs (created with the parcel, never null) and its return (null until the parcel
// module sets the return it loads). The payment rows are left-joined on the parcel's key: a parcel
// paid in two rows loads as two rows, each with its own FormaPagamento.
class TCLEncomenda : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLEncomenda)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY_FIELD(std::int32_t, Seccionamento_Id_AgenciaEmitente, FAgenciaEmitente_Id)
    JSON_PROPERTY_FIELD(std::int32_t, Pessoa_Id_AgenteEmitente, FAgenteEmitente_Id)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_Remetente)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_Destinatario)
    JSON_PROPERTY(std::string, Pessoa_Docto_Destinatario)
    JSON_PROPERTY(std::string, Pessoa_Nome_Destinatario)
    JSON_PROPERTY(std::string, Pessoa_Telefone_Destinatario)
    JSON_PROPERTY(rtl::TDateTime, DataRegistro)
    JSON_PROPERTY_FIELD(std::int32_t, EncomendaDescontoAutorizado_Id, FDescontoAutorizado_Id)
    JSON_PROPERTY(rtl::TDateTime, HoraRegistro)
    JSON_PROPERTY(std::int32_t, Cortesia)
    JSON_PROPERTY(double, ValorDeclarado)
    JSON_PROPERTY(double, ValorTarifa)
    JSON_PROPERTY(std::string, FormaPagamento)
    JSON_PROPERTY(std::int32_t, Confirmada)
    JSON_PROPERTY(rtl::TDateTime, DataCaixa)
    JSON_PROPERTY(std::string, Obs)
    JSON_PROPERTY(std::string, Objeto)
    JSON_PROPERTY(std::string, AgenciaEmitente_Codigo)
    JSON_PROPERTY(std::string, AgenciaEmitente_Nome)
    JSON_PROPERTY(std::string, AgenteEmitente_Codigo)
    JSON_PROPERTY(std::string, AgenteEmitente_Nome)
    JSON_PROPERTY_FIELD(std::string, Remetente_Docto, FRemetenteDocto)
    JSON_PROPERTY_FIELD(std::string, Remetente_Nome, FRemetenteNome)
    JSON_PROPERTY_FIELD(std::string, Remetente_Telefone, FRemetenteTelefone)
    JSON_PROPERTY(std::int32_t, CaixaTipo)
    JSON_PROPERTY(json::Owned<json::TObjectList<TCLExpedicao>>, Expedicao)
    JSON_PROPERTY(std::shared_ptr<TCLEncomendaDevolucao>, EncomendaDevolucao)

private:
    std::int32_t FId{};
    // Published as Seccionamento_Id_AgenciaEmitente, so its JSON_PROPERTY_FIELD line spells out
    // the field; a rename has to reach that line and the transfer list.
    std::int32_t FAgenciaEmitente_Id{};
    std::string FAgenciaEmitente_Codigo;
    std::string FAgenciaEmitente_Nome;
    // Day and time of registration are two separate values, so code that orders parcels by moment
    // has to use both.
    rtl::TDateTime FDataRegistro{};
    rtl::TDateTime FHoraRegistro{};
    std::string FPessoa_Docto_Destinatario;
    std::string FPessoa_Nome_Destinatario;
    std::string FPessoa_Telefone_Destinatario;
    std::int32_t FAgenteEmitente_Id{};
    std::string FAgenteEmitente_Codigo;
    std::string FAgenteEmitente_Nome;
    // Amounts are doubles, which cannot hold a value such as 0.10 exactly; avoid testing them for
    // equality.
    double FValorDeclarado{};
    double FValorTarifa{};
    std::int32_t FCortesia{};
    std::int32_t FPessoa_Id_Remetente{};
    std::int32_t FPessoa_Id_Destinatario{};
    std::int32_t FDescontoAutorizado_Id{};
    // Differs between the rows of one parcel, so the same FId can come back in two objects. Adding
    // up FValorTarifa over loaded rows then counts the parcel twice: a tariff of 30 paid in two
    // rows sums to 60.
    std::string FFormaPagamento;
    std::int32_t FConfirmada{};
    rtl::TDateTime FDataCaixa{};
    std::string FObs;
    std::string FObjeto;
    std::string FRemetenteDocto;
    std::string FRemetenteNome;
    std::string FRemetenteTelefone;
    json::Owned<json::TObjectList<TCLExpedicao>> FExpedicao;
    // Unlike the list of legs this pointer may be empty, so test it before use.
    std::shared_ptr<TCLEncomendaDevolucao> FEncomendaDevolucao;
    std::int32_t FCaixaTipo{};

    // Names the fields, not the properties, in the order in which they are declared above.
    JSON_TRANSFER_CLASS(TCLEncomenda, "tbEncomenda", (TZuEntidadeGenerica), (), (),
        (FId, FAgenciaEmitente_Id, FAgenciaEmitente_Codigo, FAgenciaEmitente_Nome, FDataRegistro, FHoraRegistro,
        FPessoa_Docto_Destinatario, FPessoa_Nome_Destinatario, FPessoa_Telefone_Destinatario, FAgenteEmitente_Id,
        FAgenteEmitente_Codigo, FAgenteEmitente_Nome, FValorDeclarado, FValorTarifa, FCortesia,
        FPessoa_Id_Remetente, FPessoa_Id_Destinatario, FDescontoAutorizado_Id, FFormaPagamento, FConfirmada,
        FDataCaixa, FObs, FObjeto, FRemetenteDocto, FRemetenteNome, FRemetenteTelefone, FExpedicao,
        FEncomendaDevolucao, FCaixaTipo))
};
