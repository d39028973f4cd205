/*
 * Holds one leg with the ids that are stored and the texts, times and distance the query derives
 * from them. Assigning another trip or agency id leaves the line code, agency names and distance
 * of the earlier read in place until the leg is loaded again.
 */
#pragma once
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// One leg of a parcel: its trip, line and agencies, its kilometres on the line (Func_LinhaKmTotal
// over the line code and agency codes read by the same SELECT) and whether it was moved to another
// trip ("SIM"/"NÃO").
class TCLExpedicao : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLExpedicao)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, Encomenda_Id)
    JSON_PROPERTY(std::int32_t, Viagem_Id)
    JSON_PROPERTY(std::string, Linha_Codigo)
    JSON_PROPERTY(rtl::TDateTime, Viagem_DataSaida)
    JSON_PROPERTY(rtl::TDateTime, Viagem_HoraSaida)
    JSON_PROPERTY(std::int32_t, Seccionamento_Id_Inicial)
    JSON_PROPERTY_FIELD(std::string, SeccInicial_Codigo, FSeccionamentoInicial_Codigo)
    JSON_PROPERTY_FIELD(std::string, SeccInicial_Nome, FSeccionamentoInicial_Nome)
    JSON_PROPERTY(std::int32_t, Seccionamento_Id_Final)
    JSON_PROPERTY_FIELD(std::string, SeccFinal_Codigo, FSeccionamentoFinal_Codigo)
    JSON_PROPERTY_FIELD(std::string, SeccFinal_Nome, FSeccionamentoFinal_Nome)
    JSON_PROPERTY(std::int32_t, KmTrecho)
    JSON_PROPERTY(std::string, Transferido)

private:
    std::int32_t FId{};
    std::int32_t FEncomenda_Id{};
    std::int32_t FViagem_Id{};
    std::int32_t FSeccionamento_Id_Inicial{};
    std::int32_t FSeccionamento_Id_Final{};
    std::string FLinha_Codigo;
    // The property and column name is the shorter SeccInicial_Codigo, so the field is bound
    // explicitly with JSON_PROPERTY_FIELD. The same holds for the other agency codes and names.
    std::string FSeccionamentoInicial_Codigo;
    std::string FSeccionamentoInicial_Nome;
    std::string FSeccionamentoFinal_Nome;
    std::string FSeccionamentoFinal_Codigo;
    // Computed by the database from the line and the two agency codes; it is not stored with the
    // leg.
    std::int32_t FKmTrecho{};
    // Text, not a flag: compare with "SIM" or "NÃO", including the accent.
    std::string FTransferido;
    rtl::TDateTime FViagem_DataSaida{};
    rtl::TDateTime FViagem_HoraSaida{};

    JSON_TRANSFER_CLASS(TCLExpedicao, "tbEncomenda.Expedicao", (TZuEntidadeGenerica), (), (),
        (FId, FEncomenda_Id, FViagem_Id, FSeccionamento_Id_Inicial, FSeccionamento_Id_Final, FLinha_Codigo,
        FSeccionamentoInicial_Codigo, FSeccionamentoInicial_Nome, FSeccionamentoFinal_Nome,
        FSeccionamentoFinal_Codigo, FKmTrecho, FTransferido, FViagem_DataSaida, FViagem_HoraSaida))
};
