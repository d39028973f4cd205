#pragma once
// What the fiscal-register end-to-end tests share: a call posted to the REST port as the test tables'
// web user (the server answers a call's first output alone), and the rows of a packet as the wire
// carries it.
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/RawClients.h"
#include "tests/support/TransportePdv.h"

#include <boost/json.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace pafecfpdv {

inline e2e::RespostaPdv PorRest(int porta, const std::string& metodo, boost::json::array entradas)
{
    using namespace std::chrono_literals;
    boost::json::object corpo;
    corpo["_parameters"] = std::move(entradas);
    auto r = e2e::HttpExchange(porta, "POST", "/datasnap/rest/TSMPAFECF/%22" + metodo + "%22/",
                               {{"Authorization", e2e::Basic("web", "Senha")}}, boost::json::serialize(corpo), 30s);
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(r.Body, ec);
    if (r.Status == 200 && !ec) return {boost::json::array{v}, ""};
    return {{}, "HTTP " + std::to_string(r.Status) + ": " + r.Body.substr(0, 300)};
}

// The named fields of a packet (an array of byte numbers) joined by "|" ("-" for NULL), rows sorted.
inline std::vector<std::string> Linhas(const boost::json::value& pacote, const std::vector<std::string>& campos)
{
    rtl::TBytes bytes;
    for (const boost::json::value& n : pacote.as_array()) bytes.push_back(static_cast<std::uint8_t>(n.to_number<int>()));
    return korvane::test::LinhasOrdenadas(bytes, campos);
}

} // namespace pafecfpdv
