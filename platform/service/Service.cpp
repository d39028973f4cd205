/*
 * Runs a service's control handling on a thread of its own: codes posted through Controller queue
 * up in controls_, and ServiceThreadMain takes them one at a time, calls the matching Do handler
 * and publishes the result as a status. mutex_ guards the queue, the status and the two flags, and
 * changed_ serves every wait, each with its own predicate. StartServiceThread comes first;
 * WaitForServiceThread or EndServiceThread then joins the thread. The free functions at the end
 * supply the text of a unit's command line.
 */
#include "platform/service/Service.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <exception>

namespace service {

TService::TService() = default;

TService::~TService()
{
    // A descendant ends the service thread in its own destructor (EndServiceThread), while its
    // handlers still exist; this is the last safety net.
    if (thread_.joinable()) thread_.join();
}

bool TService::DoStart()
{
    // The event receives a flag that is already true, so a handler that leaves it alone accepts;
    // refusing takes an explicit false. Stop, pause and continue work the same way.
    bool started = true;
    ServiceStart(started);
    return started;
}

bool TService::DoStop()
{
    bool stopped = true;
    ServiceStop(stopped);
    return stopped;
}

bool TService::DoPause()
{
    bool paused = true;
    ServicePause(paused);
    return paused;
}

bool TService::DoContinue()
{
    bool continued = true;
    ServiceContinue(continued);
    return continued;
}

void TService::DoShutdown()
{
    ServiceShutdown();
}

void TService::Controller(std::uint32_t CtrlCode)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // After the end no thread would take the code. Before the first start the flag is false,
        // so a code posted then waits until DoStart has succeeded.
        if (threadEnded_) return;
        controls_.push_back(CtrlCode);
    }
    // Waits for a code, a status and the end share this variable; notify_one could wake only a
    // waiter whose predicate is still false.
    changed_.notify_all();
}

void TService::LogMessage(const std::string& Message)
{
    std::fprintf(stderr, "%s\n", Message.c_str());
    std::fflush(stderr);
}

TCurrentStatus TService::Status() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return status_;
}

void TService::ReportStatus(TCurrentStatus status)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        status_ = status;
    }
    changed_.notify_all();
}

bool TService::WaitForStatus(TCurrentStatus status, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return status_ == status; });
}

void TService::StartServiceThread()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        threadEnded_ = false;
        startFailed_ = false;
    }
    // The previous run must have been joined by now: assigning to a joinable std::thread
    // terminates the process.
    thread_ = std::thread([this] { ServiceThreadMain(); });
}

void TService::EndServiceThread()
{
    if (!thread_.joinable()) return;
    // Must not be called on the service thread, which would wait for itself. The wait has no
    // limit, so a DoStop that refuses keeps the caller here until a later stop succeeds.
    if (!ServiceThreadEnded()) Controller(SERVICE_CONTROL_STOP);
    WaitForServiceThread(-1);
}

bool TService::StartFailed() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return startFailed_;
}

bool TService::ServiceThreadEnded() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return threadEnded_;
}

bool TService::WaitForServiceThread(int timeoutMs)
{
    if (!thread_.joinable()) return true;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        auto ended = [&] { return threadEnded_; };
        if (timeoutMs < 0) changed_.wait(lock, ended);
        else if (!changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended)) return false;
    }
    thread_.join();
    return true;
}

bool TService::NextControl(std::uint32_t& code)
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return !controls_.empty(); });
    code = controls_.front();
    controls_.pop_front();
    return true;
}

void TService::ServiceThreadMain()
{
    // An exception leaving the thread's function would terminate the process, so it becomes a log
    // line and the answer given in `failed`; a handler that raises thus counts as one that
    // refused.
    auto guarded = [this](auto&& step, bool failed) {
        try {
            return step();
        } catch (const std::exception& e) {
            LogMessage(e.what());
        } catch (...) {
            LogMessage("Unknown exception");
        }
        return failed;
    };

    ReportStatus(csStartPending);
    bool running = guarded([this] { return DoStart(); }, false);
    if (running) ReportStatus(csRunning);
    else {
        // Set before threadEnded_, so whoever has seen the end reads the final answer from
        // StartFailed.
        std::lock_guard<std::mutex> guard(mutex_);
        startFailed_ = true;
    }
    while (running) {
        std::uint32_t code = 0;
        NextControl(code);
        TCurrentStatus now = Status();
        switch (code) {
        case SERVICE_CONTROL_STOP:
        case SERVICE_CONTROL_SHUTDOWN: {
            ReportStatus(csStopPending);
            bool stopped = guarded(
                [this, code] {
                    // A shutdown cannot be refused by a flag; only an exception keeps the loop
                    // running.
                    if (code == SERVICE_CONTROL_SHUTDOWN) {
                        DoShutdown();
                        return true;
                    }
                    return DoStop();
                },
                false);
            // A refused stop restores the status read before csStopPending, so a paused service is
            // paused again.
            if (stopped) running = false;
            else ReportStatus(now);
            break;
        }
        case SERVICE_CONTROL_PAUSE:
            if (now != csRunning) break;
            ReportStatus(csPausePending);
            ReportStatus(guarded([this] { return DoPause(); }, false) ? csPaused : csRunning);
            break;
        case SERVICE_CONTROL_CONTINUE:
            if (now != csPaused) break;
            ReportStatus(csContinuePending);
            ReportStatus(guarded([this] { return DoContinue(); }, false) ? csRunning : csPaused);
            break;
        case SERVICE_CONTROL_INTERROGATE:
            guarded(
                [this] {
                    DoInterrogate();
                    return true;
                },
                false);
            break;
        default:
            break;
        }
    }
    {
        // Status, end flag and queue change under one lock: a waiter woken by csStopped also finds
        // the thread ended, and no code can slip in to greet the next run.
        std::lock_guard<std::mutex> guard(mutex_);
        status_ = csStopped;
        threadEnded_ = true;
        controls_.clear();
    }
    changed_.notify_all();
}

std::string ExecutablePath()
{
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the length it returns.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

std::string CommandLine(const std::vector<std::string>& args)
{
    std::string out;
    for (const auto& arg : args) {
        if (!out.empty()) out += ' ';
        // An empty argument needs quotes or it would vanish. "%" and "$" are doubled with or
        // without quotes; the argument a b$" comes out as "a b$$\"".
        bool quote = arg.empty() || arg.find_first_of(" \t\"'\\;") != std::string::npos;
        if (quote) out += '"';
        for (char c : arg) {
            if (c == '%') out += "%%";
            else if (c == '$') out += "$$";
            else if (quote && (c == '"' || c == '\\')) out += std::string("\\") + c;
            else out += c;
        }
        if (quote) out += '"';
    }
    return out;
}

} // namespace service
