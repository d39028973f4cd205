#include "tests/fakes/FakeBPe.h"

#include <boost/json.hpp>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fakes {

namespace {

const char* const kBase = "/bpe.v2/";

} // namespace

const char* FakeBPe::ChaveAutorizada() { return "41190512345678000190630010000000171000000171"; }
const char* FakeBPe::Protocolo() { return "141190000000017"; }

FakeBPe::FakeBPe()
{
    Responder(RespostaBPe::Autorizada);
    http_.Responder([this](const PedidoHttp& p) { return Atender(p); });
}

std::string FakeBPe::UrlBase() const { return http_.Url(kBase); }

std::string FakeBPe::UrlPortaFechada()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    const int porta = ntohs(a.sin_port);
    ::close(s); // bound, never listening, now closed: connections are refused
    return "http://127.0.0.1:" + std::to_string(porta) + kBase;
}

void FakeBPe::Responder(RespostaBPe r)
{
    const std::string chave = ChaveAutorizada(), protocolo = Protocolo();
    switch (r) {
    case RespostaBPe::Autorizada:
        ResponderCorpo(R"({"tipo_ambiente":2,"versao_aplicacao":"BPe-1.00","codigo_status":100,)"
                       R"("motivo":"Autorizado o uso do BP-e","status":"autorizado","codigo_uf":41,)"
                       R"("protocolo":")" + protocolo + R"(","protocolo_data_hora_recebimento":"03/05/2019",)"
                       R"("chave_de_acesso":")" + chave + R"(","url_qrcode":"https://qr.example/bpe",)"
                       R"("url_consulta_publica":"https://consulta.example/bpe","serie":"1","numero":17,)"
                       R"("emitido":true,"contingencia":false})");
        break;
    case RespostaBPe::RecusadaEm200:
        ResponderCorpo(R"({"codigo_status":539,"motivo":"Rejeição: duplicidade de BP-e","emitido":false,"contingencia":false})");
        break;
    case RespostaBPe::Erro400Aninhado:
        ResponderCorpo(R"({"erro":{"detalhes":{"bpe":{"informacoes":{"passagem":{"passageiro":)"
                       R"({"numero_documento":"Documento inválido"}}}}}}})",
                       400);
        break;
    case RespostaBPe::Erro400Vazio: ResponderCorpo("", 400); break;
    case RespostaBPe::Erro500: ResponderCorpo("Internal failure", 500); break;
    case RespostaBPe::Contingencia:
        ResponderCorpo(R"({"codigo_status":0,"chave_de_acesso":")" + chave + R"(","emitido":false,"contingencia":true})");
        break;
    case RespostaBPe::NaoJson: ResponderCorpo("<html>Service Unavailable</html>"); break;
    case RespostaBPe::ArrayJson: ResponderCorpo("[1,2,3]"); break;
    case RespostaBPe::Status100: ResponderCorpo(R"({"codigo_status":100,"motivo":"Autorizado o uso do BP-e"})"); break;
    case RespostaBPe::Status101: ResponderCorpo(R"({"codigo_status":101,"motivo":"Cancelamento homologado"})"); break;
    case RespostaBPe::Status102: ResponderCorpo(R"({"codigo_status":"102","motivo":"Inutilizado"})"); break;
    case RespostaBPe::InteiroInvalido: ResponderCorpo(R"({"codigo_status":"abc"})"); break;
    case RespostaBPe::EventoRegistrado:
        ResponderCorpo(R"({"codigo_status":135,"motivo":"Evento registrado","protocolo":")" + protocolo + "\"}");
        break;
    case RespostaBPe::ChaveInvalida:
        ResponderCorpo(R"({"codigo_status":100,"chave_de_acesso":"../../etc/x","emitido":true})");
        break;
    }
}

void FakeBPe::ResponderCorpo(const std::string& corpo, int status)
{
    std::lock_guard<std::mutex> trava(mutex_);
    resposta_ = RespostaHttp::Json(corpo, status);
}

void FakeBPe::Silenciar(int ms)
{
    std::lock_guard<std::mutex> trava(mutex_);
    resposta_.AtrasoMs = ms;
}

void FakeBPe::Certificados(const std::vector<Certificado>& lista)
{
    std::lock_guard<std::mutex> trava(mutex_);
    certificados_ = lista;
}

RespostaHttp FakeBPe::Atender(const PedidoHttp& pedido)
{
    std::lock_guard<std::mutex> trava(mutex_);
    const std::string caminho = pedido.Caminho();
    if (!certificados_.empty() && caminho == std::string(kBase) + "certificados") {
        std::string lista;
        for (const Certificado& c : certificados_)
            lista += (lista.empty() ? "" : ",") + std::string("{\"id\":") + c.Id + ",\"empresa\":{\"codigo\":" +
                     boost::json::serialize(boost::json::value(c.Empresa)) + "}}";
        return RespostaHttp::Json("[" + lista + "]");
    }
    for (const Certificado& c : certificados_)
        if (caminho == std::string(kBase) + "certificados/" + c.Id + "/private_key/download") {
            RespostaHttp r = RespostaHttp::Json(c.Chave);
            r.ContentType = "application/octet-stream";
            return r;
        }
    return resposta_;
}

} // namespace fakes
