#include "fiscal/ZuBlocoX.DFeConfiguracoes.h"

#include "fiscal/ZuBlocoX.DFeSomenteWindows.h"
#include "fiscal/ZuBlocoX.DFeXsXmlSec.h"
#include "fiscal/ZuBlocoXUtil.FilesIO.h"
#include "fiscal/ZuBlocoXUtil.Strings.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <openssl/crypto.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fiscal {

namespace {

const char kFormatoAlertaPadrao[] = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

struct UFCodigo {
    const char* uf;
    int codigo;
};
const UFCodigo kUFs[] = {
    {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53}, {"ES", 32}, {"GO", 52},
    {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15}, {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22},
    {"RJ", 33}, {"RN", 24}, {"RS", 43}, {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17},
};

// The back ends that make up each library.
struct ConjuntoSSL {
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
};
const ConjuntoSSL kConjuntos[] = {
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsXmlSec},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsMsXml},
};

void Apagar(std::string& s) {
    if (!s.empty()) OPENSSL_cleanse(s.data(), s.size());
    s.clear();
}

std::string PastaPadrao(std::string& valor, const std::string& padrao) {
    if (valor.empty()) valor = padrao;
    valor = ComBarraFinal(valor);
    return valor;
}

} // namespace

// ---- Groups ------------------------------------------------------------------------------------

TGrupoConf::TGrupoConf(TConfiguracoes* AOwner) : TZuComponent(AOwner), fpConfiguracoes(AOwner) {}

ISSLEspelho* TGrupoConf::SSL() const { return fpConfiguracoes->Dono().SSL(); }

void TGrupoConf::Espelhar(std::string& campo, const std::string& valor,
                          void (ISSLEspelho::*passar)(const std::string&)) const {
    if (valor == campo) return;
    campo = valor;
    Passar(passar, valor);
}

// ---- Geral -------------------------------------------------------------------------------------

TGeralConf::TGeralConf(TConfiguracoes* AOwner) : TGrupoConf(AOwner) { Name = "GeralConf"; }

void TGeralConf::SetSSLLib(TSSLLib valor) {
    RecusarSomenteWindows(valor);
    FRecalcularSuspenso = true;
    for (const auto& c : kConjuntos)
        if (c.lib == valor) {
            SetSSLCryptLib(c.cry);
            SetSSLHttpLib(c.http);
            SetSSLXmlSignLib(c.xs);
        }
    FRecalcularSuspenso = false;
    FSSLLib = valor;
}

void TGeralConf::SetSSLCryptLib(TSSLCryptLib valor) {
    RecusarSomenteWindows(valor);
    Passar(&ISSLEspelho::SetSSLCryptLib, valor);
    FSSLCryptLib = valor;
    RecalcularSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib valor) {
    RecusarSomenteWindows(valor);
    Passar(&ISSLEspelho::SetSSLHttpLib, valor);
    FSSLHttpLib = valor;
    RecalcularSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib valor) {
    RecusarSomenteWindows(valor);
    RegistrarXmlSignLinux(); // the facade finds the signers it is about to be given
    Passar(&ISSLEspelho::SetSSLXmlSignLib, valor);
    FSSLXmlSignLib = valor;
    RecalcularSSLLib();
}

void TGeralConf::RecalcularSSLLib() {
    if (FRecalcularSuspenso) return;
    FSSLLib = libCustom;
    for (const auto& c : kConjuntos)
        if (c.cry == FSSLCryptLib && c.http == FSSLHttpLib && c.xs == FSSLXmlSignLib) FSSLLib = c.lib;
}

void TGeralConf::SetFormaEmissao(TpcnTipoEmissao valor) {
    FFormaEmissao = valor;
    FFormaEmissaoCodigo = rtl::StrToInt(TipoEmissaoParaTexto(valor));
}

std::string TGeralConf::FormatoAlerta() const {
    for (const char* campo : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
        if (FFormatoAlerta.find(campo) != std::string::npos) return FFormatoAlerta;
    return kFormatoAlertaPadrao;
}

void TGeralConf::Assign(const TGeralConf& origem) {
    SetSSLLib(origem.SSLLib());
    SetSSLCryptLib(origem.SSLCryptLib());
    SetSSLHttpLib(origem.SSLHttpLib());
    SetSSLXmlSignLib(origem.SSLXmlSignLib());
    SetFormaEmissao(origem.FormaEmissao());
    Salvar = origem.Salvar;
    ExibirErroSchema = origem.ExibirErroSchema;
    FFormatoAlerta = origem.FormatoAlerta();
    RetirarAcentos = origem.RetirarAcentos;
    RetirarEspacos = origem.RetirarEspacos;
    ValidarDigest = origem.ValidarDigest;
}

// ---- WebServices -------------------------------------------------------------------------------

TWebServicesConf::TWebServicesConf(TConfiguracoes* AOwner) : TGrupoConf(AOwner) { Name = "WebServicesConf"; }

void TWebServicesConf::SetTimeOut(int valor) {
    if (valor == FTimeOut) return;
    FTimeOut = valor;
    Passar(&ISSLEspelho::SetTimeOut, valor);
}

void TWebServicesConf::SetUF(const std::string& valor) {
    for (const auto& u : kUFs)
        if (valor == u.uf) {
            FUF = u.uf;
            FUFCodigo = u.codigo;
        }
}

void TWebServicesConf::SetAmbiente(TpcnTipoAmbiente valor) {
    FAmbiente = valor;
    FAmbienteCodigo = rtl::StrToInt(TipoAmbienteParaTexto(valor));
}

void TWebServicesConf::SetProxyHost(const std::string& valor) { Espelhar(FProxyHost, valor, &ISSLEspelho::SetProxyHost); }

void TWebServicesConf::SetProxyPort(const std::string& valor) { Espelhar(FProxyPort, valor, &ISSLEspelho::SetProxyPort); }

void TWebServicesConf::SetProxyUser(const std::string& valor) { Espelhar(FProxyUser, valor, &ISSLEspelho::SetProxyUser); }

void TWebServicesConf::SetProxyPass(const std::string& valor) { Espelhar(FProxyPass, valor, &ISSLEspelho::SetProxyPass); }

void TWebServicesConf::SetTentativas(int valor) { FTentativas = valor <= 0 ? 5 : valor; }

void TWebServicesConf::SetIntervaloTentativas(std::uint32_t valor) { FIntervaloTentativas = valor <= 1000 ? 1000 : valor; }

void TWebServicesConf::LerParams() {
    const std::string ini = fpConfiguracoes->Arquivos().IniServicos();
    std::error_code ec;
    if (!ini.empty() && std::filesystem::exists(ini, ec)) {
        std::ifstream f(ini, std::ios::binary);
        std::stringstream texto;
        texto << f.rdbuf();
        FParams.SetText(texto.str());
        return;
    }
    // The parameters are no resource of this program: the runtime's resource error.
    throw rtl::Exception("Resource " + ResourceName + " not found");
}

void TWebServicesConf::Assign(const TWebServicesConf& origem) {
    ResourceName = origem.ResourceName;
    Visualizar = origem.Visualizar;
    SetUF(origem.UF());
    SetAmbiente(origem.Ambiente());
    SetProxyHost(origem.ProxyHost());
    SetProxyPass(origem.ProxyPass());
    SetProxyPort(origem.ProxyPort());
    SetProxyUser(origem.ProxyUser());
    AguardarConsultaRet = origem.AguardarConsultaRet;
    SetTentativas(origem.Tentativas());
    SetIntervaloTentativas(origem.IntervaloTentativas());
    AjustaAguardaConsultaRet = origem.AjustaAguardaConsultaRet;
    Salvar = origem.Salvar;
    FParams = origem.FParams;
}

// ---- Certificados ------------------------------------------------------------------------------

TCertificadosConf::TCertificadosConf(TConfiguracoes* AOwner) : TGrupoConf(AOwner) { Name = "CertificadosConf"; }

TCertificadosConf::~TCertificadosConf() {
    Apagar(FSenha);
    Apagar(FChaveSenha);
}

void TCertificadosConf::SetArquivoPFX(const std::string& valor) { Espelhar(FArquivoPFX, valor, &ISSLEspelho::SetArquivoPFX); }

void TCertificadosConf::SetDadosPFX(const std::string& valor) { Espelhar(FDadosPFX, valor, &ISSLEspelho::SetDadosPFX); }

void TCertificadosConf::SetNumeroSerie(const std::string& valor) {
    if (valor == FNumeroSerie) return;
    FNumeroSerie = rtl::Trim(rtl::UpperCase(rtl::StringReplace(valor, " ", "", rtl::rfReplaceAll)));
    Passar(&ISSLEspelho::SetNumeroSerie, FNumeroSerie);
}

std::string TCertificadosConf::Senha() const { return EmbaralharComChave(FSenha, FChaveSenha); }

void TCertificadosConf::SetSenha(const std::string& valor) {
    if (!FChaveSenha.empty()) {
        std::string oculta = EmbaralharComChave(valor, FChaveSenha);
        const bool igual = oculta == FSenha;
        Apagar(oculta);
        if (igual) return;
    }
    Apagar(FSenha);
    Apagar(FChaveSenha);
    FChaveSenha = rtl::FormatDateTime("hhnnsszzz", rtl::Now());
    FSenha = EmbaralharComChave(valor, FChaveSenha);
    Passar(&ISSLEspelho::SetSenha, valor);
}

void TCertificadosConf::Assign(const TCertificadosConf& origem) {
    SetDadosPFX(origem.DadosPFX());
    std::string senha = origem.Senha();
    SetSenha(senha);
    Apagar(senha);
    SetNumeroSerie(origem.NumeroSerie());
    SetArquivoPFX(origem.ArquivoPFX());
}

// ---- Arquivos ----------------------------------------------------------------------------------

std::string TOrdenacaoPathItem::GetDisplayName() const {
    switch (Item) {
    case opCNPJ: return "CNPJ";
    case opModelo: return "Modelo";
    case opData: return "Data";
    case opLiteral: return "Literal";
    default: return "(nenhum)";
    }
}

TArquivosConf::TArquivosConf(TConfiguracoes* AOwner) : TGrupoConf(AOwner) { Name = "ArquivosConf"; }

std::string TArquivosConf::PathSalvar() const { return PastaPadrao(FPathSalvar, PastaDoPrograma() + "Docs"); }
std::string TArquivosConf::PathSchemas() const { return PastaPadrao(FPathSchemas, PastaDoPrograma() + "Schemas"); }

std::string TArquivosConf::IniServicos() const {
    if (FIniServicos.empty()) FIniServicos = PastaDoPrograma() + fpConfiguracoes->WebServices().ResourceName + ".ini";
    return FIniServicos;
}

void TArquivosConf::SetSepararPorMes(bool valor) {
    FSepararPorMes = valor;
    if (!valor) FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool valor) {
    FSepararPorDia = valor;
    if (valor) FSepararPorMes = true;
}

std::string TArquivosConf::GetPath(const std::string& APath, const std::string& ALiteral, const std::string& CNPJ,
                                   rtl::TDateTime Data, const std::string& ModeloDescr) {
    std::string pasta = APath.empty() ? PathSalvar() : APath;
    if (FOrdenacaoPath.empty()) {
        auto passo = [&](bool ligado, TTagOrdenacaoPath tag) {
            if (ligado) FOrdenacaoPath.push_back(TOrdenacaoPathItem{tag});
        };
        passo(SepararPorCNPJ, opCNPJ);
        passo(SepararPorModelo, opModelo);
        passo(SepararPorAno || FSepararPorMes || FSepararPorDia, opData);
        passo(AdicionarLiteral, opLiteral);
    }
    auto nivel = [&](const std::string& nome) { pasta = ComBarraFinal(pasta) + nome; };
    for (const auto& item : FOrdenacaoPath) {
        switch (item.Item) {
        case opCNPJ: {
            std::string cnpj = ApenasDigitos(CNPJ);
            if (cnpj.empty())
                if (auto* ssl = SSL()) cnpj = ApenasDigitos(ssl->CertCNPJ());
            if (!cnpj.empty()) nivel(cnpj);
            break;
        }
        case opModelo: nivel(ModeloDescr.empty() ? fpConfiguracoes->Dono().GetNomeModeloDFe() : ModeloDescr); break;
        case opData: {
            const rtl::TDateTime d = static_cast<double>(Data) == 0 ? rtl::Now() : Data;
            if (SepararPorAno) nivel(rtl::FormatDateTime("yyyy", d));
            if (FSepararPorMes) {
                nivel(rtl::FormatDateTime(SepararPorAno ? "mm" : "yyyymm", d));
                if (FSepararPorDia) nivel(rtl::FormatDateTime("dd", d));
            }
            break;
        }
        case opLiteral:
            if (!ALiteral.empty() && !rtl::EndsStr(ALiteral, pasta)) nivel(ALiteral);
            break;
        case opNenhum: break;
        }
    }
    std::error_code ec;
    if (!std::filesystem::exists(pasta, ec)) std::filesystem::create_directories(pasta, ec);
    return pasta;
}

void TArquivosConf::Assign(const TArquivosConf& origem) {
    FPathSalvar = origem.PathSalvar();
    FPathSchemas = origem.PathSchemas();
    FIniServicos = origem.IniServicos();
    Salvar = origem.Salvar;
    AdicionarLiteral = origem.AdicionarLiteral;
    SepararPorCNPJ = origem.SepararPorCNPJ;
    SepararPorModelo = origem.SepararPorModelo;
    SetSepararPorMes(origem.SepararPorMes());
    SetSepararPorDia(origem.SepararPorDia());
    FOrdenacaoPath = origem.FOrdenacaoPath;
}

// ---- TConfiguracoes ----------------------------------------------------------------------------

namespace {
IDFeDono* DonoDe(TZuComponent* AOwner) {
    auto* dono = dynamic_cast<IDFeDono*>(AOwner);
    if (!dono) throw EZuBlocoXDFeException("Owner de TConfiguracoes deve ser do tipo TZuDFe");
    return dono;
}
} // namespace

TConfiguracoes::TConfiguracoes(TZuComponent* AOwner) : TZuComponent(nullptr), FDono(DonoDe(AOwner)) {
    AOwner->InsertComponent(this);
    FGeral = CriarGeralConf();
    FWebServices = CriarWebServicesConf();
    FCertificados = CriarCertificadosConf();
    FArquivos = CriarArquivosConf();
}

TGeralConf* TConfiguracoes::CriarGeralConf() { return new TGeralConf(this); }
TWebServicesConf* TConfiguracoes::CriarWebServicesConf() { return new TWebServicesConf(this); }
TCertificadosConf* TConfiguracoes::CriarCertificadosConf() { return new TCertificadosConf(this); }
TArquivosConf* TConfiguracoes::CriarArquivosConf() { return new TArquivosConf(this); }

void TConfiguracoes::Assign(const TConfiguracoes& origem) {
    FGeral->Assign(*origem.FGeral);
    FWebServices->Assign(*origem.FWebServices);
    FCertificados->Assign(*origem.FCertificados);
    FArquivos->Assign(*origem.FArquivos);
}

void TConfiguracoes::LerParams(const std::string& NomeArqParams) {
    std::error_code ec;
    if (!std::filesystem::exists(NomeArqParams, ec))
        throw EZuBlocoXDFeException("Arquivo de Parâmetro não encontrado: " + NomeArqParams);
    std::ifstream f(NomeArqParams, std::ios::binary);
    std::stringstream texto;
    texto << f.rdbuf();
    FWebServices->Params().SetText(texto.str());
}

void TConfiguracoesBlocoX::Assign(const TConfiguracoesBlocoX& origem) {
    WebServices().Assign(origem.WebServices());
    Certificados().Assign(origem.Certificados());
}

} // namespace fiscal
