#pragma once
// A named lock of one ticket (GET_LOCK on the session's write connection), held for the scope and
// released on every way out. Used where a method looks at what the BPe service recorded for a ticket
// and then sends to it: two sessions would both look before either had sent. MariaDB counts a name
// taken twice by one connection, so a nested method holding the same name passes.
#include "host/uSMContainer.h"
#include "platform/db/TravaNomeada.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <string>

namespace bpe {

class TravaPassagem {
public:
    // A waiter gives up only when the holder is stuck: longer than one exchange with the service (its
    // read time-out is 90 s).
    static constexpr int kEsperaSegundos = 100;

    // `assunto` names what is serialised ("eventos", "emissao"); `ocupada` is the text raised when the
    // lock is not had in time.
    TravaPassagem(const char* assunto, std::int32_t Passagem_Id, const std::string& ocupada)
        : trava_(KorvaneServidor->ConexaoMysqlGravacao(),
                 std::string("korvane.bpe.") + assunto + "." + std::to_string(Passagem_Id), kEsperaSegundos)
    {
        if (!trava_.Obtida()) throw rtl::Exception(ocupada);
    }

private:
    db::TravaNomeada trava_;
};

} // namespace bpe
