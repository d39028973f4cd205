/*
 * Holds one parcel return as loaded: the parcel and agent ids, the registration day and time, the
 * reason and the codes kept with it. The agent's name is looked up from the agent id and is not
 * part of the return's own row.
 */
#pragma once
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

// The return of a parcel to its sender. The parcel module writes returns with its own statement; this
// entity only loads them.
class TCLEncomendaDevolucao : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLEncomendaDevolucao)

    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, Encomenda_Id)
    JSON_PROPERTY(std::int32_t, Pessoa_Id_AgenteEmitente)
    JSON_PROPERTY(std::string, Agente_Nome)
    JSON_PROPERTY(rtl::TDateTime, DataRegistro)
    JSON_PROPERTY(rtl::TDateTime, HoraRegistro)
    JSON_PROPERTY(std::string, CodigoDevolucao)
    JSON_PROPERTY(std::string, ComprovanteTEF)
    JSON_PROPERTY(std::string, Motivo)
    JSON_PROPERTY(rtl::TDateTime, DataCaixa)

private:
    std::int32_t FId{};
    std::int32_t FEncomenda_Id{};
    std::int32_t FPessoa_Id_AgenteEmitente{};
    // The day alone, mapped as ftDate; the time is kept apart in FHoraRegistro, mapped as ftTime,
    // so ordering returns by moment needs both.
    rtl::TDateTime FDataRegistro{};
    rtl::TDateTime FHoraRegistro{};
    std::string FCodigoDevolucao;
    std::string FComprovanteTEF;
    std::string FMotivo;
    rtl::TDateTime FDataCaixa{};
    std::string FAgente_Nome;

    JSON_TRANSFER_CLASS(TCLEncomendaDevolucao, "tbEncomenda.Devolucao", (TZuEntidadeGenerica), (), (),
        (FId, FEncomenda_Id, FPessoa_Id_AgenteEmitente, FDataRegistro, FHoraRegistro, FCodigoDevolucao,
        FComprovanteTEF, FMotivo, FDataCaixa, FAgente_Nome))
};
