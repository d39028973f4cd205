// TSMEncomendas: the tariff and the authorized discount.
#include "common/ZuDialogs.h"
#include "common/uBaseObject.h"
#include "common/uCLEncomenda.h"
#include "modules/encomendas/EncomendasComum.h"
#include "modules/encomendas/uSMEncomendas.h"
#include "platform/db/Query.h"

#include <boost/json/value.hpp>

using namespace encomendas;
using rtl::Currency;

namespace {

// The legs of a parcel in the order they were recorded, each once.
const std::string kTrechosDaEncomenda =
    " FROM EncomendaExpedicao"
    " JOIN Encomenda ON Encomenda.Id = EncomendaExpedicao.Encomenda_Id"
    " JOIN Seccionamento SeccInicial ON SeccInicial.Id = EncomendaExpedicao.Seccionamento_Id_Inicial"
    " JOIN Seccionamento SeccFinal ON SeccFinal.Id = EncomendaExpedicao.Seccionamento_Id_Final"
    " JOIN Viagem ON Viagem.Id = EncomendaExpedicao.Viagem_Id"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " WHERE EncomendaExpedicao.Encomenda_Id = :Encomenda_Id"
    " ORDER BY EncomendaExpedicao.Id";

// An active promotional fare between the two agencies, in either direction.
const char* const kPromocional =
    "SELECT Valor FROM EncomendaTarifaPromocional"
    " WHERE Ativo = 1 AND ((Seccionamento_Id_Inicial = :Inicial AND Seccionamento_Id_Final = :Final)"
    " OR (Seccionamento_Id_Inicial = :Final AND Seccionamento_Id_Final = :Inicial))"
    " ORDER BY Id LIMIT 1";
// The band strictly above the distance.
const char* const kFaixa = "SELECT Km, Valor FROM EncomendaTarifa WHERE Km > :Km ORDER BY Km LIMIT 1";
// One discount row per sender, the lowest Id when there are several.
const char* const kDescontoCliente =
    "SELECT Percentual FROM EncomendaClienteDesconto WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1";

// The two ends of a parcel's whole journey, with the stops between legs left out. An end that no
// leg supplies stays 0.
struct Itinerario {
    std::int32_t Inicial = 0;
    std::int32_t Final = 0;
};

// The tariff of an itinerary and distance: the promotional fare, else the band less the sender's
// discount. All three reads on one connection.
Currency Tarifa(bool conexao, const Itinerario& it, double km, std::int32_t remetente)
{
    // The promotional fare is tried first and ends the calculation when found, so the sender's
    // discount is never taken off it.
    auto promo = Abrir(conexao, kPromocional, {{"Inicial", it.Inicial}, {"Final", it.Final}});
    if (!promo->IsEmpty()) return promo->FieldByName("Valor").AsCurrency();
    // The band's Km is an exclusive upper limit: with bands at 100 and 200, a distance of 99 takes
    // the 100 row and a distance of exactly 100 takes the 200 row.
    auto faixa = Abrir(conexao, kFaixa, {{"Km", km}});
    // A distance at or beyond the largest band finds no row and yields a zero tariff, not an
    // error.
    const Currency valor = faixa->IsEmpty() ? Currency() : faixa->FieldByName("Valor").AsCurrency();
    auto desconto = Abrir(conexao, kDescontoCliente, {{"Pessoa_Id", remetente}});
    if (desconto->IsEmpty()) return valor;
    return ComDesconto(valor, desconto->FieldByName("Percentual").AsCurrency());
}

// Lays an agency out as "code - text", like the CONCAT columns in VerificarCortesia, so that both
// itineraries in its messages read alike.
std::string Texto(const TSeccionamento& s) { return s._Codigo + " - " + s._Descricao; }

} // namespace

// Works from the stored legs of a parcel and returns the tariff without saving it. A parcel with
// no legs skips the loop and is priced with both agencies, the sender and the distance at 0, which
// selects the lowest band above 0 unless a promotional row matches.
double TSMEncomendas::CalcularTarifa(std::int32_t pEncomenda_Id)
{
    auto q = Abrir(R,
                   std::string("SELECT Encomenda.Pessoa_Id_Remetente, EncomendaExpedicao.Seccionamento_Id_Inicial,"
                               " EncomendaExpedicao.Seccionamento_Id_Final, ") +
                       kKmTrecho + " AS KmTrecho" + kTrechosDaEncomenda,
                   {{"Encomenda_Id", pEncomenda_Id}});
    Itinerario it;
    std::int32_t remetente = 0;
    std::int64_t km = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        // Only the first leg sets the origin, while the next line lets each leg overwrite the
        // destination. Legs A to B and B to C therefore give A to C, which relies on the query's
        // ORDER BY on the leg Id.
        if (it.Inicial == 0 && it.Final == 0) it.Inicial = q->FieldByName("Seccionamento_Id_Inicial").AsInteger();
        it.Final = q->FieldByName("Seccionamento_Id_Final").AsInteger();
        // The sender comes from the parcel row joined to each leg, so the value repeats and
        // overwriting it is harmless.
        remetente = q->FieldByName("Pessoa_Id_Remetente").AsInteger();
        // Each leg as a whole number of kilometres (the field's integer value, rounded).
        km += q->FieldByName("KmTrecho").AsInteger();
    }
    return Tarifa(R, it, static_cast<double>(km), remetente).ToDouble();
}

// Same calculation for a parcel object in memory: the legs come from the database by its Id, the
// sender from the object. Distances are summed with their fractions, unlike in CalcularTarifa, so
// two legs of 10.6 km make 21.2 here and 22 there, which can select different bands.
void TSMEncomendas::CalcularTarifaEncomenda(TEncomenda& Encomenda)
{
    auto q = Abrir(R,
                   "SELECT EncomendaExpedicao.Seccionamento_Id_Inicial, EncomendaExpedicao.Seccionamento_Id_Final,"
                   " Linha.Codigo AS Linha_Codigo, SeccInicial.Codigo AS Secc_Inicial, SeccFinal.Codigo AS Secc_Final" +
                       kTrechosDaEncomenda,
                   {{"Encomenda_Id", Encomenda.Id}});
    Itinerario it;
    double km = 0;
    bool primeiro = true;
    for (q->First(); !q->Eof(); q->Next()) {
        if (primeiro) it.Inicial = q->FieldByName("Seccionamento_Id_Inicial").AsInteger();
        primeiro = false;
        it.Final = q->FieldByName("Seccionamento_Id_Final").AsInteger();
        // The distance of a leg is asked for separately, by line code and the codes of its two
        // agencies. A SELECT of a function without FROM gives one row, hence no test for an empty
        // result.
        auto k = Abrir(R, "SELECT Func_LinhaKmTotal(:Linha_Codigo, :Secc_Inicial, :Secc_Final) AS KmTrecho",
                       {{"Linha_Codigo", q->FieldByName("Linha_Codigo").AsString()},
                        {"Secc_Inicial", q->FieldByName("Secc_Inicial").AsString()},
                        {"Secc_Final", q->FieldByName("Secc_Final").AsString()}});
        km += k->FieldByName("KmTrecho").AsFloat();
    }
    // A parcel without a sender looks for the discount of person 0.
    const std::int32_t remetente = Encomenda.Remetente ? Encomenda.Remetente->Id : 0;
    // Writes the result into the caller's object and stores nothing. The tariff tables are read
    // over W, whereas the legs and distances above came over R.
    Encomenda.ValorTarifa = Tarifa(W, it, km, remetente).ToDouble();
}

// Quotes a price before any parcel exists, so the caller supplies the distance and no sender's
// discount is applied. The returned amount and pPromocional belong together: the text tells which
// of the two tables the amount came from.
double TSMEncomendas::ConsultarTarifa(std::int32_t pOrigem_Id, std::int32_t pDestino_Id, std::int32_t pKmTrecho,
                                      rpc::Out<std::string>& pPromocional)
{
    pPromocional = std::string();
    auto promo = Abrir(R, kPromocional, {{"Inicial", pOrigem_Id}, {"Final", pDestino_Id}});
    if (!promo->IsEmpty()) {
        pPromocional = std::string("SIM");
        return promo->FieldByName("Valor").AsFloat();
    }
    auto faixa = Abrir(R, kFaixa, {{"Km", pKmTrecho}});
    // Set whether or not a band was found, so "NÃO" with 0.0 means that no band lies above the
    // distance.
    pPromocional = std::string("NÃO");
    return faixa->IsEmpty() ? 0.0 : faixa->FieldByName("Valor").AsFloat();
}

// Reaches the itinerary through lines on which parcels have been recorded, matching the two
// agencies in either direction. A pair that no recorded parcel's line covers gives 0, and among
// several parcels the one with the lowest Id supplies the figure.
double TSMEncomendas::ConsultarKmTrecho(std::int32_t pOrigem_Id, std::int32_t pDestino_Id)
{
    auto q = Abrir(R,
                   "SELECT ItinerarioLinha.SeccionamentoInicial_Id, ItinerarioLinha.SeccionamentoFinal_Id,"
                   " SUM(KmPisoTrecho.Km) AS Km"
                   " FROM EncomendaExpedicao"
                   " JOIN Viagem ON Viagem.Id = EncomendaExpedicao.Viagem_Id"
                   " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
                   " JOIN Linha ON Linha.Id = Horario.Linha_Id"
                   " JOIN ItinerarioLinha ON ItinerarioLinha.Linha_Id = Linha.Id"
                   " JOIN KmPisoTrecho ON KmPisoTrecho.ItinerarioLinha_Id = ItinerarioLinha.Id"
                   " WHERE (ItinerarioLinha.SeccionamentoInicial_Id = :Origem AND ItinerarioLinha.SeccionamentoFinal_Id = :Destino)"
                   " OR (ItinerarioLinha.SeccionamentoInicial_Id = :Destino AND ItinerarioLinha.SeccionamentoFinal_Id = :Origem)"
                   " GROUP BY EncomendaExpedicao.Encomenda_Id ORDER BY EncomendaExpedicao.Encomenda_Id LIMIT 1",
                   {{"Origem", pOrigem_Id}, {"Destino", pDestino_Id}});
    return q->IsEmpty() ? 0.0 : q->FieldByName("Km").AsFloat();
}

// Applies an authorized discount to a parcel and stores it. The checks run in order: the
// authorization exists and is confirmed, no parcel uses it yet, it belongs to the sender, and its
// two agencies match the legs in JSONExpedicao. Each failure raises its own message before
// anything is written.
void TSMEncomendas::VerificarCortesia(const std::string& Codigo, const std::shared_ptr<TEncomenda>& Encomenda,
                                      const boost::json::value& JSONExpedicao)
{
    TEncomenda& e = ParametroInformado(Encomenda, "Encomenda");
    auto a = Abrir(R,
                   "SELECT A.Id, A.Percentual, A.Pessoa_Id_Cliente, A.Seccionamento_Id_Inicial, A.Seccionamento_Id_Final,"
                   " CONCAT(SI.Codigo, ' - ', SI.Nome) AS Seccionamento_Inicial_Codigo,"
                   " CONCAT(SF.Codigo, ' - ', SF.Nome) AS Seccionamento_Final_Codigo"
                   " FROM EncomendaDescontoAutorizado A"
                   " LEFT JOIN Seccionamento SI ON SI.Id = A.Seccionamento_Id_Inicial"
                   " LEFT JOIN Seccionamento SF ON SF.Id = A.Seccionamento_Id_Final"
                   " WHERE A.Id = :Codigo AND A.Confirmada = 1",
                   {{"Codigo", Codigo}});
    if (a->IsEmpty()) GerarErroFmt("Desconto autorizado %s não cadastrado ou indisponível.", {Codigo});
    const std::int32_t id = a->FieldByName("Id").AsInteger();
    // A pre-check for the common case; the unique index on the parcel's column decides between two
    // sessions storing one authorization at once.
    if (!Abrir(R, "SELECT EncomendaDescontoAutorizado_Id FROM Encomenda WHERE EncomendaDescontoAutorizado_Id = :Id",
               {{"Id", id}})
             ->IsEmpty())
        GerarErro("Desconto autorizado já utilizado.");
    // A missing sender counts as 0, so it fails against an authorization issued to a real
    // customer.
    const std::int32_t remetente = e.Remetente ? e.Remetente->Id : 0;
    if (a->FieldByName("Pessoa_Id_Cliente").AsInteger() != remetente) GerarErro("Desconto autorizado para outro cliente!");

    // Anything other than a JSON array leaves both ends at 0 and the texts empty, which the
    // comparisons below then refuse for an authorization that names its agencies.
    Itinerario it;
    std::string inicial, final;
    if (JSONExpedicao.is_array()) {
        bool primeiro = true;
        for (const auto& elemento : JSONExpedicao.as_array()) {
            auto x = TZuBaseObject::JSONParaObjeto<TExpedicao>(elemento);
            if (!x) continue;
            // The origin may come only from the first leg that converts to an object. If that leg
            // has no initial agency, the origin stays 0 instead of being taken from a later leg.
            if (primeiro && x->Seccionamento_Inicial) {
                it.Inicial = x->Seccionamento_Inicial->_Id;
                inicial = Texto(*x->Seccionamento_Inicial);
            }
            primeiro = false;
            // The last leg with a final agency wins, so intermediate stops don't take part in the
            // comparison.
            if (x->Seccionamento_Final) {
                it.Final = x->Seccionamento_Final->_Id;
                final = Texto(*x->Seccionamento_Final);
            }
        }
    }
    // Direction counts here, unlike in the promotional fare: an authorization for A to B is
    // refused for a parcel going from B to A.
    if (it.Inicial != a->FieldByName("Seccionamento_Id_Inicial").AsInteger())
        GerarErroFmt("Desconto autorizado com itinerário inicial diferente\r\rDesconto Autorizado inicial: %s\r"
                     "         Itinerário Inicial: %s",
                     {a->FieldByName("Seccionamento_Inicial_Codigo").AsString(), inicial});
    if (it.Final != a->FieldByName("Seccionamento_Id_Final").AsInteger())
        GerarErroFmt("Desconto autorizado com itinerário final diferente\r\rDesconto autorizado final: %s\r"
                     "         Itinerário final: %s",
                     {a->FieldByName("Seccionamento_Final_Codigo").AsString(), final});

    // The parcel changes only once every check passed, and is given back unchanged if the store fails.
    auto copia = std::make_shared<TEncomenda>(e);
    // The percentage is taken off the tariff the parcel already carries; nothing is recalculated
    // from legs or bands.
    copia->ValorTarifa = ComDesconto(Currency(e.ValorTarifa), a->FieldByName("Percentual").AsCurrency()).ToDouble();
    // Storing this id is what uses up the authorization, since the earlier check looks for it in
    // the Encomenda table.
    copia->DescontoAutorizado_Id = id;
    InserirAtualizarEncomenda(copia);
}
