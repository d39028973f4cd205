// TSMHorarios: life cycle, the call lock and the private routines of the searches.
#include "modules/horarios/uSMHorarios.h"

#include "common/ZuHorario.h"
#include "common/ZuMapaLugarMyOrb.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uPermissao.h"
#include "host/uSMContainer.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/horarios/LeiturasAntecipadas.h"
#include "platform/db/Query.h"

using horarios::Abrir;
using horarios::Gravacao;
using horarios::Leitura;

namespace horarios {

// Returns the query unopened and owned by the caller, who can still type a parameter or set the
// reference-read flag before running it. The text is set before the values because the parameters
// come from its named markers.
std::unique_ptr<db::Query> Preparar(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q =
        gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    return q;
}

// The query comes back open on its first row, if there is one, so callers read Fields(0) without
// calling Next.
std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = Preparar(gravacao, sql, params);
    q->Open();
    return q;
}

// Works in two steps: the procedure runs, then its answer is read from a table of the same name.
// Both statements go to the write connection. The trip counts as restricted only when a row with a
// non-empty message comes back; BloquearAproveitamento is selected but does not affect the result.
bool ViagemComRestricaoVendaAgencia(std::int32_t Viagem_Id, const std::string& Origem, const std::string& Destino,
                                    const std::string& Embarque, const std::string& Desembarque)
{
    auto q = Preparar(Gravacao,
                      "CALL Proc_VerificarViagemRestricaoVenda(:Viagem_Id, :Origem, :Destino, :Embarque, :Desembarque,"
                      " :Poltrona, :Tipo, :TipoRestricao);",
                      {{"Viagem_Id", Viagem_Id},
                       {"Origem", Origem},
                       {"Destino", Destino},
                       {"Embarque", Embarque},
                       {"Desembarque", Desembarque},
                       {"Tipo", std::string("Agência")},
                       {"TipoRestricao", std::string("Ambos")}});
    // Poltrona is missing from the values above and is sent as a null, so the check is not tied to
    // one seat. A null carries no type of its own, hence the explicit string type.
    db::TParam& poltrona = q->ParamByName("Poltrona");
    poltrona.DataType = data::ftString;
    poltrona.Clear();
    q->ExecSQL();
    q->Close();
    auto r = Abrir(Gravacao, "SELECT BloquearAproveitamento, Mensagem FROM Proc_VerificarViagemRestricaoVenda");
    return !r->IsEmpty() && !r->FieldByName("Mensagem").AsString().empty();
}

} // namespace horarios

// ---- Life cycle ------------------------------------------------------------------------------------

TSMHorarios::TSMHorarios() { DSServerModuleCreate(); }

TSMHorarios::~TSMHorarios() { DSServerModuleDestroy(); }

// The seat map is held by a unique_ptr member, so it is freed even when a parameter read below
// raises and the destructor never runs.
void TSMHorarios::DSServerModuleCreate()
{
    FMapaLugar = std::make_unique<TZuMapaLugarMyOrb>();
    // A missing parameter raises "Parametro não configurado: <name>" and the instance is not created.
    FpHabilitarBuscaTarifaConsultaDeHorario = Parametro().AsString("HabilitarBuscaTarifaConsultaDeHorario") == "S";
    FpDesabilitarHorarioDeLinhaSemRecursoCadastrado =
        Parametro().AsString("DesabilitarHorarioDeLinhaSemRecursoCadastrado") == "S";
    FDesabilitarBuscaTarifaConsultaDeHorarioEstadualRO =
        Parametro().AsString("DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO") == "S";
}

// Every query of the module belongs to one call and is freed by it; only the seat map remains.
void TSMHorarios::DSServerModuleDestroy() { FMapaLugar.reset(); }

// The caller must keep the returned lock in a named variable until its work ends; a discarded
// result unlocks at once. The mutex is recursive, so a method holding it can call another method
// of the same instance.
std::unique_lock<std::recursive_mutex> TSMHorarios::TravarChamada()
{
    return std::unique_lock<std::recursive_mutex>(FTravaChamada);
}

// ---- Private routines of the searches ----------------------------------------------------------------

rtl::Currency CombinarPercentuais(rtl::Currency a, rtl::Currency b)
{
    // Each step is kept at four decimals (a currency), the result cut to two.
    const rtl::Currency r1(100.0L * (1.0L - a.ToExtended() / 100.0L));
    // The second reduction applies to what the first left: 10 and 5 give 90, then 85.5, so 14.5
    // and not 15.
    const rtl::Currency r2(r1.ToExtended() * (1.0L - b.ToExtended() / 100.0L));
    // Cutting differs from rounding: 3.33 twice leaves about 93.4509, and the remaining 6.5491
    // becomes 6.54, not 6.55.
    return rtl::Currency(Truncar((rtl::Currency(100) - r2).ToExtended(), 2));
}

// Tries the seat map loaded last, then the database, and finally falls back to the code itself, so
// an unknown code is shown as it was given instead of as a blank.
std::string TSMHorarios::SeccionamentoNome(const std::string& Codigo)
{
    auto trava = TravarChamada();
    if (const TZuMapaLugarSecc* secc = FMapaLugar->SeccLista->BuscarCodigo(Codigo)) return secc->Nome;
    auto q = Abrir(Leitura, "SELECT Nome FROM Seccionamento WHERE Codigo = :Codigo", {{"Codigo", Codigo}});
    const std::string nome = q->IsEmpty() ? std::string() : q->Fields(0).AsString();
    return nome.empty() ? Codigo : nome;
}

// A direction other than "Ida" is sent as "2", including an empty or unexpected one. A null
// revenue is answered as zero.
rtl::Currency TSMHorarios::ReceitaViagem(const TZuHorario& Horario)
{
    auto trava = TravarChamada();
    auto q = horarios::Preparar(
        Gravacao, horarios::kReceitaViagem,
        {{"Linha", Horario.Linha().Codigo}, {"Sentido", std::string(IgualTexto(Horario.Sentido(), "Ida") ? "1" : "2")}});
    // Date and time are bound separately with their own types, since the query takes them as two
    // parameters; both must be set before Open.
    q->ParamByName("DataSaida").SetAsDate(Horario.DataSaidaRef);
    q->ParamByName("HoraSaida").SetAsTime(Horario.HoraSaidaRef);
    // Inside a search, the revenue of each trip once (and, read ahead, of all its trips at once).
    q->SetLeituraDeReferencia(true);
    q->Open();
    return q->Fields(0).IsNull() ? rtl::Currency() : q->Fields(0).AsCurrency();
}

// A select of a function without a FROM gives exactly one row, so no empty check is needed before
// reading the field.
rtl::Currency TSMHorarios::ViagemKmTotal(const TZuHorario& Horario)
{
    auto trava = TravarChamada();
    auto q = Abrir(Gravacao, "SELECT Func_ViagemKmTotal(:Viagem_Id) AS KmTotal", {{"Viagem_Id", Horario.Viagem_Id}});
    return rtl::Currency(q->Fields(0).AsFloat());
}

// Zero means that no stop has this code; callers must not use it as an id.
std::int32_t TSMHorarios::SeccionamentoId(const std::string& Codigo)
{
    auto trava = TravarChamada();
    auto q = Abrir(Leitura, "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo", {{"Codigo", Codigo}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// Zero stands both for an empty category, answered without a query, and for one that no vehicle
// type carries.
std::int32_t TSMHorarios::TipoVeiculoId(const std::string& CategoriaSAT)
{
    auto trava = TravarChamada();
    if (CategoriaSAT.empty()) return 0;
    auto q = horarios::Preparar(Leitura, "SELECT Id FROM TipoVeiculo WHERE CategoriaSAT = :CategoriaSAT",
                                {{"CategoriaSAT", CategoriaSAT}});
    // The flag has to be set before Open, which is why this uses Preparar and not Abrir.
    q->SetLeituraDeReferencia(true);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// The shared permission rule (a profile or user grant, no blocking row of the user), here on
// the session's write connection.
bool TSMHorarios::VerificarPermissaoAcao(const std::string& Permissao, std::int32_t User_Id)
{
    auto trava = TravarChamada();
    return host::PermissaoConcedida(KorvaneServidor->ConexaoMysqlGravacao(), Permissao, User_Id);
}

// True only when a row exists and its first field is 1; a schedule without a row counts as not
// selling several fares. The empty check comes first so that no field is read without a row.
bool TSMHorarios::HorarioVendaMultiplasTarifas(std::int32_t Horario_Id)
{
    auto trava = TravarChamada();
    auto q = horarios::Preparar(Leitura, horarios::kVendaMultiplasTarifas, {{"Horario_Id", Horario_Id}});
    q->SetLeituraDeReferencia(true);
    q->Open();
    return !q->IsEmpty() && q->Fields(0).AsInteger() == 1;
}
