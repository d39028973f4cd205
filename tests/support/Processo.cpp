/*
 * Takes one-off readings of a process from Linux's /proc. The CPU figures are running totals, so
 * usage over a period is the difference between two readings.
 */
#include "tests/support/Processo.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace korvane::test {

namespace {

// The number after `campo` in /proc/<pid>/status; -1 when absent.
long CampoDoStatus(int pid, const char* campo)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    const std::string nome = campo;
    // The name must start the line; std::stol then skips the blanks and stops at the unit, so
    // "VmRSS: 5120 kB" gives 5120.
    for (std::string linha; std::getline(f, linha);)
        if (linha.rfind(nome, 0) == 0) return std::stol(linha.substr(nome.size()));
    return -1;
}

} // namespace

std::optional<Cpu> CpuDoProcesso(int pid)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    if (pid <= 0 || !std::getline(f, linha)) return std::nullopt;
    // The fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream in(linha.substr(linha.rfind(')') + 2));
    std::string campo;
    unsigned long long utime = 0, stime = 0;
    // The stream starts at field 3, the state; fields 14 and 15 are user and kernel time in clock
    // ticks. At 100 ticks a second, 250 become 2.5 seconds.
    for (int i = 3; i <= 15 && in >> campo; ++i) {
        if (i == 14) utime = std::stoull(campo);
        if (i == 15) stime = std::stoull(campo);
    }
    const auto tck = static_cast<double>(::sysconf(_SC_CLK_TCK));
    return Cpu{static_cast<double>(utime) / tck, static_cast<double>(stime) / tck};
}

long RssKbDoProcesso(int pid) { return CampoDoStatus(pid, "VmRSS:"); }

int ThreadsDoProcesso(int pid)
{
    const long n = CampoDoStatus(pid, "Threads:");
    return n < 0 ? 0 : static_cast<int>(n);
}

int ArquivosAbertos(int pid)
{
    int n = 0;
    // With an error code, a vanished process gives 0 instead of an exception.
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && it != end;
         it.increment(ec))
        ++n;
    return n;
}

} // namespace korvane::test
