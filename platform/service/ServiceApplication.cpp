/*
 * Carries out the three modes of the service application: writing the unit file, removing it, or
 * serving in the foreground. Initialize has to run first, before other threads exist;
 * CreateService and Run follow. While serving, the main thread turns signals into control codes
 * for the service's controller and watches for the end of the service thread. TServiceKey edits
 * single values in a unit that already exists, and both it and Install write through ReplaceFile.
 */
#include "platform/service/Service.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace service {

namespace {

// Initialize blocks this set and Serve waits on it, so the two must stay the same: a signal waited
// for but not blocked could take its default action and end the process.
sigset_t ControlSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGUSR1);
    sigaddset(&set, SIGUSR2);
    sigaddset(&set, SIGHUP);
    return set;
}

// Shared by the installer and TServiceKey so that both reach the same file: "/etc/systemd/system"
// and "Abc" give "/etc/systemd/system/Abc.service".
std::string UnitFileName(const std::string& unitDir, const std::string& serviceName)
{
    return (std::filesystem::path(unitDir) / (serviceName + ".service")).string();
}

// systemd expands "%" specifiers in most values; a literal "%" is written "%%".
std::string EscapeSpecifiers(const std::string& value)
{
    std::string out;
    for (char c : value) {
        if (c == '%') out += "%%";
        else out += c;
    }
    return out;
}

std::string ReadAll(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes beside the file and renames over it, so that the supervisor never reads half a unit.
void ReplaceFile(const std::string& fileName, const std::string& content)
{
    // The temporary file sits in the target's folder because rename cannot cross file systems; the
    // process id keeps two processes from writing the same one.
    std::string tmp = fileName + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << content;
        // Flushed before the check, as an error on buffered data would otherwise surface only in
        // the destructor, where it is lost.
        out.flush();
        if (!out) throw std::runtime_error("Cannot write file \"" + tmp + "\". " + std::strerror(errno));
    }
    if (::rename(tmp.c_str(), fileName.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        int err = errno;
        ::unlink(tmp.c_str());
        throw std::runtime_error("Cannot write file \"" + fileName + "\". " + std::strerror(err));
    }
}

} // namespace

TServiceKey::TServiceKey(std::string unitDir, std::string serviceName)
    : fileName_(UnitFileName(unitDir, serviceName))
{
}

bool TServiceKey::Open()
{
    std::error_code ec;
    // With the error code overload a missing file or an unreadable folder answers false instead of
    // raising.
    open_ = std::filesystem::is_regular_file(fileName_, ec);
    return open_;
}

void TServiceKey::WriteString(const std::string& valueName, const std::string& value)
{
    if (!open_) throw std::logic_error("service key not open: " + fileName_);
    // A line break would end the value early and make the rest a unit line of its own.
    if (value.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("line break in the value " + valueName + " of " + fileName_);
    std::string section, key, text;
    if (valueName == "Description") {
        section = "[Unit]";
        key = "Description";
        text = EscapeSpecifiers(value);
    } else if (valueName == "ImagePath") {
        section = "[Service]";
        key = "ExecStart";
        text = value; // already a command line (CommandLine)
    } else {
        throw std::invalid_argument("unknown service value " + valueName);
    }

    std::vector<std::string> lines;
    std::istringstream in(ReadAll(fileName_));
    // getline drops the line ends and the join below puts one after each line, so a last line
    // without one gains it.
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    // lines.size() stands for "section not found"; the section is then appended at the end
    // together with its key.
    std::size_t header = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == section) {
            header = i;
            break;
        }
    if (header == lines.size()) {
        lines.push_back(section);
        lines.push_back(key + "=" + text);
    } else {
        std::size_t at = header + 1;
        bool replaced = false;
        // The search stops at the next section header, so an equal key elsewhere stays untouched.
        // The match is at the start of the line and includes "=": in an installed unit,
        // "Description" replaces the second line and leaves "X-DisplayName" alone.
        for (; at < lines.size() && (lines[at].empty() || lines[at][0] != '['); ++at)
            if (lines[at].rfind(key + "=", 0) == 0) {
                lines[at] = key + "=" + text;
                replaced = true;
                break;
            }
        // A new key goes directly below its header, which is inside the section wherever that
        // ends.
        if (!replaced) lines.insert(lines.begin() + static_cast<long>(header) + 1, key + "=" + text);
    }
    std::string content;
    for (const auto& l : lines) content += l + "\n";
    ReplaceFile(fileName_, content);
}

void TServiceApplication::Initialize(const Options& options)
{
    options_ = options;
    sigset_t set = ControlSignals();
    // Threads inherit the mask of the thread that creates them, hence the need to block before any
    // starts. A blocked signal stays pending until Serve collects it.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool TServiceApplication::CreateService(TService& svc)
{
    try {
        svc.ServiceCreate();
        return true;
    } catch (const std::exception& e) {
        svc.LogMessage(e.what());
    } catch (...) {
        svc.LogMessage("Unknown exception");
    }
    return false;
}

int TServiceApplication::Run(TService& svc)
{
    try {
        switch (options_.mode) {
        case Mode::Install: return Install(svc);
        case Mode::Uninstall: return Uninstall(svc);
        default: return Serve(svc);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

int TServiceApplication::Install(TService& svc)
{
    svc.ServiceBeforeInstall();
    std::filesystem::create_directories(options_.unitDir);
    std::string fileName = UnitFileName(options_.unitDir, svc.Name);
    std::string display = svc.DisplayName.empty() ? svc.Name : svc.DisplayName;
    if (display.find_first_of("\r\n") != std::string::npos) throw std::invalid_argument("line break in the display name");
    // ExecStart names the executable running now, without arguments, so the install has to be run
    // from the program's final place. systemd ignores keys that start with "X-", which lets the
    // display name be kept there. A name such as "50% A" is written "50%% A".
    std::string unit = "[Unit]\n"
                       "Description=" + EscapeSpecifiers(display) + "\n"
                       "X-DisplayName=" + EscapeSpecifiers(display) + "\n"
                       "After=network.target\n"
                       "\n"
                       "[Service]\n"
                       "Type=simple\n"
                       "ExecStart=" + CommandLine({ExecutablePath()}) + "\n"
                       // Started again when it dies (a crash, a kill, an exit with an error); a stop by
                       // SIGTERM or by the restart flag ends with status 0 and stays a stop.
                       "Restart=on-failure\n"
                       "RestartSec=2\n"
                       "\n"
                       "[Install]\n"
                       "WantedBy=multi-user.target\n";
    ReplaceFile(fileName, unit);
    ::chmod(fileName.c_str(), 0644);
    // Runs once the unit is in place, so the event can open a TServiceKey and write its values.
    svc.ServiceAfterInstall();
    std::printf("%s installed: %s\n", svc.Name.c_str(), fileName.c_str());
    return 0;
}

int TServiceApplication::Uninstall(TService& svc)
{
    svc.ServiceBeforeUninstall();
    std::string fileName = UnitFileName(options_.unitDir, svc.Name);
    std::error_code ec;
    // remove answers false both for a file that is not there, with ec clear, and for a failed
    // removal, with ec set; only the second adds a reason to the message. ServiceAfterUninstall is
    // skipped in both cases.
    if (!std::filesystem::remove(fileName, ec)) {
        std::fprintf(stderr, "%s is not installed: %s%s%s\n", svc.Name.c_str(), fileName.c_str(),
                     ec ? ": " : "", ec ? ec.message().c_str() : "");
        return 1;
    }
    svc.ServiceAfterUninstall();
    std::printf("%s uninstalled: %s\n", svc.Name.c_str(), fileName.c_str());
    return 0;
}

int TServiceApplication::Serve(TService& svc)
{
    const sigset_t set = ControlSignals();
    TServiceController controller = svc.GetServiceController();
    svc.StartServiceThread();
    while (!svc.ServiceThreadEnded()) {
        // 100,000,000 ns, a tenth of a second: the longest the loop takes to notice that the
        // thread ended without a signal. On time-out sigtimedwait returns -1, which falls to the
        // default case.
        timespec wait{0, 100 * 1000 * 1000};
        int sig = sigtimedwait(&set, nullptr, &wait);
        switch (sig) {
        case SIGTERM:
        case SIGINT: controller(SERVICE_CONTROL_STOP); break;
        case SIGUSR1: controller(SERVICE_CONTROL_PAUSE); break;
        case SIGUSR2: controller(SERVICE_CONTROL_CONTINUE); break;
        // A terminal's hang-up must not end a server, silently or otherwise.
        case SIGHUP: svc.LogMessage("Sinal SIGHUP recebido e ignorado."); break;
        default: break;
        }
    }
    // The end flag is already set, so this only joins the thread.
    svc.WaitForServiceThread(-1);
    // A service that could not start ends with a failure, so that the supervisor sees it.
    return svc.StartFailed() ? 1 : 0;
}

TServiceApplication& Application()
{
    // Built on the first call and shared by the whole process.
    static TServiceApplication app;
    return app;
}

} // namespace service
