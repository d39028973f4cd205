#pragma once
// TLog: the process-wide writer of single log lines into named text files, and the loader of a
// log file into a string list.
#include "platform/rtl/Classes.h"

#include <string>

class TLog {
public:
    virtual ~TLog() = default;

    // The one instance of the process.
    static TLog* Instance();

    // False when AStrings is null or the file does not exist. Otherwise reads the file and, when
    // its text differs from the list's text (compared without case), replaces the list's text
    // with it; true.
    virtual bool Load(const std::string& ALogFile, rtl::TStringList* AStrings);

    // Writes one line: "YYYY-MM-DD HH:NN:SS - " + AMessage with AUseDateTimeInLog, else AMessage.
    // False, writing nothing, when the file does not exist and ACanCreate is false, or when its
    // folder is missing and cannot be created. Appends unless AClearBeforeWrite, which starts the
    // file empty. An error of the file system while writing raises rtl::EInOutError.
    virtual bool WriteLog(const std::string& ALogFile, const std::string& AMessage, bool ACanCreate,
                          bool AClearBeforeWrite, bool AUseDateTimeInLog);

protected:
    TLog() = default;
};
