// The no-boarding of an e-ticket: the seat released up to 24 hours after departure in the session
// agency's local time, the child-seat and pass-companion tickets with it, the boarding item of the
// voucher unlinked, and the events sent inside the transaction (a refused one undoes it all).
#include "tests/db/cancelamentobpe/CancelamentoBPeMundo.h"

#include "modules/pessoa/uSMPessoa.h"
#include "platform/rpc/Server.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/AoMesmoTempo.h"

#include <cstdio>

using namespace cancelamentobpe;

namespace {

const std::string kPrefixo = "Erro ao desmarcar (não embarque) passagem\r\n";
const std::string kForaDoPrazo = "A Data do evento de não embarque não pode ser superior de 24 horas.";

class NaoEmbarque : public CancelamentoBPeDb {
protected:
    void SetUp() override
    {
        CancelamentoBPeDb::SetUp();
        RegistrarSMPessoa(servidor_); // the pass-ticket list, as at the server's start
    }
    void TearDown() override
    {
        host::DefinirListaPassePassagem({});
        CancelamentoBPeDb::TearDown();
    }

    std::string Desmarcar(int id, int agencia = kAgencia)
    {
        return Mensagem([&] { vendas.BPe_EventoNaoEmbarque(id, Sessao(agencia)); });
    }
    // The main ticket's departure, as stored.
    static void Partida(const std::string& dataHora)
    {
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Viagem = DATE('" + dataHora + "'), HorPart = TIME('" + dataHora +
                "') WHERE Id = 9810101");
    }
    // The history note written at the database clock `relogio` for a released seat.
    static std::string Nota(const std::string& relogio, const std::string& agencia, const std::string& poltrona)
    {
        int a = 0, m = 0, d = 0, h = 0, n = 0, seg = 0;
        std::sscanf(relogio.c_str(), "%d-%d-%d %d:%d:%d", &a, &m, &d, &h, &n, &seg);
        const rtl::TDateTime banco = rtl::EncodeDateTime(a, m, d, h, n, seg, 0);
        return "Operação.....: Embarque não realizado\r\nData e hora..: " + rtl::DateTimeToStr(banco) +
               " ( Servidor ) \r\nSeccionamento: " + agencia + "\r\nUsuário......: S981 - Agente\r\n"
               "DADOS ANTERIORES\r\nPoltrona.....: " + poltrona;
    }

    rpc::TDSServer servidor_;
};

} // namespace

TEST_F(NaoEmbarque, TheWindowIsADayAfterDepartureInTheSessionAgencysLocalTime)
{
    struct Caso {
        const char* nome;
        const char* agora;   // local time of agency 9811
        const char* partida; // stored departure
        int agencia;         // the session's agency
        bool aceito;
    };
    const Caso casos[] = {
        {"departure ahead", "2027-03-10 12:00:00", "2027-03-10 15:00:00", kAgencia, true},
        {"departure now", "2027-03-10 12:00:00", "2027-03-10 12:00:00", kAgencia, true},
        {"23:59:59 after", "2027-03-10 12:00:00", "2027-03-09 12:00:01", kAgencia, true},
        {"exactly 24 hours after", "2027-03-10 12:00:00", "2027-03-09 12:00:00", kAgencia, false},
        {"24 hours and a second after", "2027-03-10 12:00:00", "2027-03-09 11:59:59", kAgencia, false},
        {"days after", "2027-03-10 12:00:00", "2027-03-05 08:00:00", kAgencia, false},
        {"across midnight, an hour after", "2027-03-10 00:30:00", "2027-03-09 23:30:00", kAgencia, true},
        {"across midnight, 23:59:59 after", "2027-03-10 00:30:00", "2027-03-09 00:30:01", kAgencia, true},
        {"across midnight, a day after", "2027-03-10 00:30:00", "2027-03-09 00:30:00", kAgencia, false},
        // Manaus is an hour behind: the same stored departure is 24:30 ago at 9811, 23:30 ago there.
        {"24:30 after at 9811", "2027-03-10 12:00:00", "2027-03-09 11:30:00", kAgencia, false},
        {"the same departure for a Manaus session", "2027-03-10 12:00:00", "2027-03-09 11:30:00", kAgenciaManaus, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        GravarEventos();
        Partida(c.partida);
        const std::string relogio = RelogioParaHoraLocal(c.agora);
        Relogio(relogio);
        const std::string resposta = Desmarcar(kPrincipal, c.agencia);
        if (c.aceito) {
            EXPECT_EQ(resposta, "(sem erro)");
            EXPECT_EQ(Situacao("9810101"), "9810101:N:-");
            EXPECT_EQ(Historico(kPrincipal),
                      V{Nota(relogio, c.agencia == kAgencia ? "9811 - Cancela Centro" : "9812 - Cancela Manaus", "12")});
            EXPECT_EQ(EventosEnviados(), V{"9810101:naoEmbarque"});
        } else {
            EXPECT_EQ(resposta, kPrefixo + kForaDoPrazo);
            EXPECT_EQ(Situacao("9810101"), "9810101:N:12");
            EXPECT_TRUE(Historico(kPrincipal).empty());
            EXPECT_TRUE(EventosEnviados().empty());
        }
    }
}

// Whole days of exact milliseconds: the last millisecond of the day after departure is inside.
TEST_F(NaoEmbarque, TheRuleCountsWholeDaysOfMilliseconds)
{
    const rtl::TDateTime partida = rtl::EncodeDateTime(2027, 3, 9, 12, 0, 0, 0);
    struct Caso {
        rtl::TDateTime agora;
        bool fora;
    };
    const Caso casos[] = {
        {rtl::EncodeDateTime(2027, 3, 9, 11, 59, 59, 999), false}, // a millisecond before departure
        {partida, false},
        {rtl::EncodeDateTime(2027, 3, 10, 11, 59, 59, 999), false}, // 23:59:59.999 after
        {rtl::EncodeDateTime(2027, 3, 10, 12, 0, 0, 0), true},      // exactly 24 hours
        {rtl::EncodeDateTime(2027, 3, 10, 12, 0, 0, 1), true},
        {rtl::EncodeDateTime(2027, 3, 15, 8, 0, 0, 0), true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TSMVendas::NaoEmbarqueForaDoPrazo(partida, c.agora), c.fora) << rtl::DateTimeToStr(c.agora);
}

TEST_F(NaoEmbarque, ChildTicketsLoseTheirSeatUnlessTheTicketsTypeKeepsThem)
{
    struct Caso {
        const char* tipo;
        std::string situacao; // main ticket 9810101, child 9810102
        V eventos;
    };
    const Caso casos[] = {
        {"01", "9810101:N:-,9810102:N:-", {"9810101:naoEmbarque", "9810102:naoEmbarque"}},
        {"17", "9810101:N:-,9810102:N:12", {"9810101:naoEmbarque"}},
        {"08", "9810101:N:-,9810102:N:12", {"9810101:naoEmbarque"}},
        {"05", "9810101:N:-,9810102:N:12", {"9810101:naoEmbarque"}},
        {"09", "9810101:N:-,9810102:N:12", {"9810101:naoEmbarque"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        ExecRaw(Mundo());
        GravarEventos();
        // A cancelled child and a link to no ticket are left alone.
        ExecRaw(std::string("UPDATE MyOrb.MSGPA50 SET TipoBilh = '") + c.tipo + "' WHERE Id = 9810101;" +
                Bilhete{9810102}.Sql() + Bilhete{9810103, "BPE", "01", "14", "C"}.Sql() + Vinculo(kPrincipal, 9810102, 2) +
                Vinculo(kPrincipal, 9810103, 2) + Vinculo(kPrincipal, 9810199, 2));
        Partida("2027-03-10 12:00:00");
        Relogio(RelogioParaHoraLocal("2027-03-10 14:00:00"));
        EXPECT_EQ(Desmarcar(kPrincipal), "(sem erro)");
        EXPECT_EQ(Situacao("9810101, 9810102, 9810103"), c.situacao + ",9810103:C:14");
        EXPECT_EQ(EventosEnviados(), c.eventos);
        EXPECT_EQ(Historico(9810102).size(), c.eventos.size() == 2 ? 1u : 0u);
    }
}

// A disabled-person pass ticket: its children keep their seats, the companion's ticket on the same
// pass, trip and leg loses its seat and gets the event; a companion already cancelled is skipped.
TEST_F(NaoEmbarque, APassTicketReleasesItsCompanionAndKeepsItsChild)
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '06' WHERE Id = 9810101;" + Bilhete{9810102, "BPE", "06", "12"}.Sql() +
            Bilhete{9810104, "BPE", "06", "13"}.Sql() + Bilhete{9810105, "BPE", "06", "15", "C"}.Sql() +
            Vinculo(kPrincipal, 9810102, 2) +
            " INSERT INTO PessoaPasse (Id, DataEmissao, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado,"
            "  ObrigatorioAcompanhante) VALUES (9810001, '2027-01-01', 'Deficiente', 9810009, 9810801, 1, 1);"
            " INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (9810001, 9810101), (9810001, 9810104),"
            "  (9810001, 9810105)");
    // Two hours after the world's departure at 15:00, which every ticket of the pass shares.
    const std::string relogio = RelogioParaHoraLocal("2027-03-10 17:00:00");
    Relogio(relogio);
    EXPECT_EQ(Desmarcar(kPrincipal), "(sem erro)");
    EXPECT_EQ(Situacao("9810101, 9810102, 9810104, 9810105"), "9810101:N:-,9810102:N:12,9810104:N:-,9810105:C:15");
    EXPECT_EQ(EventosEnviados(), (V{"9810101:naoEmbarque", "9810104:naoEmbarque"}));
    EXPECT_EQ(Historico(9810104), V{Nota(relogio, "9811 - Cancela Centro", "13")});
}

// The boarding item of the voucher the ticket was issued from loses its link, unless that voucher is
// cancelled or refunded; the item itself stays.
TEST_F(NaoEmbarque, TheVouchersBoardingItemIsUnlinked)
{
    struct Caso {
        const char* sit; // the voucher's situation
        const char* item;
    };
    const Caso casos[] = {{"N", "-"}, {"C", "9810150"}, {"D", "9810150"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sit);
        ExecRaw(Mundo());
        ExecRaw(Bilhete{9810150, "VOUCHER", "01", "12", c.sit}.Sql() + Vinculo(9810150, kPrincipal, 10) +
                " INSERT INTO EmbarqueItem (Id, Embarque_Id, MSGPA50_Id) VALUES (9810001, 9810001, 9810150)");
        Partida("2027-03-10 12:00:00");
        Relogio(RelogioParaHoraLocal("2027-03-10 14:00:00"));
        EXPECT_EQ(Desmarcar(kPrincipal), "(sem erro)");
        EXPECT_EQ(ScalarRaw("SELECT IFNULL(MSGPA50_Id, '-') FROM EmbarqueItem WHERE Id = 9810001"), c.item);
    }
}

TEST_F(NaoEmbarque, ATicketThatIsNotValidIsNotFound)
{
    ExecRaw(Bilhete{9810102, "BPE", "01", "14", "C"}.Sql() + Bilhete{9810103, "BPE", "01", "15", "D"}.Sql());
    for (int id : {9810102, 9810103, 9810199})
        EXPECT_EQ(Desmarcar(id), kPrefixo + "Passagem não encontrada para desmarcação: " + N(id));
    EXPECT_EQ(Situacao("9810102, 9810103"), "9810102:C:14,9810103:D:15");
    EXPECT_TRUE(EventosEnviados().empty());
    EXPECT_EQ(Mensagem([&] { vendas.BPe_EventoNaoEmbarque(kPrincipal, nullptr); }), "Sessão não informada.");
}

// The events go out before the commit: a refused one (here the child's) undoes every seat, note and
// unlink of the call.
TEST_F(NaoEmbarque, ARefusedEventUndoesTheRelease)
{
    ExecRaw(Bilhete{9810102}.Sql() + Vinculo(kPrincipal, 9810102, 2) + Bilhete{9810150, "VOUCHER"}.Sql() +
            Vinculo(9810150, kPrincipal, 10) +
            " INSERT INTO EmbarqueItem (Id, Embarque_Id, MSGPA50_Id) VALUES (9810001, 9810001, 9810150)");
    Partida("2027-03-10 12:00:00");
    Relogio(RelogioParaHoraLocal("2027-03-10 14:00:00"));
    FalharEm(9810102);
    EXPECT_EQ(Desmarcar(kPrincipal), kPrefixo + "serviço fora do ar");
    EXPECT_EQ(EventosEnviados(), (V{"9810101:naoEmbarque", "9810102:naoEmbarque"}));
    EXPECT_EQ(Situacao("9810101, 9810102"), "9810101:N:12,9810102:N:12");
    EXPECT_TRUE(Historico(kPrincipal).empty());
    EXPECT_TRUE(Historico(9810102).empty());
    EXPECT_EQ(ScalarRaw("SELECT MSGPA50_Id FROM EmbarqueItem WHERE Id = 9810001"), "9810150");
}

// Sixteen sessions release one ticket at once: the ticket is locked, so exactly one note records the
// seat it had; the others find it already without one.
TEST_F(NaoEmbarque, SessionsAtOnceRecordTheSeatOnce)
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Viagem = DATE(Func_HoraLocalSecc(9810001, NOW()) - INTERVAL 1 HOUR),"
            " HorPart = TIME(Func_HoraLocalSecc(9810001, NOW()) - INTERVAL 1 HOUR) WHERE Id = 9810101");
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(
        16, "naoembarque", [](TSMVendas& v, int) { v.BPe_EventoNaoEmbarque(kPrincipal, Sessao()); });
    EXPECT_EQ(respostas, V(16, "(sem erro)"));
    EXPECT_EQ(Situacao("9810101"), "9810101:N:-");
    const V notas = Historico(kPrincipal);
    ASSERT_EQ(notas.size(), 16u);
    int comPoltrona = 0;
    for (const auto& n : notas) comPoltrona += n.ends_with("Poltrona.....: 12") ? 1 : 0;
    EXPECT_EQ(comPoltrona, 1);
    EXPECT_TRUE(notas.front().ends_with("Poltrona.....: 12"));
}
