#pragma once
// TZuLogFile: appends dated messages to one text file; a message of several lines is written one
// line under the other, the continuation lines indented under the text of the first.
//
// Below it, the file primitives that every text log of the server shares: one lock per file (held
// from opening the file to closing it, so that threads writing the same file neither lose nor mix
// lines) and the clock the logs take their dates from, which tests may fix.
//
// Text files are written in UTF-8, this system's form of the single-byte code page the logs had on
// Windows; lines end with "\n".
#include "platform/rtl/DateTime.h"

#include <mutex>
#include <string>

namespace zulog {

// The lock of one file, by its path; the same path always gives the same lock.
std::mutex& FileLock(const std::string& path);

// Appends the text to the file under its lock, creating the file when missing; the folder must
// exist. An error of the file system raises rtl::EInOutError.
void Append(const std::string& path, const std::string& text);
// The same, for a caller that already holds the file's lock.
void AppendLocked(const std::string& path, const std::string& text);

// The clock of the text logs: rtl::Now unless a test has set another (nullptr restores it).
using ClockFn = rtl::TDateTime (*)();
void SetClock(ClockFn clock);
rtl::TDateTime Now();

} // namespace zulog

class TZuLogFile {
public:
    TZuLogFile() = default;
    explicit TZuLogFile(std::string fileName) : FileName(std::move(fileName)) {}
    virtual ~TZuLogFile() = default;

    std::string FileName;

    // Splits the message at every CR and LF, trims the lines and drops the empty ones, then appends
    // them to FileName: "dd/mm/yyyy hh:nn:ss" + " " + the first line, and as many blanks as the
    // date-time has characters + " " + each further line. The file is created when missing.
    void Write(const std::string& Msg);
    static void ClassWrite(const std::string& FileName, const std::string& Msg);
};
