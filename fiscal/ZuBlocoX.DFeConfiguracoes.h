#pragma once
// The configuration of a fiscal-document component: four groups (Geral, WebServices, Certificados,
// Arquivos). Settings that the security facade also holds are passed on to it as soon as they
// change, so that the facade always mirrors the configuration. The owner must be a fiscal-document
// component, reached here through IDFeDono.
#include "fiscal/ZuBlocoX.Base.h"
#include "fiscal/ZuBlocoX.DFeSSL.h"
#include "fiscal/pcnAuxiliar.h"
#include "fiscal/pcnConversao.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fiscal {

// What the configuration needs of the fiscal-document component that owns it.
class IDFeDono {
public:
    virtual ~IDFeDono() = default;
    virtual ISSLEspelho* SSL() = 0; // the component's facade; nullptr while it has none
    virtual std::string GetNomeModeloDFe() = 0;
};

enum TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum TVersaoER { erv0204, erv0205 };
enum TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral };

class TConfiguracoes;

// A group of the configuration: owned by it and keeping a reference to it.
class TGrupoConf : public TZuComponent {
public:
    explicit TGrupoConf(TConfiguracoes* AOwner);

protected:
    ISSLEspelho* SSL() const; // nullptr: nothing to mirror into
    template <class T, class V>
    void Passar(void (ISSLEspelho::*passar)(T), const V& valor) const {
        if (auto* ssl = SSL()) (ssl->*passar)(valor);
    }
    // A changed text is stored and passed to the facade.
    void Espelhar(std::string& campo, const std::string& valor, void (ISSLEspelho::*passar)(const std::string&)) const;
    TConfiguracoes* fpConfiguracoes;
};

class TGeralConf : public TGrupoConf {
public:
    explicit TGeralConf(TConfiguracoes* AOwner);
    void Assign(const TGeralConf& origem);

    TSSLLib SSLLib() const { return FSSLLib; }
    // Sets the three back ends of the library (libCustom leaves them as they are).
    void SetSSLLib(TSSLLib valor);
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    // Each passes the choice to the facade and recalculates SSLLib (libCustom when the three
    // choices are no library's set).
    void SetSSLCryptLib(TSSLCryptLib valor);
    void SetSSLHttpLib(TSSLHttpLib valor);
    void SetSSLXmlSignLib(TSSLXmlSignLib valor);

    TpcnTipoEmissao FormaEmissao() const { return FFormaEmissao; }
    void SetFormaEmissao(TpcnTipoEmissao valor);
    int FormaEmissaoCodigo() const { return FFormaEmissaoCodigo; }

    // The stored text when it holds one of the alert's fields, else the default.
    std::string FormatoAlerta() const;
    void SetFormatoAlerta(const std::string& valor) { FFormatoAlerta = valor; }

    bool Salvar = true;
    bool ExibirErroSchema = true;
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

private:
    void RecalcularSSLLib();

    TSSLLib FSSLLib = libNone;
    TSSLCryptLib FSSLCryptLib = cryNone;
    TSSLHttpLib FSSLHttpLib = httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = xsNone;
    bool FRecalcularSuspenso = false;
    TpcnTipoEmissao FFormaEmissao = teNormal;
    int FFormaEmissaoCodigo = 1;
    std::string FFormatoAlerta;
};

class TWebServicesConf : public TGrupoConf {
public:
    explicit TWebServicesConf(TConfiguracoes* AOwner);
    void Assign(const TWebServicesConf& origem);

    std::string ResourceName = "ZuServicos";
    bool Visualizar = false;
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    std::uint32_t AguardarConsultaRet = 0;
    std::string QuebradeLinha = "|";

    int TimeOut() const { return FTimeOut; }
    void SetTimeOut(int valor);
    TTimeZoneConf& TimeZoneConf() { return FTimeZoneConf; }

    const std::string& UF() const { return FUF; }
    // A state outside the table (exact, case-sensitive) is ignored.
    void SetUF(const std::string& valor);
    int UFCodigo() const { return FUFCodigo; }
    TpcnTipoAmbiente Ambiente() const { return FAmbiente; }
    void SetAmbiente(TpcnTipoAmbiente valor);
    int AmbienteCodigo() const { return FAmbienteCodigo; }

    const std::string& ProxyHost() const { return FProxyHost; }
    const std::string& ProxyPort() const { return FProxyPort; }
    const std::string& ProxyUser() const { return FProxyUser; }
    const std::string& ProxyPass() const { return FProxyPass; }
    void SetProxyHost(const std::string& valor);
    void SetProxyPort(const std::string& valor);
    void SetProxyUser(const std::string& valor);
    void SetProxyPass(const std::string& valor);

    int Tentativas() const { return FTentativas; }
    void SetTentativas(int valor); // 0 or less becomes 5
    std::uint32_t IntervaloTentativas() const { return FIntervaloTentativas; }
    void SetIntervaloTentativas(std::uint32_t valor); // up to 1000 becomes 1000

    rtl::TStringList& Params() { return FParams; }
    const rtl::TStringList& Params() const { return FParams; }
    void SetParams(const rtl::TStringList& valor) { FParams = valor; }
    // The service parameters from the file Arquivos.IniServicos; without that file, from the
    // program resource ResourceName, which programs on this platform do not carry.
    void LerParams();

private:
    int FTimeOut = 5000;
    TTimeZoneConf FTimeZoneConf;
    std::string FUF = "SP";
    int FUFCodigo = 35;
    TpcnTipoAmbiente FAmbiente = taHomologacao;
    int FAmbienteCodigo = 2;
    std::string FProxyHost, FProxyPort, FProxyUser, FProxyPass;
    int FTentativas = 5;
    std::uint32_t FIntervaloTentativas = 1000;
    rtl::TStringList FParams;
};

class TCertificadosConf : public TGrupoConf {
public:
    explicit TCertificadosConf(TConfiguracoes* AOwner);
    ~TCertificadosConf() override;
    void Assign(const TCertificadosConf& origem);

    const std::string& ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const std::string& valor);
    const std::string& DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const std::string& valor);
    const std::string& NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const std::string& valor); // blanks removed, upper-cased
    // Kept obscured in memory with a key renewed on every effective change; the facade gets the
    // plain value. Obscuring only keeps the text out of a casual look at memory.
    std::string Senha() const;
    void SetSenha(const std::string& valor);

    bool VerificarValidade = true;

private:
    std::string FArquivoPFX, FDadosPFX, FNumeroSerie;
    std::string FSenha, FChaveSenha;
};

class TOrdenacaoPathItem {
public:
    TTagOrdenacaoPath Item = opNenhum;
    std::string GetDisplayName() const; // "(nenhum)", "CNPJ", "Modelo", "Data", "Literal"
    void Assign(const TOrdenacaoPathItem& origem) { Item = origem.Item; }
};

class TArquivosConf : public TGrupoConf {
public:
    explicit TArquivosConf(TConfiguracoes* AOwner);
    void Assign(const TArquivosConf& origem);

    // Default when empty, trimmed, with a trailing "/", and stored so.
    std::string PathSalvar() const;
    void SetPathSalvar(const std::string& valor) { FPathSalvar = valor; }
    std::string PathSchemas() const;
    void SetPathSchemas(const std::string& valor) { FPathSchemas = valor; }
    std::string IniServicos() const;
    void SetIniServicos(const std::string& valor) { FIniServicos = valor; }

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    bool SepararPorMes() const { return FSepararPorMes; }
    void SetSepararPorMes(bool valor); // false also clears SepararPorDia
    bool SepararPorDia() const { return FSepararPorDia; }
    void SetSepararPorDia(bool valor); // true also sets SepararPorMes

    std::vector<TOrdenacaoPathItem>& OrdenacaoPath() { return FOrdenacaoPath; }

    // The folder for a document: APath (else PathSalvar) and a level per step of OrdenacaoPath
    // (filled from the switches when empty); created when missing.
    std::string GetPath(const std::string& APath, const std::string& ALiteral, const std::string& CNPJ = "",
                        rtl::TDateTime Data = rtl::TDateTime(0), const std::string& ModeloDescr = "");

private:
    mutable std::string FPathSalvar, FPathSchemas, FIniServicos; // the getters store their defaults
    bool FSepararPorMes = false, FSepararPorDia = false;
    std::vector<TOrdenacaoPathItem> FOrdenacaoPath;
};

class TConfiguracoes : public TZuComponent {
public:
    // Raises EZuBlocoXDFeException unless the owner is a fiscal-document component (IDFeDono).
    explicit TConfiguracoes(TZuComponent* AOwner);

    TGeralConf& Geral() { return *FGeral; }
    TWebServicesConf& WebServices() { return *FWebServices; }
    TCertificadosConf& Certificados() { return *FCertificados; }
    TArquivosConf& Arquivos() { return *FArquivos; }
    const TGeralConf& Geral() const { return *FGeral; }
    const TWebServicesConf& WebServices() const { return *FWebServices; }
    const TCertificadosConf& Certificados() const { return *FCertificados; }
    const TArquivosConf& Arquivos() const { return *FArquivos; }

    IDFeDono& Dono() const { return *FDono; }

    virtual void Assign(const TConfiguracoes& origem);
    // The lines of the parameter file become WebServices.Params.
    void LerParams(const std::string& NomeArqParams);

protected:
    // The groups are made by these (once, in construction) and owned by the configuration.
    virtual TGeralConf* CriarGeralConf();
    virtual TWebServicesConf* CriarWebServicesConf();
    virtual TCertificadosConf* CriarCertificadosConf();
    virtual TArquivosConf* CriarArquivosConf();

private:
    IDFeDono* FDono;
    TGeralConf* FGeral = nullptr;
    TWebServicesConf* FWebServices = nullptr;
    TCertificadosConf* FCertificados = nullptr;
    TArquivosConf* FArquivos = nullptr;
};

class TConfiguracoesBlocoX : public TConfiguracoes {
public:
    explicit TConfiguracoesBlocoX(TZuComponent* AOwner) : TConfiguracoes(AOwner) {}
    TVersaoER VersaoER = erv0204;
    // Copies only the WebServices and Certificados groups.
    void Assign(const TConfiguracoesBlocoX& origem);
    using TConfiguracoes::Assign;
};

} // namespace fiscal
