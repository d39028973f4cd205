/*
 * Turns each library choice that needs Windows into an exception: the overloads map the refused
 * values of their enumeration to the value's name, Recusar throws with that name, and other values
 * fall through to a plain return.
 */
#include "fiscal/ZuBlocoX.DFeSomenteWindows.h"

#include <string>

namespace fiscal {

namespace {
// A null name would return without throwing; the overloads below pass literals, so reaching this
// function means a refusal.
void Recusar(const char* nome) {
    if (nome)
        throw EZuBlocoXDFeException("\"" + std::string(nome) + "\" não suportado nesta plataforma (somente Windows)");
}
} // namespace

void RecusarSomenteWindows(TSSLCryptLib valor) {
    switch (valor) {
    // A value added to the enumeration is accepted until it gets a case here.
    case cryCapicom: return Recusar("cryCapicom");
    case cryWinCrypt: return Recusar("cryWinCrypt");
    default: return;
    }
}

void RecusarSomenteWindows(TSSLHttpLib valor) {
    switch (valor) {
    case httpWinINet: return Recusar("httpWinINet");
    case httpWinHttp: return Recusar("httpWinHttp");
    case httpIndy: return Recusar("httpIndy"); // its transport rides on WinINet
    default: return;
    }
}

void RecusarSomenteWindows(TSSLXmlSignLib valor) {
    switch (valor) {
    case xsMsXml: return Recusar("xsMsXml");
    case xsMsXmlCapicom: return Recusar("xsMsXmlCapicom");
    default: return;
    }
}

void RecusarSomenteWindows(TSSLLib valor) {
    switch (valor) {
    case libCapicom: return Recusar("libCapicom");
    case libCapicomDelphiSoap: return Recusar("libCapicomDelphiSoap");
    case libWinCrypt: return Recusar("libWinCrypt");
    default: return;
    }
}

} // namespace fiscal
