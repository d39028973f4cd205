#include "platform/net/Smtp.h"

#include "platform/net/Curl.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>

namespace net {

struct SmtpSessao::Estado {
    SmtpConfiguracao cfg;
    CURL* curl = nullptr;
    std::vector<std::string> dialogo;
    bool emAutenticacao = false;

    // The transaction under way.
    bool transacao = false;
    const SmtpAntesDaEtapa* antes = nullptr;
    std::exception_ptr erroDoEvento;
    SmtpEtapa ultima = SmtpEtapa::Login;
    std::size_t destinatario = 0;
    bool corpoEnviado = false;
    bool dadosAceitos = false;
    std::string ultimaResposta;

    // The message being uploaded.
    const std::string* corpo = nullptr;
    std::size_t enviado = 0;

    void Etapa(SmtpEtapa etapa, std::size_t indice)
    {
        ultima = etapa;
        if (antes && *antes && !erroDoEvento) try {
                (*antes)(etapa, indice);
            } catch (...) {
                erroDoEvento = std::current_exception();
            }
    }

    void Saida(const std::string& linha)
    {
        if (linha.rfind("AUTH ", 0) == 0) {
            emAutenticacao = true;
            std::size_t b = linha.find(' ', 5);
            dialogo.push_back("C: " + linha.substr(0, b) + (b == std::string::npos ? "" : " ***"));
            return;
        }
        dialogo.push_back(emAutenticacao ? "C: ***" : "C: " + linha);
        if (!transacao) return;
        if (linha.rfind("MAIL FROM:", 0) == 0) {
            destinatario = 0;
            Etapa(SmtpEtapa::Remetente, 0);
        } else if (linha.rfind("RCPT TO:", 0) == 0) {
            Etapa(SmtpEtapa::Destinatario, destinatario++);
        } else if (linha == "DATA") {
            Etapa(SmtpEtapa::Dados, 0);
        }
    }

    void Entrada(const std::string& linha)
    {
        dialogo.push_back("S: " + linha);
        ultimaResposta = linha;
        if (emAutenticacao && linha.rfind("334", 0) != 0) emAutenticacao = false;
        if (!transacao || ultima != SmtpEtapa::Dados) return;
        if (!corpoEnviado && linha.rfind("354", 0) == 0)
            corpoEnviado = true;
        else if (corpoEnviado && !linha.empty() && linha[0] == '2')
            dadosAceitos = true;
    }
};

namespace {

int Depurar(CURL*, curl_infotype tipo, char* dados, std::size_t n, void* usuario)
{
    auto* e = static_cast<SmtpSessao::Estado*>(usuario);
    if (tipo != CURLINFO_HEADER_OUT && tipo != CURLINFO_HEADER_IN) return 0;
    std::string texto(dados, n);
    std::size_t p = 0;
    while (p < texto.size()) {
        std::size_t f = texto.find('\n', p);
        std::string linha = texto.substr(p, f == std::string::npos ? std::string::npos : f - p);
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (!linha.empty()) (tipo == CURLINFO_HEADER_OUT ? e->Saida(linha) : e->Entrada(linha));
        if (f == std::string::npos) break;
        p = f + 1;
    }
    return 0;
}

std::size_t Descartar(char*, std::size_t tamanho, std::size_t n, void*)
{
    return tamanho * n;
}

std::size_t Ler(char* destino, std::size_t tamanho, std::size_t n, void* usuario)
{
    auto* e = static_cast<SmtpSessao::Estado*>(usuario);
    std::size_t resto = e->corpo->size() - e->enviado;
    std::size_t k = std::min(resto, tamanho * n);
    std::memcpy(destino, e->corpo->data() + e->enviado, k);
    e->enviado += k;
    return k;
}

std::string Razao(CURLcode codigo, const char* detalhe, const std::string& resposta)
{
    std::string r = curl_easy_strerror(codigo);
    if (detalhe && *detalhe) r += std::string(": ") + detalhe;
    if (!resposta.empty()) r += " (" + resposta + ")";
    return r;
}

} // namespace

SmtpSessao::SmtpSessao(SmtpConfiguracao configuracao) : e_(std::make_unique<Estado>())
{
    e_->cfg = std::move(configuracao);
}

SmtpSessao::~SmtpSessao()
{
    if (e_->curl) curl_easy_cleanup(e_->curl);
    if (!e_->cfg.senha.empty()) OPENSSL_cleanse(e_->cfg.senha.data(), e_->cfg.senha.size());
}

const std::vector<std::string>& SmtpSessao::Dialogo() const
{
    return e_->dialogo;
}

namespace {

// One perform on the session's handle, which keeps the connection between steps.
CURLcode Executar(SmtpSessao::Estado& e, char* detalhe)
{
    detalhe[0] = '\0';
    curl_easy_setopt(e.curl, CURLOPT_ERRORBUFFER, detalhe);
    return curl_easy_perform(e.curl);
}

} // namespace

SmtpResultado SmtpSessao::Entrar()
{
    EnsureCurl();
    SmtpResultado r;
    r.etapa = SmtpEtapa::Login;
    if (e_->curl) curl_easy_cleanup(e_->curl);
    e_->curl = curl_easy_init();
    if (!e_->curl) {
        r.erro = "libcurl handle not created";
        return r;
    }
    const SmtpConfiguracao& c = e_->cfg;
    CURL* h = e_->curl;
    std::string porta = c.porta.empty() ? (c.tlsImplicito ? "465" : "25") : c.porta;
    // The settings name a server, nothing else of the URL.
    auto nomeValido = [](const std::string& t, const char* extras) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [&](char ch) {
            return std::isalnum(static_cast<unsigned char>(ch)) || std::strchr(extras, ch);
        });
    };
    if (!nomeValido(c.host, ".-_[]:") || !nomeValido(porta, "")) {
        r.erro = "invalid SMTP host or port";
        return r;
    }
    std::string url = std::string(c.tlsImplicito ? "smtps://" : "smtp://") + c.host + ":" + porta;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // A silent server is given up after the time-out; a slow large message is not.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, c.timeoutSegundos);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, c.timeoutSegundos);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!c.arquivoCA.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, c.arquivoCA.c_str());
    if (c.startTls && !c.tlsImplicito)
        curl_easy_setopt(h, CURLOPT_USE_SSL, c.senha.empty() ? static_cast<long>(CURLUSESSL_TRY)
                                                             : static_cast<long>(CURLUSESSL_ALL));
    if (!c.usuario.empty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, c.usuario.c_str());
        curl_easy_setopt(h, CURLOPT_PASSWORD, c.senha.c_str());
    }
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, Depurar);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, e_.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Descartar);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, Ler);
    curl_easy_setopt(h, CURLOPT_READDATA, e_.get());
    // Connect, greet, TLS and authenticate, then a harmless command that proves the session.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
    char detalhe[CURL_ERROR_SIZE];
    CURLcode rc = Executar(*e_, detalhe);
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
    r.ok = rc == CURLE_OK;
    if (!r.ok) r.erro = Razao(rc, detalhe, e_->ultimaResposta);
    return r;
}

SmtpResultado SmtpSessao::Enviar(const std::string& de, const std::vector<std::string>& para,
    const std::string& mensagem, const SmtpAntesDaEtapa& antesDaEtapa)
{
    SmtpResultado r;
    r.etapa = SmtpEtapa::Remetente;
    if (!e_->curl) {
        r.erro = "not logged in";
        return r;
    }
    Estado& e = *e_;
    CURL* h = e.curl;
    std::string remetente = "<" + de + ">";
    curl_slist* lista = nullptr;
    for (const auto& a : para) lista = curl_slist_append(lista, ("<" + a + ">").c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, remetente.c_str());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, lista);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mensagem.size()));
    e.corpo = &mensagem;
    e.enviado = 0;
    e.transacao = true;
    e.antes = &antesDaEtapa;
    e.erroDoEvento = nullptr;
    e.ultima = SmtpEtapa::Login; // until MAIL FROM goes out: a connection opened again logs in first
    e.corpoEnviado = e.dadosAceitos = false;
    e.ultimaResposta.clear();
    char detalhe[CURL_ERROR_SIZE];
    CURLcode rc = Executar(e, detalhe);
    e.transacao = false;
    e.antes = nullptr;
    e.corpo = nullptr;
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, nullptr);
    curl_slist_free_all(lista);
    if (e.erroDoEvento) std::rethrow_exception(e.erroDoEvento);
    r.dadosAceitos = e.dadosAceitos;
    r.ok = rc == CURLE_OK;
    if (!r.ok) {
        r.etapa = e.ultima;
        r.indice = e.destinatario == 0 ? 0 : e.destinatario - 1;
        r.erro = Razao(rc, detalhe, e.ultimaResposta);
    }
    return r;
}

SmtpResultado SmtpSessao::Sair()
{
    SmtpResultado r;
    r.etapa = SmtpEtapa::Logout;
    if (!e_->curl) {
        r.ok = true;
        return r;
    }
    curl_easy_setopt(e_->curl, CURLOPT_CUSTOMREQUEST, "QUIT");
    char detalhe[CURL_ERROR_SIZE];
    CURLcode rc = Executar(*e_, detalhe);
    r.ok = rc == CURLE_OK;
    if (!r.ok) {
        r.erro = Razao(rc, detalhe, e_->ultimaResposta);
        return r; // the session stays for another try
    }
    curl_easy_cleanup(e_->curl);
    e_->curl = nullptr;
    return r;
}

} // namespace net
