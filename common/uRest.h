#pragma once
// One HTTP request to an outside service through the REST client, with a list of parameters and an
// optional JSON body. Every outside service of the server is called through here.
#include "platform/net/RestClient.h"

#include <memory>
#include <utility>
#include <string>
#include <vector>

enum TRequestParamType { rpGETorPOST, rpURLSEGMENT, rpREQUESTBODY, rpHTTPHEADER };

struct TParamRequest {
    std::string nome;
    std::string valor;
    TRequestParamType tipo = rpGETorPOST;
    bool encode = true;
};

using TArrayParamRequest = std::vector<TParamRequest>;

// Settings a caller may change; the defaults are those of every service call.
struct TOpcoesRequisicaoRest {
    long TimeoutMs = 60000;    // the whole exchange, and the connection unless ConnectTimeoutMs says
    std::string CaFile;        // empty: the system's certificate store
    long ConnectTimeoutMs = 0; // the connection to come up; 0: TimeoutMs
    long ReadTimeoutMs = 0;    // the longest silence once connected; 0: none beyond TimeoutMs
    bool SomenteTls12 = false; // TLS 1.2 and no other version
    bool MinimoTls12 = false;  // TLS 1.2 or a later version
    std::string ContentTypeCorpo = "application/json"; // of Corpo
};

// A request that failed: "Request Error " followed by the cause, with the kind of failure and, for a
// socket failure, its error number.
class ERequisicaoRest : public rtl::Exception {
public:
    ERequisicaoRest(const std::string& message, net::TRESTFalha falha, int codigo, std::string causa)
        : rtl::Exception(message), Falha(falha), Codigo(codigo), Causa(std::move(causa))
    {
    }
    net::TRESTFalha Falha;
    int Codigo;
    std::string Causa; // the cause without the prefix
};

// Appends one parameter at the end of the list.
void AdicionarParametroRequisicao(TArrayParamRequest& Lista, const std::string& Nome, const std::string& Valor,
                                  bool Encode, TRequestParamType Tipo);

// Sends the request: accept "*/*", charsets "UTF-8, *;q=0.8", no user agent, redirects followed, the
// parameters in list order (a header with encode false goes out unchanged, a URL segment fills its
// "{nome}", a query-or-form parameter as the client places it; an rpREQUESTBODY parameter is not sent:
// the body is Corpo alone), and Corpo, when not empty, as an application/json body. An HTTP status never
// raises; a transport failure raises ERequisicaoRest, "Request Error " followed by its message.
std::unique_ptr<net::TRESTResponse> ExecutarRequisicaoRest(net::TRESTRequestMethod Metodo, const std::string& URL,
                                                           const TArrayParamRequest& Parametros,
                                                           const std::string& Corpo,
                                                           const TOpcoesRequisicaoRest& Opcoes = {});
