/*
 * Answers the call list path with JSON and decodes the form bodies that clients post to it.
 * Chamadas builds the list and hands it to Responder, which replaces the fixed answer of that
 * single path; other paths get the HTTP fake's 404. Campos is independent of the server's state
 * and works on any recorded request.
 */
#include "tests/fakes/FakeCallCentre.h"

#include <boost/json.hpp>

#include <cstdlib>

namespace fakes {

namespace {

const char* const kCaminho = "/api/crmlistcallsclient";

std::string Decodificar(const std::string& t)
{
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '+') out += ' ';
        else if (t[i] == '%' && i + 2 < t.size()) {
            // Two characters must follow the percent sign: "a%2Fb" becomes "a/b", while a cut
            // escape such as "a%2" is kept as it is.
            out += static_cast<char>(std::strtol(t.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else out += t[i];
    }
    return out;
}

} // namespace

// Starts with an empty list, so a test that sets nothing gets a 200 and not a 404.
FakeCallCentre::FakeCallCentre() { Chamadas({}); }

std::string FakeCallCentre::Base() const { return http_.Url("/api"); }

void FakeCallCentre::Chamadas(const std::vector<std::string>& tags)
{
    boost::json::array lista;
    for (const std::string& t : tags) {
        boost::json::object chamada{{"src", "2001"}, {"dst", "3001"}, {"disposition", "ANSWERED"}};
        if (!t.empty()) chamada["tag"] = t;
        lista.push_back(chamada);
    }
    Responder(RespostaHttp::Json(boost::json::serialize(boost::json::object{{"arrayreturn", lista}})));
}

void FakeCallCentre::Responder(RespostaHttp resposta) { http_.Responder(kCaminho, std::move(resposta)); }

std::map<std::string, std::string> FakeCallCentre::Campos(const PedidoHttp& pedido)
{
    std::map<std::string, std::string> campos;
    std::size_t inicio = 0;
    const std::string& corpo = pedido.Corpo;
    while (inicio < corpo.size()) {
        std::size_t fim = corpo.find('&', inicio);
        if (fim == std::string::npos) fim = corpo.size();
        const std::string par = corpo.substr(inicio, fim - inicio);
        const std::size_t igual = par.find('=');
        // Splitting comes before decoding, so an encoded & or = stays inside its value. "a=1&b"
        // gives a = "1" and b = "", and a repeated name keeps its last value.
        campos[Decodificar(par.substr(0, igual))] = igual == std::string::npos ? "" : Decodificar(par.substr(igual + 1));
        inicio = fim + 1;
    }
    return campos;
}

} // namespace fakes
