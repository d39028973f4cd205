// TSMPrecificacao: the two dynamic paths of the fare engine. The outside pricing service suggests a
// price per vehicle category and per seat space; the company's own rule adds an occupancy term and a
// seat-space term to a priced base fare. Both price one seat (Poltrona ≠ 0) or the whole trip at once
// (the trip search), fill the per-seat and per-category lists and hand over to the benefit adjustment.
// Every query runs on the session's write connection.
#include "common/ZuListaPreco.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/precificacao/PrecificacaoDinamica.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using rtl::Currency;

// Seat-space type names as the seat-space routine gives them.
const char* const kNormal = "Normal";
// These texts are compared with database values, accents included. A different spelling would
// raise no error: the seat would just be priced as having no special space.
const char* const kEconomico = "Espaço econômico";
const char* const kPanoramico = "Espaço panorâmico";
const char* const kConfort = "Espaço confort";
const char* const kMulher = "Espaço mulher";

// A map can serve several vehicle types with different first seats, hence the filter on both the
// trip and the type.
const char* const kSqlPoltronaInicial =
    "SELECT MapaPoltronaTipoVeiculo.PoltronaInicial FROM Viagem"
    " JOIN MapaPoltrona ON MapaPoltrona.Id = Viagem.MapaPoltrona_id"
    " JOIN MapaPoltronaTipoVeiculo ON MapaPoltronaTipoVeiculo.MapaPoltrona_id = MapaPoltrona.Id"
    " WHERE Viagem.id = :Viagem_Id AND MapaPoltronaTipoVeiculo.TipoVeiculo_id = :TipoVeiculo_Id";
// Fills a table of the same name on the connection. The two selects below depend on it and must
// follow it on that connection.
const char* const kCallPoltronaTipo = "CALL Proc_ConsPrecificacaoPoltronaTipo(:Viagem_Id, :Seccionamento_Id_Embarque)";
const char* const kSqlTiposPresentes =
    "SELECT Tipo FROM Proc_ConsPrecificacaoPoltronaTipo WHERE Poltrona >= :PoltronaInicialMapa GROUP BY Tipo";
// The grouping removes repeated rows, so a seat is walked once per type.
const char* const kSqlPoltronasPorTipo =
    "SELECT Tipo, Poltrona FROM Proc_ConsPrecificacaoPoltronaTipo WHERE Poltrona >= :PoltronaInicialMapa"
    " GROUP BY Tipo, Poltrona ORDER BY Tipo, Poltrona";
// Works like the seat-space routine: the call fills a table, and the select after it reads the
// table by the routine's name.
const char* const kCallAproveitamento = "CALL Proc_ConsAproveitamentoPoltrona2(:Viagem_Id, :Origem, :Destino)";
// The whole table at once rather than one read per seat: the same rows, one round trip.
const char* const kSqlAproveitamento =
    "SELECT Poltrona, CASE Classificacao WHEN 'mlAprovOtimo' THEN 'Ótimo' WHEN 'mlAprovBom' THEN 'Bom'"
    " WHEN 'mlAprovMedio' THEN 'Médio' WHEN 'mlAprovMinimo' THEN 'Mínimo' ELSE '' END AS Aproveitamento"
    " FROM Proc_ConsAproveitamentoPoltrona2";
// Gives one row per stretch of the route, so the same seat can appear several times.
const char* const kSqlCamaMotorista =
    "SELECT ViagemCamaMotorista.Poltrona, ViagemCamaMotoristaTrecho.Embarque_Id,"
    " ViagemCamaMotoristaTrecho.Desembarque_Id FROM ViagemCamaMotorista"
    " JOIN ViagemCamaMotoristaTrecho ON ViagemCamaMotoristaTrecho.ViagemCamaMotorista_Id = ViagemCamaMotorista.Id"
    " WHERE ViagemCamaMotorista.Viagem_id = :Viagem_Id";
// The order by kilometres is essential: RotaDaViagem uses the row number as the position of the
// stop.
const char* const kSqlRota =
    "SELECT Seccionamento.Id AS Seccionamento_Id FROM ViagemItem"
    " JOIN Viagem ON Viagem.Id = ViagemItem.Viagem_Id"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    " JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Horario.Linha_Id"
    " JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id"
    "  AND LinhaKmTempo.ComplementoRota_Id = ViagemItem.ComplementoRota_Id AND LinhaKmTempo.Sentido = Horario.Sentido"
    " WHERE Viagem.Id = :Viagem_Id ORDER BY LinhaKmTempo.KmPercurso";
const char* const kSqlPoltronasDaRegraVedidIrir =
    "SELECT Poltrona FROM PrecificacaoPoltrona WHERE Precificacao_Id = :Precificacao_Id";
const char* const kSqlFaixasDaRegra = "SELECT Tipo FROM PrecificacaoAproveitamento WHERE Precificacao_Id = :Precificacao_Id";
const char* const kSqlPoltronasDaRegraPropria =
    "SELECT Poltrona, Percentagem FROM Precificacao.PrecificacaoPoltrona"
    " WHERE Precificacao_Id = :Precificacao_Id AND Ativo = 1 ORDER BY Poltrona";

// Keeps the queries of this file on one connection. The routines leave their rows in tables of the
// connection, and a select sent elsewhere would not find them.
std::unique_ptr<db::Query> Consulta(const char* sql)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    return q;
}

// The parts charged on top of the fare. They enter the amounts to pay and the seat totals but stay
// out of TarifaGravar.
Currency Adicoes(const TTarifaV1& t) { return t.Seguro() + t.Pedagio() + t.Balsa() + t.TaxaEmbarque(); }

std::string ChaveCategoria(const TTarifaV1& t) { return ListaPrecoChaveCategoria(t.Categoria_Codigo()); }

// The request's occupancy class as a band name of the rule ("" for none).
std::string FaixaDoAproveitamento(const std::string& tipo)
{
    // Ignores case. An unknown or empty class ends as an empty band, which TermoAproveitamento
    // turns into the term of no class.
    if (rtl::SameText(tipo, "mlAprovOtimo")) return "Ótimo";
    if (rtl::SameText(tipo, "mlAprovBom")) return "Bom";
    if (rtl::SameText(tipo, "mlAprovMedio")) return "Médio";
    if (rtl::SameText(tipo, "mlAprovMinimo")) return "Mínimo";
    return {};
}

// The first passenger seat of the trip's map for the vehicle type; 1 when the map names none.
std::int32_t PoltronaInicialMapa(std::int32_t viagem, std::int32_t tipoVeiculo)
{
    // Lower seat numbers are left out by the selects that take this value as their minimum. The
    // fallback of 1 leaves out no seat numbered from 1 up.
    auto q = Consulta(kSqlPoltronaInicial);
    q->ParamByName("Viagem_Id").SetAsInteger(viagem);
    q->ParamByName("TipoVeiculo_Id").SetAsInteger(tipoVeiculo);
    q->Open();
    if (q->IsEmpty() || q->Fields(0).IsNull()) return 1;
    return q->Fields(0).AsInteger();
}

// Fills the connection's seat-space table of the trip for the boarding stop.
void CarregarTiposDePoltrona(std::int32_t viagem, std::int32_t seccionamentoEmbarque)
{
    // Executed and not opened, because the rows are read afterwards with selects of their own.
    auto q = Consulta(kCallPoltronaTipo);
    q->ParamByName("Viagem_Id").SetAsInteger(viagem);
    q->ParamByName("Seccionamento_Id_Embarque").SetAsInteger(seccionamentoEmbarque);
    q->ExecSQL();
}

// ---- Own rule ----------------------------------------------------------------------------------------

struct EspacosPresentes {
    bool normal = false, economico = false, panoramico = false, confort = false, mulher = false;
};

// Tells which kinds of space the trip has, so that a cheap term does not count for a space that
// the vehicle lacks.
EspacosPresentes LerEspacosPresentes(const TConsPrecificacaoV2& c)
{
    EspacosPresentes e;
    // Without a trip there is no seat map to query, so no special space is reported.
    if (c.Viagem_Id() == 0) {
        e.normal = true;
        return e;
    }
    const std::int32_t inicial = PoltronaInicialMapa(c.Viagem_Id(), c.TipoVeiculo_Id());
    // Must come before the select below, which reads the table filled here.
    CarregarTiposDePoltrona(c.Viagem_Id(), KorvaneServidor->Seccionamento_Id(c.Embarque_Codigo()));
    auto q = Consulta(kSqlTiposPresentes);
    q->ParamByName("PoltronaInicialMapa").SetAsInteger(inicial);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        const std::string tipo = q->FieldByName("Tipo").AsString();
        if (tipo == kNormal) e.normal = true;
        else if (tipo == kEconomico) e.economico = true;
        else if (tipo == kPanoramico) e.panoramico = true;
        else if (tipo == kConfort) e.confort = true;
        else if (tipo == kMulher) e.mulher = true;
    }
    return e;
}

// Picks the amount that the rule adds to the priced fare for the request's occupancy class.
Currency TermoAproveitamento(const TConsPrecificacaoV2& c, const std::string& tipo)
{
    const std::string faixa = FaixaDoAproveitamento(tipo);
    if (faixa == "Ótimo") return c.PrecoApOtimo();
    if (faixa == "Bom") return c.PrecoApBom();
    if (faixa == "Médio") return c.PrecoApMedio();
    if (faixa == "Mínimo") return c.PrecoApMinimo();
    return c.PrecoApNenhum();
}

// The seat-space term of the whole trip: a space's term only when it is strictly the cheapest of the
// five terms and the space is on the trip; otherwise the term of no space (ties fall to it, and so does
// a chosen term of 0).
Currency TermoEspacoViagem(const TConsPrecificacaoV2& c, const EspacosPresentes& presentes)
{
    // The first four terms are in the same order as the flags in presente, and index 4 is the term
    // of no space. A change to one array needs the same change in the other.
    const Currency termos[5] = {c.PrecoEspacoPanoramico(), c.PrecoEspacoConfort(), c.PrecoEspacoEconomico(),
                                c.PrecoEspacoMulher(), c.PrecoEspacoNenhum()};
    const bool presente[4] = {presentes.panoramico, presentes.confort, presentes.economico, presentes.mulher};
    auto estritamenteMenor = [&](int i) {
        for (int j = 0; j < 5; ++j)
            if (j != i && !(termos[i] < termos[j])) return false;
        return true;
    };
    Currency escolhido;
    // At most one term can be strictly the lowest, so the order of the loop does not matter. With
    // terms 5, 8, 2, 4 and 6 the economy term 2 wins if the trip has that space; otherwise nothing
    // is chosen and the result is 6.
    for (int i = 0; i < 4; ++i)
        if (presente[i] && estritamenteMenor(i)) escolhido = termos[i];
    if (estritamenteMenor(4) || escolhido == Currency()) escolhido = termos[4];
    return escolhido;
}

// Unlike the whole trip, a known seat takes the term of its own space, whether or not that term is
// the cheapest.
Currency TermoEspacoPoltrona(TSMPrecificacao& modulo, const TTarifaV1& t, const TConsPrecificacaoV2& c)
{
    const std::string tipo =
        modulo.ConsPrecificacaoPoltronaTipo(c.Viagem_Id(), t.Sessao() ? t.Sessao()->Seccionamento_Id : 0, t.Poltrona());
    if (rtl::AnsiSameText(tipo, kPanoramico)) return c.PrecoEspacoPanoramico();
    if (rtl::AnsiSameText(tipo, kConfort)) return c.PrecoEspacoConfort();
    if (rtl::AnsiSameText(tipo, kEconomico)) return c.PrecoEspacoEconomico();
    if (rtl::AnsiSameText(tipo, kMulher)) return c.PrecoEspacoMulher();
    return c.PrecoEspacoNenhum();
}

// The seats of the selected deck, one per line.
std::set<std::string> PoltronasDoAndar(const TTarifaV1& t)
{
    // iAndar 0 selects the first deck's list, and another value the second's.
    const std::string& texto = t.iAndar() != 0 ? t.ListaPoltronasAndar2() : t.ListaPoltronasAndar1();
    std::set<std::string> linhas;
    std::size_t inicio = 0;
    // The comparison includes the end of the text, so a last line without a line break is still
    // read and an empty text gives one empty line.
    while (inicio <= texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos) fim = texto.size();
        std::string linha = texto.substr(inicio, fim - inicio);
        // Accepts Windows line ends too: "01\r\n02" gives "01" and "02".
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        linhas.insert(linha);
        inicio = fim + 1;
    }
    return linhas;
}

// The rule's per-seat percentages: surcharges (positive) or discounts (negative) on the seat's fare.
void AplicarPercentuaisDaRegra(TTarifaV1& t, std::int32_t regra)
{
    // Needs TarifaGravar and TarifaPagar already set by the caller, since the percentages are
    // applied to them. For a whole trip it looks for the cheapest seat; for one seat it changes
    // the recorded fare.
    TTarifaCalculadaV1& tc = *t.TarifaCalculada();
    auto q = Consulta(kSqlPoltronasDaRegraPropria);
    q->ParamByName("Precificacao_Id").SetAsInteger(regra);
    q->Open();
    // A rule without active seats leaves the lists, the amount to pay and the promotional mark
    // untouched.
    if (q->IsEmpty()) return;

    const std::set<std::string> andar = t.Poltrona() == 0 ? PoltronasDoAndar(t) : std::set<std::string>{};
    // Starts from the amount without a percentage, so a surcharge never raises the trip's price
    // and just a discount can lower it.
    Currency menor = t.TarifaPagar();
    std::string listaTarifa = t.ListaTarifaPoltrona();
    std::string listaDesconto = t.DescontoPoltrona();
    std::string listaAcrescimo = t.ListaAcrescimoDescontoPoltronaPrecificacao();
    for (; !q->Eof(); q->Next()) {
        const std::int32_t poltrona = q->FieldByName("Poltrona").AsInteger();
        const Currency pct = q->FieldByName("Percentagem").AsCurrency();
        const std::string chave = ListaPrecoChavePoltrona(poltrona);
        // The deck list must spell its seats as ListaPrecoChavePoltrona does, or they are skipped.
        // The filter applies to the trip search alone.
        if (t.Poltrona() == 0 && andar.count(chave) == 0) continue;
        if (t.Poltrona() != 0) t.SetPoltronaPercentagem(pct);
        ListaPrecoAdicionar(listaTarifa, chave, t.TarifaPagar());
        ListaPrecoAdicionarDescontoPoltrona(listaDesconto, poltrona, t.TarifaPagar(), pct);
        ListaPrecoAdicionar(listaAcrescimo, chave, pct);
        // With a fare of 50.00 and −10 percent, x is −5.00 and the seat's total is 45.00 plus the
        // additions.
        const Currency x = precificacao::PercentualDe(tc.TarifaGravar(), pct);
        if (t.Poltrona() == 0) {
            const Currency total = tc.TarifaGravar() + x + Adicoes(t);
            if (total < menor) menor = total;
        } else if (poltrona == t.Poltrona()) {
            tc.SetTarifaReal(t.Tarifa());
            // The fare to record is updated before the discount value and the promotional fare,
            // because both are derived from it.
            tc.SetTarifaGravar(tc.TarifaGravar() + x);
            t.SetDescontoValor(t.Tarifa() - tc.TarifaGravar());
            t.SetTarifaPromocional(tc.TarifaGravar());
        }
    }
    t.SetListaTarifaPoltrona(listaTarifa);
    t.SetDescontoPoltrona(listaDesconto);
    t.SetListaAcrescimoDescontoPoltronaPrecificacao(listaAcrescimo);
    // The trip is shown at the price of its cheapest listed seat, or at the original amount when
    // none is lower.
    if (t.Poltrona() == 0) {
        t.SeteTarifaPromocional(true);
        t.SetTarifaPagar(menor);
    }
}

// ---- Outside service ----------------------------------------------------------------------------------

// Positions of the stops on the trip's route, in kilometre order from 0.
class RotaDaViagem {
public:
    explicit RotaDaViagem(std::int32_t viagem)
    {
        auto q = Consulta(kSqlRota);
        q->ParamByName("Viagem_Id").SetAsInteger(viagem);
        q->Open();
        for (; !q->Eof(); q->Next()) paradas_.push_back(q->FieldByName("Seccionamento_Id").AsInteger());
    }
    // The first position of the stop; 0 when the route does not pass it.
    int Posicao(std::int32_t seccionamento) const
    {
        // The first match wins when a stop appears twice. The result 0 is also the position of the
        // first stop, so an unknown stop counts as the start of the route in the comparisons.
        for (std::size_t i = 0; i < paradas_.size(); ++i)
            if (paradas_[i] == seccionamento) return static_cast<int>(i);
        return 0;
    }

private:
    std::vector<std::int32_t> paradas_;
};

// Holds the ids of the stops, not their positions; CamaLivreNoTrecho converts them through the
// route.
struct TrechoCama {
    std::int32_t embarque, desembarque;
};

// Whether the rule covers a seat of the walk.
class CoberturaDaRegra {
public:
    // Loads just what the kind of rule needs: the seats of a seat rule, or the bands, seat classes
    // and beds of an occupancy rule. A rule of neither kind loads nothing and covers the whole
    // vehicle. The request and the pricing data are held by reference and must outlive this
    // object.
    CoberturaDaRegra(const TTarifaV1& t, const TConsPrecificacaoV2& c) : t_(t), c_(c)
    {
        // When both marks are set, the seat rule wins, here as in Cobre.
        if (c.RegraPoltrona()) {
            auto q = Consulta(kSqlPoltronasDaRegraVedidIrir);
            q->ParamByName("Precificacao_Id").SetAsInteger(c.Precificacao_Id());
            q->Open();
            for (; !q->Eof(); q->Next()) poltronasDaRegra_.insert(q->FieldByName("Poltrona").AsInteger());
            return;
        }
        if (!c.RegraAproveitamento()) return;
        auto faixas = Consulta(kSqlFaixasDaRegra);
        faixas->ParamByName("Precificacao_Id").SetAsInteger(c.Precificacao_Id());
        faixas->Open();
        for (; !faixas->Eof(); faixas->Next()) faixas_.insert(faixas->FieldByName("Tipo").AsString());

        // The call must be executed before the select that reads its table, and on the same
        // connection.
        auto call = Consulta(kCallAproveitamento);
        call->ParamByName("Viagem_Id").SetAsInteger(c.Viagem_Id());
        call->ParamByName("Origem").SetAsString(c.Embarque_Codigo());
        call->ParamByName("Destino").SetAsString(c.Desembarque_Codigo());
        call->ExecSQL();
        auto aprov = Consulta(kSqlAproveitamento);
        aprov->Open();
        for (; !aprov->Eof(); aprov->Next())
            aproveitamento_[aprov->FieldByName("Poltrona").AsInteger()] = aprov->FieldByName("Aproveitamento").AsString();

        auto camas = Consulta(kSqlCamaMotorista);
        camas->ParamByName("Viagem_Id").SetAsInteger(c.Viagem_Id());
        camas->Open();
        for (; !camas->Eof(); camas->Next())
            camas_[camas->FieldByName("Poltrona").AsInteger()].push_back(
                {camas->FieldByName("Embarque_Id").AsInteger(), camas->FieldByName("Desembarque_Id").AsInteger()});
    }

    // Decides between the rule's price and the base fare in PrecoVedidIrir. A seat that is not
    // covered is still sold, at the base fare.
    bool Cobre(std::int32_t poltrona)
    {
        if (c_.RegraPoltrona()) return poltronasDaRegra_.count(poltrona) != 0;
        if (!c_.RegraAproveitamento()) return true;
        const auto it = aproveitamento_.find(poltrona);
        const std::string daPoltrona = it == aproveitamento_.end() ? std::string() : it->second;
        // A request for one seat uses the class it carries itself, while the trip search uses the
        // class the database gives to the seat at hand.
        const std::string faixa = t_.Poltrona() != 0 ? FaixaDoAproveitamento(t_.TipoAproveitamento()) : daPoltrona;
        if (faixas_.count(faixa) != 0) return true;
        const auto cama = camas_.find(poltrona);
        // The bed test is for seats without an occupancy class; a classified seat that missed the
        // bands is simply not covered.
        if (camas_.empty() || !daPoltrona.empty() || cama == camas_.end()) return false;
        return CamaLivreNoTrecho(cama->second);
    }

private:
    // A driver's bed leaves its seat to the leg unless one of its stretches holds it there; a free bed
    // seat is priced only under a "Mínimo" band of the rule.
    bool CamaLivreNoTrecho(const std::vector<TrechoCama>& trechos)
    {
        // Many trips need no bed test, so the route query waits until one is needed. The positions
        // of the leg are kept along with it.
        if (!rota_) {
            // Read once per walk, on the first bed seat met.
            rota_ = std::make_unique<RotaDaViagem>(c_.Viagem_Id());
            embarque_ = rota_->Posicao(KorvaneServidor->Seccionamento_Id(c_.Embarque_Codigo()));
            desembarque_ = rota_->Posicao(KorvaneServidor->Seccionamento_Id(c_.Desembarque_Codigo()));
        }
        const int d = embarque_;
        const int cc = desembarque_;
        for (const TrechoCama& trecho : trechos) {
            const int a = rota_->Posicao(trecho.embarque);
            const int b = rota_->Posicao(trecho.desembarque);
            // Tests whether two stretches overlap. A bed held from position 2 to 5 blocks a leg
            // from 3 to 6, but not one from 5 to 7, because sharing just a stop is no overlap. A
            // stretch that does not run forward on the route is ignored.
            if (a < b && a < cc && d < b) return false;
        }
        return faixas_.count("Mínimo") != 0;
    }

    const TTarifaV1& t_;
    const TConsPrecificacaoV2& c_;
    std::set<std::int32_t> poltronasDaRegra_;
    std::set<std::string> faixas_;
    std::map<std::int32_t, std::string> aproveitamento_;
    // A seat can have several stretches, and one that overlaps the leg is enough to hold it.
    std::map<std::int32_t, std::vector<TrechoCama>> camas_;
    // Empty until the first bed test; the two positions below have no meaning before that.
    std::unique_ptr<RotaDaViagem> rota_;
    int embarque_ = 0, desembarque_ = 0; // the leg's positions on the route
};

// The category price of the outside service for the request's category; false for a code it has none for.
bool PrecoDaCategoria(const TTarifaV1& t, const TConsPrecificacaoV2& c, Currency& preco)
{
    // Several category codes share one price. For an unlisted code preco is not written, and the
    // caller must heed the false result.
    const std::string& cat = t.Categoria_Codigo();
    if (rtl::SameText(cat, "01") || rtl::SameText(cat, "02") || rtl::SameText(cat, "06")) preco = c.PrecoCategoriaConvencional();
    else if (rtl::SameText(cat, "05") || rtl::SameText(cat, "07")) preco = c.PrecoCategoriaExecutivo();
    else if (rtl::SameText(cat, "03")) preco = c.PrecoCategoriaLeito();
    else if (rtl::SameText(cat, "04")) preco = c.PrecoCategoriaLeitoConjugado();
    else return false;
    return true;
}

// The price of a covered seat: its space price, or the category price for any other type.
bool PrecoCoberto(const TTarifaV1& t, const TConsPrecificacaoV2& c, const std::string& tipo, Currency& preco)
{
    // The type must match exactly. An ordinary seat or an unknown type takes the category price,
    // and the result is false when there is none.
    if (tipo == kPanoramico) preco = c.PrecoEspacoPanoramico();
    else if (tipo == kEconomico) preco = c.PrecoEspacoEconomico();
    else if (tipo == kConfort) preco = c.PrecoEspacoConfort();
    else if (tipo == kMulher) preco = c.PrecoEspacoMulher();
    else return PrecoDaCategoria(t, c, preco);
    return true;
}

// The walk's lists, written into the request once the walk gave a price.
struct ListasDaCaminhada {
    // Kept apart from the request so that a walk without a price leaves the request's own lists
    // alone.
    std::string precificada, poltrona;
};

// The lowest seat price of the walk, without the additions, and its lists; false when no seat gave a
// price.
bool PrecoVedidIrir(const TTarifaV1& t, const TConsPrecificacaoV2& c, Currency& menor, ListasDaCaminhada& listas)
{
    // Without a trip there are no seats to walk, and the caller treats that as no outside price.
    if (c.Viagem_Id() == 0) return false;
    const Currency adicoes = Adicoes(t);
    const std::int32_t inicial = PoltronaInicialMapa(c.Viagem_Id(), c.TipoVeiculo_Id());
    // Has to come before the select of the walk, which reads the seat-space table for this
    // boarding stop.
    CarregarTiposDePoltrona(c.Viagem_Id(), KorvaneServidor->Seccionamento_Id(c.Embarque_Codigo()));
    CoberturaDaRegra cobertura(t, c);
    auto q = Consulta(kSqlPoltronasPorTipo);
    q->ParamByName("PoltronaInicialMapa").SetAsInteger(inicial);
    q->Open();

    bool achou = false;
    for (; !q->Eof(); q->Next()) {
        const std::int32_t poltrona = q->FieldByName("Poltrona").AsInteger();
        // Placed before the seat filter, so the category entry also exists when one seat is
        // requested. Its value is the additions alone.
        ListaPrecoAdicionar(listas.precificada, ChaveCategoria(t), adicoes);
        if (t.Poltrona() != 0 && poltrona != t.Poltrona()) continue;
        Currency preco = c.TarifaBase();
        // A seat outside the rule keeps the base fare. A covered seat without a space or category
        // price is left out altogether, so it does not fall back to the base fare.
        if (cobertura.Cobre(poltrona) && !PrecoCoberto(t, c, q->FieldByName("Tipo").AsString(), preco)) continue;
        if (t.Poltrona() == 0) ListaPrecoAdicionar(listas.poltrona, ListaPrecoChavePoltrona(poltrona), preco + adicoes);
        // With a base fare of 100, one covered seat at 80 and additions of 10, the list shows 90
        // and 110 and the lowest price is 80. The achou test lets the first price in whatever
        // value menor held.
        if (!achou || preco < menor) menor = preco;
        achou = true;
    }
    return achou;
}

// The common state of the three ways PrecificarVedidIrir can fail: the fares are 0, so no earlier
// figure can pass for an outside price.
void SemPrecoVedidIrir(TTarifaV1& t)
{
    t.SetTarifa(Currency());
    t.SetTarifaPrecificada(Currency());
    t.SetTarifaCalc(Currency());
    t.SetTarifaReferencial(Currency());
}

// What both paths clear before they price. The own rule keeps DescontoPoltrona.
void ZerarPrecos(TTarifaV1& t, bool limparDescontoPoltrona)
{
    // Must run before the new prices are stored, because it empties the same fields. It leaves
    // Tarifa alone and touches the request, not the pricing data obtained from the rule.
    TTarifaCalculadaV1& tc = *t.TarifaCalculada();
    tc.SetPrecoApOtimo(Currency());
    tc.SetPrecoApBom(Currency());
    tc.SetPrecoApMedio(Currency());
    tc.SetPrecoApMinimo(Currency());
    tc.SetPrecoApNenhum(Currency());
    tc.SetPrecoEspacoPanoramico(Currency());
    tc.SetPrecoEspacoConfort(Currency());
    tc.SetPrecoEspacoEconomico(Currency());
    tc.SetPrecoEspacoMulher(Currency());
    tc.SetPrecoEspacoNenhum(Currency());
    // The setters share one signature, so a loop over member pointers can empty the lists. A list
    // added to the request has to be entered here, or its entries pile up when the request is
    // priced again.
    for (auto set : {&TTarifaV1::SetListaPrecoApOtimo, &TTarifaV1::SetListaPrecoApBom, &TTarifaV1::SetListaPrecoApMedio,
                     &TTarifaV1::SetListaPrecoApMinimo, &TTarifaV1::SetListaPrecoApNenhum,
                     &TTarifaV1::SetListaPrecoEspacoPanoramico, &TTarifaV1::SetListaPrecoEspacoConfort,
                     &TTarifaV1::SetListaPrecoEspacoEconomico, &TTarifaV1::SetListaPrecoEspacoMulher,
                     &TTarifaV1::SetListaPrecoEspacoNenhum, &TTarifaV1::SetListaTarifaPrecificada,
                     &TTarifaV1::SetListaTarifaPoltrona, &TTarifaV1::SetListaPoltrona,
                     &TTarifaV1::SetListaTarifaCategoria, &TTarifaV1::SetListaAcrescimoDescontoPoltronaPrecificacao})
        (t.*set)(std::string());
    // The own rule adds its seat entries to the existing text, while the outside service starts
    // from an empty one.
    if (limparDescontoPoltrona) t.SetDescontoPoltrona(std::string());
    t.SetPrecificacao_Id(0);
    tc.SetTarifaGravar(Currency());
    t.SetTarifaPrecificada(Currency());
    tc.SetTarifaReal(Currency());
    t.SetTarifaPagar(Currency());
    tc.SetDescontoBeneficio(Currency());
}

// The leg as both paths hand it to the pricing request.
void PreencherPedido(const TTarifaV1& t, TConsPrecificacaoV2& c)
{
    // Tarifa is copied here while it still holds the undiscounted fare; the outside path later
    // overwrites it with the service's price.
    c.SetTarifaBase(t.Tarifa());
    c.SetTipoTarifa(t.TipoTarifa());
    c.SetOrigem_Codigo(t.Origem_Codigo());
    c.SetDestino_Codigo(t.Destino_Codigo());
    c.SetEmbarque_Codigo(t.Embarque_Codigo());
    c.SetDesembarque_Codigo(t.Desembarque_Codigo());
    c.SetDataViagem(t.DataViagem());
    // Both date fields receive the travel date. The sale date is left to the callers: one path
    // sends the date alone, the other sends the value unchanged.
    c.SetViagemData(t.DataViagem());
    c.SetAgencia_Id(t.Sessao() ? t.Sessao()->Seccionamento_Id : 0);
    c.SetLinha_Id(t.Linha_Id());
    c.SetHorario_Id(t.Horario_Id());
    c.SetViagem_Id(t.Viagem_Id());
}

} // namespace

namespace precificacao {

// Returns true once the leg is priced and its benefits are settled. On false the fares are 0 and
// the caller must price the leg another way.
bool PrecificarVedidIrir(TSMPrecificacao& modulo, TTarifaV1& t, std::shared_ptr<TConsPrecificacaoV2>& consPrecificacao)
{
    TConsPrecificacaoV2& c = *consPrecificacao;
    t.SetePrecificacao(true);
    PreencherPedido(t, c);
    c.SetDataVenda(rtl::DateOf(t.DataVenda()));
    c.SetVendaData(rtl::DateOf(t.DataVenda()));

    try {
        TSMPrecificacaoVedidIrir servico;
        // Receives the shared request and leaves its prices in it; the checks and the walk below
        // read them from there.
        servico.BuscarRegraPrecificacaoVedidIrir(consPrecificacao);
    } catch (const rtl::Exception&) {
        // No usable outside price: the callers price the leg again without the service.
        SemPrecoVedidIrir(t);
        return false;
    }
    // A service that answers without an error but with nine zero prices is treated like one that
    // failed.
    if (c.PrecoCategoriaConvencional() == Currency() && c.PrecoCategoriaExecutivo() == Currency() &&
        c.PrecoCategoriaLeito() == Currency() && c.PrecoCategoriaLeitoConjugado() == Currency() &&
        c.PrecoEspacoEconomico() == Currency() && c.PrecoEspacoPanoramico() == Currency() &&
        c.PrecoEspacoConfort() == Currency() && c.PrecoEspacoMulher() == Currency() &&
        c.PrecoEspacoNenhum() == Currency()) {
        SemPrecoVedidIrir(t);
        return false;
    }

    // The seat price first: a walk in which no seat has a price leaves no outside price at all (never a
    // stand-in figure), and the request as the failing service leaves it.
    Currency preco;
    ListasDaCaminhada listas;
    if (!PrecoVedidIrir(t, c, preco, listas)) {
        SemPrecoVedidIrir(t);
        return false;
    }

    // Comes after the walk has succeeded, so a failed walk does not clear the lists, and before
    // the assignments below, which it would otherwise erase.
    ZerarPrecos(t, true);
    TTarifaCalculadaV1& tc = *t.TarifaCalculada();
    const std::string categoria = ChaveCategoria(t);
    // Ties a price to its field and its list in one row, so the three cannot get out of step.
    const struct {
        Currency preco;
        void (TTarifaCalculadaV1::*setPreco)(Currency);
        void (TTarifaV1::*setLista)(std::string);
    } espacos[] = {
        {c.PrecoEspacoNenhum(), &TTarifaCalculadaV1::SetPrecoEspacoNenhum, &TTarifaV1::SetListaPrecoEspacoNenhum},
        {c.PrecoEspacoPanoramico(), &TTarifaCalculadaV1::SetPrecoEspacoPanoramico, &TTarifaV1::SetListaPrecoEspacoPanoramico},
        {c.PrecoEspacoConfort(), &TTarifaCalculadaV1::SetPrecoEspacoConfort, &TTarifaV1::SetListaPrecoEspacoConfort},
        {c.PrecoEspacoEconomico(), &TTarifaCalculadaV1::SetPrecoEspacoEconomico, &TTarifaV1::SetListaPrecoEspacoEconomico},
        {c.PrecoEspacoMulher(), &TTarifaCalculadaV1::SetPrecoEspacoMulher, &TTarifaV1::SetListaPrecoEspacoMulher},
    };
    for (const auto& espaco : espacos) {
        (tc.*espaco.setPreco)(espaco.preco);
        std::string lista; // emptied by the reset: one entry for the category
        ListaPrecoAdicionar(lista, categoria, espaco.preco);
        (t.*espaco.setLista)(lista);
    }
    tc.SetPrecoCategoriaConvencional(c.PrecoCategoriaConvencional());
    tc.SetPrecoCategoriaExecutivo(c.PrecoCategoriaExecutivo());
    tc.SetPrecoCategoriaLeito(c.PrecoCategoriaLeito());
    tc.SetPrecoCategoriaLeitoConjugado(c.PrecoCategoriaLeitoConjugado());
    t.SetePrecificacaoVedidIrir(true);

    // Stored after the reset, which empties both of these lists.
    t.SetListaTarifaPrecificada(listas.precificada);
    t.SetListaPoltrona(listas.poltrona);
    tc.SetTarifaGravar(preco);
    // From here on the outside price is also the base fare of the request, and the benefit
    // branches that read Tarifa start from it.
    t.SetTarifa(preco);
    t.SetTarifaPrecificada(c.TarifaPrecificada());
    tc.SetTarifaReal(preco);
    // The additions enter just here: a price of 80 with additions of 10 records a fare of 80 and
    // an amount to pay of 90.
    t.SetTarifaPagar(preco + Adicoes(t));

    AjustarBeneficios(modulo, t, Caminho::VedidIrir);
    return true;
}

// Returns false when the look-up raises an error or finds no rule. Up to that point the request
// itself has not been written, so the discount path can start from it unchanged.
bool PrecificarRegraPropria(TSMPrecificacao& modulo, TTarifaV1& t, std::shared_ptr<TConsPrecificacaoV2>& consPrecificacao,
                            bool geracaoAnterior)
{
    TConsPrecificacaoV2& c = *consPrecificacao;
    PreencherPedido(t, c);
    c.SetDataVenda(t.DataVenda());
    {
        TSMEvento evento;
        // The vehicle type must be known before LerEspacosPresentes runs, since it selects the
        // first seat of the map.
        c.SetTipoVeiculo_Id(evento.TipoVeiculo_Id(t.Categoria_Codigo()));
    }
    try {
        modulo.BuscarRegraPrecificacao(consPrecificacao);
    } catch (const rtl::Exception& e) {
        // The error is logged and not passed on, so a failed look-up does not stop the sale from
        // being priced by other means.
        KorvaneServidor->LogPrecificacao(std::string("BuscarRegraPrecificacao: ") + e.what());
        return false;
    }
    // A look-up that found no rule leaves no price to record: the discount path prices the leg.
    if (c.Precificacao_Id() == 0) return false;
    t.SetePrecificacao(true);

    // Must precede the term assignments, and passes false to keep the seat discounts already in
    // the request.
    ZerarPrecos(t, false);
    TTarifaCalculadaV1& tc = *t.TarifaCalculada();
    const std::string categoria = ChaveCategoria(t);
    // Groups a term's amount with the member pointers that store it, read its list and write the
    // list back.
    struct Termo {
        Currency valor;
        void (TTarifaCalculadaV1::*preco)(Currency);
        const std::string& (TTarifaV1::*lista)() const;
        void (TTarifaV1::*setLista)(std::string);
    };
    const Termo termos[] = {
        {c.PrecoApOtimo(), &TTarifaCalculadaV1::SetPrecoApOtimo, &TTarifaV1::ListaPrecoApOtimo, &TTarifaV1::SetListaPrecoApOtimo},
        {c.PrecoApBom(), &TTarifaCalculadaV1::SetPrecoApBom, &TTarifaV1::ListaPrecoApBom, &TTarifaV1::SetListaPrecoApBom},
        {c.PrecoApMedio(), &TTarifaCalculadaV1::SetPrecoApMedio, &TTarifaV1::ListaPrecoApMedio, &TTarifaV1::SetListaPrecoApMedio},
        {c.PrecoApMinimo(), &TTarifaCalculadaV1::SetPrecoApMinimo, &TTarifaV1::ListaPrecoApMinimo,
         &TTarifaV1::SetListaPrecoApMinimo},
        {c.PrecoApNenhum(), &TTarifaCalculadaV1::SetPrecoApNenhum, &TTarifaV1::ListaPrecoApNenhum,
         &TTarifaV1::SetListaPrecoApNenhum},
        {c.PrecoEspacoPanoramico(), &TTarifaCalculadaV1::SetPrecoEspacoPanoramico, &TTarifaV1::ListaPrecoEspacoPanoramico,
         &TTarifaV1::SetListaPrecoEspacoPanoramico},
        {c.PrecoEspacoConfort(), &TTarifaCalculadaV1::SetPrecoEspacoConfort, &TTarifaV1::ListaPrecoEspacoConfort,
         &TTarifaV1::SetListaPrecoEspacoConfort},
        {c.PrecoEspacoEconomico(), &TTarifaCalculadaV1::SetPrecoEspacoEconomico, &TTarifaV1::ListaPrecoEspacoEconomico,
         &TTarifaV1::SetListaPrecoEspacoEconomico},
        {c.PrecoEspacoMulher(), &TTarifaCalculadaV1::SetPrecoEspacoMulher, &TTarifaV1::ListaPrecoEspacoMulher,
         &TTarifaV1::SetListaPrecoEspacoMulher},
        {c.PrecoEspacoNenhum(), &TTarifaCalculadaV1::SetPrecoEspacoNenhum, &TTarifaV1::ListaPrecoEspacoNenhum,
         &TTarifaV1::SetListaPrecoEspacoNenhum},
    };
    // Stores the ten terms, not just the ones chosen further down, so the request shows what other
    // classes and spaces would add.
    for (const Termo& termo : termos) {
        (tc.*termo.preco)(termo.valor);
        std::string lista = (t.*termo.lista)();
        ListaPrecoAdicionar(lista, categoria, termo.valor);
        (t.*termo.setLista)(lista);
    }
    std::string precificada;
    ListaPrecoAdicionar(precificada, categoria, c.TarifaPrecificada());
    t.SetListaTarifaPrecificada(precificada);
    // Repeated after the reset, which had set the rule's id to 0.
    t.SetPrecificacao_Id(c.Precificacao_Id());

    // A chosen seat takes the term of its own space; the trip search takes the cheapest space that
    // the vehicle really has.
    const Currency espaco =
        t.Poltrona() != 0 ? TermoEspacoPoltrona(modulo, t, c) : TermoEspacoViagem(c, LerEspacosPresentes(c));
    // A priced fare of 100 with an occupancy term of 4 and a space term of 5 gives 109 to record,
    // and additions of 10 make 119 to pay.
    tc.SetTarifaGravar(c.TarifaPrecificada() + TermoAproveitamento(c, t.TipoAproveitamento()) + espaco);
    t.SetTarifaPrecificada(c.TarifaPrecificada());
    tc.SetTarifaReal(tc.TarifaGravar());
    t.SetTarifaPagar(tc.TarifaGravar() + Adicoes(t));

    // Comes after the recorded fare and the amount to pay are set, because the seat percentages
    // work on both.
    if (c.TemDescontoPoltrona()) AplicarPercentuaisDaRegra(t, c.Precificacao_Id());

    if (t.eMemoriaDeCalculo()) {
        t.SetPrecificacao_Id(c.Precificacao_Id());
        t.SetMemoriaDeCalculo(c.MemoriaDeCalculo());
        // The fare before the rule and the fare after it are kept together with the calculation
        // text, in the form that GravarMemoriaDeCalculo takes them.
        t.SetTarifaPraticada(c.TarifaBase());
        t.SetTarifaPrecificada(c.TarifaPrecificada());
    }

    // Last step, so that the benefits apply to the price that already includes the seat's own
    // percentage.
    AjustarBeneficios(modulo, t, Caminho::Propria, geracaoAnterior);
    return true;
}

} // namespace precificacao
