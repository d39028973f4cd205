#pragma once
// TDFeWebService: one call of a tax-authority web service over SOAP 1.2. Executar fixes the order
// of the steps (address, namespace and action, request content, envelope, keeping of the request,
// send, reply, keeping of the reply); the service-specific steps belong to descendants.
//
// Also here: the Reducao Z log, one file of dated lines shared by every call of the process.
#include "fiscal/ZuBlocoX.DFeConfiguracoes.h"

#include <exception>
#include <string>

namespace fiscal {

class TZuDFe;

// "logReducaoZ.txt" in the home folder.
std::string ArquivoLogReducaoZ();
// Appends "dd/mm/yyyy às hh:nn:ss - " + texto as one line; appends of concurrent callers never mix.
void GravarLogReducaoZ(const std::string& texto);

class TDFeWebService {
public:
    explicit TDFeWebService(TZuDFe& AOwner);
    virtual ~TDFeWebService() = default;
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    virtual const char* ClassName() const { return "TDFeWebService"; }

    virtual void Clear();
    // True when the reply held the expected result element (not that the authority accepted it).
    virtual bool Executar();

    const std::string& SoapVersion() const { return FPSoapVersion; }
    const std::string& SoapEnvelopeAtributtes() const { return FPSoapEnvelopeAtributtes; }
    const std::string& HeaderElement() const { return FPHeaderElement; }
    const std::string& BodyElement() const { return FPBodyElement; }
    const std::string& CabMsg() const { return FPCabMsg; }
    const std::string& DadosMsg() const { return FPDadosMsg; }
    const std::string& EnvelopeSoap() const { return FPEnvelopeSoap; }
    const std::string& RetornoWS() const { return FPRetornoWS; }
    const std::string& RetWS() const { return FPRetWS; }
    const std::string& Msg() const { return FPMsg; }
    const std::string& URL() const { return FPURL; }
    const std::string& VersaoServico() const { return FPVersaoServico; }
    const std::string& ArqEnv() const { return FPArqEnv; }
    const std::string& ArqResp() const { return FPArqResp; }
    const std::string& Servico() const { return FPServico; }
    const std::string& SoapAction() const { return FPSoapAction; }
    const std::string& MimeType() const { return FPMimeType; }

protected:
    virtual void RegistrarLog(const std::string& Msg, bool Exibir = false);
    // Raises through the owner (its handler may take the line instead).
    virtual void LevantarErro(const std::string& Msg, const std::exception* E = nullptr);
    virtual void PrepararServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void MontarEnvelopeSoap();
    virtual void GuardarEnvio();
    virtual void TransmitirEnvelope();
    virtual bool TratarResposta();
    virtual void GuardarResposta();
    virtual void EncerrarServico() {}
    virtual std::string MontarPrefixoWsdl();
    virtual void AssinarDadosMsg(const std::string& ConteudoXML, const std::string& docElement,
                                 const std::string& infElement, const std::string& MsgErro = "",
                                 const std::string& SignatureNode = "", const std::string& SelectionNamespaces = "",
                                 const std::string& IdSignature = "");
    virtual std::string MensagemDeRetorno() { return ""; }
    virtual std::string MensagemDeErro(const std::exception&) { return ""; }
    virtual std::string MontarCabecalhoSoap();
    virtual std::string GerarVersaoDadosSoap();
    virtual std::string MontarUFSoap();
    virtual std::string PrefixoArquivo();

    // The moment used for expiry checks; tests may replace it.
    virtual rtl::TDateTime Agora();

    std::string FPSoapVersion, FPSoapEnvelopeAtributtes, FPHeaderElement, FPBodyElement;
    std::string FPCabMsg, FPDadosMsg, FPEnvelopeSoap, FPRetornoWS, FPRetWS, FPMsg;
    std::string FPURL, FPVersaoServico;
    TConfiguracoes& FPConfiguracoes;
    TZuDFe& FPDFeOwner;
    std::string FPArqEnv, FPArqResp, FPServico, FPSoapAction, FPMimeType;

private:
    void Guardar(const std::string& arquivo, const std::string& sufixo, const std::string& conteudo, bool utf8);
};

} // namespace fiscal
