#pragma once
// Card-operator (ZuCard) postings: the VendaTransacaoCartao rows of an agency that holds a credential
// with the card operator ("Venda", "Devolução", "Cancelamento"), and the look-ups of its credential.
// Every statement runs on the calling session's write connection, inside the caller's transaction;
// the look-ups of earlier postings are plain reads. Only the columns used are read from
// SeccionamentoCartaoZucard: its card password and token never leave the database.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

struct TSeccionamentoCartaoZucard;

namespace zucard {

// How a reader chooses an agency's credential among its SeccionamentoCartaoZucard rows.
enum class Escolha {
    MaisNova,              // the highest Id, active or not
    MaisNovaAtiva,         // the active one with the highest Id
    PrimeiraAtiva,         // the active one with the lowest Id
    PrimeiraAtivaComToken, // the active one with a Token, lowest Id
    Primeira,              // the lowest Id, active or not
};

// The Id of the agency's credential chosen that way; 0 when there is none.
std::int32_t Credencial(std::int32_t Seccionamento_Id, Escolha escolha);

// The newest active credential of the agency with this code: fills Id, Seccionamento_Id and Ativo of
// cartao and answers true; false when there is none. An empty code raises "Verificação ZuCard sem
// dados da agência.".
bool BuscarCartaoZucardAgencia(const std::string& Agencia_Codigo, TSeccionamentoCartaoZucard& cartao);

// One posting. Ids of 0 and empty texts are written as NULL; without DataHoraRegistro the column is
// left to the table's default.
struct Lancamento {
    std::string Tipo;
    std::int32_t SeccionamentoCartaoZuCard_Id = 0;
    std::int32_t Venda_Id = 0;
    std::int32_t ALP_Id = 0;
    std::int32_t DevolucaoPassagem_Id = 0;
    rtl::Currency Valor;
    std::string Observacao;
    std::optional<rtl::TDateTime> DataHoraRegistro;
};

// Inserts the posting; its Id.
std::int32_t Lancar(const Lancamento& lancamento);

// True when a posting of this type, credential and amount exists for the sale (Venda_Id 0: of any sale).
bool ExisteLancamento(const std::string& Tipo, std::int32_t SeccionamentoCartaoZuCard_Id, std::int32_t Venda_Id,
                      rtl::Currency Valor);

// The sum of the sale's postings of this type, of every credential or of the one named; 0 when none.
rtl::Currency SomaLancamentos(const std::string& Tipo, std::int32_t Venda_Id,
                              std::optional<std::int32_t> SeccionamentoCartaoZuCard_Id = std::nullopt);

// The credential named by the sale's first posting of this type and that credential's agency.
struct CredencialDaVenda {
    std::int32_t SeccionamentoCartaoZuCard_Id = 0;
    std::int32_t Seccionamento_Id = 0;
};
std::optional<CredencialDaVenda> PrimeiroLancamento(const std::string& Tipo, std::int32_t Venda_Id);

// The sale posting of cash taken at an agency: when the sale has no "Venda" posting of this amount
// with the credential, one is written at the local time of the credential's agency. True when written.
bool LancarVendaDinheiro(std::int32_t Venda_Id, rtl::Currency Valor, const TSeccionamentoCartaoZucard& cartao);

} // namespace zucard
