#include "platform/net/RestClient.h"

#include "platform/net/Curl.h"
#include "platform/rtl/StrUtils.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <memory>

namespace net {

namespace {

// Percent-encoding of everything but the unreserved characters (RFC 3986).
std::string Codificar(const std::string& valor)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(valor.size());
    for (unsigned char c : valor) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string Valor(const TRESTRequestParameter& p) { return p.Encode ? Codificar(p.Value) : p.Value; }

bool LevaCorpo(TRESTRequestMethod m)
{
    return m == TRESTRequestMethod::rmPOST || m == TRESTRequestMethod::rmPUT || m == TRESTRequestMethod::rmPATCH;
}

// Query-or-form parameters joined as name=value&...
std::string Formulario(const TRESTRequest& request)
{
    std::string out;
    for (const auto& p : request.Params) {
        if (p.Kind != TRESTRequestParameterKind::pkGETorPOST) continue;
        if (!out.empty()) out.push_back('&');
        out += Codificar(p.Name) + "=" + Valor(p);
    }
    return out;
}

bool FormularioNoCorpo(const TRESTRequest& request) { return LevaCorpo(request.Method) && request.Body.empty(); }

struct Resposta {
    TRESTResponse r;
};

// The read time-out: the time since a byte last moved, counted from the moment the connection was up.
struct Vigia {
    CURL* curl = nullptr;
    long limiteMs = 0;
    curl_off_t ultimoTotal = -1;
    std::chrono::steady_clock::time_point ultimoMovimento{};
    bool esgotado = false;
};

int AoProgredir(void* alvo, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    (void)dltotal;
    (void)ultotal;
    auto& v = *static_cast<Vigia*>(alvo);
    curl_off_t conectado = 0;
    if (curl_easy_getinfo(v.curl, CURLINFO_CONNECT_TIME_T, &conectado) != CURLE_OK || conectado == 0) return 0;
    const auto agora = std::chrono::steady_clock::now();
    if (dlnow + ulnow != v.ultimoTotal) {
        v.ultimoTotal = dlnow + ulnow;
        v.ultimoMovimento = agora;
        return 0;
    }
    if (agora - v.ultimoMovimento >= std::chrono::milliseconds(v.limiteMs)) {
        v.esgotado = true;
        return 1; // aborts the transfer
    }
    return 0;
}

size_t AoReceberCorpo(char* dados, size_t tamanho, size_t n, void* alvo)
{
    static_cast<Resposta*>(alvo)->r.Content.append(dados, tamanho * n);
    return tamanho * n;
}

// Headers of every response of a redirect chain arrive here; only the last response's are kept.
size_t AoReceberCabecalho(char* dados, size_t tamanho, size_t n, void* alvo)
{
    auto& resp = *static_cast<Resposta*>(alvo);
    std::string linha(dados, tamanho * n);
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n')) linha.pop_back();
    if (linha.rfind("HTTP/", 0) == 0) {
        resp.r.Headers.clear();
        resp.r.Content.clear();
        const auto espaco1 = linha.find(' ');
        const auto espaco2 = espaco1 == std::string::npos ? std::string::npos : linha.find(' ', espaco1 + 1);
        resp.r.StatusText = espaco2 == std::string::npos ? std::string() : linha.substr(espaco2 + 1);
        return tamanho * n;
    }
    const auto doisPontos = linha.find(':');
    if (doisPontos != std::string::npos) {
        std::string valor = linha.substr(doisPontos + 1);
        while (!valor.empty() && valor.front() == ' ') valor.erase(valor.begin());
        resp.r.Headers.emplace_back(linha.substr(0, doisPontos), valor);
    }
    return tamanho * n;
}

struct CurlEasy {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct CurlLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

bool Conectado(CURL* c)
{
    curl_off_t t = 0;
    return curl_easy_getinfo(c, CURLINFO_CONNECT_TIME_T, &t) == CURLE_OK && t > 0;
}

void Verificar(CURL* c, CURLcode codigo, const char* erro, const Vigia& vigia)
{
    if (codigo == CURLE_OK) return;
    std::string mensagem = erro && *erro ? std::string(erro) : std::string(curl_easy_strerror(codigo));
    TRESTFalha falha = TRESTFalha::Outra;
    int numero = static_cast<int>(codigo);
    switch (codigo) {
    case CURLE_ABORTED_BY_CALLBACK:
        if (vigia.esgotado) {
            falha = TRESTFalha::TempoLeitura;
            mensagem = "Read timed out";
        }
        break;
    case CURLE_OPERATION_TIMEDOUT:
        falha = Conectado(c) ? TRESTFalha::TempoLeitura : TRESTFalha::TempoConexao;
        break;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: {
        falha = TRESTFalha::Socket;
        long so = 0;
        if (curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &so) == CURLE_OK && so != 0) numero = static_cast<int>(so);
        break;
    }
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED: falha = TRESTFalha::Tls; break;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: falha = TRESTFalha::Protocolo; break;
    default: break;
    }
    throw ERestError(mensagem, falha, numero);
}

} // namespace

const char* NomeFalha(TRESTFalha falha)
{
    switch (falha) {
    case TRESTFalha::TempoConexao: return "ConnectTimeout";
    case TRESTFalha::TempoLeitura: return "ReadTimeout";
    case TRESTFalha::Socket: return "Socket";
    case TRESTFalha::Tls: return "TLS";
    case TRESTFalha::Protocolo: return "Protocol";
    case TRESTFalha::Outra: break;
    }
    return "Other";
}

std::string TRESTResponse::Header(const std::string& name) const
{
    for (const auto& [nome, valor] : Headers)
        if (rtl::SameText(nome, name)) return valor;
    return {};
}

std::string MontarUrl(const TRESTRequest& request)
{
    std::string url = request.Url;
    for (const auto& p : request.Params) {
        if (p.Kind != TRESTRequestParameterKind::pkURLSEGMENT) continue;
        const std::string marca = "{" + p.Name + "}";
        const std::string valor = Valor(p);
        for (auto pos = url.find(marca); pos != std::string::npos; pos = url.find(marca, pos + valor.size()))
            url.replace(pos, marca.size(), valor);
    }
    if (!FormularioNoCorpo(request)) {
        const std::string query = Formulario(request);
        if (!query.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + query;
    }
    return url;
}

TRESTResponse Execute(const TRESTRequest& request)
{
    EnsureCurl();
    std::unique_ptr<CURL, CurlEasy> curl(curl_easy_init());
    if (!curl) throw ERestError("libcurl handle could not be created");
    CURL* c = curl.get();
    char erro[CURL_ERROR_SIZE] = {};
    Resposta resp;

    const std::string url = MontarUrl(request);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.FollowRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, request.MaxRedirects);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.ConnectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.TimeoutMs);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (request.SomenteTls12)
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
    else if (request.MinimoTls12)
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    Vigia vigia;
    vigia.curl = c;
    vigia.limiteMs = request.ReadTimeoutMs;
    if (request.ReadTimeoutMs > 0) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, AoProgredir);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &vigia);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    if (!request.CaFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.CaFile.c_str());
    if (!request.ProxyHost.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, request.ProxyHost.c_str());
        curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        if (request.ProxyPorta > 0) curl_easy_setopt(c, CURLOPT_PROXYPORT, request.ProxyPorta);
        if (!request.ProxyUsuario.empty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, request.ProxyUsuario.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, request.ProxySenha.c_str());
            curl_easy_setopt(c, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
    }
    if (!request.UserAgent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, request.UserAgent.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, AoReceberCorpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resp);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, AoReceberCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &resp);

    std::unique_ptr<curl_slist, CurlLista> cabecalhos;
    auto adicionar = [&](const std::string& linha) {
        curl_slist* nova = curl_slist_append(cabecalhos.get(), linha.c_str());
        if (!nova) throw ERestError("out of memory");
        (void)cabecalhos.release();
        cabecalhos.reset(nova);
    };
    adicionar("Accept: " + request.Accept);
    adicionar("Accept-Charset: " + request.AcceptCharset);
    adicionar("Expect:"); // no 100-continue round trip before a body
    for (const auto& p : request.Params)
        if (p.Kind == TRESTRequestParameterKind::pkHTTPHEADER) adicionar(p.Name + ": " + Valor(p));

    // The body: the request's own, else the form of a POST, PUT or PATCH, else none.
    std::string corpo;
    bool comCorpo = false;
    if (!request.Body.empty()) {
        corpo = request.Body;
        comCorpo = true;
        if (!request.BodyContentType.empty()) adicionar("Content-Type: " + request.BodyContentType);
    } else if (FormularioNoCorpo(request)) {
        corpo = Formulario(request);
        comCorpo = true;
        if (corpo.empty()) adicionar("Content-Type:"); // nothing to describe: no content type at all
        else adicionar("Content-Type: application/x-www-form-urlencoded");
    }

    switch (request.Method) {
    case TRESTRequestMethod::rmGET: curl_easy_setopt(c, CURLOPT_HTTPGET, 1L); break;
    case TRESTRequestMethod::rmPOST: curl_easy_setopt(c, CURLOPT_POST, 1L); break;
    case TRESTRequestMethod::rmPUT: curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PUT"); break;
    case TRESTRequestMethod::rmPATCH: curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "PATCH"); break;
    case TRESTRequestMethod::rmDELETE: curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    }
    if (comCorpo) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(corpo.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.c_str());
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());

    Verificar(c, curl_easy_perform(c), erro, vigia);

    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    resp.r.StatusCode = static_cast<int>(status);
    char* tipo = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo) == CURLE_OK && tipo) resp.r.ContentType = tipo;
    char* efetiva = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &efetiva) == CURLE_OK && efetiva) resp.r.FullRequestURI = efetiva;
    return std::move(resp.r);
}

} // namespace net
