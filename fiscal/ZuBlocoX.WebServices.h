#pragma once
// The calls of the state tax authority's BlocoX web service and the set that a TZuBlocoX holds (one
// of each). Only TransmitirArquivo is used by the system; the others are built and never run.
#include "fiscal/ZuBlocoX.DFeWebService.h"
#include "fiscal/pcnRetEnvBlocoX.h"

#include <memory>
#include <string>

namespace fiscal {

class TZuBlocoX;

// Where the authority's service lives: deployment settings that the host fills from its INI at
// start-up, with no built-in value. Without the host of the environment in use a call has no URL.
struct TBlocoXEnderecos {
    std::string HostProducao;    // base address, e.g. "https://host" (no trailing slash)
    std::string HostHomologacao;
    std::string NameSpace;       // the authority's own namespace (production base + "/wsDfeSiv/")
};
TBlocoXEnderecos EnderecosBlocoX();
void DefinirEnderecosBlocoX(const TBlocoXEnderecos& AEnderecos);

enum TZuBlocoX_URLWebService { wsRecepcao, wsBlocoX };

class TWebServiceBlocoX : public TDFeWebService {
public:
    explicit TWebServiceBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TWebServiceBlocoX"; }

    bool UsarCData = false;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    std::string GerarVersaoDadosSoap() override { return ""; }
    // The result element cut out of the reply into RetWS; true when it has content.
    bool TratarResposta() override;
    // A call's shape: address, query, namespace, body and result element.
    void Definir(TZuBlocoX_URLWebService servico, bool tempuri, const std::string& operacao,
                 const std::string& resultado, bool comConsulta = true);
    std::string PXml(const std::string& xml) const;

    TZuBlocoX_URLWebService FURLWebService = wsRecepcao;
    bool FUsarTempuri = false;
    std::string FConsulta;         // "?op=..." or empty
    std::string FElementoResultado;
};

// ---- Calls with a zipped request: XML zipped as one entry and base64-coded, cached until XML changes.
class TEnviarBlocoX : public TWebServiceBlocoX {
public:
    explicit TEnviarBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TEnviarBlocoX"; }
    void Clear() override;

    int SituacaoProcCod = 0;
    std::string SituacaoProcStr, Recibo, Mensagem, Tipo, Versao;
    const std::string& XML() const { return FXML; }
    void SetXML(const std::string& valor);
    const std::string& XMLZipado();
    void SetXMLZipado(const std::string& valor) { FXMLZipado = valor; }
    TRetEnvBlocoX& BlocoXRetorno() { return *FBlocoXRetorno; }

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;

private:
    std::string FXML, FXMLZipado;
    std::unique_ptr<TRetEnvBlocoX> FBlocoXRetorno;
};

class TConsultarBlocoX : public TWebServiceBlocoX {
public:
    explicit TConsultarBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TConsultarBlocoX"; }
    void Clear() override;

    std::string Recibo; // the request; kept by Clear
    int SituacaoProcCod = 0;
    TRetEnvBlocoX& BlocoXRetorno() { return *FBlocoXRetorno; }

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;

private:
    std::unique_ptr<TRetEnvBlocoX> FBlocoXRetorno;
};

class TValidarBlocoX : public TWebServiceBlocoX {
public:
    explicit TValidarBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TValidarBlocoX"; }
    void Clear() override;

    std::string XML;
    bool ValidarPafEcfEEcf = false, ValidarAssinaturaDigital = false;

protected:
    void DefinirDadosMsg() override;
};

class TTransmitirArquivoBlocoX : public TWebServiceBlocoX {
public:
    explicit TTransmitirArquivoBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TTransmitirArquivoBlocoX"; }
    void Clear() override;

    std::string Recibo;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr, Mensagem;
    const std::string& XML() const { return FXML; }
    void SetXML(const std::string& valor);
    const std::string& XMLCompactado();
    void SetXMLCompactado(const std::string& valor) { FXMLCompactado = valor; }
    TRetTransmitirBlocoX& BlocoXRetorno() { return *FBlocoXRetorno; }

protected:
    void DefinirDadosMsg() override;
    bool TratarResposta() override;

private:
    std::string FXML, FXMLCompactado;
    std::unique_ptr<TRetTransmitirBlocoX> FBlocoXRetorno;
};

// ---- Calls whose request is the pXml form ("<pXml>" + XML + "</pXml>", CDATA with UsarCData); their
// replies stay in RetWS and their situation fields are only emptied.
class TWebServiceBlocoXPXml : public TWebServiceBlocoX {
public:
    using TWebServiceBlocoX::TWebServiceBlocoX;
    void Clear() override;

    std::string XML;
    int SituacaoOperCod = 0;
    std::string SituacaoOperStr;

protected:
    void DefinirDadosMsg() override;
};

class TConsultarProcessamentoArquivoBlocoX : public TWebServiceBlocoXPXml {
public:
    explicit TConsultarProcessamentoArquivoBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TConsultarProcessamentoArquivoBlocoX"; }
    void Clear() override;
    std::string Recibo, SituacaoProcStr, Mensagem;
    int SituacaoProcCod = 0;
};

class TReprocessarArquivoBlocoX : public TWebServiceBlocoXPXml {
public:
    explicit TReprocessarArquivoBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TReprocessarArquivoBlocoX"; }
    void Clear() override;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr, Recibo;
};

class TCancelarArquivoBlocoX : public TWebServiceBlocoXPXml {
public:
    explicit TCancelarArquivoBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TCancelarArquivoBlocoX"; }
    void Clear() override;
    int SituacaoProcCod = 0;
    std::string SituacaoProcStr, Recibo;
};

class TDownloadArquivoBlocoX : public TWebServiceBlocoXPXml {
public:
    explicit TDownloadArquivoBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TDownloadArquivoBlocoX"; }
    void Clear() override;
    std::string Arquivo;
    // Arquivo's base64 bytes into FileName; "" on success, else the reason.
    std::string ExtrairArquivo(const std::string& FileName);
};

class TConsultarHistoricoArquivoBlocoX : public TWebServiceBlocoXPXml {
public:
    explicit TConsultarHistoricoArquivoBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TConsultarHistoricoArquivoBlocoX"; }
};

class TConsultarPendenciasDesenvolvedorPafEcfBlocoX : public TWebServiceBlocoXPXml {
public:
    explicit TConsultarPendenciasDesenvolvedorPafEcfBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TConsultarPendenciasDesenvolvedorPafEcfBlocoX"; }
    void Clear() override;
};

class TListarArquivosBlocoX : public TWebServiceBlocoXPXml {
public:
    explicit TListarArquivosBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TListarArquivosBlocoX"; }
    void Clear() override;
    std::string IE;
};

class TConsultarPendenciasContribuinteBlocoX : public TWebServiceBlocoXPXml {
public:
    explicit TConsultarPendenciasContribuinteBlocoX(TZuBlocoX& AOwner);
    const char* ClassName() const override { return "TConsultarPendenciasContribuinteBlocoX"; }
    void Clear() override;
    std::string IE;
};

class TZuBlocoX_WebServices {
public:
    explicit TZuBlocoX_WebServices(TZuBlocoX* AOwner);
    ~TZuBlocoX_WebServices(); // frees the calls in the order they were made
    TZuBlocoX_WebServices(const TZuBlocoX_WebServices&) = delete;
    TZuBlocoX_WebServices& operator=(const TZuBlocoX_WebServices&) = delete;

    TEnviarBlocoX& EnviarBlocoX() { return *FEnviarBlocoX; }
    TConsultarBlocoX& ConsultarBlocoX() { return *FConsultarBlocoX; }
    TValidarBlocoX& ValidarBlocoX() { return *FValidarBlocoX; }
    TTransmitirArquivoBlocoX& TransmitirArquivoBlocoX() { return *FTransmitirArquivoBlocoX; }
    TConsultarProcessamentoArquivoBlocoX& ConsultarProcessamentoArquivoBlocoX() {
        return *FConsultarProcessamentoArquivoBlocoX;
    }
    TConsultarHistoricoArquivoBlocoX& ConsultarHistoricoArquivoBlocoX() { return *FConsultarHistoricoArquivoBlocoX; }
    TListarArquivosBlocoX& ListarArquivosBlocoX() { return *FListarArquivosBlocoX; }
    TDownloadArquivoBlocoX& DownloadArquivoBlocoX() { return *FDownloadArquivoBlocoX; }
    TCancelarArquivoBlocoX& CancelarArquivoBlocoX() { return *FCancelarArquivoBlocoX; }
    TReprocessarArquivoBlocoX& ReprocessarArquivoBlocoX() { return *FReprocessarArquivoBlocoX; }
    TConsultarPendenciasContribuinteBlocoX& ConsultarPendenciasContribuinteBlocoX() {
        return *FConsultarPendenciasContribuinteBlocoX;
    }
    TConsultarPendenciasDesenvolvedorPafEcfBlocoX& ConsultarPendenciasDesenvolvedorPafEcfBlocoX() {
        return *FConsultarPendenciasDesenvolvedorPafEcfBlocoX;
    }

private:
    std::unique_ptr<TEnviarBlocoX> FEnviarBlocoX;
    std::unique_ptr<TConsultarBlocoX> FConsultarBlocoX;
    std::unique_ptr<TValidarBlocoX> FValidarBlocoX;
    std::unique_ptr<TTransmitirArquivoBlocoX> FTransmitirArquivoBlocoX;
    std::unique_ptr<TConsultarProcessamentoArquivoBlocoX> FConsultarProcessamentoArquivoBlocoX;
    std::unique_ptr<TConsultarHistoricoArquivoBlocoX> FConsultarHistoricoArquivoBlocoX;
    std::unique_ptr<TListarArquivosBlocoX> FListarArquivosBlocoX;
    std::unique_ptr<TDownloadArquivoBlocoX> FDownloadArquivoBlocoX;
    std::unique_ptr<TCancelarArquivoBlocoX> FCancelarArquivoBlocoX;
    std::unique_ptr<TReprocessarArquivoBlocoX> FReprocessarArquivoBlocoX;
    std::unique_ptr<TConsultarPendenciasContribuinteBlocoX> FConsultarPendenciasContribuinteBlocoX;
    std::unique_ptr<TConsultarPendenciasDesenvolvedorPafEcfBlocoX> FConsultarPendenciasDesenvolvedorPafEcfBlocoX;
};

} // namespace fiscal
