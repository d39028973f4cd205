#pragma once
// The layouts of the seat-map packets that TSMHorarios builds in memory: the two floor grids, the
// seat situations, the markings (one table of field groups shared by the six generations, each
// generation naming its groups in its own order), the marked special seats, and the gratuity rules
// that fill the marking counters.
#include "platform/data/CampoPacote.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace data {
class TFieldDefs;
}

namespace horarios {

// The published generations of the seat-map call.
enum class TGeracaoMapa : std::uint8_t {
    CarregarMapaPoltrona,
    CarregarMapaPoltronaNew,
    CarregarMapaPoltrona_V2,
    CarregarMapaPoltronaPrecificacao,
    CarregarMapaPoltronaPrecificacao_v2,
    CarregarMapaPoltronaOperacaoSimultanea,
};

using data::TCampoPacote;

// Floor grid: Coluna1..Coluna4, one record per line of the map.
constexpr int kColunasAndar = 4;
void DefinirAndar(data::TFieldDefs& defs);

// Situation packet; CarregarMapaPoltronaNew has no Categoria_Id.
void DefinirSituacao(data::TFieldDefs& defs, TGeracaoMapa geracao);

// Marked special seats (CarregarMapaPoltrona_V2).
void DefinirMarcada(data::TFieldDefs& defs);

// The marking fields of a generation, in its order.
std::vector<TCampoPacote> CamposMarcacao(TGeracaoMapa geracao);
void DefinirMarcacao(data::TFieldDefs& defs, TGeracaoMapa geracao);

// Generations that carry the ticket type of a marking (TipoBilhete, TipoBilhete_Descricao).
bool TemTipoBilhete(TGeracaoMapa geracao);
// The three pricing generations (space packet, Tarifa of the marking rows).
bool Precificada(TGeracaoMapa geracao);
// Generations that take the travel-date filter of the agency quotas.
bool TemDataViagemFiltro(TGeracaoMapa geracao);

// A gratuity rule: markings of the ticket type with a zero (Gratuito) or non-zero fare (or any fare)
// count into Contador and, where Lista is named, append their seat to it.
enum class TTarifaRegra : std::uint8_t { Zero, NaoZero, Qualquer };
struct TRegraGratuidade {
    std::string_view Contador;
    std::string_view Lista; // empty: no list
    std::string_view TipoBilhete;
    TTarifaRegra Tarifa;
    bool (*Aplica)(TGeracaoMapa);
};
std::span<const TRegraGratuidade> RegrasGratuidade();

} // namespace horarios
