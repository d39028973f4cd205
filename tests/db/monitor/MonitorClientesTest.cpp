// The monitor's packets of connected clients and versions on a session against the test database,
// from client records put in the service's list, and the client lock they must not hold while they
// wait on the database.
#include "host/uConexaoDataSnap.h"
#include "host/uSMContainer.h"
#include "modules/monitor/uSMMonitor.h"
#include "platform/db/Query.h"
#include "tests/support/Cenario.h"
#include "tests/support/DbConnection.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace korvane::test;
using namespace std::chrono_literals;

namespace {

// Agencies 67001 and 67002: a name with blanks around it and a name longer than the packet's field.
const std::string kAgencias = R"SQL(
DELETE FROM Seccionamento WHERE Id BETWEEN 67000 AND 67999 OR Codigo IN ('67A', '67B', '0', '67X');
)SQL" + korvane::test::Cenario()
      .Agencia(67001, "67A", "  Agência do Monitor  ")
      .Agencia(67002, "67B", "Rodoviária Intermunicipal de São José dos Campos - Norte")
      .Sql();

TConexaoDataSnap Cliente(const std::string& estacao, const std::string& versao, const std::string& agencia,
                         std::int32_t terminal = 0)
{
    TConexaoDataSnap c;
    c.Estacao = estacao;
    c.Sessao = "sessao-" + estacao;
    c.TerminalId = terminal;
    c.IP = "10.0.67.1";
    c.Versao = versao;
    c.SeccionamentoCodigo = agencia;
    c.VersaoSO = "Windows 11";
    return c;
}

class MonitorClientes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kAgencias); }
    void SetUp() override { Clientes({}); }
    void TearDown() override { Clientes({}); }

    // The service's client list made of these records.
    static void Clientes(const std::vector<TConexaoDataSnap>& clientes)
    {
        std::lock_guard lock(ServicoDeTeste().LockClientes());
        ServicoDeTeste().FListaUsuario.clear();
        for (const auto& c : clientes) ServicoDeTeste().FListaUsuario.push_back(std::make_shared<TConexaoDataSnap>(c));
    }

    SessaoDeTeste sessao;
    TSMMonitor monitor;
};

TEST_F(MonitorClientes, ConnectedClientsCarryTheirRecordAndTheAgencyName)
{
    Clientes({Cliente("CAIXA-1", "3.2.1", "67A", 67001), Cliente("CAIXA-2", "3.2.1", "67B", 67002),
              Cliente("CAIXA-3", "3.2.0", "0"), Cliente("CAIXA-4", "3.2.0", ""), Cliente("CAIXA-5", "3.1", "67X", 67005)});
    EXPECT_EQ(LinhasDoPacote(monitor.RetornaUsuariosConectados().AsBytes()),
              (std::vector<std::string>{
                  // Estacao|Versao|SeccionamentoCodigo|SeccionamentoNome|IP|Sessao|VersaoSO|Terminal_Id
                  "CAIXA-1|3.2.1|67A|Agência do Monitor|10.0.67.1|sessao-CAIXA-1|Windows 11|67001",
                  "CAIXA-2|3.2.1|67B|Rodoviária Intermunicipal de São José dos Campos -|10.0.67.1|sessao-CAIXA-2|"
                  "Windows 11|67002",
                  "CAIXA-3|3.2.0|0||10.0.67.1|sessao-CAIXA-3|Windows 11|0", // no agency has code "0"
                  "CAIXA-4|3.2.0|||10.0.67.1|sessao-CAIXA-4|Windows 11|0",
                  "CAIXA-5|3.1|67X||10.0.67.1|sessao-CAIXA-5|Windows 11|67005", // an agency not found
              }));
    Clientes({});
    EXPECT_TRUE(LinhasDoPacote(monitor.RetornaUsuariosConectados().AsBytes()).empty());
}

TEST_F(MonitorClientes, ConnectedVersionsAreCountedByExactText)
{
    Clientes({Cliente("CAIXA-1", "1.0", "0"), Cliente("CAIXA-2", "1.1", "0"), Cliente("CAIXA-3", "1.0", "0"),
              Cliente("Monitor-DataSnap", "1.0", "0"), Cliente("CAIXA-4", "1.0 ", "0")});
    EXPECT_EQ(LinhasDoPacote(monitor.RetornaVersoesConectadas().AsBytes()),
              (std::vector<std::string>{"2|1.0", "1|1.1", "1|1.0 "}));
    Clientes({});
    EXPECT_TRUE(LinhasDoPacote(monitor.RetornaVersoesConectadas().AsBytes()).empty());
}

TEST_F(MonitorClientes, ALookUpFailureIsReportedWithTheMethodsPrefix)
{
    Clientes({Cliente("CAIXA-1", "3.2.1", "67A")});
    ExecRaw("RENAME TABLE Seccionamento TO SeccionamentoFora");
    const std::string erro = ErrorMessage([&] { monitor.RetornaUsuariosConectados(); });
    ExecRaw("RENAME TABLE SeccionamentoFora TO Seccionamento");
    EXPECT_EQ(erro.rfind("Erro ao retornar usuários conectados: ", 0), 0u) << erro;
    EXPECT_NE(erro.find("doesn't exist"), std::string::npos) << erro;
}

// The names are looked up after the client lock is released: while the look-up waits on the
// database, a connecting client still gets the lock, and the answer holds the records copied before.
TEST_F(MonitorClientes, AConnectingClientNeverWaitsOnTheNameLookUp)
{
    Clientes({Cliente("CAIXA-1", "3.2.1", "67A")});
    auto bloqueio = OpenTestConnection();
    db::Query lock;
    lock.SetConnection(bloqueio.get());
    lock.ExecSQL("LOCK TABLES Seccionamento WRITE");

    auto resposta = std::async(std::launch::async, [] {
        SessaoDeTeste s;
        TSMMonitor m;
        return LinhasDoPacote(m.RetornaUsuariosConectados().AsBytes());
    });
    // Until the look-up waits for the table.
    const std::string esperando = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE "
                                  "'SELECT Nome FROM Seccionamento%' AND STATE LIKE '%lock%'";
    for (int i = 0; i < 500 && ScalarRaw(esperando) == "0"; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_NE(ScalarRaw(esperando), "0");

    {
        std::unique_lock clientes(KorvaneServidor->LockClientes(), std::try_to_lock);
        EXPECT_TRUE(clientes.owns_lock());
        if (clientes.owns_lock())
            KorvaneServidor->FListaUsuario.push_back(std::make_shared<TConexaoDataSnap>(Cliente("CAIXA-2", "3.2.1", "0")));
    }
    EXPECT_EQ(resposta.wait_for(0ms), std::future_status::timeout);
    lock.ExecSQL("UNLOCK TABLES");
    EXPECT_EQ(resposta.get(), (std::vector<std::string>{
                                  "CAIXA-1|3.2.1|67A|Agência do Monitor|10.0.67.1|sessao-CAIXA-1|Windows 11|0"}));
}

} // namespace
