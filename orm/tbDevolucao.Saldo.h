/*
 * Holds one balance payment in memory: the stored values, and beside them display texts looked up
 * through the agency, user and refund ids. Changing an id on the object leaves its matching texts
 * as they were, because those are filled by the query and not by the setters' side.
 */
#pragma once
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A payment of a refund's balance. Its agency and user columns are read from
// Seccionamento_Id_Devolveu and Usuario_Id_Devolveu.
class TCLDevolucaoSaldo : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLDevolucaoSaldo)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, DevolucaoPassagem_Id)
    JSON_PROPERTY(rtl::TDateTime, DataRegistro)
    JSON_PROPERTY(rtl::TDateTime, HoraRegistro)
    JSON_PROPERTY(std::int32_t, AgenciaDevolveu_Id)
    JSON_PROPERTY(std::string, AgenciaDevolveu_Codigo)
    JSON_PROPERTY(std::string, AgenciaDevolveu_Nome)
    JSON_PROPERTY(std::int32_t, Usuario_Id)
    JSON_PROPERTY(std::string, Usuario_Login)
    JSON_PROPERTY(rtl::TDateTime, DataCaixa)
    JSON_PROPERTY(rtl::TDateTime, DataDevolucao)
    JSON_PROPERTY(rtl::Currency, Valor)
    JSON_PROPERTY(std::string, TemProtocolo)

private:
    std::int32_t FId{};
    std::int32_t FDevolucaoPassagem_Id{};
    rtl::TDateTime FDataRegistro{};
    rtl::TDateTime FHoraRegistro{};
    // Mapped to the column Seccionamento_Id_Devolveu, so SQL has to use that name and not the
    // property's.
    std::int32_t FAgenciaDevolveu_Id{};
    std::string FAgenciaDevolveu_Codigo;
    std::string FAgenciaDevolveu_Nome;
    std::int32_t FUsuario_Id{};
    std::string FUsuario_Login;
    rtl::TDateTime FDataCaixa{};
    rtl::TDateTime FDataDevolucao{};
    rtl::Currency FValor{};
    // A sentence for display, not a flag: compare the refund's Protocolo instead of this text when
    // a decision depends on it.
    std::string FTemProtocolo;

    JSON_TRANSFER_CLASS(TCLDevolucaoSaldo, "tbDevolucao.Saldo", (TZuEntidadeGenerica), (), (),
        (FId, FDevolucaoPassagem_Id, FDataRegistro, FHoraRegistro, FAgenciaDevolveu_Id, FAgenciaDevolveu_Codigo,
        FAgenciaDevolveu_Nome, FUsuario_Id, FUsuario_Login, FDataCaixa, FDataDevolucao, FValor, FTemProtocolo))
};
