/*
 * Runs one SOAP call from preparation to the stored reply, and keeps the shared transmission log.
 * Executar drives virtual steps that pass their results through member strings: the address,
 * namespace and action come first, then FPDadosMsg, which MontarEnvelopeSoap wraps into
 * FPEnvelopeSoap, and TransmitirEnvelope leaves the raw answer in FPRetornoWS for TratarResposta.
 * Several base steps merely raise an error, so a concrete service has to override them. Errors
 * before the send reach the caller, while standard exceptions from the send onwards become FPMsg
 * and a false result.
 */
#include "fiscal/ZuBlocoX.DFeWebService.h"

#include "fiscal/ZuBlocoX.DFe.h"
#include "fiscal/ZuBlocoX.DFeXmlDSig.h"
#include "fiscal/pcnAuxiliar.h"

#include "platform/rtl/FormatSettings.h"

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace fiscal {

namespace {

constexpr const char* kCRLF = "\r\n";
const char* const kAtributosEnvelope = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                       "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"";
// The ASP.NET default service namespace.
const char* const kTempuri = "http://tempuri.org/";

// A function-local static is built on first use, and the language makes that construction
// thread-safe, so the lock is ready even for a caller running during static initialisation.
std::mutex& TravaLogReducaoZ() {
    static std::mutex trava;
    return trava;
}

} // namespace

std::string ArquivoLogReducaoZ() { return PastaDoPrograma() + "logReducaoZ.txt"; }

// In these masks mm is the month and nn the minutes, so the two must not be swapped.
void GravarLogReducaoZ(const std::string& texto) {
    const rtl::TDateTime agora = rtl::Now();
    const std::string linha = rtl::FormatDateTime("dd/mm/yyyy", agora) + " às " +
                              rtl::FormatDateTime("hh:nn:ss", agora) + " - " + texto + kCRLF;
    // One write of the whole line on a descriptor opened for append; the lock keeps the threads of
    // this process from splitting a line that needs more than one write.
    std::lock_guard<std::mutex> trava(TravaLogReducaoZ());
    // O_APPEND makes the system place each write at the current end of the file, and O_CLOEXEC
    // keeps the descriptor out of programs this process starts.
    const int fd = ::open(ArquivoLogReducaoZ().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return; // the log is a trace: a call never fails for it
    std::size_t feito = 0;
    // A write may take part of the data: if 60 of 100 bytes go out, the next pass starts at offset
    // 60 with 40 left. An error or a zero result drops the rest of the line.
    while (feito < linha.size()) {
        const ssize_t n = ::write(fd, linha.data() + feito, linha.size() - feito);
        if (n <= 0) break;
        feito += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// The object keeps references to the owner and to its configuration, not copies, so the owner must
// outlive it.
TDFeWebService::TDFeWebService(TZuDFe& AOwner)
    : FPSoapVersion("soap"), FPSoapEnvelopeAtributtes(kAtributosEnvelope), FPHeaderElement("nfeCabecMsg"),
      FPBodyElement("nfeDadosMsg"), FPConfiguracoes(AOwner.Configuracoes()), FPDFeOwner(AOwner),
      FPArqEnv("enviado"), FPArqResp("resposta") {}

// Resets the content and reply strings. The URL, service, action and envelope keep their values
// until the steps of the next call overwrite them.
void TDFeWebService::Clear() {
    FPDadosMsg.clear();
    FPRetornoWS.clear();
    FPRetWS.clear();
    FPMsg.clear();
}

rtl::TDateTime TDFeWebService::Agora() { return rtl::Now(); }

bool TDFeWebService::Executar() {
    RegistrarLog(std::string("Inicio ") + ClassName(), false);
    PrepararServico();
    // Building errors are the caller's to handle, but EncerrarServico has to run before they
    // leave.
    try {
        DefinirDadosMsg();
        MontarEnvelopeSoap();
        GuardarEnvio();
    } catch (...) {
        EncerrarServico();
        throw;
    }
    bool resultado = false;
    // From here a standard exception becomes the text in FPMsg. This covers GuardarResposta too,
    // so a reply that was handled but could not be stored also yields false.
    try {
        TransmitirEnvelope();
        resultado = TratarResposta();
        RegistrarLog(MensagemDeRetorno(), true);
        GuardarResposta();
    } catch (const std::exception& e) {
        FPMsg = e.what();
        resultado = false;
    }
    EncerrarServico();
    return resultado;
}

// The owner's log handler gets the line first; setting tratado there suppresses the stderr copy.
void TDFeWebService::RegistrarLog(const std::string& Msg, bool Exibir) {
    bool tratado = false;
    FPDFeOwner.FazerLog(Msg, tratado);
    // No message boxes on a server: what would be shown goes to the debug log.
    if (!tratado && Exibir && FPConfiguracoes.WebServices().Visualizar && !Msg.empty())
        std::fprintf(stderr, "[%s] %s\n", ClassName(), Msg.c_str());
}

void TDFeWebService::LevantarErro(const std::string& Msg, const std::exception* E) {
    FPDFeOwner.GerarException(Msg, E);
}

// The order matters: Clear drops the previous call's data, and each definition is tested right
// after the step that sets it.
void TDFeWebService::PrepararServico() {
    Clear();
    DefinirURL();
    if (FPURL.empty()) LevantarErro(std::string("URL não definida para: ") + ClassName());
    DefinirServicoEAction();
    if (FPServico.empty()) LevantarErro(std::string("Servico não definido para: ") + ClassName());
    if (FPSoapAction.empty()) LevantarErro(std::string("SoapAction não definido para: ") + ClassName());
    // An asterisk stands for a deliberately empty action. It is cleared after the emptiness test,
    // which would otherwise reject it.
    if (FPSoapAction == "*") FPSoapAction.clear();
}

// LevantarErro can return when the owner's handler takes the error, so an override must not count
// on it to stop the flow.
void TDFeWebService::DefinirServicoEAction() {
    FPServico = kTempuri;
    FPSoapAction = FPServico + "Recepção";
    LevantarErro(std::string("DefinirServicoEAction não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirURL() { LevantarErro(std::string("DefinirURL não implementado para: ") + ClassName()); }

void TDFeWebService::DefinirDadosMsg() {
    LevantarErro(std::string("DefinirDadosMsg não implementado para: ") + ClassName());
}

bool TDFeWebService::TratarResposta() {
    LevantarErro(std::string("TratarResposta não implementado para: ") + ClassName());
    return false;
}

std::string TDFeWebService::GerarVersaoDadosSoap() {
    LevantarErro(std::string("GerarVersaoDadosSoap não implementado para: ") + ClassName());
    return "";
}

// The base GerarVersaoDadosSoap raises an error, so a service that sends a header has to override
// that method or one of the two that lead to it.
std::string TDFeWebService::MontarUFSoap() {
    return "<cUF>" + std::to_string(FPConfiguracoes.WebServices().UFCodigo()) + "</cUF>" + GerarVersaoDadosSoap();
}

std::string TDFeWebService::MontarCabecalhoSoap() { return MontarUFSoap(); }

// Needs FPServico and FPDadosMsg already set: the service is the default namespace of both the
// header and the body element. FPDadosMsg goes in unescaped, so it must be well-formed XML without
// a declaration of its own. An empty FPHeaderElement leaves the header out.
void TDFeWebService::MontarEnvelopeSoap() {
    const std::string& s = FPSoapVersion;
    std::string env = "<" + s + ":Envelope " + FPSoapEnvelopeAtributtes + ">";
    if (!FPHeaderElement.empty())
        env += "<" + s + ":Header>" + "<" + FPHeaderElement + " xmlns=\"" + FPServico + "\">" + MontarCabecalhoSoap() +
               "</" + FPHeaderElement + ">" + "</" + s + ":Header>";
    env += "<" + s + ":Body>" + "<" + FPBodyElement + " xmlns=\"" + FPServico + "\">" + FPDadosMsg + "</" +
           FPBodyElement + ">" + "</" + s + ":Body>" + "</" + s + ":Envelope>";
    FPEnvelopeSoap = std::move(env);
}

// Gives 14 digits with a resolution of one second. Each stored file asks for it anew, so a request
// and its reply can carry different prefixes.
std::string TDFeWebService::PrefixoArquivo() { return rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()); }

void TDFeWebService::Guardar(const std::string& arquivo, const std::string& sufixo, const std::string& conteudo,
                             bool utf8) {
    FPDFeOwner.Gravar(PrefixoArquivo() + "-" + arquivo + sufixo + ".xml", conteudo,
                      FPConfiguracoes.Arquivos().PathSalvar(), utf8);
}

// Keeps the bare content and the full envelope under separate settings, the latter with the suffix
// -soap. An empty FPArqEnv turns both off.
void TDFeWebService::GuardarEnvio() {
    if (FPArqEnv.empty()) return;
    if (FPConfiguracoes.Geral().Salvar) Guardar(FPArqEnv, "", FPDadosMsg, XMLTemAssinatura(FPDadosMsg));
    if (FPConfiguracoes.WebServices().Salvar)
        Guardar(FPArqEnv, "-soap", FPEnvelopeSoap, XMLTemAssinatura(FPEnvelopeSoap));
}

void TDFeWebService::GuardarResposta() {
    if (FPArqResp.empty()) return;
    if (FPConfiguracoes.Geral().Salvar) Guardar(FPArqResp, "", FPRetWS, true);
    if (FPConfiguracoes.WebServices().Salvar) Guardar(FPArqResp, "-soap", FPRetornoWS, true);
}

void TDFeWebService::TransmitirEnvelope() {
    TDFeSSL& ssl = *FPDFeOwner.SSL();
    const TCertificadosConf& cert = FPConfiguracoes.Certificados();
    // Each pass is one attempt. The certificate is checked again every time, because the error
    // handler may have changed the configuration before asking for a retry.
    for (;;) {
        FPRetWS.clear();
        FPRetornoWS.clear();
        const bool temCertificado = !cert.NumeroSerie().empty() || !cert.DadosPFX().empty() ||
                                    !cert.ArquivoPFX().empty();
        if (temCertificado && cert.VerificarValidade) {
            const rtl::TDateTime venc = ssl.CertDataVenc();
            // Thrown outside the inner try, so an expired certificate is not offered to
            // OnTransmitError for a retry. The exact moment of expiry still passes.
            if (Agora() > venc) {
                const std::string msg =
                    "Data de Validade do Certificado já expirou: " + rtl::FormatDateTime("dd/mm/yyyy", venc);
                GravarLogReducaoZ(msg);
                throw EZuBlocoXDFeException(msg);
            }
        }
        try {
            FPRetornoWS = ssl.Enviar(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType);
            return;
        } catch (const std::exception&) {
            // Both codes are read before the handler runs, since a handler that uses the same SSL
            // object could change them.
            const int http = ssl.HTTPResultCode();
            const int interno = ssl.InternalErrorCode();
            GravarLogReducaoZ("Erro ao tansmitir: " + std::to_string(http) + kCRLF + "Http: " +
                              std::to_string(interno) + kCRLF + "Url: " + FPURL + kCRLF + "Enviado: " +
                              FPEnvelopeSoap);
            bool retentar = false, tratado = false;
            if (FPDFeOwner.OnTransmitError)
                FPDFeOwner.OnTransmitError(http, interno, FPURL, FPEnvelopeSoap, FPSoapAction, retentar, tratado);
            // A retry wins over tratado. Without either flag the original exception goes on; with
            // tratado alone the call continues with an empty reply, which TratarResposta must cope
            // with.
            if (retentar) continue;
            if (!tratado) throw;
            FPRetornoWS.clear();
            return;
        }
    }
}

std::string TDFeWebService::MontarPrefixoWsdl() { return FPDFeOwner.GetNameSpaceURI() + "/wsdl/"; }

void TDFeWebService::AssinarDadosMsg(const std::string& ConteudoXML, const std::string& docElement,
                                     const std::string& infElement, const std::string& MsgErro,
                                     const std::string& SignatureNode, const std::string& SelectionNamespaces,
                                     const std::string& IdSignature) {
    // FPDadosMsg is assigned after signing succeeds, so a failure leaves its earlier content.
    // MsgErro, when given, becomes the first line of the raised message.
    try {
        FPDadosMsg = FPDFeOwner.SSL()->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                               SelectionNamespaces, IdSignature);
    } catch (const std::exception& e) {
        LevantarErro((MsgErro.empty() ? std::string() : MsgErro + kCRLF) + e.what());
    }
}

} // namespace fiscal
