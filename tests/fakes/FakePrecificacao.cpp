/*
 * Answers the price route with a body scripted in advance and turns the recorded requests into
 * decoded query parameters. ResponderPrecos builds the JSON and passes it to ResponderCorpo, which
 * registers it with http_ for the one path used here. Pedidos does the reading side: it parses
 * each recorded query with LerQuery when called, not when the request arrives.
 */
#include "tests/fakes/FakePrecificacao.h"

#include <boost/json.hpp>

#include <cctype>

namespace fakes {

namespace {

const char* const kCaminho = "/suggested_price/";

std::string Decodificar(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape needs two hex digits after the percent sign; a broken one such as "%4" at the
        // end or "%zz" stays as text. "a%20b+c" becomes "a b c".
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i] == '+' ? ' ' : s[i]);
        }
    }
    return out;
}

FakePrecificacao::Parametros LerQuery(const std::string& query)
{
    FakePrecificacao::Parametros out;
    std::size_t inicio = 0;
    // The "<=" lets a trailing "&" yield one last empty pair: "a=1&" gives ("a","1") and ("","").
    // An empty query gives no pairs.
    while (inicio <= query.size() && !query.empty()) {
        std::size_t fim = query.find('&', inicio);
        if (fim == std::string::npos) fim = query.size();
        const std::string par = query.substr(inicio, fim - inicio);
        const std::size_t igual = par.find('=');
        // Split first and decoded afterwards, so an escaped "&" or "=" stays inside its value. A
        // name without "=" gets an empty value.
        out.emplace_back(Decodificar(par.substr(0, igual)),
                         igual == std::string::npos ? std::string() : Decodificar(par.substr(igual + 1)));
        inicio = fim + 1;
    }
    return out;
}

} // namespace

FakePrecificacao::FakePrecificacao() { ResponderCorpo("[]"); }

std::string FakePrecificacao::UrlBase() const { return http_.Url("/"); }

void FakePrecificacao::ResponderPrecos(const Parametros& precos)
{
    boost::json::array corpo;
    for (const auto& [categoria, preco] : precos) corpo.push_back(boost::json::object{{"categoria", categoria}, {"preco", preco}});
    ResponderCorpo(boost::json::serialize(corpo));
}

void FakePrecificacao::ResponderCorpo(const std::string& corpo, int status)
{
    RespostaHttp r = RespostaHttp::Json(corpo, status);
    // The delay is copied into the answer here, so Atrasar has to be called before the answer is
    // scripted.
    r.AtrasoMs = atrasoMs_;
    http_.Responder(kCaminho, r);
}

void FakePrecificacao::Silenciar(int ms)
{
    RespostaHttp r = RespostaHttp::Json("[]");
    // Uses its own delay and ignores atrasoMs_.
    r.AtrasoMs = ms;
    http_.Responder(kCaminho, r);
}

std::string FakePrecificacao::Pedido::Valor(const std::string& nome) const
{
    for (const auto& [n, v] : Query)
        if (n == nome) return v;
    // A missing parameter looks the same as one sent with an empty value.
    return {};
}

std::vector<FakePrecificacao::Pedido> FakePrecificacao::Pedidos() const
{
    std::vector<Pedido> out;
    for (const PedidoHttp& p : http_.Pedidos()) out.push_back({p.Metodo, p.Caminho(), LerQuery(p.Query()), p.Cabecalhos});
    return out;
}

} // namespace fakes
