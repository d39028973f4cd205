#pragma once
// One remote call as an end-to-end test makes it over either transport: the outputs of the call (REST:
// the first alone, as the server answers it), or the error's text. PorTcp runs it on a point of sale's
// open TCP session; PorRest posts it to the server's REST port as the demo's web user.
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <chrono>
#include <functional>
#include <string>

namespace e2e {

struct RespostaPdv {
    boost::json::array Saidas;
    std::string Erro;
};
using TransportePdv =
    std::function<RespostaPdv(const std::string& classe, const std::string& metodo, boost::json::array entradas)>;

inline TransportePdv PorTcp(TcpClient& pdv)
{
    return [&pdv](const std::string& classe, const std::string& metodo, boost::json::array entradas) {
        boost::json::value r = pdv.Execute(classe + "." + metodo, entradas);
        if (r.as_object().contains("error")) return RespostaPdv{{}, std::string(r.at("error").as_string())};
        return RespostaPdv{r.at("result").as_array(), ""};
    };
}

inline TransportePdv PorRest(int httpPort)
{
    return [httpPort](const std::string& classe, const std::string& metodo, boost::json::array entradas) {
        using namespace std::chrono_literals;
        boost::json::object corpo;
        corpo["_parameters"] = std::move(entradas);
        auto r = HttpExchange(httpPort, "POST", "/datasnap/rest/" + classe + "/%22" + metodo + "%22/",
                              {{"Authorization", Basic("pdvweb", "demo-senha")}}, boost::json::serialize(corpo), 30s);
        boost::system::error_code ec;
        const boost::json::value v = boost::json::parse(r.Body, ec);
        if (r.Status == 200 && !ec) return RespostaPdv{boost::json::array{v}, ""};
        if (ec || !v.is_object() || !v.as_object().contains("error"))
            return RespostaPdv{{}, "HTTP " + std::to_string(r.Status) + ": " + r.Body.substr(0, 300)};
        return RespostaPdv{{}, std::string(v.at("error").as_string())};
    };
}

} // namespace e2e
