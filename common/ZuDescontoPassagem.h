#pragma once
// TZuDescontoPassagem: the writer of a ticket's discount receipt (MyOrb.Desconto, one header per
// ticket, and MyOrb.DescontoItem, one item per ticket and discount type) and of the coupon use that a
// new item carries (ZGV.CupomDescontoItem).
//
// The caller sets Connection (the session's write connection), the ticket and the grantor, then calls
// Gravar or GravarSemAgencia once per discount type ("Recurso", "Efetivo", "Autorizado", "Limite").
// The writer runs inside the caller's transaction and leaves commit and rollback to it; the one
// exception is a coupon use recorded with no transaction open, which takes a transaction of its own
// so that the coupon's lock, its recount and the rows it guards go together.
//
// Every failure, a refusal or a database error, is raised as "Error Message: " plus its own message.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

namespace db {
class Connection;
}

// The newest coupon of a code, its row locked for the caller's transaction, with the rules its uses
// are held to.
struct TCupomBloqueado {
    std::int32_t Id{};
    std::int32_t QuantidadeMaxima{};
    bool QuantidadeMaximaLimite{};
    bool SomenteUnicaCompra{};
};

// Locks the coupon of the code; a code without a coupon raises the verification's text.
TCupomBloqueado TravarCupomDesconto(db::Connection* c, const std::string& cupom);
// Refuses one more use of the locked coupon by a ticket of the agency and buyer (0: none) when the
// coupon's limits are reached, counting its uses again under the lock (the verification's texts).
void VerificarLimitesCupomDesconto(db::Connection* c, const TCupomBloqueado& cupom, const std::string& agencia,
                                   std::int32_t pessoa);

class TZuDescontoPassagem {
public:
    TZuDescontoPassagem() = default;

    db::Connection* GetConnection() const { return FConnection; }
    void SetConnection(db::Connection* c) { FConnection = c; }

    std::string Empresa;
    std::string Modelo;
    std::string Serie;
    std::string Bilhete;
    std::string Agencia;
    std::string UsuarioSAT;
    std::string Nome;
    std::string Telefone;
    rtl::TDateTime DataHoraGravacao{};
    bool ReciboManual = false;

    // Writes, changes or removes the ticket's item of the type (a value of 0 or less removes it);
    // a new item with a coupon code also records the coupon's use by the ticket.
    void Gravar(const std::string& Tipo, rtl::Currency Valor, const std::string& Cupom);
    // The same without agency and user in a new header and without a coupon.
    void GravarSemAgencia(const std::string& Tipo, rtl::Currency Valor);

private:
    void GravarItem(const std::string& Tipo, rtl::Currency Valor, const std::string& Cupom, bool comAgencia);

    db::Connection* FConnection = nullptr;
};
