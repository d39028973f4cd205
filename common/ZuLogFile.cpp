/*
 * Appends text to files shared by the threads of one process, and turns multi-line messages into
 * dated log entries. TZuLogFile::Write builds the whole entry in memory and hands it to Append,
 * which takes the file's lock and calls AppendLocked for the open, write and close. The locks live
 * in one registry keyed by normalised path, and dates come from a clock that SetClock can replace.
 */
#include "common/ZuLogFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zulog {

namespace {

// Atomic, so a test may change the clock while other threads are logging.
std::atomic<ClockFn> gClock{nullptr};

[[noreturn]] void IoError(const std::string& path, int err)
{
    throw rtl::EInOutError("Cannot write file \"" + path + "\". " + std::strerror(err));
}

} // namespace

std::mutex& FileLock(const std::string& path)
{
    static std::mutex registryLock;
    static std::unordered_map<std::string, std::unique_ptr<std::mutex>> locks;
    // Normalising is purely textual: "logs/./a.txt" and "logs/a.txt" share a lock, but a relative
    // and an absolute path to one file do not.
    std::string key = std::filesystem::path(path).lexically_normal().string();
    std::lock_guard<std::mutex> guard(registryLock);
    auto& slot = locks[key];
    if (!slot) slot = std::make_unique<std::mutex>();
    // The reference stays valid because entries are not erased.
    return *slot;
}

void AppendLocked(const std::string& path, const std::string& text)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) IoError(path, errno);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close, which may change errno.
            int err = errno;
            ::close(fd);
            IoError(path, err);
        }
        // A write may take part of the text: 60 of 100 bytes leaves 40 for the next turn.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) IoError(path, errno);
}

void Append(const std::string& path, const std::string& text)
{
    std::lock_guard<std::mutex> guard(FileLock(path));
    AppendLocked(path, text);
}

void SetClock(ClockFn clock) { gClock.store(clock); }

rtl::TDateTime Now()
{
    ClockFn clock = gClock.load();
    return clock ? clock() : rtl::Now();
}

} // namespace zulog

void TZuLogFile::Write(const std::string& Msg)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Runs one past the end so that a last line without a line break is kept too.
    for (std::size_t i = 0; i <= Msg.size(); ++i) {
        if (i == Msg.size() || Msg[i] == '\r' || Msg[i] == '\n') {
            std::string line = rtl::Trim(std::string_view(Msg).substr(start, i - start));
            if (!line.empty()) lines.push_back(std::move(line));
            start = i + 1;
        }
    }
    std::string prefix = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", zulog::Now());
    std::string text;
    for (const auto& line : lines) {
        text += prefix + " " + line + "\n";
        prefix.assign(prefix.size(), ' ');
    }
    zulog::Append(FileName, text);
}

void TZuLogFile::ClassWrite(const std::string& FileName, const std::string& Msg)
{
    TZuLogFile log(FileName);
    log.Write(Msg);
}
