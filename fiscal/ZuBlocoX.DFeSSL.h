#pragma once
// TDFeSSL (unit ZuBlocoX.DFeSSL): the one object through which the fiscal document framework reaches
// certificates, digests and signatures, enveloped XML signatures, schema validation and HTTP. The
// facade itself does no cryptography and no networking: it delegates to three exchangeable back ends,
// each a descendant of a base class defined here (crypto, HTTP, XML signing and schema validation).
//
// Also here: the framework's exception, the certificate data record and its list, the send thread,
// and the narrow face (ISSLEspelho) through which the configuration mirrors its settings into the
// facade, which implements it.
//
// Byte strings (PKCS#12 content, passwords, digests, bodies) are std::string; texts are UTF-8.
#include "fiscal/ZuBlocoX.Base.h"
#include "fiscal/ZuEAD.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <atomic>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fiscal {

enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };
// The digests and output forms are those of TZuEAD: one set of names for the framework.
using TSSLDgst = TZuEADDgst;          // dgstMD2 ... dgstSHA512
using TSSLHashOutput = TZuEADDgstOutput; // outHexa, outBase64, outBinary
enum TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };
enum TSSLTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };

// The names of the enumeration values ("cryWinCrypt", "LT_TLSv1_3", ...).
std::string NomeSSLCryptLib(TSSLCryptLib valor);
std::string NomeSSLHttpLib(TSSLHttpLib valor);
std::string NomeSSLXmlSignLib(TSSLXmlSignLib valor);
std::string NomeSSLType(TSSLType valor);

// Overwrites a secret's bytes before emptying it.
void LimparSegredo(std::string& s);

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

// One certificate's data. Assigning a changed SubjectName derives RazaoSocial and CNPJ; a changed
// IssuerName derives Certificadora.
class TDadosCertificado {
public:
    TDadosCertificado() { Clear(); }
    void Clear();

    std::string ThumbPrint;   // SHA-1 fingerprint, upper-case hexadecimal
    std::string CNPJ;         // holder's CNPJ (or CPF), digits
    rtl::TDateTime DataVenc;  // end of validity, local time
    std::string NumeroSerie;  // upper-case hexadecimal
    TSSLTipoCertificado Tipo = tpcDesconhecido;
    std::string DERBase64;    // DER in base64, no line breaks
    std::string Certificadora;
    std::string RazaoSocial;

    const std::string& SubjectName() const { return FSubjectName; }
    void SetSubjectName(const std::string& valor);
    const std::string& IssuerName() const { return FIssuerName; }
    void SetIssuerName(const std::string& valor);

    static std::string GetCNPJFromSubjectName(const std::string& SubjectName);
    static std::string GetRazaoSocialFromSubjectName(const std::string& SubjectName);
    static std::string GetCertificadoraFromIssuerName(const std::string& IssuerName);

private:
    std::string FSubjectName, FIssuerName;
};

// An owning list of certificate data; only the store readers of the Windows back ends fill it.
class TListaCertificados {
public:
    TDadosCertificado& New();
    int Add(std::unique_ptr<TDadosCertificado> item);
    int Count() const { return static_cast<int>(FItens.size()); }
    TDadosCertificado& operator[](int i) { return *FItens.at(static_cast<std::size_t>(i)); }
    const TDadosCertificado& operator[](int i) const { return *FItens.at(static_cast<std::size_t>(i)); }
    void SetItem(int i, std::unique_ptr<TDadosCertificado> item);
    void Clear() { FItens.clear(); }

private:
    std::vector<std::unique_ptr<TDadosCertificado>> FItens;
};

class TDFeSSL;

// The crypto back end: loads the certificate, exposes its data, computes digests and signatures.
class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL& ADFeSSL);
    virtual ~TDFeSSLCryptClass() = default;
    TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
    TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

    virtual const char* ClassName() const { return "TDFeSSLCryptClass"; }

    virtual void* CertContextWinApi();   // null: no Windows certificate interface here
    virtual std::string CertPFXData();   // the facade's DadosPFX
    virtual void CarregarCertificadoDoArquivoPFX();
    virtual void CarregarCertificadoDaURLPFX();
    virtual void CarregarCertificadoDeDadosPFX();
    virtual void CarregarCertificadoDeNumeroSerie();
    virtual void LerDadosDoCertificado() {}
    virtual void Clear();
    virtual std::string Versao() { return ""; }
    // Raw digest of the stream (read from its start), or the raw signature of it with Assina.
    virtual std::string CalcHash(std::istream& AStream, TSSLDgst Digest, bool Assina);
    virtual bool ValidarHash(std::istream& AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado);
    virtual void DescarregarCertificado();
    virtual std::string SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const std::string& DadosX509Base64);

    // The loading order: URLPFX, DadosPFX, ArquivoPFX, NumeroSerie.
    void CarregarCertificado();

    bool CertificadoLido() const { return FCertificadoLido; }
    TDadosCertificado& DadosCertificado() { return FDadosCertificado; }
    TListaCertificados& ListaCertificados() { return FListaCertificados; }

    // Each loads the certificate first when none is loaded and the data has no serial number yet.
    std::string CertNumeroSerie();
    std::string CertIssuerName();
    std::string CertCertificadora();
    rtl::TDateTime CertDataVenc();
    std::string CertSubjectName();
    std::string CertRazaoSocial();
    std::string CertCNPJ();
    TSSLTipoCertificado CertTipo();

protected:
    [[noreturn]] void NaoSuportado(const std::string& operacao) const;
    TDFeSSL& FpDFeSSL;
    TDadosCertificado FDadosCertificado;
    TListaCertificados FListaCertificados;
    bool FCertificadoLido = false;

private:
    void CarregarSeNecessario();
};

// The HTTP back end: performs one request and keeps the response.
class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL& ADFeSSL);
    virtual ~TDFeSSLHttpClass() = default;
    TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
    TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

    virtual const char* ClassName() const { return "TDFeSSLHttpClass"; }

    virtual void ConfigurarConexao();   // empties DataResp, zeroes both codes
    virtual std::string LastErrorDesc() { return ""; }
    virtual void Execute();             // ConfigurarConexao; a back end then performs the request
    // Called from another thread: an exchange in progress fails at once.
    virtual void Abortar() {}

    void Clear();
    void HTTPMethod(const std::string& AMethod, const std::string& AURL);
    // One exchange; a status outside 200 to 202, or any failure, raises with both codes.
    std::string Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                       const std::string& AMimeType, const std::string& AAuthorizationHeader = "");

    std::string DataReq, DataResp;
    THttpHeader HeaderReq, HeaderResp;
    std::string URL, Method, MimeType, SoapAction;
    int HTTPResultCode = 0;
    int InternalErrorCode = 0;

protected:
    TDFeSSL& FpDFeSSL;
};

// The XML-signing back end: enveloped XML-DSig signatures, their verification, schema validation.
class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
    TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

    virtual const char* ClassName() const { return "TDFeSSLXmlSignClass"; }

    virtual std::string Assinar(const std::string& ConteudoXML, const std::string& docElement,
                                const std::string& infElement, const std::string& SignatureNode,
                                const std::string& SelectionNamespaces, const std::string& IdSignature,
                                const std::string& IdAttr);
    virtual bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro);
    virtual bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                                     const std::string& infElement, const std::string& SignatureNode,
                                     const std::string& SelectionNamespaces, const std::string& IdSignature,
                                     const std::string& IdAttr);

protected:
    TDFeSSL& FpDFeSSL;
};

// The makers of the XML-signing back ends that live in their own units. Each such unit installs its
// maker once (before the first selection); a choice without a maker raises. The previous maker of
// that choice is returned.
using TCriadorXmlSign = std::function<std::unique_ptr<TDFeSSLXmlSignClass>(TDFeSSL&)>;
TCriadorXmlSign RegistrarXmlSign(TSSLXmlSignLib lib, TCriadorXmlSign criador);

// Hook called before signing: a handler that changes ConteudoXML supplies the result itself.
using TDFeSSLAntesDeAssinar = std::function<void(std::string& ConteudoXML, const std::string& docElement,
    const std::string& infElement, const std::string& SignatureNode, const std::string& SelectionNamespaces,
    const std::string& IdSignature)>;

// A send on a worker thread with its own HTTP back end. The facade shares its send lock with it and
// never destroys it while its exchange runs: an abandoned thread is aborted and joined at the latest
// when the facade goes.
class TDFeSendThread {
public:
    TDFeSendThread(TDFeSSL* ADFeSSL, TSSLHttpLib SSLHttpClass, const std::string& AConteudoXML,
                   const std::string& AURL, const std::string& ASoapAction, const std::string& AMimeType);
    ~TDFeSendThread(); // aborts a running exchange and joins
    TDFeSendThread(const TDFeSendThread&) = delete;
    TDFeSendThread& operator=(const TDFeSendThread&) = delete;

    std::string Response() const;
    std::string ExceptMessage() const;
    bool Done() const;
    // Stops an exchange in progress at once; the thread ends by itself.
    void Abort();
    bool Terminated() const { return FTerminated; }

private:
    void Run();

    std::unique_ptr<TDFeSSLHttpClass> FSSLHttp;
    std::shared_ptr<std::mutex> FHttpSendCriticalSection;
    std::string FConteudoXML, FURL, FSoapAction, FMimeType;
    mutable std::mutex FEstado;
    std::string FResponse, FExceptMessage;
    std::atomic<bool> FHttpDone{true};
    std::atomic<bool> FTerminated{false};
    std::thread FThread;
};

class TDFeSSL : public ISSLEspelho {
public:
    TDFeSSL();
    ~TDFeSSL() override;
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    // Every setting to its default, the password emptied, the three back ends the base classes.
    void Clear();

    // ---- Back-end selection. A choice that needs Windows raises before anything changes.
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib valor) override;
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib valor) override;
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib valor) override;

    TDFeSSLCryptClass& SSLCryptClass() { return *FSSLCryptClass; }
    TDFeSSLHttpClass& SSLHttpClass() { return *FSSLHttpClass; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() { return *FSSLXmlSignClass; }
    // A new HTTP back end of the given kind for this facade (the send thread's own).
    std::unique_ptr<TDFeSSLHttpClass> NovoSSLHttp(TSSLHttpLib lib);

    // ---- Certificate sources: exclusive (URLPFX keeps ArquivoPFX as its local copy).
    const std::string& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const std::string& valor) override;
    const std::string& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const std::string& valor) override;
    const std::string& URLPFX() const { return FURLPFX; }
    void SetURLPFX(const std::string& valor);
    const std::string& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const std::string& valor) override;
    // Held obscured; a different password unloads the certificate. The clear value only exists
    // while a back end hands it to its library: wipe it after use.
    std::string Senha() const;
    void SetSenha(const std::string& valor) override;
    // The sources as they were before a refused download: no content, no serial number.
    void RestaurarFontes(const std::string& ArquivoPFX, const std::string& URLPFX);

    // ---- Other settings.
    TSSLType SSLType = LT_all;
    TSSLDgst SSLDgst = dgstSHA1;
    TSSLStoreLocation StoreLocation = slCurrentUser;
    std::string StoreName = "My";
    const std::string& ProxyHost() const { return FProxyHost; }
    void SetProxyHost(const std::string& valor) override { FProxyHost = valor; }
    const std::string& ProxyPort() const { return FProxyPort; }
    void SetProxyPort(const std::string& valor) override { FProxyPort = valor; }
    const std::string& ProxyUser() const { return FProxyUser; }
    void SetProxyUser(const std::string& valor) override { FProxyUser = valor; }
    const std::string& ProxyPass() const { return FProxyPass; }
    void SetProxyPass(const std::string& valor) override { FProxyPass = valor; }
    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int valor) override { FTimeOut = valor; }
    bool TimeOutPorThread = false;
    bool UseCertificateHTTP = true;
    std::string NameSpaceURI;
    // PEM file of the authorities that TLS trusts for the servers; empty: the system's store.
    std::string ArquivoCA;
    TDFeSSLAntesDeAssinar AntesDeAssinar;

    // ---- Certificate.
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    void LerCertificadosStore();
    std::string SelecionarCertificado();
    bool CarregarCertificadoPublico(const std::string& DadosX509Base64);
    // Raises when the company roots of the document's and the certificate's CNPJ differ.
    void ValidarCNPJCertificado(const std::string& CNPJDocumento);

    bool CertificadoLido() const;
    void* CertContextWinApi();
    std::string CertNumeroSerie();
    rtl::TDateTime CertDataVenc();
    std::string CertCertificadora();
    std::string CertIssuerName();
    std::string CertSubjectName();
    std::string CertRazaoSocial();
    std::string CertCNPJ() override;
    TSSLTipoCertificado CertTipo();
    TDadosCertificado& DadosCertificado();
    TListaCertificados& ListaCertificados();

    // ---- XML.
    std::string Assinar(const std::string& ConteudoXML, const std::string& docElement, const std::string& infElement,
                        const std::string& SignatureNode = "", const std::string& SelectionNamespaces = "",
                        const std::string& IdSignature = "", const std::string& IdAttr = "");
    bool Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro);
    bool VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro, const std::string& infElement = "",
                             const std::string& SignatureNode = "", const std::string& SelectionNamespaces = "",
                             const std::string& IdSignature = "", const std::string& IdAttr = "");

    // ---- HTTP.
    std::string Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                       const std::string& AMimeType = "", const std::string& AAuthorizationHeader = "");
    void HTTPMethod(const std::string& AMethod, const std::string& AURL);
    std::string HTTPGet(const std::string& AURL);
    std::string HTTPPost(const std::string& ADataToSend, const std::string& AURL);
    int HTTPResultCode() const { return FSSLHttpClass->HTTPResultCode; }
    int InternalErrorCode() const { return FSSLHttpClass->InternalErrorCode; }

    // ---- Digests.
    std::string CalcHash(std::istream* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                         bool Assina = false);
    std::string CalcHash(const std::string& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                         bool Assina = false);
    std::string CalcHash(const rtl::TStringList& AStringList, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                         bool Assina = false);
    std::string CalcHashArquivo(const std::string& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                                bool Assina = false);
    bool ValidarHash(std::istream* AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado = false);
    bool ValidarHash(const std::string& BinaryString, TSSLDgst Digest, const std::string& Hash, bool Assinado = false);
    bool ValidarHash(const rtl::TStringList& AStringList, TSSLDgst Digest, const std::string& Hash,
                     bool Assinado = false);
    // HMAC with a 64-byte block for every digest (SHA-512 included).
    std::string CalcHMAC(const std::string& BinaryString, const std::string& AKey, TSSLDgst Digest);

    // The send lock, shared with the send threads.
    const std::shared_ptr<std::mutex>& HttpSendCriticalSection() const { return FHttpSendCriticalSection; }

private:
    std::string EnviarPorThread(const std::string& ConteudoXML, const std::string& AURL,
                                const std::string& ASoapAction, const std::string& AMimeType);
    void LimparAbandonadas();

    std::shared_ptr<std::mutex> FHttpSendCriticalSection;
    std::unique_ptr<TDFeSSLCryptClass> FSSLCryptClass;
    std::unique_ptr<TDFeSSLHttpClass> FSSLHttpClass;
    std::unique_ptr<TDFeSSLXmlSignClass> FSSLXmlSignClass;
    TSSLCryptLib FSSLCryptLib = cryNone;
    TSSLHttpLib FSSLHttpLib = httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = xsNone;
    std::string FArquivoPFX, FDadosPFX, FURLPFX, FNumeroSerie;
    std::string FSenha, FK;
    std::string FProxyHost, FProxyPort, FProxyUser, FProxyPass;
    int FTimeOut = 5000;
    // Send threads given up on while their exchange ran; joined once done, at the latest here.
    std::vector<std::unique_ptr<TDFeSendThread>> FAbandonadas;
};

} // namespace fiscal
