#include "host/uParametrosReservados.h"

#include "common/ZuDialogs.h"
#include "platform/rtl/StrUtils.h"

namespace host {

const std::vector<std::string_view>& ParametrosReservados()
{
    static const std::vector<std::string_view> nomes = {
        // The user and password that HTTP/REST calls must carry (the authentication manager).
        "DataSnapWebUser",
        "DataSnapWebPassword",
        // The authorizer credential of the electronic boarding API (TSMEmbarqueVirtual).
        "TaxaVirtualAutorizador",
        // The maker's sales API: the fixed token of its Authorization header.
        "APIv4Authorization",
        // The marketing platform: the token address carries the platform's client credentials.
        "TokenRDStationURL",
        // The password of the company's certificate that signs and sends the BlocoX files.
        "SenhaCertificadoTarnelo",
        // The payment-link service: the header ("name|value") that authorises the server.
        "TokenLinkPagamentoKorvanePDV",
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

namespace {

// The part after the dot of "Tabela.Nome", or the whole text.
std::string_view Nome(std::string_view referencia)
{
    const std::size_t ponto = referencia.rfind('.');
    return ponto == std::string_view::npos ? referencia : referencia.substr(ponto + 1);
}

// The part before the dot, or empty.
std::string_view Esquema(std::string_view referencia)
{
    const std::size_t ponto = referencia.find('.');
    return ponto == std::string_view::npos ? std::string_view() : referencia.substr(0, ponto);
}

bool ColunaReservada(std::string_view coluna)
{
    const std::string_view nome = Nome(coluna);
    return nome.size() >= 5 && rtl::SameText(std::string(nome.substr(0, 5)), "Senha");
}

} // namespace

std::string RestricaoLeituraCliente(const std::string& tabela, const std::vector<std::string>& colunas,
                                    db::TParamValues& params)
{
    const std::string esquema(Esquema(tabela));
    for (const char* sistema : {"mysql", "information_schema", "performance_schema", "sys"})
        if (rtl::SameText(esquema, sistema)) GerarErroFmt("Tabela reservada ao servidor: %s", {tabela});
    for (const std::string& coluna : colunas)
        if (ColunaReservada(coluna)) GerarErroFmt("Coluna reservada ao servidor: %s", {coluna});
    if (!rtl::SameText(std::string(Nome(tabela)), "Parametro")) return std::string();
    // The table's own name as the reference: it is a plain identifier, and a filter that names the
    // table by its schema still reaches the same column.
    return " AND NOT COALESCE(" + CondicaoParametroReservado(tabela + ".Nome", params) + ", FALSE)";
}

} // namespace host
