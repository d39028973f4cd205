#pragma once
// The texts the payment module exchanges with the payment-link and anti-fraud services: the request
// bodies, the numbers and dates in the forms those services speak, and the card number as the
// analysis row keeps it. No database and no network here, so the bodies are checked on their own.
#include "common/uRest.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TAnaliseAntiFraude;

namespace pagamento {

// ---- Payment link -------------------------------------------------------------------------------

struct PedidoLinkPagamento {
    rtl::Currency ValorTotal;
    std::int32_t Pessoa_Id = 0;
    std::string TempoExpiracao;   // minutes, as stored
    std::int32_t ParcelaMinima = 0; // whole currency units
    std::int32_t ParcelaMaxima = 0;
    bool eSubstituicao = false;
    std::int32_t Passagem_Id = 0; // the substituted ticket
    bool temMulta = false;
};

// The largest instalment count: the whole part of the value over the minimum instalment, at most the
// maximum, at least 1. A minimum of 0 raises rtl::EZeroDivide.
std::int32_t ParcelasLink(rtl::Currency valor, std::int32_t minima, std::int32_t maxima);

// The request body, keys in the service's order: "parcelamento" as [0, 1, ..., n], "valor" with two
// decimals and ".", "substituicao" only for a substitution.
std::string CorpoLinkPagamento(const PedidoLinkPagamento& pedido);

// An ISO 8601 date-time ("2026-03-05T14:07:09Z", with or without fraction, "Z" or an offset; one
// without a zone is taken as UTC) in the process's local time; nullopt for any other text.
std::optional<rtl::TDateTime> DataHoraIsoParaLocal(const std::string& texto);

// ---- Anti-fraud analysis ------------------------------------------------------------------------

// One ticket of the sale as the analysis sends it.
struct ViagemAnalise {
    std::string Origem;  // agency names
    std::string Destino;
    rtl::Currency Valor; // the ticket total
    rtl::TDateTime Viagem{}; // the date part is used
    rtl::TDateTime HorPart{}; // the time part is used
    std::string NomePass;
    std::string NumDoc;
    std::string OrgExp;
};

// A number in its shortest decimal form with ".": 150, 89.9, 0.75.
std::string NumeroCurto(rtl::Currency valor);

// The first character and every character after a blank in upper case when a to z, every other A to
// Z in lower case, the rest unchanged: "BRASIL" and "brasil" give "Brasil", "costa rica" "Costa Rica".
std::string TituloPais(const std::string& pais);

// The card number as the analysis row keeps it: the first six and the last four characters, every
// one between them as "*".
std::string CartaoAnalise(const std::string& numero);

// The buyer's e-mail: the one given, else the CPF's digits + "@" + the company's mail domain.
std::string EmailAnalise(const TAnaliseAntiFraude& dados, const std::string& dominio);

// The request body: buyer, billing and delivery addresses, the card (first six and characters 13 to
// 16 only; never the security code), one trip per ticket and the seller, dated `hoje`.
std::string CorpoAnaliseAntiFraude(const TAnaliseAntiFraude& dados, const std::string& email,
                                   const std::vector<ViagemAnalise>& viagens, rtl::TDateTime hoje);

// ---- Outside calls ------------------------------------------------------------------------------

// The request options of each service, with the time-out and CA file set through
// TSMPagamento::DefinirServicosExternos. The link: one time-out over the whole exchange. The
// analysis: the time-out for the connection and again for the longest silence of the answer, TLS 1.2
// or newer, a JSON body in UTF-8.
TOpcoesRequisicaoRest OpcoesLinkPagamento();
TOpcoesRequisicaoRest OpcoesAntiFraude();

} // namespace pagamento
