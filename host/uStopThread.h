#pragma once
// TStopThread: the restart watcher. Once a second it reads the flag ReinicioForcado of section
// "ConfigPadrao" of the INI file; when an outside tool has set it, the watcher clears it and runs
// its stop procedure once, so the service stops as if the supervisor had asked. The flag is also
// cleared when the watcher is terminated, so that a flag set while the service is down has no
// effect on its next start.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class TStopThread {
public:
    using TShutDownProc = std::function<void()>;

    // Created suspended; Start runs it. The INI file is the application's unless one is given.
    explicit TStopThread(TShutDownProc AShutDownProc);
    TStopThread(TShutDownProc AShutDownProc, std::string iniFileName);
    // Terminates the thread and waits for it up to 5000 ms; a thread that does not end by then is
    // left to finish on its own.
    ~TStopThread();
    TStopThread(const TStopThread&) = delete;
    TStopThread& operator=(const TStopThread&) = delete;

    TShutDownProc ShutDownProc;

    void Start();
    void Terminate();
    bool Terminated() const;
    // Waits for the thread to end, at most timeoutMs; true when it has ended (or never started).
    bool WaitFor(int timeoutMs);

private:
    // Shared with the thread, which may outlive this object when it does not end in time.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        bool terminated = false;
        bool finished = false;
    };

    static void Execute(std::shared_ptr<State> state, TShutDownProc proc, std::string iniFileName);

    std::shared_ptr<State> state_;
    std::string iniFileName_;
    std::thread thread_;
};
