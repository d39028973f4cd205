#include "common/ZuFusoHorario.h"

#include "common/ZuUtils.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace {

// One row per daylight-saving period linked to the locality; only a period in force carries its
// difference. The row of a period in force comes first, so that a locality with several periods
// takes the one that applies, not whichever the server happens to return first.
const char* const kFusoHoraPadrao =
    "SELECT IFNULL(Localidade.FusoHorario, 0) + IFNULL(HorarioVerao.DiferencaFuso, 0) AS Fuso"
    " FROM Localidade"
    " LEFT JOIN HorarioVeraoLocalidade ON HorarioVeraoLocalidade.Localidade_Id = Localidade.Id"
    " LEFT JOIN HorarioVerao ON HorarioVerao.Id = HorarioVeraoLocalidade.HorarioVerao_Id"
    "  AND :HoraPadrao BETWEEN TIMESTAMP(HorarioVerao.DataInicial, HorarioVerao.HoraInicial)"
    "  AND TIMESTAMP(HorarioVerao.DataFinal, HorarioVerao.HoraFinal)"
    " WHERE %s"
    " ORDER BY HorarioVerao.Id IS NULL, HorarioVerao.Id"
    " LIMIT 1";

// The local time is turned back to standard time with each period's own difference before it is
// compared with the period.
const char* const kFusoHoraLocal =
    "SELECT IFNULL(Localidade.FusoHorario, 0) + IFNULL(HorarioVerao.DiferencaFuso, 0) AS Fuso"
    " FROM Localidade"
    " LEFT JOIN HorarioVeraoLocalidade ON HorarioVeraoLocalidade.Localidade_Id = Localidade.Id"
    " LEFT JOIN HorarioVerao ON HorarioVerao.Id = HorarioVeraoLocalidade.HorarioVerao_Id"
    "  AND :HoraLocal - INTERVAL (IFNULL(Localidade.FusoHorario, 0) + HorarioVerao.DiferencaFuso) MINUTE"
    "  BETWEEN TIMESTAMP(HorarioVerao.DataInicial, HorarioVerao.HoraInicial)"
    "  AND TIMESTAMP(HorarioVerao.DataFinal, HorarioVerao.HoraFinal)"
    " WHERE %s"
    " ORDER BY HorarioVerao.Id IS NULL, HorarioVerao.Id"
    " LIMIT 1";

struct CloseOnExit {
    db::Query& q;
    ~CloseOnExit() { q.Close(); }
};

} // namespace

TZuFusoHorario::TZuFusoHorario() : FQuery(std::make_unique<db::Query>()) {}

TZuFusoHorario::~TZuFusoHorario() = default;

std::int32_t TZuFusoHorario::Fuso(const char* sql, const char* nome, rtl::TDateTime hora)
{
    if (rtl::Trim(FFiltro).empty())
        throw rtl::Exception("Nenhum parâmetro informado para filtragem.");
    db::Query& q = *FQuery;
    q.SetConnection(FConnection);
    // The filter is this class's own text; its values are bound.
    std::string texto = sql;
    texto.replace(texto.find("%s"), 2, FFiltro);
    q.SetSQL(texto);
    db::AssignParams(q.Params(), FFiltroParametros);
    q.ParamByName(nome).SetAsDateTime(hora);
    CloseOnExit fechar{q};
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0).AsInteger();
}

std::int32_t TZuFusoHorario::FusoHoraPadrao(rtl::TDateTime HoraPadrao)
{
    return Fuso(kFusoHoraPadrao, "HoraPadrao", HoraPadrao);
}

std::int32_t TZuFusoHorario::FusoHoraLocal(rtl::TDateTime HoraLocal)
{
    return Fuso(kFusoHoraLocal, "HoraLocal", HoraLocal);
}

rtl::TDateTime TZuFusoHorario::HoraLocal(rtl::TDateTime HoraPadrao)
{
    return rtl::TDateTime(HoraPadrao + MinutosParaHora(FusoHoraPadrao(HoraPadrao)));
}

rtl::TDateTime TZuFusoHorario::HoraPadrao(rtl::TDateTime HoraLocal)
{
    return rtl::TDateTime(HoraLocal - MinutosParaHora(FusoHoraLocal(HoraLocal)));
}

void TZuFusoHorarioSecc::SetSecc_Id(std::int32_t value)
{
    FSecc_Id = value;
    FSecc_Codigo.clear();
    FFiltro = "Localidade.Id = (SELECT Localidade_Id FROM Seccionamento WHERE Id = :Secc_Id)";
    FFiltroParametros = {{"Secc_Id", rtl::Variant(value)}};
}

void TZuFusoHorarioSecc::SetSecc_Codigo(const std::string& value)
{
    FSecc_Codigo = value;
    FSecc_Id = 0;
    FFiltro = "Localidade.Id = (SELECT Localidade_Id FROM Seccionamento WHERE Codigo = :Secc_Codigo)";
    FFiltroParametros = {{"Secc_Codigo", rtl::Variant(value)}};
}
