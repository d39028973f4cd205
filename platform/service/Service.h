#pragma once
// The service application on Linux: what the Windows service manager gave a service process.
//
// A TService runs its start, stop, pause and continue on its own service thread, which takes the
// control codes posted to it one at a time. The service application runs the process in the
// foreground under a supervisor (systemd): SIGTERM and SIGINT post a stop, SIGUSR1 a pause and
// SIGUSR2 a continue, through the service's control handler, the same path a stop requested by
// the service itself takes. Installing writes a systemd unit named after the service; the values
// the Windows registry held for a service (its description and command line) live in that unit.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace service {

enum TCurrentStatus {
    csStopped,
    csStartPending,
    csStopPending,
    csRunning,
    csContinuePending,
    csPausePending,
    csPaused,
};

constexpr std::uint32_t SERVICE_CONTROL_STOP = 1;
constexpr std::uint32_t SERVICE_CONTROL_PAUSE = 2;
constexpr std::uint32_t SERVICE_CONTROL_CONTINUE = 3;
constexpr std::uint32_t SERVICE_CONTROL_INTERROGATE = 4;
constexpr std::uint32_t SERVICE_CONTROL_SHUTDOWN = 5;

// The control handler the service hands to the application: a plain procedure.
using TServiceController = void (*)(std::uint32_t CtrlCode);

class TService {
public:
    TService();
    virtual ~TService();
    TService(const TService&) = delete;
    TService& operator=(const TService&) = delete;

    std::string Name;        // the service name (the unit file's name)
    std::string DisplayName; // shown by the supervisor's tools

    // Events of the service object. Create and destroy run on the thread that creates and frees
    // the object; start, stop, pause and continue on the service thread.
    virtual void ServiceCreate() {}
    virtual void ServiceDestroy() {}
    virtual void ServiceBeforeInstall() {}
    virtual void ServiceAfterInstall() {}
    virtual void ServiceBeforeUninstall() {}
    virtual void ServiceAfterUninstall() {}
    virtual void ServiceStart(bool& Started) { Started = true; }
    virtual void ServiceStop(bool& Stopped) { Stopped = true; }
    virtual void ServicePause(bool& Paused) { Paused = true; }
    virtual void ServiceContinue(bool& Continued) { Continued = true; }
    virtual void ServiceShutdown() {}

    // The handling of each control request; the defaults fire the events above. A descendant
    // overrides them to act before or after the event.
    virtual bool DoStart();
    virtual bool DoStop();
    virtual bool DoPause();
    virtual bool DoContinue();
    virtual void DoInterrogate() {}
    virtual void DoShutdown();

    // The handler the application registers; it must forward to this object's Controller.
    virtual TServiceController GetServiceController() = 0;

    // Posts a control code to the service thread; callable from any thread. Codes that do not fit
    // the current state (a pause while paused, a continue while running) are ignored, as the
    // service manager would refuse them.
    void Controller(std::uint32_t CtrlCode);

    // A message for the system's log (standard error here).
    virtual void LogMessage(const std::string& Message);

    TCurrentStatus Status() const;
    void ReportStatus(TCurrentStatus status);
    // Waits until the status is the one given; false on time-out.
    bool WaitForStatus(TCurrentStatus status, int timeoutMs) const;

    // The service thread: runs DoStart, then serves control codes until a stop succeeds; a start that
    // failed (DoStart false or raised) ends the thread at once, and StartFailed tells it.
    void StartServiceThread();
    bool StartFailed() const;
    bool ServiceThreadEnded() const;
    // Waits for the service thread to end (a negative time-out waits for ever); false on time-out.
    bool WaitForServiceThread(int timeoutMs);
    // Ends the service thread when it still runs: a stop request, then the wait. For destructors,
    // which must end the thread while the handlers it calls still exist.
    void EndServiceThread();

private:
    void ServiceThreadMain();
    bool NextControl(std::uint32_t& code);

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::uint32_t> controls_;
    TCurrentStatus status_ = csStopped;
    bool threadEnded_ = false;
    bool startFailed_ = false;
    std::thread thread_;
};

// The full path of the running executable.
std::string ExecutablePath();

// A command line for the unit's ExecStart: each argument quoted where needed, so that blanks,
// quotes, "%" and "$" reach the program as they are.
std::string CommandLine(const std::vector<std::string>& args);

// The stand-in for the service's registry key: the unit file of an installed service. Open never
// creates the unit; the values "Description" and "ImagePath" (the command line, ExecStart) are
// written into it.
class TServiceKey {
public:
    TServiceKey(std::string unitDir, std::string serviceName);
    bool Open(); // false when the service's unit does not exist
    void WriteString(const std::string& valueName, const std::string& value);
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    bool open_ = false;
};

class TServiceApplication {
public:
    enum class Mode { Serve, Install, Uninstall };
    struct Options {
        Mode mode = Mode::Serve;
        std::string unitDir = "/etc/systemd/system";
    };

    // Before any other thread exists: takes the options and blocks the control signals, so that
    // every thread of the process leaves them to the application's loop.
    void Initialize(const Options& options);
    bool Installing() const { return options_.mode != Mode::Serve; }
    const std::string& UnitDir() const { return options_.unitDir; }

    // Runs the service's creation event. An error raised there is reported (LogMessage and
    // standard error) and answers false: the service does not run.
    bool CreateService(TService& svc);

    // Installs, uninstalls or serves in the foreground until the service stops; the exit status.
    int Run(TService& svc);

private:
    int Install(TService& svc);
    int Uninstall(TService& svc);
    int Serve(TService& svc);

    Options options_;
};

TServiceApplication& Application();

} // namespace service
