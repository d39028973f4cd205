/*
 * Carries one refund reversal between the database and JSON, linked to its refund by
 * DevolucaoPassagem_Id.
 */
#pragma once
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A reversal of a ticket refund.
class TCLDevolucaoCancel : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLDevolucaoCancel)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, DevolucaoPassagem_Id)
    JSON_PROPERTY(rtl::TDateTime, DataRegistro)
    JSON_PROPERTY(rtl::TDateTime, HoraRegistro)
    JSON_PROPERTY(std::int32_t, Usuario_Id)
    JSON_PROPERTY(std::string, Usuario_Login)
    JSON_PROPERTY(std::string, Obs)

private:
    std::int32_t FId{};
    std::string FDevolucaoPassagem_Id;
    rtl::TDateTime FDataRegistro{};
    rtl::TDateTime FHoraRegistro{};
    std::int32_t FUsuario_Id{};
    // Read from Usuarios through FUsuario_Id and never written with the reversal.
    std::string FUsuario_Login;
    std::string FObs;

    // A new member must be added here as well as to the column description.
    JSON_TRANSFER_CLASS(TCLDevolucaoCancel, "tbDevolucao.Cancel", (TZuEntidadeGenerica), (), (),
        (FId, FDevolucaoPassagem_Id, FDataRegistro, FHoraRegistro, FUsuario_Id, FUsuario_Login, FObs))
};
