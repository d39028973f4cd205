#pragma once
// TDFeSSLXmlSignLibXml2: signs without xmlsec. The reference digest and the signature are made on
// libxml2's Canonical XML 1.0 form with the facade's own digests and private key; verifying
// recomputes both against the certificate the document carries, once that certificate is trusted.
#include "fiscal/ZuBlocoX.DFeSSL.h"
#include "fiscal/ZuBlocoX.DFeXmlDSig.h"

#include <string>

namespace fiscal {

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL& ADFeSSL) : TDFeSSLXmlSignClass(ADFeSSL) {}

    const char* ClassName() const override { return "TDFeSSLXmlSignLibXml2"; }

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
    TCalcHashBytes CalcHashDoFacade();
    bool FLibXml2Inicializada = false;
};

} // namespace fiscal
