/*
 * Puts certificate handling, HTTP transport and XML signing behind one facade, TDFeSSL, which
 * forwards each operation to one of three replaceable back ends. The facade holds the settings,
 * above all the certificate sources and the hidden password, and the back ends read them through a
 * reference to it. Certificates load lazily: the first getter or send that needs one calls
 * CarregarCertificado, and changing a source or the password unloads what was read. Sends run
 * either directly under a mutex or on a TDFeSendThread that works on its own copy of the facade
 * but shares that mutex. The base back ends are placeholders that mostly raise an exception naming
 * the operation.
 */
#include "fiscal/ZuBlocoX.DFeSSL.h"

#include "fiscal/ZuBlocoX.DFeHttpOpenSSL.h"
#include "fiscal/ZuBlocoX.DFeOpenSSL.h"
#include "fiscal/ZuBlocoX.DFeSomenteWindows.h"
#include "fiscal/ZuBlocoX.DFeXsXmlSec.h"
#include "fiscal/ZuBlocoX.Validador.h"
#include "fiscal/ZuBlocoXUtil.Base.h"
#include "fiscal/ZuBlocoXUtil.FilesIO.h"
#include "fiscal/ZuBlocoXUtil.Strings.h"
#include "fiscal/pcnAuxiliar.h"

#include "platform/rtl/Base64.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <openssl/crypto.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fiscal {

namespace {

namespace fs = std::filesystem;

// The position of a name in these tables is the numeric value of its enumerator, so the order has
// to follow the enumerations.
const char* const kNomesCrypt[] = {"cryNone", "cryOpenSSL", "cryCapicom", "cryWinCrypt"};
const char* const kNomesHttp[] = {"httpNone", "httpWinINet", "httpWinHttp", "httpOpenSSL", "httpIndy"};
const char* const kNomesXmlSign[] = {"xsNone", "xsXmlSec", "xsMsXml", "xsMsXmlCapicom", "xsLibXml2"};
const char* const kNomesSSLType[] = {"LT_all",     "LT_SSLv2",   "LT_SSLv3",   "LT_TLSv1",
                                     "LT_TLSv1_1", "LT_TLSv1_2", "LT_TLSv1_3", "LT_SSHv2"};

// A value outside the table is printed as a number instead of read out of bounds: 9 against the
// four crypt names gives the text 9.
template <std::size_t N> std::string Nome(const char* const (&nomes)[N], int valor) {
    return valor >= 0 && static_cast<std::size_t>(valor) < N ? nomes[valor] : std::to_string(valor);
}

std::string Minusculas(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

// The XML declaration of a text whose first 50 characters name UTF-8, or "".
std::string DeclaracaoUTF8(const std::string& xml) {
    // Only this lower-case copy is used for the test. The declaration is cut from the original
    // text, so its upper and lower case survive.
    const std::string inicio = Minusculas(std::string_view(xml).substr(0, 50));
    const auto enc = inicio.find("encoding");
    if (enc == std::string::npos || inicio.find("utf-8", enc) == std::string::npos) return "";
    const auto de = xml.find("<?");
    if (de == std::string::npos) return "";
    const auto ate = xml.find("?>", de);
    if (ate == std::string::npos) return "";
    return xml.substr(de, ate + 2 - de);
}

// Unlike DeclaracaoUTF8, accepts any encoding or none; a declaration that is not closed counts as
// absent.
std::string DeclaracaoDe(const std::string& xml) {
    const auto de = xml.find("<?xml");
    if (de == std::string::npos) return "";
    const auto ate = xml.find("?>", de);
    return ate == std::string::npos ? "" : xml.substr(de, ate + 2 - de);
}

// A local static is built on first use, so a registration made during start-up already finds the
// map. Callers hold MutexCriadores while they touch it.
std::map<TSSLXmlSignLib, TCriadorXmlSign>& CriadoresXmlSign() {
    static std::map<TSSLXmlSignLib, TCriadorXmlSign> m;
    return m;
}
std::mutex& MutexCriadores() {
    static std::mutex m;
    return m;
}

// Measures the whole stream, wherever it stood, and leaves it at the start. A stream that cannot
// seek reports -1, which becomes 0, so the callers refuse it as empty.
std::size_t Tamanho(std::istream& s) {
    s.clear();
    s.seekg(0, std::ios::end);
    const auto fim = s.tellg();
    s.seekg(0, std::ios::beg);
    return fim < 0 ? 0 : static_cast<std::size_t>(fim);
}

std::string Saida(const std::string& bruto, TSSLHashOutput modo) {
    switch (modo) {
    case outHexa: return BytesParaHex(bruto);
    case outBase64: return rtl::Trim(rtl::EncodeBase64(bruto));
    default: return bruto;
    }
}

} // namespace

std::string NomeSSLCryptLib(TSSLCryptLib valor) { return Nome(kNomesCrypt, valor); }
std::string NomeSSLHttpLib(TSSLHttpLib valor) { return Nome(kNomesHttp, valor); }
std::string NomeSSLXmlSignLib(TSSLXmlSignLib valor) { return Nome(kNomesXmlSign, valor); }
std::string NomeSSLType(TSSLType valor) { return Nome(kNomesSSLType, valor); }

// OPENSSL_cleanse is used because a compiler may drop a plain overwrite of memory that is about to
// be discarded. The wipe comes before clear, which would otherwise set the size to 0 and leave the
// bytes behind.
void LimparSegredo(std::string& s) {
    if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
    s.clear();
}

// Returns the creator that was registered before, so a caller can put it back later. Registering
// an empty one makes the library unavailable again, since SetSSLXmlSignLib treats an empty creator
// as absent.
TCriadorXmlSign RegistrarXmlSign(TSSLXmlSignLib lib, TCriadorXmlSign criador) {
    std::lock_guard lock(MutexCriadores());
    TCriadorXmlSign anterior = std::move(CriadoresXmlSign()[lib]);
    CriadoresXmlSign()[lib] = std::move(criador);
    return anterior;
}

// ---- TDadosCertificado -----------------------------------------------------------------------

void TDadosCertificado::Clear() {
    ThumbPrint.clear();
    CNPJ.clear();
    DataVenc = rtl::TDateTime(0);
    NumeroSerie.clear();
    Tipo = tpcDesconhecido;
    DERBase64.clear();
    Certificadora.clear();
    RazaoSocial.clear();
    // The two names must be emptied too: their setters return early on an equal value, so reading
    // the same certificate again would otherwise leave RazaoSocial, CNPJ and Certificadora blank.
    FSubjectName.clear();
    FIssuerName.clear();
}

// CNPJ is overwritten even when the name holds no valid number, so a value found by other means
// has to be stored after this call.
void TDadosCertificado::SetSubjectName(const std::string& valor) {
    if (valor == FSubjectName) return;
    FSubjectName = valor;
    RazaoSocial = GetRazaoSocialFromSubjectName(valor);
    CNPJ = GetCNPJFromSubjectName(valor);
}

void TDadosCertificado::SetIssuerName(const std::string& valor) {
    if (valor == FIssuerName) return;
    FIssuerName = valor;
    Certificadora = GetCertificadoraFromIssuerName(valor);
}

// The name ends at the colon that precedes the registration number, or at the next comma when
// there is no colon: CN=EMPRESA LTDA:12345678000195, O=X gives EMPRESA LTDA.
std::string TDadosCertificado::GetRazaoSocialFromSubjectName(const std::string& SubjectName) {
    const auto cn = SubjectName.find("CN=");
    if (cn == std::string::npos) return "";
    const auto de = cn + 3;
    auto ate = SubjectName.find(':', de);
    if (ate == std::string::npos) ate = SubjectName.find(',', de);
    return ate == std::string::npos ? SubjectName.substr(de) : SubjectName.substr(de, ate - de);
}

std::string TDadosCertificado::GetCNPJFromSubjectName(const std::string& SubjectName) {
    const auto cn = SubjectName.find("CN=");
    if (cn == std::string::npos) return "";
    const auto dp = SubjectName.find(':', cn + 3);
    if (dp == std::string::npos) return "";
    // Takes 14 characters after the colon and drops what is not a digit, which also serves the
    // shorter CPF: from 12345678909, O=X the cut is the 11 digits, a comma, a space and the O,
    // leaving 12345678909. A number that passes neither check gives an empty result.
    std::string r = ApenasDigitos(SubjectName.substr(dp + 1, 14));
    if (ErroDeCNPJ(r).empty() || ErroDeCPF(r).empty()) return r;
    return "";
}

// Cuts the issuer's common name before RFB, or at the next comma when RFB is absent: CN=AC EXEMPLO
// RFB v5, O=X gives AC EXEMPLO. Without CN= the search starts at the beginning of the text.
std::string TDadosCertificado::GetCertificadoraFromIssuerName(const std::string& IssuerName) {
    const auto cn = IssuerName.find("CN=");
    const auto de = cn == std::string::npos ? 0 : cn + 3;
    auto ate = IssuerName.find("RFB", de);
    if (ate == std::string::npos) ate = IssuerName.find(',', de);
    return rtl::Trim(ate == std::string::npos ? IssuerName.substr(de) : IssuerName.substr(de, ate - de));
}

// ---- TListaCertificados ----------------------------------------------------------------------

TDadosCertificado& TListaCertificados::New() {
    // Each item has its own allocation, so the returned reference stays valid while the list grows
    // and ends only when that item is replaced or removed.
    FItens.push_back(std::make_unique<TDadosCertificado>());
    return *FItens.back();
}

int TListaCertificados::Add(std::unique_ptr<TDadosCertificado> item) {
    FItens.push_back(std::move(item));
    return Count() - 1;
}

void TListaCertificados::SetItem(int i, std::unique_ptr<TDadosCertificado> item) {
    // Replaces an existing position and does not extend the list. at raises for an index past the
    // end, and for a negative one too, since the cast turns it into a huge number.
    FItens.at(static_cast<std::size_t>(i)) = std::move(item);
}

// ---- TDFeSSLCryptClass -----------------------------------------------------------------------

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}

// Always throws, which is why functions with a result, such as CalcHash and ValidarHash below, can
// call it and have no return statement.
void TDFeSSLCryptClass::NaoSuportado(const std::string& operacao) const {
    throw EZuBlocoXDFeException("\"" + operacao + "\" não suportado em: " + ClassName());
}

void* TDFeSSLCryptClass::CertContextWinApi() { return nullptr; }

// TDFeSendThread takes the certificate for its copy of the facade from here. The content is
// present after a load from a file or URL as well, because both store what they read as DadosPFX.
std::string TDFeSSLCryptClass::CertPFXData() { return FpDFeSSL.DadosPFX(); }

void TDFeSSLCryptClass::CarregarCertificadoDoArquivoPFX() {
    const std::string arquivo = FpDFeSSL.ArquivoPFX();
    std::error_code ec;
    // The error_code form does not throw, so a missing path, a directory and an unreadable
    // location end in the same message.
    if (!fs::is_regular_file(arquivo, ec)) throw EZuBlocoXDFeException("Arquivo: " + arquivo + " não encontrado");
    std::ifstream f(arquivo, std::ios::binary);
    if (!f) throw EZuBlocoXDFeException("Arquivo: " + arquivo + " não encontrado");
    std::ostringstream s;
    s << f.rdbuf();
    // SetDadosPFX also empties the path and the URL. Later loads therefore use this content and do
    // not see changes in the file until the path is set again.
    FpDFeSSL.SetDadosPFX(s.str()); // the file source becomes a content source
    CarregarCertificadoDeDadosPFX();
}

// Uses the local file as a copy of what the URL serves. The copy is kept while it has more than 15
// days left or was written today; otherwise a download replaces it once it has opened and its CNPJ
// agrees. Path and URL are copied first because SetDadosPFX empties both during the load.
void TDFeSSLCryptClass::CarregarCertificadoDaURLPFX() {
    const std::string local = FpDFeSSL.ArquivoPFX();
    const std::string url = FpDFeSSL.URLPFX();
    // Any failure below puts the sources back, so that a refused certificate is never used later.
    auto restaurar = [&] { FpDFeSSL.RestaurarFontes(local, url); };

    // Stays empty when no local copy could be read, and then a download for any CNPJ is accepted.
    std::string cnpjAtual;
    std::error_code ec;
    if (!local.empty() && fs::is_regular_file(local, ec)) {
        try {
            CarregarCertificadoDoArquivoPFX();
            LerDadosDoCertificado();
            cnpjAtual = FDadosCertificado.CNPJ;
            // DateOf drops the time of day, so this is a difference in whole calendar days. An
            // expiry 20 days ahead keeps the copy; one 10 days ahead leads to a download unless
            // the file was written today.
            const int dias = static_cast<int>(rtl::DateOf(FDadosCertificado.DataVenc).Value -
                                              rtl::DateOf(rtl::Now()).Value);
            // A download rewrites the file, so this test limits downloads to one a day while the
            // server still offers a certificate close to its end.
            bool escritoHoje = false;
            struct stat st {};
            if (::stat(local.c_str(), &st) == 0) {
                std::tm lt{};
                localtime_r(&st.st_mtime, &lt);
                const rtl::TDateTime dia = rtl::EncodeDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday);
                escritoHoje = dia.Value >= rtl::DateOf(rtl::Now()).Value;
            }
            if (dias > 15 || escritoHoje) return;
        } catch (...) {
            // An unreadable local copy is replaced by a download.
        }
        // Reached when the copy is due for replacement or could not be read. Loading it may
        // already have emptied the path and the URL, so both are put back before the download.
        restaurar();
    }

    try {
        std::string corpo;
        const bool usarCertificado = FpDFeSSL.UseCertificateHTTP;
        // The download cannot present the certificate it is about to fetch, so the setting is off
        // for this one request. It is restored on success and on failure, before the status is
        // looked at.
        FpDFeSSL.UseCertificateHTTP = false;
        try {
            corpo = FpDFeSSL.HTTPGet(url);
        } catch (...) {
            FpDFeSSL.UseCertificateHTTP = usarCertificado;
            throw;
        }
        FpDFeSSL.UseCertificateHTTP = usarCertificado;
        const int status = FpDFeSSL.HTTPResultCode();
        if (status < 200 || status > 202)
            throw EZuBlocoXDFeException(rtl::Format("Http erro %d, baixando Certificado de %s", {status, url}));
        if (corpo.empty()) throw EZuBlocoXDFeException(rtl::Format("Certificado obtido de %s é inválido", {url}));

        // Whatever goes wrong while the content is opened is reported as an invalid certificate
        // from this URL; the original message is not passed on.
        try {
            FpDFeSSL.SetDadosPFX(corpo);
            DescarregarCertificado();
            CarregarCertificadoDeDadosPFX();
        } catch (...) {
            throw EZuBlocoXDFeException(rtl::Format("Certificado obtido de %s é inválido", {url}));
        }
        LerDadosDoCertificado();
        if (!cnpjAtual.empty() && FDadosCertificado.CNPJ != cnpjAtual)
            throw EZuBlocoXDFeException(
                rtl::Format("CNPJ do Certificado obtido de %s é diferente do CNPJ atual", {url}));
        // The old file is removed only now, after the new content has opened and the CNPJ check
        // has passed, so a failed download leaves the previous copy on disk.
        if (!local.empty()) {
            fs::remove(local, ec);
            GravarArquivo(local, corpo, true);
        }
    } catch (...) {
        // Unloads first and then puts the sources back, so the next attempt starts again from the
        // path and the URL.
        DescarregarCertificado();
        restaurar();
        throw;
    }
}

void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX() {
    throw EZuBlocoXDFeException(std::string("\"CarregarCertificadoDeDadosPFX\" não implementado em: ") + ClassName());
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie() { NaoSuportado("CarregarCertificadoDeNumeroSerie"); }

void TDFeSSLCryptClass::Clear() {
    FDadosCertificado.Clear();
    FListaCertificados.Clear();
}

std::string TDFeSSLCryptClass::CalcHash(std::istream&, TSSLDgst, bool) { NaoSuportado("CalcHash"); }

bool TDFeSSLCryptClass::ValidarHash(std::istream&, TSSLDgst, const std::string&, bool) {
    NaoSuportado("ValidarHash");
}

// Clear is virtual, so a derived back end resets its own fields here as well. With the flag and
// the serial number both gone, the next getter loads again.
void TDFeSSLCryptClass::DescarregarCertificado() {
    Clear();
    FCertificadoLido = false;
}

std::string TDFeSSLCryptClass::SelecionarCertificado() { NaoSuportado("SelecionarCertificado"); }

void TDFeSSLCryptClass::LerCertificadosStore() { NaoSuportado("LerCertificadosStore"); }

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const std::string&) {
    NaoSuportado("CarregarCertificadoPublico");
}

// Tries the sources in a fixed order: URL, content, file, serial number. The order matters because
// a path and a URL can be set together, and the path then names the local copy of the URL's
// certificate.
void TDFeSSLCryptClass::CarregarCertificado() {
    DescarregarCertificado();
    Clear();
    try {
        if (!FpDFeSSL.URLPFX().empty())
            CarregarCertificadoDaURLPFX();
        else if (!FpDFeSSL.DadosPFX().empty())
            CarregarCertificadoDeDadosPFX();
        else if (!FpDFeSSL.ArquivoPFX().empty())
            CarregarCertificadoDoArquivoPFX();
        else if (!FpDFeSSL.NumeroSerie().empty())
            CarregarCertificadoDeNumeroSerie();
        else
            throw EZuBlocoXDFeException("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !");
        LerDadosDoCertificado();
        FCertificadoLido = true;
    } catch (...) {
        // Drops whatever was loaded before the failure, so no getter returns data of a half-read
        // certificate.
        DescarregarCertificado();
        throw;
    }
}

// Either sign is enough to skip the load. A public certificate fills the serial number without
// going through CarregarCertificado, and testing the flag alone would replace it with one from the
// configured sources.
void TDFeSSLCryptClass::CarregarSeNecessario() {
    if (FDadosCertificado.NumeroSerie.empty() && !FCertificadoLido) CarregarCertificado();
}

// These getters may read a file or start a download on first use, and a failure of that load
// reaches the caller as an exception.
std::string TDFeSSLCryptClass::CertNumeroSerie() { CarregarSeNecessario(); return FDadosCertificado.NumeroSerie; }
std::string TDFeSSLCryptClass::CertIssuerName() { CarregarSeNecessario(); return FDadosCertificado.IssuerName(); }
std::string TDFeSSLCryptClass::CertCertificadora() { CarregarSeNecessario(); return FDadosCertificado.Certificadora; }
rtl::TDateTime TDFeSSLCryptClass::CertDataVenc() { CarregarSeNecessario(); return FDadosCertificado.DataVenc; }
std::string TDFeSSLCryptClass::CertSubjectName() { CarregarSeNecessario(); return FDadosCertificado.SubjectName(); }
std::string TDFeSSLCryptClass::CertRazaoSocial() { CarregarSeNecessario(); return FDadosCertificado.RazaoSocial; }
std::string TDFeSSLCryptClass::CertCNPJ() { CarregarSeNecessario(); return FDadosCertificado.CNPJ; }
TSSLTipoCertificado TDFeSSLCryptClass::CertTipo() { CarregarSeNecessario(); return FDadosCertificado.Tipo; }

// ---- TDFeSSLHttpClass ------------------------------------------------------------------------

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) { Clear(); }

// Clears only the response side. Without it, an exchange that fails early would show the body and
// status of the one before.
void TDFeSSLHttpClass::ConfigurarConexao() {
    DataResp.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
}

// The placeholder sends nothing and leaves the status at 0, so Enviar on it always ends in the
// exception for a status outside 200 to 202.
void TDFeSSLHttpClass::Execute() { ConfigurarConexao(); }

// Clears the request side as well, so that headers, SOAP action and MIME type of an earlier send
// do not travel with the next request.
void TDFeSSLHttpClass::Clear() {
    DataReq.clear();
    DataResp.clear();
    HeaderReq.Clear();
    HeaderResp.Clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
    URL.clear();
    Method.clear();
    SoapAction.clear();
    MimeType.clear();
}

// Body, headers, SOAP action and MIME type must be in place before this call, because Execute runs
// the exchange at once.
void TDFeSSLHttpClass::HTTPMethod(const std::string& AMethod, const std::string& AURL) {
    Method = AMethod;
    URL = AURL;
    Execute();
}

std::string TDFeSSLHttpClass::Enviar(const std::string& ConteudoXML, const std::string& AURL,
                                     const std::string& ASoapAction, const std::string& AMimeType,
                                     const std::string& AAuthorizationHeader) {
    // The content decides the method: empty means GET without a body, anything else is a POST
    // converted to UTF-8.
    DataReq.clear();
    std::string metodo = "GET";
    if (!ConteudoXML.empty()) {
        metodo = "POST";
        DataReq = ParaUTF8(ConteudoXML);
    }
    // Headers of the previous send are dropped first; otherwise its Authorization value would go
    // to the new address.
    HeaderReq.Clear();
    if (!AAuthorizationHeader.empty()) HeaderReq.AddHeader("Authorization", AAuthorizationHeader);
    SoapAction = ASoapAction;
    MimeType = AMimeType;
    std::string resposta;
    try {
        HTTPMethod(metodo, AURL);
        resposta = DeUTF8(DataResp);
        // The empty exception only jumps to the handler below, where a bad status and a transport
        // failure get the same detailed message. 204 is outside the range and counts as a failure.
        if (HTTPResultCode < 200 || HTTPResultCode > 202) throw EZuBlocoXDFeException("");
    } catch (const std::exception&) {
        // Converted again because HTTPMethod may have thrown before the first conversion. The
        // server's body closes the message, since it often explains the refusal.
        resposta = DeUTF8(DataResp);
        throw EZuBlocoXDFeException(rtl::Format("Erro Interno: %d\r\nErro HTTP: %d", {InternalErrorCode, HTTPResultCode}) +
                                    "\r\n" + LastErrorDesc() + "\r\n" + resposta);
    }
    return resposta;
}

// ---- TDFeSSLXmlSignClass ---------------------------------------------------------------------

std::string TDFeSSLXmlSignClass::Assinar(const std::string&, const std::string&, const std::string&,
                                         const std::string&, const std::string&, const std::string&,
                                         const std::string&) {
    throw EZuBlocoXDFeException(std::string(ClassName()) + ".Assinar, não implementado");
}

bool TDFeSSLXmlSignClass::Validar(const std::string&, const std::string&, std::string&) {
    throw EZuBlocoXDFeException(std::string("\"Validar\" não suportado em: ") + ClassName());
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const std::string&, std::string&, const std::string&,
                                              const std::string&, const std::string&, const std::string&,
                                              const std::string&) {
    throw EZuBlocoXDFeException(std::string("\"ValidarAssinatura\" não suportado em: ") + ClassName());
}

// ---- TDFeSendThread --------------------------------------------------------------------------

TDFeSendThread::TDFeSendThread(TDFeSSL* ADFeSSL, TSSLHttpLib SSLHttpClass, const std::string& AConteudoXML,
                               const std::string& AURL, const std::string& ASoapAction,
                               const std::string& AMimeType) {
    // Empty content is refused, so this thread carries only POST requests.
    if (!ADFeSSL || AConteudoXML.empty() || AURL.empty())
        throw EZuBlocoXDFeException("TDFeSendThread, parâmetros inválidos");
    // The thread works on its own facade, so the caller can go on changing or using the original
    // while an exchange is still running.
    FCopia = std::make_unique<TDFeSSL>();
    FCopia->SSLType = ADFeSSL->SSLType;
    FCopia->SetTimeOut(ADFeSSL->TimeOut());
    FCopia->SetProxyHost(ADFeSSL->ProxyHost());
    FCopia->SetProxyPort(ADFeSSL->ProxyPort());
    FCopia->SetProxyUser(ADFeSSL->ProxyUser());
    FCopia->SetProxyPass(ADFeSSL->ProxyPass());
    FCopia->ArquivoCA = ADFeSSL->ArquivoCA;
    FCopia->UseCertificateHTTP = ADFeSSL->UseCertificateHTTP;
    if (ADFeSSL->UseCertificateHTTP) {
        // The certificate travels as content plus password, so the copy depends on no path or URL.
        // The clear password lives only in the local, wiped right after use.
        FCopia->SetDadosPFX(ADFeSSL->SSLCryptClass().CertPFXData());
        std::string senha = ADFeSSL->Senha();
        FCopia->SetSenha(senha);
        LimparSegredo(senha);
    }
    FSSLHttp = FCopia->NovoSSLHttp(SSLHttpClass);
    // The mutex is the original facade's, not the copy's, so direct sends and threaded sends of
    // that facade exclude each other.
    FHttpSendCriticalSection = ADFeSSL->HttpSendCriticalSection();
    FConteudoXML = AConteudoXML;
    FURL = AURL;
    FSoapAction = ASoapAction;
    FMimeType = AMimeType;
    // True here means that no exchange is running: an Abort that arrives before the send then does
    // not call Abortar. The thread starts on the last line because Run reads the fields set above.
    FHttpDone = true;
    FThread = std::thread([this] { Run(); });
}

// A joinable std::thread ends the process when destroyed, so the destructor stops the exchange and
// waits. It returns only when Run has finished.
TDFeSendThread::~TDFeSendThread() {
    Abort();
    if (FThread.joinable()) FThread.join();
}

void TDFeSendThread::Run() {
    {
        std::lock_guard lock(FEstado);
        FResponse.clear();
        FExceptMessage.clear();
    }
    try {
        // Waits here while another send of the same facade is in progress, and that wait counts
        // against the limit in EnviarPorThread.
        std::lock_guard envio(*FHttpSendCriticalSection);
        FHttpDone = false;
        // An Abort that came first either is seen here or sees the exchange running and stops it.
        if (!FAbortado) {
            std::string r = FSSLHttp->Enviar(FConteudoXML, FURL, FSoapAction, FMimeType);
            // FEstado is taken only to store the result, not during the exchange, so Done and
            // Response can be polled without blocking.
            std::lock_guard lock(FEstado);
            FResponse = std::move(r);
        }
        FHttpDone = true;
    } catch (const std::exception& e) {
        FHttpDone = true;
        std::lock_guard lock(FEstado);
        FExceptMessage = e.what();
    }
    // Set last, when Run has nothing more to do with the object, so whoever sees it true can
    // destroy the thread with hardly any wait in the join.
    FTerminated = true;
}

std::string TDFeSendThread::Response() const {
    std::lock_guard lock(FEstado);
    return FResponse;
}

std::string TDFeSendThread::ExceptMessage() const {
    std::lock_guard lock(FEstado);
    return FExceptMessage;
}

// A stored reply or error counts as done slightly before FTerminated. A send that was aborted
// before it started leaves neither, and only the flag reports it.
bool TDFeSendThread::Done() const {
    if (FTerminated) return true;
    std::lock_guard lock(FEstado);
    return !FResponse.empty() || !FExceptMessage.empty();
}

void TDFeSendThread::Abort() {
    // Abort writes FAbortado before it looks at FHttpDone, while Run writes FHttpDone before it
    // looks at FAbortado. This crossed order is what lets at least one side notice the other. The
    // exchange also makes only the first of several calls reach Abortar.
    FAbortado = true;
    if (!FTerminated && !FHttpDone.exchange(true)) FSSLHttp->Abortar();
}

// ---- TDFeSSL ---------------------------------------------------------------------------------

TDFeSSL::TDFeSSL() : FHttpSendCriticalSection(std::make_shared<std::mutex>()) {
    RegistrarXmlSignLinux(); // the signers of this platform, known before any is chosen
    Clear();
}

TDFeSSL::~TDFeSSL() {
    // The threads go first, before the members they were started from. The back ends follow while
    // the settings they refer to still exist, and the secrets are wiped at the end.
    FAbandonadas.clear(); // aborts and joins the send threads still running
    if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
    FSSLCryptClass.reset();
    FSSLHttpClass.reset();
    FSSLXmlSignClass.reset();
    LimparSegredo(FSenha);
    LimparSegredo(FK);
    LimparSegredo(FProxyPass);
}

void TDFeSSL::Clear() {
    if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
    // The placeholders keep the three pointers non-null from construction on, which the forwarding
    // methods rely on when they call through them without a check.
    FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(*this);
    FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(*this);
    FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(*this);
    FSSLCryptLib = cryNone;
    FSSLHttpLib = httpNone;
    FSSLXmlSignLib = xsNone;
    SSLType = LT_all;
    SSLDgst = dgstSHA1;
    StoreLocation = slCurrentUser;
    StoreName = "My";
    FArquivoPFX.clear();
    LimparSegredo(FDadosPFX);
    FURLPFX.clear();
    FNumeroSerie.clear();
    LimparSegredo(FSenha);
    LimparSegredo(FK);
    FProxyHost.clear();
    FProxyPort.clear();
    FProxyUser.clear();
    LimparSegredo(FProxyPass);
    // In milliseconds, so the default is 5 seconds.
    FTimeOut = 5000;
    TimeOutPorThread = false;
    UseCertificateHTTP = true;
    NameSpaceURI.clear();
    ArquivoCA.clear();
    AntesDeAssinar = nullptr;
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib valor) {
    if (valor == FSSLCryptLib) return;
    RecusarSomenteWindows(valor);
    // The new back end is complete before the old one is unloaded, so a failure up to here leaves
    // the facade as it was. The certificate sources stay, and the next use loads them through the
    // new back end.
    std::unique_ptr<TDFeSSLCryptClass> novo;
    if (valor == cryOpenSSL)
        novo = std::make_unique<TDFeOpenSSL>(*this);
    else
        novo = std::make_unique<TDFeSSLCryptClass>(*this);
    FSSLCryptClass->DescarregarCertificado();
    FSSLCryptClass = std::move(novo);
    FSSLCryptLib = valor;
}

// The object returned refers to this facade, so it must not outlive it. TDFeSendThread calls this
// on its own copy for that reason.
std::unique_ptr<TDFeSSLHttpClass> TDFeSSL::NovoSSLHttp(TSSLHttpLib lib) {
    switch (lib) {
    case httpWinINet:
    case httpWinHttp:
    case httpIndy: RecusarSomenteWindows(lib); return nullptr; // raises
    case httpOpenSSL: return std::make_unique<TDFeHttpOpenSSL>(*this);
    default: return std::make_unique<TDFeSSLHttpClass>(*this);
    }
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib valor) {
    if (valor == FSSLHttpLib) return;
    FSSLHttpClass = NovoSSLHttp(valor);
    FSSLHttpLib = valor;
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib valor) {
    if (valor == FSSLXmlSignLib) return;
    RecusarSomenteWindows(valor);
    std::unique_ptr<TDFeSSLXmlSignClass> novo;
    if (valor == xsNone) {
        novo = std::make_unique<TDFeSSLXmlSignClass>(*this);
    } else {
        // The creator is copied under the lock and called after its release. std::mutex is not
        // recursive, so a creator that registers another signer would otherwise block itself.
        TCriadorXmlSign criador;
        {
            std::lock_guard lock(MutexCriadores());
            auto it = CriadoresXmlSign().find(valor);
            if (it != CriadoresXmlSign().end()) criador = it->second;
        }
        if (!criador)
            throw EZuBlocoXDFeException("\"" + NomeSSLXmlSignLib(valor) + "\" não disponível nesta instalação");
        novo = criador(*this);
    }
    // Both members change only here, so a library that is refused or unavailable leaves the
    // current signer in place.
    FSSLXmlSignClass = std::move(novo);
    FSSLXmlSignLib = valor;
}

// The URL is left as it is, because a path beside a URL names the local copy. Setting an empty
// path only clears the field, and a certificate already loaded stays.
void TDFeSSL::SetArquivoPFX(const std::string& valor) {
    if (valor == FArquivoPFX) return;
    FArquivoPFX = valor;
    if (valor.empty()) return;
    FNumeroSerie.clear();
    LimparSegredo(FDadosPFX);
    if (CertificadoLido()) DescarregarCertificado();
}

// Counterpart of SetArquivoPFX: the path survives, since it is where the download will be stored.
void TDFeSSL::SetURLPFX(const std::string& valor) {
    if (valor == FURLPFX) return;
    FURLPFX = valor;
    if (valor.empty()) return;
    FNumeroSerie.clear();
    LimparSegredo(FDadosPFX);
    if (CertificadoLido()) DescarregarCertificado();
}

// Content excludes every other source, the path and the URL included. The loaders rely on this to
// turn a file or a download into content.
void TDFeSSL::SetDadosPFX(const std::string& valor) {
    if (valor == FDadosPFX) return;
    LimparSegredo(FDadosPFX);
    FDadosPFX = valor;
    if (valor.empty()) return;
    FArquivoPFX.clear();
    FURLPFX.clear();
    FNumeroSerie.clear();
    if (CertificadoLido()) DescarregarCertificado();
}

// Blanks are removed and letters raised before the comparison, so 1a 2b and 1A2B are the same
// number and do not unload the certificate.
void TDFeSSL::SetNumeroSerie(const std::string& valor) {
    std::string limpo;
    for (unsigned char c : valor)
        if (!std::isspace(c)) limpo += static_cast<char>(std::toupper(c));
    if (limpo == FNumeroSerie) return;
    FNumeroSerie = limpo;
    if (limpo.empty()) return;
    FArquivoPFX.clear();
    LimparSegredo(FDadosPFX);
    FURLPFX.clear();
    if (CertificadoLido()) DescarregarCertificado();
}

// Writes the fields directly, without the unloading the setters do. The URL loader uses it to undo
// SetDadosPFX and unloads by itself where that is needed.
void TDFeSSL::RestaurarFontes(const std::string& ArquivoPFX, const std::string& URLPFX) {
    FArquivoPFX = ArquivoPFX;
    FURLPFX = URLPFX;
    LimparSegredo(FDadosPFX);
    FNumeroSerie.clear();
}

// The same function hides and reveals the text, so applying it again with FK gives the password
// back. The result is a clear copy, which the caller should wipe with LimparSegredo.
std::string TDFeSSL::Senha() const { return EmbaralharComChave(FSenha, FK); }

void TDFeSSL::SetSenha(const std::string& valor) {
    // The new value is compared in its hidden form under the current key. An equal password
    // returns here and keeps the loaded certificate.
    if (!FK.empty()) {
        std::string oculta = EmbaralharComChave(valor, FK);
        const bool igual = oculta == FSenha;
        LimparSegredo(oculta);
        if (igual) return;
    }
    // FK and FSenha have to change together, because Senha can only reveal the text with the key
    // it was hidden with.
    LimparSegredo(FSenha);
    LimparSegredo(FK);
    FK = rtl::FormatDateTime("hhnnsszzz", rtl::Now());
    FSenha = EmbaralharComChave(valor, FK);
    if (CertificadoLido()) DescarregarCertificado();
}

void TDFeSSL::CarregarCertificado() { FSSLCryptClass->CarregarCertificado(); }

void TDFeSSL::CarregarCertificadoSeNecessario() {
    if (!CertificadoLido()) CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() { FSSLCryptClass->DescarregarCertificado(); }

void TDFeSSL::LerCertificadosStore() { FSSLCryptClass->LerCertificadosStore(); }

std::string TDFeSSL::SelecionarCertificado() {
    std::string serie = FSSLCryptClass->SelecionarCertificado();
    if (!serie.empty()) CarregarCertificado();
    return serie;
}

// Unloads before it looks at the argument, so an empty one also leaves no certificate loaded.
bool TDFeSSL::CarregarCertificadoPublico(const std::string& DadosX509Base64) {
    DescarregarCertificado();
    if (DadosX509Base64.empty()) return false;
    return FSSLCryptClass->CarregarCertificadoPublico(DadosX509Base64);
}

// Compares only when both sides have 14 digits; a document or certificate with a CPF passes
// without a check. CertCNPJ may load the certificate, so the exceptions of a load can come from
// here.
void TDFeSSL::ValidarCNPJCertificado(const std::string& CNPJDocumento) {
    const std::string doc = ApenasDigitos(CNPJDocumento);
    if (doc.size() != 14) return;
    const std::string cert = ApenasDigitos(CertCNPJ());
    if (cert.size() != 14) return;
    const std::string erro = ErroDeCNPJ(doc);
    if (!erro.empty()) throw EZuBlocoXDFeException("Erro CNPJ Documento: " + erro);
    // Only the first 8 digits, shared by all branches of a company, have to agree: a certificate
    // for 12345678000195 serves a document of 12345678000276.
    if (doc.compare(0, 8, cert, 0, 8) != 0)
        throw EZuBlocoXDFeException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
}

bool TDFeSSL::CertificadoLido() const { return FSSLCryptClass->CertificadoLido(); }
void* TDFeSSL::CertContextWinApi() { return FSSLCryptClass->CertContextWinApi(); }
std::string TDFeSSL::CertNumeroSerie() { return FSSLCryptClass->CertNumeroSerie(); }
rtl::TDateTime TDFeSSL::CertDataVenc() { return FSSLCryptClass->CertDataVenc(); }
std::string TDFeSSL::CertCertificadora() { return FSSLCryptClass->CertCertificadora(); }
std::string TDFeSSL::CertIssuerName() { return FSSLCryptClass->CertIssuerName(); }
std::string TDFeSSL::CertSubjectName() { return FSSLCryptClass->CertSubjectName(); }
std::string TDFeSSL::CertRazaoSocial() { return FSSLCryptClass->CertRazaoSocial(); }
std::string TDFeSSL::CertCNPJ() { return FSSLCryptClass->CertCNPJ(); }
TSSLTipoCertificado TDFeSSL::CertTipo() { return FSSLCryptClass->CertTipo(); }
TDadosCertificado& TDFeSSL::DadosCertificado() { return FSSLCryptClass->DadosCertificado(); }
TListaCertificados& TDFeSSL::ListaCertificados() { return FSSLCryptClass->ListaCertificados(); }

std::string TDFeSSL::Assinar(const std::string& ConteudoXML, const std::string& docElement,
                             const std::string& infElement, const std::string& SignatureNode,
                             const std::string& SelectionNamespaces, const std::string& IdSignature,
                             const std::string& IdAttr) {
    // Taken from the input before signing, because the signer may drop or rewrite the declaration.
    const std::string declaracao = DeclaracaoUTF8(ConteudoXML);
    // The callback works on a copy. If it changes that copy, its text is the final result: no
    // signer runs and the declaration is not adjusted.
    if (AntesDeAssinar) {
        std::string copia = ConteudoXML;
        AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
        if (copia != ConteudoXML) return copia;
    }
    std::string assinado = FSSLXmlSignClass->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                                     SelectionNamespaces, IdSignature, IdAttr);
    // Puts the original declaration back, in front when the signer removed it or in place of a
    // different one. Canonical XML leaves the declaration out, so this does not disturb the
    // signature.
    if (!declaracao.empty()) {
        const std::string atual = DeclaracaoDe(assinado);
        if (atual.empty())
            assinado = declaracao + assinado;
        else if (atual != declaracao)
            assinado.replace(assinado.find(atual), atual.size(), declaracao);
    }
    return assinado;
}

bool TDFeSSL::Validar(const std::string& ConteudoXML, const std::string& ArqSchema, std::string& MsgErro) {
    if (ArqSchema.empty()) throw EZuBlocoXDFeException("Arquivo de Schema não especificado");
    std::error_code ec;
    if (!fs::exists(ArqSchema, ec))
        throw EZuBlocoXDFeException("Arquivo \r\n" + ArqSchema + "\r\n" + "Não encontrado");
    // Cleared before the call, so the text of an earlier validation is not mistaken for this
    // one's.
    MsgErro.clear();
    return FSSLXmlSignClass->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(const std::string& ConteudoXML, std::string& MsgErro,
                                  const std::string& infElement, const std::string& SignatureNode,
                                  const std::string& SelectionNamespaces, const std::string& IdSignature,
                                  const std::string& IdAttr) {
    MsgErro.clear();
    return FSSLXmlSignClass->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode,
                                                 SelectionNamespaces, IdSignature, IdAttr);
}

std::string TDFeSSL::Enviar(const std::string& ConteudoXML, const std::string& AURL, const std::string& ASoapAction,
                            const std::string& AMimeType, const std::string& AAuthorizationHeader) {
    // Loads before the lock and before any thread starts, because the send thread copies the
    // certificate content that this load leaves in the facade.
    if (UseCertificateHTTP) CarregarCertificadoSeNecessario();
    const std::string tipo = AMimeType.empty() ? "application/soap+xml; charset=utf-8" : AMimeType;
    // The threaded path must return before the lock below is taken: the worker needs the same
    // mutex and would wait for it until the time limit ran out.
    if (TimeOutPorThread) return EnviarPorThread(ConteudoXML, AURL, ASoapAction, tipo);
    std::lock_guard lock(*FHttpSendCriticalSection);
    return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, tipo, AAuthorizationHeader);
}

// Removes only threads that have finished, so the join in their destructor does not hold up the
// new send.
void TDFeSSL::LimparAbandonadas() {
    FAbandonadas.erase(std::remove_if(FAbandonadas.begin(), FAbandonadas.end(),
                                      [](const auto& t) { return t->Terminated(); }),
                       FAbandonadas.end());
}

std::string TDFeSSL::EnviarPorThread(const std::string& ConteudoXML, const std::string& AURL,
                                     const std::string& ASoapAction, const std::string& AMimeType) {
    using namespace std::chrono;
    LimparAbandonadas();
    // The limit covers the whole send in whole seconds: 5000 gives 5, and so does 5900. The steady
    // clock keeps it independent of changes to the system time.
    const auto limite = steady_clock::now() + seconds(FTimeOut / 1000);
    auto envio = std::make_unique<TDFeSendThread>(this, FSSLHttpLib, ConteudoXML, AURL, ASoapAction, AMimeType);
    while (!envio->Done()) {
        if (steady_clock::now() >= limite) break;
        std::this_thread::sleep_for(milliseconds(50));
    }
    const std::string resposta = envio->Response();
    const std::string erro = envio->ExceptMessage();
    if (envio->Done()) {
        envio.reset();
    } else {
        // Destroying the thread here would make the caller wait for its join. It is told to stop
        // and kept instead, to be collected by a later threaded send or by the destructor.
        envio->Abort();
        FAbandonadas.push_back(std::move(envio));
    }
    if (!erro.empty()) throw EZuBlocoXDFeException("Erro na thread de envio: " + erro);
    if (resposta.empty()) throw EZuBlocoXDFeException("Timeout - Não foi possível obter a resposta do servidor");
    return resposta;
}

void TDFeSSL::HTTPMethod(const std::string& AMethod, const std::string& AURL) {
    FSSLHttpClass->HTTPMethod(AMethod, AURL);
}

// The status is not judged here. A caller that cares reads HTTPResultCode afterwards, as the URL
// loader does.
std::string TDFeSSL::HTTPGet(const std::string& AURL) {
    FSSLHttpClass->Clear();
    HTTPMethod("GET", AURL);
    return FSSLHttpClass->DataResp;
}

std::string TDFeSSL::HTTPPost(const std::string& ADataToSend, const std::string& AURL) {
    FSSLHttpClass->Clear();
    // Set after Clear, which would empty it. The data goes out as given, without the UTF-8
    // conversion that Enviar does.
    FSSLHttpClass->DataReq = ADataToSend;
    HTTPMethod("POST", AURL);
    return FSSLHttpClass->DataResp;
}

// The string, list and file variants all end here, so an empty input raises in each of them.
// Tamanho also rewinds the stream, and the hash covers it from the start.
std::string TDFeSSL::CalcHash(std::istream* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina) {
    if (!AStream) throw EZuBlocoXDFeException("Stream inválido");
    if (Tamanho(*AStream) == 0) throw EZuBlocoXDFeException("Stream vazio");
    return Saida(FSSLCryptClass->CalcHash(*AStream, Digest, Assina), ModoSaida);
}

std::string TDFeSSL::CalcHash(const std::string& BinaryString, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                              bool Assina) {
    std::istringstream s(BinaryString);
    return CalcHash(&s, Digest, ModoSaida, Assina);
}

std::string TDFeSSL::CalcHash(const rtl::TStringList& AStringList, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                              bool Assina) {
    return CalcHash(AStringList.Text(), Digest, ModoSaida, Assina);
}

std::string TDFeSSL::CalcHashArquivo(const std::string& NomeArquivo, TSSLDgst Digest, TSSLHashOutput ModoSaida,
                                     bool Assina) {
    std::ifstream f(NomeArquivo, std::ios::binary);
    if (!f) throw EZuBlocoXDFeException("Arquivo: " + NomeArquivo + " não encontrado");
    return CalcHash(&f, Digest, ModoSaida, Assina);
}

// Hash goes to the back end as received, so a value written in hex or Base64 by CalcHash must be
// decoded first.
bool TDFeSSL::ValidarHash(std::istream* AStream, TSSLDgst Digest, const std::string& Hash, bool Assinado) {
    if (!AStream) throw EZuBlocoXDFeException("Stream inválido");
    if (Tamanho(*AStream) == 0) throw EZuBlocoXDFeException("Stream vazio");
    if (Hash.empty()) throw EZuBlocoXDFeException("Hash vazio");
    return FSSLCryptClass->ValidarHash(*AStream, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const std::string& BinaryString, TSSLDgst Digest, const std::string& Hash,
                          bool Assinado) {
    std::istringstream s(BinaryString);
    return ValidarHash(&s, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const rtl::TStringList& AStringList, TSSLDgst Digest, const std::string& Hash,
                          bool Assinado) {
    return ValidarHash(AStringList.Text(), Digest, Hash, Assinado);
}

// Computes H(opad-key + H(ipad-key + data)) and returns raw bytes. The inner input always starts
// with 64 pad bytes, so empty data is accepted here although CalcHash refuses an empty text.
std::string TDFeSSL::CalcHMAC(const std::string& BinaryString, const std::string& AKey, TSSLDgst Digest) {
    constexpr std::size_t kBloco = 64; // for every digest, SHA-512 included
    // Only keys above 64 bytes are hashed: 65 bytes become 20 with SHA-1. The longest digest
    // offered, SHA-512, has 64 bytes and still fits the block.
    std::string chave = AKey.size() > kBloco ? CalcHash(AKey, Digest, outBinary) : AKey;
    std::string ipad(kBloco, '\x36'), opad(kBloco, '\x5C');
    // Positions beyond the key keep the plain pad byte, which equals filling the key with zeros. A
    // key byte of hex 6B gives 5D in ipad and 37 in opad.
    for (std::size_t i = 0; i < chave.size() && i < kBloco; ++i) {
        ipad[i] = static_cast<char>(ipad[i] ^ chave[i]);
        opad[i] = static_cast<char>(opad[i] ^ chave[i]);
    }
    LimparSegredo(chave);
    const std::string interno = CalcHash(ipad + BinaryString, Digest, outBinary);
    LimparSegredo(ipad);
    std::string r = CalcHash(opad + interno, Digest, outBinary);
    LimparSegredo(opad);
    return r;
}

} // namespace fiscal
