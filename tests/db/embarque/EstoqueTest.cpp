// Stocked boarding tickets: which one a ticket is offered, and tying it.
#include "tests/db/embarque/EmbarqueTeste.h"

using namespace embarquetest;

namespace {

// Batches of stop 5805: 58001 bar code, 58002 QR code, 58003 not confirmed; 58004 of stop 5804.
const char* const kEstoque =
    "INSERT INTO TicketEmbarque (Id, TipoImpressao, Seccionamento_Id_Embarque, Confirmado) VALUES"
    " (58001, 0, 58005, 1), (58002, 1, 58005, 1), (58003, 1, 58005, 0), (58004, 0, 58004, 1);"
    " INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket, Passagem_Id) VALUES"
    " (58001, 58001, 'BAR-1', NULL), (58002, 58002, 'QR-2', NULL), (58009, 58003, 'NAO-CONFIRMADO', NULL),"
    " (58010, 58004, 'OUTRA-AGENCIA', NULL)";

// Each test starts with the shared world plus four batches of stock. No ticket row is made with
// Passagem() here: the passage numbers in the calls are bare ids, enough for the link to the
// stock.
class Estoque : public EmbarqueDb {
protected:
    void SetUp() override
    {
        // Must come first: the base set-up empties both stock tables and would take these rows
        // with it.
        EmbarqueDb::SetUp();
        ExecRaw(kEstoque);
    }

    // ValidarTicketEmbarque as "result|Id|Ticket|eQRCode".
    std::string Validar(const std::string& agencia, int passagem)
    {
        rpc::Out<std::string> ticket;
        rpc::Out<bool> qr;
        rpc::Out<std::int32_t> id;
        // Junk goes into the three outputs beforehand, so "0|0||0" proves that a miss clears them
        // instead of leaving them untouched.
        ticket = "lixo";
        qr = true;
        id = 7;
        const bool r = modulo.ValidarTicketEmbarque(agencia, passagem, ticket, qr, id);
        return std::string(r ? "1" : "0") + "|" + std::to_string(*id) + "|" + *ticket + "|" + (*qr ? "1" : "0");
    }

    // One "stock id:ticket id" entry per row, "-" when free. Without IFNULL the whole CONCAT would
    // be NULL for a free row.
    static V Vinculos()
    {
        return ColumnRaw("SELECT CONCAT(Id, ':', IFNULL(Passagem_Id, '-')) FROM TicketEmbarqueEstoque ORDER BY Id");
    }
};

} // namespace

TEST_F(Estoque, TheNewestFreeTicketOfAConfirmedBatchOfTheAgencyIsOffered)
{
    // Newest means highest Id among the eligible: 58009 is higher than 58002 but its batch is not
    // confirmed, and 58010 belongs to stop 5804.
    EXPECT_EQ(Validar("5805", 58101), "1|58002|QR-2|1");
    EXPECT_EQ(Validar("5804", 58101), "1|58010|OUTRA-AGENCIA|0");
    EXPECT_EQ(Validar("5801", 58101), "0|0||0");
    EXPECT_EQ(Validar("", 58101), "0|0||0");

    modulo.AtualizarTicketEmbarqueEstoque(58002, 58101);
    // The offers above reserved nothing; only the update ties 58002 to ticket 58101.
    EXPECT_EQ(Validar("5805", 58101), "1|58002|QR-2|1"); // its own
    EXPECT_EQ(Validar("5805", 58102), "1|58001|BAR-1|0"); // the next free one
    modulo.AtualizarTicketEmbarqueEstoque(58001, 58102);
    EXPECT_EQ(Validar("5805", 58103), "0|0||0");

    // A newer free ticket arrives: a ticket that has one is still offered its own.
    ExecRaw("INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket) VALUES (58005, 58002, 'QR-5')");
    EXPECT_EQ(Validar("5805", 58102), "1|58001|BAR-1|0");
    EXPECT_EQ(Validar("5805", 58103), "1|58005|QR-5|1");
}

TEST_F(Estoque, ATicketKeepsItsStockedTicketAndATakenOneIsRefused)
{
    modulo.AtualizarTicketEmbarqueEstoque(58002, 58101);
    // Already has one: keeps it, the other stays free.
    modulo.AtualizarTicketEmbarqueEstoque(58001, 58101);
    // Sending the pair that is already tied is no error and changes nothing.
    modulo.AtualizarTicketEmbarqueEstoque(58002, 58101);
    EXPECT_EQ(Vinculos(), (V{"58001:-", "58002:58101", "58009:-", "58010:-"}));

    struct Caso {
        int estoque;
        int passagem;
    };
    // 58002 is held by 58101 and 58999 does not exist; both give the same message. Ticket 58102
    // has no stocked ticket yet, so the rule of keeping one's own does not apply.
    for (const Caso& c : {Caso{58002, 58102}, Caso{58999, 58102}})
        EXPECT_EQ(ErrorMessage([&] { modulo.AtualizarTicketEmbarqueEstoque(c.estoque, c.passagem); }),
                  "Erro ao atualizar Ticket embarque estoque: ticket de embarque " + std::to_string(c.estoque) +
                      " indisponível.");
    EXPECT_EQ(Vinculos(), (V{"58001:-", "58002:58101", "58009:-", "58010:-"}));
}
