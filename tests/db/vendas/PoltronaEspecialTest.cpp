// Whether a special seat is still free on a departure, per kind, as the sales module asks the stored
// functions: each kind counts its own tickets, and is free while that count is below the quantity.
#include "tests/db/vendas/MarcacaoFixture.h"
#include "tests/support/TestEnv.h"

using namespace marcacaotest;
using korvane::test::ExecRaw;

namespace {

class PoltronaEspecial : public MarcacaoDb {
protected:
    void SetUp() override
    {
        MarcacaoDb::SetUp();
        // Seated valid tickets: seniors 11 free x2 and paying x1, disabled 06 free, youth 10 free and
        // paying, partial student 18 paying, military 16 free, child 08 paying.
        Bilhete(1, "11", "0");
        Bilhete(2, "11", "0");
        Bilhete(3, "11", "45.50");
        Bilhete(4, "06", "0");
        Bilhete(5, "10", "0");
        Bilhete(6, "10", "30");
        Bilhete(7, "18", "30");
        Bilhete(8, "16", "0");
        Bilhete(9, "08", "20");
        // None of these counts: cancelled, seat "00", no travel date, another time, the return trip.
        for (int id : {20, 21, 22, 23, 24}) Bilhete(id, "11", "0");
        ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 20; UPDATE MyOrb.MSGPA50 SET Poltrona = '00' WHERE Id = 21;"
                "UPDATE MyOrb.MSGPA50 SET Viagem = NULL WHERE Id = 22; UPDATE MyOrb.MSGPA50 SET HorInic = '09:00:00' WHERE Id = 23;"
                "UPDATE MyOrb.MSGPA50 SET Sentido = '2' WHERE Id = 24");
    }
    bool Livre(const std::string& tipo, int qtd, const std::string& sentido = "1")
    {
        return vendas.VerificarPoltronaEspecial("1001", sentido, tipo, "0002", "0005", Partida(), Partida(), qtd);
    }
};

} // namespace

TEST_F(PoltronaEspecial, EachKindIsFreeWhileItsTicketsAreFewerThanTheQuantity)
{
    struct Caso {
        const char* tipo;
        int usadas; // the tickets of the kind above
    } casos[] = {
        {"Idoso", 2},                     // 11 free
        {"Idoso parcial", 1},             // 11 paying
        {"Deficiente", 1},                // 06 free
        {"Jovem", 1},                     // 10 free
        {"Jovem e Estudante parcial", 2}, // 10 and 18 paying
        {"Militar", 1},                   // 16 free
        {"Militar AM", 3},                // the shared seats: 16 free, 08, 18 paying
        {"Criança até 10 anos", 3},
        {"Estudante parcial AM", 3},
        {"Espaço mulher", 0},             // a kind that counts nothing
    };
    for (const Caso& c : casos) {
        EXPECT_FALSE(Livre(c.tipo, c.usadas)) << c.tipo;
        EXPECT_TRUE(Livre(c.tipo, c.usadas + 1)) << c.tipo;
    }
    // "Ida" is the outbound direction too; the return trip has one free senior.
    EXPECT_FALSE(Livre("Idoso", 2, "Ida"));
    EXPECT_TRUE(Livre("Idoso", 2, "Volta"));
    EXPECT_FALSE(Livre("Idoso", 1, "2"));
}

TEST_F(PoltronaEspecial, QuantityZeroIsFullExceptForTheSharedSeatsWhichTakeThePoolOfTheTrip)
{
    EXPECT_FALSE(Livre("Idoso", 0));
    EXPECT_FALSE(Livre("Espaço mulher", 0));
    // The pool: senior 2 + youth 2 + disabled 1 of trip 1 (not the women's space, not the sale rule's).
    for (const char* tipo : {"Militar AM", "Criança até 10 anos", "Estudante parcial AM"}) EXPECT_TRUE(Livre(tipo, 0)) << tipo;
    ExecRaw("UPDATE ViagemPoltronaEspecial SET Quantidade = 0 WHERE Id = 3"); // pool 4, three taken
    EXPECT_TRUE(Livre("Militar AM", 0));
    Bilhete(10, "08", "0");
    EXPECT_FALSE(Livre("Criança até 10 anos", 0));
    // A departure without a trip has no pool.
    EXPECT_FALSE(vendas.VerificarPoltronaEspecial("1001", "1", "Militar AM", "0002", "0005", Partida(),
                                                  rtl::TDateTime(rtl::EncodeTime(9, 0, 0, 0)), 0));
}

TEST_F(PoltronaEspecial, ByTicketTypeCountsEveryFare)
{
    EXPECT_FALSE(vendas.VerificaPoltronaEspecialPorTipoBilhete("1001", "Ida", "11", "0002", "0005", Partida(), Partida(), 3));
    EXPECT_TRUE(vendas.VerificaPoltronaEspecialPorTipoBilhete("1001", "Ida", "11", "0002", "0005", Partida(), Partida(), 4));
    EXPECT_TRUE(vendas.VerificaPoltronaEspecialPorTipoBilhete("1001", "Ida", "16", "0002", "0005", Partida(), Partida(), 2));
    EXPECT_FALSE(vendas.VerificaPoltronaEspecialPorTipoBilhete("1001", "Ida", "16", "0002", "0005", Partida(), Partida(), 1));
    EXPECT_FALSE(vendas.VerificaPoltronaEspecialPorTipoBilhete("1001", "Ida", "28", "0002", "0005", Partida(), Partida(), 0));
}
