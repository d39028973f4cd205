#include "fiscal/ZuBlocoX.WebServices.h"

#include "fiscal/ZuBlocoX.Compress.h"
#include "fiscal/ZuBlocoX.h"
#include "fiscal/pcnAuxiliar.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/StrUtils.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>

namespace fiscal {

namespace {

constexpr const char* kCRLF = "\r\n";
const char* const kTempuri = "http://tempuri.org/";

std::mutex& TravaEnderecos() {
    static std::mutex trava;
    return trava;
}
TBlocoXEnderecos& Enderecos() {
    static TBlocoXEnderecos enderecos;
    return enderecos;
}

// XML zipped as the one entry nome, base64-coded.
std::string Zipar(const std::string& xml, const std::string& nome, const std::string& cacheAtual) {
    const std::string zip = CompactarTexto(xml, nome);
    if (zip.empty())
        throw EZuBlocoXDFeException(std::string("O seu compilador não tem suporte nativo a ZipFile.") + kCRLF +
                                    "Informe o XML já Zipado + Base64 em \"" + cacheAtual + "\"");
    return rtl::EncodeBase64(zip);
}

} // namespace

TBlocoXEnderecos EnderecosBlocoX() {
    std::lock_guard<std::mutex> trava(TravaEnderecos());
    return Enderecos();
}

void DefinirEnderecosBlocoX(const TBlocoXEnderecos& AEnderecos) {
    std::lock_guard<std::mutex> trava(TravaEnderecos());
    Enderecos() = AEnderecos;
}

// ---- TWebServiceBlocoX -------------------------------------------------------------------------

TWebServiceBlocoX::TWebServiceBlocoX(TZuBlocoX& AOwner) : TDFeWebService(AOwner) {
    FPHeaderElement.clear();
    FPBodyElement.clear();
}

void TWebServiceBlocoX::Definir(TZuBlocoX_URLWebService servico, bool tempuri, const std::string& operacao,
                                const std::string& resultado, bool comConsulta) {
    FURLWebService = servico;
    FUsarTempuri = tempuri;
    FPBodyElement = operacao;
    FConsulta = comConsulta ? "?op=" + operacao : std::string();
    FElementoResultado = resultado;
}

void TWebServiceBlocoX::DefinirURL() {
    const TBlocoXEnderecos e = EnderecosBlocoX();
    const std::string& host =
        FPConfiguracoes.WebServices().Ambiente() == taProducao ? e.HostProducao : e.HostHomologacao;
    if (host.empty()) {
        FPURL.clear(); // Executar then refuses the call
        return;
    }
    FPURL = host + (FURLWebService == wsRecepcao ? "/wsDfeSiv/Recepcao.asmx" : "/wsDfeSiv/BlocoX.asmx") + FConsulta;
}

void TWebServiceBlocoX::DefinirServicoEAction() {
    FPServico = FUsarTempuri ? std::string(kTempuri) : EnderecosBlocoX().NameSpace;
    FPSoapAction = FPServico.empty() ? std::string() : FPServico + FPBodyElement;
}

bool TWebServiceBlocoX::TratarResposta() {
    const std::string conteudo = SepararDados(FPRetornoWS, FElementoResultado);
    FPRetWS = rtl::Trim(TratarTextoEntidades(UTF8ParaTexto(conteudo), true, true));
    return !FPRetWS.empty();
}

std::string TWebServiceBlocoX::PXml(const std::string& xml) const {
    return UsarCData ? "<pXml><![CDATA[" + xml + "]]></pXml>" : "<pXml>" + xml + "</pXml>";
}

// ---- TEnviarBlocoX -----------------------------------------------------------------------------

TEnviarBlocoX::TEnviarBlocoX(TZuBlocoX& AOwner)
    : TWebServiceBlocoX(AOwner), FBlocoXRetorno(std::make_unique<TRetEnvBlocoX>()) {
    Definir(wsRecepcao, true, "Enviar", "EnviarResponse", false);
}

void TEnviarBlocoX::Clear() {
    TWebServiceBlocoX::Clear();
    SituacaoProcCod = 0;
    SituacaoProcStr.clear();
    Recibo.clear();
    Mensagem.clear();
    Tipo.clear();
    Versao.clear();
    FBlocoXRetorno = std::make_unique<TRetEnvBlocoX>();
}

void TEnviarBlocoX::SetXML(const std::string& valor) {
    if (valor == FXML) return;
    FXML = valor;
    FXMLZipado.clear();
}

const std::string& TEnviarBlocoX::XMLZipado() {
    if (FXMLZipado.empty() && !FXML.empty()) FXMLZipado = Zipar(FXML, FPBodyElement + ".xml", FXMLZipado);
    return FXMLZipado;
}

void TEnviarBlocoX::DefinirDadosMsg() { FPDadosMsg = "<pXmlZipado>" + XMLZipado() + "</pXmlZipado>"; }

bool TEnviarBlocoX::TratarResposta() {
    const bool ok = TWebServiceBlocoX::TratarResposta();
    FBlocoXRetorno->Leitor().Arquivo = FPRetWS;
    FBlocoXRetorno->LerXml();
    SituacaoProcCod = FBlocoXRetorno->SituacaoProcCod();
    SituacaoProcStr = FBlocoXRetorno->SituacaoProcStr();
    Recibo = FBlocoXRetorno->Recibo();
    Tipo = FBlocoXRetorno->Tipo();
    Versao = FBlocoXRetorno->Versao();
    Mensagem = FBlocoXRetorno->Mensagem();
    return ok;
}

// ---- TConsultarBlocoX --------------------------------------------------------------------------

TConsultarBlocoX::TConsultarBlocoX(TZuBlocoX& AOwner)
    : TWebServiceBlocoX(AOwner), FBlocoXRetorno(std::make_unique<TRetEnvBlocoX>()) {
    Definir(wsRecepcao, true, "Consultar", "ConsultarResponse");
}

void TConsultarBlocoX::Clear() {
    TWebServiceBlocoX::Clear();
    SituacaoProcCod = 0;
    FBlocoXRetorno = std::make_unique<TRetEnvBlocoX>();
}

void TConsultarBlocoX::DefinirDadosMsg() { FPDadosMsg = "<pRecibo>" + Recibo + "</pRecibo>"; }

bool TConsultarBlocoX::TratarResposta() {
    const bool ok = TWebServiceBlocoX::TratarResposta();
    FBlocoXRetorno->Leitor().Arquivo = FPRetWS;
    FBlocoXRetorno->LerXml();
    Recibo = FBlocoXRetorno->Recibo();
    SituacaoProcCod = FBlocoXRetorno->SituacaoProcCod();
    return ok;
}

// ---- TValidarBlocoX ----------------------------------------------------------------------------

TValidarBlocoX::TValidarBlocoX(TZuBlocoX& AOwner) : TWebServiceBlocoX(AOwner) {
    Definir(wsRecepcao, true, "Validar", "ValidarResponse");
}

void TValidarBlocoX::Clear() { TWebServiceBlocoX::Clear(); }

void TValidarBlocoX::DefinirDadosMsg() {
    auto logico = [](bool b) { return b ? "true" : "false"; };
    FPDadosMsg = "<pXml>" + TratarTextoEntidades(XML, false, true) + "</pXml>" + "<pValidarPafEcfEEcf>" +
                 logico(ValidarPafEcfEEcf) + "</pValidarPafEcfEEcf>" + "<pValidarAssinaturaDigital>" +
                 logico(ValidarAssinaturaDigital) + "</pValidarAssinaturaDigital>";
}

// ---- TTransmitirArquivoBlocoX ------------------------------------------------------------------

TTransmitirArquivoBlocoX::TTransmitirArquivoBlocoX(TZuBlocoX& AOwner)
    : TWebServiceBlocoX(AOwner), FBlocoXRetorno(std::make_unique<TRetTransmitirBlocoX>()) {
    Definir(wsBlocoX, false, "TransmitirArquivo", "TransmitirArquivoResult");
}

void TTransmitirArquivoBlocoX::Clear() {
    TWebServiceBlocoX::Clear();
    Recibo.clear();
    SituacaoProcCod = 0;
    SituacaoProcStr.clear();
    Mensagem.clear();
    FBlocoXRetorno = std::make_unique<TRetTransmitirBlocoX>();
}

void TTransmitirArquivoBlocoX::SetXML(const std::string& valor) {
    if (valor == FXML) return;
    FXML = valor;
    FXMLCompactado.clear();
}

const std::string& TTransmitirArquivoBlocoX::XMLCompactado() {
    if (FXMLCompactado.empty() && !FXML.empty())
        FXMLCompactado = Zipar(FXML, FPBodyElement + ".xml", FXMLCompactado);
    return FXMLCompactado;
}

void TTransmitirArquivoBlocoX::DefinirDadosMsg() {
    FPDadosMsg = "<pXmlCompactado>" + XMLCompactado() + "</pXmlCompactado>";
}

bool TTransmitirArquivoBlocoX::TratarResposta() {
    const bool ok = TWebServiceBlocoX::TratarResposta();
    FBlocoXRetorno->Leitor().Arquivo = FPRetWS;
    FBlocoXRetorno->LerXml();
    Recibo = FBlocoXRetorno->Recibo();
    SituacaoProcCod = FBlocoXRetorno->SituacaoProcCod();
    SituacaoProcStr = FBlocoXRetorno->SituacaoProcStr();
    Mensagem = FBlocoXRetorno->Mensagem();
    return ok;
}

// ---- The pXml calls ----------------------------------------------------------------------------

void TWebServiceBlocoXPXml::Clear() {
    TWebServiceBlocoX::Clear();
    SituacaoOperCod = 0;
    SituacaoOperStr.clear();
}

void TWebServiceBlocoXPXml::DefinirDadosMsg() { FPDadosMsg = PXml(XML); }

TConsultarProcessamentoArquivoBlocoX::TConsultarProcessamentoArquivoBlocoX(TZuBlocoX& AOwner)
    : TWebServiceBlocoXPXml(AOwner) {
    Definir(wsBlocoX, false, "ConsultarProcessamentoArquivo", "ConsultarProcessamentoArquivoResult");
}

void TConsultarProcessamentoArquivoBlocoX::Clear() {
    TWebServiceBlocoXPXml::Clear();
    Recibo.clear();
    SituacaoProcStr.clear();
    SituacaoProcCod = 0;
    Mensagem.clear();
}

TReprocessarArquivoBlocoX::TReprocessarArquivoBlocoX(TZuBlocoX& AOwner) : TWebServiceBlocoXPXml(AOwner) {
    Definir(wsBlocoX, false, "ReprocessarArquivo", "ReprocessarArquivoResult");
}

void TReprocessarArquivoBlocoX::Clear() {
    TWebServiceBlocoXPXml::Clear();
    SituacaoProcCod = 0;
    SituacaoProcStr.clear();
    Recibo.clear();
}

TCancelarArquivoBlocoX::TCancelarArquivoBlocoX(TZuBlocoX& AOwner) : TWebServiceBlocoXPXml(AOwner) {
    Definir(wsBlocoX, false, "CancelarArquivo", "CancelarArquivoResult");
}

void TCancelarArquivoBlocoX::Clear() {
    TWebServiceBlocoXPXml::Clear();
    SituacaoProcCod = 0;
    SituacaoProcStr.clear();
    Recibo.clear();
}

TDownloadArquivoBlocoX::TDownloadArquivoBlocoX(TZuBlocoX& AOwner) : TWebServiceBlocoXPXml(AOwner) {
    Definir(wsBlocoX, false, "DownloadArquivo", "DownloadArquivoResult");
}

void TDownloadArquivoBlocoX::Clear() {
    TWebServiceBlocoXPXml::Clear();
    Arquivo.clear();
}

std::string TDownloadArquivoBlocoX::ExtrairArquivo(const std::string& FileName) {
    if (Arquivo.empty()) return "";
    std::string bytes;
    if (!rtl::DecodeBase64(Arquivo, bytes)) bytes.clear();
    errno = 0;
    std::ofstream saida(FileName, std::ios::binary | std::ios::trunc);
    if (saida) saida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (saida) saida.close();
    if (!saida)
        return std::string("Não foi possível extrair os dados retornados.") + kCRLF + "Erro: " +
               (errno ? std::strerror(errno) : "falha de gravação");
    if (bytes.empty())
        return std::string("O seu compilador não tem suporte nativo a ZipFile.") + kCRLF +
               "Não foi possível descompactar os dados retornados.";
    return "";
}

TConsultarHistoricoArquivoBlocoX::TConsultarHistoricoArquivoBlocoX(TZuBlocoX& AOwner)
    : TWebServiceBlocoXPXml(AOwner) {
    Definir(wsBlocoX, false, "ConsultarHistoricoArquivo", "ConsultarHistoricoArquivoResult");
}

TConsultarPendenciasDesenvolvedorPafEcfBlocoX::TConsultarPendenciasDesenvolvedorPafEcfBlocoX(TZuBlocoX& AOwner)
    : TWebServiceBlocoXPXml(AOwner) {
    Definir(wsBlocoX, false, "ConsultarPendenciasDesenvolvedorPafEcf", "ConsultarPendenciasDesenvolvedorPafEcfResult");
}

void TConsultarPendenciasDesenvolvedorPafEcfBlocoX::Clear() {
    TWebServiceBlocoXPXml::Clear();
    FPArqEnv = "blx-cdv";
}

TListarArquivosBlocoX::TListarArquivosBlocoX(TZuBlocoX& AOwner) : TWebServiceBlocoXPXml(AOwner) {
    Definir(wsBlocoX, false, "ListarArquivos", "ListarArquivosResult");
}

void TListarArquivosBlocoX::Clear() {
    TWebServiceBlocoXPXml::Clear();
    IE.clear();
}

TConsultarPendenciasContribuinteBlocoX::TConsultarPendenciasContribuinteBlocoX(TZuBlocoX& AOwner)
    : TWebServiceBlocoXPXml(AOwner) {
    Definir(wsBlocoX, false, "ConsultarPendenciasContribuinte", "ConsultarPendenciasContribuinteResult");
}

void TConsultarPendenciasContribuinteBlocoX::Clear() {
    TWebServiceBlocoXPXml::Clear();
    IE.clear();
}

// ---- TZuBlocoX_WebServices ---------------------------------------------------------------------

TZuBlocoX_WebServices::TZuBlocoX_WebServices(TZuBlocoX* AOwner)
    : FEnviarBlocoX(std::make_unique<TEnviarBlocoX>(*AOwner)),
      FConsultarBlocoX(std::make_unique<TConsultarBlocoX>(*AOwner)),
      FValidarBlocoX(std::make_unique<TValidarBlocoX>(*AOwner)),
      FTransmitirArquivoBlocoX(std::make_unique<TTransmitirArquivoBlocoX>(*AOwner)),
      FConsultarProcessamentoArquivoBlocoX(std::make_unique<TConsultarProcessamentoArquivoBlocoX>(*AOwner)),
      FConsultarHistoricoArquivoBlocoX(std::make_unique<TConsultarHistoricoArquivoBlocoX>(*AOwner)),
      FListarArquivosBlocoX(std::make_unique<TListarArquivosBlocoX>(*AOwner)),
      FDownloadArquivoBlocoX(std::make_unique<TDownloadArquivoBlocoX>(*AOwner)),
      FCancelarArquivoBlocoX(std::make_unique<TCancelarArquivoBlocoX>(*AOwner)),
      FReprocessarArquivoBlocoX(std::make_unique<TReprocessarArquivoBlocoX>(*AOwner)),
      FConsultarPendenciasContribuinteBlocoX(std::make_unique<TConsultarPendenciasContribuinteBlocoX>(*AOwner)),
      FConsultarPendenciasDesenvolvedorPafEcfBlocoX(
          std::make_unique<TConsultarPendenciasDesenvolvedorPafEcfBlocoX>(*AOwner)) {}

TZuBlocoX_WebServices::~TZuBlocoX_WebServices() {
    FEnviarBlocoX.reset();
    FConsultarBlocoX.reset();
    FValidarBlocoX.reset();
    FTransmitirArquivoBlocoX.reset();
    FConsultarProcessamentoArquivoBlocoX.reset();
    FConsultarHistoricoArquivoBlocoX.reset();
    FListarArquivosBlocoX.reset();
    FDownloadArquivoBlocoX.reset();
    FCancelarArquivoBlocoX.reset();
    FReprocessarArquivoBlocoX.reset();
    FConsultarPendenciasContribuinteBlocoX.reset();
    FConsultarPendenciasDesenvolvedorPafEcfBlocoX.reset();
}

} // namespace fiscal
