#pragma once
// The refusal of a ticket whose situation no longer allows a refund, with the eligibility check's
// own texts. The eligibility check applies it before its rules; the refund confirmation applies it
// again under its ticket locks, so that a ticket cancelled, substituted or refunded between the
// check and the confirmation is refused instead of being paid twice.
#include <cstdint>
#include <string>

namespace db {
class Connection;
}

namespace devolucao {

inline constexpr const char* kMsgPassagemJaDevolvida = "A passagem informada já foi devolvida!";
inline constexpr const char* kMsgPassagemCancelada = "A passagem informada está cancelada!";
inline constexpr const char* kMsgPassagemNaoEncontrada = "Passagem não encontrada ou indisponível no sistema.";

// The situation's name as the checks show it: "Normal" (N), "Devolvida" (D), "Cancelada" (C),
// "Substituida" (S), else the code itself.
std::string NomeSituacao(const std::string& SitBilh);

// The refusal text for a ticket in situation SitBilh, empty for "N" (the only one that may be
// refunded): "D" and "C" their own texts, any other "A passagem informada está <name in lower case>.".
std::string RecusaSituacao(const std::string& SitBilh);

// Reads the ticket's situation with a locking read (FOR UPDATE) on the connection, inside the
// caller's transaction, and raises RecusaSituacao's text for anything but "N";
// kMsgPassagemNaoEncontrada when no ticket row has that id.
void ConferirPassagemDevolvivel(db::Connection* Conexao, std::int32_t Passagem_Id);

} // namespace devolucao
