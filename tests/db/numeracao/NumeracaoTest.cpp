// Ticket numbers of the sales module on test sessions: the BPe, voucher, tourism and reservation
// counters (forms, stored form, many sessions at once), the operator's reservation number, the
// agency's voucher time and the open fiscal-printer ticket.
#include "common/uClassDetalhePassagem.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using korvane::test::AoMesmoTempo;
using korvane::test::Cenario;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using korvane::test::SessaoDeTeste;

namespace {

const std::string kSemErro = "(sem erro)";

class Numeracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw("DELETE FROM BPeNumeracao; DELETE FROM ReservaNumeracao; DELETE FROM MyOrb.MSGPA50;"
                "DELETE FROM Seccionamento WHERE Id BETWEEN 44000 AND 44999 OR Codigo IN ('0123', '4402', '4403');" +
                Cenario().Agencia(44002, "4402", "Tietê").Agencia(44003, "4403", "Campinas").Sql() +
                "INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES"
                " ('00001', '0123', 'BPE0123RO', '7', 41), ('00001', '0123', 'BPE0123', '8', 0),"
                " ('00001', '0123', 'VOUCHER', '12345', 999999998), ('00001', '0123', 'TURISMO', '3', 0),"
                " ('00001', '0123', 'RESERVA', '9', 0), ('00001', '0123', 'bpe', '4', 0)");
    }

    static std::string Texto(const TBPe_Bilhete& b)
    {
        return "[" + b.Codigo + "|" + b.Modelo + "|" + b.Serie + "|" + b.Bilhete + "]";
    }
    static std::string Ultimo(const std::string& modelo)
    {
        return ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '0123' AND Modelo = '" + modelo + "'");
    }

    SessaoDeTeste sessao;
    TSMVendas vendas; // created inside the session, as the server creates it
};

// ---- Forms of the numbering ------------------------------------------------------------------------

// Only the exact model "BPE" is composed (with the agency, and the state in the UF form); the answer
// is the identity as the ticket record stores it, and the counter of the composed model advances.
TEST_F(Numeracao, TheModelIsComposedOnlyForBPEAndTheAnswerIsInStoredForm)
{
    struct Caso {
        const char* nome;
        const char* modelo;
        const char* uf; // nullptr: the form without the state
        const char* esperado;
        const char* contador; // the counter row that advances, nullptr for none
        const char* ultimo;
    } casos[] = {
        {"BPE with agency and state", "BPE", "RO", "[00001|BPE0123RO|    7|0000000042]", "BPE0123RO", "42"},
        {"BPE without the state", "BPE", nullptr, "[00001|BPE0123|    8|0000000001]", "BPE0123", "1"},
        {"VOUCHER ignores the state", "VOUCHER", "RO", "[00001|VOUCHER|12345|0999999999]", "VOUCHER", "999999999"},
        {"TURISMO as given", "TURISMO", "", "[00001|TURISMO|    3|0000000001]", "TURISMO", "1"},
        {"lower-case bpe is not composed", "bpe", "RO", "[00001|bpe|    4|0000000001]", "bpe", "1"},
        {"no numbering of that state", "BPE", "SP", "[|||]", nullptr, nullptr},
        {"no numbering of that model", "VENDA", "RO", "[|||]", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        auto b = c.uf ? vendas.BPe_CalcularSerieBilheteUF("0123", "00001", c.modelo, c.uf)
                      : vendas.BPe_CalcularSerieBilhete("0123", "00001", c.modelo);
        ASSERT_TRUE(b) << c.nome;
        EXPECT_EQ(Texto(*b), c.esperado) << c.nome;
        if (c.contador) {
            EXPECT_EQ(Ultimo(c.contador), c.ultimo) << c.nome;
        }
    }
    // No row was created for what had no numbering.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeNumeracao"), "6");
}

// The reservation form always asks the "RESERVA" counter of the ticket's company at its selling
// agency, whatever model the ticket carries; without a counter the ticket keeps its series and number.
TEST_F(Numeracao, TheReservationFormTakesTheReservaCounterOnTheConnectionGiven)
{
    TDetalhePassagem p;
    p.Empresa = "00001";
    p.CodAgExt = "0123";
    p.Modelo = "BPE";
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    vendas.CalcularSerieBilheteReserva(p, *c);
    EXPECT_EQ(p.Serie + "|" + p.Bilhete, "    9|0000000001");
    vendas.CalcularSerieBilheteReserva(p, *c);
    EXPECT_EQ(p.Bilhete, "0000000002");
    EXPECT_EQ(Ultimo("RESERVA"), "2");
    EXPECT_EQ(Ultimo("BPE0123"), "0");

    TDetalhePassagem outra;
    outra.Empresa = "00001";
    outra.CodAgExt = "4402"; // no reservation counter there
    outra.Serie = "S";
    outra.Bilhete = "B";
    vendas.CalcularSerieBilheteReserva(outra, *c);
    EXPECT_EQ(outra.Serie + "|" + outra.Bilhete, "S|B");
}

// ---- Many sessions drawing numbers of one agency and company at once ---------------------------------

enum class Modo { Autocommit, TodasConfirmam, AlgumasDesfazem };

struct CasoCorrida {
    const char* modelo; // the counter's model as the caller names it
    const char* contador;
    Modo modo;
    int sessoes;
};

void PrintTo(const CasoCorrida& c, std::ostream* os)
{
    *os << c.modelo << (c.modo == Modo::Autocommit ? " autocommit" : c.modo == Modo::TodasConfirmam ? " commit" : " rollback")
        << " x" << c.sessoes;
}

class CorridaNumeracao : public Numeracao, public ::testing::WithParamInterface<CasoCorrida> {
protected:
    void SetUp() override
    {
        Numeracao::SetUp();
        ExecRaw("UPDATE BPeNumeracao SET UltimoBilhete = 0");
    }
};

// Every session takes one number (the reservation model through the reservation form); in the
// rollback mode every third session rolls its transaction back. No number is held by two committed
// sessions, and the committed numbers are consecutive from 1. A rolled-back number goes back to the
// counter and is handed out again (the counter row is locked until the taker's transaction ends, and
// the rollback restores it), so even with rollbacks the committed numbers leave no gap.
TEST_P(CorridaNumeracao, NoNumberTwiceAndConsecutiveWhenCommitted)
{
    const CasoCorrida& c = GetParam();
    std::vector<std::string> numeros(static_cast<std::size_t>(c.sessoes));
    std::vector<bool> desfeita(static_cast<std::size_t>(c.sessoes), false);
    const auto erros = AoMesmoTempo<TSMVendas>(c.sessoes, "num-", [&](TSMVendas& m, int i) {
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        const bool transacao = c.modo != Modo::Autocommit;
        if (transacao) conexao->StartTransaction();
        std::string numero;
        if (std::string(c.modelo) == "RESERVA") {
            TDetalhePassagem p;
            p.Empresa = "00001";
            p.CodAgExt = "0123";
            m.CalcularSerieBilheteReserva(p, *conexao);
            numero = p.Bilhete;
        } else {
            numero = m.BPe_CalcularSerieBilheteUF("0123", "00001", c.modelo, "RO")->Bilhete;
        }
        numeros[static_cast<std::size_t>(i)] = numero;
        if (c.modo == Modo::AlgumasDesfazem && i % 3 == 0) {
            desfeita[static_cast<std::size_t>(i)] = true;
            conexao->Rollback();
        } else if (transacao) {
            conexao->Commit();
        }
    });
    for (const std::string& e : erros) EXPECT_EQ(e, kSemErro);

    std::multiset<long long> confirmados;
    for (int i = 0; i < c.sessoes; ++i) {
        const std::string& n = numeros[static_cast<std::size_t>(i)];
        ASSERT_EQ(n.size(), 10u) << n; // the stored form
        if (!desfeita[static_cast<std::size_t>(i)]) confirmados.insert(std::stoll(n));
    }
    const std::set<long long> distintos(confirmados.begin(), confirmados.end());
    EXPECT_EQ(distintos.size(), confirmados.size()) << "a number was given to two committed sessions";
    ASSERT_FALSE(distintos.empty());
    EXPECT_EQ(*distintos.begin(), 1);
    EXPECT_EQ(*distintos.rbegin(), static_cast<long long>(distintos.size())) << "the committed numbers have a gap";
    EXPECT_EQ(Ultimo(c.contador), std::to_string(distintos.size()));
}

std::vector<CasoCorrida> CasosCorrida()
{
    std::vector<CasoCorrida> casos;
    const std::pair<const char*, const char*> modelos[] = {
        {"BPE", "BPE0123RO"}, {"VOUCHER", "VOUCHER"}, {"TURISMO", "TURISMO"}, {"RESERVA", "RESERVA"}};
    for (const auto& [modelo, contador] : modelos) {
        casos.push_back({modelo, contador, Modo::Autocommit, 24});
        casos.push_back({modelo, contador, Modo::TodasConfirmam, 16});
        casos.push_back({modelo, contador, Modo::AlgumasDesfazem, 32});
    }
    return casos;
}

INSTANTIATE_TEST_SUITE_P(Modelos, CorridaNumeracao, ::testing::ValuesIn(CasosCorrida()));

// ---- The operator's reservation number ---------------------------------------------------------------

class ReservaOperador : public Numeracao {
protected:
    // A stored reservation (model "RESERVA", series "99999", padded) of an operator at a company.
    static void Reserva(int id, const std::string& empresa, const std::string& operador, const std::string& bilhete,
                        const std::string& modelo = "   RESERVA", const std::string& serie = "99999")
    {
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Operador) VALUES (" +
                std::to_string(id) + ", '" + empresa + "', '" + modelo + "', '" + serie + "', '" + bilhete + "', '" +
                operador + "')");
    }
};

// The first number of an operator is the user id followed by "01", or the largest stored number of
// that operator at that company + 1; rows of other operators, companies, models or series do not
// count. Each further call takes the next number, used or not.
TEST_F(ReservaOperador, StartsFromTheStoredMaximumOrTheUserAndNeverRepeats)
{
    Reserva(1, "00001", "8002", "0000005710");
    Reserva(2, "00001", "8002", "0000005705");
    Reserva(3, "00001", "8003", "0000009000"); // another operator
    Reserva(4, "00002", "8004", "0000009000"); // another company
    Reserva(5, "00001", "8004", "0000009000", "       BPE"); // another model
    Reserva(6, "00001", "8004", "0000009001", "   RESERVA", "    1"); // another series
    struct Caso {
        const char* nome;
        const char* empresa;
        const char* operador;
        int usuario;
        const char* esperado; // the numbers of two calls, or the error
    } casos[] = {
        {"user 57 without reservations", "00001", "5700", 57, "5701 5702"},
        {"user 3 without reservations", "00001", "0300", 3, "301 302"},
        {"stored reservations of the operator", "00001", "8002", 81, "5711 5712"},
        {"the operator's rows of other companies, models and series", "00001", "8004", 12, "1201 1202"},
        {"the same operator at another company", "00002", "8002", 81, "8101 8102"},
        {"a fallback that does not fit an integer", "00001", "9999", 99999999, "'9999999901' is not a valid integer value"},
    };
    for (const Caso& c : casos) {
        std::string r;
        const std::string erro = Mensagem([&] {
            r = std::to_string(vendas.GerarNumBilheteReserva(c.empresa, c.operador, c.usuario));
            r += " " + std::to_string(vendas.GerarNumBilheteReserva(c.empresa, c.operador, c.usuario));
        });
        EXPECT_EQ(erro == kSemErro ? r : erro, c.esperado) << c.nome;
    }
    // A number stored later above the counter moves it on.
    Reserva(7, "00001", "5700", "0000005750");
    EXPECT_EQ(vendas.GerarNumBilheteReserva("00001", "5700", 57), 5751);
}

// Inside the caller's transaction the counter moves with it: a rollback gives the number back.
TEST_F(ReservaOperador, ARolledBackNumberIsHandedOutAgain)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    EXPECT_EQ(vendas.GerarNumBilheteReserva("00001", "5700", 57), 5701);
    c->Rollback();
    c->StartTransaction();
    EXPECT_EQ(vendas.GerarNumBilheteReserva("00001", "5700", 57), 5701);
    c->Commit();
    EXPECT_EQ(vendas.GerarNumBilheteReserva("00001", "5700", 57), 5702);
}

// Many sessions asking one operator's number at once each get their own, consecutive from the start;
// with a reservation stored meanwhile none of them repeats it.
TEST_F(ReservaOperador, SessionsAtOnceGetDistinctNumbers)
{
    constexpr int kSessoes = 24;
    std::vector<int> numeros(kSessoes);
    const auto erros = AoMesmoTempo<TSMVendas>(kSessoes, "resv-", [&](TSMVendas& m, int i) {
        numeros[static_cast<std::size_t>(i)] = m.GerarNumBilheteReserva("00001", "5700", 57);
    });
    for (const std::string& e : erros) EXPECT_EQ(e, kSemErro);
    const std::set<int> distintos(numeros.begin(), numeros.end());
    EXPECT_EQ(distintos.size(), numeros.size()) << "a number was given twice";
    EXPECT_EQ(*distintos.begin(), 5701);
    EXPECT_EQ(*distintos.rbegin(), 5700 + kSessoes);
}

// ---- Voucher time of an agency ---------------------------------------------------------------------

// Whole minutes between the trip and the agency's local time, without sign, strictly greater than
// TempoEmissaoVoucher. The session's database clock is fixed so that the minutes are exact.
TEST_F(Numeracao, AgencyIssuesAVoucherForATripFurtherThanItsTime)
{
    ExecRaw("UPDATE Seccionamento SET TempoEmissaoVoucher = 120 WHERE Codigo = '4402';"
            "UPDATE Seccionamento SET TempoEmissaoVoucher = NULL WHERE Codigo = '4403'");
    db::Query relogio;
    relogio.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    relogio.ExecSQL("SET timestamp = UNIX_TIMESTAMP('2027-03-05 10:00:00')");
    const rtl::TDateTime agora = KorvaneServidor->DataHoraSeccionamento(44002);
    struct Caso {
        const char* agencia;
        std::int64_t minutos; // the trip from the agency's local time
        int segundos;
        bool voucher;
    } casos[] = {
        {"4402", 121, 0, true},   {"4402", 120, 0, false}, {"4402", 120, 59, false}, // 120 whole minutes
        {"4402", -130, 0, true},  {"4402", -120, 0, false}, {"4402", 0, 0, false},
        {"4403", 100000, 0, false}, // no limit
        {"9999", 100000, 0, false}, // no such agency
    };
    for (const Caso& c : casos) {
        const rtl::TDateTime viagem = rtl::IncSecond(rtl::IncMinute(agora, c.minutos), c.segundos);
        EXPECT_EQ(vendas.AgenciaEmiteVoucher(c.agencia, viagem), c.voucher)
            << c.agencia << " " << c.minutos << " min " << c.segundos << " s";
    }
    relogio.ExecSQL("SET timestamp = DEFAULT");
}

// ---- The open fiscal-printer ticket ---------------------------------------------------------------------

TEST_F(Numeracao, AnOpenFiscalPrinterTicketIsOneWithoutASeat)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Poltrona) VALUES"
            " (1, '00001', '       ECF', '    1', '0000000042', NULL), (2, '00001', '       ECF', '    1', '0000000043', '00'),"
            " (3, '00001', '       ECF', '    1', '0000000044', '12')");
    struct Caso {
        const char* empresa;
        const char* modelo;
        const char* serie;
        const char* bilhete;
        const char* esperado;
    } casos[] = {
        {"00001", "ECF", "1", "42", "1"},         // no seat: open
        {"1", "       ECF", "    1", "0000000042", "1"}, // padded or not, the same ticket
        {"00001", "ECF", "1", "43", "0"},         // seat "00" is a seat
        {"00001", "ECF", "1", "44", "0"},
        {"00001", "ECF", "1", "45", "0"},         // no such ticket
        {"00001", "ECF", "2", "42", "0"},         // another series
        {"00001", "ECF", "1", "4X", "'4X' is not a valid integer value"},
    };
    for (const Caso& c : casos) {
        std::string r;
        const std::string erro =
            Mensagem([&] { r = vendas.BilheteECFEmAberto(c.empresa, c.modelo, c.serie, c.bilhete) ? "1" : "0"; });
        EXPECT_EQ(erro == kSemErro ? r : erro, c.esperado) << c.bilhete;
    }
}

} // namespace
