// TSMHorarios: the schedule search of the clients that send plain arguments. One row per schedule of
// the day (59 fields), each category priced here from the database's fare, discount-rule,
// discounted-fare and per-seat-discount routines; connections whose first trip is also offered
// directly are dropped at the end.
#include "common/ZuHorario.h"
#include "common/ZuListaPreco.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/desconto/DescontoSql.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/horarios/BuscaHorariosV3.h"
#include "modules/horarios/LayoutBusca.h"
#include "modules/horarios/LeiturasAntecipadas.h"
#include "modules/horarios/LinhaHorario.h"
#include "modules/horarios/ViagensDaBusca.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using rtl::Currency;

namespace {

// Answers the ends of a line resource covering the two stops given. No row means the line has none
// for that stretch; MontarLinhaHorario tests for exactly that.
const char* const kRecurso = "CALL Proc_VerificarRecurso_DS(:Linha_Codigo, :Embarque_Codigo, :Desembarque_Codigo);";
// Answers one row: Mensagem says whether a fare exists, and the money columns count when it is
// "OK". The last two arguments are flags, sent as 1 and 0 by the fare step.
const char* const kTarifa = "CALL Proc_ConsTarifaDS(  :Linha,   :Origem,   :Destino,   :Embarque,   :Desembarque,   "
                            ":TipoVeiculo,   :DataOperacao,   :BuscarLinhaEstadual,   :BuscarTarifaAdicional);";
// Turns a fare plus the figures of one discount rule into the discounted fare (Tarifa) and a
// further amount to take off (DesctoEfetivoRecibo). It is called when the rule routine named a
// fare type.
const char* const kTarifaDesconto =
    "CALL Proc_ConsTarifaDesconto_DS(   :Tarifa_Real,   :Tarifa_DesctoRecurso,   :Descto_TipoTarifa,   "
    ":Descto_Percentagem,   :Descto_ValorTarifa,   :Descto_ValorLiquido,   :Descto_ValorCheio);";

// A date-time counts days, with the time of day as the fraction, so the day of one value and the
// time of another can be added. Day 45000 with 18:00 (0.75) gives 45000.75. DateOf and TimeOf
// strip the other half first, otherwise a stray time in the date would shift the result.
rtl::TDateTime Juntar(rtl::TDateTime data, rtl::TDateTime hora)
{
    return rtl::TDateTime(rtl::DateOf(data).Value + rtl::TimeOf(hora).Value);
}

// NaN needs its own test because it compares unequal to everything, zero included.
bool DataVazia(rtl::TDateTime d) { return std::isnan(d.Value) || d.Value == 0; }

// Binds NULL typed as text.
void NuloTexto(db::Query& q, const char* nome)
{
    // The type is set before the value is cleared so that the parameter still has one when it goes
    // out without a value. The date, time and money parameters of the rule routine are nulled
    // through here as well.
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    p.Clear();
}

// The four stops the fares of a row are asked for.
struct Paradas {
    // On a leg covered by a line resource the two pairs differ: Origem and Destino are the ends of
    // the resource, Embarque and Desembarque the stops the passenger asked for. Otherwise the four
    // are those of the request.
    std::string Origem, Destino, Embarque, Desembarque;
};

// The effective discount rule of a category, as the rule routine answers it.
struct RegraEfetiva {
    // An empty TipoTarifa means that no rule applies: the discounted-fare routine is then not
    // called, and the other members stay at their initial values.
    std::string TipoTarifa;
    std::string MsgVigencia;
    Currency Percentagem, ValorTarifa, ValorLiquido, ValorCheio;
};

// The search context of one call.
struct Contexto {
    std::string Origem, Destino, Embarque, Desembarque;
    rtl::TDateTime DataViagem;
    std::string Agencia_Codigo;
    std::int32_t Funcionario_Id = 0;
    std::int32_t Usuario_Id = 0;
    bool MostrarTarifa = false;
    // Kept from row to row and from category to category.
    bool DescontoProgressivo = false;
};

// What the fare step of one row works with.
struct Linha {
    // Not owned. It points at the schedule handed to MontarLinhaHorario, which belongs to the
    // search and outlives the row.
    const TZuHorario* Horario = nullptr;
    std::string Linha_Codigo, Sentido, Categoria;
    rtl::TDateTime Saida;
    Paradas Tarifa;
    // The fare of the first category priced to something other than zero; zero means none yet. It
    // is compared with TarifaMax after each category.
    Currency PrimeiraTarifa;
    // Grows over all the categories of the row, since one Linha serves the whole row. The record
    // receives a copy cut to the field's size, while this one stays complete.
    std::string ListaPoltronas;
};

// Ends the call silently once the failure text went to the fare log hook.
class EFalhaTarifa : public rtl::Exception {
public:
    // The text is empty because the cause has already been logged by then. A handler for it has to
    // stand before the one for std::exception, or the failure would be logged a second time by
    // CarregarHorariosParam_v3.
    EFalhaTarifa() : rtl::Exception("") {}
};

// The tail of each fare log entry: line, category, direction, departure and the four fare stops.
// In the format string "nn" stands for minutes, as "mm" is already the month.
std::string Trecho(const Linha& l, const std::string& categoria)
{
    return "Linha: " + l.Linha_Codigo + " SAT: " + categoria + "\r\n" + "   Sentido: " + l.Sentido +
           " DataHora: " + rtl::FormatDateTime("dd/mm/yyyy hh:nn", l.Saida) + "\r\n" + "   Origem: " +
           l.Tarifa.Origem + " Destino: " + l.Tarifa.Destino + "\r\n" + "   Embarque: " + l.Tarifa.Embarque +
           " Desembarque: " + l.Tarifa.Desembarque;
}

// The seats and percentages of the per-seat routine's rows in its order: one seat per row
// (Desconto_Poltrona, Desconto_Percentagem), or one trip per row with its "seat=percentage" list.
std::vector<std::pair<std::int32_t, Currency>> DescontosPoltrona(db::Query& q)
{
    std::vector<std::pair<std::int32_t, Currency>> lidos;
    // Looked up once, before the loop: whether the column exists tells the two row layouts apart,
    // and that cannot change between the rows of one result.
    const data::TField* percentual = q.FindField("Desconto_Percentagem");
    for (q.First(); !q.Eof(); q.Next()) {
        const data::TField& poltrona = q.FieldByName("Desconto_Poltrona");
        if (percentual) {
            lidos.emplace_back(poltrona.AsInteger(), percentual->AsCurrency());
            continue;
        }
        // The list's percentages are "#,##0.00" with a decimal comma, whatever the process's format.
        const rtl::TFormatSettings formato;
        // A list item "12=10,00" becomes seat 12 with 10.00 percent. The key and the value are
        // both converted strictly, so malformed text raises an exception that ends up in the fare
        // step's handler.
        for (const TListaPrecoItem& item : ListaPrecoSeparar(poltrona.AsString())) {
            // The thousands dots go first because the conversion expects digits and a decimal
            // comma: "1.250,00" is parsed as "1250,00".
            const std::string valor = rtl::StringReplace(item.Valor, ".", "", rtl::rfReplaceAll);
            lidos.emplace_back(rtl::StrToInt(item.Chave), rtl::StrToCurr(valor, formato));
        }
    }
    return lidos;
}

} // namespace

namespace horarios {
namespace {

// The call of one search: the row step, the fare step of a category and the final drop of
// connections, on the module that runs it.
class TBuscaV3 {
public:
    // Keeps references to the module, the context and the dataset, so all three must outlive this
    // object. Viagens starts empty and has to be filled before the first MontarLinhaHorario, which
    // dereferences it without a test.
    TBuscaV3(TSMHorarios& m, Contexto& c, data::TDataSet& r) : modulo(m), ctx(c), registro(r) {}

    // The per-trip look-ups of the search's rows, read for all of them at once.
    std::optional<TViagensDaBusca> Viagens;

    void MontarLinhaHorario(const TZuHorario& h);

private:
    bool ViagemComRestricaoVenda(const Linha& l);
    // The line, the fare stops, the agency, the vehicle type and the employee of a discount routine.
    void VincularTrecho(db::Query& q, const Linha& l, std::int32_t tipoVeiculo) const;
    void BuscarTarifaDescontoCategoria(Linha& l, const std::string& categoria);
    void Falha(const char* prefixo, const std::exception& e, const Linha& l, const std::string& categoria) const;

    TSMHorarios& modulo;
    Contexto& ctx;
    data::TDataSet& registro;
};

// Logs and returns; it does not throw. Each caller decides how the exception goes on, so a catch
// block that uses it must rethrow or throw by itself.
void TBuscaV3::Falha(const char* prefixo, const std::exception& e, const Linha& l, const std::string& categoria) const
{
    KorvaneServidor->LogTarifaHorario(prefixo + std::string(e.what()) + Trecho(l, categoria));
}

// Binds the eight parameters that the rule routine and the per-seat routine have in common. The
// stops are the row's fare stops, not those of the request, so a leg on a line resource is looked
// up by the ends of the resource. Both statements must keep these parameter names.
void TBuscaV3::VincularTrecho(db::Query& q, const Linha& l, std::int32_t tipoVeiculo) const
{
    q.ParamByName("Linha_Codigo").SetAsString(l.Linha_Codigo);
    q.ParamByName("Origem_Codigo").SetAsString(l.Tarifa.Origem);
    q.ParamByName("Destino_Codigo").SetAsString(l.Tarifa.Destino);
    q.ParamByName("Embarque_Codigo").SetAsString(l.Tarifa.Embarque);
    q.ParamByName("Desembarque_Codigo").SetAsString(l.Tarifa.Desembarque);
    q.ParamByName("Agencia_Codigo").SetAsString(ctx.Agencia_Codigo);
    q.ParamByName("TipoVeiculo_Id").SetAsInteger(tipoVeiculo);
    q.ParamByName("Funcionario_Id").SetAsInteger(ctx.Funcionario_Id);
}

bool TBuscaV3::ViagemComRestricaoVenda(const Linha& l)
{
    // A user holding this permission sees the fares of restricted trips as well, so the trip is
    // not even looked up. For others a restriction keeps the row but skips its pricing, which
    // leaves the fare at zero.
    if (modulo.VerificarPermissaoAcao("actConsultarTarifaHorarioRestrito", ctx.Usuario_Id))
        return false;
    return Viagens->Restrita(l.Horario->Viagem_Id, l.Tarifa.Origem, l.Tarifa.Destino, l.Tarifa.Embarque,
                             l.Tarifa.Desembarque);
}

// Prices one category into the record being appended, in steps that feed each other: fare,
// effective rule, discounted fare, per-seat discounts, highest fare. The caller reads the result
// back from the field Tarifa, so it must do that before the next category overwrites it. Any
// failure is logged and leaves as EFalhaTarifa, which ends the whole search.
void TBuscaV3::BuscarTarifaDescontoCategoria(Linha& l, const std::string& categoria)
{
    try {
        // The request of the category.
        const std::int32_t tipoVeiculo = modulo.TipoVeiculoId(categoria);
        rtl::TDateTime dataVenda = rtl::Date();
        // The sale date sent to the routines is today, unless the module answers that sales for
        // this travel day go by the travel date. That one date then serves the fare, the rule and
        // the per-seat look-ups, so the three agree with each other.
        if (!DataVazia(ctx.DataViagem) && modulo.VendaPorDataViagemVigencia(rtl::DateOf(ctx.DataViagem)))
            dataVenda = rtl::DateOf(ctx.DataViagem);
        const rtl::TDateTime dataSaida = rtl::DateOf(l.Saida);
        const rtl::TDateTime horaSaida = rtl::TimeOf(l.Saida);

        // The fare.
        auto q = KorvaneServidor->CriarADQueryGravacao(kTarifa);
        q->ParamByName("Linha").SetAsString(l.Linha_Codigo);
        q->ParamByName("Origem").SetAsString(l.Tarifa.Origem);
        q->ParamByName("Destino").SetAsString(l.Tarifa.Destino);
        q->ParamByName("Embarque").SetAsString(l.Tarifa.Embarque);
        q->ParamByName("Desembarque").SetAsString(l.Tarifa.Desembarque);
        q->ParamByName("TipoVeiculo").SetAsInteger(tipoVeiculo);
        q->ParamByName("DataOperacao").SetAsDate(dataVenda);
        q->ParamByName("BuscarLinhaEstadual").SetAsInteger(1);
        q->ParamByName("BuscarTarifaAdicional").SetAsInteger(0);
        q->SetLeituraDeReferencia(true); // a leg's fare does not change during a call
        try {
            q->Open();
        } catch (const std::exception& e) {
            // Passes on the text alone; the handler at the end of the method logs it under the 638
            // prefix.
            throw rtl::Exception(e.what());
        }
        // No fare for this leg is an ordinary answer, not an error: the row stays and the
        // remaining categories are still priced. The fields are reset because they may hold the
        // figures of the category priced before, and the caller formats Tarifa right after the
        // return.
        if (!IgualTexto(q->FieldByName("Mensagem").AsString(), "OK")) {
            registro.FieldByName("Tarifa").SetAsCurrency(Currency());
            registro.FieldByName("TarifaMax").SetAsCurrency(Currency());
            registro.FieldByName("TarifaPromocional").SetAsInteger(0);
            registro.FieldByName("TarifaPromocionalMsgVigencia").SetAsString("");
            return;
        }
        // Reads from the open result, so every amount has to be copied before the Close below.
        auto moeda = [&](const char* nome) { return q->FieldByName(nome).AsCurrency(); };
        const Currency tarifa = moeda("Tarifa"), seguro = moeda("Seguro"), taxa = moeda("TaxaEmbarque"),
                       pedagio = moeda("Pedagio"), balsa = moeda("Balsa"), descontoRecurso = moeda("DescontoRecurso"),
                       kmRecurso = moeda("KmRecurso");
        q->Close();
        // The charges added on top of the fare. Percentages are worked out on the fare without
        // them.
        const Currency encargos = seguro + pedagio + balsa + taxa;

        // The effective discount rule, for a leg outside a line resource.
        RegraEfetiva regra;
        // With resource kilometres present the rule stays empty, so the leg gets just the
        // resource's own discount and neither the rule nor the per-seat routine is asked.
        if (kmRecurso == Currency()) {
            try {
                auto d = KorvaneServidor->CriarADQueryGravacao(horarios::kDescontoV3);
                d->ParamByName("Desconto_Tipo").SetAsString("Efetivo");
                // An absent value goes out as NULL instead of day zero, which the routine would
                // take for a real date. The flag chooses between binding a time and binding a
                // date.
                auto dataOuNulo = [&](const char* nome, rtl::TDateTime v, bool hora) {
                    if (DataVazia(v))
                        NuloTexto(*d, nome);
                    else if (hora)
                        d->ParamByName(nome).SetAsTime(v);
                    else
                        d->ParamByName(nome).SetAsDate(v);
                };
                dataOuNulo("DataVenda", dataVenda, false);
                dataOuNulo("DataViagem", ctx.DataViagem, false);
                dataOuNulo("DataSaida", dataSaida, false);
                dataOuNulo("HoraSaida", horaSaida, true);
                if (l.Sentido.empty())
                    NuloTexto(*d, "Horario_Sentido");
                else
                    d->ParamByName("Horario_Sentido").SetAsString(l.Sentido);
                VincularTrecho(*d, l, tipoVeiculo);
                NuloTexto(*d, "Poltrona");
                // The rule is asked for the fare that remains after the resource's discount; when
                // nothing remains, NULL is sent in place of zero.
                const Currency tarifaRegra = tarifa - descontoRecurso;
                if (tarifaRegra == Currency())
                    NuloTexto(*d, "Tarifa");
                else
                    d->ParamByName("Tarifa").SetAsCurrency(tarifaRegra);
                d->ParamByName("ExclusivoWEB").SetAsInteger(0);
                d->ParamByName("ExclusivoConexao").SetAsBoolean(false);
                d->ParamByName("VendaCasada").SetAsBoolean(false);
                d->ParamByName("TipoAproveitamento").SetAsString("");
                d->SetLeituraDeReferencia(true); // the rules do not change during a call
                d->Open();
                // No row is a valid answer: the rule stays empty and the fare goes on
                // undiscounted.
                if (!d->IsEmpty()) {
                    regra.Percentagem = d->FieldByName("Desconto_Percentagem").AsCurrency();
                    regra.TipoTarifa = d->FieldByName("Desconto_TipoTarifa").AsString();
                    regra.MsgVigencia = d->FieldByName("Desconto_MsgVigencia").AsString();
                    regra.ValorLiquido = d->FieldByName("Desconto_ValorLiquido").AsCurrency();
                    regra.ValorCheio = d->FieldByName("Desconto_ValorCheio").AsCurrency();
                    regra.ValorTarifa = d->FieldByName("Desconto_ValorTarifa").AsCurrency();
                    // Set when a rule row came back and otherwise left as it was; the per-seat
                    // step further down reads it.
                    ctx.DescontoProgressivo = d->FieldByName("Desconto_Progressivo").AsInteger() == 1;
                }
            } catch (const std::exception& e) {
                // The failure is logged here with the step's own prefix and once more by the outer
                // handler, so one broken rule read leaves two entries in the log.
                Falha("665 - SMHorarios BuscarDescontoTarifa: ", e, l, categoria);
                throw;
            }
        }

        // The discounted fare.
        Currency tarifaDesconto = ArredondarCentavosMetadeLongeDoZero(tarifa);
        const Currency descRecurso = ArredondarCentavosMetadeLongeDoZero(descontoRecurso);
        Currency descEfetivo;
        try {
            if (!regra.TipoTarifa.empty()) {
                auto d = KorvaneServidor->CriarADQueryGravacao(kTarifaDesconto);
                d->ParamByName("Tarifa_Real").SetAsCurrency(tarifaDesconto);
                d->ParamByName("Tarifa_DesctoRecurso").SetAsCurrency(descRecurso);
                d->ParamByName("Descto_TipoTarifa").SetAsString(regra.TipoTarifa);
                d->ParamByName("Descto_Percentagem").SetAsCurrency(regra.Percentagem);
                d->ParamByName("Descto_ValorTarifa").SetAsCurrency(regra.ValorTarifa);
                d->ParamByName("Descto_ValorLiquido").SetAsCurrency(regra.ValorLiquido);
                d->ParamByName("Descto_ValorCheio").SetAsCurrency(regra.ValorCheio);
                d->SetLeituraDeReferencia(true); // a computation from its arguments alone
                d->Open();
                if (!d->IsEmpty()) {
                    tarifaDesconto = d->FieldByName("Tarifa").AsCurrency();
                    descEfetivo = d->FieldByName("DesctoEfetivoRecibo").AsCurrency();
                }
            }
        } catch (const std::exception& e) {
            Falha("695 - SMHorarios - Calcular Desconto: ", e, l, categoria);
            throw;
        }

        // With a fare of 100 that the rule brings to 90, no resource discount, insurance 2, toll
        // 3, boarding tax 5 and nothing else to take off, the price is 90 + 2 + 3 + 5 = 100. The
        // charges are not discounted.
        const Currency valor = tarifaDesconto - descRecurso + seguro + pedagio + balsa + taxa - descEfetivo;
        registro.FieldByName("Tarifa").SetAsCurrency(valor);
        registro.FieldByName("TarifaMax").SetAsCurrency(valor);
        if (l.PrimeiraTarifa == Currency())
            l.PrimeiraTarifa = valor;
        // Compares with the price without the rule. In the figures above 100 is below 100 + 10, so
        // the fare is promotional. A category at full price leaves the flag and the text as they
        // are.
        if (valor < tarifa - descontoRecurso + encargos) {
            registro.FieldByName("TarifaPromocional").SetAsInteger(1);
            registro.FieldByName("TarifaPromocionalMsgVigencia").SetAsString(regra.MsgVigencia);
        }

        // The per-seat discounts of the trip, for a leg outside a line resource.
        if (kmRecurso == Currency()) {
            auto p = KorvaneServidor->CriarADQueryGravacao(horarios::kDescontoPoltronaV3);
            p->ParamByName("Desconto_Tipo").SetAsString("Efetivo");
            p->ParamByName("DataVenda").SetAsDate(dataVenda);
            p->ParamByName("DataViagem").SetAsDate(rtl::DateOf(ctx.DataViagem));
            p->ParamByName("DataSaida").SetAsDate(dataSaida);
            p->ParamByName("HoraSaida").SetAsTime(horaSaida);
            p->ParamByName("Horario_Sentido").SetAsString(l.Sentido);
            VincularTrecho(*p, l, tipoVeiculo);
            desconto_sql::AbrirDescontosPoltrona(*p);
            const auto descontos = DescontosPoltrona(*p);
            if (!descontos.empty()) {
                // Zero stands for "no seat yet", so the first seat's price is taken whatever it
                // is.
                Currency menor;
                // The pair is copied on purpose: the percentage may be replaced in the loop while
                // the list itself is const.
                for (auto [poltrona, percentual] : descontos) {
                    // With a progressive discount the seat's percentage is combined with the one
                    // of the category's rule; a seat at zero percent is left alone.
                    if (ctx.DescontoProgressivo && percentual > Currency())
                        percentual = CombinarPercentuais(percentual, regra.Percentagem);
                    // Fare 120 with a resource discount of 20 and a seat at 10 percent gives 100 *
                    // 10 / 100 = 10.00 off. With charges of 8 the seat costs 120 - 20 - 10 + 8 =
                    // 98. The product is taken in extended precision so that the division is
                    // rounded once, to cents.
                    const Currency desconto =
                        Currency(Arredondar((tarifa - descontoRecurso).ToExtended() * percentual.ToExtended() / 100, 2));
                    const Currency assento = tarifa - descontoRecurso - desconto + seguro + balsa + pedagio + taxa;
                    if (menor == Currency() || menor > assento)
                        menor = assento;
                    // One entry per seat: the seat number padded to two digits, "=", its price,
                    // "&", its percentage. Seat 5 therefore starts with "05=", and the entries are
                    // joined by ";".
                    l.ListaPoltronas = Concatenar(l.ListaPoltronas, ";",
                                                  StrZero(std::to_string(poltrona), 2) + "=" + FormatarMoeda(assento) +
                                                      "&" + FormatarMoeda(percentual));
                }
                // The row now shows its cheapest seat as the fare, while TarifaMax keeps the price
                // without a seat discount, so the two fields span a range.
                registro.FieldByName("Tarifa").SetAsCurrency(menor);
                registro.FieldByName("TarifaPromocional").SetAsInteger(1);
                data::TField& lista = registro.FieldByName("ListaDescontoPoltrona");
                lista.SetAsString(CortarLista(l.ListaPoltronas, lista.Size()));
            }
        }

        // Lifts the maximum to the first category's fare when the current one is cheaper: with 120
        // first and 90 second, the second pass writes 90 and this turns it back into 120.
        if (l.PrimeiraTarifa > registro.FieldByName("TarifaMax").AsCurrency())
            registro.FieldByName("TarifaMax").SetAsCurrency(l.PrimeiraTarifa);
    } catch (const EFalhaTarifa&) {
        throw;
    } catch (const std::exception& e) {
        Falha("638 - SMHorarios - TarifaDesconto: ", e, l, categoria);
        // Replaced after logging so that CarregarHorariosParam_v3 can tell a failure already
        // reported from a new one.
        throw EFalhaTarifa();
    }
}

// Decides first whether the schedule gets a row and opens the record afterwards, so that a
// schedule left out leaves nothing pending in the dataset. The record then stays in insert state
// through the fare step, which writes to it directly, until Post.
void TBuscaV3::MontarLinhaHorario(const TZuHorario& h)
{
    const bool buscaTarifa = modulo.FpHabilitarBuscaTarifaConsultaDeHorario;
    const bool removerSemRecurso = modulo.FpDesabilitarHorarioDeLinhaSemRecursoCadastrado;
    bool incluir = true;
    Linha l;
    l.Horario = &h;
    l.Linha_Codigo = h.Linha().Codigo;
    l.Sentido = h.Sentido();
    l.Categoria = h.TipoVeiculo().CategoriaSAT;
    l.Saida = Juntar(h.DataSaidaRef, h.HoraSaidaRef);

    // Fare stops and the line resource, only with the fare search on.
    if (buscaTarifa) {
        const Paradas pedido{ctx.Origem, ctx.Destino, ctx.Embarque, ctx.Desembarque};
        l.Tarifa = pedido;
        // Connections skip the resource look-up and, further down, the pricing: they are listed
        // without a fare.
        if (h.Conexao_Id == 0) {
            bool achouRecurso = false;
            if (h.Linha().Recurso == 1) {
                auto q = KorvaneServidor->CriarADQueryLeitura();
                q->SetSQL(kRecurso);
                q->ParamByName("Linha_Codigo").SetAsString(l.Linha_Codigo);
                // The routine's boarding and alighting parameters receive the search's origin and
                // destination, the stretch that the resource has to cover.
                q->ParamByName("Embarque_Codigo").SetAsString(ctx.Origem);
                q->ParamByName("Desembarque_Codigo").SetAsString(ctx.Destino);
                q->Open();
                if (!q->IsEmpty()) {
                    achouRecurso = true;
                    const std::string o = q->FieldByName("Origem").AsString();
                    const std::string d = q->FieldByName("Destino").AsString();
                    const bool ida = IgualTexto(l.Sentido, "Ida");
                    // The resource is stored in the outbound direction, so its ends are swapped
                    // for the way back: a resource from A to B gives the fare stops A, B on "Ida"
                    // and B, A otherwise. The passenger's stops become the requested origin and
                    // destination.
                    l.Tarifa = {ida ? o : d, ida ? d : o, ctx.Origem, ctx.Destino};
                }
            }
            // When the passenger boards or alights somewhere other than the requested origin or
            // destination, the fare is asked for exactly those four stops, even if a resource was
            // found. The look-up still matters here: without a resource, and with the setting on,
            // the schedule is dropped.
            if (!(ctx.Origem == ctx.Embarque && ctx.Destino == ctx.Desembarque)) {
                l.Tarifa = pedido;
                if (!achouRecurso && removerSemRecurso)
                    incluir = false;
            }
        }
    }
    if (!incluir)
        return;

    registro.Append();
    PreencherCamposHorario(registro, h, ctx.DataViagem);
    registro.FieldByName("Conexao_Id").SetAsInteger(h.Conexao_Id);
    // The travel date keeps the time of day it was asked with.
    registro.FieldByName("DataViagem").SetAsDateTime(ctx.DataViagem);
    registro.FieldByName("DataHoraViagem").SetAsDateTime(rtl::TDateTime(ctx.DataViagem.Value + rtl::TimeOf(h.HoraViagem).Value));
    const Currency km = Viagens->KmTotal(modulo, h);
    const Currency receita = modulo.ReceitaViagem(h);
    registro.FieldByName("KmTotal").SetAsCurrency(km);
    registro.FieldByName("ReceitaTotal").SetAsCurrency(receita);
    // Without kilometres the field stays unset, which avoids a division by zero.
    if (km > Currency())
        registro.FieldByName("ReceitaKm").SetAsCurrency(receita / km);
    registro.FieldByName("ReceitaEncomendas").SetAsCurrency(Currency());
    // Starting values for rows that are not priced and for pricing that returns early; the fare
    // step also relies on the promotional flag starting at zero.
    registro.FieldByName("Tarifa").SetAsCurrency(Currency());
    registro.FieldByName("TarifaMax").SetAsCurrency(Currency());
    registro.FieldByName("TarifaPromocional").SetAsInteger(0);
    registro.FieldByName("TarifaPromocionalMsgVigencia").SetAsString("");
    registro.FieldByName("ListaDescontoPoltrona").SetAsString("");
    // Written only by the fare step.
    registro.FieldByName("TarifaVisualizar").Clear();
    registro.FieldByName("CategVisualizar").Clear();

    // The tests run from cheap to costly, so the permission and the restriction are asked just for
    // direct schedules whose fares are wanted.
    if (buscaTarifa && ctx.MostrarTarifa && h.Conexao_Id == 0 && !ViagemComRestricaoVenda(l)) {
        // Read from the record, not from the schedule, so the common fields must have been filled
        // before this point.
        const std::vector<std::string> categorias = DividirCategorias(registro.FieldByName("CategoriaSAT_Lista").AsString());
        data::TField& visualizar = registro.FieldByName("TarifaVisualizar");
        // Several prices need both the schedule's setting and at least two categories in the list;
        // otherwise the vehicle's own category is priced alone.
        if (modulo.HorarioVendaMultiplasTarifas(h.Id) && categorias.size() >= 2) {
            registro.FieldByName("CategVisualizar").SetAsString(registro.FieldByName("CategoriaSAT_Lista").AsString());
            for (std::size_t i = 0; i < categorias.size(); ++i) {
                // Each pass overwrites Tarifa, so after the loop the field holds the last
                // category's fare while the display text has collected them one by one. Three
                // fares of six characters would need 6 + 3 + 6 + 3 + 6 = 24 places and lose the
                // last four.
                BuscarTarifaDescontoCategoria(l, categorias[i]);
                const std::string valor = FormatarMoeda(registro.FieldByName("Tarifa").AsCurrency());
                const std::string texto = i == 0 ? valor : visualizar.AsString() + " / " + valor;
                // The field has room for 20 characters: a further fare is cut there.
                visualizar.SetAsString(texto.substr(0, static_cast<std::size_t>(visualizar.Size())));
            }
        } else {
            registro.FieldByName("CategVisualizar").SetAsString(l.Categoria);
            BuscarTarifaDescontoCategoria(l, l.Categoria);
            visualizar.SetAsString(FormatarMoeda(registro.FieldByName("Tarifa").AsCurrency()));
        }
    }
    registro.Post();
}

// The trip is in the sorted list; a trip not yet made (id 0) is no trip of the list.
bool ViagemEmListaViagens(const std::vector<std::int32_t>& viagens, std::int32_t viagem)
{
    // The binary search needs the ids in ascending order; RemoverConexoesDeViagensDiretas sorts
    // them before its loop.
    return viagem > 0 && std::binary_search(viagens.begin(), viagens.end(), viagem);
}

} // namespace

// Takes the ids by value because it sorts them. With the direct trips 12 and 30, a connection row
// on trip 12 is deleted, a connection row on trip 45 stays, and the direct row of trip 12 stays
// because its Conexao_Id is 0.
void RemoverConexoesDeViagensDiretas(data::TDataSet& registro, std::vector<std::int32_t> viagensDiretas)
{
    if (viagensDiretas.empty() || registro.IsEmpty())
        return;
    std::sort(viagensDiretas.begin(), viagensDiretas.end());
    registro.First();
    // Deleting already brings another row into the current place, so the cursor is advanced just
    // after a row that is kept; doing both would skip rows.
    while (!registro.Eof()) {
        if (registro.FieldByName("Conexao_Id").AsInteger() > 0 &&
            ViagemEmListaViagens(viagensDiretas, registro.FieldByName("Viagem_Id").AsInteger()))
            registro.Delete();
        else
            registro.Next();
    }
}

} // namespace horarios

// Runs the schedule search, turns each result into a row through TBuscaV3 and returns the rows as
// one data packet. Failures inside the try block do not reach the client as exceptions: they are
// logged and an empty Variant is returned, which differs from a packet without rows.
rtl::Variant TSMHorarios::CarregarHorariosParam_v3(const std::string& Origem, const std::string& Destino,
                                                   const std::string& Embarque, const std::string& Desembarque,
                                                   rtl::TDateTime DataViagem, const std::string& Sessao_AgenciaCodigo,
                                                   std::int32_t Sessao_FuncionarioId, std::int32_t Sessao_UsuarioId,
                                                   bool MostrarTarifa, bool MostrarSomenteHorarioFretamento,
                                                   const std::string& Linha_Codigo, const std::string& Horario_Sentido,
                                                   rtl::TDateTime Horario_HoraSaida)
{
    // Held until the method returns. It is declared before the reference-read scope, so that scope
    // ends while the lock is still held.
    auto trava = TravarChamada();
    // The reference rows (stops, vehicle types, parameters, fares of a leg) are read once per call.
    db::TEscopoLeiturasReferencia leituras;
    try {
        Contexto ctx;
        ctx.Origem = Origem;
        ctx.Destino = Destino;
        ctx.Embarque = Embarque;
        ctx.Desembarque = Desembarque;
        ctx.DataViagem = DataViagem;
        ctx.Agencia_Codigo = Sessao_AgenciaCodigo;
        ctx.Funcionario_Id = Sessao_FuncionarioId;
        ctx.Usuario_Id = Sessao_UsuarioId;
        ctx.MostrarTarifa = MostrarTarifa;

        data::TClientDataSet cds;
        horarios::DefinirCamposBuscaV3(cds.FieldDefs());
        cds.CreateDataSet();

        TZuHorarioBusca busca;
        busca.Connection = KorvaneServidor->ConexaoMysqlLeitura();
        busca.Origem = Origem;
        busca.Destino = Destino;
        busca.Embarque = Embarque;
        busca.Desembarque = Desembarque;
        busca.DataViagem = DataViagem;
        // The optional filters are set when they carry a value; an empty one leaves the search
        // open on that point.
        if (!Linha_Codigo.empty())
            busca.Linha = Linha_Codigo;
        if (!Horario_Sentido.empty())
            busca.SetSentido(Horario_Sentido);
        if (!DataVazia(Horario_HoraSaida))
            busca.HoraSaida = Horario_HoraSaida;
        busca.IncluirCarroDigitado = true;
        busca.MostrarSomenteHorarioFretamento = MostrarSomenteHorarioFretamento;
        busca.Executar();

        horarios::TBuscaV3 passo(*this, ctx, cds);
        // Must follow Executar, since the look-ups are built from the rows found, and must come
        // before the first row step, which uses them.
        passo.Viagens.emplace(busca.Horarios(), Origem, Destino, Embarque, Desembarque);
        horarios::AnteciparLeiturasDasLinhas(busca.Horarios());
        std::vector<std::int32_t> diretas;
        for (const auto& h : busca.Horarios()) {
            if (!h)
                continue;
            // Rows that the row step leaves out count as offered too.
            if (h->Conexao_Id == 0)
                diretas.push_back(h->Viagem_Id);
            passo.MontarLinhaHorario(*h);
        }
        // Waits until all the rows are in, because a direct schedule may come after the connection
        // that shares its trip.
        horarios::RemoverConexoesDeViagensDiretas(cds, std::move(diretas));
        busca.Limpar();
        return rtl::Variant(cds.Data());
    } catch (const EFalhaTarifa&) {
        // The cause is already in the fare log, so nothing is added here.
        return rtl::Variant();
    } catch (const std::exception& e) {
        KorvaneServidor->LogTarifaHorario(std::string(e.what()) + rtl::ExceptionClassName(e) + "TSMHorarios");
        return rtl::Variant();
    }
}
