#pragma once
// The texts the payment module exchanges with the payment-link and anti-fraud services: the request
// bodies, the numbers and dates in the forms those services speak, and the card number as the
// analysis row keeps it. No database and no network here, so the bodies are checked on their own.
#include "common/uRest.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TAnaliseAntiFraude;

namespace data {
class TClientDataSet;
}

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

// The instalment list of an ALP's link: [1, 2, ..., n] with n as ParcelasLink gives it ("[1]" for
// n of 0 or 1).
std::string ParcelamentoAlp(rtl::Currency valor, std::int32_t minima, std::int32_t maxima);

// The request body of an ALP's link, keys in the service's order: "geral" (validity in minutes + "m",
// the ALP kind, the instalment list), "pessoa" and "cartao" (the value with two decimals and ".", one
// instalment).
std::string CorpoLinkPagamentoAlp(rtl::Currency valor, std::int32_t Pessoa_Id, const std::string& tempoExpiracao,
                                  std::int32_t minima, std::int32_t maxima, const std::string& tipoAlp);

// The header that authorises the server with the link service, from the setting
// TokenLinkPagamentoKorvanePDV ("name|value") that `ler` reads. A setting that cannot be read, or a
// missing or empty part, raises "Falha ao carregar parametro!\r" + the cause. The value is a secret:
// it goes out in the header alone, never into a log or a message.
struct CabecalhoLink {
    std::string Nome;
    std::string Valor;
};
CabecalhoLink LerCabecalhoLink(const std::function<std::string()>& ler);

// An ISO 8601 date-time ("2026-03-05T14:07:09Z", with or without fraction, "Z" or an offset; one
// without a zone is taken as UTC) in the process's local time; nullopt for any other text.
std::optional<rtl::TDateTime> DataHoraIsoParaLocal(const std::string& texto);

// The link of the service's answer (its "retorno").
struct RetornoLink {
    std::string LinkCurto;
    std::string Link;
    rtl::TDateTime Criacao{};
    rtl::TDateTime Expiracao{};
    std::string CodigoEstabelecimento;
};

// Reads the answer's "retorno": nullopt when it is missing, null or the empty text. Every field is read
// before anything is answered, so no half link reaches the point of sale; `prefixo` + "Resposta do
// serviço não é um objeto JSON.", "… com retorno inválido.", "… sem o campo <name>." or "… com data
// inválida no campo <name>." otherwise (dates as DataHoraIsoParaLocal reads them).
std::optional<RetornoLink> LerRetornoLink(const std::string& conteudo, const std::string& prefixo);

// The fields every link packet ends with: ClienteId, ClienteCelular (14), ClienteEmail (30),
// DataHoraCriacao, DataHoraExpiracao, CodigoEstabelecimento (50).
void CamposFinaisLink(data::TClientDataSet& cds);

// Fills the row being appended to a link packet with what the sale's and the ALP's packets share: the
// customer (telephone cut to 14, e-mail to 30), the link's times and its establishment (cut to 50).
void PreencherLink(data::TClientDataSet& cds, const RetornoLink& retorno, std::int32_t Pessoa_Id,
                   const std::string& telefone, const std::string& email);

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

// Whether a stored anti-fraud status lets a voucher's card payment stand: the service's codes "APA",
// "PAV", "ERR" and "APQ", and "APROVADO", the form in which this module's analysis stores an approval;
// letter case aside.
bool StatusAntiFraudeAceito(const std::string& status);

// ---- Outside calls ------------------------------------------------------------------------------

// The request options of each service, with the time-out and CA file set through
// TSMPagamento::DefinirServicosExternos. The link: one time-out over the whole exchange. The
// analysis: the time-out for the connection and again for the longest silence of the answer, TLS 1.2
// or newer, a JSON body in UTF-8.
TOpcoesRequisicaoRest OpcoesLinkPagamento();
TOpcoesRequisicaoRest OpcoesAntiFraude();
// The ALP's link: the time-out for the connection and again for the longest silence of the answer,
// TLS 1.2 or newer, a JSON body in UTF-8.
TOpcoesRequisicaoRest OpcoesLinkPagamentoAlp();

} // namespace pagamento
