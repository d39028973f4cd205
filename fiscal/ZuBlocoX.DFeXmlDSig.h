#pragma once
// Enveloped XML-DSig work shared by the XML-signing back ends: the signature template and the text
// helpers around it, the xmlsec start-up, signing and verifying with xmlsec or with libxml2's
// canonical form alone, the trust check of the certificate a document carries, and schema
// validation. The back ends take what these need (key, password, digest, certificate) from the
// facade; libxml2, xmlsec and OpenSSL stay in the .cpp.
#include "fiscal/ZuBlocoX.DFeSSL.h"

#include <functional>
#include <string>

namespace fiscal {

// ---- Text helpers ---------------------------------------------------------------------------------

// The Signature template: SignedInfo with Canonical XML 1.0, the signature and digest methods of
// the digest (SHA-256 and SHA-512 per RFC 4051 and XML Encryption, anything else SHA-1), one
// Reference ("#" + URI, or empty) with the enveloped-signature and C14N transforms, empty
// DigestValue and SignatureValue, and KeyInfo (with an empty X509Data when asked). IdSignature is
// attribute text put verbatim into the start tag (leading blank included).
std::string MontarTemplateAssinatura(const std::string& URI, bool ComX509Data, const std::string& IdSignature,
    TSSLDgst Digest);
// The value of the IdAttr attribute ("Id" when empty) from the first "<" + docElement on (from the
// start when docElement is empty); "" when there is none.
std::string ExtrairURI(const std::string& xml, const std::string& docElement, const std::string& IdAttr);
// True when the text, in lower case, contains "<signature".
bool XMLTemAssinatura(const std::string& xml);
// The signed text without a declaration that is not UTF-8, without line breaks, with the
// certificate put into X509Data (or KeyInfo) and no blanks from SignatureValue to KeyInfo's end.
std::string AjustarXMLAssinado(const std::string& xml, const std::string& certificadoBase64);
// The template inserted right before the last "</" + docElement + ">".
std::string InserirTemplateAssinatura(const std::string& xml, bool ComX509Data, const std::string& IdAttr,
    const std::string& IdSignature, const std::string& docElement, TSSLDgst Digest);
// The digest of a signed document's SignatureMethod: dgstSHA1, dgstSHA256 or dgstSHA512.
TSSLDgst DigestDoXMLAssinado(const std::string& xml);

// "<!DOCTYPE test [<!ATTLIST infElement IdAttr ID #IMPLIED>]>": declares the attribute an XML ID so
// that a reference to its value resolves.
std::string DoctypeIdAttr(const std::string& infElement, const std::string& IdAttr);
// The text with the DOCTYPE right after its first "?>" (at its start when there is none).
std::string InserirDoctype(const std::string& xml, const std::string& doctype);

// ---- xmlsec ---------------------------------------------------------------------------------------

// Starts libxml2 and xmlsec with the named crypto engine, once per process (thread-safe); a call
// while an engine is started does nothing, a failure leaves xmlsec stopped. Only "openssl" is built
// in: any other engine fails to load ("Falha ao carregar biblioteca de Criptografia do XMLSec [x]").
void IniciarXmlSec(const std::string& motor);
// The engine for a crypto library ("mscrypto" for the Windows ones), falling back to "openssl"
// when that one cannot start.
void IniciarXmlSecPara(TSSLCryptLib lib);
// Stops xmlsec when it was started (program end).
void FinalizarXmlSec();
// The started engine, "" while xmlsec is not started.
std::string MotorXmlSec();

// What signing needs of the facade: the PKCS#12 content and its password, the digest, the
// certificate (DER in base64) for KeyInfo.
struct TChaveAssinatura {
    std::string PFX;
    std::string Senha;
    TSSLDgst Digest = dgstSHA1;
    std::string DERBase64;
};

// The signing of TDFeSSLXmlSignXmlSec. ctx holds the signature context while the signing runs
// (destroyed on the way out).
std::string AssinarComXmlSec(const std::string& ConteudoXML, const std::string& docElement,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& IdSignature, const std::string& IdAttr, const std::function<TChaveAssinatura()>& chave,
    void*& ctx);
void DestruirContextoXmlSec(void*& ctx);
// The verifying of TDFeSSLXmlSignXmlSec; arquivoCA as for CertificadoConfiavel.
bool VerificarComXmlSec(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement,
    const std::string& SignatureNode, const std::string& SelectionNamespaces, const std::string& IdAttr,
    const std::string& arquivoCA);

// ---- libxml2 alone --------------------------------------------------------------------------------

// The facade's crypto back end: the raw digest of the bytes, or with assina the raw signature.
using TCalcHashBytes = std::function<std::string(const std::string& bytes, TSSLDgst Digest, bool assina)>;

std::string AssinarComLibXml2(const std::string& ConteudoXML, const std::string& docElement,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& IdSignature, const std::string& IdAttr, TSSLDgst Digest, const std::string& DERBase64,
    const TCalcHashBytes& calc);
bool VerificarComLibXml2(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement,
    const std::string& SignatureNode, const std::string& SelectionNamespaces, const std::string& IdAttr,
    const std::string& arquivoCA, const TCalcHashBytes& calc);

// ---- Trust and schema -----------------------------------------------------------------------------

// Whether a certificate (DER) may have signed a document: it declares a signing key usage, is within
// its validity and chains to a trusted authority: those of the PEM file arquivoCA when given (and
// then only those), else the system's store.
bool CertificadoConfiavel(const std::string& der, const std::string& arquivoCA);

// Messages of a schema validation (the two signers word them differently).
struct TTextosSchema {
    std::string SchemaIlegivel;
    std::string ContextoSchema;
    std::string SchemaInvalido;
    std::string ContextoValidacao;
};
extern const TTextosSchema TextosSchemaXmlSec;
extern const TTextosSchema TextosSchemaLibXml2;
// Validates the document against the schema file; False with the libxml2 error ("code - message")
// in MsgErro when it breaks it.
bool ValidarComSchema(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro,
    const TTextosSchema& textos);

} // namespace fiscal
