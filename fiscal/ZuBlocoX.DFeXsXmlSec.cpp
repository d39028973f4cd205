/*
 * Runs signing, verifying and schema validation over the shared xmlsec functions, and registers
 * the makers of both signing back ends. Each of the three operations first makes sure an engine is
 * started for the facade's crypto library, a step that does nothing once one is running. Signing
 * passes FdsigCtx by reference, so the destructor can still release a context left in it.
 */
#include "fiscal/ZuBlocoX.DFeXsXmlSec.h"

#include "fiscal/ZuBlocoX.DFeXsLibXml2.h"

#include <mutex>

namespace fiscal {

TDFeSSLXmlSignXmlSec::~TDFeSSLXmlSignXmlSec() { DestruirContextoXmlSec(FdsigCtx); }

std::string TDFeSSLXmlSignXmlSec::Assinar(const std::string& ConteudoXML, const std::string& docElement,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& IdSignature, const std::string& IdAttr) {
    IniciarXmlSecPara(FpDFeSSL.SSLCryptLib());
    // Passed as a callable, so the certificate is loaded and the key content and password are
    // fetched only when the signing asks for them. Loading comes first because the fields below it
    // are read from the loaded certificate.
    auto chave = [this] {
        FpDFeSSL.CarregarCertificadoSeNecessario();
        TChaveAssinatura k;
        k.PFX = FpDFeSSL.SSLCryptClass().CertPFXData();
        k.Senha = FpDFeSSL.Senha();
        k.Digest = FpDFeSSL.SSLDgst;
        k.DERBase64 = FpDFeSSL.DadosCertificado().DERBase64;
        return k;
    };
    return AssinarComXmlSec(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature,
        IdAttr, chave, FdsigCtx);
}

bool TDFeSSLXmlSignXmlSec::Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) {
    IniciarXmlSecPara(FpDFeSSL.SSLCryptLib());
    return ValidarComSchema(ConteudoXML, ArqSchema, MsgErro, TextosSchemaXmlSec);
}

bool TDFeSSLXmlSignXmlSec::VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& /*IdSignature*/, const std::string& IdAttr) {
    IniciarXmlSecPara(FpDFeSSL.SSLCryptLib());
    return VerificarComXmlSec(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces, IdAttr,
        FpDFeSSL.ArquivoCA);
}

void RegistrarXmlSignLinux() {
    static std::once_flag uma;
    // Repeated or concurrent calls register the two makers a single time.
    std::call_once(uma, [] {
        RegistrarXmlSign(xsXmlSec, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignXmlSec>(ssl); });
        RegistrarXmlSign(xsLibXml2, [](TDFeSSL& ssl) { return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl); });
    });
}

} // namespace fiscal
