/*
 * Answers payment-link requests according to a mode that the test can switch between calls. The
 * constructor registers Atender as the handler of http_; Atender takes the answer from Responder
 * and adds the delay, so refusals wait as well. Responder checks the route first, then the header,
 * and only then looks at the mode. The mode and delay are atomics and the message has a mutex, so
 * a test can change them while requests are being answered.
 */
#include "tests/fakes/FakeLinkPagamento.h"

#include <boost/json.hpp>

namespace fakes {

namespace {
const char* const kPrefixo = "/zgv/pagamento/link/";
} // namespace

FakeLinkPagamento::FakeLinkPagamento()
{
    http_.Responder([this](const PedidoHttp& p) { return Atender(p); });
}

void FakeLinkPagamento::DefinirMensagem(const std::string& mensagem)
{
    std::lock_guard<std::mutex> trava(mutex_);
    mensagem_ = mensagem;
}

RespostaHttp FakeLinkPagamento::Atender(const PedidoHttp& p)
{
    RespostaHttp r = Responder(p);
    r.AtrasoMs = atrasoMs_;
    return r;
}

RespostaHttp FakeLinkPagamento::Responder(const PedidoHttp& p)
{
    const std::string caminho = p.Caminho();
    // A match at position 0 means the path starts with the prefix; a wrong route gives 404 even
    // when the header is wrong too.
    if (p.Metodo != "POST" || caminho.rfind(kPrefixo, 0) != 0) return RespostaHttp::Json(R"({"mensagem":"not found"})", 404);
    if (p.Cabecalho(kCabecalho) != kValor) return RespostaHttp::Json(R"({"mensagem":"Não autorizado"})", 401);
    // What follows the prefix, so "/zgv/pagamento/link/77" gives "77"; it goes into the links
    // below as it came.
    const std::string venda = caminho.substr(std::string(kPrefixo).size());
    switch (modo_.load()) {
    case Modo::Mensagem400: {
        std::lock_guard<std::mutex> trava(mutex_);
        boost::json::object o;
        // Built as a JSON object rather than pasted text, so quotes in the message are escaped.
        o["mensagem"] = mensagem_;
        return RespostaHttp::Json(boost::json::serialize(o), 400);
    }
    case Modo::NaoAutorizado: return RespostaHttp::Json(R"({"erro":"token"})", 401);
    case Modo::Vazio500: {
        RespostaHttp r;
        r.Status = 500;
        r.ContentType = "text/plain";
        return r;
    }
    case Modo::NaoJson: {
        RespostaHttp r;
        r.Status = 201;
        r.ContentType = "text/html";
        r.Corpo = "<html>link criado</html>";
        return r;
    }
    case Modo::SemRetorno: return RespostaHttp::Json(R"({"status":"ok"})", 201);
    case Modo::RetornoNulo: return RespostaHttp::Json(R"({"retorno":null})", 201);
    // Has both links but leaves out the two times and the establishment code.
    case Modo::RetornoIncompleto:
        return RespostaHttp::Json(R"({"retorno":{"link_pagamento_curto":"https://lk.test/c/)" + venda +
                                      R"(","link_pagamento":"https://pagamento.test/link/)" + venda + "\"}}",
                                  201);
    // Leaves the switch for the full answer below.
    case Modo::Sucesso: break;
    }
    return RespostaHttp::Json(R"({"retorno":{"link_pagamento_curto":"https://lk.test/c/)" + venda +
                                  R"(","link_pagamento":"https://pagamento.test/link/)" + venda + R"(","criado_em":")" +
                                  kCriadoEm + R"(","expira_em":")" + kExpiraEm +
                                  R"(","codigo_estabelecimento":"EST-0002"}})",
                              201);
}

} // namespace fakes
