// The seat checks, the seat queries on the loaded seat map and the marking methods of the schedules
// module, on the seat-map test network (line T01, tomorrow's 08:00 trip 1 with 20 seats), called in
// process on a session.
#include "common/uCLPassagem.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/db/mapalugar/RedeDeTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace korvane::test;

namespace {

// Seat maps 50 (mixed: 02 from seat 1, 04 from seat 21), 51 (not mixed, one range of 04) and 52 (no
// ranges); trip 50 runs the executivo type (02) with map 51.
const std::string kCategorias = R"SQL(
DELETE FROM MapaPoltrona WHERE Id IN (50, 51, 52); DELETE FROM MapaPoltronaTipoVeiculo WHERE MapaPoltrona_Id IN (50, 51, 52);
DELETE FROM MapaPoltronaItem WHERE MapaPoltrona_Id IN (50, 51, 52); DELETE FROM Viagem WHERE Id = 50;
INSERT INTO MapaPoltrona (Id, Descricao, TipoVeiculoMisto) VALUES (50, 'Misto', 1), (51, 'Leito', 0), (52, 'Sem faixas', 0);
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (50, 2, 21), (50, 1, 1), (51, 2, 1);
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar) VALUES (50, 1, 1, 1, 1), (50, 21, 6, 1, 2);
)SQL" + Cenario().ViagemDoHorario(1, 50, "2027-01-10", "08:00").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 51).Sql();

// A date-time counts days, with the time of day as the fraction, so adding the two values joins
// them: tomorrow at midnight plus 8/24 gives tomorrow 08:00.
rtl::TDateTime Amanha8h() { return rtl::TDateTime(rtl::IncDay(rtl::Date(), 1).Value + rtl::EncodeTime(8, 0, 0, 0).Value); }

// Counts the locks on a seat whatever their line, date or seller, so the number is exact only
// because SetUp empties the table before each test. The count comes back as text and is compared
// with "1", not 1.
std::string Travas(int poltrona)
{
    return ScalarRaw("SELECT COUNT(*) FROM MSGPA90 WHERE Poltrona = " + std::to_string(poltrona), "MyOrb");
}

// The network is loaded once for the suite, while googletest builds a new fixture for each test,
// so no test inherits a seat map held by another test's module. What the database keeps does carry
// over: a test that writes outside MSGPA90 has to clean up after itself.
class Poltrona : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        mapalugar_teste::CarregarRede();
        ExecRaw(kParametrosHorarios);
        // Deletes its own ids before inserting them, so it can run again on a database that
        // already holds them.
        ExecRaw(kCategorias);
    }
    // A lock left by an earlier test would make its seat unavailable here and raise the counts of
    // Travas.
    void SetUp() override { ExecRaw("DELETE FROM MSGPA90", "MyOrb"); }

    // Fixes the agency, trip and leg, so two calls with different agents compete for the same
    // seat. Answers the Id of the lock when one is placed, and 0 for a removal or an action that
    // is not recognised. The module is a parameter so that a second instance can play the other
    // seller.
    std::int32_t Marcar(TSMHorarios& h, const std::string& agente, int poltrona, const std::string& acao = "Marcar")
    {
        return h.MarcacaoPoltrona("9101", agente, "T01", Amanha8h(), "1", "9001", "9005", poltrona, false, 0, acao);
    }

    // Declared before the module, so the session exists when the module is constructed and is
    // destroyed after it.
    SessaoDeTeste sessao;
    TSMHorarios horarios;
};

} // namespace

TEST_F(Poltrona, FloorAndCategoryOfASeat)
{
    EXPECT_EQ(horarios.VerificarAndarPoltrona(50, 21), 2);
    EXPECT_EQ(horarios.VerificarAndarPoltrona(50, 1), 1);
    // The floor comes from the seat's own item row: seat 7 lies within the range that starts at
    // seat 1 but has no item, hence 0.
    EXPECT_EQ(horarios.VerificarAndarPoltrona(50, 7), 0); // not on the map

    struct Caso {
        std::int32_t mapa, poltrona;
        const char* categoria;
    };
    // On the mixed map a seat takes the range with the highest start not above it: 20 falls to the
    // range from 1 (02), 21 opens the next (04). Seat 40 has no item row and still gets a
    // category. The map passed decides, not the trip's own, as trip 50 runs map 51.
    const Caso casos[] = {
        {50, 20, "02"}, {50, 21, "04"}, {50, 40, "04"}, {50, 0, ""}, // below every range
        {51, 5, "02"},                                               // one range, not mixed: the trip's type
    };
    for (const Caso& c : casos)
        EXPECT_EQ(horarios.VerificarPoltronaCategoria(c.mapa, 50, c.poltrona), c.categoria) << c.mapa << "/" << c.poltrona;
    // The type of an unmixed map is the trip's, so without the trip the answer is empty and does
    // not fall back on the map's range of 04.
    EXPECT_EQ(horarios.VerificarPoltronaCategoria(51, 999, 5), ""); // the trip is unknown
    // Map 52 does have its row in MapaPoltrona; having no ranges is enough to raise this message.
    EXPECT_EQ(ErrorMessage([&] { horarios.VerificarPoltronaCategoria(52, 50, 1); }), "Mapa de poltrona não encontrado...");
}

// The situation and availability queries take only a seat number and answer from the map that
// QuantidadePoltronaLivre left in the module, so the order of the calls matters here.
TEST_F(Poltrona, SeatQueriesReadTheMapLastLoaded)
{
    // A fresh module holds no map: no seat, nothing free.
    EXPECT_EQ(horarios.BuscarSituacaoPoltrona(19), "");
    EXPECT_FALSE(horarios.PoltronaDisponivel(19));

    const std::int32_t livres = horarios.QuantidadePoltronaLivre(0, 1, Amanha8h(), "9001", "9005", "9101");
    struct Caso {
        std::int32_t poltrona;
        const char* situacao;
        bool disponivel;
    };
    // An empty situation does not by itself mean free: seats 19, 15 and 99 all give "", and only
    // 19 is available.
    const Caso casos[] = {
        {1, "mlVendida", false}, {10, "mlCamaMotorista", false}, {19, "", true}, // free
        {15, "", false},                                                         // another agency's quota
        {99, "", false},                                                         // not on the map
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(horarios.BuscarSituacaoPoltrona(c.poltrona), c.situacao) << c.poltrona;
        EXPECT_EQ(horarios.PoltronaDisponivel(c.poltrona), c.disponivel) << c.poltrona;
    }

    // From 9004 the seats held only up to 9003 count as free too (seat 1 becomes a reuse class).
    EXPECT_GT(horarios.QuantidadePoltronaLivre(0, 1, Amanha8h(), "9004", "9005", "9101"), livres);
    // rfind with position 0 can match only at the start of the text, so this checks the prefix and
    // accepts any class beginning with mlAprov.
    EXPECT_EQ(horarios.BuscarSituacaoPoltrona(1).rfind("mlAprov", 0), 0u) << horarios.BuscarSituacaoPoltrona(1);
    EXPECT_TRUE(horarios.PoltronaDisponivel(1));
    EXPECT_EQ(horarios.SeccionamentoNome("9004"), "Delta");

    // Without a schedule or a trip there is nothing to count, whatever the map held.
    EXPECT_EQ(horarios.QuantidadePoltronaLivre(0, 0, Amanha8h(), "9001", "9005", "9101"), 0);
}

TEST_F(Poltrona, AvailabilityFailsClosed)
{
    auto p = std::make_shared<TPoltrona>();
    p->FAgencia = "9101";
    p->FAgente = "ana";
    p->FLinha = "T01";
    // Date and time travel in separate fields here, unlike the single value of Amanha8h.
    p->FDataSaida = rtl::IncDay(rtl::Date(), 1);
    p->FHoraSaida = rtl::EncodeTime(8, 0, 0, 0);
    p->FSentido = "1";
    p->FEmbarque = "9001";
    p->FDesembarque = "9005";
    p->FPoltrona = 19;
    EXPECT_TRUE(horarios.VerificarPoltronaDisponivel(p));
    p->FPoltrona = 1; // sold
    EXPECT_FALSE(horarios.VerificarPoltronaDisponivel(p));
    // Held by another seller's lock.
    TSMHorarios outro;
    // Seat 19 was available to ana a moment ago, so this lock is the only thing that can turn the
    // answer below. Without it the check would prove nothing, hence the ASSERT.
    ASSERT_GT(Marcar(outro, "bia", 19), 0);
    p->FPoltrona = 19;
    EXPECT_FALSE(horarios.VerificarPoltronaDisponivel(p));
    std::shared_ptr<TPoltrona> nenhuma;
    EXPECT_FALSE(horarios.VerificarPoltronaDisponivel(nenhuma));
}

TEST_F(Poltrona, MarkingPlacesAndRemovesTheLockOnExactActions)
{
    const std::int32_t id = Marcar(horarios, "ana", 19);
    EXPECT_GT(id, 0);
    EXPECT_EQ(ScalarRaw("SELECT Poltrona FROM MSGPA90 WHERE Id = " + std::to_string(id), "MyOrb"), "19");

    // Another seller is refused with the routine's text and leaves no lock of its own.
    TSMHorarios outro;
    EXPECT_EQ(ErrorMessage([&] { Marcar(outro, "bia", 19); }), "Poltrona 19 em marcação por outro vendedor neste trecho.");
    // The count covers both sellers: 1 means that ana's lock stayed and bia's was not added.
    EXPECT_EQ(Travas(19), "1");

    // Any other spelling of the action does nothing.
    for (const char* acao : {"marcar", "MARCAR", "desmarcar", ""}) EXPECT_EQ(Marcar(horarios, "ana", 12, acao), 0) << acao;
    EXPECT_EQ(Travas(12), "0");
    // Tried on a seat that is really locked, because the return value is 0 for a removal as well;
    // only the count that follows shows that nothing was removed.
    EXPECT_EQ(Marcar(horarios, "ana", 19, "desmarcar"), 0);
    EXPECT_EQ(Travas(19), "1");

    EXPECT_EQ(Marcar(horarios, "ana", 19, "Desmarcar"), 0);
    EXPECT_EQ(Travas(19), "0");
    // The seat is free again for the other seller.
    EXPECT_GT(Marcar(outro, "bia", 19), 0);
}

TEST_F(Poltrona, TheNewerMarkingGenerationsSendTheTravelDateAndTheJourney)
{
    // 09:15 differs from the trip's 08:00, so the stored row shows which argument filled HorPart
    // and which filled HorInic.
    const rtl::TDateTime viagem(rtl::IncDay(rtl::Date(), 1).Value + rtl::EncodeTime(9, 15, 0, 0).Value);
    // Takes one leg and no vehicle type: 9002 and 9003 end up both as the fare stops and as the
    // boarding and alighting stops, and the type stays NULL.
    const std::int32_t v2 =
        horarios.MarcacaoPoltrona_V2("9101", "ana", "T01", Amanha8h(), "1", "9002", "9003", 12, false, 0, viagem, "Marcar");
    // Takes the fare leg (9001 to 9005) apart from the journey (9003 to 9004), plus vehicle type
    // 2. It uses another seat, so both locks can stand together.
    const std::int32_t v3 = horarios.MarcacaoPoltrona_V3("9101", "ana", "T01", Amanha8h(), "1", "9001", "9005", "9003",
                                                         "9004", 2, 19, false, 0, viagem, "Marcar");
    ASSERT_GT(v2, 0);
    ASSERT_GT(v3, 0);
    // CONCAT_WS skips NULL values, so without the IFNULL a missing type would vanish and shift the
    // later columns. The last column is 1 when the travel date is tomorrow.
    const auto linha = [](std::int32_t id) {
        return ScalarRaw("SELECT CONCAT_WS('|', CodOrig, CodDes, CodEmb, Desemb, IFNULL(TipoVeiculo_Id, 'NULL'), HorInic,"
                         " HorPart, Viagem - INTERVAL 1 DAY = CURRENT_DATE) FROM MSGPA90 WHERE Id = " + std::to_string(id),
                         "MyOrb");
    };
    EXPECT_EQ(linha(v2), "9002|9003|9002|9003|NULL|08:00:00|09:15:00|1");
    EXPECT_EQ(linha(v3), "9001|9005|9003|9004|2|08:00:00|09:15:00|1");
    EXPECT_EQ(horarios.MarcacaoPoltrona_V3("9101", "ana", "T01", Amanha8h(), "1", "9001", "9005", "9003", "9004", 2, 19,
                                           false, 0, viagem, "Desmarcar"),
              0);
    EXPECT_EQ(Travas(19), "0");
}

TEST_F(Poltrona, TheReservationOfASeatWithItsPassenger)
{
    ExecRaw("DELETE FROM PessoaFisica WHERE Pessoa_Id = 7001; DELETE FROM Pessoa WHERE Id = 7001;"
            "INSERT INTO Pessoa (Id, NomeUsual, EmailWeb) VALUES (7001, 'Rosa', 'rosa@exemplo.com');"
            "INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (7001, '123.456.789-09');");
    // Both rows share the trip, seat, leg and category, and Modelo tells the reservation from the
    // ticket. The complement row links 5001 to person 7001, the source of the CPF and e-mail.
    ExecRaw("DELETE FROM MSGPA50 WHERE Id IN (5001, 5002); DELETE FROM MSGPA50Complemento WHERE MSGPA50_Id = 5001;"
            "INSERT INTO MSGPA50 (Id, Codigo, Modelo, Linha, CodLin, Saida, Sentido, HorInic, Poltrona, CodOrig, CodDes, CodEmb,"
            " Desemb, Categ, CodAgExt, NomePass, NumDoc, OrgExp, Fone) VALUES"
            " (5001, '00001', ' RESERVA ', 'T01', 'T01', CURRENT_DATE + INTERVAL 1 DAY, '1', '08:00', '7', '9001', '9005', '9002',"
            "  '9004', '02', 'AG-77', 'ROSA DIAS', '55', 'SSP', '3333-0000'),"
            " (5002, '00001', '     BPE', 'T01', 'T01', CURRENT_DATE + INTERVAL 1 DAY, '1', '08:00', '7', '9001', '9005', '9002',"
            "  '9004', '02', 'AG-78', 'VENDIDA', '56', 'SSP', NULL);"
            "INSERT INTO MSGPA50Complemento (MSGPA50_Id, Pessoa_Id, PassageiroDataNascimento) VALUES (5001, 7001, '1990-04-05');",
            "MyOrb");
    const auto reserva = [&](const char* sentido, const char* poltrona) {
        return Abrir(horarios.VerificarPoltronaMarcada("9001", "9005", "9002", "9004", "T01", sentido, "02", poltrona, Amanha8h()));
    };
    auto cds = reserva("Ida", "7");
    std::vector<std::string> campos;
    for (int i = 0; i < cds->FieldCount(); ++i) campos.push_back(cds->Fields(i).FieldName());
    // Comparing the vectors checks the order of the columns as well as their names.
    EXPECT_EQ(campos, (std::vector<std::string>{"CodAgExt", "Pessoa_CPF", "Pessoa_Email", "Pessoa_Id", "NomePass", "NumDoc",
                                                "OrgExp", "Fone", "PassageiroDataNascimento"}));
    ASSERT_EQ(cds->RecordCount(), 1); // the sold ticket of the seat is no reservation
    EXPECT_EQ(cds->FieldByName("CodAgExt").AsString(), "AG-77");
    EXPECT_EQ(cds->FieldByName("Pessoa_CPF").AsString(), "123.456.789-09");
    EXPECT_EQ(cds->FieldByName("Pessoa_Email").AsString(), "rosa@exemplo.com");
    EXPECT_EQ(cds->FieldByName("NomePass").AsString(), "ROSA DIAS");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", cds->FieldByName("PassageiroDataNascimento").AsDateTime()), "1990-04-05");
    // Direction "Ida" exactly is outbound; a seat given as another text finds nothing.
    EXPECT_EQ(reserva("ida", "7")->RecordCount(), 0);
    // The seat is matched as text: "07" is not the stored '7', though the numbers are equal.
    EXPECT_EQ(reserva("Ida", "07")->RecordCount(), 0);
    // SetUp clears only the locks, so these rows would otherwise remain on tomorrow's trip for the
    // tests that follow.
    ExecRaw("DELETE FROM MSGPA50 WHERE Id IN (5001, 5002); DELETE FROM MSGPA50Complemento WHERE MSGPA50_Id = 5001;", "MyOrb");
}
