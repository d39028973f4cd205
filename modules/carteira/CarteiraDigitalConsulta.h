#pragma once
// The wallet look-ups and writes that the wallet module and the sale module's refund credit share,
// on the calling session's connections; a write joins whatever transaction the caller has open on
// the write connection.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <string>

namespace carteira {

inline constexpr const char* kSituacaoNormal = "Normal";
inline constexpr const char* kSituacaoBloqueado = "Bloqueado";
// The note of the state rows this system writes.
inline constexpr const char* kObservacaoAutomatica = "Inclusão automática Korvane PDV";

// The person's wallet with its current state (the Situacao of its latest state row; empty when it
// has none). Id 0: the person has no wallet. Criada: made by this call.
struct CarteiraDaPessoa {
    std::int32_t Id = 0;
    std::string Situacao;
    bool Criada = false;
};
// On the read connection: for the questions whose answer may be a moment old.
CarteiraDaPessoa BuscarCarteira(std::int32_t Pessoa_Id);

// The person's wallet, made when the person has none, locked until the end of the caller's
// transaction. A person has one wallet (a unique key): of two sessions that make it at once, the
// second waits for the first and then reads the first's wallet as committed.
CarteiraDaPessoa CriarOuTravarCarteira(std::int32_t Pessoa_Id);

// A state row "Normal" of the wallet set by the user, with the automatic note.
void InserirSituacaoNormal(std::int32_t CarteiraDigital_Id, std::int32_t Usuario_Id);

} // namespace carteira
