#include "host/uParametrosReservados.h"

#include "common/ZuDialogs.h"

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
        // The authorizer credential of the electronic boarding API (TSMEmbarqueVirtual).
        "TaxaVirtualAutorizador",
    };
    return nomes;
}

const std::vector<std::string_view>& PalavrasReservadas()
{
    static const std::vector<std::string_view> palavras = {
        // The authorization headers of the outside services' APIs.
        "Authorization",
    };
    return palavras;
}

std::string CondicaoParametroReservado(std::string_view coluna, db::TParamValues& params)
{
    const auto& nomes = ParametrosReservados();
    const auto& palavras = PalavrasReservadas();
    if (nomes.empty() && palavras.empty()) return "FALSE";
    std::string condicao = "(";
    if (!nomes.empty()) {
        condicao += std::string(coluna) + " IN (";
        for (std::size_t i = 0; i < nomes.size(); ++i) {
            std::string nome = "ParametroReservado" + std::to_string(i);
            condicao += (i ? ", :" : ":") + nome;
            params.emplace_back(std::move(nome), std::string(nomes[i]));
        }
        condicao += ")";
    }
    for (std::size_t i = 0; i < palavras.size(); ++i) {
        // The words hold no LIKE wildcard of their own.
        std::string nome = "PalavraReservada" + std::to_string(i);
        condicao += (condicao.size() > 1 ? " OR " : "") + std::string(coluna) + " LIKE :" + nome;
        params.emplace_back(std::move(nome), "%" + std::string(palavras[i]) + "%");
    }
    return condicao + ")";
}

void GerarErroParametroReservado(const std::string& Nome) { GerarErroFmt("Parametro reservado ao servidor: %s", {Nome}); }

} // namespace host
