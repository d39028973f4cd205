#include "fiscal/ZuBlocoX.DFeHttpOpenSSL.h"

#include "fiscal/ZuBlocoX.DFeOpenSSL.h"

#include "platform/net/Curl.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <curl/curl.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fiscal {

// One exchange's libcurl handle and what it points at: they live until the exchange ends.
struct TDFeHttpOpenSSL::Conexao {
    CURL* curl = nullptr;
    curl_slist* cabecalhos = nullptr;
    EVP_PKEY* chave = nullptr;
    X509* certificado = nullptr;
    char erro[CURL_ERROR_SIZE] = {};
    std::string url, proxy, proxyUser, proxyPass, caFile;

    // The idle limit: after the connection phase (which libcurl limits itself), the exchange fails
    // when nothing has been sent or received for limiteOcioso milliseconds (0: no limit).
    long limiteOcioso = 0;
    bool conectado = false;
    std::chrono::steady_clock::time_point atividade;
    curl_off_t enviados = 0, recebidos = 0;

    void Atividade() { atividade = std::chrono::steady_clock::now(); }
    // Milliseconds left before the idle limit; negative once it has passed.
    long RestanteOcioso() const {
        using namespace std::chrono;
        return limiteOcioso - static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - atividade).count());
    }

    ~Conexao() {
        if (curl) curl_easy_cleanup(curl);
        curl_slist_free_all(cabecalhos);
        EVP_PKEY_free(chave);
        X509_free(certificado);
        if (!proxyPass.empty()) OPENSSL_cleanse(proxyPass.data(), proxyPass.size());
    }
};

// libcurl's callbacks, with access to the back end's socket state.
struct AcessoSocket {
    static size_t Corpo(char* dados, size_t tamanho, size_t n, void* p) {
        auto* h = static_cast<TDFeHttpOpenSSL*>(p);
        h->FConexao->Atividade();
        h->DataResp.append(dados, tamanho * n);
        return tamanho * n;
    }

    static size_t Cabecalho(char* dados, size_t tamanho, size_t n, void* p) {
        auto* h = static_cast<TDFeHttpOpenSSL*>(p);
        h->FConexao->Atividade();
        std::string linha = rtl::TrimRight(std::string_view(dados, tamanho * n));
        if (linha.rfind("HTTP/", 0) == 0)
            h->HeaderResp.Clear(); // a new response begins: keep only the last one's headers
        else if (!linha.empty())
            h->HeaderResp.Add(linha);
        return tamanho * n;
    }

    static curl_socket_t Abrir(void* p, curlsocktype, curl_sockaddr* endereco) {
        auto* h = static_cast<TDFeHttpOpenSSL*>(p);
        std::lock_guard lock(h->FMutexSocket);
        if (h->FAbortado) return CURL_SOCKET_BAD;
        const int fd = ::socket(endereco->family, endereco->socktype | SOCK_CLOEXEC, endereco->protocol);
        h->FSocket = fd;
        return fd < 0 ? CURL_SOCKET_BAD : fd;
    }

    static int Fechar(void* p, curl_socket_t fd) {
        auto* h = static_cast<TDFeHttpOpenSSL*>(p);
        std::lock_guard lock(h->FMutexSocket);
        if (h->FSocket == fd) h->FSocket = -1;
        return ::close(fd);
    }

    static int Progresso(void* p, curl_off_t, curl_off_t recebidos, curl_off_t, curl_off_t enviados) {
        auto* h = static_cast<TDFeHttpOpenSSL*>(p);
        TDFeHttpOpenSSL::Conexao& c = *h->FConexao;
        if (enviados != c.enviados || recebidos != c.recebidos) {
            c.enviados = enviados;
            c.recebidos = recebidos;
            c.Atividade();
        }
        std::lock_guard lock(h->FMutexSocket);
        return h->FAbortado ? 1 : 0;
    }

    // The connection (TLS included) is made: from here on the idle limit counts.
    static int Conectado(void* p, char*, char*, int, int) {
        auto* c = static_cast<TDFeHttpOpenSSL::Conexao*>(p);
        c->conectado = true;
        c->Atividade();
        return CURL_PREREQFUNC_OK;
    }

    // Performs the exchange on a multi handle, so that the wait between two steps can be bounded by
    // the idle limit to the millisecond (libcurl's own limits are for the whole exchange or for the
    // connection phase only). An idle limit passed ends it with CURLE_OPERATION_TIMEDOUT and its text
    // in the error buffer.
    static CURLcode Realizar(CURL* h, TDFeHttpOpenSSL::Conexao& c) {
        std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), curl_multi_cleanup);
        if (!multi || curl_multi_add_handle(multi.get(), h) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
        c.Atividade();
        CURLcode res = CURLE_OK;
        for (;;) {
            int correndo = 0;
            if (curl_multi_perform(multi.get(), &correndo) != CURLM_OK) {
                res = CURLE_FAILED_INIT;
                break;
            }
            if (!correndo) {
                int restantes = 0;
                while (CURLMsg* msg = curl_multi_info_read(multi.get(), &restantes))
                    if (msg->msg == CURLMSG_DONE) res = msg->data.result;
                break;
            }
            long espera = 1000; // libcurl shortens it for its own timers (the connection phase's limit)
            if (c.conectado && c.limiteOcioso > 0) {
                espera = c.RestanteOcioso();
                if (espera < 0) {
                    res = CURLE_OPERATION_TIMEDOUT;
                    break;
                }
                espera = std::min(espera + 1, 1000L);
            }
            if (curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(espera), nullptr) != CURLM_OK) {
                res = CURLE_FAILED_INIT;
                break;
            }
        }
        curl_multi_remove_handle(multi.get(), h);
        if (res == CURLE_OPERATION_TIMEDOUT && c.conectado)
            std::snprintf(c.erro, sizeof c.erro, "Operation timed out: nothing sent or received for %ld milliseconds",
                          c.limiteOcioso);
        return res;
    }

    // The client key and certificate go into the TLS context as the objects already parsed.
    static CURLcode ContextoTls(CURL*, void* ctx, void* p) {
        auto* c = static_cast<TDFeHttpOpenSSL::Conexao*>(p);
        auto* sslCtx = static_cast<SSL_CTX*>(ctx);
        if (c->certificado && c->chave) {
            if (SSL_CTX_use_certificate(sslCtx, c->certificado) != 1 || SSL_CTX_use_PrivateKey(sslCtx, c->chave) != 1)
                return CURLE_SSL_CERTPROBLEM;
        }
        return CURLE_OK;
    }
};

namespace {

// The host of a URL as the Host header carries it: without the port.
std::string HostDe(const std::string& url) {
    std::string host;
    CURLU* u = curl_url();
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* h = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) host = h;
        curl_free(h);
    }
    curl_url_cleanup(u);
    return host;
}

} // namespace

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL& ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) { net::EnsureCurl(); }

TDFeHttpOpenSSL::~TDFeHttpOpenSSL() { delete FConexao; }

std::string TDFeHttpOpenSSL::LastErrorDesc() { return FErroSocket.empty() ? FLastErrorMsg : FErroSocket; }

void TDFeHttpOpenSSL::Abortar() {
    std::lock_guard lock(FMutexSocket);
    FAbortado = true;
    if (FSocket >= 0) ::shutdown(FSocket, SHUT_RDWR);
}

void TDFeHttpOpenSSL::ConfigurarConexao() {
    TDFeSSLHttpClass::ConfigurarConexao();
    HeaderResp.Clear();
    FLastErrorMsg.clear();
    FErroSocket.clear();
    delete FConexao;
    FConexao = new Conexao;
    Conexao& c = *FConexao;
    c.curl = curl_easy_init();
    if (!c.curl) {
        FLastErrorMsg = "Erro ao criar a conexão HTTP";
        throw EZuBlocoXDFeException(FLastErrorMsg);
    }
    CURL* h = c.curl;
    TDFeSSL& ssl = FpDFeSSL;

    // TLS protocol first: an unavailable one fails before anything goes out.
    long versao = CURL_SSLVERSION_DEFAULT;
    switch (ssl.SSLType) {
    case LT_SSLv2:
    case LT_SSLv3:
        FLastErrorMsg = rtl::Format("%s, não suporta %s", {std::string(OpenSSL_version(OPENSSL_VERSION)),
                                                           NomeSSLType(ssl.SSLType)});
        throw EZuBlocoXDFeException(FLastErrorMsg);
    case LT_TLSv1: versao = static_cast<long>(CURL_SSLVERSION_TLSv1_0) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_0); break;
    case LT_TLSv1_1: versao = static_cast<long>(CURL_SSLVERSION_TLSv1_1) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_1); break;
    case LT_TLSv1_2: versao = static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2); break;
    case LT_TLSv1_3: versao = static_cast<long>(CURL_SSLVERSION_TLSv1_3) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_3); break;
    default: break;
    }
    curl_easy_setopt(h, CURLOPT_SSLVERSION, versao);

    c.url = URL;
    curl_easy_setopt(h, CURLOPT_URL, c.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, c.erro);
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Synapse OpenSSL Zu/1.0");

    // Proxy from the facade; none set means none at all (the environment's is not taken).
    c.proxy = ssl.ProxyHost();
    curl_easy_setopt(h, CURLOPT_PROXY, c.proxy.c_str());
    if (!c.proxy.empty()) {
        curl_easy_setopt(h, CURLOPT_PROXYPORT, std::strtol(ssl.ProxyPort().c_str(), nullptr, 10));
        c.proxyUser = ssl.ProxyUser();
        c.proxyPass = ssl.ProxyPass();
        if (!c.proxyUser.empty()) {
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, c.proxyUser.c_str());
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, c.proxyPass.c_str());
        }
    }

    // Request headers.
    auto cabecalho = [&](const std::string& linha) { c.cabecalhos = curl_slist_append(c.cabecalhos, linha.c_str()); };
    // The content type is MimeType on every request; without one none goes (libcurl's form type
    // for a POST included).
    cabecalho(MimeType.empty() ? std::string("Content-Type:") : "Content-Type: " + MimeType);
    if (!SoapAction.empty()) cabecalho("SOAPAction: \"" + SoapAction + "\"");
    for (int i = 0; i < HeaderReq.Count(); ++i) cabecalho(HeaderReq[i]);
    const std::string host = HostDe(URL);
    if (!host.empty()) cabecalho("Host: " + host);
    cabecalho("Expect:");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, c.cabecalhos);

    // The server is always verified.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    c.caFile = ssl.ArquivoCA;
    if (!c.caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, c.caFile.c_str());

    // The client certificate.
    if (ssl.UseCertificateHTTP) {
        auto* openssl = dynamic_cast<TDFeOpenSSL*>(&ssl.SSLCryptClass());
        if (openssl && openssl->PrivKey() && openssl->Cert()) {
            EVP_PKEY_up_ref(openssl->PrivKey());
            X509_up_ref(openssl->Cert());
            c.chave = openssl->PrivKey();
            c.certificado = openssl->Cert();
        } else {
            const std::string pfx = ssl.SSLCryptClass().CertPFXData();
            if (!pfx.empty() && !AbrirPKCS12(pfx, ssl.Senha(), c.chave, c.certificado)) {
                FLastErrorMsg = "Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada";
                throw EZuBlocoXDFeException(FLastErrorMsg);
            }
        }
    }
    curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, &AcessoSocket::ContextoTls);
    curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &c);

    // TimeOut limits each step, not the whole exchange: the connection phase (TCP, proxy tunnel and
    // TLS handshake) and then every wait for the socket to send or receive (the idle limit, kept
    // by Execute). An answer that keeps coming may take longer than TimeOut in all.
    if (ssl.TimeOut() > 0) {
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(ssl.TimeOut()));
        c.limiteOcioso = ssl.TimeOut();
    }
    curl_easy_setopt(h, CURLOPT_PREREQFUNCTION, &AcessoSocket::Conectado);
    curl_easy_setopt(h, CURLOPT_PREREQDATA, &c);

    // Method and body.
    if (Method == "GET") {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    } else if (Method == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, Method.c_str());
    }
    if (!DataReq.empty() || Method == "POST") {
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, DataReq.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(DataReq.size()));
    }

    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &AcessoSocket::Corpo);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &AcessoSocket::Cabecalho);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &AcessoSocket::Abrir);
    curl_easy_setopt(h, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &AcessoSocket::Fechar);
    curl_easy_setopt(h, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &AcessoSocket::Progresso);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
}

void TDFeHttpOpenSSL::Execute() {
    TDFeSSLHttpClass::Execute(); // ConfigurarConexao
    CURL* h = FConexao->curl;
    const CURLcode res = AcessoSocket::Realizar(h, *FConexao);
    long status = 0, erroOS = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &erroOS);
    HTTPResultCode = static_cast<int>(status);
    InternalErrorCode = res == CURLE_OK ? 0 : (erroOS != 0 ? static_cast<int>(erroOS) : static_cast<int>(res));
    bool abortado;
    {
        std::lock_guard lock(FMutexSocket);
        abortado = FAbortado;
        FAbortado = false;
    }
    if (res != CURLE_OK) {
        if (abortado)
            FErroSocket = "Conexão foi abortada";
        else
            FErroSocket = FConexao->erro[0] ? std::string(FConexao->erro) : std::string(curl_easy_strerror(res));
        const std::string desc = LastErrorDesc();
        FLastErrorMsg = rtl::Format("Erro Interno: %d\r\nErro HTTP: %d", {InternalErrorCode, HTTPResultCode}) +
                        "\r\n" + desc;
        delete FConexao;
        FConexao = nullptr;
        throw EZuBlocoXDFeException(FLastErrorMsg);
    }
    delete FConexao;
    FConexao = nullptr;
}

} // namespace fiscal
