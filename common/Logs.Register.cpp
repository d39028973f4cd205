#include "common/Logs.Register.h"

#include "common/ZuLogFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TLog* TLog::Instance()
{
    struct Holder : TLog {};
    static Holder instance;
    return &instance;
}

bool TLog::Load(const std::string& ALogFile, rtl::TStringList* AStrings)
{
    if (!AStrings) return false;
    std::error_code ec;
    if (!fs::is_regular_file(ALogFile, ec)) return false;
    std::string text;
    {
        std::lock_guard<std::mutex> guard(zulog::FileLock(ALogFile));
        std::ifstream in(ALogFile, std::ios::binary);
        if (!in) throw rtl::EInOutError("Cannot open file \"" + ALogFile + "\". " + std::strerror(errno));
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    if (!rtl::SameText(text, AStrings->Text())) AStrings->SetText(text);
    return true;
}

bool TLog::WriteLog(const std::string& ALogFile, const std::string& AMessage, bool ACanCreate,
                    bool AClearBeforeWrite, bool AUseDateTimeInLog)
{
    std::lock_guard<std::mutex> guard(zulog::FileLock(ALogFile));
    std::error_code ec;
    bool exists = fs::exists(ALogFile, ec);
    if (!exists && !ACanCreate) return false;
    fs::path folder = fs::path(ALogFile).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) return false;
    }
    std::string line = AUseDateTimeInLog
                           ? rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", zulog::Now()) + " - " + AMessage
                           : AMessage;
    if (AClearBeforeWrite) {
        int fd = ::open(ALogFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) throw rtl::EInOutError("Cannot create file \"" + ALogFile + "\". " + std::strerror(errno));
        ::close(fd);
    }
    zulog::AppendLocked(ALogFile, line + "\n");
    return true;
}
