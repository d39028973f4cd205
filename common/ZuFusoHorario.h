#pragma once
// Local and standard time of a locality. The database keeps times in one standard time; a locality is
// FusoHorario minutes away from it, plus DiferencaFuso minutes while one of its daylight-saving
// periods is in force. TZuFusoHorarioSecc picks the locality through an agency, by id or by code.
#include "platform/db/Connection.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>

namespace db {
class Query;
}

class TZuFusoHorario {
public:
    TZuFusoHorario();
    virtual ~TZuFusoHorario();
    TZuFusoHorario(const TZuFusoHorario&) = delete;
    TZuFusoHorario& operator=(const TZuFusoHorario&) = delete;

    // The connection to read on; not owned. The caller sets it right after creating the object.
    db::Connection* FConnection = nullptr;

    // Minutes between local and standard time at a standard time, and at a local time.
    std::int32_t FusoHoraPadrao(rtl::TDateTime HoraPadrao);
    std::int32_t FusoHoraLocal(rtl::TDateTime HoraLocal);
    rtl::TDateTime HoraLocal(rtl::TDateTime HoraPadrao);
    rtl::TDateTime HoraPadrao(rtl::TDateTime HoraLocal);

protected:
    // The condition on Localidade that selects the one locality, with the values of its parameters.
    std::string FFiltro;
    db::TParamValues FFiltroParametros;

private:
    std::int32_t Fuso(const char* sql, const char* nome, rtl::TDateTime hora);

    std::unique_ptr<db::Query> FQuery;
};

class TZuFusoHorarioSecc : public TZuFusoHorario {
public:
    std::int32_t Secc_Id() const { return FSecc_Id; }
    void SetSecc_Id(std::int32_t value);
    const std::string& Secc_Codigo() const { return FSecc_Codigo; }
    void SetSecc_Codigo(const std::string& value);

private:
    std::int32_t FSecc_Id = 0;
    std::string FSecc_Codigo;
};
