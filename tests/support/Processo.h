#pragma once
// What /proc tells of another process, for the tests and load tests that watch the server: its CPU
// time, resident memory, threads and open files.
#include <optional>

namespace korvane::test {

// CPU seconds a process has used, in user mode and in the kernel (/proc/<pid>/stat).
struct Cpu {
    double usuario = 0, sistema = 0;
    double Total() const { return usuario + sistema; }
};
std::optional<Cpu> CpuDoProcesso(int pid); // nullopt when unreadable

long RssKbDoProcesso(int pid);   // resident memory in KB (VmRSS); -1 when unreadable
int ThreadsDoProcesso(int pid);  // 0 when unreadable
int ArquivosAbertos(int pid);    // entries of /proc/<pid>/fd

} // namespace korvane::test
