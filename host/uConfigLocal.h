#pragma once
// TConfigLocal: the machine-local settings of the server, kept in the INI file that bears the
// executable's name in the application folder (PastaAplicacao). Each property maps one key; every
// read goes to the file, so an edit takes effect at the next read, and a missing file, section or
// key reads as the key's default. Passwords are stored scrambled (common/ZuCrypt).
//
// The class also carries the keys of the point-of-sale workstation (TEF, BPe printer, proxy,
// connection to this server), which the server itself does not read.
#include "common/ZuConfig.h"
#include "platform/rtl/IniFiles.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

// PastaAplicacao() + the executable's name with ".ini" in place of its extension.
std::string IniFilePath();

} // namespace host

class TConfigLocal : public TZuConfig {
public:
    // The INI file of the application (host::IniFilePath()), or the one given.
    TConfigLocal();
    explicit TConfigLocal(const std::string& iniFileName);
    ~TConfigLocal() override;

    const std::string& FileName() const { return FIniFile->FileName(); }

    // "Usuario:" + the login name of the user running the process; the section of DoRead/DoWrite.
    std::string SectionName() const;

    // Sets the password scramble's deployment values from the keys CriptMultiplicador,
    // CriptIncremento, CriptChave and CriptAlfabeto of "ConfigPadrao"; a missing key keeps the
    // built-in value. Runs before any password is read or written. The values are never logged.
    void AplicarConfigCriptografia() const;

    // Section "ConfigPadrao".
    std::int32_t SDatasnapPortaTCP() const;
    void SetSDatasnapPortaTCP(std::int32_t Value);
    std::int32_t SDatasnapPortaHTTP() const;
    void SetSDatasnapPortaHTTP(std::int32_t Value);
    std::string SServidorGravacao() const;
    void SetSServidorGravacao(const std::string& Value);
    std::string SBancoGravacao() const;
    void SetSBancoGravacao(const std::string& Value);
    std::int32_t SPortaGravacao() const;
    void SetSPortaGravacao(std::int32_t Value);
    std::string SUsuarioGravacao() const;
    void SetSUsuarioGravacao(const std::string& Value);
    std::string SSenhaGravacao() const; // decoded
    void SetSSenhaGravacao(const std::string& Value);
    std::string SServidorLeitura() const;
    void SetSServidorLeitura(const std::string& Value);
    std::string SBancoLeitura() const;
    void SetSBancoLeitura(const std::string& Value);
    std::int32_t SPortaLeitura() const;
    void SetSPortaLeitura(std::int32_t Value);
    std::string SUsuarioLeitura() const;
    void SetSUsuarioLeitura(const std::string& Value);
    std::string SSenhaLeitura() const; // decoded
    void SetSSenhaLeitura(const std::string& Value);
    // The database account of TSMBusca's free-query provider (UsuarioBusca, SenhaBusca scrambled
    // like the others), on the read connection's server, schema and port: an account granted SELECT
    // only, never the read or write account; empty when unset, and the provider then refuses. Seconds
    // one statement of the provider may run (TempoLimiteBusca, default 30).
    std::string UsuarioBusca() const;
    void SetUsuarioBusca(const std::string& Value);
    std::string SenhaBusca() const; // decoded
    void SetSenhaBusca(const std::string& Value);
    std::int32_t TempoLimiteBusca() const;
    void SetTempoLimiteBusca(std::int32_t Value);
    bool SModoDebug() const;
    void SetSModoDebug(bool Value);
    bool ReinicioForcado() const;
    void SetReinicioForcado(bool Value);
    std::string SVersaoPDV() const;
    void SetSVersaoPDV(const std::string& Value);
    std::string SVersaoNegada() const;
    void SetSVersaoNegada(const std::string& Value);
    bool ExibeExcecaoAtualizacao() const;
    std::string ClienteHostUpdate() const;
    void SetClienteHostUpdate(const std::string& Value);
    std::string HostUpdate() const;
    void SetHostUpdate(const std::string& Value);
    // Point-of-sale versions and the command queue: ExibeExcecaoUpdate (above) can be written; the
    // address of the installer "InstaladorKorvane.exe" that the manual-installation message gives
    // (InstaladorKorvaneURL, empty when unset), and the fixed number of the command queue's control
    // value (ControleZuWinCmd: eight decimal digits shared with the agent that runs the queue; empty
    // when unset). Neither has a built-in value, and neither is logged.
    void SetExibeExcecaoAtualizacao(bool Value);
    std::string InstaladorKorvaneURL() const;
    void SetInstaladorKorvaneURL(const std::string& Value);
    std::string ControleZuWinCmd() const;
    void SetControleZuWinCmd(const std::string& Value);
    bool BlocoXHomologacao() const;
    // The deployment's BlocoX identification (empty when unset): the PAF-ECF accreditation number
    // (BlocoXNumeroCredenciamento), the client company's CNPJ (BlocoXCnpj), registered name
    // (BlocoXNomeEmpresarial) and state registration (BlocoXIe).
    std::string BlocoXNumeroCredenciamento() const;
    std::string BlocoXCnpj() const;
    std::string BlocoXNomeEmpresarial() const;
    std::string BlocoXIe() const;
    // Where the authority's BlocoX service lives (empty when unset: no call can be made): the base
    // addresses of its production (BlocoXHostProducao) and homologation (BlocoXHostHomologacao)
    // hosts and its own namespace (BlocoXNameSpace).
    std::string BlocoXHostProducao() const;
    std::string BlocoXHostHomologacao() const;
    std::string BlocoXNameSpace() const;
    // The authority's processing codes (SituacaoProcCod) under which a transmitted Reducao Z counts
    // as accepted (BlocoXSituacoesAceitas, integers separated by commas; blanks dropped, empty or
    // unreadable entries skipped). Empty by default: then a receipt that is present and does not
    // begin with "Não gerado" is what makes a transmission accepted.
    std::vector<std::int32_t> BlocoXSituacoesAceitas() const;
    // A CA file (PEM) against which the authority's HTTPS server is verified in place of the
    // system's store (BlocoXArquivoCA; empty by default: the system's store).
    std::string BlocoXArquivoCA() const;
    // The company's customer-service telephone number that the PAF-BPe registers declare (SAC; empty when
    // unset).
    std::string SAC() const;
    std::string SAtualizacaoServidor() const;
    void SetSAtualizacaoServidor(const std::string& Value);
    std::int32_t SAtualizacaoPorta() const;
    void SetSAtualizacaoPorta(std::int32_t Value);
    std::int32_t SDLLAtualizada() const;
    void SetSDLLAtualizada(std::int32_t Value);
    std::string SProtocoloComunicacao() const;
    void SetSProtocoloComunicacao(const std::string& Value);
    std::string SServidorHostECF() const;
    void SetSServidorHostECF(const std::string& Value);
    std::int32_t SServidorPortaECF() const;
    void SetSServidorPortaECF(std::int32_t Value);
    std::int32_t IdConexao() const;
    void SetIdConexao(std::int32_t Value);
    std::int32_t LimiteMaximoUsuarios() const;
    // Limits of the server's own resources (section "ConfigPadrao"): database connections of the
    // sessions (MaxConexoesBanco, default 500; keep it below the database's max_connections), open
    // connections per transport (MaxConexoesTCP, MaxConexoesHTTP, default 5000 each), threads lent
    // to calls that wait (MaxThreadsChamadas, default 256 per transport), and the seconds a client
    // may take: a TCP frame from its first byte (TempoLimiteQuadroTCP, 30), the connect message of a
    // TCP connection from its accept (TempoLimiteConexaoTCP, 30), an HTTP header
    // (TempoLimiteCabecalhoHTTP, 30), an HTTP body (TempoLimiteCorpoHTTP, 60) and the idle time
    // between two requests of a kept-alive HTTP connection (TempoLimiteOciosoHTTP, 60).
    std::int32_t MaxConexoesBanco() const;
    // Seconds a database connection may take to open (TempoLimiteConexaoBanco, default 15).
    std::int32_t TempoLimiteConexaoBanco() const;
    // The allocator's memory pools shared by the server's threads (ArenasMemoria, default 2; 0 leaves
    // the C library's own limit, up to 8 pools per CPU). Few pools keep the memory of
    // many network threads small; read once, when the service object is created.
    std::int32_t ArenasMemoria() const;
    std::int32_t MaxConexoesTCP() const;
    std::int32_t MaxConexoesHTTP() const;
    std::int32_t MaxThreadsChamadas() const;
    std::int32_t TempoLimiteQuadroTCP() const;
    std::int32_t TempoLimiteConexaoTCP() const;
    std::int32_t TempoLimiteCabecalhoHTTP() const;
    std::int32_t TempoLimiteCorpoHTTP() const;
    std::int32_t TempoLimiteOciosoHTTP() const;
    // Terminal authorization and application servers (section "ConfigPadrao"): the salt of the
    // terminal-situation digests (SaltChaveSistema; it must equal the back office's, never logged)
    // and the ordered list of application-server addresses handed to clients (ServidoresAplicacao,
    // separated by commas; blanks around each dropped, empty entries skipped).
    std::string SaltChaveSistema() const;
    void SetSaltChaveSistema(const std::string& Value);
    std::vector<std::string> ServidoresAplicacao() const;
    void SetServidoresAplicacao(const std::string& Value);
    bool HabilitadoEstatisticaTempoPDV() const;
    bool ConexaoIPFixo() const;
    bool ZGVAtualizado() const;
    void SetZGVAtualizado(bool Value);
    bool TelaMaximizada() const;
    void SetTelaMaximizada(bool Value);
    std::string Path() const;
    void SetPath(const std::string& Value);
    std::string DiretorioCDSParametro() const;

    // Section "Servidor".
    std::string DataSnapProxy() const;

    // Section "DataSnapCONNECTION".
    std::string SServidorHostPadrao() const;
    void SetSServidorHostPadrao(const std::string& Value);
    std::string SServidorHostPadrao2() const;
    void SetSServidorHostPadrao2(const std::string& Value);
    std::string SServidorHostPadrao3() const;
    void SetSServidorHostPadrao3(const std::string& Value);
    std::int32_t SServidorPortaPadrao() const;
    void SetSServidorPortaPadrao(std::int32_t Value);
    std::int32_t SServidorPortaPadrao2() const;
    void SetSServidorPortaPadrao2(std::int32_t Value);
    std::int32_t SServidorPortaPadrao3() const;
    void SetSServidorPortaPadrao3(std::int32_t Value);
    std::string SServidorUserPadrao() const;
    void SetSServidorUserPadrao(const std::string& Value);
    std::string SServidorSenhaPadrao() const; // decoded
    void SetSServidorSenhaPadrao(const std::string& Value);

    // Section "BPe".
    std::string BPeAgencia() const;
    void SetBPeAgencia(const std::string& Value);
    std::string BPeImpressora() const;
    void SetBPeImpressora(const std::string& Value);
    bool BPeLog() const;
    bool BPeSalvarJSON() const;
    bool BPeSalvarXML() const;
    bool BPeVisualizarImpressao() const;
    bool BPeVisualizarMsg() const;
    std::int32_t BPeMetodoSSL() const;
    // The BPe service client's settings (empty when unset; none is built in, none is logged): the
    // service token (Token, scrambled like the database passwords), the public and the fixed-address
    // base addresses (URLApiService, URLIpFixo), and the host name whose address the availability
    // check resolves and pings (HostVerificacaoIP) with the address it gives otherwise (IPFallback).
    std::string BPeToken() const; // decoded
    void SetBPeToken(const std::string& Value);
    std::string BPeURLApiService() const;
    std::string BPeURLIpFixo() const;
    std::string BPeHostVerificacaoIP() const;
    std::string BPeIPFallback() const;
    // BPe print: the public QR consultation addresses of a contingency ticket, chosen by the state
    // where the trip starts when the reply brings none: the BPe portal of RS, RO and PR
    // (URLQRCodePortal) and the state portal of MS (URLQRCodeMS).
    std::string BPeURLQRCodePortal() const;
    std::string BPeURLQRCodeMS() const;

    // Section "Terminal".
    std::int32_t BPeTerminal() const;

    // Section "ProxyBPE".
    bool ProxyAtivo() const;
    std::string ProxyHost() const;
    std::string ProxyLogin() const;
    std::int32_t ProxyPorta() const;
    std::string ProxySenha() const; // decoded

    // Section "PAFBPe".
    std::string PAFBPe_Certificado() const;
    void SetPAFBPe_Certificado(const std::string& Value);
    std::string PAFBPe_ArquivoKey() const;
    void SetPAFBPe_ArquivoKey(const std::string& Value);
    std::string PAFBPe_Empresa() const;
    void SetPAFBPe_Empresa(const std::string& Value);
    std::string PAFBPe_LocalSalvarArquivos() const;
    void SetPAFBPe_LocalSalvarArquivos(const std::string& Value);
    std::string PAFBPe_MD5() const; // the fiscal program's digest for the BPe's additional information

    // Section "Sitef".
    std::string STEFIp() const;
    std::string STEFCodLoja() const;
    std::string STEFParamAd() const;
    void SetSTEFParamAd(const std::string& Value);
    std::string STEFCupom() const;
    std::string STEFTerminal() const;
    std::string STEFCNPJLoja() const;
    void SetSTEFCNPJLoja(const std::string& Value);
    std::string STEFCNPJTessar() const;
    void SetSTEFCNPJTessar(const std::string& Value);
    bool STEFLogHabilitado() const;
    bool STEFVisualizarImpressao() const;
    bool STEFHabilitarQRCodePinPad() const; // the last value read is also kept in memory
    void SetSTEFHabilitarQRCodePinPad(bool Value);

    // Kept in memory only.
    bool ConexaoDataSnapNovo = false;

protected:
    void DoRead(const std::string& Ident, const std::string& DefValue, std::string& Value) override;
    void DoWrite(const std::string& Ident, const std::string& Value) override;

private:
    std::string Text(const char* section, const char* ident, const std::string& def = "") const;
    std::int32_t Int(const char* section, const char* ident, std::int32_t def = 0) const;
    bool FlagNonZero(const char* section, const char* ident, bool def) const;
    bool FlagOne(const char* section, const char* ident) const;
    std::string Scrambled(const char* section, const char* ident) const;
    void PutText(const char* section, const char* ident, const std::string& value);
    void PutInt(const char* section, const char* ident, std::int32_t value);
    void PutFlag(const char* section, const char* ident, bool value);
    void PutScrambled(const char* section, const char* ident, const std::string& value);

    std::unique_ptr<rtl::TIniFile> FIniFile;
    mutable std::atomic<bool> FSTEFHabilitarQRCodePinPad{true};
};

// The process-wide configuration, created on first use with the application's INI file.
TConfigLocal& ConfigLocal();
