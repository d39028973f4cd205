#pragma once
// The seat-map packets of one loaded seat map, built in memory: the floor grids, the seat
// situations, the marking rows with their gratuity counters and lists, the per-seat discount rows and,
// for CarregarMapaPoltrona_V2, the marked special seats. Names of stops and ticket types come from the
// caller (the module reads them on the session's connections).
#include "common/ZuMapaLugar.h"
#include "modules/horarios/MapaPoltronaLayout.h"
#include "platform/rtl/Variant.h"

#include <functional>
#include <string>

namespace horarios {

struct TFontesMapa {
    // The name of a stop or agency code (SeccionamentoNome of the module).
    std::function<std::string(const std::string&)> SeccionamentoNome;
    // Descricao of the ticket type with that code; empty when none.
    std::function<std::string(const std::string&)> TipoBilheteDescricao;
};

struct TPacotesMapa {
    rtl::Variant Andar1;
    rtl::Variant Andar2;
    rtl::Variant Marcacao;
    rtl::Variant Situacao;
    rtl::Variant Marcada; // CarregarMapaPoltrona_V2 only
};

// The inputs and results of one seat-map call, shared by the generations.
struct TPedidoMapa {
    horarios::TGeracaoMapa Geracao{};
    std::int32_t Horario_Id = 0;
    std::int32_t Viagem_Id = 0;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime DataViagemFiltro{};
    std::string Embarque, Desembarque, Agencia;
    bool OperacaoSimultanea = false;
    std::int32_t Passagem_Id = 0;
    std::string ListaDescontoPoltrona;
};
struct TResultadoMapa {
    horarios::TPacotesMapa Pacotes;
    rtl::Variant Espaco;
    std::int32_t MapaPoltrona_Id = 0;
    std::int32_t Multiplicador = 1;
};

// The enumerator name of a seat situation; empty for mlLivre.
std::string NomeSituacao(TZuMapaLugarPoltronaSituacao s);

// Builds every packet of the generation from the loaded seat map. Raises (the packets untouched) when
// a seat lies outside the four-column grid or a look-up fails.
void MontarPacotes(const TZuMapaLugar& mapa, TGeracaoMapa geracao, const std::string& listaDescontoPoltrona,
                   const TFontesMapa& fontes, TPacotesMapa& pacotes);

} // namespace horarios
