#pragma once
// The options every call to an outside service shares, in one place: TLS 1.2 or a later version with
// the peer and its host name always verified (there is no switch to turn that off), the content type
// of the body, the three time-outs, the CA file (empty: the system's store), the user agent and the
// proxy. A client keeps one TOpcoesServicoExterno and asks RequisicaoServicoExterno for each request.
#include "platform/net/RestClient.h"

#include <string>

namespace net {

struct TOpcoesServicoExterno {
    long ConnectTimeoutMs = 30000;                                  // the connection and TLS handshake
    long ReadTimeoutMs = 0;                                         // the longest silence; 0: none
    long TimeoutMs = 0;                                             // the whole exchange; 0: none
    std::string ContentType = "application/json; charset=utf-8";   // of the body
    std::string CaFile;
    std::string UserAgent;
    std::string ProxyHost; // empty: no proxy
    long ProxyPorta = 0;
    std::string ProxyUsuario;
    std::string ProxySenha;
};

// A request of that method to that address with the options applied and no parameters or body; a
// body set afterwards goes out with the options' content type.
TRESTRequest RequisicaoServicoExterno(TRESTRequestMethod metodo, const std::string& url,
                                      const TOpcoesServicoExterno& opcoes);

} // namespace net
