/*
 * Signs XML documents, verifies their signatures and validates XML against a schema. Two routes do
 * the signature work: one hands the tree to xmlsec, the other canonicalises with libxml2 and takes
 * hashes and the private-key operation from a callback. Both share the signature template, the
 * search for the Signature element and the certificate check that precedes verification. Signing
 * takes the reference URI from the text, places the template in the tree and returns adjusted
 * text. The xmlsec route expects IniciarXmlSec to have run; its started state is process-wide and
 * guarded by one lock, whereas the libxml2 route starts its own library.
 */
#include "fiscal/ZuBlocoX.DFeXmlDSig.h"

#include "fiscal/ZuBlocoXUtil.Strings.h"
#include "fiscal/ZuBlocoXUtil.XMLHTML.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/StrUtils.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace fiscal {

namespace {

const char* const kNsDSig = "http://www.w3.org/2000/09/xmldsig#";
const char* const kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::mutex gInicio;
// Empty means xmlsec is not running. The name is set after the last start step succeeds, so it
// doubles as the started flag.
std::string gMotor; // guarded by gInicio

// Turns ds:Signature into Signature. Tree searches compare local names, since libxml2 keeps the
// prefix apart from the node name.
std::string SemPrefixo(const std::string& nome) {
    auto p = nome.find(':');
    return p == std::string::npos ? nome : nome.substr(p + 1);
}

// Maps null to an empty string, because building a std::string from a null pointer is undefined.
std::string Nome(const xmlChar* nome) { return nome ? reinterpret_cast<const char*>(nome) : ""; }

const xmlChar* ComoXmlChar(const char* texto) { return reinterpret_cast<const xmlChar*>(texto); }

// libxml2's own start is not safe to race: once per process, before any parsing.
void IniciarLibXml2() {
    // Concurrent first callers wait inside call_once until the start has finished.
    static std::once_flag uma;
    std::call_once(uma, [] { xmlInitParser(); });
}

// Silences libxml2's default printing of errors for the contexts that take a handler: failures are
// reported through MsgErro and the last-error record.
void SemImpressao(void*, xmlErrorPtr) {}

} // namespace

namespace {
namespace xmldoc {

// Gives null for text that is not well formed, as no recovery option is set. The caller owns the
// returned tree.
xmlDocPtr Ler(const std::string& xml) {
    // No XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_DTDATTR: entities stay references and no
    // outside DTD is read; the internal subset still declares the ID attributes.
    return xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

// Depth-first and in document order, starting with the node itself: in A(C(B1), B2) a search for B
// finds B1, although B2 lies nearer the root. Namespaces are ignored.
xmlNodePtr PrimeiroNaArvore(xmlNodePtr n, const std::string& local) {
    if (!n || n->type != XML_ELEMENT_NODE) return nullptr;
    if (Nome(n->name) == local) return n;
    for (xmlNodePtr f = n->children; f; f = f->next)
        if (xmlNodePtr achado = PrimeiroNaArvore(f, local)) return achado;
    return nullptr;
}

xmlNodePtr PrimeiroElemento(xmlNodePtr raiz, const std::string& nome) {
    return PrimeiroNaArvore(raiz, SemPrefixo(nome));
}

xmlNodePtr LocalizarAssinatura(xmlDocPtr doc, const std::string& infElement, const std::string& SignatureNode,
    const std::string& SelectionNamespaces) {
    const std::string nome = SignatureNode.empty() ? Nome(xmlSecNodeSignature) : SemPrefixo(SignatureNode);
    std::string ns = Nome(xmlSecDSigNs);
    if (!SelectionNamespaces.empty()) {
        std::string dentro = TextoEntre(SelectionNamespaces, "\"", "\"", false);
        if (!rtl::StartsStr(ns, dentro)) ns = ns + " " + dentro;
    }
    // A node without a namespace does not match, even if its name is right; the ns test also
    // protects the href access.
    auto confere = [&](xmlNodePtr n) {
        return n && n->type == XML_ELEMENT_NODE && Nome(n->name) == nome && n->ns && Nome(n->ns->href) == ns;
    };
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    if (!raiz) return nullptr;
    xmlNodePtr info = infElement.empty() ? nullptr : PrimeiroElemento(raiz, infElement);
    // With the signed element found, the signature must be one of its later siblings. The scan
    // runs backwards from the parent's last child, so the last of several signatures wins.
    if (info) {
        if (info->parent && info->parent->type == XML_ELEMENT_NODE) {
            for (xmlNodePtr n = info->parent->last; n && n != info; n = n->prev)
                if (confere(n)) return n;
        }
        for (xmlNodePtr n = info->next; n; n = n->next)
            if (confere(n)) return n;
        // There is no fallback to the root here: once infElement exists, a signature placed
        // elsewhere counts as absent.
        return nullptr;
    }
    // Without a signed element, the root's very last child node must be the signature. A text node
    // after it, even a blank one, means no match.
    return confere(raiz->last) ? raiz->last : nullptr;
}

namespace {
// Travels through xmlC14NExecute as user data. A null alvo selects the whole document and a null
// excluido leaves nothing out.
struct Recorte {
    xmlNodePtr alvo;
    xmlNodePtr excluido;
};

// A node counts as inside itself, so the target element and the excluded element are covered along
// with their contents.
bool Dentro(xmlNodePtr n, xmlNodePtr ancestral) {
    for (; n; n = n->parent)
        if (n == ancestral) return true;
    return false;
}

// Called for each node the canonicaliser meets; 1 keeps it and 0 drops it. With alvo set to the
// signed element, its attributes and text climb to it and stay, while siblings reach the root
// without meeting it and go.
int Visivel(void* dados, xmlNodePtr no, xmlNodePtr pai) {
    auto* r = static_cast<Recorte*>(dados);
    // Namespace nodes come with the element that carries them as the parent.
    xmlNodePtr n = (no && no->type != XML_NAMESPACE_DECL) ? no : pai;
    if (!n) return 1;
    // Namespaces are judged by the element being written, so declarations inherited from outside
    // alvo still appear on it, as inclusive canonicalisation requires.
    if (r->alvo && !Dentro(n, r->alvo)) return 0;
    if (r->excluido && Dentro(n, r->excluido)) return 0;
    return 1;
}

// libxml2 takes the return value as the number of bytes accepted, so anything below n would signal
// a short write.
int Acrescentar(void* destino, const char* bytes, int n) {
    static_cast<std::string*>(destino)->append(bytes, static_cast<std::size_t>(n));
    return n;
}
} // namespace

// Writes the inclusive C14N 1.0 form, without comments, of alvo minus excluido. Signer and
// verifier must select the same nodes here, as one differing byte changes the digest.
bool Canonizar(xmlDocPtr doc, xmlNodePtr alvo, xmlNodePtr excluido, std::string& saida) {
    saida.clear();
    Recorte recorte{alvo, excluido};
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(Acrescentar, nullptr, &saida, nullptr);
    if (!buffer) return false;
    int r = xmlC14NExecute(doc, Visivel, &recorte, XML_C14N_1_0, nullptr, 0, buffer);
    // Closing flushes what is still buffered, so saida is complete only after it. The close comes
    // first in the expression so that it runs even when canonicalisation has failed.
    return xmlOutputBufferClose(buffer) >= 0 && r >= 0;
}

// Returns an empty string when the dump yields no buffer. The buffer belongs to libxml2's
// allocator and therefore goes back through xmlFree.
std::string Texto(xmlDocPtr doc) {
    xmlChar* buffer = nullptr;
    int tamanho = 0;
    xmlDocDumpMemoryEnc(doc, &buffer, &tamanho, "UTF-8");
    std::string texto = buffer ? std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(tamanho)) : "";
    xmlFree(buffer);
    return texto;
}

void Liberar(xmlDocPtr doc) {
    if (doc) xmlFreeDoc(doc);
}

} // namespace xmldoc
} // namespace

// ---- xmlsec start and stop ---------------------------------------------------------------------

void IniciarXmlSec(const std::string& motor) {
    // Held for the whole start, so two threads cannot initialise xmlsec at once. A later call
    // returns without comparing engines, even if it names another one.
    std::lock_guard<std::mutex> trava(gInicio);
    if (!gMotor.empty()) return;
    IniciarLibXml2();
    if (xmlSecInit() < 0) throw EZuBlocoXDFeException("Falha ao inicializar Biblioteca XMLSec.");
    if (xmlSecCheckVersionExt(1, 2, 20, xmlSecCheckVersionABICompatible) != 1) {
        xmlSecShutdown();
        throw EZuBlocoXDFeException("Essa versão da Biblioteca XMLSec não é compatível com o Zu.");
    }
    // The OpenSSL engine is linked in; no other engine can be loaded on this platform.
    if (motor != "openssl") {
        xmlSecShutdown();
        throw EZuBlocoXDFeException("Falha ao carregar biblioteca de Criptografia do XMLSec [" + motor + "]");
    }
    if (xmlSecCryptoAppInit(nullptr) < 0) {
        xmlSecShutdown();
        throw EZuBlocoXDFeException("Falha ao inicializar a Biblioteca de Criptografia do XMLSec [" + motor + "]");
    }
    // Each failure undoes the steps already done, in reverse order, and leaves gMotor empty so
    // that a later call can try again.
    if (xmlSecCryptoInit() < 0) {
        xmlSecCryptoAppShutdown();
        xmlSecShutdown();
        throw EZuBlocoXDFeException("Falha ao inicializar a Biblioteca de Criptografia do XMLSec [" + motor + "]");
    }
    gMotor = motor;
    // Stops xmlsec when the program ends, before OpenSSL's own clean-up (registered earlier, so run later).
    static const bool registrado = (std::atexit([] { FinalizarXmlSec(); }), true);
    (void)registrado;
}

// Stops the layers in the reverse order of their start and does nothing when xmlsec is not
// running, so the exit handler can follow an explicit stop. Running signatures are not tracked
// here: the caller must make sure none is in progress.
void FinalizarXmlSec() {
    std::lock_guard<std::mutex> trava(gInicio);
    if (gMotor.empty()) return;
    xmlSecCryptoShutdown();
    xmlSecCryptoAppShutdown();
    xmlSecShutdown();
    gMotor.clear();
}

std::string MotorXmlSec() {
    std::lock_guard<std::mutex> trava(gInicio);
    return gMotor;
}


// ---- Shared helpers -----------------------------------------------------------------------------

std::string DoctypeIdAttr(const std::string& infElement, const std::string& IdAttr) {
    // For infNFe and Id this declares the attribute Id of infNFe as an XML ID. Without that,
    // xmlsec could not resolve a reference such as #N35 to its element. The name test need not
    // match the root, because the parser does not validate.
    std::string t = "<!DOCTYPE test [<!ATTLIST &infElement& &IdAttribute& ID #IMPLIED>]>";
    t = rtl::StringReplace(t, "&infElement&", infElement, {});
    return rtl::StringReplace(t, "&IdAttribute&", IdAttr, {});
}

// An XML declaration must stay at the very start, so the DOCTYPE goes right behind it, or to the
// front when there is none.
std::string InserirDoctype(const std::string& xml, const std::string& doctype) {
    auto p = xml.find("?>");
    if (p == std::string::npos) return doctype + xml;
    return xml.substr(0, p + 2) + doctype + xml.substr(p + 2);
}

namespace {

// Whether the certificate is meant to sign documents: it must declare a key usage that signs
// (digitalSignature or nonRepudiation), and an extended key usage, when it has one, must allow
// more than a TLS server: e-mail protection or client authentication (which ICP-Brasil
// certificates carry), document signing, or any purpose.
bool UsoDeAssinatura(X509* cert) {
    const std::uint32_t flags = X509_get_extension_flags(cert);
    // The presence flag has to be tested as well: OpenSSL reports all usage bits set when the
    // extension is absent, which would pass the mask.
    if (!(flags & EXFLAG_KUSAGE) || !(X509_get_key_usage(cert) & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)))
        return false;
    // Without an extended key usage there is no further restriction, and the key usage alone
    // decides.
    if (!(flags & EXFLAG_XKUSAGE)) return true;
    if (X509_get_extended_key_usage(cert) & (XKU_SMIME | XKU_SSL_CLIENT | XKU_ANYEKU)) return true;
    // Document signing has no bit among the flags tested above, so the extension is decoded and
    // its object identifiers are compared one by one. If decoding fails, the loop is skipped and
    // the certificate refused.
    std::unique_ptr<EXTENDED_KEY_USAGE, decltype(&EXTENDED_KEY_USAGE_free)> usos(
        static_cast<EXTENDED_KEY_USAGE*>(X509_get_ext_d2i(cert, NID_ext_key_usage, nullptr, nullptr)),
        EXTENDED_KEY_USAGE_free);
    static const std::unique_ptr<ASN1_OBJECT, decltype(&ASN1_OBJECT_free)> documento(
        OBJ_txt2obj("1.3.6.1.5.5.7.3.36", 1), ASN1_OBJECT_free); // id-kp-documentSigning
    for (int i = 0; usos && documento && i < sk_ASN1_OBJECT_num(usos.get()); ++i)
        if (OBJ_cmp(sk_ASN1_OBJECT_value(usos.get(), i), documento.get()) == 0) return true;
    return false;
}

} // namespace

// Needs a decodable certificate, a signing usage and a chain that verifies. Empty or malformed DER
// gives a null certificate and so false, which lets callers pass the decoded text without testing
// it first.
bool CertificadoConfiavel(const std::string& der, const std::string& arquivoCA) {
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())), X509_free);
    if (!cert || !UsoDeAssinatura(cert.get())) return false;
    // A given CA file is the whole trust: the system's store holds every public TLS authority,
    // whose server certificates must not sign fiscal documents.
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> loja(X509_STORE_new(), X509_STORE_free);
    if (!loja) return false;
    if (arquivoCA.empty() ? X509_STORE_set_default_paths(loja.get()) != 1
                          : X509_STORE_load_file(loja.get(), arquivoCA.c_str()) != 1)
        return false;
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    // No extra certificates are handed over, so any intermediate authority has to be in the store
    // along with the root.
    if (!ctx || X509_STORE_CTX_init(ctx.get(), loja.get(), cert.get(), nullptr) != 1) return false;
    // Checks the validity dates too, against the current time: a certificate that has expired
    // since signing is refused.
    return X509_verify_cert(ctx.get()) == 1;
}

// The entries are matched by position to the fields of TTextosSchema, so reordering either side
// would mix up the messages.
const TTextosSchema TextosSchemaXmlSec = {
    "Erro: Schema não pode ser carregado ou está corrompido",
    "Erro: unable to create a parser context for the schema",
    "Error: the schema itself is not valid",
    "Error: unable to create a validation context for the schema",
};

// Runs as one chain in which each step needs the previous one; the first failure sets MsgErro and
// skips the rest. On success MsgErro keeps whatever it held, so the return value is what tells the
// outcome.
bool ValidarComSchema(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro,
    const TTextosSchema& textos) {
    IniciarLibXml2();
    xmlDocPtr doc = xmldoc::Ler(ConteudoXML);
    xmlDocPtr docSchema = nullptr;
    xmlSchemaParserCtxtPtr ctxParser = nullptr;
    xmlSchemaPtr schema = nullptr;
    xmlSchemaValidCtxtPtr ctxValidacao = nullptr;
    bool valido = false;
    if (!doc || !xmlDocGetRootElement(doc)) {
        MsgErro = "Erro: unable to parse";
    } else if (!(docSchema = xmlReadFile(ArqSchema.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOERROR | XML_PARSE_NOWARNING))) {
        MsgErro = textos.SchemaIlegivel;
    } else if (!(ctxParser = xmlSchemaNewDocParserCtxt(docSchema))) {
        MsgErro = textos.ContextoSchema;
    } else {
        xmlSchemaSetParserStructuredErrors(ctxParser, SemImpressao, nullptr);
        if (!(schema = xmlSchemaParse(ctxParser))) {
            MsgErro = textos.SchemaInvalido;
        } else if (!(ctxValidacao = xmlSchemaNewValidCtxt(schema))) {
            MsgErro = textos.ContextoValidacao;
        } else {
            xmlSchemaSetValidStructuredErrors(ctxValidacao, SemImpressao, nullptr);
            // Clears errors left by earlier parsing, so the record read below belongs to this
            // validation.
            xmlResetLastError();
            // Zero means valid. A positive result is a validation error and a negative one an
            // internal failure; both count as invalid.
            if (xmlSchemaValidateDoc(ctxValidacao, doc) == 0) {
                valido = true;
            } else if (xmlErrorPtr erro = xmlGetLastError()) {
                // Code 1871, for example, gives "1871 - " followed by the message, without the
                // line break libxml2 puts at its end.
                MsgErro = std::to_string(erro->code) + " - " + rtl::TrimRight(Nome(ComoXmlChar(erro->message)));
            } else {
                MsgErro.clear();
            }
        }
    }
    // All pointers start as null, so this single exit frees just what was created, dependants
    // first: the validation context before its schema, and the schema document after the parser
    // context, which does not own it.
    if (ctxValidacao) xmlSchemaFreeValidCtxt(ctxValidacao);
    if (schema) xmlSchemaFree(schema);
    if (ctxParser) xmlSchemaFreeParserCtxt(ctxParser);
    if (docSchema) xmlFreeDoc(docSchema);
    if (doc) xmlFreeDoc(doc);
    return valido;
}



const TTextosSchema TextosSchemaLibXml2 = {
    "Erro: Schema inválido",
    "Erro: Não foi possivel criar um contexto para o Schema",
    "Erro: Schema inválido",
    "Error: não foi possivel criar um contexto de validação para o Schema",
};

void IniciarXmlSecPara(TSSLCryptLib lib) {
    // A quick exit without holding the lock across the start; IniciarXmlSec repeats the test under
    // its lock, so a race here does no harm.
    if (!MotorXmlSec().empty()) return;
    const std::string motor = (lib == cryCapicom || lib == cryWinCrypt) ? "mscrypto" : "openssl";
    try {
        IniciarXmlSec(motor);
    } catch (const EZuBlocoXDFeException& e) {
        // The fallback depends on wording: the engine refusal names mscrypto in its message,
        // whereas a failed library start or version check does not and is passed on. Changing
        // those texts changes which errors lead to OpenSSL.
        if (e.Message().find("mscrypto") == std::string::npos) throw;
        IniciarXmlSec("openssl");
    }
}

// ---- Text helpers ---------------------------------------------------------------------------------

namespace {
const char* const kC14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
const char* const kNsDSigMore = "http://www.w3.org/2001/04/xmldsig-more#";
const char* const kNsXmlEnc = "http://www.w3.org/2001/04/xmlenc#";

std::string Vazio(const std::string& elemento, const std::string& algoritmo) {
    return "<" + elemento + " Algorithm=\"" + algoritmo + "\" />";
}

// A blank name becomes Id; any other name is returned as given, not trimmed.
std::string IdOuPadrao(const std::string& IdAttr) { return rtl::Trim(IdAttr).empty() ? "Id" : IdAttr; }
} // namespace

// The digest and signature values stay empty for the signing routes to fill. IdSignature is pasted
// straight after the namespace attribute, so it must bring its own leading space and be a complete
// attribute, such as Id="S1".
std::string MontarTemplateAssinatura(const std::string& URI, bool ComX509Data, const std::string& IdSignature,
    TSSLDgst Digest) {
    std::string metodo, digest;
    if (Digest == dgstSHA256) {
        // The standards spread these identifiers: RSA with SHA-2 lives in the xmldsig-more
        // namespace, the SHA-2 digests in xmlenc, and both SHA-1 names in the base namespace.
        metodo = std::string(kNsDSigMore) + "rsa-sha256";
        digest = std::string(kNsXmlEnc) + "sha256";
    } else if (Digest == dgstSHA512) {
        metodo = std::string(kNsDSigMore) + "rsa-sha512";
        digest = std::string(kNsXmlEnc) + "sha512";
    } else {
        // Any digest value other than the two above ends up as SHA-1, the same default that Md
        // uses.
        metodo = std::string(kNsDSig) + "rsa-sha1";
        digest = std::string(kNsDSig) + "sha1";
    }
    std::string t = "<Signature xmlns=\"" + std::string(kNsDSig) + "\"" + IdSignature + ">";
    t += "<SignedInfo>" + Vazio("CanonicalizationMethod", kC14N) + Vazio("SignatureMethod", metodo);
    // A URI of N35 becomes #N35; an empty one stays empty, which in XML signatures refers to the
    // whole document.
    t += "<Reference URI=\"" + (URI.empty() ? std::string() : "#" + URI) + "\">";
    t += "<Transforms>" + Vazio("Transform", std::string(kNsDSig) + "enveloped-signature") +
         Vazio("Transform", kC14N) + "</Transforms>";
    t += Vazio("DigestMethod", digest);
    t += "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo>";
    if (ComX509Data) t += "<X509Data><X509Certificate></X509Certificate></X509Data>";
    return t + "</KeyInfo></Signature>";
}

// Searches the text, not a tree. With docElement NFe and a later Id="N35" it returns N35. A
// missing element or attribute gives an empty string, hence a whole-document reference, while an
// attribute without its double quotes raises an error.
std::string ExtrairURI(const std::string& xml, const std::string& docElement, const std::string& IdAttr) {
    const std::string id = IdOuPadrao(IdAttr);
    std::size_t inicio = 0;
    if (!docElement.empty()) {
        inicio = xml.find("<" + docElement);
        if (inicio == std::string::npos) return "";
    }
    std::size_t atributo = xml.find(id + "=", inicio);
    if (atributo == std::string::npos) return "";
    // Two characters past the start of the attribute name is still before the opening quote, for
    // the default Id as for longer names.
    std::size_t aspas1 = xml.find('"', atributo + 2);
    if (aspas1 == std::string::npos) throw EZuBlocoXDFeException("Não encontrei inicio do URI: aspas inicial");
    std::size_t aspas2 = xml.find('"', aspas1 + 1);
    if (aspas2 == std::string::npos) throw EZuBlocoXDFeException("Não encontrei inicio do URI: aspas final");
    return xml.substr(aspas1 + 1, aspas2 - aspas1 - 1);
}

bool XMLTemAssinatura(const std::string& xml) {
    return rtl::LowerCase(xml).find("<signature") != std::string::npos;
}

// Tidies the text after signing. The edits to SignatureValue and KeyInfo do not disturb the
// signature, since both lie outside SignedInfo and the signature itself is left out of the
// digested content.
std::string AjustarXMLAssinado(const std::string& xml, const std::string& certificadoBase64) {
    std::string t = xml;
    if (!DeclaracaoEhUTF8(t)) t = SemDeclaracaoXML(t, false);
    std::erase_if(t, [](char c) { return c == '\n' || c == '\r'; });

    // Replaces what lies between the first opening tag after de and the last closing tag of the
    // text. Two X509Certificate elements inside one X509Data thus shrink to the single one
    // supplied. If the pair is missing or reversed, the text stays as it was and the result is
    // false.
    auto trocarConteudo = [&](std::size_t de, const std::string& abre, const std::string& fecha,
                              const std::string& conteudo) {
        std::size_t a = t.find(abre, de);
        std::size_t f = t.rfind(fecha);
        if (a == std::string::npos || f == std::string::npos || f < a + abre.size()) return false;
        t.replace(a + abre.size(), f - a - abre.size(), conteudo);
        return true;
    };
    std::size_t valor = t.rfind("<SignatureValue>");
    if (valor != std::string::npos && !certificadoBase64.empty()) {
        const std::string cert = "<X509Certificate>" + certificadoBase64 + "</X509Certificate>";
        // Without an X509Data element, one is created as the sole content of KeyInfo.
        if (!trocarConteudo(valor, "<X509Data>", "</X509Data>", cert))
            trocarConteudo(valor, "<KeyInfo>", "</KeyInfo>", "<X509Data>" + cert + "</X509Data>");
    }
    valor = t.rfind("<SignatureValue>");
    if (valor != std::string::npos) {
        // If KeyInfo is missing, the stretch to clean runs to the end of the text.
        std::size_t fim = t.find("</KeyInfo>", valor);
        if (fim == std::string::npos) fim = t.size();
        std::string trecho = t.substr(valor, fim - valor);
        // The values here are base64, in which blanks carry no meaning.
        std::erase_if(trecho, [](char c) { return c == ' ' || c == '\t'; });
        t.replace(valor, fim - valor, trecho);
    }
    return t;
}

std::string InserirTemplateAssinatura(const std::string& xml, bool ComX509Data, const std::string& IdAttr,
    const std::string& IdSignature, const std::string& docElement, TSSLDgst Digest) {
    // The URI is read from the original text, before the insertion adds further attributes to it.
    const std::string uri = ExtrairURI(xml, docElement, IdAttr);
    const std::string fecha = "</" + docElement + ">";
    // The last closing tag is used, so the signature becomes the final child of the outer element
    // when elements of that name are nested.
    std::size_t p = xml.rfind(fecha);
    if (p == std::string::npos) throw EZuBlocoXDFeException("Não encontrei final do elemento: " + fecha);
    return xml.substr(0, p) + MontarTemplateAssinatura(uri, ComX509Data, IdSignature, Digest) + xml.substr(p);
}

// Reads the algorithm from the first SignatureMethod: a value ending in #rsa-sha256 in the
// xmldsig-more namespace gives dgstSHA256. VerificarComLibXml2 uses the result for the reference
// digest as well, so both must belong to the same hash family.
TSSLDgst DigestDoXMLAssinado(const std::string& xml) {
    std::string algoritmo;
    std::size_t metodo = xml.find("SignatureMethod");
    if (metodo != std::string::npos) {
        std::size_t fimTag = xml.find('>', metodo);
        std::string tag = xml.substr(metodo, fimTag == std::string::npos ? std::string::npos : fimTag - metodo);
        std::string valor = TextoEntre(tag, "Algorithm=\"", "\"", false);
        for (const char* ns : {kNsDSig, kNsDSigMore})
            if (algoritmo.empty() && rtl::StartsStr(ns, valor)) algoritmo = rtl::LowerCase(valor.substr(std::strlen(ns)));
    }
    // Reached when the element is missing and also when its algorithm lies in neither of the two
    // namespaces.
    if (algoritmo.empty()) throw EZuBlocoXDFeException("Não foi possivel recuperar o \"Digest Algorithm\" do XML");
    if (algoritmo == "rsa-sha1") return dgstSHA1;
    if (algoritmo == "rsa-sha256") return dgstSHA256;
    if (algoritmo == "rsa-sha512") return dgstSHA512;
    throw EZuBlocoXDFeException("Digest Algorithm, \"" + algoritmo + "\" não suportado");
}

// ---- Signing and verifying with xmlsec --------------------------------------------------------------

namespace {

// Only the document itself may be referenced: no file, no network.
constexpr xmlSecTransformUriType kUrisPermitidas = xmlSecTransformUriTypeEmpty | xmlSecTransformUriTypeSameDocument;

using DocPtr = std::unique_ptr<xmlDoc, decltype(&xmldoc::Liberar)>;

// The template parsed apart, its Signature element added as the last child of alvo.
xmlNodePtr AcrescentarTemplate(xmlDocPtr doc, xmlNodePtr alvo, const std::string& modelo) {
    // The wrapper gives the parser a single root, and the copy is made for doc because nodes must
    // belong to the tree that holds them. The result is null when the template does not parse, for
    // example because of a malformed IdSignature.
    DocPtr temp(xmldoc::Ler("<temp>" + modelo + "</temp>"), xmldoc::Liberar);
    xmlNodePtr copia = temp ? xmlDocCopyNode(xmlDocGetRootElement(temp.get()), doc, 1) : nullptr;
    if (!copia || !copia->children) {
        if (copia) xmlFreeNode(copia);
        return nullptr;
    }
    xmlNodePtr filhos = copia->children;
    // The children are detached from the copied wrapper before it is freed, or xmlFreeNode would
    // free them with it. xmlAddChildList then sets their new parent and takes ownership.
    for (xmlNodePtr f = filhos; f; f = f->next) f->parent = nullptr;
    copia->children = copia->last = nullptr;
    xmlFreeNode(copia);
    xmlAddChildList(alvo, filhos);
    return filhos;
}

// Replaces a declaration that is not UTF-8, or adds a missing one, and reports this in posta so
// the signer can take it out again. The bytes are not converted, so the text must already be
// UTF-8.
std::string SemDeclaracaoPosta(const std::string& xml, bool& posta) {
    posta = !DeclaracaoEhUTF8(xml);
    if (!posta) return xml;
    std::string t = xml;
    auto ini = t.find("<?");
    auto fim = ini == std::string::npos ? std::string::npos : t.find("?>", ini);
    if (fim != std::string::npos) t.erase(ini, fim + 2 - ini);
    return kDeclaracaoUTF8 + t;
}

} // namespace

// Destroying the context also frees the key attached to it. The slot is set to null, so a second
// call has no effect.
void DestruirContextoXmlSec(void*& ctx) {
    if (ctx) xmlSecDSigCtxDestroy(static_cast<xmlSecDSigCtxPtr>(ctx));
    ctx = nullptr;
}

// Signs in the tree and then repairs the text. lugarCtx is the caller's slot for the context: one
// left from before is destroyed, and the slot is null again when the function ends after that
// point, by return or by exception.
std::string AssinarComXmlSec(const std::string& ConteudoXML, const std::string& docElement,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& IdSignature, const std::string& IdAttr, const std::function<TChaveAssinatura()>& chave,
    void*& lugarCtx) {
    const std::string idAttr = IdOuPadrao(IdAttr);
    bool declaracaoPosta = false;
    std::string xml = SemDeclaracaoPosta(ConteudoXML, declaracaoPosta);
    const std::string doctype = infElement.empty() ? "" : DoctypeIdAttr(infElement, idAttr);
    if (!doctype.empty()) xml = InserirDoctype(xml, doctype);
    // The DOCTYPE added above has no equals sign after the attribute name, so the search cannot
    // mistake it for the attribute.
    const std::string uri = ExtrairURI(xml, docElement, idAttr);

    DocPtr doc(xmldoc::Ler(xml), xmldoc::Liberar);
    if (!doc) throw EZuBlocoXDFeException("Erro: Falha ao interpretar o XML \"xmlParseDoc\"");

    DestruirContextoXmlSec(lugarCtx);
    // The key is requested once the document has parsed, so a malformed document does not bring
    // the private key into memory.
    TChaveAssinatura dados = chave();
    // Runs on every way out, including the throws below: it wipes the password and the PFX bytes
    // and destroys the context. Being declared after dados and doc, it is destroyed first, while
    // both still exist.
    struct Limpeza {
        TChaveAssinatura& dados;
        void*& ctx;
        ~Limpeza() {
            OPENSSL_cleanse(dados.Senha.data(), dados.Senha.size());
            OPENSSL_cleanse(dados.PFX.data(), dados.PFX.size());
            DestruirContextoXmlSec(ctx);
        }
    } limpeza{dados, lugarCtx};
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    if (!ctx) throw EZuBlocoXDFeException("Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\"");
    // Stored at once, so limpeza frees the context whatever fails next.
    lugarCtx = ctx;
    ctx->enabledReferenceUris = kUrisPermitidas;
    if (dados.PFX.empty()) throw EZuBlocoXDFeException("Erro: Falha ao ler DadosPFX");
    ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(dados.PFX.data()),
        static_cast<xmlSecSize>(dados.PFX.size()), xmlSecKeyDataFormatPkcs12, dados.Senha.c_str(), nullptr, nullptr);
    if (!ctx->signKey) throw EZuBlocoXDFeException("Erro: Falha ao ler a Chave Privada de DadosPFX");

    xmlNodePtr assinatura = xmldoc::LocalizarAssinatura(doc.get(), infElement, SignatureNode, SelectionNamespaces);
    // An existing Signature element is signed again with the algorithms it names; dados.Digest and
    // IdSignature take effect only when a new template is added.
    if (!assinatura) {
        xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
        xmlNodePtr alvo = docElement.empty() ? raiz : xmldoc::PrimeiroElemento(raiz, docElement);
        if (!alvo) throw EZuBlocoXDFeException("Nenhum elemento encontrado");
        assinatura = AcrescentarTemplate(doc.get(), alvo, MontarTemplateAssinatura(uri, true, IdSignature, dados.Digest));
        if (!assinatura) throw EZuBlocoXDFeException("Nenhum elemento encontrado");
    }
    // Computes the reference digest and the signature and writes both into the tree.
    int r = xmlSecDSigCtxSign(ctx, assinatura);
    if (r < 0) {
        const char* msg = xmlSecErrorsGetMsg(2);
        throw EZuBlocoXDFeException("Erro " + std::to_string(r) + ": Falha ao assinar o Documento\r\n" + (msg ? msg : ""));
    }
    std::string assinado = xmldoc::Texto(doc.get());
    if (declaracaoPosta) assinado = SemDeclaracaoXML(assinado, false);
    assinado = AjustarXMLAssinado(assinado, dados.DERBase64);
    // Has to follow AjustarXMLAssinado: the dump spreads the DOCTYPE over several lines, and only
    // without the breaks does it equal the inserted string. Removing it does not affect the
    // signature, because canonical XML leaves the DOCTYPE out.
    if (!doctype.empty()) assinado = rtl::StringReplace(assinado, doctype, "", {});
    return assinado;
}

namespace {
// The certificate of the document's first X509Certificate element, DER.
std::string CertificadoDoDocumento(const std::string& xml) {
    std::string der;
    // A missing or unreadable certificate is not reported here; CertificadoConfiavel refuses what
    // cannot be decoded.
    rtl::DecodeBase64(ConteudoDaTag(xml, "X509Certificate", false), der);
    return der;
}
} // namespace

// The checks run from the certificate to the signature, and each failure sets its own MsgErro.
// MsgErro is left untouched on success.
bool VerificarComXmlSec(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement,
    const std::string& SignatureNode, const std::string& SelectionNamespaces, const std::string& IdAttr,
    const std::string& arquivoCA) {
    const std::string der = CertificadoDoDocumento(ConteudoXML);
    // The certificate travels with the document: any key would verify unless it chains to a trusted
    // authority and is still valid.
    if (!CertificadoConfiavel(der, arquivoCA)) {
        MsgErro = "Erro: Certificado da Assinatura não é confiável";
        return false;
    }
    std::string xml = ConteudoXML;
    // The same ID declaration as in signing, needed to resolve the reference. It need not be
    // removed, as this copy of the text is discarded.
    if (!infElement.empty()) xml = InserirDoctype(xml, DoctypeIdAttr(infElement, IdOuPadrao(IdAttr)));

    std::unique_ptr<xmlSecKeysMngr, decltype(&xmlSecKeysMngrDestroy)> gerente(xmlSecKeysMngrCreate(), xmlSecKeysMngrDestroy);
    if (!gerente) {
        MsgErro = "Erro: Falha ao criar Gerenciador de Chaves \"xmlSecKeysMngrCreate\"";
        return false;
    }
    if (xmlSecCryptoAppDefaultKeysMngrInit(gerente.get()) < 0) {
        MsgErro = "Erro: Falha ao inicializar o Gerenciador de Chaves \"xmlSecCryptoAppDefaultKeysMngrInit\"";
        return false;
    }
    const auto* bytes = reinterpret_cast<const xmlSecByte*>(der.data());
    const auto tamanho = static_cast<xmlSecSize>(der.size());
    // The certificate can be loaded as trusted because its chain has been checked above.
    if (xmlSecCryptoAppKeysMngrCertLoadMemory(gerente.get(), bytes, tamanho, xmlSecKeyDataFormatDer,
            xmlSecKeyDataTypeTrusted) < 0) {
        MsgErro = "Erro: Falha ao ler informação do Certificado no Gerenciador de Chaves";
        return false;
    }
    DocPtr doc(xmldoc::Ler(xml), xmldoc::Liberar);
    if (!doc || !xmlDocGetRootElement(doc.get())) {
        MsgErro = "Erro: Falha ao interpretar o XML \"xmlParseDoc\"";
        return false;
    }
    xmlNodePtr assinatura = xmldoc::LocalizarAssinatura(doc.get(), infElement, SignatureNode, SelectionNamespaces);
    // The search accepts a caller-supplied name, so the node is checked again to be a real XML
    // signature element.
    if (!assinatura || !xmlSecCheckNodeName(assinatura, xmlSecNodeSignature, xmlSecDSigNs)) {
        MsgErro = "Erro: Falha ao localizar o nó de Assinatura";
        return false;
    }
    std::unique_ptr<xmlSecDSigCtx, decltype(&xmlSecDSigCtxDestroy)> ctx(xmlSecDSigCtxCreate(gerente.get()), xmlSecDSigCtxDestroy);
    if (!ctx) {
        MsgErro = "Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\"";
        return false;
    }
    ctx->enabledReferenceUris = kUrisPermitidas;
    // With the key set beforehand, xmlsec does not pick one from KeyInfo, so the key that verifies
    // is the one from the certificate just checked.
    ctx->signKey = xmlSecCryptoAppKeyLoadMemory(bytes, tamanho, xmlSecKeyDataFormatCertDer, nullptr, nullptr, nullptr);
    if (!ctx->signKey) {
        MsgErro = "Erro: Falha ao ler a Chave Publica do Certificado";
        return false;
    }
    // A negative result means the signature could not be processed. A signature that was processed
    // but does not match returns normally and shows only in status, so both tests are needed.
    if (xmlSecDSigCtxVerify(ctx.get(), assinatura) < 0) {
        MsgErro = "Erro: Falha na verificação da Assinatura";
        return false;
    }
    if (ctx->status != xmlSecDSigStatusSucceeded) {
        MsgErro = "Erro: Assinatura é inválida";
        return false;
    }
    return true;
}

// ---- Signing and verifying with libxml2 alone ---------------------------------------------------------

namespace {

// Finds a descendant at any depth, not just a direct child, and raises the caller's message when
// there is none.
xmlNodePtr Filho(xmlNodePtr sob, const char* nome, const char* erro) {
    xmlNodePtr n = xmldoc::PrimeiroElemento(sob, nome);
    if (!n) throw EZuBlocoXDFeException(erro);
    return n;
}

// Clears the node and then appends plain text: xmlNodeSetContent would read an ampersand in the
// value as the start of an entity.
void PorTexto(xmlNodePtr n, const std::string& texto) {
    xmlNodeSetContent(n, nullptr);
    xmlNodeAddContentLen(n, ComoXmlChar(texto.c_str()), static_cast<int>(texto.size()));
}

std::string TextoDe(xmlNodePtr n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string t = Nome(c);
    xmlFree(c);
    return t;
}

// The element whose IdAttr attribute holds the value, depth-first.
xmlNodePtr ElementoComId(xmlNodePtr n, const std::string& idAttr, const std::string& valor) {
    // Compares the attribute itself, so this route needs no DOCTYPE to know which attribute is the
    // ID. Text and comments end the descent.
    if (!n || n->type != XML_ELEMENT_NODE) return nullptr;
    xmlChar* v = xmlGetProp(n, ComoXmlChar(idAttr.c_str()));
    bool achou = v && Nome(v) == valor;
    xmlFree(v);
    if (achou) return n;
    for (xmlNodePtr f = n->children; f; f = f->next)
        if (xmlNodePtr e = ElementoComId(f, idAttr, valor)) return e;
    return nullptr;
}

// The dumped document without the declaration and the line breaks the dump adds around it.
std::string TextoSemDeclaracao(xmlDocPtr doc) {
    std::string t = SemDeclaracaoXML(xmldoc::Texto(doc), false);
    if (!t.empty() && t.front() == '\n') t.erase(0, 1);
    if (!t.empty() && t.back() == '\n') t.pop_back();
    return t;
}

std::string Base64(const std::string& bytes) { return rtl::EncodeBase64(bytes); }

const EVP_MD* Md(TSSLDgst d) {
    switch (d) {
    case dgstSHA256: return EVP_sha256();
    case dgstSHA512: return EVP_sha512();
    default: return EVP_sha1();
    }
}

// RSA PKCS#1 v1.5 check of a signature with the public key of a DER certificate.
bool AssinaturaConfere(const std::string& der, const std::string& dados, const std::string& assinatura, TSSLDgst d) {
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())), X509_free);
    if (!cert) return false;
    // Borrowed from the certificate: it must not be freed and is valid only while cert lives.
    EVP_PKEY* chave = X509_get0_pubkey(cert.get());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!chave || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, Md(d), nullptr, chave) != 1) return false;
    // Only 1 means a match. Zero is a mismatch and negative values are errors, so a test for
    // nonzero would accept failures.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(assinatura.data()), assinatura.size(),
               reinterpret_cast<const unsigned char*>(dados.data()), dados.size()) == 1;
}

} // namespace

// The order of the steps is fixed by the format: digest the content, write DigestValue,
// canonicalise SignedInfo, which now holds that digest, and sign the result. The callback hashes
// when its last argument is false and signs when it is true. The text comes back without an XML
// declaration.
std::string AssinarComLibXml2(const std::string& ConteudoXML, const std::string& docElement,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& IdSignature, const std::string& IdAttr, TSSLDgst Digest, const std::string& DERBase64,
    const TCalcHashBytes& calc) {
    IniciarLibXml2();
    const std::string uri = ExtrairURI(ConteudoXML, docElement, IdOuPadrao(IdAttr));
    DocPtr doc(xmldoc::Ler(ConteudoXML), xmldoc::Liberar);
    if (!doc) throw EZuBlocoXDFeException("Erro ao inicializar a Biblioteca LibXML2");
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    if (!raiz) throw EZuBlocoXDFeException("Erro: Falha ao localizar o nó Raiz");
    // An old signature goes before anything is digested, as it would otherwise count as content in
    // a whole-document reference. xmlFreeNode does not unlink, hence the separate call.
    if (xmlNodePtr antiga = xmldoc::LocalizarAssinatura(doc.get(), infElement, SignatureNode, SelectionNamespaces)) {
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }
    xmlNodePtr referencia = nullptr;
    // The URI comes from the first ID attribute after docElement, the element from infElement;
    // both must point to the same element, or the reference would name one and digest another.
    // With an empty URI, referencia stays null and the whole document is digested.
    if (!uri.empty()) {
        referencia = xmldoc::PrimeiroElemento(raiz, infElement);
        if (!referencia) throw EZuBlocoXDFeException("Erro ao selecionar os elementos do XML.");
    }
    std::string canonico;
    // Nothing has to be excluded, since the new template is not in the tree yet. This matches the
    // verifier, which leaves the signature out.
    if (!xmldoc::Canonizar(doc.get(), referencia, nullptr, canonico))
        throw EZuBlocoXDFeException("Erro ao aplicar transformação C14N");
    const std::string digest = Base64(calc(canonico, Digest, false));

    xmlNodePtr alvo = docElement.empty() ? raiz : xmldoc::PrimeiroElemento(raiz, docElement);
    if (!alvo) throw EZuBlocoXDFeException("Erro ao selecionar os elementos do XML.");
    xmlNodePtr assinatura = AcrescentarTemplate(doc.get(), alvo, MontarTemplateAssinatura(uri, true, IdSignature, Digest));
    if (!assinatura) throw EZuBlocoXDFeException("Erro ao selecionar os elementos do XML.");
    PorTexto(Filho(assinatura, "DigestValue", "Node DigestValue não encontrado"), digest);
    xmlNodePtr signedInfo = Filho(assinatura, "SignedInfo", "Node SignedInfo não encontrado");
    // Canonicalised in its place in the document, so that it picks up the namespaces in scope
    // there, just as a verifier will see it.
    if (!xmldoc::Canonizar(doc.get(), signedInfo, nullptr, canonico))
        throw EZuBlocoXDFeException("Erro ao aplicar transformação C14N");
    PorTexto(Filho(assinatura, "SignatureValue", "Node SignatureValue não encontrado"), Base64(calc(canonico, Digest, true)));
    // KeyInfo is not part of SignedInfo, so it can be filled after signing.
    PorTexto(Filho(assinatura, "X509Certificate", "Node X509Certificate não encontrado"), DERBase64);
    return TextoSemDeclaracao(doc.get());
}

// First compares the digest of the referenced content, then checks the signature over SignedInfo.
// Both are needed: the first ties the content to SignedInfo, the second ties SignedInfo to the
// certificate's key.
bool VerificarComLibXml2(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement,
    const std::string& SignatureNode, const std::string& SelectionNamespaces, const std::string& IdAttr,
    const std::string& arquivoCA, const TCalcHashBytes& calc) {
    IniciarLibXml2();
    const std::string der = CertificadoDoDocumento(ConteudoXML);
    if (!CertificadoConfiavel(der, arquivoCA)) {
        MsgErro = "Erro: Certificado da Assinatura não é confiável";
        return false;
    }
    // Helpers below report by exception; those of the library's own type become MsgErro and a
    // false result.
    try {
        const TSSLDgst digest = DigestDoXMLAssinado(ConteudoXML);
        DocPtr doc(xmldoc::Ler(ConteudoXML), xmldoc::Liberar);
        xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
        if (!raiz) throw EZuBlocoXDFeException("Erro: Falha ao localizar o nó Raiz");
        xmlNodePtr assinatura = xmldoc::LocalizarAssinatura(doc.get(), infElement, SignatureNode, SelectionNamespaces);
        if (!assinatura) throw EZuBlocoXDFeException("Erro: Falha ao localizar o nó de Assinatura");
        xmlNodePtr reference = Filho(assinatura, "Reference", "Erro ao selecionar os elementos do XML.");
        xmlChar* u = xmlGetProp(reference, ComoXmlChar("URI"));
        std::string uri = Nome(u);
        xmlFree(u);
        // Turns #N35 into N35, the value to look for. An empty URI leaves referencia null, which
        // selects the whole document.
        if (!uri.empty() && uri.front() == '#') uri.erase(0, 1);
        xmlNodePtr referencia = nullptr;
        if (!uri.empty()) {
            referencia = ElementoComId(raiz, IdOuPadrao(IdAttr), uri);
            if (!referencia) throw EZuBlocoXDFeException("Erro ao selecionar os elementos do XML.");
        }
        std::string canonico;
        // Leaving out the signature element does the work of the enveloped-signature transform.
        // The Transforms listed in the document are not read; this exclusion and C14N are what is
        // applied.
        if (!xmldoc::Canonizar(doc.get(), referencia, assinatura, canonico))
            throw EZuBlocoXDFeException("Erro ao aplicar transformação C14N");
        const std::string esperado = rtl::Trim(TextoDe(Filho(assinatura, "DigestValue", "Node DigestValue não encontrado")));
        // The comparison is made on base64 text, so DigestValue must have the same form that
        // Base64 produces, apart from blanks around it.
        if (Base64(calc(canonico, digest, false)) != esperado) {
            MsgErro = "DigestValue não confere. Conteúdo de \"" + uri + "\" foi alterado";
            return false;
        }
        xmlNodePtr signedInfo = Filho(assinatura, "SignedInfo", "Node SignedInfo não encontrado");
        if (!xmldoc::Canonizar(doc.get(), signedInfo, nullptr, canonico))
            throw EZuBlocoXDFeException("Erro ao aplicar transformação C14N");
        std::string valor;
        // OpenSSL expects the raw signature bytes, so the base64 text is decoded first.
        rtl::DecodeBase64(TextoDe(Filho(assinatura, "SignatureValue", "Node SignatureValue não encontrado")), valor);
        if (!AssinaturaConfere(der, canonico, valor, digest)) {
            MsgErro = "Erro: Assinatura é inválida";
            return false;
        }
        return true;
    } catch (const EZuBlocoXDFeException& e) {
        MsgErro = e.Message();
        return false;
    }
}

} // namespace fiscal
