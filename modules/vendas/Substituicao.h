#pragma once
// The state one ticket substitution carries from step to step, and the table of what differs between
// its generations. The engine (uSMVendasSubstituicao.cpp) fills it in step order; the dependent-ticket
// and insurance steps (uSMVendasSubstituicaoDependentes.cpp), the charges (uSMVendasSubstituicaoCobranca.cpp)
// and the fiscal-printer counters (uSMVendasSubstituicaoECF.cpp) read it. Every step runs on Conexao
// inside the substitution's one transaction and raises on failure; the engine adds the prefix and
// rolls back.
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

// One row per generation. A later generation of the method is the same steps with other switches.
struct TGeracao {
    const char* Nome;               // "V5", "V4": the generation in log lines
    bool LeFornecedorSeguro;        // step 1 reads FornecedorSeguroViagem (else 0: the certificate insurer)
    bool DuplicadoIgnoraSeguro;     // step 2: a type-3 link to a "27" voucher does not block
    bool ExigeSituacaoNormal;       // step 6: the old ticket must be "N" (V4; V5 refuses "C" and "D")
    bool LinkPagamentoAntes;        // step 8 asks the payment link (else step 17 asks it)
    bool DevolucaoComConta;         // step 11: the refund with account and confirmed flag (V3 form)
    bool SeguroPelaOrigem;          // step 15 falls back to the voucher the old ticket was issued from
    bool SeguroConfereVinculo;      // step 16 skips a new ticket that already has a type-11 link
    bool LinkPagamentoMantemValida; // step 17: with a payment link the old ticket goes back to "N"
};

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
