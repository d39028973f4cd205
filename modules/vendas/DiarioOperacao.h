#pragma once
// The undo journal of a substitution or a voucher exchange (table DiarioOperacao). The operation opens
// a TDiarioOperacao inside its transaction before it writes: it notes which rows around the operation
// exist and what their watched columns hold. Gravar, just before the commit, writes into the journal
// the keys of the rows that appeared (whoever of the operation's callees inserted them) and the prior
// values of the watched columns that changed. DesfazerDiario replays a journal: it deletes the rows
// inserted and writes the prior values back, then removes the journal. Number and printer counters,
// events, the insurer's record and logs are outside it.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace vendas {

class TDiarioOperacao {
public:
    // venda: the operation's sale; antiga: its old ticket (the voucher of an exchange); nova: the new
    // ticket when it exists already (a substitution), 0 when the operation creates it.
    TDiarioOperacao(db::Connection* conexao, std::int32_t venda, std::int32_t antiga, std::int32_t nova);

    // Writes the journal of what changed since construction; nova names the new ticket when it was
    // created by the operation.
    void Gravar(std::int32_t nova = 0);

private:
    using TChaves = std::vector<std::vector<std::int32_t>>;
    using TValores = std::vector<std::map<std::int32_t, std::pair<bool, std::string>>>;
    void Ler(std::int32_t nova, TChaves& chaves, TValores& valores) const;

    db::Connection* conexao_;
    std::int32_t venda_;
    std::int32_t antiga_;
    std::int32_t nova_;
    TChaves chaves_;
    TValores valores_;
};

// Whether the operation of this sale and new ticket has a journal.
bool ExisteDiario(db::Connection* conexao, std::int32_t venda, std::int32_t nova);

// Replays and removes the journal of the operation; false when it has none.
bool DesfazerDiario(db::Connection* conexao, std::int32_t venda, std::int32_t nova);

} // namespace vendas
