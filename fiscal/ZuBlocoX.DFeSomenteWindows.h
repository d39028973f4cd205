#pragma once
// The back-end choices that need Windows (its certificate store, CAPICOM, CryptoAPI, WinINet,
// WinHTTP, MSXML). This build has none of them: choosing one is refused before any setting changes,
// by the facade and by the configuration alike.
#include "fiscal/ZuBlocoX.DFeConfiguracoes.h"
#include "fiscal/ZuBlocoX.DFeSSL.h"

namespace fiscal {

// Each raises EZuBlocoXDFeException "\"<value>\" não suportado nesta plataforma (somente Windows)"
// for a value that needs Windows and does nothing for any other.
void RecusarSomenteWindows(TSSLCryptLib valor);
void RecusarSomenteWindows(TSSLHttpLib valor);
void RecusarSomenteWindows(TSSLXmlSignLib valor);
void RecusarSomenteWindows(TSSLLib valor);

} // namespace fiscal
