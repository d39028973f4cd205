#pragma once
// The wallet look-ups and writes that the wallet module and the sale module's refund credit share.
// Each runs one statement on the calling session's connection (read or write, as asked); a write
// joins whatever transaction the caller has open on the write connection.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Currency.h"

#include <cstdint>
#include <string>

namespace carteira {

inline constexpr const char* kSituacaoNormal = "Normal";
inline constexpr const char* kSituacaoBloqueado = "Bloqueado";
// The note of the state rows this system writes.
inline constexpr const char* kObservacaoAutomatica = "Inclusão automática Korvane PDV";

// The person's first wallet with its current state (the Situacao of its latest state row; empty
// when it has none). Id 0: the person has no wallet.
struct CarteiraDaPessoa {
    std::int32_t Id = 0;
    std::string Situacao;
};
CarteiraDaPessoa BuscarCarteira(std::int32_t Pessoa_Id, bool gravacao);

// A new wallet of the person; its id.
std::int32_t InserirCarteira(std::int32_t Pessoa_Id);

// A state row "Normal" of the wallet set by the user, with the automatic note.
void InserirSituacaoNormal(std::int32_t CarteiraDigital_Id, std::int32_t Usuario_Id);

} // namespace carteira
