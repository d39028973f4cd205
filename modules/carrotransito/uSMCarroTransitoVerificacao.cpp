// TSMCarroTransito: the checks the form runs before it saves a record. Moments of two stops are
// compared in standard time, each taken there from its own stop's local time.
#include "common/ZuDialogs.h"
#include "modules/carrotransito/CarroTransitoSql.h"
#include "modules/carrotransito/uSMCarroTransito.h"
#include "platform/db/Query.h"

#include <string>

namespace {

// Refuses a stop's record by raising an error, and lets it pass by returning normally; nothing is
// written. The checks against the previous and the next stop mirror each other: both test for a
// neighbouring item with kTemItem and compare moments with kVizinho, two templates that Preencher
// completes with opposite operators. Momento supplies the typed moment for that comparison. The
// check for a late departure stands apart and compares with the planned time in the stop's own
// local time. The methods share no state, so each can be called alone.
const char* const kNaoDigitou =
    "SELECT Seccionamento.Nome FROM ViagemItem"
    " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    " WHERE ViagemItem.Viagem_Id = :Viagem_Id AND ViagemItem.Ativa = 1 AND ViagemItem.TempoTotal < :TempoTotal"
    "  AND Seccionamento.DigitacaoCarroRequerida = 1"
    "  AND NOT EXISTS (SELECT 1 FROM CarroTransito WHERE CarroTransito.ViagemItem_Id = ViagemItem.Id)"
    " ORDER BY ViagemItem.TempoTotal, ViagemItem.Id LIMIT 1";

// %s: "<" for the items before the stop, ">" for those after it.
const char* const kTemItem =
    "SELECT 1 FROM ViagemItem WHERE Viagem_Id = :Viagem_Id AND Ativa = 1 AND TempoTotal %s :TempoTotal LIMIT 1";

// The recorded moment (%s: departure "Saida" or arrival "Chegada") of the nearest neighbouring item
// with a record (the order %s), in standard time, and whether the moment being typed at the stop,
// in standard time too, is on the wrong side of it (%s: the refusing comparison).
const char* const kVizinho =
    "SELECT Func_HoraPadraoSecc((SELECT Id FROM Seccionamento WHERE Codigo = :Seccionamento_Codigo), :Momento)"
    "   %s Vizinho.Padrao AS Recusa"
    " FROM (SELECT Func_HoraPadraoSecc(ComplementoRota.Seccionamento_Id,"
    "         TIMESTAMP(CarroTransito.Data%s, CarroTransito.Hora%s)) AS Padrao"
    "       FROM ViagemItem"
    "       JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    "       JOIN CarroTransito ON CarroTransito.ViagemItem_Id = ViagemItem.Id"
    "       WHERE ViagemItem.Viagem_Id = :Viagem_Id AND ViagemItem.Ativa = 1 AND ViagemItem.TempoTotal %s :TempoTotal"
    "       ORDER BY ViagemItem.TempoTotal %s, ViagemItem.Id LIMIT 1) AS Vizinho";

// Fills the placeholders from left to right: a filled one is gone, so the next search finds the
// one after it. The parts must match the placeholders in number and order. One too few leaves a
// "%s" in the statement, and one too many makes replace throw std::out_of_range. The parts become
// SQL text, so the callers pass only literals and bind values as parameters.
std::string Preencher(std::string sql, std::initializer_list<const char*> partes)
{
    for (const char* p : partes) sql.replace(sql.find("%s"), 2, p);
    return sql;
}

rtl::TDateTime Momento(rtl::TDateTime data, rtl::TDateTime hora)
{
    // Takes the day from one value and the clock time from the other, because either may carry
    // both halves. A date of 10 March and a time value of 14:30 on some other day give 10 March
    // 14:30; adding the raw values would add two dates.
    return rtl::TDateTime(rtl::DateOf(data) + rtl::TimeOf(hora));
}

} // namespace

// The first check that fails raises its message and the later ones do not run. The two flags
// switch off only the crew check and the time check; the search for a stop not yet typed runs on
// each call.
void TSMCarroTransito::VerificarSeccAnterior(bool VerificarDataHora, bool VerificarEscala, std::int32_t pViagem_Id,
                                             std::int32_t pViagemItem_TempoTotal, rtl::TDateTime DataChegada,
                                             rtl::TDateTime HoraChegada, const std::string& Seccionamento_Codigo,
                                             const std::string& VeiculoChegada, const std::string& MotoristaChegada)
{
    const db::TParamValues trecho = {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}};
    // Only active items strictly before this one count, and the smallest TempoTotal wins. With
    // required stops at 0, 120 and 300, a check at 300 when only 0 has a record names the stop at
    // 120.
    if (auto q = Abrir(false, kNaoDigitou, trecho); !q->IsEmpty())
        GerarErroFmt("O seccionamento \"%s\" ainda não digitou.", {q->FieldByName("Nome").AsString()});

    // The first stop of a trip has no earlier item, so an empty vehicle or driver is accepted
    // there. With VerificarEscala off, the query is not even run.
    if (VerificarEscala && !Abrir(false, Preencher(kTemItem, {"<"}), trecho)->IsEmpty()) {
        if (VeiculoChegada.empty()) GerarErro("Não existe veículo escalado para o trecho anterior.");
        if (MotoristaChegada.empty()) GerarErro("Não existe motorista escalado para o trecho anterior.");
    }

    if (!VerificarDataHora) return;
    db::TParamValues params = trecho;
    params.push_back({"Seccionamento_Codigo", Seccionamento_Codigo});
    params.push_back({"Momento", Momento(DataChegada, HoraChegada)});
    // DESC picks the closest earlier item that has a record, passing over items without one. If
    // that stop's departure is 14:00 in standard time, an arrival at 14:00 gives Recusa 1 and one
    // at 14:01 gives 0.
    auto q = Abrir(false, Preencher(kVizinho, {"<=", "Saida", "Saida", "<", "DESC"}), params);
    // An empty result means that no earlier stop has a record, so there is nothing to contradict
    // and the arrival passes.
    if (!q->IsEmpty() && q->FieldByName("Recusa").AsInteger() == 1)
        GerarErro("Data e hora de chegada igual ou anterior à data e hora de saída do seccionamento anterior.");
}

// Has no flags, so the crew and time checks run on each call, and it does not ask whether later
// stops have been typed.
void TSMCarroTransito::VerificarSeccPosterior(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal,
                                              rtl::TDateTime pDataSaida, rtl::TDateTime pHoraSaida,
                                              const std::string& pSeccionamento_Codigo,
                                              const std::string& pVeiculoSaida, const std::string& pMotoristaSaida)
{
    const db::TParamValues trecho = {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}};
    // The last stop has no later item, so it may be saved without a departing vehicle and driver.
    if (!Abrir(false, Preencher(kTemItem, {">"}), trecho)->IsEmpty()) {
        if (pVeiculoSaida.empty()) GerarErro("Não existe veículo escalado para o trecho posterior.");
        if (pMotoristaSaida.empty()) GerarErro("Não existe motorista escalado para o trecho posterior.");
    }

    db::TParamValues params = trecho;
    params.push_back({"Seccionamento_Codigo", pSeccionamento_Codigo});
    params.push_back({"Momento", Momento(pDataSaida, pHoraSaida)});
    // ASC with ">" picks the closest later item that has a record. If the arrival there is 18:00
    // in standard time, a departure at 17:59 passes and one at 18:00 is refused.
    auto q = Abrir(false, Preencher(kVizinho, {">=", "Chegada", "Chegada", ">", "ASC"}), params);
    if (!q->IsEmpty() && q->FieldByName("Recusa").AsInteger() == 1)
        GerarErro("Data e hora de saída igual ou posterior à data e hora de chegada ao seccionamento posterior.");
}

void TSMCarroTransito::VerificarAdicional(std::int32_t pViagem_Id, const std::string& pSeccionamento_Codigo,
                                          rtl::TDateTime DataHoraSaida, const std::string& Motivo)
{
    // The inner SELECT names the two standard moments so that the outer one can use each twice: as
    // the base and as the argument of its offset. An arrival at 08:50 with a 10 minute stop leaves
    // at 09:00 standard; an offset of -60 makes that 08:00 local. A missing TempoParada counts as
    // 0. When the code occurs more than once in the trip, the earliest item is taken.
    const std::string sql =
        std::string("SELECT Previsto.ChegadaPadrao + INTERVAL Func_FusoSeccPadrao(Previsto.Secc_Id, Previsto.ChegadaPadrao)"
                    "   MINUTE AS PrevDataHoraChegada,"
                    " Previsto.SaidaPadrao + INTERVAL Func_FusoSeccPadrao(Previsto.Secc_Id, Previsto.SaidaPadrao)"
                    "   MINUTE AS PrevDataHoraSaida,"
                    " Previsto.TempoParada AS PrevTempoParada"
                    " FROM (SELECT Seccionamento.Id AS Secc_Id, IFNULL(ViagemItem.TempoParada, 0) AS TempoParada, ") +
        carrotransito::kChegadaPadrao + " AS ChegadaPadrao, " + carrotransito::kChegadaPadrao +
        " + INTERVAL IFNULL(ViagemItem.TempoParada, 0) MINUTE AS SaidaPadrao"
        "   FROM Viagem"
        "   JOIN Horario ON Horario.Id = Viagem.Horario_Id"
        "   JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id AND ViagemItem.Ativa = 1"
        "   JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
        "   JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
        "   WHERE Viagem.Id = :Viagem_Id AND Seccionamento.Codigo = :Seccionamento_Codigo"
        "   ORDER BY ViagemItem.TempoTotal, ViagemItem.Id LIMIT 1) AS Previsto";
    auto q = Abrir(false, sql, {{"Viagem_Id", pViagem_Id}, {"Seccionamento_Codigo", pSeccionamento_Codigo}});
    // Without an active item at this stop, or without a planned departure, lateness can't be
    // judged and no reason is asked for.
    if (q->IsEmpty() || q->FieldByName("PrevDataHoraSaida").IsNull()) return;
    const rtl::TDateTime previsto = q->FieldByName("PrevDataHoraSaida").AsDateTime();
    const bool mesmoDia = rtl::DateOf(DataHoraSaida) == rtl::DateOf(previsto);
    // Compared in whole milliseconds because a TDateTime is a fraction of a day, where equal clock
    // times may differ in the last bits. Leaving exactly at the planned time is not late.
    const bool atrasado = rtl::DateTimeToMilliseconds(rtl::TimeOf(DataHoraSaida)) >
                          rtl::DateTimeToMilliseconds(rtl::TimeOf(previsto));
    if (mesmoDia && atrasado && Motivo.empty())
        GerarErro("Carro em trânsito com hora de saída atrasada.\rPor favor informe o motivo do atraso.");
}
