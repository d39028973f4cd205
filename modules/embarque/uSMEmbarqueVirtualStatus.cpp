// TSMEmbarqueVirtual: whether the outside electronic-boarding API is up.
#include "common/ZuDialogs.h"
#include "common/uRest.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <atomic>
#include <memory>
#include <string>

namespace {

const char* const kLog = "log/EmbarqueVirtual.txt";

// Shared by the whole process and atomic, because DefinirTempos may change them while requests run
// on other threads. Both start at 60000 ms.
std::atomic<long> gConexaoMs{60000};
std::atomic<long> gLeituraMs{60000};

} // namespace

// Takes effect from the next status request; one that has already copied the values into its
// options keeps them.
void TSMEmbarqueVirtual::DefinirTempos(long conexaoMs, long leituraMs)
{
    gConexaoMs = conexaoMs;
    gLeituraMs = leituraMs;
}

bool TSMEmbarqueVirtual::StatusEmbarqueEletronico()
{
    // Only the value 2 selects the homologation address; every other value goes to production.
    const bool homologacao = Parametro().AsInteger("TaxaVirtualTipoAmbiente") == 2;
    // Trimmed so that a setting of blanks counts as not configured. "status" is appended directly
    // to it, so the configured address must end with its slash.
    const std::string base =
        rtl::Trim(Parametro().AsString(homologacao ? "APIEmbarqueVirtualHomolocacaoUrl" : "APIEmbarqueVirtualProducaoUrl"));
    if (base.empty())
        GerarErro(homologacao ? "Parâmetro não configurado API embarque eletrônico homologação: APIEmbarqueVirtualHomolocacaoUrl"
                              : "Parâmetro não configurado API embarque eletrônico produção: APIEmbarqueVirtualProducaoUrl");

    TArrayParamRequest params;
    AdicionarParametroRequisicao(params, "Content-Type", "application/json; charset=UTF-8", false, rpHTTPHEADER);
    // The credential travels in this header alone; it is never written to a log.
    AdicionarParametroRequisicao(params, "Authorization", "TRVN zgv:" + Parametro().AsString("TaxaVirtualAutorizador"),
                                 false, rpHTTPHEADER);

    TOpcoesRequisicaoRest opcoes;
    opcoes.TimeoutMs = 0; // the two time-outs below bound the exchange
    opcoes.ConnectTimeoutMs = gConexaoMs;
    opcoes.ReadTimeoutMs = gLeituraMs;
    opcoes.SomenteTls12 = true;

    // Stays empty after an error status or a failed request. Empty text is not valid JSON, so both
    // cases end in the same false answer below.
    std::string corpo;
    try {
        std::unique_ptr<net::TRESTResponse> resposta =
            ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET, base + "status", params, "", opcoes);
        // An error status is no answer of a working service, whatever its body says.
        if (resposta->StatusCode < 400) corpo = resposta->Content;
    } catch (const ERequisicaoRest& e) {
        KorvaneServidor->LogTXT("Erro ao conectar na " + base + " erro: " + e.what(), kLog);
    }

    // With an error code passed in, malformed text is reported through ec instead of an exception.
    boost::system::error_code ec;
    const boost::json::value json = boost::json::parse(corpo, ec);
    if (ec || !json.is_object()) return false;
    const boost::json::value* status = json.as_object().if_contains("status");
    // The match is exact: a missing field, a non-string value or "up" in lower case all answer
    // false.
    return status && status->is_string() && status->as_string() == "UP";
}
