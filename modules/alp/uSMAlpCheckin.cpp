// TSMAlp: the check-in sheets of an ALP and of a day at an agency (stored procedures whose columns pass
// to the point of sale unchanged), and the confirmation of a check-in. Tables: ALPPassagem,
// AlpPassagemCheckin, Venda.
#include "host/uSMContainer.h"
#include "modules/alp/uSMAlp.h"
#include "modules/alp/uSMAlpItens.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"

namespace {

const char* const kCallAlpCheckin = "CALL Proc_CarregarALPCheckin(:pALP_Id)";
const char* const kCallWebCheckin = "CALL Proc_CarregarWEBCheckin(:pData, :pHorario, :pAgencia, :pAlerta)";
const char* const kCallWebCheckinV2 = "CALL Proc_CarregarWEBCheckin_v2(:pData, :pHorario, :pAgencia, :pAlerta)";

const char* const kSqlItinerarios = "SELECT Id FROM ALPPassagem WHERE ALP_Id = :Alp_Id ORDER BY Id";
const char* const kSqlStatusCheckin =
    "UPDATE AlpPassagemCheckin SET Status = 1 WHERE " ALP_CHECKIN_DO_ITINERARIO("AlpPassagemCheckin") " ORDER BY Id LIMIT 1";
const char* const kSqlConfirmarVenda = "UPDATE Venda SET Confirmada = 1 WHERE Id = :Id";

// The time of day of a date-time as a parameter; NULL when it is 0 (no time given).
rtl::Variant HorarioOuNulo(rtl::TDateTime horario)
{
    const rtl::TDateTime hora = rtl::TimeOf(horario);
    if (hora.Value == 0) return rtl::Variant(rtl::Null);
    return rtl::Variant(hora);
}

} // namespace

rtl::Variant TSMAlp::CarregarDadosALPCheckIn(std::int32_t pALP_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kCallAlpCheckin, {{"pALP_Id", pALP_Id}});
}

rtl::Variant TSMAlp::CarregarDadosWEBCheckIn(rtl::TDateTime pData, rtl::TDateTime pHorario, const std::string& pAgencia)
{
    return KorvaneServidor->ResultOleVariant(
        kCallWebCheckin, {{"pData", pData}, {"pHorario", HorarioOuNulo(pHorario)}, {"pAgencia", pAgencia}, {"pAlerta", 0}});
}

rtl::Variant TSMAlp::CarregarDadosWEBCheckIn_v2(rtl::TDateTime pData, rtl::TDateTime pHorario, const std::string& pAgencia,
                                                bool pAlertaCheckIn)
{
    const rtl::Variant horario = pAlertaCheckIn ? rtl::Variant(rtl::Null) : HorarioOuNulo(pHorario);
    return KorvaneServidor->ResultOleVariantMaster(
        kCallWebCheckinV2, {{"pData", pData}, {"pHorario", horario}, {"pAgencia", pAgencia}, {"pAlerta", pAlertaCheckIn ? 1 : 0}});
}

bool TSMAlp::AlterarStatusCheckIn(std::int32_t pALP_Id, std::int32_t pVenda_Id)
{
    // One transaction, so that a failure leaves neither the check-ins marked nor the sale confirmed.
    db::NivelTransacao t(KorvaneServidor->ConexaoMysqlGravacao());
    auto itinerarios = alpitens::Abrir(true, kSqlItinerarios, {{"Alp_Id", pALP_Id}});
    for (itinerarios->First(); !itinerarios->Eof(); itinerarios->Next())
        alpitens::Executar(kSqlStatusCheckin, {{"Id", itinerarios->FieldByName("Id").AsInteger()}});
    alpitens::Executar(kSqlConfirmarVenda, {{"Id", pVenda_Id}});
    t.Confirmar();
    return false;
}
