/*
 * Turns a caller's parameter list, body and options into one REST client request, runs it and
 * hands the response over to the caller. Callers build the list first, then send it; client
 * failures come back as this unit's own exception.
 */
#include "common/uRest.h"

void AdicionarParametroRequisicao(TArrayParamRequest& Lista, const std::string& Nome, const std::string& Valor,
                                  bool Encode, TRequestParamType Tipo)
{
    // The aggregate is filled in member order, type before encode, the reverse of the function's
    // last two arguments. A name already in the list is added again, not replaced.
    Lista.push_back(TParamRequest{Nome, Valor, Tipo, Encode});
}

std::unique_ptr<net::TRESTResponse> ExecutarRequisicaoRest(net::TRESTRequestMethod Metodo, const std::string& URL,
                                                           const TArrayParamRequest& Parametros,
                                                           const std::string& Corpo,
                                                           const TOpcoesRequisicaoRest& Opcoes)
{
    net::TRESTRequest request;
    request.Method = Metodo;
    request.Url = URL;
    request.Accept = "*/*";
    request.AcceptCharset = "UTF-8, *;q=0.8";
    request.UserAgent.clear();
    request.FollowRedirects = true;
    request.TimeoutMs = Opcoes.TimeoutMs;
    // Zero or a negative value falls back to the overall limit: with TimeoutMs 60000, 0 gives
    // 60000 and 5000 stays 5000.
    request.ConnectTimeoutMs = Opcoes.ConnectTimeoutMs > 0 ? Opcoes.ConnectTimeoutMs : Opcoes.TimeoutMs;
    request.ReadTimeoutMs = Opcoes.ReadTimeoutMs;
    request.SomenteTls12 = Opcoes.SomenteTls12;
    request.MinimoTls12 = Opcoes.MinimoTls12;
    request.CaFile = Opcoes.CaFile;
    for (const TParamRequest& p : Parametros) {
        switch (p.tipo) {
        case rpHTTPHEADER:
            request.Params.push_back({p.nome, p.valor, net::TRESTRequestParameterKind::pkHTTPHEADER, p.encode});
            break;
        case rpURLSEGMENT:
            request.Params.push_back({p.nome, p.valor, net::TRESTRequestParameterKind::pkURLSEGMENT, p.encode});
            break;
        case rpGETorPOST:
            request.Params.push_back({p.nome, p.valor, net::TRESTRequestParameterKind::pkGETorPOST, p.encode});
            break;
        case rpREQUESTBODY: break; // the body travels in Corpo only
        }
    }
    // With an empty Corpo the content type is left unset too, even if the options name one.
    if (!Corpo.empty()) {
        request.Body = Corpo;
        request.BodyContentType = Opcoes.ContentTypeCorpo;
    }
    try {
        return std::make_unique<net::TRESTResponse>(net::Execute(request));
    } catch (const net::ERestError& e) {
        // A cause "timeout" gives the message "Request Error timeout" and Causa "timeout".
        // Exceptions of other types pass through unchanged.
        throw ERequisicaoRest("Request Error " + std::string(e.what()), e.Falha(), e.Codigo(), e.what());
    }
}
