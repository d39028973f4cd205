#include "fiscal/ZuBlocoX.DFe.h"

#include "fiscal/ZuBlocoXUtil.FilesIO.h"
#include "fiscal/ZuMail.h"
#include "fiscal/pcnAuxiliar.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fiscal {

namespace {

constexpr const char* kDeclaracaoUTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Versions in file names and keys are written with a point.
std::string TextoVersao(double versao) {
    return rtl::FormatFloat("0.00", versao, rtl::TFormatSettings::Invariant());
}
double LerVersao(const std::string& texto) {
    return static_cast<double>(rtl::StrToFloatDef(texto, 0, rtl::TFormatSettings::Invariant()));
}

} // namespace

// ---- TIniMemoria --------------------------------------------------------------------------------

void TIniMemoria::SetText(const std::string& texto) {
    FSecoes.clear();
    rtl::TStringList linhas;
    linhas.SetText(texto);
    Secao* atual = nullptr;
    for (const std::string& bruta : linhas) {
        const std::string linha = rtl::Trim(bruta);
        if (linha.empty() || linha[0] == ';') continue;
        if (linha.front() == '[' && linha.back() == ']') {
            const std::string nome = rtl::Trim(linha.substr(1, linha.size() - 2));
            auto it = std::find_if(FSecoes.begin(), FSecoes.end(),
                                   [&](const Secao& s) { return rtl::SameText(s.nome, nome); });
            atual = it != FSecoes.end() ? &*it : &FSecoes.emplace_back(Secao{nome, {}});
            continue;
        }
        const std::size_t igual = linha.find('=');
        if (!atual || igual == std::string::npos) continue;
        const std::string chave = rtl::Trim(linha.substr(0, igual));
        const std::string valor = rtl::Trim(linha.substr(igual + 1));
        auto it = std::find_if(atual->chaves.begin(), atual->chaves.end(),
                               [&](const auto& c) { return rtl::SameText(c.first, chave); });
        if (it == atual->chaves.end()) atual->chaves.emplace_back(chave, valor);
        else it->second = valor;
    }
}

const TIniMemoria::Secao* TIniMemoria::Achar(const std::string& secao) const {
    auto it = std::find_if(FSecoes.begin(), FSecoes.end(), [&](const Secao& s) { return rtl::SameText(s.nome, secao); });
    return it == FSecoes.end() ? nullptr : &*it;
}

bool TIniMemoria::SectionExists(const std::string& secao) const { return Achar(secao) != nullptr; }

std::string TIniMemoria::ReadString(const std::string& secao, const std::string& chave, const std::string& padrao) const {
    const Secao* s = Achar(secao);
    if (!s) return padrao;
    for (const auto& [k, v] : s->chaves)
        if (rtl::SameText(k, chave)) return v;
    return padrao;
}

std::vector<std::string> TIniMemoria::ReadSection(const std::string& secao) const {
    std::vector<std::string> nomes;
    if (const Secao* s = Achar(secao))
        for (const auto& c : s->chaves) nomes.push_back(c.first);
    return nomes;
}

// ---- TZuDFe -------------------------------------------------------------------------------------

TZuDFe::TZuDFe(TZuComponent* AOwner)
    : TZuDFe(AOwner, [](TZuDFe* dono) -> TConfiguracoes* { return new TConfiguracoes(dono); }) {}

TZuDFe::TZuDFe(TZuComponent* AOwner, TCriadorConfiguracoes ACriador) : TZuComponent(AOwner) {
    FPConfiguracoes = ACriador(this);
    FPConfiguracoes->Name = "Configuracoes";
    FMAIL = nullptr;
    FSSL = std::make_unique<TDFeSSL>();
    FListaDeSchemas.Clear();

    // The facade starts from the configuration; later changes reach it through the configuration.
    const TCertificadosConf& cert = FPConfiguracoes->Certificados();
    const TWebServicesConf& ws = FPConfiguracoes->WebServices();
    const TGeralConf& geral = FPConfiguracoes->Geral();
    FSSL->SetArquivoPFX(cert.ArquivoPFX());
    FSSL->SetDadosPFX(cert.DadosPFX());
    FSSL->NameSpaceURI = GetNameSpaceURI();
    FSSL->SetNumeroSerie(cert.NumeroSerie());
    std::string senha = cert.Senha();
    FSSL->SetSenha(senha);
    LimparSegredo(senha);
    FSSL->SetProxyHost(ws.ProxyHost());
    FSSL->SetProxyPass(ws.ProxyPass());
    FSSL->SetProxyPort(ws.ProxyPort());
    FSSL->SetProxyUser(ws.ProxyUser());
    FSSL->SetTimeOut(ws.TimeOut());
    FSSL->SetSSLCryptLib(geral.SSLCryptLib());
    FSSL->SetSSLHttpLib(geral.SSLHttpLib());
    FSSL->SetSSLXmlSignLib(geral.SSLXmlSignLib());

    OnGerarLog = nullptr;
    OnTransmitError = nullptr;

    const std::string ini = FPConfiguracoes->Arquivos().IniServicos();
    std::error_code ec;
    if (!ini.empty() && std::filesystem::exists(ini, ec)) {
        std::ifstream f(ini, std::ios::binary);
        std::stringstream texto;
        texto << f.rdbuf();
        FPIniParams.SetText(texto.str());
    }
    FPIniParamsCarregado = false;
}

TZuDFe::~TZuDFe() {
    SetMAIL(nullptr);
    FSSL.reset();
    FListaDeSchemas.Clear();
    delete FPConfiguracoes; // leaves this component's list first
    FPConfiguracoes = nullptr;
}

TConfiguracoes* TZuDFe::CriarConfiguracoes() { return new TConfiguracoes(this); }

void TZuDFe::SetMAIL(TZuMail* AValue) {
    if (AValue == FMAIL) return;
    if (FMAIL) FMAIL->RemoveFreeNotification(this);
    FMAIL = AValue;
    if (FMAIL) FMAIL->FreeNotification(this);
}

void TZuDFe::Notification(TZuComponent* AComponent, TOperation Operation) {
    TZuComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && FMAIL && AComponent == FMAIL) FMAIL = nullptr;
}

void TZuDFe::FazerLog(const std::string& Msg, bool& Tratado) {
    Tratado = false;
    if (!Msg.empty() && OnGerarLog) OnGerarLog(Msg, Tratado);
}

void TZuDFe::GerarException(const std::string& Msg, const std::exception* E) {
    std::string texto = Msg;
    if (E) texto += "\r\n" + std::string(E->what());
    bool tratado = false;
    FazerLog("ERRO: " + texto, tratado);
    if (!tratado) throw EZuBlocoXDFeException(texto);
}

bool TZuDFe::Gravar(const std::string& NomeArquivo, const std::string& ConteudoXML, const std::string& aPath,
                    bool ConteudoEhUTF8) {
    try {
        const std::filesystem::path nome(NomeArquivo);
        const std::string soNome = nome.filename().string();
        if (soNome.empty()) throw EZuBlocoXDFeException("Nome de arquivo não informado");

        std::string pasta = nome.parent_path().string();
        if (pasta.empty()) pasta = aPath;
        if (pasta.empty()) pasta = FPConfiguracoes->Arquivos().PathSalvar();
        pasta = ComBarraFinal(pasta);

        std::string conteudo = rtl::StringReplace(ConteudoXML, "<-><->", "", rtl::rfReplaceAll);
        if (!ConteudoEhUTF8 || XmlDeclaraUTF8(conteudo)) conteudo = ConverterXmlParaUTF8(conteudo);
        else conteudo = kDeclaracaoUTF8 + conteudo;

        std::filesystem::create_directories(pasta);
        EscreverNoArquivo(pasta + soNome, conteudo, false, false);
        return true;
    } catch (const std::exception& e) {
        GerarException("Erro ao salvar.", &e);
        return false;
    }
}

void TZuDFe::EnviarEmail(const std::string& sPara, const std::string& sAssunto, rtl::TStringList* sMensagem,
                         rtl::TStringList* sCC, rtl::TStringList* Anexos, std::istream* StreamNFe,
                         const std::string& NomeArq, rtl::TStringList* sReplyTo) {
    if (!FMAIL) throw EZuBlocoXDFeException("Componente ZuMail não associado");
    TZuMail& mail = *FMAIL;
    mail.Clear();
    mail.AddAddress(sPara);
    mail.Subject = sAssunto;
    if (sMensagem) {
        mail.IsHTML = true;
        mail.Body.SetText(sMensagem->Text());
        mail.AltBody.SetText(RemoverTags(sMensagem->Text()));
    }
    mail.ClearAttachments();
    if (StreamNFe) mail.AddAttachment(StreamNFe, NomeArq);
    if (Anexos)
        for (const std::string& anexo : *Anexos) mail.AddAttachment(anexo);
    if (sCC)
        for (const std::string& cc : *sCC) mail.AddCC(cc);
    if (sReplyTo)
        for (const std::string& r : *sReplyTo) mail.AddReplyTo(r);
    mail.Send();
}

std::string TZuDFe::AchaArquivoSchema(const std::string& NomeSchema, double& Versao) {
    if (NomeSchema.empty()) return "";
    const std::string pasta = FPConfiguracoes->Arquivos().PathSchemas();
    if (FListaDeSchemas.Count() == 0) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(pasta, ec)) {
            const std::string n = e.path().filename().string();
            if (e.is_regular_file(ec) && n.size() > 4 && rtl::SameText(n.substr(n.size() - 4), ".xsd"))
                FListaDeSchemas.Add(n);
        }
        FListaDeSchemas.Sort();
        if (FListaDeSchemas.Count() == 0)
            throw EZuBlocoXDFeException("Nenhum arquivo de Schema encontrado na pasta: \r\n" + pasta);
    }

    const std::string exato = Versao != 0 ? NomeSchema + "_v" + TextoVersao(Versao) + ".xsd" : NomeSchema + ".xsd";
    std::string achado;
    if (FListaDeSchemas.IndexOf(exato) >= 0) {
        achado = exato;
    } else if (Versao > 0) {
        const std::string prefixo = NomeSchema + "_v";
        double melhor = 0;
        for (const std::string& n : FListaDeSchemas) {
            if (!rtl::StartsText(prefixo, n) || n.size() < prefixo.size() + 4) continue;
            const double v = LerVersao(n.substr(prefixo.size(), n.size() - prefixo.size() - 4));
            if (v > 0 && v <= Versao && v > melhor) {
                melhor = v;
                achado = n;
            }
        }
        Versao = melhor;
    }
    return achado.empty() ? "" : pasta + achado;
}

void TZuDFe::CarregarParamsIni(bool SomenteSeNaoCarregado) {
    if (SomenteSeNaoCarregado && FPIniParamsCarregado) return;
    TWebServicesConf& ws = FPConfiguracoes->WebServices();
    if (ws.Params().Count() == 0) ws.LerParams();
    FPIniParams.SetText(ws.Params().Text());
    FPIniParamsCarregado = true;
}

std::string TZuDFe::LerServicoChaveDeParams(const std::string& NomeSessao, const std::string& NomeServico,
                                            double& Versao) {
    if (!FPIniParams.SectionExists(NomeSessao)) return "";
    std::string chave = NomeServico + "_" + TextoVersao(Versao);
    double achada = Versao;
    if (FPIniParams.ReadString(NomeSessao, chave, "").empty()) {
        achada = 0;
        chave.clear();
        const std::string prefixo = NomeServico + "_";
        for (const std::string& k : FPIniParams.ReadSection(NomeSessao)) {
            if (!rtl::StartsText(prefixo, k)) continue;
            const double v = LerVersao(k.substr(prefixo.size()));
            if (v > achada && v <= Versao) {
                achada = v;
                chave = k;
            }
        }
    }
    Versao = achada;
    return FPIniParams.ReadString(NomeSessao, chave.empty() ? NomeServico : chave, "");
}

void TZuDFe::LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF, TpcnTipoAmbiente TipoAmbiente,
                                const std::string& NomeServico, double& Versao, std::string& URL) {
    std::string servico, acao;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, acao);
}

void TZuDFe::LerServicoDeParams(const std::string& ModeloDFe, const std::string& UF, TpcnTipoAmbiente TipoAmbiente,
                                const std::string& NomeServico, double& Versao, std::string& URL,
                                std::string& Servico, std::string& SoapAction) {
    if (ModeloDFe.empty()) throw EZuBlocoXDFeException("ModeloDFe não pode ser vazio");
    if (UF.empty()) throw EZuBlocoXDFeException("UF não pode ser vazia");
    CarregarParamsIni();

    const std::string arquivo = "\"" + FPConfiguracoes->WebServices().ResourceName + "\"";
    std::string secao = ModeloDFe + "_" + UF + "_" + (TipoAmbiente == taHomologacao ? "H" : "P");
    std::vector<std::string> visitadas;
    double achada = Versao;
    for (;;) {
        achada = Versao;
        URL = LerServicoChaveDeParams(secao, NomeServico, achada);
        double v = Versao;
        Servico = LerServicoChaveDeParams(FPIniParams.ReadString(secao, "WSDL", ""), NomeServico, v);
        v = Versao;
        SoapAction = LerServicoChaveDeParams(FPIniParams.ReadString(secao, "SoapAction", ""), NomeServico, v);
        if (!URL.empty()) break;

        visitadas.push_back(secao);
        secao = FPIniParams.ReadString(secao, "Usar", "");
        if (std::any_of(visitadas.begin(), visitadas.end(), [&](const std::string& s) { return rtl::SameText(s, secao); }))
            throw EZuBlocoXDFeException("Redirecionamento circular detectado: Sessão \"" + secao + "\" no arquivo " +
                                        arquivo);
        if (!FPIniParams.SectionExists(secao))
            throw EZuBlocoXDFeException("Sessão \"" + secao + "\", não encontrada no arquivo " + arquivo);
    }

    const std::string schema = NomeServicoToNomeSchema(NomeServico);
    if (!schema.empty()) {
        double v = Versao;
        AchaArquivoSchema(schema, v);
        if (v > 0) achada = v;
    }
    Versao = achada;
}

double TZuDFe::LerVersaoDeParams(const std::string& ModeloDFe, const std::string& UF, TpcnTipoAmbiente TipoAmbiente,
                                 const std::string& NomeServico, double VersaoBase) {
    std::string url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase, url);
    return VersaoBase;
}

std::string TZuDFe::LerURLDeParams(const std::string& ModeloDFe, const std::string& UF, TpcnTipoAmbiente TipoAmbiente,
                                   const std::string& NomeServico, double VersaoBase) {
    std::string url;
    LerServicoDeParams(ModeloDFe, UF, TipoAmbiente, NomeServico, VersaoBase, url);
    return url;
}

} // namespace fiscal
