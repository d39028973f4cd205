// The read-only methods: boarding through the emission link, the substitution look-ups, the chain
// value, and the three summaries with their shared selection and the client's structured condition.
#include "tests/db/passagem/PassagemFixture.h"

#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"

namespace passagemtest {
namespace {

using ConsultasDb = PassagemDb;

// A ticket of line 1001 in three days (trip 131 at 08:00 unless told).
std::string Bilhete(int id, const std::string& tipo, const std::string& emb, const std::string& des,
                    const std::string& extra = "'08:00', '08:00', 'N', CURRENT_DATE + INTERVAL 3 DAY, 172.77, 'X'")
{
    // Builds one parenthesised VALUES row whose order must match kColunas: thirteen fixed values,
    // then `extra` for the last six (HorInic, HorPart, SitBilh, Viagem, Tarifa, NomePass). A
    // caller that overrides `extra` has to give all six, already quoted as SQL. The id doubles as
    // the ticket number, which keeps the rows' identities distinct.
    return "(" + std::to_string(id) + ", '00001', '00001', '        BP', '    1', '" + std::to_string(id) +
           "', CURRENT_DATE + INTERVAL 3 DAY, '1001', '1', '" + tipo + "', '" + emb + "', '" + des + "', '07', " + extra + ")";
}

// The column list for the rows from Bilhete. Adding or moving a column here needs the same change
// in Bilhete and in each `extra` text passed to it.
const char* const kColunas =
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, CodLin, Sentido, TipoBilh, CodEmb,"
    " Desemb, Poltrona, HorInic, HorPart, SitBilh, Viagem, Tarifa, NomePass) VALUES ";

// Eight tickets, most of them differing from the first in one respect, so that each summary's
// counts show which rule let a ticket in or left it out.
void Viagens()
{
    // 9910101 is the plain case. 9910102 alights early, 9910103 is type 06 from the middle stop,
    // 9910104 type 14, 9910105 type 11 with fare 0 and the only passenger ANA. 9910106 leaves at
    // 22:00, 9910107 has status C and 9910108 has no Viagem date; the last two appear in none of
    // the expected counts.
    ExecRaw(std::string(kColunas) + Bilhete(9910101, "01", "0002", "0005") + "," +
            Bilhete(9910102, "01", "0002", "0003") + "," + Bilhete(9910103, "06", "0003", "0005") + "," +
            Bilhete(9910104, "14", "0002", "0005") + "," +
            Bilhete(9910105, "11", "0002", "0005", "'08:00', '08:00', 'N', CURRENT_DATE + INTERVAL 3 DAY, 0, 'ANA'") + "," +
            Bilhete(9910106, "01", "0002", "0005", "'22:00', '22:00', 'N', CURRENT_DATE + INTERVAL 3 DAY, 90, 'X'") + "," +
            Bilhete(9910107, "01", "0002", "0005", "'08:00', '08:00', 'C', CURRENT_DATE + INTERVAL 3 DAY, 90, 'X'") + "," +
            Bilhete(9910108, "01", "0002", "0005", "'08:00', '08:00', 'N', NULL, 90, 'X'"));
}

// The same day as CURRENT_DATE + INTERVAL 3 DAY in Bilhete. The summaries are asked from Dia3 to
// Dia3, so the period is that single day.
rtl::TDateTime Dia3() { return rtl::IncDay(rtl::Date(), 3); }

// Rows of a packet as "a|b|c" over the named columns ("NULL" for a NULL field).
std::vector<std::string> Linhas(const rtl::Variant& pacote, const std::vector<std::string>& colunas)
{
    // Reads the packet as a client would, row by row in the packet's own order. Nothing is sorted
    // here, so the expected lists also fix the order of the rows.
    korvane::test::PacoteAberto p(pacote);
    std::vector<std::string> out;
    for (int i = 0; i < p.Linhas(); ++i) {
        p.Linha(i);
        std::string s;
        // NULL is tested before the value is read as text; otherwise a NULL field could not be
        // told from an empty one.
        for (const auto& c : colunas) s += (s.empty() ? "" : "|") + (p.Nulo(c) ? std::string("NULL") : p[c].AsString());
        out.push_back(s);
    }
    return out;
}

// At 08:00, 0002 to 0003 holds only 9910102, and 0002 to 0005 holds 9910101, 9910104 and 9910105,
// hence 1 and 3. The type 06 ticket would be the only one from 0003 to 0005, and no such row is
// expected.
TEST_F(ConsultasDb, ItineraryCountsListATicketsPerStopPair)
{
    Viagens();
    const auto r = modulo.ResumoPassagensItinerario("1001", "Ida", "", "08:00", Dia3(), Dia3());
    // The period is built with the same formatter and date as the call, so the expected text
    // follows whatever day the test runs on.
    const std::string periodo = rtl::FormatDateTime("dd/mm/yyyy", Dia3()) + " até " + rtl::FormatDateTime("dd/mm/yyyy", Dia3());
    EXPECT_EQ(Linhas(r, {"SeccEmbarque", "SeccDesembarque", "KmPercurso", "QtdPassagem", "Sentido", "Periodo"}),
              (std::vector<std::string>{"0002 - Rodoviária do Tietê|0003 - Rodoviária de Campinas|95|1|Ida|" + periodo,
                                        "0002 - Rodoviária do Tietê|0005 - Rodoviária de Belo Horizonte|585|3|Ida|" + periodo}));
    korvane::test::PacoteAberto p(r);
    EXPECT_EQ(p["Linha_Descricao"].AsString(), "1001 - Rodoviária do Tietê x Rodoviária de Belo Horizonte");
    // Without a time every departure counts.
    EXPECT_EQ(Linhas(modulo.ResumoPassagensItinerario("1001", "Ida", "", "", Dia3(), Dia3()), {"QtdPassagem"}),
              (std::vector<std::string>{"1", "4"}));
    // The return direction has no ticket.
    EXPECT_TRUE(Linhas(modulo.ResumoPassagensItinerario("1001", "Volta", "", "", Dia3(), Dia3()), {"QtdPassagem"}).empty());
}

// At 08:00 the two Normal tickets are 9910101 and 9910102, type 11 gives the elderly gratuity and
// type 14 has no name of its own. The type 06 ticket adds no row, and the 22:00 one would have
// made Normal 3.
TEST_F(ConsultasDb, KindsCountTheProductsTicketsWithType14Unknown)
{
    Viagens();
    EXPECT_EQ(Linhas(modulo.ResumoPassagensTipo("1001", "Ida", "", "08:00", Dia3(), Dia3()), {"TipoPassagem", "QtdPassagem"}),
              (std::vector<std::string>{"Desconhecido|1", "Idoso gratuita|1", "Normal|2"}));
}

// Here type 06 does count, but only where the passenger boards: 9910103 adds a boarding at 0003
// and no alighting at 0005.
TEST_F(ConsultasDb, LegsCountType06AsBoardingOnlyAndNameTheTripOnlyForATime)
{
    Viagens();
    // This summary has one row per stop of the line, including stops where nobody boards or
    // alights, which is why eight rows come back for tickets that touch only three stops.
    const auto comHora = Linhas(modulo.ResumoPassagensTrecho("1001", "Ida", "", "08:00", Dia3(), Dia3()),
                                {"Secc_Codigo", "Secc_KmPercurso", "QtdEmbarque", "QtdDesembarque", "Viagem_id", "Tempo"});
    // Fatal on purpose: the checks below index up to row 7 and must not run on a shorter list.
    ASSERT_EQ(comHora.size(), 8u);
    // Boardings at 0002 are 9910101, 9910102, 9910104 and 9910105. At 0003, 9910103 boards and
    // 9910102 alights. At 0005, 9910101, 9910104 and 9910105 alight, giving 3 rather than 4
    // because 9910103 is type 06.
    EXPECT_EQ(comHora[0], "0002|0|4|0|131|0");
    EXPECT_EQ(comHora[1], "0003|95|1|1|131|90");
    EXPECT_EQ(comHora[7], "0005|585|0|3|131|540");
    const auto semHora = Linhas(modulo.ResumoPassagensTrecho("1001", "Ida", "", "", Dia3(), Dia3()),
                                {"Secc_Codigo", "QtdEmbarque", "Viagem_id", "Plataforma", "Tempo"});
    // Without a time the 22:00 ticket joins in, so boardings at 0002 go from 4 to 5. The counts
    // may then span several departures, and the trip, platform and travel time are NULL.
    EXPECT_EQ(semHora[0], "0002|5|NULL|NULL|NULL");
}

// An accepted condition narrows the selection; a refused one raises an error that repeats the text
// as the client sent it.
TEST_F(ConsultasDb, ClientConditionIsReadOnTicketColumnsWithBoundValues)
{
    Viagens();
    // Only 9910105 carries the name ANA, so the pair 0002 to 0005 falls from 4 tickets to 1 and
    // the other pair disappears.
    EXPECT_EQ(Linhas(modulo.ResumoPassagensItinerario("1001", "Ida", "Passagem.NomePass = 'ANA'", "", Dia3(), Dia3()),
                     {"QtdPassagem"}),
              (std::vector<std::string>{"1"}));
    // The refused forms are a bracket that would close the surrounding condition, a column of
    // another table, a column without the Passagem prefix, a sub-select, a column name outside the
    // accepted ones and a second statement after a semicolon.
    for (const std::string filtro : {"1=1) OR (1=1", "Seccionamento.Nome = 'x'", "NomePass = 'ANA'",
                                     "Passagem.Id IN (SELECT IdUser FROM Usuarios)", "Passagem.Senha = 1",
                                     "Passagem.NomePass = 'A'; DELETE FROM Usuarios"}) {
        // The three summaries share one signature, so a pointer to member can run each filter
        // through all of them: six filters by three methods. A summary whose parameters change no
        // longer fits this list and stops the test from compiling.
        for (auto resumo : {&TSMPassagem::ResumoPassagensItinerario, &TSMPassagem::ResumoPassagensTipo,
                            &TSMPassagem::ResumoPassagensTrecho})
            EXPECT_EQ(Mensagem([&] { (modulo.*resumo)("1001", "Ida", filtro, "", Dia3(), Dia3()); }),
                      "Filtro não aceito: " + filtro);
    }
}

// Voucher 9910201 (seat 07) boarded at 0002, with BPe 9910202 issued from it; 9910203 boarded with
// seat 00; 9910204 neither; 9910205 and 9910206 linked to each other both ways.
void Embarques()
{
    // Seat 00 on 9910203 is what sets it apart from 9910201: both get a boarding row below, yet
    // only the one with a numbered seat is expected to count as boarded.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Poltrona) VALUES"
            " (9910201, '00001', '00001', 'VOUCHER', '1', '0000000201', '07'),"
            " (9910202, '00001', '00001', 'BPE', '1', '0000000202', '07'),"
            " (9910203, '00001', '00001', 'BP', '1', '0000000203', '00'),"
            " (9910204, '00001', '00001', 'BP', '1', '0000000204', '09'),"
            " (9910205, '00001', '00001', 'BP', '1', '0000000205', '10'),"
            " (9910206, '00001', '00001', 'BP', '1', '0000000206', '11')");
    // Each link runs from the principal ticket to the one issued from it, with type 10. The last
    // two rows point at each other, so a search that follows links without remembering where it
    // has been would not end.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9910201, 9910201, 9910202, 10), (9910205, 9910205, 9910206, 10), (9910206, 9910206, 9910205, 10)");
    ExecRaw("INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id) VALUES (9910201, 2, 111)");
    ExecRaw("INSERT INTO EmbarqueItem (Id, Embarque_Id, MSGPA50_Id, DataHoraEmbarque) VALUES"
            " (9910201, 9910201, 9910201, '2026-03-04 07:45:00'), (9910203, 9910201, 9910203, '2026-03-04 07:50:00')");
}

// Asking about the voucher or about the BP-e issued from it has to give the same answer, although
// the boarding row names only the voucher.
TEST_F(ConsultasDb, BoardingFollowsTheEmissionLinkAndStopsOnACycle)
{
    Embarques();
    // The message has two parts, the BP-e already issued and then the boarding. The moment goes
    // through DateTimeToStr, so the expected text follows the format settings in force.
    const std::string mensagem = "BP-e já emitido para este VOUCHER\r\nBP-e 00001 / BPE / 1 / 0000000202\r\n\r\n"
                                 "Embarque já realizado!\r\nAgência: 0002 - Rodoviária do Tietê\r\n"
                                 "Data e hora do embarque: " +
                                 rtl::DateTimeToStr(rtl::EncodeDateTime(2026, 3, 4, 7, 45, 0, 0));
    for (int id : {9910201, 9910202}) {
        // Fresh outputs for each id, so that a value left by the previous ticket cannot satisfy
        // the checks.
        rpc::Out<std::string> msg, emp, mod, ser, bil;
        EXPECT_TRUE(modulo.EmbarqueRealizado(id, msg, emp, mod, ser, bil)) << id;
        EXPECT_EQ(*msg, mensagem);
        // The identity returned is that of the BP-e, 0000000202, even when the question was about
        // voucher 9910201.
        EXPECT_EQ(*emp + "/" + *mod + "/" + *ser + "/" + *bil, "00001/BPE/1/0000000202");
    }
    // Three ways to be not boarded: 9910203 has a boarding row but seat 00, 9910204 has no
    // boarding row, and 9910205 sits in the link cycle with no boarding anywhere in it. In each
    // case the message stays empty.
    for (int id : {9910203, 9910204, 9910205}) {
        rpc::Out<std::string> msg, emp, mod, ser, bil;
        EXPECT_FALSE(modulo.EmbarqueRealizado(id, msg, emp, mod, ser, bil)) << id;
        EXPECT_EQ(*msg, "") << id;
    }
}

TEST_F(ConsultasDb, OriginalOfAChainStopsAtATicketAlreadySeen)
{
    // 9910223 replaced 9910222, which replaced 9910221; 9910231 and 9910232 replaced each other.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9910221, 9910221, 9910222, 3), (9910222, 9910222, 9910223, 3),"
            " (9910231, 9910231, 9910232, 3), (9910232, 9910232, 9910231, 3)");
    // The function steps from the linked ticket to its principal: 9910223 leads to 9910222 and
    // then to 9910221, which nothing precedes.
    EXPECT_EQ(ScalarRaw("SELECT Func_PassagemOriginal(9910223)"), "9910221");
    // In the cycle, 9910232 leads to 9910231, whose principal is 9910232 again. That one was
    // already seen, so the walk ends at 9910231; starting from the other side gives the mirrored
    // answer.
    EXPECT_EQ(ScalarRaw("SELECT Func_PassagemOriginal(9910232)"), "9910231");
    EXPECT_EQ(ScalarRaw("SELECT Func_PassagemOriginal(9910231)"), "9910232");
}

TEST_F(ConsultasDb, ChainValueComesFromTheFirstTicketsVoucher)
{
    // The first ticket's Balsa is NULL on purpose: it has to count as 0, since a plain SQL sum
    // with a NULL term would make the whole value NULL. 9910242 replaces this ticket and has a
    // fare of 120, which must not appear in the result.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa)"
            " VALUES (9910241, '00001', '00001', 'BP', '1', '0000000241', 100, 5.25, 1.10, 2, NULL),"
            " (9910242, '00001', '00001', 'BP', '1', '0000000242', 120, 0, 0, 0, 0),"
            " (9910243, '00001', '00001', 'BP', '1', '0000000243', 80, 0, 0, 0, 0)");
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9910241, 9910241, 9910242, 3)");
    // The requisition and contract numbers differ in both rows, so a mix-up between the two
    // outputs or between the two tickets shows. 9910242 gets no row: its answer has to come from
    // the first ticket.
    ExecRaw("INSERT INTO PassagemTemp (Id, A50cEmpresa, A50cModelo, A50cSerie, A50cBilhete, Requisicao_Id, Contrato_Id)"
            " VALUES (9910241, '00001', 'BP', '1', '0000000241', 77, 88), (9910243, '00001', 'BP', '1', '0000000243', 5, 6)");
    ExecRaw("INSERT INTO MyOrb.MSGPA50Complemento (Id, MSGPA50_Id, IntermediacaoValor) VALUES (9910241, 9910241, 2.50)");
    // These three rows tie the first ticket to the voucher: the ALP, its passage and the ticket
    // issued for that passage. 9910243 has none of them.
    ExecRaw("INSERT INTO ALP (Id) VALUES (9910241)");
    ExecRaw("INSERT INTO ALPPassagem (Id, ALP_Id) VALUES (9910241, 9910241)");
    ExecRaw("INSERT INTO ALPPassagemEmitida (Id, MSGPA50_Id, ALPPassagem_Id) VALUES (9910241, 9910241, 9910241)");
    rpc::Out<std::int32_t> alp, contrato, requisicao;
    // 100 fare + 5.25 boarding fee + 1.10 insurance + 2 toll + 2.50 intermediation = 110.85, all
    // taken from 9910241 although the call names 9910242.
    EXPECT_EQ(modulo.TotalPassagemPrincipal(9910242, alp, contrato, requisicao), rtl::Currency(110.85));
    EXPECT_EQ(*alp, 9910241);
    EXPECT_EQ(*contrato, 88);
    EXPECT_EQ(*requisicao, 77);
    // Not from a voucher: 0, with the requisition and contract still given.
    EXPECT_EQ(modulo.TotalPassagemPrincipal(9910243, alp, contrato, requisicao), rtl::Currency());
    // The outputs still held the values of the previous call, so a 0 here shows that the method
    // writes the voucher id even when there is none.
    EXPECT_EQ(*alp, 0);
    EXPECT_EQ(*contrato, 6);
    EXPECT_EQ(*requisicao, 5);
}

TEST_F(ConsultasDb, SubstitutionLookUps)
{
    // The fixture's SetUp empties this table completely, so the second look-up can rely on finding
    // nothing.
    ExecRaw("INSERT INTO AutorizacaoSubstituicao (Id, Passagem_Id) VALUES (9910251, 9910251)");
    EXPECT_TRUE(modulo.ExisteAutorizacaoParaSubstituicao(9910251));
    EXPECT_FALSE(modulo.ExisteAutorizacaoParaSubstituicao(9910252));

    // Opposite flags for fine and difference, so that swapping the two outputs would fail the
    // checks.
    ExecRaw("INSERT INTO SubstituicaoIsencao (Id, eMulta, eDiferenca) VALUES (9910251, 1, 0)");
    rpc::Out<bool> multa, diferenca;
    EXPECT_TRUE(modulo.ExisteIsencaoSubstituicao(9910251, multa, diferenca));
    EXPECT_TRUE(*multa);
    EXPECT_FALSE(*diferenca);
    EXPECT_FALSE(modulo.ExisteIsencaoSubstituicao(9910252, multa, diferenca));

    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete) VALUES"
            " (9910261, '00001', 'BP', '1', '261'), (9910262, '00001', 'BP', '1', '262')");
    // Both tickets belong to the same leg-by-leg sale 9910260, which is what makes them a group.
    ExecRaw("INSERT INTO VendaTrechoItem (Id, VendaTrecho_Id, Passagem_Id) VALUES (9910261, 9910260, 9910261),"
            " (9910262, 9910260, 9910262)");
    rpc::Out<bool> trecho;
    // Asked about one ticket, the method lists all tickets of its sale, the asked one included.
    EXPECT_EQ(Linhas(modulo.ExisteTrechoaTrecho(9910262, trecho), {"id", "bilhete", "VendaTrecho_Id"}),
              (std::vector<std::string>{"9910261|261|9910260", "9910262|262|9910260"}));
    EXPECT_TRUE(*trecho);
    // `trecho` is still true from the call above, so this also checks that the method sets it to
    // false for a ticket with no sale item.
    modulo.ExisteTrechoaTrecho(9910263, trecho);
    EXPECT_FALSE(*trecho);
}

} // namespace
} // namespace passagemtest
