// Executar: priced seats written as reservations in one transaction.
#include "tests/db/passagem/PassagemFixture.h"

#include "tests/support/AoMesmoTempo.h"

#include <algorithm>

namespace passagemtest {
namespace {

using ExecutarDb = PassagemDb;

// The main path of Executar: two locked seats go in, and afterwards the locks are gone while the
// ticket, its discount and its note are there.
TEST_F(ExecutarDb, WritesEachSeatWithItsLockReleasedItsReceiptAndItsNote)
{
    // The lock ids go into the seats below. Executar is expected to delete the lock rows it is
    // given once the tickets are written.
    Travar(9910001, 11);
    Travar(9910002, 12);
    Assento a{11, 9910001, 991001};
    // Only this seat carries a discount; the other three discount kinds of the packet are zero.
    a.Recurso = rtl::Currency(10);
    Assento b{12, 9910002, 991002};
    b.RG = "";          // empty texts are written as NULL
    b.Passageiro = "";
    modulo.Executar(Pacote({a, b}), Registro());

    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id IN (9910001, 9910002)"), "0");
    // The stored identity is padded: number 991001 becomes ten digits with leading zeros, and the
    // model is right-aligned to ten characters, hence the TRIM. The list below checks the padding
    // itself.
    const std::string primeira = "TRIM(Modelo) = 'RSV' AND Bilhete = '0000991001'";
    // Values are compared as the database prints them, so money columns show four decimals and
    // 172.77 reads 172.7700. The text NULL comes from Coluna and stands for a NULL column.
    for (auto [coluna, esperado] : std::vector<std::pair<std::string, std::string>>{
             {"Codigo", "00001"}, {"Modelo", "       RSV"}, {"Serie", "    1"}, {"Poltrona", "11"},
             {"TipoBilh", "04"}, {"SitBilh", "N"}, {"Tipo", "1"}, {"Sentido", "1"}, {"CodLin", "1001"},
             {"Linha", "1001"}, {"Empresa", "00001"}, {"Categ", "06"}, {"MotViag", "3"}, {"TipLin", "3"},
             {"HorInic", "08:00:00"}, {"HorPart", "08:00:00"}, {"Tarifa", "172.7700"}, {"TaxaEmb", "5.2500"},
             {"Balsa", "0.0000"}, {"Seguro", "0.0000"}, {"CodAgExt", "0002"}, {"Agencia", "0002"}, {"Class", "01"},
             {"TipoSI", "00"}, {"Operador", "SAT601"}, {"OperConf", "SAT601"}, {"OpDigit", "NULL"},
             {"DataDigit", "NULL"}, {"NumReq", "NULL"}, {"CodOAg", "1"}, {"SerieRmd", "A"}, {"ModRmd", "RMD"},
             {"NomePass", "MARINA ALVES"}, {"OrgExp", "NULL"}})
        EXPECT_EQ(Coluna(coluna, primeira), esperado) << coluna;
    EXPECT_EQ(Coluna("NomePass", "TRIM(Modelo) = 'RSV' AND Bilhete = '0000991002'"), "NULL");
    // A reservation's control number is "000000" (type "04").
    EXPECT_EQ(Coluna("NumRmd", primeira), "000000");
    // The sale moment is the issuing agency's local time.
    EXPECT_EQ(Coluna("Venda = DATE(Func_HoraLocalSecc(2, NOW()))", primeira), "1");

    // One item only: the zero discounts of the packet leave no row, as GROUP_CONCAT would have
    // listed them too.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Tipo, '=', ValorDesconto) FROM MyOrb.DescontoItem WHERE Bilhete = '0000991001'"),
              "Recurso=10.0000");
    const std::string nota = ScalarRaw("SELECT CONCAT(cOrdem, '|', MOP) FROM MyOrb.MSATA63 WHERE CBILHET = '0000991001'");
    EXPECT_EQ(nota.substr(0, 3), "01|");
    // The note is matched in pieces, leaving out the sale moment and the departure date, which
    // change from run to run.
    EXPECT_NE(nota.find("Operação.....: Reserva de poltrona\r\nData e hora..: "), std::string::npos) << nota;
    EXPECT_NE(nota.find(" ( Servidor ) \r\nSeccionamento: 0002 - Rodoviária do Tietê\r\nUsuário......: SAT601 - Tereza\r\n"
                        "Linha........: 1001\r\nDescrição....: São Paulo x Belo Horizonte\r\nData saída...: "),
              std::string::npos)
        << nota;
    // 23 is a length in bytes: the line break takes 2, the label with its colon and space 16,
    // since the accented letter takes two bytes in UTF-8, and 08:00 takes 5.
    EXPECT_EQ(nota.substr(nota.size() - 23), "\r\nHora saída...: 08:00") << nota;
}

TEST_F(ExecutarDb, OperationTextFollowsOperacaoAndKeepsThePreviousRowsForOtherValues)
{
    // One operation code of the working record and the text its note must begin with. Code 0 is
    // covered by the test above.
    struct Caso {
        int operacao;
        std::string esperado;
    };
    int numero = 991100;
    for (const Caso& c : {Caso{1, "Operação.....: Reserva temporária de poltrona\r\n"}, Caso{7, "Operação.....: \r\n"}}) {
        ++numero;
        // Each round needs its own seat and number: 991101 gives seat 21 and 991102 seat 22.
        // Reusing either would have the second write refused.
        modulo.Executar(Pacote({{20 + numero % 100, 0, numero}}), Registro(c.operacao));
        const std::string nota =
            ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CBILHET = '0000" + std::to_string(numero) + "'");
        // rfind with position 0 looks only at the start of the text, so a result of 0 means that
        // the note begins with the expected line. For code 7 the label is there with nothing after
        // it.
        EXPECT_EQ(nota.rfind(c.esperado, 0), 0u) << c.operacao << ": " << nota;
    }
}

// The passenger's document text of the packet is stored whole: twenty characters fit its column.
TEST_F(ExecutarDb, StoresATwentyCharacterRG)
{
    // The literal has 19 characters and the added X makes 20; the ASSERT keeps an edit of the text
    // from quietly moving the test off the limit.
    Assento a{25, 0, 997001};
    a.RG = "12.345.678-9 SSP/SP";
    a.RG += "X";
    ASSERT_EQ(a.RG.size(), 20u);
    modulo.Executar(Pacote({a}), Registro());
    EXPECT_EQ(Coluna("OrgExp", "TRIM(Modelo) = 'RSV' AND Bilhete = '0000997001'"), a.RG);
}

TEST_F(ExecutarDb, EmptyPacketWritesNothing)
{
    // The packet has its full field list but no rows. No exception may come out, since nothing
    // here catches one.
    modulo.Executar(Pacote({}), Registro());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'RSV'"), "0");
}

// The first two seats are valid and come before the refused one, so their rows and released locks
// have to be undone with it.
TEST_F(ExecutarDb, FailureOnALaterSeatKeepsEveryLockAndWritesNothing)
{
    Travar(9910011, 13);
    Travar(9910012, 14);
    // Seat 5 is sold in the demo world: the third seat is refused.
    const std::string erro = Mensagem(
        [&] { modulo.Executar(Pacote({{13, 9910011, 991011}, {14, 9910012, 991012}, {5, 0, 991013}}), Registro()); });
    EXPECT_EQ(erro, "Poltrona 5 já vendida neste trecho.");
    // Both locks must survive, so that the seller can correct the third seat and send the packet
    // again without losing the others.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id IN (9910011, 9910012)"), "2");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'RSV'"), "0");
    // The whole table can be counted because SetUp empties it before each test.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63"), "0");
}

TEST_F(ExecutarDb, InsertFailureIsReportedWithoutTheDatabaseMessage)
{
    // The second call uses seat 16, which is free, so no seat check stops it and the failure comes
    // from the insert itself.
    modulo.Executar(Pacote({{15, 0, 991021}}), Registro());
    // The same identity again breaks the ticket's unique identity.
    EXPECT_EQ(Mensagem([&] { modulo.Executar(Pacote({{16, 0, 991021}}), Registro()); }), "Erro ao gravar a passagem!");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'RSV'"), "1");
}

// The override replaces a reservation only if it has the same boarding and alighting stops as the
// new ticket; one for a shorter leg is left alone.
TEST_F(ExecutarDb, TakesOverTheSeatsReservationsOfTheSameLegOnly)
{
    // Two sale reservations of seat 17 tomorrow: 0002-0005 (the same leg) and 0002-0003.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Linha, Sentido,"
            " HorInic, HorPart, Poltrona, CodOrig, CodDes, CodEmb, Desemb, TipoBilh, SitBilh) VALUES"
            " (9910031, '00001', '00001', '   RESERVA', '99999', '0009910031', CURRENT_DATE + INTERVAL 1 DAY,"
            "  CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '08:00', '08:00', '17', '0002', '0005', '0002', '0005', '04', 'N'),"
            " (9910032, '00001', '00001', '   RESERVA', '99999', '0009910032', CURRENT_DATE + INTERVAL 1 DAY,"
            "  CURRENT_DATE + INTERVAL 1 DAY, '1001', '1001', '1', '08:00', '08:00', '17', '0002', '0005', '0002', '0003', '04', 'N')");
    // Without the override the reservation keeps its seat.
    EXPECT_EQ(Mensagem([&] { modulo.Executar(Pacote({{17, 0, 991031}}), Registro(0, false)); }),
              "Poltrona 17 reservada neste trecho.");
    EXPECT_EQ(Coluna("SitBilh", "Id = 9910031"), "N");

    modulo.Executar(Pacote({{17, 0, 991031}}), Registro(0, true));
    // Status S marks the replaced reservation. The row stays, and so does the 0002 to 0003
    // reservation, with status N.
    EXPECT_EQ(Coluna("SitBilh", "Id = 9910031"), "S");
    EXPECT_EQ(Coluna("SitBilh", "Id = 9910032"), "N");
    // The note belongs to the old reservation's number and names the ticket that took its place,
    // so the replacement can be followed from the old side.
    const std::string nota = ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CBILHET = '0009910031'");
    EXPECT_EQ(nota.rfind("Operação.....: Substituição de reserva\r\n", 0), 0u) << nota;
    EXPECT_NE(nota.find("\r\nEmpresa......: 00001\r\nModelo.......: RSV\r\nSérie........: 1\r\nBilhete......: 0000991031"),
              std::string::npos)
        << nota;
}

TEST_F(ExecutarDb, ASeatHeldByOneSessionIsWrittenOnlyByTheHolder)
{
    Travar(9910041, 18);
    const int n = 8;
    // Eight sessions try seat 18 at the same time, each with its own module and ticket number, so
    // the number that is written tells who won.
    const auto respostas = korvane::test::AoMesmoTempo<TSMPassagem>(n, "passagem", [](TSMPassagem& m, int i) {
        // Session 0 holds the lock; the others send the seat without it.
        m.Executar(Pacote({{18, i == 0 ? 9910041 : 0, 991040 + i}}), Registro());
    });
    EXPECT_EQ(respostas[0], "(sem erro)");
    // Which message a loser gets depends on timing: before the holder commits it meets the lock,
    // afterwards it meets the sold ticket. Both are right, so the test accepts either.
    for (int i = 1; i < n; ++i)
        EXPECT_TRUE(respostas[i] == "Poltrona 18 em marcação por outro vendedor neste trecho." ||
                    respostas[i] == "Poltrona 18 já vendida neste trecho.")
            << respostas[i];
    // A second writer would show up as another number in the concatenated list.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Bilhete) FROM MyOrb.MSGPA50 WHERE Poltrona = '18' AND TRIM(Modelo) = 'RSV'"),
              "0000991040");
}

TEST_F(ExecutarDb, ALockOfAnotherAgencyOrSeatIsNotReleasedByItsId)
{
    Travar(9910051, 19);
    // The seat, trip and id still match the lock; only the agency no longer does, and that is
    // enough for it to count as another seller's.
    ExecRaw("UPDATE MyOrb.MSGPA90 SET Agencia = '0003' WHERE Id = 9910051");
    Travar(9910052, 23);
    EXPECT_EQ(Mensagem([&] { modulo.Executar(Pacote({{19, 9910051, 991051}}), Registro()); }),
              "Poltrona 19 em marcação por outro vendedor neste trecho.");
    // The id of seat 23's lock sent with seat 24 releases nothing.
    modulo.Executar(Pacote({{24, 9910052, 991052}}), Registro());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id IN (9910051, 9910052)"), "2");
}

} // namespace
} // namespace passagemtest
