// TZuBPE: the exchanges with the BPe service (emission, events, status, certificates), the reading of
// its replies into Resposta, and the local files the exchanges write.
#include "modules/bpe/ZuBPe.h"

#include "modules/bpe/ZuBPe.TextoJson.h"

#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "platform/json/Transfer.h"
#include "platform/net/OpcoesServicoExterno.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kPost = 0;
constexpr int kGet = 1;

// The plain text of a JSON value: a string without its quotes, anything else as written.
std::string Texto(const boost::json::value& v)
{
    if (v.is_string()) return std::string(v.get_string());
    return boost::json::serialize(v);
}

rtl::TDateTime LerData(const boost::json::value& v)
{
    rtl::TFormatSettings fs; // dd/MM/yyyy with "/", whatever the process's settings are
    rtl::TDateTime d;
    if (rtl::TryStrToDate(Texto(v), d, fs)) return d;
    return rtl::Now();
}

std::string LinhaDeStatus(int status, const std::string& texto)
{
    return "HTTP/1.1 " + std::to_string(status) + (texto.empty() ? "" : " " + texto);
}

std::string TextoFalha(const net::ERestError& e)
{
    std::string texto = "Falha de comunicação com o serviço BPe (" + std::string(net::NomeFalha(e.Falha()));
    if (e.Falha() == net::TRESTFalha::Socket)
        texto += " " + std::to_string(e.Codigo()) + ": " + std::error_code(e.Codigo(), std::system_category()).message();
    return texto + ")";
}

// Writes text to a new file in the folder: the name given, or, when that is taken, the name with "_1",
// "_2"... before its extension; the file is created exclusively, so two writers never share one.
void GravarArquivoNovo(const fs::path& pasta, const std::string& nome, const std::string& texto)
{
    std::error_code ec;
    fs::create_directories(pasta, ec);
    const fs::path base(nome);
    const std::string tronco = base.stem().string(), extensao = base.extension().string();
    for (int n = 0;; ++n) {
        const fs::path arquivo = pasta / (n == 0 ? nome : tronco + "_" + std::to_string(n) + extensao);
        const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) throw rtl::EInOutError("Cannot create file \"" + arquivo.string() + "\". " + std::strerror(errno));
        const std::string conteudo = texto + "\n";
        const bool ok = ::write(fd, conteudo.data(), conteudo.size()) == static_cast<ssize_t>(conteudo.size());
        ::close(fd);
        if (!ok) throw rtl::EInOutError("I/O error writing \"" + arquivo.string() + "\"");
        return;
    }
}

// Writes (or replaces) a key file, readable by the server's own user only.
void GravarArquivoPrivado(const fs::path& arquivo, const std::string& texto)
{
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw rtl::EInOutError("Cannot create file \"" + arquivo.string() + "\". " + std::strerror(errno));
    ::fchmod(fd, 0600);
    const bool ok = ::write(fd, texto.data(), texto.size()) == static_cast<ssize_t>(texto.size());
    ::close(fd);
    if (!ok) throw rtl::EInOutError("I/O error writing \"" + arquivo.string() + "\"");
}

bool ChaveValida(const std::string& chave) { return chave.size() == 44 && SomenteNumeros(chave); }

std::string SoLetrasEDigitos(const std::string& s)
{
    std::string out;
    for (unsigned char c : s)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out.push_back(static_cast<char>(c));
    return out;
}

std::string CorpoEvento(const std::string& chave, const std::string& justificativa, const std::string& protocolo)
{
    return "{\"chave_acesso\":" + zubpe::CadeiaJson(chave) + ",\"justificativa\":" + zubpe::CadeiaJson(justificativa) +
           ",\"protocolo\":" + zubpe::NumeroDeTexto(protocolo) + "}";
}

} // namespace

struct TZuBPE::Troca {
    bool Falhou = false;  // a transport failure other than a time-out (Motivo holds its text)
    bool ErroHttp = false;
    int Status = 0;
    std::string LinhaStatus;
    std::string Corpo;
};

TZuBPE::Troca TZuBPE::Trocar(int metodo, const std::string& caminho, const std::string& corpo, bool comLogId)
{
    net::TOpcoesServicoExterno opcoes;
    opcoes.ConnectTimeoutMs = FTempoLeituraMs;
    opcoes.ReadTimeoutMs = FTempoLeituraMs;
    opcoes.CaFile = FCaFile;
    opcoes.UserAgent = FUserAgent;
    opcoes.ContentType = comLogId ? "application/json; charset=utf-8" : "application/json";
    if (Proxy.Ativo) {
        opcoes.ProxyHost = Proxy.Host;
        opcoes.ProxyPorta = Proxy.Porta;
        opcoes.ProxyUsuario = Proxy.Login;
        opcoes.ProxySenha = Proxy.Senha;
    }
    net::TRESTRequest r = net::RequisicaoServicoExterno(metodo == kGet ? net::TRESTRequestMethod::rmGET : net::TRESTRequestMethod::rmPOST,
                                                        URL + caminho, opcoes);
    r.Params.push_back({"Authorization", "TRVN zgv:" + FToken, net::TRESTRequestParameterKind::pkHTTPHEADER, false});
    if (comLogId)
        r.Params.push_back({"x-log-id", std::to_string(Usuario_Id), net::TRESTRequestParameterKind::pkHTTPHEADER, false});
    r.Body = corpo;
    Troca t;
    try {
        net::TRESTResponse resp = net::Execute(r);
        t.Status = resp.StatusCode;
        t.LinhaStatus = LinhaDeStatus(resp.StatusCode, resp.StatusText);
        t.Corpo = std::move(resp.Content);
        t.ErroHttp = resp.StatusCode >= 400;
    } catch (const net::ERestError& e) {
        if (e.Falha() == net::TRESTFalha::TempoConexao || e.Falha() == net::TRESTFalha::TempoLeitura) rtl::Abort();
        t.Falhou = true;
        Resposta.Motivo = TextoFalha(e);
    }
    JSONResult = t.Corpo;
    return t;
}

void TZuBPE::LerResposta(const std::string& texto)
{
    if (texto.empty()) return;
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(texto, ec);
    if (ec) return;
    if (!v.is_object()) throw json::EInvalidCast("Invalid class typecast");
    TratarResposta(&v.get_object());
}

TAPIErro TZuBPE::LerErro(const std::string& erroJson)
{
    TAPIErro erro;
    boost::system::error_code ec;
    const boost::json::value raiz = boost::json::parse(erroJson, ec);
    if (ec) return erro;
    std::string caminho = "erro";
    const boost::json::value* atual = &raiz;
    while (true) {
        if (atual->is_string() || atual->is_number()) {
            erro.Identificacao = rtl::LowerCase(caminho);
            erro.Mensagem = boost::json::serialize(*atual);
            return erro;
        }
        if (!atual->is_object() || atual->get_object().empty()) return erro;
        const auto& primeiro = *atual->get_object().begin();
        caminho += "." + std::string(primeiro.key());
        atual = &primeiro.value();
        if (!atual->is_object() && !atual->is_string() && !atual->is_number()) return erro;
    }
}

void TZuBPE::TratarResposta(const boost::json::object* JSONObject)
{
    if (!JSONObject) return;
    TZuBPe_Resposta& r = Resposta;
    for (const auto& membro : *JSONObject) {
        const std::string chave(membro.key());
        const boost::json::value& v = membro.value();
        if (chave == "tipo_ambiente") r.TipoAmbiente = rtl::StrToInt(Texto(v));
        else if (chave == "versao_aplicacao") r.VersaoAplicacao = Texto(v);
        else if (chave == "codigo_status") r.CodigoStatus = rtl::StrToInt(Texto(v));
        else if (chave == "motivo") r.Motivo = Texto(v);
        else if (chave == "status") r.Status = Texto(v);
        else if (chave == "codigo_uf") r.CodigoUF = rtl::StrToInt(Texto(v));
        else if (chave == "protocolo") r.Protocolo = Texto(v);
        else if (chave == "protocolo_data_hora_recebimento" || chave == "data_hora_recebimento") r.DataHoraRecebimento = LerData(v);
        else if (chave == "chave_de_acesso") r.ChaveAcesso = Texto(v);
        else if (chave == "data_hora_retorno") r.DataHoraRetorno = LerData(v);
        else if (chave == "observacao") r.Observacao = Texto(v);
        else if (chave == "url_qrcode") r.URLQRCode = Texto(v);
        else if (chave == "url_consulta_publica") r.URLConsulta = Texto(v);
        else if (chave == "erro") {
            const TAPIErro erro = LerErro(boost::json::serialize(v));
            if (erro.Identificacao == "erro.detalhes.bpe.informacoes.passagem.passageiro.numero_documento") r.CodigoStatus = 1;
            r.Motivo = erro.Identificacao + "\r\n" + erro.Mensagem;
        } else if (chave == "serie") r.Serie = rtl::StrToInt64(Texto(v));
        else if (chave == "numero") r.Numero = rtl::StrToInt64(Texto(v));
        else if (chave == "emitido") r.Emitido = v.is_bool() && v.get_bool();
        else if (chave == "contingencia") r.Contingencia = v.is_bool() && v.get_bool();
    }
    DoOnResposta(Resposta);
}

void TZuBPE::SalvarLogJSON(const std::string& texto)
{
    const std::string nome = "log_bpe_" + std::to_string(Passagem.PassagemId) + "_" +
                             rtl::FormatDateTime("ddmmyy_hhnnsszzz", zulog::Now()) + ".txt";
    GravarArquivoNovo(fs::path(PastaAplicacao()) / "logbpe", nome, texto);
}

void TZuBPE::SalvarLogContingencia(const std::string& texto)
{
    const std::string nome = "logbpe_contingencia" + rtl::FormatDateTime("ddmmyy_hhnnsszzz", zulog::Now()) + ".txt";
    GravarArquivoNovo(fs::path(PastaAplicacao()) / "logbpe_contingencia", nome, texto);
}

bool TZuBPE::Executar()
{
    Resposta = TZuBPe_Resposta{};
    JSONResult.clear();
    MontarJSON(EstruturaDemoJSON);
    ConstruirJSON();
    if (SalvarJSON) SalvarLogJSON(JSONString);
    const Troca t = Trocar(kPost, Host, JSONString, true);
    LerResposta(t.Corpo);
    if (SalvarXML && !t.ErroHttp && !t.Falhou) {
        if (ChaveValida(Resposta.ChaveAcesso)) {
            const fs::path pasta = fs::path(PastaAplicacao()) / "xml bpe";
            std::error_code ec;
            fs::create_directories(pasta, ec);
            SaveToFile((pasta / (Resposta.ChaveAcesso + "_bp-e.xml")).string(), false);
        } else {
            SalvarLogJSON("XML do BPe não gravado: a chave de acesso da resposta não tem 44 dígitos.");
        }
    }
    if (t.ErroHttp) {
        if (Resposta.CodigoStatus == 0) {
            Resposta.CodigoStatus = t.Status;
            Resposta.Motivo = t.LinhaStatus;
        }
        DoOnErro(Resposta.CodigoStatus, Resposta.Motivo);
    }
    if (Resposta.Contingencia) SalvarLogContingencia(JSONResult);
    if (Resposta.Contingencia || Resposta.Emitido) return true;
    DoOnErro(Resposta.CodigoStatus, Resposta.Motivo);
    return false;
}

bool TZuBPE::ExecutarCancelamento()
{
    Resposta = TZuBPe_Resposta{};
    JSONResult.clear();
    JSONString = CorpoEvento(Cancelado.ChaveAcesso, Cancelado.Justificativa, Cancelado.Protocolo);
    if (Log) SalvarLogJSON("Cancelamento: " + JSONString);
    const Troca t = Trocar(kPost, HostCancelar, JSONString, true);
    if (t.Falhou) {
        DoOnErro(Resposta.CodigoStatus, Resposta.Motivo);
        return false;
    }
    LerResposta(t.Corpo);
    if (t.ErroHttp) DoOnErro(Resposta.CodigoStatus, Resposta.Motivo);
    return !Resposta.Protocolo.empty();
}

bool TZuBPE::EnviarEvento(const std::string& entradaLog, const std::string& caminho)
{
    if (Log) SalvarLogJSON(entradaLog + JSONString);
    const Troca t = Trocar(kPost, caminho, JSONString, true);
    if (!t.Falhou) LerResposta(t.Corpo);
    if (t.Falhou || t.ErroHttp) {
        DoOnErro(Resposta.CodigoStatus, Resposta.Motivo);
        return false;
    }
    return true;
}

bool TZuBPE::ExecutarNaoEmbarcou()
{
    Resposta = TZuBPe_Resposta{};
    JSONResult.clear();
    JSONString = CorpoEvento(NaoEmbarcou.ChaveAcesso, NaoEmbarcou.Justificativa, NaoEmbarcou.Protocolo);
    return EnviarEvento("Não embarque: ", HostNaoEmbarcou);
}

bool TZuBPE::ExecutarTrocarDePoltrona()
{
    Resposta = TZuBPe_Resposta{};
    JSONResult.clear();
    JSONString = "{\"chave_acesso\":" + zubpe::CadeiaJson(TrocarPoltrona.ChaveAcesso) + ",\"protocolo\":" +
                 zubpe::NumeroDeTexto(TrocarPoltrona.Protocolo) + ",\"poltrona\":" + std::to_string(TrocarPoltrona.Poltrona) + "}";
    return EnviarEvento("Alterar poltrona: ", HostAlterarPoltrona);
}

bool TZuBPE::ExecutarNFse(std::int32_t iPassagem_Id)
{
    Resposta = TZuBPe_Resposta{};
    JSONResult.clear();
    JSONString = CorpoEvento(NaoEmbarcou.ChaveAcesso, NaoEmbarcou.Justificativa, NaoEmbarcou.Protocolo);
    if (Log) SalvarLogJSON("Não embarque: " + JSONString);
    const Troca t = Trocar(kPost, "nfse.v1/emitir/" + std::to_string(iPassagem_Id), JSONString, true);
    if (t.Falhou) {
        DoOnErro(Resposta.CodigoStatus, Resposta.Motivo);
        return false;
    }
    Resposta.Motivo = t.Corpo;
    if (t.ErroHttp) {
        DoOnErro(Resposta.CodigoStatus, Resposta.Motivo);
        return false;
    }
    return true;
}

bool TZuBPE::ConsultarStatus(const std::string& pChaveAcesso)
{
    Resposta = TZuBPe_Resposta{};
    JSONResult.clear();
    JSONString.clear();
    if (Log) SalvarLogJSON("Consultar situação chave acesso: " + pChaveAcesso);
    const Troca t = Trocar(kGet, "consultar/situacao/" + pChaveAcesso, "", true);
    if (!t.Falhou) LerResposta(t.Corpo);
    if (t.Falhou || t.ErroHttp) {
        DoOnErro(Resposta.CodigoStatus, Resposta.Motivo);
        return false;
    }
    return Resposta.CodigoStatus == 100 || Resposta.CodigoStatus == 102;
}

void TZuBPE::ConsultarCertificado()
{
    HostCertificados = "certificados";
    Troca t = Trocar(kGet, HostCertificados, "", false);
    if (t.Falhou) {
        DoOnErro(0, Resposta.Motivo);
        return;
    }
    if (t.ErroHttp) {
        DoOnErro(t.Status, t.Corpo);
        return;
    }
    struct Certificado {
        std::string Id;
        std::string Empresa;
    };
    std::vector<Certificado> lista;
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(t.Corpo, ec);
    if (ec) return;
    if (!v.is_array()) throw json::EInvalidCast("Invalid class typecast");
    for (const boost::json::value& item : v.get_array()) {
        if (!item.is_object()) throw json::EInvalidCast("Invalid class typecast");
        const boost::json::object& o = item.get_object();
        const boost::json::value* id = o.if_contains("id");
        const boost::json::value* empresa = o.if_contains("empresa");
        if (!id) throw json::EJSONException("Value 'id' not found");
        if (!empresa || !empresa->is_object() || !empresa->get_object().if_contains("codigo"))
            throw json::EJSONException("Value 'empresa' not found");
        // The id goes into the path: only an integer is taken.
        const std::int32_t numero = rtl::StrToInt(Texto(*id));
        lista.push_back({std::to_string(numero), rtl::Copy(Texto(empresa->get_object().at("codigo")), 1, 5)});
    }
    const fs::path pasta = fs::path(PastaAplicacao()) / "certificados";
    for (const Certificado& c : lista) {
        std::error_code e2;
        fs::create_directories(pasta, e2);
        HostCertificados = "certificados/" + c.Id + "/private_key/download";
        t = Trocar(kGet, HostCertificados, "", false);
        if (t.Falhou) {
            DoOnErro(0, Resposta.Motivo);
            return;
        }
        if (t.ErroHttp) {
            DoOnErro(t.Status, t.Corpo);
            return;
        }
        const std::string empresa = SoLetrasEDigitos(c.Empresa);
        if (empresa.empty()) {
            SalvarLogJSON("Certificado " + c.Id + " não gravado: código de empresa inválido.");
            continue;
        }
        GravarArquivoPrivado(pasta / ("CERTIFICADO_" + empresa + ".crt"), t.Corpo);
    }
}
