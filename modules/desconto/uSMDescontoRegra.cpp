// The rule searches (Proc_ConsDesconto1) and the pricing search (Proc_ConsPrecificacao) of the
// discount module.
#include "common/ZuDesconto.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/desconto/DescontoSql.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <memory>

namespace {

using namespace desconto_sql;

// Looks up discount rules and priced fares and writes the results into the search object the
// caller passes in. A rule search binds that object to Proc_ConsDesconto1 and copies the first row
// into Efetivo or Limite; a pricing search first turns stop and agency codes into ids, then takes
// a single fare from Proc_ConsPrecificacao. A rule search without a row leaves its target alone,
// so the combined searches clear the object first. BuscarRegra and the pricing methods let
// failures out, while BuscarRegraTarifa logs them and BuscarDescontoTarifa answers false.
const char* const kConsPrecificacao =
    "CALL Proc_ConsPrecificacao(:TarifaBase, :TarifaTipo, :VendaData, :VendaHora, :ViagemData, :ViagemHora,"
    " :Viagem_Id, :Categoria_Id, :Origem_Id, :Destino_Id, :Embarque_Id, :Desembarque_Id, :Agencia_Id,"
    " :CanalVenda)";

// NaN marks a date that holds no value. Zero passes this test.
bool Numero(rtl::TDateTime d) { return !std::isnan(d.Value); }
// The NaN test must stay, because NaN != 0 is true in C++ and would let an absent date through. A
// value of 0 gives false here but true in Numero.
bool NumeroNaoZero(rtl::TDateTime d) { return Numero(d) && d.Value != 0; }

// An empty string is still bound as a string value; use TextoOuNulo where it must become NULL.
void Texto(db::Query& q, const char* nome, const std::string& v)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    p.SetAsString(v);
}

// The caller decides what counts as missing, so the same empty text can be NULL in one search and
// a value in another.
void TextoOuNulo(db::Query& q, const char* nome, const std::string& v, bool nulo)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    if (nulo) p.Clear();
    else p.SetAsString(v);
}

// Binds only the day. When nulo is true d is not read at all, so a NaN never reaches DateOf.
void Data(db::Query& q, const char* nome, rtl::TDateTime d, bool nulo)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftDate;
    if (nulo) p.Clear();
    else p.SetAsDate(rtl::DateOf(d));
}

// Counterpart of Data that binds only the time of day, with the same handling of nulo.
void Hora(db::Query& q, const char* nome, rtl::TDateTime d, bool nulo)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftTime;
    if (nulo) p.Clear();
    else p.SetAsTime(rtl::TimeOf(d));
}

// Which NULL rule the dates of a rule search follow.
enum class Regras { Regra, Tarifa };

// Prepares the rule call of Proc_ConsDesconto1 for one search.
void PrepararChamadaRegra(db::Query& q, const std::string& tipo, const TDescontoBusca& b, Regras regras)
{
    q.SetSQL(kConsDesconto1);
    // The rules answer alike for the same search during a call.
    q.SetLeituraDeReferencia(true);
    Texto(q, "Desconto_Tipo", tipo);
    // The two modes differ in what a zero means. A DataVenda of 0 is bound as a date under Regra
    // but becomes NULL under Tarifa; NaN is NULL in both.
    if (regras == Regras::Regra) {
        Data(q, "DataVenda", b.DataVenda, !Numero(b.DataVenda));
        Data(q, "DataViagem", b.DataViagem, !NumeroNaoZero(b.DataViagem));
        // Under Regra the departure date, time and direction go together or not at all: if one is
        // missing, all three are NULL. HoraSaida needs only to be a number, so midnight (0) counts
        // as a given time.
        const bool saida = NumeroNaoZero(b.DataSaida) && Numero(b.HoraSaida) && !b.Horario_Sentido.empty();
        Data(q, "DataSaida", b.DataSaida, !saida);
        Hora(q, "HoraSaida", b.HoraSaida, !saida);
        TextoOuNulo(q, "Horario_Sentido", b.Horario_Sentido, !saida);
    } else {
        Data(q, "DataVenda", b.DataVenda, !NumeroNaoZero(b.DataVenda));
        Data(q, "DataViagem", b.DataViagem, !NumeroNaoZero(b.DataViagem));
        // Under Tarifa each departure field is judged alone, so a date can be sent without a time
        // or direction. A HoraSaida of 0 is sent as NULL here, unlike in the Regra branch.
        Data(q, "DataSaida", b.DataSaida, !NumeroNaoZero(b.DataSaida));
        Hora(q, "HoraSaida", b.HoraSaida, !NumeroNaoZero(b.HoraSaida));
        TextoOuNulo(q, "Horario_Sentido", b.Horario_Sentido, b.Horario_Sentido.empty());
    }
    Texto(q, "Linha_Codigo", b.Linha_Codigo);
    Texto(q, "Origem_Codigo", b.Origem_Codigo);
    Texto(q, "Destino_Codigo", b.Destino_Codigo);
    Texto(q, "Embarque_Codigo", b.Embarque_Codigo);
    Texto(q, "Desembarque_Codigo", b.Desembarque_Codigo);
    Texto(q, "Agencia_Codigo", b.Agencia_Codigo);
    q.ParamByName("TipoVeiculo_Id").SetAsInteger(b.TipoVeiculo_Id);
    q.ParamByName("Funcionario_Id").SetAsInteger(b.Funcionario_Id);
    // Seat 12 is bound as 12, while 0 or a negative number becomes NULL. The type is set by hand
    // because the NULL path assigns no value that could supply it.
    db::TParam& poltrona = q.ParamByName("Poltrona");
    poltrona.DataType = data::ftInteger;
    if (b.Poltrona <= 0) poltrona.Clear();
    else poltrona.SetAsInteger(b.Poltrona);
    db::TParam& tarifa = q.ParamByName("Tarifa");
    tarifa.DataType = data::ftCurrency;
    // A default Currency is zero, so a fare of 0 is sent as NULL and any other amount as it is.
    if (b.Tarifa == rtl::Currency()) tarifa.Clear();
    else tarifa.SetAsCurrency(b.Tarifa);
    // Fixed at 0 for each rule search; the request has no influence on it.
    q.ParamByName("ExclusivoWEB").SetAsInteger(0);
    q.ParamByName("ExclusivoConexao").SetAsBoolean(b.ExclusivoConexao);
    q.ParamByName("VendaCasada").SetAsBoolean(b.VendaCasada);
    Texto(q, "TipoAproveitamento", TSMDesconto::NivelAproveitamento(b.TipoAproveitamento));
}

// Reads the current row, so the query must be open and not empty. All nine fields are overwritten,
// and nothing of an earlier rule is left among them.
void CopiarRegra(const db::Query& q, TZuDescontoRegra& r)
{
    r.SetId(q.FieldByName("Desconto_Id").AsInteger());
    r.SetDescricao(q.FieldByName("Desconto_Descricao").AsString());
    r.SetPercentagem(q.FieldByName("Desconto_Percentagem").AsCurrency());
    r.SetTipoTarifa(q.FieldByName("Desconto_TipoTarifa").AsString());
    r.SetMsgPassagem(q.FieldByName("Desconto_MsgPassagem").AsString());
    r.SetMsgVigencia(q.FieldByName("Desconto_MsgVigencia").AsString());
    r.SetValorLiquido(q.FieldByName("Desconto_ValorLiquido").AsCurrency());
    r.SetValorCheio(q.FieldByName("Desconto_ValorCheio").AsCurrency());
    r.SetValorTarifa(q.FieldByName("Desconto_ValorTarifa").AsCurrency());
}

// The rule objects a request owns (a request that came over the wire without them gets them).
TZuDescontoRegra& Regra(std::shared_ptr<TZuDescontoRegra>& r)
{
    // The pointer is taken by reference, so a new object stays in the request after the returned
    // reference is gone.
    if (!r) r = std::make_shared<TZuDescontoRegra>();
    return *r;
}

// Besides removing old results, this guarantees that Efetivo and Limite exist. Buscar and
// BuscarDescontoTarifa dereference them afterwards without a null test.
void LimparBusca(TDescontoBusca& b)
{
    Regra(b.Efetivo).Limpar();
    Regra(b.Limite).Limpar();
    b.Autorizado = rtl::Currency();
}

// An unknown code gives 0, not an error, and that 0 is passed on to the pricing call. Agency codes
// are looked up in the same table as stops.
std::int32_t SeccionamentoId(const std::string& codigo)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL("SELECT Id FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1");
    Texto(*q, "Codigo", codigo);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// The priced fare of Proc_ConsPrecificacao for a request: the first column of the first row, 0 with
// none. Runs in the caller's write transaction, or in one of its own when none is open; any failure
// comes out as "Error Message: " and its message, after the own transaction is rolled back.
rtl::Currency PrecoPrecificacao(const TDescontoBusca& b)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao();
    db::Connection* conexao = q->GetConnection();
    // True only with a connection that has no transaction open, so later steps guarded by propria
    // need no null test. Inside a caller's transaction nothing is committed or rolled back here.
    const bool propria = conexao && !conexao->InTransaction();
    try {
        // The ids are read before the transaction starts, which keeps it down to the pricing call.
        // The look-ups are still inside the try, so their failures get the same message prefix.
        const std::int32_t origem = SeccionamentoId(b.Origem_Codigo);
        const std::int32_t destino = SeccionamentoId(b.Destino_Codigo);
        const std::int32_t embarque = SeccionamentoId(b.Embarque_Codigo);
        const std::int32_t desembarque = SeccionamentoId(b.Desembarque_Codigo);
        const std::int32_t agencia = SeccionamentoId(b.Agencia_Codigo);
        q->SetSQL(kConsPrecificacao);
        q->ParamByName("TarifaBase").SetAsCurrency(b.Tarifa);
        Texto(*q, "TarifaTipo", "Normal");
        // Date and time come from the same field, split by the helpers: a DataVenda of 45000.75
        // gives day 45000 and 18:00. The trip date is split in the same way.
        Data(*q, "VendaData", b.DataVenda, false);
        Hora(*q, "VendaHora", b.DataVenda, false);
        Data(*q, "ViagemData", b.DataViagem, false);
        Hora(*q, "ViagemHora", b.DataViagem, false);
        q->ParamByName("Viagem_Id").SetAsInteger(b.Viagem_Id);
        q->ParamByName("Categoria_Id").SetAsInteger(b.TipoVeiculo_Id);
        q->ParamByName("Origem_Id").SetAsInteger(origem);
        q->ParamByName("Destino_Id").SetAsInteger(destino);
        q->ParamByName("Embarque_Id").SetAsInteger(embarque);
        q->ParamByName("Desembarque_Id").SetAsInteger(desembarque);
        q->ParamByName("Agencia_Id").SetAsInteger(agencia);
        Texto(*q, "CanalVenda", "Agência");
        if (propria) conexao->StartTransaction();
        q->Open();
        // The fare is taken out before the query is closed and the transaction committed.
        const rtl::Currency preco = q->IsEmpty() ? rtl::Currency() : q->Fields(0).AsCurrency();
        q->Close();
        if (propria) conexao->Commit();
        return preco;
    } catch (const std::exception& e) {
        // The InTransaction test covers a failure before StartTransaction, such as in an id
        // look-up, when there is nothing to roll back.
        if (propria && conexao->InTransaction()) conexao->Rollback();
        throw rtl::Exception(std::string("Error Message: ") + e.what());
    }
}

} // namespace

// Turns the level name of the request into the text bound as TipoAproveitamento. An unknown or
// empty name gives an empty string, which is bound as text and not as NULL.
std::string TSMDesconto::NivelAproveitamento(const std::string& TipoAproveitamento)
{
    if (IgualTexto(TipoAproveitamento, "mlAprovOtimo")) return "Ótimo";
    if (IgualTexto(TipoAproveitamento, "mlAprovBom")) return "Bom";
    if (IgualTexto(TipoAproveitamento, "mlAprovMedio")) return "Médio";
    if (IgualTexto(TipoAproveitamento, "mlAprovMinimo")) return "Mínimo";
    return "";
}

// Fills DescBusca.Efetivo ("Efetivo", exactly) or DescBusca.Limite from a row with an id or a
// description; otherwise the target stays as it was. Failures reach the caller.
void TSMDesconto::BuscarRegra(const std::string& Tipo, std::shared_ptr<TZuDescontoRegra>& /*Desconto*/,
                              std::shared_ptr<TDescontoBusca>& DescBusca)
{
    TDescontoBusca& b = Exigir(DescBusca, "DescBusca");
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao();
    PrepararChamadaRegra(*q, Tipo, b, Regras::Regra);
    q->Open();
    if (q->IsEmpty()) return;
    // An id of 0 with a description of blanks counts as no rule, but an id of 0 with real text is
    // copied. The target rule is created only once a row qualifies.
    if (q->FieldByName("Desconto_Id").AsInteger() > 0 || !rtl::Trim(q->FieldByName("Desconto_Descricao").AsString()).empty())
        CopiarRegra(*q, Regra(Tipo == "Efetivo" ? b.Efetivo : b.Limite));
}

// The first row goes into the target as it is; a failure is logged and goes no further.
void TSMDesconto::BuscarRegraTarifa(const std::string& Tipo, std::shared_ptr<TZuDescontoRegra>& /*Desconto*/,
                                    std::shared_ptr<TDescontoBusca>& DescBusca)
{
    try {
        TDescontoBusca& b = Exigir(DescBusca, "DescBusca");
        std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao();
        PrepararChamadaRegra(*q, Tipo, b, Regras::Tarifa);
        q->Open();
        if (!q->IsEmpty()) CopiarRegra(*q, Regra(Tipo == "Efetivo" ? b.Efetivo : b.Limite));
    } catch (const std::exception& e) {
        // The method then returns normally, so in a search for both kinds the Limite step still
        // runs after Efetivo has failed.
        KorvaneServidor->InserirLog(std::string("Erro Proc_ConsDesconto1: ") + e.what());
    }
}

bool TSMDesconto::BuscarDescontoTarifa(std::shared_ptr<TTarifaDesconto>& DescBusca)
{
    try {
        std::shared_ptr<TDescontoBusca>& busca = Exigir(DescBusca, "DescBusca").DescontoBusca;
        // A request without a search object gets false and none is created, unlike in
        // BuscarDescontoTarifa_v2.
        if (!busca) return false;
        TDescontoBusca& b = *busca;
        // Without this, a percentage left from an earlier search could make the final test true
        // when no row is found now.
        LimparBusca(b);
        std::shared_ptr<TZuDescontoRegra> nenhum;
        // Tipos is compared as a whole string, not split at the comma. "dtEfetivo,dtLimite" runs
        // both searches, while "dtLimite,dtEfetivo" matches no branch and ends in false.
        if (b.Tipos == "dtEfetivo") {
            BuscarRegraTarifa("Efetivo", nenhum, busca);
        } else if (b.Tipos == "dtLimite") {
            BuscarRegraTarifa("Limite", nenhum, busca);
        } else if (b.Tipos == "dtEfetivo,dtLimite") {
            BuscarRegraTarifa("Efetivo", nenhum, busca);
            BuscarRegraTarifa("Limite", nenhum, busca);
        } else if (b.Tipos == "dtAutorizado") {
            BuscarAutorizadoTarifa(busca);
        }
        const rtl::Currency zero;
        // Only percentages and the authorised amount count. A rule with 0 percent and a
        // ValorTarifa of 50 is filled in, yet does not make the answer true.
        return b.Efetivo->Percentagem() > zero || b.Limite->Percentagem() > zero || b.Autorizado > zero;
    } catch (...) {
        return false;
    }
}

void TSMDesconto::BuscarRegraPrecificacao(std::shared_ptr<TZuDescontoRegra>& /*Desconto*/,
                                          std::shared_ptr<TDescontoBusca>& DescBusca)
{
    // The fare is obtained before Efetivo is touched, so a failure leaves the earlier rule as it
    // was. Only three fields are set afterwards; the rest keep their values unless the caller has
    // cleared them.
    const rtl::Currency preco = PrecoPrecificacao(Exigir(DescBusca, "DescBusca"));
    TZuDescontoRegra& efetivo = Regra(DescBusca->Efetivo);
    efetivo.SetTipoTarifa("Precificação");
    efetivo.SetDescricao("Precificação");
    efetivo.SetValorTarifa(preco);
}

// Returns the fare alone and leaves the request unchanged, for callers that do not want Efetivo
// overwritten.
rtl::Currency TSMDesconto::TarifaPrecificacao(std::shared_ptr<TDescontoBusca>& DescBusca)
{
    return PrecoPrecificacao(Exigir(DescBusca, "DescBusca"));
}

bool TSMDesconto::Buscar(std::shared_ptr<TDescontoBusca>& DescBusca)
{
    LimparBusca(Exigir(DescBusca, "DescBusca"));
    std::shared_ptr<TZuDescontoRegra> nenhum;
    BuscarRegraPrecificacao(nenhum, DescBusca);
    // A priced fare of 80 gives true. A result without rows is priced at 0 and gives false.
    return DescBusca->Efetivo->ValorTarifa() > rtl::Currency();
}

bool TSMDesconto::BuscarDescontoTarifa_v2(std::shared_ptr<TTarifaDesconto_v2>& DescBusca)
{
    std::shared_ptr<TDescontoBusca>& busca = Exigir(DescBusca, "DescBusca").DescontoBusca;
    // busca refers to the member of the request, so the new object goes back to the caller with
    // the result in it.
    if (!busca) busca = std::make_shared<TDescontoBusca>();
    LimparBusca(*busca);
    std::shared_ptr<TZuDescontoRegra> nenhum;
    BuscarRegraPrecificacao(nenhum, busca);
    return DescBusca->TarifaPromocional != rtl::Currency();
}
