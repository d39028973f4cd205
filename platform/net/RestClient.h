#pragma once
// The outgoing REST client: one HTTP(S) request per call over libcurl, on a handle of its own.
//
// Parameters go out in list order. A query-or-form parameter travels in the query string of a GET or
// DELETE, and of any request that carries a body; otherwise (POST, PUT, PATCH without a body) it
// travels as an application/x-www-form-urlencoded body. A URL segment fills the "{name}" placeholder
// of the URL. A header goes out under its name. Each value is percent-encoded unless its parameter says
// not to (an authorisation value with spaces and colons must go out unchanged).
//
// An HTTP status never raises: 4xx and 5xx come back as responses. A transport failure (no connection,
// a time-out, a TLS or protocol error) raises ERestError. TLS always verifies the peer and its host
// name, against the system's store or a CA file that the request names. Redirects are followed only to
// http and https, at most MaxRedirects times. Header values are never logged.
//
// Three time-outs: ConnectTimeoutMs for the connection (and TLS handshake) to come up, ReadTimeoutMs
// for the longest wait with no byte moving once connected (0: none), TimeoutMs for the whole exchange
// (0: none). A request may go through an HTTP proxy with a user and password. An ERestError tells the kind of failure (TRESTFalha) and, for a socket error, its code.
#include "platform/rtl/Exceptions.h"

#include <string>
#include <utility>
#include <vector>

namespace net {

// In the platform's order.
enum class TRESTRequestMethod { rmPOST, rmPUT, rmGET, rmDELETE, rmPATCH };

enum class TRESTRequestParameterKind { pkGETorPOST, pkURLSEGMENT, pkHTTPHEADER };

struct TRESTRequestParameter {
    std::string Name;
    std::string Value;
    TRESTRequestParameterKind Kind = TRESTRequestParameterKind::pkGETorPOST;
    bool Encode = true;
};

struct TRESTRequest {
    TRESTRequestMethod Method = TRESTRequestMethod::rmGET;
    std::string Url;
    std::vector<TRESTRequestParameter> Params;
    std::string Body;             // sent only when not empty
    std::string BodyContentType;  // the Content-Type of Body
    std::string Accept = "*/*";
    std::string AcceptCharset = "UTF-8, *;q=0.8";
    std::string UserAgent;        // empty: no User-Agent header
    bool FollowRedirects = true;
    long MaxRedirects = 5;
    long ConnectTimeoutMs = 60000;
    long TimeoutMs = 60000;       // the whole exchange
    long ReadTimeoutMs = 0;       // the longest silence once connected
    bool SomenteTls12 = false;    // TLS 1.2 and no other version
    bool MinimoTls12 = false;     // TLS 1.2 or a later version
    std::string CaFile;           // empty: the system's store
    // An HTTP proxy for this request (empty host: none), with the user and password it asks for.
    // The password goes to libcurl only; it never appears in an error text.
    std::string ProxyHost;
    long ProxyPorta = 0;
    std::string ProxyUsuario;
    std::string ProxySenha;
};

struct TRESTResponse {
    int StatusCode = 0;
    std::string StatusText;
    std::string ContentType;
    std::string Content;
    std::vector<std::pair<std::string, std::string>> Headers; // of the last response, in order
    std::string FullRequestURI;                               // the URL that answered

    // The first header of that name (compared without regard to case), or the empty text.
    std::string Header(const std::string& name) const;
};

// The kind of a transport failure.
enum class TRESTFalha {
    Outra,         // anything not below
    TempoConexao,  // the connection did not come up in time
    TempoLeitura,  // connected, and the answer stopped coming in time
    Socket,        // refused, unreachable, unknown host, reset: Codigo holds the error number
    Tls,           // handshake, version or certificate
    Protocolo      // an answer that is not HTTP, too many redirects
};

// A short name of the kind, for logs: "Other", "ConnectTimeout", "ReadTimeout", "Socket", "TLS",
// "Protocol".
const char* NomeFalha(TRESTFalha falha);

class ERestError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    ERestError(const std::string& message, TRESTFalha falha, int codigo)
        : rtl::Exception(message), falha_(falha), codigo_(codigo)
    {
    }
    TRESTFalha Falha() const { return falha_; }
    // The operating system's error number of a socket failure (errno), else libcurl's code.
    int Codigo() const { return codigo_; }

private:
    TRESTFalha falha_ = TRESTFalha::Outra;
    int codigo_ = 0;
};

// The URL with its segments filled and its query parameters appended, as Execute sends it.
std::string MontarUrl(const TRESTRequest& request);

TRESTResponse Execute(const TRESTRequest& request);

} // namespace net
