// The server executable run as a process in a temporary home folder: refusal without a port, the
// start lines of the service log, the stop by the restart flag and by signals, pause and continue,
// install and uninstall (which need no database), and the configuration writer. A serving server
// cleans its session rows up at creation, so it runs on the test database.
#include "app/Programa.h"
#include "host/ServerClasses.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/Session.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>

using korvane::test::FreeServerPort;
using korvane::test::ReadText;
using korvane::test::RunServer;
using korvane::test::ServerProcess;
using korvane::test::TempHome;
using korvane::test::TestDb;
using korvane::test::TestDbIni;
using korvane::test::WaitForText;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string kPortMessage = "Porta não configurada corretamente!\n\n[ConfigPadrao]\n   DatasnapPortaTCP=1414";

// The line of the classes served that the program logs at start: its own module list on a bare server.
std::string ClassesServidas()
{
    rpc::TDSSessionManager sessoes;
    rpc::TDSServer servidor{sessoes};
    for (host::TModuleRegistration r : ModulosDoServidor()) r(servidor);
    return host::ServedClassesLine(servidor);
}

// A server started in its home, waited for until its start sequence is logged.
struct Running {
    TempHome home;
    int port = FreeServerPort();
    std::unique_ptr<ServerProcess> process;

    Running()
    {
        home.WriteIni(TestDbIni(port));
        process = std::make_unique<ServerProcess>(std::vector<std::string>{"--home", home.Path()}, home.Path());
        EXPECT_TRUE(WaitForText(home.ServiceLogFile(), "Iniciando servidor DataSnap...", 10s)) << process->Stderr();
        // The watcher starts last; the flag it clears at start tells the sequence is through.
        EXPECT_TRUE(WaitForText(home.IniFile(), "ReinicioForcado=0", 10s));
    }
};

TEST(ServiceProcess, WithoutAPortTheStartIsRefused)
{
    for (const char* value : {"", "abc", "0"}) {
        TempHome home;
        if (*value) home.WriteIni(std::string("[ConfigPadrao]\nDatasnapPortaTCP=") + value + "\n");
        auto r = RunServer({"--home", home.Path()}, home.Path());
        EXPECT_NE(r.status, 0) << value;
        EXPECT_NE(r.status, -1) << "still running: " << value;
        EXPECT_NE(r.err.find(kPortMessage + "\n"), std::string::npos) << r.err;
        EXPECT_NE(ReadText(home.ServiceLogFile()).find("] " + kPortMessage + "\n"), std::string::npos) << value;
    }
}

TEST(ServiceProcess, StartsLogsItsSettingsAndStopsOnSigterm)
{
    Running s;
    const std::string log = ReadText(s.home.ServiceLogFile());
    const std::string dashes(32, '-');
    const std::string host = TestDb().host, dbPort = std::to_string(TestDb().port);
    for (const std::string& line : std::vector<std::string>
         {"Servidor Gravação: " + host, "Banco Gravação: ZGV", "Porta Gravação: " + dbPort, dashes,
          "Servidor Leitura: " + host, "Banco Leitura: ZGV", "Porta Leitura: " + dbPort, dashes,
          "Porta DataSnap: " + std::to_string(s.port), ClassesServidas(), "Iniciando servidor DataSnap...",
          "Servidor DataSnap iniciado com sucesso."})
        EXPECT_NE(log.find("] " + line + "\n"), std::string::npos) << line << "\n" << log;
    EXPECT_TRUE(fs::exists(s.home.File("FormatSettingsLog.txt")));
    EXPECT_TRUE(fs::exists(s.home.File("FormatSettingsLog_atualizado.txt")));

    s.process->Signal(SIGTERM);
    EXPECT_EQ(s.process->WaitExit(10s), 0);
    EXPECT_NE(ReadText(s.home.ServiceLogFile()).find("] Servidor DataSnap parado com sucesso.\n"), std::string::npos);
}

TEST(ServiceProcess, TheRestartFlagStopsTheRunningServiceAndIsCleared)
{
    Running s;
    std::string ini = s.home.ReadIni();
    auto at = ini.find("ReinicioForcado=0");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, 17, "ReinicioForcado=1");
    s.home.WriteIni(ini); // as an outside tool edits it
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(s.process->WaitExit(5s), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2500ms);
    EXPECT_NE(s.home.ReadIni().find("ReinicioForcado=0"), std::string::npos);
    EXPECT_NE(ReadText(s.home.ServiceLogFile()).find("] Servidor DataSnap parado com sucesso.\n"), std::string::npos);
}

TEST(ServiceProcess, PauseAndContinueKeepTheServiceUpSigintStopsIt)
{
    Running s;
    const std::string before = ReadText(s.home.ServiceLogFile());
    s.process->Signal(SIGUSR1);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(s.process->Running());
    s.process->Signal(SIGUSR2);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(s.process->Running());
    EXPECT_EQ(ReadText(s.home.ServiceLogFile()), before); // nothing logged on success
    s.process->Signal(SIGINT);
    EXPECT_EQ(s.process->WaitExit(10s), 0);
    EXPECT_NE(ReadText(s.home.ServiceLogFile()).find("] Servidor DataSnap parado com sucesso.\n"), std::string::npos);
}

TEST(ServiceProcess, InstallWritesTheUnitAndUninstallRemovesOnlyItsOwn)
{
    TempHome home, units;
    home.WriteIni("[ConfigPadrao]\nDatasnapPortaTCP=1414\n");
    korvane::test::WriteText(units.File("KorvaneServidor_1415.service"), "[Unit]\nDescription=outra\n");

    auto r = RunServer({"--home", home.Path(), "--unit-dir", units.Path(), "--install"}, home.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string unit = ReadText(units.File("KorvaneServidor_1414.service"));
    EXPECT_NE(unit.find("\nDescription=Servidor DataSnap Korvane - Mantenha este serviço iniciado.\n"),
              std::string::npos) << unit;
    EXPECT_NE(unit.find("Servidor DataSnap Korvane - Porta 1414"), std::string::npos) << unit;
    const std::string exe = fs::canonical(KORVANE_SERVIDOR_PATH).string();
    EXPECT_NE(unit.find("\nExecStart=" + exe + " --home " + home.Path() + " /name KorvaneServidor_1414\n"),
              std::string::npos) << unit;
    // systemd starts it again when it dies, not after a clean stop (status 0, see the stop tests).
    const auto service = unit.find("\n[Service]\n"), install = unit.find("\n[Install]\n");
    ASSERT_LT(service, install) << unit;
    for (const char* linha : {"\nRestart=on-failure\n", "\nRestartSec=2\n"}) {
        const auto at = unit.find(linha);
        EXPECT_TRUE(at > service && at < install) << linha << unit;
    }

    // The installed command line starts the program; "/name" is only informational.
    EXPECT_EQ(RunServer({"--home", home.Path(), "/name", "KorvaneServidor_1414", "--version"}, home.Path()).status, 0);

    r = RunServer({"--home", home.Path(), "--unit-dir", units.Path(), "--uninstall"}, home.Path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(units.File("KorvaneServidor_1414.service")));
    EXPECT_TRUE(fs::exists(units.File("KorvaneServidor_1415.service")));

    r = RunServer({"--home", home.Path(), "--unit-dir", units.Path(), "--uninstall"}, home.Path());
    EXPECT_NE(r.status, 0);
}

TEST(ServiceProcess, WriteConfigStoresKeysAndScramblesPasswords)
{
    TempHome home;
    auto r = RunServer({"--home", home.Path(), "--write-config", "DatasnapPortaTCP=1414", "ModoDebug=1",
                        "senhagravacao=SegredoDoBanco", "UsuarioLeitura=leitor"},
                       home.Path());
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string ini = home.ReadIni();
    EXPECT_NE(ini.find("DatasnapPortaTCP=1414\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ModoDebug=1\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("UsuarioLeitura=leitor\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SenhaGravacao="), std::string::npos) << ini;
    EXPECT_EQ(ini.find("SegredoDoBanco"), std::string::npos) << ini;

    for (const char* bad : {"Desconhecida=1", "PortaGravacao=abc", "semIgual"}) {
        r = RunServer({"--home", home.Path(), "--write-config", "ModoDebug=0", bad}, home.Path());
        EXPECT_NE(r.status, 0) << bad;
        EXPECT_EQ(home.ReadIni(), ini) << bad; // nothing written when one pair is wrong
    }

    r = RunServer({"--version"}, home.Path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("korvane-servidor ", 0), 0u) << r.out;
}

} // namespace
