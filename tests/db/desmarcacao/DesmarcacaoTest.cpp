// Un-marking a ticket, called on a session's sales module against the test database: the checks in
// their order (the delay permission asked of the session's logged-in user), the open-ticket and
// seat-only columns, the first child, the issued ticket, the disabled-pass companions and the voucher.
// (world in DesmarcacaoMundo.h).
#include "host/uEventoBPe.h"
#include "modules/evento/uSMEvento.h"
#include "modules/pessoa/uSMPessoa.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/desmarcacao/DesmarcacaoMundo.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/SessaoLogada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace desmarcacaotest;
using korvane::test::Mensagem;

namespace {

// Each test starts from a freshly built world and calls the module through Desmarcar(), which
// turns the outcome into text: "(sem erro)" or the message raised.
class Desmarcacao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mundo() deletes before it inserts, which is why TearDown has no rows to remove and the
        // last test's rows stay until the next run.
        ExecRaw(Mundo());
        // The list of a disabled pass's tickets reaches the sales module through this host-wide
        // hook, here answered by the person module. It outlives the fixture object, so TearDown
        // replaces it with an empty one.
        host::DefinirListaPassePassagem([](std::int32_t pessoa, std::int32_t passagem) {
            TSMPessoa modulo;
            return modulo.CarregarListaPessoaPassePassagem(pessoa, passagem);
        });
    }
    void TearDown() override { host::DefinirListaPassePassagem({}); }

    // Un-marks ticket `id` logged in as `logado`, the request naming `cliente`; the message raised.
    std::string Desmarcar(int id, bool naoEmbarcada = false, int logado = 9890001, int cliente = 9890001,
                          const std::string& motivo = "", const std::string& modelo = "VIAGEM")
    {
        // The login lasts for this call only and is independent of `cliente`, which travels in the
        // request's session. Keeping them apart lets a test show which of the two users the
        // permission is asked of. The ticket is named as "1" and "9890001", without the padding it
        // is stored with.
        korvane::test::SessaoLogada logada(logado);
        return Mensagem([&] {
            vendas.DesmarcarPassagem_New("00989", modelo, "1", std::to_string(id), motivo, naoEmbarcada,
                                         Sessao(cliente));
        });
    }

    // Moves ticket `id`'s trip start to `minutos` from the boarding agency's local time.
    void PartidaEm(int id, int minutos)
    {
        // The start is counted from the agency's own time as the event module reports it, not from
        // the machine running the test, so the offset holds in another time zone. In the format
        // string "nn" is minutes, since "mm" is the month.
        const rtl::TDateTime agora = TSMEvento().Seccionamento_DataHora("9891");
        const std::string t = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::IncMinute(agora, minutos));
        // Only Viagem and HorPart move; Saida and HorInic keep the values of the world.
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Viagem = DATE('" + t + "'), HorPart = TIME('" + t + "') WHERE Id = " +
                std::to_string(id));
    }

    // Declared before `vendas`, so the session exists when the module is constructed and is still
    // there when the module is destroyed.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

TEST_F(Desmarcacao, ChecksInTheirOrderLeaveNothingWhenTheyRefuse)
{
    const std::string prefixo = "Erro ao desmarcar passagem ";
    struct Caso {
        const char* nome;
        int id;
        int minutos; // trip start from the agency's now; 0 keeps the fixture's
        int logado;
        int cliente;
        std::string msg;
    };
    const std::string semPermissao = prefixo + "Usuário sem permissão para desmarcar passagem com atraso.";
    // The cases differ in one point at a time. Fare 0 is refused for type "01" but accepted for
    // "08". One minute either side of the start decides whether the permission is needed. With
    // 9890001 logged in and 9890002 named in the request, the login counts and the call is
    // refused. A user without profile is refused even an hour before the start, so the profile is
    // looked up before lateness matters.
    const std::vector<Caso> casos = {
        {"no trip", 9890031, 0, 9890001, 9890001, prefixo + "A passagem informada não está marcada."},
        {"trip without seat", 9890032, 0, 9890001, 9890001,
         prefixo + "A passagem 9890032 não pode ser confirmada porque é uma passagem não embarcada."},
        {"free ticket", 9890033, 0, 9890001, 9890001,
         prefixo + "A passagem informada não pode ser desmarcada porque é uma gratuidade.\r"
                   "Para realizar esta operação desmarque a passagem a qual ela foi vinculada."},
        {"free \"08\" ticket", 9890034, 0, 9890001, 9890001, "(sem erro)"},
        {"a minute before the start, no permission", 9890001, 1, 9890001, 9890001, "(sem erro)"},
        {"a minute after the start, no permission", 9890001, -1, 9890001, 9890001, semPermissao},
        {"a minute after the start, with the permission", 9890001, -1, 9890002, 9890002, "(sem erro)"},
        {"late, the request naming a user with the permission", 9890001, -1, 9890001, 9890002, semPermissao},
        {"late, no login on the session", 9890001, -1, 0, 9890002,
         prefixo + "não foi possível determinar o perfil do Usuário!\rTente novamente por favor."},
        {"before the start, a user without profile", 9890001, 60, 9890003, 9890002,
         prefixo + "não foi possível determinar o perfil do Usuário!\rTente novamente por favor."},
        {"unknown ticket", 9890099, 0, 9890001, 9890001,
         prefixo + "Passagem não encontrada ou indisponível no sistema.\rEmpresa: 00989\rModelo: VIAGEM\rSérie: 1\r"
                   "Bilhete: 0009890099"},
    };
    for (const Caso& c : casos) {
        // Several cases un-mark 9890001 successfully, and the next one needs it marked again.
        ExecRaw(Mundo());
        // Comes after the rebuild, which would undo it, and before the snapshot, which has to
        // include the moved start.
        if (c.minutos != 0) PartidaEm(c.id, c.minutos);
        const std::string antes = Estado();
        EXPECT_EQ(Desmarcar(c.id, false, c.logado, c.cliente), c.msg) << c.nome;
        // The `else` belongs to the outer `if` although EXPECT_EQ itself expands to an if/else,
        // because gtest's macros are written to be used this way. A refusal must leave the
        // snapshot equal; a success must leave the ticket without a trip date.
        if (c.msg != "(sem erro)") EXPECT_EQ(Estado(), antes) << c.nome;
        else EXPECT_EQ(ScalarRaw("SELECT IFNULL(Viagem, '-') FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(c.id)), "-")
            << c.nome;
    }
}

TEST_F(Desmarcacao, AtTheExactStartNoPermissionIsNeeded)
{
    // A date value counts days, and .5 is noon. The first argument is the trip's start and the
    // second is now: equal moments are not late, one minute past the start is, one minute ahead is
    // not.
    const rtl::TDateTime t(46000.5);
    EXPECT_FALSE(TSMVendas::DesmarcacaoComAtraso(t, t));
    EXPECT_TRUE(TSMVendas::DesmarcacaoComAtraso(t, rtl::IncMinute(t, 1)));
    EXPECT_FALSE(TSMVendas::DesmarcacaoComAtraso(rtl::IncMinute(t, 1), t));
}

TEST_F(Desmarcacao, AnOpenTicketLosesItsTripTheFirstChildItsSeatTheVoucherIsCancelled)
{
    // The reason brings its own line end, since the note places it straight between the operation
    // line and the footer.
    EXPECT_EQ(Desmarcar(9890001, false, 9890001, 9890001, "Motivo idoso\r\n"), "(sem erro)");
    EXPECT_EQ(Colunas(9890001), "-|-|-|-|-|-|-|-|N");
    // Only the seat is gone here; trip and operator stay. The second child, 9890003, keeps seat 12
    // and gets no note, so the step stops after one child.
    EXPECT_EQ(Colunas(9890002), "00989|2030-05-10|08:00:00|9890|2030-05-10|08:00:00|-|OP1|N");
    EXPECT_EQ(Colunas(9890003), "00989|2030-05-10|08:00:00|9890|2030-05-10|08:00:00|12|OP1|N");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9890004"), "C");
    EXPECT_EQ(ColumnRaw("SELECT SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento"
                        " WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999"),
              V{"9890001"});
    // The trip and seat listed here are the old ones, which the ticket row no longer holds, so
    // they have to be read before the row is cleared.
    EXPECT_EQ(Notas(9890001),
              V{"Operação.....: Desmarcação (Em aberto)\r\nMotivo idoso\r\n" + kRodape +
                "Data e hora..: DH ( Servidor ) \r\nDADOS ANTERIORES\r\n\r\nLinha........: 9890\r\n"
                "Sentido......: Ida\r\nData saída...: 10/05/2030\r\nHora saída...: 08:00:00\r\n"
                "Data viagem..: 10/05/2030\r\nHora viagem..: 08:00:00\r\nPoltrona.....: 10"});
    EXPECT_EQ(Notas(9890002),
              V{"Operação.....:  Desmarcação de poltrona criança \r\nData e hora..: DH ( Servidor ) \r\n" + kRodape});
    EXPECT_TRUE(Notas(9890003).empty());
    EXPECT_EQ(Notas(9890004),
              V{"Operação.....: Cancelamento de passagem ( Desmarcação ) \r\nData e hora..: DH ( Servidor ) \r\n" +
                kRodape});
}

TEST_F(Desmarcacao, NotBoardedKeepsTheTripAndAnETicketGetsTheShortHistory)
{
    // With naoEmbarcada true the ticket gives up seat 10 and nothing else, unlike the open
    // un-marking, which also clears trip, line and operator.
    EXPECT_EQ(Desmarcar(9890001, true), "(sem erro)");
    EXPECT_EQ(Colunas(9890001), "00989|2030-05-10|08:00:00|9890|2030-05-10|08:00:00|-|OP1|N");
    // substr counts bytes, not letters. The expected text has 47 characters, five of them (ç and
    // ã) taking two bytes in UTF-8, hence 52. Ending in "Sec" shows the footer follows the heading
    // at once, with no reason line between. at(0) throws if no note was written.
    EXPECT_EQ(Notas(9890001).at(0).substr(0, 52), "Operação.....: Desmarcação (não embarcada)\r\nSec");

    // The model is given in lower case and is still found. The reason "ignorado" does not appear
    // in the note, and the old data shrinks to the seat, although the trip is cleared as well.
    EXPECT_EQ(Desmarcar(9890021, false, 9890001, 9890001, "ignorado", "bpe"), "(sem erro)");
    EXPECT_EQ(Colunas(9890021), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Notas(9890021), V{"Operação.....: Embarque não realizado / Desmarcação (não embarcada)\r\n"
                                "Data e hora..: DH ( Servidor ) \r\n" + kRodape + "DADOS ANTERIORES\r\nPoltrona.....: 30"});
}

TEST_F(Desmarcacao, TheIssuedTicketGoesWithoutChecksAndLeadsTheVoucherStep)
{
    // 9890012's trip has started and it is free of type "11": no check applies to it, it keeps its trip.
    EXPECT_EQ(Desmarcar(9890011), "(sem erro)");
    EXPECT_EQ(Colunas(9890011), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Colunas(9890012), "00989|2020-05-10|08:00:00|9890|2020-05-10|08:00:00|-|OP1|N");
    // 9890013 hangs from the issued ticket and 9890014 from the one un-marked. Only the first is
    // cancelled, so the voucher step follows the issued ticket when there is one, and the
    // cancelled policy is 9890002, which covers 9890013.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50"
                        " WHERE Id IN (9890013, 9890014)"),
              "9890013C,9890014N");
    EXPECT_EQ(ColumnRaw("SELECT SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento"
                        " WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999"),
              V{"9890002"});
}

TEST_F(Desmarcacao, ADisabledPassTakesItsValidCompanionsAndTheirVouchers)
{
    // 9890042 is never named in the call; it is reached through the pass that lists the three
    // tickets, by way of the hook set in SetUp. 9890043 is on the same pass but already "C", so it
    // keeps its trip and seat.
    EXPECT_EQ(Desmarcar(9890041), "(sem erro)");
    EXPECT_EQ(Colunas(9890041), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Colunas(9890042), "-|-|-|-|-|-|-|-|N");
    EXPECT_EQ(Colunas(9890043), "00989|2030-05-10|08:00:00|9890|2030-05-10|08:00:00|43|OP1|C");
    // This voucher is linked to the companion 9890042, not to the ticket asked for, so the voucher
    // step has to run for companions too.
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9890044"), "C");
    EXPECT_EQ(ColumnRaw("SELECT SeguroViagemPassagem_Id FROM SeguroViagemPassagemCancelamento"
                        " WHERE SeguroViagemPassagem_Id BETWEEN 9890000 AND 9899999"),
              V{"9890003"});
}

TEST_F(Desmarcacao, EightSessionsUnmarkingOneTicketLeaveOneUnmarking)
{
    // The login is made inside the callback so that each of the eight concurrent calls has one of
    // its own.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "desmarca-um-", [](TSMVendas& v, int) {
        korvane::test::SessaoLogada logada(9890001);
        v.DesmarcarPassagem_New("00989", "VIAGEM", "1", "9890001", "", false, Sessao(9890001));
    });
    // One success and seven refusals account for the eight calls. The losers get the "not marked"
    // message, which means they see the ticket as the winner left it, not as it was when they
    // started.
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(),
                         "Erro ao desmarcar passagem A passagem informada não está marcada."),
              7);
    // The answers alone would not reveal a side effect that ran twice, so the notes of ticket,
    // child and voucher and the policy's cancellation are each counted once.
    EXPECT_EQ(Notas(9890001).size(), 1u);
    EXPECT_EQ(Notas(9890002).size(), 1u);
    EXPECT_EQ(Notas(9890004).size(), 1u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9890001"),
              "1");
}
