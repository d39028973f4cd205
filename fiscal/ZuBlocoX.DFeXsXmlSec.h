#pragma once
// TDFeSSLXmlSignXmlSec: the XML-signing back end over xmlsec with its OpenSSL engine. It puts an
// enveloped XML-DSig signature into a document with the certificate's private key, verifies such
// signatures (after checking that the certificate the document carries is trusted) and validates
// documents against an XML schema.
#include "fiscal/ZuBlocoX.DFeSSL.h"
#include "fiscal/ZuBlocoX.DFeXmlDSig.h"

#include <string>

namespace fiscal {

class TDFeSSLXmlSignXmlSec : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignXmlSec(TDFeSSL& ADFeSSL) : TDFeSSLXmlSignClass(ADFeSSL) {}
    ~TDFeSSLXmlSignXmlSec() override;

    const char* ClassName() const override { return "TDFeSSLXmlSignXmlSec"; }

    std::string Assinar(const std::string& ConteudoXML, const std::string& docElement,
                        const std::string& infElement, const std::string& SignatureNode,
                        const std::string& SelectionNamespaces, const std::string& IdSignature,
                        const std::string& IdAttr) override;
    bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) override;
    bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                             const std::string& infElement, const std::string& SignatureNode,
                             const std::string& SelectionNamespaces, const std::string& IdSignature,
                             const std::string& IdAttr) override;

private:
    void* FdsigCtx = nullptr; // the xmlsec signature context while a signing runs
};

// Installs the makers of xsXmlSec and xsLibXml2 into the facade's selection (idempotent, thread-safe).
// Called before the first selection: a maker in a static library is only linked when referenced.
void RegistrarXmlSignLinux();

} // namespace fiscal
