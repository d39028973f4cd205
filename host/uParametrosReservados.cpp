#include "host/uParametrosReservados.h"

namespace host {

const std::vector<std::string_view>& ParametrosReservados()
{
    static const std::vector<std::string_view> nomes = {
        // The user and password that HTTP/REST calls must carry (the authentication manager).
        "DataSnapWebUser",
        "DataSnapWebPassword",
        // The maker's sales API: the fixed token of its Authorization header.
        "APIv4Authorization",
        // The marketing platform: the token address carries the platform's client credentials.
        "TokenRDStationURL",
    };
    return nomes;
}

std::string CondicaoParametroReservado(std::string_view coluna, db::TParamValues& params)
{
    const auto& nomes = ParametrosReservados();
    if (nomes.empty()) return "FALSE";
    std::string condicao = std::string(coluna) + " IN (";
    for (std::size_t i = 0; i < nomes.size(); ++i) {
        std::string nome = "ParametroReservado" + std::to_string(i);
        condicao += (i ? ", :" : ":") + nome;
        params.emplace_back(std::move(nome), std::string(nomes[i]));
    }
    return condicao + ")";
}

} // namespace host
