// TSMHorarios: the category fares of a schedule row. Each category of the row is priced by the fare
// engine (a TSMPrecificacao made for that category) into the row's one fare object, and the row's
// fare columns and display texts are written from what the engine answered.
#include "common/ZuHorario.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/horarios/LinhaHorario.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using horarios::AcrescentarLista;
using horarios::TContextoTarifa;
using horarios::TValoresCategoria;
using rtl::Currency;

namespace {

// Run before kFormaPix, which selects from a table with the procedure's own name; the payment
// forms are read from there and not from the CALL itself.
const char* const kProcFormaPagamento =
    "CALL Proc_ConsFormaPagamento(:DataVenda, :Seccionamento_Id, :Sistema, :Operacao); ";
const char* const kFormaPix = "SELECT Valor FROM Proc_ConsFormaPagamento WHERE Forma = :Forma LIMIT 1";
// Asks the database for the category of one seat of a trip; needed when the cheapest seat may
// belong to another category than the one being priced.
const char* const kCategoriaDaPoltrona = "SELECT Func_ViagemMapaPoltrona_CategoriaDaPoltrona(:Viagem_Id, :Poltrona)";

const char* const kErroPrecificacao = "Erro ao buscar tarifa desconto precificação: ";

// Writes only when the row has the column, so row layouts without it pass through the same code.
// Columns reached with FieldByName instead, such as TarifaPromocional and Descricao, are required
// of every layout.
void SetTexto(data::TDataSet& r, const char* nome, const std::string& v)
{
    if (auto* f = r.FindField(nome))
        f->SetAsString(v);
}
void SetMoeda(data::TDataSet& r, const char* nome, Currency v)
{
    if (auto* f = r.FindField(nome))
        f->SetAsCurrency(v);
}

// One entry of a per-category list: category "03" with pricing id 57 gives "03=57".
std::string Entrada(const std::string& categoria, const std::string& valor) { return categoria + "=" + valor; }

// A category the engine gave no fare: its fare components and the engine's per-category answers go
// back to nothing, so that the row never shows the fare of the category priced before it.
void LimparTarifaDaCategoria(TTarifaV1& t)
{
    // Only answers are cleared. The request fields (codes, dates, seats by deck) stay, since the
    // caller sets them anew for each category.
    const Currency zero;
    t.SetTarifaPrecificada(zero);
    t.SetTarifaCalc(zero);
    t.SetTarifa(zero);
    t.SetSeguro(zero);
    t.SetTaxaEmbarque(zero);
    t.SetAdicional(zero);
    t.SetPedagio(zero);
    t.SetBalsa(zero);
    t.SetTarifaPagar(zero);
    t.SetTarifaMenorPreco(zero);
    t.SetTarifaMaiorPreco(zero);
    t.SetTarifaPromocional(zero);
    // With seat 0, no price and the flag below off, the caller falls to its last branch, skips the
    // seat query and ends with a category fare of 0.
    t.SetMenorPoltrona(0);
    t.SetPrecificacao_Id(0);
    t.SetePrecificacaoVedidIrir(false);
    t.SeteTarifaPromocional(false);
    t.SetTarifaPromocionalMsgVigencia("");
    t.SetDescontoPoltrona("");
    t.SetListaTarifaPoltrona("");
    t.SetListaAcrescimoDescontoPoltronaPrecificacao("");
    t.SetListaPoltrona("");
    t.SetListaPrecoEspacoNenhum("");
    t.SetListaPrecoEspacoPanoramico("");
    t.SetListaPrecoEspacoConfort("");
    t.SetListaPrecoEspacoEconomico("");
    t.SetListaPrecoEspacoMulher("");
    t.SetListaPrecoApOtimo("");
    t.SetListaPrecoApBom("");
    t.SetListaPrecoApMedio("");
    t.SetListaPrecoApMinimo("");
    t.SetListaPrecoApNenhum("");
    t.SetListaTarifaPrecificada("");
    // A new object replaces the old one instead of being emptied in place, so whoever still holds
    // the previous category's calculated prices keeps them unchanged.
    t.SetTarifaCalculada(std::make_shared<TTarifaCalculadaV1>());
}

} // namespace

Currency TSMHorarios::ValorPercentual(Currency Valor, Currency Percentual)
{
    return horarios::ValorPercentualExato(Valor, Percentual);
}

// Gets the PIX discount percentage for an agency on a sale date in two steps on one query object:
// the procedure call, then a select of the PIX row. Sharing the object keeps both steps on the
// same connection. Without a PIX row the answer is 0.
Currency TSMHorarios::PercentualDescontoPix(std::int32_t Agencia_Id, rtl::TDateTime Data)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kProcFormaPagamento);
    // The time of day is dropped, so any moment of the same day asks for the same payment forms.
    q->ParamByName("DataVenda").SetAsDate(rtl::DateOf(Data));
    q->ParamByName("Seccionamento_Id").SetAsInteger(Agencia_Id);
    q->ParamByName("Sistema").SetAsString("Korvane PDV");
    q->ParamByName("Operacao").SetAsString("Venda");
    q->Prepare();
    q->ExecSQL();
    q->Close();
    // The new text replaces the CALL along with its parameters; only Forma is to be filled from
    // here on.
    q->SetSQL(kFormaPix);
    q->ParamByName("Forma").SetAsString("PIX");
    q->Open();
    const Currency valor = q->IsEmpty() ? Currency() : q->Fields(0).AsCurrency();
    q->Close();
    return valor;
}

// Prices one category and writes it into the row. Tarifa must not be null: it is filled with the
// request, handed to the engine and read back for the answers. Plain columns such as Tarifa and
// TarifaBase are overwritten on each call, so the last category priced is the one they show, while
// the list columns gather entries across calls. Valores is rewritten too, and
// TextosTarifaCategoria needs it right afterwards. Index 0 marks the first category, which decides
// how the promotional flag is treated.
void TSMHorarios::BuscarTarifaCategoria(std::int32_t Index, const std::string& Categoria, rtl::TDateTime DataHoraViagem,
                                        const TZuHorario& Horario, const TContextoTarifa& Contexto,
                                        std::shared_ptr<TTarifaV1>& Tarifa, data::TDataSet& Registro,
                                        TValoresCategoria& Valores)
{
    // Bound once for the whole method, so all reads after the engine calls rely on the answers
    // being in this same object.
    TTarifaV1& t = *Tarifa;
    // Read once, so that the sale date and the operation date cannot fall on different days when
    // the call runs across midnight.
    const rtl::TDateTime hoje = rtl::Date();
    t.SetSessao(Contexto.Sessao);
    t.SetLinha_Codigo(Horario.Linha().Codigo);
    t.SetOrigem_Codigo(Contexto.Origem_Codigo);
    t.SetDestino_Codigo(Contexto.Destino_Codigo);
    t.SetEmbarque_Codigo(Contexto.Embarque_Codigo);
    t.SetDesembarque_Codigo(Contexto.Desembarque_Codigo);
    t.SetCategoria_Codigo(Categoria);
    t.SetDataViagem(DataHoraViagem);
    t.SetDataVenda(hoje);
    const rtl::TDateTime dataViagem = rtl::DateOf(Contexto.DataViagem);
    // Chooses the date whose fares apply. For a sale on 10 March of a trip on 25 March it is 25
    // March when VendaPorDataViagemVigencia says yes for that day, otherwise 10 March. The zero
    // test comes first, so a missing travel date is never looked up.
    t.SetDataOperacao(dataViagem.Value != 0 && VendaPorDataViagemVigencia(dataViagem) ? dataViagem : hoje);
    t.SetBuscarLinhaEstadual(true);
    t.SetBuscarTarifaAdicional(false);
    t.SetAgencia_Id(Contexto.Sessao ? Contexto.Sessao->Seccionamento_Id : 0);
    t.SetLinha_Id(Horario.Linha().Id);
    t.SetHorario_Id(Horario.Id);
    t.SetHorario_Sentido(Horario.Sentido());
    // Date part and time part are joined as day numbers: 45000 plus 0.75 gives 45000.75, which is
    // 18:00 of that day. Stray time in the date or stray date in the time is cut off first.
    t.SetDataSaida(rtl::TDateTime(rtl::DateOf(Horario.DataSaidaRef).Value + rtl::TimeOf(Horario.HoraSaidaRef).Value));
    t.SetHoraSaida(rtl::TimeOf(Horario.HoraSaidaRef));
    t.SetViagem_Id(Horario.Viagem_Id);
    t.SeteMostrarMsgErro(false);
    t.SetListaPoltronasAndar1(Horario.ListaPoltronasAndar1);
    t.SetListaPoltronasAndar2(Horario.ListaPoltronasAndar2);
    t.SetiAndar(Contexto.iAndar);
    t.SeteDescontoConexao(Contexto.eDescontoConexao);

    // The engine, with the outside pricing first; a fare not above 0 is asked again without it. A
    // failure stays inside this category.
    try {
        TSMPrecificacao motor;
        // A false answer is turned into an exception, so a refusal and a failure thrown by the
        // engine end in the same handler.
        if (!motor.BuscarTarifaDescontoV1(Tarifa, true))
            throw rtl::Exception(kErroPrecificacao + t.MsgErro());
        if (t.Tarifa() <= Currency()) {
            // Both flags are lowered before the second attempt; left up from the first one,
            // ePrecificacaoVedidIrir would steer the row into the wrong branch further down.
            t.SetePrecificacaoVedidIrir(false);
            t.SetePrecificacao(false);
            if (!motor.BuscarTarifaDescontoV1(Tarifa, false))
                throw rtl::Exception(kErroPrecificacao + t.MsgErro());
        }
    } catch (const std::exception&) {
        // Zeros go on through the rest of the method, so the row is still written and the
        // remaining categories still get priced.
        LimparTarifaDaCategoria(t);
    }

    // Fare plus the four charges: 100 with 2 insurance, 5 boarding fee, 0 ferry and 3 toll gives
    // 110. Adicional is not part of the sum.
    SetMoeda(Registro, "TarifaBase", t.Tarifa() + t.Seguro() + t.TaxaEmbarque() + t.Balsa() + t.Pedagio());
    SetMoeda(Registro, "TarifaMax", t.TarifaMaiorPreco());

    // The promotional flag: the first category sets it, the second can only raise it.
    if (Index == 0 || (Index == 1 && t.eTarifaPromocional())) {
        // Categories from the third on touch neither the flag nor the message list. Decks priced
        // one by one all come in with Index 0, so there the second deck sets the flag again.
        if (Index == 0)
            Registro.FieldByName("TarifaPromocional").SetAsInteger(t.eTarifaPromocional() ? 1 : 0);
        else
            Registro.FieldByName("TarifaPromocional").SetAsInteger(1);
        if (!rtl::Trim(t.TarifaPromocionalMsgVigencia()).empty())
            AcrescentarLista(Registro, "TarifaPromocionalMsgVigencia", Entrada(Categoria, t.TarifaPromocionalMsgVigencia()));
    }

    // These texts go in whole, without the "category=" prefix that Entrada gives, and blank ones
    // are left out.
    auto acrescentarInteira = [&](const char* campo, const std::string& texto) {
        if (!rtl::Trim(texto).empty())
            AcrescentarLista(Registro, campo, texto);
    };
    acrescentarInteira("ListaDescontoPoltrona", t.DescontoPoltrona());
    acrescentarInteira("ListaTarifaPoltrona", t.ListaTarifaPoltrona());
    acrescentarInteira("ListaAcrescimoDescontoPoltronaPrecificacao", t.ListaAcrescimoDescontoPoltronaPrecificacao());
    acrescentarInteira("ListaPoltrona", t.ListaPoltrona());

    // A default object stands in when the engine left no calculated prices, so the ten price
    // columns are still written and do not keep the values of the category before.
    const TTarifaCalculadaV1 vazia;
    const TTarifaCalculadaV1& c = t.TarifaCalculada() ? *t.TarifaCalculada() : vazia;
    SetMoeda(Registro, "PrecoApOtimo", c.PrecoApOtimo());
    SetMoeda(Registro, "PrecoApBom", c.PrecoApBom());
    SetMoeda(Registro, "PrecoApMedio", c.PrecoApMedio());
    SetMoeda(Registro, "PrecoApMinimo", c.PrecoApMinimo());
    SetMoeda(Registro, "PrecoApNenhum", c.PrecoApNenhum());
    SetMoeda(Registro, "PrecoEspacoPanoramico", c.PrecoEspacoPanoramico());
    SetMoeda(Registro, "PrecoEspacoConfort", c.PrecoEspacoConfort());
    SetMoeda(Registro, "PrecoEspacoEconomico", c.PrecoEspacoEconomico());
    SetMoeda(Registro, "PrecoEspacoMulher", c.PrecoEspacoMulher());
    SetMoeda(Registro, "PrecoEspacoNenhum", c.PrecoEspacoNenhum());

    if (auto* f = Registro.FindField("Precificacao_Id"))
        f->SetAsInteger(t.Precificacao_Id());
    // The plain column takes the id even when it is 0; the list takes only real ids, so a category
    // without one has no entry there.
    if (t.Precificacao_Id() != 0)
        AcrescentarLista(Registro, "ListaIdPrecificacao", Entrada(Categoria, std::to_string(t.Precificacao_Id())));

    AcrescentarLista(Registro, "ListaPrecoEspacoNenhum", t.ListaPrecoEspacoNenhum());
    AcrescentarLista(Registro, "ListaPrecoEspacoPanoramico", t.ListaPrecoEspacoPanoramico());
    AcrescentarLista(Registro, "ListaPrecoEspacoConfort", t.ListaPrecoEspacoConfort());
    AcrescentarLista(Registro, "ListaPrecoEspacoEconomico", t.ListaPrecoEspacoEconomico());
    AcrescentarLista(Registro, "ListaPrecoEspacoMulher", t.ListaPrecoEspacoMulher());
    AcrescentarLista(Registro, "ListaPrecoApOtimo", t.ListaPrecoApOtimo());
    AcrescentarLista(Registro, "ListaPrecoApBom", t.ListaPrecoApBom());
    AcrescentarLista(Registro, "ListaPrecoApMedio", t.ListaPrecoApMedio());
    AcrescentarLista(Registro, "ListaPrecoApMinimo", t.ListaPrecoApMinimo());
    AcrescentarLista(Registro, "ListaPrecoApNenhum", t.ListaPrecoApNenhum());
    AcrescentarLista(Registro, "ListaTarifaPrecificada", t.ListaTarifaPrecificada());

    Valores.TarifaPagar = t.TarifaPagar();
    Valores.TarifaPrecificada = t.TarifaPrecificada() != Currency() ? t.TarifaPrecificada() : Currency();
    // The same four charges as in TarifaBase, kept apart from the fare because the loyalty
    // discount further down must not apply to them.
    Valores.Adicionais = t.TaxaEmbarque() + t.Seguro() + t.Pedagio() + t.Balsa();
    AcrescentarLista(Registro, "ListaAdicionaisCategoria", Entrada(Categoria, horarios::TextoMoeda(Valores.Adicionais, Contexto.Formato)));
    // Filled only while null, so with several categories the column keeps the first one's charges;
    // the others are found in ListaAdicionaisCategoria.
    if (auto* f = Registro.FindField("Adicionais"); f && f->IsNull())
        f->SetAsCurrency(Valores.Adicionais);
    AcrescentarLista(Registro, "ListaTarifaCategoria", Entrada(Categoria, horarios::TextoMoeda(Valores.TarifaPagar, Contexto.Formato)));

    // Three sources for the category fare, tried in order: outside pricing, the system's own
    // priced fare, then the cheapest seat. The first two both use TarifaPagar, and only the second
    // adds to ListaTarifaPrecificadaPorCategoria.
    if (t.ePrecificacaoVedidIrir()) {
        const std::string descricao = Registro.FieldByName("Descricao").AsString();
        // Looked for before it is added, so several categories with outside pricing leave a single
        // marker in the description.
        if (descricao.find("*VedidIrir*") == std::string::npos)
            Registro.FieldByName("Descricao").SetAsString(descricao + " | *VedidIrir* ");
        SetTexto(Registro, "ListaPrecificacaoVedidIrir", t.ListaPoltrona());
        SetMoeda(Registro, "Tarifa", Valores.TarifaPagar);
        SetMoeda(Registro, "TarifaPrecificada", t.TarifaPrecificada());
        Valores.TarifaCategoria = Valores.TarifaPagar;
    } else if (Valores.TarifaPrecificada != Currency()) {
        SetMoeda(Registro, "TarifaPrecificada", Valores.TarifaPrecificada);
        SetMoeda(Registro, "Tarifa", t.TarifaPagar());
        Valores.TarifaCategoria = t.TarifaPagar();
        AcrescentarLista(Registro, "ListaTarifaPrecificadaPorCategoria",
                         Entrada(Categoria, horarios::TextoMoeda(Valores.TarifaPrecificada, Contexto.Formato)));
    } else {
        // Seat numbers start at 1; 0 means the engine named no cheapest seat.
        if (t.MenorPoltrona() >= 1) {
            const std::string categoriaPoltrona = KorvaneServidor->Query_AsString(
                kCategoriaDaPoltrona, {{"Viagem_Id", Horario.Viagem_Id}, {"Poltrona", t.MenorPoltrona()}});
            // The cheapest seat's price counts directly when the seat is of this category, letter
            // case ignored. Otherwise a promotional fare is preferred, and as it comes without
            // charges they are added: 80 plus 5, 2, 0 and 3 gives 90.
            if (IgualTexto(categoriaPoltrona, Categoria))
                Valores.TarifaCategoria = t.TarifaMenorPreco();
            else if (t.TarifaPromocional() != Currency())
                Valores.TarifaCategoria = t.TarifaPromocional() + t.TaxaEmbarque() + t.Seguro() + t.Balsa() + t.Pedagio();
            else
                // The cheapest seat's price already holds the charges.
                Valores.TarifaCategoria = t.TarifaMenorPreco();
        } else {
            // With no seat named, the lowest price is used if there is one, else the fare to pay.
            Valores.TarifaCategoria = t.TarifaMenorPreco() != Currency() ? t.TarifaMenorPreco() : Valores.TarifaPagar;
        }
        SetMoeda(Registro, "Tarifa", Valores.TarifaCategoria);
        // Written as 0 on purpose: the row may still carry the priced fare of an earlier category.
        SetMoeda(Registro, "TarifaPrecificada", Currency());
    }

    const data::TField* pct = Registro.FindField("Fidelidade_Percentual");
    const Currency percentual = pct && !pct->IsNull() ? pct->AsCurrency() : Currency();
    // The percentage is taken on the fare without charges: a fare of 110 with 10 of charges at 10
    // percent gives 10, not 11. A missing, null or non-positive percentage gives no discount.
    Valores.DescontoFidelidade =
        percentual > Currency() ? ValorPercentual(Valores.TarifaCategoria - Valores.Adicionais, percentual) : Currency();
}

// Writes the display texts from the Valores that BuscarTarifaCategoria has just filled, so it must
// follow that call for the same category. Acrescentar is false for the first category, whose text
// starts the column, and true for those that add to it.
void TSMHorarios::TextosTarifaCategoria(data::TDataSet& Registro, const TValoresCategoria& Valores,
                                        const TContextoTarifa& Contexto, bool Acrescentar)
{
    const Currency t = Valores.TarifaCategoria;
    const Currency p = Contexto.PercentualPix;
    const Currency descontoPix = horarios::PercentualEmCentavos(t, p);
    horarios::DefinirTexto(Registro, "TarifaVisualizar", horarios::TextoMoeda(t, Contexto.Formato), Acrescentar);
    const data::TField* ativo = Registro.FindField("Fidelidade_Ativo");
    if (ativo && !ativo->IsNull() && ativo->AsBoolean()) {
        // Loyalty comes off first and PIX is then taken on what is left. With a fare of 110, a
        // loyalty discount of 10 and PIX at 5 percent, the texts stand for 100 and 95, while PIX
        // alone gives 104.50.
        const Currency liquido = t - Valores.DescontoFidelidade;
        horarios::DefinirTexto(Registro, "Fidelidade_TarifaVisualizar", horarios::TextoMoeda(liquido, Contexto.Formato),
                               Acrescentar);
        // Worked out in long double, so no intermediate step is cut to the precision of Currency
        // before the text is formatted. Unlike the plain PIX text, this one is written even at 0
        // percent, where it equals the loyalty fare.
        const long double x = liquido.ToExtended();
        horarios::DefinirTexto(Registro, "DescontoForma_FidelidadeComPix",
                               horarios::TextoMoeda(x - x * p.ToExtended() / 100, Contexto.Formato), Acrescentar);
    }
    // Without a discount the column is left as it was instead of repeating the full fare.
    if (descontoPix > Currency())
        horarios::DefinirTexto(Registro, "DescontoForma_Pix", horarios::TextoMoeda(t - descontoPix, Contexto.Formato),
                               Acrescentar);
}

// Prices a row in one of two ways: category by category when the schedule sells several fares and
// the row lists at least two, otherwise deck by deck with the vehicle's own category. The result
// is the fare of the last one priced, not the lowest or the sum. Contexto.iAndar is changed along
// the way and keeps its last value on return.
Currency TSMHorarios::PrecificarCategorias(const TZuHorario& Horario, TContextoTarifa& Contexto,
                                           std::shared_ptr<TTarifaV1>& Tarifa, data::TDataSet& Registro,
                                           TValoresCategoria& Valores)
{
    const rtl::TDateTime dataHoraViagem(rtl::DateOf(Contexto.DataViagem).Value + rtl::TimeOf(Horario.HoraViagem).Value);
    // Split into its own vector up front, since the deck path below overwrites CategoriaSAT_Lista
    // in the row.
    const std::vector<std::string> categorias = horarios::DividirCategorias(Registro.FieldByName("CategoriaSAT_Lista").AsString());
    // Clears what the previous row left, so a row where nothing gets priced returns the default
    // and not an older fare.
    Valores = TValoresCategoria();
    if (HorarioVendaMultiplasTarifas(Horario.Id) && categorias.size() >= 2) {
        horarios::AplicarCategoriaVisualizar(Registro, true);
        for (std::size_t i = 0; i < categorias.size(); ++i) {
            // On this path iAndar carries the position of the category: the second of two
            // categories is priced with iAndar 1, whatever deck its seats are on.
            Contexto.iAndar = static_cast<std::int32_t>(i);
            BuscarTarifaCategoria(static_cast<std::int32_t>(i), categorias[i], dataHoraViagem, Horario, Contexto, Tarifa,
                                  Registro, Valores);
            TextosTarifaCategoria(Registro, Valores, Contexto, i > 0);
        }
        return Valores.TarifaCategoria;
    }
    // A schedule allowed several fares also lands here when its row lists fewer than two
    // categories; the list is then replaced by the vehicle's category.
    const std::string categoria = Horario.TipoVeiculo().CategoriaSAT;
    const std::string* andares[] = {&Horario.ListaPoltronasAndar1, &Horario.ListaPoltronasAndar2};
    for (int andar = 0; andar < 2; ++andar) {
        // A deck without seats is skipped. If both are empty the engine is never asked and the
        // row's fare columns stay untouched.
        if (andares[andar]->empty())
            continue;
        Contexto.iAndar = andar;
        SetTexto(Registro, "CategoriaSAT_Lista", categoria);
        horarios::AplicarCategoriaVisualizar(Registro, false);
        // Index 0 and no appending for either deck: with both decks filled, the upper pass
        // replaces the plain columns and display texts of the first, and its fare is the one
        // returned.
        BuscarTarifaCategoria(0, categoria, dataHoraViagem, Horario, Contexto, Tarifa, Registro, Valores);
        TextosTarifaCategoria(Registro, Valores, Contexto, false);
    }
    return Valores.TarifaCategoria;
}
