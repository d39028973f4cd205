#pragma once
// A named lock of one ticket (GET_LOCK on the session's write connection), held for the scope and
// released on every way out. Used where a method looks at what the BPe service recorded for a ticket
// and then sends to it: two sessions would both look before either had sent. MariaDB counts a name
// taken twice by one connection, so a nested method holding the same name passes.
#include "modules/bpe/uSMBPeSql.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <exception>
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
        : nome_(std::string("korvane.bpe.") + assunto + "." + std::to_string(Passagem_Id))
    {
        auto q = sql::Abrir("SELECT GET_LOCK(:Nome, :Espera)", {{"Nome", nome_}, {"Espera", kEsperaSegundos}});
        // NULL: an error of the lock itself; 0: the wait ran out.
        if (q->Fields(0).IsNull() || q->Fields(0).AsInteger() != 1) throw rtl::Exception(ocupada);
    }
    ~TravaPassagem()
    {
        try {
            sql::Abrir("SELECT RELEASE_LOCK(:Nome)", {{"Nome", nome_}});
        } catch (const std::exception&) {
            // A connection that went away took the lock with it.
        }
    }
    TravaPassagem(const TravaPassagem&) = delete;
    TravaPassagem& operator=(const TravaPassagem&) = delete;

private:
    std::string nome_;
};

} // namespace bpe
