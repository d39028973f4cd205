/*
 * Starts the server under test as a child process and supplies what it needs: a temporary home
 * folder, a pair of ports and the text of its ini file. A port is claimed by a lock file first and
 * then tried with a bind, so that parallel test programs keep apart. The child's output goes to
 * files in a folder the caller names, which must exist before the start. Its exit status is
 * collected once by waitpid and then remembered, and the run state, the destructor and the
 * one-shot run all rely on that.
 */
#include "tests/support/ServerProcess.h"

#include "common/ZuCrypt.h"
#include "tests/support/TestEnv.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

namespace korvane::test {

namespace {

// The answer holds only for the moment of the call, because the trial socket is closed again
// before returning.
bool PortFree(int port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

TempHome::TempHome()
{
    // mkdtemp replaces the six X characters inside this string, which is why it needs a writable
    // buffer and why the path is copied only afterwards.
    std::string templ = (std::filesystem::temp_directory_path() / "korvane-e2e-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TempHome::~TempHome()
{
    // With an error code, a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempHome::WriteIni(const std::string& text) const { WriteText(IniFile(), text); }

std::string TempHome::ReadIni() const { return ReadText(IniFile()); }

// The name is built from the local date at the time of the call: on 5 March 2024 it ends in
// "Log/Março-2024/KorvaneServidor 05-03-2024.log". A path kept past midnight names the previous
// day's file.
std::string TempHome::ServiceLogFile() const
{
    static const std::array<const char*, 12> meses = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                                      "Maio",    "Junho",     "Julho",    "Agosto",
                                                      "Setembro", "Outubro",  "Novembro", "Dezembro"};
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char day[32];
    std::strftime(day, sizeof day, "%d-%m-%Y", &tm);
    return File("Log/" + std::string(meses[static_cast<std::size_t>(tm.tm_mon)]) + "-" +
                std::to_string(tm.tm_year + 1900) + "/KorvaneServidor " + day + ".log");
}

// A file that cannot be opened gives an empty text, so callers can poll for one that does not
// exist yet.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The file is read in full on each pass and at least once, even with a time-out of 0.
bool WaitForText(const std::string& path, const std::string& text, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (ReadText(path).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// A port is ours while this process holds the lock file of its number: every test program on the
// machine (ctest -j, other checkouts) takes its ports through here, so two of them never hand the
// same port to their servers between the check and the server's own bind. The locks go with the
// process.
bool ReservePort(int port)
{
    // The folder is prepared once per process, at the first call; the language makes that first
    // initialisation thread-safe.
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / "korvane-test-ports";
        std::error_code ec;
        std::filesystem::create_directories(d, ec);
        // Opened to all users because programs run under other accounts must create their lock
        // files here too; a refusal is ignored.
        std::filesystem::permissions(d, std::filesystem::perms::all, ec);
        return d;
    }();
    const std::string file = (dir / std::to_string(port)).string();
    // O_CLOEXEC keeps the descriptor out of the started server, which would otherwise go on
    // holding the lock after this process ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // The lock belongs to this one open of the file, so a second request for the same port is
    // refused even within this process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The descriptors are kept and not closed, since closing one would release its port; the mutex
    // guards the list against other threads.
    static std::mutex held;
    static std::vector<int> fds;
    std::lock_guard lock(held);
    fds.push_back(fd);
    return true;
}

// The range stays below the kernel's ephemeral ports, which outgoing connections take without asking.
int FreeServerPort()
{
    constexpr int first = 20000, last = 32600; // the pair's second port is the first + 100
    // Programs start at different places to avoid contending for the same ports: process id 1234
    // gives 1234 % 1200 = 34, so the search begins at 20340. The highest start is 31990.
    static std::atomic<int> next{first + static_cast<int>(::getpid() % 1200) * 10};
    for (int tries = 0; tries < last - first; ++tries) {
        int port = next.fetch_add(1);
        // Past the end, the search wraps round to 20000 and the counter continues from there.
        if (port > last) next = port = first;
        // Both locks come before the bind checks, so no other program using these locks can take
        // the pair between the check and the server's start. The bind then finds ports held by
        // programs that take no lock.
        if (ReservePort(port) && ReservePort(port + 100) && PortFree(port) && PortFree(port + 100)) return port;
    }
    throw std::runtime_error("no free port pair");
}

// Writes one block of settings for the writing connection and one for the reading connection, to
// the same host and with the same user. Passwords are written in encrypted form, and an empty main
// password stays empty.
std::string TestDbIni(int port, const std::string& extraLines, int dbPort, int readDbPort)
{
    const DbSettings& db = TestDb();
    std::string ini = "[ConfigPadrao]\nDatasnapPortaTCP=" + std::to_string(port) + "\n";
    for (const char* papel : {"Gravacao", "Leitura"}) {
        const std::string p = papel;
        const bool leitura = p == "Leitura";
        // The first port that applies wins: readDbPort for reading only, then dbPort for both,
        // then the configured one. With dbPort 4000 and readDbPort 0 both connections use 4000;
        // with readDbPort 5000 only reading moves to 5000.
        const int porta = leitura && readDbPort ? readDbPort : dbPort ? dbPort : leitura ? db.readPort : db.port;
        ini += "Servidor" + p + "=" + db.host + "\n";
        ini += "Banco" + p + "=ZGV\n";
        ini += "Porta" + p + "=" + std::to_string(porta) + "\n";
        ini += "Usuario" + p + "=" + db.user + "\n";
        ini += "Senha" + p + "=" + (db.password.empty() ? std::string() : EncriptarSenha(db.password)) + "\n";
    }
    ini += "UsuarioBusca=" + db.buscaUser + "\nSenhaBusca=" + EncriptarSenha(db.buscaPassword) + "\n";
    return ini + extraLines;
}

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& outputDir)
    : ServerProcess(KORVANE_SERVIDOR_PATH, args, outputDir)
{
}

ServerProcess::ServerProcess(const std::string& executable, const std::vector<std::string>& args,
                             const std::string& outputDir)
    : stdout_(outputDir + "/stdout.txt"), stderr_(outputDir + "/stderr.txt")
{
    std::vector<std::string> argv{executable};
    argv.insert(argv.end(), args.begin(), args.end());
    // These pointers lead into the strings of argv, so argv must be complete before they are taken
    // and stay unchanged until the spawn. The list has to end with a null pointer.
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    // The child reads end of file from its standard input, and both output files are emptied at
    // each start.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdout_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, stderr_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child starts with no blocked signals and default handlers, whatever the test runner set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // The mask and the default handlers set above take effect only through these flags.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // posix_spawn returns the error number itself. It takes the executable as a path and does not
    // search PATH for it.
    int rc = ::posix_spawn(&pid_, argv[0].c_str(), &actions, &attr, cargs.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

// A child still running is killed and then waited for, so that it does not stay behind as a
// zombie.
ServerProcess::~ServerProcess()
{
    if (Running()) {
        ::kill(pid_, SIGKILL);
        WaitExit(std::chrono::seconds(10));
    }
}

void ServerProcess::Signal(int sig) const { ::kill(pid_, sig); }

// A wait of zero length also collects the status of a child that has just ended, so this call may
// store it.
bool ServerProcess::Running()
{
    return !WaitExit(std::chrono::milliseconds(0)).has_value();
}

std::optional<int> ServerProcess::WaitExit(std::chrono::milliseconds timeout)
{
    // A child can be waited for only once, so later calls must answer from the stored status.
    if (status_) return status_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int st = 0;
        pid_t r = ::waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            // A death by signal is reported as a shell does: SIGKILL, number 9, gives 137.
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            return status_;
        }
        if (r < 0 || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

RunResult RunServer(const std::vector<std::string>& args, const std::string& outputDir,
                    std::chrono::milliseconds timeout)
{
    ServerProcess p(args, outputDir);
    RunResult r;
    auto status = p.WaitExit(timeout);
    // -1 means the server was still running at the time-out; leaving this function then kills it.
    r.status = status ? *status : -1;
    r.out = p.Stdout();
    r.err = p.Stderr();
    return r;
}

} // namespace korvane::test
