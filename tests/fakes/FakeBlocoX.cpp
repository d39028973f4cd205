/*
 * Plays the BlocoX SOAP service on top of the HTTPS fake and gives tests the means to take a
 * recorded request apart. Responder installs a handler that builds the reply envelope for the
 * operation named in the request. The static helpers share no state and are meant to be chained:
 * Conferir checks the outer request, ConteudoDoCorpo cuts out the body element, AbrirZipBase64
 * unpacks a base64 zip, and CertificadoDaAssinaturaConfere checks the certificate embedded in a
 * signed text. The last two return false with a reason in erro.
 */
#include "tests/fakes/FakeBlocoX.h"

#include "platform/rtl/Base64.h"

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <zlib.h>

#include <cstdint>
#include <memory>

namespace fakes {

namespace {

const char* const kTempuri = "http://tempuri.org/";
// The opening that Conferir demands of requests character by character, including the order of the
// namespace declarations. Replies use the shorter one in Envelope.
const char* const kAbertura = "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                              "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">";

// The result element carries XML as text, so the inner markup has to be escaped or it would become
// part of the envelope.
std::string Escapar(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '&': r += "&amp;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

std::string Resposta(const std::string& recibo, int codigo, const std::string& descricao, const std::string& msg) {
    return "<Resposta Versao=\"1.00\"><Recibo>" + recibo + "</Recibo><SituacaoProcessamentoCodigo>" +
           std::to_string(codigo) + "</SituacaoProcessamentoCodigo><SituacaoProcessamentoDescricao>" + descricao +
           "</SituacaoProcessamentoDescricao><Mensagem>" + msg + "</Mensagem></Resposta>";
}

std::string Envelope(const std::string& corpo) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>" +
           corpo + "</soap:Body></soap:Envelope>";
}

// The operation named by the request's SOAPAction (after its last "/"), without quotes.
std::string Operacao(const PedidoHttps& p) {
    std::string acao = p.Cabecalho("SOAPAction");
    if (acao.size() >= 2 && acao.front() == '"') acao = acao.substr(1, acao.size() - 2);
    const auto barra = acao.rfind('/');
    return barra == std::string::npos ? acao : acao.substr(barra + 1);
}

// Reads an n-byte little-endian number by starting at the highest byte: 50 4B 01 02 gives
// 0x02014b50. It does not check the range, so callers first make sure that p + n lies inside b.
std::uint32_t Le(const std::string& b, std::size_t p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[p + static_cast<std::size_t>(i)]);
    return v;
}

} // namespace

FakeBlocoX::FakeBlocoX(const FakeHttpsCliente::Opcoes& opcoes) : http_(opcoes) { Responder(Roteiro::Sucesso); }

std::string FakeBlocoX::Host() const { return "https://localhost:" + std::to_string(http_.Porta()); }

void FakeBlocoX::Responder(Roteiro roteiro, int atrasoMs) {
    // The script and the delay are captured by value because the handler runs long after this call
    // has returned. A later Responder replaces the handler.
    http_.Responder([roteiro, atrasoMs](const PedidoHttp& p) {
        const std::string op = Operacao(p);
        RespostaHttps r;
        r.AtrasoMs = atrasoMs;
        const std::string ns = std::string(" xmlns=\"") + kNameSpace + "\"";
        switch (roteiro) {
        case Roteiro::Sucesso:
        // Same reply as Sucesso: the lateness comes from atrasoMs alone, so Demora with the
        // default 0 is not late.
        case Roteiro::Demora:
            r.Corpo = Envelope("<" + op + "Response" + ns + "><" + op + "Result>" +
                               Escapar(Resposta(kReciboSucesso, 0, "Aguardando processamento",
                                                "Arquivo recebido com sucesso")) +
                               "</" + op + "Result></" + op + "Response>");
            break;
        case Roteiro::Recusa:
            r.Corpo = Envelope("<" + op + "Response" + ns + "><" + op + "Result>" +
                               Escapar(Resposta(kReciboRecusa, 2, "Rejeitado", "Assinatura inválida")) + "</" + op +
                               "Result></" + op + "Response>");
            break;
        case Roteiro::SemResultado:
            // A well-formed envelope with status left at its default, so that the client fails on
            // the absent result and not on HTTP or XML.
            r.Corpo = Envelope("<Outro" + ns + "><Nada/></Outro>");
            break;
        case Roteiro::PrefixoNs2:
            // Same meaning as the success reply but with prefixed element names, for clients that
            // must match by namespace and not by literal tag.
            r.Corpo = Envelope("<ns2:" + op + "Response xmlns:ns2=\"" + kNameSpace + "\"><ns2:" + op + "Result>" +
                               Escapar(Resposta(kReciboSucesso, 0, "Aguardando processamento", "ok")) + "</ns2:" +
                               op + "Result></ns2:" + op + "Response>");
            break;
        case Roteiro::FalhaSoap:
            r.Status = 500;
            r.Corpo = Envelope("<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code>"
                               "<soap:Reason><soap:Text xml:lang=\"pt\">Erro interno</soap:Text></soap:Reason>"
                               "</soap:Fault>");
            break;
        }
        return r;
    });
}

std::vector<std::string> FakeBlocoX::Conferir(const PedidoHttps& p, const std::string& operacao, bool recepcao,
                                              bool tempuri, bool comConsulta) {
    // Differences are collected and not returned at the first one, so a failing test shows them
    // together.
    std::vector<std::string> erros;
    const std::string ns = tempuri ? kTempuri : kNameSpace;
    if (p.Metodo != "POST") erros.push_back("method " + p.Metodo);
    const std::string caminho = recepcao ? "/wsDfeSiv/Recepcao.asmx" : "/wsDfeSiv/BlocoX.asmx";
    if (p.Caminho() != caminho) erros.push_back("path " + p.Caminho());
    // The query must match exactly: without comConsulta, any query at all is an error.
    const std::string query = comConsulta ? "op=" + operacao : "";
    if (p.Query() != query) erros.push_back("query " + p.Query());
    // The quotes around the action are part of the expected value.
    if (p.Cabecalho("SOAPAction") != "\"" + ns + operacao + "\"") erros.push_back("action " + p.Cabecalho("SOAPAction"));
    if (p.SujeitoCliente.empty()) erros.push_back("no client certificate");
    const std::string inicio = std::string(kAbertura) + "<soap:Body><" + operacao + " xmlns=\"" + ns + "\">";
    const std::string fim = "</" + operacao + "></soap:Body></soap:Envelope>";
    if (p.Corpo.rfind(inicio, 0) != 0) erros.push_back("envelope start " + p.Corpo.substr(0, inicio.size()));
    // The size test comes first: it keeps the subtraction from wrapping below zero on a short body
    // and prevents the start and the end from sharing characters.
    if (p.Corpo.size() < inicio.size() + fim.size() || p.Corpo.compare(p.Corpo.size() - fim.size(), fim.size(), fim) != 0)
        erros.push_back("envelope end");
    return erros;
}

std::string FakeBlocoX::ConteudoDoCorpo(const std::string& envelope, const std::string& operacao) {
    // Matches the tag up to the opening quote of xmlns, so any namespace is accepted. The text
    // comes back as it stands, without unescaping: <Op xmlns="n">a&lt;b</Op> yields a&lt;b.
    const std::string abre = "<" + operacao + " xmlns=\"";
    auto a = envelope.find(abre);
    if (a == std::string::npos) return "";
    a = envelope.find('>', a);
    // Takes the last closing tag, so the same tag inside the content does not cut it short.
    const auto f = envelope.rfind("</" + operacao + ">");
    if (a == std::string::npos || f == std::string::npos || f < a) return "";
    return envelope.substr(a + 1, f - a - 1);
}

bool FakeBlocoX::AbrirZipBase64(const std::string& base64, std::string& nome, std::string& conteudo,
                                std::string& erro) {
    std::string zip;
    // The comma form used throughout stores the reason in erro and returns false. nome and
    // conteudo may already be filled when a later step fails.
    if (!rtl::DecodeBase64(base64, zip)) return erro = "not base64", false;
    // End of central directory, then its one entry.
    const auto fimDir = zip.rfind(std::string("PK\x05\x06", 4));
    // The record has 22 fixed bytes; with those present, the reads at +10 (number of entries) and
    // +16 (offset of the directory) stay in range.
    if (fimDir == std::string::npos || fimDir + 22 > zip.size()) return erro = "no end of directory", false;
    if (Le(zip, fimDir + 10, 2) != 1) return erro = "entries: " + std::to_string(Le(zip, fimDir + 10, 2)), false;
    const std::size_t dir = Le(zip, fimDir + 16, 4);
    // A directory entry has 46 fixed bytes before its name, which covers the field reads up to +42
    // below.
    if (dir + 46 > zip.size() || Le(zip, dir, 4) != 0x02014b50) return erro = "bad directory", false;
    const auto metodo = Le(zip, dir + 10, 2);
    // Sizes come from the directory and not from the local header, where a zip written as a stream
    // may hold zeros and put the sizes after the data.
    const std::size_t comprimido = Le(zip, dir + 20, 4), tamanho = Le(zip, dir + 24, 4);
    const std::size_t lnome = Le(zip, dir + 28, 2), local = Le(zip, dir + 42, 4);
    if (dir + 46 + lnome > zip.size()) return erro = "bad name", false;
    nome = zip.substr(dir + 46, lnome);
    if (local + 30 > zip.size() || Le(zip, local, 4) != 0x04034b50) return erro = "bad local header", false;
    // The local header has its own name and extra lengths, and the extra field can differ from the
    // directory's. With the header at 0, a 12-byte name and no extra field, the data starts at 30
    // + 12 + 0 = 42.
    const std::size_t dados = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
    if (dados + comprimido > zip.size()) return erro = "truncated", false;
    // Method 0 is stored: the bytes are the content. Method 8, below, is deflate.
    if (metodo == 0) {
        conteudo = zip.substr(dados, comprimido);
        return true;
    }
    if (metodo != 8) return erro = "method " + std::to_string(metodo), false;
    // The buffer has exactly the declared size; inflate gets no more room than that.
    conteudo.assign(tamanho, '\0');
    z_stream z{};
    // Negative window bits select raw deflate, since zip entries have no zlib header or trailer; a
    // positive value would fail on the data.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return erro = "inflate init", false;
    z.next_in = reinterpret_cast<Bytef*>(zip.data() + dados);
    z.avail_in = static_cast<uInt>(comprimido);
    z.next_out = reinterpret_cast<Bytef*>(conteudo.data());
    z.avail_out = static_cast<uInt>(tamanho);
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    // The stream must end within the buffer and fill it: content longer than declared does not
    // reach Z_STREAM_END, shorter content fails the count.
    if (rc != Z_STREAM_END || z.total_out != tamanho) return erro = "inflate", false;
    return true;
}

// Checks just the certificate's chain; the signature value itself is not verified here. caPem is
// the path of a file, not PEM text.
bool FakeBlocoX::CertificadoDaAssinaturaConfere(const std::string& xml, const std::string& caPem, std::string& erro) {
    const auto a = xml.find("<X509Certificate>");
    const auto f = xml.find("</X509Certificate>");
    if (a == std::string::npos || f == std::string::npos) return erro = "no certificate", false;
    std::string der;
    // 17 is the length of <X509Certificate>. The first such element in the text is the one used.
    if (!rtl::DecodeBase64(xml.substr(a + 17, f - a - 17), der)) return erro = "certificate not base64", false;
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    // d2i_X509 moves the pointer it is given, hence the separate p.
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())), X509_free);
    if (!cert) return erro = "certificate not DER", false;
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> loja(X509_STORE_new(), X509_STORE_free);
    if (X509_STORE_load_file(loja.get(), caPem.c_str()) != 1) return erro = "CA file", false;
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    // No intermediate certificates are passed, so the chain has to be built from the CA file
    // alone. The context only borrows the store and the certificate; being declared last, it is
    // freed first.
    X509_STORE_CTX_init(ctx.get(), loja.get(), cert.get(), nullptr);
    if (X509_verify_cert(ctx.get()) != 1)
        return erro = X509_verify_cert_error_string(X509_STORE_CTX_get_error(ctx.get())), false;
    return true;
}

} // namespace fakes
