#pragma once
// The state one ticket substitution carries from step to step, and the table of what differs between
// its generations. The engine (uSMVendasSubstituicao.cpp) fills it in step order; the dependent-ticket
// and insurance steps (uSMVendasSubstituicaoDependentes.cpp), the charges (uSMVendasSubstituicaoCobranca.cpp)
// and the fiscal-printer counters (uSMVendasSubstituicaoECF.cpp) read it. Every step runs on Conexao
// inside the substitution's one transaction and raises on failure; the engine adds the prefix and
// rolls back. The first generation's own steps (uSMVendasSubstituicaoV1.cpp) read it too.
#include <cstdint>
#include <string>
#include <vector>

class TSMVendas;
class TVendaSubstituicaoV3;
class TContrato;
namespace db {
class Connection;
}

namespace vendas::substituicao {

// The automatic refund of step 11: the first form (always confirmed, no cash-back value), the second
// (with the cash-back value) or the third (also the refund account and the confirmed flag).
enum class TFormaDevolucao { Primeira, Segunda, ComConta };

// What step 14 marks "D" when the old ticket has no children (link 2): for an e-ticket issued from a
// voucher, the voucher, its first child and the ticket issued from that child (Completos); the same
// without the voucher itself (SemOrigem); nothing (SoFilhos).
enum class TDependentes { Completos, SemOrigem, SoFilhos };

// When the payment link is asked: never (the sale is always confirmed), at step 8 or at step 17.
enum class TLinkPagamento { Nunca, Passo8, Passo17 };

// One row per generation. A later generation of the method is the same steps with other switches.
// The first generation runs its own steps between the engine's link and its commit (Primeira).
struct TGeracao {
    const char* Nome;               // the method's name, in log lines
    bool Primeira;                  // the first generation's own steps (uSMVendasSubstituicaoV1.cpp)
    bool DuplicadoAntes;            // step 2 before the transaction, refused unprefixed (else inside, prefixed)
    bool LeFornecedorSeguro;        // step 1 reads FornecedorSeguroViagem (else 0: the certificate insurer)
    bool DuplicadoIgnoraSeguro;     // step 2: a type-3 link to a "27" voucher does not block
    bool ExigeSituacaoNormal;       // step 6: the old ticket must be "N" (else only "C" and "D" are refused)
    bool Classifica;                // step 4 computes the substitution type (else 0, oBPeTipoEvento untouched)
    TLinkPagamento LinkPagamento;   // steps 8 and 17
    TFormaDevolucao Devolucao;      // step 11
    TDependentes Dependentes;       // step 14
    bool SeguroPelaOrigem;          // step 15 falls back to the voucher the old ticket was issued from
    bool SeguroConfereVinculo;      // step 16 skips a new ticket that already has a type-11 link
    bool LinkPagamentoMantemValida; // step 17: with a payment link the old ticket goes back to "N"
    bool CreditoFaturaAbsoluto;     // step 18: the invoice credit is |ValorRequisitada| (else ValorRestituirViaFatura)
    bool TaxaEmbarqueCatraca;       // step 20 only with an active turnstile, a boarding row of any status
    bool LeCashback;                // step 23 (the request carries a cash-back rule, which must be present)
    const char* RotuloEvento;       // step 25: the debug-log label of a failed event
};

// The generations, newest first.
inline constexpr const char* kRotuloV2 = "ConfirmarSubstituicaoDePassagem_V2 EnviarEventoCancelamentoBPe - ";
inline constexpr const char* kRotuloV3 = "ConfirmarSubstituicaoDePassagem_V3 EnviarEventoCancelamentoBPe - ";

// Nome, Primeira, DuplicadoAntes, LeFornecedorSeguro, DuplicadoIgnoraSeguro, ExigeSituacaoNormal,
// Classifica, LinkPagamento, Devolucao, Dependentes, SeguroPelaOrigem, SeguroConfereVinculo,
// LinkPagamentoMantemValida, CreditoFaturaAbsoluto, TaxaEmbarqueCatraca, LeCashback, RotuloEvento.
// The fourth and fifth generations log a failed event under the third's label.
inline constexpr TGeracao kV5{"ConfirmarSubstituicaoDePassagem_V5", false, true, true, true, false, true,
                              TLinkPagamento::Passo8, TFormaDevolucao::ComConta, TDependentes::Completos,
                              true, true, true, false, false, true, kRotuloV3};
inline constexpr TGeracao kV4{"ConfirmarSubstituicaoDePassagem_V4", false, true, false, false, true, true,
                              TLinkPagamento::Passo17, TFormaDevolucao::Segunda, TDependentes::Completos,
                              false, false, false, false, false, true, kRotuloV3};
inline constexpr TGeracao kV3{"ConfirmarSubstituicaoDePassagem_V3", false, true, false, false, false, false,
                              TLinkPagamento::Passo17, TFormaDevolucao::Primeira, TDependentes::SoFilhos,
                              false, false, false, true, false, true, kRotuloV3};
inline constexpr TGeracao kV2{"ConfirmarSubstituicaoDePassagem_V2", false, true, false, false, false, false,
                              TLinkPagamento::Nunca, TFormaDevolucao::Primeira, TDependentes::SemOrigem,
                              false, false, false, true, true, false, kRotuloV2};
// The first generation: the switches of steps it does not run are off; its event's failure is
// raised, not logged.
inline constexpr TGeracao kV1{"ConfirmarSubstituicaoDePassagem", true, false, false, false, false, false,
                              TLinkPagamento::Nunca, TFormaDevolucao::Primeira, TDependentes::SoFilhos,
                              false, false, false, false, false, false, ""};

// The state of one call. Pedido and Contrato are the caller's objects; the steps read them.
struct TContexto {
    TSMVendas& Vendas;
    db::Connection* Conexao; // the session's write connection, inside the transaction
    TVendaSubstituicaoV3& Pedido;
    TContrato& Contrato;
    const TGeracao& Geracao;

    std::int32_t FornecedorSeguroViagem = 0; // step 1
    std::int32_t Tipo = 0;                   // step 4: 0 none, 1 re-marking, 2 transfer, 3 both
    bool Requisitada = false;                // step 7
    bool LinkPagamento = false;              // step 8 (or 17)
    std::int32_t Devolucao_Id = 0;           // step 11
    // Step 13: the new ticket's identity, Modelo and Serie trimmed.
    std::string NovaCodigo;
    std::string NovaModelo;
    std::string NovaSerie;
    std::string NovaBilhete;
    // Registrations made with an insurer during the call (outside the database): on a rollback the
    // engine logs one line for each, naming ticket, voucher and the insurer's operation.
    struct TRegistroSeguradora {
        std::int32_t Passagem_Id;
        std::int32_t Voucher_Id;
        std::string Operacao;
    };
    std::vector<TRegistroSeguradora> RegistrosSeguradora;
};

} // namespace vendas::substituicao
