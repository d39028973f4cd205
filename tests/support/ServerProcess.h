#pragma once
// The server executable run as a process for the end-to-end tests: a temporary home folder (the
// INI file and the logs), the process with its standard output and error kept in files, signals,
// and waiting for its exit or for a line in one of its files.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace korvane::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Path() const { return path_; }  // without a trailing "/"
    std::string File(const std::string& relative) const { return path_ + "/" + relative; }
    std::string IniFile() const { return File("korvane-servidor.ini"); }
    void WriteIni(const std::string& text) const;
    std::string ReadIni() const;
    // The service log of today: Log/<Month-year>/KorvaneServidor dd-mm-yyyy.log.
    std::string ServiceLogFile() const;

private:
    std::string path_;
};

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// Waits until the file holds the text; false on time-out.
bool WaitForText(const std::string& path, const std::string& text, std::chrono::milliseconds timeout);

// A TCP port of 127.0.0.1 that is free now, with the port 100 above it free too (the REST port),
// both reserved for this process (ReservePort) so that no other test program picks them.
int FreeServerPort();

// Takes the machine-wide lock of a port number for the rest of this process; false when another
// process (or this one, earlier) holds it.
bool ReservePort(int port);

// The section "ConfigPadrao" of a server INI file: the DataSnap TCP port, and the write and read
// connections on the test database (TestEnv.h; schema ZGV, passwords scrambled as the server reads
// them; `dbPort` other than 0 in place of its port, e.g. a forwarder's; `readDbPort` other than 0 in
// place of the read connection's, e.g. a replica's), the free-query provider's account, followed by
// `extraLines` ("Key=Value\n" lines of the same section).
std::string TestDbIni(int port, const std::string& extraLines = "", int dbPort = 0, int readDbPort = 0);

class ServerProcess {
public:
    // Starts KORVANE_SERVIDOR_PATH with the arguments; its output goes to files of `outputDir`.
    ServerProcess(const std::vector<std::string>& args, const std::string& outputDir);
    // The same with another executable (KORVANE_SERVIDOR_TESTE_PATH: the test build of the server).
    ServerProcess(const std::string& executable, const std::vector<std::string>& args, const std::string& outputDir);
    // Kills the process when it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Pid() const { return pid_; }
    void Signal(int sig) const;
    bool Running();
    // The exit status (128 + the signal's number when a signal ended it), or nothing on time-out.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);
    std::string Stdout() const { return ReadText(stdout_); }
    std::string Stderr() const { return ReadText(stderr_); }

private:
    int pid_ = -1;
    std::optional<int> status_;
    std::string stdout_, stderr_;
};

struct RunResult {
    int status = -1;
    std::string out, err;
};

// Runs the server to its end (killed after the time-out, status -1).
RunResult RunServer(const std::vector<std::string>& args, const std::string& outputDir,
                    std::chrono::milliseconds timeout = std::chrono::seconds(20));

} // namespace korvane::test
