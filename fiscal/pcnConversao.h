#pragma once
// Enumerations of the fiscal framework and their code texts.
#include <cstddef>
#include <initializer_list>
#include <string>

namespace fiscal {

enum TpcnTipoCampo {
    tcStr, tcInt, tcDat, tcDatHor, tcEsp, tcDe2, tcDe3, tcDe4, tcDe10, tcHor, tcDe6, tcDatCFe, tcHorCFe, tcDatVcto,
    tcDatHorCFe, tcBoolStr, tcStrOrig
};
enum TpcnFormatoGravacao { fgXML, fgTXT };
enum TpcnTipoEmissao { teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine };
enum TpcnTipoAmbiente { taProducao, taHomologacao };
enum TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

// The text whose value equals valor; "" when none does.
template <class E>
std::string EnumeradoParaTexto(E valor, std::initializer_list<const char*> textos, std::initializer_list<E> valores) {
    std::size_t i = 0;
    for (E v : valores) {
        if (v == valor) return i < textos.size() ? std::string(textos.begin()[i]) : std::string();
        ++i;
    }
    return {};
}

std::string TipoEmissaoParaTexto(TpcnTipoEmissao t); // "1" to "9"
std::string TipoAmbienteParaTexto(TpcnTipoAmbiente t); // "1", "2"

} // namespace fiscal
