/*
 * Takes TKorvaneServidor through creation, start, pause, continue, stop and failed starts without
 * a database or a real remote-method server, and checks the restart watcher, the port probe and
 * the unit command line as well. Created writes the ini file, creates the service and then puts a
 * FakeServer into DSServer; Run starts the service thread and waits until it is running. The fake
 * notes its calls in a Record shared with the fixture, and the tests compare that with the service
 * log and the ini file. The service works on its own thread, so a test waits for a status or for
 * the thread's end before it checks.
 */
#include "HostTestHome.h"

#include "host/uSMContainer.h"
#include "host/uStopThread.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

using hosttest::ReadFile;
using hosttest::ReadIni;
using hosttest::WriteIni;
using namespace std::chrono_literals;

namespace {

// The remote-method server as the service sees it, recording what it was asked.
class FakeServer : public host::RemoteServer {
public:
    // Held by the fixture and by the fake together, so it outlives the service and can be read
    // after it is gone. The mutex is there because the service thread writes while the test thread
    // reads.
    struct Record {
        std::mutex mutex;
        std::vector<std::string> calls;
        bool started = false;
        bool http = false;
        // The two ways a start can fail: with refuseStart, Start returns normally but Started
        // stays false; with throwOnStart, it raises.
        bool refuseStart = false;
        bool throwOnStart = false;
    };
    explicit FakeServer(std::shared_ptr<Record> r) : r_(std::move(r)) {}
    void Start(std::int32_t port) override
    {
        std::lock_guard<std::mutex> g(r_->mutex);
        // Noted before the raise, so a failed start shows up in the calls too.
        r_->calls.push_back("Start " + std::to_string(port));
        if (r_->throwOnStart) throw rtl::Exception("porta em uso");
        r_->started = !r_->refuseStart;
    }
    void Stop() override
    {
        std::lock_guard<std::mutex> g(r_->mutex);
        r_->calls.push_back("Stop");
        r_->started = false;
    }
    bool Started() const override
    {
        // The method is const, but the mutex is reached through the pointer and can still be
        // locked.
        std::lock_guard<std::mutex> g(r_->mutex);
        return r_->started;
    }
    void ActivateHttp(std::uint16_t port) override
    {
        std::lock_guard<std::mutex> g(r_->mutex);
        r_->calls.push_back("Http " + std::to_string(port));
        r_->http = true;
    }

private:
    std::shared_ptr<Record> r_;
};

// Empty text gives no lines, and a line break at the end adds no empty last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The service log of today without the "[date time] " prefix of each line.
std::vector<std::string> ServiceLog()
{
    // The prefix, such as "[15/12/2026 09:05:07] ", is 22 characters long. Lines that do not begin
    // with "[", such as stack frames, are kept whole.
    std::vector<std::string> out;
    for (auto& l : Lines(ReadFile(hosttest::Home() + "Log/Dezembro-2026/KorvaneServidor 15-12-2026.log")))
        out.push_back(l.size() > 22 && l[0] == '[' ? l.substr(22) : l);
    return out;
}

// The entry of the service log that reads `erro` is followed by the call stack of the point that
// raised it, which names `funcao`.
void ExpectErroComPilha(const std::string& erro, const std::string& funcao)
{
    const auto log = ServiceLog();
    // Searched from the end, so that the latest entry counts when the same error was logged
    // before.
    auto entrada = std::find(log.rbegin(), log.rend(), erro);
    ASSERT_NE(entrada, log.rend()) << erro;
    std::string pilha;
    // The base of a reverse iterator points one past the entry found, which is the first line of
    // its stack. The stack ends at the first line without the "# " of a frame number.
    for (auto l = entrada.base(); l != log.end() && l->find("# ") != std::string::npos; ++l) pilha += *l + "\n";
    // Frame 0 must come directly after the message; an empty stack fails here as well.
    EXPECT_EQ(pilha.rfind("  0# ", 0), 0u) << pilha;
    EXPECT_NE(pilha.find(funcao), std::string::npos) << pilha;
}

// The service object without the database: its creation leaves the session rows alone.
class ServidorSemBanco : public TKorvaneServidor {
protected:
    void RemoverConexaoInativaDatasnap() override {}
};

// The bound of a wait for something that does happen: it only counts when the test fails, so it is
// far above what a loaded machine needs (a start that raises logs its stack, whose first reading of
// the debug information takes seconds under a sanitizer build).
constexpr int kEspera = 30000;

class ServiceTest : public hosttest::HomeTest {
protected:
    std::shared_ptr<FakeServer::Record> record = std::make_shared<FakeServer::Record>();

    // The ini file has to be there before ServiceCreate, which refuses to work without a port. The
    // fake goes in before any start, so that the starts made later reach the record.
    std::unique_ptr<TKorvaneServidor> Created(const std::string& ini)
    {
        WriteIni(ini);
        std::unique_ptr<TKorvaneServidor> s = std::make_unique<ServidorSemBanco>();
        s->ServiceCreate();
        s->DSServer = std::make_unique<FakeServer>(record);
        return s;
    }

    // A failed ASSERT leaves only this function, and the calling test goes on.
    static void Run(TKorvaneServidor& s)
    {
        s.StartServiceThread();
        ASSERT_TRUE(s.WaitForStatus(service::csRunning, kEspera));
    }

    // Returns a copy made under the lock, as the service thread may be adding a call.
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> g(record->mutex);
        return record->calls;
    }
};

// ReinicioForcado is already 1 here. A start must set it to 0 and go on running, not take it for a
// new request to restart.
constexpr const char* kIni = "[ConfigPadrao]\n"
                             "DatasnapPortaTCP=1414\n"
                             "ServidorGravacao=db-gravacao\n"
                             "BancoGravacao=ZGV\n"
                             "PortaGravacao=3306\n"
                             "ServidorLeitura=db-leitura\n"
                             "BancoLeitura=ZGV_R\n"
                             "PortaLeitura=3307\n"
                             "ReinicioForcado=1\n";

TEST_F(ServiceTest, NamesAndPortsComeFromTheTcpPort)
{
    auto s = Created(kIni);
    EXPECT_EQ(s->DisplayName, "Servidor DataSnap Korvane");
    EXPECT_EQ(s->Name, "KorvaneServidor_1414");
    EXPECT_EQ(s->DSTCPServerTransportPort, 1414);
    // The HTTP port is the TCP port plus 100: 1414 gives 1514.
    EXPECT_EQ(s->DSHTTPServicePort, 1514);
    // The port joins the display name only with this call; Name has it from the creation.
    s->DefinirDisplayName();
    EXPECT_EQ(s->DisplayName, "Servidor DataSnap Korvane - Porta 1414");
    EXPECT_EQ(KorvaneServidor, s.get());
    EXPECT_TRUE(std::filesystem::exists(H("FormatSettingsLog.txt")));
    EXPECT_TRUE(std::filesystem::exists(H("FormatSettingsLog_atualizado.txt")));
}

TEST_F(ServiceTest, AMissingOrBadPortRefusesTheCreation)
{
    const std::string message = "Porta não configurada corretamente!\n\n[ConfigPadrao]\n   DatasnapPortaTCP=1414";
    // A file with no settings, an empty value, text and zero are all refused with the same
    // message.
    for (const char* ini : {"", "[ConfigPadrao]\nDatasnapPortaTCP=\n", "[ConfigPadrao]\nDatasnapPortaTCP=abc\n",
                            "[ConfigPadrao]\nDatasnapPortaTCP=0\n"}) {
        WriteIni(ini);
        TKorvaneServidor s;
        try {
            s.ServiceCreate();
            ADD_FAILURE() << "created with: " << ini;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
        // The bad port counts as 0, and the HTTP port is worked out before the refusal: 0 + 100 =
        // 100.
        EXPECT_EQ(s.DSHTTPServicePort, 100) << ini;
    }
}

TEST_F(ServiceTest, StartLogsTheSettingsStartsTheServerAndForcesTheFormats)
{
    auto s = Created(kIni);
    EXPECT_EQ(rtl::FormatSettings().ShortTimeFormat, "hh:mm:ss");
    Run(*s);
    // Compares the whole log, so an extra line or a changed order fails too. No module is
    // registered in this test, hence "nenhuma (0 de 37)".
    EXPECT_EQ(ServiceLog(), (std::vector<std::string>{
                                "Servidor Gravação: db-gravacao", "Banco Gravação: ZGV", "Porta Gravação: 3306",
                                std::string(32, '-'), "Servidor Leitura: db-leitura", "Banco Leitura: ZGV_R",
                                "Porta Leitura: 3307", std::string(32, '-'), "Porta DataSnap: 1414",
                                "Classes servidas: nenhuma (0 de 37)", "Iniciando servidor DataSnap...", "Servidor DataSnap iniciado com sucesso."}));
    // The HTTP service is activated after the remote-method server has started.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Start 1414", "Http 1514"}));
    // kIni had the flag at 1, so the start has cleared it.
    EXPECT_NE(ReadIni().find("ReinicioForcado=0\n"), std::string::npos);

    // Brazilian formats: a comma before the decimals, a point between thousands, and the day
    // before the month.
    EXPECT_EQ(rtl::FloatToStr(1234.56L), "1234,56");
    EXPECT_EQ(rtl::Format("%m", {1234.56}), "R$ 1.234,56");
    EXPECT_EQ(rtl::DateToStr(rtl::EncodeDate(2026, 12, 15)), "15/12/2026");

    s->Controller(service::SERVICE_CONTROL_STOP);
    // The stop is carried out by the service thread, so the log and the calls are read after that
    // thread has ended.
    ASSERT_TRUE(s->WaitForServiceThread(7000));
    EXPECT_EQ(ServiceLog().back(), "Servidor DataSnap parado com sucesso.");
    EXPECT_EQ(Calls().back(), "Stop");
}

TEST_F(ServiceTest, PauseStopsTheServerAndContinueStartsItSilently)
{
    auto s = Created(kIni);
    Run(*s);
    const std::size_t logged = ServiceLog().size();
    s->Controller(service::SERVICE_CONTROL_PAUSE);
    ASSERT_TRUE(s->WaitForStatus(service::csPaused, kEspera));
    EXPECT_FALSE(s->DSServer->Started());
    EXPECT_TRUE(record->http); // the HTTP service stays active
    s->Controller(service::SERVICE_CONTROL_PAUSE); // already paused: ignored
    s->Controller(service::SERVICE_CONTROL_CONTINUE);
    ASSERT_TRUE(s->WaitForStatus(service::csRunning, kEspera));
    EXPECT_TRUE(s->DSServer->Started());
    // Two pause requests give one Stop, and continuing starts the remote-method server again
    // without activating HTTP a second time.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Start 1414", "Http 1514", "Stop", "Start 1414"}));
    // Neither the pause nor the continue has added a line to the log.
    EXPECT_EQ(ServiceLog().size(), logged);

    // A server that cannot start again: logged, and the service counts as continued.
    s->Controller(service::SERVICE_CONTROL_PAUSE);
    ASSERT_TRUE(s->WaitForStatus(service::csPaused, kEspera));
    // Set while the service is paused, so the Start made by the next continue is the one that
    // raises.
    record->throwOnStart = true;
    s->Controller(service::SERVICE_CONTROL_CONTINUE);
    ASSERT_TRUE(s->WaitForStatus(service::csRunning, kEspera));
    ExpectErroComPilha("StartServer: porta em uso", "FakeServer::Start");
}

// A server that does not serve ends the service with a failure (the process exits non-zero, so
// that the supervisor sees it), with no stop logged as a success and no watcher left behind.
TEST_F(ServiceTest, AServerThatDoesNotStartEndsTheServiceAsFailed)
{
    for (bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "raises" : "reports not started");
        // Both rounds write to the same log file, as the clock is fixed and the folder is emptied
        // only before the test. The old length lets the second round drop the lines of the first.
        const std::size_t antes = ServiceLog().size();
        record->refuseStart = !throws;
        record->throwOnStart = throws;
        auto s = Created(kIni);
        s->StartServiceThread();
        // Waits for the end of the thread and not for csRunning, as Run does, because this start
        // is meant to fail.
        ASSERT_TRUE(s->WaitForServiceThread(kEspera));
        EXPECT_TRUE(s->StartFailed());
        auto log = ServiceLog();
        log.erase(log.begin(), log.begin() + static_cast<long>(antes));
        // Stops the test before back() could be called on an empty log.
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.back(), "Não foi possível iniciar servidor DataSnap.");
        if (throws) ExpectErroComPilha("StartServer: porta em uso", "FakeServer::Start");
        for (const auto& line : log) EXPECT_NE(line, "Servidor DataSnap parado com sucesso.");
        EXPECT_EQ(s->StopThread, nullptr);
    }
}

TEST_F(ServiceTest, TheRestartFlagStopsTheServiceAndIsCleared)
{
    auto s = Created(kIni);
    Run(*s);
    // Lets the start finish its own clearing of the flag; a 1 written too early would be wiped
    // like the one in kIni.
    std::this_thread::sleep_for(100ms);
    // Goes through a TIniFile of its own, as a change made from outside the service would.
    rtl::TIniFile(hosttest::IniPath()).WriteString("ConfigPadrao", "ReinicioForcado", "1");
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(s->WaitForServiceThread(3000));
    // The limit covers both noticing the flag and stopping the service.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, 2500ms);
    EXPECT_EQ(rtl::TIniFile(hosttest::IniPath()).ReadString("ConfigPadrao", "ReinicioForcado", ""), "0");
    EXPECT_EQ(ServiceLog().back(), "Servidor DataSnap parado com sucesso.");
    EXPECT_EQ(Calls().back(), "Stop");
}

TEST_F(ServiceTest, TheWatcherIgnoresTextAndClearsTheFlagWhenTerminated)
{
    // "True" is not a number, so the watcher must not take it for a set flag.
    WriteIni("[ConfigPadrao]\nReinicioForcado=True\n");
    // Atomic because the watcher's callback raises it while the test thread reads it.
    std::atomic<int> stops{0};
    {
        // Lives in a block of its own and is waited for, so its final clearing of the flag cannot
        // overwrite the "2" written for the second watcher.
        TStopThread watcher([&] { ++stops; }, hosttest::IniPath());
        watcher.Start();
        std::this_thread::sleep_for(1200ms);
        EXPECT_EQ(stops.load(), 0);
        watcher.Terminate();
        EXPECT_TRUE(watcher.WaitFor(kEspera));
    }
    // Ending the watcher writes 0 even over a value that never caused a stop.
    EXPECT_EQ(ReadIni(), "[ConfigPadrao]\nReinicioForcado=0\n");

    // 2 counts as set just as 1 does.
    WriteIni("[ConfigPadrao]\nReinicioForcado=2\n");
    TStopThread watcher([&] { ++stops; }, hosttest::IniPath());
    watcher.Start();
    // Waits at most 200 * 10 ms = 2 s for the callback. The further 50 ms leave room for a second,
    // unwanted call to show up in the count.
    for (int i = 0; i < 200 && stops == 0; ++i) std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(stops.load(), 1); // once
    EXPECT_FALSE(watcher.WaitFor(50)); // it waits to be terminated
    watcher.Terminate();
    EXPECT_TRUE(watcher.WaitFor(kEspera));
}

TEST_F(ServiceTest, PortIsOpenConnectsWithinHalfASecond)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in addr is 0, so the system picks a free one; getsockname reads it back below. A
    // fixed port could already be in use on the machine.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    // No accept is needed: the system completes the handshake for a listening socket by itself.
    EXPECT_TRUE(TKorvaneServidor::PortIsOpen(port, "127.0.0.1"));
    EXPECT_TRUE(TKorvaneServidor::PortIsOpen(port, "localhost"));
    ::close(fd);
    // With the listener closed the same port is refused. A host name that cannot be resolved and
    // port 0 also give false and do not raise.
    EXPECT_FALSE(TKorvaneServidor::PortIsOpen(port, "127.0.0.1"));
    EXPECT_FALSE(TKorvaneServidor::PortIsOpen(port, "no-such-host.invalid"));
    EXPECT_FALSE(TKorvaneServidor::PortIsOpen(0, "127.0.0.1"));
}

// Plain arguments are joined by single blanks. One with a blank or a quote is put in double
// quotes, with the inner double quotes escaped by a backslash, while "%" and "$" are doubled:
// /srv/a%b$c becomes /srv/a%%b$$c.
TEST_F(ServiceTest, TheUnitCommandLineKeepsEveryArgumentAsItIs)
{
    EXPECT_EQ(service::CommandLine({"/opt/korvane/korvane-servidor", "--home", "/srv/k", "/name", "KorvaneServidor_1414"}),
              "/opt/korvane/korvane-servidor --home /srv/k /name KorvaneServidor_1414");
    // Blanks and quotes are quoted; systemd's "%" specifiers and "$" variables are escaped.
    EXPECT_EQ(service::CommandLine({"/opt/k v/korvane-servidor", "--home", "/srv/a%b$c", "it\'s \"x\""}),
              "\"/opt/k v/korvane-servidor\" --home /srv/a%%b$$c \"it's \\\"x\\\"\"");
}

// A listener whose queue is full drops new handshakes: the connect hangs until the time-out.
TEST_F(ServiceTest, PortIsOpenGivesUpAfterTheTimeOut)
{
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // With a backlog of 0 and no accept, the few connections made below are enough to fill the
    // queue.
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because the connects that no longer fit in the queue would otherwise hang
        // the test itself.
        int c = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(c, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Kept open until the probe is over, so that they go on holding the queue.
        fillers.push_back(c);
    }
    // Gives the handshakes that do fit time to complete before the probe.
    std::this_thread::sleep_for(50ms);
    const auto t0 = std::chrono::steady_clock::now();
    const bool open = TKorvaneServidor::PortIsOpen(ntohs(addr.sin_port), "127.0.0.1");
    const auto took = std::chrono::steady_clock::now() - t0;
    for (int c : fillers) ::close(c);
    ::close(listener);
    EXPECT_FALSE(open);
    // The lower bound shows that the probe waited and was not refused at once; the upper one, that
    // it used its own half second and not the system's much longer connect time-out.
    EXPECT_GE(took, 450ms);
    EXPECT_LT(took, 1000ms);
}

} // namespace
