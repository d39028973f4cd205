/*
 * Signs, verifies and validates by handing each call to the shared functions, adding what only the
 * facade knows: digest, certificate, CA file and crypto back end. CalcHashDoFacade packs that back
 * end into one callable, used by signing and verifying alike. Validating needs no key, so it loads
 * no certificate.
 */
#include "fiscal/ZuBlocoX.DFeXsLibXml2.h"

#include <sstream>

namespace fiscal {

TCalcHashBytes TDFeSSLXmlSignLibXml2::CalcHashDoFacade() {
    // The callable holds this signer's pointer and must not outlive it. The bytes are wrapped in a
    // stream because CalcHash reads from one.
    return [this](const std::string& bytes, TSSLDgst Digest, bool assina) {
        std::istringstream fluxo(bytes);
        return FpDFeSSL.SSLCryptClass().CalcHash(fluxo, Digest, assina);
    };
}

std::string TDFeSSLXmlSignLibXml2::Assinar(const std::string& ConteudoXML, const std::string& docElement,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& IdSignature, const std::string& IdAttr) {
    FLibXml2Inicializada = true;
    // Must run before DadosCertificado is read in the call below.
    FpDFeSSL.CarregarCertificadoSeNecessario();
    return AssinarComLibXml2(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature,
        IdAttr, FpDFeSSL.SSLDgst, FpDFeSSL.DadosCertificado().DERBase64, CalcHashDoFacade());
}

bool TDFeSSLXmlSignLibXml2::Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) {
    FLibXml2Inicializada = true;
    return ValidarComSchema(ConteudoXML, ArqSchema, MsgErro, TextosSchemaLibXml2);
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& /*IdSignature*/, const std::string& IdAttr) {
    FLibXml2Inicializada = true;
    return VerificarComLibXml2(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces, IdAttr,
        FpDFeSSL.ArquivoCA, CalcHashDoFacade());
}

} // namespace fiscal
