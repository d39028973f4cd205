// Ports handed to test servers: a port one test program took is never handed to another one.
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using korvane::test::FreeServerPort;
using korvane::test::ReservePort;

namespace {

// Runs the check in a child process (another test program, as far as the locks go) and returns
// its exit status.
template <typename F>
int InAnotherProcess(F check)
{
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(check() ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(Portas, APortPairTakenHereIsRefusedToAnotherProgram)
{
    const int port = FreeServerPort();
    EXPECT_EQ(InAnotherProcess([&] { return !ReservePort(port) && !ReservePort(port + 100); }), 0);
    // Nor is it handed twice in this program.
    EXPECT_FALSE(ReservePort(port));
    EXPECT_NE(FreeServerPort(), port);
}

TEST(Portas, PairsStayBelowTheEphemeralRange)
{
    for (int i = 0; i < 50; ++i) EXPECT_LT(FreeServerPort() + 100, 32768);
}
