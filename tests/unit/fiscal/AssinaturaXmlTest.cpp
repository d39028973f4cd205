// Enveloped XML signatures made with xmlsec and with libxml2's canonical form alone, each checked by
// the other; the signature template and its text helpers; schema validation; the trust check of the
// certificate a document carries.
#include "fiscal/ZuBlocoX.DFeConfiguracoes.h"
#include "fiscal/ZuBlocoX.DFeSSL.h"
#include "fiscal/ZuBlocoX.DFeSomenteWindows.h"
#include "fiscal/ZuBlocoX.DFeXmlDSig.h"
#include "fiscal/ZuBlocoX.DFeXsLibXml2.h"
#include "fiscal/ZuBlocoX.DFeXsXmlSec.h"

#include "platform/rtl/Base64.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace fiscal;
using korvane::test::Certificados;
using korvane::test::LerArquivo;

namespace {

using fiscalteste::Falha;

// A signer: its PKCS#12 content and password, its certificate and private key.
struct Assinante {
    // derBase64 is the certificate in the form that stands between the X509Certificate tags of a
    // signed document, so tests can search for it there directly.
    std::string pfx, senha, derBase64;
    // Shared, so copies of the signer and the callbacks made by CalcDe hold the same key; the last
    // holder frees it.
    std::shared_ptr<EVP_PKEY> chave;
};

std::string Der(X509* cert) {
    // Must start as null: i2d_X509 then allocates the buffer itself, and the caller has to release
    // it with OPENSSL_free once the bytes are copied.
    unsigned char* der = nullptr;
    int n = i2d_X509(cert, &der);
    std::string bytes(reinterpret_cast<char*>(der), static_cast<std::size_t>(n));
    OPENSSL_free(der);
    return bytes;
}

Assinante DoPkcs12(const std::string& pfx, const std::string& senha) {
    // d2i_PKCS12 moves the pointer it is given past what it has read, hence a separate variable.
    const auto* p = reinterpret_cast<const unsigned char*>(pfx.data());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(pfx.size()));
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    // On success the key and the certificate belong to the caller. The key goes to the shared
    // pointer below; the certificate is freed here after its DER bytes have been copied.
    EXPECT_EQ(PKCS12_parse(p12, senha.c_str(), &chave, &cert, nullptr), 1);
    PKCS12_free(p12);
    Assinante a{pfx, senha, rtl::EncodeBase64(Der(cert)), std::shared_ptr<EVP_PKEY>(chave, EVP_PKEY_free)};
    X509_free(cert);
    return a;
}

// The company certificate of the test authority.
const Assinante& Empresa() {
    // Read and parsed once, at first use. The initialisation of a local static is thread-safe,
    // which matters because the eight-thread test reaches this through Facade.
    static const Assinante a = DoPkcs12(LerArquivo(Certificados().empresaPfx), Certificados().senhaPfx);
    return a;
}

// A self-made certificate: a valid signature, but nobody vouches for the key.
const Assinante& Estranho() {
    // Also built once, as generating an RSA key is slow.
    static const Assinante a = [] {
        EVP_PKEY* chave = EVP_RSA_gen(2048);
        X509* cert = X509_new();
        // The version field counts from zero, so 2 means X.509 v3.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
        // Valid from an hour ago until 365 days from now, so its dates give no reason for a
        // refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400L * 365);
        X509_NAME* nome = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8,
            reinterpret_cast<const unsigned char*>("EMPRESA ESTRANHA LTDA:11222333000181"), -1, -1, 0);
        // Issuer equal to subject makes the certificate self-signed; no authority stands behind
        // it.
        X509_set_issuer_name(cert, nome);
        X509_set_pubkey(cert, chave);
        // Has to follow the other setters, because the signature covers the name, the dates and
        // the public key.
        X509_sign(cert, chave, EVP_sha256());
        PKCS12* p12 = PKCS12_create("segredo", nullptr, chave, cert, nullptr, 0, 0, 0, 0, 0);
        unsigned char* der = nullptr;
        int n = i2d_PKCS12(p12, &der);
        std::string pfx(reinterpret_cast<char*>(der), static_cast<std::size_t>(n));
        OPENSSL_free(der);
        PKCS12_free(p12);
        X509_free(cert);
        EVP_PKEY_free(chave);
        // Reads the new PKCS#12 back through the same path as the company's, so both signers are
        // built alike. The objects made here are already freed; the returned signer owns its own
        // key.
        return DoPkcs12(pfx, "segredo");
    }();
    return a;
}

// A digest other than SHA-256 and SHA-512 falls back to SHA-1.
const EVP_MD* Md(TSSLDgst d) {
    return d == dgstSHA256 ? EVP_sha256() : d == dgstSHA512 ? EVP_sha512() : EVP_sha1();
}

// What the facade's crypto back end does for the libxml2 signer: raw digest, or raw RSA signature.
TCalcHashBytes CalcDe(const Assinante& a) {
    // Captures the shared pointer by value, so the callback keeps the key alive even after the
    // signer it came from is gone.
    return [chave = a.chave](const std::string& bytes, TSSLDgst d, bool assina) {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // Large enough for either branch: the longest signature of the key plus the longest
        // digest. For a 2048-bit RSA key that is 256 + 64 = 320 bytes. Both branches then shrink
        // it to what was written.
        std::string saida(EVP_PKEY_get_size(chave.get()) + EVP_MAX_MD_SIZE, '\0');
        if (!assina) {
            unsigned int n = 0;
            EVP_Digest(bytes.data(), bytes.size(), reinterpret_cast<unsigned char*>(saida.data()), &n, Md(d), nullptr);
            saida.resize(n);
            return saida;
        }
        // Goes in as the room available and comes back as the length of the signature.
        std::size_t n = saida.size();
        // With an RSA key and no further settings OpenSSL uses PKCS#1 v1.5 padding, which is what
        // the rsa-sha1, rsa-sha256 and rsa-sha512 method names stand for.
        EVP_DigestSignInit(ctx.get(), nullptr, Md(d), nullptr, chave.get());
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()), &n,
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        saida.resize(n);
        return saida;
    };
}

enum class Via { XmlSec, LibXml2 };
const char* NomeVia(Via v) { return v == Via::XmlSec ? "xmlsec" : "libxml2"; }

// infElement names the element whose Id becomes the reference. If it has no Id, as Mensagem in
// kReducaoZ, the reference is empty and covers the whole document.
struct Documento {
    std::string xml, docElement, infElement;
};

// The register's daily summary as the road signs it, and a document whose information element
// carries an Id.
const Documento kReducaoZ{
    "<ReducaoZ Versao=\"1.0\"><Mensagem><Estabelecimento><Ie>123</Ie></Estabelecimento>"
    "<DadosReducaoZ><DataReferencia>2026-12-26</DataReferencia></DadosReducaoZ></Mensagem></ReducaoZ>",
    "ReducaoZ", "Mensagem"};
const Documento kComId{
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe3519\" versao=\"4.00\"><ide>"
    "<cUF>35</cUF></ide></infNFe></NFe>",
    "NFe", "infNFe"};

std::string Assinar(Via via, const Documento& d, const Assinante& a, TSSLDgst dgst) {
    if (via == Via::XmlSec) {
        void* ctx = nullptr;
        // The key material is handed over through a callback instead of as a value.
        auto chave = [&] { return TChaveAssinatura{a.pfx, a.senha, dgst, a.derBase64}; };
        std::string r = AssinarComXmlSec(d.xml, d.docElement, d.infElement, "", "", "", "", chave, ctx);
        // The signer must leave no context behind: the pointer has to be null again when the call
        // returns.
        EXPECT_EQ(ctx, nullptr);
        return r;
    }
    // This way needs no PKCS#12 content; digests and the RSA signature come from the CalcDe
    // callback.
    return AssinarComLibXml2(d.xml, d.docElement, d.infElement, "", "", "", "", dgst, a.derBase64, CalcDe(a));
}

// Trust defaults to the test authority. An empty arquivoCA means the system's store, not "trust
// nothing".
bool Verificar(Via via, const std::string& xml, const std::string& infElement, std::string& msg,
    const std::string& arquivoCA = Certificados().ca) {
    msg.clear();
    if (via == Via::XmlSec) return VerificarComXmlSec(xml, msg, infElement, "", "", "", arquivoCA);
    // The callback holds the company's key whoever signed the document under test.
    return VerificarComLibXml2(xml, msg, infElement, "", "", "", arquivoCA, CalcDe(Empresa()));
}

class AssinaturaXml : public ::testing::Test {
protected:
    // Runs once before the suite's first test, because the tests call the xmlsec functions
    // directly, without a facade to start the engine for them.
    static void SetUpTestSuite() { IniciarXmlSec("openssl"); }
};

TEST_F(AssinaturaXml, EachSignerIsVerifiedByBoth)
{
    struct Caso {
        const Documento* doc;
        TSSLDgst dgst;
        const char* uri;
        const char* metodo;
        const char* digest;
    };
    // The URI follows from the document: Mensagem has no Id and gives "", while infNFe has NFe3519
    // and gives "#NFe3519".
    const Caso casos[] = {
        {&kReducaoZ, dgstSHA1, "", "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
        {&kReducaoZ, dgstSHA256, "", "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
            "http://www.w3.org/2001/04/xmlenc#sha256"},
        {&kComId, dgstSHA1, "#NFe3519", "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
        {&kComId, dgstSHA256, "#NFe3519", "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
            "http://www.w3.org/2001/04/xmlenc#sha256"},
    };
    // Four cases, two signers and two verifiers make sixteen verifications, so a fault shared by
    // one library's signer and verifier cannot hide.
    for (const Caso& c : casos)
        for (Via assina : {Via::XmlSec, Via::LibXml2}) {
            SCOPED_TRACE(std::string(NomeVia(assina)) + " " + c.doc->docElement + " " + std::to_string(c.dgst));
            const std::string xml = Assinar(assina, *c.doc, Empresa(), c.dgst);
            EXPECT_NE(xml.find("<Reference URI=\"" + std::string(c.uri) + "\">"), std::string::npos) << xml;
            EXPECT_NE(xml.find("<SignatureMethod Algorithm=\"" + std::string(c.metodo) + "\""), std::string::npos);
            EXPECT_NE(xml.find("<DigestMethod Algorithm=\"" + std::string(c.digest) + "\""), std::string::npos);
            EXPECT_NE(xml.find("<X509Certificate>" + Empresa().derBase64 + "</X509Certificate>"), std::string::npos);
            // The signature closes the document element, and nothing of the work is left behind.
            const std::string fim = "</Signature></" + c.doc->docElement + ">";
            // rfind gives the last occurrence, so equality with this position means the text ends
            // there. A Signature placed anywhere else would fail.
            EXPECT_EQ(xml.rfind(fim), xml.size() - fim.size()) << xml;
            EXPECT_EQ(xml.find_first_of("\r\n"), std::string::npos);
            EXPECT_EQ(xml.find("DOCTYPE"), std::string::npos);
            EXPECT_EQ(xml.find("<?xml"), std::string::npos);
            EXPECT_EQ(DigestDoXMLAssinado(xml), c.dgst == dgstSHA1 ? dgstSHA1 : c.dgst);
            for (Via verifica : {Via::XmlSec, Via::LibXml2}) {
                std::string msg;
                EXPECT_TRUE(Verificar(verifica, xml, c.doc->infElement, msg)) << NomeVia(verifica) << ": " << msg;
                EXPECT_EQ(msg, "");
            }
        }
}

TEST_F(AssinaturaXml, AlteredContentOrSignatureFails)
{
    for (Via assina : {Via::XmlSec, Via::LibXml2}) {
        const std::string xml = Assinar(assina, kReducaoZ, Empresa(), dgstSHA1);
        std::string alterado = xml;
        // "123" first occurs in the Ie element. The replacement has the same length and leaves the
        // XML well formed, so the digest is the one thing that no longer fits.
        alterado.replace(alterado.find("123"), 3, "124");
        std::string msg;
        EXPECT_FALSE(Verificar(Via::XmlSec, alterado, "Mensagem", msg));
        EXPECT_EQ(msg, "Erro: Assinatura é inválida");
        EXPECT_FALSE(Verificar(Via::LibXml2, alterado, "Mensagem", msg));
        // The libxml2 way names the reference that failed; here the URI is empty, hence the empty
        // quotes. The xmlsec way gives one general message.
        EXPECT_EQ(msg, "DigestValue não confere. Conteúdo de \"\" foi alterado");

        // A signature value of the right length that another key made.
        std::string outraAssinatura = xml;
        // 16 is the length of "<SignatureValue>", so this is the position of the first Base64
        // character.
        auto ini = outraAssinatura.find("<SignatureValue>") + 16;
        // Swapping A and B guarantees a change whatever the character was. The signed content is
        // untouched, so its digest still matches and the signature value itself must be what
        // fails.
        outraAssinatura[ini] = outraAssinatura[ini] == 'A' ? 'B' : 'A';
        for (Via verifica : {Via::XmlSec, Via::LibXml2}) {
            EXPECT_FALSE(Verificar(verifica, outraAssinatura, "Mensagem", msg)) << NomeVia(verifica);
            EXPECT_EQ(msg, "Erro: Assinatura é inválida") << NomeVia(verifica);
        }
    }
}

TEST_F(AssinaturaXml, CarriedCertificateMustBeTrusted)
{
    for (Via assina : {Via::XmlSec, Via::LibXml2}) {
        // Well signed with a self-made key: the signature is sound, the certificate vouched by no one.
        const std::string estranho = Assinar(assina, kComId, Estranho(), dgstSHA256);
        const std::string daEmpresa = Assinar(assina, kComId, Empresa(), dgstSHA256);
        for (Via verifica : {Via::XmlSec, Via::LibXml2}) {
            SCOPED_TRACE(std::string(NomeVia(assina)) + " -> " + NomeVia(verifica));
            std::string msg;
            // The message tells this apart from a bad signature: the altered documents of the
            // previous test get a different one.
            EXPECT_FALSE(Verificar(verifica, estranho, "infNFe", msg));
            EXPECT_EQ(msg, "Erro: Certificado da Assinatura não é confiável");
            // The test authority is in no system store.
            EXPECT_FALSE(Verificar(verifica, daEmpresa, "infNFe", msg, ""));
            EXPECT_EQ(msg, "Erro: Certificado da Assinatura não é confiável");
            // A document without any certificate.
            std::string semCertificado = daEmpresa;
            // 17 is the length of "<X509Certificate>"; what follows up to the closing tag is
            // removed and the element stays, empty.
            auto ini = semCertificado.find("<X509Certificate>") + 17;
            semCertificado.erase(ini, semCertificado.find("</X509Certificate>") - ini);
            // KeyInfo is outside what the signature covers, so removing the certificate does not
            // alter the digest; the refusal comes from having no certificate to trust.
            EXPECT_FALSE(Verificar(verifica, semCertificado, "infNFe", msg));
            EXPECT_EQ(msg, "Erro: Certificado da Assinatura não é confiável");
        }
    }
}

// The system's store while a test runs: the file OpenSSL reads it from, restored afterwards.
class LojaDoSistema {
public:
    explicit LojaDoSistema(const std::string& arquivo) {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        // The environment belongs to the whole process, so no other thread should be using it
        // while this object lives.
        if (const char* v = std::getenv("SSL_CERT_FILE")) anterior_ = v;
        ::setenv("SSL_CERT_FILE", arquivo.c_str(), 1);
    }
    ~LojaDoSistema() {
        // Runs when the test leaves its scope, also after a failed ASSERT.
        if (anterior_) ::setenv("SSL_CERT_FILE", anterior_->c_str(), 1);
        else ::unsetenv("SSL_CERT_FILE");
    }

private:
    // Empty when the variable was not set, which is different from set to an empty string: the
    // first is undone with unsetenv, the second with setenv.
    std::optional<std::string> anterior_;
};

TEST_F(AssinaturaXml, TrustIsTheGivenCAAloneAndASigningCertificate)
{
    const auto& c = Certificados();
    // The test authority stands in the system's store, as a public TLS authority would.
    LojaDoSistema loja(c.ca);
    struct Caso {
        const char* nome;
        std::string pfx, arquivoCA;
        bool aceito;
    };
    // The third row is the heart of the test: the system's store would accept this certificate,
    // but a given CA replaces the store and does not add to it. The TLS rows are refused with
    // either source of trust, so it is the certificate's usages that decide there.
    const Caso casos[] = {
        {"signing certificate, its CA given", c.empresaPfx, c.ca, true},
        {"signing certificate, system store", c.empresaPfx, "", true},
        {"CA given: the system store is not consulted", c.empresaPfx, c.caEstranha, false},
        {"TLS server's usages only", c.servidorTlsPfx, c.ca, false},
        {"TLS server's usages only, system store", c.servidorTlsPfx, "", false},
        {"no signing key usage", c.semUsoAssinaturaPfx, c.ca, false},
    };
    for (const Caso& caso : casos) {
        // Signing itself works with these certificates, even those not meant for it; the refusal
        // belongs to verification.
        const std::string xml = Assinar(Via::XmlSec, kComId, DoPkcs12(LerArquivo(caso.pfx), c.senhaPfx), dgstSHA256);
        for (Via verifica : {Via::XmlSec, Via::LibXml2}) {
            SCOPED_TRACE(std::string(caso.nome) + ", " + NomeVia(verifica));
            std::string msg;
            EXPECT_EQ(Verificar(verifica, xml, "infNFe", msg, caso.arquivoCA), caso.aceito) << msg;
            EXPECT_EQ(msg, caso.aceito ? "" : "Erro: Certificado da Assinatura não é confiável");
        }
    }
}

TEST_F(AssinaturaXml, DeclarationIsKeptOnlyWhenItIsUtf8)
{
    struct Caso {
        std::string entrada;
        std::string inicio; // how the signed text begins
    };
    const std::string corpo = "<R><infR Id=\"A1\"><v>ç</v></infR></R>";
    // Covers no declaration, UTF-8 in upper and lower case, and another encoding. The last one is
    // dropped, as the signed text is UTF-8 and the declaration would be wrong.
    const Caso casos[] = {
        {corpo, "<R>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R>"},
        // libxml2 writes the declaration its own way; the facade puts the caller's back.
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>" + corpo,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><R>"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + corpo, "<R>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        const std::string xml = Assinar(Via::XmlSec, {c.entrada, "R", "infR"}, Empresa(), dgstSHA1);
        EXPECT_EQ(xml.substr(0, c.inicio.size()), c.inicio) << xml;
        // The input bytes are UTF-8 even where the declaration says ISO-8859-1. Had the
        // declaration been believed, "ç" would have been read as two characters and written back
        // differently.
        EXPECT_NE(xml.find("<v>ç</v>"), std::string::npos);
        EXPECT_NE(xml.find("URI=\"#A1\""), std::string::npos);
        std::string msg;
        EXPECT_TRUE(Verificar(Via::XmlSec, xml, "infR", msg)) << msg;
        EXPECT_TRUE(Verificar(Via::LibXml2, xml, "infR", msg)) << msg;
    }
}

TEST_F(AssinaturaXml, TemplateAlreadyInPlaceIsSignedThere)
{
    // The template asks for SHA-256 while the key below asks for SHA-1, so the result shows which
    // of the two wins.
    const std::string comModelo =
        InserirTemplateAssinatura(kComId.xml, true, "", "", kComId.docElement, dgstSHA256);
    // The signature starts exactly where the closing tag used to be, so it was inserted as the
    // last child of the document element.
    EXPECT_EQ(comModelo.find("<Signature "), kComId.xml.find("</NFe>"));
    void* ctx = nullptr;
    // The back end's digest is SHA-1: the template's own SHA-256 methods are what get used.
    auto chave = [] { return TChaveAssinatura{Empresa().pfx, Empresa().senha, dgstSHA1, Empresa().derBase64}; };
    const std::string xml = AssinarComXmlSec(comModelo, "NFe", "infNFe", "", "", "", "", chave, ctx);
    EXPECT_EQ(fiscal::XMLTemAssinatura(xml), true);
    // The first and the last occurrence coincide when there is a single Signature.
    EXPECT_EQ(xml.find("<Signature "), xml.rfind("<Signature ")) << "a second template was added";
    EXPECT_EQ(DigestDoXMLAssinado(xml), dgstSHA256);
    std::string msg;
    EXPECT_TRUE(Verificar(Via::XmlSec, xml, "infNFe", msg)) << msg;
    EXPECT_TRUE(Verificar(Via::LibXml2, xml, "infNFe", msg)) << msg;
}

TEST_F(AssinaturaXml, SigningFailuresRaise)
{
    const Assinante& e = Empresa();
    struct Caso {
        std::string xml, docElement, pfx, senha;
        const char* erro;
    };
    // The failures come from different stages: a wrong password, no key content, a document
    // element that is not there, XML cut short, and an Id without quotes.
    const Caso casos[] = {
        {kReducaoZ.xml, "ReducaoZ", e.pfx, "errada", "Erro: Falha ao ler a Chave Privada de DadosPFX"},
        {kReducaoZ.xml, "ReducaoZ", "", e.senha, "Erro: Falha ao ler DadosPFX"},
        {kReducaoZ.xml, "Outro", e.pfx, e.senha, "Nenhum elemento encontrado"},
        {"<ReducaoZ><Mensagem>", "ReducaoZ", e.pfx, e.senha, "Erro: Falha ao interpretar o XML \"xmlParseDoc\""},
        {"<R Id=x></R>", "R", e.pfx, e.senha, "Não encontrei inicio do URI: aspas inicial"},
    };
    for (const Caso& c : casos) {
        void* ctx = nullptr;
        auto chave = [&] { return TChaveAssinatura{c.pfx, c.senha, dgstSHA1, e.derBase64}; };
        EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] {
            AssinarComXmlSec(c.xml, c.docElement, "Mensagem", "", "", "", "", chave, ctx);
        }), c.erro);
        // The context must be null after a failure too, so the cleanup has to run on the way out
        // of the exception.
        EXPECT_EQ(ctx, nullptr);
    }
}

TEST_F(AssinaturaXml, OutsideEntitiesAreNeverRead)
{
    // A document that would pull a local file into what gets signed: the reference stays a
    // reference, which the canonical form refuses, so nothing is signed.
    const Documento d{"<!DOCTYPE R [<!ENTITY f SYSTEM \"file:///etc/hostname\">]><R><infR>&f;</infR></R>", "R", ""};
    // The two ways fail at different points and with different texts; what counts is that neither
    // returns a signed document.
    const std::pair<Via, std::string> casos[] = {
        {Via::XmlSec, "Erro -1: Falha ao assinar o Documento\r\n"},
        {Via::LibXml2, "Erro ao aplicar transformação C14N"},
    };
    for (const auto& [via, erro] : casos) {
        const std::string msg = Falha<EZuBlocoXDFeException>([&] { Assinar(via, d, Empresa(), dgstSHA1); });
        // Compares the beginning alone, as details may follow it.
        EXPECT_EQ(msg.substr(0, erro.size()), erro) << NomeVia(via) << ": " << msg;
    }
}

TEST(AssinaturaXmlTexto, ExtrairURI)
{
    struct Caso {
        const char* xml;
        const char* docElement;
        const char* idAttr;
        const char* uri;
    };
    // An empty element name searches from the start of the text, and an empty attribute name means
    // Id. The search begins at the named element, so the Id="antes" on the outer NFe is not picked
    // up for infNFe. A missing element or attribute gives an empty URI, not an error.
    const Caso casos[] = {
        {"<NFe><infNFe Id=\"NFe1\"/></NFe>", "infNFe", "", "NFe1"},
        {"<NFe><infNFe Id=\"NFe1\"/></NFe>", "", "", "NFe1"},
        {"<e><inf chave=\"K9\" Id=\"x\"/></e>", "inf", "chave", "K9"},
        {"<NFe><infNFe versao=\"4\"/></NFe>", "infNFe", "", ""},
        {"<NFe Id=\"antes\"><infNFe/></NFe>", "infNFe", "", ""},
        {"<NFe><infNFe Id=\"NFe1\"/></NFe>", "Evento", "", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(ExtrairURI(c.xml, c.docElement, c.idAttr), c.uri) << c.xml;
    // An Id that is present but badly quoted does raise. Returning an empty URI instead would
    // change what gets signed to the whole document.
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([] { ExtrairURI("<a Id=b>", "a", ""); }),
        "Não encontrei inicio do URI: aspas inicial");
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([] { ExtrairURI("<a Id=\"b>", "a", ""); }),
        "Não encontrei inicio do URI: aspas final");
}

TEST(AssinaturaXmlTexto, TemplateIsExact)
{
    // Compared byte for byte. The extra attribute text brings its own leading blank, and the id
    // gets its "#" here.
    EXPECT_EQ(MontarTemplateAssinatura("ID1", true, " Id=\"S1\"", dgstSHA1),
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
        "<Reference URI=\"#ID1\"><Transforms>"
        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
        "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
        "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>");
    // An empty id gives an empty URI without "#", and false leaves KeyInfo without X509Data.
    const std::string sha512 = MontarTemplateAssinatura("", false, "", dgstSHA512);
    EXPECT_NE(sha512.find("<Reference URI=\"\">"), std::string::npos);
    EXPECT_NE(sha512.find("xmldsig-more#rsa-sha512"), std::string::npos);
    EXPECT_NE(sha512.find("xmlenc#sha512"), std::string::npos);
    EXPECT_NE(sha512.find("<KeyInfo></KeyInfo>"), std::string::npos);

    // The template is placed before the closing tag, which a self-closed element does not have.
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([] { InserirTemplateAssinatura("<a/>", true, "", "", "a", dgstSHA1); }),
        "Não encontrei final do elemento: </a>");
}

TEST(AssinaturaXmlTexto, AjustarXMLAssinado)
{
    struct Caso {
        const char* entrada;
        const char* saida;
    };
    // In the first case the two certificates "CA" and "OLD" become the single "NOVO", and "AB C",
    // a line break and "D" become "ABCD".
    const Caso casos[] = {
        // Certificates the library wrote give way to the one certificate; blanks and breaks go.
        {"<a>\r\n<SignatureValue>AB C\nD</SignatureValue><KeyInfo><X509Data>\n<X509Certificate>CA</X509Certificate>"
         "<X509Certificate>OLD</X509Certificate></X509Data></KeyInfo></a>",
            "<a><SignatureValue>ABCD</SignatureValue><KeyInfo><X509Data><X509Certificate>NOVO</X509Certificate>"
            "</X509Data></KeyInfo></a>"},
        // Without X509Data the key information receives one.
        {"<a><SignatureValue>X</SignatureValue><KeyInfo><KeyValue/></KeyInfo></a>",
            "<a><SignatureValue>X</SignatureValue><KeyInfo><X509Data><X509Certificate>NOVO</X509Certificate>"
            "</X509Data></KeyInfo></a>"},
        // A declaration other than UTF-8 goes, a UTF-8 one stays.
        {"<?xml version=\"1.0\"?>\n<a/>", "<a/>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"},
    };
    for (const Caso& c : casos) EXPECT_EQ(AjustarXMLAssinado(c.entrada, "NOVO"), c.saida);
}

TEST(AssinaturaXmlTexto, DigestDoXMLAssinado)
{
    struct Caso {
        const char* algoritmo;
        TSSLDgst digest;
    };
    // The name after "#" is compared without regard to case, as the RSA-SHA512 row shows.
    const Caso casos[] = {
        {"http://www.w3.org/2000/09/xmldsig#rsa-sha1", dgstSHA1},
        {"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", dgstSHA256},
        {"http://www.w3.org/2001/04/xmldsig-more#RSA-SHA512", dgstSHA512},
    };
    // Uses the ds: prefix and Algorithm as the sole attribute, so the lookup cannot depend on an
    // unprefixed element name.
    auto xml = [](const std::string& alg) { return "<S><ds:SignatureMethod Algorithm=\"" + alg + "\"/></S>"; };
    for (const Caso& c : casos) EXPECT_EQ(DigestDoXMLAssinado(xml(c.algoritmo)), c.digest) << c.algoritmo;
    // A known namespace with an unknown algorithm is reported by name. An unknown namespace, or no
    // SignatureMethod at all, gives the more general message below.
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { DigestDoXMLAssinado(xml("http://www.w3.org/2000/09/xmldsig#dsa-sha1")); }),
        "Digest Algorithm, \"dsa-sha1\" não suportado");
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { DigestDoXMLAssinado(xml("urn:outro#rsa-sha1")); }),
        "Não foi possivel recuperar o \"Digest Algorithm\" do XML");
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([] { DigestDoXMLAssinado("<a/>"); }),
        "Não foi possivel recuperar o \"Digest Algorithm\" do XML");
}

// The fixture's Arquivo writes a file into the test's folder and returns its path, which schema
// validation needs.
class ValidacaoSchema : public fiscalteste::ComPasta {};

TEST_F(ValidacaoSchema, ValidInvalidAndBrokenSchemas)
{
    const std::string xsd = Arquivo("r.xsd",
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
        "<xs:element name=\"R\"><xs:complexType><xs:sequence>"
        "<xs:element name=\"n\" type=\"xs:positiveInteger\"/>"
        "</xs:sequence><xs:attribute name=\"Id\" type=\"xs:ID\"/></xs:complexType></xs:element></xs:schema>");
    // Not well formed, since the root element is not closed. The next one is well formed but
    // refers to a type that does not exist, so the two fail at different stages of loading.
    const std::string quebrado = Arquivo("quebrado.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
    const std::string semSentido = Arquivo("invalido.xsd",
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"R\" type=\"nada\"/></xs:schema>");
    struct Caso {
        std::string xml, schema;
        bool valido;
        std::string msgXmlSec, msgLibXml2; // a trailing "*" matches any rest
    };
    const Caso casos[] = {
        {"<R Id=\"a\"><n>3</n></R>", xsd, true, "", ""},
        {"<R><n>0</n></R>", xsd, false, "1824 - Element 'n': '0' is not a valid value*", "1824 - Element 'n': *"},
        {"<R><m>3</m></R>", xsd, false, "1871 - Element 'm': This element is not expected*", "1871 - *"},
        {"<R><n>3", xsd, false, "Erro: unable to parse", "Erro: unable to parse"},
        {"<R><n>3</n></R>", quebrado, false, "Erro: Schema não pode ser carregado ou está corrompido",
            "Erro: Schema inválido"},
        {"<R><n>3</n></R>", semSentido, false, "Error: the schema itself is not valid", "Erro: Schema inválido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.xml + " " + c.schema);
        // The same validation runs with two sets of texts; the verdict must agree and the messages
        // may differ.
        for (bool xmlsec : {true, false}) {
            std::string msg = "anterior";
            EXPECT_EQ(ValidarComSchema(c.xml, c.schema, msg, xmlsec ? TextosSchemaXmlSec : TextosSchemaLibXml2), c.valido);
            std::string esperado = xmlsec ? c.msgXmlSec : c.msgLibXml2;
            // On success the message is not compared here; the facade test further down checks
            // that it ends up empty.
            if (c.valido) continue; // MsgErro is the facade's to empty
            if (!esperado.empty() && esperado.back() == '*') {
                // Drops the "*" and compares just that many characters, so the rest of the
                // library's message may vary.
                esperado.pop_back();
                EXPECT_EQ(msg.substr(0, esperado.size()), esperado) << msg;
            } else {
                EXPECT_EQ(msg, esperado);
            }
        }
    }
}

TEST(AssinaturaXmlMotor, WindowsEngineFallsBackToOpenSsl)
{
    // The engine is shared by the whole process, so this test has to leave it running with
    // OpenSSL, as it does at the end.
    FinalizarXmlSec();
    EXPECT_EQ(MotorXmlSec(), "");
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([] { IniciarXmlSec("mscrypto"); }),
        "Falha ao carregar biblioteca de Criptografia do XMLSec [mscrypto]");
    EXPECT_EQ(MotorXmlSec(), ""); // a failed start leaves it stopped: the next use tries again
    IniciarXmlSecPara(cryWinCrypt);
    EXPECT_EQ(MotorXmlSec(), "openssl");
    // The same call raised while the engine was stopped; once one is running, the requested name
    // is not looked at.
    IniciarXmlSec("mscrypto"); // started: nothing happens
    EXPECT_EQ(MotorXmlSec(), "openssl");
}

// ---- Through the facade -------------------------------------------------------------------------

// A facade as a fiscal component sets it up: OpenSSL crypto, the company's PKCS#12 content, the
// test authority trusted, and the given signer.
std::unique_ptr<TDFeSSL> Facade(TSSLXmlSignLib xs, TSSLDgst dgst = dgstSHA1) {
    // Comes before SetSSLXmlSignLib, which selects one of the signers registered here.
    RegistrarXmlSignLinux();
    auto ssl = std::make_unique<TDFeSSL>();
    ssl->SetSSLCryptLib(cryOpenSSL);
    ssl->SetSSLXmlSignLib(xs);
    // Takes the PKCS#12 content itself; ArquivoCA below takes the path of a file.
    ssl->SetDadosPFX(Empresa().pfx);
    ssl->SetSenha(Empresa().senha);
    ssl->ArquivoCA = Certificados().ca;
    ssl->SSLDgst = dgst;
    return ssl;
}

TEST(AssinaturaXmlFacade, RoadSigningVerifiedByTheOtherSigner)
{
    const std::string declaracao = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    // Each signer is checked by the other one, in both directions.
    const std::pair<TSSLXmlSignLib, TSSLXmlSignLib> pares[] = {{xsXmlSec, xsLibXml2}, {xsLibXml2, xsXmlSec}};
    for (const auto& [assina, verifica] : pares) {
        auto a = Facade(assina);
        auto v = Facade(verifica);
        EXPECT_STREQ(a->SSLXmlSignClass().ClassName(),
            assina == xsXmlSec ? "TDFeSSLXmlSignXmlSec" : "TDFeSSLXmlSignLibXml2");
        const std::string xml = a->Assinar(declaracao + kReducaoZ.xml, "ReducaoZ", "Mensagem");
        SCOPED_TRACE(xml);
        // Setting up the facade gave it content and password; the certificate counts as loaded
        // after signing.
        EXPECT_TRUE(a->CertificadoLido());
        // The 10 is the length of "<ReducaoZ ". The declaration keeps the caller's lower-case
        // "utf-8".
        EXPECT_EQ(xml.substr(0, declaracao.size() + 10), declaracao + "<ReducaoZ ");
        EXPECT_EQ(xml.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(xml.find("DOCTYPE"), std::string::npos);
        EXPECT_NE(xml.find("<Reference URI=\"\">"), std::string::npos);
        EXPECT_NE(xml.find("</Mensagem><Signature xmlns="), std::string::npos);
        // The closing tags take 12 + 11 = 23 characters.
        EXPECT_EQ(xml.substr(xml.size() - 23), "</Signature></ReducaoZ>");
        // Starts with old text to prove that a successful check empties it.
        std::string msg = "anterior";
        EXPECT_TRUE(v->VerificarAssinatura(xml, msg, "Mensagem")) << msg;
        EXPECT_EQ(msg, "");
        // The verifier's own certificate plays no part: a facade with none verifies as well.
        TDFeSSL semCertificado;
        semCertificado.SetSSLCryptLib(cryOpenSSL);
        semCertificado.SetSSLXmlSignLib(verifica);
        semCertificado.ArquivoCA = Certificados().ca;
        EXPECT_TRUE(semCertificado.VerificarAssinatura(xml, msg, "Mensagem")) << msg;
        EXPECT_FALSE(semCertificado.CertificadoLido());
    }
}

class AssinaturaXmlFacadeSchema : public fiscalteste::ComPasta {};

TEST_F(AssinaturaXmlFacadeSchema, SchemaThroughTheFacade)
{
    const std::string xsd = Arquivo("m.xsd",
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"m\" type=\"xs:date\"/></xs:schema>");
    for (TSSLXmlSignLib xs : {xsXmlSec, xsLibXml2}) {
        auto ssl = Facade(xs);
        std::string msg = "anterior";
        // xs:date takes the year first, so 2026-12-26 passes and 26/12/2026 fails.
        EXPECT_TRUE(ssl->Validar("<m>2026-12-26</m>", xsd, msg));
        EXPECT_EQ(msg, "");
        EXPECT_FALSE(ssl->Validar("<m>26/12/2026</m>", xsd, msg));
        EXPECT_EQ(msg.substr(0, 7), "1824 - ") << msg;
        EXPECT_FALSE(ssl->CertificadoLido()); // validating needs no certificate
    }
}

TEST(AssinaturaXmlFacade, EightFacadesSignAtOnceOnEightThreads)
{
    constexpr int kThreads = 8;
    std::vector<std::string> assinados(kThreads);
    // Not vector<bool>: its elements share memory, and threads writing neighbouring ones would
    // race. Separate ints, like the separate strings, can be written at the same time.
    std::vector<int> confere(kThreads, 0);
    std::vector<std::string> msgs(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            // The parity of i picks the signer and i % 4 the digest: 0 is xmlsec with SHA-1, 1
            // libxml2 with SHA-1, 2 xmlsec with SHA-256, 3 libxml2 with SHA-256. 4 to 7 repeat
            // this, so each combination runs twice.
            auto a = Facade(i % 2 ? xsLibXml2 : xsXmlSec, i % 4 < 2 ? dgstSHA1 : dgstSHA256);
            auto v = Facade(i % 2 ? xsXmlSec : xsLibXml2);
            const std::string n = std::to_string(i);
            // Each thread signs its own Id, so a result mixed up between threads shows in the URI
            // checked below.
            assinados[i] = a->Assinar("<R><infR Id=\"N" + n + "\"><n>" + n + "</n></infR></R>", "R", "infR");
            confere[i] = v->VerificarAssinatura(assinados[i], msgs[i], "infR");
        });
    // The results may be read only after the join, which also keeps the assertions on the main
    // thread.
    for (auto& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(confere[i], 1) << i << ": " << msgs[i];
        EXPECT_NE(assinados[i].find("URI=\"#N" + std::to_string(i) + "\""), std::string::npos);
    }
}

// A fiscal component with a real facade, as far as its configuration needs one.
class DonoComFacade : public TZuComponent, public IDFeDono {
public:
    TDFeSSL ssl;
    ISSLEspelho* SSL() override { return &ssl; }
    std::string GetNomeModeloDFe() override { return "BlocoX"; }
};

class DonoSemFacade : public TZuComponent, public IDFeDono {
public:
    ISSLEspelho* SSL() override { return nullptr; }
    std::string GetNomeModeloDFe() override { return "BlocoX"; }
};

TEST(AssinaturaXmlFacade, WindowsOnlyChoicesAreRefusedAndNothingChanges)
{
    // The configuration makes the signers known to the facade it mirrors into.
    DonoComFacade dono;
    // Declared after the owner it points to, so it is destroyed first.
    TConfiguracoes conf(&dono);
    auto& g = conf.Geral();
    // One choice sets three: the checks below expect cryOpenSSL, httpOpenSSL and xsXmlSec after
    // it.
    g.SetSSLLib(libOpenSSL);
    EXPECT_STREQ(dono.ssl.SSLXmlSignClass().ClassName(), "TDFeSSLXmlSignXmlSec");
    const auto aberto = [](const std::string& nome) {
        return "\"" + nome + "\" não suportado nesta plataforma (somente Windows)";
    };
    struct Caso {
        std::string nome;
        // peloFacade is empty for the lib... rows, as that combined choice is made through the
        // configuration.
        std::function<void()> pelaConfiguracao, peloFacade;
    };
    const Caso casos[] = {
        {"cryCapicom", [&] { g.SetSSLCryptLib(cryCapicom); }, [&] { dono.ssl.SetSSLCryptLib(cryCapicom); }},
        {"cryWinCrypt", [&] { g.SetSSLCryptLib(cryWinCrypt); }, [&] { dono.ssl.SetSSLCryptLib(cryWinCrypt); }},
        {"httpWinINet", [&] { g.SetSSLHttpLib(httpWinINet); }, [&] { dono.ssl.SetSSLHttpLib(httpWinINet); }},
        {"httpWinHttp", [&] { g.SetSSLHttpLib(httpWinHttp); }, [&] { dono.ssl.SetSSLHttpLib(httpWinHttp); }},
        {"httpIndy", [&] { g.SetSSLHttpLib(httpIndy); }, [&] { dono.ssl.SetSSLHttpLib(httpIndy); }},
        {"xsMsXml", [&] { g.SetSSLXmlSignLib(xsMsXml); }, [&] { dono.ssl.SetSSLXmlSignLib(xsMsXml); }},
        {"xsMsXmlCapicom", [&] { g.SetSSLXmlSignLib(xsMsXmlCapicom); },
            [&] { dono.ssl.SetSSLXmlSignLib(xsMsXmlCapicom); }},
        {"libCapicom", [&] { g.SetSSLLib(libCapicom); }, nullptr},
        {"libCapicomDelphiSoap", [&] { g.SetSSLLib(libCapicomDelphiSoap); }, nullptr},
        {"libWinCrypt", [&] { g.SetSSLLib(libWinCrypt); }, nullptr},
    };
    // Addresses taken before the refusals; finding the same ones afterwards shows that no back end
    // was torn down and rebuilt.
    auto* cripto = &dono.ssl.SSLCryptClass();
    auto* http = &dono.ssl.SSLHttpClass();
    auto* xml = &dono.ssl.SSLXmlSignClass();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Falha<EZuBlocoXDFeException>(c.pelaConfiguracao), aberto(c.nome));
        if (c.peloFacade) {
            EXPECT_EQ(Falha<EZuBlocoXDFeException>(c.peloFacade), aberto(c.nome));
        }
        // Checked after each refusal, so a setter that stored the value before raising would be
        // caught at its own row.
        EXPECT_EQ(g.SSLLib(), libOpenSSL);
        EXPECT_EQ(g.SSLCryptLib(), cryOpenSSL);
        EXPECT_EQ(g.SSLHttpLib(), httpOpenSSL);
        EXPECT_EQ(g.SSLXmlSignLib(), xsXmlSec);
        EXPECT_EQ(dono.ssl.SSLCryptLib(), cryOpenSSL);
        EXPECT_EQ(dono.ssl.SSLHttpLib(), httpOpenSSL);
        EXPECT_EQ(dono.ssl.SSLXmlSignLib(), xsXmlSec);
        // The back ends in use are the same objects.
        EXPECT_EQ(&dono.ssl.SSLCryptClass(), cripto);
        EXPECT_EQ(&dono.ssl.SSLHttpClass(), http);
        EXPECT_EQ(&dono.ssl.SSLXmlSignClass(), xml);
    }
    // Without any facade the configuration refuses just the same.
    DonoSemFacade semFacade;
    TConfiguracoes sozinha(&semFacade);
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([&] { sozinha.Geral().SetSSLLib(libWinCrypt); }), aberto("libWinCrypt"));
    // Nothing was chosen before the refusal, so both settings must still be at their none values,
    // including the crypto library that libWinCrypt would have set.
    EXPECT_EQ(sozinha.Geral().SSLLib(), libNone);
    EXPECT_EQ(sozinha.Geral().SSLCryptLib(), cryNone);
    EXPECT_EQ(Falha<EZuBlocoXDFeException>([] { RecusarSomenteWindows(cryWinCrypt); }), aberto("cryWinCrypt"));
    // The remaining values must pass without raising, the none values included, so that a setting
    // can still be cleared.
    for (TSSLCryptLib v : {cryNone, cryOpenSSL}) EXPECT_NO_THROW(RecusarSomenteWindows(v));
    for (TSSLHttpLib v : {httpNone, httpOpenSSL}) EXPECT_NO_THROW(RecusarSomenteWindows(v));
    for (TSSLXmlSignLib v : {xsNone, xsXmlSec, xsLibXml2}) EXPECT_NO_THROW(RecusarSomenteWindows(v));
    for (TSSLLib v : {libNone, libOpenSSL, libCustom}) EXPECT_NO_THROW(RecusarSomenteWindows(v));
}

} // namespace
