/*
 * Both constructors give the HTTP server one handler, which builds a reply from the mode, texts
 * and delays the test last set. The mode and the general delay are atomics, while the texts and
 * the delay of one sale share mutex_ because they are set in pairs. A setter may therefore run
 * between requests without restarting anything.
 */
#include "tests/fakes/FakeAntiFraude.h"

#include <boost/json.hpp>

namespace fakes {

FakeAntiFraude::FakeAntiFraude() : http_(std::make_unique<FakeHttp>())
{
    http_->Responder([this](const PedidoHttp& p) { return Atender(p); });
}

FakeAntiFraude::FakeAntiFraude(const TlsHttp& tls) : http_(std::make_unique<FakeHttp>(tls))
{
    http_->Responder([this](const PedidoHttp& p) { return Atender(p); });
}

void FakeAntiFraude::DefinirStatus(const std::string& status, const std::string& recomendacao)
{
    std::lock_guard<std::mutex> trava(mutex_);
    status_ = status;
    recomendacao_ = recomendacao;
}

void FakeAntiFraude::DefinirAtrasoVenda(int venda, int ms)
{
    std::lock_guard<std::mutex> trava(mutex_);
    vendaLenta_ = venda;
    atrasoVendaMs_ = ms;
}

RespostaHttp FakeAntiFraude::Atender(const PedidoHttp& p)
{
    RespostaHttp r;
    if (p.Metodo != "POST") {
        r = RespostaHttp::Json(R"({"erro":"método"})", 405);
    } else {
        switch (modo_.load()) {
        case Modo::Status: {
            // This lock ends with the case block. The lock after the switch takes the same
            // non-recursive mutex, so it must be free again by then.
            std::lock_guard<std::mutex> trava(mutex_);
            boost::json::object o;
            o["id"] = "af-1";
            o["status"] = status_;
            o["recomendacao"] = recomendacao_;
            o["score"] = 12.5;
            r = RespostaHttp::Json(boost::json::serialize(o));
            break;
        }
        case Modo::SemStatus: r = RespostaHttp::Json(R"({"id":"af-2","recomendacao":"Revisar"})"); break;
        case Modo::NaoAutorizado:
            r.Status = 401;
            r.ContentType = "text/plain";
            r.Corpo = "Unauthorized";
            break;
        case Modo::NaoJson:
            r.ContentType = "text/html";
            r.Corpo = "<html>manutenção</html>";
            break;
        }
    }
    r.AtrasoMs = atrasoMs_;
    std::lock_guard<std::mutex> trava(mutex_);
    // The closing quote makes the match exact: with sale 12, a body holding "ZGVTLV123" does not
    // match. A match replaces the general delay, even with a shorter one.
    if (vendaLenta_ != 0 && p.Corpo.find("\"ZGVTLV" + std::to_string(vendaLenta_) + "\"") != std::string::npos)
        r.AtrasoMs = atrasoVendaMs_;
    return r;
}

} // namespace fakes
