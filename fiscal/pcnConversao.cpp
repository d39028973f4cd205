#include "fiscal/pcnConversao.h"

namespace fiscal {

std::string TipoEmissaoParaTexto(TpcnTipoEmissao t) {
    return EnumeradoParaTexto(t, {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
                              {teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine});
}

std::string TipoAmbienteParaTexto(TpcnTipoAmbiente t) {
    return EnumeradoParaTexto(t, {"1", "2"}, {taProducao, taHomologacao});
}

} // namespace fiscal
