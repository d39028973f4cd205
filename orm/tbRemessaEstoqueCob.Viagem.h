/*
 * Holds one link from a collector remittance to a trip, with the trip's details as looked-up
 * values.
 */
#pragma once
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// A trip covered by a remittance to a collector.
class TCLRemessaEstoqueCobViagem : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLRemessaEstoqueCobViagem)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, RemessaEstoqueCob_Id)
    JSON_PROPERTY(std::int32_t, Viagem_Id)
    JSON_PROPERTY(std::string, Linha_Codigo)
    JSON_PROPERTY(rtl::TDateTime, Viagem_DataSaida)
    JSON_PROPERTY(rtl::TDateTime, Viagem_HoraSaida)
    JSON_PROPERTY(std::string, Horario_Sentido)
    JSON_PROPERTY(std::string, Viagem_Descricao)

private:
    std::int32_t FId{};
    std::int32_t FRemessaEstoqueCob_Id{};
    // The trip itself is chosen by this id alone. The line, departure, direction and description
    // below are read-only columns, so after a change of id they keep the old trip's values until
    // the row is loaded again.
    std::int32_t FViagem_Id{};
    std::string FLinha_Codigo;
    rtl::TDateTime FViagem_DataSaida{};
    rtl::TDateTime FViagem_HoraSaida{};
    std::string FHorario_Sentido;
    std::string FViagem_Descricao;

    JSON_TRANSFER_CLASS(TCLRemessaEstoqueCobViagem, "tbRemessaEstoqueCob.Viagem", (TZuEntidadeGenerica), (), (),
        (FId, FRemessaEstoqueCob_Id, FViagem_Id, FLinha_Codigo, FViagem_DataSaida, FViagem_HoraSaida,
        FHorario_Sentido, FViagem_Descricao))
};
