#pragma once
// What the cancellation flows share: the history texts the single-ticket cancellation step writes.
// The steps themselves are TSMVendas members (uSMVendas.h, "Ticket cancellation steps").
#include <cstdint>
#include <string>

namespace db {
class Connection;
}

namespace vendas::cancelamento {

// The texts of the single-ticket cancellation step. Each operation text runs up to the date-time
// ("Operação.....: … \r\nData e hora..: "); the step adds the rest.
struct TTextos {
    std::string Passagem; // the ticket's history
    std::string Desconto; // the history of the discount receipt removed from it
    // With the "Sec. Origem..: " line: the code and name of the main ticket's issuing agency (empty
    // when it has none), the same on every ticket cancelled with it.
    bool SecOrigem = true;
    std::string OrigemCodigo;
    std::string OrigemNome;
};

// The policy of a travel-insurance voucher ticket cancelled once: the voucher's row is locked, then
// its first policy gets a cancellation row unless it has one. A failing insert raises prefixoErro and
// the database's message (the database's message alone when prefixoErro is empty). Shared by the
// cancellation flows (TSMVendas::CancelamentoSeguroViagem) and the substitution.
void CancelarApolice(db::Connection* conexao, std::int32_t Voucher_Id, const std::string& prefixoErro);

// The ticket's cancellation record (one per ticket): a second write overwrites user, agency and reason.
void GravarRegistro(db::Connection* conexao, std::int32_t MSGPA50_Id, std::int32_t Usuario_Id, std::int32_t Agencia_Id,
                    const std::string& Obs);

} // namespace vendas::cancelamento
