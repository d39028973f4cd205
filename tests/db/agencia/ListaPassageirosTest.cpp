// The passenger list of a departing trip on a session: the seat cursor with its blank rows up to seat
// 44, the route-position filters, the remarks and the totals, in both generations.
#include "modules/agencia/AgenciaRelatorios.h"
#include "tests/db/agencia/PacoteTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Line 4001 from 0001 to 0003 (route 0001|0002|0003|), company 00001; trip 1 on 2030-04-01 at 07:00
// outbound with seat map 1 (seats 1 to 44). Each case loads its own confirmed tickets.
const std::string kDados = R"SQL(
DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM Linha;
DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM Horario;
DELETE FROM Viagem; DELETE FROM MapaPoltronaItem; DELETE FROM TipoBilhete; DELETE FROM Venda; DELETE FROM VendaItemBPe;
DELETE FROM ViagemMotivoTipo; DELETE FROM PrefixoLinha; DELETE FROM VeiculoPoderConcedente;
DELETE FROM Parametro WHERE Nome IN ('DataAberturaTARNELO', 'CodigoEmpresaTARNELO');
)SQL" + korvane::test::Cenario()
      .Agencia(1, "0001", "Alfa")
      .Agencia(2, "0002", "Beta")
      .Agencia(3, "0003", "Gama")
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (1, 'Viação Lista Ltda', 'Lista');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
)SQL" + korvane::test::Cenario()
      .Linha(1, "4001", 1).Com("SeccionamentoOrigem_Id", 1).Com("SeccionamentoDestino_Id", 3).Com("PoderConcedente_Id", 1)
      .Sql() + R"SQL(
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 1), (2, 2), (3, 3);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 100), (1, 3, 'Ida', 200);
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 1, "07:00", "Ida").Com("Seccionamento_Id_Referencia", 1)
      .Viagem(1, "2030-04-01").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
      .Sql() + R"SQL(
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna) SELECT 1, seq, seq, 1 FROM seq_1_to_44;
INSERT INTO VeiculoPoderConcedente (Id, TipoVeiculo_Id, PoderConcedente_Id) VALUES (1, 1, 1);
INSERT INTO PrefixoLinha (Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT) VALUES
  (1, 1, '40-01', NULL), (1, 1, '40-02', '12-4001');
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (1, '01', 'Normal'), (6, '06', 'Deficiente'), (8, '08', 'Criança');
INSERT INTO ViagemMotivoTipo (Id, Codigo, Descricao) VALUES (3, 'ACOMP', 'Acompanhante');
INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES (1, 1, 1), (2, 1, 0);
INSERT INTO Parametro (Nome, Valor) VALUES ('DataAberturaTARNELO', '01/01/2000'), ('CodigoEmpresaTARNELO', '99999');
)SQL";

// A confirmed ticket of trip 1: seat, boarding, alighting, type, name, phone, trip reason.
std::string Bilhete(int id, const char* poltrona, const char* emb, const char* des, const char* tipo = "01",
                    const char* nome = "P", const char* fone = "", const char* motivo = "NULL")
{
    // A null seat is written as the bare word NULL, while a given seat is quoted, so a ticket
    // without a seat can be loaded next to seated ones.
    const std::string p = poltrona ? std::string("'") + poltrona + "'" : "NULL";
    // Boarding and alighting each fill two columns: emb goes to CodOrig and CodEmb, des to CodDes
    // and Desemb. Fare 100 and insurance 2.5 are fixed, which gives 102,50 per ticket in the
    // totals. motivo goes in unquoted so that both NULL and an id such as 3 work; the other texts
    // are quoted as given and must hold no apostrophe. The sale item ties the ticket to sale 1,
    // the confirmed one, and the closing semicolon lets calls be joined with +.
    return "INSERT INTO MyOrb.MSGPA50 (Id, Empresa, Modelo, Serie, Bilhete, CodLin, Linha, Saida, Viagem, Sentido, HorInic,"
           " HorPart, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp,"
           " Tarifa, Seguro, Fone, MotViag) VALUES (" +
           std::to_string(id) + ", '00001', 'BPE', '1', '" + std::to_string(1000 + id) +
           "', '4001', '4001', '2030-04-01', '2030-04-01', '1', '07:00', '07:00', " + p + ", '" + emb + "', '" + des +
           "', '" + emb + "', '" + des + "', '0001', '" + tipo + "', 'N', '" + nome + "', 'RG" + std::to_string(id) +
           "', 'SSP', 100, 2.5, '" + fone + "', " + motivo + "); INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (1, " +
           std::to_string(id) + ");";
}

// The trip, route and seat map are loaded once for the suite, and the tests change only the
// tickets and their sale items. A test that altered anything else would have to put it back,
// because nothing reloads kDados between tests.
class ListaPassageiros : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kDados); }
    // Both ticket tables are emptied first, so every call starts from nothing and ids can begin at
    // 1 again. An empty text therefore leaves the trip without tickets.
    void Bilhetes(const std::string& sql) { ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM VendaItemBPe;" + sql); }

    // Calls the newer generation for trip 1 with everything fixed except the agency and the three
    // switches that the tests vary.
    static rtl::Variant Nova(const char* agencia = "0001", bool somenteNoOnibus = false, bool imprimeTarifa = false,
                             bool imprimeTelefone = false)
    {
        // The switches are passed by position among other booleans, so a swapped pair would still
        // compile. The driver's code and name are both given; the Motorista column is later
        // expected to show the code, MOT.
        return agencia::RelatorioListaPassageirosNew(agencia, "07:00", rtl::EncodeDate(2030, 4, 1), "4001", 1, "M1", "C1",
                                                     "MOT", "Motorista", false, somenteNoOnibus, true, true, false,
                                                     imprimeTarifa, imprimeTelefone, true, false, false, 1);
    }
    // The older generation takes a shorter argument list, so its call is kept apart. It asks for
    // the same trip and agency as Nova() with its defaults, which lets both be held to one
    // expected list.
    static rtl::Variant Anterior()
    {
        return agencia::RelatorioListaPassageiros("0001", "07:00", rtl::EncodeDate(2030, 4, 1), "4001", 1, "M1", "C1",
                                                  "MOT", "Motorista", false, false, true, true, false, false, false, 1);
    }
    // The framework builds a new fixture object for each test, so the session is opened before the
    // test body and closed after it.
    SessaoDeTeste sessao;
};

// The seats of the rows, each marked "*" when it carries a ticket.
Rows Poltronas(const rtl::Variant& pacote)
{
    Rows out;
    // Two columns are asked for, so each text has one separator between seat and ticket number.
    for (const auto& l : Linhas(pacote, {"Poltrona", "Bilhete"})) {
        const auto barra = l.find('|');
        // Seat 03 with ticket 1001 reads "03|1001" and becomes "03*"; a free seat reads "04|-" and
        // stays "04". The length is checked first, so an empty ticket text also counts as free and
        // nothing past the end is read.
        out.push_back(l.substr(0, barra) + (l.size() > barra + 1 && l[barra + 1] != '-' ? "*" : ""));
    }
    return out;
}

// Unmarked seats from de to ate, both included, padded to two digits: Sequencia(8, 10) gives 08,
// 09, 10.
Rows Sequencia(int de, int ate)
{
    Rows out;
    for (int i = de; i <= ate; ++i) out.push_back((i < 10 ? "0" : "") + std::to_string(i));
    return out;
}

// Lets an expected list be written as runs of free seats around marked ones. The left side is
// taken by value, so appending to it leaves the caller's list as it was.
Rows operator+(Rows a, const Rows& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Free seats are listed before, between and after the sold ones, and every sold ticket keeps its
// own row.
TEST_F(ListaPassageiros, SeatCursorFillsFreeSeatsUpTo44)
{
    struct Caso {
        const char* nome;
        std::string bilhetes;
        Rows esperado;
    };
    // With seats 3 and 5 sold, blanks fill 01, 02 and 04, then 06 to 44. A seat sold twice gives
    // two rows and no extra blank. Tickets without a seat come first as 00, and when there are no
    // others no blank seats follow at all. Seat 46 shows that gaps are filled beyond 44 too: 45
    // appears as a blank, and the list then ends at 46 because the closing fill has nothing left
    // to add.
    const Caso casos[] = {
        {"seats 3 and 5", Bilhete(1, "03", "0001", "0003") + Bilhete(2, "05", "0001", "0003"),
         Rows{"01", "02", "03*", "04", "05*"} + Sequencia(6, 44)},
        {"seat 07 twice", Bilhete(1, "07", "0001", "0003", "01", "A") + Bilhete(2, "07", "0001", "0003", "01", "B"),
         Sequencia(1, 6) + Rows{"07*", "07*"} + Sequencia(8, 44)},
        {"only seatless tickets", Bilhete(1, nullptr, "0001", "0003") + Bilhete(2, nullptr, "0001", "0003"),
         Rows{"00*", "00*"}},
        {"seatless first, then seat 2", Bilhete(1, nullptr, "0001", "0003") + Bilhete(2, "02", "0001", "0003"),
         Rows{"00*", "01", "02*"} + Sequencia(3, 44)},
        {"a seat above 44", Bilhete(1, "43", "0001", "0003") + Bilhete(2, "46", "0001", "0003"),
         Sequencia(1, 42) + Rows{"43*", "44", "45", "46*"}},
    };
    for (const auto& c : casos) {
        Bilhetes(c.bilhetes);
        EXPECT_EQ(Poltronas(Nova()), c.esperado) << c.nome;
    }
    // The older generation walks the same cursor.
    Bilhetes(casos[0].bilhetes);
    EXPECT_EQ(Poltronas(Anterior()), casos[0].esperado);
}

// A passenger is on the bus at 0002 when the boarding position is at or before it and the
// alighting position is after it. Ticket 2 runs from position 1 to 3 and ticket 3 from 2 to 3, so
// both stay; ticket 1 ends at 2 and ticket 4 starts at 3, so both drop out.
TEST_F(ListaPassageiros, OnTheBusAtAnIntermediateAgency)
{
    // At 0002: alighted there (1), on board through it (2), boards there (3), boards after it (4).
    Bilhetes(Bilhete(1, "01", "0001", "0002", "01", "Desceu") + Bilhete(2, "02", "0001", "0003", "01", "Segue") +
             Bilhete(3, "03", "0002", "0003", "01", "Embarca") + Bilhete(4, "04", "0003", "0003", "01", "Depois"));
    Rows passageiros;
    // Blank seats are still listed with the filter on. Their passenger is NULL and reads "-", so
    // they are skipped to leave just the names.
    for (const auto& l : Linhas(Nova("0002", true), {"Passageiro"}))
        if (l != "-") passageiros.push_back(l);
    EXPECT_EQ(passageiros, (Rows{"Segue", "Embarca"}));
}

// Four seated tickets and one without a seat cover the remarks; all five count in the total.
TEST_F(ListaPassageiros, RemarksTotalsAndHeader)
{
    // Types 06 and 08 are the disabled and child tickets, and trip reason 3 is the companion
    // reason. Only ticket 2 has a phone, so the effect of printing phones shows against ticket 1.
    Bilhetes(Bilhete(1, "01", "0001", "0003", "06") + Bilhete(2, "02", "0001", "0003", "06", "P", "9999-0000") +
             Bilhete(3, "03", "0001", "0003", "06", "P", "", "3") + Bilhete(4, "04", "0001", "0003", "08", "Zé") +
             Bilhete(5, nullptr, "0001", "0003", "01", "Sem"));
    const Rows obs = Linhas(Nova("0001", false, false, true), {"Poltrona", "Passageiro", "Obs"});
    // With phones printed, a disabled passenger who has one gets the number and the short "Def.",
    // while one without keeps the full remark. The child's note is added to the name, so the last
    // "|" is followed by a remark that is empty text and not NULL.
    EXPECT_EQ(Rows(obs.begin(), obs.begin() + 5),
              (Rows{"00|Sem|Não embarcou", "01|P|Passe deficiente", "02|P|9999-0000 Def.", "03|P|Acompanhante do Def.",
                    "04|Zé / CRIANÇA LEI 2521|"}));

    // With fares printed, the remark column holds the ticket's fare plus insurance, 100 + 2,5 =
    // 102,50.
    const Rows total = Linhas(Nova("0001", false, true), {"Poltrona", "Obs", "Total", "Prefixo", "Motorista"});
    // The total is 5 x 102,50 = 512,50. The first prefix row has no PrefixoANTT and shows its own
    // 40-01; the second shows 12-4001 in place of 40-02.
    EXPECT_EQ(total.front(), "00|      102,50|      512,50|40-01,12-4001|MOT");
    // The last row is the free seat 44: it has no fare or prefix but still carries the total and
    // the driver.
    EXPECT_EQ(total.back(), "44|-|      512,50|-|MOT");
    // Index 2 is seat 02, since the row without a seat comes first. An inner row has its own fare
    // and a NULL total.
    EXPECT_EQ(total[2], "02|      102,50|-|40-01,12-4001|MOT");
}

// When no ticket is left the call fails with a message; it does not return 44 blank seats.
TEST_F(ListaPassageiros, NoTicketOrEveryTicketFilteredOut)
{
    Bilhetes("");
    EXPECT_EQ(ErrorMessage([] { Nova(); }), "A consulta não retornou dados.");
    // The only ticket boards at 0003, after the agency asked for, so the on-board filter removes
    // it although the trip has a confirmed sale.
    Bilhetes(Bilhete(1, "01", "0003", "0003"));
    EXPECT_EQ(ErrorMessage([] { Nova("0002", true); }), "A consulta não retornou dados.");
    // An unconfirmed sale is not listed.
    Bilhetes(Bilhete(1, "01", "0001", "0003") + "UPDATE VendaItemBPe SET Venda_Id = 2;");
    // Sale 2 is seeded with Confirmada 0. The next call to Bilhetes clears the moved sale item.
    EXPECT_EQ(ErrorMessage([] { Nova(); }), "A consulta não retornou dados.");
}

} // namespace
