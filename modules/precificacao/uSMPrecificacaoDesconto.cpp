// The fare engine's discount path: the effective discount rule of the leg (Proc_ConsDesconto1), its
// discounted fare (Proc_ConsTarifaDesconto_DS), the amount to pay, the per-seat discounts of the trip
// (Proc_ConsDescontoPoltrona) with the lowest seat total, then the benefit adjustments.
#include "common/ZuListaPreco.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/desconto/DescontoSql.h"
#include "modules/desconto/uSMDesconto.h"
#include "modules/precificacao/MotorTarifa.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace precificacao {
namespace {

using namespace desconto_sql;

const char* const kLiquida = "Líquida";

// Sets the type before the value, so that the parameter goes out as text.
void Texto(db::Query& q, const char* nome, const std::string& v)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    p.SetAsString(v);
}

// A date or time of the rule search: NULL (typed as text) when it is 0 or not a number.
bool SemData(rtl::TDateTime d) { return std::isnan(d.Value) || d.Value == 0; }

// A NULL still needs a type, so the parameter is declared as text before it is cleared.
void Nulo(db::Query& q, const char* nome)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    p.Clear();
}

// Drops the time of day, so a sale at 14:30 is searched by its date alone.
void DataOuNulo(db::Query& q, const char* nome, rtl::TDateTime d)
{
    if (SemData(d)) Nulo(q, nome);
    else q.ParamByName(nome).SetAsDate(rtl::DateOf(d));
}

// Keeps just the time of day. A value that carries a date at midnight is not 0, so it is bound as
// 00:00 and not as NULL.
void HoraOuNulo(db::Query& q, const char* nome, rtl::TDateTime d)
{
    if (SemData(d)) Nulo(q, nome);
    else q.ParamByName(nome).SetAsTime(rtl::TimeOf(d));
}

// Step 6: the effective rule of the leg, or of the connection's whole journey with eExclusivoConexao.
void BuscarRegraEfetiva(TMotorTarifa& m)
{
    // Binds the leg, the agency and the seat, then copies the first row into Efetivo, which
    // BuscarTarifaDescontada and the benefit branches read. The session must be present, because
    // its agency and employee are part of the search.
    TTarifaV1& t = m.tarifa;
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kConsDesconto1);
    Texto(*q, "Desconto_Tipo", "Efetivo");
    DataOuNulo(*q, "DataVenda", t.DataVenda());
    DataOuNulo(*q, "DataViagem", t.DataViagem());
    Texto(*q, "Linha_Codigo", t.Linha_Codigo());
    LigarSaidaRegra(*q, t.DataSaida(), t.HoraSaida(), t.Horario_Sentido());
    // The connection flag swaps all four stops together. Mixing stops of the leg with those of the
    // journey would search for a route that nobody travels.
    const bool conexao = t.eExclusivoConexao();
    Texto(*q, "Origem_Codigo", conexao ? t.Conexao_Origem() : t.Origem_Codigo());
    Texto(*q, "Destino_Codigo", conexao ? t.Conexao_Destino() : t.Destino_Codigo());
    Texto(*q, "Embarque_Codigo", conexao ? t.Conexao_Embarque() : t.Embarque_Codigo());
    Texto(*q, "Desembarque_Codigo", conexao ? t.Conexao_Desembarque() : t.Desembarque_Codigo());
    Texto(*q, "Agencia_Codigo", t.Sessao()->Seccionamento_Codigo);
    q->ParamByName("TipoVeiculo_Id").SetAsInteger(m.tipoVeiculo_Id);
    q->ParamByName("Funcionario_Id").SetAsInteger(t.Sessao()->Funcionario_Id);
    db::TParam& poltrona = q->ParamByName("Poltrona");
    poltrona.DataType = data::ftInteger;
    // Seat 0 or below means that no seat is chosen yet, and the search receives NULL instead of a
    // seat number.
    if (t.Poltrona() < 1) poltrona.Clear();
    else poltrona.SetAsInteger(t.Poltrona());
    db::TParam& tarifa = q->ParamByName("Tarifa");
    tarifa.DataType = data::ftCurrency;
    // A fare of 0 is likewise sent as "no fare", not as a price of zero.
    if (t.Tarifa() == rtl::Currency()) tarifa.Clear();
    else tarifa.SetAsCurrency(t.Tarifa());
    q->ParamByName("ExclusivoWEB").SetAsInteger(0);
    q->ParamByName("ExclusivoConexao").SetAsInteger(conexao ? 1 : 0);
    q->ParamByName("VendaCasada").SetAsInteger(t.eVendaCasada() ? 1 : 0);
    Texto(*q, "TipoAproveitamento", TSMDesconto::NivelAproveitamento(t.TipoAproveitamento()));
    q->SetLeituraDeReferencia(true); // the rules do not change during a call
    q->Prepare();
    q->Open();
    if (q->IsEmpty()) return; // Efetivo keeps what the caller passed
    // A rule found here means that the fare comes from the discount rules, so the dynamic pricing
    // mark is taken off the request.
    t.SetePrecificacao(false);
    TZuDescontoRegra& r = *t.Efetivo();
    r.SetId(q->FieldByName("Desconto_Id").AsInteger());
    r.SetDescricao(q->FieldByName("Desconto_Descricao").AsString());
    r.SetPercentagem(q->FieldByName("Desconto_Percentagem").AsCurrency());
    r.SetTipoTarifa(q->FieldByName("Desconto_TipoTarifa").AsString());
    r.SetMsgPassagem(q->FieldByName("Desconto_MsgPassagem").AsString());
    r.SetMsgVigencia(q->FieldByName("Desconto_MsgVigencia").AsString());
    r.SetValorLiquido(q->FieldByName("Desconto_ValorLiquido").AsCurrency());
    r.SetValorCheio(q->FieldByName("Desconto_ValorCheio").AsCurrency());
    r.SetValorTarifa(q->FieldByName("Desconto_ValorTarifa").AsCurrency());
    // A routine that does not tell whether the rule is progressive answers for a rule that is not.
    const data::TField* progressivo = q->FindField("Desconto_Progressivo");
    t.SeteDescontoProgressivo(progressivo && progressivo->AsInteger() == 1);
}

// Step 7: the discounted fare of the effective rule.
void BuscarTarifaDescontada(TMotorTarifa& m)
{
    // Turns the rule's type, percentage and values into a fare. The result goes both to the
    // promotional fare and to the progressive fare, and the later steps read one or the other.
    TTarifaV1& t = m.tarifa;
    TDesctoProgressivo& progressivo = *t.DescontoProgressivo();
    const TZuDescontoRegra& r = *t.Efetivo();
    // Clears what an earlier pricing of the same request may have left. The percentage goes just
    // when the caller asks for it and the current generation is running.
    auto zerar = [&](bool percentual) {
        t.SeteTarifaPromocional(false);
        t.SetTarifaPromocional({});
        progressivo.Tarifa = {};
        progressivo.DescEfetivo = {};
        t.SetDescontoValor({});
        if (percentual && m.geracao == Geracao::Atual) t.SetDescontoPercentagem({});
    };
    // Without a fare type there is no rule to compute with: the query is skipped and
    // DescontoPercentagem keeps its value.
    if (r.TipoTarifa().empty()) {
        zerar(false);
        return;
    }
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kConsTarifaDesconto);
    q->ParamByName("Tarifa_Real").SetAsCurrency(t.Tarifa());
    q->ParamByName("Tarifa_DesctoRecurso").SetAsCurrency(t.DescontoRecurso());
    Texto(*q, "Descto_TipoTarifa", r.TipoTarifa());
    q->ParamByName("Descto_Percentagem").SetAsCurrency(r.Percentagem());
    q->ParamByName("Descto_ValorTarifa").SetAsCurrency(r.ValorTarifa());
    q->ParamByName("Descto_ValorLiquido").SetAsCurrency(r.ValorLiquido());
    q->ParamByName("Descto_ValorCheio").SetAsCurrency(r.ValorCheio());
    q->SetLeituraDeReferencia(true); // a computation of its values alone
    q->Open();
    // A rule for which the routine gives no fare counts as no discount, and here the current
    // generation clears the percentage as well.
    if (q->IsEmpty()) {
        zerar(true);
        return;
    }
    const rtl::Currency descontada = q->FieldByName("Tarifa").AsCurrency();
    t.SeteTarifaPromocional(true);
    t.SetTarifaPromocional(descontada);
    progressivo.Tarifa = descontada;
    progressivo.DescEfetivo = q->FieldByName("DesctoEfetivoRecibo").AsCurrency();
    // Fares of 100 and 80 give a discount value of 20. It is measured from the full fare, before
    // the resource discount.
    t.SetDescontoValor(t.Tarifa() - descontada);
    if (m.geracao == Geracao::Atual) t.SetDescontoPercentagem(r.Percentagem());
}

// Steps 8 and 9: the amount to pay and what follows from it; the promotional total is returned.
rtl::Currency CalcularTarifaPagar(TTarifaV1& t)
{
    // Reads what BuscarTarifaDescontada left and writes the amount to pay. The total it returns is
    // used later to cap the lowest seat price.
    const TDesctoProgressivo& progressivo = *t.DescontoProgressivo();
    TTarifaCalculadaV1& c = *t.TarifaCalculada();
    const rtl::Currency acrescimos = Acrescimos(t);
    if (progressivo.Tarifa != rtl::Currency()) {
        // With a progressive fare of 80, a resource discount of 5, additions of 10 and an
        // effective discount of 3, the amount is 80 − 5 + 10 − 3 = 82.
        t.SetTarifaPagar(progressivo.Tarifa - progressivo.DescRecurso + acrescimos - progressivo.DescEfetivo);
        c.SetTarifaReal(t.Tarifa());
        c.SetTarifaPromocional(progressivo.Tarifa);
        c.SetTarifaTipo(kLiquida);
    } else {
        const rtl::Currency base = t.TarifaPromocional() != rtl::Currency() ? t.TarifaPromocional() : t.Tarifa();
        t.SetTarifaPagar(base + acrescimos);
    }
    t.SetTarifaItinerario(t.TarifaPagar());
    // The maximum is filled just when it is still 0, so a value set earlier stays.
    if (t.TarifaMax() == rtl::Currency()) t.SetTarifaMax(t.TarifaPagar());
    // The validity message appears when the amount is below the undiscounted one: with a fare of
    // 100, a resource discount of 5 and additions of 10, the limit is 105 and 82 is under it.
    if (t.TarifaPagar() < t.Tarifa() - t.DescontoRecurso() + acrescimos)
        t.SetTarifaPromocionalMsgVigencia(t.Efetivo()->MsgVigencia());
    // Returns 0 when there is no promotional fare, and AplicarDescontosPoltrona takes that as "no
    // cap".
    return t.TarifaPromocional() > rtl::Currency() ? t.TarifaPromocional() + acrescimos : rtl::Currency();
}

// One seat with its discount percentage, whichever of the two row shapes it was read from.
struct DescontoDaPoltrona {
    std::int32_t poltrona;
    rtl::Currency percentual;
};

// The seats and percentages of the routine's rows, in the order it returns them. A row is one seat
// (Desconto_Poltrona the seat, Desconto_Percentagem its percentage), or a trip with the list of its
// seats in Desconto_Poltrona ("03=10,00;04=0,00", the per-seat list form).
std::vector<DescontoDaPoltrona> LerDescontosPoltrona(db::Query& q)
{
    std::vector<DescontoDaPoltrona> lidos;
    // The presence of this column decides the shape of the whole result: with it a row is one
    // seat, without it a row is a list.
    const data::TField* percentual = q.FindField("Desconto_Percentagem");
    for (q.First(); !q.Eof(); q.Next()) {
        const data::TField& poltrona = q.FieldByName("Desconto_Poltrona");
        if (percentual) {
            lidos.push_back({poltrona.AsInteger(), percentual->AsCurrency()});
            continue;
        }
        // The list's amounts are "#,##0.00" with a decimal comma, whatever the process's format.
        const rtl::TFormatSettings formato;
        // The list "03=10,00;04=0,00" yields seat 3 with 10 percent and seat 4 with 0.
        for (const TListaPrecoItem& item : ListaPrecoSeparar(poltrona.AsString())) {
            // The thousands point has to go before the conversion: "1.234,50" becomes "1234,50"
            // and is read as 1234.50.
            const std::string valor = rtl::StringReplace(item.Valor, ".", "", rtl::rfReplaceAll);
            lidos.push_back({rtl::StrToInt(item.Chave), rtl::StrToCurr(valor, formato)});
        }
    }
    return lidos;
}

// Step 10: the per-seat discounts of the trip, walked in the order the routine returns them.
void AplicarDescontosPoltrona(TMotorTarifa& m, rtl::Currency totalPromocional)
{
    // Works in two modes. With a seat in the request, the matching row settles the recorded fare;
    // without one, the walk builds the seat lists and finds the lowest total. It needs TarifaPagar
    // and TarifaItinerario from CalcularTarifaPagar.
    TTarifaV1& t = m.tarifa;
    TTarifaCalculadaV1& c = *t.TarifaCalculada();
    // Zero means "none found yet" in the walk below, so values from an earlier pricing must not
    // survive.
    t.SetTarifaMenorPreco({});
    t.SetMenorPoltrona(0);
    auto q = KorvaneServidor->CriarADQueryGravacao(kConsDescontoPoltrona);
    Texto(*q, "Desconto_Tipo", "Efetivo");
    q->ParamByName("DataVenda").SetAsDate(rtl::DateOf(t.DataVenda()));
    q->ParamByName("DataViagem").SetAsDate(rtl::DateOf(t.DataViagem()));
    Texto(*q, "Linha_Codigo", t.Linha_Codigo());
    LigarSaidaPoltrona(*q, t.DataSaida(), t.HoraSaida(), t.Horario_Sentido());
    Texto(*q, "Origem_Codigo", t.Origem_Codigo());
    Texto(*q, "Destino_Codigo", t.Destino_Codigo());
    Texto(*q, "Embarque_Codigo", t.Embarque_Codigo());
    Texto(*q, "Desembarque_Codigo", t.Desembarque_Codigo());
    Texto(*q, "Agencia_Codigo", t.Sessao()->Seccionamento_Codigo);
    q->ParamByName("TipoVeiculo_Id").SetAsInteger(m.tipoVeiculo_Id);
    q->ParamByName("Funcionario_Id").SetAsInteger(t.Sessao()->Funcionario_Id);
    desconto_sql::AbrirDescontosPoltrona(*q);

    // The seat percentages apply to the fare after the resource discount: 100 less 10 gives a base
    // of 90.
    const rtl::Currency liquida = t.Tarifa() - t.DescontoRecurso();
    std::string listaTarifa = t.ListaTarifaPoltrona();
    std::string listaDesconto = t.DescontoPoltrona();
    const std::vector<DescontoDaPoltrona> linhas = LerDescontosPoltrona(*q);
    for (const auto& [poltrona, pct] : linhas) {
        if (t.Poltrona() != 0) {
            if (poltrona == t.Poltrona()) {
                // On a base of 90 with 10 percent the recorded fare is 81.00. The discount value
                // just below is taken from the full fare of 100, so it is 19 and includes the
                // resource discount.
                const rtl::Currency gravar = liquida - PercentualDe(liquida, pct);
                t.SetPoltronaPercentagem(pct);
                t.SeteTarifaPromocional(true);
                c.SetTarifaReal(t.Tarifa());
                c.SetTarifaGravar(gravar);
                c.SetTarifaPromocional(gravar);
                t.SetDescontoValor(t.Tarifa() - gravar);
                t.SetTarifaPromocional(gravar);
            } else {
                c.SetTarifaReal(t.Tarifa());
                c.SetTarifaGravar(liquida);
                c.SetTarifaPromocional(liquida);
            }
            // A request for one seat ends its row here: no list entry, no lowest price.
            continue;
        }
        t.SetPoltronaPercentagem(pct);
        if (t.eDescontoProgressivo()) {
            // A progressive rule compounds the seat's percentage with its own: 10 and 5 give
            // 14.50. A seat without a discount clears the progressive fare instead.
            if (pct <= rtl::Currency()) t.DescontoProgressivo()->Tarifa = {};
            else t.SetPoltronaPercentagem(TSMPrecificacao::CombinarPercentuais(pct, t.Efetivo()->Percentagem()));
        } else {
            t.DescontoProgressivo()->Tarifa = {};
        }
        // On a base of 90 with 14.5 percent and additions of 10, the total is 90 − 13.05 + 10 =
        // 86.95.
        const rtl::Currency total = liquida - PercentualDe(liquida, t.PoltronaPercentagem()) + Acrescimos(t);
        if (t.TarifaMenorPreco() == rtl::Currency() || t.TarifaMenorPreco() > total) {
            t.SetTarifaMenorPreco(total);
            if (t.MenorPoltrona() == 0) t.SetMenorPoltrona(poltrona);
        }
        // The leg's promotional total already includes the additions, so it compares directly with
        // the seat totals and replaces the lowest one when it is cheaper.
        if (totalPromocional > rtl::Currency() && totalPromocional < t.TarifaMenorPreco())
            t.SetTarifaMenorPreco(totalPromocional);
        t.SeteTarifaPromocional(true);
        ListaPrecoAdicionar(listaTarifa, ListaPrecoChavePoltrona(poltrona), total);
        ListaPrecoAdicionarDescontoPoltrona(listaDesconto, poltrona, total, t.PoltronaPercentagem());
    }
    // The lists were copied before the walk and are stored back once, with the new entries after
    // those the request already held.
    t.SetListaTarifaPoltrona(std::move(listaTarifa));
    t.SetDescontoPoltrona(std::move(listaDesconto));
    if (!linhas.empty()) t.SeteTarifaPromocional(true);
    std::string categorias = t.ListaTarifaCategoria();
    const rtl::Currency valor = t.TarifaItinerario() != rtl::Currency() ? t.TarifaItinerario() : t.TarifaMenorPreco();
    ListaPrecoAdicionar(categorias, ListaPrecoChaveCategoria(t.Categoria_Codigo()), valor);
    t.SetListaTarifaCategoria(std::move(categorias));
}

} // namespace

// The rule search accepts a missing departure or direction as NULL, unlike the per-seat version
// below.
void LigarSaidaRegra(db::Query& q, rtl::TDateTime dataSaida, rtl::TDateTime horaSaida, const std::string& sentido)
{
    DataOuNulo(q, "DataSaida", dataSaida);
    HoraOuNulo(q, "HoraSaida", horaSaida);
    if (sentido.empty()) Nulo(q, "Horario_Sentido");
    else Texto(q, "Horario_Sentido", sentido);
}

// Binds the three values as they come, without a NULL for a zero date or an empty direction.
void LigarSaidaPoltrona(db::Query& q, rtl::TDateTime dataSaida, rtl::TDateTime horaSaida, const std::string& sentido)
{
    q.ParamByName("DataSaida").SetAsDate(rtl::DateOf(dataSaida));
    q.ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(horaSaida));
    Texto(q, "Horario_Sentido", sentido);
}

// The order matters: the rule supplies the type and values of the discounted fare, that fare the
// amount to pay, and that amount the fallback prices of the seat step. The benefits come last, on
// top of whatever was recorded.
void CaminhoDesconto(TMotorTarifa& m)
{
    TTarifaV1& t = m.tarifa;
    ReiniciarPrecos(t); // the per-seat and category lists keep what they hold
    BuscarRegraEfetiva(m);
    BuscarTarifaDescontada(m);
    const rtl::Currency totalPromocional = CalcularTarifaPagar(t);
    // A non-zero KmRecurso skips the per-seat discounts, so the seat lists and the lowest seat
    // price get nothing from that step.
    if (t.KmRecurso() == rtl::Currency()) AplicarDescontosPoltrona(m, totalPromocional);
    AjustarBeneficios(m.modulo, t, Caminho::Desconto, m.geracao == Geracao::Anterior);
}

} // namespace precificacao
