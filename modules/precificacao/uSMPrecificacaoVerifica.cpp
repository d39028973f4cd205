// TSMPrecificacao: whether a rule of either kind applies to a leg, and the senior-sale check.
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/precificacao/PrecificacaoLog.h"
#include "modules/precificacao/PrecificacaoPedido.h"
#include "modules/precificacao/PrecificacaoSql.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/db/Query.h"

#include <exception>

namespace {

using namespace precificacao_sql;

// LigarTrecho binds ten of these eleven placeholders; the caller adds CanalVenda.
const char* const kFuncVedidIrir =
    "SELECT Func_ConsPrecificacaoVedidirir(:VendaData, :ViagemData, :Origem_Id, :Destino_Id, :Embarque_Id,"
    " :Desembarque_Id, :Agencia_Id, :Linha_Id, :Horario_Id, :Categoria_Id, :CanalVenda) AS ExistePrecificacao";

// Only the existence of a row matters to HorarioMelhorIdade, hence the limit of one.
const char* const kHorarioMelhorIdade =
    "SELECT Horario.Id FROM Horario JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " WHERE Linha.Codigo = :Linha_Codigo AND Horario.HoraSaida = :HoraSaida AND Horario.VendaMelhorIdade = 1"
    " LIMIT 1";

// BuscarRegraPrecificacao sends the same text; if the two differed, the check and the price
// look-up would ask about different channels.
const char* const kCanalAgenciasProprias = "Agências próprias";

// The leg as the three rule checks pass it: dates as dates, the section ids of the four codes, the
// agency, the line, the schedule (NULL for 0) and the vehicle type as the category.
void LigarTrecho(TSMPrecificacao& modulo, db::Query& q, const TConsPrecificacaoV2& c)
{
    // The time of day is dropped here, so two sales on one day are checked alike.
    q.ParamByName("VendaData").SetAsDate(rtl::DateOf(c.VendaData()));
    q.ParamByName("ViagemData").SetAsDate(rtl::DateOf(c.ViagemData()));
    q.ParamByName("Origem_Id").SetAsInteger(modulo.SeccionamentoId(c.Origem_Codigo()));
    q.ParamByName("Destino_Id").SetAsInteger(modulo.SeccionamentoId(c.Destino_Codigo()));
    q.ParamByName("Embarque_Id").SetAsInteger(modulo.SeccionamentoId(c.Embarque_Codigo()));
    q.ParamByName("Desembarque_Id").SetAsInteger(modulo.SeccionamentoId(c.Desembarque_Codigo()));
    q.ParamByName("Agencia_Id").SetAsInteger(c.Agencia_Id());
    q.ParamByName("Linha_Id").SetAsInteger(c.Linha_Id());
    LigarIdOuNulo(q, "Horario_Id", c.Horario_Id());
    q.ParamByName("Categoria_Id").SetAsInteger(c.TipoVeiculo_Id());
}

// Only a first column equal to 1 counts as yes; no row, NULL, 0 or 2 all mean no.
bool Existe(db::Query& q) { return !q.IsEmpty() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1; }

} // namespace

// The request is checked before ComLogDeFalha is entered, so a failure of that check does not pass
// through its logging.
bool TSMPrecificacao::VerificaSeExistePrecificacao(const std::shared_ptr<TConsPrecificacaoV2>& vConsPrecificacao)
{
    const TConsPrecificacaoV2& c = precificacao::PedidoInformado(vConsPrecificacao, "vConsPrecificacao");
    return precificacao::ComLogDeFalha("VerificaSeExistePrecificacao", [&] {
        auto q = KorvaneServidor->CriarADQueryGravacao(kFuncAtiva);
        LigarTrecho(*this, *q, c);
        // A request without a trip sends NULL here, whereas
        // VerificaSeExistePrecificacaoVedidIrirV1 sends the 0 itself.
        LigarIdOuNulo(*q, "Viagem_Id", c.Viagem_Id());
        q->ParamByName("CanalVenda").SetAsString(kCanalAgenciasProprias);
        q->SetLeituraDeReferencia(true); // the rules do not change during a call
        q->Open();
        return Existe(*q);
    });
}

// Asks on the read connection, while the check of the own rule uses the write connection. No trip
// is bound, so the answer does not depend on Viagem_Id.
bool TSMPrecificacao::VerificaSeExistePrecificacaoVedidIrir(const TConsPrecificacaoV2& c)
{
    return precificacao::ComLogDeFalha("VerificaSeExistePrecificacaoVedidIrir", [&] {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(kFuncVedidIrir);
        q->SetLeituraDeReferencia(true);
        LigarTrecho(*this, *q, c);
        q->ParamByName("CanalVenda").SetAsString(kCanalAgenciasProprias);
        q->Open();
        return Existe(*q);
    });
}

// Answers through the request instead of a return value, and keeps standard exceptions from the
// caller, who cannot tell a failure from the absence of a rule. The flags are only raised here, so
// one already true from an earlier call stays true.
void TSMPrecificacao::VerificaSeExistePrecificacaoVedidIrirV1(TConsPrecificacaoV2& c)
{
    try {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(kProcVedidIrir);
        q->SetLeituraDeReferencia(true);
        LigarTrecho(*this, *q, c);
        q->ParamByName("Viagem_Id").SetAsInteger(c.Viagem_Id()); // 0 included
        q->ParamByName("Funcionario_Id").SetAsInteger(c.Funcionario_Id());
        q->Open();
        if (q->IsEmpty()) return; // no rule: the fields keep their values
        if (q->FieldByName("ExisteRegraDePoltrona").AsInteger() == 1) c.SetRegraPoltrona(true);
        if (q->FieldByName("ExisteRegraDeAproveitamento").AsInteger() == 1) c.SetRegraAproveitamento(true);
        // Set for a row found even when both flags are 0. It comes last, so if reading a flag
        // throws, the old id stays.
        c.SetPrecificacao_Id(q->FieldByName("Id").AsInteger());
    } catch (const std::exception& e) {
        // Logged, and the fields not yet set stay as they were.
        precificacao::LogarFalha("VerificaSeExistePrecificacaoVedidIrirV1", e);
    }
}

// Two conditions must both hold: a schedule of the line at that departure time marked for this
// sale, then a rule in force for the section on the trip's day. Without the schedule the event
// module is not asked.
bool TSMPrecificacao::HorarioMelhorIdade(const std::string& sLinha_Codigo, std::int32_t iSeccionamento_Id,
                                         rtl::TDateTime tHoraSaida, rtl::TDateTime dDataViagem)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kHorarioMelhorIdade);
    q->ParamByName("Linha_Codigo").SetAsString(sLinha_Codigo);
    // The match is on the exact time; the date part of tHoraSaida is ignored.
    q->ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(tHoraSaida));
    q->Open();
    if (q->IsEmpty()) return false;
    q->Close();
    TSMEvento evento;
    // The time of day is cut off, so the rule is judged by the trip's calendar day.
    return evento.VerificaRegraPorDataVigente(iSeccionamento_Id, 6, rtl::DateOf(dDataViagem));
}
