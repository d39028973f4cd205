// The driver roster of one duty leg of a trip: who drives each stretch, with local arrival and
// departure times, for drivers who take turns at every stop or after a fixed driving interval.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/agencia/AgenciaTripulacao.h"
#include "modules/agencia/AgenciaViagemSql.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>

namespace agencia {

namespace {


// The active stops of the trip in route order (kilometre mark of the line's itinerary in the
// schedule's direction), each once, with local times.
std::string ParadasDaViagem()
{
    // Arrival and departure are shifted separately, each by the zone offset in force at its own
    // time. The kilometre comes from a MIN subquery, not from a join, so a stop found in several
    // itineraries of the line does not multiply rows. Equal kilometres are ordered by TempoTotal,
    // then by id.
    return "WITH Paradas AS (" + ParadasPadrao("ViagemItem.Viagem_Id = :Viagem_Id") +
           ") SELECT Paradas.Id AS id, Seccionamento.Codigo AS CodigoSecc, Seccionamento.Nome AS NomeSecc,"
           " Paradas.ChegadaPadrao + INTERVAL Func_FusoSeccPadrao(Paradas.Seccionamento_Id, Paradas.ChegadaPadrao) MINUTE"
           "   AS ChegadaLocal,"
           " Paradas.SaidaPadrao + INTERVAL Func_FusoSeccPadrao(Paradas.Seccionamento_Id, Paradas.SaidaPadrao) MINUTE"
           "   AS SaidaLocal,"
           " Paradas.TempoParada"
           " FROM Paradas"
           " JOIN Viagem ON Viagem.Id = Paradas.Viagem_Id"
           " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
           " JOIN Seccionamento ON Seccionamento.Id = Paradas.Seccionamento_Id"
           " WHERE Paradas.Viagem_Id = :Viagem_Id AND Paradas.Ativa = 1"
           " ORDER BY (SELECT MIN(LinhaKmTempo.KmPercurso) FROM LinhaKmTempo"
           "           JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Id = LinhaKmTempo.ItinerarioLinhaRota_Id"
           "           WHERE ItinerarioLinhaRota.Linha_Id = Horario.Linha_Id"
           "           AND LinhaKmTempo.ComplementoRota_Id = Paradas.ComplementoRota_Id"
           "           AND LinhaKmTempo.Sentido = Horario.Sentido), Paradas.TempoTotal, Paradas.Id";
}

// Turns a time text into whole minutes: "04:30" gives 4 * 60 + 30 = 270. Seconds are dropped.
const char* const kIntervalo =
    "SELECT HOUR(TIME(Valor)) * 60 + MINUTE(TIME(Valor)) AS Intervalo FROM zgv.parametro"
    " WHERE Nome = 'intervaloFichaMovimentacaoMotorista'";

// Whole minutes, rounded, so that times read back from the database compare exactly.
std::int64_t Minutos(rtl::TDateTime t) { return std::llround(t.Value * rtl::MinsPerDay); }

// Compares to the minute; a missing time equals nothing.
bool Iguais(const std::optional<rtl::TDateTime>& a, rtl::TDateTime b) { return a && Minutos(*a) == Minutos(b); }

// Tracks who is at the wheel. It works on the caller's crew list by reference, so that list must
// outlive it, keep its size and hold at least one driver, because Atual indexes it without a test.
class Rodizio {
public:
    Rodizio(std::vector<Tripulante>& tripulacao) : tripulacao_(tripulacao)
    {
        // The first crew member marked proximo = 1 starts. When none is marked, atual_ stays 0 and
        // the first of the list starts.
        for (std::size_t i = 0; i < tripulacao_.size(); ++i)
            if (tripulacao_[i].proximo == 1) {
                atual_ = i;
                break;
            }
    }

    const Tripulante& Atual() const { return tripulacao_[atual_]; }

    // The driver at the wheel hands it over to the next one (after the last one, the first).
    void Passar()
    {
        // The mark is cleared before it is set again, so a crew of one, where (0 + 1) % 1 is 0,
        // ends with its only driver still marked.
        tripulacao_[atual_].proximo = 0;
        atual_ = (atual_ + 1) % tripulacao_.size();
        tripulacao_[atual_].proximo = 1;
        tripulacao_[atual_].tempoDirigindo = 0;
    }

    // A roster row driven by the current driver; a bridge duty leaves the driver fields empty.
    LinhaEscala Linha(const ParadaEscala* parada, rtl::TDateTime saida) const
    {
        // Without a stop, the stop fields keep their defaults until RodizioPorHora fills them.
        // Arrival and stop time are left to the caller in both cases.
        LinhaEscala l;
        if (parada) {
            l.id = parada->id;
            l.CodigoSecc = parada->CodigoSecc;
            l.NomeSecc = parada->NomeSecc;
        }
        const Tripulante& t = Atual();
        // A bridge duty still takes its turn: its row is written and Passar moves on from it as
        // from any other driver.
        if (rtl::UpperCase(t.Tipo) != "PONTE") {
            l.MatriculaMotoristaDirigindo = t.CodigoSAT.value_or("");
            l.NomeMotoristaDirigindo = t.Motorista.value_or("");
            l.OrdemMotorista = t.Ordem;
        }
        l.SaidaLocal = saida;
        return l;
    }

private:
    std::vector<Tripulante>& tripulacao_;
    std::size_t atual_ = 0;
};

// Returns a pointer into the list, valid while the list is unchanged, or nullptr when the id is
// not there.
const ParadaEscala* Parada(const std::vector<ParadaEscala>& paradas, std::int32_t id)
{
    for (const auto& p : paradas)
        if (p.id == id) return &p;
    return nullptr;
}

// Writes one row per stop of the leg and changes driver after each: with drivers A and B, stops
// 10, 11 and 12 go to A, B and A. Rows come in route order, but the leg is cut out by id, from
// origem to destino.
void RodizioPorParada(const std::vector<ParadaEscala>& paradas, Rodizio& rodizio, std::int32_t origem,
                      std::int32_t destino, std::vector<LinhaEscala>& escala)
{
    for (const auto& p : paradas) {
        // Stops outside the leg are left before Passar, so they use up no turn.
        if (p.id < origem || p.id > destino) continue;
        LinhaEscala l = rodizio.Linha(&p, p.SaidaLocal.value_or(rtl::TDateTime()));
        // Replaces the zero date that Linha was given for a stop without departure, so the field
        // stays empty.
        l.SaidaLocal = p.SaidaLocal;
        l.ChegadaLocal = p.ChegadaLocal;
        l.tempoParada = p.TempoParada;
        // The leg's first stop shows a departure alone and its last stop an arrival alone; neither
        // shows a stop time.
        if (p.id == origem) {
            l.ChegadaLocal.reset();
            l.tempoParada.reset();
        }
        if (p.id == destino) {
            l.SaidaLocal.reset();
            l.tempoParada.reset();
        }
        escala.push_back(std::move(l));
        rodizio.Passar();
    }
}

// Works in passes whose order matters: list the change times, write a row for each change and each
// stop between changes, name the rows that fall on a stop, place the remaining changes, then
// settle the two ends. The later passes match on SaidaLocal and use ChegadaLocal as a mark, so
// both must stay filled until the end.
void RodizioPorHora(const std::vector<ParadaEscala>& paradas, Rodizio& rodizio, std::int32_t origem,
                    std::int32_t destino, std::int32_t intervalo, std::vector<LinhaEscala>& escala)
{
    // Both ends need a departure, since the change times run from one to the other and rows are
    // matched to stops by departure time.
    const ParadaEscala* final = Parada(paradas, destino);
    if (!final || !final->SaidaLocal) GerarErro("Erro, não foi possível encontrar seccionamento final");
    const ParadaEscala* inicial = Parada(paradas, origem);
    if (!inicial || !inicial->SaidaLocal) GerarErro("Erro, não foi possível encontrar seccionamento inicial");
    const rtl::TDateTime F = *final->SaidaLocal;
    const rtl::TDateTime O = *inicial->SaidaLocal;

    // From 08:00 to 13:00 with an interval of 120 the list is 08:00, 10:00, 12:00, 13:00. The loop
    // test is strict, so an end at 12:00 appears once. The list has at least two entries, and the
    // interval must be positive for the loop to advance.
    std::vector<rtl::TDateTime> trocas{O};
    while (Minutos(trocas.back()) + intervalo < Minutos(F)) trocas.push_back(rtl::IncMinute(trocas.back(), intervalo));
    trocas.push_back(F);

    // The driver on the row of each change time, to hand the last stretch back when it is short.
    std::vector<std::size_t> linhaDaTroca;
    for (std::size_t i = 0; i < trocas.size(); ++i) {
        const rtl::TDateTime T = trocas[i];
        // The last change has no following one; N = T leaves its stretch empty, so no stop is
        // added after it.
        const rtl::TDateTime N = i + 1 < trocas.size() ? trocas[i + 1] : T;
        LinhaEscala troca = rodizio.Linha(nullptr, T);
        // One minute, matching the arrival set below to a minute before the departure. A change
        // that falls on a stop gets that stop's own time instead.
        troca.tempoParada = 1;
        // An index is kept, not a pointer, because later push_back calls may move the rows.
        linhaDaTroca.push_back(escala.size());
        escala.push_back(std::move(troca));
        for (const auto& p : paradas) {
            if (!p.SaidaLocal) continue;
            // Both bounds are strict: a stop that departs exactly at a change time gets no second
            // row, as the change row takes on its identity in the next pass.
            if (Minutos(*p.SaidaLocal) > Minutos(T) && Minutos(*p.SaidaLocal) < Minutos(N))
                escala.push_back(rodizio.Linha(&p, *p.SaidaLocal));
        }
        rodizio.Passar();
    }

    // Rows leaving at a stop's departure are that stop's.
    for (auto& l : escala) {
        for (const auto& p : paradas) {
            if (!p.SaidaLocal || !Iguais(l.SaidaLocal, *p.SaidaLocal)) continue;
            l.id = p.id;
            l.CodigoSecc = p.CodigoSecc;
            l.NomeSecc = p.NomeSecc;
            // Also marks the row as a stop for the pass below, which tells stops from changes on
            // the road by whether an arrival is present.
            l.ChegadaLocal = p.ChegadaLocal;
            l.tempoParada = p.TempoParada;
            break;
        }
    }
    // A change on the road belongs to the last stop passed and arrives a minute before it leaves.
    const LinhaEscala* ultimaParada = nullptr;
    // No row is added from here on, so the pointer to the last stop stays valid. A change at 10:00
    // after stop X becomes a row of X with arrival 09:59 and departure 10:00.
    for (auto& l : escala) {
        if (l.ChegadaLocal) {
            ultimaParada = &l;
            continue;
        }
        if (ultimaParada) {
            l.id = ultimaParada->id;
            l.CodigoSecc = ultimaParada->CodigoSecc;
            l.NomeSecc = ultimaParada->NomeSecc;
        }
        if (l.SaidaLocal) l.ChegadaLocal = rtl::TDateTime(l.SaidaLocal->Value - 1.0 / rtl::MinsPerDay);
    }

    LinhaEscala& primeira = escala.front();
    LinhaEscala& ultima = escala.back();
    // A last stretch no longer than the interval stays with the driver who took the wheel before it.
    if (trocas.size() >= 2 && ultima.ChegadaLocal) {
        // Measures from the last change before the end to the arrival at the final stop, not to
        // its departure. With changes at 08:00, 10:00, 12:00 and 13:00 and drivers A and B, the
        // final row falls to B; an arrival at 12:55 is 55 minutes after 12:00, within 120, so the
        // row goes back to A.
        const std::size_t anterior = linhaDaTroca[trocas.size() - 2];
        if (Minutos(*ultima.ChegadaLocal) - Minutos(trocas[trocas.size() - 2]) <= intervalo &&
            &escala[anterior] != &ultima) {
            ultima.MatriculaMotoristaDirigindo = escala[anterior].MatriculaMotoristaDirigindo;
            ultima.NomeMotoristaDirigindo = escala[anterior].NomeMotoristaDirigindo;
            ultima.OrdemMotorista = escala[anterior].OrdemMotorista;
        }
    }
    // Comes last because the steps above read these values: the final arrival was measured, and
    // the first row's arrival served as its stop mark.
    ultima.SaidaLocal.reset();
    ultima.tempoParada.reset();
    primeira.ChegadaLocal.reset();
    primeira.tempoParada.reset();
}

} // namespace

// Takes the crew by value, so the turns taken while building the roster do not reach the caller's
// list. An empty crew returns before Rodizio is built, which needs a driver to point at.
std::vector<LinhaEscala> MontarEscala(const std::vector<ParadaEscala>& paradas, std::vector<Tripulante> tripulacao,
                                      std::int32_t origem, std::int32_t destino, std::int32_t intervalo)
{
    std::vector<LinhaEscala> escala;
    if (tripulacao.empty()) return escala;
    Rodizio rodizio(tripulacao);
    // The starting driver's setting governs the whole leg, whatever the others carry. It is
    // compared without regard to case; a value other than the two below gives an empty roster.
    const std::string alternancia = rtl::UpperCase(rodizio.Atual().Alternancia);
    if (alternancia == "SECCIONAMENTO")
        RodizioPorParada(paradas, rodizio, origem, destino, escala);
    else if (alternancia == "HORA")
        RodizioPorHora(paradas, rodizio, origem, destino, intervalo, escala);
    return escala;
}

// Loads the trip's stops and the crew of the requested leg, checks the interval, lets MontarEscala
// build the rows and packs them. A leg without crew gives a packet with no rows, not an error.
rtl::Variant ConsEscalaViagemMotorista(std::int32_t pViagem_id, std::int32_t pViagemItemID_Origem,
                                       std::int32_t pViagemItemID_Destino)
{
    std::vector<ParadaEscala> paradas;
    {
        auto q = AbrirLeitura(ParadasDaViagem(), {{"Viagem_Id", pViagem_id}});
        for (q->First(); !q->Eof(); q->Next()) {
            ParadaEscala p;
            p.id = q->FieldByName("id").AsInteger();
            p.CodigoSecc = q->FieldByName("CodigoSecc").AsString();
            p.NomeSecc = q->FieldByName("NomeSecc").AsString();
            // Null times are left as empty optionals, not turned into a zero date: RodizioPorHora
            // skips stops without a departure and raises an error when an end of the leg has none.
            if (!q->FieldByName("ChegadaLocal").IsNull()) p.ChegadaLocal = q->FieldByName("ChegadaLocal").AsDateTime();
            if (!q->FieldByName("SaidaLocal").IsNull()) p.SaidaLocal = q->FieldByName("SaidaLocal").AsDateTime();
            p.TempoParada = q->FieldByName("TempoParada").AsInteger();
            paradas.push_back(std::move(p));
        }
    }
    std::vector<Tripulante> trecho;
    for (auto& t : Tripulacao(pViagem_id))
        if (t.ViagemItem_id_Origem == pViagemItemID_Origem && t.ViagemItem_id_Destino == pViagemItemID_Destino)
            trecho.push_back(std::move(t));

    // Read on every call; a driving interval that is not positive would never reach the leg's end.
    auto q = AbrirLeitura(kIntervalo, {});
    if (q->IsEmpty()) GerarErro("Parâmetro: intervaloFichaMovimentacaoMotorista não informado!");
    // The interval is checked before the kind of rotation is known, so a missing or invalid
    // parameter also stops legs that change driver at every stop.
    const bool valido = !q->FieldByName("Intervalo").IsNull() && q->FieldByName("Intervalo").AsInteger() > 0;
    if (!valido) GerarErro("Parâmetro: intervaloFichaMovimentacaoMotorista inválido!");
    const std::int32_t intervalo = q->FieldByName("Intervalo").AsInteger();

    const auto escala = MontarEscala(paradas, std::move(trecho), pViagemItemID_Origem, pViagemItemID_Destino, intervalo);

    data::TClientDataSet cds;
    static constexpr data::TCampoPacote kCampos[] = {
        {"id", data::ftInteger},
        {"CodigoSecc", data::ftString, 10},
        {"OrdemMotorista", data::ftInteger},
        {"NomeSecc", data::ftString, 120},
        {"MatriculaMotoristaDirigindo", data::ftString, 10},
        {"NomeMotoristaDirigindo", data::ftString, 120},
        {"ChegadaLocal", data::ftDateTime},
        {"SaidaLocal", data::ftDateTime},
        {"tempoParada", data::ftInteger},
    };
    data::DefinirCampos(cds.FieldDefs(), kCampos);
    cds.CreateDataSet();
    // Turns an empty optional into a Null field, so the first row's arrival, the last row's
    // departure and the order of a bridge duty reach the client as blank, not as zero.
    auto valor = [](const auto& v) { return v ? rtl::Variant(*v) : rtl::Null; };
    for (const auto& l : escala) {
        cds.Append();
        cds.FieldByName("id").SetAsInteger(l.id);
        cds.FieldByName("CodigoSecc").SetAsString(l.CodigoSecc);
        cds.FieldByName("OrdemMotorista").SetValue(valor(l.OrdemMotorista));
        cds.FieldByName("NomeSecc").SetAsString(l.NomeSecc);
        cds.FieldByName("MatriculaMotoristaDirigindo").SetAsString(l.MatriculaMotoristaDirigindo);
        cds.FieldByName("NomeMotoristaDirigindo").SetAsString(l.NomeMotoristaDirigindo);
        cds.FieldByName("ChegadaLocal").SetValue(valor(l.ChegadaLocal));
        cds.FieldByName("SaidaLocal").SetValue(valor(l.SaidaLocal));
        cds.FieldByName("tempoParada").SetValue(valor(l.tempoParada));
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

} // namespace agencia
