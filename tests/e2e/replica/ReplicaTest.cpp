// Two korvane-servidor processes on one primary, their read connections on a replica of it
// (scripts/db start-replica): point-of-sale sessions of both racing for one seat, a sale confirmed
// on one server after the other wrote its payment, and the replica lagging (its SQL thread stopped)
// or shut down under them. The test program starts its own fresh replica and stops it at the end.
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/confvenda/ConfirmacaoFixture.h"
#include "tests/db/mapalugar/RedeDeTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/Replica.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bj = boost::json;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using namespace std::chrono_literals;

namespace {

// The time-out of a database connection the servers are given (INI TempoLimiteConexaoBanco), seconds.
constexpr int kTempoLimite = 2;

class Replica : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        mapalugar_teste::CarregarRede();
        // The terminal of the point-of-sale sessions, the web user, the schedules module's settings,
        // the cashier and the payment e-mail's addresses (the network above emptied them).
        ExecRaw("DELETE FROM ControleSessaoDatasnap; DELETE FROM Seccionamentopdv; DELETE FROM Usuarios WHERE IdUser = 84001;" +
                korvane::test::Cenario().Agencia(3, "001", "Agência Centro").AcessoPdv().Sql() +
                " INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (84001, 'caixa.replica', 'Caixa da Réplica');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'), ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'),"
                "  ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N'),"
                "  ('Substituicao_EnviarEmail_Remetente', 'vendas@korvane.example'),"
                "  ('Pagamento_EnviarEmail_Destinatario', 'financeiro@korvane.example')");
        confvendatest::ReiniciarMundo();
        korvane::test::NovaReplica();
        const std::string extra = "TempoLimiteConexaoBanco=" + std::to_string(kTempoLimite) + "\n";
        a_ = new Servidor(KORVANE_SERVIDOR_PATH, extra, 0, korvane::test::ReplicaPort());
        b_ = new Servidor(KORVANE_SERVIDOR_PATH, extra, 0, korvane::test::ReplicaPort());
    }
    static void TearDownTestSuite()
    {
        delete a_;
        delete b_;
        a_ = b_ = nullptr;
        korvane::test::DesligarReplica();
    }
    void SetUp() override { ExecRaw("DELETE FROM MSGPA90", "MyOrb"); }
    // Every test leaves the replica running and caught up with the primary.
    void TearDown() override
    {
        korvane::test::LigarReplica();
        EXPECT_TRUE(korvane::test::RetomarReplica());
    }

    static std::unique_ptr<TcpClient> Sessao(const Servidor& s, const std::string& estacao)
    {
        auto c = std::make_unique<TcpClient>(s.TcpPort);
        const bj::value r = c->Connect(Pdv(estacao, "7"));
        EXPECT_TRUE(r.as_object().contains("session")) << bj::serialize(r);
        return c;
    }

    // The lock of one seat of tomorrow's 08:00 trip of line T01 from 9001 to 9005 for agency 9101.
    static bj::value Marcar(TcpClient& c, const std::string& agente, int poltrona)
    {
        const std::string saida = rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), 1)) + " 08:00:00.000";
        return c.Execute("TSMHorarios.MarcacaoPoltrona",
                         {"9101", agente.c_str(), "T01", saida.c_str(), "1", "9001", "9005", poltrona, false, 0, "Marcar"});
    }

    // The rows of the look-up of a state by its abbreviation (answered on the read connection), or
    // the error's text.
    static std::string Estado(TcpClient& c, const std::string& sigla)
    {
        const bj::value r = c.Execute("TSMEvento.UFSetText", {sigla.c_str(), ""});
        if (!r.as_object().contains("result")) return bj::serialize(r);
        if (!r.at("result").at(0).is_array()) return ""; // no rows: no packet
        rtl::TBytes bytes;
        for (const auto& b : r.at("result").at(0).as_array()) bytes.push_back(static_cast<std::uint8_t>(b.to_number<int>()));
        data::TClientDataSet cds;
        cds.SetData(bytes);
        std::string linhas;
        for (cds.First(); !cds.Eof(); cds.Next()) linhas += cds.FieldByName("Nome").AsString() + ";";
        return linhas;
    }

    static inline Servidor* a_ = nullptr;
    static inline Servidor* b_ = nullptr;
};

TEST_F(Replica, ThirtyTwoSessionsOnTwoServersMarkingOneSeatMakeOneLock)
{
    korvane::test::AtrasarReplica(); // what one server locks, the other reads on the primary only
    constexpr int kSessoes = 32;
    std::vector<std::unique_ptr<TcpClient>> sessoes;
    for (int i = 0; i < kSessoes; ++i)
        sessoes.push_back(Sessao(i % 2 ? *b_ : *a_, "GUICHE-" + std::to_string(i)));
    std::vector<bj::value> respostas(kSessoes);
    std::latch largada(kSessoes);
    std::vector<std::thread> threads;
    for (int i = 0; i < kSessoes; ++i)
        threads.emplace_back([&, i] {
            largada.arrive_and_wait();
            respostas[i] = Marcar(*sessoes[i], "agente" + std::to_string(i), 15);
        });
    for (auto& t : threads) t.join();

    int vencedores = 0;
    for (int i = 0; i < kSessoes; ++i) {
        const bj::object& r = respostas[i].as_object();
        if (r.contains("result")) {
            ++vencedores;
            EXPECT_EQ(std::to_string(r.at("result").at(0).to_number<int>()), ScalarRaw("SELECT Id FROM MSGPA90", "MyOrb"));
        } else {
            EXPECT_EQ(bj::serialize(respostas[i]), R"({"error":"Poltrona 15 em marcação por outro vendedor neste trecho."})")
                << "session " << i;
        }
    }
    EXPECT_EQ(vencedores, 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MSGPA90 WHERE Poltrona = 15", "MyOrb"), "1");
    // Nothing of it has reached the lagging replica.
    EXPECT_EQ(korvane::test::ScalarReplica("SELECT COUNT(*) FROM MyOrb.MSGPA90"), "0");
}

TEST_F(Replica, ASaleConfirmedOnOneServerSeesThePaymentTheOtherWrote)
{
    korvane::test::AtrasarReplica();
    // Three tickets of 50.00 + 5.00 whose seats were confirmed, then the payment written on server A:
    // 0.01 above what the tickets are worth after a 10.00 discount.
    confvendatest::Bilhetes({{84101, 84001, "50", "5"}, {84102, 84001, "50", "5"}, {84103, 84001, "50", "5"}});
    auto caixaA = Sessao(*a_, "GUICHE-A");
    const bj::value pago = caixaA->Execute("TSMPagamento.GerarPagamentoDinheiro", {84001, 84001, 155.01});
    ASSERT_TRUE(pago.as_object().contains("result")) << bj::serialize(pago);
    EXPECT_EQ(ScalarRaw("SELECT Valor FROM VendaPagamento WHERE Venda_Id = 84001"), "155.0100");
    EXPECT_EQ(korvane::test::ScalarReplica("SELECT COUNT(*) FROM ZGV.VendaPagamento WHERE Venda_Id = 84001"), "0");

    // Server B confirms the sale: the payment and the tickets are read where they were written, so the
    // residue of 0.01 lands on the last fare.
    auto caixaB = Sessao(*b_, "GUICHE-B");
    const bj::value r =
        caixaB->Execute("TSMPagamento.ConfirmarVendaPagamento_Id", {json::Marshal(confvendatest::Pedido(84001, 10))});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    EXPECT_EQ(r.at("result"), (bj::array{true}));
    EXPECT_EQ(confvendatest::Passagens(84001),
              (confvendatest::V{"84101|46.6700|46.6700|46.6700|3.3300|5.0000|Desconto no guichê|51.6700|6.2000|2.3300",
                                "84102|46.6700|46.6700|46.6700|3.3300|5.0000|Desconto no guichê|51.6700|6.2000|2.3300",
                                "84103|46.6700|46.6600|46.6600|3.3400|5.0000|Desconto no guichê|51.6600|6.2000|2.3200"}));
    EXPECT_EQ(confvendatest::Confirmada(84001), "1");
}

TEST_F(Replica, WithTheReplicaDownReadsFailInTimeWritesGoOnAndReadsComeBack)
{
    auto pdv = Sessao(*a_, "GUICHE-01");
    ASSERT_EQ(Estado(*pdv, "SP"), "São Paulo;");

    // A look-up may lag: a state written now is not seen until the replica applies it.
    korvane::test::AtrasarReplica();
    ExecRaw("DELETE FROM UF WHERE Sigla = 'TT'; INSERT INTO UF (Id, Nome, Sigla) VALUES (84009, 'Tocantins Teste', 'TT')");
    EXPECT_EQ(Estado(*pdv, "TT"), "");

    auto outra = Sessao(*b_, "GUICHE-02"); // connected, nothing called yet
    korvane::test::DesligarReplica();
    int agente = 0;
    for (TcpClient* sessao : {pdv.get(), outra.get()}) {
        SCOPED_TRACE(sessao == pdv.get() ? "a session whose read connection was open" : "a session without one yet");
        const auto inicio = std::chrono::steady_clock::now();
        const std::string erro = Estado(*sessao, "SP");
        const auto demora = std::chrono::steady_clock::now() - inicio;
        EXPECT_EQ(erro.rfind(R"({"error":")", 0), 0u) << erro;
        EXPECT_NE(erro.find("Can't connect to server on '127.0.0.1'"), std::string::npos) << erro;
        EXPECT_LT(demora, std::chrono::seconds(kTempoLimite + 2));
        // The write connection is on the primary: the seat lock goes on.
        const bj::value trava = Marcar(*sessao, "agente" + std::to_string(++agente), 16);
        EXPECT_TRUE(trava.as_object().contains("result")) << bj::serialize(trava);
        ExecRaw("DELETE FROM MSGPA90", "MyOrb");
    }

    // Back, and caught up: the same session reads again, without a restart of the server.
    korvane::test::LigarReplica();
    ASSERT_TRUE(korvane::test::RetomarReplica());
    EXPECT_EQ(Estado(*pdv, "TT"), "Tocantins Teste;");
    EXPECT_EQ(Estado(*pdv, "SP"), "São Paulo;");
    ExecRaw("DELETE FROM UF WHERE Sigla = 'TT'");
}

} // namespace
