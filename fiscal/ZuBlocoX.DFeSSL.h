#pragma once
// The security facade's vocabulary: the back-end choices, the framework's exception, and the narrow
// face through which the configuration mirrors its settings into the facade. The facade itself
// implements ISSLEspelho.
#include "platform/rtl/Exceptions.h"

#include <string>

namespace fiscal {

enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };

// The exception of the whole framework; the message goes through unchanged.
class EZuBlocoXDFeException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const override { return "EZuBlocoXDFeException"; }
    // The default text is ignored.
    static EZuBlocoXDFeException CreateDef(const std::string& Msg, const std::string& /*Default*/) {
        return EZuBlocoXDFeException(Msg);
    }
};

// What the configuration hands to the facade as soon as a setting changes, and the one thing it reads.
class ISSLEspelho {
public:
    virtual ~ISSLEspelho() = default;
    virtual void SetSSLCryptLib(TSSLCryptLib valor) = 0;
    virtual void SetSSLHttpLib(TSSLHttpLib valor) = 0;
    virtual void SetSSLXmlSignLib(TSSLXmlSignLib valor) = 0;
    virtual void SetArquivoPFX(const std::string& valor) = 0;
    virtual void SetDadosPFX(const std::string& valor) = 0;
    virtual void SetNumeroSerie(const std::string& valor) = 0;
    virtual void SetSenha(const std::string& valor) = 0; // the plain password
    virtual void SetTimeOut(int valor) = 0;
    virtual void SetProxyHost(const std::string& valor) = 0;
    virtual void SetProxyPort(const std::string& valor) = 0;
    virtual void SetProxyUser(const std::string& valor) = 0;
    virtual void SetProxyPass(const std::string& valor) = 0;
    virtual std::string CertCNPJ() = 0; // the CNPJ of the loaded certificate, "" without one
};

} // namespace fiscal
