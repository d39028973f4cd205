/*
 * Polls an INI flag on a background thread and runs a callback once when it is set. The thread
 * works only on its own copies and on a State it shares with the object, so it can go on after the
 * object is destroyed. One condition variable serves both directions: Terminate wakes the thread,
 * and the thread's end wakes WaitFor.
 */
#include "host/uStopThread.h"

#include "host/uConfigLocal.h"
#include "platform/rtl/IniFiles.h"

#include <chrono>
#include <cstdio>
#include <exception>

TStopThread::TStopThread(TShutDownProc AShutDownProc) : TStopThread(std::move(AShutDownProc), host::IniFilePath()) {}

TStopThread::TStopThread(TShutDownProc AShutDownProc, std::string iniFileName)
    : ShutDownProc(std::move(AShutDownProc)), state_(std::make_shared<State>()), iniFileName_(std::move(iniFileName))
{
}

TStopThread::~TStopThread()
{
    Terminate();
    if (!thread_.joinable()) return;
    if (WaitFor(5000)) return;
    // Destroying a std::thread that is still joinable would end the process, hence the detach.
    thread_.detach();
}

void TStopThread::Start()
{
    if (thread_.joinable()) return;
    // The callback is copied here, so changing ShutDownProc after Start has no effect on the
    // running thread.
    thread_ = std::thread(&TStopThread::Execute, state_, ShutDownProc, iniFileName_);
}

void TStopThread::Terminate()
{
    {
        std::lock_guard<std::mutex> guard(state_->mutex);
        state_->terminated = true;
    }
    state_->wake.notify_all();
}

bool TStopThread::Terminated() const
{
    std::lock_guard<std::mutex> guard(state_->mutex);
    return state_->terminated;
}

bool TStopThread::WaitFor(int timeoutMs)
{
    if (!thread_.joinable()) return true;
    {
        std::unique_lock<std::mutex> lock(state_->mutex);
        if (!state_->wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return state_->finished; }))
            return false;
    }
    // finished is set as the last step of Execute, so this join returns almost at once.
    thread_.join();
    return true;
}

void TStopThread::Execute(std::shared_ptr<State> state, TShutDownProc proc, std::string iniFileName)
{
    auto terminated = [&] {
        std::lock_guard<std::mutex> guard(state->mutex);
        return state->terminated;
    };
    // Sleeps up to `ms`, waking early when the thread is terminated; true when terminated.
    auto sleep = [&](int ms) {
        std::unique_lock<std::mutex> lock(state->mutex);
        return state->wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return state->terminated; });
    };
    try {
        rtl::TIniFile ini(iniFileName);
        bool found = false;
        while (!terminated()) {
            // Read as an integer: non-zero is set; a text that is not a number is not.
            if (ini.ReadInteger("ConfigPadrao", "ReinicioForcado", 0) != 0) {
                found = true;
                break;
            }
            sleep(1000);
        }
        // Cleared before the callback runs, so that the restarted service does not find the flag
        // still set; a terminated watcher passes here too.
        ini.WriteString("ConfigPadrao", "ReinicioForcado", "0");
        if (found && !terminated() && proc) proc();
        // Even after the callback, the thread lives until Terminate is called, so WaitFor without
        // it times out.
        while (!sleep(10)) {
        }
    } catch (const std::exception& e) {
        // The watcher has no log of its own: an error of the INI file ends it, noted on stderr.
        std::fprintf(stderr, "TStopThread: %s\n", e.what());
    }
    {
        std::lock_guard<std::mutex> guard(state->mutex);
        state->finished = true;
    }
    state->wake.notify_all();
}
