#include "host/uConfigLocal.h"

#include "common/ZuCrypt.h"
#include "common/ZuUtils.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/service/Service.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>

namespace host {

std::string IniFilePath()
{
    std::filesystem::path exe(service::ExecutablePath());
    return PastaAplicacao() + exe.stem().string() + ".ini";
}

} // namespace host

namespace {

constexpr const char* kPadrao = "ConfigPadrao";
constexpr const char* kServidor = "Servidor";
constexpr const char* kConexao = "DataSnapCONNECTION";
constexpr const char* kBPe = "BPe";
constexpr const char* kTerminal = "Terminal";
constexpr const char* kProxy = "ProxyBPE";
constexpr const char* kPAFBPe = "PAFBPe";
constexpr const char* kSitef = "Sitef";

// The update server is a deployment value: the INI names it; there is no built-in address.
const std::string kClienteHostUpdatePadrao;
const std::string kHostUpdatePadrao;

} // namespace

TConfigLocal::TConfigLocal() : TConfigLocal(host::IniFilePath()) {}

TConfigLocal::TConfigLocal(const std::string& iniFileName)
    : FIniFile(std::make_unique<rtl::TIniFile>(iniFileName))
{
}

TConfigLocal::~TConfigLocal() = default;

std::string TConfigLocal::SectionName() const { return "Usuario:" + UsuarioWindows(); }

void TConfigLocal::DoRead(const std::string& Ident, const std::string& DefValue, std::string& Value)
{
    Value = FIniFile->ReadString(SectionName(), Ident, DefValue);
}

void TConfigLocal::DoWrite(const std::string& Ident, const std::string& Value)
{
    FIniFile->WriteString(SectionName(), Ident, Value);
}

void TConfigLocal::AplicarConfigCriptografia() const
{
    // The values compiled in, taken once before any INI could change them.
    static const TZuCryptConfig builtIn = ZuCryptConfig();
    TZuCryptConfig cfg = builtIn;
    auto word = [this](const char* ident, std::uint16_t def) {
        std::int32_t v = FIniFile->ReadInteger(kPadrao, ident, def);
        if (v < 0 || v > 0xFFFF)
            throw rtl::Exception("Valor inválido na chave " + std::string(ident) + " da seção [ConfigPadrao].");
        return static_cast<std::uint16_t>(v);
    };
    cfg.M = word("CriptMultiplicador", builtIn.M);
    cfg.A = word("CriptIncremento", builtIn.A);
    cfg.ChaveInicial = word("CriptChave", builtIn.ChaveInicial);
    cfg.Alfabeto = FIniFile->ReadString(kPadrao, "CriptAlfabeto", builtIn.Alfabeto);
    try {
        SetZuCryptConfig(cfg);
    } catch (const std::exception&) {
        // The message says which key is wrong and never shows the value.
        throw rtl::Exception("Valor inválido na chave CriptAlfabeto da seção [ConfigPadrao].");
    }
}

// Typed access to one key. Integers read as the default when the text is not a number.

std::string TConfigLocal::Text(const char* section, const char* ident, const std::string& def) const
{
    return FIniFile->ReadString(section, ident, def);
}

std::int32_t TConfigLocal::Int(const char* section, const char* ident, std::int32_t def) const
{
    return FIniFile->ReadInteger(section, ident, def);
}

bool TConfigLocal::FlagNonZero(const char* section, const char* ident, bool def) const
{
    return FIniFile->ReadInteger(section, ident, def ? 1 : 0) != 0;
}

bool TConfigLocal::FlagOne(const char* section, const char* ident) const
{
    return FIniFile->ReadInteger(section, ident, 0) == 1;
}

std::string TConfigLocal::Scrambled(const char* section, const char* ident) const
{
    std::string stored = FIniFile->ReadString(section, ident, "");
    return stored.empty() ? std::string() : DecriptarSenha(stored);
}

void TConfigLocal::PutText(const char* section, const char* ident, const std::string& value)
{
    FIniFile->WriteString(section, ident, value);
}

void TConfigLocal::PutInt(const char* section, const char* ident, std::int32_t value)
{
    FIniFile->WriteInteger(section, ident, value);
}

void TConfigLocal::PutFlag(const char* section, const char* ident, bool value)
{
    FIniFile->WriteInteger(section, ident, value ? 1 : 0);
}

void TConfigLocal::PutScrambled(const char* section, const char* ident, const std::string& value)
{
    FIniFile->WriteString(section, ident, value.empty() ? std::string() : EncriptarSenha(value));
}

// ConfigPadrao

std::int32_t TConfigLocal::SDatasnapPortaTCP() const { return Int(kPadrao, "DatasnapPortaTCP"); }
void TConfigLocal::SetSDatasnapPortaTCP(std::int32_t Value) { PutInt(kPadrao, "DatasnapPortaTCP", Value); }
std::int32_t TConfigLocal::SDatasnapPortaHTTP() const { return Int(kPadrao, "DatasnapPortaHTTP"); }
void TConfigLocal::SetSDatasnapPortaHTTP(std::int32_t Value) { PutInt(kPadrao, "DatasnapPortaHTTP", Value); }
std::string TConfigLocal::SServidorGravacao() const { return Text(kPadrao, "ServidorGravacao"); }
void TConfigLocal::SetSServidorGravacao(const std::string& Value) { PutText(kPadrao, "ServidorGravacao", Value); }
std::string TConfigLocal::SBancoGravacao() const { return Text(kPadrao, "BancoGravacao"); }
void TConfigLocal::SetSBancoGravacao(const std::string& Value) { PutText(kPadrao, "BancoGravacao", Value); }
std::int32_t TConfigLocal::SPortaGravacao() const { return Int(kPadrao, "PortaGravacao"); }
void TConfigLocal::SetSPortaGravacao(std::int32_t Value) { PutInt(kPadrao, "PortaGravacao", Value); }
std::string TConfigLocal::SUsuarioGravacao() const { return Text(kPadrao, "UsuarioGravacao"); }
void TConfigLocal::SetSUsuarioGravacao(const std::string& Value) { PutText(kPadrao, "UsuarioGravacao", Value); }
std::string TConfigLocal::SSenhaGravacao() const { return Scrambled(kPadrao, "SenhaGravacao"); }
void TConfigLocal::SetSSenhaGravacao(const std::string& Value) { PutScrambled(kPadrao, "SenhaGravacao", Value); }
std::string TConfigLocal::SServidorLeitura() const { return Text(kPadrao, "ServidorLeitura"); }
void TConfigLocal::SetSServidorLeitura(const std::string& Value) { PutText(kPadrao, "ServidorLeitura", Value); }
std::string TConfigLocal::SBancoLeitura() const { return Text(kPadrao, "BancoLeitura"); }
void TConfigLocal::SetSBancoLeitura(const std::string& Value) { PutText(kPadrao, "BancoLeitura", Value); }
std::int32_t TConfigLocal::SPortaLeitura() const { return Int(kPadrao, "PortaLeitura"); }
void TConfigLocal::SetSPortaLeitura(std::int32_t Value) { PutInt(kPadrao, "PortaLeitura", Value); }
std::string TConfigLocal::SUsuarioLeitura() const { return Text(kPadrao, "UsuarioLeitura"); }
void TConfigLocal::SetSUsuarioLeitura(const std::string& Value) { PutText(kPadrao, "UsuarioLeitura", Value); }
std::string TConfigLocal::SSenhaLeitura() const { return Scrambled(kPadrao, "SenhaLeitura"); }
void TConfigLocal::SetSSenhaLeitura(const std::string& Value) { PutScrambled(kPadrao, "SenhaLeitura", Value); }
std::string TConfigLocal::UsuarioBusca() const { return Text(kPadrao, "UsuarioBusca"); }
void TConfigLocal::SetUsuarioBusca(const std::string& Value) { PutText(kPadrao, "UsuarioBusca", Value); }
std::string TConfigLocal::SenhaBusca() const { return Scrambled(kPadrao, "SenhaBusca"); }
void TConfigLocal::SetSenhaBusca(const std::string& Value) { PutScrambled(kPadrao, "SenhaBusca", Value); }
std::int32_t TConfigLocal::TempoLimiteBusca() const { return Int(kPadrao, "TempoLimiteBusca", 30); }
void TConfigLocal::SetTempoLimiteBusca(std::int32_t Value) { PutInt(kPadrao, "TempoLimiteBusca", Value); }
bool TConfigLocal::SModoDebug() const { return FlagNonZero(kPadrao, "ModoDebug", false); }
void TConfigLocal::SetSModoDebug(bool Value) { PutFlag(kPadrao, "ModoDebug", Value); }
bool TConfigLocal::ReinicioForcado() const { return FlagNonZero(kPadrao, "ReinicioForcado", false); }
void TConfigLocal::SetReinicioForcado(bool Value) { PutFlag(kPadrao, "ReinicioForcado", Value); }
std::string TConfigLocal::SVersaoPDV() const { return Text(kPadrao, "VersaoPDV"); }
void TConfigLocal::SetSVersaoPDV(const std::string& Value) { PutText(kPadrao, "VersaoPDV", Value); }
std::string TConfigLocal::SVersaoNegada() const { return Text(kPadrao, "VersaoNegada"); }
void TConfigLocal::SetSVersaoNegada(const std::string& Value) { PutText(kPadrao, "VersaoNegada", Value); }
bool TConfigLocal::ExibeExcecaoAtualizacao() const { return FlagNonZero(kPadrao, "ExibeExcecaoUpdate", true); }
std::string TConfigLocal::ClienteHostUpdate() const
{
    return Text(kPadrao, "ClientHostUpdate", kClienteHostUpdatePadrao);
}
void TConfigLocal::SetClienteHostUpdate(const std::string& Value) { PutText(kPadrao, "ClientHostUpdate", Value); }
std::string TConfigLocal::HostUpdate() const { return Text(kPadrao, "HostUpdate", kHostUpdatePadrao); }
void TConfigLocal::SetHostUpdate(const std::string& Value) { PutText(kPadrao, "HostUpdate", Value); }
void TConfigLocal::SetExibeExcecaoAtualizacao(bool Value) { PutFlag(kPadrao, "ExibeExcecaoUpdate", Value); }
std::string TConfigLocal::InstaladorKorvaneURL() const { return Text(kPadrao, "InstaladorKorvaneURL"); }
void TConfigLocal::SetInstaladorKorvaneURL(const std::string& Value) { PutText(kPadrao, "InstaladorKorvaneURL", Value); }
std::string TConfigLocal::ControleZuWinCmd() const { return Text(kPadrao, "ControleZuWinCmd"); }
void TConfigLocal::SetControleZuWinCmd(const std::string& Value) { PutText(kPadrao, "ControleZuWinCmd", Value); }
bool TConfigLocal::BlocoXHomologacao() const { return FlagOne(kPadrao, "BlocoXHomologacao"); }
std::string TConfigLocal::BlocoXNumeroCredenciamento() const { return Text(kPadrao, "BlocoXNumeroCredenciamento"); }
std::string TConfigLocal::BlocoXCnpj() const { return Text(kPadrao, "BlocoXCnpj"); }
std::string TConfigLocal::BlocoXNomeEmpresarial() const { return Text(kPadrao, "BlocoXNomeEmpresarial"); }
std::string TConfigLocal::BlocoXIe() const { return Text(kPadrao, "BlocoXIe"); }
std::string TConfigLocal::BlocoXHostProducao() const { return Text(kPadrao, "BlocoXHostProducao"); }
std::string TConfigLocal::BlocoXHostHomologacao() const { return Text(kPadrao, "BlocoXHostHomologacao"); }
std::string TConfigLocal::BlocoXNameSpace() const { return Text(kPadrao, "BlocoXNameSpace"); }
std::vector<std::int32_t> TConfigLocal::BlocoXSituacoesAceitas() const
{
    std::vector<std::int32_t> codigos;
    const std::string lista = Text(kPadrao, "BlocoXSituacoesAceitas");
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        const std::size_t virgula = std::min(lista.find(',', inicio), lista.size());
        std::string item = lista.substr(inicio, virgula - inicio);
        item.erase(0, item.find_first_not_of(" \t"));
        item.erase(item.find_last_not_of(" \t") + 1);
        char* fim = nullptr;
        const long valor = item.empty() ? 0 : std::strtol(item.c_str(), &fim, 10);
        if (!item.empty() && fim && *fim == '\0' && valor >= INT32_MIN && valor <= INT32_MAX)
            codigos.push_back(static_cast<std::int32_t>(valor));
        inicio = virgula + 1;
    }
    return codigos;
}
std::string TConfigLocal::BlocoXArquivoCA() const { return Text(kPadrao, "BlocoXArquivoCA"); }
std::string TConfigLocal::SAC() const { return Text(kPadrao, "SAC"); }
// Terminal authorization and application servers.
std::string TConfigLocal::SaltChaveSistema() const { return Text(kPadrao, "SaltChaveSistema"); }
void TConfigLocal::SetSaltChaveSistema(const std::string& Value) { PutText(kPadrao, "SaltChaveSistema", Value); }
std::vector<std::string> TConfigLocal::ServidoresAplicacao() const
{
    std::vector<std::string> servidores;
    const std::string lista = Text(kPadrao, "ServidoresAplicacao");
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        std::size_t fim = lista.find(',', inicio);
        if (fim == std::string::npos) fim = lista.size();
        std::string item = rtl::Trim(std::string_view(lista).substr(inicio, fim - inicio));
        if (!item.empty()) servidores.push_back(std::move(item));
        inicio = fim + 1;
    }
    return servidores;
}
void TConfigLocal::SetServidoresAplicacao(const std::string& Value) { PutText(kPadrao, "ServidoresAplicacao", Value); }
// The two update-server writers store in "ConfigPadrao", where their readers look.
std::string TConfigLocal::SAtualizacaoServidor() const { return Text(kPadrao, "AtualizacaoServidor"); }
void TConfigLocal::SetSAtualizacaoServidor(const std::string& Value) { PutText(kPadrao, "AtualizacaoServidor", Value); }
std::int32_t TConfigLocal::SAtualizacaoPorta() const { return Int(kPadrao, "AtualizacaoPorta"); }
void TConfigLocal::SetSAtualizacaoPorta(std::int32_t Value) { PutInt(kPadrao, "AtualizacaoPorta", Value); }
std::int32_t TConfigLocal::SDLLAtualizada() const { return Int(kPadrao, "DLL"); }
void TConfigLocal::SetSDLLAtualizada(std::int32_t Value) { PutInt(kPadrao, "DLL", Value); }
std::string TConfigLocal::SProtocoloComunicacao() const { return Text(kPadrao, "ImpressoraECF", "Daruma"); }
void TConfigLocal::SetSProtocoloComunicacao(const std::string& Value) { PutText(kPadrao, "ImpressoraECF", Value); }
std::string TConfigLocal::SServidorHostECF() const { return Text(kPadrao, "HostECF"); }
void TConfigLocal::SetSServidorHostECF(const std::string& Value) { PutText(kPadrao, "HostECF", Value); }
std::int32_t TConfigLocal::SServidorPortaECF() const { return Int(kPadrao, "PortaECF"); }
void TConfigLocal::SetSServidorPortaECF(std::int32_t Value) { PutInt(kPadrao, "PortaECF", Value); }
std::int32_t TConfigLocal::IdConexao() const { return Int(kPadrao, "IdConexao"); }
void TConfigLocal::SetIdConexao(std::int32_t Value) { PutInt(kPadrao, "IdConexao", Value); }
std::int32_t TConfigLocal::LimiteMaximoUsuarios() const { return Int(kPadrao, "LimiteMaximoUsuarios", 100); }
std::int32_t TConfigLocal::MaxConexoesBanco() const { return Int(kPadrao, "MaxConexoesBanco", 500); }
std::int32_t TConfigLocal::TempoLimiteConexaoBanco() const { return Int(kPadrao, "TempoLimiteConexaoBanco", 15); }
std::int32_t TConfigLocal::ArenasMemoria() const { return Int(kPadrao, "ArenasMemoria", 2); }
std::int32_t TConfigLocal::MaxConexoesTCP() const { return Int(kPadrao, "MaxConexoesTCP", 5000); }
std::int32_t TConfigLocal::MaxConexoesHTTP() const { return Int(kPadrao, "MaxConexoesHTTP", 5000); }
std::int32_t TConfigLocal::MaxThreadsChamadas() const { return Int(kPadrao, "MaxThreadsChamadas", 256); }
std::int32_t TConfigLocal::TempoLimiteQuadroTCP() const { return Int(kPadrao, "TempoLimiteQuadroTCP", 30); }
std::int32_t TConfigLocal::TempoLimiteConexaoTCP() const { return Int(kPadrao, "TempoLimiteConexaoTCP", 30); }
std::int32_t TConfigLocal::TempoLimiteCabecalhoHTTP() const { return Int(kPadrao, "TempoLimiteCabecalhoHTTP", 30); }
std::int32_t TConfigLocal::TempoLimiteCorpoHTTP() const { return Int(kPadrao, "TempoLimiteCorpoHTTP", 60); }
std::int32_t TConfigLocal::TempoLimiteOciosoHTTP() const { return Int(kPadrao, "TempoLimiteOciosoHTTP", 60); }
bool TConfigLocal::HabilitadoEstatisticaTempoPDV() const
{
    return FlagNonZero(kPadrao, "HabilitadoEstatisticaPDV", false);
}
bool TConfigLocal::ConexaoIPFixo() const { return FlagOne(kPadrao, "ConexaoIpFixo"); }
bool TConfigLocal::ZGVAtualizado() const { return FlagOne(kPadrao, "ZGVAtualizado"); }
void TConfigLocal::SetZGVAtualizado(bool Value) { PutFlag(kPadrao, "ZGVAtualizado", Value); }
bool TConfigLocal::TelaMaximizada() const { return FlagOne(kPadrao, "PDVMaximizado"); }
void TConfigLocal::SetTelaMaximizada(bool Value) { PutFlag(kPadrao, "PDVMaximizado", Value); }
std::string TConfigLocal::Path() const { return Text(kPadrao, "Path"); }
void TConfigLocal::SetPath(const std::string& Value) { PutText(kPadrao, "Path", Value); }
std::string TConfigLocal::DiretorioCDSParametro() const
{
    return Text(kPadrao, "DiretorioCDSParametro", PastaAplicacao() + "ParametroCache.cds");
}

// Servidor

std::string TConfigLocal::DataSnapProxy() const { return Text(kServidor, "ProxyEndereco"); }

// DataSnapCONNECTION

std::string TConfigLocal::SServidorHostPadrao() const { return Text(kConexao, "HostName"); }
void TConfigLocal::SetSServidorHostPadrao(const std::string& Value) { PutText(kConexao, "HostName", Value); }
std::string TConfigLocal::SServidorHostPadrao2() const { return Text(kConexao, "HostName2"); }
void TConfigLocal::SetSServidorHostPadrao2(const std::string& Value) { PutText(kConexao, "HostName2", Value); }
std::string TConfigLocal::SServidorHostPadrao3() const { return Text(kConexao, "HostName3"); }
void TConfigLocal::SetSServidorHostPadrao3(const std::string& Value) { PutText(kConexao, "HostName3", Value); }
std::int32_t TConfigLocal::SServidorPortaPadrao() const { return Int(kConexao, "Port"); }
void TConfigLocal::SetSServidorPortaPadrao(std::int32_t Value) { PutInt(kConexao, "Port", Value); }
std::int32_t TConfigLocal::SServidorPortaPadrao2() const { return Int(kConexao, "Porta2"); }
void TConfigLocal::SetSServidorPortaPadrao2(std::int32_t Value) { PutInt(kConexao, "Porta2", Value); }
std::int32_t TConfigLocal::SServidorPortaPadrao3() const { return Int(kConexao, "Porta3"); }
void TConfigLocal::SetSServidorPortaPadrao3(std::int32_t Value) { PutInt(kConexao, "Porta3", Value); }
std::string TConfigLocal::SServidorUserPadrao() const { return Text(kConexao, "UserName"); }
void TConfigLocal::SetSServidorUserPadrao(const std::string& Value) { PutText(kConexao, "UserName", Value); }
std::string TConfigLocal::SServidorSenhaPadrao() const { return Scrambled(kConexao, "Password"); }
void TConfigLocal::SetSServidorSenhaPadrao(const std::string& Value) { PutScrambled(kConexao, "Password", Value); }

// BPe

std::string TConfigLocal::BPeAgencia() const { return Text(kBPe, "Agencia"); }
// Stored under the key its reader looks at.
void TConfigLocal::SetBPeAgencia(const std::string& Value) { PutText(kBPe, "Agencia", Value); }
std::string TConfigLocal::BPeImpressora() const { return Text(kBPe, "Impressora"); }
void TConfigLocal::SetBPeImpressora(const std::string& Value) { PutText(kBPe, "Impressora", Value); }
bool TConfigLocal::BPeLog() const { return FlagOne(kBPe, "Log"); }
bool TConfigLocal::BPeSalvarJSON() const { return FlagOne(kBPe, "SalvarJSON"); }
bool TConfigLocal::BPeSalvarXML() const { return FlagOne(kBPe, "SalvarXML"); }
bool TConfigLocal::BPeVisualizarImpressao() const { return FlagOne(kBPe, "VisualizarImpressao"); }
bool TConfigLocal::BPeVisualizarMsg() const { return FlagOne(kBPe, "VisualizarMsg"); }
std::int32_t TConfigLocal::BPeMetodoSSL() const { return Int(kBPe, "MetodoSSL"); }
std::string TConfigLocal::BPeToken() const { return Scrambled(kBPe, "Token"); }
void TConfigLocal::SetBPeToken(const std::string& Value) { PutScrambled(kBPe, "Token", Value); }
std::string TConfigLocal::BPeURLApiService() const { return Text(kBPe, "URLApiService"); }
std::string TConfigLocal::BPeURLIpFixo() const { return Text(kBPe, "URLIpFixo"); }
std::string TConfigLocal::BPeHostVerificacaoIP() const { return Text(kBPe, "HostVerificacaoIP"); }
std::string TConfigLocal::BPeIPFallback() const { return Text(kBPe, "IPFallback"); }
// BPe print
std::string TConfigLocal::BPeURLQRCodePortal() const { return Text(kBPe, "URLQRCodePortal"); }
std::string TConfigLocal::BPeURLQRCodeMS() const { return Text(kBPe, "URLQRCodeMS"); }

// Terminal

std::int32_t TConfigLocal::BPeTerminal() const { return Int(kTerminal, "Id"); }

// ProxyBPE

bool TConfigLocal::ProxyAtivo() const { return FlagOne(kProxy, "Ativo"); }
std::string TConfigLocal::ProxyHost() const { return Text(kProxy, "Host"); }
std::string TConfigLocal::ProxyLogin() const { return Text(kProxy, "Login"); }
std::int32_t TConfigLocal::ProxyPorta() const { return Int(kProxy, "Porta"); }
std::string TConfigLocal::ProxySenha() const { return Scrambled(kProxy, "Senha"); }

// PAFBPe

std::string TConfigLocal::PAFBPe_Certificado() const { return Text(kPAFBPe, "Certificado"); }
void TConfigLocal::SetPAFBPe_Certificado(const std::string& Value) { PutText(kPAFBPe, "Certificado", Value); }
std::string TConfigLocal::PAFBPe_ArquivoKey() const { return Text(kPAFBPe, "ArquivoKey"); }
void TConfigLocal::SetPAFBPe_ArquivoKey(const std::string& Value) { PutText(kPAFBPe, "ArquivoKey", Value); }
std::string TConfigLocal::PAFBPe_Empresa() const { return Text(kPAFBPe, "Empresa", "00053"); }
void TConfigLocal::SetPAFBPe_Empresa(const std::string& Value) { PutText(kPAFBPe, "Empresa", Value); }
std::string TConfigLocal::PAFBPe_MD5() const { return rtl::Trim(Text(kPAFBPe, "MD5", "")); }
std::string TConfigLocal::PAFBPe_LocalSalvarArquivos() const
{
    return Text(kPAFBPe, "LocalSalvarArquivos", PastaAplicacao());
}
void TConfigLocal::SetPAFBPe_LocalSalvarArquivos(const std::string& Value)
{
    PutText(kPAFBPe, "LocalSalvarArquivos", Value);
}

// Sitef

std::string TConfigLocal::STEFIp() const { return Text(kSitef, "EnderecoIP"); }
std::string TConfigLocal::STEFCodLoja() const { return Text(kSitef, "CodLoja"); }
std::string TConfigLocal::STEFParamAd() const { return Text(kSitef, "ParametrosAdicionais"); }
void TConfigLocal::SetSTEFParamAd(const std::string& Value) { PutText(kSitef, "ParametrosAdicionais", Value); }
std::string TConfigLocal::STEFCupom() const { return Text(kSitef, "ImpressoraCupom"); }
std::string TConfigLocal::STEFTerminal() const { return Text(kSitef, "TerminalPDV"); }
std::string TConfigLocal::STEFCNPJLoja() const { return Text(kSitef, "CNPJLoja"); }
void TConfigLocal::SetSTEFCNPJLoja(const std::string& Value) { PutText(kSitef, "CNPJLoja", Value); }
std::string TConfigLocal::STEFCNPJTessar() const { return Text(kSitef, "CNPJTef"); }
void TConfigLocal::SetSTEFCNPJTessar(const std::string& Value) { PutText(kSitef, "CNPJTef", Value); }
bool TConfigLocal::STEFLogHabilitado() const { return FlagOne(kSitef, "LogHabilitado"); }
bool TConfigLocal::STEFVisualizarImpressao() const { return FlagNonZero(kSitef, "VizualizarImpressao", false); }
bool TConfigLocal::STEFHabilitarQRCodePinPad() const
{
    bool v = Int(kSitef, "QRCodePinPad", 1) == 1;
    FSTEFHabilitarQRCodePinPad = v;
    return v;
}
void TConfigLocal::SetSTEFHabilitarQRCodePinPad(bool Value)
{
    FSTEFHabilitarQRCodePinPad = Value;
    PutFlag(kSitef, "QRCodePinPad", Value);
}

TConfigLocal& ConfigLocal()
{
    static TConfigLocal instance;
    return instance;
}
