/*
 * Answers the event paths from one rule per event name and writes accepted events to the test
 * database. The tests set rules on their own thread, while the HTTP server calls Atender on its
 * connection threads, so mutex_ guards the rule map. Atender takes the event name from the path,
 * copies its rule and then either refuses, or waits, inserts the row and answers with the
 * protocol. Request counts come from the server's own record and not from the rules.
 */
#include "tests/fakes/FakeBPeEventos.h"

#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <chrono>
#include <thread>

namespace fakes {

namespace {

const char* const kBase = "/bpe.v2/";

// The service's name of the event of each path.
std::string TipoEvento(const std::string& evento)
{
    if (evento == "cancelar") return "CANCELAMENTO";
    if (evento == "nao-embarcou") return "NAO_EMBARQUE";
    // Any other name ends up here, so a new event path needs its own line above.
    return "ALTERACAO_POLTRONA";
}

} // namespace

const char* FakeBPeEventos::Protocolo() { return "341270000099901"; }

FakeBPeEventos::FakeBPeEventos()
{
    http_.Responder([this](const PedidoHttp& p) { return Atender(p); });
}

std::string FakeBPeEventos::UrlBase() const { return http_.Url(kBase); }

void FakeBPeEventos::Aceitar(const std::string& evento, int atrasoMs)
{
    std::lock_guard<std::mutex> trava(mutex_);
    // Replaces the earlier rule whole, so a motive left by Recusar does not survive.
    regras_[evento] = Regra{true, "", atrasoMs};
}

void FakeBPeEventos::Recusar(const std::string& evento, const std::string& motivo)
{
    std::lock_guard<std::mutex> trava(mutex_);
    regras_[evento] = Regra{false, motivo, 0};
}

int FakeBPeEventos::Quantos(const std::string& evento) const
{
    int n = 0;
    // Works on a copy of the record; refused requests count as well.
    for (const PedidoHttp& p : http_.Pedidos())
        if (p.Caminho() == kBase + evento) ++n;
    return n;
}

RespostaHttp FakeBPeEventos::Atender(const PedidoHttp& pedido)
{
    const std::string caminho = pedido.Caminho();
    if (caminho.rfind(kBase, 0) != 0) return RespostaHttp::Json("{}", 404);
    const std::string evento = caminho.substr(std::string(kBase).size());
    // An event without an entry in the map keeps this default rule: accepted, with no delay.
    Regra regra;
    {
        // Held just for the copy, so that a long wait below does not block Aceitar or Recusar.
        std::lock_guard<std::mutex> trava(mutex_);
        if (auto i = regras_.find(evento); i != regras_.end()) regra = i->second;
    }
    namespace bj = boost::json;
    if (!regra.Aceita) {
        // serialize supplies the quotes and escapes the motive, which may itself contain quotes.
        const std::string corpo = R"({"codigo_status":539,"motivo":)" + bj::serialize(bj::value(regra.Motivo)) + "}";
        return RespostaHttp::Json(corpo, evento == "cancelar" ? 200 : 400);
    }
    boost::system::error_code ec;
    const bj::value corpo = bj::parse(pedido.Corpo, ec);
    std::string chave;
    if (!ec && corpo.is_object())
        if (const bj::value* c = corpo.as_object().if_contains("chave_acesso"); c && c->is_string())
            chave = std::string(c->as_string());
    // The exchange with the tax authority takes its time; the event is recorded after it and before
    // the answer, as the service does.
    std::this_thread::sleep_for(std::chrono::milliseconds(regra.AtrasoMs));
    // INSERT ... SELECT adds a row for each ChaveAcesso match. With an unknown key it inserts
    // nothing, and the answer below is still a success.
    korvane::test::ExecRaw("INSERT INTO BPe.Evento (ChaveAcesso_Id, TipoEvento, Protocolo) SELECT Id, " +
                           korvane::test::QuotedRaw(TipoEvento(evento)) + ", " + korvane::test::QuotedRaw(Protocolo()) +
                           " FROM BPe.ChaveAcesso WHERE Chave = " + korvane::test::QuotedRaw(chave));
    RespostaHttp r = RespostaHttp::Json(R"({"codigo_status":135,"motivo":"Evento registrado","protocolo":")" +
                                        std::string(Protocolo()) + R"(","chave_de_acesso":)" +
                                        bj::serialize(bj::value(chave)) + "}");
    return r;
}

} // namespace fakes
