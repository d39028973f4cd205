#pragma once
// Ticket history notes (MyOrb.MSATA63): the facts of a structured note, its text, and the one
// numbering every note writer shares.
//
// A note is numbered within the ticket's legacy identity (cCodigo, cMod, cSerie, cBilhet): the
// highest cOrdem already stored, read as a number (empty or not a number counts as 0), plus one,
// at least two digits: "01" ... "99", then "100", "101" ... (the order is never cut, so a ticket
// with more than 99 notes keeps distinct numbers). The ticket row is read with a row lock that
// lasts until the end of the caller's transaction, so notes written at once by several sessions
// are numbered one after the other; with no transaction open the writer runs its own. The row
// keeps the last number given (MSGPA50.HistoricoOrdem), which a writer that waited for the lock
// reads as committed, whatever its transaction read before.
#include "platform/json/Transfer.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

namespace db {
class Connection;
}

// The facts of a structured note; the caller creates and frees it.
class THistoricoPassagem {
public:
    THistoricoPassagem() = default;
    THistoricoPassagem(std::int32_t pPassagem_Id, std::string pOperacao, std::string pSeccionamento_Codigo,
                       std::string pSeccionamento_Nome, std::string pUsuario_CodigoSAT, std::string pUsuario_Login,
                       std::string pUsuario_Nome, std::string pAutorizacao, std::string pTexto);

    std::int32_t Passagem_Id = 0; // row id of the ticket in MyOrb.MSGPA50; 0 = no ticket
    std::string Operacao;
    std::string Seccionamento_Codigo;
    std::string Seccionamento_Nome;
    std::string Usuario_CodigoSAT;
    std::string Usuario_Login; // carried, not written
    std::string Usuario_Nome;
    std::string Autorizacao;   // empty when nobody had to authorize
    std::string Texto;

    // The note travels as the point of sale sends it (a ticket update that writes it).
    JSON_TRANSFER_CLASS(THistoricoPassagem, "uClassHistoricoPassagem", (),
        (Passagem_Id, Operacao, Seccionamento_Codigo, Seccionamento_Nome, Usuario_CodigoSAT, Usuario_Login,
         Usuario_Nome, Autorizacao, Texto),
        (),
        ())
};

namespace host {

// The note text of a structured note, lines joined by CR LF; `servidor` is the database server's
// date-time (a time of exactly midnight is left out of its text).
std::string TextoHistoricoPassagem(const THistoricoPassagem& h, rtl::TDateTime servidor);

// The order text of a note number: two digits at least ("01", "10", "100").
std::string OrdemHistoricoPassagem(std::int64_t numero);

// Appends `texto` as the next note of ticket `passagem_Id` on `conexao`. False, with nothing
// written, when the ticket does not exist. Database errors reach the caller.
bool AcrescentarHistoricoPassagem(db::Connection& conexao, std::int32_t passagem_Id, const std::string& texto);

} // namespace host
