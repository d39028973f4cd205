#include "platform/net/OpcoesServicoExterno.h"

namespace net {

TRESTRequest RequisicaoServicoExterno(TRESTRequestMethod metodo, const std::string& url,
                                      const TOpcoesServicoExterno& opcoes)
{
    TRESTRequest r;
    r.Method = metodo;
    r.Url = url;
    r.ConnectTimeoutMs = opcoes.ConnectTimeoutMs;
    r.ReadTimeoutMs = opcoes.ReadTimeoutMs;
    r.TimeoutMs = opcoes.TimeoutMs;
    r.MinimoTls12 = true;
    r.SomenteTls12 = false;
    r.BodyContentType = opcoes.ContentType;
    r.CaFile = opcoes.CaFile;
    r.UserAgent = opcoes.UserAgent;
    r.ProxyHost = opcoes.ProxyHost;
    r.ProxyPorta = opcoes.ProxyPorta;
    r.ProxyUsuario = opcoes.ProxyUsuario;
    r.ProxySenha = opcoes.ProxySenha;
    return r;
}

} // namespace net
