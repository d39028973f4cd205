// The boarding session's confirmation and the agency's boarding flag on the small world of
// EmbarqueFixture.h: items, seats and cash-back of confirmed rows, "already boarded" through the
// emission principal, the seat check, the holder check, the session closed once in its agency's time,
// the undoing along the ticket's links with its insurance voucher, many sessions at once, and bad input.
#include "tests/db/embarqueconfirmacao/EmbarqueFixture.h"

#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Mensagem.h"

#include <gtest/gtest.h>

namespace embarqueconfirmacao {
namespace {

using korvane::test::Mensagem;
using V = std::vector<std::string>;

const std::string kPrefixo = "Erro ao realizar a confirmação de embarque!\r";

std::string Fechamento(std::int32_t embarque = kEmbarque)
{
    return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(DataHoraFechamento, '-'), IFNULL(UsuarioFechamento_Id, '-'))"
                     " FROM Embarque WHERE Id = " + std::to_string(embarque));
}

TEST_F(EmbarqueConfirmacao, AConfirmedRowBoardsGivesAFreeSeatAndReleasesTheCashback)
{
    struct Caso {
        std::int32_t passagem;
        const char* poltrona;
        const char* estado;  // seat|items|situation afterwards
        std::size_t linhas;  // history lines
    };
    const Caso casos[] = {
        {9820001, "07", "07|1|N", 1}, // seatless: takes the seat
        {9820003, "-", "07|1|N", 1},  // its lap child, boarded with it on the same seat
        {9820002, "09", "05|1|N", 1}, // seated: keeps its seat, the history names the seat sent
        {9820007, "", "-|0|N", 0},    // no seat sent: the row is skipped
    };
    for (const Caso& c : casos)
        if (std::string(c.poltrona) != "-") Confirmar({{c.passagem, true, c.poltrona}});
    for (const Caso& c : casos) {
        EXPECT_EQ(Estado(c.passagem), c.estado) << c.passagem;
        EXPECT_EQ(Historico(c.passagem).size(), c.linhas) << c.passagem;
    }
    EXPECT_EQ(Historico(9820001), V{LinhaPoltrona(true, "07")});
    EXPECT_EQ(Historico(9820002), V{LinhaPoltrona(true, "09")});
    EXPECT_EQ(Cashback(9820007), "0");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Embarque_Id, Usuario_Id) FROM EmbarqueItem WHERE MSGPA50_Id = 9820003"),
              "9820001|9820001");

    // An undone row without seat is skipped too.
    Confirmar({{9820001, false, ""}});
    EXPECT_EQ(Estado(9820001), "07|1|N");

    Confirmar({{9820007, true, "08", "BPE", kOutroAgente}});
    EXPECT_EQ(Cashback(9820007), "1");
    EXPECT_EQ(ScalarRaw("SELECT Usuario_Id FROM EmbarqueItem WHERE MSGPA50_Id = 9820007"), "9820002");
}

TEST_F(EmbarqueConfirmacao, ATicketAlreadyBoardedGetsNoSecondItemButItsChildrenDo)
{
    // The voucher 9820004, from which the e-ticket 9820005 was issued, boarded in another session.
    ExecRaw("INSERT INTO EmbarqueItem (Embarque_Id, Usuario_Id, MSGPA50_Id) VALUES (9820002, 9820002, 9820004)");
    Confirmar({{9820005, true, "15"}});
    EXPECT_EQ(Estado(9820005), "15|0|N");
    EXPECT_EQ(Estado(9820004), "-|1|N");
    // It has no cash-back of its own: the voucher's is released.
    EXPECT_EQ(Cashback(9820004), "1");

    Confirmar({{9820001, true, "07"}});
    Confirmar({{9820001, true, "07"}});
    EXPECT_EQ(Estado(9820001), "07|1|N");
    EXPECT_EQ(Estado(9820003), "07|2|N");
    EXPECT_EQ(Historico(9820001), (V{LinhaPoltrona(true, "07"), LinhaPoltrona(true, "07")}));

    // Undone, the e-ticket's seat and its voucher's item go and the voucher's cash-back is blocked again.
    Confirmar({{9820005, false, "15"}});
    EXPECT_EQ(Estado(9820005), "-|0|N");
    EXPECT_EQ(Estado(9820004), "-|0|N");
    EXPECT_EQ(Cashback(9820004), "0");
    EXPECT_EQ(Historico(9820005), (V{LinhaPoltrona(true, "15"), LinhaPoltrona(false, "15")}));
}

TEST_F(EmbarqueConfirmacao, TheEmissionPrincipalsCashbackOnlyForAModelStartingWithBPE)
{
    const std::pair<const char*, const char*> casos[] = {
        {"BPE", "1"}, {"  BPE-X ", "1"}, {"bpe", "0"}, {"VOUCHER", "0"}, {"", "0"}};
    for (const auto& [modelo, ativo] : casos) {
        ExecRaw("UPDATE CarteiraDigitalItemCashback SET Ativo = 0 WHERE Passagem_Id = 9820004");
        Confirmar({{9820005, true, "15", modelo}});
        EXPECT_EQ(Cashback(9820004), ativo) << "'" << modelo << "'";
    }
}

TEST_F(EmbarqueConfirmacao, TheSeatCheckRefusesTheWholeCallButALapChildIsNotChecked)
{
    const std::string antes = Fechamento();
    EXPECT_EQ(Mensagem([&] { Confirmar({{9820007, true, "08"}, {9820001, true, "13"}}); }),
              kPrefixo + "Poltrona 13 ocupada.");
    // The first row is rolled back with the rest, the session stays open.
    EXPECT_EQ(Estado(9820007), "-|0|N");
    EXPECT_EQ(Cashback(9820007), "0");
    EXPECT_TRUE(Historico(9820007).empty());
    EXPECT_EQ(Estado(9820001), "-|0|N");
    EXPECT_EQ(Fechamento(), antes);

    // A ticket of type "08" takes the seat without a check.
    Confirmar({{9820003, true, "13"}});
    EXPECT_EQ(Estado(9820003), "13|1|N");
}

TEST_F(EmbarqueConfirmacao, OnlyTheHolderOfTheSessionConfirmsUntilTheSessionIsFinished)
{
    const std::string kExpirado =
        "Tempo expirado para ajuste de embarque! Registro indisponível.\r\n\r\nInicie novamente o processo.";
    struct Caso {
        const char* situacoes; // (Usuario_Id, Situacao) rows in order
        bool aceita;
    };
    const Caso casos[] = {
        {"", true},
        {"(9820001, 'Bloqueado')", true},
        {"(9820001, 'Bloqueado'), (9820002, 'Bloqueado')", false},
        {"(9820002, 'Pendente')", false},
        {"(9820002, 'Concluído'), (9820002, 'Bloqueado')", true},
        {"(9820001, 'Processado não embarque'), (9820002, 'Bloqueado')", true},
        {"(NULL, 'Pendente')", false},
    };
    for (const Caso& c : casos) {
        ExecRaw("DELETE FROM EmbarqueSituacao WHERE Embarque_Id = 9820001; DELETE FROM EmbarqueItem WHERE Embarque_Id = 9820001;"
                " UPDATE Embarque SET DataHoraFechamento = NULL, UsuarioFechamento_Id = NULL WHERE Id = 9820001");
        if (*c.situacoes)
            ExecRaw(std::string("INSERT INTO EmbarqueSituacao (Usuario_Id, Situacao, Embarque_Id) SELECT s.*, 9820001 FROM (VALUES ") +
                    c.situacoes + ") s");
        const std::string resposta = Mensagem([&] { Confirmar({{9820007, true, "08"}}); });
        EXPECT_EQ(resposta, c.aceita ? "(sem erro)" : kExpirado) << c.situacoes;
        EXPECT_EQ(Estado(9820007), c.aceita ? "08|1|N" : "-|0|N") << c.situacoes;
        EXPECT_EQ(Fechamento() == "-|-", !c.aceita) << c.situacoes;
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Poltrona = NULL WHERE Id = 9820007");
    }
}

TEST_F(EmbarqueConfirmacao, TheSessionIsClosedOnceInItsAgencysLocalTime)
{
    Confirmar({}); // nobody boarded: closed all the same
    const std::string fechado = Fechamento();
    EXPECT_EQ(fechado.substr(fechado.find('|')), "|9820001");
    // The agency's state is four hours behind UTC; so are the session's closing and its items' times.
    const char* const kAtraso = "SELECT TIMESTAMPDIFF(MINUTE, {C}, UTC_TIMESTAMP()) BETWEEN 239 AND 241 FROM {T}";
    auto atraso = [&](const std::string& coluna, const std::string& tabela) {
        std::string sql = kAtraso;
        sql.replace(sql.find("{C}"), 3, coluna);
        sql.replace(sql.find("{T}"), 3, tabela);
        return ScalarRaw(sql);
    };
    EXPECT_EQ(atraso("DataHoraFechamento", "Embarque WHERE Id = 9820001"), "1");

    // Another user confirms the closed session: the items are written, the closing stays as it was.
    Confirmar({{9820007, true, "08", "BPE", kOutroAgente}}, kEmbarque, kOutroAgente);
    EXPECT_EQ(Fechamento(), fechado);
    EXPECT_EQ(Estado(9820007), "08|1|N");
    EXPECT_EQ(atraso("DataHoraEmbarque", "EmbarqueItem WHERE MSGPA50_Id = 9820007"), "1");

    // A session that does not exist closes nothing; its items carry the database's own time.
    Confirmar({{9820001, true, "07"}}, 9829999);
    EXPECT_EQ(ScalarRaw("SELECT Embarque_Id FROM EmbarqueItem WHERE MSGPA50_Id = 9820001"), "9829999");
}

TEST_F(EmbarqueConfirmacao, UndoingClearsTheSeatsAlongTheLinksAndCancelsAnActiveInsuranceVoucher)
{
    Confirmar({{9820002, true, "05"}, {9820001, true, "07"}, {9820007, true, "08"}});
    ASSERT_EQ(Estado(9820003), "07|1|N");
    ASSERT_EQ(Cashback(9820007), "1");
    Confirmar({{9820002, false, "05"}, {9820001, false, "07"}, {9820007, false, "08"}});
    // Every seat goes, also the one the ticket had before boarding.
    for (std::int32_t p : {9820002, 9820001, 9820003, 9820007}) EXPECT_EQ(Estado(p), "-|0|N") << p;
    EXPECT_EQ(Cashback(9820007), "0");
    EXPECT_EQ(Historico(9820002), (V{LinhaPoltrona(true, "05"), LinhaPoltrona(false, "05")}));
    EXPECT_EQ(Historico(9820003), (V{LinhaPoltrona(true, "07"), LinhaPoltrona(false, "07")}));
    // The insurance voucher is cancelled with its insurance.
    EXPECT_EQ(Estado(9820006), "-|0|C");
    EXPECT_EQ(Historico(9820006),
              V{"Operação.....: Cancelamento de passagem ( Desmarcação ) \r\nData e hora..: <data>" + kRodape});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9820006"), "1");

    // Undone again: nothing had a seat, the insurance is cancelled already: no line, no second cancellation.
    Confirmar({{9820002, false, "05"}});
    EXPECT_EQ(Historico(9820002).size(), 2u);
    EXPECT_EQ(Historico(9820006).size(), 1u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9820006"), "1");
}

TEST_F(EmbarqueConfirmacao, AVoucherWhoseInsuranceWasCancelledBeforeIsLeftAlone)
{
    ExecRaw("INSERT INTO SeguroViagemPassagemCancelamento (SeguroViagemPassagem_Id) VALUES (9820006)");
    Confirmar({{9820002, false, "05"}});
    EXPECT_EQ(Estado(9820002), "-|0|N");
    EXPECT_EQ(Estado(9820006), "-|0|N");
    EXPECT_TRUE(Historico(9820006).empty());
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9820006"), "1");
}

TEST_F(EmbarqueConfirmacao, UndoingAnETicketClearsItsVoucherChain)
{
    // Voucher 9820004 with a lap child 9820008, itself issued as the e-ticket 9820009; all seated.
    ExecRaw(Passagem(9820008, "VOUCHER", "11", "08", "FABIO COLO") + Passagem(9820009, "BPE", "11", "08", "FABIO EMITIDO") +
            " UPDATE MyOrb.MSGPA50 SET Poltrona = '11' WHERE Id IN (9820004, 9820005);"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            "  (9820004, 9820008, 2), (9820008, 9820009, 10);"
            " INSERT INTO EmbarqueItem (Embarque_Id, Usuario_Id, MSGPA50_Id) VALUES (9820001, 1, 9820004), (9820001, 1, 9820009)");
    Confirmar({{9820005, false, "11"}});
    for (std::int32_t p : {9820005, 9820004, 9820008, 9820009}) EXPECT_EQ(Estado(p), "-|0|N") << p;
    EXPECT_EQ(Historico(9820009), V{LinhaPoltrona(false, "11")});

    // Sent as no e-ticket, only the ticket itself is cleared.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Poltrona = '11' WHERE Id IN (9820004, 9820005)");
    Confirmar({{9820005, false, "11", "VOUCHER"}});
    EXPECT_EQ(Estado(9820005), "-|0|N");
    EXPECT_EQ(Estado(9820004), "11|0|N");
}

TEST_F(EmbarqueConfirmacao, ManySessionsConfirmingOneBoardingWriteOneItemPerTicket)
{
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "embarqueconfirmacao", [](TSMVendas& v, int i) {
        // Half of them through the second session: the ticket's item is one over both.
        v.ConfirmarEmbarquePassagens(Pacote({{9820002, true, "05"}, {9820007, true, "08"}}),
                                     i % 2 ? kOutroEmbarque : kEmbarque, Sessao());
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(Estado(9820002), "05|1|N");
    EXPECT_EQ(Estado(9820007), "08|1|N");
    EXPECT_EQ(Cashback(9820007), "1");
    EXPECT_EQ(Historico(9820007).size(), 8u);
    EXPECT_NE(Fechamento(kEmbarque), "-|-");
    EXPECT_NE(Fechamento(kOutroEmbarque), "-|-");
}

TEST_F(EmbarqueConfirmacao, TheAgencyFlagsBoardedTicketsInTheirComplement)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, EmbarqueRealizado) VALUES (9820002, 50, 0)");
    const auto pacote = PacoteAgencia({{9820001, 1}, {9820002, 1}, {9820007, 0}});
    vendas.ConfirmarEmbarqueAgencia(pacote, Sessao());
    vendas.ConfirmarEmbarqueAgencia(pacote, Sessao());
    const auto complemento = [](std::int32_t p) {
        return ScalarRaw("SELECT CONCAT_WS('|', COUNT(*), IFNULL(MAX(EmbarqueRealizado), '-'), IFNULL(MAX(TarifaReal), '-'))"
                         " FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + std::to_string(p));
    };
    EXPECT_EQ(complemento(9820001), "1|1|-"); // created with the flag alone
    EXPECT_EQ(complemento(9820002), "1|1|50.0000");
    EXPECT_EQ(complemento(9820007), "0|-|-");
    const std::string linha = "Operação.....: Embarque realizado\r\nData e hora..: <data>" + kRodape;
    EXPECT_EQ(Historico(9820001), (V{linha, linha}));
    EXPECT_TRUE(Historico(9820007).empty());
    EXPECT_EQ(Estado(9820001), "-|0|N");
}

TEST_F(EmbarqueConfirmacao, ManySessionsFlaggingOneTicketLeaveOneComplement)
{
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "embarqueagencia", [](TSMVendas& v, int) {
        v.ConfirmarEmbarqueAgencia(PacoteAgencia({{9820005, 1}}), Sessao());
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', MAX(EmbarqueRealizado)) FROM MyOrb.MSGPA50Complemento"
                        " WHERE MSGPA50_Id = 9820005"),
              "1|1");
    EXPECT_EQ(Historico(9820005).size(), 8u);
}

TEST_F(EmbarqueConfirmacao, BadInputIsRefusedAndWritesNothing)
{
    EXPECT_EQ(Mensagem([&] { vendas.ConfirmarEmbarquePassagens(Pacote({{9820007, true, "08"}}), kEmbarque, nullptr); }),
              "Sessão não informada.");
    EXPECT_EQ(Mensagem([&] { vendas.ConfirmarEmbarqueAgencia(PacoteAgencia({{9820001, 1}}), nullptr); }),
              "Sessão não informada.");

    data::TClientDataSet semPoltrona;
    semPoltrona.FieldDefs().Add("Passagem_Id", data::ftInteger, 0);
    semPoltrona.FieldDefs().Add("ConfirmarEmbarque", data::ftBoolean, 0);
    semPoltrona.CreateDataSet();
    semPoltrona.Append();
    semPoltrona.FieldByName("Passagem_Id").SetAsInteger(9820007);
    semPoltrona.FieldByName("ConfirmarEmbarque").SetAsBoolean(true);
    semPoltrona.Post();
    const rtl::Variant semCampo(semPoltrona.Data());
    const rtl::Variant lixo(rtl::TBytes{1, 2, 3});
    for (const rtl::Variant* p : {&semCampo, &lixo}) {
        const std::string m = Mensagem([&] { vendas.ConfirmarEmbarquePassagens(*p, kEmbarque, Sessao()); });
        EXPECT_EQ(m.rfind(kPrefixo, 0), 0u) << m;
        EXPECT_GT(m.size(), kPrefixo.size()) << m;
        const std::string a = Mensagem([&] { vendas.ConfirmarEmbarqueAgencia(*p, Sessao()); });
        EXPECT_EQ(a.rfind(kPrefixo, 0), 0u) << a;
    }
    EXPECT_EQ(Fechamento(), "-|-");
    EXPECT_EQ(Estado(9820007), "-|0|N");
}

} // namespace
} // namespace embarqueconfirmacao
