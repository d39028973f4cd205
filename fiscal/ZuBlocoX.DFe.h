#pragma once
// TZuDFe: the base of every fiscal-document component. It owns the configuration and the security
// facade (which the configuration keeps in step), writes XML files, finds schema files, looks up
// service parameters in an INI document, raises the framework's errors through a log hook and sends
// documents by e-mail through a linked TZuMail.
#include "fiscal/ZuBlocoX.Base.h"
#include "fiscal/ZuBlocoX.DFeConfiguracoes.h"
#include "fiscal/ZuBlocoX.DFeSSL.h"
#include "fiscal/pcnConversao.h"

#include "platform/rtl/Classes.h"

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fiscal {

class TZuMail;

using TZuDFeOnTransmitError = std::function<void(int HttpError, int InternalError, const std::string& URL,
    const std::string& DadosEnviados, const std::string& SoapAction, bool& Retentar, bool& Tratado)>;
using TNotifyEvent = std::function<void(TZuComponent* Sender)>;

// An INI document held in memory: sections and keys compared without regard to case, in file order.
class TIniMemoria {
public:
    void SetText(const std::string& texto); // replaces the whole document
    bool SectionExists(const std::string& secao) const;
    std::string ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const;
    std::vector<std::string> ReadSection(const std::string& secao) const; // key names, in order

private:
    struct Secao {
        std::string nome;
        std::vector<std::pair<std::string, std::string>> chaves;
    };
    const Secao* Achar(const std::string& secao) const;
    std::vector<Secao> FSecoes;
};

class TZuDFe : public TZuComponent, public IDFeDono {
public:
    explicit TZuDFe(TZuComponent* AOwner = nullptr);
    ~TZuDFe() override;

    // ---- Published.
    TZuMail* MAIL() const { return FMAIL; }
    void SetMAIL(TZuMail* AValue);
    TZuDFeOnTransmitError OnTransmitError;
    TNotifyEvent OnStatusChange; // never raised by the framework
    std::string About() { return GetAbout(); }
    void SetAbout(const std::string&) {} // read-only in effect
    TZuGravarLog OnGerarLog;
    TDFeSSLAntesDeAssinar& OnAntesDeAssinar() { return FSSL->AntesDeAssinar; }
    void SetOnAntesDeAssinar(TDFeSSLAntesDeAssinar AValue) { FSSL->AntesDeAssinar = std::move(AValue); }

    // ---- Public.
    // The facade (also what the configuration mirrors its settings into).
    TDFeSSL* SSL() override { return FSSL.get(); }
    TConfiguracoes& Configuracoes() const { return *FPConfiguracoes; }
    void SetConfiguracoes(const TConfiguracoes& AValue) { FPConfiguracoes->Assign(AValue); }

    // The XML text into NomeArquivo's folder, else aPath, else Arquivos.PathSalvar (created when
    // missing), with a UTF-8 declaration. A failure goes through GerarException ("Erro ao salvar.").
    bool Gravar(const std::string& NomeArquivo, const std::string& ConteudoXML, const std::string& aPath = "",
                bool ConteudoEhUTF8 = true);

    virtual void EnviarEmail(const std::string& sPara, const std::string& sAssunto, rtl::TStringList* sMensagem = nullptr,
                             rtl::TStringList* sCC = nullptr, rtl::TStringList* Anexos = nullptr,
                             std::istream* StreamNFe = nullptr, const std::string& NomeArq = "",
                             rtl::TStringList* sReplyTo = nullptr);

    // The schema file (folder included) for the name and version; "" when none fits. Versao comes
    // back as the version of the file taken.
    std::string AchaArquivoSchema(const std::string& NomeSchema, double& Versao);

    std::string LerServicoChaveDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao);
    std::string LerDeParams(const std::string& NomeSessao, const std::string& NomeServico, double& Versao) {
        return LerServicoChaveDeParams(NomeSessao, NomeServico, Versao);
    }
    void LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF, TpcnTipoAmbiente TipoAmbiente,
                            const std::string& NomeServico, double& Versao, std::string& URL);
    void LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF, TpcnTipoAmbiente TipoAmbiente,
                            const std::string& NomeServico, double& Versao, std::string& URL, std::string& Servico,
                            std::string& SoapAction);
    virtual double LerVersaoDeParams(const std::string& ModeloDFe, const std::string& UF, TpcnTipoAmbiente TipoAmbiente,
                                     const std::string& NomeServico, double VersaoBase);
    virtual std::string LerURLDeParams(const std::string& ModeloDFe, const std::string& UF,
                                       TpcnTipoAmbiente TipoAmbiente, const std::string& NomeServico,
                                       double VersaoBase);

    void FazerLog(const std::string& Msg, bool& Tratado);
    // Msg (CR LF and E's message when given) to the log as "ERRO: ..."; raises
    // EZuBlocoXDFeException with it unless the log handler took care of it.
    void GerarException(const std::string& Msg, const std::exception* E = nullptr);

    std::string GetNomeModeloDFe() override { return ""; }
    virtual std::string GetNameSpaceURI() { return ""; }

protected:
    // A descendant passes the maker of its own configuration: a constructor cannot reach the
    // descendant's CriarConfiguracoes.
    using TCriadorConfiguracoes = TConfiguracoes* (*)(TZuDFe* ADono);
    TZuDFe(TZuComponent* AOwner, TCriadorConfiguracoes ACriador);

    void Notification(TZuComponent* AComponent, TOperation Operation) override;
    virtual std::string GetAbout() { return "ZuDFe Ver: 0.1.0a"; }
    virtual TConfiguracoes* CriarConfiguracoes();
    virtual void CarregarParamsIni(bool SomenteSeNaoCarregado = true);
    virtual std::string NomeServicoToNomeSchema(const std::string& /*NomeServico*/) { return ""; }

    TConfiguracoes* FPConfiguracoes = nullptr; // owned (as a sub-component)
    TIniMemoria FPIniParams;
    bool FPIniParamsCarregado = false;

private:
    TZuMail* FMAIL = nullptr;
    std::unique_ptr<TDFeSSL> FSSL;
    rtl::TStringList FListaDeSchemas;
};

} // namespace fiscal
